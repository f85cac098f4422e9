// The values of a column beginning with a typed text, a page at a time, and
// the plan that reads them from the column's index.
#include <gtest/gtest.h>
#include "dbtest.h"
#include "platform/db/pesquisa.h"
#include "support/escrita_de_teste.h"

using namespace orv::db;

namespace {

class PesquisaPrefixoTest : public orv::db::test::DbTest {
protected:
    void SetUp() override {
        orv::db::test::DbTest::SetUp();
        c.executeScript(QStringLiteral(
            "CREATE TABLE p (id INTEGER PRIMARY KEY, codigo TEXT COLLATE ORV_NOCASE, ativo INTEGER);"
            "CREATE INDEX p_codigo ON p (codigo);"
            "INSERT INTO p (codigo, ativo) VALUES ('Ação', -1), ('acao', -1), ('ACERTO', 0), ('Ab', -1), ('ab', -1),"
            " ('B1', -1), ('B10', -1), ('B2', -1), ('50%', -1), ('50x', -1), ('a_b', -1), ('axb', -1), ('', -1),"
            " (NULL, -1);"));
    }
    QStringList pagina(const QString& prefixo, const QString& depois = {}, int limite = 40,
                       const QString& condicao = {}) {
        return valores_por_prefixo(c, {QStringLiteral("p"), QStringLiteral("codigo"), condicao}, prefixo, depois,
                                   limite);
    }
};

TEST_F(PesquisaPrefixoTest, ValoresQueComecamPeloTextoEmOrdem) {
    struct Caso {
        const char* prefixo;
        QStringList esperado;
    } casos[] = {
        // Case ignored, accents kept: "aç" is not "ac"; distinct values once.
        {"ac", {"acao", "ACERTO"}},
        {"AÇ", {"Ação"}},
        {"b1", {"B1", "B10"}},
        // "%" and "_" typed are themselves.
        {"50%", {"50%"}},
        {"a_", {"a_b"}},
        {"z", {}},
    };
    for (const Caso& k : casos) EXPECT_EQ(pagina(QString::fromUtf8(k.prefixo)), k.esperado) << k.prefixo;
    // No prefix: every non-empty value, in the column's order ("Ab" and
    // "ab" are one value).
    EXPECT_EQ(pagina(QString()), QStringList({"50%", "50x", "a_b", "Ab", "acao", "Ação", "ACERTO", "axb", "B1", "B10",
                                              "B2"}));
}

TEST_F(PesquisaPrefixoTest, PaginasSeguemDoUltimoValorECondicaoFiltra) {
    EXPECT_EQ(pagina(QStringLiteral("a"), {}, 2), QStringList({"a_b", "Ab"}));
    EXPECT_EQ(pagina(QStringLiteral("a"), QStringLiteral("Ab"), 2), QStringList({"acao", "Ação"}));
    EXPECT_EQ(pagina(QStringLiteral("a"), QStringLiteral("Ação"), 2), QStringList({"ACERTO", "axb"}));
    EXPECT_EQ(pagina(QStringLiteral("a"), QStringLiteral("axb"), 2), QStringList());
    EXPECT_EQ(pagina(QString(), QStringLiteral("B1"), 5), QStringList({"B10", "B2"}));
    EXPECT_EQ(pagina(QStringLiteral("a"), {}, 40, QStringLiteral("ativo = -1")),
              QStringList({"a_b", "Ab", "acao", "Ação", "axb"}));
}

// Another workstation removes values of the page held and adds one before
// and one after its last value: the next page, going on from that value, is
// every value after it as they stand, none skipped or repeated.
TEST_F(PesquisaPrefixoTest, OutraEstacaoEntreDuasPaginas) {
    const QStringList primeira = pagina(QStringLiteral("a"), {}, 3);
    ASSERT_EQ(primeira, QStringList({"a_b", "Ab", "acao"}));
    Connection outra = Connection::openFile(path());
    outra.execute(QStringLiteral("DELETE FROM p WHERE codigo IN ('a_b', 'Ab', 'ab')"));
    outra.execute(QStringLiteral("INSERT INTO p (codigo, ativo) VALUES ('aa', -1), ('acb', -1)"));
    EXPECT_EQ(pagina(QStringLiteral("a"), primeira.back(), 40), QStringList({"Ação", "acb", "ACERTO", "axb"}));
}

TEST_F(PesquisaPrefixoTest, PlanoLeOIndiceDaColuna) {
    // A prefix, a following page and no prefix: each a search on the index
    // (no table scan, no sort of its own).
    for (const auto& [prefixo, depois] : {std::pair{QStringLiteral("ab"), QString()},
                                          std::pair{QStringLiteral("ab"), QStringLiteral("Ab")},
                                          std::pair{QString(), QString()}}) {
        const ConsultaPrefixo q = consulta_por_prefixo({QStringLiteral("p"), QStringLiteral("codigo"), {}}, prefixo,
                                                       depois, 40);
        Recordset rs = c.open(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.params);
        QStringList plano;
        for (; !rs.Eof(); rs.MoveNext()) plano << rs.text(QStringLiteral("detail"));
        const QString texto = plano.join(QStringLiteral("; "));
        EXPECT_TRUE(texto.contains(QStringLiteral("SEARCH p USING COVERING INDEX p_codigo (codigo>")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();
    }
}

} // namespace
