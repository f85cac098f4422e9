// The closing of a counter sale: posting by payment kind, the card branch,
// refusals that leave everything as it was, a failure rolled back, the sale
// already posted by the installment dialog, the express window's variant,
// the receipt's payment columns and the payment panel's figures.
#include <gtest/gtest.h>
#include "core/regras/tabelas_usuario.h"
#include "finance/regras/fechamentos.h"
#include "platform/texto/formato.h"
#include "pedido_fixture.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"
#include "sales/regras/nota_balcao.h"
#include "settings/regras/preferencias.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

// Drives the closing of a counter sale against a test database and reads the outcome back from the
// tables. SetUp seeds what a closing looks up, linhas() types the same two lines into a work
// table, and venda() builds a sale that passes the checks until a test spoils one of its fields. A
// closing that goes through turns the work lines into MOVIMENTO rows, lowers stock, takes the next
// sale number and, depending on the sale, raises the open register and adds a receivable. It also
// empties the work table, so a test that closes twice must call linhas() again in between. The
// discount and change figures are tested without the fixture, as they work on text alone.
class FechamentoBalcao : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        // The work tables belong to a user, so they are created for the test user when the base
        // fixture has not done it yet; every other step here takes them as present.
        if (!c().tableExists(usuario() + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c(), usuario());
        // The movements copy this cost: 4 a unit gives custo 4 and custo_total 8 for the two units
        // of A.
        exec("UPDATE PRODUTOS SET CUSTO = 4 WHERE CODIGO = 'A'");
        exec("INSERT INTO caixa (Caixa) VALUES ('Loja')");
        exec("INSERT INTO caixa (Caixa) VALUES ('Banco Cartões')");
        exec("INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Balcão', 'R')");
        // A receivable stores the code of its document, found by these names, so each kind that
        // creates one needs its row here.
        for (const char* d : {"Dinheiro", "Cheque", "Boleto", "Cartão", "Outros"})
            c().execute(QStringLiteral("INSERT INTO documento (Documento) VALUES (?)"), {QString::fromUtf8(d)});
        // DESCONTO is a percentage kept back by the card: a sale of 100 on ELO becomes a
        // receivable of 97, booked to the card's own account instead of the default one.
        exec("INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('ELO', 'Débito', 'Banco Cartões', 3)");
        exec("INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('VISA', 'Crédito', 'Banco Cartões', 5)");
        exec("INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('OUTRO', 'Pré-pago', 'Loja', 0)");
        // The two companies play different parts: Consumidor is the customer of the sale, LOJA1
        // the origin that venda() names as default. A missing one is refused with a message of its
        // own.
        exec("INSERT INTO companhia (Codigo, Razao, Cliente) VALUES ('Consumidor', 'Consumidor', -1)");
        exec("INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('LOJA1', 'Loja', -1)");
        // The 5 % is taken on the line value without IPI: 20,00 of product A earns a commission of
        // 1,00.
        exec("INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('VEND', 5)");
        // The register opens under number 7, which the tests expect back as r.abertura and in
        // MOVIMENTO.FECHAMENTO. A failed assertion here keeps the test body from running, since
        // nothing could be posted without an open register.
        ASSERT_TRUE(finance::abre_caixa(c(), {7, QDate(2026, 3, 2), QStringLiteral("08:00:00"), usuario(), 50}));
        // Read after the seeding, so the tests can state the sale number as a distance from this
        // value and need not know where the counter starts.
        numero_inicial = settings::le_contador(c(), settings::Contador::Balcao);
    }
    void exec(const char* sql) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         // The literals hold accented names such as 'Balcão', so they must be read as UTF-8 to
         // match what the lookups ask for.
         c().execute(QString::fromUtf8(sql)); }

    // Two lines in a parallel sale: 2 x A at 10,00 (IPI 10 %, ICMS 18 %)
    // and 1,5 x B at 20,00.
    void linhas(const QString& caixa = QStringLiteral("CAIXA1")) {
        // The register name selects the work table, so calling this with CAIXA1 and CAIXA2 gives
        // two independent sales, both numbered 42.
        const QString t = tabela_balcao(usuario(), caixa);
        // Quantities and prices are passed as the text a user types, with a decimal comma. The
        // value 20,00 leaves out the IPI; with its 10 % the line counts 22,00, and together with
        // the 30,00 of B the sale comes to 52,00.
        EntradaBalcao a{QStringLiteral("42"), QStringLiteral("Consumidor"), QStringLiteral("A"), QStringLiteral("Produto A"),
                        QString(), QStringLiteral("UN"), QStringLiteral("2,000"), QStringLiteral("10,000"),
                        QStringLiteral("20,00"), QStringLiteral("10"), QStringLiteral("18,00"), 0.5};
        // A fatal assertion inside a helper ends the helper, not the test that called it, so a
        // test may run on with lines missing and fail again further down.
        ASSERT_FALSE(inclui_item_balcao(c(), t, a).recusa);
        EntradaBalcao b = a;
        b.produto = QStringLiteral("B");
        b.qtde = QStringLiteral("1,500");
        b.preco = QStringLiteral("20,000");
        b.valor = QStringLiteral("30,00");
        b.ipi = QStringLiteral("0");
        b.icms = QStringLiteral("0");
        ASSERT_FALSE(inclui_item_balcao(c(), t, b).recusa);
    }
    // The total is given by the caller and does not follow from the lines: the default 100 differs
    // from their 52, which shows that register and receivable take the total of the sale as handed
    // over.
    VendaBalcao venda(FormaBalcao f, double total = 100) const {
        VendaBalcao v;
        v.usuario = usuario();
        v.caixa_atual = QStringLiteral("CAIXA1");
        v.pedido = QStringLiteral("42");
        v.companhia = QStringLiteral("Consumidor");
        v.razao = QStringLiteral("Consumidor");
        v.observacao = QStringLiteral("obs");
        v.vendedor = QStringLiteral("VEND");
        v.forma = f;
        // This is the date box's empty mask. It does not parse as a date, so the receivable falls
        // due on data_hoje.
        v.vencimento = QStringLiteral("__/__/____");
        v.total = total;
        v.caixa_padrao = QStringLiteral("Loja");
        v.origem_padrao = QStringLiteral("LOJA1");
        v.categoria_padrao = QStringLiteral("Vendas");
        v.subcategoria_padrao = QStringLiteral("Balcão");
        // Day and hour are fixed, and the day is the one the register was opened on, so no
        // expectation depends on the clock.
        v.data_hoje = QDate(2026, 3, 2);
        v.hora = QTime(10, 0, 0);
        return v;
    }
    double caixa(const char* coluna) {
        // The column name is put into the text because SQL cannot bind an identifier. The row is
        // the open register (ABERTO = -1), so this helper is of no use once a test has closed it.
        return c().scalar(QStringLiteral("SELECT %1 FROM fechamentos WHERE ABERTO = -1").arg(QString::fromLatin1(coluna)))
            .toDouble();
    }
    int conta(const QString& sql) { return c().scalar(sql).toInt(); }
    int trabalho(const char* caixa = "CAIXA1") {
        return conta(QStringLiteral("SELECT count(*) FROM %1").arg(tabela_balcao(usuario(), QString::fromLatin1(caixa))));
    }
    QVariant receber(const char* coluna) {
        // Takes the newest receivable, which lets a test close several sales in a row and look at
        // the last one without clearing the table.
        return c().scalar(QStringLiteral("SELECT %1 FROM receber ORDER BY id_receber DESC LIMIT 1").arg(QString::fromLatin1(coluna)));
    }
    qint64 cod_caixa(const char* nome) {
        return c().scalar(QStringLiteral("SELECT Cod_Caixa FROM caixa WHERE Caixa = ?"), {QString::fromUtf8(nome)}).toLongLong();
    }
    // Nothing of a refused or failed closing is left behind.
    void nada_lancado(double dinheiro_antes) {
        // Holds for a test that called linhas() exactly once, has closed no sale successfully and
        // still has its register open; otherwise the counts, the stock or the number compared
        // below would differ for good reasons.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM MOVIMENTO")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM receber")), 0);
        EXPECT_EQ(trabalho(), 2) << "the sale is kept";
        // 12 is the stock of A before a sale; a posted closing would have lowered it by the two
        // units of the line, to 10.
        EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "SALDO"), 12);
        EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), dinheiro_antes);
        EXPECT_EQ(settings::le_contador(c(), settings::Contador::Balcao), numero_inicial);
        // A transaction left open would hold the half-done work and get in the way of the next
        // closing on this connection, so a refusal or failure has to end it.
        EXPECT_FALSE(c().inTransaction());
    }
    qint64 numero_inicial = 0;
};

