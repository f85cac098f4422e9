// The lists by prefix the windows give the registers that grow (products'
// codes and descriptions, companies' codes and CNPJs under the sales lists'
// conditions): each page is a search on the column's index, whatever the
// register holds.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "platform/db/pesquisa.h"
#include "platform/db/recordset.h"
#include "registers/regras/companhias.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

class ListasPrefixoTest : public test::DataFolderTest {};

TEST_F(ListasPrefixoTest, CadaPaginaProcuraPeloIndiceDaColuna) {
    struct Caso {
        db::OrigemValores origem;
        const char* indice;
    } casos[] = {
        {{QStringLiteral("produtos"), QStringLiteral("codigo"), {}}, "produtos_codigo"},
        {{QStringLiteral("PRODUTOS"), QStringLiteral("DESCRICAO"), {}}, "produtos_descricao"},
        {{QStringLiteral("companhia"), QStringLiteral("Codigo"), registers::condicao_clientes_e_origens()},
         "companhia_codigo"},
        {{QStringLiteral("companhia"), QStringLiteral("Codigo"), registers::condicao_origens()}, "companhia_codigo"},
        {{QStringLiteral("companhia"), QStringLiteral("CNPJ"), registers::condicao_cnpj_clientes_e_origens()},
         "companhia_cnpj"},
    };
    for (const Caso& k : casos)
        for (const QString& prefixo : {QStringLiteral("Ab"), QString()}) {
            const db::ConsultaPrefixo q = db::consulta_por_prefixo(k.origem, prefixo, QString(), 40);
            db::Recordset rs = g().conexao.open(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.params);
            QStringList plano;
            for (; !rs.Eof(); rs.MoveNext()) plano << rs.text(QStringLiteral("detail"));
            const QString texto = plano.join(QStringLiteral("; "));
            EXPECT_TRUE(texto.startsWith(QStringLiteral("SEARCH ")) && texto.contains(QString::fromLatin1(k.indice)))
                << k.origem.coluna.toStdString() << " '" << prefixo.toStdString() << "': " << texto.toStdString();
            EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();
        }
}

} // namespace
