// The cash-flow report's data: opening figures, the period listing and the
// running balance, on a small fixture.
#include <gtest/gtest.h>
#include <QDate>
#include "core/estado.h"
#include "finance/regras/fluxo_caixa.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Checks the cash-flow figures from the stored accounts to the report's table. abertura_fluxo
// gives the opening figures, le_fluxo reads the period's entries with the query from
// consulta_fluxo, alimenta_tabela adds the running balance, and abre_tabela_fluxo stores the lines
// and opens them. The fixture has one account for each rule of the listing, so its rows and the
// expected lines must be changed together.
class FluxoCaixa : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000), (2, 'COFRE', 200.004);"
            "INSERT INTO companhia (Cod_Comp, Codigo) VALUES (1, 'ALFA');"
            "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'A');"
            "INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO');"
            // payables: key, due, paid, account, state, amount, company, category
            "INSERT INTO pagar (id_pagar, Vencimento, pagamento, Cod_Caixa, Cod_Status, Valor, Cod_Comp, Cod_Categ,"
            " Documento) VALUES"
            " (1, '2026-03-10', '2026-03-15', 1, 2, 100, 1, 1, 1),"   // listed twice
            " (2, '2026-03-12', '2026-03-12', 1, 2, 50, 1, 1, 1),"    // once
            " (3, '2026-03-20 14:30:00', NULL, 2, 2, 30, 1, 1, 1),"   // other account, a time of day
            " (4, '2026-03-05', '2026-03-05', 1, 5, 70, 1, 1, 1),"    // cancelled
            " (5, '2026-02-01', '2026-04-02', 1, 3, 40, 1, 1, 1),"    // paid: total only
            " (6, '2026-02-01', '2026-04-02', 1, 3, 45, 9, 1, 1);"    // paid, company gone
            "INSERT INTO receber (id_receber, Vencimento, Recebimento, Cod_Caixa, Cod_Status, Valor, Cod_Comp, Cod_Categ,"
            " Documento) VALUES"
            " (1, '2026-03-10', NULL, 1, 1, 80.005, 1, 1, 1),"         // same key and day as payable 1
            " (2, '2026-03-31', NULL, 1, 1, 10, 1, 9, 1),"             // category gone
            " (3, '2026-03-01', '2027-01-01', 1, 4, 300, 1, 1, 1),"    // received in the future: total
            " (4, '2026-02-28', NULL, 1, 1, 5, 1, 1, 1);"));           // before the period
    }
};

