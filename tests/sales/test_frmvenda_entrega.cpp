// The sales-order window's delivery side: the choice panel, the whole-order
// and item deliveries, the cancel panel and the hand-over of the order's
// receivable and the seller's commission payable to the installment dialog.
#include <gtest/gtest.h>
#include <QPointer>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frmgeraprestacao.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/regras/vendedor.h"
#include "sales/frmvenda.h"
#include "sales/venda_linha_painel.h"
#include "sales/regras/entrega.h"
#include "sales/venda_fixture.h"
#include "settings/regras/preferencias.h"
#include "support/testsupport.h"
#include "painel_pedido_teste.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

using Painel = orv::test::EntregaPedido::Painel;

// Fixture for the delivery tests. SetUp fills a fresh database with order 10 in three lines: 6
// units of A still to deliver, 2 of B, and one line already delivered. Tests then drive the real
// window through its handlers or through simulated clicks and keys, with scripted answers for its
// questions, and check both the panels shown and the rows stored. The expected stock figures in
// the tests are worked out from these opening numbers.
class FrmVendaEntregaTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the inserts below go through the connection
        // held in g().
        test::DataFolderTest::SetUp();
        // PF has a CPF and no CNPJ, while VEND has a CNPJ, so the accounts test can tell which of
        // the two documents the dialog was given.
        exec("INSERT INTO companhia (Codigo, Razao, Cliente, pessoa, CNPJ, CPF) VALUES "
             "('CLI', 'Cliente', -1, '2', '11.111.111/0001-11', NULL), "
             "('PF', 'Pessoa', -1, '1', NULL, '123.456.789-09'), "
             "('VEND', 'Vendedor', 0, '2', '44.444.444/0001-44', NULL), "
             "('ORI', 'Origem', 0, '2', '22.222.222/0001-22', NULL)");
        exec("UPDATE companhia SET Origem = -1 WHERE Codigo = 'ORI'");
        // A opens with 8 pending although line `a` has just 6 left to deliver, so cancelling the
        // order must leave 2. B's 2 pending match line `b` exactly and must fall to 0.
        exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, PENDENTE_VENDA, PENDENTE_compra, DISPONIVEL) VALUES "
             "('A', 'Produto A', 50, 8, 0, 42), ('B', 'Produto B', 20, 2, 0, 18)");
        // The ids returned here are what the tests use to find a line again. The list is expected
        // in this same order, which the cancel test relies on when it picks a row by number.
        a = linha("10", "A", 10, 4, "PENDENTE", 0);
        b = linha("10", "B", 2, 0, "PENDENTE", 0);
        // The delivered line carries invoice 5 and the other two carry 0, so they take different
        // paths through the invoice question.
        feita = linha("10", "A", 1, 1, "ENTREGUE", 5);
    }
    db::Connection& c() { return g().conexao; }
    void exec(const char* sql) {
        // The scope object needs a name: an unnamed temporary would be destroyed before the
        // statement runs.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         c().execute(QString::fromUtf8(sql)); }
    // Inserts one order line and returns its id. The price is fixed at 5, so VALOR is qtde * 5,
    // but TOTALNOTA stays 1000 and the commission total 50 whatever the quantity. The order totals
    // can therefore be told apart from the line's own value.
    qint64 linha(const char* venda, const char* produto, double qtde, double entregue, const char* status, int nota,
                 const char* companhia = "CLI") {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        c().execute(QStringLiteral("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, QTDE, QTDE_ENTREGUE, PRECO, VALOR, "
                                   "STATUS, NOTA, DATA, ORIGEM_VENDA, VENDEDOR_VENDA, COMISSAO, TOTALNOTA, "
                                   "VALOR_TOT_COMISSAO) VALUES (?, ?, ?, ?, ?, 5, ?, ?, ?, '2026-03-01', 'ORI', "
                                   "'VEND', 5, 1000, 50)"),
                    {QString::fromLatin1(venda), QString::fromLatin1(companhia), QString::fromLatin1(produto), qtde,
                     entregue, qtde * 5, QString::fromLatin1(status), nota});
        // Read straight after the insert on the same connection; another insert in between would
        // change the answer.
        return c().lastInsertId();
    }
    frmvenda* abre() { return ui::Forms::get<frmvenda>(QStringLiteral("frmvenda")); }
    // Opens "Entregar" and makes line `id` current.
    void entregar(frmvenda* w, qint64 id) {
        // The button comes before the list is filled, so the choice panel is already up while the
        // current line is moved underneath it.
        w->tlb_ButtonClick(frmvenda::BtEntregar);
        w->define_lista(consulta_pedido(QStringLiteral("10")));
        // A reference to the window's own recordset, not a separate query. Selecting a grid row is
        // expected to move this recordset's position, which is why the id can be read from it
        // after each selection.
        db::Recordset& rs = w->Adodc->recordset();
        for (int i = 0; i < rs.RecordCount(); ++i) {
            w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(i, 0));
            if (rs.integer(QStringLiteral("ID_VENDA")) == id) return;
        }
        // FAIL leaves this helper but not the test that called it, so the caller goes on after the
        // failure unless it checks for one.
        FAIL() << "line not listed";
    }
    QString estado(qint64 id) {
        return c().scalar(QStringLiteral("SELECT STATUS FROM VENDA WHERE ID_VENDA = ?"), {id}).toString();
    }
    // The column name is put into the SQL text because a placeholder can stand for a value but not
    // for an identifier; the product code is bound as usual.
    double prod(const char* codigo, const char* col) {
        return c().scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QLatin1String(col)),
                          {QString::fromLatin1(codigo)})
            .toDouble();
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    // The window opened as a person opens it, "Entregar" on line `a`, "Item"
    // confirmed (Yes to the invoice question): the entry frame set for the
    // item delivery.
    void entrega_de_item(frmvenda* w) {
        test::janela_ativa(w);
        entregar(w, a);
        // The answer is queued before the click, since the question is asked and answered while
        // the click is still being handled.
        dlg().answers = {ui::vbYes};
        // No radio button is chosen first: on a newly opened window, "Confirmar" is expected to
        // act on the item.
        test::entrega_pedido(w).clica_em(Painel::Escolha, "Confirmar");
        // As in any helper, a failed ASSERT returns to the caller, so the tests wrap this call in
        // ASSERT_NO_FATAL_FAILURE to stop there as well.
        ASSERT_TRUE(test::linha_pedido(w).mostra_confirmar_entrega());
    }

    qint64 a = 0, b = 0, feita = 0;
};

