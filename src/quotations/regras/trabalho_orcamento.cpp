/*
 * Moves a quotation between ORCAMENTO and the user's work table, where it is edited.
 * carrega_orcamento fills the work table from the stored lines and keeps those rows as read in the
 * take-up; the item functions add and remove lines, recalcula_trabalho writes the margined values,
 * and a confirmation turns the work lines into new ORCAMENTO lines. For a change, the take-up is
 * the shared state: the stored rows are read again and replaced only if they still equal it. The
 * work table has to exist beforehand, since nothing here creates it.
 */
#include "quotations/regras/trabalho_orcamento.h"

#include <QHash>
#include <optional>
#include <stdexcept>
#include "platform/db/insere.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "quotations/regras/orcamento.h"
#include "registers/regras/produtos.h"
#include "sales/regras/faturamento.h"
#include "quotations/regras/chaves.h"

namespace orv::quotations {

namespace trabalho_orcamento_detalhe {

QString estado_orc(const char* s) { return QString::fromUtf8(s); }

QVariant data_ou_nulo(const std::optional<QDate>& d) { return d ? QVariant(*d) : QVariant(); }

double numero_texto(const QString& t) {
    return texto::parseNumeroBr(t.trimmed());
}

// Keeps "not a number" apart from 0, which numero_texto does not: a payment term that cannot be
// read is stored as Null and not as a term of 0.
std::optional<double> numero_opcional(const QString& t) {
    bool ok = false;
    const double v = texto::parseNumeroBr(t.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A stored date value (QDate, or text in any form the data layer reads).
std::optional<QDate> data_valor(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    // The first ten characters are the date part of a "yyyy-MM-dd HH:mm:ss" text, so a stored time
    // of day does not spoil the reading.
    const QDate d = texto::le_data(v.toString().trimmed().left(10));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// The header columns of a stored quotation, in the editor's order.
const char* const kCabecalhoOrcamento[] = {"COMPANHIA", "origem_orcamento", "observacao", "VENDEDOR", "DESCONTO_TOTAL",
                                           "prazo", "utilizacao", "transportadora", "CONDENTREGA"};

bool mesmo_valor(const QVariant& a, const QVariant& b) {
    // Invalid and Null count as the same, so a column absent from the earlier row equals a Null
    // one. Null against a value is a difference, even when that value is 0 or an empty text.
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na == nb;
    return a == b;
}

// The lines of quotation `numero` that are not "CANCELADO", each as read now.
std::vector<db::LinhaLida> linhas_orcamento(const db::Connection& c, const QString& numero) {
    std::vector<db::LinhaLida> r;
    // Must select the same rows as the query in carrega_orcamento, because mudanca_orcamento
    // compares the two results: a line that only one of them returned would look like a change
    // made elsewhere. COALESCE keeps lines with a Null state, which a bare <> would drop.
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM ORCAMENTO WHERE ORCAMENTO = ? AND "
                                             "COALESCE(STATUS, '') <> ? ORDER BY ID_ORCAMENTO"),
                              {numero, estado_orc(kCancelado)});
    for (; !rs.Eof(); rs.MoveNext())
        r.push_back(db::linha_lida(rs, QStringLiteral("ORCAMENTO"), QStringLiteral("ID_ORCAMENTO")));
    return r;
}

// What changed from the rows `antes` to the rows `agora`: header columns,
// lines, and the stamp of the latest row written meanwhile. The audit
// columns themselves are no change.
MudancaOrcamento mudanca_orcamento(const std::vector<db::LinhaLida>& antes, const std::vector<db::LinhaLida>& agora) {
    // Column names are folded here because the keys of `lidos` are; an unfolded name would never
    // be found among them.
    static const QStringList auditoria{db::text::fold(u"Usuario"), db::text::fold(u"Data_Usu"),
                                       db::text::fold(u"Hora_Usu")};
    MudancaOrcamento m;
    // Points into `antes`, which must therefore stay unchanged while this runs.
    QHash<qint64, const db::LinhaLida*> lidas;
    for (const db::LinhaLida& l : antes) lidas.insert(l.id.toLongLong(), &l);
    QHash<QString, QVariant> cabecalho;   // folded column -> the value stored now
    QString ultima;   // the latest stamp, as "yyyy-MM-dd HH:mm:ss"
    for (const db::LinhaLida& l : agora) {
        // take() removes each line it finds, so what is left in `lidas` after the loop are the
        // lines no longer stored or now cancelled. For a key not read before it answers null, and
        // the line counts as new.
        const db::LinhaLida* lida = lidas.take(l.id.toLongLong());
        bool mudou = !lida;
        // Sorts each differing column into header or line content. A state moved from "PENDENTE"
        // to "CONFIRMADO" is not a header column, so it sets `itens`. The header repeats on each
        // line; when several lines differ, the value of the last one is kept.
        for (auto k = l.lidos.cbegin(); lida && k != l.lidos.cend(); ++k) {
            if (auditoria.contains(k.key()) || mesmo_valor(lida->lidos.value(k.key()), k.value())) continue;
            mudou = true;
            bool do_cabecalho = false;
            for (const char* coluna : kCabecalhoOrcamento)
                do_cabecalho = do_cabecalho || db::text::fold(QString::fromLatin1(coluna)) == k.key();
            if (do_cabecalho) cabecalho.insert(k.key(), k.value());
            else m.itens = true;
        }
        if (!lida) m.itens = true;
        if (!mudou) continue;
        const auto valor = [&l](const char* coluna) { return l.lidos.value(db::text::fold(QString::fromLatin1(coluna))); };
        const std::optional<QDate> dia = data_valor(valor("Data_Usu"));
        const QString hora = valor("Hora_Usu").toString().trimmed();
        // Year-first text sorts in time order, so a plain string comparison finds the latest
        // stamp. A missing date leaves a leading space, which sorts before any digit, so a dated
        // stamp wins over it. On a tie the earlier row stays.
        const QString chave = (dia ? dia->toString(Qt::ISODate) : QString()) + QLatin1Char(' ') + hora;
        if (!ultima.isEmpty() && chave <= ultima) continue;
        ultima = chave;
        m.usuario = valor("Usuario").toString().trimmed();
        m.quando = ((dia ? texto::formata_data(*dia) : QString()) + QLatin1Char(' ') + hora).trimmed();
    }
    // A vanished line brings no stamp: if nothing else changed, `usuario` and `quando` stay empty.
    if (!lidas.isEmpty()) m.itens = true;   // lines gone or cancelled
    // Runs after all rows were seen, so each header entry carries the latest stamp found, which
    // need not belong to the row its value came from. The entries follow the order of
    // kCabecalhoOrcamento, not that of the hash.
    for (const char* coluna : kCabecalhoOrcamento) {
        const auto v = cabecalho.constFind(db::text::fold(QString::fromLatin1(coluna)));
        if (v == cabecalho.cend()) continue;
        // Numbers are shown with a decimal comma and at most 15 significant digits, which hides
        // binary residue: 0.1 + 0.2 reads "0,3".
        const bool numero = v->typeId() == QMetaType::Double || v->typeId() == QMetaType::LongLong;
        const QString texto = v->isNull()  ? QString()
                              : numero     ? QString::number(v->toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','))
                                           : v->toString().trimmed();
        m.cabecalho.push_back({QString::fromLatin1(coluna), texto, m.usuario, m.quando});
    }
    return m;
}

// The user's work table of quotation lines (unquoted).
QString nome_trabalho(const QString& usuario) { return usuario.trimmed() + QStringLiteral("_ORCAMENTO"); }

// A stored quotation line as its take-up puts it in the work table; a copy
// takes today's date and neither the number nor the customer.
db::Colunas linha_tomada(const db::Recordset& rs, bool copia, const QDate& hoje) {
    const auto tx = [&rs](const char* n) { return QVariant(rs.text(QString::fromLatin1(n))); };
    const auto nu = [&rs](const char* n) { return QVariant(rs.number(QString::fromLatin1(n))); };
    // Some names differ between the two tables: origem_orcamento becomes ORIGEM and TIPO_PROD
    // becomes TIPO, and linha_confirmada maps them back. The stored key is not taken, so a work
    // line has a key of its own. Seller, term, carrier and the other header boxes are not here
    // either; they travel in CabecalhoOrcamento.
    return {{QStringLiteral("DATA"), copia ? QVariant(hoje) : rs.value(QStringLiteral("data"))},
            {QStringLiteral("ORCAMENTO"), copia ? QVariant() : tx("ORCAMENTO")},
            {QStringLiteral("COMPANHIA"), copia ? QVariant() : tx("COMPANHIA")},
            {QStringLiteral("ORIGEM"), tx("origem_orcamento")},
            {QStringLiteral("OBSERVACAO"), tx("observacao")},
            {QStringLiteral("ISS"), nu("ISS")},
            {QStringLiteral("PRECODESCONTO"), nu("PRECODESCONTO")},
            {QStringLiteral("VALORCOMDESCONTO"), nu("VALORCOMDESCONTO")},
            {QStringLiteral("VALORCOMIPIDESCONTO"), nu("VALORCOMIPIDESCONTO")},
            {QStringLiteral("familia"), tx("FAMILIA")},
            {QStringLiteral("subfamilia"), tx("SUBFAMILIA")},
            {QStringLiteral("PRODUTO"), tx("PRODUTO")},
            {QStringLiteral("DESCRICAO"), tx("DESCRICAO")},
            {QStringLiteral("QTDE"), nu("QTDE")},
            {QStringLiteral("PRECO"), nu("preco")},
            {QStringLiteral("UNIDADE"), tx("UNIDADE")},
            {QStringLiteral("VALOR"), nu("valor")},
            {QStringLiteral("VALOR_C_IPI"), nu("valor_c_ipi")},
            {QStringLiteral("IPI"), nu("ipi")},
            {QStringLiteral("IPI_VALOR"), nu("ipi_valor")},
            {QStringLiteral("ICMS"), nu("icms")},
            {QStringLiteral("ICMS_VALOR"), nu("icms_valor")},
            {QStringLiteral("PESOL"), nu("pesol")},
            {QStringLiteral("TIPO"), tx("TIPO_PROD")}};
}

} // namespace trabalho_orcamento_detalhe

namespace tod = trabalho_orcamento_detalhe;

// Quoted, for use inside SQL text. db::insere_linha and db::Insercao are given the unquoted name
// of tod::nome_trabalho instead.
QString tabela_orcamento_usuario(const QString& usuario) { return db::quoteIdentifier(tod::nome_trabalho(usuario)); }

QString consulta_trabalho_orcamento(const QString& usuario) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY ID_ORCAMENTO, PRODUTO").arg(tabela_orcamento_usuario(usuario));
}