TEST_F(FluxoCaixa, ListingAndRunningBalanceForOneAccountOrAll) {
    const QDate inicio(2026, 3, 1), fim(2026, 3, 31);
    // tipo is 1 for a payable and 2 for a receivable. It is needed beside codigo because both
    // tables have an account 1, here even on the same day. valor is signed: payables are negative.
    struct Linha { int tipo; qint64 codigo; QDate data; double valor, saldo; };
    struct Caso { qint64 caixa; AberturaFluxo abertura; std::vector<Linha> linhas; };
    // Account 0 means all of them: 1000 + 200.004 opens at 1200, rounded to cents. The 300 is
    // receivable 3 and the 40 payable 5; payable 6 is left out with its company. Neither figure
    // enters the running balance, which starts from saldo: 1000 - 100 = 900, then 80.005 rounded
    // to 80.01 gives 980.01. Payable 1 appears on its due date and again on its payment date;
    // payable 2, with both on one day, appears once.
    const Caso casos[] = {
        {1, {1000, 300, 40},
         {{1, 1, QDate(2026, 3, 10), -100, 900}, {2, 1, QDate(2026, 3, 10), 80.01, 980.01},
          {1, 2, QDate(2026, 3, 12), -50, 930.01}, {1, 1, QDate(2026, 3, 15), -100, 830.01}}},
        {0, {1200, 300, 40},
         {{1, 1, QDate(2026, 3, 10), -100, 1100}, {2, 1, QDate(2026, 3, 10), 80.01, 1180.01},
          {1, 2, QDate(2026, 3, 12), -50, 1130.01}, {1, 1, QDate(2026, 3, 15), -100, 1030.01},
          {1, 3, QDate(2026, 3, 20), -30, 1000.01}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.caixa);
        const AberturaFluxo a = abertura_fluxo(g().conexao, k.caixa, inicio);
        EXPECT_DOUBLE_EQ(a.saldo, k.abertura.saldo);
        EXPECT_DOUBLE_EQ(a.recebido, k.abertura.recebido);
        EXPECT_DOUBLE_EQ(a.pago, k.abertura.pago);
        // The opening read above is passed on, since its saldo is what the first line's amount is
        // added to.
        const auto linhas = alimenta_tabela(le_fluxo(g().conexao, consulta_fluxo(k.caixa, inicio, fim)), a,
                                            QStringLiteral("  "), QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026"));
        ASSERT_EQ(linhas.size(), k.linhas.size());
        for (size_t i = 0; i < linhas.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(linhas[i].l.tipo, k.linhas[i].tipo);
            EXPECT_EQ(linhas[i].l.codigo, k.linhas[i].codigo);
            EXPECT_EQ(linhas[i].l.data, k.linhas[i].data);
            EXPECT_DOUBLE_EQ(linhas[i].l.valor, k.linhas[i].valor);
            EXPECT_DOUBLE_EQ(linhas[i].saldo_atual, k.linhas[i].saldo);
            // The description given was two blanks, and it is stored as empty.
            EXPECT_TRUE(linhas[i].caixa_desc.isEmpty());
        }
        // debito holds the payable's amount without the sign that valor carries.
        EXPECT_DOUBLE_EQ(linhas.front().l.debito, 100);
        // credito keeps the amount as stored; the rounding to 80.01 applies to valor and the
        // balance.
        EXPECT_DOUBLE_EQ(linhas[1].l.credito, 80.005);
    }
    // A period that ends before it starts lists nothing.
    EXPECT_TRUE(le_fluxo(g().conexao, consulta_fluxo(0, fim, inicio)).empty());
}

TEST_F(FluxoCaixa, ReportTableKeepsTheColumnsTheirOrderAndTypes) {
    // Same account and period as the first case above, so the same four lines are expected, this
    // time read back from the table.
    const AberturaFluxo a = abertura_fluxo(g().conexao, 1, QDate(2026, 3, 1));
    const auto linhas = alimenta_tabela(le_fluxo(g().conexao, consulta_fluxo(1, QDate(2026, 3, 1), QDate(2026, 3, 31))),
                                        a, QStringLiteral("BANCO"), QStringLiteral("01/03/2026"),
                                        QStringLiteral("31/03/2026"));
    db::Recordset rs = abre_tabela_fluxo(g().conexao, linhas);
    ASSERT_EQ(rs.RecordCount(), 4);
    // The count together with the first and last names pins both ends of the column list.
    ASSERT_EQ(rs.fieldCount(), 23);
    EXPECT_EQ(rs.fieldInfo(0).name, QStringLiteral("Cod_conta"));
    EXPECT_EQ(rs.fieldInfo(22).name, QStringLiteral("PERIODO2"));
    // Types are checked by position, so a column added or moved before these would fail here as
    // well.
    EXPECT_EQ(rs.fieldInfo(2).adoType, db::adDate);
    EXPECT_EQ(rs.fieldInfo(11).adoType, db::adBoolean);
    EXPECT_EQ(rs.text(QStringLiteral("CAIXA_DESC")), QStringLiteral("BANCO"));
    EXPECT_EQ(rs.text(QStringLiteral("CIA")), QStringLiteral("ALFA"));
    // The table opens on its first line; the closing balance of the period is on the last.
    rs.MoveLast();
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Saldo_Atual")), 830.01);
    // Filled afresh: a second run replaces the rows.
    EXPECT_EQ(abre_tabela_fluxo(g().conexao, {}).RecordCount(), 0);
    // Filling the table must also finish its own transaction, with lines and without.
    EXPECT_FALSE(db::Connection::anyInTransaction());
}

} // namespace
