// Backup and restore through the backup library: a round trip, and restores
// that must fail without touching the data.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <zip.h>

#include "carga.h"
#include "core/tdbgrid.h"
#include "platform/db/recordsetmodel.h"

#include "core/estado.h"
#include "platform/component/component.h"
#include "platform/db/connection.h"
#include "platform/db/copiaonline.h"
#include "platform/db/recordset.h"
#include "platform/db/compactacao.h"
#include "shell/copia.h"
#include "shell/copia_seguranca.h"
#include "shell_fixture.h"

using namespace orv;
using namespace orv::shell;

namespace {

class CopiaTest : public test::ShellTest {
protected:
    void SetUp() override {
        test::ShellTest::SetUp();
        if (!QFileInfo::exists(QDir(component::libraryFolder()).filePath(QStringLiteral("libkastrel.so"))))
            GTEST_SKIP() << "libkastrel.so não construída";
        destino = dataPath(QStringLiteral("copias"));
        ASSERT_TRUE(QDir().mkpath(destino));
    }
    void reabre() {
        g().conexao = db::Connection::open(g().caminho_banco, false);
        g().conexao_aux = g().conexao;
    }
    QStringList empresas() {
        QStringList r;
        db::Recordset rs = g().conexao.open(QStringLiteral("SELECT Codigo FROM companhia ORDER BY Codigo"));
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("Codigo"));
        return r;
    }
    // A zip archive in the destination holding the given entries.
    void monta_zip(const QList<QPair<QString, QByteArray>>& itens) {
        int erro = 0;
        const QByteArray caminho = QFile::encodeName(QDir(destino).filePath(QStringLiteral("Backup.zip")));
        zip_t* z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
        ASSERT_NE(z, nullptr);
        for (const auto& [nome, dados] : itens) {
            auto* copia_dados = new QByteArray(dados);
            zip_source_t* s = zip_source_buffer(z, copia_dados->constData(), zip_uint64_t(copia_dados->size()), 0);
            ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_OVERWRITE), 0);
            m_buffers.emplace_back(copia_dados);
        }
        ASSERT_EQ(zip_close(z), 0);
    }
    void restaura() {
        auto* r = ui::Forms::get<Restaura>(QStringLiteral("Restaura"));
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->Dir1->setPath(destino));
        r->cmdConfirmar_Click();
    }
    // A second database beside contas.db, with its expected table and a mark.
    void cria_msnbd(const QString& marca) {
        db::Connection c = db::Connection::open(dataPath(QStringLiteral("MSNBD.db")), true);
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS MSNINT (marca TEXT)"));
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS marca_teste (marca TEXT)"));
        c.execute(QStringLiteral("DELETE FROM marca_teste"));
        c.execute(QStringLiteral("INSERT INTO marca_teste VALUES (?)"), {marca});
    }
    QString marca_msnbd() {
        db::Connection c = db::Connection::open(dataPath(QStringLiteral("MSNBD.db")), false);
        return c.scalar(QStringLiteral("SELECT group_concat(marca) FROM marca_teste")).toString();
    }
    void marca_contas(const QString& marca) {
        executa(QStringLiteral("DELETE FROM companhia WHERE Codigo IN ('ANTES', 'DEPOIS')"));
        executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES (?)"), {marca});
    }
    // Grows contas.db so that writing it takes a while.
    void engorda_contas(int linhas) {
        executa(QString::fromLatin1(test::carga::kCriaTabela));
        executa(QStringLiteral("INSERT INTO carga SELECT 0, 0, randomblob(4000) FROM (WITH RECURSIVE n(i) AS "
                               "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n)"),
                {linhas});
    }
    QString integridade(const QString& arquivo) {
        db::Connection c = db::Connection::open(arquivo, false);
        return c.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    }
    QStringList sobras() {
        return QDir(dataPath(QString()))
            .entryList({QStringLiteral(".restauracao-*")}, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The whole of one entry of a zip archive, written to `alvo`.
    void extrai(const QString& arquivo, const char* nome, const QString& alvo) {
        int erro = 0;
        zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
        ASSERT_NE(z, nullptr);
        zip_stat_t st;
        ASSERT_EQ(zip_stat(z, nome, 0, &st), 0);
        QByteArray dados(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen(z, nome, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(zip_fread(f, dados.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        zip_discard(z);
        QFile out(alvo);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(dados);
    }
    QString destino;
    std::vector<std::unique_ptr<QByteArray>> m_buffers;
};

// A workstation that dies inside a transaction large enough to have written
// into the database file: its journal is left behind, hot.
void morre_no_meio_de_uma_transacao(const QString& banco) {
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(banco).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            _exit(2);
        sqlite3_exec(db,
                     "PRAGMA cache_size = 10; BEGIN IMMEDIATE;"
                     "UPDATE companhia SET Codigo = 'MORTA';"
                     "INSERT INTO carga SELECT 9, 1, randomblob(3000) FROM (WITH RECURSIVE n(i) AS "
                     "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) SELECT i FROM n);",
                     nullptr, nullptr, nullptr);
        _exit(0);   // no commit, no rollback: the journal stays
    }
    test::carga::espera(pid);
}

} // namespace

TEST(CopiaNomes, SoNomesSimplesDeBancos) {
    for (const char* n : {"contas.db", "MSNBD.DB", "b000009.db", "Transferencia.db"})
        EXPECT_TRUE(nome_banco_aceito(QString::fromLatin1(n))) << n;
    for (const char* n : {"../contas.db", "sub/contas.db", ".oculto.db", "contas.db.txt", "contas", "layout.fp"})
        EXPECT_FALSE(nome_banco_aceito(QString::fromLatin1(n))) << n;
}

// Work folders left by killed runs go at the next cleanup; those a running
// process holds stay, even in the instant between creating the lock and
// writing its owner in it.
TEST(CopiaSobras, LimpezaLevaSoAsPastasSemDonoVivo) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QDir d(pasta.path());
    auto cria = [&](const QString& nome, const QByteArray* trava) {
        EXPECT_TRUE(d.mkpath(nome + QStringLiteral("/extraidos")));
        if (!trava) return;
        QFile f(d.filePath(nome + QStringLiteral("/.em-uso")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(*trava);
    };
    const QByteArray vazia;
    cria(QStringLiteral(".restauracao-semtrava"), nullptr);
    cria(QStringLiteral(".copia-travavazia"), &vazia);   // killed before writing its owner
    cria(QStringLiteral(".restauracao-travavazia"), &vazia);

    // A run killed after writing its owner.
    cria(QStringLiteral(".restauracao-morta"), nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        QLockFile t(d.filePath(QStringLiteral(".restauracao-morta/.em-uso")));
        _exit(t.tryLock(std::chrono::milliseconds(0)) ? 0 : 1);   // dies holding it
    }
    ASSERT_TRUE(test::carga::espera(pid));
    ASSERT_TRUE(QFileInfo::exists(d.filePath(QStringLiteral(".restauracao-morta/.em-uso"))));

    // A live run, and one that has just created its lock and holds it.
    cria(QStringLiteral(".restauracao-viva"), nullptr);
    QLockFile viva(d.filePath(QStringLiteral(".restauracao-viva/.em-uso")));
    ASSERT_TRUE(viva.tryLock(std::chrono::milliseconds(0)));
    cria(QStringLiteral(".copia-nascendo"), &vazia);
    const int fd = ::open(QFile::encodeName(d.filePath(QStringLiteral(".copia-nascendo/.em-uso"))).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    limpa_sobras(pasta.path());
    EXPECT_EQ(d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral(".copia-nascendo"), QStringLiteral(".restauracao-viva")}));
    ::close(fd);
    viva.unlock();
}

TEST_F(CopiaTest, CopiaERestauracaoIdaEVolta) {
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('ANTES')"));
    QFile layout(appPath(QStringLiteral("recibo.fp")));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("layout");
    layout.close();

    auto* c = ui::Forms::get<copia>(QStringLiteral("copia"));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->Dir1->setPath(destino));
    // Answered No: nothing happens and the window stays.
    test::dialogs().answers = {ui::vbNo};
    c->cmdConfirmar_Click();
    EXPECT_FALSE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("Backup.zip"))));
    EXPECT_TRUE(g().conexao.isOpen());

    test::dialogs().answers = {ui::vbYes};
    c->cmdConfirmar_Click();
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Cópia de Segurança efetuada com sucesso. O sistema será Finalizado "));
    EXPECT_EQ(encerramentos.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("Backup.zip"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("Backup1.zip"))));
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("temp.db"))));
    EXPECT_TRUE(db::verifica_integridade(dataPath(QStringLiteral("contas.db"))));
    EXPECT_EQ(QDir(destino).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    reabre();
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('DEPOIS')"));
    test::dialogs().clear();
    restaura();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Cópia Restaurada com sucesso."));
    EXPECT_EQ(test::dialogs().messages.back().title, QStringLiteral("Orvaltado"));
    ASSERT_TRUE(g().conexao.isOpen());
    EXPECT_EQ(empresas(), QStringList{QStringLiteral("ANTES")});
    EXPECT_EQ(QDir(dataPath(QString())).entryList({QStringLiteral(".restauracao-*")}, QDir::Dirs | QDir::Hidden),
              QStringList());
}

