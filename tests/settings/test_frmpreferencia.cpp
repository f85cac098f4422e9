// The preferences window, headless: controls set, handlers fired, the row,
// the settings files and the messages checked.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/configuracao.h"
#include "platform/db/connection.h"
#include "core/janela_principal.h"
#include "platform/ui/controles.h"
#include "core/tdbgrid.h"
#include "platform/desktop/desktop.h"
#include "settings/config_nfe.h"
#include "settings/frmpreferencia.h"
#include "settings/regras/pasta_nfe.h"
#include "settings_fixture.h"
#include "support/pessoa.h"
#include "support/recording_desktop.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::settings;

namespace {

// A stand-in for the main window: its alert timer, fiscal-printer menu and
// wallpaper.
class MainStandIn : public ui::Form, public core::JanelaPrincipal {
    Q_OBJECT
public:
    // The timer is already running when a test gets this form, so a stopped timer proves that the
    // window under test called define_alerta_mensagens(false). Both objects are children of the
    // form and go with it.
    MainStandIn() : ui::Form(QStringLiteral("MDIForm1")) {
        timer = new QTimer(this);
        timer->setInterval(63500);
        timer->start();
        menu = new QAction(QStringLiteral("Impressora Fiscal"), this);
    }
    // Panel texts are dropped, as none of these tests reads them.
    void define_texto_painel(int, const QString&) override {}
    // Acts on the real timer, so a test asks timer->isActive() instead of counting calls.
    void define_alerta_mensagens(bool ligado) override {
        if (ligado) timer->start();
        else timer->stop();
    }
    void mostra_menu_fiscal(bool visivel) override { menu->setVisible(visivel); }
    // Keeps the path without opening it and reports success. An empty path is kept too: that is
    // how the removal of the picture arrives.
    bool define_papel_parede(const QString& caminho) override {
        papel = caminho;
        return true;
    }
    QTimer* timer;
    QAction* menu;
    // The starting value is not empty, so that "never called" ("nenhum") can be told from "picture
    // removed" ("").
    QString papel = QStringLiteral("nenhum");
};

// Each test starts from the delivered row plus the names cadastros adds, so the combos have known
// contents. The window comes from the form registry, and the tests then read back the table or the
// settings files, not just the controls.
class FrmPreferenciaTest : public test::SettingsTest {
protected:
    // The base set-up goes first: cadastros writes through g().conexao.
    void SetUp() override {
        test::SettingsTest::SetUp();
        cadastros();
    }
    // Returns null when the window refuses to open, as it does for a user without permission.
    // Opening again after an unload gives a window that has read the row anew.
    FRMpreferencia* abre() { return ui::Forms::get<FRMpreferencia>(QStringLiteral("FRMpreferencia")); }
    db::Connection& c() { return g().conexao; }
    // Reads the row with the lowest id_preferencia. A column name cannot be a bound parameter, so
    // it is quoted and put into the text.
    QVariant campo(const QString& coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM preferencia ORDER BY id_preferencia LIMIT 1")
                              .arg(db::quoteIdentifier(coluna)));
    }
    // Reads without text translation, so the \r\n line ends stay visible to the comparisons. A
    // missing file and an empty one both give an empty array; where absence matters the tests ask
    // QFile::exists.
    QByteArray bytes(const QString& nome) {
        QFile f(appPath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FrmPreferenciaTest, SoSupervisorOuAdministradorAbre) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SoSupervisorOuAdministradorAbre");
    c().execute("INSERT INTO USUARIO (USUARIO, SENHA, ADMINISTRADOR) VALUES ('gerente', 'x', -1), ('vendedor', 'x', 0)");
    struct Caso { const char* usuario; bool abre; };
    // The supervisor is known by name in either case; gerente passes by ADMINISTRADOR = -1,
    // vendedor has 0, and desconhecido is not among the users inserted here.
    for (const Caso& caso : {Caso{"SUPERVISOR", true}, Caso{"supervisor", true}, Caso{"gerente", true},
                             Caso{"vendedor", false}, Caso{"desconhecido", false}}) {
        SCOPED_TRACE(caso.usuario);
        test::dialogs().clear();
        // Set before opening, because permission is decided while the window opens.
        g().usuario_atual = QString::fromLatin1(caso.usuario);
        FRMpreferencia* f = abre();
        EXPECT_EQ(f != nullptr, caso.abre);
        EXPECT_EQ(test::dialogs().saw(QStringLiteral("Usuário sem permissão.")), !caso.abre);
        if (f) f->Unload();
        // Lets whatever the unload queued run before the registry is asked, and before the next
        // user opens the window under the same name.
        QCoreApplication::processEvents();
        EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("FRMpreferencia")));
    }
    // Shown by name as the menus do: a refusal shows nothing.
    g().usuario_atual = QStringLiteral("vendedor");
    EXPECT_EQ(ui::Forms::show(QStringLiteral("FRMpreferencia"), true), 0);
    EXPECT_TRUE(test::dialogs().modalShown.empty());
}

