/*
 * Reads, saves, deletes and moves the stock of the products in PRODUTOS. One table of column names
 * and member pointers drives the reading, the saving and the list of columns. A form takes a
 * product up with le_produto_para_alterar and hands that result back to grava_produto, which adds
 * or alters it in one transaction. An altered product's stock counters move by the difference
 * typed, so what other stations moved meanwhile is kept. The movement functions open no
 * transaction themselves, so a caller whose movements must stand or fall together has to hold one.
 */
#include "registers/regras/produtos.h"
#include "platform/db/campo_por_posicao.h"
#include "platform/db/insere.h"
#include "platform/db/linha.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include <iterator>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "registers/regras/cadastro_tabela.h"
#include "registers/regras/estoque_produto.h"
#include "registers/regras/familias.h"
#include "registers/regras/itens_referenciados.h"
#include "stock_ledger/regras/custo_medio.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace produtos_detalhe {

using Colunas = std::vector<std::pair<QString, QVariant>>;

// Ties a column to the Produto member that holds it. One entry in kColunasProduto is enough for
// the column to be selected, read, saved and listed; the member's type picks the conversion in
// LeColuna and ValorColuna, so a new kind of member needs an overload in both.
struct ColunaProduto {
    const char* nome;
    MembroProduto membro;
    bool contador = false;   // a stock counter: an altered product moves it by the change instead
};

// Every column of the row the register reads and writes, once.
const ColunaProduto kColunasProduto[] = {
    {"CODIGO", &Produto::codigo},
    {"DESCRICAO", &Produto::descricao},
    {"CODIGOFABRICANTE", &Produto::codigofabricante},
    {"MARCA", &Produto::marca},
    {"LOCALIZACAO", &Produto::localizacao},
    {"FAMILIA", &Produto::familia},
    {"SUBFAMILIA", &Produto::subfamilia},
    {"FORNECEDOR", &Produto::fornecedor},
    {"PRECO1", &Produto::preco1},
    {"PRECO2", &Produto::preco2},
    {"PRECO3", &Produto::preco3},
    {"COMISSAO1", &Produto::comissao1},
    {"COMISSAO2", &Produto::comissao2},
    {"COMISSAO3", &Produto::comissao3},
    {"FATOR1", &Produto::fator1},
    {"FATOR2", &Produto::fator2},
    {"FATOR3", &Produto::fator3},
    {"CUSTOMEDIO", &Produto::customedio},
    {"CUSTO", &Produto::custo},
    {"CLASSFISCAL", &Produto::classfiscal},
    {"CLASSTRIBUTARIA", &Produto::classtributaria},
    {"ALIQUOTAICMS", &Produto::aliquotaicms},
    {"ALIQUOTAIPI", &Produto::aliquotaipi},
    {"UNIDADE", &Produto::unidade},
    {"VALORULTIMACOMPRA", &Produto::valorultimacompra},
    {"VALORULTIMAVENDA", &Produto::valorultimavenda},
    {"NUMPEDVENDA", &Produto::numpedvenda},
    {"QTDPEDVENDA", &Produto::qtdpedvenda},
    {"NUMPEDCOMPRA", &Produto::numpedcompra},
    {"QTDPEDCOMPRA", &Produto::qtdpedcompra},
    {"SUBSTITUICAO_TRIBUTARIA_COMPRA", &Produto::substituicao_tributaria_compra},
    {"SALDO", &Produto::saldo, true},
    {"DISPONIVEL", &Produto::disponivel, true},
    {"PENDENTE_VENDA", &Produto::pendente_venda, true},
    {"PENDENTE_compra", &Produto::pendente_compra, true},
    {"PESO_L", &Produto::peso_l},
    {"PESO_B", &Produto::peso_b},
    {"QTDEMINIMA", &Produto::qtdeminima},
    {"QTDESEGURANCA", &Produto::qtdeseguranca},
    {"caminhoimagem", &Produto::caminhoimagem},
    {"REDUCAOBASECALC", &Produto::reducaobasecalc},
    {"DATAULTIMAVENDA", &Produto::dataultimavenda},
    {"DATAULTIMACOMPRA", &Produto::dataultimacompra},
    {"composto", &Produto::composto},
};

// A column of the row read into its member: Null as empty, 0, false or unset.
struct LeColuna {
    Produto& p;
    const db::Recordset& rs;
    int campo;   // the column's place in the query
    void operator()(QString Produto::*m) const { p.*m = db::texto_campo(rs, campo); }
    void operator()(double Produto::*m) const { p.*m = db::numero_campo(rs, campo); }
    // Any stored number other than 0 reads as true.
    void operator()(bool Produto::*m) const { p.*m = db::inteiro_campo(rs, campo) != 0; }
    // Null stays distinct from 0 in the member, although ValorColuna writes both as 0.
    void operator()(std::optional<qint64> Produto::*m) const {
        const QVariant v = rs.value(campo);
        p.*m = v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong());
    }
    // A stored value that gives no valid date reads as unset, just as Null does. ValorColuna then
    // leaves the column out of a save, so the stored value is not overwritten.
    void operator()(std::optional<QDate> Produto::*m) const {
        const QVariant v = rs.value(campo);
        const QDate d = v.isNull() ? QDate() : v.toDate();
        p.*m = d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
};

