// The library's own windows as a person sees them: the destination window
// (its path page and its folder browser), the progress window and the
// overwrite question show every control at least at its minimum size,
// inside its parent, with no two overlapping (the window probe's checks).
#include "backuplib/kastrel.h"
#include "platform/component/component.h"
#include "scriptedprompter.h"
#include "sonda_janelas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

void kastrel_grava(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(data);
}

QWidget* kastrel_janela(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
    return nullptr;
}

// The probe's findings for a shown window, in one text ("" when none).
QString kastrel_achados(QWidget* w) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    orv::test::Achados a = orv::test::mede(w, w, nullptr, orv::test::desenho_de(w));
    a.junta(orv::test::mede_na_tela(w), QString());
    return a.texto();
}

class KastrelJanelas : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_tmp.isValid());
        m_xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_tmp.filePath(QStringLiteral("config"))));
        for (const char* p : {"dados", "copias", "app"}) QDir().mkpath(m_tmp.filePath(QLatin1String(p)));
        dados = m_tmp.filePath(QStringLiteral("dados"));
        destino = m_tmp.filePath(QStringLiteral("copias"));
        alvo = m_tmp.filePath(QStringLiteral("app"));
        zip = orv::component::create_object<kastrel::_Compactar>(QString::fromLatin1(kastrel::ClassId));
        ASSERT_TRUE(zip);
        zip->setPrompter(&prompter);
    }
    void TearDown() override {
        if (QWidget* w = kastrel_janela("frmrest")) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (zip) zip->setPrompter(nullptr);
        qputenv("XDG_CONFIG_HOME", m_xdg);
    }
    QTemporaryDir m_tmp;
    QByteArray m_xdg;
    QString dados, destino, alvo;
    ScriptedPrompter prompter;
    std::unique_ptr<kastrel::_Compactar> zip;
};

TEST_F(KastrelJanelas, MostramSeusControlesInteiros) {
    kastrel_grava(dados + QStringLiteral("/a.db"), QByteArray(200000, 'a'));

    // The progress window, while a backup runs.
    QString progresso = QStringLiteral("<não se mostrou>");
    prompter.onStatus = [&](int, const QString&, int) {
        if (QWidget* w = kastrel_janela("frmcopia"); w && progresso.startsWith(u'<')) progresso = kastrel_achados(w);
    };
    ASSERT_TRUE(zip->Compactar(dados + u'/' + QChar(0) + QStringLiteral("*.db"), destino + u'/', QStringLiteral("Backup"),
                               false, false, {}, false));
    prompter.onStatus = nullptr;
    EXPECT_TRUE(progresso.isEmpty()) << "frmcopia:\n" << progresso.toStdString();

    // The overwrite question, in the library's own window.
    kastrel_grava(alvo + QStringLiteral("/a.db"), "antigo");
    zip->setPrompter(nullptr);
    QString pergunta = QStringLiteral("<não se mostrou>");
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("frmOVERWRITE")) return;
        pergunta = kastrel_achados(w);
        w->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    });
    timer.start(10);
    zip->Restaurar(alvo + u'/', destino + QStringLiteral("/Backup.Zip"), false, false, {}, false);
    timer.stop();
    zip->setPrompter(&prompter);
    EXPECT_TRUE(pergunta.isEmpty()) << "frmOVERWRITE:\n" << pergunta.toStdString();

    // The destination window: its path page, then its folder browser.
    ASSERT_TRUE(zip->Form_Copia(dados + u'/' + QChar(0) + QStringLiteral("*.db"), {}, QStringLiteral("Backup"), true,
                                false, {}, false));
    QWidget* rest = kastrel_janela("frmrest");
    ASSERT_NE(rest, nullptr);
    for (const char* botao : {"", "cmdprocurar", "cmdok"}) {
        SCOPED_TRACE(botao);
        if (*botao) rest->findChild<QPushButton*>(QLatin1String(botao))->click();
        const QString a = kastrel_achados(rest);
        EXPECT_TRUE(a.isEmpty()) << "frmrest:\n" << a.toStdString();
    }
}

} // namespace
