// The receivables' owner without windows: receiving, cancelling and
// re-cancelling with the cash balances, a list row gone stale because
// another workstation acted first, the rollback of a failed receipt, the
// row marks and the commission amount.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include "core/estado.h"
#include "finance/regras/caixas.h"
#include "finance/regras/receber.h"
#include "platform/db/connection.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Runs the receivables rules against a SQLite data file and checks each outcome by reading the row
// and the cash balance back through SQL, not only by the returned result. A test usually inserts a
// row with conta, passes it to an owner function such as recebe_receber, altera_receber or
// cancela_conta, and then compares coluna and saldo with worked figures. The tests share the
// connection g().conexao, used only after the base SetUp, and the seeded balances of 1000 in BANCO
// and 50 in COFRE, from which the expected sums are counted. The last test needs no database and
// checks the commission formula alone.
class Receber : public test::DataFolderTest {
protected:
    void SetUp() override {
        // Held to the end of the method so that it spans the plain INSERTs below; the hand-written
        // writes of the other tests stand inside such a scope as well.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        // The keys are given explicitly because conta and dados refer to these rows by number:
        // company 1, origin 2, category 1, document 1.
        c.execute(QStringLiteral("INSERT INTO companhia (Cod_Comp, Codigo, Razao) VALUES (1, 'C1', 'Cliente Um'), "
                                 "(2, 'ORIG', 'Origem')"));
        c.execute(QStringLiteral("INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000), "
                                 "(2, 'COFRE', 50)"));
        c.execute(QStringLiteral("INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'A')"));
        c.execute(QStringLiteral("INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO')"));
    }

    // Inserts the row directly and leaves caixa alone, so a row created as already received has
    // not raised any balance. Valor and VALOR_ORIGINAL start equal.
    qint64 conta(int status, double valor, int caixa = 1) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: conta");
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO receber (Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ, "
                                 "Documento, Cod_Status, Valor, VALOR_ORIGINAL) VALUES (?, ?, 1, 2, ?, 1, 1, ?, ?, ?)"),
                  {QDate(2026, 3, 10), QDate(2026, 2, 10), caixa, status, valor, valor});
        return c.lastInsertId();
    }

    // The row as a form takes it up.
    static db::LinhaLida lida(qint64 id) {
        // The result is dereferenced without a test, so the row must exist when this is called.
        return *db::le_linha_lida(g().conexao, QStringLiteral("receber"), QStringLiteral("id_receber"), id);
    }

    double saldo(int caixa) {
        return g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {caixa}).toDouble();
    }
    QVariant coluna(qint64 id, const char* col) {
        // A column name cannot be a bound parameter, so it is put into the text; the key is bound.
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM receber WHERE id_receber = ?").arg(QLatin1String(col)),
                                  {id});
    }

    // What the window writes when the row is received or altered.
    static DadosReceber dados(double valor, int caixa = 1) {
        DadosReceber d;
        d.vencimento = QDate(2026, 3, 10);
        d.emissao = QDate(2026, 2, 10);
        d.recebimento = QDate(2026, 3, 12);
        d.cod_comp = 1;
        d.cod_origem = 2;
        d.cod_caixa = caixa;
        d.cod_categ = 1;
        d.documento = 1;
        d.valor = valor;
        // Stays at 100 whatever valor is, so dados(60) describes a receipt of 60 on an account of
        // 100.
        d.valor_original = 100;
        // Deliberately longer than what is stored: the first test expects these 200 characters to
        // come back as 149.
        d.extenso = QString(200, QLatin1Char('x'));
        return d;
    }
    // A fixed user, date and time, so that what is stamped on a row does not depend on the clock.
    const CarimboConta carimbo{QStringLiteral("MARIA"), QDate(2026, 3, 12), QTime(9, 30)};
};

