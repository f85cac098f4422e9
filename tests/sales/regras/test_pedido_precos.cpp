// The line entry's price tier, line value and ICMS rate by the customer's
// state.
#include <gtest/gtest.h>
#include "pedido_fixture.h"
#include "registers/regras/produtos.h"
#include "sales/regras/pedido_precos.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

class PedidoPrecos : public test::PedidoTest {};

TEST_F(PedidoPrecos, NivelDePrecoEComissao) {
    const struct { const char* nivel; const char* proximo; const char* preco; const char* comissao; } casos[] = {
        {"P1", "P2", "9,00", "4,00"}, {"P2", "P3", "8,00", "3,00"},
        {"P3", "P1", "10,00", "5,00"}, {"X", "P1", "10,00", "5,00"},
    };
    for (const auto& k : casos) {
        const NivelPreco n = troca_nivel(c(), QString::fromLatin1(k.nivel), QStringLiteral("A"));
        EXPECT_EQ(n.nivel, QString::fromLatin1(k.proximo));
        EXPECT_EQ(n.preco, QString::fromUtf8(k.preco)) << k.nivel;
        EXPECT_EQ(n.comissao, QString::fromUtf8(k.comissao)) << k.nivel;
    }
    const NivelPreco vazio = troca_nivel(c(), QStringLiteral("P1"), QString());
    EXPECT_EQ(vazio.nivel, QStringLiteral("P2"));
    EXPECT_FALSE(vazio.preco);
    EXPECT_FALSE(vazio.comissao);

    // The lookup takes the tier's price and loads the net weight.
    const ConsultaLinha l = produto_por_codigo(c(), QStringLiteral("A"), QStringLiteral("P2"), QStringLiteral("CLI"));
    ASSERT_TRUE(l.produto);
    EXPECT_EQ(l.produto->preco, QStringLiteral("9,00"));
    EXPECT_EQ(l.produto->ipi, QStringLiteral("10,00"));
    EXPECT_EQ(l.produto->familia, QStringLiteral("FAM"));
    EXPECT_DOUBLE_EQ(l.produto->peso_unitario, 0.5);
    const ConsultaLinha d =
        produto_por_descricao(c(), QStringLiteral("Produto B"), QStringLiteral("P1"), QStringLiteral("CLI"));
    ASSERT_TRUE(d.produto);
    EXPECT_EQ(d.produto->codigo, QStringLiteral("B"));
    EXPECT_FALSE(produto_por_codigo(c(), QStringLiteral("NAOHA"), QStringLiteral("P1"), QStringLiteral("CLI")).produto);

    EXPECT_EQ(calc_v(2.5, 3), QStringLiteral("7,50"));
    EXPECT_EQ(calc_v(0.333, 3), QStringLiteral("1,00"));
    EXPECT_EQ(calc_v(1234567.5, 1), QStringLiteral("1234567,50"));
    EXPECT_EQ(valor_da_linha(QStringLiteral("3"), QStringLiteral("2,50")), QStringLiteral("7,50"));
    EXPECT_FALSE(valor_da_linha(QStringLiteral("-"), QStringLiteral("2,50")));
}

TEST_F(PedidoPrecos, IcmsPeloEstadoDoCliente) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: IcmsPeloEstadoDoCliente");
    c().execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Estado, ICMSST) VALUES "
                               "('MG1', 'Mineira', 'MG', 7), ('SEMUF', 'Sem estado', NULL, 6), "
                               "('ESP', 'Com brancos', ' rj ', 3)"));
    const struct { const char* cliente; bool com_sp; std::optional<double> icms; } casos[] = {
        {"CLI", false, 19},          // "rj" finds the row of "RJ"
        {"ESP", false, 19},          // blanks around the state
        {"MG1", false, 7},           // no row for the state: the customer's own rate
        {"SEMUF", false, 6},         // no state and no row for "SP"
        {"SEMUF", true, 17},         // no state counts as "SP"
        {"NINGUEM", false, std::nullopt},   // the field keeps its text
        {"", false, std::nullopt},
    };
    for (const auto& k : casos) {
        if (k.com_sp) c().execute(QStringLiteral("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS) VALUES ('sp', 17)"));
        EXPECT_EQ(icms_do_cliente(c(), QString::fromLatin1(k.cliente)), k.icms) << k.cliente;
    }
    // The lookup reads the rate even when no product has the code.
    EXPECT_EQ(produto_por_codigo(c(), QStringLiteral("NAOHA"), QStringLiteral("P1"), QStringLiteral("CLI")).icms, 19);
}

} // namespace
