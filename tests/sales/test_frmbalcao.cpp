// The detailed counter-sale window: load and sale number, the three parallel
// sales, "Próximo" with its refusals, the customer and product lookups and
// the totals.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QAbstractItemView>
#include "core/clstdbgrid.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/arquivotexto.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/frmorc2.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/frmbalcao.h"
#include "sales/frmbalcaoexpr.h"
#include "sales/regras/balcao.h"
#include "shell/comandos.h"
#include "support/principal_dicas.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "painel_balcao_teste.h"
#include "painel_pagamento_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

class FrmBalcaoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::prepara_balcao(c, g().usuario_atual, test::kPreferenciasJanelaBalcao);
        c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Cliente, pessoa, CPF, RG, Fone1) VALUES "
                                 "('JOAO', 'João da Silva', -1, '1', '123', 'RG9', '5555'), "
                                 "('ACME', 'Acme Ltda', -1, '2', NULL, NULL, NULL)"));
        c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, CODIGOFABRICANTE, DESCRICAO, UNIDADE, PRECO1, PRECO2, "
                                 "PRECO3, SALDO, ALIQUOTAICMS, PESO_L) VALUES "
                                 "('P1', 'FAB1', 'Parafuso', 'UN', 10, NULL, 8, 7, 18, 0.456)"));
    }
    frmbalcao* abre() { return ui::Forms::get<frmbalcao>(QStringLiteral("frmbalcao")); }
};

TEST_F(FrmBalcaoTest, CargaReservaNumeroEMostraCaixa1) {
    frmbalcao* w = abre();
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("42"));
    EXPECT_EQ(w->caixa_atual, QStringLiteral("CAIXA1"));
    EXPECT_EQ(w->lcaixa->text(), QStringLiteral("Caixa 1"));
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->itxtqtde->text(), QStringLiteral("1,000"));
    EXPECT_EQ(w->Tlb2->actions().size(), 15 + 2);   // the two labels follow the fifteen positions
    EXPECT_TRUE(test::dialogs().messages.empty());
    w->Unload();
    EXPECT_EQ(abre()->itxtpedido->text(), QStringLiteral("43"));
}

TEST_F(FrmBalcaoTest, ItemDoMenuPedeCaixaAbertoEAbreAJanelaDetalhada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ItemDoMenuPedeCaixaAbertoEAbreAJanelaDetalhada");
    db::Connection& c = g().conexao;
    c.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = 'Detalhado'"));
    shell::executa_comando(QStringLiteral("mnvendabalcao"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Caixa não está aberto."));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmbalcao")), nullptr);

    c.execute(QStringLiteral("INSERT INTO fechamentos (USUARIO, ABERTO) VALUES (?, -1)"), {g().usuario_atual});
    test::dialogs().clear();
    shell::executa_comando(QStringLiteral("mnvendabalcao"));
    EXPECT_TRUE(test::dialogs().messages.empty());
    auto* w = qobject_cast<frmbalcao*>(ui::Forms::find(QStringLiteral("frmbalcao")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FrmBalcaoTest, SemPadroesAvisaEAbrePreferencias) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SemPadroesAvisaEAbrePreferencias");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET ORIGEMR = NULL"));
    abre();
    ASSERT_FALSE(test::dialogs().messages.empty());
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA."));
}

