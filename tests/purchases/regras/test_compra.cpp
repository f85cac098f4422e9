// The purchase orders without a window: the number reserved and given back
// while another workstation raises the counter; the work table and the
// confirmation (rows, counters, total, a failing line); the alteration and
// addition of pending lines with their counters; the list builders
// (filter, free-text search, browsing across gaps, the print query).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include "core/estado.h"
#include "platform/db/pesquisa.h"
#include "platform/db/recordset.h"
#include "purchases/regras/compra.h"
#include "purchases/regras/lista_documentos.h"
#include "registers/regras/companhias.h"
#include "settings/regras/preferencias.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::purchases;

namespace {

// Runs the purchase rules against a real test database and reads the outcome back with SQL. Work
// lines go in through inclui_item under one user name, confirma_compra turns them into COMPRA
// rows, and grava_linha later replaces or adds a row using the header that le_cabecalho_compra
// read. The PRODUTOS counters and the totalnota stored on the rows are the shared state that these
// steps must keep in agreement, so tests check them after a save as well as the rows. Rows made by
// compra() skip the rules, so a test that needs matching counters must set them itself.
class CompraTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // The seed covers the contrasting cases: FORN is only a supplier and has a CNPJ, LOJA is
        // only an origin and has none; product A starts with counters at 0, B with NULL counters
        // and a NULL subfamily. Flags are stored as -1 for true. Changing these rows alters
        // expected values in several tests.
        c().executeScript(QStringLiteral(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao, Fornecedor, Origem, CNPJ) VALUES"
            " (1, 'FORN', 'Fornecedor Ltda', -1, 0, '11.111.111/0001-11'), (2, 'LOJA', 'Loja', 0, -1, NULL);"
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, FAMILIA, SUBFAMILIA, PENDENTE_compra, DISPONIVEL) VALUES"
            " ('A', 'Parafuso', 'FIX', 'AÇO', 0, 0), ('B', 'Porca', 'FIX', NULL, NULL, NULL);"));
    }
    db::Connection& c() { return g().conexao; }
    QString usuario() const { return QStringLiteral("SUPERVISOR"); }
    // A fixed user, date and time, so that the stamp written on the rows can be compared exactly,
    // as "2026-03-02 10:30:00".
    CarimboCompra carimbo() const { return {QStringLiteral("SUPERVISOR"), QDate(2026, 3, 2), QTime(10, 30)}; }
    double contador(const char* produto, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QLatin1String(coluna)),
                          {QString::fromLatin1(produto)})
            .toDouble();
    }
    // `valor` is the line's amount before IPI and the unit price is derived from it: item("A", 2,
    // 200, 10) has price 100 and, once included, 220 with IPI. A quantity of 0 gives price 0
    // instead of dividing by it.
    ItemCompra item(const char* produto, double qtde, double valor, double ipi = 0) {
        ItemCompra i;
        i.compra = QStringLiteral("42");
        i.data = QDate(2026, 3, 1);
        i.companhia = QStringLiteral("FORN");
        i.produto = QString::fromLatin1(produto);
        i.qtde = qtde;
        i.preco = qtde ? valor / qtde : 0;
        i.valor = valor;
        i.ipi = ipi;
        // The blanks around the unit and after the payment term are deliberate: the confirmation
        // test expects both stored trimmed, as 'UN' and '30 dias'.
        i.unidade = QStringLiteral(" UN ");
        i.condpagto = QStringLiteral("30 dias ");
        return i;
    }
    // Leaves `data` unset, so a test that depends on the header's date must fill it in. The
    // invoice number has leading zeros, which the stored number 123 must lose.
    CabecalhoCompra cabecalho() {
        CabecalhoCompra h;
        h.compra = QStringLiteral("42");
        h.companhia = QStringLiteral("FORN");
        h.nota = QStringLiteral("00123");
        h.observacao = QStringLiteral("urgente");
        return h;
    }
    // Lines of COMPRA as "number:product:qty".
    QStringList linhas(const QString& onde = QStringLiteral("1 = 1")) {
        // `onde` goes into the SQL as it stands, so it must be a complete condition. Ordering by
        // ID_COMPRA makes a row that was replaced under a new id show up after the rows that
        // stayed.
        QStringList r;
        db::Recordset rs = c().open(QStringLiteral("SELECT * FROM COMPRA WHERE %1 ORDER BY ID_COMPRA").arg(onde));
        for (; !rs.Eof(); rs.MoveNext())
            r << rs.text("COMPRA") + ':' + rs.text("PRODUTO") + ':' + QString::number(rs.number("QTDE"));
        return r;
    }
    // Keeps the order in which the query returns its rows, so comparing with an expected list
    // checks the sorting as well as the selection.
    QList<qint64> ids(const ConsultaCompra& q) {
        QList<qint64> r;
        db::Recordset rs = c().open(q.sql, q.params);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.integer("ID_COMPRA");
        return r;
    }
    // The entry panel's save after it took up the list's line `tomada`
    // showing the header as typed in `i` and the invoice number `nota_mostrada`.
    GravacaoLinha grava(const ItemCompra& i, const char* nota, std::optional<qint64> substitui, qint64 tomada = 1,
                        const char* nota_mostrada = "0") {
        // The header is read immediately before the save, so here nothing can change between the
        // two; a test of a concurrent change has to call le_cabecalho_compra and grava_linha
        // itself. `substitui` names the line to replace, and nullopt adds a new one. `tomada` must
        // be an existing line even when adding, since the header comes from it.
        const db::Recordset rs = c().open("SELECT COMPRA.* FROM COMPRA WHERE ID_COMPRA = ?", {tomada});
        CabecalhoCompraLido lido = le_cabecalho_compra(rs, i, QString::fromLatin1(nota_mostrada));
        return grava_linha(c(), i, QString::fromLatin1(nota), substitui, carimbo(), lido);
    }
    // Inserts straight into COMPRA: no counter moves and no totalnota is worked out. Each row is
    // for supplier FORN with quantity 10 and 100 including IPI, the amounts behind the totals
    // expected later.
    void compra(int id, const char* numero, const char* data, const char* status = "PENDENTE",
                const char* produto = "A") {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: compra");
        c().execute(QStringLiteral("INSERT INTO COMPRA (ID_COMPRA, COMPRA, DATA, STATUS, PRODUTO, COMPANHIA, QTDE, "
                                   "VALOR_C_IPI) VALUES (?, ?, ?, ?, ?, 'FORN', 10, 100)"),
                    {id, QString::fromLatin1(numero), QString::fromLatin1(data), QString::fromLatin1(status),
                     QString::fromLatin1(produto)});
    }
};

