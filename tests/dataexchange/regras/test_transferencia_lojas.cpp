// The store-to-store transfer: the export from a start date on, with the
// store and origin key of each line; the import that appends a line once and
// merges products and companies by audit date; one transaction per run.
#include <gtest/gtest.h>
#include <QDir>
#include "core/estado.h"
#include "dataexchange/regras/transferencia_lojas.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::dataexchange;

namespace {

const QDate kLogin(2025, 6, 30);   // the sender's login date
const QDate kHoje(2025, 7, 2);     // the receiver's login date

class TransferenciaTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        prepara_arquivo_transferencia(g().caminho_app);
        transf = db::Connection::open(arquivo_transferencia(g().caminho_app), false);
        // The receiving store's own database.
        QDir(m_tmp.path()).mkpath(QStringLiteral("loja2"));
        destino = db::schema::createOrUpgrade(m_tmp.path() + QStringLiteral("/loja2"), QStringLiteral("contas"));
    }
    db::Connection& origem() { return g().conexao; }

    static void movimento(db::Connection& c, const QString& numero, const QVariant& data,
                          const QVariant& loja = {}, const QVariant& valor = 10) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: movimento");
        c.execute(QStringLiteral("INSERT INTO MOVIMENTO (movimento, status, data, LOJA, PRODUTO, QTDE, valor, Data_Usu) "
                                 "VALUES (?, 'INCLUSÃO', ?, ?, 'P1', 2, ?, NULL)"),
                  {numero, data, loja, valor});
    }

    db::Connection transf;
    db::Connection destino;
};

TEST_F(TransferenciaTest, ExportaDesdeADataInicialSemLimiteComLojaEChaveDeOrigem) {
    const QDate inicio(2024, 3, 5);
    movimento(origem(), QStringLiteral("1"), QStringLiteral("2024-03-04"));
    movimento(origem(), QStringLiteral("2"), QStringLiteral("2024-03-05"), {}, QVariant());
    movimento(origem(), QStringLiteral("3"), QStringLiteral("2041-01-01"), QStringLiteral("LOJA9"));
    for (int vez = 0; vez < 2; ++vez) {   // a second export leaves the same contents
        const auto r = exporta_transferencia(origem(), transf, inicio, QStringLiteral("LOJA1"), kLogin);
        EXPECT_EQ(r.movimentos, 2);
        db::Recordset rs = transf.open(QStringLiteral(
            "SELECT MOVIMENTO, LOJA, valor, Data_Usu, ID_MOV_ORIGEM, NOTA, observacao FROM MOVIMENTO ORDER BY MOVIMENTO"));
        ASSERT_EQ(rs.RecordCount(), 2);
        EXPECT_EQ(rs.text("MOVIMENTO"), "2");
        EXPECT_EQ(rs.text("LOJA"), "LOJA1");              // empty store filled with the sender's
        EXPECT_EQ(rs.value("valor").toDouble(), 0.0);     // missing number travels as 0
        EXPECT_EQ(rs.value("Data_Usu").toDate(), kLogin); // a missing audit date travels as the login date
        EXPECT_EQ(rs.value("observacao").toString(), ""); // missing text travels empty
        EXPECT_EQ(rs.text("ID_MOV_ORIGEM"),
                  origem().scalar(QStringLiteral("SELECT ID_MOV FROM MOVIMENTO WHERE movimento = '2'")).toString());
        rs.MoveNext();
        EXPECT_EQ(rs.text("LOJA"), "LOJA9");              // a received line keeps its store
    }
}