TEST_F(FrmBalcaoTest, ProximoGravaLinhaERecalculaTotais) {
    frmbalcao* w = abre();
    test::poe_produto_balcao(w, QStringLiteral("FAB1"));
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Parafuso"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("10,000"));
    EXPECT_EQ(w->itxtsaldo->text(), QStringLiteral("7,00"));
    EXPECT_DOUBLE_EQ(w->peso_item, 0.46);
    w->itxtqtde->setText(QStringLiteral("3"));
    w->itxtqtde_LostFocus();
    EXPECT_EQ(w->itxtqtde->text(), QStringLiteral("3,000"));
    EXPECT_EQ(w->itxtvalor->text(), QStringLiteral("30,00"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("30,00"));
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("1  Registro(s) "));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("0,000"));
    // The general discount typed on the payment panel (F8), then "Voltar".
    test::tecla(w, Qt::Key_F8);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    test::pagamento(w).desconto_percentual(QStringLiteral("3,3333"));
    w->calc_total();
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("29,00"));
    test::pagamento(w).clica_em("Voltar");

    // Refusals change nothing.
    w->icmbcompanhias->setText(QStringLiteral("NINGUEM"));
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Companhia não cadastrada!"));
    w->itxtqtde->setText(QStringLiteral("abc"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    EXPECT_EQ(w->itxtqtde->text(), QStringLiteral("0"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("A quantidade deve ser informada!"));
    // A zero price answered No stops; Yes appends.
    w->icmbcompanhias->setText(QStringLiteral("consumidor"));
    w->itxtqtde->setText(QStringLiteral("1"));
    w->itxtpreco->setText(QStringLiteral("0"));
    test::dialogs().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 2);
}

// Enter in "Código" right after the code: the product is looked up before
// the line is added, so the line stored is the one the screen then shows;
// a product with no price still asks, and "Sim" stores it at 0.
TEST_F(FrmBalcaoTest, EnterNoCodigoProcuraOProdutoAntesDeIncluir) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EnterNoCodigoProcuraOProdutoAntesDeIncluir");
    g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
                                       "VALUES ('P0', 'Brinde', 'UN', NULL)"));
    frmbalcao* w = abre();
    test::foco_na_janela(w, w->icmbproduto);
    test::teclas(QStringLiteral("P1"), Qt::Key_Return);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, DESCRICAO, QTDE, PRECO, VALOR")),
              QStringLiteral("P1|Parafuso|1|10|10"));
    EXPECT_EQ(w->icmbproduto->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), w->icmbproduto);

    test::dialogs().answers = {ui::vbYes};
    test::teclas(QStringLiteral("P0"), Qt::Key_Return);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O preço não foi informado. Deseja continuar?"));
    EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, DESCRICAO, PRECO")),
              QStringLiteral("P0|Brinde|0"));
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 2);
}

