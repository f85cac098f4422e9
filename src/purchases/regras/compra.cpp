/*
 * Turns purchase-order data into SQL for two places: a work table per user, where a new purchase
 * is typed, and COMPRA, which holds its lines once confirmed. inclui_item fills the work table,
 * confirma_compra copies it into COMPRA, and esvazia_itens clears it as a separate call.
 * grava_linha later replaces or adds a COMPRA line and needs the header take-up made earlier by
 * le_cabecalho_compra. Confirmation and line saves change the rows, the product's pending counters
 * and totalnota in one transaction, so the three agree. The list builders return SQL with its
 * bound values, which the caller runs.
 */
#include "purchases/regras/compra.h"
#include <cmath>
#include <optional>
#include <stdexcept>
#include "platform/db/contagem_mantida.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "purchases/regras/lista_documentos.h"
#include "registers/regras/produtos.h"
#include "purchases/regras/chaves.h"

namespace orv::purchases {

namespace compra_regras {

const QString kPendenteTexto = QString::fromLatin1(kPendente);

// Both item_colunas and cabecalho_item convert dates here, so the header check compares a blank
// date in the same form in which it was written.
QVariant data_ou_nulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A purchase line's columns with the tax amounts, each with its value.
db::Colunas item_colunas(const ItemCompra& i, const CarimboCompra& k) {
    // The tax amounts are derived on each write, so they always follow from valor, ipi and icms.
    // VALOR itself is stored as given; it is not recomputed from QTDE and PRECO.
    const ImpostosItem t = impostos_item(i.valor, i.ipi, i.icms);
    // grava_linha overwrites header values in this list by exact column name, so these names must
    // stay spelled as in cabecalho_item. NOTA is absent because it is not a field of ItemCompra;
    // grava_linha appends it.
    return {{QStringLiteral("COMPRA"), i.compra},
            {QStringLiteral("DATA"), data_ou_nulo(i.data)},
            {QStringLiteral("DATA_ENTREGA"), data_ou_nulo(i.data_entrega)},
            {QStringLiteral("COMPANHIA"), i.companhia},
            {QStringLiteral("familia"), i.familia.trimmed()},
            {QStringLiteral("subfamilia"), i.subfamilia.trimmed()},
            {QStringLiteral("PRODUTO"), i.produto.trimmed()},
            {QStringLiteral("DESCRICAO"), i.descricao.trimmed()},
            {QStringLiteral("OBSERVACAO"), i.observacao.trimmed()},
            {QStringLiteral("QTDE"), i.qtde},
            {QStringLiteral("PRECO"), i.preco},
            {QStringLiteral("VALOR"), i.valor},
            {QStringLiteral("PESOL"), i.pesol},
            {QStringLiteral("UNIDADE"), i.unidade},
            {QStringLiteral("CONDENTREGA"), i.condentrega},
            {QStringLiteral("VENDA"), i.venda},
            {QStringLiteral("CONDPAGTO"), i.condpagto},
            {QStringLiteral("UTILIZACAO"), i.utilizacao},
            {QStringLiteral("VALOR_C_IPI"), t.valor_c_ipi},
            {QStringLiteral("IPI"), i.ipi},
            {QStringLiteral("IPI_VALOR"), t.ipi_valor},
            {QStringLiteral("ICMS"), i.icms},
            {QStringLiteral("ICMS_VALOR"), t.icms_valor},
            {QStringLiteral("STATUS"), kPendenteTexto},
            {QStringLiteral("USUARIO"), k.usuario},
            {QStringLiteral("DATA_USU"), data_ou_nulo(k.data)},
            {QStringLiteral("HORA_USU"), k.hora}};
}

// Moves a product's two pending-purchase counters by `qtde` (relative).
void move_pendente(db::Connection& c, const QString& produto, double qtde) {
    // A positive quantity adds to what is pending and a negative one gives it back. A line without
    // a product has no counter to move.
    if (produto.isEmpty() || qtde == 0) return;
    registers::move_pendente_compra(c, produto, qtde);
}

// The sum of the rows' VALOR_C_IPI, each to the cent as the purchase's
// invoice counts its lines.
double soma_linhas(const db::Connection& c, const QString& sql, const db::Params& p = {}) {
    // Rounding comes before adding: two lines of 10.004 count as 10.00 each and give 20.00, where
    // rounding their sum would give 20.01. The query must select VALOR_C_IPI; no rows give 0.
    double total = 0;
    for (db::Recordset rs = c.open(sql, p); !rs.Eof(); rs.MoveNext())
        total += texto::centavos(rs.number(QStringLiteral("VALOR_C_IPI")));
    return total;
}

// Sums the lines that share a number and a supplier, then writes that sum on each of them. Call it
// inside the caller's transaction and after the row changes, since it counts only what the table
// holds at that moment.
double recalcula_total(db::Connection& c, const QVariant& compra, const QVariant& companhia) {
    // COALESCE groups lines with a Null supplier with those whose supplier is empty; a plain
    // COMPANHIA = ? would never match a Null.
    const QString onde = QStringLiteral(" WHERE COMPRA = ? AND COALESCE(COMPANHIA, '') = ?");
    const db::Params p{compra, companhia.toString()};
    const double total = soma_linhas(c, QStringLiteral("SELECT VALOR_C_IPI FROM COMPRA") + onde, p);
    // The total is bound first because the SET placeholder stands before the two in the WHERE.
    c.execute(purchases::chave_compras,
              QStringLiteral("UPDATE COMPRA SET totalnota = ?") + onde, db::Params{total} + p);
    return total;
}

// The columns an altered line keeps from the row it replaces.
const char* const kColunasMantidas[] = {
    "QTDE_ENTREGUE", "ORIGEM_compra", "tipo_Pro",     "PLACA_VEICULO", "UF_VEICULO",     "datanota",
    "NATUREZA",      "base_comissao", "CFOP",         "TRANSPORTADORA", "BASE_CALCULO",  "OUTRAS_DESPESAS",
    "FRETE",         "SEGURO",        "TIPOFRETE",    "TOTALPRODUTO",  "QUANTIDADE",     "TOTAL_IPI",
    "TOTAL_ICMS",    "MARCA",         "ESPECIE",      "DATAA",         "DATAB",          "DATAC",
    "DATAD",         "DATAE",         "DATAF",        "VALORA",        "VALORB",         "VALORC",
    "VALORD",        "VALORE",        "VALORF"};

// The list queries append their WHERE and ORDER BY directly, so each appended piece must begin
// with a space.
const QString kSelecaoLista = QStringLiteral("SELECT COMPRA.* FROM COMPRA");

// The header columns of a line, as stored (the values item_colunas writes).
db::ValoresColunas cabecalho_item(const ItemCompra& i, const QString& nota) {
    // Trimming and Null handling must stay equal to item_colunas: a value prepared differently
    // here would no longer match the one stored on the lines. The purchase number is left out
    // because it is the key by which the header is checked, not one of its fields.
    return {{QStringLiteral("DATA"), data_ou_nulo(i.data)},
            {QStringLiteral("DATA_ENTREGA"), data_ou_nulo(i.data_entrega)},
            {QStringLiteral("COMPANHIA"), i.companhia},
            {QStringLiteral("OBSERVACAO"), i.observacao.trimmed()},
            {QStringLiteral("NOTA"), valor_nota(nota)},
            {QStringLiteral("CONDENTREGA"), i.condentrega},
            {QStringLiteral("VENDA"), i.venda},
            {QStringLiteral("CONDPAGTO"), i.condpagto},
            {QStringLiteral("UTILIZACAO"), i.utilizacao}};
}

// The name of a user's work table of purchase lines (unquoted).
QString nome_tabela_itens(const QString& usuario) { return usuario + QStringLiteral("_COMPRA"); }

} // namespace compra_regras

using namespace compra_regras;

// Rates are percentages. A valor of 200 with ipi 10 and icms 18 gives ipi_valor 20, valor_c_ipi
// 220 and icms_valor 36; ICMS is reported but not added to the value.
ImpostosItem impostos_item(double valor, double ipi, double icms) {
    ImpostosItem r;
    r.ipi_valor = ipi != 0 ? ipi / 100 * valor : 0;
    r.valor_c_ipi = valor + r.ipi_valor;
    r.icms_valor = icms / 100 * valor;
    return r;
}

QVariant valor_nota(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    // Whole numbers are tried first so that they stay integers; a long invoice number would lose
    // digits as a double.
    const qint64 inteiro = t.toLongLong(&ok);
    if (ok) return inteiro;
    QString d = t;
    // A decimal comma is accepted: "12,5" becomes 12.5. With a thousands point as well, "1.234,5"
    // turns into "1.234.5", which does not parse and ends as Null.
    d.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = d.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return {};
    return v;
}

// ---------------------------------------------------------------- work table

QString tabela_itens(const QString& usuario) { return db::quoteIdentifier(nome_tabela_itens(usuario)); }

// confirma_compra reads through this same query, so COMPRA receives the lines in the order the
// grid shows them.
QString consulta_itens(const QString& usuario) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY ID_COMPRA, PRODUTO").arg(tabela_itens(usuario));
}

