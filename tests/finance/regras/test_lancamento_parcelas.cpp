// The installment dialog's work on the database: the work table of a split,
// the posting of its rows (card discounts, commissions, the counter sale's
// cash-register totals) in one transaction that rolls back whole, the single
// account and the lookups.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "core/extenso.h"
#include "finance/regras/contas.h"
#include "finance/regras/fechamentos.h"
#include "finance/regras/cartoes.h"
#include "finance/regras/lancamento_parcelas.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Posts installments and single accounts to the database and checks what is left there. A test
// fills the work table SUPERVISOR_CONTAS with parcelas, takes a ready Lancamento from
// lancamento(), changes what it needs and calls lanca_parcelas. The result is then read from three
// places: the accounts through contas, the register's totals through total, and the work table
// itself. SetUp must have registered the names first, because the posting looks up categories,
// documents and cards by name.
class LancamentoTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }

    void SetUp() override {
        DataFolderTest::SetUp();
        exec("INSERT INTO caixa (Caixa) VALUES ('Loja')");
        // Read straight after its own INSERT: the next one replaces the value.
        caixa_loja = c().lastInsertId();
        exec("INSERT INTO caixa (Caixa) VALUES ('Banco Cartões')");
        caixa_cartao = c().lastInsertId();
        exec("INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Vendas', 'Balcão', 'R')");
        cod_vendas = c().lastInsertId();
        for (const char* d : {"DINHEIRO", "CARTÃO", "DUPLICATA", "BOLETO"})
            exec("INSERT INTO documento (Documento) VALUES (?)", {QString::fromUtf8(d)});
        // VISA has a discount of 3 percent and a registered cash account. ELO, next, has neither:
        // its account name is not registered and its discount is NULL.
        exec("INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('VISA', 'Crédito', 'Banco Cartões', 3)");
        exec("INSERT INTO cartoes (cartao, tipo, caixa, DESCONTO) VALUES ('ELO', 'Débito', 'Inexistente', NULL)");
        exec("INSERT INTO companhia (Codigo, Razao, Cliente) VALUES ('C1', 'Cliente Um', -1)");
        cod_c1 = c().lastInsertId();
        exec("INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('LOJA1', 'Loja', -1)");
        cod_loja = c().lastInsertId();
        // Opening 7 is open and 6 closed, for the same user, so a total posted to the wrong row
        // shows up.
        exec("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (7, 'SUPERVISOR', -1)");
        exec("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (6, 'SUPERVISOR', 0)");
    }

    void exec(const char* sql, const db::Params& p = {}) {
        // The scope lasts for this one statement, so it covers the fixture's SQL and not the
        // posting under test.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         c().execute(QString::fromUtf8(sql), p); }

    // Writes the work table as a split of the dialog would.
    void parcelas(const QList<std::tuple<double, const char*, const char*, const char*>>& linhas) {
        // Cleared first so that a test may call this repeatedly and have just the latest rows.
        exec("DELETE FROM SUPERVISOR_CONTAS");
        QDate d(2026, 1, 10);
        for (const auto& [valor, categoria, documento, cartao] : linhas) {
            // The order number goes in with blanks, as " 55 ", to show that the posting trims it.
            // A null cartao is stored as NULL and "" as an empty text, two ways of having no card.
            exec("INSERT INTO SUPERVISOR_CONTAS (COMPS, VENCIMENTO, DOCUMENTO, NDOC, PEDIDO, CATEGORIA, SUBCATEGORIA, "
                 "OBS, CARTAO, VALOR) VALUES ('C1', ?, ?, 'ND1', ' 55 ', ?, 'Balcão', 'obs', ?, ?)",
                 {d, QString::fromUtf8(documento), QString::fromUtf8(categoria),
                  cartao ? QVariant(QString::fromUtf8(cartao)) : QVariant(), valor});
            d = d.addDays(30);
        }
    }

    // The common input. Commission, counter sale and receipt date are left at their defaults, and
    // a test sets those it is about.
    Lancamento lancamento(bool pagar = false) {
        Lancamento l;
        l.pagar = pagar;
        l.cod_comp = cod_c1;
        l.cod_origem = cod_loja;
        l.cod_caixa = caixa_loja;
        l.emissao = QDate(2026, 1, 5);
        l.num_cheque = QStringLiteral("CH9");
        l.usuario = QStringLiteral("SUPERVISOR");
        l.data_hoje = QDate(2026, 1, 5);
        l.hora = QTime(10, 20, 30);
        // The amount in words is handed over as a function because the amount is not known yet:
        // the card discount comes off during the posting.
        l.extenso = [](const QString& v) { return core::texto_extenso(v, QStringLiteral("real"), QStringLiteral("reais")); };
        return l;
    }

    struct Conta {
        double valor;
        // Kept as QVariant so that a test can tell NULL from 0 or an empty text.
        QVariant original, cartao, caixa, status, recebimento, vendedor, comissao, valorcomissao, base, extenso, pedido;
    };
    QList<Conta> contas(const char* tabela = "receber") {
        const bool pagar = QByteArray(tabela) == "pagar";
        // Sorted by the table's first column; the tests index the result in the order of the
        // installments.
        db::Recordset rs = c().open(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromLatin1(tabela)));
        QList<Conta> r;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Returns a null value for a column the table does not have, which lets one struct
            // serve receivables and payables.
            auto v = [&](const char* n) { return rs.hasField(QString::fromLatin1(n)) ? rs.value(QString::fromLatin1(n)) : QVariant(); };
            r << Conta{rs.number(QStringLiteral("Valor")), v("VALOR_ORIGINAL"), v("CARTAO_REC"), v("Cod_Caixa"),
                       v("Cod_Status"), pagar ? v("pagamento") : v("Recebimento"), v("VENDEDOR_VENDA"),
                       v("COMISSAO"), v("VALORCOMISSAO"), v("base_comissao"), v("Extenso"), v("Pedido")};
        }
        return r;
    }

    double total(const char* coluna, int abertura = 7) {
        // The column name is put into the text because SQL parameters can stand for values only. A
        // NULL total reads as 0.
        return c().scalar(QStringLiteral("SELECT %1 FROM fechamentos WHERE ABERTURA = ?").arg(QString::fromLatin1(coluna)),
                          {abertura}).toDouble();
    }

    qint64 caixa_loja = 0, caixa_cartao = 0, cod_vendas = 0, cod_c1 = 0, cod_loja = 0;
};