// Reserving stores the raised counter at once, so that two workstations cannot get the same
// number. Giving back succeeds only if the counter still equals the number returned.
TEST_F(CompraTest, NumberIsReservedAtOnceAndGivenBackOnlyWhileTheCounterStillHoldsIt) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NumberIsReservedAtOnceAndGivenBackOnlyWhileTheCounterStillHoldsIt");
    c().execute("UPDATE preferencia SET compra = 41");
    const qint64 n = settings::reserva_numero(c(), settings::Contador::Compra);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Compra), 42);

    // Another workstation starts a purchase meanwhile: 42 can no longer go back.
    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    // The second connection opens the same database file and sees the 42 already stored, so it
    // gets 43.
    EXPECT_EQ(settings::reserva_numero(outra, settings::Contador::Compra), 43);
    // Were 42 accepted back now, the counter would drop below 43, which is in use, and 43 would be
    // handed out a second time. The refusal leaves the counter untouched.
    EXPECT_FALSE(settings::devolve_numero(c(), settings::Contador::Compra, n));
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Compra), 43);
    // 43 is still the latest number, so it goes back and the counter returns to 42, the number the
    // first connection holds.
    EXPECT_TRUE(settings::devolve_numero(outra, settings::Contador::Compra, 43));
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Compra), 42);

    // A counter that was never filled counts as 0, so the first number is 1.
    c().execute("UPDATE preferencia SET compra = NULL");
    EXPECT_EQ(settings::reserva_numero(c(), settings::Contador::Compra), 1);
}