// Confirmation does not call this. Until the table is emptied, confirming again would append the
// same lines and raise the counters a second time.
void esvazia_itens(db::Connection& c, const QString& usuario) {
    const QString tabela = tabela_itens(usuario);
    db::Transaction t(c, purchases::chave_compras);
    c.execute(purchases::chave_compras, QStringLiteral("DELETE FROM ") + tabela);
    t.commit();
}

// Product counters do not move here; a typed line counts as pending only once confirma_compra
// stores it. insere_linha is given the plain table name, while the SQL built in this section uses
// the quoted one.
qint64 inclui_item(db::Connection& c, const QString& usuario, const ItemCompra& item, const CarimboCompra& carimbo) {
    return db::insere_linha(purchases::chave_compras, c, nome_tabela_itens(usuario), item_colunas(item, carimbo));
}

// The amount is read before the delete, in the same transaction, because afterwards there is no
// row to read it from. It comes back as stored, whereas total_itens rounds each line to the cent,
// so call total_itens for a fresh running total rather than subtracting this.
std::optional<double> exclui_item(db::Connection& c, const QString& usuario, qint64 id) {
    const QString tabela = tabela_itens(usuario);
    db::Transaction t(c, purchases::chave_compras);
    db::Recordset rs = c.open(QStringLiteral("SELECT VALOR_C_IPI FROM %1 WHERE ID_COMPRA = ?").arg(tabela), {id});
    if (rs.Eof()) return std::nullopt;
    const double valor = rs.number(QStringLiteral("VALOR_C_IPI"));
    rs.Close();
    c.execute(purchases::chave_compras, QStringLiteral("DELETE FROM %1 WHERE ID_COMPRA = ?").arg(tabela), {id});
    t.commit();
    return valor;
}

