// The commands that decide before they open a window or that change data:
// users, cash register, counter sale, deletion of cancelled documents, the
// fiscal printer and the maintenance commands.
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "core/estado.h"
#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "platform/desktop/desktop.h"
#include "fiscal/dialogo_ecf.h"
#include "fiscal/dialogos_ecf.h"
#include "platform/fiscal/ecf.h"
#include "platform/ui/controles.h"
#include "shell/comandos.h"
#include "shell/menu_principal.h"
#include "shell_fixture.h"
#include "support/recording_desktop.h"

using namespace orv;
using namespace orv::shell;

namespace {

class ComandosTest : public test::ShellTest {
protected:
    // Child windows need the main window's area.
    void SetUp() override {
        test::ShellTest::SetUp();
        // The main window is created here, and the two logs are emptied after it so that a test
        // counts only what its own commands cause.
        ASSERT_NE(ui::Forms::get(QStringLiteral("MDIForm1")), nullptr);
        test::dialogs().clear();
        test::exibicoes().clear();
    }
    // Unloading by name lets the next command start with the window closed. Tests that run several
    // cases call it between them.
    static void fecha(std::initializer_list<const char*> janelas) {
        for (const char* j : janelas) ui::Forms::unload(QString::fromLatin1(j));
    }
    void TearDown() override {
        // Tests install printers and desktops that are their own local objects, so the global
        // pointers are reset before the next test.
        fiscal::define_impressora(nullptr);
        desktop::setDesktop(nullptr);
        test::ShellTest::TearDown();
    }
    // The stand-ins shown, as "name:modal|child".
    static QStringList mostradas() {
        QStringList r;
        // Modal is asked first, so a modal window reads ":modal" whether or not it is also a
        // child. One that is neither reads ":separada".
        for (const auto& e : test::exibicoes())
            r << e.janela + (e.modal ? QStringLiteral(":modal") : e.filha ? QStringLiteral(":filha") : QStringLiteral(":separada"));
        return r;
    }
};

// A printer that answers each command with `codigo` and counts it. The defaults, return 1 with
// status 6,0,0, make a command end without an error message; a test changes the fields to get
// another answer.
class ImpressoraDeTeste : public fiscal::ImpressoraAusente {
public:
    int chamadas = 0;
    int codigo = 1;
    int ack = 6, st1 = 0, st2 = 0;
    int responde() { ++chamadas; return codigo; }
    int LeituraX() override { return responde(); }
    int CancelaCupom() override { return responde(); }
    int ReducaoZ(const QString&, const QString&) override { return responde(); }
    int ProgramaHorarioVerao() override { return responde(); }
    int ProgramaArredondamento() override { return responde(); }
    int ResetaImpressora() override { return responde(); }
    // Reading the status is not counted in `chamadas`, so a command that sends one order and then
    // checks the status still counts as one call.
    int RetornoImpressora(int& a, int& s1, int& s2) override {
        a = ack;
        s1 = st1;
        s2 = st2;
        return 1;
    }
};

// ------------------------------------------------------------------ users

TEST_F(ComandosTest, UsuariosPorAdministradorOuSenhaPropria) {
    // The flag is stored in three ways: -1 and 1 both make an administrator, while NULL leaves an
    // ordinary user who may only change the own password.
    cria_usuario(QStringLiteral("adm"), {}, -1);
    cria_usuario(QStringLiteral("adm_um"), {}, 1);
    cria_usuario(QStringLiteral("comum"), {}, QVariant());
    struct Caso {
        const char* usuario;
        QStringList esperado;
    } casos[] = {
        {"supervisor", {QStringLiteral("Frm_Cad_usuario:filha")}},   // no row needed
        {"adm", {QStringLiteral("Frm_Cad_usuario:filha")}},
        {"adm_um", {QStringLiteral("Frm_Cad_usuario:filha")}},
        {" comum ", {QStringLiteral("SenhaUsuario:modal")}},
        {"fantasma", {}},                                            // no row: nothing
    };
    // The cases also fix how the name is read: "supervisor" passes in small letters and without a
    // row, and " comum " is found despite the blanks around it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.usuario);
        // Without this, a window left open by the case before would still be there, and the final
        // check that SenhaUsuario is not open would fail because of the fourth case.
        fecha({"Frm_Cad_usuario", "SenhaUsuario"});
        test::exibicoes().clear();
        test::dialogs().clear();
        entra_como(QString::fromLatin1(c.usuario));
        executa_comando(QStringLiteral("mnusuario"));
        EXPECT_EQ(mostradas(), c.esperado);
        EXPECT_TRUE(test::dialogs().messages.empty());
    }
    EXPECT_EQ(ui::Forms::find(QStringLiteral("SenhaUsuario")), nullptr);   // the last case opened nothing
}