// Takes one window through the outcomes of the choice panel in turn. Each part starts from the
// state the previous one left, so their order matters.
TEST_F(FrmVendaEntregaTest, PainelDeEscolha) {
    frmvenda* w = abre();
    const test::LinhaPedido l = test::linha_pedido(w);
    const test::EntregaPedido e = test::entrega_pedido(w);
    // "Lote": the batch panel with today's date; its "Voltar" gives the list back.
    w->tlb_ButtonClick(frmvenda::BtEntregar);
    EXPECT_TRUE(e.mostra(Painel::Escolha));
    EXPECT_FALSE(w->FrameGrid->isEnabled());
    e.escolhe(Painel::Escolha, "Lote");
    // Enter confirms as the button does.
    test::tecla(w, Qt::Key_Return);
    EXPECT_TRUE(e.mostra(Painel::Lote));
    EXPECT_FALSE(e.mostra(Painel::Escolha));
    // Compared with the program's working date in g(), not with the system clock.
    EXPECT_EQ(e.data_lote(), texto::formata_data(g().data_hoje));
    e.clica_em(Painel::Lote, "Voltar");
    EXPECT_FALSE(e.mostra(Painel::Lote));
    EXPECT_TRUE(w->FrameGrid->isEnabled());

    // "Item" on a line without invoice: the question; No leaves the panel open.
    entregar(w, a);
    e.escolhe(Painel::Escolha, "Item");
    dlg().answers = {ui::vbNo};
    e.clica_em(Painel::Escolha, "Confirmar");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Não foi emitido a NF para esse pedido.\nDeseja continuar?"));
    EXPECT_TRUE(e.mostra(Painel::Escolha));
    EXPECT_FALSE(w->FrameInclusao->isEnabled());

    // A delivered line with an invoice is refused and the panel closes.
    entregar(w, feita);
    // Clearing drops the earlier question, so the count of one below shows that the refusal came
    // without the invoice question.
    dlg().clear();
    e.clica_em(Painel::Escolha, "Confirmar");
    EXPECT_EQ(dlg().messages.size(), 1u);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O Item deve está pendente para ser entregue."));
    EXPECT_FALSE(e.mostra(Painel::Escolha));
    EXPECT_TRUE(w->FrameGrid->isEnabled());

    // A pending line of 10 with 4 delivered: the entry frame set for 6.
    entregar(w, a);
    // Same line and same question as before, now answered Yes, which is what lets the entry frame
    // open.
    dlg().answers = {ui::vbYes};
    e.clica_em(Painel::Escolha, "Confirmar");
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    // The quantity offered is the rest, 10 - 4 = 6. The balance box shows the 4 already delivered,
    // as its changed caption says, and the total box the 10 ordered.
    EXPECT_EQ(w->entrada().digitada().qtde, QStringLiteral("6,00"));
    EXPECT_EQ(l.saldo(), QStringLiteral("4,00"));
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("10,00"));
    EXPECT_EQ(l.legenda_saldo(), QStringLiteral("Qtde Entr."));
    EXPECT_EQ(w->lmovimento->text(), QStringLiteral("Entregar Item"));
    EXPECT_EQ(w->txtentrega->Text(), texto::formata_data(g().data_hoje));
    // The order keeps its own date from the fixture, while the delivery date starts at the working
    // date.
    EXPECT_EQ(w->Mskdata->Text(), QStringLiteral("01/03/2026"));
    EXPECT_FALSE(l.produto_habilitado());
    ASSERT_NO_THROW(l.mostra_confirmar_entrega());
    EXPECT_TRUE(l.mostra_confirmar_entrega());
    EXPECT_FALSE(e.mostra(Painel::Escolha));
}