// A member as its column's value; nullopt for a date that is not set (it
// keeps the stored one).
struct ValorColuna {
    const Produto& p;
    std::optional<QVariant> operator()(QString Produto::*m) const { return QVariant(p.*m); }
    std::optional<QVariant> operator()(double Produto::*m) const { return QVariant(p.*m); }
    std::optional<QVariant> operator()(bool Produto::*m) const { return QVariant(p.*m); }
    // An unset number is written as 0. In an alteration the product as shown and the product as
    // typed both go through here, so a Null nobody touched gives 0 on both sides and does not
    // count as a change.
    std::optional<QVariant> operator()(std::optional<qint64> Produto::*m) const {
        return QVariant(qlonglong((p.*m).value_or(0)));
    }
    // With nullopt produtos_colunas skips the column, so a save can set or replace a date, and
    // emptying it on the panel leaves the stored date in place.
    std::optional<QVariant> operator()(std::optional<QDate> Produto::*m) const {
        if (!(p.*m)) return std::nullopt;
        return QVariant(*(p.*m));
    }
};

} // namespace produtos_detalhe

// Column names are compared without case, so "pendente_venda" finds PENDENTE_VENDA. A column
// outside kColunasProduto, such as the key COD_PROD, gives nullopt.
std::optional<MembroProduto> membro_da_coluna_produto(const QString& coluna) {
    for (const produtos_detalhe::ColunaProduto& col : produtos_detalhe::kColunasProduto)
        if (coluna.compare(QLatin1String(col.nome), Qt::CaseInsensitive) == 0) return col.membro;
    return std::nullopt;
}

namespace produtos_detalhe {

// The columns the register writes (the code trimmed), the stock counters
// only `com_contadores`.
Colunas produtos_colunas(const Produto& p, bool com_contadores) {
    // The member pointers read from a whole Produto, so the trimmed code has to sit in a copy of
    // it.
    Produto gravado = p;
    gravado.codigo = p.codigo.trimmed();
    Colunas v;
    for (const ColunaProduto& col : kColunasProduto) {
        // A new row needs its counters as starting values. For an altered row they are left out,
        // because writing the panel's figure would wipe out movements made since the read;
        // produtos_move_contadores handles them.
        if (col.contador && !com_contadores) continue;
        if (const std::optional<QVariant> valor = std::visit(ValorColuna{gravado}, col.membro))
            v.emplace_back(QString::fromLatin1(col.nome), *valor);
    }
    return v;
}

// The audit stamp of a save.
Colunas produtos_carimbo(const CarimboProduto& carimbo) {
    return {{QStringLiteral("Usuario"), carimbo.usuario},
            {QStringLiteral("Data_Usu"), carimbo.data},
            {QStringLiteral("hora_usu"), carimbo.hora}};
}

// The code is tested after trimming, as it is stored trimmed. The description is tested as typed,
// so blanks alone count as a description.
void produtos_confere(const Produto& p) {
    if (p.codigo.trimmed().isEmpty()) throw std::invalid_argument("O Código deve ser informado!");
    if (p.descricao.isEmpty()) throw std::invalid_argument("A Descrição deve ser informada!");
}

bool produtos_existe(const db::Connection& c, qint64 cod_prod) {
    return c.scalar(QStringLiteral("SELECT COD_PROD FROM PRODUTOS WHERE COD_PROD = ?"), {cod_prod}).isValid();
}

// Moves the four counters of the row by what changed on the panel; answers
// the SALDO change.
double produtos_move_contadores(db::Connection& c, qint64 cod_prod, const Produto& p, const Produto& carregado) {
    // The differences are taken from what the panel showed, not from what is stored now. If the
    // panel showed a SALDO of 10, the user typed 12 and a sale meanwhile brought the row to 7, the
    // change is +2 and the row ends at 9, not 12.
    const std::pair<const char*, double> deltas[] = {
        {"SALDO", p.saldo - carregado.saldo},
        {"DISPONIVEL", p.disponivel - carregado.disponivel},
        {"PENDENTE_VENDA", p.pendente_venda - carregado.pendente_venda},
        {"PENDENTE_compra", p.pendente_compra - carregado.pendente_compra},
    };
    QStringList sets;
    db::Params params;
    for (const auto& [coluna, delta] : deltas) {
        // An unchanged counter stays out of the statement; when none changed, no UPDATE is run.
        if (delta == 0) continue;
        const QString col = db::quoteIdentifier(QString::fromLatin1(coluna));
        // COALESCE lets a Null counter start from 0; without it Null plus a number would stay
        // Null.
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(col);
        params << delta;
    }
    if (!sets.isEmpty()) {
        // The key is bound last because the WHERE comes after all the SET values.
        params << cod_prod;
        c.execute(registers::chave_produtos,
                  QStringLiteral("UPDATE PRODUTOS SET %1 WHERE COD_PROD = ?").arg(sets.join(QStringLiteral(", "))),
                  params);
    }
    // The first entry must stay SALDO: produtos_altera uses this answer to decide on the
    // adjustment movement.
    return deltas[0].second;
}

// Moves CUSTO and PRECO1 of the composites that use `codigo` as a product
// component; answers how many composites moved.
int produtos_rola_custo(db::Connection& c, const QString& codigo, double delta_custo, double delta_preco1) {
    // With neither figure changed the composites are left alone and none is counted as moved.
    if (delta_custo == 0 && delta_preco1 == 0) return 0;
    // How many units of the component one composite uses. The quantities are summed because a
    // component can stand on several rows of the same composite, and a row with a Null Tipo counts
    // as a product row.
    const QString usados = QStringLiteral(
        "(SELECT SUM(COALESCE(QTDESIMPLES, 0)) FROM LISTA WHERE LISTA.COMPOSTO = PRODUTOS.CODIGO AND "
        "LISTA.SIMPLES = ? AND COALESCE(LISTA.Tipo, 'PRODUTO') = 'PRODUTO')");
    // The subquery is put in twice and each copy brings its own placeholder, so `codigo` is bound
    // after each change and once more for the WHERE. A cost up by 2 on a component used 3 times
    // raises the composite's CUSTO by 6. The WHERE keeps out products that do not use the
    // component: their sum would be Null and would turn CUSTO and PRECO1 into Null.
    return c.execute(registers::chave_produtos,
                     QStringLiteral("UPDATE PRODUTOS SET CUSTO = CUSTO + ? * %1, PRECO1 = PRECO1 + ? * %1 "
                                    "WHERE CODIGO IN (SELECT COMPOSTO FROM LISTA WHERE SIMPLES = ? AND "
                                    "COALESCE(Tipo, 'PRODUTO') = 'PRODUTO')")
                         .arg(usados),
                     {delta_custo, codigo, delta_preco1, codigo, codigo});
}


} // namespace produtos_detalhe

