/*
 * Reads the installments an issued invoice left on the lines of its order or purchase, compares
 * them with the slots a window shows, and words the two questions asked before they are replaced
 * or posted a second time. parcelas_nota_emitida builds the ParcelasEmitidas that parcelas_iguais
 * and pergunta_parcelas_alteradas take; the latter turns it into accounts so that it can be set
 * beside those posted. Amounts are compared and added as whole cents, and a slot counts as an
 * installment when its date is valid, whatever its amount. The database is read here, not written.
 */
#include "notas/regras/parcelas_nota.h"

#include <QStringList>
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"

namespace orv::notas {

namespace {

// The column may come back as a date or as text, so both are accepted; Null gives an invalid date,
// which the rest of the code takes for an empty slot.
QDate parcelas_data(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return texto::le_data(v.toString());
}

QString parcelas_valor(double v) { return texto::formata(v, QStringLiteral("#######0.00")); }

// "10/04/2011 185,00; 10/05/2011 185,00"
QString parcelas_lista(const QList<finance::ContaPedido>& contas) {
    QStringList r;
    for (const finance::ContaPedido& k : contas)
        r << QStringLiteral("%1 %2").arg(k.vencimento.isValid() ? texto::formata_data(k.vencimento) : QStringLiteral("-"),
                                         parcelas_valor(k.valor));
    return r.join(QStringLiteral("; "));
}

// Adds whole cents and divides once at the end, so that binary fractions do not build up: 185,00
// twice is 18500 + 18500 = 37000, giving 370.
double parcelas_soma(const QList<finance::ContaPedido>& contas) {
    qint64 centavos = 0;
    for (const finance::ContaPedido& k : contas) centavos += texto::em_centavos(k.valor);
    return double(centavos) / 100;
}

// "1 conta" / "2 contas"
QString parcelas_contas(qsizetype n) {
    return n == 1 ? QStringLiteral("1 conta") : QStringLiteral("%1 contas").arg(n);
}

// The invoice's installments as accounts, in slot order.
QList<finance::ContaPedido> parcelas_como_contas(const ParcelasEmitidas& p) {
    QList<finance::ContaPedido> r;
    for (size_t i = 0; i < 6; ++i)
        if (p.datas[i].isValid()) r << finance::ContaPedido{p.datas[i], p.valores[i]};
    return r;
}

// Compares position by position, so the same accounts in another order count as different; two
// empty lists are equal.
bool parcelas_mesmas_contas(const QList<finance::ContaPedido>& a, const QList<finance::ContaPedido>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].vencimento != b[i].vencimento || texto::em_centavos(a[i].valor) != texto::em_centavos(b[i].valor))
            return false;
    return true;
}

} // namespace

int ParcelasEmitidas::quantidade() const {
    int n = 0;
    for (const QDate& d : datas) n += d.isValid();
    return n;
}

// Empty slots are dropped first, so the dates compared are the first two filled ones even with a
// gap between them. 10/04/2011 and 10/05/2011 give 30; equal or descending dates, or a distance
// above 32767 days, give 0.
int ParcelasEmitidas::periodo() const {
    QList<QDate> d;
    for (const QDate& x : datas)
        if (x.isValid()) d << x;
    qint64 dias = 0;
    if (d.size() >= 2) dias = d[0].daysTo(d[1]);
    else if (d.size() == 1 && emissao.isValid()) dias = emissao.daysTo(d[0]);
    return dias > 0 && dias <= 32767 ? int(dias) : 0;
}

std::optional<ParcelasEmitidas> parcelas_nota_emitida(const db::Connection& c, const DonoNota& dono) {
    const std::optional<qint64> nota = numero_nota_emitido(c, dono);
    if (!nota) return std::nullopt;
    const bool venda = dono.tipo == DocumentoNota::Venda;
    // %1 serves as the table and as its column of the same name, VENDA or COMPRA. COALESCE keeps
    // the lines whose STATUS is Null, which a bare <> would drop.
    const QString sql =
        QStringLiteral("SELECT DATAA, DATAB, DATAC, DATAD, DATAE, DATAF, VALORA, VALORB, VALORC, VALORD, VALORE, "
                       "VALORF, datanota FROM %1 WHERE %1 = ? AND UPPER(COALESCE(STATUS, '')) <> 'CANCELADO' ORDER BY %2 LIMIT 1")
            .arg(venda ? QStringLiteral("VENDA") : QStringLiteral("COMPRA"),
                 venda ? QStringLiteral("ID_VENDA") : QStringLiteral("ID_COMPRA"));
    const db::Recordset rs = c.open(sql, {dono.documento.trimmed()});
    if (rs.Eof()) return std::nullopt;
    ParcelasEmitidas p;
    p.nota = *nota;
    // The positions follow the select list: dates at 0 to 5, amounts at 6 to 11, datanota at 12.
    // Slot 2 therefore reads columns 2 and 8.
    for (int i = 0; i < 6; ++i) {
        p.datas[size_t(i)] = parcelas_data(rs.value(i));
        const QVariant v = rs.value(6 + i);
        p.valores[size_t(i)] = v.isNull() ? 0.0 : v.toDouble();
    }
    p.emissao = parcelas_data(rs.value(12));
    if (p.quantidade() == 0) return std::nullopt;
    return p;
}

