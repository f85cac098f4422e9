// The shared list builder of the receivables and payables windows: the
// filter frame's conditions and their "active" mark, the search terms, the
// open list, one company's open accounts and the list totals, each run on a
// small set of accounts.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "finance/regras/filtro_contas.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Runs the queries built by the filter, search and open-list functions on six receivables, and
// once on two payables. SetUp registers the names the accounts point to and then the receivables
// themselves. A test asks a builder for SQL with its parameters, and roda opens it and returns the
// ids in listed order with the totals. The expected ids therefore depend on the fixture's rows:
// changing a date, state or amount there changes results in several tests.
class FiltroContasTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        // The base goes first: the lines after it already write through g().conexao.
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.executeScript(QStringLiteral(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao) VALUES (1, 'ALFA', 'Alfa Ltda'), (2, 'BETA', 'Beta SA'),"
            " (3, 'ORIG', 'Origem'), (4, 'OUTRA', 'Outra origem');"
            "INSERT INTO caixa (Cod_Caixa, Caixa) VALUES (1, 'BANCO'), (2, 'COFRE');"
            "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'VENDAS', 'BALCAO'),"
            " (2, 'VENDAS', 'PEDIDO'), (3, 'SERVICOS', 'BALCAO');"
            "INSERT INTO documento (Cod_Documento, Documento) VALUES (1, 'BOLETO'), (2, 'CHEQUE');"));
        // id, due, receipt, issue, company, origin, cash, category, document, state, amount,
        // cheque, order, doc no., note, seller, card
        linha(1, "2026-03-01", "", "2026-02-01", 1, 3, 1, 1, 1, 1, 100, 0, "P1", "N1", "", "ZE", "");
        // The one row with a cheque, a card, a receipt date and the COFRE account, so the cases on
        // those fields expect exactly this id.
        linha(2, "2026-03-05", "2026-03-06", "2026-02-05", 2, 3, 2, 2, 2, 3, 50.5, -1, "P2", "N2", "pago 50%", "ANA", "VISA");
        // Due with a time of day. As text this sorts after plain 2026-03-05, so an upper limit
        // compared directly with the day would lose the row.
        linha(3, "2026-03-05 14:30:00", "", "2026-02-10", 1, 4, 1, 3, 1, 1, 20, 0, "P3", "N3", "", "ANA", "");
        // State 5 is the cancelled one. Its 999 would stand out in a total if the row slipped into
        // a list that leaves cancelled accounts out.
        linha(4, "2026-04-01", "", "2026-03-01", 2, 3, 1, 1, 1, 5, 999, 0, "P4", "N4", "cancelada", "ZE", "");
        // No amount at all: the row must still be listed, and count 0 in the totals.
        linha(5, "2026-02-20", "", "2026-01-20", 1, 3, 1, 1, 1, 1, QVariant(), 0, "P5", "N5", "", "ZZ", "");
        // Its cash account is missing: listed only among the open accounts.
        linha(6, "2026-03-02", "", "2026-02-02", 1, 3, 9, 1, 1, 1, 7, 0, "P6", "N6", "", "ZE", "");
    }

    // Arguments follow the order of the column list in the INSERT below, except that the optional
    // texts pass through t first.
    void linha(int id, const char* venc, const char* receb, const char* emi, int comp, int orig, int caixa, int categ,
               int doc, int status, const QVariant& valor, int cheque, const char* pedido, const char* ndoc,
               const char* obs, const char* vendedor, const char* cartao) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        // An empty text is stored as NULL, so "" for the receipt means not received and not a
        // receipt with an empty date.
        auto t = [](const char* s) { return *s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
        g().conexao.execute(
            QStringLiteral("INSERT INTO receber (id_receber, Vencimento, Recebimento, emissao, Cod_Comp, Cod_Origem, "
                           "Cod_Caixa, Cod_Categ, Documento, Cod_Status, Valor, Cheque, Pedido, NDoc, obs_conta, "
                           "VENDEDOR_VENDA, CARTAO_REC) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {id, t(venc), t(receb), t(emi), comp, orig, caixa, categ, doc, status, valor, cheque, t(pedido), t(ndoc),
             t(obs), t(vendedor), t(cartao)});
    }

    // The ids the query lists, in its order, and the list's totals.
    std::pair<QList<int>, TotaisLista> roda(const QString& sql, const db::Params& p) {
        // The loop leaves the recordset past its last row before totais_lista gets it, so the
        // totals must not depend on where the cursor stands.
        db::Recordset rs = g().conexao.open(sql, p);
        QList<int> ids;
        for (; !rs.Eof(); rs.MoveNext()) ids << int(rs.integer(QStringLiteral("id_receber")));
        const TotaisLista t = totais_lista(rs);
        return {ids, t};
    }
};

