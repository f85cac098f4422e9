/*
 * Turns a typed postal code into an address: the text is stripped of punctuation, its leading two
 * digits pick one of six database files, and that file is asked once by the whole code.
 * localiza_cep chains these steps and keeps the default SemBusca when no file can be chosen.
 */
#include "reference/regras/cep.h"
#include <QDir>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "reference/regras/bancos_cep.h"

namespace orv::reference {

QString limpa_cep(const QString& texto) {
    static const QString fora = QStringLiteral(".,-/\\ _*");
    QString r;
    r.reserve(texto.size());
    for (QChar ch : texto)
        if (!fora.contains(ch)) r += ch;
    return r;
}

QString arquivo_cep(const QString& cep_limpo) {
    if (cep_limpo.isEmpty()) return {};
    // The ASCII range is tested, so digits of other scripts are refused just as letters are.
    for (QChar ch : cep_limpo)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return {};
    // "20040020" gives 20 and so b019034.db; a lone "5" gives 5, the same file as "05".
    const int p = cep_limpo.left(2).toInt();
    if (p <= 9) return QStringLiteral("b000009.db");
    if (p <= 19) return QStringLiteral("b009019.db");
    if (p <= 34) return QStringLiteral("b019034.db");
    if (p <= 55) return QStringLiteral("b034055.db");
    if (p <= 74) return QStringLiteral("b055074.db");
    return QStringLiteral("b074140.db");
}

ResultadoCep localiza_cep(const QString& pasta_dados, const QString& texto) {
    ResultadoCep r;
    r.cep_limpo = limpa_cep(texto);
    const QString arquivo = arquivo_cep(r.cep_limpo);
    if (arquivo.isEmpty()) return r;
    db::Connection banco = abre_banco_cep(QDir(pasta_dados).filePath(arquivo));
    {
        // The inner scope destroys the recordset before its connection is closed below.
        db::Recordset rs = banco.open(
            QStringLiteral("SELECT ENDERECO, BAIRRO, CIDADE, ESTADO FROM endERECO WHERE CEP = ?"), {r.cep_limpo});
        if (rs.Eof()) {
            r.situacao = ResultadoCep::NaoEncontrado;
        } else {
            r.situacao = ResultadoCep::Encontrado;
            r.endereco = rs.text(QStringLiteral("ENDERECO"));
            r.bairro = rs.text(QStringLiteral("BAIRRO"));
            r.cidade = rs.text(QStringLiteral("CIDADE"));
            r.estado = rs.text(QStringLiteral("ESTADO"));
        }
        rs.Close();
    }
    banco.close();
    return r;
}

} // namespace orv::reference