TEST_F(Receber, PartialReceiptThenDifferenceThenCancelAndCancelAgain) {
    db::Connection& c = g().conexao;
    const qint64 id = conta(StatusAReceber, 100);

    // The 60 received replaces the 100 in Valor, and BANCO goes from 1000 to 1060.
    ASSERT_EQ(recebe_receber(c, id, dados(60), carimbo), ResultadoReceber::Feito);
    EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusRecebido);
    EXPECT_DOUBLE_EQ(coluna(id, "Valor").toDouble(), 60);
    EXPECT_EQ(coluna(id, "Recebimento").toString(), QStringLiteral("2026-03-12"));
    EXPECT_EQ(coluna(id, "Extenso").toString().size(), 149);
    EXPECT_EQ(coluna(id, "Usuario").toString(), QStringLiteral("MARIA"));
    EXPECT_DOUBLE_EQ(saldo(1), 1060);

    // The unpaid part: a new open row from the row as stored, no receipt
    // date, no balance move; none for a row gone.
    const qint64 novo = inclui_resto_receber(c, id, 40, QStringLiteral("Quarenta reais"), carimbo);
    EXPECT_EQ(coluna(novo, "Cod_Status").toInt(), StatusAReceber);
    EXPECT_TRUE(coluna(novo, "Recebimento").isNull());
    EXPECT_DOUBLE_EQ(coluna(novo, "Valor").toDouble(), 40);
    // The original amount is carried over from the stored row, not reset to the 40 still owed.
    EXPECT_DOUBLE_EQ(coluna(novo, "VALOR_ORIGINAL").toDouble(), 100);
    EXPECT_EQ(coluna(novo, "Vencimento").toString(), QStringLiteral("2026-03-10"));
    EXPECT_DOUBLE_EQ(saldo(1), 1060);
    // A missing source row is reported by a key of 0, not by an exception.
    EXPECT_EQ(inclui_resto_receber(c, 9999, 40, QString(), carimbo), 0);

    // Cancelling the received row takes its amount off; a second cancel does not.
    EXPECT_EQ(cancela_conta(c, TipoConta::Receber, id), ResultadoReceber::Feito);
    EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusCancelado);
    // The amount taken off is the 60 stored by the receipt, not the original 100: 1060 - 60 =
    // 1000.
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    EXPECT_EQ(cancela_conta(c, TipoConta::Receber, id), ResultadoReceber::Cancelada);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    // A cancelled row cannot be received again, so the balance stays at 1000 after this call too.
    EXPECT_EQ(recebe_receber(c, id, dados(60), carimbo), ResultadoReceber::Cancelada);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    // Neither the completed calls nor the refused ones may leave a transaction open on the shared
    // connection.
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(Receber, CancelMovesTheBalanceOnlyForReceivedAndTransferRows) {
    // baixa is the amount the cancellation is expected to take off the cash balance.
    struct Caso { int status; double baixa; };
    for (const Caso k : {Caso{StatusAReceber, 0}, Caso{StatusAPagar, 0}, Caso{StatusRecebido, 25},
                         Caso{StatusTransferencia, 25}, Caso{StatusAcerto, 0}}) {
        SCOPED_TRACE(k.status);
        // Read again in each round because the balance is not restored between cases: COFRE stays
        // at 50 for the first two, falls to 25 with the received row and to 0 with the transfer,
        // and stays there for the last.
        const double antes = saldo(2);
        const qint64 id = conta(k.status, 25, 2);
        EXPECT_EQ(cancela_conta(g().conexao, TipoConta::Receber, id), ResultadoReceber::Feito);
        EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusCancelado);
        EXPECT_DOUBLE_EQ(saldo(2), antes - k.baixa);
    }
    EXPECT_EQ(cancela_conta(g().conexao, TipoConta::Receber, 9999), ResultadoReceber::NaoEncontrada);
}

