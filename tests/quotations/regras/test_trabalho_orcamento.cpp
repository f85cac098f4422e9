// The quotation being written: lines in the user's work table, the margin
// over every row, a stored quotation loaded for a change or a copy, the
// confirmation (all or nothing), the number reservation against another
// workstation and the customer lookups with the 15-day overdue rule.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "platform/db/pesquisa.h"
#include "platform/db/recordset.h"
#include "quotations/regras/orcamento_fixture.h"
#include "quotations/regras/trabalho_orcamento.h"
#include "registers/regras/companhias.h"
#include "settings/regras/preferencias.h"
#include "support/sqlite3_padrao.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::quotations;

namespace {

// Serves both as the owner of the work table and as the user stamped on the lines, so the helpers
// and the tests reach the same table.
const QString kUsu = QStringLiteral("SUPERVISOR");

// Supplies the two halves of a quotation being written: item adds lines to the work table and
// cabecalho builds the header that a confirmation joins to them. The remaining helpers count the
// work lines and list the stored keys, so a test can see whether lines were kept or replaced.
class TrabalhoOrcamentoTest : public test::OrcamentoTest {
protected:
    db::Connection& c() { return g().conexao; }
    // valor is quantity times price without IPI, and ipi is the percentage: 2 x 10 at 5 gives a
    // valor of 20, not 21. The function answers the new line's key in the work table.
    qint64 item(const QString& tipo, double qtde, double preco, double ipi, const QString& produto = QStringLiteral("P1")) {
        ItemOrcamento i;
        i.tipo = tipo;
        i.produto = produto;
        i.qtde = qtde;
        i.preco = preco;
        i.valor = qtde * preco;
        i.ipi = ipi;
        i.data = QDate(2026, 3, 5);
        i.usuario = kUsu;
        i.data_usu = QDate(2026, 3, 5);
        return inclui_item_orcamento(c(), kUsu, i);
    }
    int linhas_trabalho_n() {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela_orcamento_usuario(kUsu)).toInt();
    }
    // Margin, total, date and term are texts, as they would be typed, with a decimal comma. They
    // are fixed and do not depend on the lines in the table, so tests that read the stored totals
    // find 10 and 23.1 whatever was loaded.
    ConfirmacaoOrcamento cabecalho(const QString& numero) {
        ConfirmacaoOrcamento p;
        p.orcamento = numero;
        p.companhia = QStringLiteral("CLI");
        p.origem = QStringLiteral("ORI");
        p.vendedor = QStringLiteral("ANA");
        p.data = QStringLiteral("05/03/2026");
        p.margem = QStringLiteral("10,00000");
        p.total = QStringLiteral("23,10");
        p.prazo = QStringLiteral("30");
        p.usuario = kUsu;
        p.hoje = QDate(2026, 3, 6);
        return p;
    }
    // Replaced lines get new keys, so comparing these lists before and after a confirmation shows
    // which rows survived.
    QList<qint64> ids_orcamento(const QString& numero) {
        QList<qint64> r;
        db::Recordset rs = c().open(QStringLiteral("SELECT ID_ORCAMENTO FROM ORCAMENTO WHERE ORCAMENTO = ? ORDER BY 1"),
                                    {numero});
        for (; !rs.Eof(); rs.MoveNext()) r << rs.integer(QStringLiteral("ID_ORCAMENTO"));
        return r;
    }
};

