/*
 * Exercises the Recordset of an open connection against two small tables that the fixture fills
 * before each test. A query is opened into rows held in memory, which the tests walk, read by name
 * or by place, sort, filter and search; edits wait on the current row until Update, or a move off
 * it, writes them to the tables. Most checks therefore come in pairs: what the set shows, and what
 * a separate scalar query finds in the database. The expected numbers depend on the rows and their
 * order in the fixture, so a change there reaches many tests.
 */
#include <QDate>
#include <sqlite3.h>
#include "dbtest.h"
#include "platform/db/campo_por_posicao.h"
#include "platform/db/recordset_p.h"
#include "support/escrita_de_teste.h"

namespace orv::db::test {

class RecordsetTest : public DbTest {
protected:
    // The base SetUp runs first because the script needs the connection c. The counters number the
    // clients 1 to 4 (Ana, joão, Bruno, Álvaro) and the orders 1 to 3; orders 1 and 2 belong to
    // Ana and order 3 to joão. Bruno carries the Nulls, and "Recife" and "recife" differ in case
    // on purpose, in a column without the collation that Nome has.
    void SetUp() override {
        DbTest::SetUp();
        c.executeScript(QStringLiteral(R"(
            CREATE TABLE clientes (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT(50) COLLATE ORV_NOCASE,
                                   Cidade TEXT(30), Limite CURRENCY, Ativo YESNO DEFAULT -1, Desde DATE, Obs MEMO);
            CREATE TABLE pedidos (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Cliente INTEGER, Valor REAL,
                                  Situacao TEXT(20) DEFAULT 'aberto');
            INSERT INTO clientes (Nome, Cidade, Limite, Ativo, Desde) VALUES
                ('Ana', 'Recife', 100, -1, '2024-01-10'),
                ('joão', 'Natal', 250.5, 0, '2023-05-02'),
                ('Bruno', NULL, NULL, -1, NULL),
                ('Álvaro', 'recife', 100, -1, '2024-01-10');
            INSERT INTO pedidos (Cliente, Valor) VALUES (1, 10), (1, 20), (2, 30);
        )"));
    }
    // The names of the visible rows, in order.
    static QString names(Recordset& rs, const char* field = "Nome") {
        // Walks the set itself, so it respects the sort and filter in force but leaves the set at
        // Eof; a caller that needs a current row afterwards has to move again.
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.text(QString::fromLatin1(field));
        return out.join(QLatin1Char(','));
    }
};

TEST_F(RecordsetTest, NavigatesLikeAdoRecordSets) {
    Recordset rs = c.open(QStringLiteral("SELECT * FROM clientes ORDER BY Codigo"));
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_FALSE(rs.Eof());
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("NOME")), QStringLiteral("Ana"));
    rs.MoveLast();
    EXPECT_EQ(rs.text(QStringLiteral("nome")), QStringLiteral("Álvaro"));
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Past the last row there is no position and no value: the position reads 0 and a field read
    // throws instead of giving an empty value.
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_THROW(rs.value(QStringLiteral("Nome")), Error);
    // Eof counts as the place after row 4, so two steps back from it land on row 3, Bruno.
    rs.Move(-2);
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("Nome")), QStringLiteral("Bruno"));
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    // An absolute position brings the set back from Bof directly, with no MoveFirst before it.
    rs.setAbsolutePosition(2);
    // A name in square brackets reaches the same field as the bare name.
    EXPECT_EQ(rs.text(QStringLiteral("[Nome]")), QStringLiteral("joão"));
    EXPECT_THROW(rs.value(QStringLiteral("NaoExiste")), Error);

    // Null stays Null; the typed accessors give their neutral values.
    rs.setAbsolutePosition(3);
    // Row 3 is Bruno, whose Limite and Cidade are Null: value gives an invalid QVariant, while
    // text gives an empty string and number gives 0, so only isNull or value can tell Null from a
    // real 0.
    EXPECT_TRUE(rs.isNull(QStringLiteral("Limite")));
    EXPECT_FALSE(rs.value(QStringLiteral("Limite")).isValid());
    EXPECT_EQ(rs.text(QStringLiteral("Cidade")), QString());
    EXPECT_EQ(rs.number(QStringLiteral("Limite")), 0.0);
    rs.setAbsolutePosition(2);
    // Text follows the Brazilian forms, a decimal comma and day first, while value keeps the typed
    // date.
    EXPECT_EQ(rs.text(QStringLiteral("Limite")), QStringLiteral("250,5"));
    EXPECT_EQ(rs.text(QStringLiteral("Desde")), QStringLiteral("02/05/2023"));
    EXPECT_EQ(rs.value(QStringLiteral("Desde")).toDate(), QDate(2023, 5, 2));
    // A whole amount in a currency column still reads as a number with decimals.
    rs.MoveFirst();
    // SQLite stores the 100 of a CURRENCY column as an integer, so the Double here has to come
    // from the declared type and not from the stored cell.
    EXPECT_EQ(rs.value(QStringLiteral("Limite")).typeId(), QMetaType::Double);

    // With no rows the set is at both ends at once, yet it still knows the seven columns of the
    // table.
    Recordset empty = c.open(QStringLiteral("SELECT * FROM clientes WHERE Codigo < 0"));
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(empty.fieldCount(), 7);
}