TEST_F(CompraTest, WorkLinesCarryTheirTaxesAndTheRunningTotalFollowsThem) {
    // 10% IPI on 200 is 20, giving 220 with IPI. The second line has 18% ICMS on 50, which is 9;
    // that tax is recorded but not added, so the running total is 220 + 50 = 270.
    const qint64 a = inclui_item(c(), usuario(), item("A", 2, 200, 10), carimbo());
    ItemCompra i = item("X", 1, 50);
    i.icms = 18;
    inclui_item(c(), usuario(), i, carimbo());
    db::Recordset rs = c().open(consulta_itens(usuario()));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_DOUBLE_EQ(rs.number("IPI_VALOR"), 20);
    EXPECT_DOUBLE_EQ(rs.number("VALOR_C_IPI"), 220);
    EXPECT_EQ(rs.text("STATUS"), "PENDENTE");
    // No delivery date was given, and it must be stored as NULL rather than as an empty text.
    EXPECT_TRUE(rs.isNull("DATA_ENTREGA"));
    rs.MoveNext();
    EXPECT_DOUBLE_EQ(rs.number("ICMS_VALOR"), 9);
    EXPECT_DOUBLE_EQ(total_itens(c(), usuario()), 270);

    // Removing a line returns its amount including IPI, and nullopt when the line is no longer
    // there, so a repeated removal takes nothing off the total twice.
    EXPECT_EQ(exclui_item(c(), usuario(), a), std::optional<double>(220));
    EXPECT_EQ(exclui_item(c(), usuario(), a), std::nullopt);
    EXPECT_DOUBLE_EQ(total_itens(c(), usuario()), 50);
    esvazia_itens(c(), usuario());
    EXPECT_DOUBLE_EQ(total_itens(c(), usuario()), 0);

    // A known product gives its own family, with a NULL subfamily read as empty text. An unknown
    // one such as X gives the fixed words "Familia" and "SubFamilia" instead.
    EXPECT_EQ(familia_do_item(c(), "A").familia, "FIX");
    EXPECT_EQ(familia_do_item(c(), "B").subfamilia, "");
    EXPECT_EQ(familia_do_item(c(), "X").familia, "Familia");
    EXPECT_EQ(familia_do_item(c(), "X").subfamilia, "SubFamilia");
}

TEST_F(CompraTest, ConfirmationWritesOneRowPerLineRaisesCountersAndStoresTheStoredTotal) {
    inclui_item(c(), usuario(), item("A", 2, 20), carimbo());
    inclui_item(c(), usuario(), item("A", 3, 30, 10), carimbo());
    ItemCompra b = item("B", 4, 40);
    b.data = QDate();   // a line without a date takes the date box's
    inclui_item(c(), usuario(), b, carimbo());
    inclui_item(c(), usuario(), item("NOVO", 1, 5), carimbo());   // no such product: no counter

    CabecalhoCompra h = cabecalho();
    // The header's date differs from the 1 March of the items, so the check on B's row can tell
    // which of the two was used.
    h.data = QDate(2026, 3, 5);
    const ConfirmacaoCompra r = confirma_compra(c(), usuario(), h, carimbo());
    EXPECT_EQ(r.linhas, 4);
    // 20 + 33 + 40 + 5 = 98, where 33 is 30 plus 10% IPI. The same total is written on all four
    // rows, hence the single distinct value checked below.
    EXPECT_DOUBLE_EQ(r.totalnota, 98);
    // Two lines of the same product stay two rows, in the order they were entered; they are not
    // merged.
    EXPECT_EQ(linhas(), (QStringList{"42:A:2", "42:A:3", "42:B:4", "42:NOVO:1"}));
    EXPECT_EQ(c().scalar("SELECT COUNT(DISTINCT totalnota) FROM COMPRA").toInt(), 1);
    EXPECT_DOUBLE_EQ(c().scalar("SELECT totalnota FROM COMPRA").toDouble(), 98);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM COMPRA WHERE NOTA = 123 AND STATUS = 'PENDENTE' AND COMPANHIA = 'FORN'"
                         " AND OBSERVACAO = 'urgente' AND UNIDADE = 'UN' AND CONDPAGTO = '30 dias'")
                  .toInt(),
              4);
    EXPECT_EQ(c().scalar("SELECT DATA FROM COMPRA WHERE PRODUTO = 'B'").toString(), "2026-03-05");
    EXPECT_EQ(c().scalar("SELECT DATA_USU || ' ' || HORA_USU FROM COMPRA LIMIT 1").toString(), "2026-03-02 10:30:00");
    // Both lines of A count, 2 + 3 = 5. DISPONIVEL rises with the pending quantity already at the
    // order, not only when goods arrive.
    EXPECT_DOUBLE_EQ(contador("A", "PENDENTE_compra"), 5);
    EXPECT_DOUBLE_EQ(contador("A", "DISPONIVEL"), 5);
    EXPECT_DOUBLE_EQ(contador("B", "PENDENTE_compra"), 4);   // Null counters count as 0
    EXPECT_DOUBLE_EQ(contador("B", "DISPONIVEL"), 4);
    // The work table keeps its lines until the next purchase empties it.
    EXPECT_DOUBLE_EQ(total_itens(c(), usuario()), 98);
}

