// The express counter-sale window: load and sale number, the line's
// refusals and append, price tier, quantity and item discount, the totals,
// the three parallel sales with their customers, the company picker, the
// payment kind, discount and change, the menus and the pictures.
#include <gtest/gtest.h>
#include <QCompleter>
#include <QAbstractItemView>
#include <QScrollBar>
#include <QTest>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include "support/pessoa.h"
#include "core/estado.h"
#include "core/janela_principal.h"
#include "core/tdbgrid.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/construcao.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/frmorc2.h"
#include "registers/p_produtos.h"
#include "core/impressao.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/frmbalcaoexpr.h"
#include "sales/regras/balcao.h"
#include "shell/comandos.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "painel_balcao_teste.h"
#include "painel_pagamento_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

// A stand-in for the main window that keeps the state of its message timer.
class PrincipalExpr : public ui::Form, public core::JanelaPrincipal {
public:
    // Takes the name "MDIForm1" because the window manager finds forms by name, and the alert test
    // asks for the main window under that name.
    PrincipalExpr() : ui::Form(QStringLiteral("MDIForm1")) {}
    void define_texto_painel(int, const QString&) override {}
    // Records the last state asked for. The other overrides ignore their arguments, and
    // define_papel_parede always reports success.
    void define_alerta_mensagens(bool ligado) override { alerta = ligado; }
    void mostra_menu_fiscal(bool) override {}
    bool define_papel_parede(const QString&) override { return true; }
    // Starts as true so that switching it off shows up as a change.
    bool alerta = true;
};

// Any window opened over the sale in the main window's area: a box and a
// toolbar whose "Sair" closes it.
class JanelaPorCima : public ui::Form {
public:
    JanelaPorCima() : ui::Form(QStringLiteral("JanelaPorCima")) {
        // Makes Show place the form in the MDI area, so that the test can compare its subWindow()
        // with the active one.
        setMdiChild(true);
        auto* lay = new QVBoxLayout(this);
        auto* barra = ui::cria<QToolBar>(this, "tlb");
        QAction* a = barra->addAction(QStringLiteral("Sair"));
        // The window itself is the context object, so the connection ends when the window is
        // destroyed.
        connect(a, &QAction::triggered, this, [this] { Unload(); });
        caixa = ui::cria<ui::FlatTextBox>(this, "caixa");
        lay->addWidget(barra);
        lay->addWidget(caixa);
        // The tool button exists once the action is in the toolbar. It is kept so that a test can
        // send a real mouse click to it instead of triggering the action.
        sair = barra->widgetForAction(a);
    }
    ui::FlatTextBox* caixa;
    QWidget* sair;
};

// GoogleTest builds a new fixture and runs SetUp for each test, so a test can change preferences,
// customers and sale lines freely. The helpers below read the application's state through g(),
// which has to be ready by then.
class FrmBalcaoExprTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // Lives until the end of SetUp, so it spans the writes that follow.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        // The base class goes first: the connection used on the next lines belongs to the
        // application state it prepares.
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::prepara_balcao(c, g().usuario_atual, test::kPreferenciasJanelaBalcao);
        // One customer of each kind. JOAO has pessoa '1' with CPF and RG, ACME has pessoa '2' with
        // CNPJ and IE, and the window chooses its labels and document boxes from that. The columns
        // of the other kind stay NULL.
        c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Cliente, pessoa, CPF, RG, CNPJ, IE, Fone1) "
                                 "VALUES ('JOAO', 'João da Silva', -1, '1', '123', 'RG9', NULL, NULL, '5555'), "
                                 "('ACME', 'Acme Ltda', 0, '2', NULL, NULL, '11222333000181', 'IE7', NULL)"));
        // P1 has a manufacturer's code, a NULL second price and a weight of 0.456, so lookup by
        // FAB1, an empty price tier (shown as 0,00) and rounding to 0.46 can all be checked. P0
        // has no price in any tier and serves the refusal.
        c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, CODIGOFABRICANTE, DESCRICAO, UNIDADE, PRECO1, PRECO2, "
                                 "PRECO3, SALDO, ALIQUOTAICMS, PESO_L) VALUES "
                                 "('P1', 'FAB1', 'Caneta', 'UN', 20, NULL, 8, 7, 18, 0.456), "
                                 "('P0', NULL, 'Brinde', 'UN', 0, 0, 0, 1, 0, 0)"));
    }
    // Asks for the window by its registered name. A test that needs the load to run again has to
    // unload the window first.
    frmbalcaoexpr* abre() { return ui::Forms::get<frmbalcaoexpr>(QStringLiteral("frmbalcaoexpr")); }
    // The lines of a sale lie in a table named from the user and the sale ("CAIXA1", "CAIXA2"), so
    // the three parallel sales never share rows.
    static QString tabela(const char* caixa) {
        return tabela_balcao(g().usuario_atual, QString::fromLatin1(caixa));
    }
    // Reads the counter straight from the database. While a window is open it already equals the
    // number shown, 42 on the first load, because loading writes it and not the end of the sale.
    qint64 balcao() { return g().conexao.scalar(QStringLiteral("SELECT balcao FROM preferencia")).toLongLong(); }
};

TEST_F(FrmBalcaoExprTest, CargaReservaONumeroACadaAbertura) {
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    EXPECT_EQ(w->caption(), QStringLiteral("Venda Expressa"));
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("42"));
    EXPECT_EQ(balcao(), 42);
    EXPECT_EQ(w->caixa_atual, QStringLiteral("CAIXA1"));
    EXPECT_EQ(w->cliente_caixa1, QStringLiteral("Consumidor"));
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("Consumidor"));
    // At load the text has no trailing blank. Once the totals have run or the sale has been
    // switched, it ends in one ("0  Registro(s) "), and the tests compare both forms exactly.
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("0  Registro(s)"));
    EXPECT_EQ(w->itxtqtde->text(), QStringLiteral("1,00"));
    // These flags are plain texts compared letter by letter: "NAO" in capitals here, "Nao" for the
    // products on the next line, and "Sim" when the fiscal printer is on.
    EXPECT_EQ(w->usa_impressora_fiscal, QStringLiteral("NAO"));
    EXPECT_EQ(w->produtos_carregados, QStringLiteral("Nao"));
    EXPECT_TRUE(p.mostra_desconto());
    EXPECT_TRUE(p.escolhida(FormaBalcao::Dinheiro));
    EXPECT_TRUE(w->TDBGrid2->layouts().contains(QStringLiteral("lconP")));
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    // Leaving without a sale keeps the reserved number: the next load takes the next one.
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtSair);
    // With no line added, "Sair" closes at once. With lines in a sale it asks first, as the test
    // of the three sales shows.
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmbalcaoexpr")));
    EXPECT_EQ(abre()->itxtpedido->text(), QStringLiteral("43"));
    EXPECT_EQ(balcao(), 43);
}

