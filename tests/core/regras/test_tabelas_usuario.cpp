// The nine work tables of a user and the login-name rule that names them.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "core/regras/senha.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Checks the set of nine work tables that belongs to one login name, each called by the name plus
// a fixed suffix. The tests create, complete and drop sets through the shared auxiliary
// connection, then read the schema back with colunas and existentes. Tests that write open an
// EscopoDeTeste first and hold it to their end. The login-name rule is tested on its own, because
// the name becomes part of the table names. The last test follows declared column types through to
// the text a grid shows.
class TabelasUsuario : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao_aux; }
    QStringList colunas(const QString& tabela) {
        QStringList r;
        db::Recordset rs = c().open(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabela});
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("name"));
        return r;
    }
    // Returns how many of the user's tables exist, from 0 to 9, so a set left half made or half
    // dropped shows up as a number in between.
    int existentes(const QString& usuario) {
        int n = 0;
        for (const QString& s : core::sufixos_tabelas_usuario()) n += c().tableExists(usuario + s) ? 1 : 0;
        return n;
    }
};

// Letters are not limited to ASCII, as JOÃO shows, while spaces, punctuation, quotes and the empty
// name are refused. Length counts too: 100 characters pass and 125 do not.
TEST(NomeUsuario, OnlyLettersDigitsAndUnderscore) {
    struct Caso { QString nome; bool valido; };
    const Caso casos[] = {
        {QStringLiteral("MARIA"), true},  {QStringLiteral("joao_2"), true},
        {QStringLiteral("Ana1"), true},   {QStringLiteral("JOÃO"), true},
        {QString(100, QLatin1Char('A')), true}, {QString(125, QLatin1Char('A')), false},
        {QString(), false},
        {QStringLiteral("ANA SILVA"), false}, {QStringLiteral(" ANA"), false},
        {QStringLiteral("a-b"), false},   {QStringLiteral("a.b"), false},
        {QStringLiteral("a&b"), false},   {QStringLiteral("a*b"), false},
        {QStringLiteral("x\"; DROP TABLE USUARIO; --"), false},
        {QStringLiteral("x'y"), false},   {QStringLiteral("a/b"), false},
    };
    for (const auto& k : casos) EXPECT_EQ(core::nome_usuario_valido(k.nome), k.valido) << k.nome.toStdString();
}

TEST_F(TabelasUsuario, CreatesTheNineTablesWithTheirLayouts) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CreatesTheNineTablesWithTheirLayouts");
    core::cria_tabelas_usuario(c(), QStringLiteral("MARIA"));
    const QStringList nomes = core::nomes_tabelas_usuario(QStringLiteral("MARIA"));
    // The order matters as well as the names: the two arrays below are matched to this list by
    // index.
    EXPECT_EQ(nomes, (QStringList{"MARIA_balcao1", "MARIA_balcao2", "MARIA_balcao3", "MARIA_COMPRA", "MARIA_VENDA",
                                  "MARIA_CONTAS", "MARIA_MOV", "MARIA_NOTA", "MARIA_ORCAMENTO"}));
    // The counter sale's three carry NOTA, the number their invoice panel issued.
    const int contagens[] = {29, 29, 29, 34, 32, 13, 28, 149, 33};
    // First column of each table, in the order of nomes; the three counter tables share one key
    // name.
    const char* chaves[] = {"ID_BALCAO", "ID_BALCAO", "ID_BALCAO", "ID_COMPRA", "ID_VENDA",
                            "ID_CONTA", "ID_MOVS", "ID_NOTA", "ID_ORCAMENTO"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(nomes[i].toStdString());
        // A missing table ends the test here, before its columns are read.
        ASSERT_TRUE(c().tableExists(nomes[i]));
        const QStringList cols = colunas(nomes[i]);
        // The exact count makes an added column fail as well as a lost one, so a layout change
        // must be repeated in contagens.
        EXPECT_EQ(cols.size(), contagens[i]);
        EXPECT_EQ(cols.value(0), QString::fromLatin1(chaves[i]));
        // A table name cannot be a bound parameter, so it is quoted and placed in the text.
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db::quoteIdentifier(nomes[i]))).toInt(), 0);
    }
    // The _MOV table's own order: VALOR before PRECO, VALOR_C_IPI after ISS_VALOR.
    const QStringList mov = colunas(QStringLiteral("MARIA_MOV"));
    EXPECT_LT(mov.indexOf("VALOR"), mov.indexOf("PRECO"));
    EXPECT_EQ(mov.indexOf("VALOR_C_IPI"), mov.indexOf("ISS_VALOR") + 1);
    const QStringList nota = colunas(QStringLiteral("MARIA_NOTA"));
    // Taking four names from CEP_TRANSP on proves that these columns are adjacent, not merely
    // present.
    EXPECT_EQ(nota.mid(nota.indexOf("CEP_TRANSP"), 4),
              (QStringList{"CEP_TRANSP", "PLACA_VEICULO", "UF_VEICULO", "BASESUBSTITUICAO"}));
    // The four the NF-e writers read, and the panels' origin, come last, as
    // the start-up column upgrade adds them to a table made before them.
    EXPECT_EQ(nota.mid(nota.size() - 7), (QStringList{"ALIQUOTA_ICMS_SUBSTITUICAO_ITEM", "PRODUTO",
                                                      "COMPLEMENTO_DETINATARIO", "TIPOIPI", "TIPO_SITUACAO_IPI",
                                                      "ALIQUOTAREDUCAO_BC", "ORIGEM_NOTA"}));

    // Counter keys, text compared without regard to case, yes/no default 0.
    c().execute(QStringLiteral("INSERT INTO MARIA_COMPRA (COMPRA, STATUS) VALUES ('1', 'pendente')"));
    c().execute(QStringLiteral("INSERT INTO MARIA_COMPRA (COMPRA, STATUS) VALUES ('2', 'PENDENTE')"));
    // Both rows match although neither is spelled 'Pendente', and the table is found by its
    // lower-case name.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM maria_compra WHERE STATUS = 'Pendente'")).toInt(), 2);
    // Neither insert gave a key, so the counter numbered the rows 1 and 2.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT max(ID_COMPRA) FROM MARIA_COMPRA")).toInt(), 2);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT FATURA FROM MARIA_COMPRA WHERE COMPRA = '1'")).toInt(), 0);
}

