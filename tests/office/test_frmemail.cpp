// The e-mail compose window: recipient texts split into messages handed to
// the mail client, attachments, invalid addresses, and the single instance
// that keeps its recipients.
#include <QAction>
#include <QListWidget>
#include <QPlainTextEdit>
#include "core/estado.h"
#include "office/frmemail.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"

using namespace orv;
using namespace orv::office;

namespace {

// Drives the compose window through its own fields and handlers, with a recording desktop in place
// of the mail client and queued dialog answers in place of the pickers. abre() loads and shows the
// window for a recipient text; a test then fills it, calls enviar() and compares the recorded
// calls, the last message and whether the window is still open. The desktop pointer and the open
// windows outlive a single test, so TearDown unloads the windows first and only then removes the
// desktop.
class EmailTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        desktop::setDesktop(&m_desktop);
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        // m_desktop dies with the fixture, so the global pointer to it has to go before that.
        desktop::setDesktop(nullptr);
        DataFolderTest::TearDown();
    }
    frmEmail* abre(const char* para) {
        frmEmail* f = frmEmail::carrega(QString::fromUtf8(para));
        if (f) f->Show();
        return f;
    }
    test::RecordingDesktop m_desktop;
};

TEST_F(EmailTest, OneMessagePerAddressWithEveryAttachment) {
    const QString anexo1 = dataPath(QStringLiteral("sub/Proposta final.pdf"));
    const QString anexo2 = dataPath(QStringLiteral("tabela.xls"));
    struct Caso { const char* para; QStringList enderecos; const char* mensagem; bool fecha; };
    const Caso casos[] = {
        {"a@x.com; b@y.com", {"a@x.com", "b@y.com"}, "Email enviado com sucesso.", true},
        {"a@x.com;", {"a@x.com"}, "Email enviado com sucesso.", true},
        {";a@x.com;;b@y.com", {"a@x.com", "b@y.com"}, "Email enviado com sucesso.", true},
        {"ana @x.com", {"ana@x.com"}, "Email enviado com sucesso.", true},
        {"a@x.com; fulano", {}, "Destinatário inválido!", false},
        {" ; ", {}, "Informe o destinatário!", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.para);
        m_desktop.calls.clear();
        test::dialogs().clear();
        frmEmail* f = abre(c.para);
        ASSERT_NE(f, nullptr);
        f->txtAssunto->setText(QStringLiteral("Proposta"));
        f->txtMenssagem->setPlainText(QStringLiteral("Segue.\n"));
        // Each anexar() takes the next entry; the empty one plays the cancelled dialog.
        test::dialogs().files = {anexo1, QString(), anexo2};
        f->anexar();
        f->anexar();   // cancelled: nothing added
        f->anexar();
        ASSERT_EQ(f->lstAnexos->count(), 2);
        f->enviar();
        ASSERT_EQ(m_desktop.calls.size(), size_t(c.enderecos.size()));
        for (int i = 0; i < c.enderecos.size(); ++i) {
            const auto& k = m_desktop.calls[size_t(i)];
            EXPECT_EQ(k.method, QStringLiteral("composeMail"));
            EXPECT_EQ(k.args, (QStringList{c.enderecos[i], "Proposta", "Segue.\n", anexo1 + "\n" + anexo2}));
        }
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(ui::Forms::isOpen(QStringLiteral("frmEmail")), !c.fecha);
        // A refused case leaves its window open, and an open window would keep the old recipients
        // in the next round.
        ui::Forms::unloadAll();
    }
}

TEST_F(EmailTest, MailClientRefusalAndSecondShowing) {
    frmEmail* f = abre("a@x.com");
    ASSERT_NE(f, nullptr);
    // Showing it again keeps the recipients typed before.
    f->txtPara->setPlainText(QStringLiteral("a@x.com; b@y.com"));
    abre("outro@z.com");
    EXPECT_EQ(f->txtPara->toPlainText(), QStringLiteral("a@x.com; b@y.com"));
    // "Fonte" changes the screen font of the text only.
    QFont fonte(QStringLiteral("Courier"), 14);
    test::dialogs().fonts = {fonte};
    test::dialogs().colors = {QColor(Qt::red)};
    f->Mnfonte->trigger();
    EXPECT_EQ(f->txtMenssagem->font().pointSize(), 14);
    EXPECT_EQ(f->txtMenssagem->palette().color(QPalette::Text), QColor(Qt::red));
    // The mail client does not take the message: reported, the window stays.
    m_desktop.answer = false;
    f->enviar();
    EXPECT_EQ(m_desktop.calls.size(), 1u);
    EXPECT_FALSE(test::dialogs().saw(QStringLiteral("Email enviado com sucesso.")));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmEmail")));
}

} // namespace
