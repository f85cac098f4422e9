#include "notas/regras/nfe_campos.h"

#include <cmath>
#include <stdexcept>
#include "core/regras/documentos.h"
#include "platform/texto/formato.h"

namespace orv::notas::nfe {

QString limpa_campo(const QString& texto) {
    if (!texto.contains(QLatin1Char('|')) && !texto.contains(QLatin1Char('\r')) && !texto.contains(QLatin1Char('\n')))
        return texto;
    return apaga(texto, u"|\r\n");
}

QString apaga(const QString& texto, QStringView caracteres) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!caracteres.contains(c)) r.append(c);
    return r;
}

QString sem_acentos(const QString& texto) { return core::remove_acentos(texto); }

QString numero(double valor, int decimais) {
    if (!std::isfinite(valor)) throw std::overflow_error("Valor fora do limite no arquivo da NF-e.");
    static const QString padroes[] = {
        QStringLiteral("###########0"), QStringLiteral("###########0.0"), QStringLiteral("###########0.00"),
        QStringLiteral("###########0.000"), QStringLiteral("###########0.0000"),
        QStringLiteral("###########0.00000"), QStringLiteral("###########0.000000"),
        QStringLiteral("###########0.0000000"), QStringLiteral("###########0.00000000"),
        QStringLiteral("###########0.000000000"), QStringLiteral("###########0.0000000000")};
    if (decimais < 0 || decimais > 10) throw std::invalid_argument("Casas decimais fora do limite.");
    QString r = ui::formata(valor, padroes[decimais]);
    r.replace(QLatin1Char(','), QLatin1Char('.'));
    return r;
}

double valor_escrito(const QString& campo) { return campo.toDouble(); }

QString inteiro(double valor) { return numero(valor, 0); }

QString numero_texto(const QString& texto, int decimais) {
    if (texto.isEmpty()) return {};
    bool ok = false;
    const double v = ui::parseNumeroBr(texto, &ok);
    return ok ? numero(v, decimais) : texto;
}

QString linha(QStringView tag, std::initializer_list<QString> campos) {
    QString r;
    qsizetype n = tag.size() + 1;
    for (const QString& c : campos) n += c.size() + 1;
    r.reserve(n);
    r.append(tag);
    r.append(QLatin1Char('|'));
    for (const QString& c : campos) {
        r.append(c);
        r.append(QLatin1Char('|'));
    }
    return r;
}

QString linha(QStringView tag, const QStringList& campos) {
    QString r(tag.toString());
    r.append(QLatin1Char('|'));
    for (const QString& c : campos) {
        r.append(c);
        r.append(QLatin1Char('|'));
    }
    return r;
}

QString limpa_numero_nota(const QString& texto) { return apaga(texto, u" .-_;:"); }

bool numero_nota_valido(const QString& limpo) {
    if (!core::so_digitos(limpo)) return false;
    bool ok = false;
    limpo.toLongLong(&ok);
    return ok;
}

QString nome_arquivo(const QString& numero_limpo) {
    if (!numero_nota_valido(numero_limpo))
        throw std::invalid_argument("O número da nota não serve de nome de arquivo: " + numero_limpo.toStdString());
    return QStringLiteral("NFE") + numero_limpo + QStringLiteral(".TXT");
}

} // namespace orv::notas::nfe
