// The payables' owner without windows: paying with and without the open
// payable of the unpaid part, batch paying, cancelling with the cash
// balances, a payable paid at another workstation first, rollbacks, the
// installment series, the batch flag and the marks.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "finance/regras/pagar.h"
#include "platform/db/connection.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Exercises the payables rules against a real database through the connection in g(). A test
// inserts rows with conta, calls the rule under test, then reads the result back from the tables
// through coluna, saldo and linhas, so what is checked is the stored state as well as the returned
// code. The rows are written directly, so creating one never moves a cash balance, even when its
// status says paid. Balances therefore start from the two seeded in SetUp and change only through
// the rules, and within a test each expected balance builds on the steps before it.
class Pagar : public test::DataFolderTest {
protected:
    void SetUp() override {
        // The scope object lives to the end of the function, so it covers the base set-up and the
        // direct INSERTs below.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO companhia (Cod_Comp, Codigo, Razao) VALUES (1, 'F1', 'Fornecedor Um'), "
                                 "(2, 'ORIG', 'Origem')"));
        // These balances are the starting point of every expected saldo. Accounts 1 and 2 are the
        // only ones, which is why 77 can stand for an account that does not exist.
        c.execute(QStringLiteral("INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000), "
                                 "(2, 'COFRE', 50)"));
        c.execute(QStringLiteral("INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'COMPRAS', 'A')"));
        c.execute(QStringLiteral("INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO')"));
    }

    // Leaves pagamento and Usuario unset, so a row made with StatusPago has no payment date. A
    // null valor is stored as a NULL amount, and a lote left out as a NULL flag. The 'x' in
    // Extenso lets a test see whether a rule rewrote the amount in words.
    qint64 conta(int status, const QVariant& valor, int caixa = 1, const QVariant& lote = {}) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: conta");
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO pagar (Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ, "
                                 "Documento, Cod_Status, Valor, lote, Extenso) VALUES (?, ?, 1, 2, ?, 1, 1, ?, ?, ?, 'x')"),
                  {QDate(2026, 3, 10), QDate(2026, 2, 10), caixa, status, valor, lote});
        return c.lastInsertId();
    }

    // The row as a form takes it up.
    static db::LinhaLida lida(qint64 id) {
        // The result is dereferenced without a test, so the id must belong to an existing row.
        return *db::le_linha_lida(g().conexao, QStringLiteral("pagar"), QStringLiteral("id_pagar"), id);
    }

    double saldo(int caixa) {
        return g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {caixa}).toDouble();
    }
    QVariant coluna(qint64 id, const char* col) {
        // A column name cannot be a bound parameter, so it is put into the SQL text; pass only
        // literals here. The id is bound.
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM pagar WHERE id_pagar = ?").arg(QLatin1String(col)),
                                  {id});
    }
    int linhas() { return g().conexao.scalar(QStringLiteral("SELECT count(*) FROM pagar")).toInt(); }

    // What the window writes when the row is paid or altered.
    static DadosPagar dados(double valor, int caixa = 1) {
        DadosPagar d;
        d.vencimento = QDate(2026, 3, 10);
        d.emissao = QDate(2026, 2, 10);
        d.pagamento = QDate(2026, 3, 12);
        d.cod_comp = 1;
        d.cod_origem = 2;
        d.cod_caixa = caixa;
        d.cod_categ = 1;
        d.documento = 1;
        d.valor = valor;
        d.cartao = QStringLiteral("VISA");
        d.pedido = QStringLiteral("P7");
        // The number is filled in while cheque is left alone. A payment then stores an empty
        // Num_Cheque; the series test sets cheque to true and gets 123.
        d.num_cheque = QStringLiteral("123");
        // Longer than what is kept: the payment test expects these 200 characters to be cut to
        // 149.
        d.extenso = QString(200, QLatin1Char('x'));
        return d;
    }
    // Fixed user, date and time, so that no expectation depends on the clock.
    const CarimboConta carimbo{QStringLiteral("JOSE"), QDate(2026, 3, 12), QTime(9, 30)};
};

