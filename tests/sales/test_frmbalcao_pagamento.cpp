// The detailed counter sale's payment panel and closing: the card lists and
// F-keys, Confirm end to end, a refused Confirm, installments that belong to
// their sale, one Confirm at a time with the coupon printed once, and the
// receipt rendered through the first layout.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "finance/frmgeraprestacao.h"
#include "finance/regras/fechamentos.h"
#include "fiscal/frmimprimircupom.h"
#include "fiscal/venda_cupom.h"
#include "platform/report/preview.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/balcao_pagamento.h"
#include "sales/frmbalcao.h"
#include "sales/regras/balcao.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "painel_pagamento_teste.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "support/pessoa.h"
#include "notas/regras/linhas_nota.h"
#include "sales/balcao_nota_painel.h"

using namespace orv;
using namespace orv::sales;

// Fixture that turns a typed sale into stored rows and reads them back. Tests drive the window
// through its slots or its menu actions, then count movements, receivables and the register's
// columns straight from the database, so a closing is judged by what it wrote as well as by what
// the window shows.
class FrmBalcaoPagamentoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // The tests here that run their own writing statements on the connection open one of these
        // scopes first; it must outlive those statements, so it is a local at the top of the
        // function.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::prepara_pagamento_balcao(c, g().usuario_atual);
        // VALE is neither debit nor credit. It is there so that the card lists have a row to leave
        // out: the first test expects ELO and MAESTRO in one list, VISA in the other, and VALE in
        // neither.
        c.executeScript(QStringLiteral(
            "INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('VALE', 'Pré-pago', 'Cartões', 0);"
            "INSERT INTO documento (Documento) VALUES ('Dinheiro');"
            "INSERT INTO documento (Documento) VALUES ('Boleto');"));
        c.execute(QStringLiteral("INSERT INTO documento (Documento) VALUES (?)"), {QStringLiteral("Cartão")});
    }
    frmbalcao* abre() { return test::abre_janela_balcao<frmbalcao>(QStringLiteral("frmbalcao")); }
    // One line of 2 x P1 at 10,00 in the sale in use, then the payment panel.
    void venda_no_painel(frmbalcao* w) {
        test::poe_produto_balcao(w, QStringLiteral("P1"));
        w->itxtqtde->setText(QStringLiteral("2,000"));
        w->Tlb2_ButtonClick(frmbalcao::BtProximo);
        w->asImageCommand1_Click();
        ASSERT_FALSE(w->asFlatFrame2->isHidden());
    }
    // Finds a menu action by its exact object name, read as UTF-8 because one of them has a "ç".
    // An unknown name gives null, and the callers trigger the result at once, so a renamed action
    // must be renamed here too.
    static QAction* item(frmbalcao* w, const char* nome) {
        return w->findChild<QAction*>(QString::fromUtf8(nome));
    }
    int movimentos() { return g().conexao.scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(); }
    int receber() { return g().conexao.scalar(QStringLiteral("SELECT count(*) FROM receber")).toInt(); }
    // The column is put into the SQL text because a column name cannot be a bound parameter; pass
    // literals only. There is no WHERE, so this suits tests that work with a single register row.
    double caixa(const char* col) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM fechamentos").arg(QString::fromLatin1(col))).toDouble();
    }
};

// Walks one sale through the card keys to show that a key does two jobs: it selects its kind, and
// it confirms only when the panel is open and that kind has what it needs. The movement count
// after each key tells which of the two happened.
TEST_F(FrmBalcaoPagamentoTest, ListasDeCartaoETeclasDeFormaDePagamento) {
    frmbalcao* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    // Panel hidden: F2 only selects the kind.
    item(w, "mncheque")->trigger();
    EXPECT_TRUE(p.escolhida(FormaBalcao::Cheque));
    EXPECT_EQ(movimentos(), 0);

    // The cheque chosen while the panel was hidden does not survive its opening, which goes back
    // to cash.
    venda_no_painel(w);
    EXPECT_TRUE(p.escolhida(FormaBalcao::Dinheiro)) << "the panel opens on cash";
    const QStringList debito = p.cartoes(FormaBalcao::CartaoDebito);
    const QStringList credito = p.cartoes(FormaBalcao::CartaoCredito);
    EXPECT_EQ(debito, QStringList({QStringLiteral("ELO"), QStringLiteral("MAESTRO")}));
    EXPECT_EQ(credito, QStringList{QStringLiteral("VISA")});

    // F4 without a card shows the debit box and does not confirm; F5 and back keeps each box's text.
    item(w, "mncartaodebito")->trigger();
    EXPECT_TRUE(p.escolhida(FormaBalcao::CartaoDebito));
    EXPECT_TRUE(p.mostra_cartao(FormaBalcao::CartaoDebito));
    EXPECT_FALSE(p.mostra_cartao(FormaBalcao::CartaoCredito));
    EXPECT_EQ(movimentos(), 0);
    p.digita_cartao(FormaBalcao::CartaoDebito, QStringLiteral("ELO"));
    p.escolhe(FormaBalcao::CartaoCredito);
    EXPECT_FALSE(p.mostra_cartao(FormaBalcao::CartaoDebito));
    EXPECT_TRUE(p.mostra_cartao(FormaBalcao::CartaoCredito));
    // Credit is already selected here, but its box is empty. The ELO typed in the debit box must
    // not count for it, otherwise this key would close the sale on the wrong kind.
    item(w, "mncartaocredito")->trigger();
    EXPECT_EQ(movimentos(), 0) << "no credit card chosen";
    // Credit is still the selected kind, so this key first has to return to debit; it then finds
    // ELO still in that box and confirms at once.
    item(w, "mncartaodebito")->trigger();
    EXPECT_EQ(movimentos(), 1) << "a second F4 with a card confirms";
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT CARTAO_REC FROM receber")).toString(), QStringLiteral("ELO"));
    // The receivable is 0,60 below the sale, which is 3 % of 20,00, while the register's card
    // column takes the full 20. The two figures differ on purpose and must not be made equal.
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT Valor FROM receber")).toDouble(), 19.4);
    EXPECT_DOUBLE_EQ(caixa("cartao"), 20);
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    EXPECT_EQ(p.cartao(FormaBalcao::CartaoDebito), QString()) << "Confirm empties the card boxes";
}