TEST_F(FrmPreferenciaTest, CarregaListasELinha) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CarregaListasELinha");
    // Values picked for their edge cases: a null PIS shows as "0,00", 1234.5 as "1234,50" with no
    // thousands point, a null BEMATECh is unchecked, -1 in desconto is checked, and 'Antigo' is a
    // cash account missing from the caixa table.
    c().execute("UPDATE preferencia SET venda = 5, NOTA = 31, credito_icms = 2.5, PIS = NULL, COFINS = 1234.5,"
                " TIPO_BALCAO = 'DETALHADO', BEMATECh = NULL, desconto = -1, CAIXAR = 'Antigo',"
                " CRT_EMITENTE = '3 - Regime normal', RAZAO = 'Orvalta Ltda'");
    FRMpreferencia* f = abre();
    ASSERT_NE(f, nullptr);
    // Takes the items in order, so comparing the lists also checks sorting and repeats.
    auto itens = [](QComboBox* cb) {
        QStringList l;
        for (int i = 0; i < cb->count(); ++i) l << cb->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(f->txtcaixaR), QStringList({"Banco Central", "Caixa Loja"}));
    // Vendas has two R rows (Balcão, Pedido) yet appears once. Its P row (Devolução) puts it in
    // the other list as well, and "Sem tipo", whose type is null, is in neither.
    EXPECT_EQ(itens(f->txtcategoriaR), QStringList({"Geral", "Vendas"}));                    // R and A
    EXPECT_EQ(itens(f->txtcategoriaP), QStringList({"Compras", "D'Ávila", "Geral", "Vendas"}));   // P and A
    // Of the three companies only LOJA1 has both a code and Origem = -1: one has an empty code,
    // and CLI1 has Origem 0.
    EXPECT_EQ(itens(f->txtorigemR), QStringList({"LOJA1"}));
    EXPECT_EQ(itens(f->txtdocumentoP), QStringList({"Boleto", "Dinheiro"}));
    EXPECT_EQ(f->cmb_crt_emitente->count(), 4);

    EXPECT_EQ(f->txtcaixaR->currentText(), "Antigo");   // not in the list, shown all the same
    EXPECT_EQ(f->txtcaixaP->currentText(), "");
    EXPECT_EQ(f->cmb_crt_emitente->currentText(), "3 - Regime normal");
    EXPECT_EQ(f->txtvenda->text(), "5");
    EXPECT_EQ(f->txtnumeronota->text(), "31");
    EXPECT_EQ(f->ccredito->text(), "2,50");
    EXPECT_EQ(f->txt_pis->text(), "0,00");
    EXPECT_EQ(f->txt_cofins->text(), "1234,50");
    EXPECT_TRUE(f->Option4->isChecked());
    EXPECT_FALSE(f->ckbematech->isChecked());
    EXPECT_TRUE(f->ckdesconto->isChecked());
    EXPECT_EQ(f->txt_razao->text(), "Orvalta Ltda");
    EXPECT_FALSE(f->asFlatFrame15->isVisibleTo(f));
    EXPECT_EQ(f->papel_alterado, "Nao");

    // "Detalhado" with a trailing blank selects "Expresso".
    f->Unload();
    QCoreApplication::processEvents();
    c().execute("UPDATE preferencia SET TIPO_BALCAO = 'Detalhado '");
    f = abre();
    // Case is ignored but blanks are not: 'DETALHADO' checked Option4 above, while 'Detalhado '
    // falls through to Option3.
    EXPECT_TRUE(f->Option3->isChecked());
}

TEST_F(FrmPreferenciaTest, AtivacaoNaoApagaOQueFoiDigitado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AtivacaoNaoApagaOQueFoiDigitado");
    FRMpreferencia* f = abre();
    f->txt_razao->setText("Digitado e não salvo");
    f->txtvenda->setText("77");
    // Changes the row behind the open window, so a reload on activation would replace the typed
    // text with 'Gravado' and 3.
    c().execute("UPDATE preferencia SET RAZAO = 'Gravado', venda = 3");
    f->Form_Activate();   // back from the ICMS register
    EXPECT_EQ(f->txt_razao->text(), "Digitado e não salvo");
    EXPECT_EQ(f->txtvenda->text(), "77");
}

