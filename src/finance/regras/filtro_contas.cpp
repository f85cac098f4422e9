/*
 * Builds the SELECT texts and bound values of the account lists, and runs the small lookups that
 * fill, check and resolve the names typed in the account windows. Each list query starts from
 * filtro_base, which fixes the aliases T1 to T7; the conditions and sort orders added later are
 * plain text that relies on them. Placeholders are positional, so conditions and their values have
 * to be appended in the same order. The list builders touch no database, while the functions
 * taking a Connection query it at once.
 */
#include "finance/regras/filtro_contas.h"
#include "platform/db/pesquisa.h"
#include "platform/db/recordset.h"

namespace orv::finance {

namespace {

// The text cannot run alone: T2 to T7 are defined by the joins that filtro_base appends, and the
// blank after T1 keeps the two apart. Documento is the type's name from T7, while the account's
// own T1.Documento is a key and comes out as Cod_Documento.
const char* const kFiltroColunasReceber =
    "SELECT T1.id_receber AS id_receber, T1.Vencimento AS Vencimento, T1.Recebimento AS Recebimento, "
    "T5.Codigo AS Codigo, T1.Valor AS Valor, T7.Documento AS Documento, T1.NDoc AS ndoc, "
    "T1.emissao AS Emissao, T2.Caixa AS CAIXA, T3.Descricao AS Descricao, T4.Categoria AS Categoria, "
    "T4.SubCategoria AS SubCat, T1.Cheque AS cheque, T1.obs_conta AS OBS_CONTA, "
    "T1.VALORCOMISSAO AS valorcomissao, T1.comissao AS comissao, T1.base_comissao AS Base_Comissao, "
    "T1.VENDEDOR_VENDA AS VENDEDOR_VENDA, T1.lote AS Lote, T1.CARTAO_REC AS CARTAO_REC, "
    "T1.VALOR_ORIGINAL AS VALOR_ORIGINAL, T5.Razao AS RAZAO_COMP, T1.Extenso AS Extenso, T1.Pedido AS Pedido, "
    "T1.Emitente AS Emitente, T1.DOCEMITENTE AS DOCEMITENTE, T1.Conciliar AS Conciliar, "
    "T1.Selecionado AS Selecionado, T6.Codigo AS ORI, T1.Num_Cheque AS Num_Cheque, T1.Cod_Status AS Cod_Status, "
    "T1.Cod_Caixa AS Cod_Caixa, T1.Cod_Comp AS Cod_Comp, T1.Cod_Origem AS Cod_Origem, T1.Cod_Categ AS Cod_Categ, "
    "T1.Documento AS Cod_Documento "
    "FROM receber AS T1 ";

// Parallel to the receivables list, but the key, the settlement date and the card are called
// id_pagar, Pagamento and Cartao here, so code reading both kinds of list has to choose those
// names by kind.
const char* const kFiltroColunasPagar =
    "SELECT T1.id_pagar AS id_pagar, T1.Vencimento AS Vencimento, T1.pagamento AS Pagamento, "
    "T5.Codigo AS Codigo, T1.Valor AS Valor, T7.Documento AS Documento, T1.NDoc AS ndoc, "
    "T1.emissao AS Emissao, T2.Caixa AS CAIXA, T3.Descricao AS Descricao, T4.Categoria AS Categoria, "
    "T4.SubCategoria AS SubCat, T1.Cheque AS cheque, T1.obs_conta AS OBS_CONTA, "
    "T1.Base_Comissao AS Base_Comissao, T1.lote AS Lote, T1.Cartao AS Cartao, "
    "T1.VALOR_ORIGINAL AS VALOR_ORIGINAL, T5.Razao AS RAZAO_COMP, T1.Extenso AS Extenso, T1.Pedido AS Pedido, "
    "T1.Selecionado AS Selecionado, T6.Codigo AS ORI, T1.Num_Cheque AS Num_Cheque, T1.Cod_Status AS Cod_Status, "
    "T1.Cod_Caixa AS Cod_Caixa, T1.Cod_Comp AS Cod_Comp, T1.Cod_Origem AS Cod_Origem, T1.Cod_Categ AS Cod_Categ, "
    "T1.Documento AS Cod_Documento "
    "FROM pagar AS T1 ";


// The always true condition lets every caller append " AND ..." without knowing whether it is the
// first. The joins' text must end in a blank, because WHERE follows it directly.
QString filtro_base(TipoConta tipo, JuncoesContas j = JuncoesContas::Internas) {
    return QString::fromUtf8(tipo == TipoConta::Pagar ? kFiltroColunasPagar : kFiltroColunasReceber) +
           juncoes_contas(j) + QStringLiteral("WHERE 1 = 1");
}

// Shared by the open lists and totais_contas_abertas, so that rows and kept totals speak of the
// same state.
int filtro_status_aberto(TipoConta tipo) { return tipo == TipoConta::Pagar ? 2 : 1; }

// The column lists of the sort orders: receivables break ties by company
// code and seller, payables by the origin's code.
QString filtro_ordem(TipoConta tipo, OrdemContas o) {
    // The answer goes straight after ORDER BY, so it carries neither the keyword nor a leading
    // comma. For payables, Status gives "T1.Cod_Status, T1.Vencimento, T6.Codigo".
    const bool pagar = tipo == TipoConta::Pagar;
    const QString resto = pagar ? QStringLiteral("T6.Codigo") : QStringLiteral("T5.Codigo, T1.VENDEDOR_VENDA");
    switch (o) {
    case OrdemContas::Vencimento: return QStringLiteral("T1.Vencimento, ") + resto;
    case OrdemContas::Companhias:
        return pagar ? QStringLiteral("T6.Codigo, T1.Vencimento")
                     : QStringLiteral("T5.Codigo, T1.Vencimento, T1.VENDEDOR_VENDA");
    case OrdemContas::Baixa:
        return (pagar ? QStringLiteral("T1.pagamento, ") : QStringLiteral("T1.Recebimento, ")) + resto;
    case OrdemContas::Documento: return QStringLiteral("T7.Cod_Documento, T1.Vencimento, ") + resto;
    case OrdemContas::Status: return QStringLiteral("T1.Cod_Status, T1.Vencimento, ") + resto;
    case OrdemContas::Origem: return QStringLiteral("T1.Cod_Origem, T1.Vencimento, ") + resto;
    case OrdemContas::Categoria: return QStringLiteral("T4.Categoria, T4.SubCategoria, T1.Vencimento");
    case OrdemContas::SubCategoria: return QStringLiteral("T4.SubCategoria, T1.Vencimento, T4.Categoria");
    }
    // Reached only by a value outside the enumeration; it keeps the ORDER BY of the caller
    // complete.
    return QStringLiteral("T1.Vencimento");
}

// "%", "_" and the escape character itself are searched as typed.
} // namespace

ConsultaContas lista_contas_abertas(TipoConta tipo) {
    // Every open account of years of them, a page at a time, its count and
    // total kept by the accounts' triggers: each read walks the state and
    // due-date index (the accounts are the left joins' outer table), and an
    // account whose company, cash account, ... is missing is listed too.
    return {filtro_base(tipo, JuncoesContas::Esquerdas) +
                QStringLiteral(" AND T1.Cod_Status = ? ORDER BY T1.Vencimento, T5.Codigo"),
            {filtro_status_aberto(tipo)}};
}

// Each condition adds its text and its values together, which keeps placeholders and parameters in
// step. Company "C1" with due dates 1 to 31 March gives " AND T5.Codigo = ? AND T1.Vencimento >= ?
// AND T1.Vencimento < ?" and the values C1, 1 March, 1 April.
ConsultaFiltrada filtra_contas(TipoConta tipo, const FiltroContas& f) {
    const bool pagar = tipo == TipoConta::Pagar;
    ConsultaFiltrada r;
    r.sql = filtro_base(tipo);
    // The column name is pasted into the SQL, so it must come from a literal in this function;
    // only `valor` may be what the user typed.
    auto igual = [&r](const QString& valor, const char* coluna) {
        if (valor.isEmpty()) return;
        r.sql += QStringLiteral(" AND ") + QString::fromLatin1(coluna) + QStringLiteral(" = ?");
        r.params << valor;
        r.ativo = true;
    };
    // A range of days, the second day whole whatever time a date carries.
    auto periodo = [&r](const QDate& de, const QDate& ate, const QString& coluna) {
        // A range with one date missing is ignored as a whole, and `ativo` stays as it was.
        if (!de.isValid() || !ate.isValid()) return;
        r.sql += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(coluna);
        // The upper bound is the day after, compared with "<": for an end of 31 January the bound
        // is 1 February, so an account dated 31 January 18:00 is still listed. A start later than
        // the end is not swapped; it selects nothing.
        r.params << de << ate.addDays(1);
        r.ativo = true;
    };
    igual(f.companhia, "T5.Codigo");
    igual(f.caixa, "T2.Caixa");
    igual(f.origem, "T6.Codigo");
    igual(f.documento, "T7.Documento");
    igual(f.categoria, "T4.Categoria");
    igual(f.subcategoria, "T4.SubCategoria");
    igual(f.ndoc, "T1.NDoc");
    igual(f.pedido, "T1.Pedido");
    // The default exclusion of state 5 is not the user's choice and leaves `ativo` alone. Once a
    // state is named the exclusion is dropped, so accounts in state 5 can be listed by asking for
    // their state.
    if (f.status.isEmpty())
        r.sql += QStringLiteral(" AND T1.Cod_Status <> 5");
    else
        igual(f.status, "T3.Descricao");
    periodo(f.vencimento_de, f.vencimento_ate, QStringLiteral("T1.Vencimento"));
    periodo(f.baixa_de, f.baixa_ate, pagar ? QStringLiteral("T1.pagamento") : QStringLiteral("T1.Recebimento"));
    igual(f.cartao, pagar ? "T1.Cartao" : "T1.CARTAO_REC");
    periodo(f.emissao_de, f.emissao_ate, QStringLiteral("T1.emissao"));
    // Flags are stored as 0 and -1, and both conditions are literal, so no parameter is added
    // here. The comparison is case sensitive: "Não" selects the accounts paid by cheque.
    if (!f.cheque.isEmpty()) {
        // Only the exact text "NÃO" means "not by cheque".
        r.sql += f.cheque == QStringLiteral("NÃO") ? QStringLiteral(" AND T1.Cheque = 0")
                                                   : QStringLiteral(" AND T1.Cheque = -1");
        r.ativo = true;
    }
    igual(f.num_cheque, "T1.Num_Cheque");
    // A seller left in the box is ignored for payables and does not mark the filter as active.
    if (!pagar) igual(f.vendedor, "T1.VENDEDOR_VENDA");
    // Must stay last, since no condition may follow ORDER BY.
    r.sql += QStringLiteral(" ORDER BY ") + filtro_ordem(tipo, f.ordem);
    return r;
}

QStringList termos_busca(const QString& texto) {
    return db::termos_pesquisa(texto);
}

// Terms are joined by AND and the columns within a term by OR, so two terms may match in different
// columns of one account. Each term binds its pattern once per column: two terms over the nine
// columns give 18 parameters.
ConsultaContas busca_contas(TipoConta tipo, const QStringList& termos) {
    static const char* const colunas[] = {"T1.obs_conta", "T3.Descricao", "T5.Codigo",   "T2.Caixa", "T7.Documento",
                                          "T4.Categoria", "T4.SubCategoria", "T1.Pedido", "T1.NDoc"};
    ConsultaContas r{filtro_base(tipo), {}};
    for (const QString& termo : termos) {
        QStringList ou;
        for (const char* col : colunas) {
            // The SQL receives a single backslash as the escape character, and the patterns from
            // db::padrao_contem have to escape with that same character.
            ou << QString::fromLatin1(col) + QStringLiteral(" LIKE ? ESCAPE '\\'");
            r.params << db::padrao_contem(termo);
        }
        r.sql += QStringLiteral(" AND (") + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    r.sql += QStringLiteral(" ORDER BY T1.Vencimento DESC");
    return r;
}

ConsultaContas contas_abertas_companhia(TipoConta tipo, const QString& codigo) {
    return {filtro_base(tipo) +
                QStringLiteral(" AND T1.Cod_Status = ? AND T5.Codigo = ? ORDER BY T1.Vencimento, T5.Codigo"),
            {filtro_status_aberto(tipo), codigo}};
}

// Reads one row of kept figures instead of adding up the accounts. The table is looked for only
// after the query has failed, so the usual path costs one query.
std::optional<TotaisLista> totais_contas_abertas(const db::Connection& c, TipoConta tipo) {
    const QString tabela = tipo == TipoConta::Pagar ? QStringLiteral("pagar_totais") : QStringLiteral("receber_totais");
    QVariantList r;
    try {
        r = c.row(QStringLiteral("SELECT Quantidade, Valor FROM %1 WHERE Cod_Status = ?").arg(tabela),
                  {filtro_status_aberto(tipo)});
    } catch (const db::Error&) {
        // A file the schema has not brought up to the kept totals.
        if (c.tableExists(tabela)) throw;
        return std::nullopt;
    }
    // No row for the state means no open accounts, a known zero, unlike the unknown that nullopt
    // stands for.
    if (r.isEmpty()) return TotaisLista{};
    return TotaisLista{r.value(0).toInt(), r.value(1).toDouble()};
}

// Visits the whole set, so its cost grows with the list. Amounts 10, null and 5 give a quantity of
// 3 and a total of 15; a set that is not open gives zeros.
TotaisLista totais_lista(db::Recordset& rs) {
    TotaisLista t;
    if (!rs.isOpen()) return t;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        t.total += rs.number(QStringLiteral("Valor"));
        ++t.quantidade;
    }
    if (t.quantidade > 0) rs.MoveFirst();
    return t;
}

} // namespace orv::finance