using namespace produtos_detalhe;

namespace {

// The read of the register's columns (kColunasProduto, in that order) of
// the first row (by key) that `onde` (a constant of this file) selects.
QString produtos_consulta(const char* onde) {
    // The columns are listed in table order because produtos_le reads them back by position.
    QStringList colunas;
    for (const ColunaProduto& col : kColunasProduto) colunas << db::quoteIdentifier(QString::fromLatin1(col.nome));
    return QStringLiteral("SELECT %1 FROM PRODUTOS WHERE %2 ORDER BY COD_PROD LIMIT 1")
        .arg(colunas.join(QStringLiteral(", ")), QString::fromLatin1(onde));
}

// The product of the first row of `sql` (a produtos_consulta, one text per
// look-up: the connection keeps it prepared with its columns from one read
// to the next).
std::optional<Produto> produtos_le(const db::Connection& c, const QString& sql, const db::Params& params) {
    db::Recordset rs = c.open(sql, params);
    if (rs.Eof()) return std::nullopt;
    Produto p;
    // The query lists kColunasProduto in order: each is read by its place.
    for (int i = 0; i < int(std::size(kColunasProduto)); ++i) std::visit(LeColuna{p, rs, i}, kColunasProduto[i].membro);
    return p;
}

} // namespace

std::optional<Produto> le_produto(const db::Connection& c, qint64 cod_prod) {
    static const QString sql = produtos_consulta("COD_PROD = ?");
    return produtos_le(c, sql, {cod_prod});
}

std::optional<Produto> le_produto_por_codigo(const db::Connection& c, const QString& codigo) {
    static const QString sql = produtos_consulta("CODIGO = ?");
    return produtos_le(c, sql, {codigo});
}

std::optional<Produto> le_produto_por_codigo_ou_fabricante(const db::Connection& c, const QString& codigo) {
    // Two index lookups (CODIGO, CODIGOFABRICANTE), the first key of either;
    // an OR of the two columns reads the whole table.
    static const QString sql = produtos_consulta(
        "COD_PROD = (SELECT MIN(COD_PROD) FROM (SELECT COD_PROD FROM PRODUTOS WHERE CODIGO = ? "
        "UNION ALL SELECT COD_PROD FROM PRODUTOS WHERE CODIGOFABRICANTE = ?))");
    // The same text is bound once for each look-up. A match on CODIGO has no priority over one on
    // CODIGOFABRICANTE: if product 5 matches by manufacturer's code and product 9 by its own code,
    // product 5 is answered.
    return produtos_le(c, sql, {codigo, codigo});
}

std::optional<Produto> le_produto_por_descricao(const db::Connection& c, const QString& descricao) {
    // Nothing in grava_produto keeps descriptions unique, so among equal ones the lowest key is
    // answered.
    static const QString sql = produtos_consulta("DESCRICAO = ?");
    return produtos_le(c, sql, {descricao});
}

// A narrow read of seven columns for callers that do not need the whole product. The fields are
// taken by position, so the SELECT list and the numbers below must change together.
std::optional<EstoqueProduto> le_estoque_produto(const db::Connection& c, const QString& codigo) {
    static const QString sql = QStringLiteral("SELECT CODIGO, SALDO, CUSTOMEDIO, CUSTO, PESO_L, PESO_B, composto "
                                              "FROM PRODUTOS WHERE CODIGO = ? ORDER BY COD_PROD LIMIT 1");
    const db::Recordset rs = c.open(sql, {codigo});
    if (rs.Eof()) return std::nullopt;
    EstoqueProduto p;
    p.codigo = db::texto_campo(rs, 0);
    p.saldo = db::numero_campo(rs, 1);
    p.customedio = db::numero_campo(rs, 2);
    p.custo = db::numero_campo(rs, 3);
    p.peso_l = db::numero_campo(rs, 4);
    p.peso_b = db::numero_campo(rs, 5);
    p.composto = db::inteiro_campo(rs, 6) != 0;
    return p;
}

// `codigo` goes into the SQL as it stands: it must be an expression such as a placeholder or a
// column name, not the code of a product. The parentheses let the result be used as a value inside
// a larger query.
QString expressao_custo_produto(const QString& codigo) {
    // COALESCE: a product without a cost still answers (0), none answers Null.
    return QStringLiteral("(SELECT COALESCE(CUSTO, 0) FROM PRODUTOS WHERE CODIGO = %1 ORDER BY COD_PROD LIMIT 1)")
        .arg(codigo);
}

std::optional<double> le_custo_produto(const db::Connection& c, const QString& codigo) {
    static const QString sql = QStringLiteral("SELECT ") + expressao_custo_produto(QStringLiteral("?"));
    const QVariant custo = c.scalar(sql, {codigo});
    if (!custo.isValid()) return std::nullopt;   // Null: no such product
    return db::numero_valor(custo);
}

