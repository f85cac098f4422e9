// The cash-flow window: its checks, the report data files it writes and
// the request it hands the report manager.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "finance/frm_rel_fluxo_caixa.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "core/impressao.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Plays one session of the cash-flow window against a seeded database: two refused prints, then
// two accepted ones, then the exit. The answers come back through test::dialogs(), which holds the
// messages, the modals shown and the request left for the report manager, while the rows are read
// from the files the print writes. The steps share one window, so each click depends on the dates
// and account set before it. The dates must be filled before the account check can be reached.
class FrmRelFluxoCaixaTest : public test::DataFolderTest {};

TEST_F(FrmRelFluxoCaixaTest, ChecksThenWritesTheDataAndHandsTheReportOver) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ChecksThenWritesTheDataAndHandsTheReportOver");
    auto& d = test::dialogs();
    // One payable lies in each account, both inside March 2026, so the number of lines written
    // tells whether the account filter was applied.
    g().conexao.executeScript(QStringLiteral(
        "INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000), (2, 'COFRE', 50);"
        "INSERT INTO companhia (Cod_Comp, Codigo) VALUES (1, 'ALFA');"
        "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'A');"
        "INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO');"
        "INSERT INTO pagar (id_pagar, Vencimento, Cod_Caixa, Cod_Status, Valor, Cod_Comp, Cod_Categ, Documento)"
        " VALUES (1, '2026-03-10', 1, 2, 100, 1, 1, 1), (2, '2026-03-11', 2, 2, 7, 1, 1, 1);"));
    auto* w = ui::Forms::get<Frm_Rel_Fluxo_Caixa>(QStringLiteral("Frm_Rel_Fluxo_Caixa"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QStringLiteral("Fluxo de Caixas"));
    ASSERT_EQ(w->CMBCAIXA->count(), 3);   // the two accounts and an empty entry
    EXPECT_TRUE(w->CMBCAIXA->itemText(2).isEmpty());
    EXPECT_EQ(w->csdate1->Text(), g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));

    // csdate1 already holds today's date from the load, yet the period is refused: one filled date
    // is not enough.
    w->tlb_ButtonClick(1);
    EXPECT_EQ(d.lastMessage(), QStringLiteral("Período deve ser informado!"));
    w->csdate1->setText(QStringLiteral("01/03/2026"));
    w->csdate2->setText(QStringLiteral("31/03/2026"));
    // Index 2 is the empty entry, so with the period now complete the account check is the one
    // that answers.
    w->CMBCAIXA->setCurrentIndex(2);
    w->tlb_ButtonClick(1);
    EXPECT_EQ(d.lastMessage(), QStringLiteral("O Caixa deve ser informado!"));
    EXPECT_TRUE(d.modalShown.empty());

    int impressoes = 0;
    // Stands in for the print dialog and counts how often it is shown; it has to be set before the
    // first accepted click.
    d.onModal[QStringLiteral("Imprimir")] = [&impressoes](QWidget*) { ++impressoes; return 0; };
    struct Caso { QString caixa; int linhas; };
    // BANCO keeps its single payable. NENHUM matches no account and gives both rows, so an unknown
    // name lifts the filter instead of emptying the report.
    for (const Caso& k : {Caso{QStringLiteral("BANCO"), 1}, Caso{QStringLiteral("NENHUM"), 2}}) {
        SCOPED_TRACE(k.caixa.toStdString());
        w->CMBCAIXA->setEditText(k.caixa);
        w->tlb_ButtonClick(1);
        const auto& p = test::dialogs().impressao;
        EXPECT_EQ(p.flag_impressao, QStringLiteral("Nao"));
        EXPECT_EQ(p.tela, QStringLiteral("Frm_Rel_Fluxo_CaixaD"));
        EXPECT_FALSE(p.sql.contains(QStringLiteral("2026")));   // the dates are parameters
        EXPECT_TRUE(p.parametros.contains(QVariant(QDate(2026, 3, 1))));
        const QStringList db = test::readText(appPath(QStringLiteral("Customer.db"))).split(QStringLiteral("\r\n"),
                                                                                             Qt::SkipEmptyParts);
        // The second pass expects 2 lines, not 1 + 2 = 3, so each print has to replace the data
        // file.
        EXPECT_EQ(db.size(), k.linhas);
        const QStringList df = test::readText(appPath(QStringLiteral("Customer.df"))).split(QStringLiteral("\r\n"),
                                                                                             Qt::SkipEmptyParts);
        // Stops here on a wrong count, because df[23] below is the last of exactly 24 entries.
        ASSERT_EQ(df.size(), 24);
        EXPECT_TRUE(df[1].startsWith(QStringLiteral("COD_CONTA")));
        EXPECT_TRUE(df[23].startsWith(QStringLiteral("PERIODO2")));
    }
    EXPECT_EQ(impressoes, 2);
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("Frm_Rel_Fluxo_Caixa")));
    w->tlb_ButtonClick(3);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("Frm_Rel_Fluxo_Caixa")));
}

} // namespace