TEST_F(TransferenciaTest, SegundaImportacaoNaoRepeteEMovimentoChegaInteiro) {
    for (int i = 0; i < 3; ++i) movimento(origem(), QStringLiteral("7"), QStringLiteral("2025-01-02"));
    // A line of the same number made at the receiving store is not taken for a received one.
    movimento(destino, QStringLiteral("7"), QStringLiteral("2025-01-02"), QStringLiteral("LOJA1"));
    exporta_transferencia(origem(), transf, QDate(2025, 1, 1), QStringLiteral("LOJA1"), kLogin);
    EXPECT_EQ(importa_transferencia(destino, transf, kHoje).movimentos, 3);
    EXPECT_EQ(importa_transferencia(destino, transf, kHoje).movimentos, 0);
    EXPECT_EQ(destino.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE movimento = '7' AND LOJA = 'LOJA1'")).toInt(), 4);
}

TEST_F(TransferenciaTest, ProdutosECompanhiasSeFundemPelaDataDeAuditoria) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ProdutosECompanhiasSeFundemPelaDataDeAuditoria");
    struct Caso { const char* codigo; QVariant local; QVariant transferida; bool existe; bool grava; };
    const Caso casos[] = {
        {"POSTERIOR", "2024-01-01", "2024-01-02", true, true},
        {"IGUAL", "2024-01-01", "2024-01-01", true, false},
        {"ANTERIOR", "2024-01-02", "2024-01-01", true, false},
        {"NULA", "2024-01-01", QVariant(), true, true},          // counts as today
        {"NULAFUTURA", "2999-01-01", QVariant(), true, false},
        {"LOCALNULA", QVariant(), "2001-01-01", true, true},
        {"NOVO", QVariant(), QVariant(), false, true},
    };
    for (const Caso& k : casos) {
        const QString cod = QString::fromLatin1(k.codigo);
        if (k.existe) {
            destino.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, Data_Usu) VALUES (?, 'local', ?)"), {cod, k.local});
            destino.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Data_Usu_COMP) VALUES (?, 'local', ?)"), {cod, k.local});
        }
        transf.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, Data_Usu) VALUES (?, 'enviado', ?)"), {cod, k.transferida});
        transf.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Data_Usu_COMP) VALUES (?, 'enviado', ?)"), {cod, k.transferida});
    }
    const auto r = importa_transferencia(destino, transf, kHoje);
    EXPECT_EQ(r.produtos, 4);
    EXPECT_EQ(r.companhias, 4);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        const QString esperado = k.grava ? QStringLiteral("enviado") : QStringLiteral("local");
        EXPECT_EQ(destino.scalar(QStringLiteral("SELECT DESCRICAO FROM PRODUTOS WHERE CODIGO = ?"), {k.codigo}).toString(), esperado);
        EXPECT_EQ(destino.scalar(QStringLiteral("SELECT Razao FROM companhia WHERE Codigo = ?"), {k.codigo}).toString(), esperado);
        EXPECT_EQ(destino.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = ?"), {k.codigo}).toInt(), 1);
    }
}

// An audit date or time that is empty or not a date travels as the sender's
// login date and the time of the export, so the copy wins at the other store
// over an older save; the last-sale and last-purchase dates stay empty.
TEST_F(TransferenciaTest, CarimboVazioViajaComoODoEnvio) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CarimboVazioViajaComoODoEnvio");
    for (const QVariant& data : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("sem data"))}) {
        SCOPED_TRACE(data.toString().toStdString());
        origem().execute(QStringLiteral("DELETE FROM PRODUTOS"));
        origem().execute(QStringLiteral("DELETE FROM companhia"));
        origem().execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        origem().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, Data_Usu, Hora_Usu) VALUES ('P1', 'enviado', ?, ?)"),
                         {data, data});
        origem().execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Data_Usu_COMP, hora_usu_COMP) VALUES ('C1', 'enviado', ?, ?)"),
                         {data, data});
        origem().execute(QStringLiteral("INSERT INTO MOVIMENTO (movimento, status, data, PRODUTO, Data_Usu, Hora_Usu) "
                                        "VALUES ('1', 'INCLUSÃO', '2025-06-01', 'P1', ?, ?)"), {data, data});
        exporta_transferencia(origem(), transf, QDate(2025, 1, 1), QStringLiteral("LOJA1"), kLogin);
        for (const char* sql : {"SELECT Data_Usu AS d, Hora_Usu AS h FROM PRODUTOS",
                                "SELECT Data_Usu_COMP AS d, hora_usu_COMP AS h FROM companhia",
                                "SELECT Data_Usu AS d, Hora_Usu AS h FROM MOVIMENTO"}) {
            db::Recordset rs = transf.open(QString::fromLatin1(sql));
            ASSERT_FALSE(rs.Eof()) << sql;
            EXPECT_EQ(rs.value("d").toDate(), kLogin) << sql;
            EXPECT_TRUE(QTime::fromString(rs.text("h"), QStringLiteral("HH:mm:ss")).isValid()) << sql << " " << rs.text("h").toStdString();
        }
        EXPECT_TRUE(transf.scalar(QStringLiteral("SELECT DATAULTIMAVENDA IS NULL AND DATAULTIMACOMPRA IS NULL FROM PRODUTOS")).toBool());
    }
    // A stamp that holds a date and a time travels unchanged.
    origem().execute(QStringLiteral("UPDATE PRODUTOS SET Data_Usu = '2020-02-03', Hora_Usu = '08:09:10'"));
    exporta_transferencia(origem(), transf, QDate(2025, 1, 1), QStringLiteral("LOJA1"), kLogin);
    EXPECT_EQ(transf.scalar(QStringLiteral("SELECT Data_Usu || ' ' || Hora_Usu FROM PRODUTOS")).toString(),
              QStringLiteral("2020-02-03 08:09:10"));

    // At the other store an older save of the same product gives way.
    origem().execute(QStringLiteral("UPDATE PRODUTOS SET Data_Usu = NULL"));
    exporta_transferencia(origem(), transf, QDate(2025, 1, 1), QStringLiteral("LOJA1"), kLogin);
    destino.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, Data_Usu) VALUES ('P1', 'local', '2025-06-29')"));
    destino.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Data_Usu_COMP) VALUES ('C1', 'local', '2025-06-29')"));
    importa_transferencia(destino, transf, kHoje);
    EXPECT_EQ(destino.scalar(QStringLiteral("SELECT DESCRICAO FROM PRODUTOS WHERE CODIGO = 'P1'")).toString(), QStringLiteral("enviado"));
    EXPECT_EQ(destino.scalar(QStringLiteral("SELECT Razao FROM companhia WHERE Codigo = 'C1'")).toString(), QStringLiteral("enviado"));
}

