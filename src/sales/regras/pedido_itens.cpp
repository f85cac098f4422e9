/*
 * Keeps the lines of an order being typed in a work table per user, until the confirmation reads
 * them. Header and line arrive as screen texts: the conversion helpers turn them into numbers and
 * dates, the checks answer the first failure found, and monta_item_trabalho works out the row that
 * inclui_item inserts. Reading goes through le_itens, driven by the field table kCamposItem, in a
 * full form and in a shorter one for the confirmation. The totals are summed from the stored rows,
 * so they reflect what was saved and not what is on the screen.
 */
#include "sales/regras/pedido_itens.h"

#include <QRegularExpression>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>
#include "platform/db/campo_por_posicao.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/db/insere.h"
#include "platform/texto/formato.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace {

// The number of a field the row needs; refused input ends the write.
double pedido_itens_exige_numero(const QString& texto, const char* campo) {
    const auto v = numero_campo(texto);
    // The message carries the field's name. monta_item_trabalho asks for price, value, IPI and
    // ICMS in that order, so with several bad fields the first of these is the one reported.
    if (!v) throw std::invalid_argument(std::string("O campo ") + campo + " deve ser numérico");
    return *v;
}

// The texts are UTF-8 literals with accented letters, hence the explicit conversion. The second
// text names the box that the failure is about.
FalhaPedido pedido_itens_falha(const char* mensagem, const char* campo) {
    return {QString::fromUtf8(mensagem), QString::fromUtf8(campo)};
}

} // namespace

// Keeps "not a number" apart from a typed 0, which callers need where the two have different
// outcomes, as with the invoice number or total_com_desconto.
std::optional<double> numero_campo(const QString& texto) {
    bool ok = false;
    const double v = texto::parseNumeroBr(texto, &ok);
    if (!ok) return std::nullopt;
    return v;
}

// For fields where a missing number means nothing to add or take off. Fields that the row cannot
// do without use pedido_itens_exige_numero instead.
double numero_ou_zero(const QString& texto) {
    return numero_campo(texto).value_or(0);
}

