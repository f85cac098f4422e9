/*
 * Drives the agenda's windows through their own widgets and checks the fields, the messages and
 * the shared agenda state that result. A test fills EventList, opens a window by name through
 * ui::Forms, then sets fields and clicks buttons as a user would. Slot 0 of that list is the empty
 * record, so real events start at index 1 and EventMax() gives the index of the last one. Modal
 * windows are handled by callbacks in test::dialogs().onModal, which must be registered before the
 * action that opens the window, and queued answers stand in for replies to message boxes.
 */
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <cstdlib>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include "core/estado.h"
#include "office/agenda.h"
#include "office/fcolors.h"
#include "office/fday.h"
#include "office/frm.h"
#include "office/fzedit.h"
#include "office/janela_evento.h"
#include "office/regras/agenda_dados.h"
#include "office/regras/agenda_lista.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"

using namespace orv;
using namespace orv::office;

namespace {

// Fixture that gives a test a fresh agenda, a recording desktop in place of the real one, and
// helpers to open windows and build events.
class AgendaEventosTest : public test::DataFolderTest {
protected:
    // The agenda state is reached through agenda() and outlives a single test, so it is replaced
    // whole here. The shown month and year are then set to the current ones.
    void SetUp() override {
        DataFolderTest::SetUp();
        desktop::setDesktop(&m_desktop);
        agenda() = AgendaState{};
        agenda().TodayDate = QDateTime::currentDateTime();
        agenda().ShownMonth = QDate::currentDate().month();
        agenda().ShownYear = QDate::currentDate().year();
    }
    // Windows are unloaded first, while the recording desktop and the data folder are still in
    // place for whatever their closing does. The desktop pointer is reset after that because it
    // refers to a member of this fixture.
    void TearDown() override {
        ui::Forms::unloadAll();
        desktop::setDesktop(nullptr);
        DataFolderTest::TearDown();
    }
    // Gives null when the window behind the name is not a T, which is why most callers assert on
    // the result before using it. JanelaEvento serves as T for both wizards.
    template <class T>
    T* abre(const char* nome) {
        return qobject_cast<T*>(ui::Forms::get(QString::fromLatin1(nome)));
    }
    // Sets only title, description, day and month; the remaining fields keep the defaults of
    // AgendaEvent. The description is derived from the title, so "b" gives "desc b", which the day
    // view test relies on.
    static AgendaEvent evento(const char* titulo, int dia, int mes) {
        AgendaEvent e;
        e.Title = QString::fromUtf8(titulo);
        e.Description = QStringLiteral("desc ") + e.Title;
        e.Day = int16_t(dia);
        e.Month = int16_t(mes);
        return e;
    }
    test::RecordingDesktop m_desktop;
};

TEST_F(AgendaEventosTest, FieldChecksOfBothWizards) {
    // One field check: the value put into the field, the message expected, and the text the field
    // must hold afterwards.
    struct Caso {
        const char* janela;
        const char* campo;
        const char* valor;
        const char* mensagem;   // "" when none
        const char* depois;
    };
    // The two wizards differ in wording and in fallback values: a year of 0 becomes 2007 in one
    // and 2000 in the other. Day 30 in February falls back to 1 in both, but only fEdit says so. A
    // lone "0" is kept, since it may be the start of "05", while "00" is already a complete wrong
    // day.
    const Caso casos[] = {
        {"fNew", "txtWeek", "7", "Deve ser informado um número de 1 à 5", "1"},
        {"fNew", "txtYear", "0", "Campo inválido.", "2007"},
        {"fNew", "txtAlert", "-5", "You must enter a number between 0 and 100", "1"},
        {"fNew", "txtDay", "30", "", "1"},   // February
        {"fNew", "txtDay", "00", "", "1"},
        {"fNew", "txtDay", "0", "", "0"},
        {"fEdit", "txtWeek", "x", "Deve ser informado um número entre 1 e 5", "1"},
        {"fEdit", "txtYear", "0", "Campo inválido.", "2000"},
        {"fEdit", "txtDay", "30", "Mês incorreto.", "1"},
    };
    for (const Caso& c : casos) {
        ui::Forms::unloadAll();
        auto* j = abre<JanelaEvento>(c.janela);
        ASSERT_NE(j, nullptr) << c.janela;
        // Index 1 is February, as the combo counts from zero. The month must be set before the
        // day, because the day is judged against it.
        j->cboMonth->setCurrentIndex(1);
        // Opening a window can raise messages of its own, as fEdit does for the empty record.
        // Clearing them lets the check below see only what the field change caused, and an empty
        // text when it caused nothing.
        test::dialogs().clear();
        auto* campo = j->findChild<QLineEdit*>(QString::fromLatin1(c.campo));
        ASSERT_NE(campo, nullptr) << c.campo;
        campo->setText(QString::fromLatin1(c.valor));
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(c.mensagem)) << c.janela << " " << c.campo << " " << c.valor;
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.depois)) << c.janela << " " << c.campo << " " << c.valor;
    }
    // February 29 only with the year field enabled and a leap year.
    auto* j = abre<JanelaEvento>("fNew");
    j->cboMonth->setCurrentIndex(1);
    j->txtYear->setText("2024");
    j->txtDay->setText("29");
    EXPECT_EQ(j->txtDay->text(), "29");
    // 2100 divides by 100 but not by 400, so it has no February 29 and the day must fall back to
    // 1. The field is emptied first because QLineEdit reports no change when it is given the text
    // it already holds.
    j->txtYear->setText("2100");
    j->txtDay->setText("");
    j->txtDay->setText("29");
    EXPECT_EQ(j->txtDay->text(), "1");
    j->txtDay->setText("5");
    // Padding to two digits happens on leaving the field, not while typing, so the handler is
    // called directly.
    j->txtDay_LostFocus();
    EXPECT_EQ(j->txtDay->text(), "05");
    j->txtWeek->setText("2");
    EXPECT_EQ(j->lblLI->text(), "nd");
}

