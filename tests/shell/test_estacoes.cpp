// A restore and the workstations that have the data folder open: each
// running program's mark, the restore refused under another workstation
// (a second process), and the restoring workstation's own windows and
// message alert.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include "carga.h"
#include "core/estado.h"
#include "core/mensagens.h"
#include "office/regras/mensagens.h"
#include "platform/db/connection.h"
#include "settings/regras/preferencias.h"
#include "shell/copia.h"
#include "shell/copia_seguranca.h"
#include "shell/travas_pasta.h"
#include "shell_fixture.h"
#include "platform/db/donos.h"

namespace {

using namespace orv;
using orv::shell::EstacaoAberta;
using orv::shell::PresencaEstacao;

QStringList usuarios(const QList<EstacaoAberta>& l) {
    QStringList r;
    for (const EstacaoAberta& e : l) r << e.usuario;
    return r;
}

// A mark as a program on another machine (or a program killed before it
// wrote anything) leaves it, with no lock held, renewed `minutos` ago.
QString marca_sem_trava(const QString& pasta, const QString& nome, const QByteArray& texto, int minutos) {
    const QString caminho = QDir(pasta).filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutos), QFileDevice::FileModificationTime));
    f.close();
    return caminho;
}

// Which marks count as an open workstation: held ones, the own one left
// out; a dead one of this machine, an empty one left long ago and one of
// another machine not renewed for five minutes are removed; a fresh one of
// another machine (its lock may not be seen across the network) counts.
TEST(EstacoesAbertas, SoMarcasDeProgramasVivos) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString p = pasta.path();

    PresencaEstacao propria, caixa2;
    ASSERT_TRUE(propria.entra(p, QStringLiteral("SUPERVISOR")));
    ASSERT_TRUE(caixa2.entra(p));
    caixa2.identifica(QStringLiteral("CAIXA2"));

    const pid_t pid = fork();
    if (pid == 0) {
        PresencaEstacao morta;
        _exit(morta.entra(p, QStringLiteral("MORTA")) ? 0 : 1);   // dies holding it, no end steps
    }
    ASSERT_TRUE(test::carga::espera(pid));

    const QByteArray outra_maquina =
        "orvalta-estacao 1\nmaquina\toutra-maquina\nusuario\tLOJA%1\ndesde\t2026-12-18T08:00:00\n";
    const QString fresca = marca_sem_trava(p, QStringLiteral(".estacao-fresca"), QByteArray(outra_maquina).replace("%1", "1"), 2);
    const QString vencida = marca_sem_trava(p, QStringLiteral(".estacao-vencida"), QByteArray(outra_maquina).replace("%1", "2"), 6);
    const QString nascendo = marca_sem_trava(p, QStringLiteral(".estacao-nascendo"), QByteArray(), 0);
    const QString abandonada = marca_sem_trava(p, QStringLiteral(".estacao-abandonada"), QByteArray(), 2);
    ASSERT_EQ(QDir(p).entryList({QStringLiteral(".estacao-*")}, QDir::Files | QDir::Hidden).size(), 7);

    const QList<EstacaoAberta> abertas = shell::estacoes_abertas(p, propria.arquivo());
    QStringList vistas = usuarios(abertas);
    vistas.sort();
    EXPECT_EQ(vistas, (QStringList{QString(), QStringLiteral("CAIXA2"), QStringLiteral("LOJA1")}));
    for (const EstacaoAberta& e : abertas)
        if (e.usuario == QLatin1String("CAIXA2")) { EXPECT_EQ(e.maquina, QSysInfo::machineHostName()); }
    EXPECT_TRUE(QFileInfo::exists(fresca));
    EXPECT_TRUE(QFileInfo::exists(nascendo));
    EXPECT_FALSE(QFileInfo::exists(vencida));
    EXPECT_FALSE(QFileInfo::exists(abandonada));
    EXPECT_EQ(QDir(p).entryList({QStringLiteral(".estacao-*")}, QDir::Files | QDir::Hidden).size(), 4);

    // The own mark counts for everyone else; a mark taken away is gone.
    EXPECT_EQ(usuarios(shell::estacoes_abertas(p, caixa2.arquivo())).count(QStringLiteral("SUPERVISOR")), 1);
    const QString arquivo_caixa2 = caixa2.arquivo();
    caixa2.sai();
    EXPECT_FALSE(QFileInfo::exists(arquivo_caixa2));
    EXPECT_FALSE(usuarios(shell::estacoes_abertas(p, propria.arquivo())).contains(QStringLiteral("CAIXA2")));
}

class EstacoesTest : public test::ShellTest {
protected:
    void SetUp() override {
        test::ShellTest::SetUp();
        if (!biblioteca_de_copia()) GTEST_SKIP() << "libkastrel.so não construída";
        ASSERT_TRUE(fora.isValid());
        destino = fora.path();
    }
    void restaura() {
        auto* r = ui::Forms::get<shell::Restaura>(QStringLiteral("Restaura"));
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->Dir1->setPath(destino));
        r->cmdConfirmar_Click();
    }
    void faz_copia() { ASSERT_TRUE(shell::faz_copia(destino, dataPath(QString()), g().caminho_app).ok); }
    qint64 contador_balcao() { return settings::le_contador(g().conexao, settings::Contador::Balcao); }

    QTemporaryDir fora;
    QString destino;
};

