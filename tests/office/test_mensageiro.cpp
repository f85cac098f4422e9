// The messenger and the unread alert: composing and sending (to a list, to
// "todos", to nobody), reply, mark read, delete, print hand-over, and the
// main window's poll switched off while they are open and back on by the
// alert switch.
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QLabel>
#include "core/estado.h"
#include "core/mensagens.h"
#include "core/impressao.h"
#include "core/clstdbgrid.h"
#include "core/tdbgrid.h"
#include "office/frmmsnalerta.h"
#include "office/mensageiro.h"
#include "office/regras/mensagens.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/report/engine.h"
#include "platform/report/layout.h"
#include "reports/dados_relatorio.h"
#include <QDir>
#include <QFile>
#include "platform/ui/controles.h"
#include "shell/mdiform1.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::office;

namespace {

// Runs the messenger and the unread alert on a real message database, with the message boxes
// answered by the test. SetUp adds two users and opens a second connection, msn, through which
// chega() delivers mail to SUPERVISOR, the name the window shows as sender, and linhas() reads the
// table behind the window's back. The tests press toolbar buttons and call handlers, then compare
// the widgets with the stored rows. The poll test also needs the main window, whose Timer1 the
// messenger and the alert stop on opening and start again on closing when the alert switch says
// "Sim".
class MensageiroTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        DataFolderTest::SetUp();
        for (const char* u : {"ANA", "BRUNO"})
            g().conexao.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA) VALUES (?, '')"),
                                {QString::fromLatin1(u)});
        msn = abre_banco_mensagens(g().caminho_dados);
    }
    Mensageiro* abre() {
        auto* m = ui::Forms::get<Mensageiro>(QStringLiteral("Mensageiro"));
        EXPECT_NE(m, nullptr);
        return m;
    }
    // Rows come in IDMSN order, the order of writing, whatever the grid shows; expected lists
    // below rely on that.
    QStringList linhas(const char* coluna) {
        QStringList r;
        db::Recordset rs = msn.open(QStringLiteral("SELECT * FROM MSNINT ORDER BY IDMSN"));
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QString::fromLatin1(coluna));
        return r;
    }
    // Writes through the same rule function the program offers, not by a bare INSERT. A message
    // must be delivered before abre() for the opening list to hold it.
    void chega(const char* de, const char* assunto) {
        envia_mensagem(msn, {QString::fromUtf8(de), QString::fromUtf8(assunto), QStringLiteral("oi"),
                             QStringLiteral("Normal")},
                       {QStringLiteral("SUPERVISOR")});
    }
    db::Connection msn;
};

TEST_F(MensageiroTest, ComposeAndSend) {
    Mensageiro* m = abre();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->lmensagem->text(), QStringLiteral("Mensagens Recebidas não Lidas."));
    EXPECT_FALSE(m->txtPara->isEnabled());
    // The grid's column sort can rewrite the folder's query.
    const auto ordem = core::clsTDBGrid::monta_ordem(m->Adodc->recordSource(), QStringLiteral("assunto"),
                                                     QStringLiteral("ASC"));
    ASSERT_TRUE(ordem.has_value());
    // The rewritten query is run with the folder's own parameters, so a sort that lost or moved a
    // placeholder would fail here.
    EXPECT_NO_THROW(msn.open(*ordem, m->Adodc->params()));

    // Nobody: the message, nothing written, still composing.
    m->tlb_ButtonClick(Mensageiro::BtIncluir);
    // The toolbar is disabled for as long as a message is being composed; the checks below use it
    // to tell composing from reading.
    EXPECT_FALSE(m->tlb->isEnabled());
    EXPECT_EQ(m->TXTDE->text(), QStringLiteral("SUPERVISOR"));
    m->benviar_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Deve ser informado o destino"));
    EXPECT_TRUE(linhas("IDMSN").isEmpty());
    EXPECT_TRUE(m->asFlatFrame6->isVisibleTo(m));

    // "todos" typed and sent with an empty list: every user, the sender too.
    m->txtPara->setText(QStringLiteral("todos"));
    m->txtAssunto->setText(QStringLiteral(" Aviso "));
    m->memo->setPlainText(QStringLiteral("Texto\n"));
    m->benviar_Click();
    // One row is stored per recipient, so a single send to three users gives three rows, each with
    // the subject trimmed from " Aviso " to "Aviso".
    EXPECT_EQ(linhas("para"), (QStringList{"ANA", "BRUNO", "SUPERVISOR"}));
    EXPECT_EQ(linhas("assunto"), (QStringList{"Aviso", "Aviso", "Aviso"}));
    EXPECT_TRUE(m->tlb->isEnabled());
    EXPECT_FALSE(m->asFlatFrame6->isVisibleTo(m));
    EXPECT_TRUE(m->txtAssunto->text().isEmpty());

    // Two names in the list; a third typed but not added is not sent to.
    m->tlb_ButtonClick(Mensageiro::BtIncluir);
    m->txtPara->setText(QStringLiteral("ANA"));
    m->Command1_Click();
    // The blanks around the name are dropped when it is added to the list.
    m->txtPara->setText(QStringLiteral(" BRUNO "));
    m->Command1_Click();
    m->txtPara->setText(QStringLiteral("SUPERVISOR"));
    m->txtAssunto->setText(QStringLiteral("lista"));
    m->benviar_Click();
    EXPECT_EQ(linhas("para").mid(3), (QStringList{"ANA", "BRUNO"}));
}