// The counters, cost and first price as stored at this moment, read by key; nullopt when the row
// is gone.
std::optional<ContadoresCarregados> contadores_produto(const db::Connection& c, qint64 cod_prod) {
    db::Recordset rs = c.open(QStringLiteral("SELECT SALDO, DISPONIVEL, PENDENTE_VENDA, PENDENTE_compra, CUSTO, "
                                             "PRECO1 FROM PRODUTOS WHERE COD_PROD = ?"),
                              {cod_prod});
    if (rs.Eof()) return std::nullopt;
    ContadoresCarregados r;
    r.saldo = rs.number(QStringLiteral("SALDO"));
    r.disponivel = rs.number(QStringLiteral("DISPONIVEL"));
    r.pendente_venda = rs.number(QStringLiteral("PENDENTE_VENDA"));
    r.pendente_compra = rs.number(QStringLiteral("PENDENTE_compra"));
    r.custo = rs.number(QStringLiteral("CUSTO"));
    r.preco1 = rs.number(QStringLiteral("PRECO1"));
    return r;
}

// Moves the quantity waiting for delivery on sales orders, with the available stock going the
// opposite way: 3 units raise PENDENTE_VENDA by 3 and lower DISPONIVEL by 3, and a negative
// quantity gives them back. SALDO does not move, as nothing has left the stock. Answers false when
// no product has the code. The overload that takes `cod_prod` does the same by key.
bool move_pendente_venda(db::Connection& c, const QString& codigo, double qtde) {
    return c.execute(registers::chave_produtos,
                     QStringLiteral("UPDATE PRODUTOS SET DISPONIVEL = COALESCE(DISPONIVEL, 0) - ?, "
                                    "PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) + ? WHERE CODIGO = ?"),
                     {qtde, qtde, codigo}) > 0;
}

// Both columns shift by the same amount, so whatever DISPONIVEL held before is carried along;
// move_saldo_recalcula works it out afresh instead. Answers false when no product has the code.
bool move_saldo(db::Connection& c, const QString& codigo, double delta) {
    return c.execute(registers::chave_produtos, QStringLiteral("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) + ?, "
                                    "DISPONIVEL = COALESCE(DISPONIVEL, 0) + ? WHERE CODIGO = ?"),
                     {delta, delta, codigo}) > 0;
}

// Rebuilds DISPONIVEL as balance plus pending purchases minus pending sales, which also replaces a
// figure that had drifted. The change is added again in the second expression because SALDO there
// is still the old one: with SALDO 10, purchases 5, sales 3 and a change of -2, SALDO becomes 8
// and DISPONIVEL 10 - 2 + 5 - 3 = 10.
void move_saldo_recalcula(db::Connection& c, const QString& codigo, double delta) {
    // The right-hand side reads the row as it was before the update.
    c.execute(registers::chave_produtos, QStringLiteral("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) + ?, "
                             "DISPONIVEL = COALESCE(SALDO, 0) + ? + COALESCE(PENDENTE_compra, 0) - "
                             "COALESCE(PENDENTE_VENDA, 0) WHERE CODIGO = ?"),
              {delta, delta, codigo});
}

// Keeps the running totals of purchases or of sales, as `entrada` chooses. The number of movements
// rises by 1 whatever the quantity or its sign, so a negative quantity lowers the quantity total
// but not the count.
void conta_movimento(db::Connection& c, const QString& codigo, bool entrada, double qtde) {
    if (entrada)
        c.execute(registers::chave_produtos,
                  QStringLiteral("UPDATE PRODUTOS SET NUMPEDCOMPRA = COALESCE(NUMPEDCOMPRA, 0) + 1, "
                                 "QTDPEDCOMPRA = COALESCE(QTDPEDCOMPRA, 0) + ? WHERE CODIGO = ?"),
                  {qtde, codigo});
    else
        c.execute(registers::chave_produtos,
                  QStringLiteral("UPDATE PRODUTOS SET NUMPEDVENDA = COALESCE(NUMPEDVENDA, 0) + 1, "
                                 "QTDPEDVENDA = COALESCE(QTDPEDVENDA, 0) + ? WHERE CODIGO = ?"),
                  {qtde, codigo});
}

// Stores the average as given, in place of the old one; the caller has already worked it out.
void grava_custo_medio(db::Connection& c, const QString& codigo, double custo) {
    c.execute(registers::chave_produtos,
              QStringLiteral("UPDATE PRODUTOS SET CUSTOMEDIO = ? WHERE CODIGO = ?"), {custo, codigo});
}

// Moves the stock of a composite's product components, each by its quantity in one composite times
// `qtde`: 2 composites with 3 of a component move it by 6. The sign of `qtde` is passed on.
// Service rows are left out since they have no stock. It goes one level down: a component that is
// itself a composite moves as one item and its own components stay as they are.
void move_componentes(db::Connection& c, const QString& codigo, double qtde) {
    db::Recordset rs = c.open(QStringLiteral("SELECT SIMPLES, QTDESIMPLES FROM LISTA WHERE COMPOSTO = ? AND "
                                             "COALESCE(Tipo, 'PRODUTO') = 'PRODUTO' ORDER BY ID_LISTA"),
                              {codigo});
    for (; !rs.Eof(); rs.MoveNext())
        move_saldo_recalcula(c, rs.text(QStringLiteral("SIMPLES")).trimmed(),
                             rs.number(QStringLiteral("QTDESIMPLES")) * qtde);
}

