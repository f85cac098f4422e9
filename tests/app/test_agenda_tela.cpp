// The agenda at the keyboard, on a real X server without a window manager
// (cliques_x.h): opened from the menu on a day with events, its reminder
// "Eventos" comes up; the agenda's F2 ("Novo") opens the new-event window
// at the first press, whether typed over the reminder (which is then
// confirmed: the month window opens under the new event) or after the
// reminder's "Confirmar" was pressed by Enter.
// Run under xvfb-run with QT_QPA_PLATFORM=xcb (ctest's test_app_tela_*).
#include <gtest/gtest.h>
#include <QApplication>
#include <QDate>

#include "entrada_tela.h"
#include "office/falert.h"
#include "office/regras/agenda_dados.h"

using namespace orv;

namespace {

using test::EntradaNaTela;

class AgendaComEventos : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {};

TEST_P(AgendaComEventos, PrimeiroF2AbreONovoEvento) {
    {
        office::AgendaState s;
        office::AgendaEvent e;
        const QDate hoje = QDate::currentDate();
        e.Day = int16_t(hoje.day());
        e.Month = int16_t(hoje.month());
        e.Year = hoje.year();
        e.Once = true;
        e.Alert = true;
        e.AlertDays = 5;
        e.Title = QStringLiteral("Entrega");
        s.EventList = {office::EmptyEvent(), e};
        ASSERT_TRUE(office::SaveAgenda(s, g().caminho_app, 0));
    }
    principal->clica(QStringLiteral("mnagenda"));
    test::assenta();
    auto* lembrete = qobject_cast<office::fAlert*>(ui::Forms::find(QStringLiteral("fAlert")));
    ASSERT_NE(lembrete, nullptr) << "the reminder";
    test::espera_ativa(lembrete);
    if (QString::fromLatin1(GetParam()) == QLatin1String("confirmar_por_enter")) {
        lembrete->cmdClose->setFocus();
        test::teclas_x({QStringLiteral("Return")});
        ASSERT_NE(ui::Forms::find(QStringLiteral("frm")), nullptr) << "the month window";
    }
    bool aberta = false, ativa = false;
    test::dialogs().onModal[QStringLiteral("fNewMODULO")] = [&](QWidget* w) {
        aberta = true;
        test::espera_ativa(w);
        ativa = QApplication::activeWindow() == w->window();
        return 0;
    };
    test::teclas_x({QStringLiteral("F2")});
    EXPECT_TRUE(aberta) << "the first F2 opens the new event";
    EXPECT_TRUE(ativa) << "with the keyboard";
    EXPECT_EQ(ui::Forms::find(QStringLiteral("fAlert")), nullptr);
    EXPECT_NE(ui::Forms::find(QStringLiteral("frm")), nullptr) << "the month window";
}

INSTANTIATE_TEST_SUITE_P(Tela, AgendaComEventos, ::testing::Values("f2_no_lembrete", "confirmar_por_enter"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
