// The product register window: the toolbar's add, alter, save and delete
// with their messages and the family question, the stock adjustment through
// the panel, prices from cost and factors on leaving a field, the filter,
// the quick search and the label export, through the scripted dialogs and
// the recording desktop.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include "core/estado.h"
#include "core/impressao.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/ui/tema.h"
#include "registers/frm_cad_produtos.h"
#include "registers/regras/produtos.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;
using P = orv::registers::Frm_Cad_Produtos;

namespace {

// Each test runs in the data folder the base class sets up, with the desktop replaced by one that
// records calls. Rows go in through linha() and are read back through coluna() straight from the
// database, so a check on what was saved does not depend on what the window shows. Rows the opened
// list must hold are inserted before abre().
class FrmProdutosTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        // The desktop functions keep a pointer to a member of this fixture, so TearDown has to
        // take it back before the fixture is destroyed; otherwise the next user of the desktop
        // would reach a dead object.
        desktop::setDesktop(&mesa);
    }
    void TearDown() override {
        desktop::setDesktop(nullptr);
        test::DataFolderTest::TearDown();
    }
    // Opens the window without showing it, which is enough for tests that call its handlers and
    // read its fields. Tests about focus, colours or real clicks have to show and activate it
    // themselves.
    P* abre() { return ui::Forms::get<P>(QStringLiteral("Frm_Cad_Produtos")); }
    // Inserts a product with the same value in SALDO and DISPONIVEL and a first price of zero; the
    // columns not named keep the table's defaults. The write scope ends with the method, so a test
    // that writes with its own SQL opens another.
    void linha(const QString& codigo, const QString& descricao, double saldo = 0, double custo = 0) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, DISPONIVEL, CUSTO, PRECO1) "
                                           "VALUES (?, ?, ?, ?, ?, 0)"),
                            {codigo, descricao, saldo, saldo, custo});
    }
    // The column name is placed in the SQL text because an identifier cannot be bound, while the
    // code is bound as a value. The tests read an invalid result as "no such product" and a null
    // one as a column never written.
    QVariant coluna(const QString& codigo, const QString& nome) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(nome), {codigo});
    }
    // Makes a product current in the recordset and then in the grid. AbsolutePosition counts from
    // 1 and model rows from 0, so the first record is row 0. A failed ASSERT here only leaves this
    // helper: the calling test goes on with the row it had.
    void seleciona(P* w, const QString& codigo) {
        db::Recordset& rs = w->Adodc->recordset();
        rs.MoveFirst();
        ASSERT_TRUE(rs.Find(QStringLiteral("CODIGO"), codigo));
        w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    }
    // Raises the leave event of a field without moving the focus, so the handlers run even when
    // the window is not shown. The text has to be set before this call, since the handlers work on
    // what the field holds then.
    static void sai(QWidget* campo) { emit ui::Eventos::de(campo)->LostFocus(); }

    test::RecordingDesktop mesa;
};