// Purchases on order count as available, so both columns move the same way, unlike pending sales,
// which lower DISPONIVEL. Answers false when no product has the code.
bool move_pendente_compra(db::Connection& c, const QString& codigo, double qtde) {
    return c.execute(registers::chave_produtos,
                     QStringLiteral("UPDATE PRODUTOS SET PENDENTE_compra = COALESCE(PENDENTE_compra, 0) + ?, "
                                    "DISPONIVEL = COALESCE(DISPONIVEL, 0) + ? WHERE CODIGO = ?"),
                     {qtde, qtde, codigo}) > 0;
}

bool move_entrada_compra(db::Connection& c, const QString& codigo, const EntradaCompra& e) {
    db::Recordset p = c.open(QStringLiteral("SELECT SALDO, CUSTOMEDIO FROM PRODUTOS WHERE CODIGO = ? LIMIT 1"), {codigo});
    if (p.Eof()) return false;
    // The average is worked out from the balance before this entry, so the row has to be read
    // before the update below adds the quantity.
    const double custo =
        stock_ledger::custo_medio(p.number(QStringLiteral("SALDO")), p.number(QStringLiteral("CUSTOMEDIO")), e.qtde, e.preco);
    // DISPONIVEL moves by the quantity received less the pending quantity written off, because the
    // pending part was already counted as available: 10 received against 8 pending raise SALDO by
    // 10, lower PENDENTE_compra by 8 and raise DISPONIVEL by 2. The purchase totals move only when
    // the entry is complete, and then by the quantity ordered, so partial entries of one order are
    // not counted several times.
    c.execute(registers::chave_produtos, QStringLiteral("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) + ?, "
                             "PENDENTE_compra = COALESCE(PENDENTE_compra, 0) - ?, DISPONIVEL = COALESCE(DISPONIVEL, 0) + ?, "
                             "CUSTOMEDIO = ?, DATAULTIMACOMPRA = ?, VALORULTIMACOMPRA = ?, "
                             "NUMPEDCOMPRA = COALESCE(NUMPEDCOMPRA, 0) + ?, QTDPEDCOMPRA = COALESCE(QTDPEDCOMPRA, 0) + ? "
                             "WHERE CODIGO = ?"),
              {e.qtde, e.baixa, e.qtde - e.baixa, custo, e.data, e.valor, e.completa ? 1 : 0,
               e.completa ? e.qtde_pedida : 0.0, codigo});
    return true;
}