// Follows a discounted cash sale from the panel's figures to the stored rows, then checks what the
// window resets and what it keeps for the next customer. It runs in the second parallel sale, so
// the per-sale customer is covered as well.
TEST_F(FrmBalcaoPagamentoTest, ConfirmarFechaEPreparaAProximaVenda) {
    frmbalcao* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    w->Tlb2_ButtonClick(frmbalcao::BtCaixa2);
    w->icmbcompanhias->setText(QStringLiteral("Consumidor"));
    venda_no_painel(w);
    EXPECT_EQ(p.subtotal(), QStringLiteral("20,00"));
    // 10 % off, 50 paid.
    p.desconto_percentual(QStringLiteral("10"));
    EXPECT_EQ(p.desconto(), QStringLiteral("2,00"));
    EXPECT_EQ(p.total(), QStringLiteral("18,00"));
    // Change is counted from the discounted total: 20,00 less 10 % is 18,00, and 50,00 less 18,00
    // gives 32,00.
    p.paga(QStringLiteral("50"));
    EXPECT_EQ(p.troco(), QStringLiteral("32,00"));
    w->itxtobservacao->setText(QStringLiteral("balcão"));

    item(w, "mnconfirmar")->trigger();   // F8 with the panel shown confirms
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 0);
    // The register takes the 18 charged, not the 50 handed over, since the change leaves the
    // drawer again. Being cash, the sale opens no receivable.
    EXPECT_DOUBLE_EQ(caixa("dinheiro"), 18);
    EXPECT_DOUBLE_EQ(caixa("SALDO_DINHEIRO"), 18);
    EXPECT_EQ(receber(), 0);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT PEDIDO FROM MOVIMENTO")).toString(), QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'P1'")).toDouble(), 5);
    // The closed sale used order 42, so the box already shows 43 for the next one. The note and
    // the percentage are emptied too, or they would slip into the next sale.
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("43"));
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    EXPECT_EQ(w->itxtobservacao->text(), QString());
    EXPECT_EQ(p.percentual(), QStringLiteral("0,0000"));
    // Unlike the note and the discount, the customer stays, both in the box and in the field that
    // remembers it for this parallel sale.
    EXPECT_EQ(w->icmbrazao->text(), QStringLiteral("Consumidor"));
    EXPECT_EQ(w->cliente_caixa2, QStringLiteral("Consumidor"));
    EXPECT_TRUE(p.habilitado("Confirmar"));
    // F8 with the panel hidden moves the (empty) sale to payment.
    item(w, "mnconcluir")->trigger();
    EXPECT_FALSE(w->asFlatFrame2->isHidden());
    item(w, "mnvoltar")->trigger();
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
}

