// Every window of the program closes by a key: each registered window (and
// each one that opens only on its argument) opened as the program opens it,
// shown and active, closes when Escape is pressed where the keyboard is, as
// its close box would close it. A screen without a window manager draws no
// close box around a window of its own, and a counter terminal may have no
// mouse; a new window that keeps Escape to itself without closing fails
// here. The main window is left open by Escape.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include "core/estado.h"
#include "platform/report/preview.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/form.h"
#include "shell/mdiform1.h"
#include "shell/menu_principal.h"
#include "sonda_loja.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

class JanelaFechaComTecla : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        principal = test::principal_da_sonda();
        ASSERT_NE(principal, nullptr);
    }

    // Escape pressed where the keyboard is in `w` (shown and made active),
    // the events settled; answers whether `w` closed. A window that closes
    // itself before it is active (the call window) sets `sozinha`.
    static bool escape_fecha(ui::Form* w, bool* sozinha = nullptr) {
        QPointer<ui::Form> guarda(w);
        // A window may close and go away while it is being activated (its
        // activation unloads it): the wait watches it through a guard.
        QPointer<QWidget> janela(w->window());
        janela->activateWindow();
        bool ativa = false;
        for (QDeadlineTimer fim(2000); janela && !(ativa = janela->isActiveWindow()) && !fim.hasExpired();)
            QTest::qWait(10);
        test::assenta();
        if (!guarda || !guarda->isVisible()) {
            if (sozinha) *sozinha = true;
            return true;
        }
        EXPECT_TRUE(ativa);
        test::tecla(w, Qt::Key_Escape);
        test::assenta();
        return !guarda || !ui::Forms::openForms().contains(guarda.data()) || !guarda->isVisible();
    }

    shell::MDIForm1* principal = nullptr;
};

class CadaJanelaFechaComEscape : public JanelaFechaComTecla, public ::testing::WithParamInterface<QString> {};


TEST_P(CadaJanelaFechaComEscape, EscapeFechaComoACaixaDeFechar) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EscapeFechaComoACaixaDeFechar");
    const QString nome = GetParam();
    if (nome == QLatin1String("FRMABERTURA")) g().conexao.execute(QStringLiteral("UPDATE fechamentos SET ABERTO = 0"));
    const shell::ComandoMenu* comando = test::comando_de(nome);
    ui::Form* f = test::carrega_janela(nome);
    ASSERT_NE(f, nullptr) << "a janela não carregou";
    const ui::Abertura abertura =
        comando ? comando->abertura : (f->isMdiChild() ? ui::Abertura::Filha : ui::Abertura::Modal);
    bool vista = false, fechou = false, sozinha = false;
    if (abertura == ui::Abertura::Modal)
        test::dialogs().onModal[f->objectName()] = [&](QWidget* w) {
            auto* aberta = qobject_cast<ui::Form*>(w);
            if (!aberta || vista) return 0;
            vista = true;
            fechou = escape_fecha(aberta, &sozinha);
            return 0;
        };
    QPointer<ui::Form> guarda(f);
    if (comando) principal->clica(QString::fromUtf8(comando->item));
    else ui::abre_janela(nome, abertura);
    test::assenta();
    if (abertura != ui::Abertura::Modal) {
        if (!guarda || !guarda->isVisible()) GTEST_SKIP() << "a janela fecha sozinha ao abrir";
        vista = true;
        fechou = escape_fecha(f, &sozinha);
    }
    if (!vista || sozinha) GTEST_SKIP() << "a janela fecha sozinha ao abrir";
    EXPECT_TRUE(fechou) << nome.toStdString() << ": Escape não fechou a janela";
}

INSTANTIATE_TEST_SUITE_P(Registradas, CadaJanelaFechaComEscape, ::testing::ValuesIn([] {
                             std::vector<QString> r;
                             for (const QString& n : ui::Forms::registeredNames() + test::janelas_com_argumento())
                                 if (n != QLatin1String("MDIForm1")) r.push_back(n);
                             return r;
                         }()),
                         [](const ::testing::TestParamInfo<QString>& i) {
                             QString n = i.param;
                             n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return n.toStdString() + "_" + std::to_string(i.index);
                         });

// The report preview (opened by whoever ran the report, on its document)
// closes by Escape; the main window stays open on Escape.
TEST_F(JanelaFechaComTecla, VisualizacaoPrincipalELista) {
    bool fechou = false;
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* w) {
        fechou = escape_fecha(qobject_cast<ui::Form*>(w));
        return 0;
    };
    report::Document doc;
    doc.pages.append(report::Page());
    report::VisualizarRelatorio::mostra(doc, QStringLiteral("Relatório"));
    EXPECT_TRUE(fechou) << "Escape não fechou a visualização";

    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal));
    QTest::keyClick(principal, Qt::Key_Escape);
    test::assenta();
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("MDIForm1")));
    EXPECT_TRUE(principal->isVisible());
}

} // namespace
