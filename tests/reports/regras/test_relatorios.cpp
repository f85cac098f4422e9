// The report catalogue and the company lookups the report windows use,
// without windows.
#include <gtest/gtest.h>
#include "platform/db/pesquisa.h"
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "registers/regras/companhias.h"
#include "reports/regras/relatorios.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {
// Checks two sets of functions against the test database: those that add, find and remove entries
// of the report catalogue, and those that give e-mails and code lists from the companhia table.
// The catalogue test runs on the auxiliary connection and follows one entry from insertion to
// removal, so its steps depend on their order. The company test fills its own rows on the main
// connection and reads them back.
class Relatorios : public test::DataFolderTest {};

TEST_F(Relatorios, CatalogueNamesAreUniqueInAnyCase) {
    db::Connection& c = g().conexao_aux;
    EXPECT_TRUE(reports::relatorio_existe(c, QStringLiteral("USUARIOS")));   // delivered
    EXPECT_TRUE(reports::inclui_relatorio(c, {QStringLiteral("vendas_mes"), QStringLiteral("Vendas"), QStringLiteral("T1")}));
    // Differs from the stored name in case alone and names another screen, T2, so the refusal
    // comes from the name.
    EXPECT_FALSE(reports::inclui_relatorio(c, {QStringLiteral("VENDAS_MES"), QStringLiteral("x"), QStringLiteral("T2")}));
    // A refused insert must not leave a transaction open on the connection.
    EXPECT_FALSE(c.inTransaction());

    db::Recordset rs = c.open(reports::consulta_relatorios_da_tela(), {QStringLiteral("T1")});
    ASSERT_EQ(rs.RecordCount(), 1);
    const qint64 id = rs.integer(QStringLiteral("id_relatorio"));
    EXPECT_EQ(rs.text(QStringLiteral("descricao")), QStringLiteral("Vendas"));
    rs.Close();
    EXPECT_TRUE(reports::exclui_relatorio(c, id));
    // The second removal of the same id finds no row and must report that.
    EXPECT_FALSE(reports::exclui_relatorio(c, id));
    EXPECT_FALSE(reports::relatorio_existe(c, QStringLiteral("vendas_mes")));
}

TEST_F(Relatorios, CompanyLookups) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CompanyLookups");
    db::Connection& c = g().conexao;
    // C2 goes in before C1, so the sorted result below shows that the lookup orders the codes
    // itself. O2 has Origem 1, which must not count as yes.
    c.execute(QStringLiteral(
        "INSERT INTO companhia (Codigo, Cliente, Origem, EMAIL, EMAILCOBRANCA, EMAILENTREGA) VALUES "
        "('C2', -1, 0, 'a@x', NULL, 'c@x'), ('C1', -1, NULL, NULL, NULL, NULL), ('', -1, 0, NULL, NULL, NULL), "
        "('O1', 0, -1, NULL, NULL, NULL), ('F1', 0, 0, NULL, NULL, NULL), ('O2', 0, 1, NULL, NULL, NULL)"));
    // The NULL billing address is skipped and leaves no empty entry; the other two keep their
    // order.
    EXPECT_EQ(registers::emails_companhia(c, QStringLiteral("C2")), (QStringList{"a@x", "c@x"}));
    EXPECT_TRUE(registers::emails_companhia(c, QStringLiteral("NAO")).isEmpty());

    const auto lista = [&c](const QString& condicao) {
        return db::valores_por_prefixo(c, {QStringLiteral("companhia"), QStringLiteral("Codigo"), condicao}, {}, {}, 40);
    };
    // No empty code, no supplier, origin only for -1.
    EXPECT_EQ(lista(registers::condicao_clientes_e_origens()), (QStringList{"C1", "C2", "O1"}));
    EXPECT_EQ(lista(registers::condicao_origens()), QStringList{"O1"});
}

} // namespace