void esvazia_trabalho_orcamento(db::Connection& c, const QString& usuario) {
    db::Transaction t(c, quotations::chave_orcamentos);
    c.execute(quotations::chave_orcamentos, QStringLiteral("DELETE FROM %1").arg(tabela_orcamento_usuario(usuario)));
    t.commit();
}

qint64 inclui_item_orcamento(db::Connection& c, const QString& usuario, const ItemOrcamento& i) {
    // Taxes are worked out on `valor` as the caller gives it; it is not checked against quantity x
    // price. A value of 200 with IPI 10 and ICMS 18 stores 20 of IPI, 220 with IPI and 36 of ICMS.
    // The current margin plays no part until recalcula_trabalho runs.
    const ImpostosLinha imp = impostos_linha(i.valor, i.ipi, i.icms);
    // A new line's discounted columns start as its own price and amounts.
    const db::Colunas colunas{{QStringLiteral("TIPO"), i.tipo},
                              {QStringLiteral("PRODUTO"), i.produto},
                              {QStringLiteral("DESCRICAO"), i.descricao},
                              {QStringLiteral("ISS"), i.iss},
                              {QStringLiteral("DATA"), tod::data_ou_nulo(i.data)},
                              {QStringLiteral("STATUS"), tod::estado_orc(kPendente)},
                              {QStringLiteral("ORCAMENTO"), i.orcamento},
                              {QStringLiteral("COMPANHIA"), i.companhia},
                              {QStringLiteral("familia"), i.familia},
                              {QStringLiteral("subfamilia"), i.subfamilia},
                              {QStringLiteral("ORIGEM"), i.origem},
                              {QStringLiteral("OBSERVACAO"), i.observacao},
                              {QStringLiteral("QTDE"), i.qtde},
                              {QStringLiteral("PRECO"), i.preco},
                              {QStringLiteral("VALOR"), i.valor},
                              {QStringLiteral("UNIDADE"), i.unidade},
                              {QStringLiteral("VALOR_C_IPI"), imp.valor_c_ipi},
                              {QStringLiteral("IPI"), i.ipi},
                              {QStringLiteral("IPI_VALOR"), imp.ipi_valor},
                              {QStringLiteral("PRECODESCONTO"), i.preco},
                              {QStringLiteral("VALORCOMDESCONTO"), i.valor},
                              {QStringLiteral("VALORCOMIPIDESCONTO"), imp.valor_c_ipi},
                              {QStringLiteral("ICMS"), i.icms},
                              {QStringLiteral("ICMS_VALOR"), imp.icms_valor},
                              {QStringLiteral("USUARIO"), i.usuario},
                              {QStringLiteral("DATA_USU"), i.data_usu},
                              {QStringLiteral("HORA_USU"), i.hora_usu.toString(QStringLiteral("HH:mm:ss"))}};
    return db::insere_linha(quotations::chave_orcamentos, c, tod::nome_trabalho(usuario), colunas);
}

