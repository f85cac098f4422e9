/*
 * Turns the raw arguments into a checked command line or an exit status. analisa runs them through
 * QCommandLineParser, then applies checks of its own in a fixed order: unknown options, help,
 * missing values, number of arguments. Help therefore answers even when positional arguments are
 * missing, but not when an option is unknown. Refused lines all leave through recusa, which prints
 * the message and the usage and answers kSaidaUso.
 */
#include "platform/desktop/linha_comando.h"
#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <cstdio>

namespace orv::desktop {

namespace {

QString com_tracos(const QString& nome) {
    return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

bool conhecida(const QList<QCommandLineOption>& opcoes, const QString& nome) {
    for (const QCommandLineOption& o : opcoes)
        if (o.names().contains(nome)) return true;
    return false;
}

// Matches the option standing alone, "--dados" and not "--dados=x": the second form carries its
// value, so the caller must not skip the argument after it.
bool recebe_valor(const QList<QCommandLineOption>& opcoes, const QString& argumento) {
    for (const QCommandLineOption& o : opcoes) {
        if (o.valueName().isEmpty()) continue;
        for (const QString& n : o.names())
            if (argumento == com_tracos(n)) return true;
    }
    return false;
}

// The argument as typed that holds the first option `opcoes` does not know
// ("-demo" rather than the letter "d" the parser names).
QString primeira_desconhecida(const QStringList& argumentos, const QList<QCommandLineOption>& opcoes) {
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos.at(i);
        if (a == QLatin1String("--")) break;
        // The next argument is this option's value and is jumped over, or a value starting with
        // "-" would be reported as an unknown option.
        if (recebe_valor(opcoes, a)) {
            ++i;
            continue;
        }
        if (a.size() < 2 || !a.startsWith(QLatin1Char('-'))) continue;
        if (a.startsWith(QLatin1String("--"))) {
            const QString nome = a.mid(2).section(QLatin1Char('='), 0, 0);
            if (!conhecida(opcoes, nome)) return a.section(QLatin1Char('='), 0, 0);
            continue;
        }
        // Short options may be run together, so "-hx" is checked letter by letter and answered
        // whole when "x" is unknown.
        for (const QChar letra : a.mid(1))
            if (!conhecida(opcoes, QString(letra))) return a;
    }
    return {};
}

int recusa(const LinhaComando& linha, const QString& erro) {
    QTextStream err(stderr);
    err << linha.programa << ": " << erro << "\n" << linha.uso;
    return kSaidaUso;
}

} // namespace

QStringList argumentos(int argc, char** argv) {
    QStringList lista;
    for (int i = 0; i < argc; ++i) lista << QString::fromLocal8Bit(argv[i]);
    return lista;
}

std::optional<int> analisa(QCommandLineParser& parser, const QStringList& argumentos, const LinhaComando& linha) {
    const QCommandLineOption ajuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    QList<QCommandLineOption> todas = linha.opcoes;
    todas << ajuda;
    parser.addOptions(todas);
    if (!parser.parse(argumentos)) {
        const QStringList desconhecidas = parser.unknownOptionNames();
        if (desconhecidas.isEmpty())   // the only other refusal: an option that ends the line without its value
            return recusa(linha, QStringLiteral("falta o valor da opção %1").arg(argumentos.last()));
        QString digitada = primeira_desconhecida(argumentos, todas);
        // When the scan finds nothing, the name the parser reported is used, with its dashes put
        // back.
        if (digitada.isEmpty()) digitada = com_tracos(desconhecidas.first());
        return recusa(linha, QStringLiteral("opção desconhecida: %1").arg(digitada));
    }
    if (parser.isSet(ajuda)) {
        QTextStream(stdout) << linha.uso;
        return 0;
    }
    for (const QCommandLineOption& o : linha.opcoes) {
        // Switches have no value name and nothing to check. The message names an option by its
        // last declared name: one declared as "d", "dados" appears as "--dados".
        if (o.valueName().isEmpty() || !parser.isSet(o)) continue;
        for (const QString& v : parser.values(o))
            if (v.isEmpty() || v.startsWith(QLatin1Char('-')))
                return recusa(linha, QStringLiteral("falta o valor da opção %1").arg(com_tracos(o.names().constLast())));
    }
    const QStringList posicionais = parser.positionalArguments();
    if (posicionais.size() < linha.minimo)
        return recusa(linha, linha.falta.isEmpty() ? QStringLiteral("faltam argumentos") : linha.falta);
    // Index maximo is the first surplus argument: with maximo 1 and the arguments "a b c", the
    // message names "b".
    if (posicionais.size() > linha.maximo)
        return recusa(linha, QStringLiteral("argumento não esperado: %1").arg(posicionais.at(linha.maximo)));
    return std::nullopt;
}

bool pasta_gravavel(const QString& pasta) {
    // open() replaces the X's to get a name not yet in use, so no existing file is touched; the
    // destructor removes the file on return.
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".orvalta-XXXXXX")));
    return teste.open();
}

} // namespace orv::desktop