TEST_F(CompraTest, ConfirmationThatFailsOnALineLeavesNothingAndAnEmptyTableWritesNothing) {
    // With no work lines the confirmation reports 0 lines and writes no row, and it is not an
    // error.
    EXPECT_EQ(confirma_compra(c(), usuario(), cabecalho(), carimbo()).linhas, 0);
    EXPECT_TRUE(linhas().isEmpty());

    inclui_item(c(), usuario(), item("A", 2, 20), carimbo());
    inclui_item(c(), usuario(), item("RUIM", 1, 5), carimbo());
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // The trigger refuses only the second product. The line of A comes first in the work
        // table, so the failure strikes after earlier work that has to be undone.
        c().executeScript("CREATE TRIGGER recusa_ruim BEFORE INSERT ON COMPRA WHEN NEW.PRODUTO = 'RUIM' "
                          "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END;");
    }
    EXPECT_THROW(confirma_compra(c(), usuario(), cabecalho(), carimbo()), db::Error);
    // The failed confirmation must close its transaction too, or the next write on this shared
    // connection would run inside the abandoned one.
    EXPECT_FALSE(c().inTransaction());
    EXPECT_TRUE(linhas().isEmpty());
    // The counters are part of the same transaction as the rows: the 2 units of A must not remain
    // pending without a purchase line.
    EXPECT_DOUBLE_EQ(contador("A", "PENDENTE_compra"), 0);
    EXPECT_DOUBLE_EQ(contador("A", "DISPONIVEL"), 0);
}

// A save takes the old line's pending quantity (10 less what was received) off the old product and
// adds the new quantity less the same receipts to the new product. With 3 received and 12 now
// ordered, A goes 7 - 7 + 9 = 9; if the product changes to B, A ends at 0 and B at 9.
TEST_F(CompraTest, SavingAPendingLineMovesTheCountersOfTheOldAndTheNewProduct) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SavingAPendingLineMovesTheCountersOfTheOldAndTheNewProduct");
    struct Caso {
        const char* nome;
        const char* produto_novo;
        double entregue;          // QTDE_ENTREGUE of the old line (10 ordered of A)
        double qtde_nova;
        double a_pendente, b_pendente;   // counters afterwards (A held 10 - entregue pending before)
    };
    const Caso casos[] = {
        {"same product", "A", 0, 12, 12, 0},
        {"other product", "B", 0, 12, 0, 12},
        {"partly received", "A", 3, 12, 9, 0},
        {"partly received, other product", "B", 3, 12, 0, 9},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases share one database, so rows and counters are reset to keep one case from
        // feeding the next.
        c().executeScript("DELETE FROM COMPRA; UPDATE PRODUTOS SET PENDENTE_compra = 0, DISPONIVEL = 0;");
        c().execute("UPDATE PRODUTOS SET PENDENTE_compra = ?, DISPONIVEL = ? WHERE CODIGO = 'A'",
                    {10 - k.entregue, 10 - k.entregue});
        compra(1, "42", "2026-03-01", "PENDENTE", "A");
        compra(2, "42", "2026-03-01", "PENDENTE", "B");
        // Received quantity and freight are not passed in the new item; they are set here to prove
        // that the replacing row carries them over from the old one.
        c().execute("UPDATE COMPRA SET QTDE = 0, QTDE_ENTREGUE = ?, FRETE = 7 WHERE ID_COMPRA = 1", {k.entregue});
        c().execute("UPDATE COMPRA SET QTDE = 10 WHERE ID_COMPRA = 1");
        // The second line holds 30 so that the total has to include a line that was not edited.
        c().execute("UPDATE COMPRA SET QTDE = 0, VALOR_C_IPI = 30 WHERE ID_COMPRA = 2");

        const GravacaoLinha r = grava(item(k.produto_novo, k.qtde_nova, 120, 10), "5", 1);
        ASSERT_EQ(r.situacao, SituacaoLinha::Gravada);
        EXPECT_NE(r.id, 1);
        EXPECT_DOUBLE_EQ(contador("A", "PENDENTE_compra"), k.a_pendente);
        EXPECT_DOUBLE_EQ(contador("A", "DISPONIVEL"), k.a_pendente);
        EXPECT_DOUBLE_EQ(contador("B", "PENDENTE_compra"), k.b_pendente);
        // The edited line is 120 plus 10% IPI, 132, and the untouched one adds 30. Both rows must
        // then store 162, not only the one that was saved.
        EXPECT_DOUBLE_EQ(r.totalnota, 132 + 30);
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM COMPRA WHERE totalnota = 162").toInt(), 2);
        db::Recordset novo = c().open("SELECT * FROM COMPRA WHERE ID_COMPRA = ?", {r.id});
        EXPECT_DOUBLE_EQ(novo.number("QTDE_ENTREGUE"), k.entregue);
        EXPECT_DOUBLE_EQ(novo.number("FRETE"), 7);
        EXPECT_EQ(novo.integer("NOTA"), 5);
        EXPECT_EQ(novo.text("STATUS"), "PENDENTE");
        EXPECT_EQ(status_linha(c(), 1), std::nullopt);
    }
}