TEST_F(LancamentoTest, ReceberComCartaoComissaoETotaisDoBalcao) {
    // Four situations in one posting: a credit card with its own cash account, cash written with
    // blanks and in lower case, a kind the register has no payment form for, and a bank slip
    // carrying a debit card.
    parcelas({{100.0, "Vendas", "CARTÃO", "VISA"},
              {200.0, "Vendas", " dinheiro ", nullptr},
              {50.0, "Vendas", "DUPLICATA", ""},
              {10.0, "Vendas", "BOLETO", "ELO"}});
    Lancamento l = lancamento();
    // 5 percent commission on half of the amount: 100 gives a base of 50 and 2.5 for ANA, 200
    // gives 5.
    l.comissao = Comissao{QStringLiteral("ANA"), 5, 50};
    // Marks a counter sale: the amounts are then also added to the user's open register, in the
    // same transaction as the accounts.
    l.balcao = true;
    const ResultadoLancamento r = lanca_parcelas(c(), l);
    ASSERT_EQ(r.situacao, SituacaoLancamento::Lancado);
    EXPECT_EQ(r.contas, 4);

    const QList<Conta> k = contas();
    ASSERT_EQ(k.size(), 4);
    // The card's discount, its name, and the words of the discounted amount.
    EXPECT_DOUBLE_EQ(k[0].valor, 97.0);
    // The full price stays beside the discounted one: 100 less 3 percent is 97.
    EXPECT_DOUBLE_EQ(k[0].original.toDouble(), 100.0);
    EXPECT_EQ(k[0].cartao.toString(), QStringLiteral("VISA"));
    EXPECT_EQ(k[0].extenso.toString(), core::texto_extenso(QStringLiteral("97,00"), QStringLiteral("real"), QStringLiteral("reais")));
    // The card's cash account for its own installment only.
    EXPECT_EQ(k[0].caixa.toLongLong(), caixa_cartao);
    EXPECT_EQ(k[1].caixa.toLongLong(), caixa_loja);
    // A card whose cash account is not registered keeps the dialog's; a
    // Null discount counts as 0.
    EXPECT_EQ(k[3].caixa.toLongLong(), caixa_loja);
    // ELO's NULL discount leaves the 10 whole; a NULL carried into the subtraction would have lost
    // the amount.
    EXPECT_DOUBLE_EQ(k[3].valor, 10.0);
    // Commission on the amount before the discount.
    EXPECT_EQ(k[0].vendedor.toString(), QStringLiteral("ANA"));
    // 100 x 50% x 5% = 2.5; worked out on the discounted 97 it would be 2.425.
    EXPECT_DOUBLE_EQ(k[0].valorcomissao.toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(k[1].valorcomissao.toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(k[0].base.toDouble(), 50.0);
    // Only the cash receivable is received, on today's date.
    EXPECT_EQ(k[1].status.toInt(), 3);
    EXPECT_EQ(k[1].recebimento.toDate(), QDate(2026, 1, 5));
    EXPECT_EQ(k[2].status.toInt(), 1);
    EXPECT_TRUE(k[2].recebimento.isNull());
    // Trimmed from " 55 ", so later lookups by order number find it.
    EXPECT_EQ(k[0].pedido.toString(), QStringLiteral("55"));

    // Totals of the open opening, by payment kind; the closed one untouched.
    EXPECT_DOUBLE_EQ(total("TOTAL_VENDA"), 97 + 200 + 50 + 10);
    EXPECT_DOUBLE_EQ(total("SALDO_CAIXA"), 357);
    // The card document paid with a credit card counts under the credit
    // card, as the counter sale's own closing counts it.
    EXPECT_DOUBLE_EQ(total("CARTAOCREDITO"), 97);
    EXPECT_DOUBLE_EQ(total("cartao"), 0);
    // A kind the cash register has no column of (DUPLICATA) stays an open
    // receivable: counted once, with the other kinds, never as cash in the
    // drawer.
    EXPECT_DOUBLE_EQ(total("dinheiro"), 200);
    EXPECT_DOUBLE_EQ(total("SALDO_DINHEIRO"), 200);
    EXPECT_DOUBLE_EQ(total("outros"), 50);
    EXPECT_DOUBLE_EQ(total("duplicata"), 0);
    // Counted as a bank slip although the installment carries a debit card: here the document
    // decides the column.
    EXPECT_DOUBLE_EQ(total("boleto"), 10);
    // Opening 6 belongs to the same user but is closed.
    EXPECT_DOUBLE_EQ(total("TOTAL_VENDA", 6), 0);
    // The work table keeps its rows.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM SUPERVISOR_CONTAS")).toInt(), 4);
}

TEST_F(LancamentoTest, PagarSemColunasDeReceberNemVendedor) {
    // The payables' category is registered here because SetUp has just the receivables' one, and a
    // category that is not found stops the posting.
    exec("INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES ('Compras', 'Balcão', 'P')");
    parcelas({{100.0, "Compras", "CARTÃO", "VISA"}});
    Lancamento l = lancamento(true);
    // Commission and receipt date are filled in although this is a payable: the posting must still
    // go through. The date lands in pagamento, and the account stays in state 2.
    l.comissao = Comissao{QStringLiteral("ANA"), 5, 100};
    l.recebimento = QDate(2026, 2, 1);
    ASSERT_EQ(lanca_parcelas(c(), l).situacao, SituacaoLancamento::Lancado);
    const QList<Conta> k = contas("pagar");
    ASSERT_EQ(k.size(), 1);
    EXPECT_DOUBLE_EQ(k[0].valor, 100.0);   // no card discount on payables
    // Null here means that the column is NULL or that pagar has no such column; contas treats both
    // alike.
    EXPECT_TRUE(k[0].original.isNull());
    EXPECT_EQ(k[0].status.toInt(), 2);
    EXPECT_EQ(k[0].recebimento.toDate(), QDate(2026, 2, 1));
    // The flag pagar chooses the table, so nothing may have reached receber.
    EXPECT_TRUE(contas().isEmpty());
}

TEST_F(LancamentoTest, NomeQueFaltaDesfazTudo) {
    struct Caso {
        const char* categoria;
        const char* documento;
        SituacaoLancamento situacao;
        const char* nome;
    };
    // A missing category is reported with its subcategory, a missing document by its name alone,
    // so that the message can say what to register.
    const Caso casos[] = {
        {"Sem Registro", "DINHEIRO", SituacaoLancamento::CategoriaNaoCadastrada, "Sem Registro / Balcão"},
        {"Vendas", "PIX", SituacaoLancamento::DocumentoNaoCadastrado, "PIX"},
    };
    for (const Caso& caso : casos) {
        // The faulty installment stands third, between good ones. The two before it could already
        // be posted when it is reached, which makes the empty table below proof of the rollback.
        parcelas({{10.0, "Vendas", "DINHEIRO", nullptr},
                  {10.0, "Vendas", "DINHEIRO", nullptr},
                  {10.0, caso.categoria, caso.documento, nullptr},
                  {10.0, "Vendas", "DINHEIRO", nullptr},
                  {10.0, "Vendas", "DINHEIRO", nullptr}});
        Lancamento l = lancamento();
        // Set so that the totals of the register have something to be rolled back as well.
        l.balcao = true;
        const ResultadoLancamento r = lanca_parcelas(c(), l);
        EXPECT_EQ(r.situacao, caso.situacao);
        // Counted from 1, as a person would count the installments.
        EXPECT_EQ(r.linha, 3);
        EXPECT_EQ(r.nome, QString::fromUtf8(caso.nome));
        EXPECT_TRUE(contas().isEmpty()) << caso.nome;
        EXPECT_DOUBLE_EQ(total("TOTAL_VENDA"), 0) << caso.nome;
        EXPECT_FALSE(c().inTransaction());
        // The five rows remain, so the user can register the name and post again without a new
        // split.
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM SUPERVISOR_CONTAS")).toInt(), 5);
    }
}

// A counter sale's installments with the user's cash register closed
// meanwhile (its closing, on another workstation too): nothing is posted,
// neither the accounts nor any total; the work table keeps its rows.
TEST_F(LancamentoTest, BalcaoComCaixaFechadoNaoLancaNada) {
    parcelas({{10.0, "Vendas", "DINHEIRO", nullptr}, {20.0, "Vendas", "BOLETO", nullptr}});
    {
        // The block ends the second connection before the posting starts. Closing through it
        // stands for another workstation: the connection under test is not told and has to find
        // out from the table.
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        ASSERT_TRUE(fecha_caixa(outra, QStringLiteral("SUPERVISOR"), 7, QDate(2026, 3, 1), QStringLiteral("18:00:00")));
    }
    Lancamento l = lancamento();
    l.balcao = true;
    const ResultadoLancamento r = lanca_parcelas(c(), l);
    // Reported as a result and not as an exception, with contas at 0.
    EXPECT_EQ(r.situacao, SituacaoLancamento::CaixaFechado);
    EXPECT_EQ(r.contas, 0);
    EXPECT_TRUE(contas().isEmpty());
    EXPECT_DOUBLE_EQ(total("TOTAL_VENDA"), 0);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM SUPERVISOR_CONTAS")).toInt(), 2);
}

TEST_F(LancamentoTest, FalhaDoBancoNoMeioDesfazTudo) {
    // Lets the first installment in and refuses the second. In SQLite RAISE(ABORT) undoes just the
    // failing statement, so the disappearance of the 10 has to come from the rollback of the
    // posting's own transaction.
    exec("CREATE TRIGGER recusa_13 BEFORE INSERT ON receber WHEN NEW.Valor = 13 BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    parcelas({{10.0, "Vendas", "DINHEIRO", nullptr}, {13.0, "Vendas", "DINHEIRO", nullptr}});
    Lancamento l = lancamento();
    l.balcao = true;
    // A database failure leaves as an exception, unlike a missing name or a closed register, which
    // come back in situacao. Both ways must leave no transaction open.
    EXPECT_THROW(lanca_parcelas(c(), l), db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_TRUE(contas().isEmpty());
    EXPECT_DOUBLE_EQ(total("TOTAL_VENDA"), 0);
}

TEST_F(LancamentoTest, TabelaVaziaNaoLancaNada) {
    exec("DELETE FROM SUPERVISOR_CONTAS");
    // An empty work table has a result of its own, so the caller can tell it from a posting that
    // worked.
    EXPECT_EQ(lanca_parcelas(c(), lancamento()).situacao, SituacaoLancamento::SemParcelas);
    EXPECT_TRUE(contas().isEmpty());
}

TEST_F(LancamentoTest, ExtensoCortadoEm149) {
    // An amount chosen for the length of its wording; repeated sevens give a long text in every
    // group of digits.
    parcelas({{777777777777.77, "Vendas", "DINHEIRO", nullptr}});
    ASSERT_EQ(lanca_parcelas(c(), lancamento()).situacao, SituacaoLancamento::Lancado);
    const QString inteiro = core::texto_extenso(QStringLiteral("777.777.777.777,77"), QStringLiteral("real"), QStringLiteral("reais"));
    // Guards the test itself: with a wording of 149 characters or fewer, the comparison below
    // would pass without any cut.
    ASSERT_GT(inteiro.size(), 149);
    EXPECT_EQ(contas()[0].extenso.toString(), inteiro.left(149));
}

TEST_F(LancamentoTest, ColunasPorFormaDePagamento) {
    const QStringList base{QStringLiteral("TOTAL_VENDA"), QStringLiteral("SALDO_CAIXA")};
    const struct {
        const char* forma;
        QStringList extras;
    } casos[] = {
        {" Dinheiro ", {"dinheiro", "SALDO_DINHEIRO"}},
        {"boleto", {"boleto"}},
        {"CHEQUE", {"cheque"}},
        {"OUTRO", {"outros"}},
        {"outros", {"outros"}},
        {"cartão", {"cartao"}},
        {"CARTAO", {"cartao"}},
        {"CARTÕES", {"cartao"}},
        {"CARTAOCREDITO", {"CARTAOCREDITO"}},
        // Any kind not named is not received in the drawer (its
        // receivable stays open): once, with outros, never as cash.
        {"DUPLICATA", {"outros"}},
        {"PIX", {"outros"}},
        {"", {"outros"}},
    };
    // Goes the whole way from the document's text to the columns, as a posting does, so it covers
    // both the reading of the name and the column list.
    for (const auto& caso : casos)
        EXPECT_EQ(colunas_venda(forma_caixa_do_documento(QString::fromUtf8(caso.forma))), base + caso.extras) << caso.forma;
}

TEST_F(LancamentoTest, GravaParcelasSubstituiADivisaoAnterior) {
    DadosParcelas d{QStringLiteral("C1"), QStringLiteral("BOLETO"), QStringLiteral("N1"), QStringLiteral("55"),
                    QStringLiteral("Vendas"), QStringLiteral("Balcão"), QStringLiteral("obs"), QStringLiteral("VISA")};
    // Three rows first, then two: the second split has to remove the first, or five would remain.
    grava_parcelas(c(), QStringLiteral("SUPERVISOR"), d, divide_parcelas(100, 3, QDate(2026, 1, 10), 30, false));
    // The last argument true makes the installments monthly and the 0 days go unused: 10 January
    // is followed by 10 February, 31 days later. 90 in two parts gives 45 each, and the return
    // value is the number of rows written.
    EXPECT_EQ(grava_parcelas(c(), QStringLiteral("SUPERVISOR"), d, divide_parcelas(90, 2, QDate(2026, 1, 10), 0, true)), 2);
    db::Recordset rs = c().open(consulta_parcelas(QStringLiteral("SUPERVISOR")));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("VALOR")), 45);
    EXPECT_EQ(rs.text(QStringLiteral("CARTAO")), QStringLiteral("VISA"));
    rs.MoveNext();
    EXPECT_EQ(rs.value(QStringLiteral("VENCIMENTO")).toDate(), QDate(2026, 2, 10));
    // The user's name becomes part of a table name, which cannot be passed as a parameter, so a
    // name with other characters is refused with an error.
    EXPECT_THROW(tabela_contas(QStringLiteral("x; DROP TABLE receber")), db::Error);
}

TEST_F(LancamentoTest, ContaAvulsaETotalDoPedido) {
    Lancamento l = lancamento();
    l.comissao = Comissao{QStringLiteral("ANA"), 5, 100};
    l.recebimento = QDate(2026, 1, 6);
    ContaAvulsa a{QDate(2026, 2, 5), 1000.0, cod_vendas, 1, QStringLiteral("N1"), QStringLiteral(" 77 "), QStringLiteral("o")};
    lanca_conta(c(), l, a);
    // An amount of zero is posted too, as a second account, and adds nothing to the order's total
    // below.
    a.valor = 0;
    lanca_conta(c(), l, a);
    const QList<Conta> k = contas();
    ASSERT_EQ(k.size(), 2);
    EXPECT_EQ(k[0].status.toInt(), 1);   // a receipt date does not make it received
    // 1000 x 100% x 5% = 50.
    EXPECT_DOUBLE_EQ(k[0].valorcomissao.toDouble(), 50);
    EXPECT_DOUBLE_EQ(k[0].original.toDouble(), 1000);
    // The order was given as " 77 " and is asked for as "77 "; blanks are removed on both sides,
    // so they meet.
    EXPECT_DOUBLE_EQ(total_contas_pedido(c(), TipoConta::Receber, QStringLiteral("77 ")), 1000);
    // State 5 accounts count in the order's total, and a NULL amount counts as 0: 1000 + 0 + 0 +
    // 20 = 1020.
    exec("INSERT INTO receber (Pedido, Valor, Cod_Status) VALUES ('77', NULL, 5)");
    exec("INSERT INTO receber (Pedido, Valor, Cod_Status) VALUES ('77', 20, 5)");
    EXPECT_DOUBLE_EQ(total_contas_pedido(c(), TipoConta::Receber, QStringLiteral("77")), 1020);
    // No payable has this order number: the sum over no rows is returned as 0.
    EXPECT_DOUBLE_EQ(total_contas_pedido(c(), TipoConta::Pagar, QStringLiteral("77")), 0);
}

TEST_F(LancamentoTest, ListaDeCartoesSemNomesVazios) {
    // A card row with an empty name must not become a blank choice. The rest come in alphabetical
    // order: ELO precedes VISA although VISA was inserted first.
    exec("INSERT INTO cartoes (cartao) VALUES ('')");
    EXPECT_EQ(nomes_cartoes(c()), (QStringList{QStringLiteral("ELO"), QStringLiteral("VISA")}));
}

} // namespace
