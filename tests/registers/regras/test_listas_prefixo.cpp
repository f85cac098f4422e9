// The lists by prefix the windows give the registers that grow (products'
// codes, descriptions, families, suppliers and brands, services' codes and
// descriptions, companies' codes, names and CNPJs under the windows'
// conditions, the company register's addresses, regions and segments, the contact
// book's groups): each page is a search on the column's index, whatever the
// register holds.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "platform/db/pesquisa.h"
#include "platform/db/recordset.h"
#include "registers/regras/companhias.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

// Asks SQLite how it would run each prefix list and checks that the answer is a pair of searches
// on one named index, with no scan of the table and no sort. Each case goes through
// consulta_por_prefixo, and the resulting SQL is explained on the fixture's connection, whose
// schema must hold the indexes. The plan's steps are then examined as text. The company conditions
// come from the register's own functions, so a change to one of them is checked here against the
// index meant to serve it.
class ListasPrefixoTest : public test::DataFolderTest {};

// No rows are inserted: EXPLAIN QUERY PLAN describes the query without running it, so the schema
// and the text of the query are what is under test.
TEST_F(ListasPrefixoTest, CadaPaginaProcuraPeloIndiceDaColuna) {
    using Papel = registers::PapelCompanhia;
    // A source of values (table, column, condition) and the index its plan must name. The
    // condition matters as much as the column: Codigo of companhia expects companhia_codigo_unico
    // without a condition and companhia_codigo_clientes for customers. Names of tables and columns
    // may differ in case from one entry to another, since SQLite compares them without case. A new
    // list needs an entry here and an index that fits its condition.
    struct Caso {
        db::OrigemValores origem;
        const char* indice;
    } casos[] = {
        {{QStringLiteral("produtos"), QStringLiteral("codigo"), {}}, "produtos_codigo"},
        {{QStringLiteral("PRODUTOS"), QStringLiteral("DESCRICAO"), {}}, "produtos_descricao"},
        {{QStringLiteral("companhia"), QStringLiteral("Codigo"), registers::condicao_clientes_e_origens()},
         "companhia_codigo_clientes_origens"},
        {{QStringLiteral("companhia"), QStringLiteral("CNPJ"), registers::condicao_cnpj_clientes_e_origens()},
         "companhia_cnpj_clientes_origens"},
        {{QStringLiteral("PRODUTOS"), QStringLiteral("FAMILIA"), {}}, "produtos_familia"},
        {{QStringLiteral("PRODUTOS"), QStringLiteral("SUBFAMILIA"), {}}, "produtos_subfamilia"},
        {{QStringLiteral("PRODUTOS"), QStringLiteral("FORNECEDOR"), {}}, "produtos_fornecedor"},
        {{QStringLiteral("PRODUTOS"), QStringLiteral("MARCA"), {}}, "produtos_marca"},
        {{QStringLiteral("PRODUTOS"), QStringLiteral("CODIGOFABRICANTE"), {}}, "produtos_codigofabricante"},
        {{QStringLiteral("Servicos"), QStringLiteral("CD_SERVICO"), {}}, "servicos_codigo"},
        {{QStringLiteral("Servicos"), QStringLiteral("DESCRICAO"), {}}, "servicos_descricao"},
        {{QStringLiteral("companhia"), QStringLiteral("Codigo"), {}}, "companhia_codigo_unico"},
        {{QStringLiteral("companhia"), QStringLiteral("Codigo"), registers::condicao_papel(Papel::Cliente)},
         "companhia_codigo_clientes"},
        {{QStringLiteral("companhia"), QStringLiteral("Codigo"), registers::condicao_papel(Papel::Fornecedor)},
         "companhia_codigo_fornecedores"},
        {{QStringLiteral("companhia"), QStringLiteral("Codigo"), registers::condicao_com_origens(Papel::Fornecedor)},
         "companhia_codigo_fornecedores_origens"},
        {{QStringLiteral("companhia"), QStringLiteral("CNPJ"), registers::condicao_cnpj_com_origens(Papel::Fornecedor)},
         "companhia_cnpj_fornecedores_origens"},
        {{QStringLiteral("companhia"), QStringLiteral("CNPJ"), registers::condicao_origens_com_codigo()},
         "companhia_cnpj"},
        {{QStringLiteral("companhia"), QStringLiteral("Razao"), {}}, "companhia_razao"},
        {{QStringLiteral("companhia"), QStringLiteral("Razao"), registers::condicao_papel(Papel::Cliente)},
         "companhia_razao_clientes"},
        {{QStringLiteral("companhia"), QStringLiteral("Razao"), registers::condicao_com_origens(Papel::Cliente)},
         "companhia_razao_clientes_origens"},
        {{QStringLiteral("companhia"), QStringLiteral("Razao"), registers::condicao_com_origens(Papel::Fornecedor)},
         "companhia_razao_fornecedores_origens"},
        // The company register's address, region and segment lists.
        {{QStringLiteral("companhia"), QStringLiteral("Estado"), {}}, "companhia_estado"},
        {{QStringLiteral("companhia"), QStringLiteral("Cidade"), {}}, "companhia_cidade"},
        {{QStringLiteral("companhia"), QStringLiteral("Bairro"), {}}, "companhia_bairro"},
        {{QStringLiteral("companhia"), QStringLiteral("Estadocobranca"), {}}, "companhia_estadocobranca"},
        {{QStringLiteral("companhia"), QStringLiteral("Cidadecobranca"), {}}, "companhia_cidadecobranca"},
        {{QStringLiteral("companhia"), QStringLiteral("Bairrocobranca"), {}}, "companhia_bairrocobranca"},
        {{QStringLiteral("companhia"), QStringLiteral("EstadoENTREGA"), {}}, "companhia_estadoentrega"},
        {{QStringLiteral("companhia"), QStringLiteral("CidadeENTREGA"), {}}, "companhia_cidadeentrega"},
        {{QStringLiteral("companhia"), QStringLiteral("BairroENTREGA"), {}}, "companhia_bairroentrega"},
        {{QStringLiteral("companhia"), QStringLiteral("Regiao"), {}}, "companhia_regiao"},
        {{QStringLiteral("companhia"), QStringLiteral("Segmento"), {}}, "companhia_segmento"},
        // The contact book's groups.
        {{QStringLiteral("CONTATO"), QStringLiteral("GRUPOCONTATO"), {}}, "contato_grupo"},
        // The origins' codes (the preferences' posting defaults, the sales
        // and quotation windows): the index of the origins alone.
        {{QStringLiteral("companhia"), QStringLiteral("Codigo"), registers::condicao_origens()},
         "companhia_codigo_origens"},
    };
    // The empty prefix is tried too: it narrows nothing, which is where a plan could most easily
    // fall back to reading the whole table.
    for (const Caso& k : casos)
        for (const QString& prefixo : {QStringLiteral("Ab"), QString()}) {
            const db::ConsultaPrefixo q = db::consulta_por_prefixo(k.origem, prefixo, QString(), 40);
            // Each row of the answer is one step of the plan, its wording in the detail column.
            db::Recordset rs = g().conexao.open(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.params);
            QStringList plano;
            for (; !rs.Eof(); rs.MoveNext()) plano << rs.text(QStringLiteral("detail"));
            // The whole plan on one line, for the failure messages and for the check on sorting
            // below.
            const QString texto = plano.join(QStringLiteral("; "));
            // Every read of the table (the first value, each next one) a
            // search on the column's index; the only scans those of the
            // page's own rows.
            int buscas = 0;
            for (const QString& passo : plano) {
                if (passo.startsWith(QStringLiteral("SEARCH "))) {
                    ++buscas;
                    // The blank and parenthesis after the name make it match whole:
                    // companhia_codigo_clientes must not be satisfied by
                    // companhia_codigo_clientes_origens. Starting at INDEX accepts both "USING
                    // INDEX" and "USING COVERING INDEX". A search without a constraint in
                    // parentheses, or by rowid, fails.
                    EXPECT_TRUE(passo.contains(QStringLiteral(" INDEX ") + QString::fromLatin1(k.indice) + QStringLiteral(" (")))
                        << k.origem.coluna.toStdString() << " [" << k.origem.condicao.toStdString() << "] " << k.indice << " '" << prefixo.toStdString() << "': " << texto.toStdString();
                }
                // The allowed scans are compared in full, so "SCAN companhia" fails even when it
                // goes on to name an index. Steps that are neither SEARCH nor SCAN, such as the
                // headings of subqueries, pass here.
                EXPECT_TRUE(!passo.startsWith(QStringLiteral("SCAN ")) || passo == QLatin1String("SCAN v") ||
                            passo == QLatin1String("SCAN CONSTANT ROW"))
                    << texto.toStdString();
            }
            // Without this count a plan with no search at all would pass the loop above; a third
            // search would mean one more access than the first value and the next ones need.
            EXPECT_EQ(buscas, 2) << texto.toStdString();
            // SQLite reports a temporary B-tree when it has to sort or remove duplicates by
            // itself. That would mean collecting the matching values before giving the first, so
            // the cost of a page would grow with the register.
            EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();
        }
}

} // namespace