double total_itens(const db::Connection& c, const QString& usuario) {
    return soma_linhas(c, QStringLiteral("SELECT VALOR_C_IPI FROM ") + tabela_itens(usuario));
}

FamiliaItem familia_do_item(const db::Connection& c, const QString& produto) {
    // Several products may share a code; the ordering makes the one with the lowest COD_PROD win
    // each time.
    db::Recordset rs =
        c.open(QStringLiteral("SELECT FAMILIA, SUBFAMILIA FROM PRODUTOS WHERE CODIGO = ? ORDER BY COD_PROD"), {produto});
    if (rs.Eof()) return {QStringLiteral("Familia"), QStringLiteral("SubFamilia")};
    return {rs.text(QStringLiteral("FAMILIA")), rs.text(QStringLiteral("SUBFAMILIA"))};
}

// ---------------------------------------------------------------- confirmation

namespace {

// A work-table line as the confirmation stores it: the header's fields on
// it, the date and delivery date of the line when it has them, the
// purchase's total.
db::Colunas linha_confirmada(const db::Recordset& rs, const CabecalhoCompra& cab, const QVariant& nota,
                             double totalnota, const CarimboCompra& carimbo) {
    // These helpers read the row on which rs currently stands, so the columns must be built before
    // the caller moves on.
    auto texto = [&rs](const char* col) { return rs.text(QString::fromLatin1(col)); };
    auto numero = [&rs](const char* col) { return rs.number(QString::fromLatin1(col)); };
    // The date falls back in three steps: the line's own, then the header's, then the login date
    // in the stamp. The delivery date has no such last step and stays Null when neither line nor
    // header holds one.
    const QDate data_padrao = cab.data.isValid() ? cab.data : carimbo.data;
    const QVariant data = rs.isNull(QStringLiteral("DATA")) ? data_ou_nulo(data_padrao) : rs.value(QStringLiteral("DATA"));
    const QVariant entrega = rs.isNull(QStringLiteral("DATA_ENTREGA")) ? data_ou_nulo(cab.data_entrega)
                                                                       : rs.value(QStringLiteral("DATA_ENTREGA"));
    // Number, supplier, invoice and remark come from cab and replace whatever was typed on the
    // line. The tax amounts are copied, not recalculated, so they stay the ones summed into
    // totalnota.
    return {{QStringLiteral("STATUS"), kPendenteTexto},
            {QStringLiteral("COMPRA"), cab.compra},
            {QStringLiteral("FAMILIA"), texto("familia")},
            {QStringLiteral("SUBFAMILIA"), texto("subfamilia")},
            {QStringLiteral("COMPANHIA"), cab.companhia},
            {QStringLiteral("DATA"), data},
            {QStringLiteral("DATA_ENTREGA"), entrega},
            {QStringLiteral("NOTA"), nota},
            {QStringLiteral("PRODUTO"), texto("PRODUTO")},
            {QStringLiteral("DESCRICAO"), texto("DESCRICAO")},
            {QStringLiteral("OBSERVACAO"), cab.observacao},
            {QStringLiteral("QTDE"), numero("QTDE")},
            {QStringLiteral("PRECO"), numero("PRECO")},
            {QStringLiteral("UNIDADE"), texto("UNIDADE").trimmed()},
            {QStringLiteral("VALOR"), numero("VALOR")},
            {QStringLiteral("VALOR_C_IPI"), numero("VALOR_C_IPI")},
            {QStringLiteral("IPI"), numero("IPI")},
            {QStringLiteral("IPI_VALOR"), numero("IPI_VALOR")},
            {QStringLiteral("ICMS"), numero("ICMS")},
            {QStringLiteral("ICMS_VALOR"), numero("ICMS_VALOR")},
            {QStringLiteral("PESOL"), numero("PESOL")},
            {QStringLiteral("CONDENTREGA"), texto("CONDENTREGA").trimmed()},
            {QStringLiteral("VENDA"), texto("VENDA").trimmed()},
            {QStringLiteral("CONDPAGTO"), texto("CONDPAGTO").trimmed()},
            {QStringLiteral("UTILIZACAO"), texto("UTILIZACAO").trimmed()},
            {QStringLiteral("totalnota"), totalnota},
            {QStringLiteral("USUARIO"), carimbo.usuario},
            {QStringLiteral("DATA_USU"), data_ou_nulo(carimbo.data)},
            {QStringLiteral("HORA_USU"), carimbo.hora}};
}

} // namespace

