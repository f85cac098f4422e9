// The sales-order window's entry side: a new order typed and confirmed, the
// checks of "Próximo", "Voltar" giving the number back and the company
// picker coming back into the order.
#include <gtest/gtest.h>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordsetmodel.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/frmorc2.h"
#include "registers/p_produtos.h"
#include "sales/frmvenda.h"
#include "sales/venda_linha_painel.h"
#include "sales/regras/venda.h"
#include "sales/regras/pedido_fixture.h"
#include "sales/venda_fixture.h"
#include "support/scripted_dialogs.h"
#include "painel_pedido_teste.h"
#include "support/pessoa.h"
#include "support/procura_controle.h"

using namespace orv;
using namespace orv::sales;

namespace {

class FrmVendaEntradaTest : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::PedidoTest::SetUp();
        c().execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('VEND', 5)"));
        c().execute(QStringLiteral("UPDATE companhia SET VENDEDOR_comp = 'VEND', CNPJ = '11.111.111/0001-11'"));
        c().execute(QStringLiteral("UPDATE preferencia SET VENDA = 124"));
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    qint64 numero() { return c().scalar(QStringLiteral("SELECT VENDA FROM preferencia")).toLongLong(); }

    frmvenda* novo() {
        frmvenda* w = ui::Forms::get<frmvenda>(QStringLiteral("frmvenda"));
        w->mnnovo->trigger();
        return w;
    }
    // Customer CLI and a line of product `produto`, quantity `qtde`.
    void digita(frmvenda* w, const QString& produto, const QString& qtde) {
        w->icmbcompanhias->setText(QStringLiteral("CLI"));
        w->icmbcompanhias_LostFocus();
        test::linha_pedido(w).digita_produto(produto);
        test::linha_pedido(w).digita_qtde(qtde);
    }
    // An order of one line (3 x A) confirmed, the list on its line; answers
    // the line's ID_VENDA.
    qint64 pedido_de_uma_linha(frmvenda* w) {
        digita(w, QStringLiteral("A"), QStringLiteral("3,00"));
        w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
        w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
        w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(0, 0));
        return c().scalar(QStringLiteral("SELECT ID_VENDA FROM VENDA")).toLongLong();
    }
};

TEST_F(FrmVendaEntradaTest, NovoPedidoDigitadoEConfirmado) {
    frmvenda* w = novo();
    EXPECT_EQ(w->modo(), frmvenda::Modo::Entrada);
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("125"));
    EXPECT_EQ(numero(), 125);   // stored before any line is typed
    EXPECT_EQ(w->Mskdata->Text(), g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("0  Registro(s) "));

    // The customer brings its seller, the seller's rate and its CNPJ; the
    // product its description, price and IPI, the ICMS rate by its state.
    digita(w, QStringLiteral("A"), QStringLiteral("3,00"));
    EXPECT_EQ(w->TXTVENDEDOR->text(), QStringLiteral("VEND"));
    EXPECT_EQ(w->TXTCOMISSAO->text(), QStringLiteral("5,00"));
    EXPECT_EQ(w->cmb_cnpj_venda->text(), QStringLiteral("11.111.111/0001-11"));
    EXPECT_EQ(w->entrada().digitada().descricao, QStringLiteral("Produto A"));
    EXPECT_EQ(w->entrada().digitada().preco, QStringLiteral("10,00"));
    EXPECT_EQ(w->entrada().digitada().icms, QStringLiteral("19,00"));
    EXPECT_EQ(w->entrada().digitada().valor, QStringLiteral("30,00"));   // follows quantity x price

    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    EXPECT_EQ(linhas_trabalho(), 1);
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("1  Registro(s) "));
    EXPECT_TRUE(w->entrada().digitada().produto.isEmpty());
    EXPECT_EQ(w->entrada().digitada().qtde, QStringLiteral("0,00"));
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("33,00"));   // with 10 % IPI
    EXPECT_EQ(w->txt_valor_comissao->text(), QStringLiteral("1,65"));
    // The product's net weight reaches the line.
    EXPECT_DOUBLE_EQ(
        c().scalar(QStringLiteral("SELECT PESOL FROM %1").arg(tabela_venda_usuario(usuario()))).toDouble(), 1.5);

    // A second line, removed again through the grid's current row.
    digita(w, QStringLiteral("B"), QStringLiteral("1,00"));
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("44,00"));
    w->TDBGrid2->setCurrentIndex(w->TDBGrid2->model()->index(1, 0));
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(frmvenda::Bt2ExcluirItem);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(linhas_trabalho(), 1);
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("33,00"));

    // "No" keeps the order in entry.
    dlg().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Confirmar esse Pedido ?"));
    EXPECT_EQ(linhas_venda(), 0);
    EXPECT_EQ(w->modo(), frmvenda::Modo::Entrada);

    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM VENDA WHERE VENDA = '125' AND STATUS = 'PENDENTE' "
                                        "AND COMPANHIA = 'CLI' AND VENDEDOR_VENDA = 'VEND'"))
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 7);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 5);
    EXPECT_EQ(w->linhas_lista(), 1);   // the list shows the confirmed order
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) "));
    EXPECT_FALSE(test::linha_pedido(w).mostra_confirmar());

    // The same order is not confirmed twice.
    const size_t mensagens = dlg().messages.size();
    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    EXPECT_EQ(linhas_venda(), 1);
    EXPECT_EQ(dlg().messages.size(), mensagens);
}