// Finds a product that already uses the code. `exceto` leaves out the product being altered, which
// would otherwise be reported as a duplicate of itself.
std::optional<qint64> produto_com_codigo(const db::Connection& c, const QString& codigo,
                                         std::optional<qint64> exceto) {
    const QVariant v =
        exceto ? c.scalar(QStringLiteral("SELECT COD_PROD FROM PRODUTOS WHERE CODIGO = ? AND COD_PROD <> ? LIMIT 1"),
                          {codigo, *exceto})
               : c.scalar(QStringLiteral("SELECT COD_PROD FROM PRODUTOS WHERE CODIGO = ? LIMIT 1"), {codigo});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// Reads the row twice over: as the read row that the save later compares with the database, and as
// the Produto the panel shows. grava_produto needs both for an alteration. A product missing from
// either read gives nullopt.
std::optional<ProdutoLido> le_produto_para_alterar(const db::Connection& c, qint64 cod_prod) {
    std::optional<db::LinhaLida> linha =
        db::le_linha_lida(c, QStringLiteral("PRODUTOS"), QStringLiteral("COD_PROD"), cod_prod);
    if (!linha) return std::nullopt;
    std::optional<Produto> p = le_produto(c, cod_prod);
    if (!p) return std::nullopt;
    return ProdutoLido{std::move(*linha), std::move(*p)};
}

namespace {

// A new product: the family pair when asked, then the row with its counters
// as given. Inside grava_produto's transaction `t`.
GravacaoProduto produtos_inclui(db::Connection& c, db::Transaction& t, const Produto& p,
                                const CarimboProduto& carimbo, bool inclui_familia) {
    GravacaoProduto r;
    // The family pair and the product share the one commit below, so neither is stored without the
    // other.
    if (inclui_familia) r.familia_incluida = acrescenta_familia_se_falta(c, {p.familia, p.subfamilia});
    Colunas v = produtos_colunas(p, true);
    for (auto& par : produtos_carimbo(carimbo)) v.push_back(std::move(par));
    r.cod_prod = db::insere_linha(registers::chave_produtos,
                                  c, QStringLiteral("PRODUTOS"), db::Colunas(v.begin(), v.end()));
    t.commit();
    return r;
}

// An altered product: the old code's references, the counters, the
// adjustment movement and the composites' roll-up, then the columns the
// panel changed through the read-row save, which undoes them all on a
// conflict. Inside grava_produto's transaction `t`.
GravacaoProduto produtos_altera(db::Connection& c, db::Transaction& t, qint64 cod_prod, const Produto& p,
                                ProdutoLido& lido, const CarimboProduto& carimbo, bool codigo_muda) {
    GravacaoProduto r;
    r.cod_prod = cod_prod;
    const QString codigo = p.codigo.trimmed();
    // The code is read from the row and not from the panel, since the stored code is the one that
    // other tables name.
    const QString anterior =
        c.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE COD_PROD = ?"), {cod_prod}).toString();
    // A change of case alone, as from "ab1" to "AB1", skips the search for references.
    if (codigo_muda && QString::compare(anterior, codigo, Qt::CaseInsensitive) != 0) {
        r.referencia = referencia_item(c, anterior, true);
        if (!r.referencia.isEmpty()) {
            r.situacao = SituacaoProduto::CodigoReferenciado;
            // Leaves before the first write and without a commit.
            return r;
        }
    }
    // The code the row holds after the save.
    const QString codigo_final = codigo_muda ? codigo : anterior.trimmed();

    const Produto& carregado = lido.mostrado;
    // Has to run before the movement is built, which reads the resulting balance back from the
    // row.
    const double delta_saldo = produtos_move_contadores(c, cod_prod, p, carregado);
    // The counters are absent from the column lists passed to the save, so it has to be told
    // separately that they changed; otherwise a change to the counters alone would leave the row
    // without its stamp.
    const bool contadores_mudam = delta_saldo != 0 || p.disponivel != carregado.disponivel ||
                                  p.pendente_venda != carregado.pendente_venda ||
                                  p.pendente_compra != carregado.pendente_compra;
    // Only a change of SALDO is recorded as a stock movement; the other three counters change
    // without one.
    if (delta_saldo != 0) {
        stock_ledger::MovimentoEstoque m;
        m.status = m.companhia = m.origem = QString::fromLatin1(stock_ledger::kMovimentoAcerto);
        m.familia = p.familia;
        m.subfamilia = p.subfamilia;
        m.data = carimbo.data;
        m.produto = codigo_final;
        m.descricao = p.descricao.trimmed();
        m.unidade = p.unidade.trimmed();
        // The signed difference: a balance taken from 10 to 7 on the panel gives -3.
        m.qtde = delta_saldo;
        // The counters have already moved, so this is the balance after the adjustment. It is read
        // from the row because other stations may have moved it too, which makes the figure typed
        // on the panel unreliable here.
        m.qtde_acerto = c.scalar(QStringLiteral("SELECT COALESCE(SALDO, 0) FROM PRODUTOS WHERE COD_PROD = ?"),
                                 {cod_prod})
                            .toDouble();
        m.usuario = carimbo.usuario;
        m.data_usu = carimbo.data;
        m.hora_usu = carimbo.hora;
        r.movimento = stock_ledger::inclui_movimento(c, m);
    }
    // The composites move by what the cost and first price change from what
    // the panel showed (the stored value, once a message has shown it).
    const auto antes = [&lido](const char* coluna, double mostrado) {
        return lido.linha.mostrado(QString::fromLatin1(coluna), mostrado).toDouble();
    };
    // The composites take the difference and not the new cost, since each of them has other
    // components in its own figure.
    r.compostos = produtos_rola_custo(c, codigo_final, p.custo - antes("CUSTO", carregado.custo),
                                      p.preco1 - antes("PRECO1", carregado.preco1));
    // Then the columns the panel changed, with the stamp also when only the
    // counters moved: a conflict undoes the counters, the movement and the
    // roll-up with the rest.
    const db::GravacaoLinha g = db::grava_e_conclui(registers::chave_produtos,
                                                    c, t, lido.linha, produtos_colunas(lido.mostrado, false),
                                                    produtos_colunas(p, false), produtos_carimbo(carimbo),
                                                    contadores_mudam);
    // `t` was handed to the save above, and there is no commit of its own here. What follows only
    // turns the outcome into a situation for the caller, with a conflict set last so that it
    // prevails.
    if (!g.encontrada) r.situacao = SituacaoProduto::NaoEncontrado;
    if (!g.conflitos.empty()) r.situacao = SituacaoProduto::AlteradoEmOutraEstacao;
    r.conflitos = g.conflitos;
    // The saved product becomes the base of the form's next save. Without this a second save would
    // measure the counters from the old figures and apply the same change again. After a refusal
    // the base stays, so the change is still pending.
    if (g.gravou()) lido.mostrado = p;
    return r;
}

} // namespace

// An empty `cod_prod` adds a product and a given one alters it. Refusals that the user can settle
// come back as a situation in the result; missing fields, or an alteration without `lido`, throw
// before the transaction starts. `inclui_familia` has effect on additions only.
GravacaoProduto grava_produto(db::Connection& c, std::optional<qint64> cod_prod, const Produto& p, ProdutoLido* lido,
                              const CarimboProduto& carimbo, bool inclui_familia) {
    produtos_confere(p);
    if (cod_prod && !lido) throw std::invalid_argument("Um produto alterado precisa do que foi lido.");
    const QString codigo = p.codigo.trimmed();
    GravacaoProduto r;
    db::Transaction t(c, registers::chave_produtos);
    // The product may have been deleted since the form read it. Nothing has been written yet, so
    // this return and the next can leave without a commit.
    if (cod_prod && !produtos_existe(c, *cod_prod)) {
        r.situacao = SituacaoProduto::NaoEncontrado;
        return r;
    }
    // The code is checked when it is new or changed on the panel.
    const bool codigo_muda = !cod_prod || codigo != lido->mostrado.codigo.trimmed();
    // A code left as it was is not compared again, so a product that already shares its code with
    // another can still have its other columns saved.
    if (codigo_muda && produto_com_codigo(c, codigo, cod_prod)) {
        r.situacao = SituacaoProduto::CodigoDuplicado;
        return r;
    }
    if (!cod_prod) return produtos_inclui(c, t, p, carimbo, inclui_familia);
    return produtos_altera(c, t, *cod_prod, p, *lido, carimbo, codigo_muda);
}

// Deletes the product only when nothing names its code. The look-up of the code, the search for
// references and the deletion run in one transaction, and the early returns leave it uncommitted.
// When refused, `referencia` tells which table and column hold the code.
ExclusaoProduto exclui_produto(db::Connection& c, qint64 cod_prod) {
    ExclusaoProduto r;
    db::Transaction t(c, registers::chave_produtos);
    const QVariant codigo = c.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE COD_PROD = ?"), {cod_prod});
    if (!codigo.isValid()) {
        r.situacao = SituacaoExclusaoProduto::NaoEncontrado;
        return r;
    }
    // The last argument extends the search to the composites, so a product that has its own list
    // of components is not deleted either.
    r.referencia = referencia_item(c, codigo.toString(), true);
    if (!r.referencia.isEmpty()) {
        r.situacao = SituacaoExclusaoProduto::Referenciado;
        return r;
    }
    c.execute(registers::chave_produtos, QStringLiteral("DELETE FROM PRODUTOS WHERE COD_PROD = ?"), {cod_prod});
    t.commit();
    return r;
}

// ------------------------------------------------------- field arithmetic

std::optional<double> preco_por_fator(double custo, double fator) {
    // Written as a negated test so that a NaN in either figure is refused along with 0 and
    // negatives; the caller then gets no price to put in the field.
    if (!(fator > 0 && custo > 0)) return std::nullopt;
    // The factor is a percentage added to the cost: a cost of 10 with a factor of 30 gives 1.3 x
    // 10 = 13.
    return texto::centavos((fator / 100.0 + 1.0) * custo);
}

// The same sum the SQL of move_saldo_recalcula and entrega_venda uses; all three must agree. A
// balance of 10 with 5 on purchase and 3 on sale gives 12.
double disponivel_de(double saldo, double pendente_compra, double pendente_venda) {
    return pendente_compra + saldo - pendente_venda;
}

// ------------------------------------------------------------ list queries

ConsultaProdutos consulta_produtos(bool por_descricao) {
    return {por_descricao ? QStringLiteral("Select produtos.* from produtos order by produtos.descricao")
                          : QStringLiteral("Select produtos.* from produtos order by produtos.codigo"),
            {}, false};
}

// Builds the query from the fields filled in, joined by AND; empty fields add no condition, and
// with none filled in the whole list comes back and `filtro_ativo` is false.
ConsultaProdutos consulta_filtro_produtos(const FiltroProdutos& f) {
    ConsultaProdutos r;
    QStringList cond;
    // Adds the condition and its value together, which keeps the placeholders and `params` in the
    // same order. The text is bound and only the column name, a constant from the calls below,
    // enters the SQL. It is an exact comparison, not a search for part of the text.
    auto igual = [&](const QString& texto, const char* coluna) {
        if (texto.isEmpty()) return;
        cond << QStringLiteral("produtos.%1 = ?").arg(QString::fromLatin1(coluna));
        r.params << texto;
    };
    igual(f.codigo, "codigo");
    igual(f.descricao, "descricao");
    igual(f.familia, "familia");
    igual(f.subfamilia, "subfamilia");
    igual(f.fornecedor, "fornecedor");
    // These conditions bind no value, so they can stand between the others without shifting the
    // parameters. Any text not named here, "Zero" among them, selects a balance of exactly 0.
    if (!f.saldo.isEmpty()) {
        if (f.saldo == QLatin1String("Positivo")) cond << QStringLiteral("produtos.Saldo > 0");
        else if (f.saldo == QLatin1String("Negativo")) cond << QStringLiteral("produtos.Saldo < 0");
        else if (f.saldo == QLatin1String("Negativo/Zero")) cond << QStringLiteral("produtos.Saldo <= 0");
        else if (f.saldo == QLatin1String("Abaixo do Minimo")) cond << QStringLiteral("produtos.Saldo < produtos.QTDEMINIMA");
        else cond << QStringLiteral("produtos.Saldo = 0");
    }
    igual(f.fabricante, "CODIGOFABRICANTE");
    igual(f.marca, "marca");
    r.filtro_ativo = !cond.isEmpty();
    r.sql = QStringLiteral("Select produtos.* from produtos");
    if (r.filtro_ativo) r.sql += QStringLiteral(" where ") + cond.join(QStringLiteral(" AND "));
    r.sql += QStringLiteral(" order by produtos.codigo");
    return r;
}

const QStringList& opcoes_saldo() {
    // The texts are compared letter by letter in consulta_filtro_produtos, so one renamed here but
    // not there would fall into its last case and select a balance of 0.
    static const QStringList r = {QStringLiteral("Positivo"), QStringLiteral("Negativo"),
                                  QStringLiteral("Negativo/Zero"), QStringLiteral("Zero"),
                                  QStringLiteral("Abaixo do Minimo")};
    return r;
}

std::optional<PesosProduto> pesos_produto(const db::Connection& c, const QString& codigo) {
    const QVariantList r = c.row(QStringLiteral("SELECT COD_PROD, PESO_L, PESO_B FROM PRODUTOS WHERE CODIGO = ? "
                                                "ORDER BY COD_PROD LIMIT 1"),
                                 {codigo});
    // An empty row means no product has the code, which differs from a product without weights.
    if (r.isEmpty()) return std::nullopt;
    return PesosProduto{r[0].toLongLong(), db::numero_valor(r[1]), db::numero_valor(r[2])};
}

// The subquery settles on one key per code, so a code held by two products does not double the
// joined lines, and the LEFT JOIN keeps lines whose code matches no product. `alias` and `codigo`
// are SQL text, the latter usually a column of the outer query or a placeholder.
QString juncao_pesos_produto(const QString& alias, const QString& codigo) {
    return QStringLiteral("LEFT JOIN PRODUTOS %1 ON %1.COD_PROD = (SELECT COD_PROD FROM PRODUTOS WHERE CODIGO = %2 "
                          "ORDER BY COD_PROD LIMIT 1)")
        .arg(alias, codigo);
}

// The counterpart by key of the function that takes a code; a missing key changes nothing and is
// not reported.
void move_pendente_venda(db::Connection& c, qint64 cod_prod, double qtde) {
    c.execute(registers::chave_produtos,
              QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) + ?, "
                             "DISPONIVEL = COALESCE(DISPONIVEL, 0) - ? WHERE COD_PROD = ?"),
              {qtde, qtde, cod_prod});
}

