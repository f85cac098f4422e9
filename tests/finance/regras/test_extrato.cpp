// The cash statement's figures and lines on a small fixture: which
// movements count (realised, of a registered company; lines also need
// their category and document type), the opening balance worked back from
// the current one, the running balance, and the work record set.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "finance/regras/extrato.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

class Extrato : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO companhia (Cod_Comp, Codigo, Razao) VALUES (1, 'C1', 'Cliente')"));
        c.execute(QStringLiteral("INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000), (2, 'COFRE', 0)"));
        c.execute(QStringLiteral("INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'A')"));
        c.execute(QStringLiteral("INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO')"));
    }

    // A movement of account 1 (or `caixa`) with company, category and document 1 unless given.
    void movimento(const char* tabela, int status, const QDate& data, double valor, int comp = 1, int categ = 1,
                   int caixa = 1) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: movimento");
        const bool pagar = QLatin1String(tabela) == QLatin1String("pagar");
        g().conexao.execute(QStringLiteral("INSERT INTO %1 (%2, Cod_Status, Valor, Cod_Comp, Cod_Categ, Documento, "
                                           "Cod_Caixa, NDoc, obs_conta, Cheque) VALUES (?, ?, ?, ?, ?, 1, ?, 'N1', "
                                           "'obs', -1)")
                                .arg(QLatin1String(tabela), pagar ? QStringLiteral("pagamento") : QStringLiteral("Recebimento")),
                            {data, status, valor, comp, categ, caixa});
    }

    const QDate inicio{2026, 3, 1};
    const QDate fim{2026, 3, 31};
    const CabecalhoExtrato cab{QStringLiteral("BANCO"), QStringLiteral("01/03/2026"), QStringLiteral("31/03/2026")};
};

TEST_F(Extrato, OpeningBalanceCountsFromTheStartDateAndLinesCoverThePeriod) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: OpeningBalanceCountsFromTheStartDateAndLinesCoverThePeriod");
    movimento("receber", 3, QDate(2026, 2, 20), 200);   // before: neither
    movimento("pagar", 4, QDate(2026, 3, 10), 50);      // in the period: a line
    movimento("receber", 3, QDate(2026, 4, 2), 30);     // after: figures only
    movimento("pagar", 2, QDate(2026, 3, 11), 70);      // open: never
    movimento("receber", 5, QDate(2026, 3, 11), 80);    // cancelled: never
    movimento("pagar", 4, QDate(2026, 3, 12), 5, 1, 99);  // category gone: figures only
    movimento("pagar", 4, QDate(2026, 3, 12), 7, 99);   // company gone: neither
    movimento("receber", 7, QDate(2026, 3, 31), 100);   // adjustment on the last day: a line
    movimento("receber", 3, QDate(2026, 3, 15), 9, 1, 1, 2);  // another account

    const finance::Extrato e = monta_extrato(g().conexao, 1, inicio, fim, cab);
    EXPECT_DOUBLE_EQ(e.figuras.recebido, 130);
    EXPECT_DOUBLE_EQ(e.figuras.pago, 55);
    EXPECT_DOUBLE_EQ(e.figuras.abertura, 1000 + 55 - 130);
    ASSERT_EQ(e.linhas.size(), 2);
    // The first line keeps the kind of its own row (a payment).
    const LinhaExtrato& a = e.linhas[0];
    EXPECT_EQ(a.tipo_conta, 1);
    EXPECT_EQ(a.data, QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(a.valor, -50);
    EXPECT_DOUBLE_EQ(a.saldo_atual, 875);
    EXPECT_DOUBLE_EQ(a.total_recebido, 130);
    EXPECT_DOUBLE_EQ(a.total_pago, 55);
    EXPECT_EQ(a.cia, QStringLiteral("C1"));
    EXPECT_EQ(a.documento, QStringLiteral("BOLETO"));
    EXPECT_EQ(a.categoria, QStringLiteral("VENDAS"));
    EXPECT_TRUE(a.cheque);
    EXPECT_EQ(a.caixa_desc, QStringLiteral("BANCO"));
    const LinhaExtrato& b = e.linhas[1];
    EXPECT_EQ(b.tipo_conta, 2);
    EXPECT_DOUBLE_EQ(b.saldo_atual, 975);
    EXPECT_DOUBLE_EQ(b.saldo_inicial, 925);
}

TEST_F(Extrato, CentsReachEveryLineExactlyAndTheWorkRecordSetHoldsThem) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CentsReachEveryLineExactlyAndTheWorkRecordSetHoldsThem");
    g().conexao.execute(QStringLiteral("UPDATE caixa SET saldo = 1155.66 WHERE Cod_Caixa = 1"));
    movimento("receber", 3, QDate(2026, 3, 2), 100.005);
    movimento("pagar", 4, QDate(2026, 3, 3), 40.1);

    const finance::Extrato e = monta_extrato(g().conexao, 1, inicio, fim, cab);
    ASSERT_EQ(e.linhas.size(), 2);
    EXPECT_DOUBLE_EQ(e.linhas[0].valor, 100.01);
    EXPECT_DOUBLE_EQ(e.linhas[0].saldo_inicial, 1095.75);
    EXPECT_DOUBLE_EQ(e.linhas[1].saldo_atual, 1095.75 + 100.01 - 40.1);

    db::Recordset rs = abre_trabalho_extrato(g().conexao, e.linhas);
    ASSERT_EQ(rs.fieldCount(), 21);
    EXPECT_EQ(rs.fieldInfo(11).name, QStringLiteral("CHEQUE"));
    EXPECT_EQ(rs.fieldInfo(11).adoType, db::adBoolean);
    EXPECT_EQ(rs.fieldInfo(12).definedSize, 70);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Saldo_Inicial")), 1095.75);
    EXPECT_EQ(rs.text(QStringLiteral("PERIODO2")), QStringLiteral("31/03/2026"));

    // An empty period: no line, the field list stays.
    const finance::Extrato vazio = monta_extrato(g().conexao, 1, QDate(2025, 1, 1), QDate(2025, 1, 31), cab);
    EXPECT_TRUE(vazio.linhas.isEmpty());
    db::Recordset nada = abre_trabalho_extrato(g().conexao, vazio.linhas);
    EXPECT_EQ(nada.fieldCount(), 21);
    EXPECT_EQ(nada.RecordCount(), 0);
}

} // namespace