// The line's code and description lists hold what begins with the text
// typed, a page at a time: a code typed completes from the register, the
// drop-down lists that beginning and a pick there loads the line, and a
// description typed finds its product.
TEST_F(FrmVendaEntradaTest, CodigoEDescricaoPorPrefixoPelasTeclas) {
    {
        db::EscopoDeTeste escopo("fixture: products beyond one page of the lists");
        c().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50) "
                                   "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
                                   "SELECT printf('X%02d', i), printf('Produto X%02d', i), 'UN', i FROM n"));
    }
    frmvenda* w = novo();
    const test::LinhaPedido l = test::linha_pedido(w);
    EXPECT_EQ(l.itens_produto().size(), 40);   // a page, not the register
    l.digita_produto(QStringLiteral("x2"), test::Depois::Fica);
    EXPECT_EQ(l.produto_digitado(), QStringLiteral("X20"));
    EXPECT_EQ(l.itens_produto().size(), 10);
    test::tecla(w, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(l.lista_do_produto_aberta());
    test::tecla(w, Qt::Key_Down);   // from X20, the entry shown
    test::tecla(w, Qt::Key_Return);
    test::tecla(w, Qt::Key_Tab);
    EXPECT_EQ(l.produto_digitado(), QStringLiteral("X21"));
    EXPECT_EQ(w->entrada().digitada().descricao, QStringLiteral("Produto X21"));
    EXPECT_EQ(w->entrada().digitada().preco, QStringLiteral("21,00"));

    l.digita_descricao(QStringLiteral("produto x3"), test::Depois::Fica);
    EXPECT_EQ(l.descricao_digitada(), QStringLiteral("Produto X30"));
    EXPECT_EQ(l.itens_descricao().size(), 10);
    // The description offered is taken by End (Tab alone leaves what was typed).
    test::tecla(w, Qt::Key_End);
    test::tecla(w, Qt::Key_Tab);
    EXPECT_EQ(l.produto_digitado(), QStringLiteral("X30"));
}

// A user whose stored name has accented capitals ("JOÃO"), logged in as
// "joão", types an order in his own work table and confirms it.
// F2 ("Novo", which adds the line) and Ctrl+F2 ("Confirmar") pressed with
// "Entrega" holding a date that is no date: the date is refused and the key
// does nothing (no line added, no confirmation asked), as a click on the
// window's buttons does nothing then.
TEST_F(FrmVendaEntradaTest, TeclaDoMenuNadaFazComDataRecusada) {
    frmvenda* w = novo();
    digita(w, QStringLiteral("A"), QStringLiteral("3,00"));
    for (const QKeyCombination tecla : {QKeyCombination(Qt::Key_F2), Qt::CTRL | Qt::Key_F2}) {
        SCOPED_TRACE(QKeySequence(tecla).toString().toStdString());
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->txtentrega->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(w->txtentrega, QStringLiteral("31022026"));
        dlg().clear();
        QTest::keyClick(w->txtentrega, tecla.key(), tecla.keyboardModifiers());
        QApplication::processEvents();
        EXPECT_TRUE(dlg().saw(QStringLiteral("Data inválida!"))) << dlg().lastMessage().toStdString();
        EXPECT_FALSE(dlg().saw(QStringLiteral("Confirmar esse Pedido ?")));
        EXPECT_EQ(linhas_trabalho(), 0);
        EXPECT_EQ(linhas_venda(), 0);
        EXPECT_EQ(QApplication::focusWidget(), w->txtentrega);
    }
}