TEST_F(FiltroContasTest, FilterConditionsOrdersAndTotals) {
    struct Caso {
        const char* nome;
        FiltroContas f;
        QList<int> ids;
        bool ativo;
        double total;
    };
    // Starts from a default filter and lets the case change just its own fields, so a result is
    // owed to those fields alone.
    auto f = [](auto&& muda) {
        FiltroContas x;
        muda(x);
        return x;
    };
    // With no condition the order is by due date: 5, 1, 2, 3, and the total 0 + 100 + 50.5 + 20 =
    // 170.5. Row 4 is cancelled and row 6 has no registered cash account. A half-filled range or a
    // chosen order leaves ativo false, while an origin that is not registered sets it and lists
    // nothing. By receipt, the rows without one come first: 3, 1 and 5, all of ALFA, fall in the
    // order of their sellers ANA, ZE, ZZ, and 2 follows.
    const QList<Caso> casos = {
        {"nothing: every state but cancelled, by due date", {}, {5, 1, 2, 3}, false, 170.5},
        {"company", f([](auto& x) { x.companhia = QStringLiteral("alfa"); }), {5, 1, 3}, true, 120},
        {"cash account", f([](auto& x) { x.caixa = QStringLiteral("COFRE"); }), {2}, true, 50.5},
        {"origin by code", f([](auto& x) { x.origem = QStringLiteral("OUTRA"); }), {3}, true, 20},
        {"origin not registered", f([](auto& x) { x.origem = QStringLiteral("NADA"); }), {}, true, 0},
        {"document", f([](auto& x) { x.documento = QStringLiteral("CHEQUE"); }), {2}, true, 50.5},
        {"category and subcategory",
         f([](auto& x) { x.categoria = QStringLiteral("VENDAS"); x.subcategoria = QStringLiteral("BALCAO"); }),
         {5, 1},
         true,
         100},
        {"order and document numbers", f([](auto& x) { x.pedido = QStringLiteral("P3"); x.ndoc = QStringLiteral("N3"); }),
         {3}, true, 20},
        {"status name lists cancelled ones", f([](auto& x) { x.status = QStringLiteral("CANCELADO"); }), {4}, true, 999},
        {"due range, a time of day on the last day counts",
         f([](auto& x) { x.vencimento_de = QDate(2026, 3, 1); x.vencimento_ate = QDate(2026, 3, 5); }),
         {1, 2, 3},
         true,
         170.5},
        {"same day both ends", f([](auto& x) { x.vencimento_de = x.vencimento_ate = QDate(2026, 3, 5); }), {2, 3}, true,
         70.5},
        {"half a range adds nothing", f([](auto& x) { x.vencimento_de = QDate(2026, 3, 5); }), {5, 1, 2, 3}, false,
         170.5},
        {"receipt range", f([](auto& x) { x.baixa_de = QDate(2026, 3, 6); x.baixa_ate = QDate(2026, 3, 6); }), {2}, true,
         50.5},
        {"issue range", f([](auto& x) { x.emissao_de = QDate(2026, 2, 1); x.emissao_ate = QDate(2026, 2, 9); }), {1, 2},
         true, 150.5},
        {"card", f([](auto& x) { x.cartao = QStringLiteral("VISA"); }), {2}, true, 50.5},
        {"cheque NÃO", f([](auto& x) { x.cheque = QStringLiteral("NÃO"); }), {5, 1, 3}, true, 120},
        {"cheque Não is any other text", f([](auto& x) { x.cheque = QStringLiteral("Não"); }), {2}, true, 50.5},
        {"seller", f([](auto& x) { x.vendedor = QStringLiteral("ANA"); }), {2, 3}, true, 70.5},
        {"typed text is a value, not SQL", f([](auto& x) { x.companhia = QStringLiteral("x' OR '1'='1"); }), {}, true, 0},
        {"by company", f([](auto& x) { x.ordem = OrdemContas::Companhias; }), {5, 1, 3, 2}, false, 170.5},
        {"by receipt, then company and seller", f([](auto& x) { x.ordem = OrdemContas::Baixa; }), {3, 1, 5, 2}, false, 170.5},
        {"by subcategory", f([](auto& x) { x.ordem = OrdemContas::SubCategoria; }), {5, 1, 3, 2}, false, 170.5},
        {"by origin key", f([](auto& x) { x.ordem = OrdemContas::Origem; }), {5, 1, 2, 3}, false, 170.5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The builder only returns SQL, parameters and the mark; nothing is read until roda opens
        // it. That is why ativo can be checked before the query runs.
        const ConsultaFiltrada q = filtra_contas(TipoConta::Receber, k.f);
        EXPECT_EQ(q.ativo, k.ativo);
        const auto [ids, t] = roda(q.sql, q.params);
        EXPECT_EQ(ids, k.ids);
        // The count comes from the totals and the ids from walking the rows, so the two must
        // agree.
        EXPECT_EQ(t.quantidade, k.ids.size());
        EXPECT_DOUBLE_EQ(t.total, k.total);
    }
}

TEST_F(FiltroContasTest, SearchTermsAndTheirRows) {
    struct Caso {
        const char* texto;
        QStringList termos;
        QList<int> ids;
    };
    // Every term has to match somewhere in the row. At most four places between commas are used,
    // empty ones included: in "a,,,,zzz" the zzz stands fifth and is dropped, as it is after four
    // filled terms, otherwise neither search would find anything. "5" finds row 2 and row 5 but
    // not row 3, whose only 5 is in its due date. Row 3 precedes row 2 in the latest-first order
    // because of its time of day.
    const QList<Caso> casos = {
        {"beta", {QStringLiteral("beta")}, {4, 2}},                          // any state, latest first
        {"alfa, balcao", {QStringLiteral("alfa"), QStringLiteral("balcao")}, {3, 1, 5}},
        {" cancel ", {QStringLiteral("cancel")}, {4}},                       // the state's name
        {"a,,b", {QStringLiteral("a"), QStringLiteral("b")}, {4, 3, 2, 1, 5}},
        {"p1,n1,vendas,boleto,zzz", {QStringLiteral("p1"), QStringLiteral("n1"), QStringLiteral("vendas"),
                                     QStringLiteral("boleto")}, {1}},
        {"a,,,,zzz", {QStringLiteral("a")}, {4, 3, 2, 1, 5}},
        {"50%", {QStringLiteral("50%")}, {2}},                               // "%" as typed
        {"5", {QStringLiteral("5")}, {2, 5}},                               // one character
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        const QStringList termos = termos_busca(QString::fromUtf8(k.texto));
        EXPECT_EQ(termos, k.termos);
        // The terms go in as they were split, so the rows check the two functions working
        // together.
        const ConsultaContas q = busca_contas(TipoConta::Receber, termos);
        EXPECT_EQ(roda(q.sql, q.params).first, k.ids);
    }
}

TEST_F(FiltroContasTest, OpenListAndOneCompanysOpenAccounts) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: OpenListAndOneCompanysOpenAccounts");
    // Keeps states other than the open one out: row 2 is settled and row 4 cancelled. The rest
    // come by due date, with row 6 between 1 and 3.
    const ConsultaContas abertas = lista_contas_abertas(TipoConta::Receber);
    const auto [ids, t] = roda(abertas.sql, abertas.params);
    // Every open account, the one whose cash account is missing with an
    // empty cell.
    EXPECT_EQ(ids, (QList<int>{5, 1, 6, 3}));
    EXPECT_DOUBLE_EQ(t.total, 127);   // a null amount counts 0
    // Opened again because roda keeps its recordset to itself, and here single cells are needed.
    db::Recordset sem_caixa = g().conexao.open(abertas.sql, abertas.params);
    // Find moves the cursor to account 6; the reads below take their values from that current row.
    ASSERT_TRUE(sem_caixa.Find(QStringLiteral("id_receber"), 6, db::Recordset::Equal, true));
    // Empty, not absent: the missing cash account costs the row its one cell, and the company code
    // is still there.
    EXPECT_TRUE(sem_caixa.value(QStringLiteral("CAIXA")).isNull());
    EXPECT_EQ(sem_caixa.text(QStringLiteral("Codigo")), QStringLiteral("ALFA"));
    // The same count and sum as the list, obtained without opening it. The result is optional, so
    // it is checked before being dereferenced.
    const std::optional<TotaisLista> mantido = totais_contas_abertas(g().conexao, TipoConta::Receber);
    ASSERT_TRUE(mantido.has_value());
    EXPECT_EQ(mantido->quantidade, 4);
    EXPECT_DOUBLE_EQ(mantido->total, 127);

    // Unlike the full open list, this one leaves out row 6, which is ALFA's and open but has no
    // registered cash account.
    const ConsultaContas alfa = contas_abertas_companhia(TipoConta::Receber, QStringLiteral("ALFA"));
    EXPECT_EQ(roda(alfa.sql, alfa.params).first, (QList<int>{5, 1, 3}));
    // BETA has accounts, but one is settled and the other cancelled. The totals of an empty list
    // must come out as 0.
    const ConsultaContas beta = contas_abertas_companhia(TipoConta::Receber, QStringLiteral("BETA"));
    const auto [nenhuma, zero] = roda(beta.sql, beta.params);
    EXPECT_TRUE(nenhuma.isEmpty());
    EXPECT_EQ(zero.quantidade, 0);
    EXPECT_DOUBLE_EQ(zero.total, 0);
}

