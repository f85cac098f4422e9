// Owner of USUARIO, without windows: create, alter and delete with the work
// tables, the administrator and rights checks, the own password change.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "core/regras/senha.h"
#include "core/regras/tabelas_usuario.h"
#include "core/regras/usuarios.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

// Exercises the user functions of core directly on the data folder that the base fixture prepares,
// with no form in between. The calls under test run on the program's own connection, c(), while
// campo() and tabelas() read through a second connection to the same contas.db, so they see a
// change only once it is committed. The tests build their input with dados() and then compare the
// returned value or exception, the USUARIO row and the number of work tables.
class Usuarios : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        outra = db::Connection::open(dataPath(QStringLiteral("contas.db")), false);
    }
    db::Connection& c() { return g().conexao; }
    // Read on a second connection: what another workstation sees.
    QVariant campo(const QString& nome, const QString& coluna) {
        // A column name cannot be a bound parameter, so it is quoted into the text, while the user
        // name is bound. With no matching row the result is an invalid QVariant, which the tests
        // take as the sign that the user does not exist.
        return outra.scalar(QStringLiteral("SELECT %1 FROM USUARIO WHERE USUARIO = ?").arg(db::quoteIdentifier(coluna)),
                            {nome});
    }
    int tabelas(const QString& nome) {
        int n = 0;
        // A full set counts 9 and a removed user 0; a number in between shows a set that was
        // created or deleted in part.
        for (const QString& s : core::sufixos_tabelas_usuario()) n += outra.tableExists(nome + s) ? 1 : 0;
        return n;
    }
    // The rights go by position: {true, false, true} sets PAGAR, clears RECEBER and sets
    // ALTERARPAGAR. A list may be shorter than the number of rights, and those past its end are
    // stored as 0.
    static core::DadosUsuario dados(const QString& nome, const QString& senha, QList<bool> direitos = {}) {
        core::DadosUsuario d;
        d.nome = nome;
        d.senha = senha;
        d.direitos = std::move(direitos);
        return d;
    }
    db::Connection outra;
};

TEST_F(Usuarios, CreateAlterDeleteWithTheWorkTables) {
    const auto cod = core::cria_usuario(c(), dados(QStringLiteral("ANA"), QStringLiteral("a1"), {true, false, true}));
    ASSERT_TRUE(cod.has_value());
    // Yes is stored as -1 and no as 0, so a comparison with 1 would miss a granted right.
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("PAGAR")).toInt(), -1);
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("RECEBER")).toInt(), 0);
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("ALTERARPAGAR")).toInt(), -1);
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("INCLUIRCAIXA")).toInt(), 0);   // missing: not set
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("ADMINISTRADOR")).toInt(), 0);
    EXPECT_TRUE(core::confere_senha(QStringLiteral("a1"), campo(QStringLiteral("ANA"), QStringLiteral("SENHA")).toString()));
    EXPECT_EQ(tabelas(QStringLiteral("ANA")), 9);

    // The same name in another case is the same user: nothing is written.
    EXPECT_FALSE(core::cria_usuario(c(), dados(QStringLiteral("ana"), QStringLiteral("x"))).has_value());
    // The two rows are SUPERVISOR, which the folder already holds, and ANA; a second "ana" would
    // make three.
    EXPECT_EQ(outra.scalar(QStringLiteral("SELECT count(*) FROM USUARIO")).toInt(), 2);

    // Alteration: an empty password keeps the stored one.
    const QString hash = campo(QStringLiteral("ANA"), QStringLiteral("SENHA")).toString();
    // Against the rights ANA was created with, this turns PAGAR from -1 to 0 and RECEBER from 0 to
    // -1, so the checks below see a change in both directions.
    core::DadosUsuario d = dados(QStringLiteral("ANA"), QString(), {false, true});
    d.administrador = true;
    // The row is read before the alteration and handed in with the rights as shown and the new
    // data. It is kept after the deletion too, to stand for a form still holding a row that is
    // gone.
    db::LinhaLida lida = *db::le_linha_lida(c(), QStringLiteral("USUARIO"), QStringLiteral("cod_usuario"), *cod);
    const core::DadosUsuario mostrado = dados(QStringLiteral("ANA"), QString(), {true, false, true});
    EXPECT_TRUE(core::altera_usuario(c(), lida, mostrado, d));
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("SENHA")).toString(), hash);
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("PAGAR")).toInt(), 0);
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("RECEBER")).toInt(), -1);
    EXPECT_EQ(campo(QStringLiteral("ANA"), QStringLiteral("ADMINISTRADOR")).toInt(), -1);

    EXPECT_TRUE(core::exclui_usuario(c(), *cod));
    EXPECT_FALSE(campo(QStringLiteral("ANA"), QStringLiteral("cod_usuario")).isValid());
    EXPECT_EQ(tabelas(QStringLiteral("ANA")), 0);
    // A row that has disappeared is an ordinary result, reported as false by both calls, not an
    // exception.
    EXPECT_FALSE(core::exclui_usuario(c(), *cod));   // gone already
    EXPECT_FALSE(core::altera_usuario(c(), lida, mostrado, d));
}

