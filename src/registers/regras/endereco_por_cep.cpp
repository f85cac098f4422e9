/*
 * Turns a typed postal code into an address by cleaning it, choosing one of six database files
 * from its leading digits and querying that file. Callers run limpa_cep first: procura_cep does
 * not clean its argument and throws on anything but digits.
 */
#include "registers/regras/endereco_por_cep.h"
#include <QDir>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace orv::registers {

QString limpa_cep(const QString& digitado) {
    QString r;
    for (QChar c : digitado) {
        if (QStringLiteral(".,-/\\ _*").contains(c)) continue;
        r += c;
    }
    return r;
}

bool cep_consultavel(const QString& limpo) {
    if (limpo.isEmpty()) return false;
    // Compares with ASCII '0' to '9' because QChar::isDigit would also accept the digits of other
    // scripts.
    for (QChar c : limpo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString base_do_cep(const QString& limpo) {
    // "01310100" gives 1 and the first file, "7" gives 7. Non-numeric text would give 0 and the
    // first file too, so procura_cep checks the code beforehand.
    const int p = limpo.left(2).toInt();
    if (p < 10) return QStringLiteral("b000009.db");
    if (p < 20) return QStringLiteral("b009019.db");
    if (p < 35) return QStringLiteral("b019034.db");
    if (p < 56) return QStringLiteral("b034055.db");
    if (p < 75) return QStringLiteral("b055074.db");
    return QStringLiteral("b074140.db");
}

std::optional<EnderecoCep> procura_cep(const QString& pasta, const QString& limpo) {
    if (!cep_consultavel(limpo)) throw std::invalid_argument("CEP inválido.");
    db::Connection c = db::Connection::openFile(QDir(pasta).filePath(base_do_cep(limpo)), false);
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM endERECO WHERE CEP = ?"), {limpo});
    if (rs.Eof()) return std::nullopt;
    return EnderecoCep{rs.text(QStringLiteral("ENDERECO")), rs.text(QStringLiteral("BAIRRO")),
                       rs.text(QStringLiteral("CIDADE")), rs.text(QStringLiteral("ESTADO"))};
}

} // namespace orv::registers
