// The quotation lines' owner: the filter, the report query, rejection and
// cancellation, the lists of the panels and the user's work table.
#include <gtest/gtest.h>
#include "core/regras/tabelas_usuario.h"
#include "orcamento_fixture.h"
#include "platform/db/recordset.h"
#include "quotations/regras/orcamento.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::quotations;

namespace {

// Adds a reader that turns a query into the list of keys it returns. Comparing those lists checks
// which lines were selected and their order in one step.
class Orcamento : public test::OrcamentoTest {
protected:
    // The keys a query lists, in its order.
    QList<qint64> chaves(const ConsultaOrcamentos& q) {
        QList<qint64> r;
        db::Recordset rs = g().conexao.open(q.sql, q.params);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.integer(QStringLiteral("ID_ORCAMENTO"));
        return r;
    }
};

TEST_F(Orcamento, FilterCriteria) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FilterCriteria");
    db::Connection& c = g().conexao;
    // The four lines are created in the order the list sorts them, by quotation and then product,
    // so the expected lists below read a, b, d, e.
    const qint64 a = linha(QStringLiteral("7"), QStringLiteral("PENDENTE"), QStringLiteral("P1"));
    const qint64 b = linha(QStringLiteral("7"), QStringLiteral("NÃO APROVADO"), QStringLiteral("P2"));
    const qint64 d = linha(QStringLiteral("8"), QStringLiteral("CANCELADO"), QStringLiteral("P1"), 1,
                           QStringLiteral("ORI"));
    // Lines a and b are dated on the first and last day of March, the edges of the inclusive
    // range. Lines d and e keep the fixture's 10 March, so they are the ones left when the range
    // shrinks to 2 to 30 March.
    c.execute(QStringLiteral("UPDATE ORCAMENTO SET nf = 5, data = ? WHERE ID_ORCAMENTO = ?"), {QDate(2026, 3, 1), a});
    c.execute(QStringLiteral("UPDATE ORCAMENTO SET nf = 9, data = ? WHERE ID_ORCAMENTO = ?"), {QDate(2026, 3, 31), b});
    c.execute(QStringLiteral("UPDATE ORCAMENTO SET nf = 10, origem_orcamento = 'ORI' WHERE ID_ORCAMENTO = ?"), {d});
    // This state is stored without accents and in mixed case, so that one search has to find both
    // spellings.
    const qint64 e = linha(QStringLiteral("9"), QStringLiteral("Nao Aprovado"), QStringLiteral("P3"));   // stored plain

