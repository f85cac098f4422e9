#include "notas/regras/parcelas_nota.h"

#include <QStringList>
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"

namespace orv::notas {

namespace {

QDate parcelas_data(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return texto::le_data(v.toString());
}

} // namespace

int ParcelasEmitidas::quantidade() const {
    int n = 0;
    for (const QDate& d : datas) n += d.isValid();
    return n;
}

std::optional<ParcelasEmitidas> parcelas_nota_emitida(const db::Connection& c, const DonoNota& dono) {
    const std::optional<qint64> nota = numero_nota_emitido(c, dono);
    if (!nota) return std::nullopt;
    const bool venda = dono.tipo == DocumentoNota::Venda;
    const QString sql =
        QStringLiteral("SELECT DATAA, DATAB, DATAC, DATAD, DATAE, DATAF, VALORA, VALORB, VALORC, VALORD, VALORE, "
                       "VALORF FROM %1 WHERE %1 = ? AND UPPER(COALESCE(STATUS, '')) <> 'CANCELADO' ORDER BY %2 LIMIT 1")
            .arg(venda ? QStringLiteral("VENDA") : QStringLiteral("COMPRA"),
                 venda ? QStringLiteral("ID_VENDA") : QStringLiteral("ID_COMPRA"));
    const db::Recordset rs = c.open(sql, {dono.documento.trimmed()});
    if (rs.Eof()) return std::nullopt;
    ParcelasEmitidas p;
    p.nota = *nota;
    for (int i = 0; i < 6; ++i) {
        p.datas[size_t(i)] = parcelas_data(rs.value(i));
        const QVariant v = rs.value(6 + i);
        p.valores[size_t(i)] = v.isNull() ? 0.0 : v.toDouble();
    }
    if (p.quantidade() == 0) return std::nullopt;
    return p;
}

bool parcelas_iguais(const ParcelasEmitidas& p, const std::array<QString, 6>& datas,
                     const std::array<QString, 6>& valores) {
    for (size_t i = 0; i < 6; ++i) {
        const QDate d = datas[i].contains(QLatin1Char('_')) ? QDate() : texto::le_data(datas[i]);
        if (d.isValid() != p.datas[i].isValid()) return false;
        if (!d.isValid()) continue;
        bool ok = false;
        const double v = texto::parseNumeroBr(valores[i], &ok);
        if (d != p.datas[i] || !ok || texto::em_centavos(v) != texto::em_centavos(p.valores[i])) return false;
    }
    return true;
}

QString pergunta_parcelas_alteradas(const ParcelasEmitidas& p, bool receber) {
    QStringList parcelas;
    for (size_t i = 0; i < 6; ++i)
        if (p.datas[i].isValid())
            parcelas << QStringLiteral("%1 %2").arg(texto::formata_data(p.datas[i]),
                                                    texto::formata(p.valores[i], QStringLiteral("#######0.00")));
    return QStringLiteral("As prestações foram alteradas: a nota %1 foi emitida com %2 (%3), como as contas a %4 "
                          "lançadas. Deseja continuar com as novas prestações? Não volta às prestações da nota.")
        .arg(p.nota)
        .arg(p.quantidade() == 1 ? QStringLiteral("1 prestação") : QStringLiteral("%1 prestações").arg(p.quantidade()))
        .arg(parcelas.join(QStringLiteral("; ")), receber ? QStringLiteral("receber") : QStringLiteral("pagar"));
}

} // namespace orv::notas
