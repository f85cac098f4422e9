// The shared Jet reader: one table's columns as texts, and the whole file
// copied into SQLite (the copy the import reads).
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/jet.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

QString fruit() { return test::sourceDir() + QStringLiteral("/tests/platform/db/dados/fruit.mdb"); }

TEST(Jet, LeColunasDeUmaTabelaSemDistinguirCaixa) {
    const std::vector<QStringList> linhas =
        db::le_tabela_jet(fruit(), QStringLiteral("fruit"), {QStringLiteral("FRUIT"), QStringLiteral("sugar"),
                                                             QStringLiteral("Vit A"), QStringLiteral("Nenhuma")});
    ASSERT_EQ(linhas.size(), 37u);
    EXPECT_EQ(linhas[0], (QStringList{QStringLiteral("Apple"), QStringLiteral("12"), QStringLiteral("2"), QString()}));
    EXPECT_EQ(linhas[1], (QStringList{QStringLiteral("Apricot"), QStringLiteral("8"), QStringLiteral("420"), QString()}));
    EXPECT_THROW(db::le_tabela_jet(fruit(), QStringLiteral("endERECO"), {QStringLiteral("CEP")}), std::runtime_error);
    EXPECT_THROW(db::le_tabela_jet(fruit() + QStringLiteral(".nada"), QStringLiteral("Fruit"), {}), std::runtime_error);
}

TEST(Jet, CopiaTodasAsTabelasParaSqliteComNomesComoEncontrados) {
    QTemporaryDir tmp;
    const QString destino = tmp.filePath(QStringLiteral("copia.db"));
    db::copia_jet_para_sqlite(fruit(), destino);
    db::Connection c = db::Connection::open(destino, false);
    for (const QString& t : db::tabelas_jet(fruit())) EXPECT_TRUE(c.tableExists(t)) << t.toStdString();
    EXPECT_TRUE(c.tableExists(QStringLiteral("Muffin/Bread")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM \"Fruit\"")).toInt(), 37);
    // Numbers keep their type in the copy, so the steps can compare them as numbers.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT typeof(\"Sugar\") FROM \"Fruit\" WHERE \"Fruit\" = 'Apple'")).toString(),
              QStringLiteral("integer"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT \"Sugar\" + 0 FROM \"Fruit\" WHERE \"Fruit\" = 'Apricot'")).toInt(), 8);
    c.close();
    // An existing destination is refused; an unreadable source gives the run's failure.
    EXPECT_THROW(db::copia_jet_para_sqlite(fruit(), destino), std::runtime_error);
    EXPECT_THROW(db::copia_jet_para_sqlite(destino, tmp.filePath(QStringLiteral("outra.db"))), std::runtime_error);
}

} // namespace
