// The due-accounts follow-up: which accounts it lists, its totals and
// colours, when it opens, and the settings file it writes.
#include <QFile>
#include <QPalette>

#include "core/estado.h"
#include "platform/db/recordset.h"
#include "shell/comandos.h"
#include "shell/followup.h"
#include "shell/frmfollowup.h"
#include "shell_fixture.h"

using namespace orv;
using namespace orv::shell;

namespace {

// Tests the follow-up at three levels: the two queries run directly on the connection, the colour
// rule on its own, and the window opened through its menu command or through folloup_carrega.
// SetUp adds the company, cash account, category and document rows that the inserted accounts
// point to by code, so an account shows up unless a test breaks one of those links. The window is
// shown modally, so its contents are inspected by a handler registered before the call that opens
// it. The settings file lives in the program's folder and is rewritten when the window closes,
// which ties one opening to the next.
class FollowUpTest : public test::ShellTest {
protected:
    void SetUp() override {
        test::ShellTest::SetUp();
        // Read once, so the due dates inserted and the last day worked out from them start from
        // the same date.
        hoje = QDate::currentDate();
        // The codes are given explicitly because the helpers refer to them by number: 1 and 2 as
        // the account's company, 3 as its origin.
        executa(QStringLiteral("INSERT INTO companhia (Cod_Comp, Codigo) VALUES (1, 'C1'), (2, 'C2'), (3, 'ORIG')"));
        executa(QStringLiteral("INSERT INTO caixa (Cod_Caixa, Caixa) VALUES (1, 'CAIXA 1')"));
        executa(QStringLiteral("INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'BALCAO')"));
        executa(QStringLiteral("INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO')"));
    }
    // The amount is a QVariant so that a null can be stored. Company and cash account can be
    // changed to test the ordering or a code with no row behind it. Cheque is -1 here, which the
    // query returns as "Sim".
    void conta_pagar(const QDate& venc, int status, const QVariant& valor, int comp = 1, int caixa = 1) {
        executa(QStringLiteral("INSERT INTO pagar (Vencimento, Cod_Status, Valor, Cod_Comp, Cod_Origem, Cod_Caixa, "
                               "Cod_Categ, Documento, Cheque) VALUES (?, ?, ?, ?, 3, ?, 1, 1, -1)"),
                {venc, status, valor, comp, caixa});
    }
    // Open receivables carry status 1, where open payables carry 2. Cheque 0 comes back as "Não".
    void conta_receber(const QDate& venc, int status, const QVariant& valor) {
        executa(QStringLiteral("INSERT INTO receber (Vencimento, Cod_Status, Valor, Cod_Comp, Cod_Origem, Cod_Caixa, "
                               "Cod_Categ, Documento, Cheque) VALUES (?, ?, ?, 1, 3, 1, 1, 1, 0)"),
                {venc, status, valor});
    }
    // Takes raw bytes, so the caller supplies the CRLF line ends and the single-byte accents. The
    // file is closed on return, before a window reads it.
    void grava_fillow(const QByteArray& conteudo) {
        QFile f(appPath(QStringLiteral("fillow.TXT")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Looks through the modal windows recorded since the last clear(), so a caller that opens the
    // window repeatedly must clear first.
    bool abriu() {
        for (const QString& n : test::dialogs().modalShown)
            if (n == QLatin1String("frmfollowup")) return true;
        return false;
    }
    QDate hoje;
};

TEST_F(FollowUpTest, ListaSoContasAbertasAteODiaFinal) {
    conta_pagar(QDate(2001, 3, 1), 2, 100.0, 2);   // overdue for years
    conta_pagar(hoje.addDays(5), 2, 50.0, 2);
    conta_pagar(hoje.addDays(5), 2, 20.0, 1);      // same day, company C1 first
    conta_pagar(hoje.addDays(20), 2, 70.0);        // beyond the last day
    conta_pagar(hoje, 4, 999.0);                   // paid
    conta_pagar(hoje, 5, 999.0);                   // cancelled
    conta_pagar(hoje, 2, 30.0, 1, 99);             // its cash account is missing
    conta_receber(hoje.addDays(-1), 1, 300.0);
    conta_receber(hoje, 3, 999.0);                 // received

    // With "10" the last day is today + 10: the accounts due in 5 days are in, the one due in 20
    // is out. q[0] holds the payables and q[1] the receivables.
    const auto q = monta_sql_followup(inicio_followup(), fim_followup(QStringLiteral("10"), hoje));
    db::Recordset p = g().conexao.open(q[0].sql, q[0].params);
    QStringList linhas;
    for (; !p.Eof(); p.MoveNext())
        linhas << p.text(QStringLiteral("Codigo")) + QLatin1Char('/') + QString::number(p.number(QStringLiteral("Valor")));
    // Ordered by due date, then company code: 2001 comes first, then C1/20 before C2/50 although
    // C2 was inserted earlier. The 30.0 account is left out because cash account 99 has no row.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("C2/100"), QStringLiteral("C1/20"), QStringLiteral("C2/50")}));
    // The loop ended past the last row, so go back to the 2001 account before reading its joined
    // columns.
    p.MoveFirst();
    EXPECT_EQ(p.text(QStringLiteral("Descricao")), QStringLiteral("A PAGAR"));
    EXPECT_EQ(p.text(QStringLiteral("Caixa")), QStringLiteral("CAIXA 1"));
    EXPECT_EQ(p.text(QStringLiteral("SubCat")), QStringLiteral("BALCAO"));
    EXPECT_EQ(p.text(QStringLiteral("Documento")), QStringLiteral("BOLETO"));
    EXPECT_EQ(p.text(QStringLiteral("ori")), QStringLiteral("ORIG"));
    EXPECT_EQ(p.text(QStringLiteral("cheque")), QStringLiteral("Sim"));

    db::Recordset r = g().conexao.open(q[1].sql, q[1].params);
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.number(QStringLiteral("Valor")), 300.0);
    EXPECT_EQ(r.text(QStringLiteral("cheque")), QStringLiteral("Não"));

    // The days text counts only when it is a number.
    for (const char* t : {"", "abc"}) EXPECT_EQ(fim_followup(QString::fromLatin1(t), hoje), hoje);
    EXPECT_EQ(fim_followup(QStringLiteral("15"), hoje), hoje.addDays(15));
}

// The colour depends on the balance, receipts less payables. For 100 and 300 the balance 200
// exceeds the payables, so blue; for 100 and 150 it is 50, positive but not above 100, so green;
// for 150 and 100 it is -50, so red.
TEST(FollowUpCores, CorDoResultado) {
    struct Caso {
        double despesa, receita;
        CorResultado cor;
    } casos[] = {
        {0, 0, CorResultado::Sistema},
        {100, 300, CorResultado::Azul},       // balance above the payables total
        {100, 150, CorResultado::Verde},
        {150, 100, CorResultado::Vermelho},
        {0, 10, CorResultado::Azul},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.receita - c.despesa);
        EXPECT_EQ(cor_resultado(c.despesa, c.receita), c.cor);
    }
    EXPECT_EQ(cor_qt(CorResultado::Vermelho), QColor(255, 0, 0));
    EXPECT_EQ(cor_qt(CorResultado::Verde), QColor(0, 128, 0));
    EXPECT_EQ(cor_qt(CorResultado::Azul), QColor(0, 0, 255));
}

TEST_F(FollowUpTest, TotaisDaJanelaESeuArquivo) {
    conta_pagar(hoje, 2, 1234.5);
    conta_pagar(hoje, 2, QVariant());   // a null amount adds 0
    conta_receber(hoje, 1, 300.0);
    grava_fillow("7\r\nSim\r\n");
    QString totais;
    QColor cor;
    // Must be registered before the command runs, since the window is shown and dismissed inside
    // that call. The values are copied out because the window no longer exists afterwards.
    test::dialogs().onModal[QStringLiteral("frmfollowup")] = [&](QWidget* w) {
        auto* f = static_cast<frmfollowup*>(w);
        totais = f->ldespesa->text() + QLatin1Char('|') + f->lreceita->text() + QLatin1Char('|') + f->lresultado->text();
        cor = f->lresultado->palette().color(QPalette::WindowText);
        EXPECT_EQ(f->txtdias->text(), QStringLiteral("7"));
        EXPECT_TRUE(f->Check4->isChecked());
        // The account with the null amount is still listed, though it adds nothing to the total.
        EXPECT_EQ(f->TDBGrid1->model()->rowCount(), 2);
        // Both settings are changed before the button is clicked, so the file check below can tell
        // saved values from those read.
        f->txtdias->setText(QStringLiteral("15"));
        f->Check4->setChecked(false);
        f->asFlatCommand2->click();
        return 0;
    };
    executa_comando(QStringLiteral("mnfrmfollowupsd"));
    // 300 - 1234.5 = -934.5, shown with a decimal comma and no thousands separator; being
    // negative, it is red.
    EXPECT_EQ(totais, QStringLiteral("1234,50|300,00|-934,50"));
    EXPECT_EQ(cor, QColor(255, 0, 0));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmfollowup")), nullptr);
    QFile f(appPath(QStringLiteral("fillow.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The accent is the single Windows-1252 byte E3, not UTF-8, and an unticked box is stored as
    // "Não".
    EXPECT_EQ(f.readAll(), QByteArray("15\r\nN\xe3o\r\n"));
    EXPECT_TRUE(QFile::exists(appPath(QStringLiteral("fillow01.grx"))));
    EXPECT_TRUE(QFile::exists(appPath(QStringLiteral("fillow02.grx"))));

    // Both lists empty: 0,00 three times in the system colour.
    executa(QStringLiteral("DELETE FROM pagar"));
    executa(QStringLiteral("DELETE FROM receber"));
    // Replaces the first handler, whose checks for 7 days and two rows would now fail.
    test::dialogs().onModal[QStringLiteral("frmfollowup")] = [&](QWidget* w) {
        auto* f = static_cast<frmfollowup*>(w);
        totais = f->ldespesa->text() + QLatin1Char('|') + f->lreceita->text() + QLatin1Char('|') + f->lresultado->text();
        cor = f->lresultado->palette().color(QPalette::WindowText);
        f->Unload();
        return 0;
    };
    executa_comando(QStringLiteral("mnfrmfollowupsd"));
    EXPECT_EQ(totais, QStringLiteral("0,00|0,00|0,00"));
    EXPECT_EQ(cor, cor_qt(CorResultado::Sistema));
}

TEST_F(FollowUpTest, QuandoAbreNaEntradaEPeloMenu) {
    cria_usuario(QStringLiteral("so_recebe"), {"RECEBER"});
    cria_usuario(QStringLiteral("ambos"), {"RECEBER", "PAGAR"});
    struct Caso {
        const char* arquivo;   // nullptr: no fillow.TXT
        const char* usuario;
        // At the start the window needs the "Sim" flag as well as the permission; from the menu
        // the flag is ignored and the permission alone decides.
        bool na_entrada, pelo_menu;
    } casos[] = {
        {"0\r\nSim\r\n", "supervisor", true, true},
        {"0\r\nsim\r\n", "SUPERVISOR", false, true},   // the flag is case-sensitive
        {"0\r\nN\xe3o\r\n", "ambos", false, true},
        {"0\r\nSim\r\n", "ambos", true, true},
        {"0\r\nSim\r\n", "so_recebe", false, false},     // without PAGAR: nothing, silently
        {"0\r\nSim\r\n", "ninguem", false, false},       // without a row
        {nullptr, "supervisor", false, true},            // no file: the defaults
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.arquivo ? c.arquivo : "-") + c.usuario);
        // The previous case's window rewrote the file on closing, so without this the nullptr case
        // would find one.
        QFile::remove(appPath(QStringLiteral("fillow.TXT")));
        if (c.arquivo) grava_fillow(c.arquivo);
        entra_como(QString::fromLatin1(c.usuario));
        for (bool menu : {false, true}) {
            test::dialogs().clear();
            folloup_carrega(menu);
            EXPECT_EQ(abriu(), menu ? c.pelo_menu : c.na_entrada) << (menu ? "menu" : "entrada");
            EXPECT_TRUE(test::dialogs().messages.empty());
            // Closing rewrites fillow.TXT with what the window shows: the
            // same settings it read.
            ui::Forms::unload(QStringLiteral("frmfollowup"));
        }
    }
}

} // namespace