TEST_F(Pagar, PartialPaymentWithRemainderThenCancelAndCancelAgain) {
    db::Connection& c = g().conexao;
    const qint64 id = conta(StatusAPagar, 100);

    // 100 is due, 60 is paid, and the caller passes the remaining 40 with its own wording. The
    // rule opens a second payable only when it is given such an amount.
    const Pagamento p = paga_pagar(c, id, dados(60), carimbo, 40, QStringLiteral("quarenta reais"));
    ASSERT_EQ(p.resultado, ResultadoPagar::Feito);
    EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusPago);
    EXPECT_DOUBLE_EQ(coluna(id, "Valor").toDouble(), 60);
    EXPECT_EQ(coluna(id, "pagamento").toString(), QStringLiteral("2026-03-12"));
    EXPECT_EQ(coluna(id, "Extenso").toString().size(), 149);
    EXPECT_EQ(coluna(id, "Usuario").toString(), QStringLiteral("JOSE"));
    // An unticked cheque box writes no cheque number.
    EXPECT_EQ(coluna(id, "Num_Cheque").toString(), QString());
    // Only the paid part leaves the account: 1000 - 60 = 940. The 40 still open moves nothing.
    EXPECT_DOUBLE_EQ(saldo(1), 940);

    // The unpaid part: an open payable with the same data, no payment date.
    ASSERT_NE(p.id_resto, 0);
    EXPECT_EQ(coluna(p.id_resto, "Cod_Status").toInt(), StatusAPagar);
    EXPECT_TRUE(coluna(p.id_resto, "pagamento").isNull());
    EXPECT_DOUBLE_EQ(coluna(p.id_resto, "Valor").toDouble(), 40);
    EXPECT_EQ(coluna(p.id_resto, "Extenso").toString(), QStringLiteral("quarenta reais"));
    EXPECT_EQ(coluna(p.id_resto, "Pedido").toString(), QStringLiteral("P7"));
    EXPECT_EQ(coluna(p.id_resto, "CARTAO").toString(), QStringLiteral("VISA"));

    // Cancelling the paid row gives its amount back; a second cancel does not.
    EXPECT_EQ(cancela_conta(c, TipoConta::Pagar, id), ResultadoPagar::Feito);
    EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusCancelado);
    // Cancelling changes the status but keeps the payment date.
    EXPECT_EQ(coluna(id, "pagamento").toString(), QStringLiteral("2026-03-12"));
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    // The status is what stops a second refund: 940 + 60 = 1000 the first time, and a repeat would
    // have given 1060. Paying a cancelled row is refused with the same code.
    EXPECT_EQ(cancela_conta(c, TipoConta::Pagar, id), ResultadoPagar::Cancelada);
    EXPECT_EQ(paga_pagar(c, id, dados(60), carimbo).resultado, ResultadoPagar::Cancelada);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    // The refused calls must close their transaction too, since the connection goes on being used.
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(Pagar, PaymentFromAnotherCashAccountAndOfZeroOrMore) {
    db::Connection& c = g().conexao;
    // Paid from the account chosen in the panel, which the row then holds.
    const qint64 a = conta(StatusAPagar, 30, 1);
    ASSERT_EQ(paga_pagar(c, a, dados(30, 2), carimbo).resultado, ResultadoPagar::Feito);
    // The row was created on account 1 but paid from 2, so 50 - 30 = 20 there and account 1 keeps
    // its 1000.
    EXPECT_EQ(coluna(a, "Cod_Caixa").toInt(), 2);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    EXPECT_DOUBLE_EQ(saldo(2), 20);
    // Zero pays without moving money; more than due takes the larger amount.
    const qint64 b = conta(StatusAPagar, 30), d = conta(StatusAPagar, 30);
    // Nothing of the 30 is paid, yet no remainder row appears, because none was asked for.
    ASSERT_EQ(paga_pagar(c, b, dados(0), carimbo).id_resto, 0);
    EXPECT_EQ(coluna(b, "Cod_Status").toInt(), StatusPago);
    ASSERT_EQ(paga_pagar(c, d, dados(45), carimbo).resultado, ResultadoPagar::Feito);
    // 1000 - 0 - 45 = 955. The amount typed is what leaves the account, not the 30 that was due.
    EXPECT_DOUBLE_EQ(saldo(1), 955);
    EXPECT_EQ(linhas(), 3);
}

