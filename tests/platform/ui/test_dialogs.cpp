/*
 * Exercises the dialog service in two forms: a scripted one that answers without opening a box,
 * and the Qt one with real windows. In the scripted tests, answers are queued first, the calls use
 * them up, and the recorded messages and calls are then checked. The Qt tests queue a zero-delay
 * timer before each blocking call, so that it fires in the nested event loop and closes the
 * window. The last test checks that anything running an event loop while a database transaction is
 * open is reported as a test failure.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"

using namespace orv::ui;

namespace {

class ScriptedDialogsTest : public ::testing::Test {
protected:
    // The scripted service outlives each test, so its records are emptied first; the exact counts
    // checked below depend on starting from none.
    void SetUp() override { orv::test::dialogs().clear(); }
    orv::test::ScriptedDialogs& d = orv::test::dialogs();
};

TEST_F(ScriptedDialogsTest, IsTheInstalledService) {
    // The same object must be reached both ways; otherwise answers queued in d would never reach
    // code that calls dialogs() or MsgBox.
    EXPECT_EQ(&dialogs(), static_cast<Dialogs*>(&d));
    MsgBox(QStringLiteral("Usuário sem permissão."), vbExclamation);
    EXPECT_TRUE(d.saw(QStringLiteral("Usuário sem permissão.")));
}

TEST_F(ScriptedDialogsTest, MessagesAnswerFromTheQueueThenTheFirstButton) {
    // Consumed in order by the next two calls; the six in the loop find the queue empty and get
    // the first button of their style.
    d.answers = {vbNo, vbCancel};
    EXPECT_EQ(MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), vbYesNo + vbQuestion), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("b"), vbOKCancel, QStringLiteral("Banco de Dados")), vbCancel);
    struct Caso { int estilo; int resposta; };
    // Icon and default-button flags are added to the button set and must not disturb the answer:
    // vbYesNoCancel + vbDefaultButton2 still gives vbYes, not the second button.
    for (Caso c : {Caso{vbOKOnly, vbOK}, Caso{vbOKCancel, vbOK}, Caso{vbAbortRetryIgnore, vbAbort},
                   Caso{vbYesNoCancel + vbDefaultButton2, vbYes}, Caso{vbYesNo + vbCritical, vbYes},
                   Caso{vbRetryCancel, vbRetry}})
        EXPECT_EQ(MsgBox(QStringLiteral("x"), c.estilo), c.resposta) << c.estilo;
    // Two queued answers plus six from the loop.
    ASSERT_EQ(d.messages.size(), 8u);
    EXPECT_EQ(d.messages[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(d.messages[0].title, QStringLiteral("Orvalta"));   // no title given
    EXPECT_EQ(d.messages[0].answer, vbNo);
    EXPECT_EQ(d.messages[1].title, QStringLiteral("Banco de Dados"));
    EXPECT_EQ(d.lastMessage(), QStringLiteral("x"));
    EXPECT_FALSE(d.saw(QStringLiteral("y")));
}

TEST_F(ScriptedDialogsTest, OtherDialogsAnswerFromTheirQueuesOrCancel) {
    // A queued nullopt is a scripted cancel, and it gives the same result as running out of
    // entries.
    d.inputs = {QStringLiteral("10"), std::nullopt};
    d.files = {QStringLiteral("/tmp/a.txt")};
    d.folders = {QStringLiteral("/tmp")};
    d.colors = {QColor(Qt::red)};
    d.printAnswers = {true};
    EXPECT_EQ(d.inputBox(QStringLiteral("Quantidade"), {}, {}), std::optional<QString>(QStringLiteral("10")));
    EXPECT_EQ(d.inputBox(QStringLiteral("Quantidade"), {}, {}), std::nullopt);
    EXPECT_EQ(d.inputBox(QStringLiteral("Quantidade"), {}, {}), std::nullopt);   // empty queue: cancelled
    EXPECT_EQ(dialogs().openFileName(QStringLiteral("Abrir")), QStringLiteral("/tmp/a.txt"));
    // The single file entry went to openFileName, so this one is cancelled and returns an empty
    // string.
    EXPECT_EQ(dialogs().saveFileName(QStringLiteral("Salvar")), QString());
    EXPECT_EQ(dialogs().existingDirectory(QStringLiteral("Pasta")), QStringLiteral("/tmp"));
    EXPECT_EQ(dialogs().existingDirectory(QStringLiteral("Pasta")), QString());
    EXPECT_EQ(dialogs().color(Qt::white), std::optional<QColor>(QColor(Qt::red)));
    EXPECT_EQ(dialogs().color(Qt::white), std::nullopt);
    EXPECT_TRUE(dialogs().printDialog(nullptr));
    EXPECT_FALSE(dialogs().printDialog(nullptr));
    // Cancelled calls are recorded too: 3 inputBox, 1 open, 1 save, 2 folder, 2 colour and 2 print
    // make 11. Index 3 is therefore the first call after the three input boxes.
    ASSERT_EQ(d.calls.size(), 11u);
    EXPECT_EQ(d.calls[0].kind, QStringLiteral("inputBox"));
    EXPECT_EQ(d.calls[0].detail, QStringLiteral("Quantidade"));
    EXPECT_EQ(d.calls[3].kind, QStringLiteral("openFileName"));
    EXPECT_EQ(d.calls[3].title, QStringLiteral("Abrir"));
    d.clear();
    EXPECT_TRUE(d.calls.empty());
    EXPECT_TRUE(d.messages.empty());
}

TEST_F(ScriptedDialogsTest, ModalCallbackByObjectName) {
    QDialog dlg;
    dlg.setObjectName(QStringLiteral("frmescolha"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dlg);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    // Looked up by objectName and run in place of a person using the window; what it returns
    // becomes the result of showModal. Here the click runs accept(), which sets the result and
    // hides the dialog.
    d.onModal[QStringLiteral("frmescolha")] = [](QWidget* w) {
        w->findChild<QPushButton*>()->click();
        return static_cast<QDialog*>(w)->result();
    };
    EXPECT_EQ(dialogs().showModal(&dlg), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());

    // With no callback under its name the window gives 0, yet it is still listed in modalShown.
    QWidget outra;
    outra.setObjectName(QStringLiteral("frmsemscript"));
    EXPECT_EQ(dialogs().showModal(&outra), 0);
    EXPECT_FALSE(outra.isVisible());            // hidden afterwards
    EXPECT_EQ(d.modalShown, (std::vector<QString>{QStringLiteral("frmescolha"), QStringLiteral("frmsemscript")}));
}

// The Qt implementation, driven by a timer while its box is open.
class QtDialogsTest : public ::testing::Test {
protected:
    // Called directly and not through dialogs(), which stays the scripted service, so these tests
    // open real windows.
    QtDialogs qt;
};

TEST_F(QtDialogsTest, MessageBoxButtonsIconDefaultAndTitle) {
    QString titulo;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    int botoes = 0;
    bool simENao = false, padraoNao = false;
    // Must be queued before msgBox, which does not return until the box is closed. The values are
    // copied out here because the box can only be inspected while it is open.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titulo = box->windowTitle();
        icone = box->icon();
        botoes = box->buttons().size();
        simENao = box->button(QMessageBox::Yes) && box->button(QMessageBox::No);
        padraoNao = box->defaultButton() == box->button(QMessageBox::No);
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(qt.msgBox(QStringLiteral("Excluir?"), vbYesNo + vbQuestion + vbDefaultButton2, {}), vbNo);
    EXPECT_EQ(titulo, QStringLiteral("Orvalta"));
    EXPECT_EQ(icone, QMessageBox::Question);
    EXPECT_EQ(botoes, 2);
    EXPECT_TRUE(simENao);
    EXPECT_TRUE(padraoNao);

    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->reject();                      // closed without a button: Cancel
    });
    EXPECT_EQ(qt.msgBox(QStringLiteral("Gravar?"), vbYesNoCancel + vbExclamation, QStringLiteral("Título")), vbCancel);
}

TEST_F(QtDialogsTest, ShowModalReturnsWhenTheWindowIsHidden) {
    QWidget w;
    w.setObjectName(QStringLiteral("frmqualquer"));
    bool eraModal = false;
    QTimer::singleShot(0, [&] {
        eraModal = w.isVisible() && w.isModal();
        w.hide();
    });
    EXPECT_EQ(qt.showModal(&w), 0);
    EXPECT_TRUE(eraModal);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.isModal());                 // modality given back

    // On the heap so that the timer can delete it in mid-show; showModal must notice this and
    // return 0 without touching the window again.
    auto* apagada = new QWidget;
    QTimer::singleShot(0, [apagada] { delete apagada; });
    EXPECT_EQ(qt.showModal(apagada), 0);       // destroyed while shown
}

// Waits, message boxes and modal shows inside an open transaction fail the
// test that runs them; after the commit they pass.
TEST_F(ScriptedDialogsTest, EventLoopInsideATransactionFailsTheTest) {
    // Declared before the connection, so the directory is removed only after the connection is
    // gone.
    QTemporaryDir dir;
    orv::db::Connection c = orv::db::Connection::openFile(dir.filePath(QStringLiteral("t.db")), true);
    Form janela(QStringLiteral("frmguarda"));
    {
        orv::db::Transaction t(c);
        // The macro catches the expected failure, and passes only if there is exactly one
        // non-fatal failure containing this text.
        EXPECT_NONFATAL_FAILURE(aguarda(2), "transação aberta (aguarda)");
        EXPECT_NONFATAL_FAILURE(MsgBox(QStringLiteral("x")), "transação aberta (MsgBox)");
        EXPECT_NONFATAL_FAILURE(janela.Show(true), "transação aberta (Show)");
        t.commit();
    }
    // Outside the macro, so a guard that still fired after the commit would fail this test
    // directly.
    aguarda(2);
    MsgBox(QStringLiteral("x"));
    c.close();
    orv::db::Connection::closeFile(dir.filePath(QStringLiteral("t.db")));
}

} // namespace
