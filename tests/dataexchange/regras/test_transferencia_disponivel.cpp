// The recalculation of available stock: pending sales and purchases per
// product, the composite's pending purchases as demand of its components,
// stale counters replaced, and a failure that leaves every counter as it was.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "dataexchange/regras/transferencia_disponivel.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::dataexchange;

namespace {

// Fills the product, composition, sale and purchase tables, runs recalcula_disponivel and reads
// the counters back from PRODUTOS. Available stock is expected to be pending purchases plus
// balance minus pending sales.
class TransferenciaDisponivelTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    // The three counters start at 9, a value no correct result here gives, so a 9 left afterwards
    // means the row was not changed.
    void produto(const char* codigo, double saldo) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: produto");
        c().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, SALDO, PENDENTE_VENDA, PENDENTE_compra, DISPONIVEL) "
                                   "VALUES (?, ?, 9, 9, 9)"),
                    {codigo, saldo});
    }
    // A column name cannot be a bound parameter, so it is put into the SQL text; pass only a
    // literal column name. The product code is bound.
    double coluna(const char* col, const char* codigo) {
        return c().scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QString::fromLatin1(col)), {codigo}).toDouble();
    }
};

TEST_F(TransferenciaDisponivelTest, RecalculaComDemandaDoComposto) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RecalculaComDemandaDoComposto");
    produto("COMP", 0);
    produto("A", 10);
    produto("B", 5);
    c().execute(QStringLiteral("INSERT INTO LISTA (COMPOSTO, SIMPLES, QTDESIMPLES) VALUES ('COMP', 'A', 2.5)"));
    // The lower-case status counts as pending, while the 4 invoiced units stay out.
    c().execute(QStringLiteral("INSERT INTO VENDA (PRODUTO, QTDE, STATUS) VALUES ('A', 1, 'pendente'), ('A', 4, 'FATURADO')"));
    // The 7 received composites add nothing; if they counted, A's component demand would be 9 x
    // 2.5 = 22.5 instead of 5.
    c().execute(QStringLiteral("INSERT INTO COMPRA (PRODUTO, QTDE, STATUS) VALUES ('A', 3, 'PENDENTE'), ('COMP', 2, 'PENDENTE'), "
                               "('COMP', 7, 'RECEBIDO')"));
    // The result counts products, including B, which has no sale or purchase.
    EXPECT_EQ(recalcula_disponivel(c()), 3);
    EXPECT_DOUBLE_EQ(coluna("PENDENTE_VENDA", "A"), 6.0);     // 1 sold + 2 composites x 2.5
    EXPECT_DOUBLE_EQ(coluna("PENDENTE_compra", "A"), 3.0);
    EXPECT_DOUBLE_EQ(coluna("DISPONIVEL", "A"), 7.0);         // 3 + 10 - 6
    EXPECT_DOUBLE_EQ(coluna("PENDENTE_compra", "COMP"), 2.0);
    EXPECT_DOUBLE_EQ(coluna("DISPONIVEL", "COMP"), 2.0);
    EXPECT_DOUBLE_EQ(coluna("PENDENTE_VENDA", "B"), 0.0);     // stale 9 replaced
    EXPECT_DOUBLE_EQ(coluna("DISPONIVEL", "B"), 5.0);
}

TEST_F(TransferenciaDisponivelTest, FalhaNaoZeraNada) {
    produto("A", 10);
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // With no pending lines A comes to 0 + 10 - 0 = 10, exactly the value the trigger refuses,
        // so the run fails when it writes the final figure.
        c().execute(QStringLiteral("CREATE TRIGGER falha BEFORE UPDATE OF DISPONIVEL ON PRODUTOS WHEN NEW.DISPONIVEL = 10 "
                                   "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    }
    EXPECT_THROW(recalcula_disponivel(c()), db::Error);
    // Any reset or recalculated value would show here as 0 instead of 9.
    EXPECT_DOUBLE_EQ(coluna("PENDENTE_VENDA", "A"), 9.0);
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