TEST_F(FrmVendaEntradaTest, UsuarioComAcentoDigitaNaSuaTabela) {
    test::entra_como_joao();
    frmvenda* w = novo();
    digita(w, QStringLiteral("A"), QStringLiteral("3,00"));
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM \"JOÃO_VENDA\"")).toInt(), 1);
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("1  Registro(s) "));
    dlg().answers = {ui::vbYes};
    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Usuario FROM VENDA WHERE VENDA = '125'")).toString(),
              QStringLiteral("joão"));
}

TEST_F(FrmVendaEntradaTest, ProximoConfereCampos) {
    frmvenda* w = novo();
    struct Caso {
        const char* descricao;
        std::function<void(frmvenda*)> estraga;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sem data", [](frmvenda* x) { x->Mskdata->setText(QString()); },
         QStringLiteral("A data do Pedido  deve ser informada!")},
        {"data invalida", [](frmvenda* x) { x->Mskdata->setText(QStringLiteral("31/02/2026")); },
         QStringLiteral("A data do Pedido deve ser informada!")},
        {"sem cliente", [](frmvenda* x) { x->icmbcompanhias->setText(QString()); },
         QStringLiteral("A companhia deve ser informada!")},
        {"sem produto", [](frmvenda* x) { test::linha_pedido(x).digita_produto(QString(), test::Depois::Fica); },
         QStringLiteral("O produto deve ser informado!")},
        {"sem quantidade",
         [](frmvenda* x) { test::linha_pedido(x).digita_qtde(QStringLiteral("0,00"), test::Depois::Fica); },
         QStringLiteral("A quantidade deve ser informada!")},
        {"produto desconhecido",
         [](frmvenda* x) { test::linha_pedido(x).digita_produto(QStringLiteral("ZZ"), test::Depois::Fica); },
         QStringLiteral("Poduto não cadastrado!")},
        {"cliente desconhecido", [](frmvenda* x) { x->icmbcompanhias->setText(QStringLiteral("NINGUEM")); },
         QStringLiteral("Companhia não cadastrada!")},
    };
    for (const Caso& k : casos) {
        digita(w, QStringLiteral("A"), QStringLiteral("2,00"));
        k.estraga(w);
        w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
        EXPECT_EQ(dlg().lastMessage(), k.mensagem) << k.descricao;
        EXPECT_EQ(linhas_trabalho(), 0) << k.descricao;
        w->Mskdata->setText(g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // A line without a price is added only when the question is answered Yes.
    digita(w, QStringLiteral("A"), QStringLiteral("2,00"));
    test::linha_pedido(w).digita_preco(QStringLiteral("0,00"), test::Depois::Fica);
    dlg().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O preço não foi informado. Deseja continuar?"));
    EXPECT_EQ(linhas_trabalho(), 0);
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    EXPECT_EQ(linhas_trabalho(), 1);

    // An invoice number left empty is refused and becomes "0".
    w->itxtnota->setText(QString());
    emit ui::Eventos::de(w->itxtnota)->LostFocus();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O campo deve ser Númerico."));
    EXPECT_EQ(w->itxtnota->text(), QStringLiteral("0"));

    // "Confirmar" on an emptied table says so and writes nothing.
    esvazia_trabalho(c(), usuario());
    w->Adodc1->Refresh();
    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Não há pedido à ser confirmado."));
    EXPECT_EQ(linhas_venda(), 0);
}

TEST_F(FrmVendaEntradaTest, VoltarDevolveONumero) {
    // Empty work table: nothing asked, the number goes back.
    frmvenda* w = novo();
    ASSERT_EQ(numero(), 125);
    dlg().clear();
    w->Tlb2_ButtonClick(frmvenda::Bt2Voltar);
    EXPECT_TRUE(dlg().messages.empty());
    EXPECT_EQ(numero(), 124);
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());

    // With a line: the question; "No" stays; "Yes" after another workstation
    // took 126 keeps 126 and leaves the abandoned line in the work table.
    w->mnnovo->trigger();
    ASSERT_EQ(w->itxtpedido->text(), QStringLiteral("125"));
    digita(w, QStringLiteral("A"), QStringLiteral("1,00"));
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    dlg().answers = {ui::vbNo};
    w->Tlb2_ButtonClick(frmvenda::Bt2Voltar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Pedido não concluido.\nDeseja cancelar esse Pedido?"));
    EXPECT_EQ(w->modo(), frmvenda::Modo::Entrada);
    outra_estacao("UPDATE preferencia SET VENDA = VENDA + 1");
    w->Tlb2_ButtonClick(frmvenda::Bt2Voltar);
    EXPECT_EQ(numero(), 126);
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
    EXPECT_EQ(linhas_trabalho(), 1);
    // The next order empties the work table and takes 127.
    w->mnnovo->trigger();
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("127"));
    EXPECT_EQ(linhas_trabalho(), 0);
}