std::optional<QDate> data_campo(const QString& texto) {
    const QString t = texto.trimmed();
    // Day and month may have one digit, but the year needs four, so a half-typed mask such as
    // "12/05/20__" is no date. A text of the right shape still has to pass the validity check
    // below.
    static const QRegularExpression completa(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    if (!completa.match(t).hasMatch()) return std::nullopt;
    const QDate d = texto::le_data(t);
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString formata_total(double v) {
    return texto::formata(v, QStringLiteral("###,###,##0.00"));
}

// Checks what can be judged without the database and stops at the first failure, in the order
// date, customer, product, quantity. Whether the customer and the product exist is left to
// inclui_item.
std::optional<FalhaPedido> confere_campos_item(const CabecalhoPedido& cab, const LinhaDigitada& l) {
    bool tem_digito = false;
    // A mask with nothing typed still holds its separators, so the text is not empty; looking for
    // a digit tells an untouched date from an incomplete one.
    for (const QChar ch : cab.data) tem_digito = tem_digito || ch.isDigit();
    if (!tem_digito) return pedido_itens_falha("A data do Pedido  deve ser informada!", "Mskdata");
    if (!data_campo(cab.data)) return pedido_itens_falha("A data do Pedido deve ser informada!", "Mskdata");
    if (cab.companhia.isEmpty()) return pedido_itens_falha("A companhia deve ser informada!", "icmbcompanhias");
    if (l.produto.isEmpty()) return pedido_itens_falha("O produto deve ser informado!", "icmbproduto");
    // A blank, an unreadable text and a typed 0 are all refused here, since each of them reads as
    // 0.
    if (numero_ou_zero(l.qtde) == 0) return pedido_itens_falha("A quantidade deve ser informada!", "itxtqtde");
    return std::nullopt;
}

// False for an empty, unreadable or zero price. inclui_item does not ask this: there a price of 0
// goes through, while an unreadable one throws in monta_item_trabalho.
bool preco_informado(const LinhaDigitada& l) {
    return numero_ou_zero(l.preco) != 0;
}

// An empty or unreadable discount reads as 0 and passes.
std::optional<FalhaPedido> confere_desconto(const QString& desconto) {
    if (numero_ou_zero(desconto) < 0) return pedido_itens_falha("O Desconto (%) não pode ser negativo!", "txt_desconto");
    return std::nullopt;
}

// Used both when a line is added and again by confirma_pedido, because the customer may have left
// the register between the two. The emptiness test trims the code, but the lookup gets it as
// typed.
std::optional<FalhaPedido> confere_cliente(const db::Connection& c, const QString& companhia) {
    if (companhia.trimmed().isEmpty())
        return pedido_itens_falha("A companhia deve ser informada!", "icmbcompanhias");
    if (!registers::companhia_com_codigo(c, companhia))
        return pedido_itens_falha("Companhia não cadastrada!", "icmbcompanhias");
    return std::nullopt;
}

// Builds the row in memory and writes nothing. With a value of 200, commission 3, IPI 10 and ICMS
// 18, the commission is 6, the IPI 20, the value with IPI 220 and the ICMS 36; 4 units of weight
// 2,5 give PESOL 10. None of these amounts is rounded here, so the sums over the rows round each
// line themselves.
ItemTrabalho monta_item_trabalho(const CabecalhoPedido& cab, const LinhaDigitada& l, const QString& familia,
                                 const QString& subfamilia, double peso_unitario, const CarimboPedido& carimbo) {
    ItemTrabalho r;
    r.data_entrega = data_campo(cab.entrega);
    r.data = data_campo(cab.data);
    r.status = QStringLiteral("PENDENTE");
    r.venda = cab.venda;
    r.companhia = cab.companhia;
    r.familia = familia;
    r.subfamilia = subfamilia;
    r.produto = l.produto;
    r.descricao = l.descricao;
    r.observacao = cab.observacao;
    r.qtde = numero_ou_zero(l.qtde);
    r.preco = pedido_itens_exige_numero(l.preco, "Preço");
    // The value is taken from its own field and not worked out from quantity and price, so both
    // must be readable numbers.
    r.valor = pedido_itens_exige_numero(l.valor, "Valor");
    // The commission rate and total may be left blank and then count as 0, unlike price, value,
    // IPI and ICMS, which throw.
    r.comissao = numero_ou_zero(cab.comissao);
    r.valor_tot_comissao = numero_ou_zero(cab.valor_comissao);
    r.valorcomissao = r.valor * r.comissao / 100;
    r.pesol = r.qtde * peso_unitario;
    r.unidade = l.unidade;
    r.ipi = pedido_itens_exige_numero(l.ipi, "IPI");
    r.ipi_valor = r.ipi != 0 ? r.ipi / 100 * r.valor : 0;
    r.valor_c_ipi = r.valor + r.ipi_valor;
    r.icms = pedido_itens_exige_numero(l.icms, "ICMS");
    r.icms_valor = r.icms / 100 * r.valor;
    r.usuario = carimbo.usuario;
    r.data_usu = carimbo.data;
    r.hora_usu = carimbo.hora;
    return r;
}

namespace {

// The user's work table of order lines, unquoted ("<login>_VENDA").
QString nome_venda_usuario(const QString& usuario) { return usuario.trimmed() + QStringLiteral("_VENDA"); }

// A work line's row, each column beside its value.
db::Colunas colunas_item_trabalho(const ItemTrabalho& i) {
    // An unset date is stored as Null. ID_VENDA is not among the columns; the new key comes back
    // from the insert.
    const auto data = [](const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); };
    return db::Colunas{{QStringLiteral("DATA_ENTREGA"), data(i.data_entrega)},
                       {QStringLiteral("DATA"), data(i.data)},
                       {QStringLiteral("STATUS"), i.status},
                       {QStringLiteral("VENDA"), i.venda},
                       {QStringLiteral("COMPANHIA"), i.companhia},
                       {QStringLiteral("familia"), i.familia},
                       {QStringLiteral("subfamilia"), i.subfamilia},
                       {QStringLiteral("PRODUTO"), i.produto},
                       {QStringLiteral("DESCRICAO"), i.descricao},
                       {QStringLiteral("OBSERVACAO"), i.observacao},
                       {QStringLiteral("QTDE"), i.qtde},
                       {QStringLiteral("PRECO"), i.preco},
                       {QStringLiteral("VALOR"), i.valor},
                       {QStringLiteral("COMISSAO"), i.comissao},
                       {QStringLiteral("VALOR_TOT_COMISSAO"), i.valor_tot_comissao},
                       {QStringLiteral("VALORCOMISSAO"), i.valorcomissao},
                       {QStringLiteral("PESOL"), i.pesol},
                       {QStringLiteral("UNIDADE"), i.unidade},
                       {QStringLiteral("VALOR_C_IPI"), i.valor_c_ipi},
                       {QStringLiteral("IPI"), i.ipi},
                       {QStringLiteral("IPI_VALOR"), i.ipi_valor},
                       {QStringLiteral("ICMS"), i.icms},
                       {QStringLiteral("ICMS_VALOR"), i.icms_valor},
                       {QStringLiteral("USUARIO"), i.usuario},
                       {QStringLiteral("DATA_USU"), data(i.data_usu)},
                       {QStringLiteral("HORA_USU"), i.hora_usu}};
}

} // namespace

// A table name cannot be a bound parameter, so it has to be quoted into the SQL text. The insert
// in inclui_item passes the plain name instead.
QString tabela_venda_usuario(const QString& usuario) { return db::quoteIdentifier(nome_venda_usuario(usuario)); }

// Uses the same order as le_itens, so a position in the grid and one in the lists read there
// agree.
QString consulta_trabalho_venda(const QString& usuario) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY ID_VENDA, PRODUTO").arg(tabela_venda_usuario(usuario));
}