TEST_F(AgendaEventosTest, StepWizardStoresAppendsOrInsertsAtTheManagersPlace) {
    agenda().EventList = {EmptyEvent(), evento("a", 1, 1), evento("b", 2, 1)};
    auto* w = abre<fNew>("fNew");
    ASSERT_NE(w, nullptr);
    w->cmdNext->click();   // step 2 with no title
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Deve ser informado o título e a descrição do evento."));
    EXPECT_EQ(w->CurrentStep, 1);
    w->maskhora->setText("0930");
    w->txtTitle->setText("Reunião");
    w->txtDes->setPlainText("Sala 2");
    w->cmdNext->click();   // 2
    w->optByDOW->setChecked(true);
    w->cmdNext->click();   // 3
    // Weekly is chosen on the weekday path and the path is then switched to a date. The earlier
    // choice must not survive that: step 3 has to disable weekly and fall back to once.
    w->optWeekly->setChecked(true);
    w->cmdLast->click();   // back to 2
    w->optByDate->setChecked(true);
    w->cmdNext->click();   // 3 again: weekly is not offered by date
    EXPECT_FALSE(w->optWeekly->isEnabled());
    EXPECT_TRUE(w->optOnce->isChecked());
    w->cmdNext->click();   // 4: today's date
    EXPECT_EQ(w->txtYear->text(), g().data_hoje.toString("yyyy"));
    w->cmdNext->click();   // 5
    EXPECT_EQ(w->cmdNext->text(), QStringLiteral("Concluir"));
    w->cmdNext->click();   // 6: stored
    // EventMax() is an index, not a count: the empty record plus three events gives 3, while the
    // file read back below holds 4 records.
    ASSERT_EQ(agenda().EventMax(), 3);
    const AgendaEvent& e = agenda().EventList[3];
    EXPECT_EQ(e.Title, QStringLiteral("09:30  Reunião"));
    EXPECT_TRUE(e.Once && e.Alert);
    EXPECT_EQ(e.Day, g().data_hoje.day());
    // Stored at once: nothing is left pending for the month window's close.
    EXPECT_FALSE(agenda().EventsChanged);
    QFile f(appPath(QString::fromLatin1(kArquivoEventos)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(GetEvents(f.readAll()).size(), 4);
    EXPECT_FALSE(ui::Forms::isOpen("fNew"));

    // "Insert New" from the manager inserts at the chosen place.
    auto* z = abre<fZEdit>("fZEdit");
    z->Show();
    z->lstEvents->setCurrentRow(1);
    z->cmdInsertNew->click();
    w = qobject_cast<fNew*>(ui::Forms::find("fNew"));
    ASSERT_NE(w, nullptr);
    w->txtTitle->setText("x");
    w->txtDes->setPlainText("y");
    // The wizard starts at step 1, so five clicks lead to step 6, where the event is stored. The
    // untouched time mask leaves "__:__" as the prefix of the title.
    for (int i = 0; i < 5; ++i) w->cmdNext->click();
    ASSERT_EQ(agenda().EventMax(), 4);
    EXPECT_EQ(agenda().EventList[1].Title, QStringLiteral("__:__  x"));
    EXPECT_FALSE(agenda().InsertMode);
    EXPECT_EQ(z->lstEvents->count(), 5);   // the visible manager was refreshed
}

// Any date is written in whole, a leap day and month ends included.
TEST_F(AgendaEventosTest, DateWrittenInByTheCallerIsKept) {
    // These dates break if the day is checked against a month or year not yet written: 29 needs
    // February of a leap year, and 31 fails in a shorter month. Unloading at the end of the loop
    // gives the next date a new window.
    for (const QDate& d : {QDate(2028, 2, 29), QDate(2027, 1, 31), QDate(2026, 12, 31), QDate(2027, 3, 1)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        auto* n = ui::Forms::get<fNewMODULO>("fNewMODULO");
        ASSERT_NE(n, nullptr);
        n->preenche_data(d);
        EXPECT_EQ(n->txtDay->text(), d.toString("dd"));
        EXPECT_EQ(n->cboMonth->currentIndex(), d.month() - 1);
        EXPECT_EQ(n->txtYear->text(), d.toString("yyyy"));
        ui::Forms::unload("fNewMODULO");
    }
}

TEST_F(AgendaEventosTest, MonthMenuNewOpensTheOnePageWindowWithTodaysDate) {
    ui::Forms::show("frm");
    auto* m = qobject_cast<frm*>(ui::Forms::find("frm"));
    ASSERT_NE(m, nullptr);
    QString hora;
    // Runs while the window is up, when the menu action is triggered below. The displayed time is
    // copied out through hora so it can be checked after the window is done.
    test::dialogs().onModal["fNewMODULO"] = [&hora](QWidget* w) {
        auto* n = qobject_cast<fNewMODULO*>(w);
        // A fixed tool window centred on the screen, title and close box only.
        EXPECT_TRUE(n->isWindow());
        const Qt::WindowFlags f = n->windowFlags();
        EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(f & Qt::CustomizeWindowHint);
        EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
        const QRect area = n->screen()->availableGeometry();
        // Without an explicit resize the widget's size may not be final, so the size it would take
        // from its hints is used instead. The tolerance of 2 pixels below absorbs the rounding of
        // the halves.
        const QSize tamanho = n->testAttribute(Qt::WA_Resized) ? n->size() : n->sizeHint().expandedTo(n->minimumSizeHint());
        EXPECT_LE(std::abs(n->x() + tamanho.width() / 2 - area.center().x()), 2) << n->x();
        EXPECT_LE(std::abs(n->y() + tamanho.height() / 2 - area.center().y()), 2) << n->y();
        // A click into the middle of the empty time box, then typing.
        ui::MaskEdBox* caixa = n->maskhora;
        caixa->resize(70, caixa->sizeHint().height());
        const QPointF meio(caixa->width() / 2.0, caixa->height() / 2.0);
        QMouseEvent aperta(QEvent::MouseButtonPress, meio, caixa->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(caixa, &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, meio, caixa->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(caixa, &solta);
        for (QChar c : QStringLiteral("0930")) {
            // For digits the character code equals the Qt key code, so '0' serves as Qt::Key_0
            // without a lookup.
            QKeyEvent k(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(caixa, &k);
        }
        hora = caixa->displayText();
        n->txtTitle->setText("Pagar");
        // This click must be refused and leave the window open; the second one, with a
        // description, stores the event. Exactly one stored event is expected afterwards.
        n->cmdNext->click();   // no description yet
        n->txtDes->setPlainText("boleto");
        n->cmdNext->click();
        return 0;
    };
    m->mnuNew->trigger();
    EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Deve ser informado o título e a descrição do evento.")));
    ASSERT_EQ(agenda().EventMax(), 1);
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(agenda().EventList[1].Day, hoje.day());
    EXPECT_EQ(agenda().EventList[1].Month, hoje.month());
    EXPECT_EQ(agenda().EventList[1].Year, hoje.year());
    EXPECT_EQ(hora, QStringLiteral("09:30"));
    EXPECT_EQ(agenda().EventList[1].Title, QStringLiteral("09:30  Pagar"));
}

TEST_F(AgendaEventosTest, EditWizardWritesBackInPlace) {
    agenda().EventList = {EmptyEvent(), evento("a", 31, 1), evento("b", 5, 3)};
    auto* e = abre<fEdit>("fEdit");
    ASSERT_NE(e, nullptr);
    // Slot 0, the empty record, fails its year and week checks, each told once.
    QStringList vistas;
    for (const auto& m : test::dialogs().messages) vistas << m.text;
    EXPECT_EQ(vistas, (QStringList{QStringLiteral("Campo inválido."),
                                   QStringLiteral("Deve ser informado um número entre 1 e 5")}));
    EXPECT_EQ(e->txtYear->text(), "2000");
    e->lstEvents->setCurrentRow(1);
    // 31 is valid for January, the month of event "a". Had the day been checked against a shorter
    // month left over from the previous record, it would have fallen back to 1.
    EXPECT_EQ(e->txtDay->text(), "31");   // judged by the loaded month
    EXPECT_EQ(e->EditIndex, 1);
    e->txtTitle->setText("a2");
    while (e->isLoaded() && ui::Forms::isOpen("fEdit") && e->CurrentStep < 6) e->cmdNext->click();
    EXPECT_EQ(agenda().EventMax(), 2);
    EXPECT_EQ(agenda().EventList[1].Title, "a2");
    EXPECT_EQ(agenda().EventList[1].Day, 31);
    EXPECT_EQ(agenda().EventList[2].Title, "b");
}

TEST_F(AgendaEventosTest, ManagerOperationsAndExchange) {
    agenda().EventList = {EmptyEvent(), evento("a", 1, 1), evento("b", 2, 1), evento("c", 3, 1)};
    auto* z = abre<fZEdit>("fZEdit");
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->lblCopiedEvt->text(), "None");
    EXPECT_FALSE(z->cmdPaste->isEnabled() || z->cmdInsertPaste->isEnabled());
    EXPECT_FALSE(z->cmdMoveUp->isEnabled());
    z->lstEvents->setCurrentRow(1);
    // The list goes from 0 a b c to 0 b a c, and the selection follows the moved event to row 2,
    // so the copy that comes next takes "a".
    z->cmdMoveDown->click();
    EXPECT_EQ(agenda().EventList[2].Title, "a");
    EXPECT_EQ(z->lstEvents->currentRow(), 2);
    z->cmdCopy->click();
    EXPECT_EQ(z->lblCopiedEvt->text(), "a");
    z->lstEvents->setCurrentRow(1);
    z->cmdInsertPaste->click();   // 0 a b a c
    EXPECT_EQ(agenda().EventList[1].Title, "a");
    EXPECT_EQ(agenda().EventMax(), 4);
    // The answer has to be queued before the click, since the question is asked and answered
    // inside it.
    test::dialogs().answers.push_back(ui::vbNo);
    z->cmdRemove->click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Are you sure you wish to delete a?"));
    EXPECT_EQ(agenda().EventMax(), 4);
    // Exchange 1 and 4; a change of the list in between drops the choice.
    z->lstEvents->setCurrentRow(1);
    z->cmdSelectClear->click();
    z->lstEvents->setCurrentRow(4);
    z->cmdSelectClear->click();
    EXPECT_TRUE(z->cmdSwitch->isEnabled());
    EXPECT_EQ(z->cmdSelectClear->text(), "Clear");
    // The exchange turns 0 a b a c into 0 c b a a, and using it up clears both choices, so the
    // button goes back to "Select".
    z->cmdSwitch->click();
    EXPECT_EQ(agenda().EventList[1].Title, "c");
    EXPECT_EQ(agenda().EventList[4].Title, "a");
    EXPECT_FALSE(z->cmdSwitch->isEnabled());
    EXPECT_EQ(z->cmdSelectClear->text(), "Select");
    z->lstEvents->setCurrentRow(4);
    z->cmdSelectClear->click();
    z->lstEvents->setCurrentRow(3);
    z->cmdSelectClear->click();
    z->lstEvents->setCurrentRow(4);
    z->cmdCut->click();   // the list changes: the choice is forgotten
    EXPECT_FALSE(z->cmdSwitch->isEnabled());
    z->cmdPaste->click();
    EXPECT_EQ(agenda().EventList.last().Title, "a");
    EXPECT_EQ(z->lstEvents->currentRow(), agenda().EventMax());
}

TEST_F(AgendaEventosTest, DayViewListsTheDaysEventsOrOpensANewOne) {
    AgendaEvent a = evento("a", 5, 3);
    AgendaEvent b = evento("b", 5, 3);
    agenda().EventList = {EmptyEvent(), a, evento("outro", 6, 3), b};
    auto* v = abre<fDay>("fDay");
    // The same day is passed twice, month first and then day first. Only "a" and "b" fall on March
    // 5, so row 1 of the view is "b" although it sits in slot 3 of the list.
    v->Start("3/5/2024", "5/3/2024");
    EXPECT_EQ(v->lblHeader->text(), QStringLiteral("Evento em Terça;  05 , Março, 2024"));
    ASSERT_EQ(v->lstEvents->count(), 2);
    v->lstEvents->setCurrentRow(1);
    EXPECT_EQ(qobject_cast<QLabel*>(v->pilha->currentWidget())->text(), QStringLiteral("desc b"));

    // An empty day: the one-page window, preset for that day, and no view left.
    QString dia;
    test::dialogs().onModal["fNewMODULO"] = [&dia](QWidget* w) {
        auto* n = qobject_cast<fNewMODULO*>(w);
        dia = n->txtDay->text() + "/" + n->cboMonth->currentText() + "/" + n->txtYear->text() + "/" +
              n->txtAlert->text() + (n->optOnce->isChecked() ? "/once" : "");
        return 0;
    };
    // March 7 has no events, so Start opens the modal window itself and the callback reads the
    // preset fields before Start returns.
    v->Start("3/7/2024", "7/3/2024");
    EXPECT_EQ(dia, QStringLiteral("07/Março/2024/1/once"));
    EXPECT_FALSE(ui::Forms::isOpen("fDay"));
}

TEST_F(AgendaEventosTest, ColoursApplyToTheMonthAndThePickerReturnsItsChoice) {
    ui::Forms::show("frm");
    auto* c = abre<fColors>("fColors");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->Frame[6]->isEnabled());   // special days not highlighted
    // The picker: a click on the white swatch, then "&Ok".
    test::dialogs().onModal["fChooseColor"] = [](QWidget* w) {
        auto* p = qobject_cast<fChooseColor*>(w);
        p->escolhe_ponto(10, 195);
        p->cmdOk->click();
        return 0;
    };
    c->chkOnDef[1]->click();   // "Dias Regulares": own colours
    c->cmdBackground[1]->click();
    EXPECT_EQ(c->copia[1].Back, 0xFFFFFF);
    test::dialogs().onModal["fChooseColor"] = [](QWidget* w) {
        auto* p = qobject_cast<fChooseColor*>(w);
        p->escolhe_ponto(150, 195);   // black
        p->cmdCancel->click();
        return 0;
    };
    // Both flags are cleared so that a set flag can come only from what follows: the cancelled
    // picker must leave OptionsChanged alone, and applying must set both.
    agenda().SavePending = agenda().OptionsChanged = false;
    c->cmdFont[1]->click();       // "&Voltar": the start colour, no change flag
    EXPECT_FALSE(agenda().OptionsChanged);
    // Changes the window's working copy only; the agenda's options receive it when Apply is
    // clicked. Entry 1 of the copy corresponds to Options.Regular.
    c->copia[1].Back = 0x00FF00;
    c->cmdApply->click();
    EXPECT_TRUE(agenda().OptionsChanged && agenda().SavePending);
    EXPECT_FALSE(agenda().Options.Regular.Default);
    EXPECT_EQ(agenda().Options.Regular.Back, 0x00FF00);
    auto* m = qobject_cast<frm*>(ui::Forms::find("frm"));
    // The first of the month can sit in a different cell from month to month, so it is looked up
    // by its Tag among the 42 cells.
    const int dia1 = [&] {
        for (int i = 0; i < 42; ++i)
            if (m->day[i]->property("Tag").toString() == "1") return i;
        return 0;
    }();
    EXPECT_EQ(m->day[dia1]->palette().color(m->day[dia1]->backgroundRole()), QColor(0, 255, 0));
}

} // namespace
