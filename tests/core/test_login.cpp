// Start-up and login: the splash, the login window's load (state, colours,
// database password, user list), the login itself, and opening the database.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTimer>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include "support/pessoa.h"
#include "core/banco.h"
#include "core/estacoes.h"
#include "core/estado.h"
#include "core/frmsenha.h"
#include "core/frmsplesch.h"
#include "core/regras/senha.h"
#include "core/regras/usuarios.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using orv::core::frmsenha;
using orv::core::frmsplesch;
using orv::test::dialogs;

namespace {

// A failed ASSERT returns from this helper only, and the calling test goes on. Truncate replaces
// earlier content, and without the Text flag line ends reach the file exactly as given.
void escreve(const QString& caminho, const QByteArray& conteudo) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

// Fixture for the login tests: requests to end the program are collected in encerramentos instead
// of being carried out, and the program folder is set to "/app" under the temporary folder.
class Login : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        core::define_pasta_programa(m_tmp.path() + QStringLiteral("/app"));
        // The handler captures this, so TearDown has to take it away before the fixture is
        // destroyed.
        core::define_encerramento([this](int codigo) { encerramentos.push_back(codigo); });
        // Starts with nobody logged in, so a filled usuario_atual can only come from the test's
        // own login.
        g().usuario_atual.clear();
    }
    void TearDown() override {
        core::define_encerramento({});
        core::define_pasta_programa({});
        DataFolderTest::TearDown();
    }
    // Stores senha exactly as given, without hashing. That lets callers prepare a hashed password,
    // an old plain one or a null one.
    void criaUsuario(const QString& nome, const QVariant& senha) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: criaUsuario");
        g().conexao.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA) VALUES (?, ?)"), {nome, senha});
    }
    QString senhaGravada(const QString& nome) {
        return g().conexao.scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = ?"), {nome}).toString();
    }
    // The messages are cleared before the window is fetched, so what the load itself reports is
    // still in the list afterwards. The result may be null, and callers that go on to use it check
    // for that.
    frmsenha* abre() {
        dialogs().clear();
        return ui::Forms::get<frmsenha>(QStringLiteral("frmsenha"));
    }
    // Types the user and password and presses "Entrar"; answers whether the
    // login window went away (the login succeeded).
    bool entra(const QString& usuario, const QString& senha) {
        frmsenha* f = abre();
        if (!f) return false;
        f->CMBUSUARIO->setEditText(usuario);
        f->txtsenha->setText(senha);
        f->asFlatCommand1->click();
        return ui::Forms::find(QStringLiteral("frmsenha")) == nullptr;
    }
    // Exit codes in the order they were requested; the tests check how many there are, which tells
    // how often the program was asked to end.
    std::vector<int> encerramentos;
};

// Values are split at commas and line ends, and the last one loses eight characters. In the fifth
// case the values are "primeiro", "XXXXXXXXsegundo" and "XXXXXXXXterceiro", which leaves
// "terceiro". A last value of seven characters gives an empty password, not an error.
TEST(SenhaBanco, LastValueOfNconfWithoutItsFirstEightCharacters) {
    struct Caso { const char* conteudo; const char* senha; };
    const Caso casos[] = {
        {"12345678", ""},                          // exactly 8: empty
        {"12345678abcd", "abcd"},                  // 12: the last 4
        {"1234567", ""},
        {"", ""},
        {"primeiro,XXXXXXXXsegundo\r\nXXXXXXXXterceiro\r\n", "terceiro"},
        {"a\r\nb,  XXXXXXXXfim  \r\n", "fim"},     // blanks around a value go
        {"\"XXXXXXXXse,nha\"\r\n", "se,nha"},      // quotes keep a comma
        {"XXXXXXXXfim,\r\n", "fim"},              // a comma ending the line starts no value
        {"XXXXXXXXcaf\xe9\r\n", "café"},           // Windows-1252 text
    };
    for (const auto& c : casos) {
        QTemporaryDir d;
        escreve(d.filePath(QStringLiteral("nconf.vlz")), QByteArray(c.conteudo));
        // The expected text is UTF-8 while the file holds Windows-1252, so the é of "café" is the
        // single byte E9 in the file and two bytes in the table.
        EXPECT_EQ(core::senha_banco(d.path()), QString::fromUtf8(c.senha)) << c.conteudo;
    }
    // A folder without nconf.vlz gives the same empty password as an empty file.
    QTemporaryDir semArquivo;
    EXPECT_EQ(core::senha_banco(semArquivo.path()), QString());
}