// Loading the sale turns the main window's message alert off, and unloading turns it on again
// unless the user's setting says "Não".
TEST_F(FrmBalcaoExprTest, AlertaDeMensagensDesligadoEnquantoAberta) {
    // Has to be in place before the form is first asked for, since it replaces what the window
    // manager builds under that name. It lasts until the end of the test.
    const test::JanelaSubstituta principal_teste(QStringLiteral("MDIForm1"), [] { return new PrincipalExpr(); });
    // The cast is sound because the factory registered just above returns a PrincipalExpr.
    auto* principal = static_cast<PrincipalExpr*>(ui::Forms::get(QStringLiteral("MDIForm1")));
    // An empty setting counts as on. The comparison ignores case even for the accented letter:
    // "Não", "NÃO" and "não" all leave the alert off.
    const struct { const char* chave; bool volta; } casos[] = {
        {"Sim", true}, {"sim", true}, {"", true}, {"Não", false}, {"NÃO", false}, {"não", false}};
    for (const auto& k : casos) {
        g().alerta_mensagens = QString::fromUtf8(k.chave);
        // Set back to true each round. Otherwise a "Não" case would leave it false and the next
        // check would pass without the load having done anything.
        principal->alerta = true;
        frmbalcaoexpr* w = abre();
        EXPECT_FALSE(principal->alerta) << k.chave;
        w->Unload();
        EXPECT_EQ(principal->alerta, k.volta) << k.chave;
    }
    ui::Forms::unload(QStringLiteral("MDIForm1"));
}

// The load makes two overlapping checks of the preferences. An empty document raises the first
// message alone, an empty origin the second alone, and a missing CAIXAR raises both, in that
// order. The second message also opens the preferences window.
TEST_F(FrmBalcaoExprTest, PadroesQueFaltamAvisamNaCarga) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PadroesQueFaltamAvisamNaCarga");
    const QString aviso = QStringLiteral("Deve ser infomado em Preferências os campos Caixa; Categoria; SubCategoria "
                                         "e Documento.\nPara que possar gerar as contas A Receber.");
    const QString falta = QStringLiteral("Deve ser informado em preferência a CATEGORIA, SUBCATEGORIA, ORIGEM E CAIXA.");
    const struct {
        const char* alteracao;
        // The messages in the order they must appear; the whole list is compared, so an extra one
        // fails as well.
        std::vector<QString> mensagens;
        bool preferencias;
    } casos[] = {
        {"DOCUMENTOR = ''", {aviso}, false},
        {"CAIXAR = NULL", {aviso, falta}, true},
        {"ORIGEMR = '', BEMATECh = -1, DESCONTO = 0", {falta}, true},
    };
    for (const auto& k : casos) {
        // The preferences are read while the window loads, so it has to be closed before they
        // change.
        ui::Forms::unloadAll();
        test::dialogs().clear();
        // Restores the three fields that the cases spoil, so each case starts from complete
        // defaults with one thing missing.
        g().conexao.execute(QStringLiteral("UPDATE preferencia SET CAIXAR = 'CX', DOCUMENTOR = 'DOC', ORIGEMR = 'ORIG'"));
        g().conexao.execute(QStringLiteral("UPDATE preferencia SET ") + QString::fromLatin1(k.alteracao));
        frmbalcaoexpr* w = abre();
        std::vector<QString> vistas;
        for (const auto& m : test::dialogs().messages) vistas.push_back(m.text);
        EXPECT_EQ(vistas, k.mensagens) << k.alteracao;
        // The emptiness test has to come first, since front() on an empty vector is undefined
        // behaviour.
        const bool abriu = !test::dialogs().modalShown.empty() &&
                           test::dialogs().modalShown.front() == QStringLiteral("FRMpreferencia");
        EXPECT_EQ(abriu, k.preferencias) << k.alteracao;
        // Missing defaults warn but do not stop the load: the sale still gets its number.
        EXPECT_FALSE(w->itxtpedido->text().isEmpty());
    }
    // The last case left BEMATECh at -1 and DESCONTO at 0, so here the fiscal printer is on and
    // the discount is not offered.
    frmbalcaoexpr* w = abre();
    EXPECT_EQ(w->usa_impressora_fiscal, QStringLiteral("Sim"));
    EXPECT_FALSE(test::pagamento(w).mostra_desconto());
}

// With TIPO_BALCAO set to "Expresso" the counter-sale command opens this window instead of
// frmbalcao. The user needs an open row in fechamentos (ABERTO -1), and its ABERTURA, 7 here,
// reaches the window as abertura_atual.
TEST_F(FrmBalcaoExprTest, ItemDoMenuAbreAJanelaExpressa) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ItemDoMenuAbreAJanelaExpressa");
    db::Connection& c = g().conexao;
    c.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = 'Expresso'"));
    c.execute(QStringLiteral("INSERT INTO fechamentos (USUARIO, ABERTO, ABERTURA) VALUES (?, -1, 7)"),
              {g().usuario_atual});
    shell::executa_comando(QStringLiteral("mnvendabalcao"));
    // find looks for a window already loaded and does not create one, so a null result proves that
    // the command opened nothing. The last check relies on the same thing for frmbalcao.
    auto* w = qobject_cast<frmbalcaoexpr*>(ui::Forms::find(QStringLiteral("frmbalcaoexpr")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->abertura_atual, QStringLiteral("7"));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmbalcao")), nullptr);
}

