// The unread-message check over MSNBD.db.
#include <gtest/gtest.h>
#include "support/impressao_qt.h"
#include <QFile>
#include "core/mensagens.h"
#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::core;

namespace {

class MensagensTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        msn = db::Connection::openFile(dataPath(QStringLiteral("MSNBD.db")));
    }
    qint64 envia(const QString& para, const QString& lido = QStringLiteral("Não"),
                 const QString& data = QStringLiteral("01/02/2011 10:00")) {
        msn.execute(QStringLiteral("INSERT INTO MSNINT (de, para, assunto, data, texto, lido, prioridade) "
                                   "VALUES ('BRUNO', ?, 'oi', ?, 'texto', ?, 'Normal')"),
                    {para, data, lido});
        return msn.lastInsertId();
    }
    // The user name as the session may hold it, blanks around it.
    QString verifica() { return verifica_mensagens(QStringLiteral("  ANA "), aviso); }
    db::Connection msn;
    AvisoMensagens aviso;
};

TEST_F(MensagensTest, AnunciaCadaMudancaDaUltimaNaoLida) {
    envia(QStringLiteral("BRUNO"));                              // another user's
    envia(QStringLiteral("ANA"), QStringLiteral("Sim"));         // already read
    EXPECT_EQ(verifica(), QStringLiteral("Não"));
    EXPECT_EQ(aviso.qtd_mensagens, 0);

    // The first unread message after login is announced once.
    envia(QStringLiteral("ana"), QStringLiteral("Não"), QStringLiteral("15/12/2011 09:00"));
    const qint64 ultima = envia(QStringLiteral("ANA"), QStringLiteral("NÃO"), QStringLiteral("02/01/2012 08:00"));
    EXPECT_EQ(verifica(), QStringLiteral("Sim"));
    EXPECT_EQ(aviso.qtd_mensagens, 2);
    EXPECT_EQ(aviso.ultima_mensagem, ultima);
    aviso.qtd_mensagens = 0;
    EXPECT_EQ(verifica(), QStringLiteral("Não"));
    EXPECT_EQ(aviso.qtd_mensagens, 0);

    // A newer message, whatever its text date, is announced.
    envia(QStringLiteral("ANA"), QStringLiteral("Não"), QStringLiteral("01/01/2010 00:00"));
    EXPECT_EQ(verifica(), QStringLiteral("Sim"));
    EXPECT_EQ(aviso.qtd_mensagens, 3);

    // Reading the newest makes another one last: announced again.
    msn.execute(QStringLiteral("UPDATE MSNINT SET lido = 'Sim' WHERE IDMSN = (SELECT MAX(IDMSN) FROM MSNINT)"));
    EXPECT_EQ(verifica(), QStringLiteral("Sim"));
    EXPECT_EQ(aviso.ultima_mensagem, ultima);
    EXPECT_EQ(aviso.qtd_mensagens, 2);
}

TEST_F(MensagensTest, NomeDoUsuarioEParametro) {
    envia(QStringLiteral("ANA"));
    EXPECT_EQ(verifica_mensagens(QStringLiteral("x' OR '1'='1"), aviso), QStringLiteral("Não"));
}

TEST_F(MensagensTest, SemBancoOErroChegaAoChamadorEOEstadoFica) {
    envia(QStringLiteral("ANA"));
    ASSERT_EQ(verifica(), QStringLiteral("Sim"));
    const qint64 ultima = aviso.ultima_mensagem;
    msn.close();
    db::Connection::closeFile(dataPath(QStringLiteral("MSNBD.db")));
    ASSERT_TRUE(QFile::remove(dataPath(QStringLiteral("MSNBD.db"))));
    EXPECT_THROW(verifica(), db::Error);
    EXPECT_EQ(aviso.ultima_mensagem, ultima);
    EXPECT_FALSE(QFile::exists(dataPath(QStringLiteral("MSNBD.db"))));
}

} // namespace
