// The contact book's table: save, alter and delete by key, the filter query
// with quotes, the value lists and the incremental search.
#include "core/estado.h"
#include "office/regras/contatos.h"
#include "office/regras/destinatarios.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::office;

namespace {

// Fixture for the contact tests. The queries that consulta_contatos builds are run here on the
// program's own connection, so a test judges the SQL by the rows it really returns.
class ContatosTest : public test::DataFolderTest {
protected:
    // Binds q.parametros to q.sql and collects the names without sorting them, so an expected list
    // pins the ORDER BY of the query as well as its rows.
    QStringList nomes(const ConsultaContatos& q) {
        QStringList r;
        db::Recordset rs = g().conexao.open(q.sql, q.parametros);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("NOMECONTATO"));
        return r;
    }
    // Goes through fromUtf8 so that accented literals such as "João" arrive whole. The fields it
    // doesn't set keep their defaults.
    static Contato contato(const char* nome, const char* grupo, const char* email = "") {
        Contato k;
        k.nome = QString::fromUtf8(nome);
        k.grupo = QString::fromUtf8(grupo);
        k.email = QString::fromUtf8(email);
        return k;
    }
};

TEST_F(ContatosTest, SaveAlterDeleteByKey) {
    db::Connection& c = g().conexao;
    // The blanks around the name and the line break in the notes are deliberate: the checks below
    // expect both back exactly as given.
    Contato k = contato(" João ", "Clientes");
    k.obs = QStringLiteral("linha\noutra");
    const qint64 a = insere_contato(c, k);
    const qint64 b = insere_contato(c, Contato{});   // every field empty is allowed
    const qint64 d = insere_contato(c, k);           // the same name twice is allowed
    EXPECT_EQ(nomes(consulta_contatos({})), (QStringList{"", " João ", " João "}));

    // Keeps the values as they stood before the edit. altera_contato receives both states, and
    // here they differ in TEL1 alone.
    const Contato mostrado = k;
    db::LinhaLida lida = *db::le_linha_lida(c, QStringLiteral("CONTATO"), QStringLiteral("ID_CONTATO"), d);
    k.tel1 = QStringLiteral("(11) 5555-0000");
    altera_contato(c, lida, mostrado, k);
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM CONTATO WHERE ID_CONTATO = ?"), {d});
    EXPECT_EQ(rs.text(QStringLiteral("TEL1")), QStringLiteral("(11) 5555-0000"));
    EXPECT_EQ(rs.text(QStringLiteral("OBSCONTATO")), QStringLiteral("linha\noutra"));
    // Rows a and d were inserted with identical contents, so a blank TEL1 here shows that the
    // update went by key and not by name.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT TEL1 FROM CONTATO WHERE ID_CONTATO = ?"), {a}).toString(), QString());

    exclui_contato(c, a);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATO")).toInt(), 2);
    // Changing a contact deleted meanwhile is refused and writes nothing.
    db::LinhaLida de_b = *db::le_linha_lida(c, QStringLiteral("CONTATO"), QStringLiteral("ID_CONTATO"), b);
    // de_b was read while the row still existed, so the row disappears between the reading and the
    // save.
    exclui_contato(c, b);
    EXPECT_THROW(altera_contato(c, de_b, Contato{}, k), db::Error);
    // Three inserted, a and b deleted: only d remains, so the refused save did not bring b back as
    // a new row.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATO")).toInt(), 1);
}

// Two workstations alter one contact: a field only the other changed keeps
// its value; one both changed is refused, naming the stored value, and
// written by the same save again.
TEST_F(ContatosTest, AlterarGravaSoOQueMudouNestaEstacao) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: AlterarGravaSoOQueMudouNestaEstacao");
    db::Connection& c = g().conexao;
    Contato k = contato("Rui", "Clientes");
    k.tel2 = QStringLiteral("111");
    const qint64 id = insere_contato(c, k);
    db::LinhaLida lida = *db::le_linha_lida(c, QStringLiteral("CONTATO"), QStringLiteral("ID_CONTATO"), id);
    // A second connection to the same file plays the other workstation. It writes after lida was
    // read, which makes lida older than the stored row.
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    // No WHERE is needed with a single contact. TEL2 is changed only here, GRUPOCONTATO on both
    // sides.
    outra.execute(QStringLiteral("UPDATE CONTATO SET TEL2 = '999', GRUPOCONTATO = 'Amigos'"));

    // Starts from k, so TEL2 is "111" both in what was shown and in what is saved and does not
    // count as a change of this workstation.
    Contato novo = k;
    novo.email = QStringLiteral("rui@x.com");
    novo.grupo = QStringLiteral("Família");
    try {
        altera_contato(c, lida, k, novo);
        ADD_FAILURE() << "a field changed on both workstations was written";
    } catch (const db::CamposAlterados& e) {
        // One conflict only: the e-mail changed just here and TEL2 just there. The ASSERT also
        // guards the front() calls below.
        ASSERT_EQ(e.conflitos.size(), 1u);
        EXPECT_EQ(e.conflitos.front().coluna, QStringLiteral("GRUPOCONTATO"));
        EXPECT_EQ(e.conflitos.front().gravado, QStringLiteral("Amigos"));
    }
    // A refusal must leave no transaction open, and it is all or nothing: even the e-mail, which
    // had no conflict, was not written.
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT EMAILCONTATO FROM CONTATO")).toString(), QString());

    altera_contato(c, lida, k, novo);
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM CONTATO"));
    // "999" and not "111": the second save replaces the group but still leaves alone the field
    // this workstation never touched.
    EXPECT_EQ(rs.text(QStringLiteral("TEL2")), QStringLiteral("999"));
    EXPECT_EQ(rs.text(QStringLiteral("GRUPOCONTATO")), QStringLiteral("Família"));
    EXPECT_EQ(rs.text(QStringLiteral("EMAILCONTATO")), QStringLiteral("rui@x.com"));
    outra.close();
}