TEST_F(FrmVendaEntregaTest, EntregaDeItemPeloQuadro) {
    frmvenda* w = abre();
    const test::LinhaPedido l = test::linha_pedido(w);
    const test::EntregaPedido e = test::entrega_pedido(w);
    test::janela_ativa(w);   // opened as a person opens it, before "Entregar"
    entregar(w, a);
    dlg().answers = {ui::vbYes};
    e.clica_em(Painel::Escolha, "Confirmar");

    struct Caso {
        const char* data;
        const char* qtde;
        const char* mensagem;
    } recusas[] = {
        {"31/02/2026", "6,00", "A data de Entrega do Pedido deve ser informada!"},
        {"__/__/____", "6,00", "A data de Entrega do Pedido deve ser informada!"},
        {"10/03/2026", "0", kQuantidadeEntregaInvalida},
        {"10/03/2026", "seis", kQuantidadeEntregaInvalida},
    };
    for (const Caso& k : recusas) {
        // The keyboard not in the box the case puts to the test, whose
        // leaving would refuse it first: a refused quantity leaves the
        // keyboard in its box, so the date box is clicked before a quantity
        // case. The values are put, not typed: after a refused date the date
        // box keeps the keyboard, and no click reaches the quantity.
        if (QString::fromUtf8(k.mensagem) == QString::fromUtf8(kQuantidadeEntregaInvalida)) test::clica(w->txtentrega);
        // Cleared after the click, not before, so that a message raised by leaving the quantity
        // box is not counted against this case.
        dlg().clear();
        w->txtentrega->setText(QString::fromLatin1(k.data));
        l.qtde_posta(QString::fromLatin1(k.qtde));
        l.confirma_entrega();
        // Exactly one message means the refusal came before the delivery question. The case's date
        // and quantity are printed on failure to identify it.
        ASSERT_EQ(dlg().messages.size(), 1u) << k.data << k.qtde;
        EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(k.mensagem));
    }
    // None of the four refusals may have delivered anything.
    EXPECT_EQ(estado(a), QStringLiteral("PENDENTE"));

    dlg().clear();
    w->txtentrega->setText(QStringLiteral("10/03/2026"));
    l.digita_qtde(QStringLiteral("6,00"), test::Depois::Fica);
    dlg().answers = {ui::vbYes};
    l.confirma_entrega();
    EXPECT_EQ(dlg().messages.front().text, QStringLiteral("Deseja Entregar esse item do pedido?"));
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Item Entregue."));
    EXPECT_EQ(estado(a), QStringLiteral("ENTREGUE"));
    // The 6 units leave the stock: 50 - 6 = 44.
    EXPECT_EQ(prod("A", "SALDO"), 44);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
    EXPECT_FALSE(l.mostra_confirmar_entrega());
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    // The frame is disabled at this point, and in Qt a disabled parent disables its children too.
    // The product box's own setting is therefore what must be checked, or a box left locked for
    // the next entry would go unnoticed.
    EXPECT_FALSE(l.produto_desabilitado_por_si());
}

