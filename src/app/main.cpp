// Program start: the splash window is the start-up object. The program works
// on the current folder (the data folder) and takes no command line: -h and
// --help print the usage, anything else is refused with it before a window
// opens or a file is touched. Qt's own settings come from its environment
// variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR...).
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <stdexcept>
#include "platform/desktop/linha_comando.h"
#include "core/aplicacao.h"
#include "core/banco.h"
#include "core/erros.h"
#include "core/estacoes.h"
#include "core/medidas_tela.h"
#include "core/procedimentos.h"
#include "dataexchange/regras/transferencia_lojas.h"
#include "platform/fiscal/emulador.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/preparo_janela.h"
#include "platform/ui/traducao_qt.h"
#include "shell/copia_seguranca.h"
#include "shell/encerramento.h"

namespace {

const char* const kUsoPrograma =
    "uso: orvalta [-h | --help]\n"
    "  Abre o Orvalta na pasta de dados que é a pasta de trabalho atual:\n"
    "    cd /srv/orvalta/empresa && orvalta\n"
    "  O programa não recebe outros argumentos; as opções do Qt vêm das variáveis\n"
    "  de ambiente (QT_QPA_PLATFORM, QT_SCALE_FACTOR...).\n";

// The program's folder keeps the settings files, the grid layouts and the
// report layouts, so it must be writable: the executable's folder when it
// is, otherwise a per-user folder that receives the delivered report layouts
// (*.fp beside the executable) and the fiscal printer's settings template the first time.
QString escolhe_pasta_programa() {
    const QString exe = QCoreApplication::applicationDirPath();
    if (orv::desktop::pasta_gravavel(exe)) return exe;
    const QString usuario = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(usuario);
    const QDir origem(exe);
    for (const QString& nome : origem.entryList({QStringLiteral("*.fp"), QStringLiteral("bemapadrao.ini")}, QDir::Files)) {
        const QString destino = QDir(usuario).filePath(nome);
        if (!QFileInfo::exists(destino)) QFile::copy(origem.filePath(nome), destino);
    }
    return usuario;
}

// The empty transfer database of the program's folder, laid down the first
// time the program starts there.
void prepara_transferencia(const QString& pasta) {
    if (QFileInfo::exists(orv::dataexchange::arquivo_transferencia(pasta))) return;
    try {
        orv::dataexchange::prepara_arquivo_transferencia(pasta);
    } catch (const std::exception&) {
        // The transfer windows report a missing file themselves.
    }
}

// The program from its mark in the data folder to the end of its event
// loop, which ends it through the one shut-down.
int abre_e_roda(QApplication& app) {
    // The program's mark in the data folder, before anything else reads it:
    // a restore started from here on sees this workstation, and one already
    // running is seen below by its lock. Without it, a restore elsewhere
    // would replace the data under this workstation and a login elsewhere
    // would share this user's work tables: the program does not start.
    orv::core::PresencaEstacao& presenca = orv::core::presenca_do_programa();
    if (!presenca.entra(QDir::currentPath())) {
        orv::core::FormaErro forma;
        forma.titulo = QStringLiteral("Orvaltado");
        orv::core::reporta_erro(orv::core::texto_marca_nao_gravada(QDir::currentPath(), presenca.erro()), forma);
        return 1;
    }
    // A mark that vanished from the folder is written again.
    QTimer renovacao;
    QObject::connect(&renovacao, &QTimer::timeout, &renovacao, [&presenca] {
        if (!presenca.renova())
            qWarning("Orvalta: a marca desta estação não pôde ser gravada de novo na pasta de dados: %s",
                     qPrintable(presenca.erro()));
    });
    renovacao.start(orv::core::kRenovacaoPresenca);
    // A restore that died midway is finished (or undone) before anything
    // reads the data folder; the program does not work on a folder it could
    // not bring back to one state, nor on one a restore is writing.
    const orv::shell::ResultadoCopia pendente = orv::shell::conclui_restauracao(QDir::currentPath());
    if (!pendente.ok) {
        if (pendente.codigo == orv::shell::kRestauracaoEmAndamento)
            orv::ui::MsgBox(pendente.erro + QStringLiteral(".\nAbra o sistema novamente quando ela terminar."),
                            orv::ui::vbOKOnly | orv::ui::vbExclamation, QStringLiteral("Orvaltado"));
        else
            orv::core::reporta_erro(std::runtime_error(pendente.erro.toStdString()));
        presenca.sai();
        return 1;
    }
    const QString pasta_programa = escolhe_pasta_programa();
    orv::core::define_pasta_programa(pasta_programa);
    prepara_transferencia(pasta_programa);
    // The fiscal printer is the emulated one, in the data folder's fiscal folder.
    static orv::fiscal::EmuladorEcf impressora_fiscal(orv::fiscal::pasta_fiscal(QDir::currentPath()));
    orv::fiscal::define_impressora(&impressora_fiscal);
    // What a killed restore left in the data folder goes now.
    orv::shell::limpa_sobras(QDir::currentPath());
    if (orv::ui::Forms::show(QStringLiteral("frmsplesch")) < 0) return 1;
    // The event loop returned (the last window closed): the end goes
    // through the one shut-down all the same.
    const int codigo = app.exec();
    orv::core::encerra_programa(codigo);
    return codigo;
}

} // namespace

int main(int argc, char** argv) {
    {
        QCommandLineParser parser;
        const orv::desktop::LinhaComando linha{QStringLiteral("orvalta"), QString::fromUtf8(kUsoPrograma), {}, 0, 0, {}};
        if (const std::optional<int> saida = orv::desktop::analisa(parser, orv::desktop::argumentos(argc, argv), linha)) return *saida;
    }
    // Only the program's name reaches Qt: no option of its own either.
    int argc_qt = 1;
    // The application object catches, at the top of the event loop, what
    // no handler caught.
    orv::core::Aplicacao app(argc_qt, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalta"));
    orv::ui::carrega_traducao_qt();
    static orv::ui::QtDialogs dialogos;
    orv::ui::setDialogs(&dialogos);
    // Every window gets its fields' widths before it first shows.
    orv::ui::define_preparo_janela(&orv::core::prepara_janela);
    // Every date box checks the date typed when it is left.
    orv::ui::define_verificacao_data([](QWidget* caixa) { orv::core::valida_data(caixa); });
    orv::ui::cursor_nas_esperas_do_banco();
    // Every end of the program (a signal, the desktop's log-out, a fatal
    // database error, the close box, an exception nobody caught) runs the
    // windows' closing steps first.
    const orv::shell::Encerramento encerramento;
    try {
        return abre_e_roda(app);
    } catch (...) {
        // Thrown by the start itself, outside any event.
        orv::core::atende_excecao_sem_dono(std::current_exception());
        return 1;
    }
}