TEST_F(FrmVendaEntradaTest, CompanhiaPeloSeletor) {
    frmvenda* w = novo();
    ui::FlatButton* Command2 = w->Command2;
    EXPECT_EQ(Command2->text(), QStringLiteral("+"));
    EXPECT_EQ(test::linha_pedido(w).tem_botao("P"), true);
    QString entrada = QStringLiteral("?");
    dlg().onModal[QStringLiteral("frmorc2")] = [&entrada](QWidget* janela) {
        entrada = qobject_cast<registers::frmorc2*>(janela)->entrada();
        qobject_cast<registers::frmorc2*>(janela)->entrega(QStringLiteral("CLI"));
        return 0;
    };
    // An empty box opens the picker on no company; the chosen one comes back
    // through the customer's leave step.
    w->icmbcompanhias->setText(QStringLiteral("  "));
    Command2->click();
    EXPECT_EQ(entrada, QString());
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("CLI"));
    EXPECT_EQ(w->TXTVENDEDOR->text(), QStringLiteral("VEND"));
    EXPECT_EQ(w->entrada().digitada().icms, QStringLiteral("4,00"));
    // A registered code opens the picker on it; an unknown one shows nothing.
    Command2->click();
    EXPECT_EQ(entrada, QStringLiteral("CLI"));
    const size_t mostrados = dlg().modalShown.size();
    w->icmbcompanhias->setText(QStringLiteral("NINGUEM"));
    Command2->click();
    EXPECT_EQ(dlg().modalShown.size(), mostrados);
    EXPECT_EQ(w->icmbcompanhias->text(), QStringLiteral("NINGUEM"));
    // Closed without a choice: the box keeps its text.
    dlg().onModal[QStringLiteral("frmorc2")] = [](QWidget*) { return 0; };
    w->icmbcompanhias->setText(QString());
    Command2->click();
    EXPECT_EQ(w->icmbcompanhias->text(), QString());
}

