// The order header's lookups: customer by code and by CNPJ, seller's rate.
#include <gtest/gtest.h>
#include "pedido_fixture.h"
#include "sales/regras/pedido_cabecalho.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

// Checks the lookups that fill an order's header against rows each test inserts itself. A customer
// code yields a record with display-ready text or nothing, a CNPJ yields a customer code, and a
// seller plus the rate now shown yields the rate to show.
class PedidoCabecalho : public test::PedidoTest {};

TEST_F(PedidoCabecalho, ClienteCnpjEComissaoDoVendedor) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ClienteCnpjEComissaoDoVendedor");
    // PF carries both documents, and pessoa '1' selects its CPF; PJ has no pessoa and an empty
    // CPF, so its CNPJ is expected. A NULL ICMSST becomes "0,00".
    c().execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, pessoa, CPF, CNPJ, VENDEDOR_comp, ICMSST) VALUES "
                               "('PF', 'Pessoa', '1', '123.456.789-09', '11.222.333/0001-81', 'ZE', 2.5), "
                               "('PJ', 'Empresa', NULL, '', '11.222.333/0001-81', NULL, NULL)"));
    c().execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, nome, COMISSAO) VALUES ('ZE', 'José', 3), "
                               "('SEM', 'Sem taxa', NULL)"));
    const auto pf = cliente_do_pedido(c(), QStringLiteral("PF"));
    ASSERT_TRUE(pf);
    EXPECT_EQ(pf->documento, QStringLiteral("123.456.789-09"));
    EXPECT_EQ(pf->vendedor, QStringLiteral("ZE"));
    EXPECT_EQ(pf->icms, QStringLiteral("2,50"));
    const auto pj = cliente_do_pedido(c(), QStringLiteral("PJ"));
    ASSERT_TRUE(pj);
    EXPECT_EQ(pj->documento, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(pj->vendedor, QString());
    EXPECT_EQ(pj->icms, QStringLiteral("0,00"));
    EXPECT_FALSE(cliente_do_pedido(c(), QStringLiteral("NINGUEM")));

    // Both customers hold this CNPJ, yet one code comes back. The match needs the stored
    // punctuation.
    EXPECT_EQ(cliente_por_cnpj(c(), QStringLiteral("11.222.333/0001-81")), QStringLiteral("PF"));
    EXPECT_FALSE(cliente_por_cnpj(c(), QStringLiteral("11222333000181")));

    // A registered seller's rate replaces the shown one, NULL counting as zero; an unknown seller
    // keeps the shown rate, reformatted.
    const struct { const char* vendedor; const char* atual; std::optional<QString> taxa; } casos[] = {
        {"ZE", "9,00", QStringLiteral("3,00")},  {"SEM", "9,00", QStringLiteral("0,00")},
        {"OUTRO", "5", QStringLiteral("5,00")},  {"OUTRO", "abc", QStringLiteral("0,00")},
        {"", "7,00", std::nullopt},
    };
    for (const auto& k : casos)
        EXPECT_EQ(comissao_do_pedido(c(), QString::fromLatin1(k.vendedor), QString::fromLatin1(k.atual)), k.taxa)
            << k.vendedor << " " << k.atual;
}

} // namespace
