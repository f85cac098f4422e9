#include <QDate>
#include "dbtest.h"
#include "platform/db/recordsetmodel.h"

namespace orv::db::test {

using RecordsetModelTest = DbTest;

TEST_F(RecordsetModelTest, ShowsRowsInBrazilianForms) {
    c.executeScript(QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT(20), Valor CURRENCY, Taxa REAL, Data DATE, Hora DATETIME);"
        "INSERT INTO t VALUES (1, 'Ana', 1234.5, 0.125, '2024-03-15', '2024-03-15 08:05:00'),"
        "                     (2, 'Bia', -7, 3, NULL, '2024-03-16 00:00:00');"));
    RecordsetModel m(c, QStringLiteral("SELECT * FROM t WHERE id >= ? ORDER BY id"), {1});
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.columnCount(), 6);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    auto shown = [&](int r, int col) { return m.data(m.index(r, col)).toString(); };
    EXPECT_EQ(shown(0, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(shown(0, 3), QStringLiteral("0,125"));
    EXPECT_EQ(shown(0, 4), QStringLiteral("15/03/2024"));
    EXPECT_EQ(shown(0, 5), QStringLiteral("15/03/2024 08:05:00"));
    EXPECT_EQ(shown(1, 2), QStringLiteral("-7,00"));
    EXPECT_EQ(shown(1, 4), QString());
    EXPECT_EQ(shown(1, 5), QStringLiteral("16/03/2024"));
    EXPECT_EQ(m.data(m.index(0, 4), Qt::EditRole).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);

    // Column formats: number and date pictures.
    m.setColumnFormat(3, QStringLiteral("#,##0.00"));
    m.setColumnFormat(5, QStringLiteral("dd/mm/yy hh:mm"));
    EXPECT_EQ(shown(0, 3), QStringLiteral("0,13"));
    EXPECT_EQ(shown(0, 5), QStringLiteral("15/03/24 08:05"));
    EXPECT_EQ(m.columnFormat(5), QStringLiteral("dd/mm/yy hh:mm"));
    RecordsetModel::setFormatter([](const QVariant& v, const QString& f) { return f + QLatin1Char(':') + v.toString(); });
    EXPECT_EQ(shown(1, 3), QStringLiteral("#,##0.00:3"));
    RecordsetModel::setFormatter(nullptr);

    // New SQL text and Refresh reset the views.
    int resets = 0;
    QObject::connect(&m, &QAbstractItemModel::modelReset, [&] { ++resets; });
    c.execute(QStringLiteral("INSERT INTO t (id, Nome) VALUES (3, 'Caio')"));
    m.Refresh();
    EXPECT_EQ(m.rowCount(), 3);
    m.setRecordSource(QStringLiteral("SELECT Nome FROM t ORDER BY Nome DESC"));
    EXPECT_EQ(shown(0, 0), QStringLiteral("Caio"));
    EXPECT_EQ(resets, 2);
    EXPECT_THROW(m.setRecordSource(QStringLiteral("SELECT * FROM nada")), Error);
    m.recordset().Sort(QStringLiteral("Nome"));
    m.recordsetChanged();
    EXPECT_EQ(shown(0, 0), QStringLiteral("Ana"));
}

} // namespace orv::db::test
