/*
 * Drives the calendar's windows as a user would, from the start check through the alert, month,
 * chooser, manager and wizard windows. Each test writes an event list to disk, starts the calendar
 * through inicia, finds the windows by name among the open forms and clicks their buttons. The
 * windows share the global agenda() state, so tests set the shown month there and read results
 * from it, from the labels or from Events.dat read anew. Message boxes are answered from a queue
 * that must be filled before the click that asks, and settings go to a recording desktop.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include "core/estado.h"
#include "office/agenda.h"
#include "office/falert.h"
#include "office/fchange.h"
#include "office/frm.h"
#include "office/fzedit.h"
#include "office/janela_evento.h"
#include "office/regras/agenda_dados.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/form.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"

using namespace orv;
using namespace orv::office;

namespace {

// Settings key under which the last event check is recorded, as text made by texto_data_hora.
const QString kLA = QStringLiteral("Lunetra/Options/LA");

// Fixture that starts each test with fresh calendar state and a desktop that records settings in
// memory.
class AgendaJanelasTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // Only the address is handed over; the fixture keeps ownership, so TearDown has to take it
        // back before m_desktop is destroyed.
        desktop::setDesktop(&m_desktop);
        // agenda() is global and outlives a test. Without the reset, the shown month, the pending
        // changes and the events of one test would reach the next.
        agenda() = AgendaState{};
    }
    // The order matters: unloading the month window writes settings and can save events, so it
    // needs the desktop and the data folder still in place.
    void TearDown() override {
        ui::Forms::unloadAll();
        desktop::setDesktop(nullptr);
        DataFolderTest::TearDown();
    }
    // Writes an event list into the program's folder.
    void grava_eventos(const QList<AgendaEvent>& eventos) {
        // Uses a state of its own so that agenda() stays untouched and the program has to read the
        // events from disk.
        AgendaState s;
        s.EventList = eventos;
        // A failed ASSERT in a helper leaves only the helper. The test is marked as failed but
        // goes on running.
        ASSERT_TRUE(SaveAgenda(s, g().caminho_app, 0));
    }
    // Dates count from today, so the tests don't age. With five days of warning, events 0 or 1 day
    // ahead are due and those 40 or 50 days ahead are not. Day, month and year come from one date,
    // so on 31 December "1 day ahead" is correctly 1 January of the next year.
    static AgendaEvent alerta(int dias_a_frente, const char* titulo, const char* descricao = "") {
        const QDate d = QDate::currentDate().addDays(dias_a_frente);
        AgendaEvent e;
        e.Day = int16_t(d.day());
        e.Month = int16_t(d.month());
        e.Year = d.year();
        e.Once = true;
        e.Alert = true;
        e.AlertDays = 5;
        e.Title = QString::fromUtf8(titulo);
        e.Description = QString::fromUtf8(descricao);
        return e;
    }
    // Starts the calendar with "Sim" as the program's own start or "Não" as the menu does. The
    // flag goes back to "Não" afterwards, so windows opened later in the test run as from the
    // menu.
    void inicia(const char* inicio) {
        g().agenda_inicio = QString::fromUtf8(inicio);
        office::inicia_agenda();
        g().agenda_inicio = QStringLiteral("Não");
    }
    test::RecordingDesktop m_desktop;
};

TEST_F(AgendaJanelasTest, StartWithoutFilesWritesThemSilentlyAndShowsNothing) {
    inicia("Sim");
    EXPECT_TRUE(test::dialogs().messages.empty());
    // The exact sizes pin the layout of both files as a first start writes them. A change to the
    // stored format shows up here.
    EXPECT_EQ(QFileInfo(appPath("Options.dat")).size(), 177);
    EXPECT_EQ(QFileInfo(appPath("Events.dat")).size(), 24);
    EXPECT_FALSE(ui::Forms::isOpen("frm"));
    EXPECT_FALSE(ui::Forms::isOpen("fAlert"));
    // Events.dat lost: told once, then rebuilt.
    QFile::remove(appPath("Events.dat"));
    // Options.dat is still there, so this is not a first start, when both files are missing and
    // are written without a word.
    inicia("Sim");
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Não há nenhum evento nesse calendário."));
    // Emptied so that the next check speaks only of the third start, which must find the rebuilt
    // file and say nothing.
    test::dialogs().clear();
    inicia("Sim");
    EXPECT_TRUE(test::dialogs().messages.empty());
}

TEST_F(AgendaJanelasTest, DueEventsShowTheAlertWindowThatPagesThroughThem) {
    // The blank entry must not reach the alert: three events are stored and two are shown, in
    // stored order, with tomorrow's before today's.
    grava_eventos({EmptyEvent(), alerta(1, "Reunião", "Sala 2"), alerta(0, "Entrega", "Doca")});
    inicia("Sim");
    auto* a = ui::Forms::find("fAlert") ? qobject_cast<fAlert*>(ui::Forms::find("fAlert")) : nullptr;
    ASSERT_NE(a, nullptr);
    // An ASSERT, because the labels are indexed by event below and a shorter list would be read
    // past its end.
    ASSERT_EQ(a->cboTitle->count(), 2);
    EXPECT_EQ(a->lblEvents->text(), QStringLiteral("2 event(s)"));
    EXPECT_EQ(a->lblDes[0]->text(), QStringLiteral("Amanhã.\n\nSala 2"));
    EXPECT_EQ(a->pilha->currentIndex(), 0);
    // Choosing a title turns the page: entry n of the box belongs to label n in the stack.
    a->cboTitle->setCurrentIndex(1);
    EXPECT_EQ(a->pilha->currentWidget(), a->lblDes[1]);
    EXPECT_TRUE(a->lblDes[1]->text().startsWith(QStringLiteral("Hoje.")));

    // "Voltar" records the check and opens nothing.
    a->cmdEnd->click();
    EXPECT_TRUE(m_desktop.settings.count(kLA));
    EXPECT_FALSE(ui::Forms::isOpen("frm"));

    // From the menu the alert shows again; "Confirmar" opens the month window.
    inicia("Não");
    // Looked up again because the first alert window was closed; the old pointer must not be used
    // any more.
    a = qobject_cast<fAlert*>(ui::Forms::find("fAlert"));
    ASSERT_NE(a, nullptr);
    a->cmdClose->click();
    EXPECT_TRUE(ui::Forms::isOpen("frm"));
}

TEST_F(AgendaJanelasTest, MenuStartAsksTheQuitQuestionThenOpensTheMonth) {
    inicia("Sim");
    // Only this copy and the file get the new options. agenda() keeps the old ones, so the
    // question further down shows that the start reads the options from disk.
    AgendaState s = agenda();
    s.Options.AskQuit = true;
    s.Options.CheckTwice = false;
    ASSERT_TRUE(SaveAgenda(s, g().caminho_app, 1));
    // Records a check made just now. With CheckTwice off, the next start finds today's check
    // already done and so asks its question.
    m_desktop.settings[kLA] = texto_data_hora(QDateTime::currentDateTime());
    // Queued before the start because the question is asked during it. "No" leads on to the month
    // window.
    test::dialogs().answers.push_back(ui::vbNo);
    inicia("Não");
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Para a verificação dos eventos?"));
    auto* m = qobject_cast<frm*>(ui::Forms::find("frm"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->caption(), QStringLiteral("Agenda Orvaltado"));
    const QDate hoje = QDate::currentDate();
    // Months count from 1 and the list of names from 0, hence the minus one: March, month 3, is
    // entry 2.
    EXPECT_EQ(m->month_year->text(), nomes_meses()[hoje.month() - 1] + " " + QString::number(hoje.year()));
}

TEST_F(AgendaJanelasTest, MonthWindowBoxesNavigationAndSaveOnClose) {
    // Falls on day 31 of every month, so it cannot show in the February used first and appears
    // only once March is drawn.
    AgendaEvent mensal;
    mensal.Day = 31;
    mensal.Monthly = true;
    mensal.Title = "fim";
    AgendaEvent quinta;
    quinta.ByDOW = true;
    // Days of the week count from Sunday as 1, so 5 is Thursday.
    quinta.DOW = 5;
    quinta.Weekly = true;
    quinta.Title = "feira";
    grava_eventos({EmptyEvent(), mensal, quinta});
    inicia("Sim");
    agenda().ShownMonth = 2;
    agenda().ShownYear = 2015;   // 28 days, starts on a Sunday
    ui::Forms::show("frm");
    auto* m = qobject_cast<frm*>(ui::Forms::find("frm"));
    ASSERT_NE(m, nullptr);
    m->ShowNewMonth();
    EXPECT_EQ(m->day[0]->property("Tag").toString(), "1");
    EXPECT_EQ(m->day[27]->property("Tag").toString(), "28");
    // Tag 0 marks a box outside the month. February 2015 fills boxes 0 to 27, so box 28 is the
    // first one left over.
    EXPECT_EQ(m->day[28]->property("Tag").toString(), "0");
    EXPECT_EQ(m->day[4]->text(), QStringLiteral("05\nfeira"));   // Thursday 5 Feb
    EXPECT_EQ(m->month_year->text(), QStringLiteral("Fevereiro 2015"));

    m->cmdNext->click();   // March 2015: starts on a Sunday, 31 days
    EXPECT_EQ(agenda().ShownMonth, 3);
    EXPECT_EQ(m->day[30]->text(), QStringLiteral("31\nfim"));
    // The last month the calendar can show: "next" must stay there, without a message and without
    // moving on to year 10000.
    agenda().ShownMonth = 12;
    agenda().ShownYear = 9999;
    m->cmdNext->click();
    EXPECT_EQ(agenda().ShownMonth, 12);
    EXPECT_TRUE(test::dialogs().messages.empty());

    // A discarded edit is not saved; a kept one is, at close.
    agenda().Options.AskQuit = true;
    // The options were changed directly and not through a window, so the flags that mark them as
    // unsaved have to be set by hand.
    agenda().SavePending = agenda().OptionsChanged = true;
    test::dialogs().answers.push_back(ui::vbYes);
    m->limpa(3);   // "Não Salvar Opções"
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Não salvar as opções do sistema?"));
    EXPECT_EQ(test::dialogs().messages.back().title, QStringLiteral("Confirmation"));
    // Discarding brings back the stored value: AskQuit, set to true a moment ago, is false again.
    EXPECT_FALSE(agenda().Options.AskQuit);
    AgendaEvent novo = EmptyEvent();
    novo.Title = "novo";
    agenda().EventList.append(novo);
    agenda().SavePending = agenda().EventsChanged = true;
    // Removes the record left by earlier steps, so that finding it after Unload proves that
    // closing wrote it.
    m_desktop.settings.erase(kLA);
    m->Unload();
    EXPECT_TRUE(m_desktop.settings.count(kLA));
    QFile f(appPath("Events.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The three events stored at the start plus "novo". The blank entry counts too.
    EXPECT_EQ(GetEvents(f.readAll()).size(), 4);
}

// The event manager and its wizard, open beside the month window, close with
// it; what the manager changed is stored with the month window's changes.
TEST_F(AgendaJanelasTest, ManagerAndWizardCloseWithTheMonthWindow) {
    // Both lie beyond the five days of warning, so the start opens no alert. There is no blank
    // entry, so list rows match stored positions: row 0 is "primeiro", row 1 is "segundo".
    grava_eventos({alerta(40, "primeiro"), alerta(50, "segundo")});
    inicia("Sim");
    ui::Forms::show("frm");
    auto* m = qobject_cast<frm*>(ui::Forms::find("frm"));
    ASSERT_NE(m, nullptr);
    m->mnuManage->trigger();
    auto* z = qobject_cast<fZEdit*>(ui::Forms::find("fZEdit"));
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->lstEvents->count(), 2);
    z->lstEvents->setCurrentRow(1);
    z->cmdMoveUp->click();
    // The wizard is opened and left unfinished, to be closed together with the others.
    z->cmdAdd->click();
    ASSERT_TRUE(ui::Forms::isOpen("fNew"));

    m->mnuExit->trigger();
    EXPECT_FALSE(ui::Forms::isOpen("frm"));
    EXPECT_FALSE(ui::Forms::isOpen("fZEdit"));
    EXPECT_FALSE(ui::Forms::isOpen("fNew"));
    QFile f(appPath("Events.dat"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<AgendaEvent> gravados = GetEvents(f.readAll());
    // Still two events: the unfinished wizard added nothing, while the move made in the manager
    // was kept.
    ASSERT_EQ(gravados.size(), 2);
    EXPECT_TRUE(gravados[0].Title.endsWith(QStringLiteral("segundo"))) << gravados[0].Title.toStdString();
    EXPECT_TRUE(gravados[1].Title.endsWith(QStringLiteral("primeiro"))) << gravados[1].Title.toStdString();
}

TEST_F(AgendaJanelasTest, ChooserReadsAllFourDigitsAndConfirmsTheMonth) {
    inicia("Sim");
    // Set before the chooser opens, because it takes its starting month and year from here.
    agenda().ShownMonth = 1;
    agenda().ShownYear = 2024;
    ui::Forms::show("frm");
    ui::Forms::show("fChange");
    auto* c = qobject_cast<fChange*>(ui::Forms::find("fChange"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->lblYD->text(), QStringLiteral("Janeiro 2024"));
    // One scroll bar per digit of the year: in 2024 the second digit is 0.
    EXPECT_EQ(c->vsbYear[1]->value(), 0);
    for (QScrollBar* b : c->vsbYear) b->setValue(9);
    // The month bar counts from 0, so 11 is December.
    c->hsbMonth->setValue(11);
    EXPECT_EQ(c->lblYD->text(), QStringLiteral("Dezembro 9999"));
    c->cmdOK->click();
    EXPECT_EQ(agenda().ShownYear, 9999);
    EXPECT_EQ(agenda().ShownMonth, 12);
    auto* m = qobject_cast<frm*>(ui::Forms::find("frm"));
    // Confirming changes the shared state and also redraws the month window that was already open.
    EXPECT_EQ(m->month_year->text(), QStringLiteral("Dezembro 9999"));
}

// A day box shows an event's time whole and cuts a title longer than the
// box at its right with "…"; a title that fits shows whole, and a wider box
// shows more of the long one.
TEST_F(AgendaJanelasTest, DayBoxKeepsTheTimeAndCutsALongTitleAtItsRight) {
    auto evento = [](int dia, const char* titulo) {
        AgendaEvent e = EmptyEvent();
        e.Day = int16_t(dia);
        e.Month = 3;
        e.Year = 2024;
        e.Once = true;
        e.Title = QString::fromUtf8(titulo);
        return e;
    };
    // Two blanks separate the time from the title. The text must be too long for a box in the
    // 700-pixel window, but fit in the widest one below.
    const QString longo = QStringLiteral("14:30  Visita cliente METALÚRGICA SÃO JORGE LTDA - levar catálogo");
    grava_eventos({EmptyEvent(), evento(14, longo.toUtf8().constData()), evento(15, "09:00  Banco")});
    inicia("Sim");
    agenda().ShownMonth = 3;
    agenda().ShownYear = 2024;
    ui::Forms::show("frm");
    auto* m = qobject_cast<frm*>(ui::Forms::find("frm"));
    ASSERT_NE(m, nullptr);
    m->showNormal();
    // The cut depends on pixels, so the window gets a fixed size, and the events are processed to
    // let the layout take it before the month is drawn.
    m->resize(700, 500);
    QCoreApplication::processEvents();
    m->ShowNewMonth();
    // Finds a box by its Tag and not by its index: March 2024 begins on a Friday, so day 14 is not
    // in box 13 as it would be in a month that begins on a Sunday.
    auto caixa = [m](int dia) -> QLabel* {
        for (QLabel* l : m->day)
            if (l->property("Tag").toString() == QString::number(dia)) return l;
        return nullptr;
    };
    QLabel* l = caixa(14);
    ASSERT_NE(l, nullptr);
    // The first line of a box is the day number; the event follows on the second.
    auto linhas = [](QLabel* l) { return l->text().split(QLatin1Char('\n')); };
    ASSERT_EQ(linhas(l).size(), 2);
    EXPECT_EQ(linhas(l)[0], QStringLiteral("14"));
    const QString cortada = linhas(l)[1];
    EXPECT_TRUE(cortada.startsWith(QStringLiteral("14:30  Visita"))) << cortada.toStdString();
    EXPECT_TRUE(cortada.endsWith(QStringLiteral("…"))) << cortada.toStdString();
    // Measured with the label's own font and against its inner area, so the text, "…" included,
    // really fits between the margins.
    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(cortada), l->contentsRect().width());
    EXPECT_EQ(linhas(caixa(15)), QStringList({QStringLiteral("15"), QStringLiteral("09:00  Banco")}));

    // Wider, the box shows more of the title; as wide as it needs, all of it.
    m->resize(1300, 500);
    QCoreApplication::processEvents();
    // No call to ShowNewMonth this time: the box must refill itself when the window is resized,
    // starting from the full title and not from the text already cut.
    EXPECT_GT(linhas(l)[1].size(), cortada.size());
    m->resize(4000, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(linhas(l)[1], longo);
}

// An event confirmed in a wizard, and a change confirmed in the manager, is
// in Events.dat at once, the month window still open: a process killed or a
// display lost then (nothing more runs) keeps it.
TEST_F(AgendaJanelasTest, EventConfirmedIsStoredAtOnceWithTheMonthWindowOpen) {
    grava_eventos({alerta(40, "primeiro")});
    inicia("Sim");
    ui::Forms::show("frm");
    auto* m = qobject_cast<frm*>(ui::Forms::find("frm"));
    ASSERT_NE(m, nullptr);
    // Opens the file anew on each call and ignores agenda(), so it tells what would remain if the
    // program ended at that moment.
    auto gravados = [this] {
        QFile f(appPath("Events.dat"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList titulos;
        for (const AgendaEvent& e : GetEvents(f.readAll())) titulos << e.Title;
        return titulos;
    };
    m->mnuManage->trigger();
    auto* z = qobject_cast<fZEdit*>(ui::Forms::find("fZEdit"));
    ASSERT_NE(z, nullptr);
    QTest::mouseClick(z->cmdAdd, Qt::LeftButton);
    auto* w = qobject_cast<fNew*>(ui::Forms::find("fNew"));
    ASSERT_NE(w, nullptr);
    w->show();
    // Real mouse and key events need the window on screen, so the test waits for it and stops here
    // if it doesn't appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    test::digita(w->txtTitle, QStringLiteral("Banco"), test::Depois::Fica);
    test::digita(w->txtDes, QStringLiteral("boleto"), test::Depois::Fica);
    // Clicks through the pages until the wizard closes. isOpen is asked before each click because
    // the window is gone after the last one, and the limit keeps a wizard that refuses a page from
    // looping for ever.
    for (int i = 0; i < 5 && ui::Forms::isOpen("fNew"); ++i) {
        QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(ui::Forms::isOpen("fNew"));
    ASSERT_TRUE(ui::Forms::isOpen("frm"));
    // No time was filled in, so the title is stored with "__:__" and two blanks in front of it.
    EXPECT_EQ(gravados(), (QStringList{alerta(40, "primeiro").Title, QStringLiteral("__:__  Banco")}));
    // The list was written at confirmation, so nothing is left pending for the month window to
    // save.
    EXPECT_FALSE(agenda().EventsChanged);

    // A removal confirmed in the manager, too.
    z->lstEvents->setCurrentRow(0);
    // The answer must be waiting before the click, since the removal asks first. Row 0 is
    // "primeiro", so only the event from the wizard remains.
    test::dialogs().answers.push_back(ui::vbYes);
    QTest::mouseClick(z->cmdRemove, Qt::LeftButton);
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("__:__  Banco")}));

    // The edit wizard's "Concluir".
    ui::Forms::show("fEdit");
    auto* e = qobject_cast<fEdit*>(ui::Forms::find("fEdit"));
    ASSERT_NE(e, nullptr);
    e->lstEvents->setCurrentRow(0);
    // Typing adds to the text loaded from the event, so the field is emptied first. This also
    // removes the "__:__" in front, which is why the stored title is plain "Banco 2".
    e->txtTitle->clear();
    test::digita(e->txtTitle, QStringLiteral("Banco 2"), test::Depois::Fica);
    // Same bounded loop as for the new-event wizard, with room for one more page.
    for (int i = 0; i < 6 && ui::Forms::isOpen("fEdit"); ++i) {
        QTest::mouseClick(e->cmdNext, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(ui::Forms::isOpen("fEdit"));
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("Banco 2")}));
}

} // namespace