TEST_F(Login, LoadSetsTheRunTimeStateAndFillsTheUserList) {
    // MARIA goes in before ANA, so the list checked below can only come out right if it is sorted.
    criaUsuario(QStringLiteral("MARIA"), QStringLiteral("x"));
    criaUsuario(QStringLiteral("ANA"), QStringLiteral("x"));
    escreve(dataPath(QStringLiteral("nconf.vlz")), "XXXXXXXXsegredo\r\n");
    // Emptied so that the title found afterwards must have been set by the load.
    g().titulo_sistema.clear();
    frmsenha* f = abre();
    ASSERT_NE(f, nullptr);
    // The data folder is the current directory, while the program folder is set separately; the
    // load has to keep the two apart.
    const QString pasta = QDir::currentPath();
    EXPECT_EQ(g().caminho_app, m_tmp.path() + QStringLiteral("/app"));
    EXPECT_EQ(g().caminho_dados, pasta);
    EXPECT_EQ(g().caminho_banco, pasta + QStringLiteral("/contas.db"));
    EXPECT_EQ(g().string_conexao,
              QStringLiteral("Provider = SQLite;Data Source = ") + pasta + QStringLiteral("/contas.db; ;Password=segredo;"));
    EXPECT_EQ(g().titulo_sistema, QStringLiteral("Orvaltado"));
    EXPECT_EQ(g().data_hoje, QDate::currentDate());
    EXPECT_TRUE(g().conexao.isOpen());
    EXPECT_TRUE(g().conexao_aux.isOpen());

    EXPECT_EQ(f->caption(), QStringLiteral(".:::Usuário e Senha:::."));
    EXPECT_TRUE(f->asFlatFrame1->isHidden());
    EXPECT_TRUE(f->Timer1->isActive());
    QStringList itens;
    for (int i = 0; i < f->CMBUSUARIO->count(); ++i) itens << f->CMBUSUARIO->itemText(i);
    // The list starts with an empty entry, which stays selected, so the window proposes no user.
    // SUPERVISOR was already in the data folder.
    EXPECT_EQ(itens, (QStringList{"", "ANA", "MARIA", "SUPERVISOR"}));
    EXPECT_EQ(f->CMBUSUARIO->currentText(), QString());
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(encerramentos.empty());
}