// The product boxes list only what begins with the text typed, a page at a
// time: a code typed completes from the register, the drop-down lists the
// codes of that beginning and loads more as Down goes past its end, a code
// picked there loads the line, and Enter on an exact code adds it.
TEST_F(FrmBalcaoTest, ProdutosPorPrefixoPelasTeclas) {
    {
        db::EscopoDeTeste escopo("fixture: products beyond one page of the lists");
        g().conexao.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
            "SELECT printf('P%03d', i), printf('Item %03d', i), 'UN', i FROM n"));
    }
    frmbalcao* w = abre();
    ui::FlatCombo* cb = w->icmbproduto;
    // A page, not the register: the empty entry and the first 40 codes.
    EXPECT_EQ(cb->count(), 41);
    EXPECT_EQ(cb->itemText(1), QStringLiteral("P001"));

    test::foco_na_janela(w, cb);
    test::teclas(QStringLiteral("p11"));
    EXPECT_EQ(test::le(cb), QStringLiteral("P110"));   // offered, the rest selected
    EXPECT_EQ(cb->lineEdit()->selectedText(), QStringLiteral("0"));
    EXPECT_EQ(cb->count(), 11);                      // "" and P110...P119
    // The drop-down lists them; Down and Enter pick P111 and load the line.
    QTest::keyClick(cb, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(cb->view()->isVisible());
    // It opens on the empty entry: two rows down is P111.
    QTest::keyClick(cb->view(), Qt::Key_Down);
    QTest::keyClick(cb->view(), Qt::Key_Down);
    QTest::keyClick(cb->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(cb->view()->isVisible());
    EXPECT_EQ(cb->text(), QStringLiteral("P111"));
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Item 111"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("111,000"));

    // Backspace back to nothing lists every code again; Down goes on past
    // the first page.
    cb->lineEdit()->selectAll();
    test::teclas(QString(), Qt::Key_Backspace);
    EXPECT_EQ(cb->text(), QString());
    EXPECT_EQ(cb->count(), 41);
    // The drop-down shows a page and asks no more until it is scrolled.
    QTest::keyClick(cb, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(cb->view()->isVisible());
    EXPECT_EQ(cb->count(), 41);
    QTest::keyClick(cb->view(), Qt::Key_Escape);
    QApplication::processEvents();
    for (int i = 0; i < 45; ++i) QTest::keyClick(cb, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(cb->text(), QStringLiteral("P044"));   // the 45th entry: from the second page
    EXPECT_EQ(cb->count(), 81);

    // The exact code typed stays itself (P1, not P100), and Enter adds it.
    cb->lineEdit()->selectAll();
    test::teclas(QStringLiteral("P1"));
    EXPECT_EQ(cb->text(), QStringLiteral("P1"));
    test::teclas(QString(), Qt::Key_Return);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, DESCRICAO, PRECO")),
              QStringLiteral("P1|Parafuso|10"));

    // The description box finds by its beginning too.
    test::foco_na_janela(w, w->icmbdescricao);
    test::teclas(QStringLiteral("item 05"));
    EXPECT_EQ(test::le(w->icmbdescricao), QStringLiteral("Item 050"));
    EXPECT_EQ(w->icmbdescricao->count(), 11);
    // The description offered is taken by End (Tab alone leaves what was typed).
    test::teclas(QString(), Qt::Key_End);
    test::teclas(QString(), Qt::Key_Tab);
    EXPECT_EQ(cb->text(), QStringLiteral("P050"));
}

// The item discount typed in "Desc. %" and the line value it shows are what
// the line stores, also when the line is added from "Descrição" (whose
// leaving looks the same product up again).
TEST_F(FrmBalcaoTest, DescontoDoItemMostradoEOQueSeGrava) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DescontoDoItemMostradoEOQueSeGrava");
    frmbalcao* w = abre();
    test::foco_na_janela(w, w->icmbproduto);
    test::teclas(QStringLiteral("P1"), Qt::Key_Tab);
    test::teclas(QStringLiteral("2"), Qt::Key_Tab);
    test::teclas(QString(), Qt::Key_Tab);   // the price as looked up
    test::teclas(QString(), Qt::Key_Tab);   // past "Próximo"
    ASSERT_EQ(QApplication::focusWidget(), w->itxtdescontoitem);
    test::teclas(QStringLiteral("10"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->icmbdescricao);
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("9,000"));
    EXPECT_EQ(w->itxtvalor->text(), QStringLiteral("18,00"));
    test::teclas(QString(), Qt::Key_Return);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, QTDE, PRECO, VALOR")),
              QStringLiteral("P1|2|9|18"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("18,00"));

    // A description typed that names another product still brings that
    // product's price.
    g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
                                       "VALUES ('P2', 'Porca', 'UN', 3)"));
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->icmbdescricao->setText(QStringLiteral("Porca"));
    w->icmbdescricao_LostFocus();
    EXPECT_EQ(w->icmbproduto->text(), QStringLiteral("P2"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("3,000"));
}

// A price typed over the looked-up one is what the line stores and the
// sale totals, in both windows, whether the line goes in by Enter on
// "Próximo" or by a click on it (keys typed with the event loop running
// between them).
TEST_F(FrmBalcaoTest, PrecoDigitadoEOQueSeGrava) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PrecoDigitadoEOQueSeGrava");
    g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) VALUES "
                                       "('MOU01', 'Mouse', 'UN', 39.9), ('MOU02', 'Mouse sem fio', 'UN', 59.9), "
                                       "('TEC01', 'Teclado', 'UN', 69.9)"));
    for (const char* nome : {"frmbalcao", "frmbalcaoexpr"}) {
        SCOPED_TRACE(nome);
        auto* w = ui::Forms::get<JanelaBalcao>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr);
        test::foco_na_janela(w, w->icmbproduto);
        test::teclas(QStringLiteral("MOU01"), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->itxtqtde);
        test::teclas(QStringLiteral("3"), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->itxtpreco);
        test::teclas(QStringLiteral("0,335"), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), w->asImageCommand2);
        EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("0,34"));
        EXPECT_EQ(w->itxtvalor->text(), QStringLiteral("1,02"));
        test::teclas(QString(), Qt::Key_Return);
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, QTDE, PRECO, VALOR")),
                  QStringLiteral("MOU01|3|0.34|1.02"));

        ASSERT_EQ(QApplication::focusWidget(), w->icmbproduto);
        test::teclas(QStringLiteral("TEC01"), Qt::Key_Tab);
        test::teclas(QStringLiteral("2"), Qt::Key_Tab);
        test::teclas(QStringLiteral("50"), Qt::Key_Tab);
        test::clica(w->asImageCommand2);
        EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, QTDE, PRECO, VALOR")),
                  QStringLiteral("TEC01|2|50|100"));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Text4"))->text(), QStringLiteral("101,02"));
        g().conexao.execute(QStringLiteral("DELETE FROM %1").arg(tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))));
        w->Unload();
    }
}