TEST_F(FrmProdutosTest, IncluiComChecagensEPerguntaDaFamilia) {
    P* w = abre();
    ASSERT_NE(w, nullptr);
    // With an empty table there is no current product to alter or delete, so those buttons are off
    // while the filter stays available.
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("0  Registro(s)"));
    EXPECT_FALSE(w->botao(P::BtAlterar)->isEnabled());
    EXPECT_FALSE(w->botao(P::BtExcluir)->isEnabled());
    EXPECT_TRUE(w->botao(P::BtFiltrar)->isEnabled());

    w->tlb_ButtonClick(P::BtIncluir);
    EXPECT_EQ(w->ltipo->text(), QStringLiteral("Incluir Produto"));
    w->tlb_ButtonClick(P::BtGravar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Código deve ser informado!"));

    // The blanks around the code are dropped by the save: the product is looked up below as "A10".
    w->TXTCODIGO->setText(QStringLiteral("  A10 "));
    w->txtdescRicao->setText(QStringLiteral("Parafuso"));
    w->CMBFAMILIA->setText(QStringLiteral("FERRAGENS"));
    // Typed in the Brazilian form, with a point for thousands and a comma for decimals: "1.234,5"
    // has to reach the column as 1234.5.
    w->txtcusto->setText(QStringLiteral("1.234,5"));
    // "No" to the family question gives up the whole save, not just the new family, so no product
    // row may exist. The typed fields stay, which is why the second "Gravar" needs only another
    // answer.
    test::dialogs().answers = {ui::vbNo};
    w->tlb_ButtonClick(P::BtGravar);
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Família ou SubFamilia não cadastrado, Confirmar a inclusão da Família."));
    EXPECT_FALSE(coluna(QStringLiteral("A10"), QStringLiteral("CODIGO")).isValid());

    test::dialogs().answers = {ui::vbYes};
    w->tlb_ButtonClick(P::BtGravar);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("A10"), QStringLiteral("CUSTO")).toDouble(), 1234.5);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM familias WHERE familia = 'FERRAGENS'")).toInt(), 1);
    EXPECT_TRUE(w->TXTCODIGO->text().isEmpty()) << "ready for the next product";
    EXPECT_TRUE(w->botao(P::BtGravar)->isEnabled());
    EXPECT_EQ(w->Adodc->recordset().RecordCount(), 1);

    // The same code in small letters counts as a duplicate of "A10".
    w->TXTCODIGO->setText(QStringLiteral("a10"));
    w->txtdescRicao->setText(QStringLiteral("Outro"));
    w->tlb_ButtonClick(P::BtGravar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Este Código já foi cadastrado!"));

    w->tlb_ButtonClick(P::BtSair);
    EXPECT_TRUE(w->botao(P::BtIncluir)->isEnabled());
}

// The family question of "Gravar" takes the activation from the register,
// as a message box does, and the save puts the focus on "Código" meanwhile.
// When the register comes back, the price the user left shows its normal
// colours and "Código" the entry colours: one box looks focused.
TEST_F(FrmProdutosTest, DepoisDeGravarSoOCodigoTemACorDeEntrada) {
    // Answers from the script like the usual dialogs, but first shows a real widget and makes it
    // the active window. The register therefore loses the activation in the middle of its save,
    // which the plain scripted dialogs never cause.
    struct CaixaQueTomaAJanela : test::ScriptedDialogs {
        QWidget caixa;
        int msgBox(const QString& texto, int estilo, const QString& titulo) override {
            caixa.show();
            QApplication::setActiveWindow(&caixa);
            return test::ScriptedDialogs::msgBox(texto, estilo, titulo);
        }
    } dialogos;
    ui::setDialogs(&dialogos);
    // Puts the shared dialogs back even when an ASSERT leaves the test early. It is declared after
    // dialogos and so destroyed before it, and the global pointer never outlives the object it
    // points to.
    struct Volta {
        ~Volta() { ui::setDialogs(&test::dialogs()); }
    } volta;
    P* w = abre();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    w->tlb_ButtonClick(P::BtIncluir);
    w->TXTCODIGO->setText(QStringLiteral("Z1"));
    w->txtdescRicao->setText(QStringLiteral("Zeta"));
    w->TXTPRECO3->setFocus();
    QApplication::processEvents();
    const auto fundo = [](QWidget* c) { return c->palette().color(QPalette::Base); };
    const QColor foco = ui::corVb(ui::tema().cor_fundo_foco);
    // The price must have the entry colours before the save; without this the last check would
    // pass on a field that was never coloured.
    ASSERT_EQ(fundo(w->TXTPRECO3), foco);

    // No family was typed for this product, and the question is asked all the same.
    dialogos.answers = {ui::vbYes};
    w->botao(P::BtGravar)->trigger();
    ASSERT_EQ(dialogos.lastMessage(), QStringLiteral("Família ou SubFamilia não cadastrado, Confirmar a inclusão da Família."));
    ASSERT_TRUE(coluna(QStringLiteral("Z1"), QStringLiteral("CODIGO")).isValid());
    // The pending events are handled while the box still holds the activation; only then does the
    // register get it back. The colours are thus checked after a real loss and return of the
    // activation.
    QApplication::processEvents();
    QApplication::setActiveWindow(w);
    EXPECT_EQ(QApplication::focusWidget(), w->TXTCODIGO);
    EXPECT_EQ(fundo(w->TXTCODIGO), foco);
    EXPECT_EQ(fundo(w->TXTPRECO3), ui::corVb(ui::tema().cor_fundo_texto));
}