// A user whose stored name has accented capitals ("JOÃO"), logged in as
// "joão", sells at the counter from his own work table; the sale keeps the
// name as he typed it.
TEST_F(FrmBalcaoPagamentoTest, UsuarioComAcentoVendeDaSuaTabela) {
    test::entra_como_joao();
    // SetUp prepared the counter for the user logged in before, so the new user opens a register
    // under his own name. Closing is refused when the register is not open.
    ASSERT_TRUE(finance::abre_caixa(g().conexao, {4, QDate::currentDate(), QStringLiteral("08:00:00"),
                                                  g().usuario_atual, 0}));
    frmbalcao* w = abre();
    venda_no_painel(w);
    // The table name is spelled with a capital "Ã" on purpose. SQLite ignores case only for ASCII
    // letters, so a name made from "joão" without raising the "ã" would be another table and the
    // sale would not be found.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM \"JOÃO_balcao1\"")).toInt(), 1);
    item(w, "mnconfirmar")->trigger();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(movimentos(), 1);
    // The work table is emptied by the closing, while the movement keeps the user in small
    // letters: the capitals serve the table name and do not reach the stored sale.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM \"JOÃO_balcao1\"")).toInt(), 0);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT Usuario FROM MOVIMENTO")).toString(), QStringLiteral("joão"));
}

// Provokes two refusals one after the other, with the coupon printer switched on. A check made too
// late would show as a coupon window in the list of modals, for a sale that then stays open.
TEST_F(FrmBalcaoPagamentoTest, RecusaAntesDoCupomNaoFazNada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RecusaAntesDoCupomNaoFazNada");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    frmbalcao* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    venda_no_painel(w);
    // A boleto sale needs a registered customer: "Consumidor" goes, an unknown code stops.
    w->icmbcompanhias->setText(QStringLiteral("NINGUEM"));
    p.escolhe(FormaBalcao::Boleto);
    w->asFlatCommand6_Click();
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Companhia NINGUEM não cadastrada, não foi possível gerar conta."));
    EXPECT_TRUE(test::dialogs().modalShown.empty()) << "no coupon for a sale that cannot close";
    // The second refusal has another cause: the register is closed behind the window's back, so
    // the state has to be read at Confirm and not remembered from when the window opened.
    g().conexao.execute(QStringLiteral("UPDATE fechamentos SET ABERTO = 0"));
    p.escolhe(FormaBalcao::Dinheiro);
    w->asFlatCommand6_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Caixa não está aberto."));
    // After both refusals nothing has moved: no movement, the line still in the work table, the
    // panel open, order 42 not used up and the button enabled, so the user can correct the cause
    // and confirm again.
    EXPECT_EQ(movimentos(), 0);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
    EXPECT_FALSE(w->asFlatFrame2->isHidden());
    EXPECT_EQ(w->itxtpedido->text(), QStringLiteral("42"));
    EXPECT_TRUE(p.habilitado("Confirmar"));
}

// Two parallel sales are open, and the installment dialog has posted one of them. The mark left by
// the dialog must follow that sale: it blocks the way back and a second booking there, and leaves
// the other sale alone.
TEST_F(FrmBalcaoPagamentoTest, PrestacoesPertencemASuaVenda) {
    frmbalcao* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    venda_no_painel(w);
    p.escolhe(FormaBalcao::CartaoCredito);
    p.digita_cartao(FormaBalcao::CartaoCredito, QStringLiteral("VISA"));
    QString documento, cartao;
    // Stands in for the user in the modal dialog: it reads what the window passed in, then emits
    // the signal that tells the window the accounts exist. No rows are written, so whatever the
    // register shows later was booked by the window itself.
    test::dialogs().onModal[QStringLiteral("FrmGeraprestacao")] = [&](QWidget* d) {
        documento = qobject_cast<finance::FrmGeraprestacao*>(d)->CmbDocumento->text();
        cartao = qobject_cast<finance::FrmGeraprestacao*>(d)->abertura().cartao_balcao;
        emit qobject_cast<finance::FrmGeraprestacao*>(d)->contas_geradas(true);   // the dialog posted
        return 0;
    };
    w->asFlatCommand5_Click();
    // The dialog shows the document in capitals, although SetUp stored it as "Cartão".
    EXPECT_EQ(documento, QStringLiteral("CARTÃO"));
    EXPECT_EQ(cartao, QStringLiteral("VISA"));
    // Going back would reopen for editing a sale whose accounts are already generated, so it is
    // refused and the panel stays until Confirm.
    w->asFlatCommand7_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Essa venda já foi incluida no Fechamento, deve ser Confirmada."));
    EXPECT_FALSE(w->asFlatFrame2->isHidden());

    // Another parallel sale posts normally and its "Voltar" is not refused.
    w->Tlb2_ButtonClick(frmbalcao::BtCaixa2);
    venda_no_painel(w);
    // The refusal from the first sale is still recorded, so it is cleared; the empty list then
    // proves that this way back raised no message of its own.
    test::dialogs().clear();
    w->asFlatCommand7_Click();
    EXPECT_TRUE(test::dialogs().messages.empty());
    w->asImageCommand1_Click();
    w->asFlatCommand6_Click();
    // Only the second sale has been booked by the window so far, 2 x 10,00.
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 20);

    // Back in the first sale: still posted by the dialog, it books nothing more.
    w->Tlb2_ButtonClick(frmbalcao::BtCaixa1);
    w->asImageCommand1_Click();
    p.escolhe(FormaBalcao::CartaoCredito);
    w->asFlatCommand6_Click();
    // Both sales have their movement, but the register stays at 20: the first sale's money was the
    // dialog's to book. A total of 40, or 20 under credit card, would mean it was charged twice.
    EXPECT_EQ(movimentos(), 2);
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 20);
    EXPECT_DOUBLE_EQ(caixa("CARTAOCREDITO"), 0);
    EXPECT_EQ(receber(), 0);
    EXPECT_FALSE(w->marcas().contas_geradas_de) << "freed by its Confirm";
}

