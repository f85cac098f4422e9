// The rights check.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "core/permissao.h"
#include "platform/db/connection.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using orv::test::dialogs;

namespace {

class Permissao : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        DataFolderTest::SetUp();
        g().titulo_sistema = QStringLiteral("Orvaltado");
        auto& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA, VENDA, ORCAMENTO, PAGAR, COMPRA) "
                                 "VALUES ('JOAO', 'x', -1, -1, 0, NULL)"));
    }
    bool pede(const QString& usuario, const QString& chave) {
        g().usuario_atual = usuario;
        dialogs().clear();
        return core::tem_permissao(chave);
    }
    void esperaRecusa() {
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].text, QStringLiteral("Usuário sem permissão."));
        EXPECT_EQ(dialogs().messages[0].style & 0x70, ui::vbExclamation);
        EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("Orvaltado"));
    }
};

TEST_F(Permissao, SupervisorInAnyCasePassesWithoutItsRow) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SupervisorInAnyCasePassesWithoutItsRow");
    g().conexao.execute(QStringLiteral("DELETE FROM USUARIO WHERE USUARIO = 'SUPERVISOR'"));
    for (const char* nome : {"SUPERVISOR", "supervisor", "SuperVisor"}) {
        EXPECT_TRUE(pede(QString::fromLatin1(nome), QStringLiteral("NAO_EXISTE"))) << nome;
        EXPECT_TRUE(dialogs().messages.empty()) << nome;
    }
}

TEST_F(Permissao, AnswersFromTheUsersRow) {
    struct Caso { const char* usuario; const char* chave; bool tem; };
    const Caso casos[] = {
        {"JOAO", "VENDA", true},
        {"joao", "venda", true},          // user and key in any case
        {" JOAO ", "Orcamento", true},    // the user name is trimmed
        {"JOAO", "PAGAR", false},         // 0
        {"JOAO", "COMPRA", false},        // null counts as not set
        {"JOAO", "NAO_EXISTE", false},    // no such column: refused, no error
        {"JOAO", "VENDA FROM USUARIO --", false},
        {"JOAO", "", false},
        {"MARIA", "VENDA", false},        // no row for the user
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " / " + c.chave);
        EXPECT_EQ(pede(QString::fromLatin1(c.usuario), QString::fromLatin1(c.chave)), c.tem);
        if (c.tem) EXPECT_TRUE(dialogs().messages.empty());
        else esperaRecusa();
    }
    EXPECT_TRUE(g().conexao.tableExists(QStringLiteral("USUARIO")));
}

TEST_F(Permissao, ReadsTheRightAfreshAtEveryCheck) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ReadsTheRightAfreshAtEveryCheck");
    EXPECT_TRUE(pede(QStringLiteral("JOAO"), QStringLiteral("VENDA")));
    g().conexao.execute(QStringLiteral("UPDATE USUARIO SET VENDA = 0 WHERE USUARIO = 'JOAO'"));
    EXPECT_FALSE(pede(QStringLiteral("JOAO"), QStringLiteral("VENDA")));
}

TEST_F(Permissao, DatabaseErrorRefusesWithTheMessage) {
    g().conexao.close();
    g().conexao_aux.close();
    db::Connection::closeAll();
    EXPECT_FALSE(pede(QStringLiteral("JOAO"), QStringLiteral("VENDA")));
    esperaRecusa();
}

} // namespace