// Each line of COLOR.TXT replaces one colour by its position. The cases run one after the other on
// the same theme, so the defaults must also return after a case that changed them.
TEST_F(Login, ColourSettingsFromColorTxt) {
    // Defaults as signed 32-bit colour numbers (system colours negative).
    const qint64 padrao[14] = {0xC3B295, qint32(0x80000008), 0xD2FFFF, 0xA00000, qint32(0x8000000F), 0xFFFFFF,
                               0x90BCD0, 0xF0F8FF, 0x1A8AEA, 0xB2C0C1, qint32(0x8000000D), 0x808080, 0, 0x800000};
    // The fields are listed in the order of the file's lines, so element i belongs to line i + 1.
    // Changing this order breaks the match with padrao.
    auto lidas = [] {
        const auto& e = ui::tema();
        return std::vector<qint64>{e.cor_fundo_mdi, e.cor_texto, e.cor_fundo_foco, e.cor_fonte_foco,
                                   e.cor_fundo_form, e.cor_fundo_texto, e.cor_grade_impar, e.cor_grade_par,
                                   e.cor_grade_titulo, e.cor_grade_fundo, e.cor_borda_texto, e.cor_botao_combo,
                                   e.cor_rotulo, e.cor_rotulo_link};
    };
    // diferentes maps a line index counted from 0 to the colour expected there; an index that is
    // absent must hold its default.
    struct Caso { const char* nome; const char* conteudo; std::map<int, qint64> diferentes; };
    const Caso casos[] = {
        {"sem arquivo", nullptr, {}},
        {"tres linhas", "255\r\n 65280 \r\n-2147483643\r\n", {{0, 255}, {1, 65280}, {2, -2147483643LL}}},
        {"linha com 0", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", {}},
        {"linha 13", "0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n12345\n0\n99\n", {{12, 12345}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes what an earlier case left, since a case with null content must run without the
        // file.
        QFile::remove(appPath(QStringLiteral("COLOR.TXT")));
        if (c.conteudo) escreve(appPath(QStringLiteral("COLOR.TXT")), QByteArray(c.conteudo));
        abre();
        const auto v = lidas();
        for (int i = 0; i < 14; ++i) {
            const auto it = c.diferentes.find(i);
            EXPECT_EQ(v[i], it == c.diferentes.end() ? padrao[i] : it->second) << "linha " << i + 1;
        }
        // The colours are read while the window loads, so it has to go for the next abre to read
        // the new file.
        ui::Forms::unload(QStringLiteral("frmsenha"));
    }
}

// The cases cover a wrong password, one in another case, an empty or unknown user, and a name with
// the password joined to it. Each refusal must give one and the same message, whatever the reason.
TEST_F(Login, WrongPasswordOrEmptyUserIsRefused) {
    const QString hash = core::gera_senha_armazenada(QStringLiteral("certa"));
    criaUsuario(QStringLiteral("MARIA"), hash);
    criaUsuario(QStringLiteral("SEMSENHA"), QVariant());   // null SENHA matches nothing
    struct Caso { const char* usuario; const char* senha; };
    const Caso casos[] = {{"MARIA", "errada"}, {"MARIA", "CERTA"}, {"", "certa"}, {"", ""},
                          {"NINGUEM", "certa"}, {"SEMSENHA", ""}, {"MARIA certa", "certa"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " / " + c.senha);
        EXPECT_FALSE(entra(QString::fromUtf8(c.usuario), QString::fromUtf8(c.senha)));
        // abre empties the list on each attempt, so exactly one message belongs to this case.
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].text, QStringLiteral("Senha inválida."));
        EXPECT_EQ(dialogs().messages[0].style, ui::vbOKOnly | ui::vbExclamation);
        EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("Orvaltado"));
        auto* f = qobject_cast<frmsenha*>(ui::Forms::find(QStringLiteral("frmsenha")));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->txtsenha->text(), QString::fromUtf8(c.senha));   // the password box keeps its text
        EXPECT_TRUE(g().usuario_atual.isEmpty());
    }
    // The refused attempts must not have rewritten the stored password.
    EXPECT_EQ(senhaGravada(QStringLiteral("MARIA")), hash);
}

// The name is looked up without regard to case, but usuario_atual takes the text of the box:
// "maria" stays "maria" although the row says MARIA.
TEST_F(Login, UserNameKeepsTheCaseAsTyped) {
    criaUsuario(QStringLiteral("MARIA"), core::gera_senha_armazenada(QStringLiteral("s3nha")));
    EXPECT_TRUE(entra(QStringLiteral("maria"), QStringLiteral("s3nha")));
    EXPECT_EQ(g().usuario_atual, QStringLiteral("maria"));
    EXPECT_TRUE(dialogs().messages.empty());
}