TEST_F(FrmVendaEntradaTest, NivelDePrecoEDesconto) {
    frmvenda* w = novo();
    const test::LinhaPedido l = test::linha_pedido(w);
    EXPECT_EQ(l.nome_do_nivel_preco(), QStringLiteral("btnpreço"));
    EXPECT_EQ(l.nivel_preco_mostrado(), QStringLiteral("P1"));
    digita(w, QStringLiteral("A"), QStringLiteral("2,00"));
    l.muda_nivel_preco();
    EXPECT_EQ(l.nivel_preco_mostrado(), QStringLiteral("P2"));
    EXPECT_EQ(w->entrada().digitada().preco, QStringLiteral("9,00"));
    EXPECT_EQ(w->TXTCOMISSAO->text(), QStringLiteral("4,00"));
    EXPECT_EQ(w->entrada().digitada().valor, QStringLiteral("18,00"));
    // The product picker's choice comes back through the code's lookup.
    QString origem;
    dlg().onModal[QStringLiteral("P_Produtos")] = [&origem](QWidget* janela) {
        auto* picker = qobject_cast<registers::P_Produtos*>(janela);
        origem = picker->origem();
        picker->entrega(QStringLiteral("A"));
        return 0;
    };
    l.digita_produto(QString(), test::Depois::Fica);
    l.digita_descricao(QString(), test::Depois::Fica);
    l.clica_em("P");
    EXPECT_EQ(origem, QStringLiteral("VENDAS"));
    EXPECT_EQ(w->entrada().digitada().produto, QStringLiteral("A"));
    EXPECT_EQ(w->entrada().digitada().descricao, QStringLiteral("Produto A"));
    EXPECT_EQ(w->entrada().digitada().preco, QStringLiteral("9,00"));   // still tier P2
    // Closed without a choice: the code already in the box is looked up.
    dlg().onModal[QStringLiteral("P_Produtos")] = [](QWidget*) { return 0; };
    l.digita_descricao(QString(), test::Depois::Fica);
    l.clica_em("P");
    EXPECT_EQ(w->entrada().digitada().produto, QStringLiteral("A"));
    EXPECT_EQ(w->entrada().digitada().descricao, QStringLiteral("Produto A"));
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);   // 18 + 10 % IPI
    w->txt_desconto->setText(QStringLiteral("10"));
    emit ui::Eventos::de(w->txt_desconto)->LostFocus();
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("17,82"));
}

TEST_F(FrmVendaEntradaTest, LinhaDePedidoPendente) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: LinhaDePedidoPendente");
    frmvenda* w = novo();
    const test::LinhaPedido l = test::linha_pedido(w);
    const test::EntregaPedido e = test::entrega_pedido(w);
    const qint64 antigo = pedido_de_uma_linha(w);
    ASSERT_EQ(w->linhas_lista(), 1);

    // "Alterar Item": the line moves to product B, quantity 4; the counters
    // follow from A to B.
    w->tlb_ButtonDropDown(frmvenda::BtAlterar);
    w->tlb_ButtonMenuClick(1);
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_FALSE(w->FrameGrid->isEnabled());
    EXPECT_TRUE(l.mostra("Alterar"));
    EXPECT_FALSE(l.mostra("Incluir"));
    l.digita_produto(QStringLiteral("B"));
    l.digita_qtde(QStringLiteral("4,00"), test::Depois::Fica);
    dlg().answers = {ui::vbNo};
    l.clica_em("Alterar");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Confirmar a alteração do item?"));
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 5);
    l.clica_em("Alterar");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Registro Alterado."));
    EXPECT_FALSE(venda(antigo, "ID_VENDA").isValid());
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT PRODUTO || ':' || QTDE FROM VENDA")).toString(),
              QStringLiteral("B:4.0"));
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 10);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("B"), "PENDENTE_VENDA"), 4);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_FALSE(l.mostra("Alterar"));
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("44,00"));   // 4 x 10 + 10 % IPI

    // "Incluir Item" adds a line to the same order.
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(0, 0));
    w->tlb_ButtonMenuClick(2);
    EXPECT_FALSE(l.mostra("Alterar"));
    EXPECT_TRUE(l.mostra("Incluir"));
    l.digita_produto(QStringLiteral("A"));
    l.digita_qtde(QStringLiteral("1,00"), test::Depois::Fica);
    l.clica_em("Incluir");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Registro Incluido."));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM VENDA WHERE VENDA = '125' AND TOTALNOTA = 55")).toInt(),
              2);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 9);

    // A delivered line is not changed; "Voltar" leaves the panel.
    c().execute(QStringLiteral("UPDATE VENDA SET STATUS = 'ENTREGUE'"));
    w->Adodc->Refresh();
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(0, 0));
    w->tlb_ButtonMenuClick(1);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O pedido já foi entregue não pode ser alterado."));
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    c().execute(QStringLiteral("UPDATE VENDA SET STATUS = 'PENDENTE'"));
    w->Adodc->Refresh();
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(0, 0));
    w->tlb_ButtonMenuClick(1);
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    l.volta();
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_EQ(linhas_venda(), 2);

    // The cancel panel's "Voltar" gives the list back; the entry frame stays
    // disabled in list mode.
    w->tlb_ButtonClick(frmvenda::BtCancelar);
    ASSERT_TRUE(e.mostra(test::EntregaPedido::Painel::Cancelamento));
    e.clica_em(test::EntregaPedido::Painel::Cancelamento, "Voltar");
    EXPECT_FALSE(e.mostra(test::EntregaPedido::Painel::Cancelamento));
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
}