// Each row leads to one refusal of the "Próximo" button. The row with both an unknown product and
// the price "xyz" fixes the order: the price is checked before the product is looked up.
TEST_F(FrmBalcaoExprTest, ProximoRecusaSemGravarNada) {
    frmbalcaoexpr* w = abre();
    const struct {
        const char* companhia;
        const char* produto;
        const char* qtde;
        const char* preco;
        const char* mensagem;
        int icone;
    } casos[] = {
        {"", "P1", "1", "20", "A companhia deve ser informada!", ui::vbExclamation},
        {"Consumidor", "", "1", "20", "O produto deve ser informado!", ui::vbExclamation},
        {"Consumidor", "P1", "abc", "20", "A quantidade deve ser informada!", ui::vbExclamation},
        {"Consumidor", "P1", "0,00", "20", "A quantidade deve ser informada!", ui::vbExclamation},
        {"Consumidor", "P1", "1", "0,00", "Preço não cadastro, atualizar o cadastro de produtos.", ui::vbInformation},
        {"Consumidor", "ZZ", "1", "xyz", "Preço não cadastro, atualizar o cadastro de produtos.", ui::vbInformation},
        {"Consumidor", "ZZ", "1", "20", "Poduto não cadastrado!", ui::vbExclamation},
        {"NINGUEM", "P1", "1", "20", "Companhia não cadastrada!", ui::vbExclamation},
    };
    for (const auto& k : casos) {
        test::dialogs().clear();
        // The boxes are filled without their LostFocus handlers, so no lookup replaces the values.
        // That is how P1 can be refused for a price of 0,00 although the register has 20: the
        // button goes by the price in the box.
        w->icmbcompanhias->setText(QString::fromLatin1(k.companhia));
        w->icmbproduto->setText(QString::fromLatin1(k.produto));
        w->itxtqtde->setText(QString::fromLatin1(k.qtde));
        w->itxtpreco->setText(QString::fromLatin1(k.preco));
        w->Tlb2_ButtonClick(frmbalcaoexpr::BtProximo);
        // Exactly one message: the first failed check ends the attempt. It is an ASSERT because
        // messages[0] is read next.
        ASSERT_EQ(test::dialogs().messages.size(), 1u) << k.mensagem;
        // The messages carry accents and need fromUtf8, while the values typed above are plain
        // ASCII and can go through fromLatin1.
        EXPECT_EQ(test::dialogs().messages[0].text, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(test::dialogs().messages[0].style, k.icone) << k.mensagem;
    }
    // Counted once after the loop, so no refusal in the table may have left a line behind.
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 0);
    // Text that is no number becomes "0" whichever button is pressed.
    w->itxtqtde->setText(QStringLiteral("abc"));
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtSalvarLayout);
    EXPECT_EQ(w->itxtqtde->text(), QStringLiteral("0"));
}

// The manufacturer's code typed in the product box finds the product. The line then keeps both
// codes, P1 in PRODUTO and FAB1 in CODFABRICANTE.
TEST_F(FrmBalcaoExprTest, CodigoDoFabricanteGravaOCodigoDoProduto) {
    frmbalcaoexpr* w = abre();
    w->itxtobservacao->setText(QStringLiteral("embrulhar"));
    test::poe_produto_balcao(w, QStringLiteral("FAB1"));
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Caneta"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("20,00"));
    EXPECT_EQ(w->itxtsaldo->text(), QStringLiteral("7,00"));
    EXPECT_EQ(w->itxticms->text(), QStringLiteral("18,00"));
    // The register's 0.456 is rounded to two decimals as the product is loaded, and the line
    // stores the rounded figure.
    EXPECT_DOUBLE_EQ(w->peso_item, 0.46);
    w->itxtqtde->setText(QStringLiteral("2"));
    // Leaving the quantity recalculates the value of the line: 2 x 20,00 = 40,00.
    w->itxtqtde_LostFocus();
    EXPECT_EQ(w->itxtvalor->text(), QStringLiteral("40,00"));
    w->asImageCommand2->click();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1);
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT * FROM %1").arg(tabela("CAIXA1")));
    EXPECT_EQ(rs.text(QStringLiteral("PRODUTO")), QStringLiteral("P1"));
    EXPECT_EQ(rs.text(QStringLiteral("CODFABRICANTE")), QStringLiteral("FAB1"));
    EXPECT_EQ(rs.text(QStringLiteral("CUPOM")), QStringLiteral("42"));
    EXPECT_EQ(rs.text(QStringLiteral("COMPANHIA")), QStringLiteral("Consumidor"));
    EXPECT_EQ(rs.text(QStringLiteral("OBSERVACAO")), QStringLiteral("embrulhar"));
    // 18% of the line's value: 40,00 x 18 / 100 = 7.2. The weight on the next line is still 0.46
    // with a quantity of 2, so it is stored per unit.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("ICMS_VALOR")), 7.2);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("PESOL")), 0.46);
    // The strip is cleared for the next item; the totals follow the line.
    EXPECT_TRUE(w->icmbproduto->text().isEmpty());
    EXPECT_EQ(w->itxtqtde->text(), QStringLiteral("1,00"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("0,00"));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("40,00"));
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("1  Registro(s) "));
    // The button must be ready for the next item once the add has finished.
    EXPECT_TRUE(w->asImageCommand2->isEnabled());
}