// Closes one sale for each payment kind on the same register. The register's figures pile up from
// one pass to the next, so every pass compares with values read just before its closing.
TEST_F(FechamentoBalcao, LancamentoPorFormaDePagamento) {
    const struct {
        FormaBalcao forma;
        const char* coluna;      // the kind's column of fechamentos besides TOTAL_VENDA and SALDO_CAIXA
        const char* documento;   // MOVIMENTO.DOCUMENTO
        const char* receber;     // the receivable's document, or nullptr for none
        bool cupom;
    } casos[] = {
        {FormaBalcao::Dinheiro, "dinheiro", "DINHEIRO", nullptr, true},
        {FormaBalcao::Cheque, "cheque", "CHEQUE", "Cheque", false},
        {FormaBalcao::Boleto, "boleto", "BOLETO", "Boleto", false},
        {FormaBalcao::CartaoDebito, "cartao", "CARTÃO", "Cartão", false},
        {FormaBalcao::CartaoCredito, "CARTAOCREDITO", "CARTÃO", "Cartão", true},
        {FormaBalcao::Outros, "outros", "OUTROS", "Outros", false},
    };
    // All the columns are checked in every pass, not just the expected one, so an amount posted to
    // a second kind by mistake shows up too.
    const char* const colunas[] = {"dinheiro", "SALDO_DINHEIRO", "cheque", "boleto", "cartao", "CARTAOCREDITO", "outros"};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.documento);
        // Emptying both tables lets the counts below, and the receivable query that has no ORDER
        // BY, speak of this pass alone.
        exec("DELETE FROM MOVIMENTO");
        exec("DELETE FROM receber");
        linhas();
        std::map<QString, double> antes;
        for (const char* col : colunas) antes[QString::fromLatin1(col)] = caixa(col);
        const double total_antes = caixa("TOTAL_VENDA"), saldo_antes = caixa("SALDO_CAIXA");
        VendaBalcao v = venda(k.forma);
        v.cupom_aberto = k.cupom;
        const ResultadoFechamento r = fecha_venda_balcao(c(), v);
        ASSERT_FALSE(r.recusa) << r.recusa->toStdString();
        EXPECT_EQ(r.abertura, 7);
        EXPECT_EQ(r.movimentos, 2);
        EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), total_antes + 100);
        EXPECT_DOUBLE_EQ(caixa("SALDO_CAIXA"), saldo_antes + 100);
        for (const char* col : colunas) {
            // Cash is the one kind that moves two of these columns: dinheiro and SALDO_DINHEIRO
            // both rise by 100. The other kinds leave the cash balance as it was.
            const bool desta = !qstrcmp(col, k.coluna) || (k.forma == FormaBalcao::Dinheiro && !qstrcmp(col, "SALDO_DINHEIRO"));
            EXPECT_DOUBLE_EQ(caixa(col), antes[QString::fromLatin1(col)] + (desta ? 100 : 0)) << col;
        }
        // The coupon flag ends up in every movement as -1 or 0, and the register's number ties the
        // movements to their opening. Two rows match because the sale has two lines.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM MOVIMENTO WHERE DOCUMENTO = '%1' AND flag = %2 AND FECHAMENTO = '7'")
                            .arg(QString::fromUtf8(k.documento), k.cupom ? QStringLiteral("-1") : QStringLiteral("0"))),
                  2);
        // Cash is settled on the spot, so no receivable is created and id_receber stays empty; the
        // checks on the receivable are skipped.
        if (!k.receber) {
            EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM receber")), 0);
            EXPECT_FALSE(r.id_receber);
            continue;
        }
        ASSERT_TRUE(r.id_receber);
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT d.documento FROM receber r JOIN documento d ON d.Cod_Documento = r.Documento")),
                  QString::fromUtf8(k.receber));
        EXPECT_EQ(receber("Cod_Status").toInt(), 1);
        EXPECT_EQ(receber("lote").toString(), QStringLiteral("Sim"));
        EXPECT_EQ(receber("Vencimento").toDate(), QDate(2026, 3, 2)) << "no valid date typed: today";
        EXPECT_EQ(receber("Pedido").toString(), QStringLiteral("42"));
        EXPECT_EQ(receber("OBS_CONTA").toString(), QStringLiteral("obs"));
        EXPECT_DOUBLE_EQ(receber("VALOR_ORIGINAL").toDouble(), 100);
        // The cheque number separates the kinds: NULL for everything but a cheque, and for a
        // cheque a value even when none was typed.
        EXPECT_EQ(receber("Num_Cheque").isNull(), k.forma != FormaBalcao::Cheque);
    }
    // Every closing reserved the next number.
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Balcao), numero_inicial + 6);
}