bool entrega_venda(db::Connection& c, const QString& codigo, double qtde, double pendente, bool completa,
                   double qtde_linha, double valor_linha, const QDate& data) {
    // The SET expressions read the row as it was, so DISPONIVEL repeats the two subtractions. With
    // SALDO 10, no purchases and 4 pending, delivering those 4 gives SALDO 6, PENDENTE_VENDA 0 and
    // DISPONIVEL (10 - 4) + 0 - (4 - 4) = 6. The sales totals move only when the line is complete,
    // by the whole line's quantity, while the date and value of the last sale change on every
    // delivery.
    return c.execute(registers::chave_produtos, QStringLiteral("UPDATE PRODUTOS SET SALDO = COALESCE(SALDO, 0) - ?, "
                                    "PENDENTE_VENDA = COALESCE(PENDENTE_VENDA, 0) - ?, "
                                    "DISPONIVEL = (COALESCE(SALDO, 0) - ?) + COALESCE(PENDENTE_compra, 0) "
                                    "- (COALESCE(PENDENTE_VENDA, 0) - ?), "
                                    "NUMPEDvenda = COALESCE(NUMPEDvenda, 0) + ?, "
                                    "QTDPEDvenda = COALESCE(QTDPEDvenda, 0) + ?, "
                                    "DATAULTIMAvenda = ?, VALORULTIMAvenda = ? WHERE CODIGO = ?"),
                     {qtde, pendente, qtde, pendente, completa ? 1 : 0, completa ? qtde_linha : 0.0, data,
                      valor_linha, codigo}) > 0;
}