bool exclui_item_orcamento(db::Connection& c, const QString& usuario, qint64 id) {
    db::Transaction t(c, quotations::chave_orcamentos);
    const int n =
        c.execute(quotations::chave_orcamentos,
                  QStringLiteral("DELETE FROM %1 WHERE ID_ORCAMENTO = ?").arg(tabela_orcamento_usuario(usuario)), {id});
    t.commit();
    return n > 0;
}

QList<LinhaCalculo> linhas_trabalho(const db::Connection& c, const QString& usuario) {
    QList<LinhaCalculo> r;
    db::Recordset rs = c.open(consulta_trabalho_orcamento(usuario));
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaCalculo l;
        l.id = rs.integer(QStringLiteral("ID_ORCAMENTO"));
        l.tipo = rs.text(QStringLiteral("TIPO"));
        l.qtde = rs.number(QStringLiteral("QTDE"));
        l.preco = rs.number(QStringLiteral("PRECO"));
        l.ipi = rs.number(QStringLiteral("IPI"));
        r << l;
    }
    return r;
}

TotaisOrcamento recalcula_trabalho(db::Connection& c, const QString& usuario, double margem) {
    db::Transaction t(c, quotations::chave_orcamentos);
    // Starts from PRECO each time, not from the discounted price stored before, so margins do not
    // pile up: a price of 100 at margin 10 gives 110, and a later margin of 20 gives 120, not 132.
    // The lines are read completely into a list before the first UPDATE touches their table.
    const TotaisOrcamento tot = calcula_totais(linhas_trabalho(c, usuario), margem);
    const QString sql = QStringLiteral("UPDATE %1 SET PRECODESCONTO = ?, VALORCOMDESCONTO = ?, VALORCOMIPIDESCONTO = ? "
                                       "WHERE ID_ORCAMENTO = ?")
                            .arg(tabela_orcamento_usuario(usuario));
    for (const ValoresLinha& v : tot.linhas)
        c.execute(quotations::chave_orcamentos, sql, {v.preco_desconto, v.valor_desconto, v.valor_ipi_desconto, v.id});
    t.commit();
    return tot;
}