// Follows one cash sale of 52 into stock and MOVIMENTO, while a second sale of the same user and
// number waits under CAIXA2.
TEST_F(FechamentoBalcao, MovimentosEstoqueEParalelas) {
    linhas();
    linhas(QStringLiteral("CAIXA2"));
    const ResultadoFechamento r = fecha_venda_balcao(c(), venda(FormaBalcao::Dinheiro, 52));
    ASSERT_FALSE(r.recusa);
    EXPECT_EQ(r.proximo_numero, numero_inicial + 1);
    EXPECT_EQ(trabalho(), 0);
    EXPECT_EQ(trabalho("CAIXA2"), 2) << "the other parallel sale keeps its lines";
    // Both lines lowered their product's SALDO and DISPONIVEL; the pending counters stay.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "SALDO"), 10);
    // A starts with 12 in stock, 10 of them available and 2 pending in orders. Selling 2 over the
    // counter takes them from stock and availability, to 10 and 8; the pending 2 belong to orders
    // and must not be consumed.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 8);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("B"), "SALDO"), 18.5);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("B"), "DISPONIVEL"), 18.5);

    db::Recordset m = c().open(QStringLiteral("SELECT * FROM MOVIMENTO WHERE PRODUTO = 'A'"));
    ASSERT_FALSE(m.Eof());
    EXPECT_EQ(m.text(QStringLiteral("status")), QStringLiteral("RETIRADA BALCÃO"));
    EXPECT_EQ(m.text(QStringLiteral("movimento")), QStringLiteral("42"));
    EXPECT_EQ(m.text(QStringLiteral("PEDIDO")), QStringLiteral("42"));
    EXPECT_EQ(m.text(QStringLiteral("RAZAO_MOV")), QStringLiteral("Consumidor"));
    EXPECT_EQ(m.text(QStringLiteral("origem")), QStringLiteral("LOJA1"));
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("QTDE")), 2);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("preco")), 10);
    // Taxes are worked out on the value without IPI, 2 x 10,00 = 20,00: IPI 10 % is 2,00, ICMS 18
    // % is 3,60, and only the IPI is added on top, giving 22,00. totalnota repeats the whole
    // sale's 52 on each line.
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("ipi_valor")), 2);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("icms_valor")), 3.6);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("valor_c_ipi")), 22);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("totalnota")), 52);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("custo")), 4);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("custo_total")), 8);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("comissao")), 5);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("VALORCOMISSAO")), 1);
    EXPECT_EQ(m.text(QStringLiteral("familia")), QStringLiteral("FAM"));
    EXPECT_EQ(m.value(QStringLiteral("data")).toDate(), QDate(2026, 3, 2));

    // An unknown seller and an unknown product leave commission and cost empty.
    linhas();
    // Renamed after the lines were typed, so the work table still says B while PRODUTOS no longer
    // has it. The closing must go through all the same, with NULL rather than zero for what it
    // could not look up.
    exec("UPDATE PRODUTOS SET CODIGO = 'B2' WHERE CODIGO = 'B'");
    VendaBalcao v = venda(FormaBalcao::Dinheiro, 52);
    v.vendedor = QStringLiteral("NINGUEM");
    ASSERT_FALSE(fecha_venda_balcao(c(), v).recusa);
    // The first closing left a movement of B as well; the highest ID_MOV is the one just posted.
    db::Recordset b = c().open(QStringLiteral("SELECT * FROM MOVIMENTO WHERE PRODUTO = 'B' ORDER BY ID_MOV DESC"));
    ASSERT_FALSE(b.Eof());
    EXPECT_TRUE(b.value(QStringLiteral("comissao")).isNull());
    EXPECT_TRUE(b.value(QStringLiteral("VALORCOMISSAO")).isNull());
    EXPECT_TRUE(b.value(QStringLiteral("custo")).isNull());
    // The seller's name is kept as typed even though no vendedor row backs it.
    EXPECT_EQ(b.text(QStringLiteral("VENDEDOR_VENDA")), QStringLiteral("NINGUEM"));
}