TEST_F(RecordsetTest, FieldsCarryAdoTypesAndSizes) {
    // The left join keeps all four clients. Ana has two orders, so her Qtd is 2 and her Total 10 +
    // 20 = 30; Bruno and Álvaro have none, so their Valor and Total are Null and the types must
    // still come out right.
    Recordset rs = c.open(QStringLiteral(
        "SELECT c.Codigo, c.Nome, c.Limite, c.Ativo, c.Desde, c.Obs, p.Valor, "
        "count(*) AS Qtd, sum(p.Valor) AS Total, max(c.Desde) AS Ultima, c.Nome || '!' AS Rotulo "
        "FROM clientes c LEFT JOIN pedidos p ON p.Cliente = c.Codigo GROUP BY c.Codigo"));
    // The table is empty for a computed column. Such a column has no declared type either:
    // max(c.Desde) is expected as a date because its values have the form of one.
    struct Want { const char* name; int type; int size; const char* table; };
    const Want want[] = {
        {"Codigo", adInteger, 4, "clientes"}, {"Nome", adVarWChar, 50, "clientes"},
        {"Limite", adCurrency, 8, "clientes"}, {"Ativo", adBoolean, 2, "clientes"},
        {"Desde", adDate, 8, "clientes"}, {"Obs", adLongVarWChar, 536870910, "clientes"},
        {"Valor", adDouble, 8, "pedidos"}, {"Qtd", adInteger, 4, ""}, {"Total", adDouble, 8, ""},
        {"Ultima", adDate, 8, ""}, {"Rotulo", adVarWChar, 255, ""},
    };
    // This must stop the test on a mismatch, because the loop below uses the set's field count to
    // index the array.
    ASSERT_EQ(rs.fieldCount(), int(std::size(want)));
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const FieldInfo& f = rs.fieldInfo(i);
        EXPECT_EQ(f.name, QString::fromLatin1(want[i].name));
        EXPECT_EQ(f.adoType, want[i].type) << want[i].name;
        EXPECT_EQ(f.definedSize, want[i].size) << want[i].name;
        EXPECT_EQ(f.table, QString::fromLatin1(want[i].table)) << want[i].name;
    }
    // The alias is kept apart from the table name: field 1 belongs to clientes but was selected
    // through c.
    EXPECT_EQ(rs.fieldInfo(1).tableAlias, QStringLiteral("c"));
    EXPECT_EQ(rs.fieldInfo(6).tableAlias, QStringLiteral("p"));
}