std::optional<CabecalhoOrcamento> carrega_orcamento(db::Connection& c, const QString& usuario, const QString& numero,
                                                    bool copia, const QDate& hoje) {
    db::Transaction t(c, quotations::chave_orcamentos);
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM ORCAMENTO WHERE ORCAMENTO = ? AND "
                                             "COALESCE(STATUS, '') <> ? ORDER BY ID_ORCAMENTO"),
                              {numero.trimmed(), tod::estado_orc(kCancelado)});
    // Comes before the DELETE, so an unknown or fully cancelled quotation leaves the work table as
    // it was.
    if (rs.Eof()) return std::nullopt;
    const QString tabela = tod::nome_trabalho(usuario);
    // Emptying and refilling share the transaction: if an insert fails, the user's previous work
    // lines come back.
    c.execute(quotations::chave_orcamentos, QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(tabela)));
    std::optional<db::Insercao> insercao;   // built from the first line's names
    CabecalhoOrcamento h;
    h.tomado.numero = numero.trimmed();
    for (; !rs.Eof(); rs.MoveNext()) {
        // Keeps the row as stored, before any copy rule is applied; this is what
        // confirma_alteracao later compares.
        h.tomado.linhas.push_back(db::linha_lida(rs, QStringLiteral("ORCAMENTO"), QStringLiteral("ID_ORCAMENTO")));
        const auto tx = [&rs](const char* n) { return rs.text(QString::fromLatin1(n)); };
        const auto nu = [&rs](const char* n) { return rs.number(QString::fromLatin1(n)); };
        const db::Colunas linha = tod::linha_tomada(rs, copia, hoje);
        // Built once and reused, which relies on linha_tomada giving the same columns in the same
        // order for each row.
        if (!insercao) insercao.emplace(tabela, linha);
        insercao->insere(quotations::chave_orcamentos, c, linha);
        // The header repeats on the lines and each pass overwrites it, so the values of the line
        // with the highest ID_ORCAMENTO stand.
        h.orcamento = tx("ORCAMENTO").trimmed();
        h.companhia = tx("COMPANHIA").trimmed();
        h.vendedor = tx("VENDEDOR");
        h.origem = tx("origem_orcamento").trimmed();
        h.observacao = tx("observacao").trimmed();
        h.margem = nu("DESCONTO_TOTAL");
        h.total = nu("totalnota");
        h.prazo = nu("prazo");
        h.utilizacao = tx("utilizacao");
        h.transportadora = tx("transportadora");
        h.entrega = tx("CONDENTREGA");
        h.data = copia ? std::optional<QDate>(hoje) : tod::data_valor(rs.value(QStringLiteral("data")));
        ++h.linhas;
    }
    // A copy does not keep the old quotation's seller: it gets the one registered for the
    // customer, or none when the customer is not found. The customer and the old number still go
    // back in the header, although the copied work lines carry neither.
    if (copia) h.vendedor.clear();
    if (auto cli = cliente_por_codigo(c, h.companhia)) {
        h.cliente_encontrado = true;
        h.razao = cli->razao;
        if (copia) h.vendedor = cli->vendedor;
    }
    t.commit();
    return h;
}