TEST_F(Pagar, CancelGivesBackOnlyPaidAndTransferRows) {
    // volta is the amount that cancelling must return to the cash account.
    struct Caso { int status; double volta; };
    for (const Caso k : {Caso{StatusAPagar, 0}, Caso{StatusPago, 25}, Caso{StatusTransferencia, 25},
                         Caso{StatusAcerto, 0}}) {
        SCOPED_TRACE(k.status);
        // Read anew in each round because the refunds add up on account 2: 50, 50, 75, 100 and 100
        // after the four cases.
        const double antes = saldo(2);
        const qint64 id = conta(k.status, 25, 2);
        EXPECT_EQ(cancela_conta(g().conexao, TipoConta::Pagar, id), ResultadoPagar::Feito);
        EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusCancelado);
        EXPECT_DOUBLE_EQ(saldo(2), antes + k.volta);
    }
    EXPECT_EQ(cancela_conta(g().conexao, TipoConta::Pagar, 9999), ResultadoPagar::NaoEncontrada);
}

TEST_F(Pagar, DoublePaymentFromTwoWorkstationsIsRefused) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DoublePaymentFromTwoWorkstationsIsRefused");
    // A second connection to the same database file plays the other workstation; its committed
    // writes are seen by c.
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    db::Connection& c = g().conexao;

    const qint64 id = conta(StatusAPagar, 80);
    ASSERT_EQ(paga_pagar(outra, id, dados(80), carimbo).resultado, ResultadoPagar::Feito);
    // The list here still shows it open: the second payment writes nothing.
    EXPECT_EQ(paga_pagar(c, id, dados(80), carimbo, 5).resultado, ResultadoPagar::NaoPendente);
    // The row is already paid and carries no batch flag, so the batch skips it and reports 0 rows
    // paid instead of failing.
    EXPECT_EQ(paga_lote_pagar(c, {id}, QDate(2026, 3, 13)), 0);
    EXPECT_DOUBLE_EQ(saldo(1), 920);
    // The refused payment asked for a remainder of 5; a count of 1 shows that this row was not
    // inserted either.
    EXPECT_EQ(linhas(), 1);

    // Cancelled there: paying or altering here stops; cancelled once only.
    const qint64 cancelada = conta(StatusPago, 30);
    ASSERT_EQ(cancela_conta(outra, TipoConta::Pagar, cancelada), ResultadoPagar::Feito);
    EXPECT_EQ(paga_pagar(c, cancelada, dados(30), carimbo).resultado, ResultadoPagar::Cancelada);
    // Read after the cancel, so the copy is up to date and the refusal comes from the cancelled
    // status, not from a stale row.
    db::LinhaLida lc = lida(cancelada);
    EXPECT_EQ(altera_pagar(c, lc, dados(30), dados(31), carimbo), ResultadoPagar::Cancelada);
    EXPECT_EQ(cancela_conta(c, TipoConta::Pagar, cancelada), ResultadoPagar::Cancelada);
    EXPECT_DOUBLE_EQ(saldo(1), 950);

    // Payments of two workstations on one cash account both count.
    const qint64 a = conta(StatusAPagar, 5), b = conta(StatusAPagar, 7);
    ASSERT_EQ(paga_pagar(outra, a, dados(5), carimbo).resultado, ResultadoPagar::Feito);
    ASSERT_EQ(paga_pagar(c, b, dados(7), carimbo).resultado, ResultadoPagar::Feito);
    // 950 - 5 - 7 = 938. If c wrote back a balance it had read before the other payment, the 5
    // would be lost and 943 would remain.
    EXPECT_DOUBLE_EQ(saldo(1), 938);

    const qint64 apagada = conta(StatusAPagar, 10);
    outra.execute(QStringLiteral("DELETE FROM pagar WHERE id_pagar = ?"), {apagada});
    EXPECT_EQ(paga_pagar(c, apagada, dados(10), carimbo).resultado, ResultadoPagar::NaoEncontrada);
}

