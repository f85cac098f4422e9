// The pending quotation lines' count, kept by the lines' triggers: after the
// owner's rejection, cancellations, conversion, import and deletion, another
// workstation's plain statements (a state's case changed, accents, a line
// with no state) and a failure rolled back, it equals the rows of the
// window's opening list.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "orcamento_fixture.h"
#include "platform/db/recordset.h"
#include "quotations/regras/conversao_pedido.h"
#include "quotations/regras/orcamento.h"
#include "support/sqlite3_padrao.h"

using namespace orv;
using namespace orv::quotations;

namespace {

// Compares a stored count with a fresh listing after each kind of write. The count is maintained
// by database triggers, so it has to hold for writes made through the application's functions and
// for plain SQL alike.
class LinhasPendentesOrcamento : public test::OrcamentoTest {
protected:
    void SetUp() override {
        OrcamentoTest::SetUp();
        const db::EscopoDeTeste escopo("fixture: quatro orçamentos, linhas de cada estado");
        // The keys are fixed because the cases below address lines by number. Rows 1, 2, 3, 5 and
        // 9 are pending in various letter cases, which makes the opening count 5; the Null state
        // of row 8 does not count.
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO ORCAMENTO (ID_ORCAMENTO, ORCAMENTO, COMPANHIA, PRODUTO, QTDE, STATUS) VALUES"
            " (1, 10, 'CLI', 'P1', 2, 'PENDENTE'), (2, 10, 'CLI', 'P2', 3, 'pendente'),"
            " (3, 11, 'CLI', 'P1', 4, 'PENDENTE'), (4, 11, 'CLI', 'P2', 1, 'CONFIRMADO'),"
            " (5, 12, 'CLI', 'P1', 1, 'PENDENTE'), (6, 12, 'CLI', 'P1', 1, 'NÃO APROVADO'),"
            " (7, 13, 'CLI', 'P1', 1, 'CANCELADO'), (8, 13, 'CLI', 'P1', 1, NULL),"
            " (9, 14, 'CLI', 'P2', 1, 'Pendente');"));
    }

    // The expected number is not written down: it is the row count of the query behind the
    // window's list, run at that moment. That way a change to the list's criteria that the
    // triggers do not follow shows up as a mismatch.
    static void confere() {
        const db::Connection& c = g().conexao;
        const ConsultaOrcamentos q = consulta_pendentes();
        const int listadas = int(c.open(q.sql, q.params).RecordCount());
        // The count lives in a table that must hold exactly one row. A second row would make the
        // value read from it ambiguous.
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT COUNT(*) FROM orcamento_pendentes")).toInt(), 1);
        EXPECT_EQ(linhas_pendentes(c), std::optional<int>(listadas));
    }
};

