// Editing through the data control: a cell's value written back to its base
// table through the row's key, computed columns read-only, failed writes
// leaving the row as it was.
#include <QDate>
#include "dbtest.h"
#include "platform/db/recordsetmodel.h"
#include "support/escrita_de_teste.h"

namespace orv::db::test {

class RecordsetModelEdicaoTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        c.executeScript(QStringLiteral(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT(20) UNIQUE, Valor REAL, Data DATE);"
            "INSERT INTO t VALUES (1, 'Ana', 10, '2024-03-15'), (2, 'Bia', 20, NULL), (3, 'Caio', 30, NULL);"));
        m = std::make_unique<RecordsetModel>(
            c, QStringLiteral("SELECT t.id, t.Nome, t.Valor, t.Data, t.Valor * 2 AS Dobro FROM t ORDER BY t.Nome DESC"));
    }
    // The stored value as SQL shows it ('text', 1.5, NULL).
    QString banco(int id, const QString& campo) {
        return c.open(QStringLiteral("SELECT quote(%1) FROM t WHERE id = ?").arg(campo), {id}).value(0).toString();
    }
    std::unique_ptr<RecordsetModel> m;
};

TEST_F(RecordsetModelEdicaoTest, GravaPelaChaveDaLinha) {
    // Off by default: nothing editable, nothing written.
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(m->index(0, 1), QStringLiteral("Zeca")));
    EXPECT_EQ(banco(3, QStringLiteral("Nome")), QStringLiteral("'Caio'"));

    m->setEditable(true);
    int mudou = 0;
    QObject::connect(m.get(), &QAbstractItemModel::dataChanged, [&] { ++mudou; });
    // Rows shown as Caio, Bia, Ana: the second one is id 2, away from the
    // record set's current row.
    struct { int linha, coluna; QVariant valor; int id; const char* campo; const char* gravado; } casos[] = {
        {1, 1, QStringLiteral("Beatriz"), 2, "Nome", "'Beatriz'"},
        {1, 2, 1234.5, 2, "Valor", "1234.5"},
        {2, 3, QDate(2025, 1, 31), 1, "Data", "'2025-01-31'"},
        {2, 2, QVariant(), 1, "Valor", "NULL"},
    };
    for (const auto& k : casos) {
        ASSERT_TRUE(m->flags(m->index(k.linha, k.coluna)) & Qt::ItemIsEditable) << k.campo;
        EXPECT_TRUE(m->setData(m->index(k.linha, k.coluna), k.valor)) << k.campo << m->lastError().toStdString();
        EXPECT_EQ(banco(k.id, QString::fromLatin1(k.campo)), QString::fromLatin1(k.gravado)) << k.campo;
        EXPECT_EQ(m->data(m->index(k.linha, k.coluna), Qt::EditRole), k.valor) << k.campo;
        EXPECT_FALSE(c.inTransaction());
    }
    EXPECT_EQ(mudou, int(std::size(casos)));
    // The other rows are untouched.
    EXPECT_EQ(banco(3, QStringLiteral("Nome")), QStringLiteral("'Caio'"));
    EXPECT_EQ(banco(3, QStringLiteral("Valor")), QStringLiteral("30.0"));
}

TEST_F(RecordsetModelEdicaoTest, ColunaCalculadaNaoEEditavel) {
    m->setEditable(true);
    EXPECT_FALSE(m->flags(m->index(0, 4)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(m->index(0, 4), 99.0));
    EXPECT_EQ(m->data(m->index(0, 4), Qt::EditRole).toDouble(), 60.0);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(RecordsetModelEdicaoTest, FalhaNaGravacaoMantemALinha) {
    m->setEditable(true);
    int mudou = 0;
    QObject::connect(m.get(), &QAbstractItemModel::dataChanged, [&] { ++mudou; });
    // "Ana" already exists: the UNIQUE index refuses it.
    EXPECT_FALSE(m->setData(m->index(0, 1), QStringLiteral("Ana")));
    EXPECT_FALSE(m->lastError().isEmpty());
    EXPECT_NE(m->lastErrorCode(), 0);
    EXPECT_EQ(mudou, 0);
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("Caio"));
    EXPECT_EQ(banco(3, QStringLiteral("Nome")), QStringLiteral("'Caio'"));
    EXPECT_FALSE(c.inTransaction());
    EXPECT_FALSE(m->recordset().editing());

    // The refused value is not retried when the next edit moves elsewhere.
    EXPECT_TRUE(m->setData(m->index(1, 2), 21.0)) << m->lastError().toStdString();
    EXPECT_TRUE(m->lastError().isEmpty());
    EXPECT_EQ(banco(2, QStringLiteral("Valor")), QStringLiteral("21.0"));
    EXPECT_EQ(banco(3, QStringLiteral("Nome")), QStringLiteral("'Caio'"));
}

} // namespace orv::db::test