QString descricao_do_produto(const db::Connection& c, const QString& codigo) {
    // An unknown code and a product without a description both come back as an empty text.
    return c.scalar(QStringLiteral("SELECT DESCRICAO FROM PRODUTOS WHERE CODIGO = ? ORDER BY COD_PROD LIMIT 1"),
                    {codigo})
        .toString();
}

QString codigo_do_produto(const db::Connection& c, const QString& descricao) {
    return c.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE DESCRICAO = ? ORDER BY COD_PROD LIMIT 1"),
                    {descricao})
        .toString();
}

// Reads the named columns of every product in rowid order. `colunas` must hold at least one name,
// or the SELECT has no columns and is not valid SQL.
db::Recordset produtos_para_transferencia(const db::Connection& c, const QStringList& colunas) {
    QStringList nomes;
    for (const QString& col : colunas) nomes << db::quoteIdentifier(col);
    return c.open(QStringLiteral("SELECT %1 FROM PRODUTOS ORDER BY rowid").arg(nomes.join(QLatin1Char(','))));
}

// Two kinds of absence are told apart: nullopt when no product has the code, and a Null value
// inside the optional when the product has no stamp date.
std::optional<QVariant> data_auditoria_produto(const db::Connection& c, const QString& codigo) {
    db::Recordset rs = c.open(QStringLiteral("SELECT Data_Usu FROM PRODUTOS WHERE CODIGO = ? ORDER BY rowid LIMIT 1"), {codigo});
    if (rs.Eof()) return std::nullopt;
    return rs.value(0);
}

// Stores a row as received, with `valores` in the order of `colunas`. None of grava_produto's
// checks, stamps, movements or roll-ups take place. `codigo` serves only to find the row to
// update, so for a new product it must also be among the columns.
void grava_produto_recebido(db::Connection& c, bool novo, const QString& codigo, const QStringList& colunas,
                         const QVariantList& valores) {
    if (novo)
        db::insere_linha(registers::chave_produtos, c, QStringLiteral("PRODUTOS"), colunas, valores);
    else
        db::atualizaLinha(registers::chave_produtos, c, QStringLiteral("PRODUTOS"), colunas, valores,
                          QStringLiteral("CODIGO"), codigo);
}

// Has no WHERE, so it clears the counters of all products. DISPONIVEL goes to 0 even where SALDO
// is not 0, and stays so until it is written again, as grava_pendentes_produto does.
void zera_pendentes_produtos(db::Connection& c) {
    c.execute(registers::chave_produtos,
              QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = 0, PENDENTE_compra = 0, DISPONIVEL = 0"));
}

// Replaces the three counters with the figures given instead of moving them, so running it twice
// does no harm. DISPONIVEL is stored as passed and is not worked out from SALDO here.
void grava_pendentes_produto(db::Connection& c, qint64 codProd, double pendenteVenda, double pendenteCompra,
                             double disponivel) {
    c.execute(registers::chave_produtos, QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = ?, PENDENTE_compra = ?, DISPONIVEL = ? WHERE COD_PROD = ?"),
              {pendenteVenda, pendenteCompra, disponivel, codProd});
}

const QStringList& colunas_produto() {
    // Built once, on the first call, from the same table that reads and saves use, so the list
    // cannot fall out of step with them.
    static const QStringList nomes = [] {
        QStringList n;
        for (const ColunaProduto& col : kColunasProduto) n << QString::fromLatin1(col.nome);
        return n;
    }();
    return nomes;
}

} // namespace orv::registers