// The movements carry the sale's total even when the lines were not
// recalculated after the discount (typed as an amount): each line takes its
// share, in cents, and the shares add up to the total; so do the receipt's.
TEST_F(FechamentoBalcao, OsMovimentosSomamOTotalDaVenda) {
    linhas(QStringLiteral("CAIXA2"));
    // The figures are the total after discount, the discount, the amount paid and the change: 52 -
    // 5,20 = 46,80 and 50 - 46,80 = 3,20. The result is the number of lines written.
    ASSERT_EQ(grava_pagamento_recibo(c(), usuario(), QStringLiteral("CAIXA2"), {46.8, 5.2, 50, 3.2}), 2);
    EXPECT_NEAR(c().scalar(QStringLiteral("SELECT sum(VALORCOMIPIDESCONTO) FROM %1")
                               .arg(tabela_balcao(usuario(), QStringLiteral("CAIXA2"))))
                    .toDouble(),
                46.8, 1e-9);

    const struct {
        double total, valor_a, preco_a, valor_b, preco_b;
    } casos[] = {
        {52, 20, 10, 30, 20},          // no discount: the list prices
        {46.8, 18, 9, 27, 18},         // 10 % off
        {51.99, 20, 10, 29.99, 29.99 / 1.5},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.total);
        exec("DELETE FROM MOVIMENTO");
        linhas();
        // The lines are typed at list price and only the total changes. For 46,80 the factor is
        // 0,9, so A is 18,00 plus 1,80 IPI and B is 27,00. For 51,99 the share of A rounds back to
        // 20,00, or 22,00 with IPI, and B takes the remaining 29,99.
        ASSERT_FALSE(fecha_venda_balcao(c(), venda(FormaBalcao::Dinheiro, k.total)).recusa);
        EXPECT_NEAR(c().scalar(QStringLiteral("SELECT sum(valor_c_ipi) FROM MOVIMENTO")).toDouble(), k.total, 1e-9);
        db::Recordset a = c().open(QStringLiteral("SELECT * FROM MOVIMENTO WHERE PRODUTO = 'A'"));
        db::Recordset b = c().open(QStringLiteral("SELECT * FROM MOVIMENTO WHERE PRODUTO = 'B'"));
        ASSERT_FALSE(a.Eof());
        ASSERT_FALSE(b.Eof());
        EXPECT_NEAR(a.number(QStringLiteral("valor")), k.valor_a, 1e-9);
        // IPI is charged on the reduced value, so A comes to 1.1 times its share.
        EXPECT_NEAR(a.number(QStringLiteral("valor_c_ipi")), k.valor_a * 1.1, 1e-9);
        EXPECT_NEAR(a.number(QStringLiteral("preco")), k.preco_a, 1e-9);
        EXPECT_NEAR(b.number(QStringLiteral("valor")), k.valor_b, 1e-9);
        // The unit price is derived from the share, so price times quantity still gives the line's
        // value; 29,99 over 1,5 units is not a whole number of cents and is kept unrounded.
        EXPECT_NEAR(b.number(QStringLiteral("preco")), k.preco_b, 1e-9);
        EXPECT_NEAR(a.number(QStringLiteral("totalnota")), k.total, 1e-9);
    }
}

