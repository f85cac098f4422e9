// The document lists' toolbars pressed as with the mouse: "Filtro", then the
// filter toolbar's "Confirmar". Each button acts once its click is over, so
// that no toolbar is hidden inside its own button's click (the quick click
// that follows, on the toolbar shown in its place, would go unanswered).
#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QToolBar>

#include "core/janela_documentos.h"
#include "platform/ui/basico.h"
#include "platform/ui/form.h"
#include "purchases/frmcompra.h"
#include "quotations/frmorcam.h"
#include "stock/frmmovimento.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

class BarrasDocumentosTest : public test::DataFolderTest {};

TEST_F(BarrasDocumentosTest, FiltroEConfirmarPelosBotoesDasBarras) {
    const struct {
        const char* janela;
        int filtro;   // "Filtro" on the list's toolbar
    } casos[] = {
        {"frmcompra", purchases::frmcompra::BtFiltro},
        {"FRMMOVIMENTO", stock::FRMMOVIMENTO::BtFiltro},
        {"frmORCAM", quotations::frmORCAM::BtFiltro},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.janela);
        auto* w = ui::Forms::get<core::JanelaDocumentos>(QString::fromLatin1(k.janela));
        ASSERT_NE(w, nullptr);
        w->show();
        QAction* filtro = w->botao(w->tlb, k.filtro);
        ASSERT_NE(filtro, nullptr);
        ASSERT_EQ(filtro->text(), QStringLiteral("Filtro"));
        filtro->trigger();
        EXPECT_FALSE(w->tlb->isHidden()) << "the toolbar stays while its button's click is handled";
        EXPECT_TRUE(w->FrmFiltro->isHidden());
        ui::processa_eventos();
        ASSERT_FALSE(w->FrmFiltro->isHidden());
        EXPECT_TRUE(w->tlb->isHidden());
        EXPECT_FALSE(w->Tlb3->isHidden());

        QAction* confirmar = w->botao(w->Tlb3, 1);
        ASSERT_NE(confirmar, nullptr);
        ASSERT_EQ(confirmar->text(), QStringLiteral("Confirmar"));
        confirmar->trigger();
        EXPECT_FALSE(w->Tlb3->isHidden()) << "the filter toolbar stays while its button's click is handled";
        ui::processa_eventos();
        EXPECT_TRUE(w->FrmFiltro->isHidden()) << test::dialogs().lastMessage().toStdString();
        EXPECT_TRUE(w->Tlb3->isHidden());
        EXPECT_FALSE(w->tlb->isHidden());
        EXPECT_TRUE(w->Lfiltro->text().startsWith(QStringLiteral("0  Registro(s)"))) << w->Lfiltro->text().toStdString();
        w->Unload();
    }
}

} // namespace