// A field read by its place reads as the same field read by its name.
TEST_F(RecordsetTest, FieldsReadByPlaceAsByName) {
    // A text with spaces around it and a decimal comma, to show that reading text as a number
    // copes with both; it should give 12.5 below.
    c.execute(QStringLiteral("UPDATE clientes SET Obs = ' 12,5 ' WHERE Codigo = 2"));
    Recordset rs = c.open(QStringLiteral("SELECT Codigo, Nome, Cidade, Limite, Ativo, Desde, Obs FROM clientes"));
    for (; !rs.Eof(); rs.MoveNext())
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString nome = rs.fieldInfo(i).name;
            SCOPED_TRACE(nome.toStdString());
            EXPECT_EQ(texto_campo(rs, i), rs.text(nome));
            EXPECT_DOUBLE_EQ(numero_campo(rs, i), rs.number(nome));
            EXPECT_EQ(inteiro_campo(rs, i), rs.integer(nome));
        }
    rs.MoveFirst();
    rs.MoveNext();
    EXPECT_EQ(texto_campo(rs, 5), QStringLiteral("02/05/2023"));
    EXPECT_DOUBLE_EQ(numero_campo(rs, 6), 12.5);
    // 250.5 becomes 251: the integer reader rounds the half up, where cutting it off, or rounding
    // to the even number, would give 250.
    EXPECT_EQ(inteiro_campo(rs, 3), 251);
    // The seven fields have places 0 to 6, so 7 is the first one outside and must throw, as an
    // unknown name does.
    EXPECT_THROW(texto_campo(rs, 7), Error);
    EXPECT_THROW(rs.text(QStringLiteral("NaoHa")), Error);
}