TEST_F(TrabalhoOrcamentoTest, MargemGravadaEmCadaLinhaERecalculoIdempotente) {
    const qint64 a = item(QStringLiteral("P"), 2, 10, 5);
    item(QStringLiteral("S"), 1, 50, 0);
    // Before the margin the margined columns equal the typed ones.
    EXPECT_NEAR(c().scalar(QStringLiteral("SELECT VALORCOMIPIDESCONTO FROM ") + tabela_orcamento_usuario(kUsu) +
                           QStringLiteral(" WHERE ID_ORCAMENTO = ?"), {a}).toDouble(), 21, 1e-9);
    // The margin is applied to the typed price and not to the margined column. If the second run
    // built on the first, the price would go from 11 to 12.1 and the totals would differ.
    const TotaisOrcamento t1 = recalcula_trabalho(c(), kUsu, 10);
    const TotaisOrcamento t2 = recalcula_trabalho(c(), kUsu, 10);
    for (const TotaisOrcamento& t : {t1, t2}) {
        EXPECT_NEAR(t.produtos, 21, 1e-9);
        EXPECT_NEAR(t.servicos, 50, 1e-9);
        EXPECT_NEAR(t.subtotal, 71, 1e-9);
        EXPECT_NEAR(t.total, 23.1 + 55, 1e-9);
    }
    db::Recordset rs = c().open(QStringLiteral("SELECT * FROM ") + tabela_orcamento_usuario(kUsu) +
                                QStringLiteral(" WHERE ID_ORCAMENTO = ?"), {a});
    EXPECT_NEAR(rs.number(QStringLiteral("PRECODESCONTO")), 11, 1e-9);
    EXPECT_NEAR(rs.number(QStringLiteral("VALORCOMDESCONTO")), 22, 1e-9);
    EXPECT_NEAR(rs.number(QStringLiteral("VALORCOMIPIDESCONTO")), 23.1, 1e-9);
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(TrabalhoOrcamentoTest, AlteracaoCarregaSemCanceladaEConfirmacaoPreservaACancelada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AlteracaoCarregaSemCanceladaEConfirmacaoPreservaACancelada");
    const qint64 a = linha(QStringLiteral("17"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 4);
    const qint64 b = linha(QStringLiteral("17"), QStringLiteral("PENDENTE"), QStringLiteral("P2"), 1);
    // The cancelled line must neither be loaded for the change nor be removed when the change is
    // confirmed.
    const qint64 x = linha(QStringLiteral("17"), QStringLiteral("CANCELADO"), QStringLiteral("P2"), 9);
    // The stored total discount is what comes back as the margin of 5. The seller ZE differs from
    // the header's ANA, so the test can tell the loaded value from the confirmed one.
    c().execute(QStringLiteral("UPDATE ORCAMENTO SET VENDEDOR = 'ZE', DESCONTO_TOTAL = 5, prazo = NULL WHERE ORCAMENTO = 17"));
    c().execute(QStringLiteral("UPDATE PRODUTOS SET PESO_L = 1.5, PESO_B = 2 WHERE CODIGO = 'P1'"));
    item(QStringLiteral("P"), 1, 1, 0);   // an unfinished quotation left in the table

    const auto h = carrega_orcamento(c(), kUsu, QStringLiteral("17"), false, QDate(2026, 3, 6));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->linhas, 2);
    // Two rows and not three: loading replaced the unfinished line left in the table instead of
    // adding to it.
    EXPECT_EQ(linhas_trabalho_n(), 2);
    EXPECT_EQ(h->razao, QStringLiteral("Cliente"));
    EXPECT_EQ(h->vendedor, QStringLiteral("ZE"));   // a change keeps the line's seller
    EXPECT_EQ(h->margem, 5);
    // A change keeps the date stored in the quotation. The 6 March passed as today is used when
    // copying, as a later test shows.
    EXPECT_EQ(h->data, QDate(2026, 3, 10));

    ConfirmacaoOrcamento p = cabecalho(QStringLiteral("17"));
    // A copy is needed because h is const and the confirmation writes to the snapshot it is given.
    OrcamentoTomado tomado = h->tomado;
    EXPECT_EQ(confirma_alteracao(c(), kUsu, p, tomado), ResultadoConfirmacao::Gravado);
    const QList<qint64> agora = ids_orcamento(QStringLiteral("17"));
    // Two rewritten lines plus the cancelled one. Lines a and b are deleted and inserted again
    // under new keys, so a key kept from before the change no longer finds them.
    ASSERT_EQ(agora.size(), 3);
    EXPECT_TRUE(agora.contains(x));
    EXPECT_FALSE(agora.contains(a));
    EXPECT_FALSE(agora.contains(b));
    EXPECT_EQ(status(x), QStringLiteral("CANCELADO"));
    db::Recordset rs = c().open(QStringLiteral("SELECT * FROM ORCAMENTO WHERE ORCAMENTO = 17 AND PRODUTO = 'P1'"));
    EXPECT_EQ(rs.text(QStringLiteral("STATUS")), QStringLiteral("PENDENTE"));
    // The seller's name is looked up from the code in the header, ANA, which has replaced ZE.
    EXPECT_EQ(rs.text(QStringLiteral("NOMEVENDEDOR")), QStringLiteral("Ana"));
    // Line weight is the product's unit weight times the quantity: 4 x 1.5 = 6 net and 4 x 2 = 8
    // gross.
    EXPECT_NEAR(rs.number(QStringLiteral("pesol")), 6, 1e-9);
    EXPECT_NEAR(rs.number(QStringLiteral("pesob")), 8, 1e-9);
    // The header's margin of 10 replaces the 5 that was loaded, and the note total below it is the
    // header's 23,10 read as a number.
    EXPECT_NEAR(rs.number(QStringLiteral("DESCONTO_TOTAL")), 10, 1e-9);
    EXPECT_NEAR(rs.number(QStringLiteral("totalnota")), 23.1, 1e-9);
    EXPECT_EQ(rs.number(QStringLiteral("prazo")), 30);
}

// A change is confirmed only over the quotation as it was loaded: what
// another workstation did to it meanwhile (a raw connection of its own)
// refuses the confirmation once, saying what, and the next one replaces it.
TEST_F(TrabalhoOrcamentoTest, AlteracaoConfereOQueFoiCarregado) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: AlteracaoConfereOQueFoiCarregado");
    // One change made elsewhere and the report expected from it. Header columns and their stored
    // texts are listed in matching order, itens says whether the lines themselves differ, and
    // usuario is the name reported with the change.
    struct Caso {
        const char* outra;        // what the other workstation does to quotation 17
        QStringList cabecalho;    // header columns answered, with their stored text
        QStringList gravados;
        bool itens;
        const char* usuario;
    };
    // The third case changes a line without stamping a user, so the reported name is empty. The
    // last one touches nothing but the stamp, which does not count as a change and must not hold
    // up the confirmation.
    const Caso casos[] = {
        {"UPDATE ORCAMENTO SET observacao = 'urgente', prazo = 45, Usuario = 'BIA', Data_Usu = '2026-03-02', "
         "Hora_Usu = '09:00:00' WHERE ORCAMENTO = '17'",
         {QStringLiteral("observacao"), QStringLiteral("prazo")}, {QStringLiteral("urgente"), QStringLiteral("45")},
         false, "BIA"},
        {"UPDATE ORCAMENTO SET QTDE = 9, Usuario = 'BIA' WHERE PRODUTO = 'P2'", {}, {}, true, "BIA"},
        {"UPDATE ORCAMENTO SET STATUS = 'CANCELADO' WHERE PRODUTO = 'P2'", {}, {}, true, ""},
        {"INSERT INTO ORCAMENTO (ORCAMENTO, STATUS, PRODUTO, QTDE, Usuario) VALUES ('17', 'PENDENTE', 'P1', 1, 'CAIO')",
         {}, {}, true, "CAIO"},
        {"UPDATE ORCAMENTO SET Usuario = 'BIA', Hora_Usu = '10:00:00'", {}, {}, false, ""},   // the stamp alone
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.outra);
        // Rebuilds the quotation for each case, so neither the other workstation's edit nor the
        // previous confirmation carries over.
        c().execute(QStringLiteral("DELETE FROM ORCAMENTO"));
        linha(QStringLiteral("17"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 4);
        linha(QStringLiteral("17"), QStringLiteral("PENDENTE"), QStringLiteral("P2"), 1);
        std::optional<CabecalhoOrcamento> h = carrega_orcamento(c(), kUsu, QStringLiteral("17"), false, QDate(2026, 3, 6));
        ASSERT_TRUE(h);
        // The write must fall between loading and confirming. Before the load it would be part of
        // the snapshot and no difference would be found.
        test::ConexaoCrua(g().caminho_banco).executa(QString::fromUtf8(k.outra));
        // Taken after the outside write, so a line added by the other workstation is in the list
        // and has to be replaced as well.
        const QList<qint64> antes = ids_orcamento(QStringLiteral("17"));

        ConfirmacaoOrcamento p = cabecalho(QStringLiteral("17"));
        const bool muda = !k.cabecalho.isEmpty() || k.itens;
        if (muda) {
            // The refusal also fills in h->tomado.mudanca, which the checks below read. It renews
            // the snapshot too: the next call passes the same header and the same object, and goes
            // through.
            ASSERT_EQ(confirma_alteracao(c(), kUsu, p, h->tomado), ResultadoConfirmacao::AlteradoEmOutraEstacao);
            EXPECT_EQ(ids_orcamento(QStringLiteral("17")), antes) << "nothing replaced";
            QStringList colunas, gravados;
            for (const db::CampoEmConflito& m : h->tomado.mudanca.cabecalho) {
                colunas << m.coluna;
                gravados << m.gravado;
            }
            EXPECT_EQ(colunas, k.cabecalho);
            EXPECT_EQ(gravados, k.gravados);
            EXPECT_EQ(h->tomado.mudanca.itens, k.itens);
            EXPECT_EQ(h->tomado.mudanca.usuario, QString::fromLatin1(k.usuario));
            // The time is put together from the stored date and hour and shown in the day-first
            // format. It is checked only for the case that sets both.
            if (!k.cabecalho.isEmpty()) { EXPECT_EQ(h->tomado.mudanca.quando, QStringLiteral("02/03/2026 09:00:00")); }
        }
        // Then (or at once) the quotation is replaced by the work table.
        ASSERT_EQ(confirma_alteracao(c(), kUsu, p, h->tomado), ResultadoConfirmacao::Gravado);
        // Lines that were not cancelled must have left the table. The one cancelled by the other
        // workstation is exempt, since a confirmation preserves cancelled lines.
        for (const qint64 id : antes)
            if (status(id) != QStringLiteral("CANCELADO")) { EXPECT_FALSE(ids_orcamento(QStringLiteral("17")).contains(id)); }
    }
}