TEST_F(FrmVendaEntregaTest, EntregaDoPedidoInteiro) {
    frmvenda* w = abre();
    const test::EntregaPedido e = test::entrega_pedido(w);
    entregar(w, a);
    e.escolhe(Painel::Escolha, "Lote");
    e.clica_em(Painel::Escolha, "Confirmar");
    // Empties the date that the panel had filled in.
    e.digita_data_lote(QString());
    dlg().clear();
    dlg().answers = {ui::vbYes};
    e.clica_em(Painel::Lote, "Confirmar");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("A data da entrega deve ser informada."));
    // The panel stays up after the refusal, so the date can be corrected and confirmed again
    // without starting over.
    EXPECT_TRUE(e.mostra(Painel::Lote));

    // Yes to the invoice question, the confirmation and the second question.
    e.digita_data_lote(QStringLiteral("12/03/2026"));
    dlg().clear();
    // One answer for each of the three questions; the count below also shows that no further
    // message follows a successful delivery.
    dlg().answers = {ui::vbYes, ui::vbYes, ui::vbYes};
    e.clica_em(Painel::Lote, "Confirmar");
    ASSERT_EQ(dlg().messages.size(), 3u);
    EXPECT_EQ(dlg().messages[1].text, QStringLiteral("Confirmar a Entrega por lote do pedido: 10 ?"));
    EXPECT_EQ(estado(a), QStringLiteral("ENTREGUE"));
    EXPECT_EQ(estado(b), QStringLiteral("ENTREGUE"));
    // Line `a` delivers its rest of 6, giving 50 - 6 = 44, and not its full 10. B's pending 2
    // falls to 0.
    EXPECT_EQ(prod("A", "SALDO"), 44);
    EXPECT_EQ(prod("B", "PENDENTE_VENDA"), 0);
    // Two movements, one each for `a` and `b`, dated with the typed day. The line delivered
    // earlier must not be moved out of stock a second time.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO WHERE status = 'RETIRADA PEDIDO' "
                                        "AND data = '2026-03-12'")).toInt(), 2);
    EXPECT_FALSE(e.mostra(Painel::Lote));
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    // The panel is used again for the next order, so its button must not stay disabled after a
    // delivery.
    EXPECT_TRUE(e.habilitado(Painel::Lote, "Confirmar"));
    // A transaction left open here would take in whatever is written next on this connection.
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(FrmVendaEntregaTest, PainelDeCancelamento) {
    frmvenda* w = abre();
    const test::EntregaPedido e = test::entrega_pedido(w);
    w->tlb_ButtonClick(frmvenda::BtCancelar);
    ASSERT_TRUE(e.mostra(Painel::Cancelamento));
    w->define_lista(consulta_pedido(QStringLiteral("10")));
    w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(2, 0));   // the delivered line
    e.escolhe(Painel::Cancelamento, "Item");
    dlg().clear();
    e.clica_em(Painel::Cancelamento, "Confirmar");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Para cancelar o item deve está PENDENTE!"));
    EXPECT_TRUE(e.mostra(Painel::Cancelamento));

    // The order: its two pending lines, their rests given back.
    e.escolhe(Painel::Cancelamento, "Lote");
    dlg().clear();
    dlg().answers = {ui::vbYes};
    e.clica_em(Painel::Cancelamento, "Confirmar");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Tem certeza que deseja cancelar este Pedido?"));
    EXPECT_EQ(estado(a), QStringLiteral("CANCELADO"));
    EXPECT_EQ(estado(b), QStringLiteral("CANCELADO"));
    EXPECT_EQ(estado(feita), QStringLiteral("ENTREGUE"));
    // A's pending quantity drops by the undelivered 6 and not by the ordered 10: 8 - 6 = 2. The
    // same 6 become available again: 42 + 6 = 48.
    EXPECT_EQ(prod("A", "PENDENTE_VENDA"), 2);
    EXPECT_EQ(prod("A", "DISPONIVEL"), 48);
    EXPECT_EQ(prod("B", "PENDENTE_VENDA"), 0);
    EXPECT_FALSE(e.mostra(Painel::Cancelamento));
    EXPECT_TRUE(w->FrameGrid->isEnabled());
}