// The readers by place give each kind of cell as its value reads: a whole
// number in a currency field as that number, a long and an accented text,
// a date the Brazilian way, Null as empty and 0; a pending edit is read.
TEST_F(RecordsetTest, FieldsReadByPlaceGiveEachKindOfCell) {
    c.execute(QStringLiteral("UPDATE clientes SET Obs = 'observação bem mais longa que oito bytes' WHERE Codigo = 4"));
    Recordset rs = c.open(QStringLiteral("SELECT Codigo, Nome, Limite, Ativo, Desde, Obs, Limite * 2 FROM clientes "
                                         "ORDER BY Codigo"));
    // The row counts from 1, as AbsolutePosition does, and the field from 0. Cells that are not
    // numbers, such as a name or a date, are expected to read as 0, and the yes/no field shows its
    // stored -1 or 0.
    const struct {
        int linha, campo;
        const char* texto;
        double numero;
    } casos[] = {
        {1, 0, "1", 1},           {2, 1, "joão", 0},          {2, 2, "250,5", 250.5}, {4, 2, "100", 100},
        {2, 3, "0", 0},           {1, 3, "-1", -1},           {2, 4, "02/05/2023", 0}, {3, 2, "", 0},
        {3, 4, "", 0},            {2, 6, "501", 501},         {4, 5, "observação bem mais longa que oito bytes", 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(testing::Message() << "linha " << k.linha << ", campo " << k.campo);
        rs.setAbsolutePosition(k.linha);
        EXPECT_EQ(texto_campo(rs, k.campo), QString::fromUtf8(k.texto));
        EXPECT_DOUBLE_EQ(numero_campo(rs, k.campo), k.numero);
    }
    rs.setAbsolutePosition(2);
    // Both fields are changed without Update, so the readers by place must look at the pending
    // values before the stored cells; after CancelUpdate they must give the stored name again.
    rs.setValue(1, QStringLiteral("Zé"));
    rs.setValue(2, 7.25);
    EXPECT_EQ(texto_campo(rs, 1), QStringLiteral("Zé"));
    EXPECT_DOUBLE_EQ(numero_campo(rs, 2), 7.25);
    rs.CancelUpdate();
    EXPECT_EQ(texto_campo(rs, 1), QStringLiteral("joão"));
}

TEST_F(RecordsetTest, JoinNamesAreReachableByAlias) {
    // Equal column names of a join are told apart by their alias, the
    // first plain name wins, and "alias.column" reaches each one.
    Recordset rs = c.open(QStringLiteral(
        "SELECT * FROM (pedidos AS T1 INNER JOIN clientes T5 ON T1.Cliente = T5.Codigo) "
        "WHERE T1.Valor = ?"), {30});
    // Valor 30 is order 3 of client 2, so the two Codigo columns hold different numbers, 3 and 2,
    // and a mix-up between them would show.
    ASSERT_EQ(rs.RecordCount(), 1);
    // Only names that occur on both sides need the prefix. The four columns of pedidos take places
    // 0 to 3, so the Codigo of clientes is at 4.
    EXPECT_EQ(rs.fieldInfo(0).name, QStringLiteral("T1.Codigo"));
    EXPECT_EQ(rs.fieldInfo(4).name, QStringLiteral("T5.Codigo"));
    EXPECT_EQ(rs.integer(QStringLiteral("Codigo")), 3);
    EXPECT_EQ(rs.integer(QStringLiteral("t1.codigo")), 3);
    EXPECT_EQ(rs.integer(QStringLiteral("T5.Codigo")), 2);
    // The real table name works as a qualifier as well as its alias T5.
    EXPECT_EQ(rs.integer(QStringLiteral("clientes.Codigo")), 2);
    EXPECT_EQ(rs.text(QStringLiteral("T5.Nome")), QStringLiteral("joão"));

    // A table joined to itself: the select list tells the aliases apart.
    Recordset self = c.open(QStringLiteral(
        "SELECT a.Nome, b.Nome AS Outro, b.Codigo FROM clientes a JOIN clientes b ON b.Codigo = a.Codigo + 1 "
        "WHERE a.Codigo = 1"));
    // Both sides are the same table, so the table name cannot separate them and the alias must
    // come from the text of the select list.
    EXPECT_EQ(self.fieldInfo(0).tableAlias, QStringLiteral("a"));
    EXPECT_EQ(self.fieldInfo(1).tableAlias, QStringLiteral("b"));
    // The field was renamed to Outro, but its source column still finds it; b is client 2, joão.
    EXPECT_EQ(self.text(QStringLiteral("b.Nome")), QStringLiteral("joão"));
    EXPECT_EQ(self.text(QStringLiteral("a.Nome")), QStringLiteral("Ana"));
}

// A set opened again on the same text takes its columns from the statement
// the connection keeps prepared: the same names, the computed columns typed
// again from the values of each opening, and a change of the schema seen.
TEST_F(RecordsetTest, ReopenedTextKeepsItsColumnsUntilTheSchemaChanges) {
    const QString juncao = QStringLiteral(
        "SELECT * FROM (pedidos AS T1 INNER JOIN clientes T5 ON T1.Cliente = T5.Codigo) WHERE T1.Valor = ?");
    // Going back to 30 after 20 shows that nothing of the previous opening is left in the set: 30
    // gives order 3 and joão, 20 gives order 2 and Ana.
    for (const int valor : {30, 20, 30}) {
        Recordset rs = c.open(juncao, {valor});
        ASSERT_EQ(rs.fieldCount(), 11);
        EXPECT_EQ(rs.fieldInfo(4).name, QStringLiteral("T5.Codigo"));
        // Place 9 is Desde: four columns of pedidos, then the sixth of clientes, 4 + 5 = 9.
        EXPECT_EQ(rs.fieldInfo(9).adoType, adDate);
        EXPECT_EQ(rs.integer(QStringLiteral("t1.codigo")), valor == 30 ? 3 : 2);
        EXPECT_EQ(rs.text(QStringLiteral("T5.Nome")), valor == 30 ? QStringLiteral("joão") : QStringLiteral("Ana"));
    }

    // A bare parameter has no declared type, so the same text gives a number, then a date, then
    // plain text, according to the value bound. A type remembered from the first opening would
    // fail the next two checks.
    const QString calculada = QStringLiteral("SELECT ? AS v");
    EXPECT_EQ(c.open(calculada, {2.5}).value(0), QVariant(2.5));
    EXPECT_EQ(c.open(calculada, {QStringLiteral("2024-01-10")}).value(0), QVariant(QDate(2024, 1, 10)));
    EXPECT_EQ(c.open(calculada, {QStringLiteral("abc")}).fieldInfo(0).adoType, adVarWChar);

    const QString todos = QStringLiteral("SELECT * FROM pedidos ORDER BY Codigo");
    EXPECT_EQ(c.open(todos).fieldCount(), 4);
    c.execute(QStringLiteral("ALTER TABLE pedidos ADD COLUMN Entrega DATE"));
    c.execute(QStringLiteral("UPDATE pedidos SET Entrega = '2024-02-01'"));
    // The star now stands for five columns. Columns remembered from the first opening would still
    // be four and leave Entrega out.
    Recordset acrescida = c.open(todos);
    ASSERT_EQ(acrescida.fieldCount(), 5);
    EXPECT_EQ(acrescida.value(QStringLiteral("Entrega")), QVariant(QDate(2024, 2, 1)));

    // The same column of another type: a text read as it is, then a date.
    const QString coluna = QStringLiteral("SELECT Quando FROM agenda");
    c.executeScript(QStringLiteral("CREATE TABLE agenda (Quando TEXT(20)); INSERT INTO agenda VALUES ('2024-03-05');"));
    EXPECT_EQ(c.open(coluna).value(0), QVariant(QStringLiteral("2024-03-05")));
    // The name and the number of columns stay the same and only the declared type changes, so a
    // comparison of names or counts would not notice that the columns must be read again.
    c.executeScript(QStringLiteral("DROP TABLE agenda; CREATE TABLE agenda (Quando DATE); "
                                   "INSERT INTO agenda VALUES ('2024-03-05');"));
    EXPECT_EQ(c.open(coluna).value(0), QVariant(QDate(2024, 3, 5)));
}

TEST_F(RecordsetTest, EditsAreWrittenBackThroughTheKey) {
    Recordset rs = c.open(QStringLiteral("SELECT Codigo, Nome, Limite, Ativo, Desde FROM clientes ORDER BY Codigo"));
    // Field assignment and Update.
    rs.setAbsolutePosition(2);
    rs.setValue(QStringLiteral("Limite"), 300.25);
    rs.setValue(QStringLiteral("Desde"), QDate(2020, 2, 29));
    EXPECT_TRUE(rs.editing());
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Limite")), 300.25);   // the pending value shows
    rs.Update();
    // Read with a separate query, to see what was really stored: the date goes to the table in
    // year-month-day form, not in the form the set shows.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Limite || '|' || Desde FROM clientes WHERE Codigo = 2")).toString(),
              QStringLiteral("300.25|2020-02-29"));

    // CancelUpdate drops the edit.
    rs.setValue(QStringLiteral("Nome"), QStringLiteral("outro"));
    rs.CancelUpdate();
    EXPECT_EQ(rs.text(QStringLiteral("Nome")), QStringLiteral("joão"));

    // AddNew: the new counter and the column defaults are read back.
    rs.AddNew();
    EXPECT_TRUE(rs.isNew());
    rs.setValue(QStringLiteral("Nome"), QStringLiteral("Carla"));
    // An invalid QVariant assigns Null.
    rs.setValue(QStringLiteral("Limite"), QVariant());
    rs.Update();
    EXPECT_EQ(rs.RecordCount(), 5);
    // The new row joins the set at the end and becomes the current one, so its counter, 5 after
    // the four clients, can be read at once without a Requery.
    EXPECT_EQ(rs.AbsolutePosition(), 5);
    EXPECT_EQ(rs.integer(QStringLiteral("Codigo")), 5);
    // Ativo was not assigned, so -1 is the table's default, read back after the insert.
    EXPECT_EQ(rs.integer(QStringLiteral("Ativo")), -1);
    EXPECT_TRUE(rs.isNull(QStringLiteral("Limite")));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Nome FROM clientes WHERE Codigo = 5")).toString(), QStringLiteral("Carla"));

    // A new row with nothing assigned is a row of defaults.
    rs.AddNew();
    rs.Update();
    EXPECT_EQ(rs.integer(QStringLiteral("Codigo")), 6);
    EXPECT_EQ(rs.integer(QStringLiteral("Ativo")), -1);

    // Moving off a row saves its pending edit.
    rs.MoveFirst();
    // There is no Update after this: MoveNext is what writes the name.
    rs.setValue(QStringLiteral("Nome"), QStringLiteral("Ana Maria"));
    rs.MoveNext();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Nome FROM clientes WHERE Codigo = 1")).toString(), QStringLiteral("Ana Maria"));

    // Computed fields cannot be assigned.
    Recordset calc = c.open(QStringLiteral("SELECT Codigo, Nome || '!' AS Rotulo FROM clientes"));
    // The refusal comes at the assignment, before any Update, because the field has no table
    // column to be written to.
    EXPECT_THROW(calc.setValue(QStringLiteral("Rotulo"), QStringLiteral("x")), Error);
}

