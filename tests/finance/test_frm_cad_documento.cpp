// The document types register window: names refused when empty or taken
// (letter case ignored), the card flag kept for the next type and altered
// on an existing one, "Sair" on the data panel acting as "Cancelar".
#include <gtest/gtest.h>
#include <QCheckBox>
#include "core/estado.h"
#include "finance/frm_cad_documento.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

class FrmCadDocumentoTest : public test::DataFolderTest {
protected:
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    int conta(const char* sql) { return g().conexao.scalar(QString::fromUtf8(sql)).toInt(); }
};

TEST_F(FrmCadDocumentoTest, AddAlterAndLeave) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AddAlterAndLeave");
    g().conexao.execute(QStringLiteral("INSERT INTO documento (Documento) VALUES ('Boleto')"));
    auto* w = ui::Forms::get<Frm_Cad_Documento>(QStringLiteral("Frm_Cad_Documento"));
    ASSERT_NE(w, nullptr);

    w->incluir();
    w->gravar();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O Documento deve ser informado!"));
    w->txtDocumento->setText(QStringLiteral("BOLETO"));
    w->gravar();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Documento já cadastrado!"));
    dlg().clear();
    w->txtDocumento->setText(QStringLiteral("Cartão Visa"));
    w->Check1->setChecked(true);
    w->gravar();
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    EXPECT_TRUE(w->txtDocumento->text().isEmpty());
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM documento WHERE Documento = 'Cartão Visa' AND CARTAO = -1 "
                    "AND usuario = 'SUPERVISOR'"), 1);

    // "Sair" on the data panel returns to the list; a second one closes.
    w->sair();
    EXPECT_FALSE(w->FrameInclusao->isVisibleTo(w));
    EXPECT_TRUE(w->botao(registers::FrmCadastroBase::BtIncluir)->isVisible());

    // Altering the card type: the box shows the flag, the name is fixed.
    w->Adodc->recordset().MoveLast();
    w->alterar();
    EXPECT_FALSE(w->txtDocumento->isEnabled());
    EXPECT_TRUE(w->Check1->isChecked());
    w->Check1->setChecked(false);
    w->gravar();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM documento WHERE CARTAO = -1"), 0);
    EXPECT_FALSE(w->FrameInclusao->isVisibleTo(w));

    w->sair();
    EXPECT_EQ(ui::Forms::find(QStringLiteral("Frm_Cad_Documento")), nullptr);
}

} // namespace