// The same rule with a single sale and a boleto: Confirm still writes the movement and closes the
// panel, but leaves the register and the receivables to the dialog.
TEST_F(FrmBalcaoPagamentoTest, PrestacoesSemSegundoLancamento) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: PrestacoesSemSegundoLancamento");
    frmbalcao* w = abre();
    venda_no_painel(w);
    test::dialogs().onModal[QStringLiteral("FrmGeraprestacao")] = [](QWidget* d) {
        emit qobject_cast<finance::FrmGeraprestacao*>(d)->contas_geradas(true);
        return 0;
    };
    test::pagamento(w).escolhe(FormaBalcao::Boleto);
    w->asFlatCommand5_Click();
    w->asFlatCommand6_Click();
    EXPECT_EQ(movimentos(), 1);
    // The handler above only emits the signal and books nothing, so the expected total is zero;
    // any other figure would be a second booking made by Confirm.
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 0) << "the dialog booked it";
    EXPECT_EQ(receber(), 0);
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    EXPECT_FALSE(w->marcas().contas_geradas_de);
}

// Covers a failure at the worst moment, after the coupon is printed and before the movement is
// stored, and the retry that follows. Coupon and database cannot be undone together, so the window
// has to remember that the paper is already out.
TEST_F(FrmBalcaoPagamentoTest, UmConfirmarPorVezECupomImpressoUmaVez) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: UmConfirmarPorVezECupomImpressoUmaVez");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    frmbalcao* w = abre();
    ASSERT_EQ(w->usa_impressora_fiscal, QStringLiteral("Sim"));
    venda_no_painel(w);
    // The trigger makes the insert into MOVIMENTO abort, which comes after the coupon window, so
    // the closing fails with the coupon already issued.
    g().conexao.execute(QStringLiteral(
        "CREATE TRIGGER falha_mov BEFORE INSERT ON MOVIMENTO BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    int cupons = 0;
    test::dialogs().onModal[QStringLiteral("frmimprimircupom")] = [&](QWidget* janela) {
        ++cupons;
        // Reports the coupon as issued; the retry further down relies on this to skip printing.
        qobject_cast<fiscal::frmimprimircupom*>(janela)->define_cupom_aberto(QStringLiteral("SIM"));
        // Both calls arrive while the first Confirm is still waiting for this window. If either
        // started another closing, this handler would run again and the count would pass 1.
        item(w, "mndinheiro")->trigger();   // F1 while the coupon window is up
        w->asFlatCommand6_Click();
        return 0;
    };
    w->asFlatCommand6_Click();
    EXPECT_EQ(cupons, 1);
    // One message in all: the failed insert reports itself once, and the two nested attempts are
    // ignored without a word.
    ASSERT_EQ(test::dialogs().messages.size(), 1u) << "the standard error text, once";
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número"))) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1) << "the sale is kept";
    // The register is untouched although the coupon was issued, so the retry can book the full 20
    // without counting anything twice.
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 0);
    EXPECT_TRUE(test::pagamento(w).habilitado("Confirmar"));

    g().conexao.execute(QStringLiteral("DROP TRIGGER falha_mov"));
    w->asFlatCommand6_Click();
    EXPECT_EQ(cupons, 1) << "the coupon printed for this sale is not printed again";
    EXPECT_EQ(movimentos(), 1);
    // The flag is -1 for a sale closed with its coupon, even though the coupon came from the
    // earlier attempt. A sale closed without one stores 0, as the test of "mnorçamento" shows.
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT flag FROM MOVIMENTO")).toInt(), -1);
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), 20);
}