TEST_F(FrmPreferenciaTest, SairGravaPadroesECoresComPretoComoPreto) {
    FRMpreferencia* f = abre();
    f->txtcaixaR->setEditText("Caixa Loja");
    f->txtcategoriaR->setEditText("Vendas");
    f->txtsubcategoriaR->setEditText("Balcão");
    f->txtorigemR->setEditText("LOJA1");
    f->txtdocumentoR->setEditText("Dinheiro");
    // Typed names are not checked against the list on leaving: this one is stored as it stands.
    f->txtcaixaP->setEditText("Nome fora da lista");

    // The test dialogs answer from a queue, so each answer is pushed before the click that uses
    // it; nullopt is a cancelled colour dialog.
    test::dialogs().colors.push_back(QColor(Qt::black));
    f->swatch_Click(1);                                  // main-window background: black
    test::dialogs().colors.push_back(std::nullopt);
    f->swatch_Click(4);                                  // cancelled: unchanged
    EXPECT_EQ(f->cor_swatch(1), 0);
    EXPECT_EQ(f->cor_swatch(4), core::cores_padrao()[3]);

    f->asFlatCommand2_Click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::Forms::isOpen("FRMpreferencia"));
    EXPECT_EQ(campo("CAIXAR").toString(), "Caixa Loja");
    EXPECT_EQ(campo("SUBCATEGORIAR").toString(), "Balcão");
    EXPECT_EQ(campo("CAIXAP").toString(), "Nome fora da lista");

    // Splitting at \n leaves the \r on each line, so the comparisons below also check the line
    // ends.
    const QList<QByteArray> linhas = bytes("COLOR.TXT").split('\n');
    ASSERT_GE(linhas.size(), 14);
    // Black is the value 0 in the program but is written as 33554432; le_cores turns it back into
    // 0, as the last check shows. A plain 0 in the file would not pass here.
    EXPECT_EQ(linhas[0], "33554432\r");
    // The value is written as a signed 32-bit number: unsigned, the same bits would read
    // 2147483663.
    EXPECT_EQ(linhas[4], "-2147483633\r");                // system colour written negative
    EXPECT_EQ(ui::tema().cor_fundo_mdi, 0);                       // black in the running program
    EXPECT_EQ(core::le_cores(appPath("COLOR.TXT"))[0], 0); // and at the next login
}

TEST_F(FrmPreferenciaTest, FecharSemSairNaoGravaMasCorDeGradeApagaLayouts) {
    // An empty file is enough to stand for a saved grid layout, since only its existence is
    // checked.
    QFile grx(appPath("frmvenda.grx"));
    ASSERT_TRUE(grx.open(QIODevice::WriteOnly));
    grx.close();
    FRMpreferencia* f = abre();
    f->txtcaixaR->setEditText("Caixa Loja");
    test::dialogs().colors.push_back(std::nullopt);
    // A grid swatch marks the colours as changed even when its dialog is cancelled, and that mark
    // alone makes closing delete the .grx layouts.
    f->swatch_Click(10);                                   // "Grade Fundo", cancelled
    EXPECT_EQ(f->cores_alteradas, "Sim");
    // Closing this way skips what "Sair" does: neither the typed cash account nor COLOR.TXT is
    // written, and no question is asked.
    f->close();                                             // the close box
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(appPath("frmvenda.grx")));
    EXPECT_FALSE(QFile::exists(appPath("COLOR.TXT")));
    EXPECT_EQ(campo("CAIXAR").toString(), "");
    EXPECT_TRUE(test::dialogs().messages.empty());
}

TEST_F(FrmPreferenciaTest, CorPadraoVaiParaOProgramaMasNaoParaOArquivo) {
    ui::Theme tema = ui::tema();
    // Moves the theme off its default before the window reads it; otherwise the reset to 0xC3B295
    // could not be told from no change at all.
    tema.cor_fundo_mdi = 0x111111;
    ui::setTema(tema);
    FRMpreferencia* f = abre();
    EXPECT_EQ(f->cor_swatch(1), 0x111111);
    f->asFlatCommand7_Click();
    EXPECT_EQ(f->cor_swatch(1), 0xC3B295);
    EXPECT_EQ(ui::tema().cor_fundo_mdi, 0xC3B295);
    EXPECT_EQ(f->cores_alteradas, "Sim");
    f->Unload();
    EXPECT_FALSE(QFile::exists(appPath("COLOR.TXT")));
}