// Counter sale number 6: the backup holds the counter at 5; another
// workstation (a second process) has the folder open and has reserved sale
// 6. The restore is refused naming it, nothing is replaced, the other
// workstation's sale 6 is the only one and this workstation's next number is
// 7. Once the other workstation has closed, the restore goes through.
TEST_F(EstacoesTest, RestauracaoRecusadaComOutraEstacaoAberta) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: RestauracaoRecusadaComOutraEstacaoAberta");
    settings::eleva_contador(g().conexao, settings::Contador::Balcao, 5);
    faz_copia();

    int para_filho[2], para_pai[2];
    ASSERT_EQ(::pipe(para_filho), 0);
    ASSERT_EQ(::pipe(para_pai), 0);
    const QString pasta = dataPath(QString());
    const QString banco = g().caminho_banco;
    const pid_t caixa2 = fork();
    if (caixa2 == 0) {
        db::Connection::closeAll();
        PresencaEstacao presenca;
        if (!presenca.entra(pasta, QStringLiteral("CAIXA2"))) _exit(2);
        try {
            db::Connection c = db::Connection::open(banco, false);
            const char numero = char(settings::reserva_numero(c, settings::Contador::Balcao));
            if (::write(para_pai[1], &numero, 1) != 1) _exit(3);
            char segue = 0;
            if (::read(para_filho[0], &segue, 1) != 1) _exit(4);
            // The sale is posted under the number the window shows.
            c.execute(QStringLiteral("INSERT INTO MOVIMENTO (movimento, status, PRODUTO, QTDE) VALUES (?, ?, ?, ?)"),
                      {QString::number(int(numero)), QStringLiteral("RETIRADA BALCÃO"), QStringLiteral("CAL01"), -1});
            c.close();
        } catch (...) {
            _exit(5);
        }
        presenca.sai();
        _exit(0);
    }
    char numero = 0;
    ASSERT_EQ(::read(para_pai[0], &numero, 1), 1);
    EXPECT_EQ(numero, 6);

    const shell::ResultadoCopia recusa = shell::restaura_copia(shell::arquivo_copia(destino), dataPath(QString()));
    EXPECT_EQ(recusa.codigo, shell::kEstacoesAbertas);
    EXPECT_TRUE(recusa.erro.contains(QStringLiteral("CAIXA2"))) << recusa.erro.toStdString();
    test::dialogs().clear();
    restaura();
    ASSERT_FALSE(test::dialogs().messages.empty());
    EXPECT_TRUE(test::dialogs().lastMessage().contains(QStringLiteral("CAIXA2 na estação %1").arg(QSysInfo::machineHostName())))
        << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(contador_balcao(), 6);

    ASSERT_EQ(::write(para_filho[1], "x", 1), 1);
    ASSERT_TRUE(test::carga::espera(caixa2));
    for (int fd : {para_filho[0], para_filho[1], para_pai[0], para_pai[1]}) ::close(fd);

    EXPECT_EQ(settings::reserva_numero(g().conexao, settings::Contador::Balcao), 7);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM MOVIMENTO WHERE movimento = '6'")), 1);

    test::dialogs().clear();
    restaura();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Cópia Restaurada com sucesso."));
    EXPECT_EQ(contador_balcao(), 5);
}

// The restoring workstation's other windows close first as closing them
// does: one that refuses stops the restore with nothing replaced; then the
// agenda stores its event, the restore goes through and the restore window
// stays. The message alert then announces a restored-numbered message again.
TEST_F(EstacoesTest, RestauracaoFechaAsOutrasJanelasERetomaOAvisoDeMensagens) {
    faz_copia();
    executa(QStringLiteral("INSERT INTO companhia (Codigo) VALUES ('DEPOIS')"));
    db::Connection msn = office::abre_banco_mensagens(dataPath(QString()));
    office::envia_mensagem(msn, {QStringLiteral("CAIXA2"), QStringLiteral("Oi"), QStringLiteral("1"), QStringLiteral("Normal")},
                           {QStringLiteral("SUPERVISOR")});
    ASSERT_EQ(core::verifica_mensagens(QStringLiteral("SUPERVISOR"), core::aviso_mensagens()), QStringLiteral("Sim"));

    abre_agenda_com_evento(QStringLiteral("Inventário"));
    auto* recusa = ui::Forms::load(new test::JanelaQueRecusa());
    ASSERT_NE(recusa, nullptr);
    test::dialogs().clear();
    restaura();
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM companhia WHERE Codigo = 'DEPOIS'")), 1);

    recusa->recusa = false;
    restaura();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Cópia Restaurada com sucesso."));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM companhia WHERE Codigo = 'DEPOIS'")), 0);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frm")));
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("JanelaQueRecusa")));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("Restaura")));
    EXPECT_EQ(eventos_gravados(), QStringList{QStringLiteral("Inventário")});

    msn = office::abre_banco_mensagens(dataPath(QString()));
    office::envia_mensagem(msn, {QStringLiteral("CAIXA2"), QStringLiteral("De novo"), QStringLiteral("2"), QStringLiteral("Normal")},
                           {QStringLiteral("SUPERVISOR")});
    EXPECT_EQ(core::verifica_mensagens(QStringLiteral("SUPERVISOR"), core::aviso_mensagens()), QStringLiteral("Sim"));
}

} // namespace
