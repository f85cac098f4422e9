// The command lines of the program, of the installer and of the scripts, run
// as a person runs them: what each prints and where, its exit status, and
// that a refused or failed line leaves the folders it names as they were.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include "core/regras/senha.h"
#include "platform/db/connection.h"

using namespace orv;

namespace {

struct Saida {
    int status = -1;   // -1: the process crashed or hung
    QString out;
    QString err;
};

Saida roda(const QString& programa, const QStringList& argumentos, const QString& pasta, const QByteArray& entrada,
           const QProcessEnvironment& ambiente) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    if (!p.waitForStarted(60000)) return {};
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    Saida s;
    if (p.exitStatus() == QProcess::NormalExit) s.status = p.exitCode();
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// Every path under `pasta`, to tell that a run left it as it was.
QStringList arvore(const QString& pasta) {
    QStringList l;
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) l << it.next();
    l.sort();
    return l;
}

// One line of a table: the arguments, what the program reads on standard
// input, its status and, for status 1 or 2, the message before the usage
// (empty for status 0: the help, on standard output). `cria` names what a
// sound run lays down in the working folder; a refused or failed one lays
// down nothing anywhere.
struct Caso {
    QStringList argumentos;
    int status;
    QString mensagem;
    QByteArray entrada = {};
    QString cria = {};
};

void confere(const QString& nome, const Saida& s, const Caso& c) {
    const QString uso = QStringLiteral("uso: ") + nome;
    EXPECT_EQ(s.status, c.status) << s.err.toStdString();
    if (c.status == 0 && c.cria.isEmpty()) {
        EXPECT_TRUE(s.out.startsWith(uso)) << s.out.toStdString();
        EXPECT_EQ(s.err, QString());
    } else if (c.status == 2) {
        EXPECT_EQ(s.out, QString());
        EXPECT_TRUE(s.err.startsWith(nome + QStringLiteral(": ") + c.mensagem + QLatin1Char('\n') + uso)) << s.err.toStdString();
    } else if (c.status == 1) {
        EXPECT_TRUE(s.err.startsWith(nome + QStringLiteral(": ") + c.mensagem)) << s.err.toStdString();
        EXPECT_FALSE(s.err.contains(uso)) << s.err.toStdString();
    }
}

QString binario(const char* nome) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(nome);
}

// The environment without a screen: a line that is refused or only asks for
// the help must not need one.
QProcessEnvironment sem_tela() {
    QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) a.remove(QLatin1String(v));
    return a;
}

} // namespace

TEST(LinhaComando, OrvaltaRefusesEveryArgumentButTheHelp) {
    const Caso casos[] = {
        {{"--help"}, 0, {}},
        {{"-h"}, 0, {}},
        {{"--bogus"}, 2, "opção desconhecida: --bogus"},
        {{"--help", "--bogus"}, 2, "opção desconhecida: --bogus"},
        {{"-hx"}, 2, "opção desconhecida: -hx"},
        {{"-platform", "offscreen"}, 2, "opção desconhecida: -platform"},
        {{"--style=fusion"}, 2, "opção desconhecida: --style"},
        {{"/srv/orvalta/empresa"}, 2, "argumento não esperado: /srv/orvalta/empresa"},
        {{"--", "--help"}, 2, "argumento não esperado: --help"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir dados;
        confere(QStringLiteral("orvalta"), roda(binario("orvalta"), c.argumentos, dados.path(), {}, sem_tela()), c);
        EXPECT_EQ(arvore(dados.path()), QStringList());
    }
}

// A start in a folder where the workstation's mark cannot be written (/proc
// takes no file, not even from root) says so, naming the folder and the
// system's reason, before anything else opens.
TEST(LinhaComando, OrvaltaSemMarcaNaPastaDizPorqueENaoAbre) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QTemporaryDir configuracao;
    ambiente.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracao.path());
    QProcess p;
    p.setWorkingDirectory(QStringLiteral("/proc"));
    p.setProcessEnvironment(ambiente);
    p.start(binario("orvalta"), {});
    ASSERT_TRUE(p.waitForStarted(60000));
    QByteArray erros;
    const QByteArray texto = QStringLiteral("Não foi possível gravar a marca desta estação na pasta de dados /proc (").toUtf8();
    // The message box waits for its OK: the test reads the log line it writes first.
    for (int i = 0; i < 600 && !erros.contains(texto) && p.state() == QProcess::Running; ++i) {
        p.waitForReadyRead(100);
        erros += p.readAllStandardError();
    }
    erros += p.readAllStandardError();
    EXPECT_TRUE(erros.contains(texto)) << erros.toStdString();
    p.kill();
    p.waitForFinished();
}