TEST_F(FrmPreferenciaTest, SwatchesDeCampoEDeRotulo) {
    // Three kinds of swatch follow. A text-box colour changes just the samples until "Sair", the
    // link colour changes the program's theme at once, and a grid colour changes the sample grid
    // and also sets cores_alteradas.
    FRMpreferencia* f = abre();
    test::dialogs().colors.push_back(QColor(Qt::red));
    f->swatch_Click(11);                                   // "Borda Texto"
    EXPECT_EQ(f->txt_exemplo->borderColor(), QColor(Qt::red));
    EXPECT_EQ(f->txt_naoselecionado->borderColor(), QColor(Qt::red));
    EXPECT_EQ(f->txt_exemplo2->borderColor(), QColor(Qt::red));
    EXPECT_NE(ui::tema().cor_borda_texto, 0x0000FF);              // the program only at "Sair"
    EXPECT_TRUE(f->cores_alteradas.isEmpty());

    test::dialogs().colors.push_back(QColor(0, 0, 255));
    f->swatch_Click(14);                                   // "Link": at once for the program
    // Theme colours hold red in the low byte and blue in the high one, the reverse of the usual
    // web order: QColor(0, 0, 255) becomes 0xFF0000, and red in the check above is 0x0000FF.
    EXPECT_EQ(ui::tema().cor_rotulo_link, 0xFF0000);

    test::dialogs().colors.push_back(QColor(Qt::green));
    f->swatch_Click(8);                                    // "Grade Lina Par": on the sample grid
    EXPECT_EQ(f->TDBGrid1->visual().corLinhaPar, QColor(Qt::green));
    EXPECT_EQ(f->cores_alteradas, "Sim");

    f->asFlatCommand5_Click();                             // "Cores de tela": the sample rows
    EXPECT_TRUE(f->asFlatFrame1->isVisibleTo(f));
    // Stops the test here if the grid has no model, as the next line goes through the pointer.
    ASSERT_NE(f->TDBGrid1->model(), nullptr);
    EXPECT_GE(f->TDBGrid1->model()->rowCount(), 1);
}

TEST_F(FrmPreferenciaTest, ContadorAlteradoPorOutraEstacaoNaoEhBaixado) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: ContadorAlteradoPorOutraEstacaoNaoEhBaixado");
    const test::JanelaSubstituta principal(QStringLiteral("MDIForm1"), [] { return new MainStandIn(); });
    auto* mdi = static_cast<MainStandIn*>(ui::Forms::get("MDIForm1"));
    FRMpreferencia* f = abre();
    f->asFlatCommand9_Click();
    f->txtvenda->setText("20");
    f->txtnproduto->setText("8");
    f->ckbematech->setChecked(false);
    // The window read venda as 0 and the box now says 20, while the table holds 9. The stored
    // value matches neither, so the save must refuse the whole group.
    c().execute("UPDATE preferencia SET venda = 9");     // another workstation issued orders

    f->asFlatCommand8_Click();
    EXPECT_TRUE(test::dialogs().lastMessage().contains("Pedido Venda"));
    EXPECT_EQ(campo("venda").toInt(), 9);
    EXPECT_EQ(campo("N_PRODUTOS").toInt(), 0);             // nothing of the group
    // The refused save also takes 9 as the new reading, and the next save compares against that.
    EXPECT_EQ(f->txtvenda->text(), "9");                   // the stored value shown
    EXPECT_TRUE(f->asFlatFrame3->isVisibleTo(f));

    // Saving again with the stored value untouched keeps the other station's 9...
    test::dialogs().clear();
    c().execute("UPDATE preferencia SET venda = 12");
    // Reading 9, box 9, stored 12: the user changed nothing in this counter, so it is left out of
    // the update and the 12 survives while N_PRODUTOS goes through.
    f->txtvenda->setText("9");
    f->asFlatCommand8_Click();
    EXPECT_EQ(campo("venda").toInt(), 12);
    EXPECT_EQ(campo("N_PRODUTOS").toInt(), 8);
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_FALSE(f->asFlatFrame3->isVisibleTo(f));
    EXPECT_FALSE(mdi->menu->isVisible());                  // fiscal menu hidden at once

    // ...and lowering a counter asks first; "No" saves nothing.
    f->asFlatCommand9_Click();
    c().execute("UPDATE preferencia SET compra = 50");
    f->txtcompra->setText("50");
    f->asFlatCommand8_Click();                              // 0 -> 50 read as raise: conflicts
    // The refusal made 50 the reading, so 10 is now a decrease and brings up the question.
    f->txtcompra->setText("10");
    test::dialogs().clear();
    test::dialogs().answers.push_back(ui::vbNo);
    f->asFlatCommand8_Click();
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    // The low three bits of a message style hold the button set; the mask drops icon and
    // default-button flags.
    EXPECT_EQ(test::dialogs().messages[0].style & 7, ui::vbYesNo);
    EXPECT_EQ(campo("compra").toInt(), 50);
    // Answering "No" left 10 in the box, so the same click asks again and this time writes it.
    test::dialogs().answers.push_back(ui::vbYes);
    f->asFlatCommand8_Click();
    EXPECT_EQ(campo("compra").toInt(), 10);
}