// Runs the order's two accounts through the installment dialog: the customer's receivable is
// generated and read back from the table, while for the seller's payable just the values handed
// over are checked.
TEST_F(FrmVendaEntregaTest, ContasDoPedidoNoDialogoDePrestacoes) {
    exec("INSERT INTO caixa (Caixa) VALUES ('Loja')");
    exec("INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Pedido', 'R')");
    exec("INSERT INTO documento (Documento) VALUES ('BOLETO')");
    // The defaults name the cash box, category and document inserted just above.
    settings::inicia_padroes(c(), {"Loja", "Vendas", "Pedido", "ORI", "BOLETO"}, {"Loja", "Vendas", "Pedido", "ORI", "BOLETO"});
    registers::Vendedor v;
    v.codigo = QStringLiteral("VEND");
    v.nome = QStringLiteral("Vendedor");
    v.comissao = 5;
    registers::inclui_vendedor(c(), v);
    // A line of one unit is worth 5, yet the dialog must show 1000,00: the amount handed over is
    // the order's total and not the line's value.
    linha("20", "A", 1, 0, "PENDENTE", 0, "PF");
    frmvenda* w = abre();
    w->define_lista(consulta_pedido(QStringLiteral("20")));

    // The receivable: a person's CPF; 1000,00 in two installments at 5 %.
    dlg().onModal[QStringLiteral("FrmGeraprestacao")] = [](QWidget* d) {
        auto* f = static_cast<finance::FrmGeraprestacao*>(d);
        EXPECT_TRUE(f->Option1->isChecked());
        EXPECT_EQ(f->TxtPedido->text(), QStringLiteral("20"));
        EXPECT_EQ(f->cmbcompanhia->text(), QStringLiteral("PF"));
        EXPECT_EQ(f->cmb_cnpj_gera_prestacao->text(), QStringLiteral("123.456.789-09"));
        EXPECT_EQ(f->txtValor->text(), QStringLiteral("1000,00"));
        EXPECT_EQ(f->TXTCOMISSAO->text(), QStringLiteral("5,00"));
        EXPECT_EQ(f->cmbvendedor->text(), QStringLiteral("VEND"));
        EXPECT_EQ(f->txtNDoc->text(), QStringLiteral("0"));
        // The order of the presses matters: this one precedes the filling of the installment count
        // and period, and the other two come after it.
        f->asFlatCommand8_Click();
        f->txtprestacao->setText(QStringLiteral("2"));
        f->txtnperiodo->setText(QStringLiteral("30"));
        f->asFlatCommand5_Click();
        f->asFlatCommand9_Click();
        return 0;
    };
    w->tlb_ButtonDropDown(frmvenda::BtContas);
    w->tlb_ButtonMenuClick(1);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Contas geradas com sucesso."));
    db::Recordset rs = c().open(QStringLiteral("SELECT Valor, VALORCOMISSAO, Pedido FROM receber ORDER BY 1"));
    ASSERT_EQ(rs.RecordCount(), 2);
    for (; !rs.Eof(); rs.MoveNext()) {
        // 1000 in two installments gives 500 each, and 5 % of 500 is a commission of 25 on each
        // row.
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Valor")), 500);
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("VALORCOMISSAO")), 25);
        EXPECT_EQ(rs.text(QStringLiteral("Pedido")), QStringLiteral("20"));
    }

    // The seller's payable: the seller as the company, its CNPJ, the
    // commission total; an empty seller box opens nothing.
    bool aberto = false;
    // Takes the place of the first handler under the same dialog name. The flag is what proves
    // that the dialog opened, since a handler that is never called would fail no check.
    dlg().onModal[QStringLiteral("FrmGeraprestacao")] = [&aberto](QWidget* d) {
        aberto = true;
        auto* f = static_cast<finance::FrmGeraprestacao*>(d);
        EXPECT_TRUE(f->Option2->isChecked());
        EXPECT_EQ(f->cmbcompanhia->text(), QStringLiteral("VEND"));
        EXPECT_EQ(f->cmb_cnpj_gera_prestacao->text(), QStringLiteral("44.444.444/0001-44"));
        // The seller is owed the commission total of the order, 50, which is 5 % of 1000. No
        // commission is due on a commission, hence the 0,00 and the empty seller box.
        EXPECT_EQ(f->txtValor->text(), QStringLiteral("50,00"));
        EXPECT_EQ(f->TXTCOMISSAO->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(f->cmbvendedor->text().isEmpty());
        return 0;
    };
    // The empty case runs first, while the flag is still false; after a successful opening it
    // could prove nothing.
    w->TXTVENDEDOR->setText(QString());
    w->tlb_ButtonDropDown(frmvenda::BtContas);
    w->tlb_ButtonMenuClick(2);
    EXPECT_FALSE(aberto);
    w->TXTVENDEDOR->setText(QStringLiteral("VEND"));
    w->tlb_ButtonMenuClick(2);
    EXPECT_TRUE(aberto);
}

