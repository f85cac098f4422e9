#include "shell_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/banco.h"
#include "core/estado.h"
#include "core/permissao.h"
#include "office/agenda.h"
#include "office/regras/agenda_dados.h"
#include "office/regras/agenda_lista.h"
#include "platform/desktop/desktop.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/component/component.h"
#include "shell/menu_principal.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

JanelaFalsa::JanelaFalsa(const QString& nome) : ui::Form(nome) {
    auto campo = [this](const char* n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(n));
        return e;
    };
    auto rotulo = [this](const char* n) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(n));
        return l;
    };
    txtusuario = campo("txtusuario");
    txtsenha = campo("txtsenha");
    txtsenha->setText(QStringLiteral("nao-deve-aparecer"));
    Label1 = rotulo("Label1");
    Label2 = rotulo("Label2");
    Text1_0 = campo("Text1_0");
    Text1_1 = campo("Text1_1");
    lblTexto = rotulo("lblTexto");
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2 = new QWidget(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
}

std::vector<Exibicao>& exibicoes() {
    static std::vector<Exibicao> v;
    return v;
}

namespace {

class JanelaRegistrada : public JanelaFalsa {
public:
    using JanelaFalsa::JanelaFalsa;
    // The entry is made on activation, with the flags read at that moment, so a window activated
    // twice is listed twice.
    void Form_Activate() override {
        exibicoes().push_back({objectName(), isModalShown(), subWindow() != nullptr});
    }
};

} // namespace

void JanelaQueAnota::Form_Unload() {
    QFile f(m_arquivo);
    if (f.open(QIODevice::WriteOnly)) f.write("fechou");
}

void substitui_janela(const QString& nome) {
    // The name is captured by value: the factory runs later, when the caller's string may be gone.
    ui::Forms::registerFactory(nome, [nome] { return new JanelaRegistrada(nome); });
}

void substitui_janelas_do_menu() {
    // These names are never replaced, even when the menu table lists them, so whatever is
    // registered for them stays in use.
    static const QSet<QString> proprias = {QStringLiteral("frmfollowup"), QStringLiteral("frmmenu"),
                                           QStringLiteral("copia"), QStringLiteral("Restaura")};
    QStringList nomes = {QStringLiteral("FRMpreferencia"), QStringLiteral("frmbalcao"), QStringLiteral("frmbalcaoexpr"),
                         QStringLiteral("Frm_Cad_usuario"), QStringLiteral("SenhaUsuario"), QStringLiteral("frmmsnalerta")};
    for (const shell::ComandoMenu& c : shell::comandos_menu())
        if (c.janela) nomes << QString::fromUtf8(c.janela);
    for (const QString& n : nomes)
        if (!proprias.contains(n)) substitui_janela(n);
}

void ShellTest::SetUp() {
    DataFolderTest::SetUp();
    encerramentos.clear();
    // The handler holds `this`, so TearDown has to replace it before the fixture object goes away.
    core::define_encerramento([this](int codigo) { encerramentos.push_back(codigo); });
    substitui_janelas_do_menu();
    exibicoes().clear();
}

void ShellTest::TearDown() {
    ui::cursor_livre();
    DataFolderTest::TearDown();
    // abre_agenda_com_evento installs a pointer to a member of this fixture, which must not
    // outlive it.
    desktop::setDesktop(nullptr);
    core::define_encerramento({});
    exibicoes().clear();
}

void ShellTest::cria_usuario(const QString& nome, std::initializer_list<const char*> direitos,
                             const QVariant& administrador) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: cria_usuario");
    auto& e = g();
    e.conexao.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA, ADMINISTRADOR) VALUES (?, '', ?)"),
                      {nome, administrador});
    // A column name cannot be a bound parameter, so each right is quoted into the statement while
    // the user's name stays bound.
    for (const char* d : direitos)
        e.conexao.execute(QStringLiteral("UPDATE USUARIO SET %1 = -1 WHERE USUARIO = ?")
                              .arg(db::quoteIdentifier(QString::fromLatin1(d))),
                          {nome});
}

bool ShellTest::biblioteca_de_copia() {
    return QFileInfo::exists(QDir(component::libraryFolder()).filePath(QStringLiteral("libkastrel.so")));
}

void ShellTest::entra_como(const QString& nome) {
    g().usuario_atual = nome;
}

void ShellTest::executa(const QString& sql, const QVariantList& params) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: executa");
    g().conexao.execute(sql, params);
}

qint64 ShellTest::conta(const QString& sql, const QVariantList& params) {
    return g().conexao.scalar(sql, params).toLongLong();
}

// The start setting is "Sim" only while inicia_agenda runs. A failed ASSERT here leaves this
// helper alone, and the calling test goes on without the event.
void ShellTest::abre_agenda_com_evento(const QString& titulo) {
    desktop::setDesktop(&desktop_teste);
    g().agenda_inicio = QStringLiteral("Sim");
    office::inicia_agenda();
    g().agenda_inicio = QStringLiteral("Não");
    ui::Forms::show(QStringLiteral("frm"));
    ASSERT_TRUE(ui::Forms::isOpen(QStringLiteral("frm")));
    office::AgendaEvent e = office::EmptyEvent();
    e.Title = titulo;
    e.Once = true;
    e.Day = 5;
    e.Month = 3;
    e.Year = 2026;
    office::AppendEvent(office::agenda(), e);
}

// A file that cannot be opened gives an empty list, the same as a file without titled events.
QStringList ShellTest::eventos_gravados() const {
    QFile f(appPath(QString::fromLatin1(office::kArquivoEventos)));
    QStringList r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const office::AgendaEvent& e : office::GetEvents(f.readAll()))
        if (!e.Title.isEmpty()) r << e.Title;
    return r;
}

} // namespace orv::test
