// A restore and the workstations that have the data folder open: each
// running program's mark, the restore refused under another workstation
// (a second process), and the restoring workstation's own windows and
// message alert.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "carga.h"
#include "core/estacoes.h"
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
#include "support/escrita_de_teste.h"

namespace {

using namespace orv;
using orv::core::EstacaoAberta;
using orv::core::PresencaEstacao;

QStringList usuarios(const QList<EstacaoAberta>& l) {
    QStringList r;
    for (const EstacaoAberta& e : l) r << e.usuario;
    r.sort();
    return r;
}

int marcas(const QString& pasta) {
    return int(QDir(pasta).entryList({QStringLiteral(".estacao-*")}, QDir::Files | QDir::Hidden).size());
}

// A mark as a program that ended left it (no lock held), naming `maquina`
// (empty: a program killed before it wrote anything), written now.
QString marca_sem_trava(const QString& pasta, const QString& nome, const QByteArray& maquina) {
    const QString caminho = QDir(pasta).filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    if (!maquina.isEmpty())
        f.write("orvalta-estacao 1\nmaquina\t" + maquina + "\nusuario\tLOJA3\ndesde\t2026-12-18T08:00:00\nfim\n");
    return caminho;
}

// Another workstation, a second process: it takes its mark in `pasta` as
// `usuario` and holds it until it is killed. `maquina` replaces the machine
// its text names ("-": no text at all, as while its program writes it);
// `minutos` puts the file's time that far back (a program busy for that
// long, or one on a machine whose clock runs behind; negative: ahead).
struct OutraEstacao {
    pid_t pid = -1;
    QString arquivo;
    void mata() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~OutraEstacao() { mata(); }
};

void abre_outra_estacao(OutraEstacao& o, const QString& pasta, const QString& usuario, const QByteArray& maquina = {},
                        int minutos = 0) {
    int par[2];
    ASSERT_EQ(::pipe(par), 0);
    o.pid = fork();
    if (o.pid == 0) {
        ::close(par[0]);
        PresencaEstacao p;
        if (!p.entra(pasta, usuario)) _exit(2);
        {
            // Through a descriptor of its own, closed again: the mark's lock
            // stays with the program's.
            QFile f(p.arquivo());
            if (!f.open(QIODevice::ReadWrite)) _exit(3);
            QByteArray t = f.readAll();
            if (maquina == "-") t.clear();
            else if (!maquina.isEmpty()) t.replace("maquina\t" + QSysInfo::machineHostName().toUtf8(), "maquina\t" + maquina);
            if (!f.resize(0) || f.write(t) != t.size()) _exit(4);
            if (minutos != 0 && !f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutos), QFileDevice::FileModificationTime))
                _exit(5);
        }
        const QByteArray nome = QFile::encodeName(p.arquivo()) + '\n';
        if (::write(par[1], nome.constData(), size_t(nome.size())) != ssize_t(nome.size())) _exit(6);
        for (;;) ::pause();
    }
    ::close(par[1]);
    QByteArray nome;
    char c = 0;
    while (::read(par[0], &c, 1) == 1 && c != '\n') nome += c;
    ::close(par[0]);
    ASSERT_FALSE(nome.isEmpty()) << usuario.toStdString();
    o.arquivo = QFile::decodeName(nome);
}