// Runs the receipt first with no layout and then with two, checking the columns it writes to the
// work table, the text it renders and the guard against a second run. The sale has 2,00 off 20,00
// and 20,00 paid, so 18,00 is due and the change is 2,00.
TEST_F(FrmBalcaoPagamentoTest, ReciboComOPrimeiroLayout) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ReciboComOPrimeiroLayout");
    for (const char* f : {"SALES.DF", "SALES.DB"})
        QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
    frmbalcao* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    venda_no_painel(w);
    p.desconto_valor(QStringLiteral("2"));
    p.paga(QStringLiteral("20"));

    // Without a layout of the window: the message, the columns written anyway, the button stays off.
    g().conexao.execute(QStringLiteral("DELETE FROM relatorios WHERE tela = 'frmbalcao'"));
    w->asFlatCommand8_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Deve ser Editado Um relatório."));
    EXPECT_FALSE(p.habilitado("Imprimir"));
    const QString t = tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"));
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT DESCONTOVALOR, DESCONTO, PAGO, TROCO FROM %1").arg(t));
    // The names mislead: DESCONTOVALOR holds the amount due after the discount, 18, and DESCONTO
    // holds the discount itself, 2.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DESCONTOVALOR")), 18);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DESCONTO")), 2);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("PAGO")), 20);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("TROCO")), 2);

    // Two layouts: the first by name runs, reached by Ctrl+F5 while the button is off.
    g().conexao.execute(QStringLiteral("INSERT INTO relatorios (nome, descricao, tela) VALUES ('zz_recibo', 'Z', 'frmbalcao')"));
    g().conexao.execute(QStringLiteral("INSERT INTO relatorios (nome, descricao, tela) VALUES ('a_recibo', 'A', 'frmbalcao')"));
    QFile f(appPath(QStringLiteral("a_recibo.fp")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({ "versao": 1, "titulo": "Recibo", "faixas": [
      { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->DESCRICAO" },
        { "tipo": "campo", "x": 40, "y": 0, "largura": 20, "altura": 5, "campo": "CUSTOMER->DESCONTOVALOR" },
        { "tipo": "campo", "x": 60, "y": 0, "largura": 20, "altura": 5, "campo": "CUSTOMER->PAGO" },
        { "tipo": "campo", "x": 80, "y": 0, "largura": 20, "altura": 5, "campo": "CUSTOMER->TROCO" } ] } ] })");
    // Closed before printing so that the buffered text is on disk when the layout is read.
    f.close();
    test::dialogs().clear();
    const QString pdf = dataPath(QStringLiteral("recibo.pdf"));
    // Queued as the answer to the file dialog that the preview's PDF button opens; it has to be
    // there before the click.
    test::dialogs().files.push_back(pdf);
    QString dump;
    int previas = 0;
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* v) {
        auto* r = qobject_cast<report::VisualizarRelatorio*>(v);
        dump = report::textDump(r->document());
        r->cmdSalvarPdf->click();
        // Asks for a second run only from the first preview. If the guard failed, the count would
        // reach 2 and stop there, instead of previews opening one inside another without end.
        if (++previas == 1) item(w, "mnimprimir")->trigger();   // Ctrl+F5 while the first run is up
        return 0;
    };
    item(w, "mnimprimir")->trigger();
    // The nested request ends in a single message and no second preview, while the first run goes
    // on to its end.
    EXPECT_EQ(previas, 1);
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O gerador já está ativo, desativando..."));
    EXPECT_TRUE(dump.contains(QLatin1String("Parafuso"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QLatin1String("18,00")));
    EXPECT_TRUE(dump.contains(QLatin1String("20,00")));
    // "2,00" is not part of "18,00" or "20,00", so among the fields of this layout it can only be
    // the change.
    EXPECT_TRUE(dump.contains(QLatin1String("2,00")));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(p.habilitado("Imprimir"));
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1) << "the receipt posts nothing";
}

// "mnorçamento" prints the receipt and closes the sale in one step, leaving out the coupon even
// with the fiscal printer switched on.
TEST_F(FrmBalcaoPagamentoTest, FecharOrcamentoSemCupom) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FecharOrcamentoSemCupom");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    frmbalcao* w = abre();
    item(w, "mnorçamento")->trigger();   // panel hidden: nothing
    EXPECT_TRUE(test::dialogs().modalShown.empty());
    // The receipt first, with the delivered layout: the amount due under "Total".
    for (const char* f : {"SALES.DF", "SALES.DB", "balcao.fp"})
        QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
    venda_no_painel(w);
    test::pagamento(w).desconto_valor(QStringLiteral("2"));
    QString dump;
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* v) {
        dump = report::textDump(qobject_cast<report::VisualizarRelatorio*>(v)->document());
        return 0;
    };
    item(w, "mnorçamento")->trigger();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_FALSE(dump.contains(QLatin1String("Desc. %"))) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QLatin1String("18,00")));
    EXPECT_TRUE(dump.contains(QLatin1String("Parafuso")));
    // The receipt preview is expected among the modals, so the list cannot simply be empty; each
    // entry is checked against the coupon window.
    for (const QString& janela : test::dialogs().modalShown) EXPECT_NE(janela, QStringLiteral("frmimprimircupom"));
    EXPECT_EQ(movimentos(), 1);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT flag FROM MOVIMENTO")).toInt(), 0);
    // The setting reads "Sim" after the closing, so leaving the coupon out applies to this sale
    // and not to the next ones.
    EXPECT_EQ(w->imprime_cupom, QStringLiteral("Sim"));
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
}