// A refused line comes back with `falha` set and no row written; `id` is filled just after the
// insert. The field checks run before the transaction opens, and the register checks run inside
// it, together with the insert they allow. An unreadable price, value, IPI or ICMS is not a
// `falha`: it throws from monta_item_trabalho before the insert.
InclusaoItem inclui_item(db::Connection& c, const QString& usuario, const CabecalhoPedido& cab,
                         const LinhaDigitada& l, double peso_unitario, const CarimboPedido& carimbo) {
    InclusaoItem r;
    if ((r.falha = confere_campos_item(cab, l))) return r;
    db::Transaction t(c, sales::chave_vendas);
    const auto cod_prod = registers::produto_com_codigo(c, l.produto);
    if (!cod_prod) {
        r.falha = pedido_itens_falha("Poduto não cadastrado!", "icmbproduto");
        return r;
    }
    if ((r.falha = confere_cliente(c, cab.companhia))) return r;
    const auto p = registers::le_produto(c, *cod_prod);
    // The family and subfamily come from the product register, not from the typed line; they stay
    // empty when the product's record cannot be read.
    const ItemTrabalho i = monta_item_trabalho(cab, l, p ? p->familia : QString(), p ? p->subfamilia : QString(),
                                               peso_unitario, carimbo);
    r.id = db::insere_linha(sales::chave_vendas, c, nome_venda_usuario(usuario), colunas_item_trabalho(i));
    t.commit();
    return r;
}

bool exclui_item(db::Connection& c, const QString& usuario, qint64 id) {
    const QString tabela = tabela_venda_usuario(usuario);
    db::Transaction t(c, sales::chave_vendas);
    const int n = c.execute(sales::chave_vendas, QStringLiteral("DELETE FROM %1 WHERE ID_VENDA = ?").arg(tabela), {id});
    t.commit();
    // False means that the user's table held no row of that key, for example when it was already
    // removed; this is not an error.
    return n > 0;
}

void esvazia_trabalho(db::Connection& c, const QString& usuario) {
    const QString tabela = tabela_venda_usuario(usuario);
    db::Transaction t(c, sales::chave_vendas);
    c.execute(sales::chave_vendas, QStringLiteral("DELETE FROM %1").arg(tabela));
    t.commit();
}