// The user box typed key by key (completion from the list at work), the
// password as typed; a user who logs in reaches his work tables.
TEST_F(Login, TypedNamesAndPasswords) {
    // Unlike the fixture's criaUsuario, cria_usuario takes the plain password and goes through the
    // program's own rules for a new user.
    for (const char* nome : {"MARIA", "JOÃO", "ANA"}) {
        core::DadosUsuario d;
        d.nome = QString::fromUtf8(nome);
        d.senha = QStringLiteral("s3nha");
        ASSERT_TRUE(core::cria_usuario(g().conexao, d).has_value());
    }
    // Stored trimmed by the own password change.
    std::optional<db::LinhaLida> ana = core::le_senha_usuario(g().conexao, QStringLiteral("ANA"));
    // altera_senha takes the row just read, and dereferencing an empty optional would be
    // undefined, so the test stops here if ANA was not found.
    ASSERT_TRUE(ana.has_value());
    ASSERT_TRUE(core::altera_senha(g().conexao, *ana, QStringLiteral("  com brancos ")));

    // caixa is the text expected in the box after typing; when null, the box must hold just what
    // was typed.
    struct Caso { const char* digitado; const char* senha; bool entra; const char* caixa = nullptr; };
    // Typing "mar" finds MARIA and gains only the missing "IA", so the box reads "marIA" and the
    // login goes on under that spelling. For ANA, blanks at the ends of the password do not
    // matter, but two blanks in the middle instead of one are refused.
    const Caso casos[] = {
        {"maria", "s3nha", true},            // completion must not turn it into "MARIA"
        {"mAria", "s3nha", true},
        {"MARIA", "s3nha", true},
        {"mar", "s3nha", true, "marIA"},     // completion adds the rest, the typed part as typed
        {"joão", "s3nha", true},             // accented letters in any case
        {"JoÃo", "s3nha", true},
        {"ana", "  com brancos ", true},     // typed as it was typed in the password window
        {"ana", "com brancos", true},
        {"ana", "com  brancos", false},
        {"joao", "s3nha", false},            // another name
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.digitado) + " / " + k.senha);
        const QString nome = QString::fromUtf8(k.caixa ? k.caixa : k.digitado);
        g().usuario_atual.clear();
        frmsenha* f = abre();
        ASSERT_NE(f, nullptr);
        f->show();
        QLineEdit* caixa = f->CMBUSUARIO->lineEdit();
        caixa->setFocus();
        for (const QChar ch : QString::fromUtf8(k.digitado)) {
            // The event carries the character as text with key code 0, which is enough for the
            // line edit to insert it. Setting the whole text at once would skip the typing that
            // completion reacts to.
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(caixa, &tecla);
        }
        // Checked before the click, while the window still exists.
        EXPECT_EQ(f->CMBUSUARIO->currentText(), nome);
        f->txtsenha->setText(QString::fromUtf8(k.senha));
        f->asFlatCommand1->click();
        const bool entrou = ui::Forms::find(QStringLiteral("frmsenha")) == nullptr;
        EXPECT_EQ(entrou, k.entra);
        if (entrou) {
            EXPECT_EQ(g().usuario_atual, nome);
            // The tables are looked up under the name as typed, so "mAria" must lead to existing
            // work tables just as "MARIA" does.
            for (const QString& t : core::tabelas_trabalho(g().conexao, g().usuario_atual))
                EXPECT_TRUE(g().conexao.tableExists(t)) << t.toStdString();
            // A login that succeeds leaves the main window open, a refused one the login window.
            // Each branch unloads its own, so the next case starts afresh.
            ui::Forms::unload(QStringLiteral("MDIForm1"));
        } else {
            EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("Senha inválida."));
            ui::Forms::unload(QStringLiteral("frmsenha"));
        }
    }
}

// A password stored as plain text is accepted once as it stands, and that login replaces it with a
// hash. The same password must then pass against the hash, and a refused attempt must not trigger
// the replacement.
TEST_F(Login, LegacyPlainPasswordIsReplacedByItsHash) {
    criaUsuario(QStringLiteral("JOSE"), QStringLiteral("antiga"));
    EXPECT_FALSE(entra(QStringLiteral("JOSE"), QStringLiteral("ANTIGA")));
    EXPECT_EQ(senhaGravada(QStringLiteral("JOSE")), QStringLiteral("antiga"));   // a failed login changes nothing
    ui::Forms::unload(QStringLiteral("frmsenha"));

    EXPECT_TRUE(entra(QStringLiteral("JOSE"), QStringLiteral("antiga")));
    const QString gravada = senhaGravada(QStringLiteral("JOSE"));
    EXPECT_TRUE(gravada.startsWith(QLatin1String(core::kPrefixoSenha)));
    EXPECT_TRUE(core::confere_senha(QStringLiteral("antiga"), gravada));

    g().usuario_atual.clear();
    EXPECT_TRUE(entra(QStringLiteral("JOSE"), QStringLiteral("antiga")));   // still valid next time
    // If the stored text were still compared directly, the hash itself would pass as a password;
    // this shows that the plain comparison no longer applies.
    EXPECT_FALSE(entra(QStringLiteral("JOSE"), gravada));                   // the hash typed back is not it
}