TEST_F(FrmProdutosTest, IncluirLimpaTodosOsCamposDoProdutoVisto) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: IncluirLimpaTodosOsCamposDoProdutoVisto");
    linha(QStringLiteral("K"), QStringLiteral("Kit"));
    // Gives the only row values that differ from those of a blank form, so a field "Incluir"
    // forgot to clear would show. -1 is the stored form of true: composto = -1 checks Option1, and
    // 0 checks Option2.
    g().conexao.execute(QStringLiteral("UPDATE PRODUTOS SET PESO_L = 2, QTDEMINIMA = 5, composto = -1, "
                                       "REDUCAOBASECALC = -1, caminhoimagem = '/nao/existe.jpg'"));
    P* w = abre();
    // The first product of the list is on the panel as soon as the window opens, without a
    // selection.
    EXPECT_EQ(w->TXTPESOL->text(), QStringLiteral("2,000"));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->txtcaminho->text(), QStringLiteral("/nao/existe.jpg")) << "a picture not found keeps its path";
    w->tlb_ButtonClick(P::BtIncluir);
    EXPECT_EQ(w->TXTPESOL->text(), QStringLiteral("0,000"));
    EXPECT_EQ(w->TXTQTDEMIN->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_FALSE(w->CHECKREDUCAOBASECALC->isChecked());
    EXPECT_TRUE(w->txtcaminho->text().isEmpty());

    // Retornar closes the details panel first, then the edit.
    w->Command1_Click();
    w->tlb_ButtonClick(P::BtRetornar);
    EXPECT_FALSE(w->asFlatFrame3->isVisibleTo(w));
    // "Incluir" is enabled only while browsing, so these tests read its state to tell browsing
    // from editing. Here it shows that the first "Retornar" closed the panel and left the edit
    // open.
    EXPECT_FALSE(w->botao(P::BtIncluir)->isEnabled());
    w->tlb_ButtonClick(P::BtRetornar);
    EXPECT_TRUE(w->botao(P::BtIncluir)->isEnabled());
}

TEST_F(FrmProdutosTest, AlteraComAcertoDeSaldoEPrecosPelosFatores) {
    linha(QStringLiteral("P1"), QStringLiteral("Prego"), 10, 8);
    P* w = abre();
    seleciona(w, QStringLiteral("P1"));
    EXPECT_EQ(w->TXTSALDOTOTAL->text(), QStringLiteral("10,00"));
    w->tlb_ButtonClick(P::BtAlterar);
    EXPECT_EQ(w->ltipo->text(), QStringLiteral("Alterar Produto"));

    // The price is the cost raised by the factor in percent: 8 x 1,45 = 11,60. The second tier has
    // no factor, so the 25,00 typed for it must survive the same calculation.
    w->TXTFATOR1->setText(QStringLiteral("45"));
    w->TXTPRECO2->setText(QStringLiteral("25,00"));
    sai(w->TXTFATOR1);
    EXPECT_EQ(w->TXTFATOR1->text(), QStringLiteral("45,00"));
    EXPECT_EQ(w->TXTPRECO1->text(), QStringLiteral("11,60"));
    EXPECT_EQ(w->TXTPRECO2->text(), QStringLiteral("25,00")) << "a tier without factor keeps its price";

    // The available stock follows the total as soon as the text changes, with no leave event.
    w->TXTSALDOTOTAL->setText(QStringLiteral("7"));
    EXPECT_EQ(w->TXTSALDODISPONIVEL->text(), QStringLiteral("7,00"));
    w->MASKDATAULTIMAVENDA->setText(QStringLiteral("15/03/2010"));
    // 31 February is no date: the save goes through, but the column stays null.
    w->MASKDATAULTIMACOMPRA->setText(QStringLiteral("31/02/2020"));
    w->tlb_ButtonClick(P::BtGravar);
    EXPECT_EQ(coluna(QStringLiteral("P1"), QStringLiteral("DATAULTIMAVENDA")).toDate(), QDate(2010, 3, 15));
    EXPECT_TRUE(coluna(QStringLiteral("P1"), QStringLiteral("DATAULTIMACOMPRA")).isNull()) << "no date, no write";
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("P1"), QStringLiteral("SALDO")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("P1"), QStringLiteral("PRECO1")).toDouble(), 11.6);
    // The adjustment is recorded as the new stock less the old one: 7 - 10 = -3.
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT QTDE FROM MOVIMENTO WHERE status = 'ACERTO'")).toDouble(), -3);
    EXPECT_TRUE(w->botao(P::BtIncluir)->isEnabled()) << "browsing again";
    EXPECT_EQ(w->Adodc->recordset().text(QStringLiteral("CODIGO")), QStringLiteral("P1"));

    // A field that is no number stops the save with the error box.
    w->tlb_ButtonClick(P::BtAlterar);
    w->TXTQTDEMIN->setText(QStringLiteral("12a"));
    // The stock is changed together with the bad quantity. Finding 7 in the table afterwards shows
    // that the error stopped the whole save and not just the field that is no number.
    w->TXTSALDOTOTAL->setText(QStringLiteral("1"));
    w->tlb_ButtonClick(P::BtGravar);
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número # 13 na Linha  0 - ")));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("P1"), QStringLiteral("SALDO")).toDouble(), 7);
    EXPECT_FALSE(w->botao(P::BtIncluir)->isEnabled()) << "still editing";
}

