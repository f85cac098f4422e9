// Opening the databases brings an older data folder up to date.
#include "support/testsupport.h"
#include "core/banco.h"
#include "core/estado.h"
#include <QFile>
#include "platform/db/recordset.h"
#include "support/sqlite3_padrao.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

// Checks that core::abre_banco() brings older data folders up to date without losing data. Both
// tests turn the present folder into an older one, close every connection, open the databases
// again and then inspect the schema, the rows and the dialogs. The shutdown callback writes its
// code into encerrou, so the -1 it starts with survives only if the opening did not ask the
// program to end.
class AtualizacaoBancos : public test::DataFolderTest {};

TEST_F(AtualizacaoBancos, AbreBancoAplicaOsBlocosQueFaltam) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AbreBancoAplicaOsBlocosQueFaltam");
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
    // The version table must agree with the columns just dropped. With 1 recorded for this script,
    // the later blocks are due again, and the number has to climb back to 3.
    c.execute(QStringLiteral("UPDATE versao_esquema SET versao = 1 WHERE arquivo = '120-caixa.sql'"));
    // Guards the premise: if the column were still there, the check after the opening would pass
    // without any update having run.
    ASSERT_FALSE(c.columnExists(QStringLiteral("categoria"), QStringLiteral("tipo")));
    g().conexao.close();
    g().conexao_aux.close();
    // The next opening has to start from the files on disk, so no connection from the preparation
    // may stay open.
    db::Connection::closeAll();

    ASSERT_TRUE(core::abre_banco());
    EXPECT_EQ(encerrou, -1);
    EXPECT_TRUE(g().conexao.columnExists(QStringLiteral("categoria"), QStringLiteral("tipo")));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT versao FROM versao_esquema WHERE arquivo = '120-caixa.sql'")).toInt(), 3);
    EXPECT_TRUE(test::dialogs().messages.empty());

    // A second opening finds nothing to do and changes nothing.
    ASSERT_TRUE(core::abre_banco());
    EXPECT_TRUE(test::dialogs().messages.empty());
    // The callback holds a reference to the local encerrou, so it is taken out before that
    // variable goes out of scope.
    core::define_encerramento(nullptr);
}