// Enter in the user box moves on to the password; Enter in the password
// logs in as "Entrar" does: a wrong password is refused with its message
// and the window stays, the right one closes it.
TEST_F(Login, EnterMovesToThePasswordAndLogsInFromIt) {
    struct Caso { QString senha; bool entra; };
    // The wrong password goes first because its window stays open and the second round carries on
    // with it.
    for (const Caso& c : {Caso{QStringLiteral("errada"), false}, Caso{QString::fromLatin1(kSupervisorPassword), true}}) {
        SCOPED_TRACE(c.senha.toStdString());
        frmsenha* f = abre();
        ASSERT_NE(f, nullptr);
        f->show();
        f->activateWindow();
        // Qt gives keyboard focus only inside the active window, so the window is made active and
        // the events are processed before the first Enter is sent.
        QApplication::setActiveWindow(f);
        f->CMBUSUARIO->setEditText(QStringLiteral("SUPERVISOR"));
        f->CMBUSUARIO->setFocus();
        QCoreApplication::processEvents();
        test::tecla(f, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), f->txtsenha);
        // The first Enter must only move the focus; a login attempt from the user box would
        // already show here or as a message.
        EXPECT_TRUE(g().usuario_atual.isEmpty());
        f->txtsenha->setText(c.senha);
        test::tecla(f, Qt::Key_Return);
        EXPECT_EQ(ui::Forms::isOpen(QStringLiteral("frmsenha")), !c.entra);
        EXPECT_EQ(g().usuario_atual, c.entra ? QStringLiteral("SUPERVISOR") : QString());
        EXPECT_EQ(dialogs().lastMessage(), c.entra ? QString() : QStringLiteral("Senha inválida."));
    }
}

// One user on one workstation at a time: the documents being typed live in
// the user's work tables. Another workstation (a second process) holding
// its mark as CAIXA2 refuses CAIXA2's login here, typed in any case, naming
// that workstation; this program's own mark then names nobody. Once that
// workstation is killed (a crash: no closing steps, its mark left behind)
// the login goes through and the own mark names the user for the others.
TEST_F(Login, UsuarioJaTrabalhandoEmOutraEstacaoEhRecusado) {
    criaUsuario(QStringLiteral("CAIXA2"), core::gera_senha_armazenada(QStringLiteral("s3nha")));
    const QString pasta = QDir::currentPath();
    // The program's one presence object, which the login uses too. It enters without a user name,
    // so its mark stands for a workstation where nobody has logged in yet.
    core::PresencaEstacao& propria = core::presenca_do_programa();
    ASSERT_TRUE(propria.entra(pasta));
    // Removes the mark on each way out of the test, including a failed ASSERT, so that later tests
    // do not find this station open.
    const auto sai = qScopeGuard([&propria] { propria.sai(); });

    // The pipe tells the parent when the child's mark is in place: the child writes one byte after
    // entering, and the read below waits for it. Without this the login could run before the mark
    // exists.
    int par[2];
    ASSERT_EQ(::pipe(par), 0);
    const pid_t outra = fork();
    if (outra == 0) {
        core::PresencaEstacao p;
        // _exit ends the child at once, without running the exit handlers and test runner copied
        // from the parent by fork.
        if (!p.entra(pasta, QStringLiteral("CAIXA2")) || ::write(par[1], "x", 1) != 1) _exit(2);
        // The child must stay alive to hold its mark. pause returns after a handled signal, hence
        // the loop.
        for (;;) ::pause();
    }
    char pronto = 0;
    ASSERT_EQ(::read(par[0], &pronto, 1), 1);
    ::close(par[0]);
    ::close(par[1]);
    // Makes sure the child does not outlive the test when an ASSERT returns early; waitpid
    // collects it so that no zombie remains.
    const auto mata = qScopeGuard([outra] {
        ::kill(outra, SIGKILL);
        ::waitpid(outra, nullptr, 0);
    });

    EXPECT_FALSE(entra(QStringLiteral("caixa2"), QStringLiteral("s3nha")));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    const QString recusa = dialogs().messages[0].text;
    // Only the start is compared, as the time after "desde" changes from run to run. The message
    // gives the name as CAIXA2 although "caixa2" was typed.
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("O usuário CAIXA2 já está trabalhando no sistema em outra estação:\n"
                                                 "CAIXA2 na estação %1 (desde ")
                                      .arg(QSysInfo::machineHostName())))
        << recusa.toStdString();
    EXPECT_EQ(dialogs().messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_TRUE(g().usuario_atual.isEmpty());
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmsenha")));
    // Collects the user of each open station and sorts them, since the order in which the marks
    // are found does not matter here.
    const auto usuarios_vistos = [&pasta] {
        QStringList r;
        for (const core::EstacaoAberta& e : core::estacoes_abertas(pasta, QString())) r << e.usuario;
        r.sort();
        return r;
    };
    // Two stations are open: this program, still without a user, and the child as CAIXA2. The
    // refused login must not have put a name on the own mark.
    EXPECT_EQ(usuarios_vistos(), (QStringList{QString(), QStringLiteral("CAIXA2")}));
    ui::Forms::unload(QStringLiteral("frmsenha"));

    ::kill(outra, SIGKILL);
    ::waitpid(outra, nullptr, 0);
    EXPECT_TRUE(entra(QStringLiteral("caixa2"), QStringLiteral("s3nha")));
    EXPECT_EQ(g().usuario_atual, QStringLiteral("caixa2"));
    // The single entry is now this program's own: the killed station no longer counts, and the
    // mark says CAIXA2 while usuario_atual keeps "caixa2".
    EXPECT_EQ(usuarios_vistos(), QStringList{QStringLiteral("CAIXA2")});
}