TEST_F(Pagar, FailedPaymentsLeaveRowsAndBalancesAsTheyWere) {
    db::Connection& c = g().conexao;
    const qint64 id = conta(StatusAPagar, 100);
    // A cash account that does not exist: neither the row nor the remainder stays.
    EXPECT_THROW(paga_pagar(c, id, dados(60, 77), carimbo, 40), std::invalid_argument);
    EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusAPagar);
    EXPECT_DOUBLE_EQ(coluna(id, "Valor").toDouble(), 100);
    EXPECT_EQ(linhas(), 1);
    EXPECT_FALSE(c.inTransaction());

    // A batch whose second row points at a gone cash account pays none.
    const qint64 a = conta(StatusAPagar, 10, 1, QStringLiteral("Sim"));
    const qint64 b = conta(StatusAPagar, 10, 77, QStringLiteral("Sim"));
    // The payable row is listed before the failing one, so its payment has to be taken back for
    // the checks below to hold.
    EXPECT_THROW(paga_lote_pagar(c, {a, b}, QDate(2026, 3, 13)), std::invalid_argument);
    EXPECT_EQ(coluna(a, "Cod_Status").toInt(), StatusAPagar);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(Pagar, BatchPaysOpenRowsInTheBatchEachFromItsOwnAccount) {
    db::Connection& c = g().conexao;
    const qint64 um = conta(StatusAPagar, 10, 1, QStringLiteral("Sim"));
    // The flag is matched without regard to case or surrounding blanks.
    const qint64 dois = conta(StatusAPagar, 20, 2, QStringLiteral(" sim "));
    // A NULL amount counts as zero: the row becomes paid and account 2 loses nothing for it.
    const qint64 nulo = conta(StatusAPagar, QVariant(), 2, QStringLiteral("SIM"));
    const qint64 fora = conta(StatusAPagar, 40, 1, QStringLiteral("Não"));
    const qint64 sem = conta(StatusAPagar, 40, 1);
    const qint64 paga = conta(StatusPago, 50, 1, QStringLiteral("Sim"));
    // Open and flagged but left out of the list, so it must stay open: the flag alone is not
    // enough.
    const qint64 naolistada = conta(StatusAPagar, 60, 1, QStringLiteral("Sim"));

    // Returns the number of rows paid, 3 of the 6 listed. Rows that are unflagged or already paid
    // are passed over without an error.
    EXPECT_EQ(paga_lote_pagar(c, {um, dois, nulo, fora, sem, paga}, QDate(2026, 4, 1)), 3);
    for (const qint64 id : {um, dois, nulo}) {
        EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusPago);
        EXPECT_EQ(coluna(id, "pagamento").toString(), QStringLiteral("2026-04-01"));
        EXPECT_EQ(coluna(id, "Extenso").toString(), QStringLiteral("x"));
    }
    for (const qint64 id : {fora, sem, naolistada}) EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusAPagar);
    // conta set no payment date, so a NULL here shows that the batch did not touch the paid row.
    EXPECT_TRUE(coluna(paga, "pagamento").isNull());
    // Account 1 pays only the 10 (1000 - 10 = 990), and account 2 the 20 and the NULL amount (50 -
    // 20 - 0 = 30).
    EXPECT_DOUBLE_EQ(saldo(1), 990);
    EXPECT_DOUBLE_EQ(saldo(2), 30);
}