// The tier button goes P1, P2, P3 and back to P1, and gives the price that the item discount is
// taken from.
TEST_F(FrmBalcaoExprTest, TipoQuantidadeEDescontoDoItem) {
    frmbalcaoexpr* w = abre();
    w->Btipo_Click();   // an empty product box only advances the tier
    EXPECT_EQ(w->Btipo->text(), QStringLiteral("P2"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("0,00"));
    // Two more clicks pass P3 and return to P1, so the product below loads at its first price,
    // 20,00.
    w->Btipo_Click();
    w->Btipo_Click();
    test::poe_produto_balcao(w, QStringLiteral("P1"));

    // The item discount always starts from the tier's price.
    const struct { const char* desconto; const char* preco; } descontos[] = {
        {"10", "18,00"}, {"5", "19,00"}, {"0", "19,00"}};
    for (const auto& k : descontos) {
        w->itxtdescontoitem->setText(QString::fromLatin1(k.desconto));
        w->itxtdescontoitem_LostFocus();
        EXPECT_EQ(w->itxtpreco->text(), QString::fromLatin1(k.preco)) << k.desconto;
    }
    EXPECT_EQ(w->itxtvalor->text(), QStringLiteral("19,00"));
    // The tier replaces the price, undiscounted, and keeps the discount's text.
    w->itxtdescontoitem->setText(QStringLiteral("5,00"));
    w->Btipo_Click();
    // P1 has NULL in PRECO2, and an empty tier shows as 0,00 instead of keeping the price of the
    // tier before.
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("0,00"));
    w->Btipo_Click();
    EXPECT_EQ(w->Btipo->text(), QStringLiteral("P3"));
    // The plain PRECO3. With the 5,00 still in the discount box applied, it would be 7,60.
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("8,00"));
    EXPECT_EQ(w->itxtdescontoitem->text(), QStringLiteral("5,00"));

    // A quantity that is too large falls back to 1,00: 6000,00 does, 5555,99 still stands. Numbers
    // gain two decimals, and text that is no number is left as typed here; a toolbar button is
    // what turns it into "0".
    const struct { const char* digitado; const char* mostrado; } quantidades[] = {
        {"6000,00", "1,00"}, {"5555", "5555,00"}, {"5555,99", "5555,99"}, {"2", "2,00"}, {"abc", "abc"}};
    for (const auto& k : quantidades) {
        w->itxtqtde->setText(QString::fromLatin1(k.digitado));
        w->itxtqtde_LostFocus();
        EXPECT_EQ(w->itxtqtde->text(), QString::fromLatin1(k.mostrado)) << k.digitado;
    }
    // Leaving an empty product box only resets the discount and the base price.
    w->icmbproduto->setText(QString());
    w->icmbproduto_LostFocus();
    EXPECT_EQ(w->itxtdescontoitem->text(), QStringLiteral("0,00"));
    EXPECT_DOUBLE_EQ(w->preco_base, 0);
    // The description of the last product stays, as no lookup runs for an empty code.
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Caneta"));
}

TEST_F(FrmBalcaoExprTest, EnterNosCamposDaLinha) {
    frmbalcaoexpr* w = abre();
    // Enter in the quantity adds the line when it holds a number and a product is typed.
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    // The product is in place but the quantity is no number, so Enter adds nothing.
    w->itxtqtde->setText(QStringLiteral("x"));
    test::tecla_vb(w->itxtqtde, 13);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 0);
    w->itxtqtde->setText(QStringLiteral("3"));
    EXPECT_EQ(test::tecla_vb(w->itxtqtde, 13), 0);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
    w->itxtqtde->setText(QStringLiteral("3"));
    test::tecla_vb(w->itxtqtde, 13);   // the strip was cleared: no product, nothing added
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
    // Two of the three Enters added nothing and said nothing. In the quantity box a missing
    // product or number is passed over in silence, unlike the add button, which names what is
    // missing.
    EXPECT_TRUE(test::dialogs().messages.empty());

    // Enter in the product box adds at once, the product looked up first:
    // a product without a price is refused.
    w->icmbproduto->setText(QStringLiteral("P0"));
    test::tecla_vb(w->icmbproduto, 13);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Preço não cadastro, atualizar o cadastro de produtos."));
    // Enter in an empty name box with no product runs the add button's checks.
    w->icmbproduto->setText(QString());
    // A single blank counts as an empty name.
    w->icmbrazao->setText(QStringLiteral(" "));
    test::tecla_vb(w->icmbrazao, 13);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O produto deve ser informado!"));
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);

    // A description finds the product's code and fills the strip from it.
    w->icmbdescricao->setText(QStringLiteral("caneta"));
    w->icmbdescricao_LostFocus();
    EXPECT_EQ(w->icmbproduto->text(), QStringLiteral("P1"));
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Caneta"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("20,00"));
}

// Keys as a person types them: Enter in "Código" looks the product up and
// adds it as the screen shows it; Tab from "Código" goes to the quantity,
// and Enter there adds the line with that quantity.
TEST_F(FrmBalcaoExprTest, CodigoEnterETabAteAQuantidade) {
    frmbalcaoexpr* w = abre();
    // The keys go to whichever widget has the focus, so the box needs it before any typing.
    test::foco_na_janela(w, w->icmbproduto);
    test::teclas(QStringLiteral("P1"), Qt::Key_Return);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    // The helper returns the columns of the newest line joined by "|". The second line added
    // further down is read with the same call.
    EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, DESCRICAO, QTDE, PRECO, VALOR")),
              QStringLiteral("P1|Caneta|1|20|20"));
    // After an add the keyboard is back in the code box. ASSERT, because the next keys would
    // otherwise land in another field and the later failures would mislead.
    ASSERT_EQ(QApplication::focusWidget(), w->icmbproduto);

    test::teclas(QStringLiteral("P1"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->itxtqtde);
    test::teclas(QStringLiteral("3"), Qt::Key_Return);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, DESCRICAO, QTDE, PRECO, VALOR")),
              QStringLiteral("P1|Caneta|3|20|60"));
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 2);

    // The item discount stays through "Descrição", which follows it.
    test::teclas(QStringLiteral("P1"), Qt::Key_Tab);
    // The quantity 2 and Tab lead to the price, and the empty Tab after it passes the price
    // unchanged to reach the discount.
    test::teclas(QStringLiteral("2"), Qt::Key_Tab);
    test::teclas(QString(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->itxtdescontoitem);
    test::teclas(QStringLiteral("10"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->icmbdescricao);
    // Leaving the description also looks a product up. With the text untouched it must not load P1
    // again, which would put the price back to 20,00 and lose the 10%.
    test::teclas(QString(), Qt::Key_Tab);
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("18,00"));
    w->asImageCommand2->click();
    // Two at the discounted price: 2 x 18 = 36.
    EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("QTDE, PRECO, VALOR")), QStringLiteral("2|18|36"));
    // Follows the Tab order of the entry strip by the captions of its fields, so moving or
    // inserting a field shows up here.
    test::QuadroBalcao::entrada(w).confere_cadeia_tab({"Código", "Qtde", "Preço", "Desc. %", "Descrição"}, w);
}