ConfirmacaoCompra confirma_compra(db::Connection& c, const QString& usuario, const CabecalhoCompra& cab,
                                  const CarimboCompra& carimbo) {
    ConfirmacaoCompra r;
    // Opened before the work table is read, so the reading and the writes belong to one unit and
    // an exception on any line leaves without the commit.
    db::Transaction t(c, purchases::chave_compras);
    db::Recordset rs = c.open(consulta_itens(usuario));
    // A pass of its own, because every inserted row carries the total of the whole purchase and so
    // needs it complete before the first insert.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        r.totalnota += texto::centavos(rs.number(QStringLiteral("VALOR_C_IPI")));
    const QVariant nota = valor_nota(cab.nota);
    std::optional<db::Insercao> insercao;   // built from the first line's names
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // The full quantity becomes pending, since nothing of a new purchase has been delivered
        // yet.
        move_pendente(c, rs.text(QStringLiteral("PRODUTO")), rs.number(QStringLiteral("QTDE")));
        const db::Colunas linha = linha_confirmada(rs, cab, nota, r.totalnota, carimbo);
        // Reusing one insert works because linha_confirmada returns the same columns in the same
        // order for each row. A column added there only under some condition would break this.
        if (!insercao) insercao.emplace(QStringLiteral("COMPRA"), linha);
        insercao->insere(purchases::chave_compras, c, linha);
        ++r.linhas;
    }
    rs.Close();
    t.commit();
    return r;
}