// Lines whose price times quantity falls on fractions of a cent (1,5 x
// 0,67 = 1,005) show 1,01 in their value box and on the coupon: the sale's
// total, the invoice panel's total, the receivable and the movements all
// count each line to the cent (1,01 + 0,29 + 2,68 + 1,01 = 4,99), with and
// without a discount.
TEST_F(FechamentoBalcao, LinhasComFracaoDeCentavoSomamComoMostradas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: LinhasComFracaoDeCentavoSomamComoMostradas");
    const struct {
        const char *qtde, *preco;
    } itens[] = {{"1,500", "0,670"}, {"0,500", "0,570"}, {"2,500", "1,070"}, {"0,500", "2,010"}};
    const struct {
        double desconto, total;
    } casos[] = {{0, 4.99}, {10, 4.49}};   // 10 %: 4,99 less 0,499 shown as 0,50 (the lines one by one: 4,47)
    const QString t = tabela_balcao(usuario(), QStringLiteral("CAIXA1"));
    for (const auto& k : casos) {
        SCOPED_TRACE(k.desconto);
        exec("DELETE FROM MOVIMENTO");
        exec("DELETE FROM receber");
        c().execute(QStringLiteral("DELETE FROM %1").arg(t));
        for (const auto& i : itens) {
            const double q = texto::parseNumeroBr(QString::fromLatin1(i.qtde)),
                         p = texto::parseNumeroBr(QString::fromLatin1(i.preco));
            // IPI is zero on these lines, so their plain values alone must add up to the total.
            // The value comes from valor_linha_balcao, the same rounding the value box shows.
            EntradaBalcao e{QStringLiteral("42"), QStringLiteral("Consumidor"), QStringLiteral("B"),
                            QStringLiteral("Produto B"), QString(), QStringLiteral("UN"), QString::fromLatin1(i.qtde),
                            QString::fromLatin1(i.preco), valor_linha_balcao(p, q), QStringLiteral("0"),
                            QStringLiteral("0"), 0};
            ASSERT_FALSE(inclui_item_balcao(c(), t, e).recusa);
        }
        const TotaisBalcao tot = calc_total_balcao(c(), t, k.desconto);
        EXPECT_NEAR(tot.total, k.total, 1e-9);
        // The subtotal is the sum before the discount, so it reads 4,99 in both passes.
        EXPECT_EQ(tot.texto_subtotal(), "4,99");
        // The panel's load is given no discount, so its total is compared only in the pass that
        // has none.
        if (k.desconto == 0) {
            const notas::CargaPainelNota carga =
                carrega_nota_balcao(c(), {usuario(), QStringLiteral("CAIXA1"), QStringLiteral("42"),
                                          QStringLiteral("Consumidor")});
            EXPECT_NEAR(notas::totais_painel_nota(carga.linhas, {}, notas::kPainelNotaBalcao).total, tot.total, 1e-9);
        }
        // Closed as a boleto because that kind creates a receivable, so its value can be compared
        // along with the movements.
        ASSERT_FALSE(fecha_venda_balcao(c(), venda(FormaBalcao::Boleto, tot.total)).recusa);
        EXPECT_NEAR(c().scalar(QStringLiteral("SELECT sum(Valor) FROM receber")).toDouble(), k.total, 1e-9);
        EXPECT_NEAR(c().scalar(QStringLiteral("SELECT sum(valor) FROM MOVIMENTO")).toDouble(), k.total, 1e-9);
        // Counts movements whose value is not a whole number of cents. The small tolerance is for
        // binary fractions, since a value such as 2,68 times 100 need not come out exact.
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO WHERE abs(round(valor * 100) - valor * 100) > 1e-6"))
                      .toInt(),
                  0);
    }
}

TEST_F(FechamentoBalcao, CartaoComDescontoEContaPropria) {
    linhas();
    VendaBalcao v = venda(FormaBalcao::CartaoDebito);
    v.cartao = QStringLiteral("ELO");
    v.vencimento = QStringLiteral("10/04/2026");
    ASSERT_FALSE(fecha_venda_balcao(c(), v).recusa);
    // 3 % of 100 stays with the card, so 97 is due while VALOR_ORIGINAL keeps the full sale. The
    // typed date, day first, replaces today's.
    EXPECT_DOUBLE_EQ(receber("Valor").toDouble(), 97);
    EXPECT_DOUBLE_EQ(receber("VALOR_ORIGINAL").toDouble(), 100);
    EXPECT_EQ(receber("CARTAO_REC").toString(), QStringLiteral("ELO"));
    EXPECT_EQ(receber("Cod_Caixa").toLongLong(), cod_caixa("Banco Cartões"));
    EXPECT_EQ(receber("Vencimento").toDate(), QDate(2026, 4, 10));

    // The card's account served that receivable only.
    linhas();
    VendaBalcao ch = venda(FormaBalcao::Cheque);
    // A null string stands for an empty cheque box. It must reach the table as empty text, since
    // NULL there means the sale was not paid by cheque.
    ch.num_cheque = QString();
    ASSERT_FALSE(fecha_venda_balcao(c(), ch).recusa);
    EXPECT_EQ(receber("Cod_Caixa").toLongLong(), cod_caixa("Loja"));
    EXPECT_EQ(receber("Num_Cheque").toString(), QString());
    EXPECT_FALSE(receber("Num_Cheque").isNull());

    // An unknown card keeps the full total in the default account; no card chosen writes none.
    for (const char* cartao : {"NAO EXISTE", ""}) {
        linhas();
        VendaBalcao k = venda(FormaBalcao::CartaoCredito);
        k.cartao = QString::fromUtf8(cartao);
        ASSERT_FALSE(fecha_venda_balcao(c(), k).recusa);
        EXPECT_DOUBLE_EQ(receber("Valor").toDouble(), 100);
        EXPECT_EQ(receber("Cod_Caixa").toLongLong(), cod_caixa("Loja"));
        // A name that matches no row in cartoes is still recorded on the receivable; just the
        // empty one becomes NULL.
        EXPECT_EQ(receber("CARTAO_REC").isNull(), !*cartao);
    }
}

