// The movement lines as the window reads them: the filter's conditions, the
// numbers in use, the kinds; the user's movement work table.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "stock/regras/movimento.h"
#include "stock/regras/trabalho_movimento.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::stock;

namespace {

// Checks the movement rules directly, without a window, against the fixture's database. The filter
// test stores a few lines, has the rules build a query with its parameters, runs it and compares
// the line numbers that come back. The captions are plain text lookups, and the work table test
// puts lines in, reads them, deletes one and empties the table. The expected line numbers rest on
// the order of the inserts, so a line added to a test must go after the existing ones.
class MovimentoTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    // ID_MOV is not given, so the database numbers the lines as they come. The product is bound
    // twice, once as the code and once to form the description: "A" is stored with "Desc A".
    void linha(const char* movimento, const char* status, const char* produto, double nota, QDate data,
               const char* condicao = "A Vista") {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        c().execute(QStringLiteral("INSERT INTO MOVIMENTO (movimento, status, PRODUTO, DESCRICAO, NOTA, data, "
                                   "COMPANHIA, VENDEDOR_VENDA, origem, CONDICAO_PAGTO) "
                                   "VALUES (?, ?, ?, 'Desc ' || ?, ?, ?, 'CIA', 'ANA', 'ORI', ?)"),
                    {QString::fromLatin1(movimento), QString::fromUtf8(status), QString::fromLatin1(produto),
                     QString::fromLatin1(produto), nota, data, QString::fromUtf8(condicao)});
    }
    // The numbers are sorted here, so the comparisons say nothing about the order in which a query
    // returns its lines.
    QList<qint64> ids(const ConsultaMovimentos& q) {
        db::Recordset rs = c().open(q.sql, q.params);
        QList<qint64> r;
        for (; !rs.Eof(); rs.MoveNext()) r << rs.integer(QStringLiteral("ID_MOV"));
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(MovimentoTest, FiltroPorCampo) {
    linha("1", "INCLUSÃO", "A", 10, QDate(2026, 1, 5));                 // 1
    linha("1", "INCLUSÃO", "B", 10, QDate(2026, 1, 5));                 // 2
    linha("2", "RETIRADA", "A", 11, QDate(2026, 2, 1), "Carteira");      // 3
    linha("3", "CANCELADO", "C", 12, QDate(2026, 3, 1));                 // 4
    struct Caso {
        const char* nome;
        FiltroMovimento f;
        QList<qint64> esperado;
        bool ativo;
    };
    // Starts from an empty filter and lets the case set its own fields, so whatever is not named
    // in a case stays at its default.
    const auto f = [](auto mexe) { FiltroMovimento x; mexe(x); return x; };
    const Caso casos[] = {
        {"nada", {}, {1, 2, 3, 4}, false},
        {"datas", f([](auto& x) { x.data1 = QDate(2026, 1, 5); x.data2 = QDate(2026, 2, 1); }), {1, 2, 3}, true},
        {"uma data só", f([](auto& x) { x.data1 = QDate(2026, 3, 1); }), {1, 2, 3, 4}, false},
        {"nota igual", f([](auto& x) { x.nota1 = QStringLiteral("11"); }), {3}, true},
        {"faixa de notas", f([](auto& x) { x.nota1 = QStringLiteral("11"); x.nota2 = QStringLiteral("12"); }),
         {3, 4}, true},
        {"segunda nota só", f([](auto& x) { x.nota2 = QStringLiteral("11"); }), {1, 2, 3, 4}, false},
        {"linha", f([](auto& x) { x.id1 = QStringLiteral("2"); x.id2 = QStringLiteral("3"); }), {2, 3}, true},
        {"movimento", f([](auto& x) { x.movimento = QStringLiteral("1"); }), {1, 2}, true},
        {"status sem caixa", f([](auto& x) { x.status = QStringLiteral("cancelado"); }), {4}, true},
        {"produto e descrição", f([](auto& x) { x.produto = QStringLiteral("A"); x.descricao = QStringLiteral("Desc A"); }),
         {1, 3}, true},
        {"condição", f([](auto& x) { x.condicao = QStringLiteral("Carteira"); }), {3}, true},
        {"companhia, vendedor, origem",
         f([](auto& x) { x.companhia = QStringLiteral("cia"); x.vendedor = QStringLiteral("ANA"); x.origem = QStringLiteral("ORI"); }),
         {1, 2, 3, 4}, true},
        {"nada casa", f([](auto& x) { x.companhia = QStringLiteral("OUTRA"); }), {}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const ConsultaMovimentos q = consulta_filtro_movimentos(k.f);
        EXPECT_EQ(ids(q), k.esperado);
        EXPECT_EQ(q.filtro_ativo, k.ativo);
    }
    FiltroMovimento ruim;
    // A line number that is not a number throws while the query is being built, before any SQL
    // runs.
    ruim.id1 = QStringLiteral("abc");
    EXPECT_THROW(consulta_filtro_movimentos(ruim), std::invalid_argument);

    // Movement 1 has two lines but is listed once, and the numbers come highest first.
    EXPECT_EQ(numeros_movimento(c()), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(ids(consulta_movimento(QStringLiteral(" 1 "))), (QList<qint64>{1, 2}));
}

TEST_F(MovimentoTest, TiposELegendas) {
    EXPECT_EQ(legenda_movimento(QStringLiteral("inclusão")), QStringLiteral("Movimento de Inclusão -  COMPRA"));
    EXPECT_EQ(legenda_movimento(QStringLiteral("ACERTO ESTOQUE")), QStringLiteral("Acerto Estoque"));
    // A kind without a caption gives an empty text, not an error.
    EXPECT_EQ(legenda_movimento(QStringLiteral("RETIRADA LISTA")), QString());
    EXPECT_EQ(legenda_movimento(QStringLiteral("INCLUSAO")), QString()) << "accents are kept";
    EXPECT_TRUE(retirada_na_alteracao(QStringLiteral("retirada balcão")));
    EXPECT_FALSE(retirada_na_alteracao(QStringLiteral("INCLUSÃO PEDIDO")));
    // Nothing was stored in this test, so numbering starts at 1.
    EXPECT_EQ(proximo_numero_movimento(c()), QStringLiteral("1"));
}

TEST_F(MovimentoTest, TabelaDeTrabalho) {
    const QString u = g().usuario_atual;
    CabecalhoMovimento h;
    h.numero = QStringLiteral("4");
    h.tipo = QStringLiteral("RETIRADA");
    h.companhia = QStringLiteral("CIA");
    h.data = QDate(2026, 3, 1);
    LinhaMovimento l;
    l.produto = QStringLiteral("P");
    l.qtde = 2;
    l.valor = 10;
    // The tax is a percentage on the line's value as it stands, not multiplied by the quantity: 10
    // plus 10% gives the 11 read back below.
    l.ipi = 10;
    calcula_impostos_linha(l);
    const CarimboMovimento carimbo{u, QDate(2026, 3, 1), QTime(9, 0)};
    const qint64 a = inclui_linha_trabalho(c(), u, h, l, carimbo);
    l.produto = QStringLiteral("Q");
    inclui_linha_trabalho(c(), u, h, l, carimbo);
    QList<LinhaMovimento> lidas = linhas_trabalho(c(), u);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].produto, QStringLiteral("P"));
    // The line itself never received a date; the one read back comes from the header or the stamp,
    // which both hold 1 March.
    EXPECT_EQ(lidas[0].data, QDate(2026, 3, 1));
    EXPECT_DOUBLE_EQ(lidas[0].valor_c_ipi, 11);
    // Deletes by the number the first insert returned, so product Q's line is the one left.
    EXPECT_DOUBLE_EQ(exclui_linha_trabalho(c(), u, a), 11);
    EXPECT_EQ(linhas_trabalho(c(), u).size(), 1);
    esvazia_trabalho_movimento(c(), u);
    EXPECT_TRUE(linhas_trabalho(c(), u).isEmpty());
    // The user's name becomes part of a table name, which SQL cannot take as a bound parameter, so
    // a name with other characters in it is refused.
    EXPECT_THROW(tabela_movimento_usuario(QStringLiteral("a; DROP")), db::Error);
}

} // namespace