TEST_F(RecordsetTest, DeleteLeavesTheLoopOnTheNextRow) {
    Recordset rs = c.open(QStringLiteral("SELECT * FROM pedidos ORDER BY Codigo"));
    int seen = 0;
    // After Delete the set stays on the removed row, and MoveNext goes to the one after it. If
    // Delete moved on by itself, deleting order 1 would make the loop jump over order 2, and seen
    // would end at 2 instead of 3.
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++seen;
        if (rs.number(QStringLiteral("Valor")) < 25) {
            rs.Delete();
            EXPECT_THROW(rs.value(QStringLiteral("Valor")), Error);   // the deleted row has no values
        }
    }
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(Valor) FROM pedidos")).toString(), QStringLiteral("30.0"));
}

TEST_F(RecordsetTest, UpdateRefusesARowChangedSinceItWasRead) {
    Recordset rs = c.open(QStringLiteral("SELECT Codigo, Limite FROM clientes WHERE Codigo = 1"));
    // Another workstation raises the limit meanwhile.
    c.execute(QStringLiteral("UPDATE clientes SET Limite = Limite + 50 WHERE Codigo = 1"));
    // The set still holds the 100 it read, so it would write 90 and lose the increase to 150.
    // Update has to compare the row with what was read and throw.
    rs.setValue(QStringLiteral("Limite"), rs.number(QStringLiteral("Limite")) - 10);
    EXPECT_THROW(rs.Update(), Error);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Limite FROM clientes WHERE Codigo = 1")).toDouble(), 150.0);
    // The refused edit is dropped before reading again. Requery then brings 150, and 150 - 10 =
    // 140 goes through.
    rs.CancelUpdate();
    rs.Requery();
    rs.setValue(QStringLiteral("Limite"), rs.number(QStringLiteral("Limite")) - 10);
    rs.Update();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Limite FROM clientes WHERE Codigo = 1")).toDouble(), 140.0);
}