// Each case spoils a single name a receivable needs. The lines are typed once and serve every
// case, because a refused closing must leave them in place.
TEST_F(FechamentoBalcao, RecusasNaoLancamNada) {
    linhas();
    const double antes = caixa("TOTAL_VENDA");
    const struct { const char* campo; const char* valor; const char* mensagem; } casos[] = {
        {"caixa", "Cofre", "Caixa Cofre não cadastrado, não foi possível gerar conta."},
        {"companhia", "NINGUEM", "Companhia NINGUEM não cadastrada, não foi possível gerar conta."},
        {"origem", "NADA", "Origem NADA não cadastrada, não foi possível gerar conta."},
        {"sub", "Peças", "Categoria Vendas com a SubCategoria Peças não cadastrada, não foi possível gerar conta."},
        {"documento", "", "Documento não cadastrado, não foi possível gerar conta."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.mensagem);
        VendaBalcao v = venda(FormaBalcao::Boleto);
        const QString valor = QString::fromUtf8(k.valor);
        if (!qstrcmp(k.campo, "caixa")) v.caixa_padrao = valor;
        if (!qstrcmp(k.campo, "companhia")) v.companhia = valor;
        if (!qstrcmp(k.campo, "origem")) v.origem_padrao = valor;
        if (!qstrcmp(k.campo, "sub")) v.subcategoria_padrao = valor;
        // This case removes the row itself instead of changing the sale, and nothing puts it back,
        // so it has to stay last: every boleto after it would be refused for the document.
        if (!qstrcmp(k.campo, "documento")) exec("DELETE FROM documento WHERE Documento = 'Boleto'");
        // The check made beforehand and the closing itself must give the same wording, so the user
        // reads one reason whichever of them refuses.
        EXPECT_EQ(confere_fechamento_balcao(c(), v), QString::fromUtf8(k.mensagem));
        const ResultadoFechamento r = fecha_venda_balcao(c(), v);
        EXPECT_EQ(r.recusa, QString::fromUtf8(k.mensagem));
        nada_lancado(antes);
    }
    // A cash sale needs none of those names.
    VendaBalcao d = venda(FormaBalcao::Dinheiro);
    // The document row is gone by now as well, and cash passes with both missing because it
    // creates no receivable.
    d.categoria_padrao = QStringLiteral("Nenhuma");
    EXPECT_FALSE(confere_fechamento_balcao(c(), d));
}

TEST_F(FechamentoBalcao, CaixaFechadoEmOutraEstacao) {
    linhas();
    const double antes = caixa("TOTAL_VENDA");
    const VendaBalcao v = venda(FormaBalcao::Dinheiro);
    EXPECT_FALSE(confere_fechamento_balcao(c(), v));
    // Closed on another workstation after the check: the closing reads it again.
    outra_estacao("UPDATE fechamentos SET ABERTO = 0");
    const ResultadoFechamento r = fecha_venda_balcao(c(), v);
    EXPECT_EQ(r.recusa, QStringLiteral("O Caixa não está aberto."));
    EXPECT_EQ(confere_fechamento_balcao(c(), v), QStringLiteral("O Caixa não está aberto."));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM MOVIMENTO")), 0);
    EXPECT_EQ(trabalho(), 2);
    // Read without the ABERTO filter: caixa() looks for an open register, and there is none any
    // more, which is also why nada_lancado() does not fit here.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT TOTAL_VENDA FROM fechamentos")).toDouble(), antes);
}

