// Backup and restore through the backup library: a round trip, and restores
// that must fail without touching the data.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <sys/wait.h>
#include <sys/file.h>
#include <unistd.h>
#include <zip.h>

#include "carga.h"
#include "core/tdbgrid.h"
#include "platform/db/recordsetmodel.h"

#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "platform/db/copiaonline.h"
#include "platform/db/recordset.h"
#include "platform/db/compactacao.h"
#include "support/escrita_de_teste.h"
#include "shell/copia.h"
#include "shell/copia_seguranca.h"
#include "shell_fixture.h"
#include "support/zipteste.h"

using namespace orv;
using namespace orv::shell;

namespace {

class CopiaTest : public test::ShellTest {
protected:
    void SetUp() override {
        test::ShellTest::SetUp();
        if (!biblioteca_de_copia()) GTEST_SKIP() << "libkastrel.so não construída";
        // Away from the data folder: the window refuses every folder inside it.
        ASSERT_TRUE(fora.isValid());
        destino = QDir(fora.path()).filePath(QStringLiteral("copias"));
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
    // ---- the crash probes: three marked databases, and novo.db in the archive only

    const QStringList kMarcados{QStringLiteral("contas.db"), QStringLiteral("MSNBD.db"), QStringLiteral("b1.db")};
    void marca_banco(const QString& nome, const QString& marca) {
        db::Connection c = db::Connection::open(dataPath(nome), true);
        const db::EscopoDeTeste fixture("fixture: a marca de cada banco");
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS MSNINT (marca TEXT)"));
        c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS marca_teste (marca TEXT)"));
        c.execute(QStringLiteral("DELETE FROM marca_teste"));
        c.execute(QStringLiteral("INSERT INTO marca_teste VALUES (?)"), {marca});
    }
    // Every marked database's mark, then novo.db's ("-" when it is absent).
    QStringList marcas() {
        QStringList r;
        for (const QString& n : kMarcados + QStringList{QStringLiteral("novo.db")}) {
            if (!QFileInfo::exists(dataPath(n))) {
                r << QStringLiteral("-");
                continue;
            }
            db::Connection c = db::Connection::open(dataPath(n), false);
            r << c.scalar(QStringLiteral("SELECT group_concat(marca) FROM marca_teste")).toString();
        }
        return r;
    }
    // The data folder as it was before the restore, and as the archive has it.
    QStringList antigas() { return QStringList(kMarcados.size(), QStringLiteral("DEPOIS")) << QStringLiteral("-"); }
    QStringList novas() { return QStringList(kMarcados.size() + 1, QStringLiteral("ANTES")); }
    void volta_ao_depois() {
        for (const QString& n : kMarcados) marca_banco(n, QStringLiteral("DEPOIS"));
        db::Connection::closeFile(dataPath(QStringLiteral("novo.db")));
        QFile::remove(dataPath(QStringLiteral("novo.db")));
    }
    // A backup of the marked folder ("ANTES", with novo.db); the folder then
    // moves on ("DEPOIS", without novo.db). Answers the archive.
    QString copia_marcada() {
        for (const QString& n : kMarcados + QStringList{QStringLiteral("novo.db")}) marca_banco(n, QStringLiteral("ANTES"));
        const ResultadoCopia r = faz_copia(destino, dataPath(QString()), g().caminho_app);
        EXPECT_TRUE(r.ok);
        bancos_na_copia = int(r.arquivos.size());
        volta_ao_depois();
        return arquivo_copia(destino);
    }
    bool ha_manifesto() { return QFileInfo::exists(dataPath(QStringLiteral(".restauracao.manifesto"))); }
    // Runs `corpo` in a child process (another run of the program) that the
    // restore hook may end at a given point, as a crash would.
    void em_outro_processo(int morre_em, int falha_em, const std::function<void()>& corpo) {
        const pid_t pid = fork();
        if (pid == 0) {
            db::Connection::closeAll();
            define_gancho_restauracao([=](int ponto) {
                if (ponto == falha_em) throw std::runtime_error("disco com defeito");
                if (ponto == morre_em) _exit(9);
            });
            corpo();
            _exit(0);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(pid, &estado, 0), pid);
        if (morre_em >= 0) { EXPECT_EQ(WEXITSTATUS(estado), 9) << "não morreu no ponto " << morre_em; }
    }

    QTemporaryDir fora;
    QString destino;
    int bancos_na_copia = 0;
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
        db::registerTextFunctions(db);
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

    // A lock of a killed run whose number now belongs to another run of the
    // program on this machine: that run holds no system lock on the file.
    QTemporaryDir outra;
    const QString trava_outra = QDir(outra.path()).filePath(QStringLiteral("trava"));
    const pid_t outra_execucao = fork();
    if (outra_execucao == 0) {
        QLockFile t(trava_outra);
        if (!t.tryLock(std::chrono::milliseconds(0))) _exit(1);
        ::pause();
        _exit(0);
    }
    for (int i = 0; i < 500 && QFileInfo(trava_outra).size() == 0; ++i) QThread::msleep(10);
    cria(QStringLiteral(".restauracao-numeroreusado"), nullptr);
    ASSERT_TRUE(QFile::copy(trava_outra, d.filePath(QStringLiteral(".restauracao-numeroreusado/.em-uso"))));

    limpa_sobras(pasta.path());
    test::carga::mata(outra_execucao);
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

// The end after a backup closes every open window first: the agenda left
// open stores its new event. A window that refuses to close keeps the
// program running on its data, the backup made.
TEST_F(CopiaTest, FimDepoisDaCopiaFechaAntesCadaJanela) {
    abre_agenda_com_evento(QStringLiteral("Balanço"));
    auto* recusa = ui::Forms::load(new test::JanelaQueRecusa());
    ASSERT_NE(recusa, nullptr);
    const auto faz_a_copia = [this] {
        auto* c = ui::Forms::get<copia>(QStringLiteral("copia"));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->Dir1->setPath(destino));
        test::dialogs().answers = {ui::vbYes};
        c->cmdConfirmar_Click();
        EXPECT_EQ(test::dialogs().lastMessage(),
                  QStringLiteral("Cópia de Segurança efetuada com sucesso. O sistema será Finalizado "));
    };

    faz_a_copia();
    EXPECT_TRUE(QFileInfo::exists(QDir(destino).filePath(QStringLiteral("Backup.zip"))));
    EXPECT_TRUE(encerramentos.empty());
    EXPECT_TRUE(g().conexao.isOpen());
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frm")));

    recusa->recusa = false;
    faz_a_copia();
    EXPECT_EQ(encerramentos, std::vector<int>{0});
    EXPECT_FALSE(g().conexao.isOpen());
    EXPECT_EQ(ui::Forms::openForms(), QList<ui::Form*>());
    EXPECT_EQ(eventos_gravados(), QStringList{QStringLiteral("Balanço")});
}

// The backup window starts in the home folder and refuses the data folder
// and every folder inside it, writing nothing and ending nothing.
TEST_F(CopiaTest, CopiaNaoVaiParaAPastaDeDados) {
    auto* c = ui::Forms::get<copia>(QStringLiteral("copia"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(QFileInfo(c->Dir1->Path()).canonicalFilePath(), QFileInfo(QDir::homePath()).canonicalFilePath());
    c->show();
    c->activateWindow();
    const QDir dados(pasta_de_trabalho());
    ASSERT_TRUE(dados.mkpath(QStringLiteral("NFe_gerada/2026")));
    for (const QString& pasta : {dados.path(), dados.filePath(QStringLiteral("NFe_gerada")),
                                 dados.filePath(QStringLiteral("NFe_gerada/2026"))}) {
        SCOPED_TRACE(pasta.toStdString());
        test::dialogs().clear();
        ASSERT_TRUE(c->Dir1->setPath(pasta));
        test::dialogs().answers = {ui::vbYes};
        QTest::mouseClick(c->cmdConfirmar, Qt::LeftButton);
        ASSERT_EQ(test::dialogs().messages.size(), 1u);
        EXPECT_TRUE(test::dialogs().lastMessage().startsWith(
            QStringLiteral("A cópia de segurança não pode ser gravada na pasta de dados do sistema.")));
        EXPECT_FALSE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Backup.zip"))));
        EXPECT_TRUE(encerramentos.empty());
        EXPECT_TRUE(g().conexao.isOpen());
    }
}

// Which folders are the data folder or inside it, however the path is
// spelled: links, "..", trailing separators, letter case as the
// filesystem treats it.
TEST(PastaDeDados, DentroPorCaminhoCanonico) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QDir r(raiz.path());
    for (const char* p : {"dados/NFe_gerada/2026", "dados2", "fora"}) ASSERT_TRUE(r.mkpath(QString::fromLatin1(p)));
    const auto liga = [&r](const char* alvo, const char* nome) {
        ASSERT_TRUE(QFile::link(r.filePath(QString::fromLatin1(alvo)), r.filePath(QString::fromLatin1(nome))));
    };
    liga("dados", "atalho_dados");                   // another name for the data folder
    liga("dados/NFe_gerada", "atalho_nfe");          // ... and for a folder inside it
    liga("fora", "dados/atalho_fora");               // a link inside leading out
    // Does this filesystem tell letter case apart?
    const bool sem_caixa = QFileInfo::exists(r.filePath(QStringLiteral("DADOS")));
    const QString sep = QDir::separator();
    struct Caso {
        QString pasta;
        bool dentro;
    };
    const Caso casos[] = {
        {r.filePath("dados"), true},
        {r.filePath("dados") + sep, true},
        {r.filePath("dados") + sep + sep, true},
        {r.filePath("dados/NFe_gerada"), true},
        {r.filePath("dados/NFe_gerada/"), true},
        {r.filePath("dados/NFe_gerada/2026"), true},
        {r.filePath("dados/./NFe_gerada"), true},
        {r.filePath("fora/../dados/NFe_gerada"), true},
        {r.filePath("dados/ainda_nao_existe/sub"), true},   // made by the backup
        {r.filePath("atalho_dados"), true},
        {r.filePath("atalho_dados/NFe_gerada"), true},
        {r.filePath("atalho_nfe"), true},
        {r.filePath("atalho_nfe/2026"), true},
        {r.filePath("dados/atalho_fora"), false},           // really the folder "fora"
        {r.filePath("DADOS/NFe_gerada"), sem_caixa},
        {r.filePath("dados2"), false},                      // its name begins like the data folder's
        {r.filePath("fora"), false},
        {r.path(), false},                                  // the folder above
        {r.filePath("dados/NFe_gerada/../.."), false},
        {QString(), false},
    };
    for (const QString& dados : {r.filePath("dados"), r.filePath("dados/"), r.filePath("atalho_dados")}) {
        for (const Caso& k : casos) {
            SCOPED_TRACE((k.pasta + QStringLiteral(" em ") + dados).toStdString());
            EXPECT_EQ(dentro_da_pasta_de_dados(k.pasta, dados), k.dentro);
        }
    }
    // A relative path, from the current folder.
    const QString atual = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(r.filePath("dados")));
    EXPECT_TRUE(dentro_da_pasta_de_dados(QStringLiteral("NFe_gerada"), r.filePath("dados")));
    EXPECT_FALSE(dentro_da_pasta_de_dados(QStringLiteral("../fora"), r.filePath("dados")));
    QDir::setCurrent(atual);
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

// A restore killed at any moment of its run leaves the data folder, once the
// next start has run, all as it was or all as the archive has it, never a mix.
TEST_F(CopiaTest, RestauracaoMortaAQualquerMomentoFicaTodaAntigaOuTodaNova) {
    for (const QString& n : kMarcados) {
        db::Connection c = db::Connection::open(dataPath(n), true);
        const db::EscopoDeTeste fixture("fixture: uma carga em cada banco");
        c.execute(QStringLiteral("CREATE TABLE carga_teste (dados BLOB)"));
        c.execute(QStringLiteral("INSERT INTO carga_teste SELECT randomblob(4000) FROM (WITH RECURSIVE n(i) AS "
                                 "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) SELECT i FROM n)"));
    }
    const QString arquivo = copia_marcada();
    const auto restaura_em_outro_processo = [&] {
        const pid_t pid = fork();
        if (pid == 0) {
            db::Connection::closeAll();
            _exit(restaura_copia(arquivo, dataPath(QString())).ok ? 0 : 1);
        }
        return pid;
    };
    // How long a whole run takes here.
    QElapsedTimer relogio;
    relogio.start();
    ASSERT_TRUE(test::carga::espera(restaura_em_outro_processo()));
    const qint64 duracao = relogio.elapsed();
    volta_ao_depois();

    for (int decimo = 1; decimo < 10; ++decimo) {
        SCOPED_TRACE(decimo);
        const pid_t pid = restaura_em_outro_processo();
        QThread::msleep(duracao * decimo / 10);
        test::carga::mata(pid);

        // The next start.
        const ResultadoCopia r = conclui_restauracao(dataPath(QString()));
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        limpa_sobras(dataPath(QString()));
        for (const QString& n : kMarcados) EXPECT_EQ(integridade(dataPath(n)), QStringLiteral("ok")) << n.toStdString();
        const QStringList m = marcas();
        EXPECT_TRUE(m == antigas() || m == novas()) << m.join(u',').toStdString();
        EXPECT_EQ(sobras(), QStringList());
        EXPECT_FALSE(ha_manifesto());
        volta_ao_depois();
    }
}

// Killed at each point of its writing: before the manifest the data is the
// old one; from the manifest on, the next start (or a backup, which finishes
// it first) takes every database to the archive's, novo.db included. The
// cleanup of leftovers between keeps what the completion needs.
TEST_F(CopiaTest, RestauracaoMortaEmCadaPontoEConcluidaNaProximaPartida) {
    const QString arquivo = copia_marcada();
    const QString outro_destino = dataPath(QStringLiteral("copias2"));
    ASSERT_TRUE(QDir().mkpath(outro_destino));
    // A run to its end counts the points.
    int pontos = 0;
    define_gancho_restauracao([&](int) { ++pontos; });
    ASSERT_TRUE(restaura_copia(arquivo, dataPath(QString())).ok);
    define_gancho_restauracao({});
    EXPECT_EQ(marcas(), novas());
    EXPECT_EQ(pontos, 3 + bancos_na_copia);
    volta_ao_depois();

    for (int ponto = 0; ponto < pontos; ++ponto) {
        SCOPED_TRACE(ponto);
        em_outro_processo(ponto, -1, [&] { restaura_copia(arquivo, dataPath(QString())); });
        EXPECT_EQ(ha_manifesto(), ponto > 0 && ponto < pontos - 1);
        limpa_sobras(dataPath(QString()));
        const ResultadoCopia r = ponto % 2 ? faz_copia(outro_destino, dataPath(QString()), g().caminho_app)
                                           : conclui_restauracao(dataPath(QString()));
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(marcas(), ponto == 0 ? antigas() : novas());
        EXPECT_FALSE(ha_manifesto());
        limpa_sobras(dataPath(QString()));
        EXPECT_EQ(sobras(), QStringList());
        volta_ao_depois();
    }
}

// A run killed before its manifest is written or just after it is removed,
// then the program's start (before the dead run is even reaped by its
// parent): the data folder holds the data and nothing else of the restore.
TEST_F(CopiaTest, RestauracaoMortaNaoDeixaNadaDelaDepoisDaPartida) {
    const QString arquivo = copia_marcada();
    int pontos = 0;
    define_gancho_restauracao([&](int) { ++pontos; });
    ASSERT_TRUE(restaura_copia(arquivo, dataPath(QString())).ok);
    define_gancho_restauracao({});
    volta_ao_depois();
    const QDir dados(dataPath(QString()));
    const auto da_restauracao = [&] {
        return dados.entryList({QStringLiteral(".restauracao*")}, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    for (const int morre_em : {0, pontos - 1}) {
        SCOPED_TRACE(morre_em);
        const pid_t pid = fork();
        if (pid == 0) {
            db::Connection::closeAll();
            define_gancho_restauracao([=](int ponto) {
                if (ponto == morre_em) _exit(9);
            });
            restaura_copia(arquivo, dataPath(QString()));
            _exit(0);
        }
        siginfo_t info{};
        ASSERT_EQ(waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);   // dead, not reaped
        ASSERT_FALSE(da_restauracao().isEmpty());

        // The program's start.
        const ResultadoCopia r = conclui_restauracao(dataPath(QString()));
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        limpa_sobras(dataPath(QString()));
        EXPECT_EQ(da_restauracao(), QStringList());
        EXPECT_EQ(marcas(), morre_em == 0 ? antigas() : novas());
        waitpid(pid, nullptr, 0);
        volta_ao_depois();
    }
    // A restore lock that a live run holds stays, and the program's start
    // does not open the folder under it (the restore has not written its
    // manifest yet).
    QLockFile viva(dados.filePath(QStringLiteral(".restauracao.trava")));
    ASSERT_TRUE(viva.tryLock(std::chrono::milliseconds(0)));
    const pid_t pid = fork();
    if (pid == 0) _exit(conclui_restauracao(dataPath(QString())).codigo == kRestauracaoEmAndamento ? 0 : 1);
    EXPECT_TRUE(test::carga::espera(pid));
    EXPECT_EQ(da_restauracao(), QStringList{QStringLiteral(".restauracao.trava")});
}

// A database that cannot be written turns the whole restore back, also when
// the run dies while turning back; a completion killed midway is run again;
// copies damaged before the completion send it back too.
TEST_F(CopiaTest, RestauracaoQueNaoPodeSeguirVoltaTodaAoQueEra) {
    const QString arquivo = copia_marcada();
    // Points: 0 before the manifest, 1 the manifest, then one per database;
    // after a failure at 4 (the third database), one per database put back.
    const int ultimo_de_volta = 4 + bancos_na_copia;
    struct Caso {
        const char* nome;
        int falha_em, morre_em, conclusao_morre_em;
        bool danifica_copia;
        bool volta;
    } casos[] = {
        {"the third database fails", 4, -1, -1, false, true},
        {"killed while turning back", 4, 6, -1, false, true},
        {"killed putting back the last one", 4, ultimo_de_volta, -1, false, true},
        {"the completion killed midway", -1, 4, 2, false, false},
        {"a copy damaged before the completion", -1, 4, -1, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.morre_em < 0) {
            define_gancho_restauracao([&](int ponto) {
                if (ponto == c.falha_em) throw std::runtime_error("disco com defeito");
            });
            const ResultadoCopia r = restaura_copia(arquivo, dataPath(QString()));
            define_gancho_restauracao({});
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.codigo, 6);
            EXPECT_TRUE(r.erro.endsWith(QStringLiteral("Os bancos de dados ficaram como estavam."))) << r.erro.toStdString();
        } else {
            em_outro_processo(c.morre_em, c.falha_em, [&] { restaura_copia(arquivo, dataPath(QString())); });
            ASSERT_TRUE(ha_manifesto());
        }
        if (c.danifica_copia) {
            const QStringList pastas = sobras();
            ASSERT_EQ(pastas.size(), 1);
            QFile f(dataPath(pastas[0] + QStringLiteral("/extraidos/b1.db")));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(f.size() / 2);
            f.write("estragado");
        }
        if (c.conclusao_morre_em >= 0)
            em_outro_processo(c.conclusao_morre_em, -1, [&] { conclui_restauracao(dataPath(QString())); });
        const ResultadoCopia r = conclui_restauracao(dataPath(QString()));
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        EXPECT_EQ(marcas(), c.volta ? antigas() : novas());
        EXPECT_FALSE(ha_manifesto());
        EXPECT_EQ(sobras(), QStringList());
        volta_ao_depois();
    }

    // Turning back fails too: the window says so and ends the program, whose
    // next start turns the data folder back. The end cannot wait: every open
    // window closes first (the agenda stores its new event), and one that
    // refuses is taken away all the same. (The windows are open by the time
    // the restore writes: the restore window closes the others before it
    // starts, and a refusal there would stop it.)
    define_gancho_restauracao([this](int ponto) {
        if (ponto == 0) {
            abre_agenda_com_evento(QStringLiteral("Inventário"));
            ASSERT_NE(ui::Forms::load(new test::JanelaQueRecusa()), nullptr);
        }
        if (ponto == 4 || ponto == 5) throw std::runtime_error("disco com defeito");
    });
    test::dialogs().clear();
    restaura();
    define_gancho_restauracao({});
    EXPECT_EQ(eventos_gravados(), QStringList{QStringLiteral("Inventário")});
    EXPECT_EQ(ui::Forms::openForms(), QList<ui::Form*>());
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número 6 - ")));
    EXPECT_TRUE(test::dialogs().lastMessage().endsWith(QStringLiteral("A restauração será concluída ao iniciar o sistema.")))
        << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(encerramentos.size(), 1u);
    EXPECT_TRUE(ha_manifesto());
    ASSERT_TRUE(conclui_restauracao(dataPath(QString())).ok);
    EXPECT_EQ(marcas(), antigas());
    EXPECT_EQ(sobras(), QStringList());
}

// Only the databases of the archive are read: a huge entry of zeros and a
// damaged entry beside them are never extracted; a database whose data runs
// past its declared size refuses the restore.
TEST_F(CopiaTest, RestauracaoLeSoOsBancosDaCopia) {
    marca_contas(QStringLiteral("ANTES"));
    ASSERT_TRUE(faz_copia(destino, dataPath(QString()), g().caminho_app).ok);
    const QString arquivo = arquivo_copia(destino);
    {
        int erro = 0;
        zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), 0, &erro);
        ASSERT_NE(z, nullptr);
        static const QByteArray zeros(64 << 20, '\0');
        static const QByteArray lixo(3000, 'l');
        ASSERT_GE(zip_file_add(z, "zeros.bin", zip_source_buffer(z, zeros.constData(), zeros.size(), 0), 0), 0);
        ASSERT_GE(zip_file_add(z, "lixo.db.bin", zip_source_buffer(z, lixo.constData(), lixo.size(), 0), 0), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();
    const auto grava = [&](const QByteArray& dados) {
        QFile o(arquivo);
        ASSERT_TRUE(o.open(QIODevice::WriteOnly | QIODevice::Truncate));
        o.write(dados);
    };
    grava(test::declara_tamanho(original, 2900, "lixo.db.bin"));
    marca_contas(QStringLiteral("DEPOIS"));
    const ResultadoCopia r = restaura_copia(arquivo, dataPath(QString()));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(empresas(), QStringList{QStringLiteral("ANTES")});
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("zeros.bin"))));
    EXPECT_EQ(sobras(), QStringList());

    // contas.db declaring less than its data.
    marca_contas(QStringLiteral("DEPOIS"));
    zip_stat_t st;
    {
        int erro = 0;
        zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
        ASSERT_NE(z, nullptr);
        ASSERT_EQ(zip_stat(z, "contas.db", 0, &st), 0);
        zip_discard(z);
    }
    grava(test::declara_tamanho(original, quint32(st.size - 4096), "contas.db"));
    const ResultadoCopia recusada = restaura_copia(arquivo, dataPath(QString()));
    EXPECT_FALSE(recusada.ok);
    EXPECT_EQ(recusada.codigo, 3);
    EXPECT_EQ(empresas(), QStringList{QStringLiteral("DEPOIS")});
    EXPECT_EQ(sobras(), QStringList());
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

} // namespace