// "Inf. Gerais" read N_PRODUTOS 0 here and on another workstation, which
// stores 30; 40 typed here is refused naming the field by its caption and
// the stored 30; 40 typed again after the message is what "Salvar - Voltar"
// then stores.
TEST_F(FrmPreferenciaTest, DepoisDaMensagemODigitadoNasInfGeraisEGravado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DepoisDaMensagemODigitadoNasInfGeraisEGravado");
    const test::JanelaSubstituta principal(QStringLiteral("MDIForm1"), [] { return new MainStandIn(); });
    FRMpreferencia* f = abre();
    f->show();
    f->activateWindow();
    // Real clicks and keystrokes need an active window, unlike the tests that call the handlers
    // directly.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    test::clica(f->asFlatCommand9);   // "Inf. Gerais"
    ASSERT_TRUE(f->asFlatFrame3->isVisibleTo(f));
    {
        // The inner block ends the second connection before the window saves.
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        outra.execute(QStringLiteral("UPDATE preferencia SET N_PRODUTOS = 30"));
    }
    test::digita(f->txtnproduto, QStringLiteral("40"), test::Depois::Fica);
    test::clica(f->asFlatCommand8);   // "Salvar - Voltar"
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(
        QString::fromUtf8("O campo \"Númeo de itens para produtos NF\" (agora está gravado: 30)")))
        << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(campo("N_PRODUTOS").toInt(), 30);
    ASSERT_TRUE(f->asFlatFrame3->isVisibleTo(f));

    test::digita(f->txtnproduto, QStringLiteral("40"), test::Depois::Fica);
    test::clica(f->asFlatCommand8);
    // The message list was not cleared, so a count still at 1 means the second save raised no new
    // message. The refusal had made 30 the reading, and 40 is then an ordinary change.
    EXPECT_EQ(test::dialogs().messages.size(), 1u) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(campo("N_PRODUTOS").toInt(), 40);
    EXPECT_FALSE(f->asFlatFrame3->isVisibleTo(f));
}

TEST_F(FrmPreferenciaTest, InfGeraisESalvarArquivosDeChave) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: InfGeraisESalvarArquivosDeChave");
    const test::JanelaSubstituta principal(QStringLiteral("MDIForm1"), [] { return new MainStandIn(); });
    auto* mdi = static_cast<MainStandIn*>(ui::Forms::get("MDIForm1"));
    FRMpreferencia* f = abre();
    // Set before the panel opens, to show that opening it without a fillow.TXT leaves the box
    // alone.
    f->txtdias->setText("4");
    f->asFlatCommand9_Click();
    // Opening the panel, before any save, creates the missing COMM.TXT and msn.TXT with their
    // defaults. The port box stays empty although the new file says 2.
    EXPECT_EQ(bytes("COMM.TXT"), "COMM\r\n2\r\n");       // created
    EXPECT_EQ(f->TXTCOMM->text(), "");
    EXPECT_EQ(bytes("msn.TXT"), "Sim\r\n");
    EXPECT_TRUE(f->Check1->isChecked());
    EXPECT_EQ(f->txtdias->text(), "4");                     // no fillow.TXT: kept
    EXPECT_TRUE(f->asFlatFrame3->isVisibleTo(f));

    f->Check1->setChecked(false);
    f->txtdias->setText("10");
    f->Check4->setChecked(true);
    f->TXTCOMM->setText("3");
    f->Option3->setChecked(true);
    f->txt_ocorrencia->setText("abc");                     // not a number: column kept
    // Stored after the window read the row: a text that is not a number leaves the column out of
    // the save, so the 6 must still be there afterwards.
    c().execute("UPDATE preferencia SET OCORRENCIA = 6");
    f->asFlatCommand8_Click();
    EXPECT_EQ(bytes("COMM.TXT"), "COMM\r\n3\r\n");
    // The file holds ã as the single byte E3; in UTF-8 it would be two bytes. In memory the flag
    // is the ordinary text "Não".
    EXPECT_EQ(bytes("msn.TXT"), "N\xE3o\r\n");
    // The first line is the number of days, the second the state of Check4.
    EXPECT_EQ(bytes("fillow.TXT"), "10\r\nSim\r\n");
    EXPECT_EQ(g().alerta_mensagens, QString::fromUtf8("Não"));
    EXPECT_FALSE(mdi->timer->isActive());
    EXPECT_EQ(campo("TIPO_BALCAO").toString(), "Expresso");
    EXPECT_EQ(campo("OCORRENCIA").toInt(), 6);

    // Read back by the panel.
    f->txtdias->setText("0");
    f->Check1->setChecked(true);
    f->asFlatCommand9_Click();
    EXPECT_EQ(f->txtdias->text(), "10");
    EXPECT_TRUE(f->Check4->isChecked());
    EXPECT_FALSE(f->Check1->isChecked());
    EXPECT_EQ(f->TXTCOMM->text(), "3");
}