TEST_F(FrmProdutosTest, AlteracaoQueFalhaGravaDepoisOProdutoAlterado) {
    // After a failed save the list is read again; the retried save changes
    // the product taken up, not the list's first row.
    linha(QStringLiteral("A1"), QStringLiteral("Arruela"));
    linha(QStringLiteral("B1"), QStringLiteral("Bucha"));
    {
        // The trigger makes every update of PRODUTOS fail while reading still works. The braces
        // end the write scope before the window saves, so the window's own save runs outside it.
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        g().conexao.execute(
            QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON PRODUTOS BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    P* w = abre();
    seleciona(w, QStringLiteral("B1"));
    w->tlb_ButtonClick(P::BtAlterar);
    w->txtdescRicao->setText(QStringLiteral("Bucha 8 mm"));
    w->tlb_ButtonClick(P::BtGravar);
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    // The refused save must not replace the typed description with the stored one, since the retry
    // below saves it without typing it again.
    EXPECT_EQ(w->txtdescRicao->text(), QStringLiteral("Bucha 8 mm"));

    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        g().conexao.execute(QStringLiteral("DROP TRIGGER recusa"));
    }
    w->tlb_ButtonClick(P::BtGravar);
    EXPECT_EQ(coluna(QStringLiteral("B1"), QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Bucha 8 mm"));
    // "A1" is the row a list read again stands on; had the retry followed the list, the new
    // description would have landed here.
    EXPECT_EQ(coluna(QStringLiteral("A1"), QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Arruela"));
}

// The panel shows the row as its owner reads it now, not as the list read
// it: a price another workstation saved since the list was read is shown,
// and an alteration saved untouched leaves every column as it was.
TEST_F(FrmProdutosTest, MostraOProdutoComoODonoOLeEGravaOIgual) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: MostraOProdutoComoODonoOLeEGravaOIgual");
    linha(QStringLiteral("A1"), QStringLiteral("Arruela"));
    linha(QStringLiteral("B1"), QStringLiteral("Bucha"), 4, 2.5);
    g().conexao.execute(QStringLiteral(
        "UPDATE PRODUTOS SET UNIDADE = 'PC', CODIGOFABRICANTE = 'F-9', MARCA = 'M', LOCALIZACAO = 'L3', "
        "FAMILIA = 'FIX', SUBFAMILIA = 'BUC', PRECO2 = 3.25, COMISSAO1 = 1.5, FATOR3 = 20, CUSTOMEDIO = 2.4, "
        "CLASSFISCAL = '7318', ALIQUOTAICMS = 18, VALORULTIMAVENDA = 9.9, NUMPEDVENDA = 3, QTDPEDVENDA = 12, "
        "NUMPEDCOMPRA = NULL, PESO_L = 0.125, PESO_B = 0.25, QTDEMINIMA = 2, DATAULTIMAVENDA = '2024-05-06', "
        "REDUCAOBASECALC = -1, composto = 0, SUBSTITUICAO_TRIBUTARIA_COMPRA = 1.75 WHERE CODIGO = 'B1'"));
    // Turns the stored row into "name=value" texts that can be compared as a whole. Three columns
    // are left out, so a change in them does not count as a difference. A null gives an empty text
    // and a zero gives "0", so a null count saved as zero would be noticed.
    const auto linha_gravada = [] {
        db::Recordset rs = g().conexao.open(QStringLiteral("SELECT * FROM PRODUTOS WHERE CODIGO = 'B1'"));
        QStringList r;
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (rs.fieldInfo(i).name.compare(QLatin1String("hora_usu"), Qt::CaseInsensitive) != 0 &&
                rs.fieldInfo(i).name.compare(QLatin1String("Data_Usu"), Qt::CaseInsensitive) != 0 &&
                rs.fieldInfo(i).name.compare(QLatin1String("Usuario"), Qt::CaseInsensitive) != 0)
                r << rs.fieldInfo(i).name + QLatin1Char('=') + rs.value(i).toString();
        return r;
    };
    P* w = abre();
    // Written after abre() has read the list and before "B1" is selected: the list still holds the
    // old price of 0, and only a fresh reading of the row can show 7,50. The snapshot is taken
    // after it, so it includes this price.
    g().conexao.execute(QStringLiteral("UPDATE PRODUTOS SET PRECO1 = 7.5 WHERE CODIGO = 'B1'"));
    const QStringList antes = linha_gravada();
    seleciona(w, QStringLiteral("B1"));
    EXPECT_EQ(w->TXTPRECO1->text(), QStringLiteral("7,50")) << "saved elsewhere after the list was read";
    EXPECT_EQ(w->TXTPRECO2->text(), QStringLiteral("3,25"));
    EXPECT_EQ(w->CMBSUBFAMILIA->text(), QStringLiteral("BUC"));
    EXPECT_EQ(w->TXTPESOL->text(), QStringLiteral("0,125"));
    // The same 0.125 shown with two decimals: the half is rounded up, to 0,13 and not 0,12.
    EXPECT_EQ(w->txtpeso->text(), QStringLiteral("0,13"));
    EXPECT_EQ(w->TXTNUMPEDVENDA->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->TXTNUMPEDCOMPRA->text().isEmpty()) << "a count the row does not hold";
    EXPECT_EQ(w->MASKDATAULTIMAVENDA->text(), QStringLiteral("06/05/2024"));
    EXPECT_TRUE(w->CHECKREDUCAOBASECALC->isChecked());
    EXPECT_TRUE(w->Option2->isChecked());

    w->tlb_ButtonClick(P::BtAlterar);
    w->tlb_ButtonClick(P::BtGravar);
    // Nothing changed on the panel: nothing is written, not even the count
    // the row does not hold.
    EXPECT_EQ(linha_gravada(), antes);
    // The stock was not touched, so no adjustment movement may appear either.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 0);

    // A product another workstation deleted is not taken up for altering.
    seleciona(w, QStringLiteral("A1"));
    // Deleted after it was selected, so the list still shows the product and only the reading done
    // by "Alterar" can find it gone.
    g().conexao.execute(QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO = 'A1'"));
    w->tlb_ButtonClick(P::BtAlterar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Este produto não existe mais: foi excluído em outra estação."));
    EXPECT_TRUE(w->botao(P::BtIncluir)->isEnabled()) << "still browsing";
}

// Two workstations alter product PAP01. This window takes it up; the other
// workstation then saves a first price of 31,50 and a brand; here the user
// types 33,00 as the first price and clicks "Gravar": refused, naming the
// field, with the typed price kept; clicked again after looking, it is
// written, and the brand this window never touched stays the other's.
TEST_F(FrmProdutosTest, DuasEstacoesAlterandoOMesmoProduto) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DuasEstacoesAlterandoOMesmoProduto");
    linha(QStringLiteral("PAP01"), QStringLiteral("Papel A4"), 10);
    g().conexao.execute(QStringLiteral("UPDATE PRODUTOS SET PRECO1 = 30 WHERE CODIGO = 'PAP01'"));
    P* w = abre();
    w->show();
    w->activateWindow();
    // Real clicks and keys follow, and they need the window to be active for the focus to behave
    // as it does for a user.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    seleciona(w, QStringLiteral("PAP01"));
    test::clica(w->botao(P::BtAlterar));
    ASSERT_EQ(w->ltipo->text(), QStringLiteral("Alterar Produto"));

    {
        // A second connection to the same file plays the other workstation. It has to save after
        // this window took the product up and before this window saves, or there would be no
        // conflict.
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        const qint64 cod = *produto_com_codigo(outra, QStringLiteral("PAP01"));
        ProdutoLido lido = *le_produto_para_alterar(outra, cod);
        // Only the copy is changed. The reading itself is passed along untouched, so the save can
        // compare the new values with those first read.
        Produto p = lido.mostrado;
        p.preco1 = 31.5;
        p.marca = QStringLiteral("OUTRA");
        // The user, date and time given here come back in the refusal message below.
        ASSERT_EQ(grava_produto(outra, cod, p, &lido, {QStringLiteral("BIA"), QDate(2026, 3, 2), QTime(9, 0)}).situacao,
                  SituacaoProduto::Gravado);
    }

    // The focus stays in the price, so "Gravar" is clicked with the field still being edited.
    test::digita(w->TXTPRECO1, QStringLiteral("33,00"), test::Depois::Fica);
    ASSERT_EQ(QApplication::focusWidget(), w->TXTPRECO1);
    test::clica(w->botao(P::BtGravar));
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("O campo \"Preço1\" (agora está gravado: 31,5) foi alterado em outra estação desde que "
                             "este cadastro foi aberto (última gravação por BIA em 02/03/2026 09:00:00). O que foi "
                             "digitado continua na tela: confira e grave de novo."));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("PRECO1")).toDouble(), 31.5);
    EXPECT_EQ(w->TXTPRECO1->text(), QStringLiteral("33,00"));
    EXPECT_FALSE(w->botao(P::BtIncluir)->isEnabled()) << "still altering";

    // The refusal counts as having shown the other station's value, so the same typed price now
    // goes through. Only what was changed here is written: the brand remains the one saved by the
    // other station.
    test::clica(w->botao(P::BtGravar));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("PRECO1")).toDouble(), 33);
    EXPECT_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("MARCA")).toString(), QStringLiteral("OUTRA"));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("SALDO")).toDouble(), 10);
    EXPECT_TRUE(w->botao(P::BtIncluir)->isEnabled()) << "browsing again";
}