// The line opened with "Alterar Item" was altered meanwhile on another
// workstation (its alteration stores the line anew): "Alterar" here writes
// nothing and says so; the panel closes and the list stands on the line of
// the same order as stored now, shown in the panel, so that the next
// "Alterar Item" + "Alterar" changes that line and never another order's.
TEST_F(FrmVendaEntradaTest, ItemAlteradoEmOutraEstacaoNaoGravaEDiz) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: ItemAlteradoEmOutraEstacaoNaoGravaEDiz");
    frmvenda* w = novo();
    test::janela_ativa(w);
    const test::LinhaPedido l = test::linha_pedido(w);
    const qint64 antigo = pedido_de_uma_linha(w);   // order 125: 3 x A
    w->mnnovo->trigger();
    digita(w, QStringLiteral("B"), QStringLiteral("2,00"));   // order 126: 2 x B
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    w->define_lista(consulta_pendentes());   // the list of every pending line, as the window opens
    ASSERT_EQ(w->linhas_lista(), 2);
    db::Recordset& lista = w->Adodc->recordset();
    ASSERT_TRUE(w->Adodc->findFromStart(QStringLiteral("ID_VENDA"), antigo, db::Recordset::Equal));
    test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(lista.AbsolutePosition() - 1, 0));
    ASSERT_EQ(lista.value(QStringLiteral("ID_VENDA")).toLongLong(), antigo);
    QToolButton* alterar = test::le_texto<QToolButton>(w->tlb, "Alterar");
    test::escolhe_no_menu(alterar, QStringLiteral("Alterar Item"));
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    {
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        outra.execute(QStringLiteral("UPDATE VENDA SET ID_VENDA = ID_VENDA + 100, QTDE = 5 WHERE ID_VENDA = ?"), {antigo});
    }
    l.digita_qtde(QStringLiteral("4,00"), test::Depois::Fica);
    dlg().answers = {ui::vbYes};
    l.clica_em("Alterar");
    EXPECT_TRUE(dlg().lastMessage().startsWith(QStringLiteral("Este item foi alterado ou excluído em outra estação")))
        << dlg().lastMessage().toStdString();
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM VENDA")).toInt(), 2);
    EXPECT_DOUBLE_EQ(venda(antigo + 100, "QTDE").toDouble(), 5);
    // The panel closed; the list, enabled, on order 125's line as stored,
    // which the panel shows.
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_FALSE(l.mostra("Alterar"));
    EXPECT_EQ(lista.value(QStringLiteral("ID_VENDA")).toLongLong(), antigo + 100);
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("125"));
    EXPECT_EQ(l.produto_digitado(), QStringLiteral("A"));

    // The next "Alterar Item" + "Alterar" changes order 125's stored line;
    // order 126 keeps its own.
    test::escolhe_no_menu(alterar, QStringLiteral("Alterar Item"));
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    l.digita_qtde(QStringLiteral("4,00"), test::Depois::Fica);
    dlg().answers = {ui::vbYes};
    l.clica_em("Alterar");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Registro Alterado."));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT group_concat(VENDA || ':' || COMPANHIA || ':' || PRODUTO || ':' || QTDE, "
                                        "' ') FROM (SELECT * FROM VENDA ORDER BY VENDA)"))
                  .toString(),
              QStringLiteral("125:CLI:A:4.0 126:CLI:B:2.0"));
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("B"), "PENDENTE_VENDA"), 2);
}

