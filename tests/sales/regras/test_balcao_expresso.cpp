// The express counter sale's variants of the counter-sale rules: the zero
// price refused before the look-ups, the quantity rule on the number at the
// start of the text, and the entry boxes' lists.
#include <gtest/gtest.h>
#include "core/regras/tabelas_usuario.h"
#include "pedido_fixture.h"
#include "platform/db/pesquisa.h"
#include "registers/regras/companhias.h"
#include "sales/regras/balcao.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

// Checks where the express screen departs from the ordinary counter sale: order of refusals,
// quantity format and the lists offered in the entry boxes. Passing TelaBalcao::Expressa to the
// shared rules selects the variant, and leaving it out gives the ordinary behaviour to compare
// with. SetUp adds the user's counter tables to the order data when they are missing. The list
// test works on the registers alone, adding rows that each list should keep or drop.
class BalcaoExpresso : public test::PedidoTest {
protected:
    void SetUp() override {
        PedidoTest::SetUp();
        if (!c().tableExists(usuario() + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c(), usuario());
    }
};

TEST_F(BalcaoExpresso, PrecoZeroRecusadoAntesDasConsultas) {
    const QString t = tabela_balcao(usuario(), QStringLiteral("CAIXA2"));
    EntradaBalcao e;
    // Neither the customer nor the product exists, so any look-up would bring a different message.
    // Getting the price message shows that the price is checked first.
    e.companhia = QStringLiteral("NINGUEM");
    e.produto = QStringLiteral("ZZ");
    e.qtde = QStringLiteral("1,00");
    // An empty text and one that is no number count as a zero price.
    for (const char* preco : {"0,00", "", "abc"}) {
        e.preco = QString::fromLatin1(preco);
        const InclusaoBalcao r = inclui_item_balcao(c(), t, e, false, TelaBalcao::Expressa);
        ASSERT_TRUE(r.recusa) << preco;
        EXPECT_EQ(r.recusa->mensagem, QStringLiteral("Preço não cadastro, atualizar o cadastro de produtos."));
        EXPECT_EQ(r.recusa->controle, QStringLiteral("icmbproduto"));
        EXPECT_TRUE(r.recusa->informacao);
    }
    // The quantity is checked first; the detailed window's rule leaves the price to its question.
    e.qtde = QStringLiteral("0");
    // The price is still "abc" from the last turn of the loop, so both quantity and price are bad
    // here and the quantity message wins.
    EXPECT_EQ(inclui_item_balcao(c(), t, e, false, TelaBalcao::Expressa).recusa->mensagem,
              QStringLiteral("A quantidade deve ser informada!"));
    e.qtde = QStringLiteral("1");
    // With the same bad price, the ordinary screen goes on to the look-ups and stops at the
    // product, ahead of the unknown customer.
    EXPECT_EQ(inclui_item_balcao(c(), t, e).recusa->mensagem, QStringLiteral("Poduto não cadastrado!"));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt(), 0);
}

TEST_F(BalcaoExpresso, QuantidadePeloNumeroDoInicio) {
    // The limit is tested before rounding: 5555,999 passes and then shows as 5556,00, while a
    // typed 5556 becomes 1,00. Negative numbers are not limited. Text without a number comes back
    // as typed with the flag false, unlike the 0,000 of the ordinary screen.
    const struct { const char* digitado; const char* mostrado; bool ok; } casos[] = {
        {"6000,00", "1,00", true},   {"5555", "5555,00", true},  {"5555,99", "5555,99", true},
        {"5555,999", "5556,00", true}, {"5556", "1,00", true},   {"1,2345", "1,23", true},
        {"-7000", "-7000,00", true}, {"abc", "abc", false},      {"", "", false},
    };
    for (const auto& k : casos) {
        // Preset to the opposite of the expected value, so the check passes only if the rule
        // writes the flag.
        bool ok = !k.ok;
        EXPECT_EQ(regra_quantidade_balcao(QString::fromLatin1(k.digitado), &ok, TelaBalcao::Expressa),
                  QString::fromLatin1(k.mostrado))
            << k.digitado;
        EXPECT_EQ(ok, k.ok) << k.digitado;
    }
}

TEST_F(BalcaoExpresso, ListasDosCamposDeEntrada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ListasDosCamposDeEntrada");
    // The fixture's customer was inserted without the CLIENTE mark and would otherwise be missing
    // from the lists.
    c().execute(QStringLiteral("UPDATE companhia SET CLIENTE = -1"));
    // FORN is not a customer and must stay out of both lists. The row without a code may appear
    // only by name, and SEM, which has no name, only by code.
    c().execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, CLIENTE) VALUES ('ABC', 'Zeta', -1), "
                               "('FORN', 'Fornecedor', 0), ('', 'Sem código', -1), ('SEM', '', -1)"));
    // C repeats the description of A and D has an empty one, so the list below must show "Produto
    // A" once and no blank.
    c().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES ('C', 'Produto A'), ('D', '')"));
    // The customer boxes: the customers' codes and names, by prefix.
    const QString cliente = registers::condicao_papel(registers::PapelCompanhia::Cliente);
    // ABC was inserted after CLI yet comes first, so the list is sorted by value.
    EXPECT_EQ(db::valores_por_prefixo(c(), {QStringLiteral("companhia"), QStringLiteral("Codigo"), cliente}, {}, {}, 40),
              (QStringList{QStringLiteral("ABC"), QStringLiteral("CLI"), QStringLiteral("SEM")}));
    EXPECT_EQ(db::valores_por_prefixo(c(), {QStringLiteral("companhia"), QStringLiteral("Razao"), cliente}, {}, {}, 40),
              (QStringList{QStringLiteral("Cliente Ltda"), QStringLiteral("Sem código"), QStringLiteral("Zeta")}));
    EXPECT_EQ(db::valores_por_prefixo(c(), {QStringLiteral("PRODUTOS"), QStringLiteral("DESCRICAO"), {}}, {}, {}, 40),
              (QStringList{QStringLiteral("Produto A"), QStringLiteral("Produto B")}));
}

} // namespace
