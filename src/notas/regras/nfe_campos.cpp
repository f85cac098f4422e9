#include "notas/regras/nfe_campos.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>
#include "core/regras/documentos.h"
#include "platform/texto/formato.h"

namespace orv::notas::nfe {

QString limpa_campo(const QString& texto) {
    if (!texto.contains(QLatin1Char('|')) && !texto.contains(QLatin1Char('\r')) && !texto.contains(QLatin1Char('\n')))
        return texto;
    QString r = texto;
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return apaga(r, u"|");
}

QString apaga(const QString& texto, QStringView caracteres) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (!caracteres.contains(c)) r.append(c);
    return r;
}

QString digitos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9') r.append(c);
    return r;
}

QString letras_digitos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto.toUpper())
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r.append(c);
    return r;
}

bool uf_valida(const QString& uf) {
    static const QStringList ufs =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO")
            .split(QLatin1Char(' '));
    return ufs.contains(uf);
}

bool placa_valida(const QString& placa) {
    static const QRegularExpression re(QStringLiteral("^([A-Z]{2,3}[0-9]{4}|[A-Z]{3,4}[0-9]{3})$"));
    return re.match(placa).hasMatch();
}

QString telefone(const QString& texto, qsizetype n) {
    const QString d = digitos(texto).left(n);
    return d.size() < 6 ? QString() : d;
}

QString cep(const QString& texto) {
    const QString d = digitos(texto);
    return d.size() == 8 ? d : QString();
}

QString inscricao_estadual(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    return t == QLatin1String("ISENTO") ? t : digitos(t);
}

QString lista_servico(const QString& texto) {
    QString d = digitos(texto);
    if (d.size() > 4) d = d.right(4);
    while (d.startsWith(QLatin1Char('0'))) d.remove(0, 1);
    return d;
}

bool cfop_valido(const QString& cfop) {
    static const QRegularExpression re(QStringLiteral("^[1235-7][0-9]{3}$"));
    return re.match(cfop).hasMatch();
}

QString taxa_opcional(double valor) { return valor == 0 ? QString() : taxa(valor); }

QList<double> rateio(double total, const QList<double>& pesos) {
    QList<double> r;
    const qsizetype n = pesos.size();
    if (n == 0) return r;
    double soma = 0;
    for (double p : pesos) soma += p;
    double dado = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i == n - 1) {
            r << valor_escrito(numero(total - dado, 2));
            break;
        }
        const double parte = valor_escrito(numero(soma != 0 ? total * pesos[i] / soma : total / double(n), 2));
        r << parte;
        dado += parte;
    }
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