TEST_F(FrmBalcaoTest, TresVendasGuardamLinhasEClientes) {
    frmbalcao* w = abre();
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    w->Tlb2_ButtonClick(frmbalcao::BtCaixa2);
    EXPECT_EQ(w->caixa_atual, QStringLiteral("CAIXA2"));
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("0  Registro(s) "));
    w->icmbcompanhias->setText(QStringLiteral("JOAO"));
    w->icmbcompanhias_LostFocus();
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("João da Silva"));
    EXPECT_EQ(w->Label18->text(), QStringLiteral("CPF"));
    EXPECT_EQ(w->asFlatTextBox6->text(), QStringLiteral("RG9"));
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 2);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COMPANHIA FROM %1").arg(tabela_balcao(g().usuario_atual,
                                                                                             QStringLiteral("CAIXA1"))))
                  .toString(),
              QStringLiteral("Consumidor"));
    w->Tlb2_ButtonClick(frmbalcao::BtCaixa1);
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("1  Registro(s) "));
    w->Tlb2_ButtonClick(frmbalcao::BtCaixa2);
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("JOAO"));

    // Choosing by name fills the code but records it only when the code box is left.
    w->icmbrazao->setText(QStringLiteral("Acme Ltda"));
    w->icmbrazao_LostFocus();
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("ACME"));
    EXPECT_EQ(w->Label18->text(), QStringLiteral("CNPJ"));
    EXPECT_EQ(w->cliente_caixa2, QStringLiteral("JOAO"));

    // Deleting the current line asks first.
    w->TDBGrid2->setCurrentIndex(w->TDBGrid2->model()->index(0, 0));
    test::dialogs().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(frmbalcao::BtExcluirItem);
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 2);
    w->Tlb2_ButtonClick(frmbalcao::BtExcluirItem);
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 1);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Tem certeza que deseja excluir este registro?"));
}