TEST_F(CompraTest, AddingALineRaisesItsProductAndAReceivedLineIsNotReplaced) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AddingALineRaisesItsProductAndAReceivedLineIsNotReplaced");
    compra(1, "42", "2026-03-01", "PENDENTE", "A");
    // Adding leaves the existing line alone: its 100 plus the new 50 give the total of 150, and
    // only B's counters rise.
    const GravacaoLinha r = grava(item("B", 5, 50), "0", std::nullopt);
    EXPECT_EQ(r.situacao, SituacaoLinha::Gravada);
    EXPECT_DOUBLE_EQ(contador("B", "PENDENTE_compra"), 5);
    EXPECT_DOUBLE_EQ(contador("B", "DISPONIVEL"), 5);
    EXPECT_DOUBLE_EQ(r.totalnota, 150);
    EXPECT_EQ(linhas(), (QStringList{"42:A:10", "42:B:5"}));

    grava(item("SEM", 5, 50), "0", std::nullopt);   // no product: line kept, no counter
    EXPECT_EQ(linhas().size(), 3);

    // Only a pending line may be replaced. A line in another status and an id that does not exist
    // give separate results, so a caller can tell them apart; neither save writes a row or moves a
    // counter.
    c().execute("UPDATE COMPRA SET STATUS = 'recebido' WHERE ID_COMPRA = 1");
    EXPECT_EQ(grava(item("A", 1, 1), "0", 1).situacao, SituacaoLinha::NaoPendente);
    EXPECT_EQ(grava(item("A", 1, 1), "0", 99).situacao, SituacaoLinha::NaoEncontrada);
    EXPECT_EQ(linhas().size(), 3);
    EXPECT_DOUBLE_EQ(contador("A", "PENDENTE_compra"), 0);
}

// A value typed with a fraction of a cent (1,005) counts to the cent, as the
// purchase's invoice charges it, in the running total, the confirmed
// purchase and a line added to it afterwards.
TEST_F(CompraTest, TotalsCountEachLineToTheCent) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TotalsCountEachLineToTheCent");
    // Neither 1.005 nor 2.675 is exact in binary; both lie slightly below the typed value, so
    // rounding the raw double would give 1.00 and 2.67. The expected amounts are 1.01 and 2.68,
    // which add up to 3.69.
    inclui_item(c(), usuario(), item("A", 1, 1.005), carimbo());
    inclui_item(c(), usuario(), item("B", 1, 2.675), carimbo());
    EXPECT_DOUBLE_EQ(total_itens(c(), usuario()), 3.69);
    EXPECT_DOUBLE_EQ(confirma_compra(c(), usuario(), cabecalho(), carimbo()).totalnota, 3.69);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM COMPRA WHERE abs(totalnota - 3.69) < 1e-9").toInt(), 2);
    // The added 0.285 counts as 0.29, so 3.69 becomes 3.98 on all three rows. The line taken up is
    // found with min(ID_COMPRA) because the confirmation assigned the ids.
    EXPECT_DOUBLE_EQ(grava(item("A", 1, 0.285), "0", std::nullopt, c().scalar("SELECT min(ID_COMPRA) FROM COMPRA").toLongLong()).totalnota, 3.98);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM COMPRA WHERE abs(totalnota - 3.98) < 1e-9").toInt(), 3);
}