namespace {

// Null and any value that is no valid date both become an unset date, which lets the confirmation
// fall back on the header's date.
std::optional<QDate> item_data(const db::Recordset& rs, int i) {
    const QVariant v = rs.value(i);
    if (!v.isValid()) return std::nullopt;
    const QDate d = v.toDate();
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// A field of a work line: its column, whether the confirmation uses it, and
// how it is read (by its place in the query).
struct CampoItem {
    const char* coluna;
    bool confirma;
    // A plain function pointer, so an entry can be a template instance or a lambda without
    // captures. `i` is the column's place in the current query, which differs between the full and
    // the short read.
    void (*le)(const db::Recordset& rs, int i, ItemTrabalho& w);
};

// The member to fill is a template argument, so each field gets a function of its own with the
// common signature that the table stores.
template <QString ItemTrabalho::*campo>
void le_texto(const db::Recordset& rs, int i, ItemTrabalho& w) {
    w.*campo = db::texto_campo(rs, i);
}
template <double ItemTrabalho::*campo>
void le_numero(const db::Recordset& rs, int i, ItemTrabalho& w) {
    w.*campo = db::numero_campo(rs, i);
}
template <std::optional<QDate> ItemTrabalho::*campo>
void le_data(const db::Recordset& rs, int i, ItemTrabalho& w) {
    w.*campo = item_data(rs, i);
}

// One entry per stored field; the query and the reading both follow this table. A field marked
// false is left out of the confirmation's query and keeps its default there, so a confirmation
// that starts to use one must have its flag turned on. PESOL is false because confirma_pedido
// works out the weights from the product's.
const CampoItem kCamposItem[] = {
    {"ID_VENDA", false, [](const db::Recordset& rs, int i, ItemTrabalho& w) { w.id = db::inteiro_campo(rs, i); }},
    {"VENDA", false, le_texto<&ItemTrabalho::venda>},
    {"DATA", true, le_data<&ItemTrabalho::data>},
    {"DATA_ENTREGA", true, le_data<&ItemTrabalho::data_entrega>},
    {"COMPANHIA", false, le_texto<&ItemTrabalho::companhia>},
    {"PRODUTO", true, le_texto<&ItemTrabalho::produto>},
    {"DESCRICAO", true, le_texto<&ItemTrabalho::descricao>},
    {"OBSERVACAO", false, le_texto<&ItemTrabalho::observacao>},
    {"STATUS", false, le_texto<&ItemTrabalho::status>},
    {"familia", true, le_texto<&ItemTrabalho::familia>},
    {"subfamilia", true, le_texto<&ItemTrabalho::subfamilia>},
    {"UNIDADE", true, le_texto<&ItemTrabalho::unidade>},
    {"QTDE", true, le_numero<&ItemTrabalho::qtde>},
    {"PRECO", true, le_numero<&ItemTrabalho::preco>},
    {"VALOR", true, le_numero<&ItemTrabalho::valor>},
    {"VALOR_C_IPI", true, le_numero<&ItemTrabalho::valor_c_ipi>},
    {"IPI", true, le_numero<&ItemTrabalho::ipi>},
    {"IPI_VALOR", true, le_numero<&ItemTrabalho::ipi_valor>},
    {"ICMS", true, le_numero<&ItemTrabalho::icms>},
    {"ICMS_VALOR", true, le_numero<&ItemTrabalho::icms_valor>},
    {"COMISSAO", true, le_numero<&ItemTrabalho::comissao>},
    {"VALORCOMISSAO", false, le_numero<&ItemTrabalho::valorcomissao>},
    {"VALOR_TOT_COMISSAO", false, le_numero<&ItemTrabalho::valor_tot_comissao>},
    {"PESOL", false, le_numero<&ItemTrabalho::pesol>},
    {"USUARIO", false, le_texto<&ItemTrabalho::usuario>},
    {"DATA_USU", false, le_data<&ItemTrabalho::data_usu>},
    {"HORA_USU", false, [](const db::Recordset& rs, int i, ItemTrabalho& w) { w.hora_usu = rs.value(i).toTime(); }},
};

// The work lines in the grid's order, with the product of each line's code
// joined (its key and weights last); only the fields the confirmation uses
// when `so_confirmacao`.
QList<ItemTrabalho> le_itens(const db::Connection& c, const QString& usuario, bool so_confirmacao) {
    const QString tabela = tabela_venda_usuario(usuario);
    std::vector<const CampoItem*> campos;
    QStringList nomes;
    for (const CampoItem& k : kCamposItem) {
        if (so_confirmacao && !k.confirma) continue;
        campos.push_back(&k);
        // Each column carries the table's name, since the joined product table may have columns of
        // the same name. Name and reader are appended together, which ties position i of the query
        // to campos[i].
        nomes << tabela + QLatin1Char('.') + QLatin1String(k.coluna);
    }
    // The place of the first product column, right after the fields chosen: 27 in the full read
    // and 16 in the confirmation's. The key is read there and the two weights at the next two
    // places.
    const int produto = int(campos.size());
    nomes << QStringLiteral("p.COD_PROD, p.PESO_L, p.PESO_B");
    // The three texts are given to a single arg call, which replaces every marker in one pass;
    // chained calls could take a "%1" inside an inserted name for a marker.
    db::Recordset rs = c.open(QStringLiteral("SELECT %2 FROM %1 %3 ORDER BY %1.ID_VENDA, %1.PRODUTO")
                                  .arg(tabela, nomes.join(QStringLiteral(", ")),
                                       registers::juncao_pesos_produto(QStringLiteral("p"), tabela + QStringLiteral(".PRODUTO"))));
    QList<ItemTrabalho> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        ItemTrabalho w;
        for (int i = 0; i < produto; ++i) campos[size_t(i)]->le(rs, i, w);
        // No value in the key means that no product has this code. `cod_prod` then stays unset,
        // which confirma_pedido takes as "no product" for codes stored without blanks around them.
        if (rs.value(produto).isValid()) {
            w.cod_prod = db::inteiro_campo(rs, produto);
            w.peso_l = db::numero_campo(rs, produto + 1);
            w.peso_b = db::numero_campo(rs, produto + 2);
        }
        r << w;
    }
    return r;
}

} // namespace

