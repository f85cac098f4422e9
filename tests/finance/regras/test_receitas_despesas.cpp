// The income/expense report's query on a small fixture.
#include <gtest/gtest.h>
#include <QDate>
#include "core/estado.h"
#include "finance/regras/receitas_despesas.h"
#include "platform/db/connection.h"
#include "platform/db/pesquisa.h"
#include "platform/db/recordset.h"
#include "registers/regras/companhias.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Checks which receivables and payables the report's query returns, and in what order, for each
// kind, period, cash account and origin. SetUp lays down a few rows, each placed to fall just
// inside or outside one condition; linhas runs the query built from a filter and reduces the
// result to pairs that the table of cases compares. The lookups that turn a typed name into a
// filter key are checked on the same rows.
class ReceitasDespesas : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO caixa (Cod_Caixa, Caixa) VALUES (1, 'BANCO'), (2, 'COFRE');"
            "INSERT INTO companhia (Cod_Comp, Codigo, Origem) VALUES (1, 'ALFA', 0), (2, 'LOJA', -1), (3, 'FILIAL', -1);"
            "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'A'), (2, 'ALUGUEL', 'B');"
            "INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO');"
            "INSERT INTO receber (id_receber, Vencimento, Recebimento, Cod_Caixa, Cod_Status, Valor, Cod_Comp,"
            " Cod_Origem, Cod_Categ, Documento) VALUES"
            " (1, '2026-03-10', '2026-04-02', 1, 3, 10, 1, 2, 1, 1),"   // due in March, received in April
            " (2, '2026-02-10', '2026-03-31 18:00:00', 1, 4, 20, 1, 2, 1, 1),"   // received on the last day
            " (3, '2026-03-01', NULL, 1, 1, 30, 1, 2, 1, 1),"           // open, due on the first day
            " (4, '2026-03-05', '2026-03-05', 1, 5, 40, 1, 2, 1, 1),"   // cancelled
            " (5, '2026-03-05', NULL, 1, 1, 50, 1, NULL, 1, 1);"        // no origin
            "INSERT INTO pagar (id_pagar, Vencimento, pagamento, Cod_Caixa, Cod_Status, Valor, Cod_Comp, Cod_Origem,"
            " Cod_Categ, Documento) VALUES"
            " (1, '2026-03-20', '2026-03-21', 2, 3, 5, 1, 3, 2, 1),"
            " (2, '2026-03-25', NULL, 1, 2, 6, 1, 2, 2, 1);"));
    }
    // Keeps the rows in the order the query gives them, so comparing the lists checks the sorting
    // too. The account key alone would be ambiguous because both tables have keys 1 and 2; in this
    // fixture cod is 1 on the receivables and 2 on the payables.
    QList<QPair<int, int>> linhas(const FiltroReceitasDespesas& f) {
        const auto q = consulta_receitas_despesas(f);
        QList<QPair<int, int>> r;
        for (db::Recordset rs = g().conexao.open(q.sql, q.params); !rs.Eof(); rs.MoveNext())
            r << qMakePair(int(rs.integer(QStringLiteral("cod"))), int(rs.integer(QStringLiteral("Id_Conta"))));
        return r;
    }
};

TEST_F(ReceitasDespesas, KindsPeriodAccountAndOrigin) {
    using T = TipoReceitasDespesas;
    using L = QList<QPair<int, int>>;
    // Both ends belong to the period: receivable 3 is due on the first day, and receivable 2 was
    // received on the last at 18:00, so a time of day must not push it out.
    const QDate ini(2026, 3, 1), fim(2026, 3, 31);
    struct Caso { const char* nome; FiltroReceitasDespesas f; L esperado; };
    // Settled accounts are picked by settlement date, open ones by due date, and both together by
    // due date: receivable 1 therefore appears under "ambos" but not under "realizado", and
    // receivable 2 the other way round. An empty account or origin means no restriction.
    // Receivables 4, cancelled, and 5, without an origin, appear in no case.
    const Caso casos[] = {
        {"realizado", {T::Realizado, ini, fim, {}, {}}, L{{1, 2}, {2, 1}}},
        {"a realizar", {T::ARealizar, ini, fim, {}, {}}, L{{1, 3}, {2, 2}}},
        {"ambos", {T::Ambos, ini, fim, {}, {}}, L{{1, 1}, {1, 3}, {2, 1}, {2, 2}}},   // by amount within a category
        {"caixa", {T::Ambos, ini, fim, 2, {}}, L{{2, 1}}},
        {"origem", {T::Ambos, ini, fim, {}, 2}, L{{1, 1}, {1, 3}, {2, 2}}},
        {"nenhum", {T::Ambos, ini, fim, -1, {}}, L{}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(linhas(k.f), k.esperado);
    }
    // The name is matched without regard to case. An unknown name gives -1, which as a filter
    // selects no rows, as the "nenhum" case shows, instead of lifting the restriction.
    EXPECT_EQ(chave_caixa_relatorio(g().conexao, QStringLiteral("cofre")), 2);
    EXPECT_EQ(chave_caixa_relatorio(g().conexao, QStringLiteral("NENHUM")), -1);
    EXPECT_EQ(chave_origem_relatorio(g().conexao, QStringLiteral("LOJA")), 2);
    EXPECT_EQ(chave_origem_relatorio(g().conexao, QStringLiteral("ALFA")), -1);   // not an origin
    // The origin box's list.
    EXPECT_EQ(db::valores_por_prefixo(g().conexao,
                                      {QStringLiteral("companhia"), QStringLiteral("Codigo"),
                                       registers::condicao_origens()},
                                      {}, {}, 40)
                  .size(),
              2);
}

} // namespace