// ---------------------------------------------------------------- pending lines

CabecalhoCompraLido le_cabecalho_compra(const db::Recordset& lista, const ItemCompra& mostrado, const QString& nota) {
    // Call this right after the panel is filled and before the user types: grava_linha compares
    // the form at saving with these values, and an edit already made would pass for the starting
    // point.
    return {db::linha_lida(lista, QStringLiteral("COMPRA"), QStringLiteral("COMPRA")), mostrado, nota};
}

QString mensagem_linha_compra(SituacaoLinha s) {
    switch (s) {
    case SituacaoLinha::NaoPendente: return QStringLiteral("O pedido deve estar Pendente!");
    case SituacaoLinha::NaoEncontrada:
        return QStringLiteral("Este item foi alterado ou excluído em outra estação depois que a lista foi lida. "
                              "A lista foi lida de novo: confira o item e altere outra vez.");
    case SituacaoLinha::CabecalhoAlterado:   // the window names the fields itself
    case SituacaoLinha::Gravada: break;
    }
    // Reached for CabecalhoAlterado as well as Gravada, so an empty text alone does not mean that
    // the line was saved.
    return {};
}

// Refusals all return before the first write. After them the order matters: give back the old
// pending quantity, delete the old row, insert the new one, spread the changed header fields, take
// the new pending quantity, then recompute totals from the finished rows.
GravacaoLinha grava_linha(db::Connection& c, const ItemCompra& item, const QString& nota,
                          std::optional<qint64> substitui, const CarimboCompra& carimbo, CabecalhoCompraLido& lido) {
    GravacaoLinha r;
    db::Colunas colunas = item_colunas(item, carimbo);
    colunas.append({QStringLiteral("NOTA"), valor_nota(nota)});
    // An addition is totalled under the number and supplier on the form. A replacement swaps these
    // below for the stored ones, because the form may already show different values.
    QVariant compra_total = item.compra, companhia_total = item.companhia;
    double entregue = 0;

    QString produto_antigo;
    double pendente_antigo = 0;
    db::ValoresColunas proprios;   // the replaced row's header, which a field left keeps

    db::Transaction t(c, purchases::chave_compras);
    if (substitui) {
        db::Recordset antigo = c.open(QStringLiteral("SELECT * FROM COMPRA WHERE ID_COMPRA = ?"), {*substitui});
        if (antigo.Eof()) {
            r.situacao = SituacaoLinha::NaoEncontrada;
            return r;
        }
        // The stored status is compared without regard to case, so "Pendente" passes too.
        if (antigo.text(QStringLiteral("STATUS")).compare(kPendenteTexto, Qt::CaseInsensitive) != 0) {
            r.situacao = SituacaoLinha::NaoPendente;
            return r;
        }
        // Altering a line deletes its row and inserts another, so a column found neither in this
        // list nor in item_colunas loses its value. A new COMPRA column that must survive belongs
        // here, but not in both, or the insert would name it twice.
        for (const char* col : kColunasMantidas) {
            const QString coluna = QString::fromLatin1(col);
            colunas.append({coluna, antigo.value(coluna)});
        }
        entregue = antigo.number(QStringLiteral("QTDE_ENTREGUE"));
        produto_antigo = antigo.text(QStringLiteral("PRODUTO"));
        // Only the undelivered part is given back: with QTDE 10 and QTDE_ENTREGUE 4, that is 6.
        pendente_antigo = antigo.number(QStringLiteral("QTDE")) - entregue;
        compra_total = antigo.value(QStringLiteral("COMPRA"));
        companhia_total = antigo.value(QStringLiteral("COMPANHIA"));
        // cabecalho_item is called for its column names alone; the values kept are those of the
        // old row.
        for (const auto& [coluna, valor] : cabecalho_item(item, nota)) proprios.emplace_back(coluna, antigo.value(coluna));
    }

    // The header: what the form changed, checked against every line of the
    // purchase before anything is written.
    db::ValoresColunas alterados;
    {
        // Compares the header at take-up, the header now on the form and the stored lines. It has
        // to run before the delete and insert below, which would change the very lines it reads.
        const db::CabecalhoConferido k = db::confere_cabecalho(
            c, lido.linha, cabecalho_item(lido.mostrado, lido.nota), cabecalho_item(item, nota),
            QStringLiteral("ID_COMPRA"), {QStringLiteral("USUARIO"), QStringLiteral("DATA_USU"), QStringLiteral("HORA_USU")});
        if (!k.conflitos.empty()) {
            r.situacao = SituacaoLinha::CabecalhoAlterado;
            r.conflitos = k.conflitos;
            return r;
        }
        alterados = k.alterados;
        // A field left takes what the purchase holds: the replaced row's own
        // value, or the newest line's.
        for (const auto& [coluna, atual] : k.atuais) {
            // Lines of one purchase may differ in a header field. If this row's delivery date is
            // the 10th and the newest line's the 20th, an untouched field keeps the 10th; an added
            // line has no old row and takes the 20th.
            bool alterado = false;
            for (const auto& a : alterados) alterado = alterado || a.first == coluna;
            QVariant valor = atual;
            if (!alterado)
                for (const auto& [propria, v] : proprios)
                    if (propria == coluna) valor = v;
            // Replaces what item_colunas took from the form, so a stale value on screen does not
            // overwrite one that the user left alone.
            for (auto& par : colunas)
                if (par.first == coluna) par.second = valor;
        }
    }

    // The old product is used here because the alteration may have changed the product. The
    // replacement gets a new ID_COMPRA, so callers must go on with r.id instead of the id they
    // passed in.
    if (substitui) {
        move_pendente(c, produto_antigo, -pendente_antigo);
        c.execute(purchases::chave_compras, QStringLiteral("DELETE FROM COMPRA WHERE ID_COMPRA = ?"), {*substitui});
    }
    r.id = db::insere_linha(purchases::chave_compras, c, QStringLiteral("COMPRA"), colunas);
    // Runs after the insert so that the new row receives the changed fields too. It reaches every
    // line with the number that was taken up, whatever its supplier.
    if (!alterados.empty()) {
        QStringList sets;
        db::Params params;
        for (const auto& [coluna, valor] : alterados) {
            sets << coluna + QStringLiteral(" = ?");
            params << valor;
        }
        params << db::toStorage(lido.linha.id);
        c.execute(purchases::chave_compras,
                  QStringLiteral("UPDATE COMPRA SET %1 WHERE COMPRA = ?").arg(sets.join(QStringLiteral(", "))), params);
    }
    // Continuing the example of 10 ordered and 4 delivered, an alteration to 12 takes 8 after 6
    // were given back, a net rise of 2. For an addition entregue is 0. The product is trimmed to
    // match the text stored on the row.
    move_pendente(c, item.produto.trimmed(), item.qtde - entregue);
    r.totalnota = recalcula_total(c, compra_total, companhia_total);
    // A line moved to another purchase or supplier also changes that total.
    const QVariant compra_nova = c.scalar(QStringLiteral("SELECT COMPRA FROM COMPRA WHERE ID_COMPRA = ?"), {r.id});
    QString companhia_nova;
    for (const auto& [coluna, valor] : colunas)
        if (coluna == QLatin1String("COMPANHIA")) companhia_nova = valor.toString();
    // If a line moves from purchase 100 to 101, the first call has corrected the total of 100 and
    // this one corrects 101. The total returned is then that of the purchase where the line now
    // stands.
    if (compra_nova.toString() != compra_total.toString() ||
        companhia_nova.compare(companhia_total.toString(), Qt::CaseInsensitive) != 0)
        r.totalnota = recalcula_total(c, compra_nova, companhia_nova);
    t.commit();
    return r;
}