// The code box lists only the codes beginning with the text typed, a page
// at a time, and the description box offers the descriptions beginning
// with its text: a code typed, the drop-down, a description picked from its
// list and Enter work from the register as a person uses them.
TEST_F(FrmBalcaoExprTest, CodigoEDescricaoPorPrefixoPelasTeclas) {
    {
        db::EscopoDeTeste escopo("fixture: products beyond one page of the lists");
        // The recursive query counts i from 1 to 60 and gives C01 to C60, "Cabo 01" to "Cabo 60",
        // with i as the price. A price thus tells which row was picked: C51 costs 51.
        g().conexao.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
            "SELECT printf('C%02d', i), printf('Cabo %02d', i), 'UN', i FROM n"));
    }
    frmbalcaoexpr* w = abre();
    ui::FlatCombo* cb = w->icmbproduto;
    test::foco_na_janela(w, cb);
    // 41 is a page of 40 codes and the empty entry at the top.
    EXPECT_EQ(cb->count(), 41);   // a page, not the register

    // Small letters match here too. "c5" leaves C50 to C59, ten codes, and with the empty entry
    // the count is 11.
    test::teclas(QStringLiteral("c5"));
    EXPECT_EQ(test::le(cb), QStringLiteral("C50"));   // offered
    EXPECT_EQ(cb->count(), 11);
    // Alt+Down opens the list of a combo box. Events are processed afterwards so that the view is
    // really shown before it is tested and sent keys.
    QTest::keyClick(cb, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(cb->view()->isVisible());
    // It opens on the empty entry: two rows down is C51.
    for (int i = 0; i < 2; ++i) QTest::keyClick(cb->view(), Qt::Key_Down);
    QTest::keyClick(cb->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(cb->text(), QStringLiteral("C51"));
    // Picking from the list already looks the product up, before the focus leaves the box.
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Cabo 51"));
    // Enter on the code picked adds the line.
    test::teclas(QString(), Qt::Key_Return);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, DESCRICAO, PRECO")), QStringLiteral("C51|Cabo 51|51"));

    // The exact code typed stays itself.
    test::teclas(QStringLiteral("P1"));
    EXPECT_EQ(cb->text(), QStringLiteral("P1"));

    // A description: the list offers those that begin with the text typed,
    // a page of them (40 of the 60 "Cabo").
    test::foco_na_janela(w, w->icmbdescricao);
    test::teclas(QStringLiteral("cabo"));
    // The suggestions are the popup of the box's completer, a separate view with its own model.
    // That model's rows are what the page counts below refer to.
    QAbstractItemView* lista = w->icmbdescricao->completer()->popup();
    ASSERT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->model()->rowCount(), 40);
    // Scrolled to its end, the list takes the next page.
    lista->verticalScrollBar()->setValue(lista->verticalScrollBar()->maximum());
    QApplication::processEvents();
    EXPECT_EQ(lista->model()->rowCount(), 60);
    // The text is now "cabo 3", which leaves "Cabo 30" to "Cabo 39".
    test::teclas(QStringLiteral(" 3"));
    EXPECT_EQ(lista->model()->rowCount(), 10);
    // This list has no empty entry: the first Down selects "Cabo 30" and the second "Cabo 31".
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::keyClick(lista, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Cabo 31"));
    // The pick fills in the description. Leaving the box by Tab then finds its code.
    test::teclas(QString(), Qt::Key_Tab);
    EXPECT_EQ(cb->text(), QStringLiteral("C31"));
}

// A line added, a window opened over the sale and closed by its "Sair": the
// sale comes back in front with the keyboard in "Código", and the next code
// typed and Enter add the line.
TEST_F(FrmBalcaoExprTest, CodigoDepoisDeFecharAJanelaPorCima) {
    // The area is a local object, so the windows inside it have to be gone before the test
    // returns; the last lines see to that.
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    area.activateWindow();
    // Focus and key events need an active window, and activation may come later than the call, so
    // the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    // Has to be set before the sale is opened, so that the sale is shown as a subwindow of this
    // area.
    ui::Forms::setMdiArea(&area);
    frmbalcaoexpr* w = abre();
    w->Show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->icmbproduto);
    test::teclas(QStringLiteral("P1"), Qt::Key_Return);
    ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1);

    auto* outra = new JanelaPorCima;
    // Hands the window to the form manager, which returns the same pointer when the load goes
    // through. From then on it is closed by its own Unload and is not deleted here.
    ASSERT_EQ(ui::Forms::loadForm(outra), outra);
    outra->Show();
    QApplication::processEvents();
    ASSERT_EQ(area.activeSubWindow(), outra->subWindow());
    // The click and the letter put the keyboard inside the other window. Without them the sale
    // might never lose its focus, and the return would prove nothing.
    QTest::mouseClick(outra->caixa, Qt::LeftButton);
    test::teclas(QStringLiteral("x"));
    QTest::mouseClick(outra->sair, Qt::LeftButton);
    QApplication::processEvents();
    // Outside a running event loop processEvents does not carry out pending deleteLater calls, so
    // they are sent by hand. The closed window is then really destroyed before the focus is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    EXPECT_EQ(area.activeSubWindow(), w->subWindow());
    EXPECT_EQ(QApplication::focusWidget(), w->icmbproduto);
    test::teclas(QStringLiteral("P1"), Qt::Key_Return);
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 2);
    // The order matters: the sale is unloaded first, then the manager lets go of the area, then
    // pending deletions run while the area still exists.
    w->Unload();
    ui::Forms::setMdiArea(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Checks rounding through the totals. A price of 1 less 33,3333% is 0.6667, kept as 0.667 with
// three decimals. Times 3 this gives 2.001, shown as 2,00.
TEST_F(FrmBalcaoExprTest, TotaisComDescontoGeralEIpi) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TotaisComDescontoGeralEIpi");
    frmbalcaoexpr* w = abre();
    const QString t = tabela("CAIXA1");
    // The line goes straight into the table, past the window, so the totals stay old until
    // calc_total runs.
    g().conexao.execute(QStringLiteral("INSERT INTO %1 (PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, IPI, COMPANHIA) "
                                       "VALUES ('P1', 'CANETA', 3, 1, 3, 0, 'Consumidor')")
                            .arg(t));
    // The general discount typed on the payment panel (F8).
    w->calc_total();
    test::tecla(w, Qt::Key_F8);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    test::pagamento(w).desconto_percentual(QStringLiteral("33,3333"));
    w->calc_total();
    // Reads one column of the single line, because the figures between price and total are checked
    // in the table, with more decimals than the screen shows.
    auto coluna = [&](const char* c) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM %2").arg(QString::fromLatin1(c), t)).toDouble();
    };
    EXPECT_DOUBLE_EQ(coluna("PRECODESCONTO"), 0.667);
    // Compared with a tolerance, as 3 x 0.667 need not be exactly 2.001 in binary.
    EXPECT_NEAR(coluna("VALORCOMDESCONTO"), 2.001, 1e-9);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("3,00"));
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("2,00"));
    g().conexao.execute(QStringLiteral("UPDATE %1 SET IPI = 10").arg(t));
    // Activating the window recalculates, so a change made in the table meanwhile is picked up.
    // With 10% IPI, 3,00 becomes 3,30, and the discounted 2.001 becomes 2.2011, shown as 2,20.
    w->Form_Activate();
    EXPECT_NEAR(coluna("VALORCOMIPIDESCONTO"), 2.2011, 1e-9);
    EXPECT_EQ(w->Text4->text(), QStringLiteral("3,30"));
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("2,20"));
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("1  Registro(s) "));

    // A row of the grid shows its line in the description box.
    test::pagamento(w).clica_em("Voltar");
    g().conexao.execute(QStringLiteral("UPDATE %1 SET QTDE = 2, PRECO = 1.5, VALOR = 3").arg(t));
    w->calc_total();
    // Put there so that the row change can be seen to empty the code box.
    w->icmbproduto->setText(QStringLiteral("X"));
    w->TDBGrid2->setCurrentIndex(w->TDBGrid2->model()->index(0, 0));
    w->TDBGrid2_RowColChange();
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("CANETA: 2 x 1,50 = 3,00"));
    EXPECT_TRUE(w->icmbproduto->text().isEmpty());
    // The stock is that of the row's product, P1, although the code box is empty.
    EXPECT_EQ(w->itxtsaldo->text(), QStringLiteral("7,00"));
}