// The four contacts differ by one property at a time: an apostrophe, an e-mail or a group. Each
// filter therefore has a near miss that it must leave out.
TEST_F(ContatosTest, FilterBindsValuesAndJoinsConditions) {
    db::Connection& c = g().conexao;
    insere_contato(c, contato("D'Ávila", "Fornecedores", "d@x.com"));
    insere_contato(c, contato("Dávila", "Fornecedores"));
    insere_contato(c, contato("Ana", "Clientes", "d@x.com"));
    insere_contato(c, contato("Bia", "Fornecedores", "d@x.com"));

    FiltroContatos f;
    f.nome = QStringLiteral("D'Ávila");
    ConsultaContatos q = consulta_contatos(f);
    EXPECT_TRUE(q.filtro_ativo);
    // The name has an apostrophe and the SQL has none, so the value travels as a parameter and
    // needs no escaping.
    EXPECT_FALSE(q.sql.contains(QLatin1Char('\'')));
    EXPECT_EQ(nomes(q), QStringList{"D'Ávila"});

    // Resetting the whole filter matters: a name left over from the step before would be joined to
    // the new conditions.
    f = {};
    f.grupo = QStringLiteral("Fornecedores");
    f.email = QStringLiteral("d@x.com");
    // Both conditions must hold. Ana has the e-mail but another group, Dávila the group but no
    // e-mail.
    EXPECT_EQ(nomes(consulta_contatos(f)), (QStringList{"Bia", "D'Ávila"}));

    f = {};
    f.nome = QStringLiteral("Ana ");   // as typed: no trimming
    EXPECT_TRUE(nomes(consulta_contatos(f)).isEmpty());

    q = consulta_contatos({});
    EXPECT_FALSE(q.filtro_ativo);
    EXPECT_EQ(nomes(q).size(), 4);

    // The column name is accepted in any case, and the three "Fornecedores" rows give one entry.
    // In the next check Dávila's empty e-mail gives no entry at all.
    EXPECT_EQ(valores_contato(c, QStringLiteral("grupocontato")), (QStringList{"Clientes", "Fornecedores"}));
    EXPECT_EQ(valores_contato(c, QStringLiteral("EMAILCONTATO")), QStringList{"d@x.com"});
    // A column name cannot be bound like a value, so text that is not a known column is refused
    // before it reaches the SQL.
    EXPECT_THROW(valores_contato(c, QStringLiteral("NOMECONTATO; DROP TABLE CONTATO")), std::invalid_argument);
}

TEST(ProcuraContato, ForwardSearchByPrefix) {
    // Deliberately not in alphabetical order: the search goes by row position and may not rely on
    // sorting.
    const QStringList n = {"Ana", "Antônio", "Bia", "Bruno", "Carla", "[Ajuda]", "100%"};
    struct Caso { int inicio; const char* texto; std::optional<int> esperado; };
    // Each case gives the start row, the typed text and the row expected. From row 3, "ana" finds
    // neither "ana" nor "a" in Bruno, Carla, "[Ajuda]" or "100%", hence row 0. From row 4, "b"
    // also gives 0 and not Bia's row 2, because the search doesn't wrap round. Blank text selects
    // nothing.
    const Caso casos[] = {
        {0, "b", 2},       // first name beginning with the letter
        {2, "br", 3},      // refining from the row reached
        {0, "AN", 0},      // case ignored, the current row included
        {1, "an", 1},
        {3, "ana", 0},     // neither the text nor its first letter ahead: the first row
        {0, "[a", 5},      // pattern characters are literal
        {0, "100%", 6},
        {4, "b", 0},       // nothing ahead at all: the first row
        {0, "   ", std::nullopt},
        {0, "", std::nullopt},
    };
    for (const Caso& k : casos)
        EXPECT_EQ(procura_contato(n, k.inicio, QString::fromUtf8(k.texto)), k.esperado) << k.texto << " " << k.inicio;
    // With no rows there is no first row to fall back on, so the answer is nullopt and not 0.
    EXPECT_EQ(procura_contato({}, 0, QStringLiteral("a")), std::nullopt);
}

TEST(DivideDestinatarios, EntriesAndInvalidAddresses) {
    struct Caso { const char* texto; QStringList enderecos; const char* invalido; };
    const Caso casos[] = {
        {"a@x.com; b@y.com.br", {"a@x.com", "b@y.com.br"}, ""},
        {"a@x.com;", {"a@x.com"}, ""},
        {";a@x.com", {"a@x.com"}, ""},
        {"a@x.com;;b@y.com", {"a@x.com", "b@y.com"}, ""},
        {" ana @x.com ;   ", {"ana@x.com"}, ""},
        {"", {}, ""},
        {"a@x.com; fulano; b@y.com", {"a@x.com"}, "fulano"},
        {"a@@x.com", {}, "a@@x.com"},
        {"@x.com", {}, "@x.com"},
        {"a@x", {}, "a@x"},
        {"a@x.", {}, "a@x."},
    };
    for (const Caso& k : casos) {
        const Destinatarios d = divide_destinatarios(QString::fromUtf8(k.texto));
        EXPECT_EQ(d.enderecos, k.enderecos) << k.texto;
        EXPECT_EQ(d.invalido, QString::fromUtf8(k.invalido)) << k.texto;
    }
}

} // namespace