namespace trabalho_orcamento_detalhe {

// What every line of a confirmation shares besides the header boxes.
struct ComumConfirmacao {
    qint64 numero = 0;
    // Stays unset, and the column Null, when the seller's code is not registered.
    QVariant nome_vendedor;
    std::optional<QDate> data_caixa;   // Mskdata, when a date
    std::optional<double> prazo;
};

// The new ORCAMENTO line of the work row at `rs`, each column with its value.
db::Colunas linha_confirmada(const db::Connection& c, const db::Recordset& rs, const ConfirmacaoOrcamento& p,
                             const ComumConfirmacao& k) {
    const auto tx = [&rs](const char* n) { return rs.text(QString::fromLatin1(n)).trimmed(); };
    const auto nu = [&rs](const char* n) { return rs.number(QString::fromLatin1(n)); };
    // The line's own date comes first, then the editor's date box, then today, so the stored line
    // has a date in any case.
    std::optional<QDate> data = data_valor(rs.value(QStringLiteral("DATA")));
    if (!data) data = k.data_caixa;
    if (!data) data = p.hoje;
    // The product's registered weights win over the weight in the work table: 2,5 per unit x 4
    // units stores 10. Without a registered product the work line's PESOL is kept and the gross
    // weight is Null.
    QVariant pesol = nu("PESOL"), pesob;
    if (auto pesos = registers::pesos_produto(c, tx("PRODUTO"))) {
        pesol = pesos->peso_l * nu("QTDE");
        pesob = pesos->peso_b * nu("QTDE");
    }
    // Header values come from the editor's boxes and are repeated on each line; the amounts come
    // from the work row as recalcula_trabalho last left them, so it has to run after the last
    // change of margin and before the confirmation. The margin and total boxes are parsed again
    // here, and a text that is no number counts as 0.
    return {{QStringLiteral("STATUS"), estado_orc(kPendente)},
            {QStringLiteral("ORCAMENTO"), k.numero},
            {QStringLiteral("FAMILIA"), tx("familia")},
            {QStringLiteral("SUBFAMILIA"), tx("subfamilia")},
            {QStringLiteral("COMPANHIA"), p.companhia.trimmed()},
            {QStringLiteral("data"), *data},
            {QStringLiteral("DESCONTO_TOTAL"), numero_texto(p.margem)},
            {QStringLiteral("origem_orcamento"), p.origem.trimmed()},
            {QStringLiteral("PRODUTO"), tx("PRODUTO")},
            {QStringLiteral("DESCRICAO"), tx("DESCRICAO")},
            {QStringLiteral("observacao"), p.observacao.trimmed()},
            {QStringLiteral("QTDE"), nu("QTDE")},
            {QStringLiteral("preco"), nu("PRECO")},
            {QStringLiteral("UNIDADE"), tx("UNIDADE")},
            {QStringLiteral("TIPO_PROD"), tx("TIPO")},
            {QStringLiteral("ISS"), nu("ISS")},
            {QStringLiteral("valor"), nu("VALOR")},
            {QStringLiteral("valor_c_ipi"), nu("VALOR_C_IPI")},
            {QStringLiteral("ipi"), nu("IPI")},
            {QStringLiteral("ipi_valor"), nu("IPI_VALOR")},
            {QStringLiteral("icms"), nu("ICMS")},
            {QStringLiteral("icms_valor"), nu("ICMS_VALOR")},
            {QStringLiteral("pesol"), pesol},
            {QStringLiteral("pesob"), pesob},
            {QStringLiteral("VALORCOMDESCONTO"), nu("VALORCOMDESCONTO")},
            {QStringLiteral("VALORCOMIPIDESCONTO"), nu("VALORCOMIPIDESCONTO")},
            {QStringLiteral("PRECODESCONTO"), nu("PRECODESCONTO")},
            {QStringLiteral("VENDEDOR"), p.vendedor.trimmed()},
            {QStringLiteral("NOMEVENDEDOR"), k.nome_vendedor},
            {QStringLiteral("totalnota"), numero_texto(p.total)},
            {QStringLiteral("Usuario"), p.usuario.trimmed()},
            {QStringLiteral("Data_Usu"), p.hoje},
            {QStringLiteral("Hora_Usu"), p.hora.toString(QStringLiteral("HH:mm:ss"))},
            {QStringLiteral("prazo"), k.prazo ? QVariant(*k.prazo) : QVariant()},
            {QStringLiteral("utilizacao"), p.utilizacao.trimmed()},
            {QStringLiteral("transportadora"), p.transportadora.trimmed()},
            {QStringLiteral("CONDENTREGA"), p.entrega.trimmed()},
            {QStringLiteral("TOTALPRODUTOS"), numero_texto(p.total_produtos)},
            {QStringLiteral("TOTALSERVICO"), numero_texto(p.total_servicos)}};
}

// Both confirmations; `tomado` is a change's take-up (none for a new
// quotation or a copy).
ResultadoConfirmacao confirma(db::Connection& c, const QString& usuario, const ConfirmacaoOrcamento& p,
                              OrcamentoTomado* tomado) {
    ComumConfirmacao k;
    bool ok = false;
    // Checked before the transaction starts; an empty text or one such as "12a" is refused with an
    // exception, not with a result code.
    k.numero = p.orcamento.trimmed().toLongLong(&ok);
    if (!ok) throw std::invalid_argument("O Orçamento deve ser numérico.");
    db::Transaction t(c, quotations::chave_orcamentos);
    db::Recordset rs = c.open(consulta_trabalho_orcamento(usuario));
    // Must stay ahead of the DELETE below: confirming an empty work table would otherwise wipe the
    // stored quotation.
    if (rs.Eof()) return ResultadoConfirmacao::SemLinhas;
    if (tomado) {
        // The number taken up decides which lines are removed, while `k.numero` from the editor's
        // box decides where the new ones go.
        const QString substitui = tomado->numero.trimmed();
        const int pendentes = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO WHERE ORCAMENTO = ? AND STATUS = ?"),
                                       {substitui, estado_orc(kPendente)})
                                  .toInt();
        // Nothing pending is left when the quotation was converted, rejected or cancelled
        // meanwhile. A single pending line is enough to go on; a state changed on the others shows
        // up in the comparison that follows.
        if (pendentes == 0) return ResultadoConfirmacao::NaoPendente;
        // Replaced whole: only as it was taken up.
        std::vector<db::LinhaLida> agora = linhas_orcamento(c, substitui);
        MudancaOrcamento m = mudanca_orcamento(tomado->linhas, agora);
        // On a difference nothing is written, but the take-up now holds the current rows and what
        // changed. If another station raised a quantity from 2 to 3, the first call answers
        // AlteradoEmOutraEstacao; a second call with the same take-up finds the rows equal and
        // replaces them, unless they changed once more. The comparison has to finish before
        // `agora` is moved away.
        if (!m.vazia()) {
            tomado->linhas = std::move(agora);
            tomado->mudanca = std::move(m);
            return ResultadoConfirmacao::AlteradoEmOutraEstacao;
        }
        // Same condition as the comparison, so just the lines that were compared are deleted;
        // cancelled lines stay under the number.
        c.execute(quotations::chave_orcamentos,
                  QStringLiteral("DELETE FROM ORCAMENTO WHERE ORCAMENTO = ? AND COALESCE(STATUS, '') <> ?"),
                  {substitui, estado_orc(kCancelado)});
    }
    {
        db::Recordset v = c.open(QStringLiteral("SELECT nome FROM vendedor WHERE VENDEDOR = ?"), {p.vendedor});
        if (!v.Eof()) k.nome_vendedor = v.text(QStringLiteral("nome"));
    }
    k.data_caixa = data_valor(p.data);
    k.prazo = numero_opcional(p.prazo);
    // Reads the work table while writing to ORCAMENTO, so the inserts do not disturb the rows
    // being walked. The lines are inserted in the order of the work keys and without a key of
    // their own, since linha_confirmada names none.
    for (; !rs.Eof(); rs.MoveNext()) db::insere_linha(quotations::chave_orcamentos,
                                                      c, QStringLiteral("ORCAMENTO"), linha_confirmada(c, rs, p, k));
    t.commit();
    return ResultadoConfirmacao::Gravado;
}

} // namespace trabalho_orcamento_detalhe