TEST_F(TabelasUsuario, CreationIsAllOrNone) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CreationIsAllOrNone");
    // A table of one of the nine names already exists: nothing is created
    // and the existing table is left as it was.
    c().execute(QStringLiteral("CREATE TABLE MARIA_NOTA (x INTEGER)"));
    c().execute(QStringLiteral("INSERT INTO MARIA_NOTA VALUES (7)"));
    EXPECT_THROW(core::cria_tabelas_usuario(c(), QStringLiteral("MARIA")), db::Error);
    // The one table counted is the MARIA_NOTA made above; any other made before the clash must be
    // gone again.
    EXPECT_EQ(existentes(QStringLiteral("MARIA")), 1);
    EXPECT_EQ(colunas(QStringLiteral("MARIA_NOTA")), QStringList{"x"});
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT x FROM MARIA_NOTA")).toInt(), 7);
    // The failed call must not leave a transaction open, or the begin below would start inside it.
    EXPECT_FALSE(c().inTransaction());

    // Inside the caller's transaction (the register's save): rolled back
    // with it.
    c().begin();
    // The tables are visible on this connection before any commit. Creation must leave the outer
    // transaction open, since a commit of its own would make the rollback below useless.
    core::cria_tabelas_usuario(c(), QStringLiteral("PEDRO"));
    EXPECT_EQ(existentes(QStringLiteral("PEDRO")), 9);
    c().rollback();
    EXPECT_EQ(existentes(QStringLiteral("PEDRO")), 0);
}

TEST_F(TabelasUsuario, DropIsAllOrNoneAndANameCanBeReused) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DropIsAllOrNoneAndANameCanBeReused");
    core::cria_tabelas_usuario(c(), QStringLiteral("ANA"));
    c().execute(QStringLiteral("DROP TABLE ANA_MOV"));
    // With ANA_MOV already gone the drop fails as a whole, and the other 8 tables must survive it.
    EXPECT_THROW(core::apaga_tabelas_usuario(c(), QStringLiteral("ANA")), db::Error);
    EXPECT_EQ(existentes(QStringLiteral("ANA")), 8);

    // A complete set drops cleanly, and nothing left behind may stop the same name from being
    // created again.
    core::cria_tabelas_usuario(c(), QStringLiteral("BIA"));
    core::apaga_tabelas_usuario(c(), QStringLiteral("BIA"));
    EXPECT_EQ(existentes(QStringLiteral("BIA")), 0);
    core::cria_tabelas_usuario(c(), QStringLiteral("BIA"));
    EXPECT_EQ(existentes(QStringLiteral("BIA")), 9);
}

