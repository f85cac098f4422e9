// The main of every test executable: a headless QApplication with the
// scripted dialog service installed.
#include <gtest/gtest.h>
#include <QApplication>
#include "testsupport.h"

// The event-loop guard of the windows layer (ui::confere_fora_de_transacao)
// fails the running test.
static void orv_mensagens_de_teste(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg && texto.startsWith(QStringLiteral("Orvalta: laço de eventos")))
        ADD_FAILURE() << texto.toStdString();
    if (tipo != QtDebugMsg) fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
}

int main(int argc, char** argv) {
    qInstallMessageHandler(orv_mensagens_de_teste);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalta"));
    orv::test::dialogs();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