TEST_F(Receber, StaleRowActedOnAtAnotherWorkstationFirst) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: StaleRowActedOnAtAnotherWorkstationFirst");
    // A second connection to the same data file sees only what the first has committed, so the
    // refusals below also show that each owner call commits its work before it returns.
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    db::Connection& c = g().conexao;

    // Received over there first: here the receipt stops and the money counts once.
    const qint64 id = conta(StatusAReceber, 80);
    ASSERT_EQ(recebe_receber(outra, id, dados(80), carimbo), ResultadoReceber::Feito);
    EXPECT_EQ(recebe_receber(c, id, dados(80), carimbo), ResultadoReceber::NaoPendente);
    // Taken up after the other side's receipt, so the row handed over is current and the refusal
    // comes from its state, not from a difference between the stored fields and those shown.
    db::LinhaLida l = lida(id);
    EXPECT_EQ(altera_receber(c, l, dados(80), dados(81), carimbo), ResultadoReceber::NaoPendente);
    // 1000 + 80, counted once although both connections tried to receive the row.
    EXPECT_DOUBLE_EQ(saldo(1), 1080);

    // Cancelled over there: receiving and altering here stop.
    const qint64 cancelada = conta(StatusAReceber, 30);
    ASSERT_EQ(cancela_conta(outra, TipoConta::Receber, cancelada), ResultadoReceber::Feito);
    EXPECT_EQ(recebe_receber(c, cancelada, dados(30), carimbo), ResultadoReceber::Cancelada);
    db::LinhaLida lc = lida(cancelada);
    EXPECT_EQ(altera_receber(c, lc, dados(30), dados(31), carimbo), ResultadoReceber::Cancelada);

    // Deleted over there.
    const qint64 apagada = conta(StatusAReceber, 10);
    outra.execute(QStringLiteral("DELETE FROM receber WHERE id_receber = ?"), {apagada});
    EXPECT_EQ(recebe_receber(c, apagada, dados(10), carimbo), ResultadoReceber::NaoEncontrada);
    EXPECT_DOUBLE_EQ(saldo(1), 1080);

    // Receipts of two workstations on one cash account both count.
    const qint64 a = conta(StatusAReceber, 5), b = conta(StatusAReceber, 7);
    ASSERT_EQ(recebe_receber(outra, a, dados(5), carimbo), ResultadoReceber::Feito);
    ASSERT_EQ(recebe_receber(c, b, dados(7), carimbo), ResultadoReceber::Feito);
    // 1080 + 5 + 7. If the second receipt wrote a balance worked out from the older 1080, the 5
    // would be lost and this would read 1087.
    EXPECT_DOUBLE_EQ(saldo(1), 1092);
}

TEST_F(Receber, AlterKeepsTheRowOpenAndMovesNoBalance) {
    // Starts in the payable's open state on purpose: the alteration accepts it as open and stores
    // StatusAReceber, as checked below.
    const qint64 id = conta(StatusAPagar, 100);
    // mostrado stands for what the form showed and d for what it holds on saving; they differ only
    // in the amount and the document number.
    DadosReceber mostrado = dados(100);
    // The receipt date that dados fills in is cleared, since the row must still have none after
    // the alteration.
    mostrado.recebimento = QDate();
    DadosReceber d = mostrado;
    d.valor = 90;
    d.ndoc = QStringLiteral("NF 12");
    db::LinhaLida l = lida(id);
    ASSERT_EQ(altera_receber(g().conexao, l, mostrado, d, carimbo), ResultadoReceber::Feito);
    EXPECT_DOUBLE_EQ(coluna(id, "Valor").toDouble(), 90);
    EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusAReceber);
    EXPECT_EQ(coluna(id, "NDoc").toString(), QStringLiteral("NF 12"));
    EXPECT_TRUE(coluna(id, "Recebimento").isNull());
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
}

TEST_F(Receber, FailedReceiptLeavesRowAndBalancesAsTheyWere) {
    db::Connection& c = g().conexao;
    const qint64 id = conta(StatusAReceber, 100);
    // A cash account that does not exist.
    EXPECT_THROW(recebe_receber(c, id, dados(100, 77), carimbo), std::invalid_argument);
    EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusAReceber);
    EXPECT_DOUBLE_EQ(coluna(id, "Valor").toDouble(), 100);
    // The exception must not leave the receipt's transaction open, or the begin below would start
    // inside it.
    EXPECT_FALSE(c.inTransaction());
    // Inside a caller's transaction the receipt is a savepoint: the caller's
    // rollback takes the row and the balance back together.
    c.begin();
    ASSERT_EQ(recebe_receber(c, id, dados(100), carimbo), ResultadoReceber::Feito);
    c.rollback();
    EXPECT_EQ(coluna(id, "Cod_Status").toInt(), StatusAReceber);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    // Called directly, move_saldo reports a missing cash account by returning false, whereas the
    // receipt above throws.
    EXPECT_FALSE(move_saldo(c, 77, 10));
}