// One sale, one amount: whichever way and wherever the discount is typed,
// the movement lines, the movement total, the cash register, the
// receivable, the receipt's lines and the fiscal coupon's figures carry the
// amount the panel shows. Two lines of 10,00, closed by bank bill.
TEST_F(FrmBalcaoPagamentoTest, UmaVendaUmValorPorOndeQuerQueVenhaODesconto) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: UmaVendaUmValorPorOndeQuerQueVenhaODesconto");
    enum class Caminho { DeixadoAoEsconder, PercentualNoPainel, PainelVoltarEFinalizar, ValorNoPainel };
    // Each row gives the way the discount is typed, its text and the amount to charge. Hiding the
    // panel drops the discount, so both ways that pass through hiding expect the full 20. In the
    // last row 19,99 over two equal lines would be 9,995 each, which cents cannot hold, so the
    // lines must differ and still add up.
    const struct {
        const char* nome;
        Caminho caminho;
        const char* desconto;
        double total;
    } casos[] = {
        {"percentual deixado na caixa ao esconder o painel", Caminho::DeixadoAoEsconder, "10", 20},
        {"percentual no painel", Caminho::PercentualNoPainel, "10", 18},
        {"no painel, Voltar e Finalizar Venda", Caminho::PainelVoltarEFinalizar, "10", 20},
        {"valor no painel", Caminho::ValorNoPainel, "2", 18},
        {"valor que não se reparte em partes iguais", Caminho::ValorNoPainel, "0,01", 19.99},
    };
    db::Connection& c = g().conexao;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases share one database, and the checks below sum whole tables and read the running
        // boleto column, so each case starts by emptying them.
        c.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        c.execute(QStringLiteral("DELETE FROM receber"));
        c.execute(QStringLiteral("UPDATE fechamentos SET boleto = 0"));
        test::dialogs().clear();
        frmbalcao* w = abre();
        // The discount boxes belong to the payment panel.
        EXPECT_FALSE(test::pagamento(w).mostra_percentual());
        for (int i = 0; i < 2; ++i) {
            test::poe_produto_balcao(w, QStringLiteral("P1"));
            w->Tlb2_ButtonClick(frmbalcao::BtProximo);
        }
        ASSERT_EQ(test::linhas_balcao("CAIXA1"), 2);
        // The percentage left in its box as the panel hides (F12), the
        // keyboard still in it: the nearest a person comes to a percentage
        // in the box before the panel shows.
        if (k.caminho == Caminho::DeixadoAoEsconder) {
            w->asImageCommand1_Click();
            test::pagamento(w).percentual_e_volta(QString::fromUtf8(k.desconto));
        }
        w->asImageCommand1_Click();
        ASSERT_FALSE(w->asFlatFrame2->isHidden());
        EXPECT_TRUE(test::pagamento(w).mostra_percentual());
        if (k.caminho == Caminho::PercentualNoPainel || k.caminho == Caminho::PainelVoltarEFinalizar)
            test::pagamento(w).desconto_percentual(QString::fromUtf8(k.desconto));
        else if (k.caminho == Caminho::ValorNoPainel)
            test::pagamento(w).desconto_valor(QString::fromUtf8(k.desconto));
        // Going back and opening the panel again must forget the 10 % typed a moment before, which
        // brings the total from 18 back to 20.
        if (k.caminho == Caminho::PainelVoltarEFinalizar) {
            w->asFlatCommand7_Click();
            w->asImageCommand1_Click();
        }
        EXPECT_EQ(test::pagamento(w).total(), texto::formata(k.total, QStringLiteral("######0.00")));
        // The coupon closes on subtotal less discount.
        EXPECT_NEAR(texto::parseNumeroBr(w->subtotal_cupom()) - texto::parseNumeroBr(w->desconto_cupom()), k.total, 1e-9);
        // The receipt's lines add up to the amount it shows as due.
        w->asFlatCommand8_Click();
        const QString tabela = tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"));
        // VALORCOMDESCONTO is each line's own share, so it is summed. DESCONTOVALOR repeats the
        // whole sale's amount on the lines, so summing it would count it twice and max is used.
        EXPECT_NEAR(c.scalar(QStringLiteral("SELECT sum(VALORCOMDESCONTO) FROM %1").arg(tabela)).toDouble(), k.total, 1e-9);
        EXPECT_NEAR(c.scalar(QStringLiteral("SELECT max(DESCONTOVALOR) FROM %1").arg(tabela)).toDouble(), k.total, 1e-9);

        test::pagamento(w).escolhe(FormaBalcao::Boleto);
        w->asFlatCommand6_Click();
        ASSERT_EQ(movimentos(), 2) << test::dialogs().lastMessage().toStdString();
        EXPECT_NEAR(c.scalar(QStringLiteral("SELECT sum(valor) FROM MOVIMENTO")).toDouble(), k.total, 1e-9);
        EXPECT_NEAR(c.scalar(QStringLiteral("SELECT sum(QTDE * preco) FROM MOVIMENTO")).toDouble(), k.total, 1e-9);
        // The movement total is stored on both lines. Max and min agreeing on the expected amount
        // shows that neither line carries a different one.
        EXPECT_NEAR(c.scalar(QStringLiteral("SELECT max(totalnota) FROM MOVIMENTO")).toDouble(), k.total, 1e-9);
        EXPECT_NEAR(c.scalar(QStringLiteral("SELECT min(totalnota) FROM MOVIMENTO")).toDouble(), k.total, 1e-9);
        EXPECT_NEAR(caixa("boleto"), k.total, 1e-9);
        EXPECT_NEAR(c.scalar(QStringLiteral("SELECT Valor FROM receber")).toDouble(), k.total, 1e-9);
        // Closes the window so that the next case opens a new one, with nothing left in its boxes.
        w->Unload();
    }
}

