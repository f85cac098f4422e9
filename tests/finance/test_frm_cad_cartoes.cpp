// The payment-card register: kind and its label, the messages of a new
// card, a card altered to another card's name, days that are no number.
#include <gtest/gtest.h>
#include <QLabel>
#include <QRadioButton>
#include "core/estado.h"
#include "finance/frm_cad_cartoes.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Drives the card window the way a user would, by filling its fields and calling its buttons, and
// judges each step by the last dialog message or by the rows in cartoes. One window lives through
// the whole test: entry, cancel, then alteration. Each step starts from the fields and rows the
// step before it left, so the order cannot be changed freely.
class FrmCadCartoesTest : public test::DataFolderTest {};

TEST_F(FrmCadCartoesTest, NewAndAlteredCardsWithTheirMessages) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NewAndAlteredCardsWithTheirMessages");
    auto& d = test::dialogs();
    auto& c = g().conexao;
    c.execute(QStringLiteral("INSERT INTO caixa (Caixa) VALUES ('BANCO'), ('')"));
    auto* w = ui::Forms::get<Frm_Cad_Cartoes>(QStringLiteral("Frm_Cad_Cartoes"));
    ASSERT_NE(w, nullptr);
    // Two rows were inserted but one is offered: the account with an empty name is left out of the
    // list.
    EXPECT_EQ(w->CMBCAIXA->count(), 1);
    EXPECT_FALSE(w->asFlatFrame20->isVisibleTo(w));

    w->incluir();
    w->Option2->click();
    EXPECT_EQ(w->LblNome->text(), QStringLiteral("Cartão de Crédito"));
    w->txtCartao->setText(QStringLiteral("VISA"));
    w->gravar();
    EXPECT_EQ(d.lastMessage(), QStringLiteral("O Caixa deve ser informado!"));
    w->CMBCAIXA->setText(QStringLiteral("BANCO"));
    w->TXTNDIAS->setText(QStringLiteral("trinta"));   // no number: 0
    w->gravar();
    // Ready for the next card, the kind kept.
    EXPECT_TRUE(w->txtCartao->text().isEmpty());
    EXPECT_TRUE(w->Option2->isChecked());
    // Differs from the saved VISA only in letter case, so the refusal shows that case is ignored
    // when names are compared.
    w->txtCartao->setText(QStringLiteral("visa"));
    w->CMBCAIXA->setText(QStringLiteral("BANCO"));
    w->gravar();
    EXPECT_EQ(d.lastMessage(), QStringLiteral("Este Cartão já foi cadastrado!"));
    // The refusal leaves entry open with the account still filled in, so a new name and kind are
    // enough to save.
    w->txtCartao->setText(QStringLiteral("MASTER"));
    w->Option1->click();
    w->gravar();
    // Ordered by code, VISA comes first and MASTER second. A count of two also proves that the
    // refused "visa" was not written.
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM cartoes ORDER BY cod_cartao"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("tipo")), QStringLiteral("Crédito"));
    EXPECT_EQ(rs.number(QStringLiteral("NDIAS")), 0);
    EXPECT_EQ(rs.text(QStringLiteral("Usuario")), g().usuario_atual);
    rs.MoveNext();
    EXPECT_EQ(rs.text(QStringLiteral("tipo")), QStringLiteral("Débito"));
    w->cancelar();

    // Altering MASTER to VISA's name is refused like a new card.
    db::Recordset& lista = w->Adodc->recordset();
    // The find moves the window's own recordset, held by reference, and that current row is the
    // one alterar opens.
    ASSERT_TRUE(lista.Find(QStringLiteral("cartao"), QStringLiteral("MASTER"), db::Recordset::Equal, true));
    w->alterar();
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->LblNome->text(), QStringLiteral("Cartão de Débito"));
    w->txtCartao->setText(QStringLiteral("Visa"));
    // The same text was already shown for the new card. Without clearing it, the check below could
    // pass on the old message.
    d.clear();
    w->gravar();
    EXPECT_EQ(d.lastMessage(), QStringLiteral("Este Cartão já foi cadastrado!"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM cartoes WHERE cartao = 'MASTER'")).toInt(), 1);
    // The refused change keeps the alteration open, so a free name can be saved at once.
    w->txtCartao->setText(QStringLiteral("ELO"));
    w->gravar();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM cartoes WHERE cartao = 'ELO'")).toInt(), 1);
}

} // namespace