// ----------------------------------------------------------- cash register

TEST_F(ComandosTest, ItensDoCaixaSeguemOCaixaDoUsuario) {
    cria_usuario(QStringLiteral("operador"), {"ABRIRCAIXA", "FECHARCAIXA", "RETIRARCAIXA", "INCLUIRCAIXA"});
    cria_usuario(QStringLiteral("sem"));
    // The open register of another user is there to show that the lookup goes by user: if any open
    // row were enough, the "closed" half of this test would fail.
    executa(QStringLiteral("INSERT INTO fechamentos (USUARIO, ABERTO) VALUES ('outro', -1)"));
    entra_como(QStringLiteral("operador"));

    // Closed (only another user's is open).
    executa_comando(QStringLiteral("mnabertura"));
    for (const char* i : {"mnfechamento", "mnretirada", "mninclusao"}) executa_comando(QString::fromLatin1(i));
    EXPECT_EQ(mostradas(), QStringList{QStringLiteral("FRMABERTURA:modal")});
    // One message for each of the three refused items. The opening itself succeeds silently, so a
    // fourth message would mean that it complained too.
    EXPECT_EQ(test::dialogs().messages.size(), 3u);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Caixa não está aberto."));

    // Open.
    executa(QStringLiteral("INSERT INTO fechamentos (USUARIO, ABERTO) VALUES ('OPERADOR', -1)"));
    test::exibicoes().clear();
    test::dialogs().clear();
    // The row was stored for OPERADOR while the current user is operador, so the register is found
    // whatever the case of the letters.
    executa_comando(QStringLiteral("mnabertura"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Caixa já está aberto."));
    for (const char* i : {"mnfechamento", "mnretirada", "mninclusao"}) executa_comando(QString::fromLatin1(i));
    EXPECT_EQ(mostradas(), (QStringList{QStringLiteral("frmfechamento:modal"), QStringLiteral("Frmretiradacaixa:modal"),
                                        QStringLiteral("frminclusaocaixa:modal")}));
    // An override cursor still set here would be a wait cursor that some command did not take
    // back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Without the rights nothing is looked up.
    entra_como(QStringLiteral("sem"));
    test::exibicoes().clear();
    test::dialogs().clear();
    // Four items, four refusals and no window: the missing right is reported before the state of
    // the register, since neither register message comes last.
    for (const char* i : {"mnabertura", "mnfechamento", "mnretirada", "mninclusao"}) executa_comando(QString::fromLatin1(i));
    EXPECT_TRUE(test::exibicoes().empty());
    EXPECT_EQ(test::dialogs().messages.size(), 4u);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Usuário sem permissão."));
}

TEST_F(ComandosTest, VendaBalcaoPedeCaixaAbertoEPadroes) {
    // Only CAIXAR is missing among the four defaults, so the refusal further down shows that a
    // single empty one is enough.
    executa(QStringLiteral("UPDATE preferencia SET ORIGEMR = 'LOJA', CATEGORIAR = 'VENDAS', SUBCATEGORIAR = 'BALCAO', "
                           "CAIXAR = NULL, TIPO_BALCAO = 'Detalhado'"));
    // Closed: the defaults are not looked at.
    executa_comando(QStringLiteral("mnvendabalcao"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Caixa não está aberto."));
    EXPECT_TRUE(test::exibicoes().empty());

    // No entra_como is called in this test, so the fixture's own user is at work, and this row
    // opens that user's register.
    executa(QStringLiteral("INSERT INTO fechamentos (USUARIO, ABERTO) VALUES ('SUPERVISOR', -1)"));
    test::dialogs().clear();
    executa_comando(QStringLiteral("mnvendabalcao"));
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."));
    // After the message the command itself opens the preferences, modally, so that the missing
    // default can be filled in.
    EXPECT_EQ(mostradas(), QStringList{QStringLiteral("FRMpreferencia:modal")});

    executa(QStringLiteral("UPDATE preferencia SET CAIXAR = 'CAIXA 1'"));
    const struct {
        QVariant modo;
        const char* janela;
    } modos[] = {{QStringLiteral("Detalhado"), "frmbalcao:filha"},
                 {QStringLiteral("detalhado"), "frmbalcaoexpr:filha"},
                 {QVariant(), "frmbalcaoexpr:filha"}};
    // The comparison is exact: "Detalhado" opens frmbalcao, while "detalhado" and NULL both fall
    // to frmbalcaoexpr.
    for (const auto& m : modos) {
        SCOPED_TRACE(m.janela);
        fecha({"frmbalcao", "frmbalcaoexpr"});
        test::exibicoes().clear();
        executa(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = ?"), {m.modo});
        executa_comando(QStringLiteral("mnvendabalcao"));
        EXPECT_EQ(mostradas(), QStringList{QString::fromLatin1(m.janela)});
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// ------------------------------------------------------ deleting cancelled

struct Contagem {
    // Cancelled rows in each table, in the order cancelados() fills them. The cases list their
    // expected values by position, so a new field must go in at the same place in all of them.
    qint64 pagar, receber, venda, compra, orcamento;
    bool operator==(const Contagem&) const = default;
};

// GoogleTest finds this by argument lookup, which needs it in the namespace of Contagem. A failed
// comparison then prints counts such as 2,1,0,2,2 instead of raw bytes.
void PrintTo(const Contagem& c, std::ostream* os) {
    *os << c.pagar << "," << c.receber << "," << c.venda << "," << c.compra << "," << c.orcamento;
}

class ExclusaoTest : public ComandosTest {
protected:
    // The base comes first because seeding needs the open connection. The user "sem" gets no
    // rights, which the refusal half of each case relies on.
    void SetUp() override {
        ComandosTest::SetUp();
        semeia();
        cria_usuario(QStringLiteral("sem"));
    }
    // Three payables (two cancelled), two receivables (one cancelled) and
    // three lines of each document (two cancelled, in either case).
    void semeia() {
        // Emptying the tables first makes the seeding repeatable: the deletion test calls it again
        // after each case and gets the same 14 rows.
        for (const char* t : {"pagar", "receber", "VENDA", "COMPRA", "ORCAMENTO"})
            executa(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        for (int st : {5, 2, 5}) executa(QStringLiteral("INSERT INTO pagar (Cod_Status, Valor) VALUES (?, 10)"), {st});
        for (int st : {5, 1}) executa(QStringLiteral("INSERT INTO receber (Cod_Status, Valor) VALUES (?, 10)"), {st});
        for (const char* t : {"VENDA", "COMPRA", "ORCAMENTO"})
            for (const char* st : {"CANCELADO", "cancelado", "PENDENTE"})
                executa(QStringLiteral("INSERT INTO %1 (STATUS) VALUES (?)").arg(QString::fromLatin1(t)),
                        {QString::fromLatin1(st)});
    }
    // The lines are seeded as CANCELADO and cancelado, and one comparison with the capital form
    // has to count both. The 2 expected for each document table rests on STATUS being compared
    // without regard to case.
    Contagem cancelados() {
        return {conta(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE Cod_Status = 5")),
                conta(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Cod_Status = 5")),
                conta(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE STATUS = 'CANCELADO'")),
                conta(QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE STATUS = 'CANCELADO'")),
                conta(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO WHERE STATUS = 'CANCELADO'"))};
    }
    // Counts every row, cancelled or not, so a deletion that also took pending rows shows up here
    // even when cancelados() looks right.
    qint64 restantes() {
        return conta(QStringLiteral("SELECT (SELECT COUNT(*) FROM pagar) + (SELECT COUNT(*) FROM receber) + "
                                    "(SELECT COUNT(*) FROM VENDA) + (SELECT COUNT(*) FROM COMPRA) + "
                                    "(SELECT COUNT(*) FROM ORCAMENTO)"));
    }
};

TEST_F(ExclusaoTest, ApagaSoOsCanceladosComODireitoEAConfirmacao) {
    const Contagem inicio{2, 1, 2, 2, 2};
    ASSERT_EQ(cancelados(), inicio);
    struct Caso {
        const char* item;
        Contagem depois;          // after a confirmed deletion
        qint64 restantes;         // rows left in the five tables (14 before)
        bool sem_direito_apaga;   // a user without rights may do it
    } casos[] = {
        {"mncontascancelada", {0, 0, 2, 2, 2}, 11, false},
        {"mnvendasvanceladas", {2, 1, 0, 2, 2}, 12, false},
        {"mncapcompra", {2, 1, 2, 0, 2}, 12, false},
        {"mnorcacancel", {2, 1, 2, 2, 0}, 12, true},
    };
    // The seed has 3 payables, 2 receivables and 9 document lines, 14 in all. Cancelled accounts
    // are 2 payables and 1 receivable, leaving 14 - 3 = 11; each document item removes 2 lines,
    // leaving 12.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        const QString item = QString::fromLatin1(c.item);
        // Answered No: nothing changes.
        entra_como(QStringLiteral("SUPERVISOR"));
        test::dialogs().clear();
        test::dialogs().answers = {ui::vbNo};
        executa_comando(item);
        EXPECT_EQ(cancelados(), inicio);
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(exclusao(item)->pergunta));

        // Without the right.
        entra_como(QStringLiteral("sem"));
        test::dialogs().clear();
        // Yes is queued although a refusal is expected: if the command asked its question in spite
        // of the missing right, the rows would go and the comparison below would fail.
        test::dialogs().answers = {ui::vbYes};
        executa_comando(item);
        // For mnorcacancel this block is skipped, as the user without rights has just deleted the
        // quotes and the same final checks apply to that run.
        if (!c.sem_direito_apaga) {
            EXPECT_EQ(cancelados(), inicio);
            EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Usuário sem permissão."));
            entra_como(QStringLiteral("SUPERVISOR"));
            test::dialogs().answers = {ui::vbYes};
            executa_comando(item);
        }
        EXPECT_EQ(cancelados(), c.depois);
        EXPECT_EQ(restantes(), c.restantes);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // Each case starts from the full seed, because the first check of the next one compares
        // with `inicio`.
        semeia();
    }
}

TEST_F(ExclusaoTest, ContasCanceladasNumaSoTransacao) {
    // The second statement fails: the first one's deletion is undone.
    executa(QStringLiteral("ALTER TABLE receber RENAME TO receber_fora"));
    // The payables are deleted before the receivables. With the second table renamed away, finding
    // both cancelled payables again is what proves the rollback.
    test::dialogs().answers = {ui::vbYes};
    executa_comando(QStringLiteral("mncontascancelada"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM pagar WHERE Cod_Status = 5")), 2);
    // The question comes first and the error second. The style is a set of flags, so the critical
    // one is masked out instead of comparing the whole value.
    ASSERT_EQ(test::dialogs().messages.size(), 2u);
    EXPECT_EQ(test::dialogs().messages.back().style & ui::vbCritical, ui::vbCritical);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The auxiliary connection is shared, so a transaction left open on it would take in the
    // statements of later commands.
    EXPECT_FALSE(g().conexao_aux.inTransaction());
}

// ----------------------------------------------------------- fiscal printer

// The return check's table is tested with the fiscal windows (tests/fiscal).

TEST_F(ComandosTest, ImpressoraAusenteEConfirmacaoAntesDeCancelarOuReduzir) {
    // No printer has been installed yet, so the command meets the absent one: a single message,
    // titled with the name of the operation.
    executa_comando(QStringLiteral("mnleituraX"));
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].text, QStringLiteral("Erro de comunicação com a impressora."));
    EXPECT_EQ(test::dialogs().messages[0].title, QStringLiteral("Leitura X"));

    ImpressoraDeTeste imp;
    fiscal::define_impressora(&imp);
    for (const char* item : {"mncumpomcaNCEL", "mnreducaoz"}) {
        SCOPED_TRACE(item);
        imp.chamadas = 0;
        test::dialogs().clear();
        test::dialogs().answers = {ui::vbNo};
        executa_comando(QString::fromLatin1(item));
        EXPECT_EQ(imp.chamadas, 0);
        EXPECT_EQ(test::dialogs().messages.size(), 1u);
        test::dialogs().answers = {ui::vbYes};
        executa_comando(QString::fromLatin1(item));
        EXPECT_EQ(imp.chamadas, 1);
        // The messages are not cleared between the two answers, so 2 means the question asked
        // twice. An error from the printer would make it 3.
        EXPECT_EQ(test::dialogs().messages.size(), 2u);   // the question only: the printer answered 1 with status 6,0,0
    }
}

TEST_F(ComandosTest, DialogosFiscaisRecebemVarianteEVoltamAoRepouso) {
    struct Caso {
        const char* item;
        const char* janela;
        const char* durante;   // tipo|tag|titulo of the request while the dialog is shown
    } casos[] = {
        {"leipordata", "frmLeituraMemoriaData", "1||Leitura da Memória Fiscal por Data"},
        {"pordataserial", "frmLeituraMemoriaData", "2||Leitura da Memória Fiscal pela Serial por Data"},
        {"porreducaoz", "frmLeituraMemoriaReducao", "1||Leitura da Memória Fiscal por Redução Z"},
        {"pordatamdfserial", "frmLeituraMemoriaFiscalMFD", "0|DATA SERIAL|Leitura da Memória Fiscal pela Serial por Data"},
        {"pormdfreducao", "frmLeituraMemoriaFiscalMFD", "0|REDUCAO|Leitura da Memória Fiscal por Redução"},
        {"mncumponslinhas", "frmEspacoLinhaCupom", "1||Programação de Linhas Entre Cupons"},
        {"mnespacolinhas", "frmEspacoLinhaCupom", "2||Programação de Espaço Entre Linhas"},
    };
    // The dialogs themselves in place of the fixture's stand-ins: what each opens on.
    ui::Forms::registerFactory(QStringLiteral("frmLeituraMemoriaData"), [] { return new fiscal::frmLeituraMemoriaData(); });
    ui::Forms::registerFactory(QStringLiteral("frmLeituraMemoriaReducao"),
                               [] { return new fiscal::frmLeituraMemoriaReducao(); });
    ui::Forms::registerFactory(QStringLiteral("frmLeituraMemoriaFiscalMFD"),
                               [] { return new fiscal::frmLeituraMemoriaFiscalMFD(); });
    ui::Forms::registerFactory(QStringLiteral("frmEspacoLinhaCupom"), [] { return new fiscal::frmEspacoLinhaCupom(); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        // Filled only while the dialog is shown. If the command opens no dialog, or another one,
        // it stays empty and the comparison fails.
        QString durante;
        test::dialogs().onModal[QString::fromLatin1(c.janela)] = [&](QWidget* janela) {
            // The cast gives null for a window that is not a DialogoEcf, so each name in the cases
            // must be registered with one of the fiscal dialogs.
            const fiscal::LeituraFiscal& p = qobject_cast<fiscal::DialogoEcf*>(janela)->leitura();
            durante = QString::number(p.tipo) + QLatin1Char('|') + p.tag + QLatin1Char('|') + p.titulo;
            return 0;
        };
        executa_comando(QString::fromLatin1(c.item));
        EXPECT_EQ(durante, QString::fromUtf8(c.durante));
        // The handler refers to `durante` of this round, so it must be gone before the variable
        // is. Two cases in a row may also use the same window.
        test::dialogs().onModal.erase(QString::fromLatin1(c.janela));
    }
}

// ----------------------------------------------------------- maintenance

TEST_F(ComandosTest, CompactaArquivoDeTransferenciaNoLugar) {
    const QString arquivo = appPath(QStringLiteral("Transferencia.db"));
    {
        db::Connection c = db::Connection::open(arquivo, true);
        c.execute(QStringLiteral("CREATE TABLE produtos (codigo INTEGER, descricao TEXT)"));
        for (int i = 0; i < 500; ++i)
            c.execute(QStringLiteral("INSERT INTO produtos VALUES (?, ?)"), {i, QString(200, QLatin1Char('x'))});
        // SQLite normally keeps the pages of deleted rows in the file. Dropping 490 of 500 rows
        // therefore leaves plenty of free space for the compaction to give back, and rows 0 to 9
        // remain.
        c.execute(QStringLiteral("DELETE FROM produtos WHERE codigo >= 10"));
    }
    db::Connection::closeFile(arquivo);
    const qint64 antes = QFileInfo(arquivo).size();
    QFile(appPath(QStringLiteral("temtrans.db"))).open(QIODevice::WriteOnly);   // left by an earlier run
    // Another workstation has the file open and writes after the compaction.
    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &outra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    db::registerTextFunctions(outra);
    // The read makes this connection really open the file and load its schema, as sqlite3_open_v2
    // alone may put that off.
    ASSERT_EQ(sqlite3_exec(outra, "SELECT COUNT(*) FROM produtos", nullptr, nullptr, nullptr), SQLITE_OK);

    executa_comando(QStringLiteral("mncomp"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Arquivo compactado com sucesso."));
    EXPECT_LT(QFileInfo(arquivo).size(), antes);
    EXPECT_FALSE(QFileInfo::exists(appPath(QStringLiteral("temtrans.db"))));
    // This connection was opened before the compaction. Had the file been swapped for a new one
    // under the same name, the row would go to the old file and be lost.
    EXPECT_EQ(sqlite3_exec(outra, "INSERT INTO produtos VALUES (1000, 'da outra estação')", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(outra);
    sqlite3_close(outra);
    db::Connection c = db::Connection::open(arquivo, false);
    // The 10 rows kept plus the one from the other connection, read through a fresh connection by
    // path: both worked on the same file.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM produtos")).toInt(), 11);
    c.close();
    db::Connection::closeFile(arquivo);

    // Missing: reported, nothing created.
    QFile::remove(arquivo);
    test::dialogs().clear();
    executa_comando(QStringLiteral("mncomp"));
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].style & ui::vbCritical, ui::vbCritical);
    // Opening a database can create it, so the command must fail on a missing file without leaving
    // an empty one behind.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ComandosTest, MonitorNfeIniciadoSemShell) {
    test::RecordingDesktop d;
    desktop::setDesktop(&d);
    // NULL and an empty text both mean that no monitor is set: the command starts nothing and says
    // nothing.
    for (const QVariant& v : {QVariant(), QVariant(QStringLiteral(""))}) {
        executa(QStringLiteral("UPDATE preferencia SET CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR = ?"), {v});
        executa_comando(QStringLiteral("mnnfem"));
    }
    EXPECT_TRUE(d.calls.empty());
    EXPECT_TRUE(test::dialogs().messages.empty());
    // A shell would read this as two commands, cut at the semicolon, and split it at the blanks.
    // Getting it back whole as the first argument shows that no shell or splitting comes between.
    const QString programa = QStringLiteral("/opt/nfe/monitor; rm -rf ~");
    executa(QStringLiteral("UPDATE preferencia SET CAMINHO_NOTA_FISCAL_ELETRONICA_MONITOR = ?"), {programa});
    executa_comando(QStringLiteral("mnnfem"));
    ASSERT_EQ(d.calls.size(), 1u);
    EXPECT_EQ(d.calls[0].method, QStringLiteral("startProgram"));
    EXPECT_EQ(d.calls[0].args.value(0), programa);   // the whole text is the program's name
}

} // namespace