TEST_F(FechamentoBalcao, FalhaDesfazTudo) {
    linhas();
    const double antes = caixa("TOTAL_VENDA");
    // RAISE(ABORT) undoes just the failing insert and leaves SQLite's transaction open, so taking
    // back the rest is up to the closing. The kind must be one with a receivable, or the trigger
    // would never fire.
    exec("CREATE TRIGGER recusa_receber BEFORE INSERT ON receber BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    // A database failure comes out as an exception, unlike a refusal, which is returned in the
    // result.
    EXPECT_THROW(fecha_venda_balcao(c(), venda(FormaBalcao::Outros)), db::Error);
    nada_lancado(antes);
}

TEST_F(FechamentoBalcao, PrestacoesJaLancadas) {
    linhas();
    const double antes = caixa("TOTAL_VENDA");
    VendaBalcao v = venda(FormaBalcao::Boleto);
    // The installment dialog has already posted the money, so the closing must not count it again:
    // the register stays as it was and no receivable is added. Movements, the emptied work table
    // and the next number still follow.
    v.contas_geradas = true;
    v.categoria_padrao = QStringLiteral("Nenhuma");   // no receivable: the names are not needed
    const ResultadoFechamento r = fecha_venda_balcao(c(), v);
    ASSERT_FALSE(r.recusa);
    EXPECT_EQ(r.movimentos, 2);
    EXPECT_EQ(trabalho(), 0);
    EXPECT_DOUBLE_EQ(caixa("TOTAL_VENDA"), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM receber")), 0);
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Balcao), numero_inicial + 1);
}

TEST_F(FechamentoBalcao, ColunasDoRecibo) {
    linhas(QStringLiteral("CAIXA2"));
    linhas();
    EXPECT_EQ(grava_pagamento_recibo(c(), usuario(), QStringLiteral("CAIXA2"), {90, 10, 100, 10}), 2);
    db::Recordset rs = c().open(consulta_recibo_balcao(usuario(), QStringLiteral("CAIXA2")));
    int n = 0;
    // The payment figures are repeated on every line of the sale, so any row of the receipt's
    // query can supply them.
    for (; !rs.Eof(); rs.MoveNext(), ++n) {
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DESCONTOVALOR")), 90);
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("DESCONTO")), 10);
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("PAGO")), 100);
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("TROCO")), 10);
        EXPECT_EQ(rs.text(QStringLiteral("Razao")), QStringLiteral("Consumidor"));
    }
    EXPECT_EQ(n, 2);
    // The update must stay inside the CAIXA2 table; the lines waiting under CAIXA1 keep an empty
    // PAGO.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1 WHERE PAGO IS NOT NULL")
                        .arg(tabela_balcao(usuario(), QStringLiteral("CAIXA1")))),
              0);
}

