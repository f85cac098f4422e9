// The date picker, the About box, the map search and dialling.
#include <gtest/gtest.h>
#include "support/impressao_qt.h"
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/avisos.h"
#include "core/frmsobre.h"
#include "core/mapa.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/basico.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"

using namespace orv;
using namespace orv::core;

namespace {

// Runs each dialog against a recording desktop, so that addresses that would open outside the
// program are read back from the calls kept in mesa. A modal form is worked by the handler stored
// under its name in onModal, which acts on the shown window and then returns. Global state, forms,
// handlers and the desktop pointer are shared between tests, so the fixture resets them before a
// test and clears up after it.
class DialogosTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEstado();
        test::dialogs().clear();
        test::dialogs().onModal.clear();
        desktop::setDesktop(&mesa);
        // A fixed login date far from the computer's own lets a test tell a cancelled picker
        // (07/03/2011) from one confirmed untouched (today).
        g().data_hoje = QDate(2011, 3, 7);
    }
    void TearDown() override {
        test::dialogs().onModal.clear();
        // The forms go and the pending events run while mesa is still installed, so whatever they
        // trigger still finds a desktop.
        ui::Forms::unloadAll();
        QCoreApplication::processEvents();
        // mesa is a member and dies with the fixture; the global pointer has to let go of it
        // first.
        desktop::setDesktop(nullptr);
    }
    // Keeps the order of the calls, so a comparison with a list also checks which click came
    // first. Calls of other methods, such as saved settings, are passed over.
    QStringList enderecos() const {
        QStringList r;
        for (const auto& c : mesa.calls)
            if (c.method == QLatin1String("openUrl")) r << c.args.value(0);
        return r;
    }
    test::RecordingDesktop mesa;
};