// An order stored with a discount below zero (an older database's): a line
// altered on it is refused naming the box, before the question, instead of
// raising its price by the discount.
TEST_F(FrmVendaEntradaTest, DescontoNegativoDoPedidoRecusado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DescontoNegativoDoPedidoRecusado");
    frmvenda* w = novo();
    const test::LinhaPedido l = test::linha_pedido(w);
    digita(w, QStringLiteral("A"), QStringLiteral("3,00"));
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    ASSERT_EQ(w->linhas_lista(), 1);
    c().execute(QStringLiteral("UPDATE VENDA SET DESCONTO = -10"));
    const QString antes = c().scalar(QStringLiteral("SELECT QTDE || '|' || PRECO || '|' || VALOR FROM VENDA")).toString();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Adodc->Refresh();
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(0, 0));
    w->tlb_ButtonDropDown(frmvenda::BtAlterar);
    w->tlb_ButtonMenuClick(1);
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    l.digita_qtde(QStringLiteral("4,00"), test::Depois::Fica);
    dlg().clear();
    dlg().answers = {ui::vbYes};
    l.clica_em("Alterar");
    QApplication::processEvents();
    ASSERT_EQ(dlg().messages.size(), 1u) << dlg().lastMessage().toStdString();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O Desconto (%) não pode ser negativo!"));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT QTDE || '|' || PRECO || '|' || VALOR FROM VENDA")).toString(), antes);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 5);
    EXPECT_TRUE(w->FrameInclusao->isEnabled()) << "the alteration stays open";
}

TEST_F(FrmVendaEntradaTest, ConfirmacaoQueFalhaFicaNaEntrada) {
    frmvenda* w = novo();
    digita(w, QStringLiteral("A"), QStringLiteral("1,00"));
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    digita(w, QStringLiteral("B"), QStringLiteral("2,00"));
    w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
    // The second line cannot be written: the error is reported, nothing of
    // the order stays and the order can be confirmed again.
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        c().execute(QStringLiteral("CREATE TRIGGER recusa_b BEFORE INSERT ON VENDA WHEN NEW.PRODUTO = 'B' "
                                   "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END"));
    }
    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    EXPECT_TRUE(dlg().lastMessage().startsWith(QStringLiteral("Erro número"))) << dlg().lastMessage().toStdString();
    EXPECT_EQ(linhas_venda(), 0);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2);
    EXPECT_EQ(w->modo(), frmvenda::Modo::Entrada);
    EXPECT_EQ(linhas_trabalho(), 2);
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        c().execute(QStringLiteral("DROP TRIGGER recusa_b"));
    }
    w->Tlb2_ButtonClick(frmvenda::Bt2Confirmar);
    EXPECT_EQ(linhas_venda(), 2);
    EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
}