// For display or an early check: the answer may be out of date by the time of a save, which is why
// grava_linha reads the status again in its own transaction.
std::optional<QString> status_linha(const db::Connection& c, qint64 id) {
    db::Recordset rs = c.open(QStringLiteral("SELECT STATUS FROM COMPRA WHERE ID_COMPRA = ?"), {id});
    if (rs.Eof()) return std::nullopt;
    return rs.text(QStringLiteral("STATUS"));
}

// ---------------------------------------------------------------- lists

ConsultaCompra compras_pendentes() {
    // ativo stays false, as this is the plain opening list and not a filter result.
    return {kSelecaoLista + QStringLiteral(" WHERE STATUS = ? ORDER BY COMPRA, PRODUTO"), {kPendenteTexto}};
}

std::optional<int> linhas_compras_pendentes(const db::Connection& c) {
    return db::linhas_mantidas(c, QStringLiteral("compra_pendentes"));
}

ConsultaCompra linhas_da_compra(const QString& numero, OrdemLinhas ordem) {
    // Indexed by the value of OrdemLinhas, with no range check, so both must keep the same order:
    // Descricao is 2 and picks "DESCRICAO". Fixed texts are needed because a column name cannot be
    // bound as a parameter.
    static const char* const ordens[] = {"ID_COMPRA, PRODUTO", "PRODUTO", "DESCRICAO", "COMPRA, PRODUTO"};
    return {kSelecaoLista + QStringLiteral(" WHERE COMPRA = ? ORDER BY ") + QString::fromLatin1(ordens[int(ordem)]),
            {numero}};
}

