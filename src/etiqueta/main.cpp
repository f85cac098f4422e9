// The label program ETIQUETA: the product register starts it in the data
// folder, with no arguments.  -h and --help print the usage; anything else
// is refused with it before a window opens or a file is touched.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include "platform/desktop/linha_comando.h"
#include "etiqueta/programa_etiquetas.h"

namespace {

const char* const kUso =
    "uso: ETIQUETA [-h | --help]\n"
    "  Abre a lista de etiquetas sobre os produtos exportados para ORVALTA.db na\n"
    "  pasta de trabalho atual (a pasta de dados). O Orvalta o abre em Cadastro ›\n"
    "  Produtos › \"Imprimir Etiquetas\", depois de exportar a lista de produtos:\n"
    "    cd /srv/orvalta/empresa && ETIQUETA\n"
    "  Impressas na impressora \"PDF\", as etiquetas vão para etiquetas.pdf na mesma pasta.\n";

} // namespace

int main(int argc, char** argv) {
    {
        QCommandLineParser parser;
        const orv::desktop::LinhaComando linha{QStringLiteral("ETIQUETA"), QString::fromUtf8(kUso), {}, 0, 0, {}};
        if (const std::optional<int> saida = orv::desktop::analisa(parser, orv::desktop::argumentos(argc, argv), linha))
            return *saida;
    }
    int argc_qt = 1;
    QApplication app(argc_qt, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalta"));
    return orv::etiqueta::executa(QDir::currentPath());
}
