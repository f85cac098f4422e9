// The program's one end, reached from a real signal and from a fatal
// database error: each open window closes as closing it does (the agenda's
// month window stores its changes; its confirmed event is stored already)
// before the connections close and the process would end.
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>
#include <csignal>
#include <stdexcept>
#include <utility>
#include <unistd.h>

#include "core/aplicacao.h"
#include "core/banco.h"
#include "core/estado.h"
#include "office/agenda.h"
#include "office/frm.h"
#include "office/janela_evento.h"
#include "platform/desktop/desktop.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "shell/encerramento.h"
#include "shell_fixture.h"
#include "support/pessoa.h"

namespace {

using namespace orv;

class EncerramentoTest : public test::ShellTest {
protected:
    void reabre() {
        g().conexao = db::Connection::open(g().caminho_banco, false);
        g().conexao_aux = g().conexao;
    }
    // The agenda's month window open, and a new event typed into its "Novo"
    // window and confirmed there, as a person does.
    void digita_evento(const QString& titulo) {
        desktop::setDesktop(&desktop_teste);
        g().agenda_inicio = QStringLiteral("Sim");
        office::inicia_agenda();
        g().agenda_inicio = QStringLiteral("Não");
        ui::Forms::show(QStringLiteral("frm"));
        auto* mes = qobject_cast<office::frm*>(ui::Forms::find(QStringLiteral("frm")));
        ASSERT_NE(mes, nullptr);
        test::dialogs().onModal[QStringLiteral("fNewMODULO")] = [titulo](QWidget* w) {
            auto* novo = qobject_cast<office::fNewMODULO*>(w);
            test::digita(novo->txtTitle, titulo, test::Depois::Fica);
            test::digita(novo->txtDes, QStringLiteral("pauta"), test::Depois::Fica);
            test::clica(novo->cmdNext);
            return 0;
        };
        mes->mnuNew->trigger();
        // Stored when confirmed: the end below stores it no second time.
        ASSERT_EQ(eventos_gravados().filter(titulo).size(), 1);
    }
    // The end took place: recorded with `codigo`, the agenda closed having
    // stored `evento`, the connections closed.
    void confere_fim(int codigo, const QString& evento) {
        EXPECT_EQ(encerramentos, std::vector<int>{codigo});
        EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frm")));
        EXPECT_FALSE(g().conexao.isOpen());
        EXPECT_FALSE(g().conexao_aux.isOpen());
        EXPECT_EQ(eventos_gravados().filter(evento).size(), 1) << eventos_gravados().join(',').toStdString();
        encerramentos.clear();
    }
};

// TERM (a shutdown), HUP (the terminal or the session gone) and INT, sent
// to the process as the system sends them: the end runs on the event loop.
TEST_F(EncerramentoTest, SinalPassaPeloFimDoPrograma) {
    const shell::Encerramento encerramento;
    const std::pair<int, const char*> casos[] = {{SIGTERM, "Estoque"}, {SIGHUP, "Visita"}, {SIGINT, "Cobranca"}};
    for (const auto& [sinal, evento] : casos) {
        SCOPED_TRACE(sinal);
        reabre();
        digita_evento(QString::fromUtf8(evento));
        ASSERT_EQ(::kill(::getpid(), sinal), 0);
        EXPECT_TRUE(QTest::qWaitFor([this] { return !encerramentos.empty(); }, 5000));
        confere_fim(128 + sinal, QString::fromUtf8(evento));
    }
}

// A database error that leaves the program without its data (a combo's
// list that cannot be read, contas.db that is no database, as after a
// restore) ends it through the same end.
TEST_F(EncerramentoTest, ErroFatalDoBancoFechaAsJanelasAntes) {
    const shell::Encerramento encerramento;
    abre_agenda_com_evento(QStringLiteral("Reunião"));
    QComboBox combo;
    EXPECT_FALSE(core::preenche_combo(&combo, QStringLiteral("tabela_que_nao_existe"), QStringLiteral("coluna")));
    confere_fim(1, QStringLiteral("Reunião"));

    reabre();
    abre_agenda_com_evento(QStringLiteral("Balanço"));
    QTemporaryDir estragada;
    ASSERT_TRUE(estragada.isValid());
    QFile contas(QDir(estragada.path()).filePath(QStringLiteral("contas.db")));
    ASSERT_TRUE(contas.open(QIODevice::WriteOnly));
    contas.write(QByteArray(4096, 'x'));
    contas.close();
    const QString atual = QDir::currentPath();
    QDir::setCurrent(estragada.path());
    EXPECT_FALSE(core::abre_banco());
    QDir::setCurrent(atual);
    confere_fim(1, QStringLiteral("Balanço"));
}

// The Qt dialogs with each message box answered "OK" at once, kept and, in
// a second process, written to the standard error: a modal window waits in
// its own event loop, as on screen.
class DialogosComLaco : public ui::QtDialogs {
public:
    std::vector<QString> mensagens;
    bool escreve = false;
    int msgBox(const QString& texto, int, const QString&) override {
        mensagens.push_back(texto);
        if (escreve) std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
        return ui::vbOK;
    }
};

// A modal window whose button's handler meets an exception nobody catches.
class JanelaModalQueFalha : public ui::Form {
    Q_OBJECT
public:
    JanelaModalQueFalha() : ui::Form(QStringLiteral("JanelaModalQueFalha")) {
        Command1 = new QPushButton(QStringLiteral("Gravar"), this);
        Command1->setObjectName(QStringLiteral("Command1"));
        (new QVBoxLayout(this))->addWidget(Command1);
        connect(Command1, &QPushButton::clicked, this, [] { throw std::runtime_error("campo lido pela metade"); });
    }
    QPushButton* Command1;
};

// The window opened modally by an event of the event loop (as a click on
// another window opens it), its button clicked from inside its own loop;
// the opener notes whether its modal show came back and whether anything
// reached it.
struct AberturaModal {
    bool voltou = false;
    bool apanhada = false;
};
void abre_modal_que_falha(AberturaModal& a) {
    QTimer::singleShot(0, [&a] {
        auto* janela = new JanelaModalQueFalha;
        ASSERT_EQ(ui::Forms::load(janela), janela);
        QTimer::singleShot(0, janela, [janela] { test::clica(janela->Command1); });
        try {
            janela->Show(true);
            a.voltou = true;
        } catch (...) {
            a.apanhada = true;
        }
    });
}

QString mensagem_sem_dono(const char* descricao) {
    return QString::fromUtf8(core::kAntesExcecaoSemDono) + QString::fromUtf8(descricao) +
           QString::fromUtf8(core::kDepoisExcecaoSemDono);
}

// An exception no handler caught (thrown by a timer's work on the event
// loop, as a click's or a key's would be) no longer aborts the process past
// the closing steps: the error is shown with the end announced, the agenda
// stores its event, the connections close and the program ends with 1.
TEST_F(EncerramentoTest, ExcecaoQueNinguemTratouPassaPeloFim) {
    const shell::Encerramento encerramento;
    digita_evento(QStringLiteral("Auditoria"));
    test::dialogs().clear();
    QTimer::singleShot(0, [] { throw std::runtime_error("índice fora da lista"); });
    EXPECT_TRUE(QTest::qWaitFor([this] { return !encerramentos.empty(); }, 5000));
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].text, mensagem_sem_dono("índice fora da lista"));
    confere_fim(1, QStringLiteral("Auditoria"));
}