    // ativo tells whether a criterion took effect, not whether a box was filled in. A range with
    // only its upper end typed is ignored and leaves it false.
    struct Caso {
        const char* nome;
        FiltroOrcamentos f;
        QList<qint64> esperado;
        bool ativo;
    };
    // Builds a filter from a small function that sets only the fields under test, so a row shows
    // nothing but its own criteria.
    const auto F = [](auto preenche) { FiltroOrcamentos f; preenche(f); return f; };
    const Caso casos[] = {
        {"nothing: every line of every state", {}, {a, b, d, e}, false},
        {"dates inclusive", F([](auto& f) { f.data_de = "01/03/2026"; f.data_ate = "31/03/2026"; }), {a, b, d, e}, true},
        {"dates narrow", F([](auto& f) { f.data_de = "02/03/2026"; f.data_ate = "30/03/2026"; }), {d, e}, true},
        {"one date alone is ignored", F([](auto& f) { f.data_ate = "02/03/2026"; f.data_de = "__/__/____"; }),
         {a, b, d, e}, false},
        {"nf alone is equality", F([](auto& f) { f.nf_de = "5"; }), {a}, true},
        {"nf range inclusive", F([](auto& f) { f.nf_de = "5"; f.nf_ate = "9"; }), {a, b}, true},
        {"nf until alone is ignored", F([](auto& f) { f.nf_ate = "9"; }), {a, b, d, e}, false},
        {"line keys", F([&](auto& f) { f.id_de = QString::number(b); f.id_ate = QString::number(d); }), {b, d}, true},
        {"state in any case, accents as stored", F([](auto& f) { f.status = "não aprovado"; }), {b, e}, true},
        {"state without its accents", F([](auto& f) { f.status = "nao aprovado"; }), {b, e}, true},
        {"state with accents it does not have", F([](auto& f) { f.status = "CÂNCELADO"; }), {d}, true},
        {"pendente finds PENDENTE", F([](auto& f) { f.status = "Pendente"; }), {a}, true},
        {"number, customer and state together",
         F([](auto& f) { f.orcamento = "7"; f.companhia = "cli"; f.status = "PENDENTE"; }), {a}, true},
        {"origin, product, description", F([](auto& f) { f.origem = "ORI"; f.produto = "P1"; }), {d}, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const ConsultaOrcamentos q = filtra_orcamentos(k.f);
        // The comparison covers order too, so a change to the list's sorting fails here even if
        // the same lines are found.
        EXPECT_EQ(chaves(q), k.esperado);
        EXPECT_EQ(q.filtro_ativo, k.ativo);
    }
    FiltroOrcamentos tres;
    tres.orcamento = "7"; tres.companhia = "CLI"; tres.status = "PENDENTE";
    // The typed values must reach the query as bound parameters and not as part of its text. The
    // check also fixes the order of the criteria and the sorting that goes with them.
    EXPECT_TRUE(filtra_orcamentos(tres).sql.contains(
        QStringLiteral(" where ORCAMENTO = ? AND COMPANHIA = ? AND STATUS in (?) order by orcamento, produto")));
}

TEST(EstadoOrcamento, StateWordsIgnoreCaseAndAccents) {
    // Whole words are compared: a trailing space makes two states differ, and APROVADO does not
    // match NÃO APROVADO although it is contained in it.
    const std::tuple<const char*, const char*, bool> casos[] = {
        {"NÃO APROVADO", "nao aprovado", true}, {"NAO APROVADO", "Não Aprovado", true},
        {"pendente", "PENDENTE", true},         {"cancelado", "CANCELADO", true},
        {"PENDENTE ", "PENDENTE", false},       {"APROVADO", "NÃO APROVADO", false},
    };
    for (const auto& [a, b, igual] : casos)
        EXPECT_EQ(mesmo_estado(QString::fromUtf8(a), QString::fromUtf8(b)), igual) << a << " / " << b;
}

TEST_F(Orcamento, FilterRefusesBadDatesAndNumbers) {
    const auto F = [](auto preenche) { FiltroOrcamentos f; preenche(f); return f; };
    // One bad value is enough to refuse a filter, even when the other end of the range is valid.
    // An untouched date mask counts as empty in the test above, whereas 31/02 and 99/99 are typed
    // dates that do not exist.
    const FiltroOrcamentos ruins[] = {
        F([](auto& f) { f.data_de = "31/02/2026"; f.data_ate = "01/03/2026"; }),
        F([](auto& f) { f.data_de = "01/03/2026"; f.data_ate = "99/99/9999"; }),
        F([](auto& f) { f.nf_de = "12a"; }),
        F([](auto& f) { f.id_de = "1"; f.id_ate = "abc"; }),
    };
    // The function takes no connection, so the refusal happens while the query is being built and
    // before anything is read.
    for (const auto& f : ruins) EXPECT_THROW(filtra_orcamentos(f), FiltroInvalido);
}

TEST_F(Orcamento, PrintQueryHoldsExactlyTheListedLinesInTheListsOrder) {
    // P2 is inserted before P1, so sorting by product gives b, a while sorting by key would give
    // a, b. The two orders have to differ for this test to prove anything.
    const qint64 a = linha(QStringLiteral("3"), QStringLiteral("PENDENTE"), QStringLiteral("P2"));
    const qint64 b = linha(QStringLiteral("3"), QStringLiteral("PENDENTE"), QStringLiteral("P1"));
    linha(QStringLiteral("4"), QStringLiteral("PENDENTE"), QStringLiteral("P1"));
    const ConsultaOrcamentos lista = consulta_numero(QStringLiteral("3"));
    EXPECT_EQ(chaves(lista), (QList<qint64>{b, a}));
    EXPECT_EQ(clausula_ordem(lista.sql), QStringLiteral("order by PRODUTO"));
    // The report is built from the keys on screen plus the sorting clause cut out of the list's
    // own SQL, so it cannot drift from what the user sees. Quotation 4 stays out because its key
    // is not passed.
    EXPECT_EQ(chaves(consulta_impressao(chaves(lista), clausula_ordem(lista.sql))), (QList<qint64>{b, a}));
    // A query with no sorting yields an empty clause, which the report query accepts.
    EXPECT_EQ(clausula_ordem(QStringLiteral("select * from ORCAMENTO")), QString());
    // An empty list of keys must give an empty report, not one with the criterion dropped and
    // every line printed.
    EXPECT_TRUE(chaves(consulta_impressao({}, {})).isEmpty());
    // The report carries the customer's columns too.
    db::Recordset rs = g().conexao.open(consulta_impressao({a}, {}).sql, consulta_impressao({a}, {}).params);
    EXPECT_EQ(rs.text(QStringLiteral("Razao")), QStringLiteral("Cliente"));
}

TEST_F(Orcamento, RejectTouchesOnlyPendingLinesAndOffersTheReason) {
    const qint64 a = linha(QStringLiteral("5"), QStringLiteral("PENDENTE"), QStringLiteral("P1"));
    // Line b shares the number but is confirmed, and line o is pending under another number.
    // Together they show that a rejection needs both the number and the state to match.
    const qint64 b = linha(QStringLiteral("5"), QStringLiteral("confirmado"), QStringLiteral("P2"));
    const qint64 o = linha(QStringLiteral("6"), QStringLiteral("pendente"), QStringLiteral("P2"));
    EXPECT_EQ(rejeita_orcamento(g().conexao, QStringLiteral("5"), QStringLiteral("Preço alto")), 1);
    EXPECT_EQ(status(a), QStringLiteral("NÃO APROVADO"));
    EXPECT_EQ(status(b), QStringLiteral("confirmado"));
    EXPECT_EQ(status(o), QStringLiteral("pendente"));
    // Nothing is pending any more, so the answer is 0 and the reason given, 'outro', is not kept:
    // the last check finds only the first one.
    EXPECT_EQ(rejeita_orcamento(g().conexao, QStringLiteral("5"), QStringLiteral("outro")), 0);
    // A rejection without a reason is accepted and adds no blank entry to the reasons offered. The
    // lower-case state is matched here as well.
    EXPECT_EQ(rejeita_orcamento(g().conexao, QStringLiteral("6"), QString()), 1);
    EXPECT_EQ(motivos_rejeicao(g().conexao), QStringList{QStringLiteral("Preço alto")});
}

TEST_F(Orcamento, CancelItemAndWholeQuotation) {
    const qint64 a = linha(QStringLiteral("5"), QStringLiteral("PENDENTE"), QStringLiteral("P1"));
    const qint64 b = linha(QStringLiteral("5"), QStringLiteral("CONFIRMADO"), QStringLiteral("P2"));
    const qint64 d = linha(QStringLiteral("5"), QStringLiteral("NÃO APROVADO"), QStringLiteral("P2"));
    EXPECT_EQ(cancela_item(g().conexao, a), CancelamentoItem::Cancelado);
    EXPECT_EQ(status(a), QStringLiteral("CANCELADO"));
    EXPECT_EQ(status(b), QStringLiteral("CONFIRMADO"));
    // A second cancellation is told apart from a key that does not exist, so the caller can give
    // the user the right message.
    EXPECT_EQ(cancela_item(g().conexao, a), CancelamentoItem::JaCancelado);
    EXPECT_EQ(cancela_item(g().conexao, 9999), CancelamentoItem::NaoEncontrado);
    // The answer counts the quotation's three lines, including the one cancelled just above.
    // Confirmed and rejected lines are cancelled too, unlike in a rejection, which touches pending
    // lines alone.
    EXPECT_EQ(cancela_orcamento(g().conexao, QStringLiteral("5")), 3);
    EXPECT_EQ(status(b), QStringLiteral("CANCELADO"));
    EXPECT_EQ(status(d), QStringLiteral("CANCELADO"));
    EXPECT_FALSE(g().conexao.inTransaction());
}

TEST_F(Orcamento, PendingNumbersHighestFirst) {
    linha(QStringLiteral("3"), QStringLiteral("PENDENTE"), QStringLiteral("P1"));
    linha(QStringLiteral("3"), QStringLiteral("Pendente"), QStringLiteral("P2"));
    linha(QStringLiteral("12"), QStringLiteral("PENDENTE"), QStringLiteral("P1"));
    linha(QStringLiteral("20"), QStringLiteral("CANCELADO"), QStringLiteral("P1"));
    // Numbers are compared as numbers: as text, 3 would come before 12 in descending order.
    // Quotation 3 has two pending lines yet appears once, and the cancelled 20 is left out.
    EXPECT_EQ(numeros_pendentes(g().conexao), (QStringList{QStringLiteral("12"), QStringLiteral("3")}));
}

TEST_F(Orcamento, UserWorkTableHasTheQuotationColumns) {
    // The work table belongs to one user and carries that user's name as a prefix.
    const QString tabela = g().usuario_atual + QStringLiteral("_ORCAMENTO");
    ASSERT_TRUE(g().conexao.tableExists(tabela));
    QStringList nomes;
    // cid is the column's position, so the names come back in the order in which the table defines
    // them.
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tabela});
    // Upper-casing makes the comparison ignore the spelling of the names, while a missing, extra
    // or moved column still fails.
    for (; !rs.Eof(); rs.MoveNext()) nomes << rs.text(QStringLiteral("name")).toUpper();
    const QStringList esperado = QStringLiteral(
        "ID_ORCAMENTO ORCAMENTO DATA COMPANHIA ORIGEM PRODUTO DESCRICAO OBSERVACAO QTDE PRECO VALOR VALOR_C_IPI ISS "
        "ISS_VALOR IPI IPI_VALOR ICMS ICMS_VALOR STATUS USUARIO DATA_USU HORA_USU FAMILIA SUBFAMILIA UNIDADE PESOB "
        "PESOL DATA_ENTREGA VALORCOMDESCONTO VALORCOMIPIDESCONTO PRECODESCONTO TIPO PESOPECAS").split(QLatin1Char(' '));
    EXPECT_EQ(nomes, esperado);
}

} // namespace