// Which marks count as an open workstation: held ones, whatever their age,
// the clock of their machine or the machine they name, the own one left
// out; one held but not yet written counts too. Marks nobody holds (a
// program that died, of this machine or another, with text or without) are
// removed at once. A mark that vanished is written again by its program;
// a mark taken away is gone.
TEST(EstacoesAbertas, VivasPelaTravaNuncaPelaIdade) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString p = pasta.path();

    PresencaEstacao propria, caixa2;
    ASSERT_TRUE(propria.entra(p, QStringLiteral("SUPERVISOR")));
    ASSERT_TRUE(caixa2.entra(p));
    caixa2.identifica(QStringLiteral("CAIXA2"));
    OutraEstacao parada, adiantada, nascendo;
    abre_outra_estacao(parada, p, QStringLiteral("LOJA1"), "outra-maquina", 10);
    abre_outra_estacao(adiantada, p, QStringLiteral("LOJA2"), "outra-maquina", -10);
    abre_outra_estacao(nascendo, p, QStringLiteral("LOJA4"), "-");

    const pid_t pid = fork();
    if (pid == 0) {
        PresencaEstacao morta;
        _exit(morta.entra(p, QStringLiteral("MORTA")) ? 0 : 1);   // dies holding it, no end steps
    }
    ASSERT_TRUE(test::carga::espera(pid));
    const QString de_outra = marca_sem_trava(p, QStringLiteral(".estacao-de-outra"), "outra-maquina");
    const QString vazia = marca_sem_trava(p, QStringLiteral(".estacao-vazia"), QByteArray());
    ASSERT_EQ(marcas(p), 8);

    const QList<EstacaoAberta> abertas = core::estacoes_abertas(p, propria.arquivo());
    EXPECT_EQ(usuarios(abertas), (QStringList{QString(), QStringLiteral("CAIXA2"), QStringLiteral("LOJA1"), QStringLiteral("LOJA2")}));
    for (const EstacaoAberta& e : abertas) {
        if (e.usuario == QLatin1String("CAIXA2")) { EXPECT_EQ(e.maquina, QSysInfo::machineHostName()); }
        if (e.usuario.startsWith(QLatin1String("LOJA"))) { EXPECT_EQ(e.maquina, QStringLiteral("outra-maquina")); }
        if (e.usuario.isEmpty()) { EXPECT_EQ(e.maquina, QStringLiteral("?")); }
    }
    for (const QString& f : {parada.arquivo, adiantada.arquivo, nascendo.arquivo}) EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_FALSE(QFileInfo::exists(de_outra));
    EXPECT_FALSE(QFileInfo::exists(vazia));
    EXPECT_EQ(marcas(p), 5);

    // The workstation killed: its mark goes at the next look.
    parada.mata();
    EXPECT_FALSE(usuarios(core::estacoes_abertas(p, propria.arquivo())).contains(QStringLiteral("LOJA1")));
    EXPECT_FALSE(QFileInfo::exists(parada.arquivo));

    // The own mark counts for everyone else.
    EXPECT_EQ(usuarios(core::estacoes_abertas(p, caixa2.arquivo())).count(QStringLiteral("SUPERVISOR")), 1);

    // A mark removed by hand is written again by its program's check.
    const QString primeira = caixa2.arquivo();
    ASSERT_TRUE(QFile::remove(primeira));
    EXPECT_FALSE(usuarios(core::estacoes_abertas(p, propria.arquivo())).contains(QStringLiteral("CAIXA2")));
    EXPECT_TRUE(caixa2.renova());
    EXPECT_NE(caixa2.arquivo(), primeira);
    EXPECT_TRUE(QFileInfo::exists(caixa2.arquivo()));
    EXPECT_TRUE(usuarios(core::estacoes_abertas(p, propria.arquivo())).contains(QStringLiteral("CAIXA2")));
    EXPECT_TRUE(caixa2.renova());   // in place: nothing changes

    const QString arquivo_caixa2 = caixa2.arquivo();
    caixa2.sai();
    EXPECT_FALSE(QFileInfo::exists(arquivo_caixa2));
    EXPECT_FALSE(usuarios(core::estacoes_abertas(p, propria.arquivo())).contains(QStringLiteral("CAIXA2")));
}

// A mark that cannot be written says why, and the start's message names the
// folder.
TEST(EstacoesAbertas, MarcaQueNaoSeGravaDizPorque) {
    QTemporaryDir pasta;
    const QString nenhuma = QDir(pasta.path()).filePath(QStringLiteral("nao-existe"));
    PresencaEstacao presenca;
    EXPECT_FALSE(presenca.entra(nenhuma));
    EXPECT_FALSE(presenca.presente());
    EXPECT_FALSE(presenca.erro().isEmpty());
    const QString texto = core::texto_marca_nao_gravada(nenhuma, presenca.erro());
    EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(nenhuma)) && texto.contains(presenca.erro())) << texto.toStdString();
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