// Switching sales has to change the lines, the count and the customer together. Sale 1 gets one
// line and sale 2 gets two, so a mix-up between them shows in the counts.
TEST_F(FrmBalcaoExprTest, CadaVendaGuardaSeuClienteESuasLinhas) {
    frmbalcaoexpr* w = abre();
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtProximo);

    w->Tlb2_ButtonClick(frmbalcaoexpr::BtCaixa2);
    EXPECT_EQ(w->lcaixa->text(), QStringLiteral("Caixa 2"));
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("0  Registro(s) "));
    w->icmbcompanhias->setText(QStringLiteral("JOAO"));
    // Leaving the code box does two things: it loads the company's data and remembers the code for
    // the sale in use, here cliente_caixa2.
    w->icmbcompanhias_LostFocus();
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("João da Silva"));
    EXPECT_EQ(w->Label18->text(), QStringLiteral("CPF"));
    EXPECT_EQ(w->asFlatTextBox7->text(), QStringLiteral("123"));
    EXPECT_EQ(w->asFlatTextBox6->text(), QStringLiteral("RG9"));
    for (int i = 0; i < 2; ++i) {
        test::poe_produto_balcao(w, QStringLiteral("P1"));
        w->Tlb2_ButtonClick(frmbalcaoexpr::BtProximo);
    }
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 2);

    // A name fills the code box but the sale keeps the code last typed.
    w->icmbrazao->setText(QStringLiteral("Acme Ltda"));
    w->icmbrazao_LostFocus();
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("ACME"));
    // ACME is a pessoa '2', so the captions change from CPF and RG to CNPJ and IE.
    EXPECT_EQ(w->Label18->text(), QStringLiteral("CNPJ"));
    EXPECT_EQ(w->Label20->text(), QStringLiteral("IE"));
    // This is why JOAO, and not ACME, is shown when sale 2 is opened again below.
    EXPECT_EQ(w->cliente_caixa2, QStringLiteral("JOAO"));

    // Sale 3: an emptied code box shows "Consumidor" when the sale comes back.
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtCaixa3);
    w->icmbcompanhias->setText(QString());
    w->icmbcompanhias_LostFocus();
    EXPECT_TRUE(w->icmbrazao->text().isEmpty());
    // The sale remembers the empty text itself. "Consumidor" is put in its place when the sale is
    // shown again, not when the box is left.
    EXPECT_TRUE(w->cliente_caixa3.isEmpty());

    w->Tlb2_ButtonClick(frmbalcaoexpr::BtCaixa1);
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("1  Registro(s) "));
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtCaixa2);
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("João da Silva"));
    // The data control now reads the table of sale 2, which holds two lines.
    EXPECT_EQ(w->Adodc1->recordset().RecordCount(), 2);
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtCaixa3);
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("Consumidor"));

    // Deleting a line of sale 2 asks first; "Sair" with lines asks and keeps them.
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtCaixa2);
    w->TDBGrid2->setCurrentIndex(w->TDBGrid2->model()->index(0, 0));
    // Answers are used in the order given: the first delete is refused and keeps both lines, the
    // second is confirmed and removes one.
    test::dialogs().answers = {ui::vbNo, ui::vbYes};
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtExcluirItem);
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 2);
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtExcluirItem);
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 1);
    // One answer is queued, for the first "Sair". The second "Sair" finds no refusal waiting and
    // closes the window.
    test::dialogs().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtSair);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Venda não concluido.\nDeseja cancelar essa Venda?"));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmbalcaoexpr")));
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtSair);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("frmbalcaoexpr")));
    // One line of sale 1 and the one left in sale 2: closing the window does not empty the tables.
    EXPECT_EQ(test::linhas_balcao("CAIXA1") + test::linhas_balcao("CAIXA2"), 2);
}

TEST_F(FrmBalcaoExprTest, ImprimirPelaBarraEPeloF12) {
    frmbalcaoexpr* w = abre();
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtProximo);
    // The customer changes between the two items, so the sale holds one line for "Consumidor" and
    // one for JOAO.
    w->icmbcompanhias->setText(QStringLiteral("JOAO"));
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->Tlb2_ButtonClick(frmbalcaoexpr::BtProximo);
    // This action carries the F12 shortcut and prints, whatever its name suggests.
    w->mnvoltar->trigger();
    ASSERT_EQ(test::dialogs().modalShown, std::vector<QString>{QStringLiteral("Imprimir")});
    const auto& p = test::dialogs().impressao;
    EXPECT_EQ(p.tela, QStringLiteral("frmbalcaoexpr"));
    EXPECT_EQ(p.flag_impressao, QStringLiteral("Sim"));
    // One row per line of the sale in use (no cross join), a customer that is
    // not registered included, with its company columns empty.
    db::Recordset rs = g().conexao.open(p.sql);
    // The query is run here as the print window would get it. A cross join with the companies
    // would return more than two rows, and an inner join would drop the "Consumidor" line and
    // return one.
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmbalcaoexpr")));
}