// Another window of the program, to come back from.
class OutraJanela : public ui::Form {
public:
    OutraJanela() : ui::Form(QStringLiteral("OutraJanela")) { resize(200, 100); }
};

// A delivery date that is no date, typed into "Entrega" and left by a click
// on the item delivery's "Confirmar": the date is refused and the click does
// nothing; the date typed next delivers at the first click.
TEST_F(FrmVendaEntregaTest, DataRecusadaDetemOConfirmarDaEntrega) {
    frmvenda* w = abre();
    const test::LinhaPedido l = test::linha_pedido(w);
    ASSERT_NO_FATAL_FAILURE(entrega_de_item(w));

    // The keyboard stays in the date box after typing, so it is the click on "Confirmar" that
    // makes the box lose it and check the date.
    test::digita(w->txtentrega, QStringLiteral("31022026"), test::Depois::Fica);
    dlg().clear();
    dlg().answers = {ui::vbYes};
    l.confirma_entrega();
    // One message means the click went no further: the queued Yes met no delivery question.
    ASSERT_EQ(dlg().messages.size(), 1u) << dlg().lastMessage().toStdString();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Data inválida!"));
    EXPECT_TRUE(w->txtentrega->hasFocus());
    EXPECT_TRUE(w->txtentrega->vazio());
    EXPECT_TRUE(l.mostra_confirmar_entrega());
    EXPECT_EQ(estado(a), QStringLiteral("PENDENTE"));
    // The delivered quantity is still the fixture's 4 and no stock movement exists, so nothing was
    // half done.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT QTDE_ENTREGUE FROM VENDA WHERE ID_VENDA = ?"), {a}).toDouble(), 4);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(), 0);

    // These keys name no target and go to whatever has the keyboard. They reach the date box
    // because the refusal kept the keyboard there and emptied the box.
    test::teclas(QStringLiteral("10032026"));
    dlg().clear();
    dlg().answers = {ui::vbYes};
    l.confirma_entrega();
    ASSERT_EQ(dlg().messages.size(), 2u) << dlg().lastMessage().toStdString();
    EXPECT_EQ(dlg().messages.front().text, QStringLiteral("Deseja Entregar esse item do pedido?"));
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Item Entregue."));
    EXPECT_EQ(estado(a), QStringLiteral("ENTREGUE"));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT DATA_ENTREGA FROM VENDA WHERE ID_VENDA = ?"), {a}).toDate(),
              QDate(2026, 3, 10));
}