TEST_F(FrmProdutosTest, ExcluiPerguntaERecusaProdutoDeUmaLista) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: ExcluiPerguntaERecusaProdutoDeUmaLista");
    linha(QStringLiteral("A"), QStringLiteral("Arco"));
    linha(QStringLiteral("B"), QStringLiteral("Bola"));
    // Makes "A" a component of another product's list. The deletion is then refused even after
    // "Yes", with a message naming the column that still uses it.
    g().conexao.execute(QStringLiteral("INSERT INTO LISTA (COMPOSTO, SIMPLES, QTDESIMPLES) VALUES ('K', 'A', 1)"));
    P* w = abre();
    seleciona(w, QStringLiteral("A"));
    test::dialogs().answers = {ui::vbYes};
    w->tlb_ButtonClick(P::BtExcluir);
    // The first message is the question and the last one the refusal; both come from the same
    // click.
    EXPECT_EQ(test::dialogs().messages.front().text, QStringLiteral("Tem certeza que deseja excluir este produto?"));
    EXPECT_TRUE(test::dialogs().lastMessage().contains(QStringLiteral("LISTA.SIMPLES")));
    EXPECT_TRUE(coluna(QStringLiteral("A"), QStringLiteral("CODIGO")).isValid());

    seleciona(w, QStringLiteral("B"));
    test::dialogs().answers = {ui::vbNo};
    w->tlb_ButtonClick(P::BtExcluir);
    EXPECT_TRUE(coluna(QStringLiteral("B"), QStringLiteral("CODIGO")).isValid());
    test::dialogs().answers = {ui::vbYes};
    w->tlb_ButtonClick(P::BtExcluir);
    EXPECT_FALSE(coluna(QStringLiteral("B"), QStringLiteral("CODIGO")).isValid());
}