// The first name, pasted unquoted into a CREATE TABLE, would end that statement and then drop
// USUARIO. Both functions must throw for each name, and USUARIO must still be there afterwards.
TEST_F(TabelasUsuario, InvalidNamesNeverReachTheDatabase) {
    for (const QString& nome : {QStringLiteral("X_balcao1 (a INT); DROP TABLE USUARIO; --"),
                                QStringLiteral("A B"), QStringLiteral("x\"y"), QString()}) {
        EXPECT_THROW(core::cria_tabelas_usuario(c(), nome), db::Error);
        EXPECT_THROW(core::apaga_tabelas_usuario(c(), nome), db::Error);
    }
    EXPECT_TRUE(c().tableExists(QStringLiteral("USUARIO")));
}

TEST_F(TabelasUsuario, SupervisorTablesComeWithTheDataFolder) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SupervisorTablesComeWithTheDataFolder");
    EXPECT_EQ(existentes(QStringLiteral("SUPERVISOR")), 9);
    EXPECT_TRUE(c().tableExists(QStringLiteral("supervisor_nota")));
    // The result is the number of tables that had to be added: 0 for a full set, then 1 once
    // SUPERVISOR_balcao2 has been dropped.
    EXPECT_EQ(core::completa_tabelas_usuario(c(), QStringLiteral("SUPERVISOR")), 0);
    c().execute(QStringLiteral("DROP TABLE SUPERVISOR_balcao2"));
    EXPECT_EQ(core::completa_tabelas_usuario(c(), QStringLiteral("SUPERVISOR")), 1);
    EXPECT_EQ(existentes(QStringLiteral("SUPERVISOR")), 9);
}

// Money columns are currency and yes/no columns yes/no, in the work tables
// and in the delivered tables alike: the report data files and the grids go
// by the declared type.
TEST_F(TabelasUsuario, MoneyAndYesNoColumnsHaveTheirOwnTypes) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: MoneyAndYesNoColumnsHaveTheirOwnTypes");
    // Quantities, rates and commission percentages sit beside the amounts on purpose: QTDE, ICMS
    // and comissao stay double, so not every decimal column is currency.
    const struct { const char* tabela; const char* coluna; int tipo; } casos[] = {
        {"SUPERVISOR_balcao1", "PRECO", db::adCurrency},   {"SUPERVISOR_balcao1", "QTDE", db::adDouble},
        {"SUPERVISOR_COMPRA", "FATURA", db::adBoolean},    {"SUPERVISOR_NOTA", "TOTALNOTA", db::adCurrency},
        {"SUPERVISOR_CONTAS", "VALOR", db::adCurrency},    {"SUPERVISOR_VENDA", "ICMS", db::adDouble},
        {"receber", "Valor", db::adCurrency},              {"receber", "Cheque", db::adBoolean},
        {"receber", "comissao", db::adDouble},             {"pagar", "Base_Comissao", db::adCurrency},
        {"pagar", "Selecionado", db::adBoolean},           {"USUARIO", "ADMINISTRADOR", db::adBoolean},
        {"USUARIO", "INCLUIRCAIXA", db::adBoolean},        {"preferencia", "BEMATECh", db::adBoolean},
        {"preferencia", "venda", db::adInteger},           {"preferencia", "PIS", db::adDouble},
        {"companhia", "Limite", db::adCurrency},           {"companhia", "CLIENTE", db::adBoolean},
        {"caixa", "saldo", db::adCurrency},                {"documento", "CARTAO", db::adBoolean},
        {"fechamentos", "ABERTO", db::adBoolean},
    };
    for (const auto& k : casos) {
        const QString tabela = QString::fromLatin1(k.tabela);
        db::Recordset rs = c().open(QStringLiteral("SELECT * FROM %1").arg(db::quoteIdentifier(tabela)));
        const int i = rs.fieldIndex(QString::fromLatin1(k.coluna));
        // A negative index means the column was not found; stopping here keeps fieldInfo from
        // being called with it.
        ASSERT_GE(i, 0) << k.tabela << "." << k.coluna;
        EXPECT_EQ(rs.fieldInfo(i).adoType, k.tipo) << k.tabela << "." << k.coluna;
    }

    // A grid shows an amount with its two decimals and thousands point.
    c().execute(QStringLiteral("INSERT INTO SUPERVISOR_CONTAS (VALOR, VALOR_ORIGINAL) VALUES (?, ?)"), {1234.5, 1000});
    // The model reads the same two columns, so the text depends on the currency type surviving the
    // query. The second amount was bound as the whole number 1000 and still has to show its two
    // decimals.
    db::RecordsetModel grade(c(), QStringLiteral("SELECT VALOR, VALOR_ORIGINAL FROM SUPERVISOR_CONTAS"));
    EXPECT_EQ(grade.data(grade.index(0, 0)).toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(grade.data(grade.index(0, 1)).toString(), QStringLiteral("1.000,00"));
}

} // namespace
