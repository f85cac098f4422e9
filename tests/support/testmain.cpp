// The main of every test executable: a headless application (the program's
// own, whose event loop catches what no handler did) with the scripted
// dialog service installed.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include "core/aplicacao.h"
#include "core/banco.h"
#include "core/medidas_tela.h"
#include "core/procedimentos.h"
#include "platform/ui/preparo_janela.h"
#include "testsupport.h"

// The event-loop guard of the windows layer (ui::confere_fora_de_transacao)
// fails the running test, and so does every warning of a connection that
// Qt could not make (a signal or slot that does not exist, a null sender or
// receiver): such a connection does nothing, silently, in the program.
static void orv_mensagens_de_teste(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg && texto.startsWith(QStringLiteral("Orvalta: laço de eventos")))
        ADD_FAILURE() << texto.toStdString();
    // The failure carries Qt's text; it is not echoed as well, so that the
    // handler's own test (which expects the failure) leaves nothing in the log.
    if (tipo != QtDebugMsg && tipo != QtInfoMsg && texto.contains(QStringLiteral("QObject::connect"))) {
        ADD_FAILURE() << "Ligação que não se fez: " << texto.toStdString();
        return;
    }
    if (tipo != QtDebugMsg) fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

int main(int argc, char** argv) {
    qInstallMessageHandler(orv_mensagens_de_teste);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Each run has its own user settings folder: executables running side by
    // side share no settings file, and the user's own are never touched.
    QTemporaryDir configuracao;
    if (!configuracao.isValid()) return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    orv::core::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalta"));
    // An end no test hooked: a test that closes the main window ends the
    // program with 0, which the executable goes on past; any other code (an
    // error that ends the program, an exception nobody caught) fails the
    // running test.
    orv::core::define_fim_do_processo([](int codigo) {
        if (codigo != 0) ADD_FAILURE() << "O programa terminaria com o código " << codigo << ".";
    });
    orv::test::dialogs();
    // Windows are prepared as the program's start-up has them prepared.
    orv::ui::define_preparo_janela(&orv::core::prepara_janela);
    // Every date box checks the date typed when it is left.
    orv::ui::define_verificacao_data([](QWidget* caixa) { orv::core::valida_data(caixa); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