TEST_F(TrabalhoOrcamentoTest, CopiaDeixaOrigemIntactaEUsaHoje) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CopiaDeixaOrigemIntactaEUsaHoje");
    linha(QStringLiteral("17"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 4);
    // The stored line names no seller, so the one found after a copy must come from the customer's
    // record.
    c().execute(QStringLiteral("UPDATE companhia SET VENDEDOR_comp = 'ANA' WHERE Codigo = 'CLI'"));
    // The fourth argument asks for a copy instead of a change.
    const auto h = carrega_orcamento(c(), kUsu, QStringLiteral("17"), true, QDate(2026, 3, 6));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->vendedor, QStringLiteral("ANA"));   // the customer's own seller
    db::Recordset rs = c().open(QStringLiteral("SELECT * FROM ") + tabela_orcamento_usuario(kUsu));
    // Number and customer are blank in the copied line, which ties it to neither the old quotation
    // nor its customer; the confirmation takes both from the header.
    EXPECT_EQ(rs.text(QStringLiteral("ORCAMENTO")), QString());
    EXPECT_EQ(rs.text(QStringLiteral("COMPANHIA")), QString());
    EXPECT_EQ(rs.value(QStringLiteral("DATA")).toDate(), QDate(2026, 3, 6));
    // A copy is confirmed as a new quotation, with no snapshot to compare, because there are no
    // stored lines to replace. Quotation 17 keeps its single line and 42 gains one.
    EXPECT_EQ(confirma_orcamento(c(), kUsu, cabecalho(QStringLiteral("42"))), ResultadoConfirmacao::Gravado);
    EXPECT_EQ(ids_orcamento(QStringLiteral("17")).size(), 1);
    EXPECT_EQ(ids_orcamento(QStringLiteral("42")).size(), 1);
    // Only cancelled lines: nothing to load, the work table untouched.
    linha(QStringLiteral("18"), QStringLiteral("CANCELADO"), QStringLiteral("P1"));
    EXPECT_FALSE(carrega_orcamento(c(), kUsu, QStringLiteral("18"), true, QDate(2026, 3, 6)));
    // The row is still the copy of quotation 17: confirming 42 did not empty the work table, and
    // the load that found nothing did not clear it either.
    EXPECT_EQ(linhas_trabalho_n(), 1);
}