TEST_F(MensageiroTest, ReplyMarkReadAndDelete) {
    chega("ANA", "Re: pedido");
    chega("BRUNO", "outro");
    Mensageiro* m = abre();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Adodc->recordset().RecordCount(), 2);
    // ANA's message was stored first and has the lower number, so it stands at row 1 below BRUNO's
    // at row 0.
    m->TDBGrid1->setRow(1);   // the older one (opening list: newest number first)
    EXPECT_EQ(m->txtAssunto->text(), QStringLiteral("Re: pedido"));
    EXPECT_EQ(m->llido->text(), QStringLiteral("Marcar Como Lido"));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Only the day is compared; the label may go on after it.
    EXPECT_TRUE(m->ldata->text().startsWith(hoje)) << m->ldata->text().toStdString();
    EXPECT_TRUE(m->TDBGrid1->CellText(m->Adodc->recordset().fieldIndex(QStringLiteral("data"))).startsWith(hoje));

    m->bresponder_Click();
    EXPECT_EQ(m->txtPara->currentText(), QStringLiteral("ANA"));
    // The prefix is added even when the subject already starts with it.
    EXPECT_EQ(m->txtAssunto->text(), QStringLiteral("Re: Re: pedido"));
    EXPECT_EQ(m->TXTDE->text(), QStringLiteral("SUPERVISOR"));
    EXPECT_FALSE(m->tlb->isEnabled());
    // Leaves composing without sending; the two stored messages are still the only ones in the
    // checks below.
    m->bretornar_Click();
    EXPECT_TRUE(m->tlb->isEnabled());

    // Mark read through the label; the folder of read messages lists it.
    m->TDBGrid1->setRow(1);
    m->llido_Click();
    EXPECT_EQ(m->llido->text(), QStringLiteral("Lido (OK)"));
    // First ANA's row, now read, then BRUNO's, untouched.
    EXPECT_EQ(linhas("lido"), (QStringList{"Sim", "Não"}));
    m->TreeView1_NodeClick(QStringLiteral("Recebidaslidas"));
    EXPECT_EQ(m->lmensagem->text(), QStringLiteral("Mensagens Recebidas Lidas."));
    // The later deletes act on this folder, whose single row is the message just marked.
    ASSERT_EQ(m->Adodc->recordset().RecordCount(), 1);

    // Delete: No keeps the row, Yes removes it; an empty folder clears the panel.
    test::dialogs().answers = {ui::vbNo};
    m->tlb_ButtonClick(Mensageiro::BtExcluir);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Confirmar a exclusao da mensagem?"));
    EXPECT_EQ(linhas("assunto").size(), 2);
    test::dialogs().answers = {ui::vbYes};
    m->tlb_ButtonClick(Mensageiro::BtExcluir);
    // The unread message from BRUNO is in another folder and has to survive.
    EXPECT_EQ(linhas("assunto"), QStringList{"outro"});
    EXPECT_EQ(m->Adodc->recordset().RecordCount(), 0);
    EXPECT_TRUE(m->txtAssunto->text().isEmpty());
    // With an empty list, delete and mark read do nothing.
    const size_t antes = test::dialogs().messages.size();
    m->tlb_ButtonClick(Mensageiro::BtExcluir);
    m->tlb_ButtonClick(Mensageiro::BtLido);
    EXPECT_EQ(test::dialogs().messages.size(), antes);
}