// Each helper appends its condition and its values together, which keeps the values in placeholder
// order. Without criteria the query lists every line and ativo is false.
ConsultaCompra filtra_compras(const FiltroCompra& f) {
    ConsultaCompra r{kSelecaoLista, {}};
    QStringList cond;
    auto numero = [](const QString& t, const char* campo) {
        const QVariant v = valor_nota(t);
        if (!v.isValid()) throw std::invalid_argument(std::string(campo) + " deve ser numérico.");
        return v;
    };
    auto faixa = [&](const QString& de, const QString& ate, const char* coluna, const char* campo) {
        // "10" alone gives NOTA = 10; "10" and "20" give BETWEEN, both ends included. With the
        // first end blank the second is not even checked, so a non-numeric text there does not
        // throw.
        if (de.trimmed().isEmpty()) return;
        if (ate.trimmed().isEmpty()) {
            cond << QString::fromLatin1(coluna) + QStringLiteral(" = ?");
            r.params << numero(de, campo);
        } else {
            cond << QString::fromLatin1(coluna) + QStringLiteral(" BETWEEN ? AND ?");
            r.params << numero(de, campo) << numero(ate, campo);
        }
    };
    auto datas = [&](const QDate& de, const QDate& ate, const char* coluna) {
        if (!de.isValid() || !ate.isValid()) return;
        cond << QString::fromLatin1(coluna) + QStringLiteral(" BETWEEN ? AND ?");
        r.params << de << ate;
    };
    auto texto = [&](const QString& v, const char* coluna) {
        // The text is not trimmed, unlike the range ends: a single space already counts as a
        // criterion.
        if (v.isEmpty()) return;
        cond << QString::fromLatin1(coluna) + QStringLiteral(" = ?");
        r.params << v;
    };
    datas(f.data_de, f.data_ate, "DATA");
    faixa(f.nota_de, f.nota_ate, "NOTA", "A nota fiscal");
    faixa(f.id_de, f.id_ate, "ID_COMPRA", "O ID");
    texto(f.venda, "VENDA");
    texto(f.compra, "COMPRA");
    texto(f.companhia, "COMPANHIA");
    texto(f.origem, "ORIGEM_compra");
    texto(f.produto, "PRODUTO");
    texto(f.status, "STATUS");
    datas(f.entrega_de, f.entrega_ate, "DATA_ENTREGA");
    if (!cond.isEmpty()) r.sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    r.ativo = !cond.isEmpty();
    r.sql += QStringLiteral(" ORDER BY COMPRA, PRODUTO");
    return r;
}