// A received line without a date is stored with today's date; an audit date
// or time that is empty or not a date, with the receiver's login date and the
// time of the import; a stamp that reads as one is kept as sent.
TEST_F(TransferenciaTest, LinhaRecebidaSemDataOuCarimboTomaOsDoRecebimento) {
    struct Caso { const char* origem; QVariant data, data_usu, hora_usu; };
    const Caso casos[] = {
        {"1", QVariant(), QVariant(), QVariant()},
        {"2", QVariant(), QStringLiteral("sem data"), QStringLiteral("tarde")},
        {"3", QStringLiteral("2025-01-05"), QStringLiteral("2025-01-06"), QStringLiteral("08:09:10")},
    };
    for (const Caso& k : casos)
        transf.execute(QStringLiteral("INSERT INTO MOVIMENTO (movimento, LOJA, ID_MOV_ORIGEM, status, data, Data_Usu, "
                                      "Hora_Usu) VALUES ('5', 'LOJA1', ?, 'INCLUSÃO', ?, ?, ?)"),
                       {QString::fromLatin1(k.origem), k.data, k.data_usu, k.hora_usu});
    EXPECT_EQ(importa_transferencia(destino, transf, kHoje).movimentos, 3);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.origem);
        db::Recordset rs = destino.open(
            QStringLiteral("SELECT data, Data_Usu, Hora_Usu FROM MOVIMENTO WHERE ID_MOV_ORIGEM = ?"),
            {QString::fromLatin1(k.origem)});
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.value("data").toDate(), k.data.isNull() ? QDate::currentDate() : QDate(2025, 1, 5));
        const bool enviado = k.data.isValid();
        EXPECT_EQ(rs.value("Data_Usu").toDate(), enviado ? QDate(2025, 1, 6) : kHoje);
        if (enviado) EXPECT_EQ(rs.text("Hora_Usu"), QStringLiteral("08:09:10"));
        else EXPECT_TRUE(QTime::fromString(rs.text("Hora_Usu"), QStringLiteral("HH:mm:ss")).isValid()) << rs.text("Hora_Usu").toStdString();
    }
}

TEST_F(TransferenciaTest, FalhaDeixaOBancoEscritoComoEstava) {
    movimento(origem(), QStringLiteral("1"), QStringLiteral("2025-01-02"));
    exporta_transferencia(origem(), transf, QDate(2025, 1, 1), QStringLiteral("LOJA1"), kLogin);
    // Import: the movements already appended are undone when companies fail.
    transf.execute(QStringLiteral("DROP TABLE companhia"));
    EXPECT_THROW(importa_transferencia(destino, transf, kHoje), db::Error);
    EXPECT_EQ(destino.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 0);
    // Export: the emptying is undone too, so the file keeps what it held.
    movimento(origem(), QStringLiteral("2"), QStringLiteral("2025-01-03"));
    EXPECT_THROW(exporta_transferencia(origem(), transf, QDate(2025, 1, 1), QStringLiteral("LOJA1"), kLogin), db::Error);
    EXPECT_EQ(transf.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 1);
    // No transfer file: the export cannot open it.
    db::Connection::closeFile(arquivo_transferencia(g().caminho_app));
    QFile::remove(arquivo_transferencia(g().caminho_app));
    EXPECT_THROW(db::Connection::open(arquivo_transferencia(g().caminho_app), false), db::Error);
}

TEST(TransferenciaPasso, PassoComCincoCasasEBarraNuncaPassaDeCem) {
    EXPECT_DOUBLE_EQ(passo_transferencia(1), 100.0);
    EXPECT_DOUBLE_EQ(passo_transferencia(3), 33.33333);
    EXPECT_DOUBLE_EQ(passo_transferencia(6), 16.66667);
    EXPECT_DOUBLE_EQ(passo_transferencia(0), 0.0);
}

TEST_F(TransferenciaTest, ProgressoDeTresLinhas) {
    for (int i = 0; i < 3; ++i) movimento(origem(), QString::number(i), QStringLiteral("2025-01-02"));
    QList<double> barra;
    exporta_transferencia(origem(), transf, QDate(2025, 1, 1), QStringLiteral("LOJA1"), kLogin,
                          [&](const QString& secao, double v) { if (secao == QLatin1String("Movimentos")) barra << v; });
    EXPECT_EQ(barra.size(), 6);
    EXPECT_DOUBLE_EQ(barra.value(1), 33.33333);
    EXPECT_DOUBLE_EQ(barra.value(2), 66.66666);
    EXPECT_DOUBLE_EQ(barra.value(3), 100.0);   // 99.99999 is above 99
    EXPECT_DOUBLE_EQ(barra.value(5), 0.0);
}

} // namespace
