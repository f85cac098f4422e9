// The cash statement window: its two refusals, and a run that writes the
// statement lines into the report data files and hands the statement query
// with its bound values to the report manager.
#include <gtest/gtest.h>
#include <QDir>
#include "core/estado.h"
#include "finance/frm_rel_extrato_caixa.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "core/impressao.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Sets up one cash account and one paid bill of 50 dated 10 March 2026, so the statement for March
// has a single line to check. The balance of 1000 already includes that payment, and the statement
// has to work back from it to an opening 1050.
class FrmRelExtratoCaixaTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO companhia (Cod_Comp, Codigo, Razao) VALUES (1, 'C1', 'Cliente')"));
        c.execute(QStringLiteral("INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000)"));
        c.execute(QStringLiteral("INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'A')"));
        c.execute(QStringLiteral("INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO')"));
        c.execute(QStringLiteral("INSERT INTO pagar (pagamento, Cod_Status, Valor, Cod_Comp, Cod_Categ, Documento, "
                                 "Cod_Caixa, obs_conta) VALUES ('2026-03-10', 4, 50, 1, 1, 1, 1, 'aluguel, março')"));
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
};

// Goes through the refusals first, with the same window, and then completes the fields and prints.
// The refusals must leave no dialog behind, since the later count expects the print window to be
// shown exactly once.
TEST_F(FrmRelExtratoCaixaTest, RefusalsThenARunHandedToTheReportManager) {
    auto* w = ui::Forms::get<Frm_Rel_Extrato_Caixa>(QStringLiteral("Frm_Rel_Extrato_Caixa"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->cmbcaixa->count(), 2);
    // The combo holds BANCO and then a blank entry; choosing the blank one is how the missing
    // account is tried below.
    EXPECT_TRUE(w->cmbcaixa->itemText(1).isEmpty());

    w->csdate1->setText(QStringLiteral("01/03/2026"));
    // One end of the period is not enough: with the second date still empty the run is refused.
    EXPECT_FALSE(w->prepara_extrato());
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Período deve ser informado!"));
    w->csdate2->setText(QStringLiteral("31/03/2026"));
    w->cmbcaixa->setCurrentIndex(1);
    EXPECT_FALSE(w->prepara_extrato());
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Caixa deve ser informado!"));
    EXPECT_TRUE(dlg().modalShown.empty());

    w->cmbcaixa->setCurrentIndex(0);
    int mostrado = 0;
    // The script stands in for the print window and counts how often it is shown.
    dlg().onModal["Imprimir"] = [&mostrado](QWidget*) { ++mostrado; return 0; };
    w->tlb_ButtonClick(1);
    EXPECT_EQ(mostrado, 1);
    const core::PedidoRelatorio& p = test::dialogs().impressao;
    EXPECT_EQ(p.flag_impressao, QStringLiteral("Nao"));
    EXPECT_EQ(p.tela, QStringLiteral("Frm_Rel_Extrato_Caixa"));
    // The year must not appear in the SQL text, because the dates travel as bound values; the next
    // check finds the first of them as a real date.
    EXPECT_FALSE(p.sql.contains(QStringLiteral("2026")));
    EXPECT_TRUE(p.parametros.contains(QVariant(QDate(2026, 3, 1))));

    // value() gives an empty string beyond the end, so a file that is too short fails the checks
    // without breaking the test run.
    const QStringList df = test::readText(appPath(QStringLiteral("Customer.df"))).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(df.value(0).startsWith(QStringLiteral("ID_PARAM")));
    EXPECT_TRUE(df.value(1).startsWith(QStringLiteral("COD_CONTA")));
    EXPECT_TRUE(df.value(21).startsWith(QStringLiteral("PERIODO2")));
    // The file ends its lines with CRLF; skipping empty parts keeps the last line break from
    // counting as a second record.
    const QStringList db = test::readText(appPath(QStringLiteral("Customer.db"))).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(db.size(), 1);
    // Kind 1, the date, the balance after the payment (the opening 1050 less
    // 50) and the amount.
    EXPECT_TRUE(db[0].startsWith(QStringLiteral("1,1,1,260310,1000,-50,"))) << db[0].toStdString();
    // The account name and the two dates close the line as quoted text, with the dates as they
    // were typed, unlike the movement's own date, written as 260310.
    EXPECT_TRUE(db[0].endsWith(QStringLiteral("\"BANCO\",\"01/03/2026\",\"31/03/2026\""))) << db[0].toStdString();
}

} // namespace