TEST_F(FiltroContasTest, PayablesUseTheirOwnColumns) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PayablesUseTheirOwnColumns");
    // Payable 1 is paid, with a card; payable 2 is unpaid, with neither payment date nor card.
    // Each of the two queries below should find a different one.
    g().conexao.execute(
        QStringLiteral("INSERT INTO pagar (id_pagar, Vencimento, pagamento, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ, "
                       "Documento, Cod_Status, Valor, Cartao) VALUES (1, '2026-03-01', '2026-03-02', 1, 3, 1, 1, 1, 4, 10, "
                       "'VISA'), (2, '2026-03-03', NULL, 2, 4, 1, 1, 1, 2, 20, NULL)"));
    FiltroContas f;
    // One field of the filter serves both kinds of account: for payables the range is applied to
    // pagamento, where receivables use Recebimento.
    f.baixa_de = f.baixa_ate = QDate(2026, 3, 2);
    f.cartao = QStringLiteral("VISA");
    // Must add no condition: applied as a real one, this text would match no seller and payable 1
    // would vanish from the result.
    f.vendedor = QStringLiteral("ignored for payables");
    const ConsultaFiltrada q = filtra_contas(TipoConta::Pagar, f);
    db::Recordset rs = g().conexao.open(q.sql, q.params);
    // Asserted before the read below, which needs a current row.
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.integer(QStringLiteral("id_pagar")), 1);
    const ConsultaContas abertas = lista_contas_abertas(TipoConta::Pagar);
    db::Recordset ab = g().conexao.open(abertas.sql, abertas.params);
    // Only payable 2, in state 2, is open; the paid one is in state 4.
    ASSERT_EQ(ab.RecordCount(), 1);
    EXPECT_EQ(ab.integer(QStringLiteral("id_pagar")), 2);
}

} // namespace