TEST_F(RecordsetTest, JoinEditsGoToTheTableOfEachField) {
    Recordset rs = c.open(QStringLiteral(
        "SELECT p.Codigo, p.Valor, p.Situacao, c.Codigo AS CodCli, c.Nome "
        "FROM pedidos p INNER JOIN clientes c ON c.Codigo = p.Cliente ORDER BY p.Codigo"));
    rs.MoveLast();
    rs.setValue(QStringLiteral("Valor"), 35);
    rs.setValue(QStringLiteral("Nome"), QStringLiteral("João Paulo"));
    // One Update writes two tables: Valor goes to order 3 and Nome to client 2, each found by its
    // own key, which the query selects.
    rs.Update();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Valor FROM pedidos WHERE Codigo = 3")).toDouble(), 35.0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Nome FROM clientes WHERE Codigo = 2")).toString(), QStringLiteral("João Paulo"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM clientes WHERE Nome = 'joão'")).toInt(), 0);

    // A new row of the join: the order gets its counter and defaults back.
    rs.AddNew();
    // Only a field of pedidos is assigned, so only an order is inserted; the count of clients
    // below must stay at 4.
    rs.setValue(QStringLiteral("p.Valor"), 99.5);
    rs.Update();
    EXPECT_EQ(rs.integer(QStringLiteral("Codigo")), 4);
    EXPECT_EQ(rs.text(QStringLiteral("Situacao")), QStringLiteral("aberto"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM clientes")).toInt(), 4);

    // Delete removes the row of the first table only.
    rs.MoveFirst();
    rs.Delete();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM pedidos WHERE Codigo = 1")).toInt(), 0);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM clientes WHERE Codigo = 1")).toInt(), 1);
}

TEST_F(RecordsetTest, EditsWithoutTheKeyInTheSetFindTheRowByItsValues) {
    // Codigo is not selected, so Update has to find the row by the values read, Nome and Cidade.
    // Cidade is Null here, which a plain "=" in SQL never matches, so the search must treat Null
    // on its own.
    Recordset rs = c.open(QStringLiteral("SELECT Nome, Cidade FROM clientes WHERE Nome = 'bruno'"));
    rs.setValue(QStringLiteral("Cidade"), QStringLiteral("Olinda"));
    rs.Update();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT Cidade FROM clientes WHERE Codigo = 3")).toString(), QStringLiteral("Olinda"));
    // Two rows with the same values cannot be told apart: refused.
    c.execute(QStringLiteral("INSERT INTO clientes (Nome, Cidade) VALUES ('Bruno', 'Olinda')"));
    // Requery brings in both Brunos of Olinda. An edit of one would match two rows, and the count
    // below shows that neither was written.
    rs.Requery();
    rs.setValue(QStringLiteral("Cidade"), QStringLiteral("Paulista"));
    EXPECT_THROW(rs.Update(), Error);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM clientes WHERE Cidade = 'Paulista'")).toInt(), 0);
}