TEST_F(FrmBalcaoTest, TipoDePrecoEQuantidade) {
    frmbalcao* w = abre();
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Btipo_Click();
    EXPECT_EQ(w->Btipo->text(), QStringLiteral("P2"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("0,000"));
    EXPECT_EQ(w->itxtvalor->text(), QStringLiteral("0,00"));
    w->Btipo_Click();
    w->Btipo_Click();
    EXPECT_EQ(w->Btipo->text(), QStringLiteral("P1"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("10,000"));
    const struct { const char* digitado; const char* mostrado; } casos[] = {
        {"6000", "1,000"}, {"5555", "5555,000"}, {"1,2345", "1,230"}};
    for (const auto& k : casos) {
        w->itxtqtde->setText(QString::fromLatin1(k.digitado));
        w->itxtqtde_LostFocus();
        EXPECT_EQ(w->itxtqtde->text(), QString::fromLatin1(k.mostrado)) << k.digitado;
    }
}

TEST_F(FrmBalcaoTest, ClienteEProdutoPorNomeEPicker) {
    frmbalcao* w = abre();
    // The default code in small letters shows "Consumidor" without a row.
    w->icmbcompanhias->setText(QStringLiteral("consumidor"));
    w->icmbcompanhias_LostFocus();
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->cliente_caixa1, QStringLiteral("consumidor"));
    // "Mais Informações" on an unknown code shows no dialog; an empty box does.
    w->icmbcompanhias->setText(QStringLiteral("NINGUEM"));
    w->asFlatCommand4_Click();
    EXPECT_TRUE(test::dialogs().modalShown.empty());
    test::dialogs().onModal[QStringLiteral("frmorc2")] = [](QWidget* janela) {
        qobject_cast<registers::frmorc2*>(janela)->entrega(QStringLiteral("JOAO"));
        return 1;
    };
    w->icmbcompanhias->setText(QStringLiteral("  "));
    w->asFlatCommand4_Click();
    ASSERT_EQ(test::dialogs().modalShown.size(), 1u);
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(w->cliente_caixa1, QStringLiteral("JOAO"));
    EXPECT_EQ(w->TxtFone1->text(), QStringLiteral("5555"));
    EXPECT_TRUE(w->asFlatCommand4->isEnabled());
    // A description fills the code and the line.
    w->icmbdescricao->setText(QStringLiteral("Parafuso"));
    w->icmbdescricao_LostFocus();
    EXPECT_EQ(w->icmbproduto->text(), QStringLiteral("P1"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("10,000"));
}

// "Procurar Cliente" (the "Mais Informações" action) over an empty code
// box: the company chosen becomes the sale's customer and the focus stays
// where it was; over a typed code, the focus then goes on to the product.
TEST_F(FrmBalcaoTest, EmpresaEscolhidaNoPickerEOFoco) {
    frmbalcao* w = abre();
    test::dialogs().onModal[QStringLiteral("frmorc2")] = [](QWidget* janela) {
        qobject_cast<registers::frmorc2*>(janela)->entrega(QStringLiteral("JOAO"));
        return 1;
    };
    const struct {
        const char* codigo;
        bool foco_no_produto;
    } casos[] = {{"", false}, {"ACME", true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.codigo);
        test::foco_na_janela(w, w->icmbcompanhias);
        w->icmbcompanhias->setText(QString::fromLatin1(k.codigo));
        w->mncliente->trigger();
        QWidget* foco = w->focusWidget();   // before the window is activated again
        EXPECT_EQ(w->cliente_caixa1, QStringLiteral("JOAO"));
        EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("João da Silva"));
        EXPECT_EQ(foco, k.foco_no_produto ? static_cast<QWidget*>(w->icmbproduto) : w->icmbcompanhias)
            << (foco ? foco->objectName().toStdString() : std::string("-"));
    }
}

TEST_F(FrmBalcaoTest, SairComLinhasPergunta) {
    frmbalcao* w = abre();
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    test::dialogs().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(frmbalcao::BtSair);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Venda não concluido.\nDeseja cancelar essa Venda?"));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmbalcao")));
    w->Tlb2_ButtonClick(frmbalcao::BtSair);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmbalcao")));
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
}

// The program's end with a sale on show asks the question of "Sair": No
// keeps the program running; Yes ends it, the sale's lines kept.
TEST_F(FrmBalcaoTest, FimDoProgramaComVendaPergunta) {
    ui::Form* principal = ui::Forms::get(QStringLiteral("MDIForm1"));
    ASSERT_NE(principal, nullptr);
    principal->Show();
    frmbalcao* w = abre();
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    test::dialogs().clear();

    test::dialogs().answers = {ui::vbNo};
    EXPECT_FALSE(principal->close());
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Venda não concluido.\nDeseja cancelar essa Venda?"));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmbalcao")));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("MDIForm1")));
    EXPECT_TRUE(g().conexao.isOpen());

    test::dialogs().answers = {ui::vbYes};
    EXPECT_TRUE(principal->close());
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmbalcao")));
    EXPECT_FALSE(g().conexao.isOpen());
    g().conexao = db::Connection::open(g().caminho_banco, false);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
}

