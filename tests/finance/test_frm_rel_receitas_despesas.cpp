// The income/expense window: the period check, the report data with the
// period on every line, and the request it hands the report manager.
#include <gtest/gtest.h>
#include <QRadioButton>
#include "core/estado.h"
#include "finance/frm_rel_fluxo_caixa.h"
#include "finance/frm_rel_receitas_despesas.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "core/impressao.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Follows one print of the income/expense window from seeded rows to the data file and the print
// request, then checks that its period does not leak into the cash-flow window. The Imprimir
// handler reads Customer.db at the moment the print dialog appears and stores its lines in linhas,
// which the later steps share. Because that handler stays installed, every accepted print
// overwrites linhas, including the one made from the other window.
class FrmRelReceitasDespesasTest : public test::DataFolderTest {};

TEST_F(FrmRelReceitasDespesasTest, WritesTheRowsWithThePeriodAndHandsTheReportOver) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: WritesTheRowsWithThePeriodAndHandsTheReportOver");
    auto& d = test::dialogs();
    // LOJA is the company flagged as an origin (-1), which is why the origin list below has one
    // entry. The receivable and the payable share account, company and origin, so one set of
    // filters finds both.
    g().conexao.executeScript(QStringLiteral(
        "INSERT INTO caixa (Cod_Caixa, Caixa) VALUES (1, 'BANCO');"
        "INSERT INTO companhia (Cod_Comp, Codigo, Origem) VALUES (1, 'ALFA', 0), (2, 'LOJA', -1);"
        "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'A');"
        "INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO');"
        "INSERT INTO receber (id_receber, Vencimento, Cod_Caixa, Cod_Status, Valor, Cod_Comp, Cod_Origem, Cod_Categ,"
        " Documento) VALUES (1, '2026-03-10', 1, 1, 10, 1, 2, 1, 1);"
        "INSERT INTO pagar (id_pagar, Vencimento, Cod_Caixa, Cod_Status, Valor, Cod_Comp, Cod_Origem, Cod_Categ,"
        " Documento) VALUES (1, '2026-03-11', 1, 2, 5, 1, 2, 1, 1);"));
    auto* w = ui::Forms::get<Frm_Rel_Receitas_Despesas>(QStringLiteral("Frm_Rel_Receitas_Despesas"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmborigem->count(), 1);
    EXPECT_EQ(w->CMBCAIXA->count(), 1);
    EXPECT_TRUE(w->CMBCAIXA->currentText().isEmpty());
    EXPECT_TRUE(w->optrealizado->isChecked());

    // csdate2 is still untouched, so the period check has to refuse a period with a start and no
    // end.
    w->csdate1->setText(QStringLiteral("01/03/2026"));
    w->tlb_ButtonClick(1);
    EXPECT_EQ(d.lastMessage(), QStringLiteral("Período deve ser informado!"));
    EXPECT_TRUE(d.modalShown.empty());

    w->csdate2->setText(QStringLiteral("31/03/2026"));
    // Moves away from optrealizado, the choice on at load; the two seeded rows are looked for
    // under this one.
    w->optarealizar->setChecked(true);
    QStringList linhas;
    // Captures by reference, so the same handler refreshes linhas on each later print without
    // being set again.
    d.onModal[QStringLiteral("Imprimir")] = [&](QWidget*) {
        linhas = test::readText(appPath(QStringLiteral("Customer.db"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        return 0;
    };
    w->tlb_ButtonClick(1);
    // The two indexed reads below need both lines, hence an assertion that stops the test.
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("RECEITA")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("DESPESA")));
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral("\"01/03/2026\",\"31/03/2026\"")));
    const auto& p = test::dialogs().impressao;
    EXPECT_EQ(p.tela, QStringLiteral("Frm_Rel_Receitas_DespesasD"));
    EXPECT_EQ(p.flag_impressao, QStringLiteral("Nao"));
    EXPECT_FALSE(p.sql.contains(QStringLiteral("2026")));

    // An origin that is no origin: no rows.
    w->cmborigem->setEditText(QStringLiteral("ALFA"));
    w->tlb_ButtonClick(1);
    // linhas held two rows from the previous print, so an empty list also shows that the dialog
    // was reached again and the file rewritten.
    EXPECT_TRUE(linhas.isEmpty());

    // The period belongs to this report: typed here and left by "Sair", it
    // does not reach the cash flow's data.
    w->csdate1->setText(QStringLiteral("01/02/2026"));
    w->csdate2->setText(QStringLiteral("28/02/2026"));
    w->tlb_ButtonClick(3);
    auto* fluxo = ui::Forms::get<Frm_Rel_Fluxo_Caixa>(QStringLiteral("Frm_Rel_Fluxo_Caixa"));
    ASSERT_NE(fluxo, nullptr);
    fluxo->csdate1->setText(QStringLiteral("01/03/2026"));
    fluxo->csdate2->setText(QStringLiteral("31/03/2026"));
    fluxo->CMBCAIXA->setEditText(QStringLiteral("BANCO"));
    // This print comes from the other window but goes through the same Imprimir handler, which
    // refills linhas.
    fluxo->tlb_ButtonClick(1);
    // Without this check the loop below would pass on an empty list and prove nothing about the
    // period.
    ASSERT_FALSE(linhas.isEmpty());
    for (const QString& l : linhas) EXPECT_FALSE(l.contains(QStringLiteral("28/02/2026"))) << l.toStdString();
}

} // namespace