TEST_F(Usuarios, SupervisorAlwaysHoldsEverythingAndStays) {
    const qint64 cod = core::procura_usuario(c(), QStringLiteral("supervisor"))->codigo;
    db::LinhaLida lida = *db::le_linha_lida(c(), QStringLiteral("USUARIO"), QStringLiteral("cod_usuario"), cod);
    // Shown with nothing ticked: everything is written all the same.
    EXPECT_TRUE(core::altera_usuario(c(), lida, dados(QStringLiteral("SUPERVISOR"), QString(), {}),
                                     dados(QStringLiteral("SUPERVISOR"), QString())));
    for (const QString& col : core::colunas_direitos() + QStringList{QStringLiteral("ADMINISTRADOR")})
        EXPECT_EQ(campo(QStringLiteral("SUPERVISOR"), col).toInt(), -1) << col.toStdString();
    // Refusing SUPERVISOR is an exception, unlike the false returned for a missing row, so callers
    // have to tell the two apart.
    EXPECT_THROW(core::exclui_usuario(c(), cod), std::invalid_argument);
    EXPECT_EQ(tabelas(QStringLiteral("SUPERVISOR")), 9);
}

TEST_F(Usuarios, FailuresLeaveNothingAndNameTheStep) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FailuresLeaveNothingAndNameTheStep");
    // The name becomes the prefix of table names such as BIA_MOV. A name with a space and an empty
    // name both throw, whereas a duplicate name comes back as an empty optional.
    EXPECT_THROW(core::cria_usuario(c(), dados(QStringLiteral("A B"), QStringLiteral("x"))), std::invalid_argument);
    EXPECT_THROW(core::cria_usuario(c(), dados(QString(), QStringLiteral("x"))), std::invalid_argument);

    // One of the nine tables exists already: neither the row nor any table.
    outra.execute(QStringLiteral("CREATE TABLE BIA_MOV (x INTEGER)"));
    int etapa = 0;
    EXPECT_THROW(core::cria_usuario(c(), dados(QStringLiteral("BIA"), QStringLiteral("b")), &etapa), db::Error);
    // The out parameter tells which step failed: the clash on BIA_MOV is reported as step 6.
    EXPECT_EQ(etapa, 6);
    EXPECT_FALSE(campo(QStringLiteral("BIA"), QStringLiteral("cod_usuario")).isValid());
    // The one table counted is the BIA_MOV made by the test itself; those created before the clash
    // were rolled back.
    EXPECT_EQ(tabelas(QStringLiteral("BIA")), 1);
    EXPECT_FALSE(c().inTransaction());

    // A work table missing at deletion: the row and the other tables stay.
    outra.execute(QStringLiteral("DROP TABLE BIA_MOV"));
    // With the clashing table dropped the same name can be created, which also shows that the
    // failed attempt left nothing in the way.
    const qint64 cod = *core::cria_usuario(c(), dados(QStringLiteral("BIA"), QStringLiteral("b")));
    outra.execute(QStringLiteral("DROP TABLE BIA_NOTA"));
    EXPECT_THROW(core::exclui_usuario(c(), cod, &etapa), db::Error);
    EXPECT_EQ(etapa, 2);
    EXPECT_TRUE(campo(QStringLiteral("BIA"), QStringLiteral("cod_usuario")).isValid());
    // Eight is the full nine less the BIA_NOTA dropped by the test, so the tables removed before
    // the failure came back.
    EXPECT_EQ(tabelas(QStringLiteral("BIA")), 8);
}