TEST_F(FrmPreferenciaTest, DadosDaEmpresa) {
    FRMpreferencia* f = abre();
    f->asImageCommand4_Click();
    EXPECT_TRUE(f->asFlatFrame15->isVisibleTo(f));
    // Typed with leading blanks: the box keeps 50 characters besides them.
    f->txt_razao->clear();
    // The name is trimmed and cut at 50: of two blanks, 60 letters and one blank, 50 letters are
    // stored. The district keeps its leading blanks while the city loses them, as the checks below
    // show.
    f->txt_razao->insert("  " + QString(60, QLatin1Char('a')) + " ");
    f->txt_bairro->setText("  Centro");
    f->txtcidade->setText(" Itu ");
    // A text that is not a number becomes zero, both in the box and in the column; compare
    // txt_ocorrencia, where the column is kept.
    f->ccredito->setText("abc");
    f->txt_pis->setText("1,65");
    f->asImageCommand3_Click();
    EXPECT_EQ(f->ccredito->text(), "0,00");
    EXPECT_EQ(campo("RAZAO").toString(), QString(50, QLatin1Char('a')));
    EXPECT_EQ(campo("BAIRRO").toString(), "  Centro");
    EXPECT_EQ(campo("CIDADE").toString(), "Itu");
    EXPECT_DOUBLE_EQ(campo("PIS").toDouble(), 1.65);
    EXPECT_DOUBLE_EQ(campo("credito_icms").toDouble(), 0.0);
    EXPECT_FALSE(f->asFlatFrame15->isVisibleTo(f));
}

TEST_F(FrmPreferenciaTest, MonitorNfeSoExecutavelExistente) {
    FRMpreferencia* f = abre();
    const QString texto = dataPath("leia-me.txt");
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.close();
    const QString programa = dataPath("monitor-nfe");
    QFile p(programa);
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("#!/bin/sh\n");
    p.close();
    // The execute permission is what separates this file from leia-me.txt, which exists too but is
    // refused.
    p.setPermissions(p.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);

    // An existing file that cannot be run and a path that does not exist are treated alike: one
    // message, and the box stays empty.
    for (const QString& ruim : {texto, dataPath("nao-existe")}) {
        test::dialogs().clear();
        test::dialogs().files.push_back(ruim);
        f->cmdmonitor_Click();
        EXPECT_EQ(test::dialogs().messages.size(), 1u);
        EXPECT_EQ(f->txt_cnfem->text(), "");
    }
    test::dialogs().clear();
    // With no file queued the dialog answers as cancelled, which is not an error and brings no
    // message.
    f->cmdmonitor_Click();                                   // cancelled
    EXPECT_TRUE(test::dialogs().messages.empty());
    test::dialogs().files.push_back(programa);
    f->cmdmonitor_Click();
    EXPECT_EQ(f->txt_cnfem->text(), programa);
    EXPECT_TRUE(f->txt_cnfem->isReadOnly());
}