TEST_F(LinhasPendentesOrcamento, AsAcoesDoDonoEDeOutraEstacaoEAsFalhasMantemAContagem) {
    db::Connection& c = g().conexao;
    confere();
    EXPECT_EQ(linhas_pendentes(c), std::optional<int>(5));
    struct Caso {
        const char* nome;
        std::function<void()> faz;
    };
    // The cases share one database and run in this order, each starting from what the previous one
    // left. The pending lines go 5, 4 after the rejection, 3 after the item is cancelled, 3 again
    // on the repeat, 2 after quotation 11 and 1 after the conversion. Moving a case changes the
    // counts expected inside later ones.
    const std::vector<Caso> casos = {
        {"rejeição", [&] { EXPECT_EQ(rejeita_orcamento(c, QStringLiteral("12"), QStringLiteral("caro")), 1); }},
        {"cancelamento da linha", [&] { EXPECT_EQ(cancela_item(c, 2), CancelamentoItem::Cancelado); }},
        {"linha já cancelada", [&] { EXPECT_EQ(cancela_item(c, 2), CancelamentoItem::JaCancelado); }},
        {"cancelamento do orçamento", [&] { EXPECT_EQ(cancela_orcamento(c, QStringLiteral("11")), 2); }},
        {"conversão em pedido", [&] {
             PedidoDoOrcamento p;
             p.orcamento = QStringLiteral("10");
             p.venda = 41;
             p.data = QDate(2026, 4, 2);
             p.usuario = QStringLiteral("SUPERVISOR");
             p.hora = QTime(9, 30);
             // Quotation 10 began with two pending lines, but the second was cancelled by an
             // earlier case, so a single line is left to confirm.
             EXPECT_EQ(converte_em_pedido(c, p).confirmadas, 1);
         }},
        {"linha importada", [&] {
             importa_linha_orcamento(c, {{QStringLiteral("ORCAMENTO"), 20}, {QStringLiteral("STATUS"), QStringLiteral("PENDENTE")}});
         }},
        {"exclusão das canceladas", [&] {
             db::Transaction t(c);
             // By now rows 2, 3, 4 and 7 are cancelled. The caller opens and commits the
             // transaction around this deletion.
             EXPECT_GE(exclui_orcamentos_cancelados(c), 3);
             t.commit();
         }},
        // Another workstation's own connection, the triggers in the file; an
        // accent or a letter's case changed in the state.
        {"outra estação", [&] {
             test::ConexaoCrua fora(g().caminho_banco, false);
             // The order of statements matters: quotation 32 is confirmed before the remaining
             // Null states become pending, so only 31 and the fixture's row 8 are picked up there.
             // Lowering the case of the states and changing a quantity must leave the count as it
             // was.
             fora.executa(QStringLiteral(
                 "INSERT INTO ORCAMENTO (ORCAMENTO, STATUS) VALUES (30, 'PENDENTE'), (30, 'pEndente'), (31, NULL),"
                 " (32, NULL), (33, 'NÃO APROVADO');"
                 "UPDATE ORCAMENTO SET STATUS = 'não aprovado' WHERE ORCAMENTO = 33;"
                 "UPDATE ORCAMENTO SET STATUS = 'CONFIRMADO' WHERE ORCAMENTO = 32;"
                 "UPDATE ORCAMENTO SET STATUS = 'PENDENTE' WHERE STATUS IS NULL;"
                 "UPDATE ORCAMENTO SET STATUS = 'CANCELADO' WHERE ORCAMENTO = 30 AND STATUS = 'pEndente';"
                 "UPDATE ORCAMENTO SET STATUS = lower(STATUS);"
                 "UPDATE ORCAMENTO SET QTDE = 7 WHERE ORCAMENTO = 30;"));
         }},
        {"outra estação apaga", [&] {
             test::ConexaoCrua(g().caminho_banco, false).executa(QStringLiteral("DELETE FROM ORCAMENTO WHERE ORCAMENTO = 30"));
         }},
        // A statement failing on its second line, and a transaction rolled
        // back: what the triggers wrote goes back with them.
        {"falhas desfeitas", [&] {
             const db::EscopoDeTeste escopo("gravações que falham");
             const qint64 primeira = c.scalar(QStringLiteral("SELECT MIN(ID_ORCAMENTO) FROM ORCAMENTO")).toLongLong();
             // Matched lines are given a key that is already in use, which breaks its uniqueness
             // and makes the whole statement fail.
             EXPECT_THROW(c.execute(QStringLiteral("UPDATE ORCAMENTO SET STATUS = 'CANCELADO', ID_ORCAMENTO = ? "
                                                   "WHERE STATUS = 'PENDENTE'"),
                                    {primeira}),
                          db::Error);
             // This transaction is not committed, so leaving the scope undoes the insertion of
             // quotation 40 and the deletion of the other pending lines. confere then runs on the
             // restored rows.
             db::Transaction t(c);
             c.execute(QStringLiteral("INSERT INTO ORCAMENTO (ORCAMENTO, STATUS) VALUES (40, 'PENDENTE')"));
             c.execute(QStringLiteral("DELETE FROM ORCAMENTO WHERE STATUS = 'PENDENTE' AND ORCAMENTO <> 40"));
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.faz();
        confere();
    }
    // Guards against an empty agreement: if the cases had removed the last pending line, a count
    // stuck at 0 would pass as well.
    EXPECT_GT(linhas_pendentes(c).value_or(0), 0);
}

} // namespace
