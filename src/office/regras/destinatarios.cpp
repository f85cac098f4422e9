/*
 * Splits typed recipient text and checks the form of each address. divide_destinatarios strips
 * every entry before endereco_email_valido sees it, because the check itself refuses blanks.
 */
#include "office/regras/destinatarios.h"

namespace orv::office {

bool endereco_email_valido(const QString& endereco) {
    if (endereco.count(QLatin1Char('@')) != 1) return false;
    const QString nome = endereco.section(QLatin1Char('@'), 0, 0);
    const QString dominio = endereco.section(QLatin1Char('@'), 1, 1);
    if (nome.isEmpty() || dominio.isEmpty()) return false;
    const QStringList partes = dominio.split(QLatin1Char('.'));
    if (partes.size() < 2) return false;
    for (const QString& p : partes)
        if (p.isEmpty()) return false;
    for (QChar ch : endereco)
        if (ch.isSpace() || ch == QLatin1Char(',') || ch == QLatin1Char('<') || ch == QLatin1Char('>') ||
            ch == QLatin1Char('"') || ch.category() == QChar::Other_Control)
            return false;
    return true;
}

Destinatarios divide_destinatarios(const QString& texto) {
    Destinatarios r;
    for (const QString& parte : texto.split(QLatin1Char(';'))) {
        QString e;
        for (QChar ch : parte)
            if (!ch.isSpace()) e += ch;
        if (e.isEmpty()) continue;
        if (!endereco_email_valido(e)) {
            r.invalido = e;
            break;
        }
        r.enderecos << e;
    }
    return r;
}

} // namespace orv::office