TEST_F(Pagar, AlterKeepsTheStateAndAPaidRowsMoney) {
    db::Connection& c = g().conexao;
    const qint64 aberta = conta(StatusAPagar, 100);
    // altera_pagar takes the row as it was read, the values the form showed and the values now
    // wanted. mostrado is the middle one, without a payment date because the row is open.
    DadosPagar mostrado = dados(100, 1);
    mostrado.pagamento = QDate();
    DadosPagar d = dados(90, 2);
    d.pagamento = QDate();
    d.ndoc = QStringLiteral("NF 12");
    db::LinhaLida la = lida(aberta);
    ASSERT_EQ(altera_pagar(c, la, mostrado, d, carimbo), ResultadoPagar::Feito);
    EXPECT_EQ(coluna(aberta, "Cod_Status").toInt(), StatusAPagar);
    EXPECT_DOUBLE_EQ(coluna(aberta, "Valor").toDouble(), 90);
    EXPECT_EQ(coluna(aberta, "Cod_Caixa").toInt(), 2);
    EXPECT_EQ(coluna(aberta, "NDoc").toString(), QStringLiteral("NF 12"));
    EXPECT_TRUE(coluna(aberta, "pagamento").isNull());

    // A paid payable: its money boxes are locked on the form, the rest is written.
    const qint64 paga = conta(StatusPago, 100);
    // Differs from mostrado in ndoc alone, so no money field changes and the paid row accepts the
    // alteration.
    DadosPagar so_nota = mostrado;
    so_nota.ndoc = QStringLiteral("NF 13");
    db::LinhaLida lp = lida(paga);
    ASSERT_EQ(altera_pagar(c, lp, mostrado, so_nota, carimbo), ResultadoPagar::Feito);
    EXPECT_EQ(coluna(paga, "Cod_Status").toInt(), StatusPago);
    EXPECT_DOUBLE_EQ(coluna(paga, "Valor").toDouble(), 100);
    EXPECT_EQ(coluna(paga, "NDoc").toString(), QStringLiteral("NF 13"));

    // Paid on another workstation after the form took it up open and changed its amount: refused.
    const qint64 depois = conta(StatusAPagar, 100);
    // Must be read before the payment below: the copy still says open while the table will say
    // paid.
    db::LinhaLida ld = lida(depois);
    ASSERT_EQ(paga_pagar(c, depois, mostrado, carimbo).resultado, ResultadoPagar::Feito);
    EXPECT_EQ(altera_pagar(c, ld, mostrado, d, carimbo), ResultadoPagar::NaoPendente);
    EXPECT_DOUBLE_EQ(coluna(depois, "Valor").toDouble(), 100);
    // The refusal covers the whole alteration. The document number, which a paid row would accept
    // on its own, is not written either.
    EXPECT_NE(coluna(depois, "NDoc").toString(), QStringLiteral("NF 12"));
    // Only the payment of depois moved money, 1000 - 100 = 900. Moving the open row to account 2
    // left that balance at 50.
    EXPECT_DOUBLE_EQ(saldo(1), 900);
    EXPECT_DOUBLE_EQ(saldo(2), 50);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(Pagar, SeriesOfEqualBills) {
    struct Caso { QDate primeiro; int n, periodo; bool fixo; QList<QDate> esperado; };
    // On a fixed day each date is worked out from the first one, so after 28 February the series
    // returns to the 31st; February is cut to 28 even in the leap year 2024. Otherwise the period
    // is added: 31 January + 30 days is 1 March. Unlike vencimentos_parcelas, a single bill keeps
    // the first date and a count of 0 gives none.
    const Caso casos[] = {
        {QDate(2024, 1, 31), 4, 0, true, {QDate(2024, 1, 31), QDate(2024, 2, 28), QDate(2024, 3, 31), QDate(2024, 4, 30)}},
        {QDate(2024, 1, 29), 3, 0, true, {QDate(2024, 1, 29), QDate(2024, 2, 28), QDate(2024, 3, 29)}},
        {QDate(2024, 11, 15), 3, 0, true, {QDate(2024, 11, 15), QDate(2024, 12, 15), QDate(2025, 1, 15)}},
        {QDate(2024, 1, 31), 3, 30, false, {QDate(2024, 1, 31), QDate(2024, 3, 1), QDate(2024, 3, 31)}},
        {QDate(2024, 1, 31), 1, 30, false, {QDate(2024, 1, 31)}},
        {QDate(2024, 1, 31), 0, 30, false, {}},
    };
    for (const Caso& k : casos) EXPECT_EQ(vencimentos_lote_pagar(k.primeiro, k.n, k.periodo, k.fixo), k.esperado);

    db::Connection& c = g().conexao;
    DadosPagar d = dados(100);
    d.cheque = true;
    d.obs_conta = QStringLiteral("aluguel");
    const QList<qint64> ids = inclui_lote_pagar(c, d, casos[2].esperado, carimbo);
    ASSERT_EQ(ids.size(), 3);
    // Each bill carries the full 100, so three make 300; the amount is repeated, not split.
    EXPECT_DOUBLE_EQ(c.scalar(QStringLiteral("SELECT SUM(Valor) FROM pagar")).toDouble(), 300);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(coluna(ids[i], "Vencimento").toDate(), casos[2].esperado[i]);
        EXPECT_EQ(coluna(ids[i], "Cod_Status").toInt(), StatusAPagar);
        // The note given in obs_conta lands in the OBS column, and the column named obs_conta
        // stays NULL. The card and the payment date set by dados are not stored for a series.
        EXPECT_EQ(coluna(ids[i], "OBS").toString(), QStringLiteral("aluguel"));
        EXPECT_TRUE(coluna(ids[i], "obs_conta").isNull());
        EXPECT_TRUE(coluna(ids[i], "CARTAO").isNull());
        EXPECT_TRUE(coluna(ids[i], "pagamento").isNull());
        EXPECT_EQ(coluna(ids[i], "Num_Cheque").toString(), QStringLiteral("123"));
    }
    EXPECT_DOUBLE_EQ(saldo(1), 1000);

    // A series that fails half way leaves none of its installments.
    {
        // The scope closes with this block, so the call under test runs outside it.
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // The trigger rejects the third date, after two rows have gone in. RAISE(ABORT) undoes
        // only the failing statement, so the first two disappear only if the rule rolls back its
        // transaction.
        c.execute(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON pagar WHEN NEW.Vencimento = '2025-01-15' "
                                 "BEGIN SELECT RAISE(ABORT, 'falha'); END"));
    }
    EXPECT_THROW(inclui_lote_pagar(c, d, casos[2].esperado, carimbo), db::Error);
    // The 3 rows are those of the first series; 5 would mean that the failed one left two behind.
    EXPECT_EQ(linhas(), 3);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(Pagar, BatchFlagAndMarks) {
    db::Connection& c = g().conexao;
    struct Caso { QVariant antes; QString depois; };
    // Lower-case "sim" becomes "Sim" rather than "Não": the toggle compares the exact text, while
    // batch paying ignores case.
    for (const Caso& k : {Caso{QStringLiteral("Sim"), QStringLiteral("Não")}, Caso{QStringLiteral("sim"), QStringLiteral("Sim")},
                          Caso{QVariant(), QStringLiteral("Sim")}, Caso{QStringLiteral("Não"), QStringLiteral("Sim")}}) {
        // The rows are paid ones, so the flag can be toggled whatever the payment state here.
        const qint64 id = conta(StatusPago, 1, 1, k.antes);
        EXPECT_EQ(alterna_lote_pagar(c, id), std::optional<QString>(k.depois));
    }
    EXPECT_EQ(alterna_lote_pagar(c, 9999), std::nullopt);

    const qint64 a = conta(StatusAPagar, 1);
    marca_todos_pagar(c, false);
    // Marks are stored as 0 and -1. Comparing with the count of all rows also catches one left
    // NULL, and the rows include both paid and open payables.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM pagar WHERE Selecionado = 0")).toInt(), linhas());
    marca_todos_pagar(c);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM pagar WHERE Selecionado = -1")).toInt(), linhas());
    // The row was just marked, so the first call gives false. The second reads the stored value
    // again, and its true shows that the first was saved.
    EXPECT_EQ(inverte_selecao_conta(c, TipoConta::Pagar, a), std::optional<bool>(false));
    EXPECT_EQ(inverte_selecao_conta(c, TipoConta::Pagar, a), std::optional<bool>(true));
    EXPECT_EQ(inverte_selecao_conta(c, TipoConta::Pagar, 9999), std::nullopt);
}

} // namespace