// One met by a modal window's handler, inside the window's own event loop,
// ends there the same way: it is not thrown back through Qt's nested loop
// to the opener, whose modal show comes back once the closing steps closed
// the window.
TEST_F(EncerramentoTest, ExcecaoDentroDaJanelaModalPassaPeloFim) {
    const shell::Encerramento encerramento;
    digita_evento(QStringLiteral("Inventario"));
    DialogosComLaco dialogos;
    ui::setDialogs(&dialogos);
    const auto volta = qScopeGuard([] { ui::setDialogs(&test::dialogs()); });
    AberturaModal abertura;
    abre_modal_que_falha(abertura);
    EXPECT_TRUE(QTest::qWaitFor([&abertura] { return abertura.voltou || abertura.apanhada; }, 5000));
    EXPECT_TRUE(abertura.voltou);
    EXPECT_FALSE(abertura.apanhada);
    EXPECT_EQ(dialogos.mensagens, std::vector<QString>{mensagem_sem_dono("campo lido pela metade")});
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("JanelaModalQueFalha")));
    confere_fim(1, QStringLiteral("Inventario"));
}

// The second process of the test below, as the program runs: the process's
// own end (no hook), a window with a closing step, an exception no handler
// catches, on the event loop or inside a modal window's own loop
// (ORVALTA_TESTE_FIM_MODAL).
TEST(UmSoFim, ProcessoComExcecaoSemDono) {
    const QString arquivo = qEnvironmentVariable("ORVALTA_TESTE_FIM");
    if (arquivo.isEmpty()) GTEST_SKIP() << "run as a second process by ExcecaoSemDonoTerminaDepoisDosPassos";
    core::define_fim_do_processo({});
    const shell::Encerramento encerramento;
    static DialogosComLaco dialogos;
    dialogos.escreve = true;
    ui::setDialogs(&dialogos);
    ASSERT_NE(ui::Forms::load(new test::JanelaQueAnota(arquivo)), nullptr);
    static AberturaModal abertura;
    if (qEnvironmentVariableIsSet("ORVALTA_TESTE_FIM_MODAL"))
        abre_modal_que_falha(abertura);
    else
        QTimer::singleShot(0, [] { throw std::runtime_error("índice fora da lista"); });
    QTest::qWait(10000);
    _exit(99);   // the end did not come
}