TEST_F(CopiaTest, RestauracaoRecusadaNaoTocaOsDados) {
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('ATUAL')"));
    struct Caso {
        QList<QPair<QString, QByteArray>> itens;
        int codigo;
    } casos[] = {
        {{{QStringLiteral("MSNBD.db"), QByteArray()}}, 4},                                    // no contas.db
        {{{QStringLiteral("contas.db"), QByteArray("isto não é um banco de dados")}}, 5},     // damaged
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        monta_zip(c.itens);
        test::dialogs().clear();
        restaura();
        ASSERT_FALSE(test::dialogs().messages.empty());
        EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número %1 - ").arg(c.codigo)))
            << test::dialogs().lastMessage().toStdString();
        ASSERT_TRUE(g().conexao.isOpen());   // opened again on the data of before
        EXPECT_EQ(empresas(), QStringList{QStringLiteral("ATUAL")});
    }
    // No archive in the folder.
    QFile::remove(QDir(destino).filePath(QStringLiteral("Backup.zip")));
    test::dialogs().clear();
    restaura();
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número 1 - ")));
    EXPECT_EQ(empresas(), QStringList{QStringLiteral("ATUAL")});
}

TEST_F(CopiaTest, CopiaTiradaEnquantoOutrasEstacoesLancamEConsistente) {
    executa(QString::fromLatin1(test::carga::kCriaTabela));
    executa(QString::fromLatin1(test::carga::kContaUm));
    engorda_contas(300);
    executa(QString::fromLatin1(test::carga::kContaDois));
    test::carga::Estacoes estacoes(QFile::encodeName(dataPath(QStringLiteral("contas.db"))).toStdString(),
                                   QFile::encodeName(dataPath(QStringLiteral("parar"))).toStdString(), 3);
    while (conta(QStringLiteral("SELECT valor FROM carga WHERE conta = 1")) < 1000) QThread::msleep(5);

    const QString conferido = appPath(QStringLiteral("conferido.db"));
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        const ResultadoCopia r = faz_copia(destino, dataPath(QString()), g().caminho_app);
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        extrai(QDir(destino).filePath(QStringLiteral("Backup.zip")), "contas.db", conferido);
        EXPECT_EQ(integridade(conferido), QStringLiteral("ok"));
        db::Connection c = db::Connection::open(conferido, false);
        EXPECT_GT(c.scalar(QStringLiteral("SELECT valor FROM carga WHERE conta = 1")).toLongLong(), 0);
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT TOTAL(valor) FROM carga")).toDouble(), 0.0);
        c.close();
        db::Connection::closeFile(conferido);
    }
    EXPECT_TRUE(estacoes.para());
    EXPECT_EQ(conta(QStringLiteral("SELECT TOTAL(valor) FROM carga")), 0);
    EXPECT_EQ(QDir(destino).entryList({QStringLiteral(".copia-*")}, QDir::Dirs | QDir::Hidden), QStringList());
}