TEST_F(FrmProdutosTest, FiltroBuscaRelatorioEEtiquetas) {
    linha(QStringLiteral("10"), QStringLiteral("Café"), 5);
    linha(QStringLiteral("12"), QStringLiteral("Açúcar"), 0);
    linha(QStringLiteral("123"), QStringLiteral("Chave 1/2'"), -1);
    P* w = abre();
    // The search runs on each change of the text. "12" stops at the exact code and "123" moves on;
    // then "1" stays on "123", which also begins with it, instead of going back to "10".
    w->Text1->setText(QStringLiteral("12"));
    EXPECT_EQ(w->TXTCODIGO->text(), QStringLiteral("12"));
    w->Text1->setText(QStringLiteral("123"));
    EXPECT_EQ(w->TXTCODIGO->text(), QStringLiteral("123"));
    w->Text1->setText(QStringLiteral("1"));
    EXPECT_EQ(w->TXTCODIGO->text(), QStringLiteral("123")) << "the search goes on from the current row";

    // Switches the quick search from code to description; the second click further down switches
    // it back.
    w->asFlatCommand1_Click();
    EXPECT_EQ(w->asFlatCommand1->text(), QStringLiteral("Desc."));
    w->Text1->setText(QStringLiteral("Caf"));
    EXPECT_EQ(w->TXTCODIGO->text(), QStringLiteral("10"));
    w->asFlatCommand1_Click();

    // Pressed twice so that the filter's lists are filled again: the three codes must not be added
    // a second time.
    w->tlb_ButtonClick(P::BtFiltrar);
    w->tlb_ButtonClick(P::BtFiltrar);
    EXPECT_EQ(w->fcmbcodigo->count(), 3) << "each value once";
    // Keeps stocks of zero or less: "12" with 0 and "123" with -1 remain, and "10" with 5 is left
    // out.
    w->fcmbsaldo->setText(QStringLiteral("Negativo/Zero"));
    w->asImageCommand1_Click();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s) - Filtro Ativo"));
    EXPECT_FALSE(w->Framefiltro->isVisibleTo(w));
    w->tlb_ButtonClick(P::BtRelatorio);
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("Frm_Cad_Produtos"));
    // The report receives the very query of the list, so it prints the filtered products and not
    // the whole register.
    EXPECT_EQ(test::dialogs().impressao.sql, w->Adodc->recordSource());
    EXPECT_TRUE(test::dialogs().impressao.sql.contains(QStringLiteral("Saldo <= 0")));

    // Drops what was recorded so far, so the counts below concern the label export alone.
    mesa.calls.clear();
    // A name the test's own folder does not hold either (the build puts the
    // label program beside the executables).
    mesa.settings[QStringLiteral("Orvalta/Etiquetas/Programa")] = QStringLiteral("ETIQUETA-teste");
    w->tlb_ButtonClick(P::BtEtiquetas);
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("O programa de etiquetas não foi encontrado")));
    EXPECT_TRUE(mesa.calls.empty());
    db::Connection e = db::Connection::open(dataPath(QStringLiteral("ORVALTA.db")), false);
    // The label database is filled even though the program is missing, and only with the products
    // the active filter shows.
    EXPECT_EQ(e.scalar(QStringLiteral("SELECT group_concat(CODIGO) FROM produto")).toString(), QStringLiteral("12,123"));

    // An empty file is enough for the program to be found. Nothing is run: the recording desktop
    // only notes the call with the full path.
    QFile programa(appPath(QStringLiteral("ETIQUETA-teste")));
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    w->tlb_ButtonClick(P::BtEtiquetas);
    ASSERT_EQ(mesa.calls.size(), 1u);
    EXPECT_EQ(mesa.calls[0].method, QStringLiteral("startProgram"));
    EXPECT_EQ(mesa.calls[0].args.value(0), appPath(QStringLiteral("ETIQUETA-teste")));
}

} // namespace