TEST_F(FrmBalcaoTest, GradeGanhaObjetoDeListaECoresDaJanela) {
    frmbalcao* w = abre();
    const auto objetos = w->findChildren<core::clsTDBGrid*>();
    ASSERT_EQ(objetos.size(), 1);
    EXPECT_EQ(objetos.front()->grade(), w->TDBGrid2);
    EXPECT_TRUE(objetos.front()->tem_controle_dados());
    const core::VisualGrade& v = w->TDBGrid2->visual();
    EXPECT_TRUE(v.linhasAlternadas);
    EXPECT_EQ(v.corFundoCabecalho, ui::corVb(0xFD811C));
    EXPECT_EQ(v.corLinhaPar, ui::corVb(0xF2FFF0));
    EXPECT_EQ(v.corLinhaImpar, ui::corVb(0xF2FFF0));
    EXPECT_TRUE(w->TDBGrid2->layouts().contains(QStringLiteral("lconP")));
}

TEST_F(FrmBalcaoTest, FiguraEscolhidaComBotaoDireitoVoltaNaCarga) {
    QDir().mkpath(g().caminho_app);
    const QString figura = QDir(g().caminho_app).filePath(QStringLiteral("loja.bmp"));
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(figura));
    const QString vlx = QDir(g().caminho_app).filePath(QStringLiteral("telavenda1.vlx"));

    frmbalcao* w = abre();
    test::dialogs().files = {figura};
    w->Picture2_RightClick();
    ASSERT_FALSE(test::dialogs().calls.empty());
    EXPECT_EQ(test::dialogs().calls.back().title, QStringLiteral("Escolha um Diretório"));
    EXPECT_TRUE(test::dialogs().calls.back().detail.endsWith(
        QStringLiteral("|Figuras *.jpg (*.jpg);;Figuras *.bmp (*.bmp);; *.gif (*.gif)")))
        << test::dialogs().calls.back().detail.toStdString();
    EXPECT_FALSE(w->Picture2->pixmap().isNull());
    EXPECT_EQ(texto::le_itens_arquivo(vlx), QStringList{figura});
    w->Unload();
    EXPECT_FALSE(abre()->Picture2->pixmap().isNull());

    // An empty answer takes the picture away.
    w = abre();
    w->Picture2_RightClick();
    EXPECT_TRUE(w->Picture2->pixmap().isNull());
    EXPECT_TRUE(texto::le_itens_arquivo(vlx).isEmpty());
}

// The grid of the sale's lines takes the window's width up to its right
// side; the picture keeps its place beside the grid only once one is chosen
// (both windows, at the widths of a 1024 and a 1366 screen).
TEST_F(FrmBalcaoTest, GradeUsaALarguraDaJanela) {
    QDir().mkpath(g().caminho_app);
    const QString figura = QDir(g().caminho_app).filePath(QStringLiteral("loja.bmp"));
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(figura));
    for (const char* nome : {"frmbalcao", "frmbalcaoexpr"})
        for (const int largura : {1024, 1366}) {
            SCOPED_TRACE(std::string(nome) + " " + std::to_string(largura));
            ui::Form* w = ui::Forms::get(QString::fromLatin1(nome));
            ASSERT_NE(w, nullptr);
            w->show();
            w->resize(largura, 700);
            QApplication::processEvents();
            auto* grade = w->findChild<core::TDBGrid*>(QStringLiteral("TDBGrid2"));
            ASSERT_NE(grade, nullptr);
            auto direita = [w, grade] {
                QApplication::processEvents();
                return w->width() - grade->mapTo(w, QPoint(grade->width(), 0)).x();
            };
            EXPECT_LE(direita(), 30);
            test::dialogs().files = {figura};
            if (auto* b = qobject_cast<frmbalcao*>(w)) b->Picture2_RightClick();
            else static_cast<frmbalcaoexpr*>(w)->Picture_MouseUp(2, 2);
            EXPECT_GE(direita(), 200);
            // Taken away again, the place goes back to the grid.
            test::dialogs().files = {QString()};
            if (auto* b = qobject_cast<frmbalcao*>(w)) b->Picture2_RightClick();
            else static_cast<frmbalcaoexpr*>(w)->Picture_MouseUp(2, 2);
            EXPECT_LE(direita(), 30);
            w->Unload();
        }
}

