#pragma once
// The command lines of the program, the installer and the label program: -h/--help prints
// the usage on standard output and stops with status 0; an option the
// program does not know, an option without its value or a wrong number of
// arguments prints what is wrong and the usage on standard error and stops
// with status 2, before anything is read or written. Beside it, the check
// both make that a folder takes files.
#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

namespace orv::desktop {

// Exit status of a refused command line (1 stays for a failure of the work).
inline constexpr int kSaidaUso = 2;

struct LinhaComando {
    QString programa;                  // prefix of the messages: "orvalta-initdata"
    QString uso;                       // the usage text, one or more whole lines
    QList<QCommandLineOption> opcoes;  // the program's own options, -h/--help apart
    qsizetype minimo = 0;              // positional arguments accepted
    qsizetype maximo = 0;
    QString falta;                     // message for too few of them ("falta a PASTA")
};

// The arguments as the system handed them, the program's name first; usable
// before any application object exists.
QStringList argumentos(int argc, char** argv);

// Parses `argumentos` with `parser` after adding `linha.opcoes` and
// -h/--help to it. Answers the exit status when the program must stop now
// (0 after the help, kSaidaUso after a refused line), nothing when the line
// is sound; the parser then answers the options and positional arguments.
// A value that starts with "-" counts as missing (`--from-mdb --demo` is a
// forgotten folder); "--" ends the options, for a name that starts with "-".
std::optional<int> analisa(QCommandLineParser& parser, const QStringList& argumentos, const LinhaComando& linha);

// Whether a file can be created in `pasta` (tried, not read from the
// permission bits: root, read-only mounts and network shares answer
// differently). The try leaves nothing behind.
bool pasta_gravavel(const QString& pasta);

} // namespace orv::desktop