TEST(FigurasPagamentoBalcao, DescontoETroco) {
    // Each row goes through one of two functions: an amount is turned into its percentage, or a
    // percentage into its amount. 3 % of 33,33 is 0,9999, shown as 1,00, so the total is 32,33. A
    // discount above the subtotal gives a negative total, and text that is no number counts as
    // zero.
    const struct { const char* subtotal; const char* entrada; bool percentual; const char* pct; const char* valor; const char* total; } casos[] = {
        {"100,00", "10", false, "10,0000", "10,00", "90,00"},
        {"0,00", "5", false, "500,0000", "5,00", "-5,00"},   // the subtotal divides as 1
        {"100,00", "10,005", false, "10,0050", "10,01", "89,99"},   // the total less the amount shown
        {"50,00", "60", false, "120,0000", "60,00", "-10,00"},
        {"200,00", "10", true, "10,0000", "20,00", "180,00"},
        {"33,33", "3", true, "3,0000", "1,00", "32,33"},
        {"80,00", "0", true, "0,0000", "0,00", "80,00"},
        {"80,00", "abc", true, "0,0000", "0,00", "80,00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.subtotal) + " " + k.entrada);
        const DescontoBalcao d = k.percentual ? desconto_por_percentual_balcao(QString::fromUtf8(k.subtotal), QString::fromUtf8(k.entrada))
                                              : desconto_por_valor_balcao(QString::fromUtf8(k.subtotal), QString::fromUtf8(k.entrada));
        EXPECT_EQ(d.percentual, QString::fromUtf8(k.pct));
        EXPECT_EQ(d.valor, QString::fromUtf8(k.valor));
        EXPECT_EQ(d.total, QString::fromUtf8(k.total));
    }
    // Subtotal, discount and total always agree to the cent, also where the
    // discount falls on half a cent.
    for (const char* subtotal : {"10,00", "33,33", "19,99", "1.234,57"}) {
        const double s = texto::parseNumeroBr(QString::fromUtf8(subtotal));
        // Runs from 0,00 to 100,00 in steps of 0,05 and uses each text both as a percentage and as
        // an amount. The small steps reach the half cents: 0,05 % of 10,00 is 0,005.
        for (int centesimos = 0; centesimos <= 10000; centesimos += 5) {
            const QString pct = texto::formata(centesimos / 100.0, QStringLiteral("0.00"));
            for (const DescontoBalcao& d : {desconto_por_percentual_balcao(QString::fromUtf8(subtotal), pct),
                                            desconto_por_valor_balcao(QString::fromUtf8(subtotal), pct)}) {
                const double falta = s - texto::parseNumeroBr(d.valor) - texto::parseNumeroBr(d.total);
                // A tenth of a cent absorbs binary error yet still catches a difference of one
                // cent. The fatal form stops at the first bad pair instead of reporting thousands.
                ASSERT_NEAR(falta, 0, 0.001) << subtotal << " " << pct.toStdString() << " -> " << d.valor.toStdString()
                                             << " / " << d.total.toStdString();
            }
        }
    }
    // Change is the amount paid less the total. Paying 40 for 42,30 shows the missing 2,30 as a
    // negative, and unreadable text counts as nothing paid.
    EXPECT_EQ(troco_balcao(QStringLiteral("50"), QStringLiteral("42,30")), QStringLiteral("7,70"));
    EXPECT_EQ(troco_balcao(QStringLiteral("40"), QStringLiteral("42,30")), QStringLiteral("-2,30"));
    EXPECT_EQ(troco_balcao(QStringLiteral("xx"), QStringLiteral("42,30")), QStringLiteral("-42,30"));
}

// Two workstations logged in under one name would share the sale's work
// table. The window hands the closing the lines it showed (key, product,
// quantity, price): a line the other workstation added, changed (to another
// product at the same price too), took out and typed again, or closed
// meanwhile refuses the closing with nothing posted; the same lines close.
TEST_F(FechamentoBalcao, LinhasQueNaoSaoAsMostradasRecusam) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: LinhasQueNaoSaoAsMostradasRecusam");
    const struct {
        const char* nome;
        const char* outra_estacao;   // what the other workstation does meanwhile ("; " apart), or nullptr
        int linhas_depois;           // the work table's lines after a refusal
    } casos[] = {
        {"as_mesmas", nullptr, 0},
        {"linha_a_mais", "INSERT INTO %1 (CUPOM, COMPANHIA, PRODUTO, QTDE, PRECO, VALOR, IPI) "
                         "VALUES (43, 'Consumidor', 'B', 1, 20, 20, 0)", 3},
        {"linha_alterada", "UPDATE %1 SET QTDE = 3 WHERE PRODUTO = 'B'", 2},
        {"outro_produto_mesmo_preco", "UPDATE %1 SET PRODUTO = 'C', DESCRICAO = 'Produto C' WHERE PRODUTO = 'B'", 2},
        {"digitada_de_novo", "INSERT INTO %1 (CUPOM, COMPANHIA, PRODUTO, QTDE, PRECO, VALOR, IPI) "
                             "SELECT CUPOM, COMPANHIA, PRODUTO, QTDE, PRECO, VALOR, IPI FROM %1 WHERE PRODUTO = 'B'; "
                             "DELETE FROM %1 WHERE PRODUTO = 'B' AND ID_BALCAO = (SELECT min(ID_BALCAO) FROM %1 WHERE PRODUTO = 'B')", 2},
        {"fechada_la", "DELETE FROM %1", 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        exec("DELETE FROM MOVIMENTO");
        exec("DELETE FROM receber");
        const QString tabela = tabela_balcao(usuario(), QStringLiteral("CAIXA1"));
        c().execute(QStringLiteral("DELETE FROM %1").arg(tabela));
        linhas();
        // Taken before the other workstation writes: vistos.vistas is the picture the closing will
        // compare with the table.
        const TotaisBalcao vistos = calc_total_balcao(c(), tabela, 0);   // as the window shows them
        ASSERT_EQ(vistos.linhas, 2);
        ASSERT_DOUBLE_EQ(vistos.subtotal, 52);
        if (k.outra_estacao) {
            db::Connection outra = db::Connection::openFile(g().caminho_banco);
            // arg() fills every %1 of the text with the table name at once, and the split runs the
            // statements one by one. The second connection is gone at the end of this block,
            // before the closing starts.
            for (const QString& sql : QString::fromLatin1(k.outra_estacao).arg(tabela).split(QStringLiteral("; ")))
                outra.execute(sql);
        }
        // Both are read in each pass, since the first case closes its sale and moves the register
        // and the number on.
        const double dinheiro_antes = caixa("dinheiro");
        const qint64 numero_antes = settings::le_contador(c(), settings::Contador::Balcao);
        VendaBalcao v = venda(FormaBalcao::Dinheiro, 52);
        // The other tests do not fill this in and their sales still close, so the comparison
        // depends on the caller handing over what it showed.
        v.linhas_vistas = vistos.vistas;
        const ResultadoFechamento r = fecha_venda_balcao(c(), v);
        if (!k.outra_estacao) {
            EXPECT_FALSE(r.recusa);
            EXPECT_EQ(r.movimentos, 2);
            EXPECT_DOUBLE_EQ(caixa("dinheiro"), dinheiro_antes + 52);
            continue;
        }
        ASSERT_TRUE(r.recusa);
        // The flag lets a caller tell this refusal from the others without comparing the message.
        EXPECT_TRUE(r.linhas_mudaram);
        EXPECT_EQ(*r.recusa, QString::fromUtf8(kLinhasMudaramBalcao));
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM MOVIMENTO")), 0);
        // The lines left are those the other workstation made, for example 3 after its insert: the
        // refusal neither removes nor restores any.
        EXPECT_EQ(trabalho(), k.linhas_depois);
        EXPECT_DOUBLE_EQ(caixa("dinheiro"), dinheiro_antes);
        EXPECT_EQ(settings::le_contador(c(), settings::Contador::Balcao), numero_antes);
        EXPECT_FALSE(c().inTransaction());
    }
}