TEST_F(Receber, MarksAreSetByTheLoadAndTurnedOverOneByOne) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: MarksAreSetByTheLoadAndTurnedOverOneByOne");
    db::Connection& c = g().conexao;
    const qint64 a = conta(StatusAReceber, 1), b = conta(StatusCancelado, 2);
    // Clears both rows first, so that the count of 2 can come only from the call below. The
    // cancelled row is marked too; a mark is stored as -1.
    c.execute(QStringLiteral("UPDATE receber SET Selecionado = 0"));
    marca_todas_contas(c, TipoConta::Receber, true);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM receber WHERE Selecionado = -1")).toInt(), 2);
    // The value returned is the state after the turn: the marked row gives false, then true again.
    // A missing row gives no value.
    EXPECT_EQ(inverte_selecao_conta(c, TipoConta::Receber, a), std::optional<bool>(false));
    EXPECT_EQ(inverte_selecao_conta(c, TipoConta::Receber, a), std::optional<bool>(true));
    EXPECT_EQ(inverte_selecao_conta(c, TipoConta::Receber, b), std::optional<bool>(false));
    EXPECT_EQ(inverte_selecao_conta(c, TipoConta::Receber, 9999), std::nullopt);
}

// Marking every account (the window's opening) reads only the accounts not
// marked, from their own index, and writes only them: no walk of the marked
// ones, however many the table holds.
TEST_F(Receber, MarcarTodasLeSoAsDesmarcadas) {
    db::Connection& c = g().conexao;
    for (int i = 0; i < 5; ++i) conta(StatusAReceber, 10 + i);
    {
        // The inner block ends this scope before the owner's function is called, so the marking
        // runs outside it.
        const orv::db::EscopoDeTeste escopo("fixture: every account marked but one");
        c.execute(QStringLiteral("UPDATE receber SET Selecionado = -1"));
        c.execute(QStringLiteral("UPDATE receber SET Selecionado = 0 WHERE id_receber = (SELECT MIN(id_receber) FROM receber)"));
    }
    std::string texto;
    // Captures the text of the UPDATE as the owner runs it, so that the plan checked below belongs
    // to the real statement and not to a copy. Statements that do not begin with UPDATE are passed
    // over, and a later UPDATE would replace an earlier one.
    sqlite3_trace_v2(
        c.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* p, void*) {
            const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
            if (sql && std::string(sql).rfind("UPDATE", 0) == 0) *static_cast<std::string*>(ctx) = sql;
            return 0;
        },
        &texto);
    marca_todas_contas(c, TipoConta::Receber, true);
    // Read straight after the marking, since the next write on this connection replaces the count.
    // One change among five rows shows that the four already marked were not rewritten.
    const int mudadas = sqlite3_changes(c.handle());
    // Tracing stops here so that later statements cannot reach the callback, which holds a pointer
    // to the local texto.
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    EXPECT_EQ(mudadas, 1);
    // IS NOT also counts rows whose mark is NULL, which a plain <> would skip.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM receber WHERE Selecionado IS NOT -1")).toInt(), 0);
    ASSERT_FALSE(texto.empty());
    const orv::db::EscopoDeTeste escopo("the plan of the marks' statement");
    // The planner may choose differently once statistics exist, so both situations are checked.
    // The run without them must come first, because ANALYZE leaves its results in the file.
    for (const bool estatisticas : {false, true}) {
        if (estatisticas) c.execute(QStringLiteral("ANALYZE"));
        const QVariantList plano = c.row(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromStdString(texto));
        // SQLite gives a plan row four columns; the last holds the readable description in which
        // the index is named.
        ASSERT_EQ(plano.size(), 4);
        EXPECT_TRUE(plano[3].toString().contains(QStringLiteral("INDEX receber_desmarcadas")))
            << plano[3].toString().toStdString() << " " << texto;
    }
}

// The commission is the amount times the base percentage times the rate: 200 x 50 % x 5 % = 5. A
// base of 0 is taken as 100 %, giving 10, while a rate of 0 gives 0.
TEST(ReceberComissao, BaseZeroCountsAsTheWholeAmount) {
    struct Caso { double valor, comissao, base, esperado; };
    for (const Caso k : {Caso{200, 5, 100, 10}, Caso{200, 5, 0, 10}, Caso{200, 5, 50, 5}, Caso{200, 0, 50, 0}}) {
        EXPECT_DOUBLE_EQ(valor_comissao(k.valor, k.comissao, k.base), k.esperado);
    }
}

} // namespace
