#include <QDate>
#include "dbtest.h"
#include "platform/db/recordsetmodel.h"
#include "support/escrita_de_teste.h"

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

#include <sqlite3.h>
#include <set>

namespace orv::db::test {

namespace {

// The ids of every row the model holds, in its order.
QList<qint64> ids(RecordsetModel& m) {
    QList<qint64> r;
    for (int i = 0; i < m.rowCount(); ++i) r << m.data(m.index(i, 0), Qt::EditRole).toLongLong();
    return r;
}

struct OrdemLida {
    const char* nome;
    const char* sql;
};

// Orders of one way and of both, by columns with ties and nulls, by a
// joined table's column and a result's alias, by a result's number, by a
// comparison of their own.
const OrdemLida kOrdens[] = {
    {"Chave", "SELECT id, Nome, Grupo, Data FROM t ORDER BY id"},
    {"EmpatesENulos", "SELECT id, Nome, Grupo, Data FROM t WHERE id > ? OR Grupo = 1 ORDER BY Grupo, Nome"},
    {"DescendenteComNulos", "SELECT id, Nome, Grupo, Data FROM t ORDER BY Data DESC"},
    {"DoisSentidos", "SELECT id, Nome, Grupo, Data FROM t ORDER BY Grupo DESC, Nome"},
    {"JuncaoEApelido",
     "SELECT T1.id AS id, T1.Nome AS Nome, T2.Rotulo AS Rotulo FROM t AS T1 LEFT JOIN g AS T2 "
     "ON T2.Grupo = T1.Grupo WHERE T1.id > ? ORDER BY T2.Rotulo DESC, Nome"},
    {"Numero", "SELECT id, Nome, Grupo, Data FROM t ORDER BY 2 DESC"},
    {"Colacao", "SELECT id, Nome, Grupo, Data FROM t ORDER BY Nome COLLATE NOCASE"},
};

class PaginasPorChave : public DbTest, public ::testing::WithParamInterface<OrdemLida> {
protected:
    void SetUp() override {
        DbTest::SetUp();
        c.executeScript(QStringLiteral(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT(20), Grupo INTEGER, Data TEXT);"
            "CREATE INDEX t_nome ON t (Nome);"
            "CREATE TABLE g (Grupo INTEGER PRIMARY KEY, Rotulo TEXT);"
            "INSERT INTO g VALUES (0, 'par'), (1, 'impar');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO t SELECT i, CASE WHEN i % 9 = 0 THEN NULL ELSE printf('%s%02d', "
            "CASE WHEN i % 2 THEN 'n' ELSE 'N' END, i % 25) END, i % 3, "
            "CASE WHEN i % 7 = 0 THEN NULL ELSE date('2026-01-01', '+' || (i / 4) || ' days') END FROM n;"));
    }
};

// Another workstation removes rows of the first page and one further on,
// and adds rows before and after the last row held, between two pages: the
// rows after it are every row the order puts there then, each once; none is
// skipped, none shown twice.
TEST_P(PaginasPorChave, OutraEstacaoEntreDuasPaginas) {
    const QString sql = QString::fromUtf8(GetParam().sql);
    const Params ps = sql.contains(QLatin1Char('?')) ? Params{0} : Params{};
    RecordsetModel m;
    m.setConnection(c);
    m.setPageSize(10);
    m.setRecordSource(sql, ps);
    ASSERT_EQ(m.rowCount(), 10);
    const QList<qint64> primeira = ids(m);
    const auto toda = [&] {
        RecordsetModel t;
        t.setConnection(c);
        t.setPageSize(1000);
        t.setRecordSource(sql, ps);
        return ids(t);
    };
    const QList<qint64> antes = toda();
    ASSERT_EQ(antes.mid(0, 10), primeira);

    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path().toUtf8().constData(), &outra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Two rows held and one not yet read removed; copies of the last row
    // held and of a row held before it added (each sorts beside its source).
    const QByteArray muda = QStringLiteral(
        "DELETE FROM t WHERE id IN (%1, %2, %3);"
        "INSERT INTO t (id, Nome, Grupo, Data) SELECT 1000, Nome, Grupo, Data FROM t WHERE id = %4;"
        "INSERT INTO t (id, Nome, Grupo, Data) SELECT 1001, Nome, Grupo, Data FROM t WHERE id = %5;")
        .arg(antes[2]).arg(antes[4]).arg(antes[15]).arg(antes[9]).arg(antes[1]).toUtf8();
    ASSERT_EQ(sqlite3_exec(outra, muda.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(outra);

    EXPECT_FALSE(m.fetchTo(100000));
    const QList<qint64> lidas = ids(m);
    EXPECT_EQ(lidas.mid(0, 10), primeira);
    EXPECT_EQ(std::set<qint64>(lidas.begin(), lidas.end()).size(), size_t(lidas.size())) << "a row shown twice";

    // The whole list now, in the same order, read at once.
    const QList<qint64> agora = toda();
    EXPECT_FALSE(lidas.contains(antes[15]));
    const qsizetype ultima = agora.indexOf(primeira[9]);
    ASSERT_GE(ultima, 0);
    EXPECT_EQ(lidas.mid(10), agora.mid(ultima + 1)) << "the rows after the last one held, each once";

    // From the end, page by page up to the first row: the whole list.
    m.Refresh();
    ASSERT_TRUE(m.fetchLast());
    EXPECT_EQ(ids(m), agora.mid(agora.size() - 10));
    while (m.canFetchBefore()) ASSERT_GT(m.fetchBefore(), 0);
    EXPECT_EQ(ids(m), agora);
}

INSTANTIATE_TEST_SUITE_P(Ordens, PaginasPorChave, ::testing::ValuesIn(kOrdens),
                         [](const ::testing::TestParamInfo<OrdemLida>& i) { return std::string(i.param.nome); });

} // namespace

// A page after the first is a search on the index of the order, going on
// from the last row held: no walk of the rows before it, no sort.
TEST_F(RecordsetModelTest, PaginaSeguinteProcuraPeloIndiceDaOrdem) {
    c.executeScript(QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT(20) NOT NULL, Grupo INTEGER);"
        "CREATE INDEX t_nome ON t (Nome);"
        "CREATE INDEX t_grupo_nome ON t (Grupo, Nome);"
        "CREATE INDEX t_grupo ON t (Grupo);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO t SELECT i, printf('N%04d', i % 97), i % 4 FROM n;"));
    struct Caso {
        const char* sql;
        const char* indice;
    };
    for (const Caso& caso : {Caso{"SELECT * FROM t ORDER BY Nome", "t_nome (Nome>?)"},
                             Caso{"SELECT * FROM t ORDER BY Nome DESC", "t_nome (Nome<?)"},
                             Caso{"SELECT * FROM t WHERE Grupo = 2 ORDER BY Nome", "t_grupo_nome (Grupo=? AND Nome>?)"},
                             Caso{"SELECT * FROM t ORDER BY id", "(rowid>?)"},
                             // Going down by a column that can hold nulls:
                             // the values' range, the nulls after it.
                             Caso{"SELECT * FROM t ORDER BY Grupo DESC", "t_grupo (Grupo<?)"}}) {
        RecordsetModel m;
        m.setConnection(c);
        m.setPageSize(20);
        m.setRecordSource(QString::fromUtf8(caso.sql));
        std::set<std::string> textos;
        sqlite3_trace_v2(
            c.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* ctx, void* p, void*) {
                if (const char* s = sqlite3_sql(static_cast<sqlite3_stmt*>(p)))
                    static_cast<std::set<std::string>*>(ctx)->insert(s);
                return 0;
            },
            &textos);
        m.fetchMore();
        sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
        ASSERT_EQ(m.rowCount(), 40) << caso.sql;
        ASSERT_EQ(textos.size(), 1u) << caso.sql;
        const QString pagina = QString::fromStdString(*textos.begin());
        EXPECT_FALSE(pagina.contains(QStringLiteral("OFFSET"))) << pagina.toStdString();
        Params valores;
        for (qsizetype i = pagina.count(QLatin1Char('?')); i > 0; --i) valores << QStringLiteral("N0050");
        Recordset plano = c.open(QStringLiteral("EXPLAIN QUERY PLAN ") + pagina, valores);
        QString passos;
        for (; !plano.Eof(); plano.MoveNext()) passos += plano.text(QStringLiteral("detail")) + QLatin1Char('\n');
        EXPECT_TRUE(passos.contains(QLatin1String(caso.indice))) << passos.toStdString() << pagina.toStdString();
        EXPECT_FALSE(passos.contains(QStringLiteral("TEMP B-TREE"))) << passos.toStdString();
    }
}

} // namespace orv::db::test