TEST_F(CompraTest, FilterCriteria) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FilterCriteria");
    compra(1, "40", "2026-01-10", "PENDENTE", "A");
    compra(2, "41", "2026-02-10", "RECEBIDO", "B");
    compra(3, "41", "2026-02-10", "CANCELADO", "A");
    // Row 2 gets no delivery date and row 3 one just past March, so the delivery case must leave
    // out both. Invoices 120, 130 and 131 show that a range includes its two ends and stops there.
    c().executeScript("UPDATE COMPRA SET NOTA = 120, VENDA = '7', DATA_ENTREGA = '2024-03-15' WHERE ID_COMPRA = 1;"
                      "UPDATE COMPRA SET NOTA = 130, ORIGEM_compra = 'LOJA' WHERE ID_COMPRA = 2;"
                      "UPDATE COMPRA SET NOTA = 131, DATA_ENTREGA = '2024-04-01' WHERE ID_COMPRA = 3;");
    struct Caso {
        const char* nome;
        FiltroCompra f;
        QList<qint64> ids;
        // Whether some criterion really took effect. Half a date range, or an invoice "to" without
        // its "from", is ignored and leaves this false.
        bool ativo;
    };
    // Starts from an empty filter and lets the case set only the fields it is about.
    auto f = [](auto ajusta) {
        FiltroCompra r;
        ajusta(r);
        return r;
    };
    // The order is part of each expectation: purchase number, then product. Rows 2 and 3 share
    // number 41, and 3 comes first because its product is A and that of 2 is B.
    const Caso casos[] = {
        {"nothing: every line by number and product", {}, {1, 3, 2}, false},
        {"date range", f([](FiltroCompra& x) { x.data_de = {2026, 2, 1}; x.data_ate = {2026, 2, 28}; }), {3, 2}, true},
        {"one date alone adds nothing", f([](FiltroCompra& x) { x.data_de = {2026, 2, 1}; }), {1, 3, 2}, false},
        {"invoice equal", f([](FiltroCompra& x) { x.nota_de = "120"; }), {1}, true},
        {"invoice range", f([](FiltroCompra& x) { x.nota_de = "120"; x.nota_ate = "130"; }), {1, 2}, true},
        {"invoice 'to' alone adds nothing", f([](FiltroCompra& x) { x.nota_ate = "120"; }), {1, 3, 2}, false},
        {"line numbers", f([](FiltroCompra& x) { x.id_de = "2"; x.id_ate = "3"; }), {3, 2}, true},
        {"status in lower case", f([](FiltroCompra& x) { x.status = "recebido"; }), {2}, true},
        {"purchase and product", f([](FiltroCompra& x) { x.compra = "41"; x.produto = "a"; }), {3}, true},
        {"supplier, origin, sales order", f([](FiltroCompra& x) { x.companhia = "forn"; x.origem = "LOJA"; }), {2}, true},
        {"sales order", f([](FiltroCompra& x) { x.venda = "7"; }), {1}, true},
        {"delivery in March 2024",
         f([](FiltroCompra& x) { x.entrega_de = {2024, 3, 1}; x.entrega_ate = {2024, 3, 31}; }), {1}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const ConsultaCompra q = filtra_compras(k.f);
        EXPECT_EQ(ids(q), k.ids);
        EXPECT_EQ(q.ativo, k.ativo);
    }
    // Text that is not a number is rejected while the query is being built, before the database is
    // reached, rather than dropped, which would list every line.
    FiltroCompra ruim;
    ruim.id_de = "abc";
    EXPECT_THROW(filtra_compras(ruim), std::invalid_argument);
}

TEST_F(CompraTest, FreeTextTermsMustEachOccurInOneOfTheSevenColumns) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FreeTextTermsMustEachOccurInOneOfTheSevenColumns");
    compra(1, "41", "2026-02-10", "PENDENTE", "A");
    compra(2, "50", "2026-01-10", "RECEBIDO", "B");
    compra(3, "52", "2026-03-10", "PENDENTE", "B");
    c().executeScript("UPDATE COMPRA SET DESCRICAO = 'Porca 50%', FAMILIA = 'FIX' WHERE ID_COMPRA = 2;"
                      "UPDATE COMPRA SET SUBFAMILIA = 'inox' WHERE ID_COMPRA = 3;");
    struct Caso {
        const char* texto;
        QList<qint64> ids;
    };
    const Caso casos[] = {
        {"41", {1}},                       // found only in the purchase number
        {"pend", {1, 3}},                  // contains, case ignored, by date
        {"b, inox", {3}},                  // every term, each in any column
        {" pendente ,, b ", {3}},          // blanks around commas; an empty piece adds nothing
        {"50%", {2}},                      // "%" sought as itself
        {"x,y,z,w,naoexiste", {}},          // only four pieces count... and "x" is nowhere
        {"5,0,B,FIX,naoexiste", {2}},       // the fifth piece is ignored
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        // termos_pesquisa cuts the text into terms and busca_compras builds the query from them;
        // its rows come by date, unlike the filter's, which come by number.
        EXPECT_EQ(ids(busca_compras(termos_pesquisa(QString::fromUtf8(k.texto)))), k.ids);
    }
}