// Another window used during an item delivery and the order window taken
// up again: the entry frame stays in front, its quantity and "Confirmar"
// within reach. Back in list mode, coming back enlarges the list again.
TEST_F(FrmVendaEntregaTest, VoltarAJanelaDuranteAEntregaMantemOQuadro) {
    frmvenda* w = abre();
    const test::LinhaPedido l = test::linha_pedido(w);
    ASSERT_NO_FATAL_FAILURE(entrega_de_item(w));

    // Leaves the order window for another one and comes back. The return happens twice, once with
    // the other window still open and once after it is gone.
    auto volta_de_outra_janela = [w] {
        auto* outra = new OutraJanela;
        // An ASSERT inside a lambda leaves just the lambda, and compiles because the lambda
        // returns nothing.
        ASSERT_EQ(ui::Forms::loadForm(outra), outra);
        outra->Show();
        test::janela_ativa(outra);
        test::janela_ativa(w);
        outra->Unload();
        // Qt holds deferred deletions until control returns to an event loop. Sending them here
        // destroys the other window now, not at some later point of the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::janela_ativa(w);
    };
    volta_de_outra_janela();
    EXPECT_TRUE(w->FrameInclusao->isVisible());
    // A partial delivery: 4 + 2 = 6 of the 10 ordered, so the line stays pending with its
    // delivered quantity raised.
    l.digita_qtde(QStringLiteral("2,00"), test::Depois::Fica);
    dlg().clear();
    dlg().answers = {ui::vbYes};
    l.confirma_entrega();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Item Entregue."));
    EXPECT_EQ(estado(a), QStringLiteral("PENDENTE"));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT QTDE_ENTREGUE FROM VENDA WHERE ID_VENDA = ?"), {a}).toDouble(), 6);

    volta_de_outra_janela();
    EXPECT_FALSE(w->FrameInclusao->isVisible()) << "the list in its large size";
}

// Escape on each panel over the list (the delivery choice, the batch
// delivery, the item delivery's line panel) goes back as its "Voltar" does
// and the window stays; with no panel shown, Escape closes the window.
TEST_F(FrmVendaEntregaTest, EscapeVoltaDeCadaPainel) {
    frmvenda* w = abre();
    // Becomes null if the window is destroyed, so the checks after an Escape can tell a closed
    // window from an open one without touching a dangling `w`.
    QPointer<frmvenda> guarda(w);
    const test::EntregaPedido e = test::entrega_pedido(w);
    test::janela_ativa(w);
    w->tlb_ButtonClick(frmvenda::BtEntregar);
    ASSERT_TRUE(e.mostra(Painel::Escolha));
    test::tecla(w, Qt::Key_Escape);
    // Stops the test if the window has gone, because the lines below use `w` again.
    ASSERT_TRUE(guarda && guarda->isVisible()) << "Escape closed the window";
    EXPECT_FALSE(e.mostra(Painel::Escolha));
    EXPECT_TRUE(w->FrameGrid->isEnabled());

    w->tlb_ButtonClick(frmvenda::BtEntregar);
    e.escolhe(Painel::Escolha, "Lote");
    test::tecla(w, Qt::Key_Return);
    ASSERT_TRUE(e.mostra(Painel::Lote));
    test::tecla(w, Qt::Key_Escape);
    ASSERT_TRUE(guarda && guarda->isVisible()) << "Escape closed the window";
    EXPECT_FALSE(e.mostra(Painel::Lote));
    EXPECT_TRUE(w->FrameGrid->isEnabled());

    entregar(w, a);
    e.escolhe(Painel::Escolha, "Item");
    dlg().answers = {ui::vbYes};
    e.clica_em(Painel::Escolha, "Confirmar");
    ASSERT_TRUE(test::linha_pedido(w).mostra_confirmar_entrega());
    test::tecla(w, Qt::Key_Escape);
    ASSERT_TRUE(guarda && guarda->isVisible()) << "Escape closed the window";
    EXPECT_FALSE(test::linha_pedido(w).mostra_confirmar_entrega());
    // Escape on the line panel gives up the delivery; nothing may have been stored.
    EXPECT_EQ(estado(a), QStringLiteral("PENDENTE"));

    // Messages from the item delivery are dropped, so the check below shows that closing asks
    // nothing.
    dlg().clear();
    test::tecla(w, Qt::Key_Escape);
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    // A closed window may be already destroyed or just hidden, and both count as closed. From here
    // on `w` is not used.
    EXPECT_TRUE(!guarda || !guarda->isVisible()) << "Escape on the list did not close the window";
}

} // namespace