TEST_F(Usuarios, AdministratorAndRightsReadYesAsMinusOne) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AdministratorAndRightsReadYesAsMinusOne");
    // ADMINISTRADOR for the users item takes -1 or 1; a right only -1.
    struct Caso { const char* nome; QVariant valor; std::optional<bool> administrador; bool direito; };
    const Caso casos[] = {
        {"U1", -1, true, true},
        {"U2", 1, true, false},
        {"U3", 0, false, false},
        {"U4", QVariant(), false, false},
        {"U5", 2, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        c().execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA, ADMINISTRADOR, VENDA) VALUES (?, 'x', ?, ?)"),
                    {QString::fromLatin1(k.nome), k.valor, k.valor});
        EXPECT_EQ(core::usuario_administrador(c(), QString::fromLatin1(k.nome)), k.administrador);
        // User and column are passed in lower case on purpose: neither lookup may depend on letter
        // case.
        EXPECT_EQ(core::tem_direito(c(), QString::fromLatin1(k.nome).toLower(), QStringLiteral("venda")), k.direito);
    }
    // An unknown user gives an empty optional, which is not the same answer as the false of U3,
    // whose row exists.
    EXPECT_FALSE(core::usuario_administrador(c(), QStringLiteral("NINGUEM")).has_value());
    EXPECT_FALSE(core::tem_direito(c(), QStringLiteral("NINGUEM"), QStringLiteral("VENDA")));
    // A column name that is not a known right answers false, even for U1, who holds VENDA, and
    // even when the text carries SQL; no error reaches the caller.
    EXPECT_FALSE(core::tem_direito(c(), QStringLiteral("U1"), QStringLiteral("NAO_EXISTE")));
    EXPECT_FALSE(core::tem_direito(c(), QStringLiteral("U1"), QStringLiteral("VENDA FROM USUARIO --")));

    // SUPERVISOR answers without its row.
    c().execute(QStringLiteral("DELETE FROM USUARIO WHERE USUARIO = 'SUPERVISOR'"));
    EXPECT_EQ(core::usuario_administrador(c(), QStringLiteral(" Supervisor ")), std::optional<bool>(true));
    EXPECT_TRUE(core::tem_direito(c(), QStringLiteral("supervisor"), QStringLiteral("NAO_EXISTE")));
}

TEST_F(Usuarios, OwnPasswordChangeStoresTheTrimmedPassword) {
    core::cria_usuario(c(), dados(QStringLiteral("JOÃO"), QStringLiteral("velha")));
    // SQLite's built-in NOCASE folds ASCII letters only, so finding JOÃO from " joão " needs the
    // program's own comparison as well as trimming.
    std::optional<db::LinhaLida> lida = core::le_senha_usuario(c(), QStringLiteral(" joão "));
    ASSERT_TRUE(lida.has_value());
    EXPECT_TRUE(core::altera_senha(c(), *lida, QStringLiteral("  nova  ")));
    const QString s = campo(QStringLiteral("JOÃO"), QStringLiteral("SENHA")).toString();
    EXPECT_TRUE(core::confere_senha(QStringLiteral("nova"), s));
    EXPECT_FALSE(core::le_senha_usuario(c(), QStringLiteral("NINGUEM")).has_value());
    ASSERT_TRUE(core::exclui_usuario(c(), lida->id.toLongLong()));
    // The row read earlier is now stale: the change returns false and must not leave its
    // transaction open.
    EXPECT_FALSE(core::altera_senha(c(), *lida, QStringLiteral("x")));
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