QList<ItemTrabalho> itens_trabalho(const db::Connection& c, const QString& usuario) {
    return le_itens(c, usuario, false);
}

// The fields not marked for the confirmation, such as `id`, `status` or `pesol`, hold defaults in
// these rows and must not be relied on; itens_trabalho gives them all.
QList<ItemTrabalho> itens_a_confirmar(const db::Connection& c, const QString& usuario) {
    return le_itens(c, usuario, true);
}

namespace {
// Each line at its value to the cent, as the order's invoice counts it.
double pedido_itens_soma(const db::Connection& c, const QString& usuario) {
    double total = 0;
    for (db::Recordset rs = c.open(QStringLiteral("SELECT VALOR_C_IPI FROM %1").arg(tabela_venda_usuario(usuario)));
         !rs.Eof(); rs.MoveNext())
        total += texto::centavos(rs.number(QStringLiteral("VALOR_C_IPI")));
    return total;
}
} // namespace

// The commission is taken on the total with IPI: 220 at a rate of 3 gives 6,60. An empty or
// unreadable rate gives 0.
TotaisPedido totais_trabalho(const db::Connection& c, const QString& usuario, const QString& taxa_comissao) {
    TotaisPedido r;
    r.total = pedido_itens_soma(c, usuario);
    r.comissao = r.total * numero_ou_zero(taxa_comissao) / 100;
    return r;
}

// An unreadable discount answers nullopt instead of counting as 0, so the caller can tell it from
// a real total. A discount of 10 on 220 gives 198. The discount is applied to the sum as a whole
// and the result is not rounded, so it can differ by cents from the order's TOTALNOTA, where each
// line is discounted and rounded by itself.
std::optional<double> total_com_desconto(const db::Connection& c, const QString& usuario, const QString& desconto) {
    const auto d = numero_campo(desconto);
    if (!d) return std::nullopt;
    return (1 - *d / 100) * pedido_itens_soma(c, usuario);
}

} // namespace orv::sales