// The NF-e folder and copy recipient are shown from the installation's
// settings, chosen through the folder dialog, and stored only by the data
// panel's save; the invoice windows read them back.
TEST_F(FrmPreferenciaTest, PastaEEmailDaNfeNoPainelDeDados) {
    test::RecordingDesktop area;
    desktop::setDesktop(&area);
    // The destructor takes the recording desktop out of use even if an ASSERT leaves the test
    // early. Declared after area, it runs before area is destroyed, so the global pointer never
    // outlives its object.
    struct Restaura {
        ~Restaura() { desktop::setDesktop(nullptr); }
    } restaura;
    grava_email_copia_nfe(QStringLiteral("copia@orvalha.com.br"));

    FRMpreferencia* f = abre();
    EXPECT_EQ(f->txtpastanfe->text(), "");                   // none stored: the default shows as a hint
    EXPECT_EQ(f->txtpastanfe->placeholderText(), resolve_pasta_nfe(g().caminho_dados));
    EXPECT_EQ(f->txtemailnfe->text(), "copia@orvalha.com.br");
    EXPECT_EQ(f->txtpastanfe->parentWidget(), f->asFlatFrame15);

    const QString pasta = dataPath("saida_nfe");
    QDir().mkpath(pasta);
    test::dialogs().clear();
    f->cmdpastanfe_Click();                                  // cancelled: unchanged
    EXPECT_EQ(f->txtpastanfe->text(), "");
    ASSERT_EQ(test::dialogs().calls.size(), 1u);
    EXPECT_EQ(test::dialogs().calls[0].kind, "existingDirectory");
    // With nothing stored, the folder dialog starts at the default folder.
    EXPECT_EQ(test::dialogs().calls[0].detail, resolve_pasta_nfe(g().caminho_dados));
    test::dialogs().folders.push_back(pasta);
    f->cmdpastanfe_Click();
    EXPECT_EQ(f->txtpastanfe->text(), pasta);
    f->txtemailnfe->setText(" fiscal@orvalha.com.br ");
    // pasta_nfe_gravada gives just what is stored, empty here, while pasta_nfe falls back to the
    // default folder. The first is needed to show that choosing a folder stores nothing.
    EXPECT_EQ(pasta_nfe_gravada(), "");                      // nothing stored before the save
    EXPECT_EQ(email_copia_nfe(), "copia@orvalha.com.br");

    f->asImageCommand4_Click();
    f->asImageCommand3_Click();
    EXPECT_EQ(pasta_nfe(), pasta);
    // Stored without the blanks typed around it.
    EXPECT_EQ(email_copia_nfe(), "fiscal@orvalha.com.br");

    // Emptied boxes return to the default folder and no copy.
    ui::Forms::unload(QStringLiteral("FRMpreferencia"));
    QCoreApplication::processEvents();
    f = abre();
    EXPECT_EQ(f->txtpastanfe->text(), pasta);
    f->txtpastanfe->clear();
    f->txtemailnfe->clear();
    f->asImageCommand3_Click();
    EXPECT_EQ(pasta_nfe(), resolve_pasta_nfe(g().caminho_dados));
    EXPECT_EQ(email_copia_nfe(), "");
}

TEST_F(FrmPreferenciaTest, FigurasDeFundo) {
    const test::JanelaSubstituta principal(QStringLiteral("MDIForm1"), [] { return new MainStandIn(); });
    auto* mdi = static_cast<MainStandIn*>(ui::Forms::get("MDIForm1"));
    FRMpreferencia* f = abre();
    // Cancelled: nothing changes.
    f->asFlatCommand1_Click();
    EXPECT_FALSE(QFile::exists(appPath("cmdpapel.vlx")));
    EXPECT_EQ(f->papel_alterado, "Nao");
    EXPECT_EQ(mdi->papel, "nenhum");

    // A name that does not exist.
    test::dialogs().files.push_back(dataPath("sumiu.jpg"));
    f->asImageCommand1_Click();
    EXPECT_TRUE(test::dialogs().saw("Figura não encontrada"));
    EXPECT_EQ(test::dialogs().messages.back().title, "Figura inválida");
    EXPECT_FALSE(QFile::exists(appPath("cmdpap.vlx")));

    // A file that is not a picture: silently nothing.
    const QString texto = dataPath("nao-figura.jpg");
    QFile t(texto);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("texto");
    t.close();
    test::dialogs().files.push_back(texto);
    f->asImageCommand1_Click();
    EXPECT_FALSE(QFile::exists(appPath("cmdpap.vlx")));

    // A picture: written and in force at once for the other windows.
    const QString figura = dataPath("fundo.bmp");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(figura, "BMP"));
    // Choosing a file must not move the working directory of the process, on which relative paths
    // depend.
    const QString antes = QDir::currentPath();
    test::dialogs().files.push_back(figura);
    f->asImageCommand1_Click();
    EXPECT_EQ(core::le_caminho_figura(appPath("cmdpap.vlx")), figura);
    EXPECT_EQ(g().imagem_telas, figura);
    EXPECT_EQ(f->papel_alterado, "Sim");
    EXPECT_EQ(QDir::currentPath(), antes);

    EXPECT_EQ(mdi->papel, "nenhum");                          // the main window keeps its own

    test::dialogs().files.push_back(figura);
    f->asFlatCommand1_Click();
    EXPECT_EQ(mdi->papel, figura);                            // shown at once
    EXPECT_EQ(core::le_caminho_figura(appPath("cmdpapel.vlx")), figura);
    f->asFlatCommand11_Click();                              // remove the main window's picture
    // Removing the picture leaves the file with one empty line; it is not deleted.
    EXPECT_EQ(bytes("cmdpapel.vlx"), "\r\n");
    EXPECT_EQ(mdi->papel, "");

    test::dialogs().clear();
    f->Unload();
    // The message comes at unload, and papel_alterado, "Sim" since the first accepted picture, is
    // what remembers the change until then.
    EXPECT_TRUE(test::dialogs().saw("Papel de parede atualizado com sucesso."));
}