TEST_F(FrmBalcaoTest, EnterNoNomeDoClienteAndaUmCampoAMais) {
    frmbalcao* w = abre();
    w->show();
    w->activateWindow();
    QApplication::processEvents();
    w->icmbrazao->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->icmbrazao);
    test::tecla(w, Qt::Key_Tab);
    test::tecla(w, Qt::Key_Tab);
    QWidget* dois_adiante = QApplication::focusWidget();

    w->icmbrazao->setFocus();
    QApplication::processEvents();
    w->icmbrazao->setText(QStringLiteral("  "));
    int k = 13;
    emit ui::Eventos::de(w->icmbrazao)->KeyPress(k);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(k, 0);
    EXPECT_EQ(QApplication::focusWidget(), dois_adiante);
}

TEST_F(FrmBalcaoTest, LegendasDicasEOrdemDeTabulacao) {
    const test::JanelaSubstituta principal_teste(QStringLiteral("MDIForm1"), [] { return new test::PrincipalDicas(); });
    auto* principal = static_cast<test::PrincipalDicas*>(ui::Forms::get(QStringLiteral("MDIForm1")));
    ui::Form* balcao = abre();
    ui::Form* expressa = ui::Forms::get<frmbalcaoexpr>(QStringLiteral("frmbalcaoexpr"));
    const struct {
        ui::Form* janela;
        const char* controle;
        const char* legenda;   // nullptr: not checked
        const char* dica;      // the main window's hint panel on a mouse move; nullptr: not checked
        const char* tooltip;   // nullptr: not checked
    } casos[] = {
        {balcao, "asImageCommand2", "Próximo", "Incluir Item.", nullptr},
        {balcao, "asImageCommand3", "Alterar", "Gerar Nota Fiscal.", nullptr},
        {balcao, "asImageCommand1", "Finalizar Venda", "Concluir Venda.", nullptr},
        {balcao, "asFlatCommand1", "...", nullptr, "Selecionar Produto"},
        {balcao, "asFlatCommand4", nullptr, "Mais Informações.", "Mais Informações"},
        {expressa, "asImageCommand2", "Próximo", "Incluir Item.", nullptr},
        {expressa, "asFlatCommand1", "Selecionar Produto", nullptr, nullptr},
        {expressa, "asFlatCommand4", nullptr, "Mais Informações.", "Mais Informações."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.janela->objectName().toStdString() + " " + k.controle);
        auto* b = k.janela->findChild<QAbstractButton*>(QString::fromLatin1(k.controle));
        ASSERT_NE(b, nullptr);
        if (k.legenda) { EXPECT_EQ(b->text(), QString::fromUtf8(k.legenda)); }
        if (k.tooltip) { EXPECT_EQ(b->toolTip(), QString::fromUtf8(k.tooltip)); }
        if (k.dica) {
            principal->dica.clear();
            emit ui::Eventos::de(b)->MouseMove();
            EXPECT_EQ(principal->dica, QString::fromUtf8(k.dica));
        }
    }

    // Product, quantity and price lead straight to the add button; the
    // description, unit, value, stock, number and note come later; the
    // customer panel ends with its "Mais Informações" button.
    const test::QuadroBalcao entrada = test::QuadroBalcao::entrada(balcao);
    const test::QuadroBalcao cliente = test::QuadroBalcao::cliente(balcao);
    entrada.confere_cadeia_tab({"Código", "Qtde", "Preço", "[Próximo]"}, balcao);
    entrada.confere_cadeia_tab({"Descrição", "Unid.", "Valor", "Saldo", "Cupom", "Observação"}, balcao);
    cliente.confere_cadeia_tab({"Cliente", "Razão", "Endereço", "Bairro", "Cidade", "Estado", "Cep",
                                                "CNPJ", "IE", "Telefone", "Fax", "Email", "[...]"},
                             balcao);
}

} // namespace
