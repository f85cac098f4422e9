// The open receivables of one customer: only that customer's open rows
// whose joined rows all exist, their total without thousands separator,
// the layouts file at first opening, and closing.
#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frm_consultareceita.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Opens the receivables list for one customer code and compares rows, total, column layout and
// cheque words with a small set of receivables. Rows 1 to 3 belong in the list, and each of the
// other three breaks exactly one condition, so a wrong list points at the condition that failed.
// The window is then closed and opened again for an unknown code.
class FrmConsultaReceitaTest : public test::DataFolderTest {};

TEST_F(FrmConsultaReceitaTest, OneCustomersOpenReceivablesAndTheirTotal) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: OneCustomersOpenReceivablesAndTheirTotal");
    g().conexao.executeScript(QStringLiteral(
        "INSERT INTO companhia (Cod_Comp, Codigo) VALUES (1, 'ALFA'), (2, 'BETA'), (3, 'LOJA');"
        "INSERT INTO caixa (Cod_Caixa, Caixa) VALUES (1, 'BANCO');"
        "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'A');"
        "INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO');"
        "INSERT INTO receber (id_receber, Vencimento, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ, Documento,"
        " Cod_Status, Valor, Cheque) VALUES"
        " (1, '2026-03-01', 1, 3, 1, 1, 1, 1, 1000, -1),"
        " (2, '2026-02-01', 1, 3, 1, 1, 1, 1, 234.5, 0),"
        " (3, '2026-02-01', 1, 3, 1, 1, 1, 1, NULL, 0),"
        " (4, '2026-02-01', 1, 3, 1, 1, 1, 3, 50, 0),"     // received
        " (5, '2026-02-01', 1, 9, 1, 1, 1, 1, 70, 0),"     // its origin is missing
        " (6, '2026-02-01', 2, 3, 1, 1, 1, 1, 80, 0);"));  // another customer
    // Must hold before the window opens, or finding the file afterwards would prove nothing.
    ASSERT_FALSE(QFile::exists(appPath(QStringLiteral("consultacompra.grx"))));
    // The code is stored as ALFA, so the lower-case argument also checks that letter case is
    // ignored.
    auto* w = Frm_ConsultaReceita::carrega(QStringLiteral("alfa"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), QStringLiteral("Consultar Contas"));
    QList<int> ids;
    db::Recordset& rs = w->Adodc->recordset();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) ids << int(rs.integer(QStringLiteral("id_receber")));
    // Earliest due date first: rows 2 and 3 fall on 1 February, row 1 on 1 March. Row 3 has no
    // amount and is still listed.
    EXPECT_EQ(ids, (QList<int>{2, 3, 1}));
    // 1000 + 234.5, with the null amount of row 3 adding nothing.
    EXPECT_EQ(w->txtreceita->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(w->TDBGrid1->colunasLayout().first().titulo, QStringLiteral("Vencimento"));
    EXPECT_EQ(w->TDBGrid1->colunasLayout().at(3).formato, QStringLiteral("Currency"));
    // The cheque mark as a word, the stored -1 unchanged.
    int cheque = -1;
    // The column is looked up by its field name, so the test does not depend on its place in the
    // grid. If it is not found, cheque stays -1 and the assertion below stops the test.
    for (int c = 0; c < w->TDBGrid1->colunas(); ++c)
        if (w->TDBGrid1->DataField(c) == QLatin1String("cheque")) cheque = c;
    ASSERT_GE(cheque, 0);
    QStringList cheques;
    for (int r = 0; r < w->TDBGrid1->model()->rowCount(); ++r)
        cheques << w->TDBGrid1->model()->index(r, cheque).data().toString();
    // Follows the list order 2, 3, 1, whose stored marks are 0, 0 and -1.
    EXPECT_EQ(cheques, (QStringList{"Não", "Não", "Sim"}));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT Cheque FROM receber WHERE id_receber = 1")).toInt(), -1);
    // The first opening stores both layouts.
    EXPECT_TRUE(QFile::exists(appPath(QStringLiteral("consultacompra.grx"))));
    EXPECT_EQ(w->TDBGrid1->layouts().size(), 2);
    w->tlb_ButtonClick(Frm_ConsultaReceita::BtSair);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("Frm_ConsultaReceita")));

    // A code without a company still gives a window, with a total of zero. The earlier pointer is
    // replaced here because its window was closed.
    w = Frm_ConsultaReceita::carrega(QStringLiteral("NINGUEM"));
    EXPECT_EQ(w->txtreceita->text(), QStringLiteral("0,00"));
}

} // namespace
