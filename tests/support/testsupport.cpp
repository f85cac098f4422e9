#include "testsupport.h"
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>
#include "core/estado.h"
#include "core/mensagens.h"
#include "core/regras/instalacao.h"
#include "core/regras/usuarios.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"

namespace orv::test {

static test::ScriptedDialogs* s_dialogs = nullptr;

test::ScriptedDialogs& dialogs() {
    if (!s_dialogs) {
        s_dialogs = new test::ScriptedDialogs();
        ui::setDialogs(s_dialogs);
    }
    return *s_dialogs;
}

QString sourceDir() {
    QString env = qEnvironmentVariable("ORVALTA_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(ORVALTA_SOURCE_DIR) : env;
}

// The session and the hand-over requests a test may leave behind.
static void recomeca() {
    resetEstado();
    if (s_dialogs) s_dialogs->impressao = {};
    core::aviso_mensagens() = {};
}

// The delivered data folder is laid down once per test program, in a
// folder of its own, and copied for each test: laying it down (the schema
// scripts and SUPERVISOR's password hash) costs far more than the copy.
static void copia_pasta(const QString& de, const QString& para) {
    QDir origem(de);
    QDir().mkpath(para);
    for (const QFileInfo& i : origem.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString destino = QDir(para).filePath(i.fileName());
        if (i.isDir()) copia_pasta(i.filePath(), destino);
        else if (!QFile::copy(i.filePath(), destino))
            throw std::runtime_error("não copiou " + i.filePath().toStdString());
    }
}

static void instala_dados_de_teste(const QString& pasta, const char* senha) {
    static QTemporaryDir modelo;
    static bool pronto = false;
    if (!pronto) {
        if (!modelo.isValid()) throw std::runtime_error("sem pasta temporária para o modelo");
        core::instala_dados(modelo.path(), QString::fromLatin1(senha));
        db::Connection::closeAll();
        pronto = true;
    }
    copia_pasta(modelo.path(), pasta);
}

void DataFolderTest::SetUp() {
    ASSERT_TRUE(m_tmp.isValid());
    dialogs().clear();
    recomeca();
    m_oldCwd = QDir::currentPath();
    QDir(m_tmp.path()).mkpath(QStringLiteral("app"));
    instala_dados_de_teste(m_tmp.path(), kSupervisorPassword);
    QDir::setCurrent(m_tmp.path());
    auto& g = sessao();
    g.caminho_dados = m_tmp.path();
    g.caminho_app = m_tmp.path() + QStringLiteral("/app");
    g.caminho_banco = m_tmp.path() + QStringLiteral("/contas.db");
    g.conexao_aux = db::Connection::open(g.caminho_banco, false);
    g.conexao = db::Connection::open(g.caminho_banco, false);
    g.data_hoje = QDate::currentDate();
    g.usuario_atual = QStringLiteral("SUPERVISOR");
}

void DataFolderTest::TearDown() {
    ui::Forms::unloadAll();
    QCoreApplication::processEvents();
    // The windows unloaded are deleted now, not at the next test's first
    // event loop: a main window left for later still held the windows'
    // MDI area while the next test opened its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    recomeca();
    db::Connection::closeAll();
    QDir::setCurrent(m_oldCwd);
}

QString DataFolderTest::dataPath(const QString& name) const { return m_tmp.path() + QLatin1Char('/') + name; }
QString DataFolderTest::appPath(const QString& name) const { return m_tmp.path() + QStringLiteral("/app/") + name; }

JanelaSubstituta::JanelaSubstituta(const QString& name, ui::FormFactory factory)
    : m_name(name), m_before(ui::Forms::factory(name)) {
    ui::Forms::registerFactory(name, std::move(factory));
}

JanelaSubstituta::~JanelaSubstituta() {
    ui::Forms::unload(m_name);
    ui::Forms::registerFactory(m_name, m_before);
}

void entra_como_joao() {
    core::DadosUsuario d;
    d.nome = QStringLiteral("JOÃO");
    d.senha = QStringLiteral("s3nha");
    d.direitos = QList<bool>(core::direitos_usuario().size(), true);
    if (!core::cria_usuario(g().conexao, d)) throw std::runtime_error("user JOÃO not created");
    g().usuario_atual = QStringLiteral("joão");
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace orv::test