TEST_F(TrabalhoOrcamentoTest, ConfirmacaoQueFalhaMantemLinhasAntigas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ConfirmacaoQueFalhaMantemLinhasAntigas");
    const qint64 a = linha(QStringLiteral("17"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 4);
    std::optional<CabecalhoOrcamento> h = carrega_orcamento(c(), kUsu, QStringLiteral("17"), false, QDate(2026, 3, 6));
    ASSERT_TRUE(h);
    // Refuses every insertion into ORCAMENTO, so the replacement breaks while writing the new
    // lines.
    c().execute(QStringLiteral("CREATE TRIGGER falha_orc BEFORE INSERT ON ORCAMENTO "
                               "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    const ConfirmacaoOrcamento p = cabecalho(QStringLiteral("17"));
    EXPECT_THROW(confirma_alteracao(c(), kUsu, p, h->tomado), db::Error);
    // The same key a is still there, which shows that the old row was restored by the rollback and
    // not written anew. The work line survives as well, so the user can try again.
    EXPECT_EQ(ids_orcamento(QStringLiteral("17")), QList<qint64>{a});
    EXPECT_EQ(linhas_trabalho_n(), 1);
    EXPECT_FALSE(c().inTransaction());

    // A quotation converted meanwhile by another workstation is not replaced.
    c().execute(QStringLiteral("DROP TRIGGER falha_orc"));
    c().execute(QStringLiteral("UPDATE ORCAMENTO SET STATUS = 'CONFIRMADO' WHERE ID_ORCAMENTO = ?"), {a});
    // A quotation that is no longer pending has its own answer, distinct from one altered
    // elsewhere. Confirming again would not get past it, because the order already exists.
    EXPECT_EQ(confirma_alteracao(c(), kUsu, p, h->tomado), ResultadoConfirmacao::NaoPendente);
    EXPECT_EQ(status(a), QStringLiteral("CONFIRMADO"));
    // An empty table writes nothing; a number box without a number is refused.
    esvazia_trabalho_orcamento(c(), kUsu);
    EXPECT_EQ(confirma_orcamento(c(), kUsu, cabecalho(QStringLiteral("50"))), ResultadoConfirmacao::SemLinhas);
    // The work table is empty at this point, yet the call throws instead of answering SemLinhas,
    // so the number is checked before the lines.
    EXPECT_THROW(confirma_orcamento(c(), kUsu, cabecalho(QString())), std::invalid_argument);
}

TEST_F(TrabalhoOrcamentoTest, ReservaEDevolucaoComOutraEstacao) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: ReservaEDevolucaoComOutraEstacao");
    using settings::Contador;
    db::Connection outra = db::Connection::openFile(c().path());
    // The counter holds the last number used, so the next reservation answers 42 and leaves 42
    // stored.
    c().execute(QStringLiteral("UPDATE preferencia SET ORCAMENTO = 41"));
    const qint64 n = settings::reserva_numero(c(), Contador::Orcamento);
    EXPECT_EQ(n, 42);
    EXPECT_EQ(settings::le_contador(outra, Contador::Orcamento), 42);
    // A number can be given back only while it is still the last one reserved; the counter then
    // returns to 41.
    EXPECT_TRUE(settings::devolve_numero(c(), Contador::Orcamento, n));
    EXPECT_EQ(settings::le_contador(c(), Contador::Orcamento), 41);
    // The other workstation reserves after us: our number is not given back.
    const qint64 m = settings::reserva_numero(c(), Contador::Orcamento);
    EXPECT_EQ(settings::reserva_numero(outra, Contador::Orcamento), 43);
    // The counter is at 43 and ours is 42. Lowering it would hand 43 out a second time, so the
    // number is left unused and the counter stays where it is.
    EXPECT_FALSE(settings::devolve_numero(c(), Contador::Orcamento, m));
    EXPECT_EQ(settings::le_contador(c(), Contador::Orcamento), 43);
}

TEST_F(TrabalhoOrcamentoTest, ClientePorCodigoENomeEContasAtrasadas) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: ClientePorCodigoENomeEContasAtrasadas");
    const QDate hoje(2026, 3, 20);
    c().execute(QStringLiteral("UPDATE companhia SET VENDEDOR_comp = 'ANA' WHERE Codigo = 'CLI'"));
    // The name is stored as 'Cliente', so the search ignores letter case.
    const auto porNome = cliente_por_nome(c(), QStringLiteral("cliente"));
    ASSERT_TRUE(porNome);
    EXPECT_EQ(porNome->codigo, QStringLiteral("CLI"));
    EXPECT_EQ(porNome->vendedor, QStringLiteral("ANA"));
    // The lookup by code also finds the origin company, whose CLIENTE is 0, so it is not limited
    // to customers. An empty code answers nothing.
    EXPECT_EQ(cliente_por_codigo(c(), QStringLiteral("ORI"))->razao, QStringLiteral("Origem"));
    EXPECT_FALSE(cliente_por_codigo(c(), QString()));
    struct {
        // The limit is inclusive: due 15 days before 20 March, on 5 March, is overdue, while 14
        // days is not. Accounts in status 3 or 5 do not count, not even after 400 days.
        int dias, status;
        bool atrasada;
    } casos[] = {{15, 1, true}, {14, 1, false}, {400, 3, false}, {400, 5, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.dias);
        // Leaves one account at a time, so an overdue row from an earlier case cannot decide the
        // answer of the next.
        c().execute(QStringLiteral("DELETE FROM receber"));
        c().execute(QStringLiteral("INSERT INTO receber (Cod_Comp, Cod_Status, Vencimento, Valor) VALUES (1, ?, ?, 10)"),
                    {k.status, hoje.addDays(-k.dias)});
        EXPECT_EQ(tem_contas_atrasadas(c(), 1, hoje), k.atrasada);
        // The account belongs to company 1, so company 2 must stay clear in each case.
        EXPECT_FALSE(tem_contas_atrasadas(c(), 2, hoje));
    }
    // The editor's customer and origin lists.
    const QString companhia = QStringLiteral("companhia");
    const QString codigo = QStringLiteral("Codigo");
    // Of the two companies in the fixture only CLI, with CLIENTE at -1, meets the first condition.
    // Neither meets the origins condition, so the list below it is empty.
    EXPECT_EQ(db::valores_por_prefixo(c(), {companhia, codigo, registers::condicao_clientes_e_origens()}, {}, {}, 40),
              (QStringList{QStringLiteral("CLI")}));
    EXPECT_TRUE(db::valores_por_prefixo(c(), {companhia, codigo, registers::condicao_origens()}, {}, {}, 40).isEmpty());
}

} // namespace
