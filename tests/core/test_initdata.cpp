// Laying down a new data folder (the installer's step) and logging into it.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include "core/banco.h"
#include "core/estado.h"
#include "core/frmsenha.h"
#include "core/regras/instalacao.h"
#include "core/permissao.h"
#include "core/regras/senha.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

// The tests work on g().conexao and m_tmp, which come from the base fixture. TearDown adds only
// the undoing of the program folder that the login test points below m_tmp.
class Instalacao : public test::DataFolderTest {
protected:
    // Runs before the base teardown, so that no later test starts with a program folder inside
    // this test's temporary one.
    void TearDown() override {
        core::define_pasta_programa({});
        DataFolderTest::TearDown();
    }
};

TEST_F(Instalacao, DeliveredRowsAndTheSupervisor) {
    db::Connection& c = g().conexao;
    db::Recordset st = c.open(QStringLiteral("SELECT Cod_Status, Descricao FROM Status_Contas ORDER BY Cod_Status"), db::Params());
    QStringList estados;
    // n advances with the rows, so the codes must run 1, 2, 3 without a gap: codes 1, 2, 4 would
    // fail at the third row, 4 against 3.
    for (int n = 1; !st.Eof(); st.MoveNext(), ++n) {
        EXPECT_EQ(st.integer(QStringLiteral("Cod_Status")), n);
        estados << st.text(QStringLiteral("Descricao"));
    }
    EXPECT_EQ(estados, (QStringList{"A RECEBER", "A PAGAR", "RECEBIDO", "PAGO", "CANCELADO", "TRANSFERENCIA", "ACERTO"}));

    // USUARIO carries exactly the key, name, password, administrator flag and
    // the forty rights; SUPERVISOR holds them all and a hashed password.
    QStringList colunas;
    // cid is the column's position in the table, so the comparison below checks the order of the
    // columns as well as their names.
    db::Recordset ti = c.open(QStringLiteral("SELECT name FROM pragma_table_info('USUARIO') ORDER BY cid"), db::Params());
    for (; !ti.Eof(); ti.MoveNext()) colunas << ti.text(QStringLiteral("name"));
    EXPECT_EQ(colunas, QStringList({"cod_usuario", "USUARIO", "SENHA", "ADMINISTRADOR"}) + core::colunas_direitos());
    EXPECT_EQ(core::colunas_direitos().size(), 40);

    db::Recordset u = c.open(QStringLiteral("SELECT * FROM USUARIO"), db::Params());
    ASSERT_EQ(u.RecordCount(), 1);
    EXPECT_EQ(u.text(QStringLiteral("USUARIO")), QStringLiteral("SUPERVISOR"));
    // The flags hold -1 for true; a row written with 1 would fail here and in the loop over the
    // rights.
    EXPECT_EQ(u.integer(QStringLiteral("ADMINISTRADOR")), -1);
    for (const QString& d : core::colunas_direitos()) EXPECT_EQ(u.integer(d), -1) << d.toStdString();
    const QString senha = u.text(QStringLiteral("SENHA"));
    EXPECT_TRUE(senha.startsWith(QLatin1String(core::kPrefixoSenha)));
    EXPECT_TRUE(core::confere_senha(QString::fromLatin1(kSupervisorPassword), senha));
    // Ends the cursor before the installer works on the same file again: in SQLite an unfinished
    // SELECT can hold a lock that a writer must wait for. The password was copied to senha
    // beforehand.
    u.Close();

    // Running it again upgrades nothing and keeps SUPERVISOR's password.
    core::instala_dados(m_tmp.path(), QStringLiteral("outra"));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM USUARIO")).toInt(), 1);
    // Compares the stored text itself, so a hash made from "outra" would show up here.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT SENHA FROM USUARIO")).toString(), senha);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM Status_Contas")).toInt(), 7);
}

// The exception comes after the tables are laid down: contas.db can be opened afterwards, and
// USUARIO exists but holds no row.
TEST_F(Instalacao, EmptyPasswordIsRefusedForANewSupervisor) {
    QTemporaryDir nova;
    EXPECT_THROW(core::instala_dados(nova.path(), QString()), std::invalid_argument);
    db::Connection c = db::Connection::open(nova.filePath(QStringLiteral("contas.db")), false);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM USUARIO")).toInt(), 0);
}

TEST_F(Instalacao, TheNewFolderAcceptsTheSupervisorsLogin) {
    core::define_pasta_programa(m_tmp.path() + QStringLiteral("/app"));
    auto* f = ui::Forms::get<core::frmsenha>(QStringLiteral("frmsenha"));
    ASSERT_NE(f, nullptr);
    f->CMBUSUARIO->setEditText(QStringLiteral("SUPERVISOR"));
    f->txtsenha->setText(QString::fromLatin1(kSupervisorPassword));
    f->asFlatCommand1->click();
    // A refused login leaves a message and keeps the window open, so the empty list here and the
    // closed window below both tell success.
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_EQ(g().usuario_atual, QStringLiteral("SUPERVISOR"));
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmsenha")));
}

} // namespace