// In a process of its own, an exception nobody caught ends the program with
// status 1 after the closing steps (the window's file is there), not with
// the abort's 134 past them, and not with a crash once a modal window's
// loop was left under an exception; the message was shown.
TEST(UmSoFim, ExcecaoSemDonoTerminaDepoisDosPassos) {
    const std::pair<bool, const char*> casos[] = {{false, "índice fora da lista"}, {true, "campo lido pela metade"}};
    for (const auto& [modal, descricao] : casos) {
        SCOPED_TRACE(modal ? "modal" : "event loop");
        QTemporaryDir pasta;
        ASSERT_TRUE(pasta.isValid());
        const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("fechou"));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ORVALTA_TESTE_FIM"), arquivo);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (modal) ambiente.insert(QStringLiteral("ORVALTA_TESTE_FIM_MODAL"), QStringLiteral("1"));
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=UmSoFim.ProcessoComExcecaoSemDono"),
                                                          QStringLiteral("--gtest_catch_exceptions=0")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erros.toStdString();
        EXPECT_EQ(p.exitCode(), 1) << erros.toStdString();
        EXPECT_TRUE(QFileInfo::exists(arquivo)) << "the closing steps ran";
        EXPECT_TRUE(erros.contains(mensagem_sem_dono(descricao))) << erros.toStdString();
    }
}

// Every end goes through the one shut-down (core::encerra_programa): no
// other source ends the process or the event loop. A new road fails here
// with its file and line.
TEST(UmSoFim, NenhumaOutraSaidaDoPrograma) {
    static const QRegularExpression saida(QStringLiteral(
        R"(\b(QCoreApplication|QGuiApplication|QApplication)\s*::\s*(exit|quit)\b|\bqApp\s*->\s*(exit|quit)\b|)"
        R"(\bstd\s*::\s*(exit|quick_exit|_Exit|abort|terminate)\b|(^|[^\w.>:])(exit|_exit|_Exit|quick_exit|abort)\s*\()"));
    // The one shut-down's last step.
    const QString permitido = QStringLiteral("src/core/banco.cpp: std::exit(codigo);");
    const QDir raiz(test::sourceDir());
    QStringList achados;
    QDirIterator it(raiz.filePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << f.fileName().toStdString();
        const QString nome = raiz.relativeFilePath(f.fileName());
        int numero = 0;
        for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            ++numero;
            const QString codigo = linha.left(linha.indexOf(QStringLiteral("//"))).trimmed();
            if (!saida.match(codigo).hasMatch()) continue;
            const QString achado = nome + QStringLiteral(": ") + codigo;
            if (achado != permitido) achados << QStringLiteral("%1:%2: %3").arg(nome).arg(numero).arg(codigo);
        }
    }
    EXPECT_TRUE(achados.isEmpty()) << achados.join(QLatin1Char('\n')).toStdString();
}

} // namespace

#include "test_encerramento.moc"