TEST_F(CompraTest, BrowsingSkipsGapsOfUpToNineAndFirstAndLastFollowTheDate) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: BrowsingSkipsGapsOfUpToNineAndFirstAndLastFollowTheDate");
    // An empty table has neither a first nor a last purchase, so the answer is nullopt.
    EXPECT_EQ(compra_extrema(c(), false), std::nullopt);
    compra(1, "40", "2026-01-10");
    compra(2, "41", "2026-01-05", "RECEBIDO");
    compra(3, "45", "2026-01-20", "CANCELADO");
    compra(4, "30", "2026-01-01");
    // Tries 42, 43 and 44 in turn and stops at 45, the first number that exists. Status plays no
    // part: 45 is cancelled and 41 received.
    EXPECT_EQ(compra_vizinha(c(), "41", 1), std::optional<QString>("45"));
    EXPECT_EQ(compra_vizinha(c(), "45", -1), std::optional<QString>("41"));
    // Purchase 30 exists but is ten steps down, one beyond the reach of nine.
    EXPECT_EQ(compra_vizinha(c(), "40", -1), std::nullopt);   // 39 to 31 hold nothing
    EXPECT_EQ(compra_vizinha(c(), "abc", 1), std::nullopt);
    EXPECT_EQ(compra_vizinha(c(), "", -1), std::nullopt);
    // false asks for the first and true for the last: 30 is dated 1 January and 45 is dated 20
    // January. Row ids do not decide it, since 30 was inserted last.
    EXPECT_EQ(compra_extrema(c(), false), std::optional<QString>("30"));
    EXPECT_EQ(compra_extrema(c(), true), std::optional<QString>("45"));

    // The text is read as a number, so leading zeros vanish from the neighbours.
    EXPECT_EQ(numeros_vizinhos("0041", 1).first(), "42");
    // Going down ends at 0, so a small number has fewer than nine candidates and none is negative.
    EXPECT_EQ(numeros_vizinhos("3", -1), (QStringList{"2", "1", "0"}));
    EXPECT_EQ(numeros_vizinhos("41", 1).size(), 9);
}

TEST_F(CompraTest, PrintQueryHoldsExactlyTheListedLinesInTheirOrderWithTheirSupplier) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PrintQueryHoldsExactlyTheListedLinesInTheirOrderWithTheirSupplier");
    compra(1, "40", "2026-01-10");
    compra(2, "41", "2026-01-05");
    compra(3, "42", "2026-01-20");
    c().execute("UPDATE COMPRA SET COMPANHIA = 'NINGUEM' WHERE ID_COMPRA = 2");
    // The ids are given in descending order so that the result, 42 before 40, proves the list's
    // order is followed rather than the table's.
    const ConsultaCompra q = consulta_impressao({3, 2, 1});
    db::Recordset rs = c().open(q.sql, q.params);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.text("COMPRA") + ':' + rs.text("Razao");
    EXPECT_EQ(r, (QStringList{"42:Fornecedor Ltda", "40:Fornecedor Ltda"}));
    // An empty list must still give SQL that runs and finds nothing; it must not turn into a query
    // without a condition that prints every line.
    EXPECT_EQ(c().open(consulta_impressao({}).sql).RecordCount(), 0);
}

