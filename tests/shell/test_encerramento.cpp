// The program's one end, reached from a real signal and from a fatal
// database error: each open window closes as closing it does (the agenda's
// month window stores its changes; its confirmed event is stored already)
// before the connections close and the process would end.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <utility>
#include <unistd.h>

#include "core/banco.h"
#include "core/estado.h"
#include "office/agenda.h"
#include "office/frm.h"
#include "office/janela_evento.h"
#include "platform/desktop/desktop.h"
#include "platform/db/connection.h"
#include "shell/encerramento.h"
#include "shell_fixture.h"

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
            QTest::keyClicks(novo->txtTitle, titulo);
            QTest::keyClicks(novo->txtDes, QStringLiteral("pauta"));
            QTest::mouseClick(novo->cmdNext, Qt::LeftButton);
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

} // namespace