namespace orv::db::test {

// A window into a list read by key: its last page read from the end, the
// pages before it read as the view goes up (rows another workstation
// removed or added meanwhile shown as they stand, each once), and a row
// sought past the rows held read with its page alone.
TEST_F(RecordsetModelTest, JanelaDoFimEDaBusca) {
    c.executeScript(QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, Nome TEXT(20) COLLATE ORV_NOCASE);"
        "CREATE INDEX t_nome ON t (Nome);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 95) "
        "INSERT INTO t SELECT i, printf('N%03d', i) FROM n;"));
    const QString sql = QStringLiteral("SELECT id, Nome FROM t ORDER BY Nome");
    auto nomes = [](RecordsetModel& m) {
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i) r << m.data(m.index(i, 1)).toString();
        return r;
    };
    auto serie = [](int de, int ate) {
        QStringList r;
        for (int i = de; i <= ate; ++i) r << QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0'));
        return r;
    };
    RecordsetModel m;
    m.setConnection(c);
    m.setPageSize(10);
    m.setRecordSource(sql);
    ASSERT_TRUE(m.fetchLast());
    EXPECT_EQ(nomes(m), serie(86, 95));
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_FALSE(m.holdsAll());
    EXPECT_EQ(m.totalRows(), 95) << "the count of the whole list stands";
    EXPECT_EQ(m.recordset().text(QStringLiteral("Nome")), QStringLiteral("N086"));

    // Another workstation removes the row just above the window and adds
    // one between it and the window.
    {
        Connection outra = Connection::openFile(path());
        outra.execute(QStringLiteral("DELETE FROM t WHERE Nome = 'N085'"));
        outra.execute(QStringLiteral("INSERT INTO t (id, Nome) VALUES (500, 'N0855')"));
    }
    m.recordset().setAbsolutePosition(3);
    EXPECT_EQ(m.fetchBefore(), 10);
    EXPECT_EQ(nomes(m), serie(76, 84) + QStringList{QStringLiteral("N0855")} + serie(86, 95));
    EXPECT_EQ(m.recordset().text(QStringLiteral("Nome")), QStringLiteral("N088")) << "the current row stays";
    while (m.canFetchBefore()) ASSERT_GT(m.fetchBefore(), 0);
    EXPECT_TRUE(m.atTop());
    EXPECT_TRUE(m.holdsAll());
    EXPECT_EQ(nomes(m), serie(1, 84) + QStringList{QStringLiteral("N0855")} + serie(86, 95));

    // A row far down sought: its page alone, from the text typed on; the
    // page above read as the view goes up; a text found only above the rows
    // held is not sought.
    m.Refresh();
    EXPECT_TRUE(m.findAfterHeld(QStringLiteral("Nome"), QStringLiteral("n07")));
    EXPECT_EQ(m.recordset().text(QStringLiteral("Nome")), QStringLiteral("N070"));
    EXPECT_EQ(nomes(m), serie(70, 79));
    EXPECT_FALSE(m.atTop());
    EXPECT_FALSE(m.findAfterHeld(QStringLiteral("Nome"), QStringLiteral("N01")));
    EXPECT_EQ(nomes(m), serie(70, 79)) << "nothing found: the rows held stay";
    EXPECT_EQ(m.fetchBefore(), 10);
    EXPECT_EQ(nomes(m), serie(60, 79));
    m.readTop();
    EXPECT_EQ(nomes(m), serie(1, 10));
    EXPECT_TRUE(m.atTop());
    EXPECT_EQ(m.totalRows(), 95);
}

} // namespace orv::db::test