TEST_F(CompraTest, HeaderListsAndInvoiceNumbers) {
    compra(1, "40", "2026-01-10");
    compra(2, "9", "2026-01-10", "RECEBIDO");
    compra(3, "10", "2026-01-10");
    // Purchase 9 is missing because its only line has been received.
    EXPECT_EQ(compras_com_pendencia(c()), (QStringList{"40", "10"}));
    // The supplier box lists the suppliers and origins, the CNPJ box their
    // filled CNPJs (a customer is in neither).
    {
        const orv::db::EscopoDeTeste escopo("fixture: a customer beside the suppliers");
        c().execute("INSERT INTO companhia (Cod_Comp, Codigo, Cliente, CNPJ) VALUES (3, 'CLI', -1, '22.222.222/0001-22')");
    }
    const registers::PapelCompanhia fornecedor = registers::PapelCompanhia::Fornecedor;
    // The condition for suppliers also lets origins through, which is why LOJA is listed while the
    // customer CLI is not. The CNPJ condition further drops LOJA, whose CNPJ is NULL.
    const db::OrigemValores codigos{"companhia", "Codigo", registers::condicao_com_origens(fornecedor)};
    const db::OrigemValores cnpjs{"companhia", "CNPJ", registers::condicao_cnpj_com_origens(fornecedor)};
    EXPECT_EQ(db::valores_por_prefixo(c(), codigos, {}, {}, 40), (QStringList{"FORN", "LOJA"}));
    EXPECT_EQ(db::valores_por_prefixo(c(), cnpjs, {}, {}, 40), (QStringList{"11.111.111/0001-11"}));
    EXPECT_EQ(valor_nota("00123"), QVariant(qint64(123)));
    // Only text that is a number as a whole gives a value. Empty or mixed text gives an invalid
    // QVariant, not 0 and not the leading 12.
    EXPECT_FALSE(valor_nota("").isValid());
    EXPECT_FALSE(valor_nota("12a").isValid());
}

// The header taken up from line 1 while another workstation moved the
// purchase to another supplier: a line added with the supplier left as shown
// takes the purchase's, and the total is the new supplier's lines'; a term
// changed here reaches every line.
TEST_F(CompraTest, HeaderLeftAsShownKeepsWhatTheLinesHoldAndAChangeReachesEveryLine) {
    compra(1, "42", "2026-03-01", "PENDENTE", "A");
    compra(2, "42", "2026-03-01", "PENDENTE", "B");
    // The panel on line `id`, as the list's row shows it.
    const auto toma = [&](qint64 id) {
        const db::Recordset rs = c().open("SELECT COMPRA.* FROM COMPRA WHERE ID_COMPRA = ?", {id});
        ItemCompra mostrado = item("A", 10, 100);
        // The shown fields must match what the row holds, because a difference counts as typed by
        // the user. compra() stores no payment term or unit, so the ones item() fills in are
        // cleared.
        mostrado.companhia = rs.text("COMPANHIA");
        mostrado.condpagto.clear();
        mostrado.unidade.clear();
        return le_cabecalho_compra(rs, mostrado, QStringLiteral("0"));
    };
    // The header has to be read before the other connection writes; read afterwards, it would
    // already show LOJA and the test would prove nothing.
    CabecalhoCompraLido lido = toma(1);
    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open_v2(g().caminho_banco.toUtf8().constData(), &outra, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Written through a separate SQLite handle, the change is committed as soon as the statement
    // ends and leaves `lido` holding the outdated supplier.
    ASSERT_EQ(sqlite3_exec(outra, "UPDATE COMPRA SET COMPANHIA = 'LOJA', USUARIO = 'MARIA' WHERE COMPRA = '42'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(outra);

    // Starting from the shown item keeps the supplier at FORN, equal to what was shown, so it
    // counts as untouched and the new line takes the stored LOJA.
    ItemCompra novo = lido.mostrado;
    novo.produto = QStringLiteral("B");
    novo.qtde = 5;
    novo.valor = 50;
    GravacaoLinha r = grava_linha(c(), novo, "0", std::nullopt, carimbo(), lido);
    ASSERT_EQ(r.situacao, SituacaoLinha::Gravada);
    EXPECT_EQ(c().scalar("SELECT COMPANHIA FROM COMPRA WHERE ID_COMPRA = ?", {r.id}).toString(), "LOJA");
    // The two existing lines hold 100 each and the new one 50, and all three must carry 250.
    // Grouping by the outdated supplier would miss the moved lines.
    EXPECT_DOUBLE_EQ(r.totalnota, 250);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM COMPRA WHERE COMPANHIA = 'LOJA' AND totalnota = 250").toInt(), 3);

    // The header is taken up again because the earlier `lido` still shows FORN and predates the
    // first save.
    lido = toma(1);
    novo = lido.mostrado;
    // This differs from the blank term that was shown, so it is a real change and must reach all
    // three lines, not only the one being replaced.
    novo.condpagto = QStringLiteral("60 dias");
    r = grava_linha(c(), novo, "0", 1, carimbo(), lido);
    ASSERT_EQ(r.situacao, SituacaoLinha::Gravada);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM COMPRA WHERE COMPRA = '42' AND CONDPAGTO = '60 dias'").toInt(), 3);
    EXPECT_EQ(linhas(), (QStringList{"42:B:10", "42:B:5", "42:A:10"}));
}

} // namespace
