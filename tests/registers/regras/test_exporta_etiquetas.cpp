// The export of the product list to ORVALTA.db for the label program.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "registers/regras/exporta_etiquetas.h"
#include "registers/regras/produtos.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

// Fills the label program's table from product queries and checks what lands there, then checks
// which label program path is chosen. The fixture's connection holds PRODUTOS and a second one is
// opened on the label file; a query's SQL and parameters go to the export together with both. The
// exports run in a row on the same target, so each expectation also shows that the rows of the one
// before are gone. The path test uses no database: it creates files one at a time and asks again.
class ExportaEtiquetasTest : public test::DataFolderTest {};

TEST_F(ExportaEtiquetasTest, RefazATabelaComAListaFiltradaNaOrdemDaLista) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RefazATabelaComAListaFiltradaNaOrdemDaLista");
    db::Connection& c = g().conexao;
    // Inserted as B, A, C so that the list's order cannot be mistaken for the order of insertion.
    // A carries the NULLs that the export has to turn into plain values.
    c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO1, UNIDADE, FAMILIA, SUBFAMILIA, composto) "
                             "VALUES ('B', 'Bola', 12.5, 'UN', 'F', 'S', -1), ('A', 'Arco', NULL, NULL, NULL, NULL, 0), "
                             "('C', 'Cone', 3, 'PC', 'G', '', 0)"));
    db::Connection e = db::Connection::open(dataPath(QString::fromLatin1(kBancoEtiquetas)), false);
    // A leftover row: the first export must remove it, or the codes read back would not be C
    // alone.
    e.execute(QStringLiteral("INSERT INTO produto (CODIGO) VALUES ('VELHO')"));

    FiltroProdutos f;
    f.codigo = QStringLiteral("C");
    ConsultaProdutos filtrada = consulta_filtro_produtos(f);
    EXPECT_EQ(exporta_etiquetas(c, e, filtrada.sql, filtrada.params), 1);
    EXPECT_EQ(e.scalar(QStringLiteral("SELECT group_concat(CODIGO) FROM produto")).toString(), QStringLiteral("C"));

    const ConsultaProdutos todas = consulta_produtos(false);
    EXPECT_EQ(exporta_etiquetas(c, e, todas.sql, todas.params), 3);
    // Reading by id_produto gives the order in which the rows were written.
    db::Recordset rs = e.open(QStringLiteral("SELECT * FROM produto ORDER BY id_produto"));
    QStringList linhas;
    for (; !rs.Eof(); rs.MoveNext())
        linhas << QStringList{rs.text(QStringLiteral("CODIGO")), rs.text(QStringLiteral("descricao")),
                              QString::number(rs.number(QStringLiteral("preco1"))), rs.text(QStringLiteral("unidade")),
                              rs.text(QStringLiteral("NIVEL")), rs.text(QStringLiteral("FAMILIA")),
                              rs.text(QStringLiteral("SUBFAM"))}
                      .join(QLatin1Char('|'));
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("A|Arco|0||Simples||"), QStringLiteral("B|Bola|12.5|UN|Simples|F|S"),
                                   QStringLiteral("C|Cone|3|PC|Simples|G|")}));
    // Asks for the stored value itself: no row comes back, so A's missing price was written as 0
    // and not as NULL.
    EXPECT_TRUE(e.scalar(QStringLiteral("SELECT 1 FROM produto WHERE preco1 IS NULL")).isNull());

    // A filter that matches nothing still empties the table, which held three rows.
    const ConsultaProdutos nada = consulta_filtro_produtos(FiltroProdutos{QStringLiteral("ZZ")});
    EXPECT_EQ(exporta_etiquetas(c, e, nada.sql, nada.params), 0);
    EXPECT_EQ(e.scalar(QStringLiteral("SELECT count(*) FROM produto")).toInt(), 0);
}

// The program's folder first; beside the executable when an installed
// program works from a per-user folder without the label program.
TEST(ProgramaEtiquetas, NaPastaDoProgramaSenaoJuntoAoExecutavel) {
    QTemporaryDir tmp;
    const QString app = tmp.filePath(QStringLiteral("usuario")), exe = tmp.filePath(QStringLiteral("instalado"));
    ASSERT_TRUE(QDir().mkpath(app) && QDir().mkpath(exe));
    // A failed ASSERT_TRUE leaves only this lambda, not the test that called it.
    const auto cria = [](const QString& arquivo) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const QString em_app = QDir(app).filePath(QStringLiteral("ETIQUETA"));
    const QString em_exe = QDir(exe).filePath(QStringLiteral("ETIQUETA"));
    EXPECT_EQ(programa_etiquetas(app, exe, QStringLiteral("ETIQUETA")), em_app) << "neither: named in the program's folder";
    cria(em_exe);
    EXPECT_EQ(programa_etiquetas(app, exe, QStringLiteral("ETIQUETA")), em_exe);
    EXPECT_EQ(programa_etiquetas(app, exe, QStringLiteral("/outro/lugar/ETIQUETA")), em_exe) << "only the name counts";
    cria(em_app);
    // Both copies exist now, and the program's folder wins.
    EXPECT_EQ(programa_etiquetas(app, exe, QStringLiteral("ETIQUETA")), em_app);
}

} // namespace
