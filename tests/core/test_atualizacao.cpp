// Opening the databases brings an older data folder up to date.
#include "support/testsupport.h"
#include "core/banco.h"
#include "core/estado.h"
#include "platform/db/recordset.h"

using namespace orv;

class AtualizacaoBancos : public test::DataFolderTest {};

TEST_F(AtualizacaoBancos, AbreBancoAplicaOsBlocosQueFaltam) {
    auto& c = g().conexao;
    int encerrou = -1;
    core::define_encerramento([&](int codigo) { encerrou = codigo; });
    // A folder laid down by a version whose cash script had only its first block.
    for (const char* sql : {"ALTER TABLE caixa DROP COLUMN descricao", "ALTER TABLE caixa DROP COLUMN agencia",
                            "ALTER TABLE caixa DROP COLUMN conta", "ALTER TABLE caixa DROP COLUMN saldo",
                            "ALTER TABLE categoria DROP COLUMN tipo", "ALTER TABLE documento DROP COLUMN CARTAO",
                            "ALTER TABLE caixa DROP COLUMN Inicial", "ALTER TABLE caixa DROP COLUMN usuario",
                            "ALTER TABLE caixa DROP COLUMN data_usu", "ALTER TABLE categoria DROP COLUMN descricao",
                            "ALTER TABLE categoria DROP COLUMN Usuario", "ALTER TABLE categoria DROP COLUMN Data_Usu",
                            "ALTER TABLE categoria DROP COLUMN hora_usu", "ALTER TABLE documento DROP COLUMN usuario",
                            "ALTER TABLE documento DROP COLUMN Data_Usu", "ALTER TABLE documento DROP COLUMN hora_usu"})
        c.execute(QString::fromLatin1(sql));
    c.execute(QStringLiteral("UPDATE versao_esquema SET versao = 1 WHERE arquivo = '120-caixa.sql'"));
    ASSERT_FALSE(c.columnExists(QStringLiteral("categoria"), QStringLiteral("tipo")));
    g().conexao.close();
    g().conexao_aux.close();
    db::Connection::closeAll();

    ASSERT_TRUE(core::abre_banco());
    EXPECT_EQ(encerrou, -1);
    EXPECT_TRUE(g().conexao.columnExists(QStringLiteral("categoria"), QStringLiteral("tipo")));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT versao FROM versao_esquema WHERE arquivo = '120-caixa.sql'")).toInt(), 3);
    EXPECT_TRUE(test::dialogs().messages.empty());

    // A second opening finds nothing to do and changes nothing.
    ASSERT_TRUE(core::abre_banco());
    EXPECT_TRUE(test::dialogs().messages.empty());
    core::define_encerramento(nullptr);
}
