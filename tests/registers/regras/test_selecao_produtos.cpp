// The product picker's queries: the filter's conditions (stock among them)
// as a table of cases, the search orders, and the values the filter offers.
#include <gtest/gtest.h>
#include "platform/db/pesquisa.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "registers/produtos_fixture.h"
#include "registers/regras/selecao_produtos.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::registers;

namespace {

// Checks query builders by running what they return: SetUp fills the product table, a builder
// gives SQL with its parameters, and codigos runs them and keeps the CODIGO column in row order.
// Comparing those lists therefore checks which products come back and in what order. The filter
// cases also compare filtro_ativo, which is false for the untouched filter and true once a
// condition is set. The connection is the global one, so the base SetUp has to run before the
// products are written.
class SelecaoProdutosTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::produtos_seletor_exemplo(c);
        // P4 holds an apostrophe and a percent sign, which would break or widen a query that
        // pasted the text in, and a Null; none of the stock cases below returns it.
        test::produto_seletor(c, QStringLiteral("P4"), QStringLiteral("O'Brien 50%"), QVariant(), QStringLiteral("FER"));
    }
    QStringList codigos(const ConsultaProdutos& q) {
        QStringList r;
        db::Recordset rs = g().conexao.open(q.sql, q.params);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("CODIGO"));
        return r;
    }
};

TEST_F(SelecaoProdutosTest, FiltrosComoTabela) {
    struct Caso {
        FiltroProdutos f;
        QStringList esperado;
        bool ativo;
    };
    auto saldo = [](const char* s) {
        FiltroProdutos f;
        f.saldo = QString::fromUtf8(s);
        return f;
    };
    FiltroProdutos familia_e_saldo;
    // Lower case finds the family listed as FIX, and both conditions must hold together.
    familia_e_saldo.familia = QStringLiteral("fix");   // compared as the database compares text
    familia_e_saldo.saldo = QStringLiteral("Positivo");
    FiltroProdutos aspas;
    aspas.descricao = QStringLiteral("O'Brien 50%");
    FiltroProdutos branco;
    // One blank is not trimmed to an empty condition: the filter is active and matches no product,
    // where an empty one would return all four.
    branco.codigo = QStringLiteral(" ");
    FiltroProdutos fornecedor_fabricante;
    fornecedor_fabricante.fornecedor = QStringLiteral("ACME");
    fornecedor_fabricante.fabricante = QStringLiteral("F-9");
    const Caso casos[] = {
        {FiltroProdutos{}, {"P1", "P2", "P3", "P4"}, false},
        {saldo("Positivo"), {"P3"}, true},
        {saldo("Negativo"), {"P1"}, true},
        {saldo("Negativo/Zero"), {"P1", "P2"}, true},
        {saldo("Zero"), {"P2"}, true},
        {saldo("qualquer"), {"P2"}, true},         // any other text filters on zero stock
        {familia_e_saldo, {"P3"}, true},
        {fornecedor_fabricante, {"P3"}, true},
        {aspas, {"P4"}, true},                      // a value, never SQL text
        {branco, {}, true},                         // blanks count as text
    };
    for (const Caso& k : casos) {
        const ConsultaProdutos q = consulta_filtro_produtos(k.f);
        // The SQL text is added to a failure because the table's rows carry no name of their own.
        EXPECT_EQ(codigos(q), k.esperado) << q.sql.toStdString();
        EXPECT_EQ(q.filtro_ativo, k.ativo) << q.sql.toStdString();
    }
}

TEST_F(SelecaoProdutosTest, OrdensEValoresDoFiltro) {
    EXPECT_EQ(codigos(consulta_produtos()), (QStringList{"P1", "P2", "P3", "P4"}));
    EXPECT_EQ(codigos(consulta_produtos_ordem(BuscaProduto::Descricao)), (QStringList{"P2", "P1", "P4", "P3"}));
    EXPECT_EQ(codigos(consulta_produtos_ordem(BuscaProduto::Marca)).first(), QStringLiteral("P4"));   // Null first
    // The first two rows are skipped, so the test leaves open the order of P2 and P4, which come
    // before the two products with a manufacturer's code.
    EXPECT_EQ(codigos(consulta_produtos_ordem(BuscaProduto::CodigoFabricante)).mid(2),
              (QStringList{"P1", "P3"}));
    // The filter's boxes list their column's values by prefix.
    const auto lista = [](CampoProduto campo) {
        return db::valores_por_prefixo(g().conexao, {QStringLiteral("PRODUTOS"), coluna_produto(campo), {}}, {}, {}, 40);
    };
    EXPECT_EQ(lista(CampoProduto::Familia), (QStringList{"FER", "FIX"}));
    EXPECT_EQ(lista(CampoProduto::CodigoFabricante), (QStringList{"F-1", "F-9"}));
    EXPECT_EQ(valores_saldo_produtos(), (QStringList{"Positivo", "Negativo", "Negativo/Zero", "Zero"}));
}

} // namespace
