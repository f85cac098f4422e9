// The owner of `LISTA`: component rows and the cost computation of a
// composite (row costs, shares, services priced from their own register).
#include <gtest/gtest.h>
#include "core/estado.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "registers/regras/lista.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

// Builds composites in LISTA from products and services, has their cost computed, and reads the
// rows back to see what was stored. The totals come back from calcula_custo, while each
// component's figures are written into its own row, so the tests keep the ids given at inclusion
// and look the columns up afterwards. The second test also takes one row through inclusion,
// alteration and removal, where the row read before the change is needed for the alteration.
class ListaTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    void produto(const char* codigo, const QVariant& custo, const QVariant& preco1) {
        // Opened here as well, so a test can add products without holding a write scope of its
        // own.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: produto");
        c().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CUSTO, PRECO1) VALUES (?, 'd', ?, ?)"),
                    {QString::fromLatin1(codigo), custo, preco1});
    }
    QVariant col(qint64 id, const char* nome) {
        // A column name cannot be bound as a parameter, so it is put into the text; pass only
        // literal names.
        return c().scalar(QStringLiteral("SELECT %1 FROM LISTA WHERE ID_LISTA = ?").arg(QString::fromLatin1(nome)),
                          {id});
    }
};

TEST_F(ListaTest, CustoDoCompostoPorLinhaComParticipacao) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CustoDoCompostoPorLinhaComParticipacao");
    produto("A", 10, 15);
    produto("B", 30, 40);
    // A product with neither cost nor price: it counts as 0 in the totals.
    produto("N", QVariant(), QVariant());
    c().execute(QStringLiteral("INSERT INTO SERVICOS (CD_SERVICO, DESCRICAO, custo, VALOR) VALUES ('S', 's', 4, 9)"));
    const qint64 a = inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("A"), {}, 2});
    const qint64 b = inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("B"), {}, 1});
    const qint64 n = inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("N"), {}, 1.5});
    const qint64 s =
        inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("S"), {}, 2.5, QString::fromUtf8(kTipoServico)});
    const qint64 x = inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("NADA"), {}, 1});
    // Another composite using A: if its row were counted, K's cost would be 70 instead of 60.
    inclui_item_lista(c(), {QStringLiteral("OUTRO"), {}, QStringLiteral("A"), {}, 1});

    const std::optional<CustoComposto> r = calcula_custo(c(), QStringLiteral("K"));
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->custo, 60);   // 2x10 + 30 + 0 + 2,5x4
    EXPECT_DOUBLE_EQ(r->preco, 92.5); // 2x15 + 40 + 0 + 2,5x9
    // CUSTO_UNITARIO holds the cost of the whole row, 2 x 10 = 20, and CUSTO_TOTAL the cost of one
    // unit, 10.
    EXPECT_DOUBLE_EQ(col(a, "CUSTO_UNITARIO").toDouble(), 20);
    EXPECT_DOUBLE_EQ(col(a, "CUSTO_TOTAL").toDouble(), 10);
    // The row's part of the total: 20 of 60 is a third, compared with a tolerance because it has
    // no exact binary form.
    EXPECT_NEAR(col(a, "PERC_CUSTO").toDouble(), 100.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(col(b, "PERC_CUSTO").toDouble(), 50);
    EXPECT_DOUBLE_EQ(col(n, "CUSTO_UNITARIO").toDouble(), 0);
    EXPECT_DOUBLE_EQ(col(s, "CUSTO_UNITARIO").toDouble(), 10);
    EXPECT_TRUE(col(x, "CUSTO_UNITARIO").isNull()) << "a component found nowhere is left unpriced";
    EXPECT_TRUE(col(x, "PERC_CUSTO").isNull());
    // A composite without rows gives no result, rather than a cost of 0.
    EXPECT_FALSE(calcula_custo(c(), QStringLiteral("VAZIO")));
}

TEST_F(ListaTest, CustoZeroDaParticipacaoZeroERegrasDaLinha) {
    produto("A", 0, 0);
    const qint64 a = inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("A"), {}, 2});
    ASSERT_TRUE(calcula_custo(c(), QStringLiteral("K")));
    // The total is 0, so the share cannot come from a division; 0 is stored.
    EXPECT_DOUBLE_EQ(col(a, "PERC_CUSTO").toDouble(), 0);

    EXPECT_THROW(inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("A"), {}, 0}), std::invalid_argument);
    // The codes differ only in case, and still count as the same composite.
    EXPECT_THROW(inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("k"), {}, 1}), std::invalid_argument)
        << "a composite cannot list itself";
    std::optional<db::LinhaLida> lida = db::le_linha_lida(c(), QStringLiteral("LISTA"), QStringLiteral("ID_LISTA"), a);
    ASSERT_TRUE(lida);
    const ItemLista antes{QStringLiteral("K"), {}, QStringLiteral("A"), {}, 2};
    const ItemLista menos{QStringLiteral("K"), {}, QStringLiteral("A"), {}, -1};
    // Zero is refused on alteration too, while the -1 below is accepted.
    EXPECT_THROW(altera_item_lista(c(), *lida, antes, {QStringLiteral("K"), {}, QStringLiteral("A"), {}, 0}, {}),
                 std::invalid_argument);
    altera_item_lista(c(), *lida, antes, menos, {QStringLiteral("ANA"), QDate(2026, 3, 2), QTime(9, 0)});
    EXPECT_DOUBLE_EQ(col(a, "QTDESIMPLES").toDouble(), -1);
    EXPECT_EQ(col(a, "Usuario").toString(), QStringLiteral("ANA"));
    exclui_item_lista(c(), a);
    // The row is gone, so a save from the copy read earlier must fail instead of passing silently.
    EXPECT_THROW(altera_item_lista(c(), *lida, menos, antes, {}), db::Error);
}

} // namespace
