// Ending the program at a counter terminal, on a real X server without a
// window manager (no close box around the main window, no menu item that
// ends the program): Alt+F4, made by the X server (cliques_x.h), is
// answered as the main window's close box, through the program's one
// shut-down: each open window closes as closing it does (the agenda's month
// window stores its events) and the main window goes.
// Run under xvfb-run with QT_QPA_PLATFORM=xcb (ctest's test_app_tela_*).
#include <gtest/gtest.h>
#include <QFile>
#include <vector>

#include "core/banco.h"
#include "entrada_tela.h"
#include "office/agenda.h"
#include "office/frm.h"
#include "office/regras/agenda_dados.h"
#include "office/regras/agenda_lista.h"

using namespace orv;

namespace {

using test::EntradaNaTela;

class AltF4SemGerenciador : public EntradaNaTela, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        EntradaNaTela::SetUp();
        // The end is recorded instead of ending the test's process.
        core::define_encerramento([this](int codigo) { encerramentos.push_back(codigo); });
    }
    void TearDown() override {
        core::define_encerramento({});
        EntradaNaTela::TearDown();
    }
    std::vector<int> encerramentos;
};

TEST_P(AltF4SemGerenciador, FechaComoACaixaDeFecharDaPrincipal) {
    g().agenda_inicio = QStringLiteral("Sim");
    office::inicia_agenda();
    g().agenda_inicio = QStringLiteral("Não");
    ui::Forms::show(QStringLiteral("frm"));
    auto* mes = qobject_cast<office::frm*>(ui::Forms::find(QStringLiteral("frm")));
    ASSERT_NE(mes, nullptr);
    office::AgendaEvent e = office::EmptyEvent();
    e.Title = QStringLiteral("Inventario");
    e.Once = true;
    e.Day = 5;
    e.Month = 3;
    e.Year = 2026;
    office::AppendEvent(office::agenda(), e);   // as "Novo" leaves it, not stored yet
    test::espera_ativa(principal);
    if (QString::fromLatin1(GetParam()) == QLatin1String("numa_janela_filha")) {
        ASSERT_TRUE(mes->isActiveWindow());
        mes->setFocus();
    }
    test::teclas_x({QStringLiteral("F4")}, {QStringLiteral("Alt_L")});
    for (int i = 0; i < 20 && ui::Forms::isOpen(QStringLiteral("MDIForm1")) && encerramentos.empty(); ++i) test::assenta();
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frm")));
    EXPECT_TRUE(!ui::Forms::isOpen(QStringLiteral("MDIForm1")) || !encerramentos.empty()) << "the program did not end";
    QFile f(QDir(g().caminho_app).filePath(QStringLiteral("Events.dat")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    bool achou = false;
    for (const office::AgendaEvent& e : office::GetEvents(f.readAll())) achou = achou || e.Title.contains(QStringLiteral("Inventario"));
    EXPECT_TRUE(achou) << "the event typed was stored by the closing";
}

INSTANTIATE_TEST_SUITE_P(Tela, AltF4SemGerenciador, ::testing::Values("na_principal", "numa_janela_filha"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