// The load opens two connections, and leaving through this button must close both, not just the
// main one.
TEST_F(Login, SairClosesBothConnections) {
    frmsenha* f = abre();
    ASSERT_TRUE(g().conexao.isOpen());
    f->asFlatCommand2->click();
    EXPECT_FALSE(g().conexao.isOpen());
    EXPECT_FALSE(g().conexao_aux.isOpen());
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmsenha")));
}

TEST_F(Login, VersionPanelAndAnimation) {
    frmsenha* f = abre();
    f->asImageCommand1->click();
    // isHidden tells whether the widget itself was hidden, while isVisible would also depend on
    // its window being on screen.
    EXPECT_FALSE(f->asFlatFrame1->isHidden());
    // The panel takes the login's place; closing it brings the login back.
    EXPECT_TRUE(f->txtsenha->isHidden() && f->asFlatCommand1->isHidden());
    f->asImageCommand2->click();
    EXPECT_TRUE(f->asFlatFrame1->isHidden());
    EXPECT_FALSE(f->CMBUSUARIO->isHidden() || f->txtsenha->isHidden() || f->asFlatCommand1->isHidden() ||
                 f->asFlatCommand2->isHidden());

    // The running timer may have ticked already (any wait for events since
    // the load); the ticks below start from the state the load leaves.
    f->Timer1->stop();
    f->anima = 0;
    for (QLabel* c : f->cha) c->hide();
    // Builds a number from the visible pictures, so that two at once also fail: pictures 1 and 3
    // together give 13, which is no expected value.
    auto visivel = [f] {
        int v = 0;
        for (int i = 0; i < 5; ++i)
            if (!f->cha[i]->isHidden()) v = v * 10 + i + 1;
        return v;   // 0: none; otherwise the one visible picture
    };
    // Tick -> the picture shown after it, over the first two cycles.
    std::map<int, int> esperado = {{24, 0}, {25, 1}, {26, 1}, {27, 2}, {29, 3}, {31, 4}, {33, 5}, {37, 5},
                                   {38, 1}, {62, 1}, {63, 2}, {65, 3}, {67, 4}, {69, 5}, {71, 1}, {75, 1}, {76, 1}};
    // The handler is called directly, which makes the sequence independent of real time. Picture 1
    // appears at tick 25, 2 at 27, and 5 is there from 33 to 37. Picture 1 is back at 38 and holds
    // until 62, then 2 follows at 63.
    for (int tique = 1; tique <= 76; ++tique) {
        f->Timer1_Timer();
        // count asks without inserting; indexing the map for an unlisted tick would add an entry
        // with 0.
        if (esperado.count(tique)) { EXPECT_EQ(visivel(), esperado[tique]) << "tique " << tique; }
    }
    // Moving over a picture shows Label4 in place of l1 and l2, and moving over the form itself
    // swaps them back.
    f->cha_MouseMove();
    EXPECT_FALSE(f->Label4->isHidden());
    EXPECT_TRUE(f->l1->isHidden() && f->l2->isHidden());
    f->Form_MouseMove();
    EXPECT_TRUE(f->Label4->isHidden());
    EXPECT_FALSE(f->l1->isHidden() || f->l2->isHidden());
}