TEST_F(CopiaTest, RestauracaoSobreJornalDeEstacaoQueMorreu) {
    executa(QString::fromLatin1(test::carga::kCriaTabela));
    marca_contas(QStringLiteral("ANTES"));
    ASSERT_TRUE(faz_copia(destino, dataPath(QString()), g().caminho_app).ok);
    marca_contas(QStringLiteral("DEPOIS"));
    morre_no_meio_de_uma_transacao(dataPath(QStringLiteral("contas.db")));
    ASSERT_GT(QFileInfo(dataPath(QStringLiteral("contas.db-journal"))).size(), 0);

    const ResultadoCopia r = restaura_copia(arquivo_copia(destino), dataPath(QString()));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(integridade(dataPath(QStringLiteral("contas.db"))), QStringLiteral("ok"));
    EXPECT_EQ(empresas(), QStringList{QStringLiteral("ANTES")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM carga")), 0);
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("contas.db-journal"))));
    EXPECT_EQ(sobras(), QStringList());
}

TEST_F(CopiaTest, RestauracaoInterrompidaDeixaCadaArquivoAntigoOuNovo) {
    engorda_contas(3000);
    marca_contas(QStringLiteral("ANTES"));
    cria_msnbd(QStringLiteral("ANTES"));
    ASSERT_TRUE(faz_copia(destino, dataPath(QString()), g().caminho_app).ok);
    const QString arquivo = arquivo_copia(destino);

    for (int espera_ms : {0, 15, 40, 80, 120, 180, 260, 400}) {
        SCOPED_TRACE(espera_ms);
        marca_contas(QStringLiteral("DEPOIS"));
        cria_msnbd(QStringLiteral("DEPOIS"));
        const pid_t pid = fork();
        if (pid == 0) {
            db::Connection::closeAll();
            _exit(restaura_copia(arquivo, dataPath(QString())).ok ? 0 : 1);
        }
        QThread::msleep(espera_ms);
        test::carga::mata(pid);

        EXPECT_EQ(integridade(dataPath(QStringLiteral("contas.db"))), QStringLiteral("ok"));
        EXPECT_EQ(integridade(dataPath(QStringLiteral("MSNBD.db"))), QStringLiteral("ok"));
        EXPECT_TRUE(empresas() == QStringList{QStringLiteral("ANTES")} ||
                    empresas() == QStringList{QStringLiteral("DEPOIS")})
            << empresas().join(u',').toStdString();
        EXPECT_TRUE(marca_msnbd() == QStringLiteral("ANTES") || marca_msnbd() == QStringLiteral("DEPOIS"));
        limpa_sobras(dataPath(QString()));
        EXPECT_EQ(sobras(), QStringList());
    }
    // Not killed: everything new.
    ASSERT_TRUE(restaura_copia(arquivo, dataPath(QString())).ok);
    EXPECT_EQ(empresas(), QStringList{QStringLiteral("ANTES")});
    EXPECT_EQ(marca_msnbd(), QStringLiteral("ANTES"));
}

TEST_F(CopiaTest, GradeAbertaMostraOsDadosRestauradosEContinuaAtualizando) {
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('ANTES')"));
    ASSERT_TRUE(faz_copia(destino, dataPath(QString()), g().caminho_app).ok);
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('DEPOIS')"));

    QWidget janela;
    auto* modelo = new db::RecordsetModel(g().conexao, QStringLiteral("SELECT Codigo FROM companhia ORDER BY Codigo"),
                                          {}, &janela);
    auto* grade = new core::TDBGrid(&janela);
    grade->setDataSource(modelo);
    janela.show();
    ASSERT_EQ(grade->model()->rowCount(), 2);

    test::dialogs().clear();
    restaura();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Cópia Restaurada com sucesso."));
    EXPECT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), QStringLiteral("ANTES"));

    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('NOVA')"));
    modelo->Refresh();
    EXPECT_EQ(grade->model()->rowCount(), 2);
}