TEST_F(DialogosTest, SelecionaData) {
    // A reference to the stored handler: each assignment below changes what the next
    // seleciona_data() meets.
    auto& modal = test::dialogs().onModal[QStringLiteral("frmcalenderdata")];

    // Confirming without touching the calendar: the computer's date.
    modal = [](QWidget* w) {
        auto* f = static_cast<frmcalenderdata*>(w);
        f->asFlatCommand1->click();
        return 0;
    };
    EXPECT_EQ(seleciona_data(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    modal = [](QWidget* w) {
        auto* f = static_cast<frmcalenderdata*>(w);
        f->MonthView1->setSelectedDate(QDate(2012, 12, 25));
        f->asFlatCommand1->click();
        return 0;
    };
    EXPECT_EQ(seleciona_data(), QStringLiteral("25/12/2012"));

    // A double click (or Enter) on a date takes it at once.
    modal = [](QWidget* w) {
        auto* f = static_cast<frmcalenderdata*>(w);
        // The signal is emitted directly and no button follows, so the date must be taken by the
        // activation alone.
        emit f->MonthView1->activated(QDate(2010, 1, 2));
        return 0;
    };
    EXPECT_EQ(seleciona_data(), QStringLiteral("02/01/2010"));

    // "Sair" and the close box give the login date.
    modal = [](QWidget* w) {
        static_cast<frmcalenderdata*>(w)->asFlatCommand2->click();
        return 0;
    };
    EXPECT_EQ(seleciona_data(), QStringLiteral("07/03/2011"));
    modal = [](QWidget* w) {
        // A date is picked here but not confirmed; the close box drops it and the login date comes
        // back, not 25/12/2012.
        static_cast<frmcalenderdata*>(w)->MonthView1->setSelectedDate(QDate(2012, 12, 25));
        w->close();
        return 0;
    };
    EXPECT_EQ(seleciona_data(), QStringLiteral("07/03/2011"));
    // With no handler nobody answers the picker, which counts as a cancel.
    modal = nullptr;
    EXPECT_EQ(seleciona_data(), QStringLiteral("07/03/2011"));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmcalenderdata")), nullptr);
}

TEST_F(DialogosTest, SobreFechaSozinhoAposImpressao) {
    for (const bool fechar : {true, false}) {
        // The form is loaded before the notice goes out, since it has to exist to receive it;
        // showing comes afterwards.
        ASSERT_NE(ui::Forms::get(QStringLiteral("frmsobre")), nullptr);
        if (fechar) avisa(Assunto::Impressao);
        bool aberto = false;
        test::dialogs().onModal[QStringLiteral("frmsobre")] = [&aberto](QWidget*) {
            aberto = ui::Forms::find(QStringLiteral("frmsobre")) != nullptr;
            return 0;
        };
        ui::Forms::show(QStringLiteral("frmsobre"), true);
        // With the notice sent (fechar true) the form must be gone; without it the form must still
        // be open.
        EXPECT_EQ(aberto, !fechar);
        ui::Forms::unload(QStringLiteral("frmsobre"));
        QCoreApplication::processEvents();
    }
}

// Shown from the menu it stays until closed; Escape closes it (a screen
// without a window manager gives it no close box).
TEST_F(DialogosTest, SobreFechaComEscape) {
    bool fechou = false;
    test::dialogs().onModal[QStringLiteral("frmsobre")] = [&fechou](QWidget* w) {
        w->activateWindow();
        // Activation arrives through the event loop, so it is awaited before the key is sent.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Looked up inside the handler, before the modal show returns, so only the key can have
        // closed the form.
        fechou = ui::Forms::find(QStringLiteral("frmsobre")) == nullptr;
        return 0;
    };
    ui::Forms::show(QStringLiteral("frmsobre"), true);
    EXPECT_TRUE(fechou);
}

TEST_F(DialogosTest, SobreLinks) {
    auto* f = ui::Forms::get<frmsobre>(QStringLiteral("frmsobre"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->caption(), frmsobre::dado(QStringLiteral("Empresa")));
    f->Label1_Click();
    f->Label6_Click();
    f->Label7_Click();
    f->Label3_Click();
    // The expected number keeps digits only, as the tel: address carries no brackets, blanks or
    // dashes.
    const QString fone = frmsobre::dado(QStringLiteral("Fone1")).remove(QRegularExpression(QStringLiteral("\\D")));
    EXPECT_EQ(enderecos(), (QStringList{QStringLiteral("http://") + frmsobre::dado(QStringLiteral("Site")),
                                        QStringLiteral("mailto:") + frmsobre::dado(QStringLiteral("Email1")),
                                        QStringLiteral("mailto:") + frmsobre::dado(QStringLiteral("Email2")),
                                        QStringLiteral("tel:") + fone}));
    // The maker's data come from the settings when present.
    mesa.SaveSetting(QStringLiteral("Orvalta"), QStringLiteral("Sobre"), QStringLiteral("Site"),
                     QStringLiteral("https://exemplo.com.br"));
    mesa.calls.clear();
    f->Label1_Click();
    EXPECT_EQ(enderecos(), QStringList{QStringLiteral("https://exemplo.com.br")});
}

TEST_F(DialogosTest, AbreMapa) {
    // The base already ends in a blank and each search text starts with another, hence the two
    // blanks after "q=" in the full address.
    const QString base = QStringLiteral("https://maps.google.com/maps?f=q&hi=pt-br&q= ");
    // A filled postal code is searched alone: street, city and state are left out of the address.
    EXPECT_TRUE(abre_mapa(QStringLiteral("01310-100"), QStringLiteral("Av. Paulista, 1000"), QStringLiteral("São Paulo"),
                          QStringLiteral("SP"), QStringLiteral(" "))
                    .isEmpty());
    // A code holding only the mask's dash counts as blank, so the address is used. The two blanks
    // after "SP" are the separator and the last argument, itself a blank.
    abre_mapa(QStringLiteral(" - "), QStringLiteral("Rua A, 10"), QStringLiteral("Campinas"), QStringLiteral("SP"),
              QStringLiteral(" "));
    abre_mapa(QStringLiteral("   "), QStringLiteral("Rua B"), QStringLiteral("Santos"), QStringLiteral("SP"),
              QStringLiteral(" "));
    EXPECT_EQ(enderecos(), (QStringList{base + QStringLiteral(" cep 01310-100"),
                                        base + QStringLiteral(" Rua A, 10 Campinas SP  "),
                                        base + QStringLiteral(" Rua B Santos SP  ")}));
    // The service is a setting.
    mesa.SaveSetting(QStringLiteral("Orvalta"), QStringLiteral("Mapa"), QStringLiteral("Servico"),
                     QStringLiteral("https://mapas.exemplo"));
    mesa.calls.clear();
    abre_mapa(QStringLiteral("13000-000"), {}, {}, {}, {});
    // The setting replaces only the part before "/maps"; the query stays the same.
    EXPECT_EQ(enderecos(), QStringList{QStringLiteral("https://mapas.exemplo/maps?f=q&hi=pt-br&q=  cep 13000-000")});
}

TEST_F(DialogosTest, DiscaTelefone) {
    disca_telefone(QStringLiteral("(11) 3333-4444"), QStringLiteral("ACME"), QStringLiteral("José"),
                   QStringLiteral("Telefone Principal"));
    // A blank number is passed over silently: no call and no message.
    disca_telefone(QStringLiteral("  "), {}, {}, {});
    EXPECT_EQ(enderecos(), QStringList{QStringLiteral("tel:1133334444")});
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_FALSE(ui::cursor_esta_ocupado());

    // Not blank, yet no digit is left once the brackets are removed, so this one is reported.
    disca_telefone(QStringLiteral("()"), {}, {}, {});
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Error dialing number : The phone number is not valid."));

    // The desktop now answers that the address could not be opened; the number itself is valid, so
    // the other message appears.
    mesa.answer = false;
    disca_telefone(QStringLiteral("1133334444"), {}, {}, {});
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Error dialing number : No Windows Telephony dialing application is running and none "
                             "could be started."));
    EXPECT_EQ(test::dialogs().messages.back().style, ui::vbOKOnly);
    EXPECT_EQ(test::dialogs().messages.back().title, QString::fromLatin1(ui::kAppTitle));
    // The busy cursor must be released on the failing path too.
    EXPECT_FALSE(ui::cursor_esta_ocupado());
}

} // namespace
