#include <QDate>
#include "dbtest.h"
#include "platform/db/recordsetmodel.h"
#include "platform/db/escrita.h"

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

namespace orv::db::test {

// A model read a page at a time: the first page only, the next pages as
// views ask for them, in the query's own order; the whole query's count
// asked of SQL; bookmarks and the current row kept as pages come; Find
// reading on past what is held; a query with a LIMIT of its own, and a
// paged model's new text, read again from the first page.
TEST_F(RecordsetModelTest, PaginasLidasAPedido) {
    c.executeScript(QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT(20), Grupo INTEGER);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
        "INSERT INTO t SELECT i, printf('N%02d', i), i % 2 FROM n;"));
    RecordsetModel m;
    m.setConnection(c);
    m.setPageSize(10);
    int inseridas = 0;
    QObject::connect(&m, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int de, int ate) {
        EXPECT_EQ(de, m.rowCount() - (ate - de + 1));
        inseridas += ate - de + 1;
    });
    // Odd ids first, then even, each group descending: an order the rows'
    // storage does not give.
    m.setRecordSource(QStringLiteral("SELECT * FROM t WHERE id > ? ORDER BY Grupo DESC, id DESC;"), {0});
    ASSERT_TRUE(m.paged());
    EXPECT_EQ(m.rowCount(), 10);
    EXPECT_EQ(m.totalRows(), 25);
    EXPECT_TRUE(m.canFetchMore());
    auto nome = [&](int r) { return m.data(m.index(r, 1)).toString(); };
    EXPECT_EQ(nome(0), QStringLiteral("N25"));
    EXPECT_EQ(nome(9), QStringLiteral("N07"));

    Recordset& rs = m.recordset();
    rs.setAbsolutePosition(5);
    const Recordset::Bookmark marca = rs.bookmark();
    m.fetchMore();
    EXPECT_EQ(m.rowCount(), 20);
    EXPECT_EQ(inseridas, 10);
    EXPECT_EQ(nome(12), QStringLiteral("N01"));
    EXPECT_EQ(nome(13), QStringLiteral("N24"));   // the even ids after the 13 odd ones
    EXPECT_EQ(rs.AbsolutePosition(), 5) << "the current row stays";
    EXPECT_EQ(rs.text(QStringLiteral("Nome")), QStringLiteral("N17"));
    rs.MoveFirst();
    ASSERT_TRUE(rs.setBookmark(marca));
    EXPECT_EQ(rs.text(QStringLiteral("Nome")), QStringLiteral("N17"));

    // Find from the start reads on to the last page.
    EXPECT_TRUE(m.findFromStart(QStringLiteral("Nome"), QStringLiteral("N02"), Recordset::Equal));
    EXPECT_EQ(rs.AbsolutePosition(), 25);
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_EQ(m.rowCount(), 25);
    EXPECT_EQ(m.totalRows(), 25);
    rs.setAbsolutePosition(3);
    EXPECT_FALSE(m.findFromStart(QStringLiteral("Nome"), QStringLiteral("X"), Recordset::Prefix));
    EXPECT_EQ(rs.AbsolutePosition(), 3) << "no match: the current row stays";

    // A row far down read by growing pages; the count follows a new reading.
    c.execute(QStringLiteral("DELETE FROM t WHERE id > 21"));
    m.Refresh();
    EXPECT_EQ(m.rowCount(), 10);
    EXPECT_EQ(m.totalRows(), 21);
    EXPECT_TRUE(m.fetchTo(15));
    EXPECT_GE(m.rowCount(), 16);
    EXPECT_FALSE(m.fetchTo(21));
    EXPECT_EQ(m.rowCount(), 21);

    // A query with a LIMIT of its own is read as it is; one page's worth or
    // less has nothing more to fetch.
    m.setRecordSource(QStringLiteral("SELECT * FROM t ORDER BY id LIMIT 15"));
    EXPECT_FALSE(m.paged());
    EXPECT_EQ(m.rowCount(), 15);
    EXPECT_FALSE(m.canFetchMore());
    m.setRecordSource(QStringLiteral("SELECT * FROM t WHERE Nome IN ('N01', 'N02') ORDER BY (SELECT 1 LIMIT 1)"));
    EXPECT_TRUE(m.paged());
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.totalRows(), 2);
    EXPECT_FALSE(m.canFetchMore());

    // A page that cannot be read (the table gone): the rows held stay, the
    // handler is told, nothing is thrown at the view.
    m.setRecordSource(QStringLiteral("SELECT * FROM t ORDER BY id"));
    ASSERT_EQ(m.rowCount(), 10);
    QString aviso;
    m.setPageErrorHandler([&](const std::exception& e) { aviso = QString::fromUtf8(e.what()); });
    c.execute(QStringLiteral("DROP TABLE t"));
    EXPECT_NO_THROW(m.fetchMore());
    EXPECT_EQ(m.rowCount(), 10);
    EXPECT_TRUE(aviso.contains(QStringLiteral("t"))) << aviso.toStdString();
    EXPECT_FALSE(m.lastError().isEmpty());
    EXPECT_FALSE(m.findFromStart(QStringLiteral("Nome"), QStringLiteral("X"), Recordset::Equal));
}

} // namespace orv::db::test