TEST_F(RecordsetTest, EditsJoinTheCallersTransaction) {
    Recordset rs = c.open(QStringLiteral("SELECT * FROM pedidos ORDER BY Codigo"));
    // Both the edit and the insert happen inside the caller's transaction. If Update committed on
    // its own, the 11 or the new order would survive the rollback.
    c.begin();
    rs.setValue(QStringLiteral("Valor"), 11);
    rs.Update();
    rs.AddNew();
    rs.setValue(QStringLiteral("Valor"), 1);
    rs.Update();
    c.rollback();
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT group_concat(Valor) FROM pedidos")).toString(), QStringLiteral("10.0,20.0,30.0"));
}

TEST_F(RecordsetTest, FindFilterAndSort) {
    Recordset rs = c.open(QStringLiteral("SELECT * FROM clientes ORDER BY Codigo"));
    // Find: forward from the current row, case-insensitive, accents kept.
    EXPECT_TRUE(rs.Find(QStringLiteral("Nome"), QStringLiteral("JOÃO")));
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    // Ana is in row 1, behind the current row 2. The search does not wrap around, and a failed one
    // leaves the set at Eof.
    EXPECT_FALSE(rs.Find(QStringLiteral("Nome"), QStringLiteral("ana")));
    EXPECT_TRUE(rs.Eof());
    // The last argument starts the search at the first row, which is needed here because the set
    // stands at Eof.
    EXPECT_TRUE(rs.Find(QStringLiteral("Nome"), QStringLiteral("ana"), Recordset::Equal, true));
    EXPECT_TRUE(rs.Find(QStringLiteral("Cidade"), QStringLiteral("RECIFE")));
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    // Find tests the current row too, as the match on row 1 just showed, so looking for the next
    // match needs a step forward first; without it "rec" would stop at Ana again.
    rs.MoveNext();
    EXPECT_TRUE(rs.Find(QStringLiteral("Cidade"), QStringLiteral("rec"), Recordset::Prefix));
    EXPECT_EQ(rs.text(QStringLiteral("Nome")), QStringLiteral("Álvaro"));
    EXPECT_TRUE(rs.Find(QStringLiteral("Limite"), 250.5, Recordset::Equal, true));
    EXPECT_TRUE(rs.Find(QStringLiteral("Desde"), QDate(2024, 1, 10), Recordset::Equal, true));
    EXPECT_TRUE(rs.Find(QStringLiteral("Codigo"), 3, Recordset::Equal, true));
    // An invalid QVariant looks for Null, and Bruno in row 3 is the one without a city.
    EXPECT_TRUE(rs.Find(QStringLiteral("Cidade"), QVariant(), Recordset::Equal, true));
    EXPECT_EQ(rs.integer(QStringLiteral("Codigo")), 3);

    // Sort: type-aware, Null first, accents beside their letters, stable.
    rs.Sort(QStringLiteral("Nome"));
    EXPECT_EQ(names(rs), QStringLiteral("Álvaro,Ana,Bruno,joão"));
    rs.Sort(QStringLiteral("Limite DESC, Nome"));
    // joão has 250.5, Álvaro and Ana tie at 100 and are settled by name, and Bruno's Null, first
    // when ascending, comes last when descending.
    EXPECT_EQ(names(rs), QStringLiteral("joão,Álvaro,Ana,Bruno"));
    rs.Sort(QStringLiteral("Cidade"));
    // Ana and Álvaro tie on the city with case ignored, and come out in the order of the query,
    // not in the Álvaro, Ana order left by the previous sort.
    EXPECT_EQ(names(rs), QStringLiteral("Bruno,joão,Ana,Álvaro"));
    EXPECT_THROW(rs.Sort(QStringLiteral("Nada")), Error);

    // Filter keeps the sort; RecordCount counts what is visible.
    rs.setFilter(QStringLiteral("Cidade"), QStringLiteral("recife"));
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(names(rs), QStringLiteral("Ana,Álvaro"));
    // A new filter replaces the one before instead of narrowing it: joão lives in Natal and was
    // hidden by the city filter. Ana and Álvaro have exactly 100 and Bruno's Null reads as 0, so
    // none of them passes.
    rs.setFilter([](const Recordset& r) { return r.number(QStringLiteral("Limite")) > 100; });
    EXPECT_EQ(names(rs), QStringLiteral("joão"));
    rs.clearFilter();
    // An empty sort brings back the order of the query.
    rs.Sort(QString());
    EXPECT_EQ(names(rs), QStringLiteral("Ana,joão,Bruno,Álvaro"));
}