bool parcelas_iguais(const ParcelasEmitidas& p, const std::array<QString, 6>& datas,
                     const std::array<QString, 6>& valores) {
    for (size_t i = 0; i < 6; ++i) {
        // An underscore is a mask position not yet typed, so a half-filled date counts as an empty
        // slot.
        const QDate d = datas[i].contains(QLatin1Char('_')) ? QDate() : texto::le_data(datas[i]);
        if (d.isValid() != p.datas[i].isValid()) return false;
        if (!d.isValid()) continue;
        bool ok = false;
        const double v = texto::parseNumeroBr(valores[i], &ok);
        // In a dated slot an amount that cannot be parsed counts as a change, so the window asks
        // instead of passing it over.
        if (d != p.datas[i] || !ok || texto::em_centavos(v) != texto::em_centavos(p.valores[i])) return false;
    }
    return true;
}

QString pergunta_parcelas_alteradas(const ParcelasEmitidas& p, bool receber,
                                    const QList<finance::ContaPedido>& lancadas) {
    const QList<finance::ContaPedido> parcelas = parcelas_como_contas(p);
    const QString contas = receber ? QStringLiteral("receber") : QStringLiteral("pagar");
    // The end of the sentence, carrying its own punctuation because it follows the closing
    // parenthesis: posted accounts equal to the installments, none posted, or others, which are
    // then listed.
    QString lancado;
    if (parcelas_mesmas_contas(parcelas, lancadas))
        lancado = QStringLiteral(", como as contas a %1 lançadas.").arg(contas);
    else if (lancadas.isEmpty())
        lancado = QStringLiteral("; nenhuma conta a %1 foi lançada.").arg(contas);
    else
        lancado = QStringLiteral("; as contas a %1 lançadas são %2 (%3).")
                      .arg(contas, parcelas_contas(lancadas.size()), parcelas_lista(lancadas));
    return QStringLiteral("As prestações foram alteradas: a nota %1 foi emitida com %2 (%3)%4 Deseja continuar com as "
                          "novas prestações? Não volta às prestações da nota.")
        .arg(p.nota)
        .arg(p.quantidade() == 1 ? QStringLiteral("1 prestação") : QStringLiteral("%1 prestações").arg(p.quantidade()))
        .arg(parcelas_lista(parcelas), lancado);
}

QString pergunta_lancar_novamente(bool receber, const QList<finance::ContaPedido>& lancadas,
                                  const std::array<QString, 6>& datas, const std::array<QString, 6>& valores) {
    QList<finance::ContaPedido> novas;
    for (size_t i = 0; i < 6; ++i) {
        const QDate d = datas[i].contains(QLatin1Char('_')) ? QDate() : texto::le_data(datas[i]);
        if (d.isValid()) novas << finance::ContaPedido{d, texto::parseNumeroBr(valores[i])};
    }
    // With two accounts of 185,00 posted and the same two in the slots, the text gives 370,00
    // posted, 370,00 added and 4 contas, total 740,00.
    QList<finance::ContaPedido> todas = lancadas;
    todas << novas;
    return QStringLiteral("Há contas a %1 geradas para esse pedido, Deseja lançar novamente? Já lançadas: %2 (%3), "
                          "total %4; lançar novamente acrescenta %5, total %6: ficam %7, total %8.")
        .arg(receber ? QStringLiteral("receber") : QStringLiteral("pagar"), parcelas_contas(lancadas.size()),
             parcelas_lista(lancadas), parcelas_valor(parcelas_soma(lancadas)), parcelas_contas(novas.size()),
             parcelas_valor(parcelas_soma(novas)), parcelas_contas(todas.size()), parcelas_valor(parcelas_soma(todas)));
}

} // namespace orv::notas