TEST_F(FrmBalcaoExprTest, SelecionarClienteNoPicker) {
    frmbalcaoexpr* w = abre();
    // A code of no company (a trailing blank included): no picker, no message.
    for (const char* codigo : {"NINGUEM", "JOAO "}) {
        w->icmbcompanhias->setText(QString::fromLatin1(codigo));
        w->asFlatCommand4_Click();
    }
    EXPECT_TRUE(test::dialogs().modalShown.empty());
    EXPECT_TRUE(test::dialogs().messages.empty());
    // The button has to be usable again even when no picker was opened.
    EXPECT_TRUE(w->asFlatCommand4->isEnabled());

    // A registered code opens the picker on it; the company chosen there is
    // loaded through the code box and remembered for the sale.
    QString entrada;
    // Runs in place of the modal window. It notes the code the picker was opened on, hands back
    // ACME as if it had been chosen there, and returns 1 as the result. It writes to entrada by
    // reference, so that variable has to outlive the call.
    test::dialogs().onModal[QStringLiteral("frmorc2")] = [&entrada](QWidget* janela) {
        entrada = qobject_cast<registers::frmorc2*>(janela)->entrada();
        qobject_cast<registers::frmorc2*>(janela)->entrega(QStringLiteral("ACME"));
        return 1;
    };
    w->icmbcompanhias->setText(QStringLiteral("JOAO"));
    w->asFlatCommand4_Click();
    EXPECT_EQ(entrada, QStringLiteral("JOAO"));
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("ACME"));
    EXPECT_EQ(w->cliente_caixa1, QStringLiteral("ACME"));
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("Acme Ltda"));
    // For a company this box shows the IE. For JOAO the same box shows the RG.
    EXPECT_EQ(w->asFlatTextBox6->text(), QStringLiteral("IE7"));

    // An empty box opens the picker on its list.
    test::dialogs().onModal[QStringLiteral("frmorc2")] = [&entrada](QWidget* janela) {
        entrada = qobject_cast<registers::frmorc2*>(janela)->entrada();
        qobject_cast<registers::frmorc2*>(janela)->entrega(QStringLiteral("JOAO"));
        return 1;
    };
    // Blanks alone count as an empty box, although a trailing blank after a code does not go
    // unnoticed.
    w->icmbcompanhias->setText(QStringLiteral("  "));
    // The menu entry takes the same path as the button beside the code box.
    w->mncliente->trigger();
    EXPECT_TRUE(entrada.isEmpty());
    EXPECT_EQ(w->cliente_caixa1, QStringLiteral("JOAO"));
    EXPECT_EQ(w->TxtFone1->text(), QStringLiteral("5555"));
    // The two pickers opened with JOAO and with the empty box. The two unknown codes at the start
    // opened none.
    EXPECT_EQ(test::dialogs().modalShown.size(), 2u);
    EXPECT_TRUE(w->asFlatCommand4->isEnabled());
}

TEST_F(FrmBalcaoExprTest, ProdutoEscolhidoNoPicker) {
    frmbalcaoexpr* w = abre();
    // The picker is told who called it by the text "BALCAO". The product it delivers then goes
    // through the same lookup as a typed code, which fills in the description, price and unit.
    test::dialogs().onModal[QStringLiteral("P_Produtos")] = [](QWidget* janela) {
        auto* picker = qobject_cast<registers::P_Produtos*>(janela);
        EXPECT_EQ(picker->origem(), QStringLiteral("BALCAO"));
        picker->entrega(QStringLiteral("P1"));
        return 1;
    };
    w->mnprosd->trigger();
    EXPECT_EQ(w->icmbproduto->text(), QStringLiteral("P1"));
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Caneta"));
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("20,00"));
    EXPECT_EQ(w->itxtunidade->text(), QStringLiteral("UN"));
    EXPECT_TRUE(w->asFlatCommand1->isEnabled());
}

TEST_F(FrmBalcaoExprTest, PagamentoDescontoETroco) {
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    w->mnconcluir->trigger();   // F9 with the panel hidden does nothing
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    // Text4 holds the total of the lines. The panel takes its subtotal from there when it opens,
    // so setting it by hand stands for a sale of 200,00.
    w->Text4->setText(QStringLiteral("200,00"));
    w->mnconfirmar->trigger();  // F8: toolbar position 2
    EXPECT_FALSE(w->asFlatFrame2->isHidden());
    EXPECT_EQ(p.subtotal(), QStringLiteral("200,00"));
    EXPECT_EQ(p.total(), QStringLiteral("200,00"));
    // Opening the panel also fills in the date.
    EXPECT_FALSE(w->TXTDATAA->vazio());

    const struct {
        const char* subtotal;
        const char* desconto;
        const char* percentual;
        const char* total;
    } descontos[] = {{"200,00", "10", "5,0000", "190,00"}, {"0,00", "5", "500,0000", "-5,00"}};
    for (const auto& k : descontos) {
        p.subtotal_posto(QString::fromLatin1(k.subtotal));
        p.desconto_valor(QString::fromLatin1(k.desconto));
        EXPECT_EQ(p.percentual(), QString::fromLatin1(k.percentual)) << k.desconto;
        EXPECT_EQ(p.total(), QString::fromLatin1(k.total)) << k.desconto;
    }
    EXPECT_EQ(p.desconto(), QStringLiteral("5,00"));

    // A total of 190,00 again: 10 off the 200,00 of the lines.
    p.subtotal_posto(QStringLiteral("200,00"));
    p.desconto_valor(QStringLiteral("10"));
    ASSERT_EQ(p.total(), QStringLiteral("190,00"));
    // The change is what was paid less the total: 200 - 190 = 10,00, and 100 - 190 = -90,00 while
    // money is still owed. An empty box or text that is no number counts as 0,00 and raises no
    // message.
    const struct { const char* pago; const char* mostrado; const char* troco; } trocos[] = {
        {"200", "200", "10,00"}, {"100", "100", "-90,00"}, {"", "0,00", "-190,00"}, {"x", "0,00", "-190,00"}};
    for (const auto& k : trocos) {
        p.paga(QString::fromLatin1(k.pago), test::Depois::Fica);   // as typed, before leaving the box
        EXPECT_EQ(p.pago(), QString::fromLatin1(k.mostrado)) << k.pago;
        EXPECT_EQ(p.troco(), QString::fromLatin1(k.troco)) << k.pago;
    }
    EXPECT_TRUE(test::dialogs().messages.empty());
}