// What is typed in the order's product and customer boxes is what the line
// stores: a beginning that is no code is refused even when codes begin with
// it, an exact code wins over the longer ones, and the code offered goes in
// only when taken (End) or picked from the list. Real keys, the work table's line checked.
TEST_F(FrmVendaEntradaTest, CodigoDigitadoEOQueOPedidoGuarda) {
    {
        db::EscopoDeTeste escopo("fixture: codes that begin others, a maker's code that begins a code");
        for (const char* codigo : {"CAD01", "CAN02", "1000", "100", "10", "7890"}) produto(QString::fromLatin1(codigo), 5, 0, 1, 1);
        produto(QStringLiteral("M789"), 5, 0, 1, 1);
        c().execute(QStringLiteral("UPDATE PRODUTOS SET CODIGOFABRICANTE = '789' WHERE CODIGO = 'M789'"));
    }
    enum class Gesto { Nenhum, End, Lista };
    const struct {
        const char* nome;
        const char* cliente;
        const char* digitado;
        Gesto gesto;
        const char* guardado;   // the line's PRODUTO; empty: refused with `mensagem`
        const char* mensagem;
    } casos[] = {
        {"comeco recusado", "CLI", "CA", Gesto::Nenhum, "", "Poduto não cadastrado!"},
        {"exato ao lado dos mais longos", "CLI", "10", Gesto::Nenhum, "10", ""},
        // The order takes a product by its code alone: a maker's code that
        // begins a code is refused, never sold as the code it begins.
        {"codigo do fabricante", "CLI", "789", Gesto::Nenhum, "", "Poduto não cadastrado!"},
        {"oferta tomada pelo End", "CLI", "ca", Gesto::End, "CAD01", ""},
        {"escolhido na lista", "CLI", "CA", Gesto::Lista, "CAN02", ""},
        {"comeco do cliente recusado", "CL", "10", Gesto::Nenhum, "", "Companhia não cadastrada!"},
    };
    frmvenda* w = novo();
    const test::LinhaPedido l = test::linha_pedido(w);
    QWidget* cliente = test::caixa_da_legenda(w->FrameInclusao, "Cliente");
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        dlg().clear();
        const int antes = linhas_trabalho();
        test::digita(cliente, QString::fromUtf8(k.cliente));
        EXPECT_EQ(test::le(cliente), QString::fromUtf8(k.cliente));
        l.digita_produto(QString::fromUtf8(k.digitado), test::Depois::Fica);
        if (k.gesto == Gesto::End) test::tecla(w, Qt::Key_End);
        if (k.gesto == Gesto::Lista) {
            test::tecla(w, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(l.lista_do_produto_aberta());
            test::tecla(w, Qt::Key_Down);   // from CAD01, the entry shown, to CAN02
            test::tecla(w, Qt::Key_Return);
        }
        test::tecla(w, Qt::Key_Tab);
        l.digita_qtde(QStringLiteral("2,00"));
        l.clica_em("Adicionar");
        const QString guardado = QString::fromUtf8(k.guardado);
        if (guardado.isEmpty()) {
            EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.mensagem));
            EXPECT_EQ(linhas_trabalho(), antes);
            EXPECT_EQ(l.produto_digitado(), QString::fromUtf8(k.digitado)) << "what was typed stays";
        } else {
            EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
            EXPECT_EQ(linhas_trabalho(), antes + 1);
            EXPECT_EQ(c().scalar(QStringLiteral("SELECT PRODUTO FROM %1 ORDER BY rowid DESC LIMIT 1")
                                     .arg(tabela_venda_usuario(usuario())))
                          .toString(),
                      guardado);
        }
    }
}

// An order with a line added and not confirmed, left by Escape, the close
// box or Alt+F4: "Pedido não concluido." is asked; "Não" keeps the window
// on its entry and the line in the work table; "Sim" abandons the order,
// the number given back: Escape goes back to the list (a second Escape
// closes the window), the close box and Alt+F4 close it.
TEST_F(FrmVendaEntradaTest, SairComLinhaPerguntaENaoGuardaALinha) {
    for (const test::Saida s : test::kSaidas) {
        SCOPED_TRACE(test::nome_da_saida(s));
        frmvenda* w = novo();
        QPointer<frmvenda> guarda(w);
        ASSERT_EQ(numero(), 125);
        digita(w, QStringLiteral("A"), QStringLiteral("1,00"));
        w->Tlb2_ButtonClick(frmvenda::Bt2Proximo);
        ASSERT_EQ(linhas_trabalho(), 1) << dlg().lastMessage().toStdString();

        dlg().clear();
        dlg().answers = {ui::vbNo};
        test::sai(w, s);
        EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Pedido não concluido.\nDeseja cancelar esse Pedido?"));
        ASSERT_TRUE(guarda && guarda->isVisible()) << "the window closed on \"Não\"";
        EXPECT_EQ(w->modo(), frmvenda::Modo::Entrada);
        EXPECT_EQ(linhas_trabalho(), 1);
        EXPECT_EQ(numero(), 125);

        dlg().answers = {ui::vbYes};
        test::sai(w, s);
        EXPECT_EQ(numero(), 124);
        if (s == test::Saida::Escape) {
            ASSERT_TRUE(guarda && guarda->isVisible());
            EXPECT_EQ(w->modo(), frmvenda::Modo::Lista);
            dlg().clear();
            test::sai(w, s);
            EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
        }
        EXPECT_TRUE(!guarda || !guarda->isVisible()) << "the window stayed";
        if (guarda) guarda->Unload();
        QApplication::processEvents();
    }
}

} // namespace