// A parallel sale switched with the payment panel open: the window goes back
// to the entry and the sale left gets back its list values, so that the
// panel opened next and the closing carry the sale shown: its lines, its
// movement total and the cash register agree; the sale left closes later on
// its own amount.
TEST_F(FrmBalcaoPagamentoTest, TrocarDeVendaComOPainelAbertoFechaAVendaMostrada) {
    db::Connection& c = g().conexao;
    frmbalcao* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    // The second sale is filled first, with 3 units, so the helper can then work in the first one
    // with its fixed 2. The different quantities later tell the two sales' movements apart.
    w->Tlb2_ButtonClick(frmbalcao::BtCaixa2);
    test::poe_produto_balcao(w, QStringLiteral("P1"));
    w->itxtqtde->setText(QStringLiteral("3,000"));
    w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    w->Tlb2_ButtonClick(frmbalcao::BtCaixa1);
    venda_no_painel(w);   // 20,00 in "Caixa 1"
    p.desconto_percentual(QStringLiteral("10"));
    ASSERT_EQ(p.total(), QStringLiteral("18,00"));

    w->Tlb2_ButtonClick(frmbalcao::BtCaixa2);
    EXPECT_EQ(w->lcaixa->text(), QStringLiteral("Caixa 2"));
    EXPECT_TRUE(w->asFlatFrame2->isHidden());
    EXPECT_EQ(p.percentual(), QStringLiteral("0,0000"));
    const QString caixa1 = tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"));
    // Opening the panel with 10 % had brought this line to 18; leaving the sale puts 20 back.
    // Otherwise the discount would stay in the rows with no percentage on screen to explain it.
    EXPECT_NEAR(c.scalar(QStringLiteral("SELECT sum(VALORCOMDESCONTO) FROM %1").arg(caixa1)).toDouble(), 20, 1e-9);

    w->asImageCommand1_Click();
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    // The panel now counts the sale shown, 3 x 10,00, and neither the 20,00 nor the 10 % of the
    // one left behind.
    EXPECT_EQ(p.subtotal(), QStringLiteral("30,00"));
    EXPECT_EQ(p.total(), QStringLiteral("30,00"));
    p.paga(QStringLiteral("50"));
    w->asFlatCommand6_Click();
    ASSERT_EQ(movimentos(), 1) << test::dialogs().lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(c.scalar(QStringLiteral("SELECT QTDE FROM MOVIMENTO")).toDouble(), 3);
    EXPECT_NEAR(c.scalar(QStringLiteral("SELECT valor FROM MOVIMENTO")).toDouble(), 30, 1e-9);
    EXPECT_NEAR(c.scalar(QStringLiteral("SELECT totalnota FROM MOVIMENTO")).toDouble(), 30, 1e-9);
    EXPECT_NEAR(caixa("dinheiro"), 30, 1e-9);
    // Only the confirmed sale's work table is emptied; the other keeps its line and waits.
    EXPECT_EQ(test::linhas_balcao("CAIXA2"), 0);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);

    w->Tlb2_ButtonClick(frmbalcao::BtCaixa1);
    w->asImageCommand1_Click();
    // The sale returns at its full 20,00, because the discount typed before the switch was dropped
    // with it.
    EXPECT_EQ(p.total(), QStringLiteral("20,00"));
    w->asFlatCommand6_Click();
    ASSERT_EQ(movimentos(), 2) << test::dialogs().lastMessage().toStdString();
    EXPECT_NEAR(c.scalar(QStringLiteral("SELECT valor FROM MOVIMENTO WHERE QTDE = 2")).toDouble(), 20, 1e-9);
    EXPECT_NEAR(c.scalar(QStringLiteral("SELECT totalnota FROM MOVIMENTO WHERE QTDE = 2")).toDouble(), 20, 1e-9);
    // 30 from the sale closed first plus 20 from this one. With the old discount still applied it
    // would be 48.
    EXPECT_NEAR(caixa("dinheiro"), 50, 1e-9);
}