TEST(LinhaComando, InitdataRefusesWhatItDoesNotKnowAndLeavesNothingBehind) {
    // Beside the working folder: a file, an empty folder, a folder nobody may
    // write into (for root, who writes anywhere, /proc) and an older
    // installation's folder whose postal-code file is unreadable.
    QTemporaryDir fora;
    QFile arquivo(fora.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    ASSERT_TRUE(QDir(fora.path()).mkpath(QStringLiteral("vazia")));
    ASSERT_TRUE(QDir(fora.path()).mkpath(QStringLiteral("mdb")));
    QFile jet(fora.filePath(QStringLiteral("mdb/b000009.mdb")));
    ASSERT_TRUE(jet.open(QIODevice::WriteOnly));
    jet.write("isto não é um arquivo Jet");
    jet.close();
    QString fechada = fora.filePath(QStringLiteral("fechada"));
    ASSERT_TRUE(QDir(fora.path()).mkpath(QStringLiteral("fechada")));
    QFile::setPermissions(fechada, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QTemporaryFile(fechada + QStringLiteral("/XXXXXX")).open()) fechada = QStringLiteral("/proc");
    auto em = [&](const char* nome) { return fora.filePath(QLatin1String(nome)); };

    const Caso casos[] = {
        {{"--help"}, 0, {}},
        {{"-h", "loja"}, 0, {}},
        {{"loja", "--help"}, 0, {}},
        {{"--bogus", "loja"}, 2, "opção desconhecida: --bogus", "Forte#1\n"},
        {{"loja", "--x=1"}, 2, "opção desconhecida: --x", "Forte#1\n"},
        {{"-demo", "loja"}, 2, "opção desconhecida: -demo", "Forte#1\n"},
        {{"--help", "--bogus"}, 2, "opção desconhecida: --bogus"},
        {{"loja", "-x"}, 2, "opção desconhecida: -x"},
        {{"loja", "--from-mdb"}, 2, "falta o valor da opção --from-mdb"},
        {{"--from-mdb", "--demo", "loja"}, 2, "falta o valor da opção --from-mdb", "Forte#1\n"},
        {{"--from-mdb=", "loja"}, 2, "falta o valor da opção --from-mdb", "Forte#1\n"},
        {{}, 2, "falta a PASTA"},
        {{"--demo"}, 2, "falta a PASTA"},
        {{"loja", "Forte#1", "outra"}, 2, "argumento não esperado: outra"},
        {{"loja"}, 1, "a senha do usuário SUPERVISOR não pode ser vazia", "\n"},
        {{"--from-mdb", em("nenhuma"), "loja", "Forte#1"}, 1, "a pasta " + em("nenhuma") + " (--from-mdb) não existe"},
        {{em("arquivo"), "Forte#1"}, 1, em("arquivo") + " existe e não é uma pasta"},
        {{fechada, "Forte#1"}, 1, "não é possível gravar na pasta " + fechada},
        {{fechada + "/loja", "Forte#1"}, 1, "não foi possível criar a pasta " + fechada + "/loja"},
        // The work fails after the folder is laid down: a folder it created
        // goes, an empty one it found stays empty.
        {{"--from-mdb", em("mdb"), "dados/loja", "Forte#1"}, 1, {}},
        {{"--from-mdb", em("mdb"), em("vazia"), "Forte#1"}, 1, {}},
        // "--" ends the options: a folder whose name starts with "-".
        {{"--", "-loja", "Forte#1"}, 0, {}, {}, "-loja/contas.db"},
    };
    const QStringList antes = arvore(fora.path());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir trabalho;
        const Saida s = roda(binario("orvalta-initdata"), c.argumentos, trabalho.path(), c.entrada, sem_tela());
        confere(QStringLiteral("orvalta-initdata"), s, c);
        if (c.cria.isEmpty())
            EXPECT_EQ(arvore(trabalho.path()), QStringList());
        else
            EXPECT_TRUE(QFileInfo::exists(trabalho.filePath(c.cria)));
        EXPECT_EQ(arvore(fora.path()), antes);
    }
    QFile::setPermissions(fora.filePath(QStringLiteral("fechada")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(LinhaComando, InitdataLaysDownAFolderFromThePasswordOnStandardInput) {
    const QString programa = binario("orvalta-initdata");
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("dados/loja1"));

    QProcess p;
    p.start(programa, {pasta});
    p.write("Forte#123\r\n");
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/contas.db")));
    db::Connection c = db::Connection::open(pasta + QStringLiteral("/contas.db"), false);
    const QString senha = c.scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 'SUPERVISOR'")).toString();
    EXPECT_TRUE(core::confere_senha(QStringLiteral("Forte#123"), senha));
    EXPECT_TRUE(c.tableExists(QStringLiteral("supervisor_nota")));
    c.close();
    db::Connection::closeAll();
}

TEST(LinhaComando, ScriptsRefuseUnknownArgumentsBeforeDoingAnything) {
    const QString fonte = qEnvironmentVariable("ORVALTA_SOURCE_DIR");
    ASSERT_FALSE(fonte.isEmpty());
    struct CasoScript {
        const char* script;
        Caso caso;
    };
    const CasoScript casos[] = {
        {"demo", {{"--help"}, 0, {}}},
        {"demo", {{"--bogus"}, 2, "opção desconhecida: --bogus"}},
        {"demo", {{"-h", "dados"}, 2, "argumento não esperado: dados"}},
        {"test", {{"-h"}, 0, {}}},
        {"test", {{"--bogus"}, 2, "opção desconhecida: --bogus"}},
        {"install-deps", {{"--help"}, 0, {}}},
        {"install-deps", {{"-x"}, 2, "opção desconhecida: -x"}},
        {"build", {{"--help", "-DORVALTA_UNITY=OFF"}, 0, {}}},
        {"build", {{"--bogus"}, 2, "opção desconhecida: --bogus"}},
        {"build", {{"-D"}, 2, "falta o valor da opção -D (VAR=VALOR)"}},
        {"build", {{"-D", "--bogus"}, 2, "falta o valor da opção -D (VAR=VALOR)"}},
        {"build", {{"-DORVALTA_UNITY"}, 2, "a opção -DORVALTA_UNITY pede um valor: -DVAR=VALOR"}},
        {"build", {{"Release"}, 2, "argumento não esperado: Release"}},
    };
    for (const CasoScript& c : casos) {
        SCOPED_TRACE((QLatin1String(c.script) + QLatin1Char(' ') + c.caso.argumentos.join(QLatin1Char(' '))).toStdString());
        QTemporaryDir trabalho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ORVALTA_BUILD_DIR"), trabalho.filePath(QStringLiteral("build")));
        ambiente.insert(QStringLiteral("ORVALTA_DATA_DIR"), trabalho.filePath(QStringLiteral("dados")));
        const QString script = fonte + QStringLiteral("/scripts/") + QLatin1String(c.script);
        confere(QStringLiteral("scripts/") + QLatin1String(c.script), roda(script, c.caso.argumentos, trabalho.path(), {}, ambiente),
                c.caso);
        EXPECT_EQ(arvore(trabalho.path()), QStringList());
    }
}