// Choosing a kind shows the caption and box that belong to it and hides those of the kind before.
// Boleto, Outros and Dinheiro have none, so after them the list of visible boxes must be empty.
TEST_F(FrmBalcaoExprTest, FormaDePagamentoMostraSeuCampo) {
    frmbalcaoexpr* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    const struct { FormaBalcao forma; QStringList mostrados; } casos[] = {
        {FormaBalcao::Cheque, {QStringLiteral("Ldocumento"), QStringLiteral("txtncheque")}},
        {FormaBalcao::Boleto, {}},
        {FormaBalcao::CartaoDebito, {QStringLiteral("Label27"), QStringLiteral("cmbcartao")}},
        {FormaBalcao::CartaoCredito, {QStringLiteral("Label31"), QStringLiteral("cmb_cartao_credito")}},
        {FormaBalcao::Outros, {}},
        {FormaBalcao::Dinheiro, {}},
    };
    // A cheque number typed on the panel (opened by F8), the panel left by
    // "Voltar"; then the kinds' keys with the panel hidden, which only
    // choose the kind. Hiding the cheque box keeps its number.
    test::tecla(w, Qt::Key_F8);
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    p.escolhe(FormaBalcao::Cheque);
    p.digita_cheque(QStringLiteral("123"));
    p.clica_em("Voltar");
    ASSERT_TRUE(w->asFlatFrame2->isHidden());
    for (const auto& k : casos) {
        // Chosen by its key in the sale window with the panel hidden, so the kind can be set
        // before the payment is opened.
        p.escolhe_pela_tecla(k.forma);
        EXPECT_TRUE(p.escolhida(k.forma)) << int(k.forma);
        EXPECT_EQ(p.caixas_mostradas(), k.mostrados) << int(k.forma);
    }
    EXPECT_EQ(p.legenda_da_caixa(FormaBalcao::Cheque), QString::fromUtf8("Nº Cheque"));
    // Hiding clears nothing: the number as typed.
    EXPECT_EQ(p.cheque(), QStringLiteral("123"));
    EXPECT_EQ(w->mnvoltar->shortcut(), QKeySequence(Qt::Key_F12));
    // Ctrl+F8 goes to sale 3, while F8 alone opens the payment panel.
    EXPECT_EQ(w->mncx3->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F8));
}

// The right button on a picture asks for an image, shows it and writes its path to a file in the
// program's folder. The next load reads that file back.
TEST_F(FrmBalcaoExprTest, FiguraEscolhidaGravaCaminhoComCrLf) {
    QDir().mkpath(g().caminho_app);
    // The comma and the blank in the name check that the path is written and used whole, not cut
    // at the comma.
    const QString figura = QDir(g().caminho_app).filePath(QStringLiteral("loja, nova.bmp"));
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(figura, "BMP"));
    // The picture with index 2 keeps its path in telavenda3.vlx: the number in the file name is
    // one more than the index.
    const QString vlx3 = QDir(g().caminho_app).filePath(QStringLiteral("telavenda3.vlx"));
    // Kept to check further down that choosing a file leaves the process's current folder as it
    // was.
    const QString pasta = QDir::currentPath();

    frmbalcaoexpr* w = abre();
    test::dialogs().files = {figura};
    w->Picture_MouseUp(2, 1);   // the left button does nothing
    EXPECT_TRUE(test::dialogs().calls.empty());
    // The second argument is the mouse button: 1 is the left and 2 the right.
    w->Picture_MouseUp(2, 2);
    ASSERT_EQ(test::dialogs().calls.size(), 1u);
    EXPECT_EQ(test::dialogs().calls.back().title, QStringLiteral("Escolha um Diretório"));
    EXPECT_FALSE(w->Picture2->pixmap().isNull());
    EXPECT_TRUE(w->Picture1->pixmap().isNull());
    QFile f(vlx3);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read without text mode, so the bytes are compared as they lie on disk: the path in Latin-1,
    // without quotes, ending in CR LF.
    EXPECT_EQ(f.readAll(), figura.toLatin1() + "\r\n");
    // Closed because the same QFile object is opened again later, and open fails on a file that is
    // already open.
    f.close();
    EXPECT_EQ(QDir::currentPath(), pasta);

    // A file that is no picture changes nothing.
    const QString texto = QDir(g().caminho_app).filePath(QStringLiteral("nota.txt"));
    // The temporary QFile creates an empty file and closes it again at the end of the statement.
    ASSERT_TRUE(QFile(texto).open(QIODevice::WriteOnly));
    test::dialogs().files = {texto};
    w->Picture_MouseUp(2, 2);
    EXPECT_FALSE(w->Picture2->pixmap().isNull());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), figura.toLatin1() + "\r\n");
    f.close();

    // The next load shows the picture named by the file's last non-blank item.
    w->Unload();
    QFile g3(vlx3);
    ASSERT_TRUE(g3.open(QIODevice::WriteOnly));
    // Begins with an empty line, so the reader has to pass over the blank item to reach the path.
    g3.write("\r\n" + QDir(g().caminho_app).filePath(QStringLiteral("outra.bmp")).toLatin1() + "\r\n");
    g3.close();
    ASSERT_TRUE(img.save(QDir(g().caminho_app).filePath(QStringLiteral("outra.bmp")), "BMP"));
    // The picture can come from nowhere but the file just written, since this is a new window in
    // which nothing was chosen.
    EXPECT_FALSE(abre()->Picture2->pixmap().isNull());
}

} // namespace