ResultadoConfirmacao confirma_orcamento(db::Connection& c, const QString& usuario, const ConfirmacaoOrcamento& p) {
    // Without a take-up nothing stored is checked or deleted, so the number given must be a new
    // one.
    return tod::confirma(c, usuario, p, nullptr);
}

ResultadoConfirmacao confirma_alteracao(db::Connection& c, const QString& usuario, const ConfirmacaoOrcamento& p,
                                        OrcamentoTomado& tomado) {
    // The take-up is updated in place when the call is refused for a change elsewhere; the caller
    // must pass the same object again to confirm over it.
    return tod::confirma(c, usuario, p, &tomado);
}

// ---------------------------------------------------------------- lookups

namespace trabalho_orcamento_detalhe {
std::optional<ClienteOrcamento> cliente_onde(const db::Connection& c, const char* coluna, const QString& valor) {
    // The column name becomes part of the SQL text and so must be a literal from this code; the
    // value goes as a parameter. If several customers share a name, the first row returned
    // answers.
    db::Recordset rs = c.open(QStringLiteral("SELECT Codigo, Razao, VENDEDOR_comp, Cod_Comp FROM companhia WHERE %1 = ?")
                                  .arg(QLatin1String(coluna)),
                              {valor});
    if (rs.Eof()) return std::nullopt;
    return ClienteOrcamento{rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Razao")),
                            rs.text(QStringLiteral("VENDEDOR_comp")), rs.integer(QStringLiteral("Cod_Comp"))};
}
} // namespace trabalho_orcamento_detalhe