TEST_F(MensageiroTest, PrintHandsTheFolderToTheReportConnection) {
    chega("ANA", "um");
    Mensageiro* m = abre();
    ASSERT_NE(m, nullptr);
    const QDir layouts(test::sourceDir() + QStringLiteral("/data/layouts"));
    // The report layout is looked up in the program folder, so the source layouts are copied there
    // before printing.
    for (const QString& f : layouts.entryList(QDir::Files)) QFile::copy(layouts.filePath(f), appPath(f));
    QString impresso;
    // Takes the place of the print window and must be set before the button is pressed. It loads
    // the report data from what the messenger handed over, then the layout, then runs the report,
    // and keeps the text for the check after the click.
    test::dialogs().onModal[QStringLiteral("Imprimir")] = [&](QWidget*) {
        reports::Carrega_relatorio(test::dialogs().impressao);
        EXPECT_EQ(reports::motor().RvbInit(report::layoutFilePath(g().caminho_app, QStringLiteral("mensagens"))), 0);
        impresso = report::textDump(reports::motor().run());
        return 0;
    };
    m->tlb_ButtonClick(Mensageiro::BtRelatorio);
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("Mensageiro"));
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, QStringLiteral("Sim"));
    EXPECT_TRUE(impresso.contains(QStringLiteral("ANA | SUPERVISOR | um | Normal | Não"))) << impresso.toStdString();
}

TEST_F(MensageiroTest, PollIsOffWhileOpenAndFollowsTheSwitchOnClose) {
    auto* principal = ui::Forms::get<shell::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_NE(principal, nullptr);
    // Both settings go through the same steps; only the state of the timer after closing differs.
    for (const char* chave : {"Sim", "Não"}) {
        SCOPED_TRACE(chave);
        principal->Timer1->start();
        // The alert is opened with "Sim" in both rounds. The case's own value is set only just
        // before closing, which shows that the switch is read at that moment.
        g().alerta_mensagens = QStringLiteral("Sim");
        core::aviso_mensagens().qtd_mensagens = 3;
        auto* alerta = ui::Forms::get<frmmsnalerta>(QStringLiteral("frmmsnalerta"));
        ASSERT_NE(alerta, nullptr);
        EXPECT_EQ(alerta->lmsnnaolidas->text(), QStringLiteral("3 Mensagem(ns) não lida(s)."));
        EXPECT_FALSE(principal->Timer1->isActive());
        // The alert hands over to the messenger, which keeps the poll off.
        alerta->FlatToolButton2_Click();
        EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("Mensageiro")));
        EXPECT_FALSE(principal->Timer1->isActive());
        g().alerta_mensagens = QString::fromUtf8(chave);
        // Unloading is what starts the timer again, or leaves it stopped for "Não".
        ui::Forms::unload(QStringLiteral("Mensageiro"));
        EXPECT_EQ(principal->Timer1->isActive(), QString::fromUtf8(chave) == QLatin1String("Sim"));
        // Closing the alert alone does the same.
        principal->Timer1->start();
        ui::Forms::get(QStringLiteral("frmmsnalerta"));
        EXPECT_FALSE(principal->Timer1->isActive());
        ui::Forms::get<frmmsnalerta>(QStringLiteral("frmmsnalerta"))->FlatToolButton1_Click();
        EXPECT_EQ(principal->Timer1->isActive(), QString::fromUtf8(chave) == QLatin1String("Sim"));
    }
}

TEST_F(MensageiroTest, MainMenuOpensTheOfficeWindowsByName) {
    auto* principal = ui::Forms::get<shell::MDIForm1>(QStringLiteral("MDIForm1"));
    ASSERT_NE(principal, nullptr);
    // std::pair deduces const char* from each literal, so names of different lengths share one
    // type, as the braced list needs.
    for (const auto& [item, janela] : {std::pair{"Mensageiro_m", "Mensageiro"}, std::pair{"m_contatos", "Frm_Contatos"},
                                       std::pair{"mnmaopa", "frmmaps"}}) {
        principal->clica(QString::fromLatin1(item));
        EXPECT_TRUE(ui::Forms::isOpen(QString::fromLatin1(janela))) << item;
    }
}

} // namespace