TEST_F(RecordsetTest, RequeryKeepsBookmarksAndPositionByKey) {
    Recordset rs = c.open(QStringLiteral("SELECT Codigo, Nome FROM clientes ORDER BY Nome"));
    ASSERT_TRUE(rs.Find(QStringLiteral("Nome"), QStringLiteral("Bruno")));
    Recordset::Bookmark bruno = rs.bookmark();
    rs.MoveFirst();
    Recordset::Bookmark first = rs.bookmark();
    // Puts the set back on Bruno, so that Requery has that row to return to.
    rs.setBookmark(bruno);
    // New rows sort before Bruno; Ana goes away.
    c.execute(QStringLiteral("INSERT INTO clientes (Nome) VALUES ('Aaron'), ('Beatriz')"));
    c.execute(QStringLiteral("DELETE FROM clientes WHERE Nome = 'Ana'"));
    rs.Requery();
    EXPECT_EQ(rs.RecordCount(), 5);
    EXPECT_EQ(rs.text(QStringLiteral("Nome")), QStringLiteral("Bruno"));
    EXPECT_EQ(rs.bookmark(), bruno);
    // The order is now Aaron, Álvaro, Beatriz, Bruno, joão. Bruno has gone from place 3 to 4, so a
    // set that kept the position instead of the key would stand on Beatriz.
    EXPECT_EQ(rs.AbsolutePosition(), 4);
    rs.MoveFirst();
    EXPECT_TRUE(rs.setBookmark(bruno));
    EXPECT_EQ(rs.text(QStringLiteral("Nome")), QStringLiteral("Bruno"));
    EXPECT_FALSE(rs.setBookmark(first) && rs.text(QStringLiteral("Nome")) == QStringLiteral("Ana"));

    // A bookmark of a deleted or filtered-out row is refused.
    rs.setFilter(QStringLiteral("Nome"), QStringLiteral("a"), Recordset::Prefix);
    EXPECT_FALSE(rs.setBookmark(bruno));
    rs.clearFilter();
    // A refusal under the filter does not spoil the bookmark: it works again once the row is
    // visible. The test must stop here if it fails, because Delete acts on the current row.
    ASSERT_TRUE(rs.setBookmark(bruno));
    rs.Delete();
    EXPECT_FALSE(rs.setBookmark(bruno));
}

TEST_F(RecordsetTest, StorageIsCompact) {
    c.execute(QStringLiteral("CREATE TABLE grande (id INTEGER PRIMARY KEY, a TEXT, b REAL, d DATE)"));
    // One transaction around the 2000 inserts spares a commit for each of them.
    c.begin();
    for (int i = 0; i < 2000; ++i)
        c.execute(QStringLiteral("INSERT INTO grande (a, b, d) VALUES (?, ?, ?)"),
                  {QStringLiteral("Cliente número %1").arg(i), i * 1.5, QDate(2024, 1, 1).addDays(i)});
    c.commit();
    Recordset rs = c.open(QStringLiteral("SELECT * FROM grande"));
    const RecordsetData* d = rs.data();
    EXPECT_EQ(rs.RecordCount(), 2000);
    // The limit is relative to the raw data, so it bounds what the storage adds per row and cell:
    // less than the data itself.
    EXPECT_LT(d->memoryBytes(), 2 * d->rawDataBytes());
    // Column a has no collation of its own, so ignoring case, the accented Ú included, is the work
    // of Find. Its result is checked by the next line: row 1999 holds the date 1999 days after the
    // first, and with no match the set would be at Eof and the read would throw.
    rs.Find(QStringLiteral("a"), QStringLiteral("cliente NÚMERO 1999"));
    EXPECT_EQ(rs.value(QStringLiteral("d")).toDate(), QDate(2024, 1, 1).addDays(1999));
}

} // namespace orv::db::test