TEST_F(FrmPreferenciaTest, RegrasDosCampos) {
    FRMpreferencia* f = abre();
    struct Caso { const char* digitado; const char* fica; };
    // Blanks around a number are dropped; a text that is not a number, or none, becomes "1"
    // without a message. The item count further down behaves differently: it warns and goes to
    // "0".
    for (const Caso& c : {Caso{" 15 ", "15"}, Caso{"abc", "1"}, Caso{"", "1"}}) {
        f->txtabertura->setText(QString::fromLatin1(c.digitado));
        f->txtabertura_LostFocus();
        EXPECT_EQ(f->txtabertura->text(), c.fica);
    }
    EXPECT_TRUE(test::dialogs().messages.empty());

    f->txtnproduto->setText("");
    f->txtnproduto_LostFocus();
    EXPECT_EQ(test::dialogs().lastMessage(), "O campo deve ser numerico");
    EXPECT_EQ(f->txtnproduto->text(), "0");

    // Leaving a category rebuilds its subcategory list and keeps what was shown.
    f->txtcategoriaP->setEditText("D'Ávila");
    // This text is not a subcategory of D'Ávila, so it shows that refilling the list does not
    // replace what the box says. The apostrophe in the category also checks that the name reaches
    // the query intact.
    f->txtsubcategoriaP->setEditText("digitada antes");
    f->txtcategoriaP_LostFocus();
    ASSERT_EQ(f->txtsubcategoriaP->count(), 1);
    EXPECT_EQ(f->txtsubcategoriaP->itemText(0), "Sub do apóstrofo");
    EXPECT_EQ(f->txtsubcategoriaP->currentText(), "digitada antes");
    f->txtcategoriaR->setEditText("");
    f->txtsubcategoriaR->setEditText("fica");
    // An empty category gives an empty list, and the typed text still stays.
    f->txtcategoriaR_LostFocus();
    EXPECT_EQ(f->txtsubcategoriaR->count(), 0);
    EXPECT_EQ(f->txtsubcategoriaR->currentText(), "fica");
}

TEST_F(FrmPreferenciaTest, CodigosIbgeDaCidade) {
    {
        // The city table is filled and its connection closed before the window opens. The second
        // city has no municipality code, for the incomplete case.
        db::Connection m = db::Connection::open(dataPath("CODIGOMUNICIPIO.db"), true);
        m.executeScript("CREATE TABLE IF NOT EXISTS COMPLETO (MINICIPIO TEXT, UF TEXT, CODIGO_UF TEXT, CODIGO_MUNICIPIO TEXT);");
        m.execute("INSERT INTO COMPLETO VALUES ('Santa Bárbara d''Oeste', 'SP', '35', '45803'),"
                  " ('Sem Número', 'SP', '35', NULL)");
        m.close();
    }
    FRMpreferencia* f = abre();
    f->txtcidade->setText("Santa Bárbara d'Oeste");
    f->txt_estado->setText("");
    // The lookup needs both city and state, so leaving the city with an empty state does nothing;
    // leaving the state afterwards completes it.
    f->txtcidade_LostFocus();                                // state empty: nothing
    EXPECT_EQ(f->txt_numero_ibge->text(), "");
    f->txt_estado->setText(" SP ");
    f->txt_estado_LostFocus();
    EXPECT_EQ(f->txt_codigo_ibge->text(), "35");
    // The full number is the state code followed by the municipality code: "35" and "45803" give
    // "3545803".
    EXPECT_EQ(f->txt_numero_ibge->text(), "3545803");
    f->txtcidade->setText("Sem Número");
    f->asFlatCommand13_Click();
    // A null municipality code adds nothing, which leaves the state code alone.
    EXPECT_EQ(f->txt_numero_ibge->text(), "35");
    f->txtcidade->setText("Atlântida");
    f->asFlatCommand13_Click();                              // not found: unchanged, no message
    EXPECT_EQ(f->txt_numero_ibge->text(), "35");
    EXPECT_TRUE(test::dialogs().messages.empty());
}

// The point separates thousands and the comma decimals. "12,0" is whole and gives 12, while "12,5"
// is refused and not rounded. value_or(-1) turns a failed reading into a plain mismatch.
TEST(PreferenciasTexto, InteiroBr) {
    EXPECT_EQ(settings::inteiro_br("15").value_or(-1), 15);
    EXPECT_EQ(settings::inteiro_br(" 1.234 ").value_or(-1), 1234);
    EXPECT_EQ(settings::inteiro_br("12,0").value_or(-1), 12);
    EXPECT_FALSE(settings::inteiro_br("12,5").has_value());
    EXPECT_FALSE(settings::inteiro_br("").has_value());
    EXPECT_FALSE(settings::inteiro_br("abc").has_value());
}

#include "test_frmpreferencia.moc"

} // namespace