namespace orv::finance {

namespace {

QStringList filtro_nomes(const db::Connection& c, const QString& sql, const db::Params& p = {}) {
    QStringList r;
    for (db::Recordset rs = c.open(sql, p); !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString();
    return r;
}

// A missing table gives an empty list instead of an error. Names of tables and columns cannot be
// bound, so both must be literals from the code; the test <> '' drops nulls as well as empty
// texts.
QStringList filtro_distintos(const db::Connection& c, const char* tabela, const char* coluna) {
    if (!c.tableExists(QString::fromLatin1(tabela))) return {};
    return filtro_nomes(c, QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 <> '' ORDER BY %2")
                               .arg(QLatin1String(tabela), QLatin1String(coluna)));
}

} // namespace

ListasContas listas_contas(const db::Connection& c) {
    ListasContas l;
    l.caixas = filtro_distintos(c, "caixa", "Caixa");
    l.categorias = filtro_distintos(c, "categoria", "Categoria");
    l.subcategorias = filtro_distintos(c, "categoria", "SubCategoria");
    l.documentos = filtro_distintos(c, "documento", "Documento");
    l.cartoes = filtro_distintos(c, "cartoes", "cartao");
    return l;
}

// Unlike the list in ListasContas, this one keeps the empty entry, with null and empty folded into
// one. resolve_chaves_conta folds them the same way, so a category without a subcategory can be
// found again.
QStringList subcategorias_da_categoria(const db::Connection& c, const QString& categoria) {
    return filtro_nomes(c, QStringLiteral("SELECT DISTINCT COALESCE(SubCategoria, '') FROM categoria "
                                          "WHERE Categoria = ? ORDER BY 1"),
                        {categoria});
}

bool documento_de_cartao(const db::Connection& c, const QString& documento) {
    return db::sim(c.scalar(QStringLiteral("SELECT CARTAO FROM documento WHERE Documento = ?"), {documento}));
}

bool cartao_cadastrado(const db::Connection& c, const QString& cartao) {
    // Tests that a value came back, not what it is: a card whose key is 0 counts as registered.
    return c.scalar(QStringLiteral("SELECT cod_cartao FROM cartoes WHERE cartao = ?"), {cartao}).isValid();
}

// When companies share a CNPJ the lowest Cod_Comp wins: of keys 3 and 8, the code of 3 is
// returned. An empty answer means a company without a code, nullopt no company.
std::optional<QString> codigo_por_cnpj(const db::Connection& c, const QString& cnpj) {
    // Exactly as typed: compared as binary text, punctuation and case included.
    db::Recordset rs = c.open(
        QStringLiteral("SELECT COALESCE(Codigo, '') FROM companhia WHERE CNPJ = ? COLLATE BINARY ORDER BY Cod_Comp"),
        {cnpj});
    if (rs.Eof()) return std::nullopt;
    return rs.value(0).toString();
}

// Same choice among duplicates as codigo_por_cnpj, but the comparison follows the column's own
// collation.
std::optional<QString> codigo_por_razao(const db::Connection& c, const QString& razao) {
    db::Recordset rs = c.open(
        QStringLiteral("SELECT COALESCE(Codigo, '') FROM companhia WHERE Razao = ? ORDER BY Cod_Comp"), {razao});
    if (rs.Eof()) return std::nullopt;
    return rs.value(0).toString();
}

ChavesConta resolve_chaves_conta(const db::Connection& c, const NomesConta& n) {
    ChavesConta k;
    // No row, a null key and a key of 0 all come back as 0, which the chain below reads as not
    // registered.
    auto chave = [&c](const char* sql, const db::Params& p) -> qint64 {
        const QVariant v = c.scalar(QString::fromLatin1(sql), p);
        return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
    };
    // Each condition assigns its key and tests it, so a later lookup runs only if the earlier ones
    // succeeded. With the origin unknown, `caixa` and `companhia` are filled, `faltando` is
    // Origem, and the category and document keys stay 0 without having been looked up.
    if (!(k.caixa = chave("SELECT Cod_Caixa FROM caixa WHERE Caixa = ?", {n.caixa}))) {
        k.faltando = NomeFaltando::Caixa;
    } else if (!(k.companhia = chave("SELECT Cod_Comp FROM companhia WHERE Codigo = ?", {n.companhia}))) {
        k.faltando = NomeFaltando::Companhia;
    } else if (!(k.origem = chave("SELECT Cod_Comp FROM companhia WHERE Codigo = ?", {n.origem}))) {
        k.faltando = NomeFaltando::Origem;
    } else if (!(k.categoria = chave("SELECT Cod_Categ FROM categoria WHERE Categoria = ? AND "
                                     "COALESCE(SubCategoria, '') = ?",
                                     {n.categoria, n.subcategoria}))) {
        k.faltando = NomeFaltando::Categoria;
    } else if (!(k.documento = chave("SELECT Cod_Documento FROM documento WHERE Documento = ?", {n.documento}))) {
        k.faltando = NomeFaltando::Documento;
    }
    return k;
}

} // namespace orv::finance