// Each term forms one group of seven LIKEs joined by OR, and the groups are joined by AND. Two
// terms therefore bind 14 values and may match in different columns of the same line. No terms
// list everything; ativo stays false either way.
ConsultaCompra busca_compras(const QStringList& termos) {
    static const char* const colunas[] = {"STATUS", "COMPRA", "PRODUTO", "COMPANHIA", "DESCRICAO", "FAMILIA",
                                          "SUBFAMILIA"};
    ConsultaCompra r{kSelecaoLista, {}};
    QStringList cond;
    for (const QString& termo : termos) {
        QStringList ou;
        for (const char* col : colunas) {
            // The SQL receives a single backslash as escape character, so padrao_contem has to
            // escape with that same character.
            ou << QString::fromLatin1(col) + QStringLiteral(" LIKE ? ESCAPE '\\'");
            r.params << padrao_contem(termo);
        }
        cond << QLatin1Char('(') + ou.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (!cond.isEmpty()) r.sql += QStringLiteral(" WHERE ") + cond.join(QStringLiteral(" AND "));
    r.sql += QStringLiteral(" ORDER BY DATA");
    return r;
}

std::optional<QString> compra_extrema(const db::Connection& c, bool ultima) {
    const QString dir = ultima ? QStringLiteral(" DESC") : QString();
    // arg replaces both occurrences of %1, so date and number are reversed together.
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT COMPRA, DATA FROM COMPRA ORDER BY DATA%1, COMPRA%1").arg(dir));
    if (rs.Eof()) return std::nullopt;
    return rs.text(QStringLiteral("COMPRA"));
}

std::optional<QString> compra_vizinha(const db::Connection& c, const QString& atual, int passo) {
    // The first candidate with a line wins, so the nearest number is found only if
    // numeros_vizinhos lists the candidates from near to far.
    for (const QString& n : numeros_vizinhos(atual, passo)) {
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE COMPRA = ?"), {n}).toLongLong() > 0) return n;
    }
    return std::nullopt;
}

ConsultaCompra consulta_impressao(const QList<qint64>& ids) {
    ConsultaCompra r{QStringLiteral("SELECT COMPRA.*, companhia.* FROM COMPRA INNER JOIN companhia "
                                    "ON companhia.CODIGO = COMPRA.COMPANHIA"),
                     {}};
    // An empty IN list and a CASE without WHEN are not valid SQL, so a condition that is never
    // true returns no rows while keeping the columns.
    if (ids.isEmpty()) {
        r.sql += QStringLiteral(" WHERE 1 = 0");
        return r;
    }
    const QString marcas = QStringList(ids.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    r.sql += QStringLiteral(" WHERE COMPRA.ID_COMPRA IN (") + marcas + QStringLiteral(") ORDER BY CASE COMPRA.ID_COMPRA");
    // Every id is bound twice, first for IN and then for CASE, so the two loops must stay
    // separate. For ids 7 and 3 the values are 7, 3, 7, 3, and the CASE ranks 7 as 0 and 3 as 1.
    for (qint64 id : ids) r.params << id;
    for (int i = 0; i < ids.size(); ++i) {
        r.sql += QStringLiteral(" WHEN ? THEN ") + QString::number(i);
        r.params << ids[i];
    }
    r.sql += QStringLiteral(" END");
    return r;
}

QStringList vendas_pendentes(const db::Connection& c) {
    QStringList r;
    db::Recordset rs =
        c.open(QStringLiteral("SELECT DISTINCT VENDA FROM VENDA WHERE STATUS = ? ORDER BY VENDA"), {kPendenteTexto});
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("VENDA"));
    return r;
}

QStringList compras_com_pendencia(const db::Connection& c) {
    QStringList r;
    // The comparison with an empty text also drops Null numbers, because comparing a Null is never
    // true; vendas_das_compras relies on the same effect.
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT COMPRA FROM COMPRA WHERE STATUS = ? AND COMPRA <> '' "
                                             "ORDER BY COMPRA DESC"),
                              {kPendenteTexto});
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("COMPRA"));
    return r;
}

QStringList vendas_das_compras(const db::Connection& c) {
    QStringList r;
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT VENDA FROM COMPRA WHERE VENDA <> '' ORDER BY VENDA"));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("VENDA"));
    return r;
}

// Only rows are removed: neither the product counters nor the totalnota on a purchase's remaining
// lines change here.
int exclui_compras_canceladas(db::Connection& c) {
    return c.execute(purchases::chave_compras, QStringLiteral("DELETE FROM COMPRA WHERE STATUS = 'CANCELADO'"));
}

// The row is stored with the columns as given: no stamp, status or tax amount is filled in, and
// totalnota is not recomputed.
qint64 importa_linha_compra(db::Connection& c, const db::Colunas& colunas) {
    return db::insere_linha(purchases::chave_compras, c, QStringLiteral("COMPRA"), colunas);
}

} // namespace orv::purchases