TEST_F(Login, SplashOpensTheLoginAfter22TicksOrAtOnceOnAClick) {
    ui::Forms::show(QStringLiteral("frmsplesch"));
    auto* s = ui::Forms::get<frmsplesch>(QStringLiteral("frmsplesch"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->Timer1->isActive());
    s->Timer1->stop();
    s->passo = 0;   // a tick may have come before the stop
    s->ProgressBar1->setValue(0);
    // Stops one tick short of the limit, so that the next call alone must open the login and close
    // the splash.
    for (int i = 1; i <= 21; ++i) s->Timer1_Timer();
    EXPECT_EQ(s->ProgressBar1->value(), 21);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmsenha")));
    s->Timer1_Timer();
    EXPECT_EQ(s->ProgressBar1->value(), 22);
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmsenha")));
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmsplesch")));
    ui::Forms::unload(QStringLiteral("frmsenha"));
    QCoreApplication::processEvents();

    // The first splash has closed, so a new one is fetched and s must not keep the old pointer.
    s = ui::Forms::get<frmsplesch>(QStringLiteral("frmsplesch"));
    s->Show();
    s->Form_Click();
    // The bar still at 0 shows that the click opened the login directly, without running through
    // the ticks.
    EXPECT_EQ(s->ProgressBar1->value(), 0);
    EXPECT_FALSE(s->Timer1->isActive());
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmsenha")));
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmsplesch")));
}

TEST_F(Login, MissingDatabaseShowsTheMessageAndEndsTheProgram) {
    QTemporaryDir vazia;
    // The database is looked for in the current directory, so changing to an empty folder is
    // enough to make it missing.
    QDir::setCurrent(vazia.path());
    EXPECT_FALSE(core::abre_banco());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].text,
              QStringLiteral("Não foi possível abrir o banco de dados. Indique o caminho em que se encontra o "
                             "arquivo do banco de dados."));
    EXPECT_EQ(dialogs().messages[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("Banco de Dados"));
    EXPECT_EQ(encerramentos.size(), 1u);
    EXPECT_FALSE(QFile::exists(vazia.filePath(QStringLiteral("contas.db"))));   // never created

    // A file that is not a database fails the same way, from the login's load.
    escreve(vazia.filePath(QStringLiteral("contas.db")), "isto não é um banco de dados");
    frmsenha* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().saw(QStringLiteral("Não foi possível abrir o banco de dados. Indique o caminho em que se "
                                             "encontra o arquivo do banco de dados.")));
    // The count includes the failure above, so the load asked for the end exactly once more.
    EXPECT_EQ(encerramentos.size(), 2u);
    // The list does not even get its empty entry, because it is filled from the database.
    EXPECT_EQ(f->CMBUSUARIO->count(), 0);
    // Goes back to the fixture's folder before vazia is deleted at the end of the test, or the
    // current directory would no longer exist.
    QDir::setCurrent(m_tmp.path());
}

TEST_F(Login, FillComboErrorsEndTheProgram) {
    QComboBox combo;
    combo.setEditable(true);
    EXPECT_TRUE(core::preenche_combo(&combo, QStringLiteral("Status_Contas"), QStringLiteral("Descricao")));
    // Seven delivered status rows plus the empty entry at the top.
    EXPECT_EQ(combo.count(), 8);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QString());

    {
        const orv::db::EscopoDeTeste fixture("fixture: uma tabela só do teste");
        g().conexao.execute(QStringLiteral("CREATE TABLE vazia (nome TEXT)"));
    }
    // Neither an empty text nor a null becomes an item, so only the leading empty entry is left
    // below. The count of 1 also shows that the seven earlier items were cleared.
    g().conexao.execute(QStringLiteral("INSERT INTO vazia VALUES (''), (NULL)"));
    EXPECT_TRUE(core::preenche_combo(&combo, QStringLiteral("vazia"), QStringLiteral("nome")));
    EXPECT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.currentIndex(), -1);

    EXPECT_FALSE(core::preenche_combo(&combo, QStringLiteral("nao_existe"), QStringLiteral("nome")));
    // The whole text is taken as a table name and fails like an unknown one; the last check of the
    // test confirms that the second statement did not run.
    EXPECT_FALSE(core::preenche_combo(&combo, QStringLiteral("vazia; DROP TABLE USUARIO"), QStringLiteral("nome")));
    // One message for each of the two failed calls; the calls that succeeded added none.
    ASSERT_EQ(dialogs().messages.size(), 2u);
    EXPECT_EQ(dialogs().messages[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_FALSE(dialogs().messages[0].text.isEmpty());
    EXPECT_EQ(encerramentos.size(), 2u);
    EXPECT_TRUE(g().conexao.tableExists(QStringLiteral("USUARIO")));
}

} // namespace