// A data folder of the versions before the program's text comparison had a
// name of its own (columns declared NOCASE, indexes in that comparison's
// order, users' work tables included): opening it rebuilds every file under
// ORV_NOCASE. The standard sqlite3 then reads each file right or refuses
// clearly, and after its VACUUM the program still finds every row.
TEST_F(AtualizacaoBancos, PastaDeVersaoAnteriorGanhaAComparacaoComNomeProprio) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PastaDeVersaoAnteriorGanhaAComparacaoComNomeProprio");
    int encerrou = -1;
    core::define_encerramento([&](int codigo) { encerrou = codigo; });
    test::entra_como_joao();
    auto& c = g().conexao;
    // Accents and mixed case are the point here, because SQLite's own NOCASE folds ASCII letters
    // only. The pair "cão" and "CAO" must stay two different keys: ignoring case does not mean
    // ignoring accents.
    const QStringList codigos = {QStringLiteral("JOÃO"), QStringLiteral("Ágata"), QStringLiteral("élcio"),
                                 QStringLiteral("ÑANDU"), QStringLiteral("Zé"), QStringLiteral("Óbidos"),
                                 QStringLiteral("cão"), QStringLiteral("CAO"), QStringLiteral("Ürsula")};
    for (const QString& k : codigos) {
        c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Cidade) VALUES (?, ?, 'São Paulo')"), {k, k});
        c.execute(QStringLiteral("INSERT INTO \"JOÃO_VENDA\" (VENDA, COMPANHIA) VALUES ('1', ?)"), {k});
    }
    {
        // The rows leave out lido, so the later count with lido = 'não' also checks the value the
        // table fills in by itself.
        db::Connection m = db::Connection::open(dataPath(QStringLiteral("MSNBD.db")), false);
        for (const QString& k : codigos)
            m.execute(QStringLiteral("INSERT INTO MSNINT (de, para, assunto) VALUES ('SUPERVISOR', ?, 'olá')"), {k});
    }
    const QStringList arquivos = {QStringLiteral("contas.db"), QStringLiteral("MSNBD.db")};
    g().conexao.close();
    g().conexao_aux.close();
    db::Connection::closeAll();
    // Runs after all connections are closed, because it works on each file by its path.
    for (const QString& a : arquivos) test::como_versao_anterior(dataPath(a));
    // The label program's list as the first block of its script made it.
    const QString etiquetas = dataPath(QStringLiteral("ORVALTA.db"));
    // The list is built again from nothing, so the present file has to go first; the CREATE TABLE
    // statements below need an empty database.
    ASSERT_TRUE(QFile::remove(etiquetas));
    {
        test::ConexaoCrua o(etiquetas);
        // The two products receive ids 1 and 2, and deleting X2 leaves only id 1 in the table.
        // AUTOINCREMENT still remembers 2, which lets the end of the test tell whether the rebuild
        // kept that memory.
        o.executa(QStringLiteral(
            "CREATE TABLE versao_esquema (arquivo TEXT PRIMARY KEY, versao INTEGER);"
            "INSERT INTO versao_esquema VALUES ('060-produto.sql', 1);"
            "CREATE TABLE produto (id_produto INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO TEXT COLLATE NOCASE, "
            "descricao TEXT COLLATE NOCASE, preco1 CURRENCY DEFAULT 0, unidade TEXT COLLATE NOCASE, "
            "NIVEL TEXT COLLATE NOCASE, FAMILIA TEXT COLLATE NOCASE, SUBFAM TEXT COLLATE NOCASE);"
            "INSERT INTO produto (CODIGO, descricao) VALUES ('x1', 'Pão de queijo'), ('X2', 'Ímã');"
            "DELETE FROM produto WHERE CODIGO = 'X2';"));
    }

    ASSERT_TRUE(core::abre_banco());
    EXPECT_EQ(encerrou, -1);
    EXPECT_TRUE(test::dialogs().messages.empty());
    // Called twice, once after the upgrade and once after the standard sqlite3 has worked on the
    // files.
    auto acha_cada_linha = [&] {
        db::Connection m = db::Connection::open(dataPath(QStringLiteral("MSNBD.db")), false);
        for (const QString& k : codigos) {
            // Each key is looked up in the opposite case from its first letter: "JOÃO" as "joão",
            // "élcio" as "ÉLCIO". A count of 0 would mean the comparison or an index order is
            // wrong, and 2 that different keys were merged.
            const QString outro = k.at(0).isUpper() ? k.toLower() : k.toUpper();
            EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM companhia WHERE Codigo = ?"), {outro}).toInt(), 1)
                << outro.toStdString();
            EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM \"JOÃO_VENDA\" WHERE COMPANHIA = ?"), {outro}).toInt(), 1)
                << outro.toStdString();
            EXPECT_EQ(m.scalar(QStringLiteral("SELECT count(*) FROM MSNINT WHERE para = ? AND lido = 'não'"), {outro}).toInt(), 1)
                << outro.toStdString();
        }
        for (const QString& a : arquivos) {
            db::Connection b = db::Connection::open(dataPath(a), false);
            EXPECT_EQ(b.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok")) << a.toStdString();
        }
    };
    for (const QString& a : arquivos) {
        db::Connection b = db::Connection::open(dataPath(a), false);
        // The old name is contained in the new one, so ORV_NOCASE is removed from the text before
        // searching for NOCASE. With nothing left over, group_concat gives NULL, read as an empty
        // string; otherwise the failure lists the objects that were missed.
        EXPECT_EQ(b.scalar(QStringLiteral("SELECT group_concat(name) FROM sqlite_master "
                                          "WHERE replace(sql, 'ORV_NOCASE', '') LIKE '%NOCASE%'")).toString(), QString())
            << a.toStdString();
    }
    acha_cada_linha();
    // The label program reads its list with SQLite as it is.
    EXPECT_EQ(test::sqlite3_padrao(etiquetas, QStringLiteral("PRAGMA integrity_check")).saida, QStringLiteral("ok"));
    // Sorting by CODIGO would fail in the standard sqlite3 if the column still needed the
    // program's comparison. One line comes back because X2 was deleted beforehand.
    EXPECT_EQ(test::sqlite3_padrao(etiquetas, QStringLiteral("SELECT descricao FROM produto ORDER BY CODIGO")).saida,
              QStringLiteral("Pão de queijo"));
    {
        db::Connection o = db::Connection::open(etiquetas, false);
        // Unlike the other two files, this one must carry no COLLATE at all, since a program
        // without ORV_NOCASE reads it.
        EXPECT_EQ(o.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%COLLATE%'")).toInt(), 0);
        o.execute(QStringLiteral("INSERT INTO produto (CODIGO) VALUES ('x3')"));
        // Id 3 follows the remembered 2; a rebuild that copied only the remaining row would hand
        // out 2 again.
        EXPECT_EQ(o.lastInsertId(), 3);
    }
    for (const QString& a : arquivos) {
        EXPECT_FALSE(test::integridade_padrao(dataPath(a)).isEmpty());
        const test::SaidaSqlite3 v = test::sqlite3_padrao(dataPath(a), QStringLiteral("VACUUM"));
        // Either outcome is accepted: the VACUUM completes, or it stops because the comparison is
        // unknown to it. What matters is that the rows are still found afterwards.
        EXPECT_TRUE(v.status == 0 || v.saida.contains(QLatin1String("no such collation sequence: ORV_NOCASE")))
            << a.toStdString() << ": " << v.saida.toStdString();
    }
    acha_cada_linha();
    core::define_encerramento(nullptr);
}