// A sale given a discount: its invoice, opened and emitted by clicks, totals
// what the sale is charged, not its lines at the list price.
TEST_F(FrmBalcaoPagamentoTest, NotaDaVendaComDescontoTotalizaOCobrado) {
    frmbalcao* w = abre();
    const test::PainelPagamento p = test::pagamento(w);
    w->icmbcompanhias->setText(QStringLiteral("Consumidor"));
    venda_no_painel(w);
    // 7,5 % of 20,00 is 1,50, which leaves 18,50.
    p.desconto_percentual(QStringLiteral("7,5"));
    ASSERT_EQ(p.total(), QStringLiteral("18,50"));
    test::clica(w->asImageCommand3);
    BalcaoNotaPainel* n = w->painel_nota;
    ASSERT_TRUE(n->isVisible());
    EXPECT_EQ(n->ntxtproduto->text(), QStringLiteral("18,50"));
    EXPECT_EQ(n->ntxttotalnota->text(), QStringLiteral("18,50"));
    test::digita(n->ntxtnota, QStringLiteral("300"));
    test::clica(n->asImageCommand5);
    const QString tabela = notas::tabela_nota_usuario(g().usuario_atual);
    // The invoice lines must add up to the same 18,50 as its total. Lines copied at the list price
    // would sum to 20 and disagree with the total beside them.
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT SUM(VALOR) FROM %1 WHERE CODIGO <> ''").arg(tabela)).toDouble(),
                     18.5);
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT MAX(TOTALNOTA) FROM %1").arg(tabela)).toDouble(), 18.5);
}

// A discount the two lines of 10,00 cannot carry (19,99 off: 0,01 charged,
// a cent for each line needs 0,02): "Confirmar" says so before any coupon
// and closes nothing, the receipt and the invoice panel say the same, and
// the sale stays as it was; 19,98 off closes it, each line at its cent.
TEST_F(FrmBalcaoPagamentoTest, DescontoQueDeixariaItemAZeroERecusado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DescontoQueDeixariaItemAZeroERecusado");
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET BEMATECh = -1"));
    frmbalcao* w = abre();
    w->icmbcompanhias->setText(QStringLiteral("Consumidor"));
    for (int i = 0; i < 2; ++i) {
        test::poe_produto_balcao(w, QStringLiteral("P1"));
        w->Tlb2_ButtonClick(frmbalcao::BtProximo);
    }
    w->asImageCommand1_Click();
    const test::PainelPagamento p = test::pagamento(w);
    p.desconto_valor(QStringLiteral("19,99"));
    ASSERT_EQ(p.total(), QStringLiteral("0,01"));
    // Built with the application's own function, for 2 lines and the 0,02 they need at least, so
    // the three refusals below are compared with one text.
    const QString recusa = mensagem_total_balcao(2, 0.02);
    test::dialogs().clear();
    p.confirma();
    EXPECT_EQ(test::dialogs().lastMessage(), recusa);
    EXPECT_TRUE(test::dialogs().modalShown.empty()) << "no coupon for a sale that cannot close";
    EXPECT_EQ(movimentos(), 0);
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 2);
    // Messages are cleared before each attempt; without that, the previous refusal would satisfy
    // the next check even if the button said nothing.
    test::dialogs().clear();
    w->asFlatCommand8_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), recusa);
    test::dialogs().clear();
    test::clica(w->asImageCommand3);
    EXPECT_EQ(test::dialogs().lastMessage(), recusa);
    test::clica(w->asFlatCommand3);

    // One cent less of discount leaves 0,02, the smallest total that gives each of the two lines
    // its cent.
    p.desconto_valor(QStringLiteral("19,98"));
    ASSERT_EQ(p.total(), QStringLiteral("0,02"));
    // The coupon printer was on to prove that the refusal comes before any coupon; it is switched
    // off for the closing that is meant to succeed.
    g().conexao.execute(QStringLiteral("UPDATE preferencia SET BEMATECh = 0"));
    p.confirma();
    ASSERT_EQ(movimentos(), 2) << test::dialogs().lastMessage().toStdString();
    // A smallest line of 0,01 and a sum of 0,02 over two movements mean that both lines carry
    // exactly one cent and neither is zero.
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT MIN(valor) FROM MOVIMENTO")).toDouble(), 0.01);
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT SUM(valor_c_ipi) FROM MOVIMENTO")).toDouble(), 0.02);
}