std::optional<ClienteOrcamento> cliente_por_codigo(const db::Connection& c, const QString& codigo) {
    return tod::cliente_onde(c, "Codigo", codigo);
}

std::optional<ClienteOrcamento> cliente_por_nome(const db::Connection& c, const QString& razao) {
    return tod::cliente_onde(c, "Razao", razao);
}

bool tem_contas_atrasadas(const db::Connection& c, qint64 cod_comp, const QDate& hoje) {
    // Due before the day after the cut-off: on or before hoje - 15, whatever
    // time of day a due date carries.
    return sales::receber_vencidas(c, cod_comp, hoje.addDays(-14)) > 0;
}

bool companhia_existe(const db::Connection& c, const QString& codigo) {
    return cliente_por_codigo(c, codigo).has_value();
}

std::optional<ServicoOrcamento> servico_orcamento(const db::Connection& c, const QString& codigo) {
    db::Recordset rs = c.open(QStringLiteral("SELECT DESCRICAO, VALOR, ISS FROM SERVICOS WHERE CD_SERVICO = ?"), {codigo});
    // nullopt tells an unregistered code apart from a service whose price is 0.
    if (rs.Eof()) return std::nullopt;
    return ServicoOrcamento{rs.text(QStringLiteral("DESCRICAO")), rs.number(QStringLiteral("VALOR")),
                            rs.number(QStringLiteral("ISS"))};
}

} // namespace orv::quotations
