// The postings of the stock-movement window: confirming a typed movement
// (counters, statistics, average cost, composites), altering and
// cancelling a recorded line by kind, all or nothing.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "stock/regras/lancamento_movimento.h"
#include "stock/regras/movimento.h"
#include "stock/regras/trabalho_movimento.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::stock;

namespace {

const QString kIncl = QString::fromUtf8(stock_ledger::kMovimentoInclusao);
const QString kRet = QString::fromUtf8(stock_ledger::kMovimentoRetirada);

// Fixture for the postings. c() is the process-wide connection, the helpers below fill the tables
// with raw SQL, and prod() and mov() read single columns back, so the expectations look at what
// was stored and not at objects held in memory.
class LancamentoTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    // A fixed user and time given to each posting call; the user comes back in the Usuario column,
    // which the header test compares with SUPERVISOR.
    const CarimboMovimento carimbo{QStringLiteral("SUPERVISOR"), QDate(2026, 3, 2), QTime(10, 30)};

    // One PRODUTOS row to insert. The counters and statistics are QVariant so that a case can
    // store NULL in them; what a test leaves out is 0, so {"P", 10, 10} is SALDO 10, DISPONIVEL 10
    // and nothing pending.
    struct Prod {
        const char* codigo;
        QVariant saldo = 0, disponivel = 0, customedio = 0, custo = 0;
        QVariant numpedcompra = 0, qtdpedcompra = 0, numpedvenda = 0, qtdpedvenda = 0;
        double pendente_compra = 0, pendente_venda = 0, peso_l = 0, peso_b = 0;
        bool composto = false;
    };
    void produto(const Prod& p) {
        // Raw SQL writes here run while a named EscopoDeTeste object is alive; keep to that when
        // adding one. FAMILIA and SUBFAMILIA are the same for all products, and the alteration
        // test expects FAM on the movement line.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: produto");
        c().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, DISPONIVEL, CUSTOMEDIO, CUSTO, "
                                   "NUMPEDCOMPRA, QTDPEDCOMPRA, NUMPEDVENDA, QTDPEDVENDA, PENDENTE_compra, "
                                   "PENDENTE_VENDA, PESO_L, PESO_B, composto, FAMILIA, SUBFAMILIA) "
                                   "VALUES (?, 'd', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'FAM', 'SUB')"),
                    {QString::fromLatin1(p.codigo), p.saldo, p.disponivel, p.customedio, p.custo, p.numpedcompra,
                     p.qtdpedcompra, p.numpedvenda, p.qtdpedvenda, p.pendente_compra, p.pendente_venda, p.peso_l,
                     p.peso_b, p.composto});
    }
    // Links a composite to one of its parts: qtde is how much of simples goes into one unit of
    // composto. The tipo tells a product from a service, and the two may share a code.
    void componente(const char* composto, const char* simples, double qtde, const char* tipo = "PRODUTO") {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: componente");
        c().execute(QStringLiteral("INSERT INTO LISTA (COMPOSTO, SIMPLES, QTDESIMPLES, Tipo) VALUES (?, ?, ?, ?)"),
                    {QString::fromLatin1(composto), QString::fromLatin1(simples), qtde, QString::fromUtf8(tipo)});
    }
    // The column name is put into the SQL text because a name cannot be bound as a parameter; only
    // the code is bound. Pass literal column names only.
    QVariant prod(const char* codigo, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(QString::fromLatin1(coluna)),
                          {QString::fromLatin1(codigo)});
    }
    QVariant mov(qint64 id, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE ID_MOV = ?").arg(QString::fromLatin1(coluna)),
                          {id});
    }
    // Builds a line as typed: valor is qtde times preco, and the tax fields are worked out last
    // from it. A test that sets ipi afterwards must call calcula_impostos_linha again, or the
    // amounts stay those of the old rate.
    static LinhaMovimento linha(const char* produto, double qtde, double preco) {
        LinhaMovimento l;
        l.produto = QString::fromLatin1(produto);
        l.descricao = QStringLiteral("desc");
        l.qtde = qtde;
        l.preco = preco;
        l.valor = qtde * preco;
        calcula_impostos_linha(l);
        return l;
    }
    // Header shared by the tests. The blanks around CIA are deliberate input: the stored column is
    // expected to be trimmed. The date differs from the stamp's date, so the two can be told apart
    // in a row.
    CabecalhoMovimento cabecalho(const QString& tipo, const QString& numero = QStringLiteral("1")) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: lambda");
        CabecalhoMovimento h;
        h.numero = numero;
        h.tipo = tipo;
        h.companhia = QStringLiteral(" CIA ");
        h.origem = QStringLiteral("ORI");
        h.vendedor = QStringLiteral("VEND");
        h.condicao = QStringLiteral("A Vista");
        h.data = QDate(2026, 3, 1);
        h.nota = 12;
        return h;
    }
    // A line recorded by another subsystem, of any kind.
    // The line taken up as stored and altered to `alt`.
    SituacaoAlteracao altera(const AlteracaoMovimento& alt) {
        // The alteration takes two steps: the stored line is read first, then passed on together
        // with the new values. An id with no row ends here as NaoEncontrado, before
        // altera_movimento is called.
        std::optional<MovimentoLido> lido = le_movimento_para_alterar(c(), alt.id_mov);
        if (!lido) return SituacaoAlteracao::NaoEncontrado;
        return altera_movimento(c(), *lido, alt, carimbo).situacao;
    }
    // Inserts the row directly, so no product counter moves: the starting SALDO of a test is taken
    // as already including this line. Every such line is worth 10 with IPI, which the totals
    // expected later rely on.
    qint64 linha_gravada(const QString& status, const char* produto, double qtde, const char* numero = "50") {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha_gravada");
        c().execute(QStringLiteral("INSERT INTO MOVIMENTO (status, PRODUTO, QTDE, movimento, COMPANHIA, "
                                   "valor_c_ipi) VALUES (?, ?, ?, ?, 'CIA', 10)"),
                    {status, QString::fromLatin1(produto), qtde, QString::fromLatin1(numero)});
        // The id must be taken from the same connection right after the insert; it is the ID_MOV
        // used to alter, cancel or read the line.
        return c().lastInsertId();
    }
};

// One line posted into a product in a given state; what the product, its
// component and the movement row hold afterwards.
struct CasoConfirmacao {
    // The fields without a suffix are the state before the posting and the typed line; those
    // ending in _d are the values expected afterwards. numped and qtdped stand for the purchase
    // statistics on an entry and the sale statistics on a withdrawal.
    const char* nome;
    bool inclusao;
    QVariant saldo, disponivel, customedio, numped, qtdped;
    bool composto;
    double qtde, preco;
    double saldo_d, disponivel_d, customedio_d, numped_d, qtdped_d;
    double comp_saldo_d, comp_disponivel_d;   // the component (SALDO 20, DISPONIVEL 5, pendências +3/-1)
    // The unit cost stored on the movement row: the typed price on an entry, the product's CUSTO
    // (2.5 in these cases) on a withdrawal.
    QVariant custo_d;
};

TEST_F(LancamentoTest, ConfirmacaoPorCaso) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ConfirmacaoPorCaso");
    // An entry averages by quantity: (10 x 5 + 10 x 7) / 20 = 6. With no balance or no earlier
    // average the price is taken whole, so the third row gives 7 and not 3.5; with price 0 the old
    // average stays, 5 and not 2.5. A withdrawal leaves the average at 5 whatever its price and
    // takes its quantity off DISPONIVEL, 8 - 5 = 3. NULL statistics count as 0, giving 1 movement
    // and 4 units.
    const CasoConfirmacao casos[] = {
        {"entrada com custo médio", true, 10, 10, 5, 2, 30, false, 10, 7, 20, 20, 6, 3, 40, 20, 5, 7},
        {"entrada sem saldo leva o preço", true, 0, 0, 5, 0, 0, false, 10, 7, 10, 10, 7, 1, 10, 20, 5, 7},
        {"entrada sem custo médio leva o preço", true, 10, 10, 0, 0, 0, false, 10, 7, 20, 20, 7, 1, 10, 20, 5, 7},
        {"entrada sem preço mantém o custo", true, 10, 10, 5, 0, 0, false, 10, 0, 20, 20, 5, 1, 10, 20, 5, 0},
        {"estatísticas nulas", true, 0, 0, 0, QVariant(), QVariant(), false, 4, 1, 4, 4, 1, 1, 4, 20, 5, 1},
        {"retirada e estatísticas", false, 10, 8, 5, 3, 40, false, 5, 9, 5, 3, 5, 4, 45, 20, 5, 2.5},
        {"entrada de composto consome", true, 1, 1, 0, 0, 0, true, 2, 0, 3, 3, 0, 1, 2, 14, 16, 0},
        {"retirada de composto não consome", false, 5, 5, 0, 0, 0, true, 2, 0, 3, 3, 0, 1, 2, 20, 5, 2.5},
    };
    for (const CasoConfirmacao& k : casos) {
        SCOPED_TRACE(k.nome);
        // Products and composition are rebuilt for each case, but MOVIMENTO keeps the rows of
        // earlier cases, which is why the row is looked up by the id returned.
        c().execute(QStringLiteral("DELETE FROM PRODUTOS"));
        c().execute(QStringLiteral("DELETE FROM LISTA"));
        Prod p{"P", k.saldo, k.disponivel, k.customedio, 2.5};
        p.peso_l = 0.5;
        p.peso_b = 0.75;
        p.composto = k.composto;
        // Only the side that matches the kind gets starting statistics. The opposite one stays 0
        // and is checked below, so a posting that counted on the wrong side would show.
        if (k.inclusao) { p.numpedcompra = k.numped; p.qtdpedcompra = k.qtdped; }
        else { p.numpedvenda = k.numped; p.qtdpedvenda = k.qtdped; }
        produto(p);
        // DISPONIVEL 5 does not agree with 20 + 3 - 1 = 22, so the result tells how it was
        // obtained. An entry of 2 composites uses 3 x 2 = 6 of A: SALDO falls to 14 and DISPONIVEL
        // is worked out anew as 14 + 3 - 1 = 16, where a plain subtraction would give -1.
        Prod a{"A", 20, 5};
        a.pendente_compra = 3;
        a.pendente_venda = 1;
        produto(a);
        componente("P", "A", 3);
        componente("P", "A", 1, "SERVIÇO");   // a service code equal to a product's holds no stock

        const ConfirmacaoMovimento r = confirma_movimento(c(), cabecalho(k.inclusao ? kIncl : kRet, QString()),
                                                          {linha("P", k.qtde, k.preco)}, carimbo);
        ASSERT_EQ(r.ids.size(), 1);
        EXPECT_DOUBLE_EQ(prod("P", "SALDO").toDouble(), k.saldo_d);
        EXPECT_DOUBLE_EQ(prod("P", "DISPONIVEL").toDouble(), k.disponivel_d);
        EXPECT_DOUBLE_EQ(prod("P", "CUSTOMEDIO").toDouble(), k.customedio_d);
        EXPECT_DOUBLE_EQ(prod("P", k.inclusao ? "NUMPEDCOMPRA" : "NUMPEDVENDA").toDouble(), k.numped_d);
        EXPECT_DOUBLE_EQ(prod("P", k.inclusao ? "QTDPEDCOMPRA" : "QTDPEDVENDA").toDouble(), k.qtdped_d);
        EXPECT_DOUBLE_EQ(prod("P", k.inclusao ? "NUMPEDVENDA" : "NUMPEDCOMPRA").toDouble(), 0);
        EXPECT_DOUBLE_EQ(prod("A", "SALDO").toDouble(), k.comp_saldo_d);
        EXPECT_DOUBLE_EQ(prod("A", "DISPONIVEL").toDouble(), k.comp_disponivel_d);
        const qint64 id = r.ids.first();
        EXPECT_EQ(mov(id, "status").toString(), k.inclusao ? kIncl : kRet);
        EXPECT_DOUBLE_EQ(mov(id, "QTDE").toDouble(), k.qtde) << "stored positive for both kinds";
        EXPECT_DOUBLE_EQ(mov(id, "custo").toDouble(), k.custo_d.toDouble());
        EXPECT_DOUBLE_EQ(mov(id, "custo_total").toDouble(), k.custo_d.toDouble() * k.qtde);
        // The line stores the weight of the whole quantity, not of one unit: 0.5 x 10 = 5 in the
        // first case.
        EXPECT_DOUBLE_EQ(mov(id, "pesol").toDouble(), 0.5 * k.qtde);
        EXPECT_DOUBLE_EQ(mov(id, "pesob").toDouble(), 0.75 * k.qtde);
        // Consuming a component changes its counters but records no movement of its own. Since
        // MOVIMENTO is not emptied between cases, this count covers the cases already run as well.
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE PRODUTO = 'A'")).toInt(), 0);
    }
}

TEST_F(LancamentoTest, ConfirmacaoGravaCabecalhoEmTodasAsLinhasEProdutoDesconhecido) {
    produto({"P", 10, 10});
    LinhaMovimento a = linha("P", 2, 10);
    // 10 percent on 2 x 10 = 20 gives IPI 2 and 22 with tax. The line for the unknown product is
    // worth 3 x 4 = 12, so both rows must show a total of 34.
    a.ipi = 10;
    calcula_impostos_linha(a);
    const LinhaMovimento x = linha("NAOHA", 3, 4);
    CabecalhoMovimento h = cabecalho(kRet, QString());
    // The text fields are typed with blanks around them to show which are trimmed when stored. The
    // freight kind is the exception and must keep its leading blank.
    h.observacao = QStringLiteral(" obs ");
    h.natureza = QStringLiteral(" VENDA ");
    h.cfop = QStringLiteral(" 5102 ");
    h.transportadora = QStringLiteral(" TRANSP ");
    h.tipofrete = QStringLiteral(" 1");
    h.marca = QStringLiteral(" ACME ");
    h.especie = QStringLiteral(" CAIXA ");
    h.outras_despesas = 1.5;
    h.frete = 7.25;
    h.seguro = 2;
    h.quantidade = 3;
    const ConfirmacaoMovimento r = confirma_movimento(c(), h, {a, x}, carimbo);
    ASSERT_EQ(r.ids.size(), 2);
    EXPECT_EQ(r.numero, QStringLiteral("1")) << "an empty table numbers the first movement 1";
    // The header is repeated on each row, the one with the unknown product included, because each
    // line carries its own copy of the invoice data.
    for (const qint64 id : r.ids) {
        EXPECT_EQ(mov(id, "movimento").toString(), QStringLiteral("1"));
        EXPECT_EQ(mov(id, "COMPANHIA").toString(), QStringLiteral("CIA"));
        EXPECT_EQ(mov(id, "observacao").toString(), QStringLiteral("obs"));
        EXPECT_EQ(mov(id, "VENDEDOR_VENDA").toString(), QStringLiteral("VEND"));
        EXPECT_DOUBLE_EQ(mov(id, "NOTA").toDouble(), 12);
        EXPECT_DOUBLE_EQ(mov(id, "totalnota").toDouble(), 22 + 12);
        EXPECT_EQ(mov(id, "CONDICAO_PAGTO").toString(), QStringLiteral("A Vista"));
        // The invoice data of the window, on every line.
        EXPECT_EQ(mov(id, "NATUREZA").toString(), QStringLiteral("VENDA"));
        EXPECT_EQ(mov(id, "CFOP").toString(), QStringLiteral("5102"));
        EXPECT_EQ(mov(id, "TRANSPORTADORA").toString(), QStringLiteral("TRANSP"));
        EXPECT_EQ(mov(id, "TIPOFRETE").toString(), QStringLiteral(" 1")) << "the freight kind as typed";
        EXPECT_EQ(mov(id, "MARCA").toString(), QStringLiteral("ACME"));
        EXPECT_EQ(mov(id, "ESPECIE").toString(), QStringLiteral("CAIXA"));
        EXPECT_DOUBLE_EQ(mov(id, "OUTRAS_DESPESAS").toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(mov(id, "FRETE").toDouble(), 7.25);
        EXPECT_DOUBLE_EQ(mov(id, "SEGURO").toDouble(), 2);
        EXPECT_DOUBLE_EQ(mov(id, "QUANTIDADE").toDouble(), 3);
        EXPECT_TRUE(mov(id, "PEDIDO").isNull()) << "no order, sale or counter-sale columns";
        EXPECT_TRUE(mov(id, "DATAA").isNull());
        EXPECT_TRUE(mov(id, "comissao").isNull());
        EXPECT_EQ(mov(id, "Usuario").toString(), QStringLiteral("SUPERVISOR"));
    }
    EXPECT_DOUBLE_EQ(mov(r.ids[0], "ipi_valor").toDouble(), 2);
    EXPECT_DOUBLE_EQ(mov(r.ids[0], "valor_c_ipi").toDouble(), 22);
    EXPECT_DOUBLE_EQ(mov(r.ids[1], "pesol").toDouble(), 0) << "unknown product: weights 0";
    EXPECT_TRUE(mov(r.ids[1], "custo").isNull()) << "unknown product on a withdrawal: no cost";
    // An unknown product does not stop the movement: its line is recorded, and P still loses only
    // its own 2 units.
    EXPECT_DOUBLE_EQ(prod("P", "SALDO").toDouble(), 8);
}

// The movement's total counts each line's value and IPI amount to the cent,
// as its invoice does; the window's running total adds and takes off the
// same share of a line.
TEST_F(LancamentoTest, TotalContaValorEIpiDeCadaLinhaAoCentavo) {
    // Value and IPI are rounded separately on each line before adding, halves going up. In the
    // first case that is 10.05 + 0.50 = 10.55, twice 21.10; in the second 1.005 becomes 1.01,
    // twice 2.02; in the third 0.10 + 0.01 = 0.11, twice 0.22. Rounding only the final sum would
    // give other totals.
    const struct {
        double preco, qtde, ipi, total;   // two lines of each
    } casos[] = {
        {10.05, 1, 5, 21.10},   // IPI 0,5025 per line: 21,105 unrounded
        {0.67, 1.5, 0, 2.02},   // 1,005 per line: 2,01 unrounded
        {0.10, 1, 5, 0.22},     // IPI 0,005 per line
    };
    // Each case has its own movement number, since a total adds up the lines under one number and
    // kind; sharing a number would mix the cases.
    int numero = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.total);
        LinhaMovimento l = linha("NAOHA", k.qtde, k.preco);
        l.ipi = k.ipi;
        calcula_impostos_linha(l);
        EXPECT_NEAR(2 * valor_linha_nota(l), k.total, 1e-9);
        const ConfirmacaoMovimento r =
            confirma_movimento(c(), cabecalho(kIncl, QString::number(++numero)), {l, l}, carimbo);
        ASSERT_EQ(r.ids.size(), 2);
        for (const qint64 id : r.ids) EXPECT_NEAR(mov(id, "totalnota").toDouble(), k.total, 1e-9);
        // A line altered to the same values keeps the total its invoice counts.
        AlteracaoMovimento alt;
        // The alteration repeats the line's own values, so only the recalculation of the total is
        // at work. The company is read back from the row because the header's value had blanks
        // that were not stored. Both lines are checked afterwards, as the total is written on the
        // altered line and on its companion.
        alt.id_mov = r.ids.constFirst();
        alt.data = QDate(2026, 3, 5);
        alt.movimento = r.numero;
        alt.companhia = mov(alt.id_mov, "COMPANHIA").toString();
        alt.produto = l.produto;
        alt.qtde = l.qtde;
        alt.preco = l.preco;
        alt.valor = l.valor;
        alt.ipi = l.ipi;
        ASSERT_EQ(altera(alt), SituacaoAlteracao::Alterado);
        for (const qint64 id : r.ids) EXPECT_NEAR(mov(id, "totalnota").toDouble(), k.total, 1e-9) << "altered";
        // The work table's line taken off gives back its share.
        const qint64 id = inclui_linha_trabalho(c(), g().usuario_atual, cabecalho(kIncl), l, carimbo);
        // Taking a line off the user's work table returns the amount to subtract from the window's
        // running total. Twice that share must equal the total of the two recorded lines, or the
        // window and the invoice would differ by cents.
        EXPECT_NEAR(2 * exclui_linha_trabalho(c(), g().usuario_atual, id), k.total, 1e-9);
    }
}

TEST_F(LancamentoTest, ConfirmacaoQueFalhaNaoDeixaNada) {
    produto({"P", 10, 10, 5});
    produto({"F", 10, 10});
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction
        // open, so undoing the earlier line is up to confirma_movimento.
        c().execute(QStringLiteral("CREATE TRIGGER mov_falha BEFORE INSERT ON MOVIMENTO WHEN NEW.PRODUTO = 'F' "
                                   "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    // The order matters: P is posted before F is refused, so there is something to undo. Left in
    // place, P's line would give SALDO 15, an average of (10 x 5 + 5 x 8) / 15 = 6 and one more
    // purchase.
    EXPECT_THROW(confirma_movimento(c(), cabecalho(kIncl), {linha("P", 5, 8), linha("F", 1, 1)}, carimbo),
                 db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 0);
    EXPECT_DOUBLE_EQ(prod("P", "SALDO").toDouble(), 10);
    EXPECT_DOUBLE_EQ(prod("P", "CUSTOMEDIO").toDouble(), 5);
    EXPECT_DOUBLE_EQ(prod("P", "NUMPEDCOMPRA").toDouble(), 0);

    // A movement without lines and a kind other than entry or withdrawal are refused as invalid
    // arguments, not as database errors. ACERTO is a kind that recorded lines can have, but it
    // cannot be confirmed here.
    EXPECT_THROW(confirma_movimento(c(), cabecalho(kIncl), {}, carimbo), std::invalid_argument);
    EXPECT_THROW(confirma_movimento(c(), cabecalho(QStringLiteral("ACERTO")), {linha("P", 1, 1)}, carimbo),
                 std::invalid_argument);
}

TEST_F(LancamentoTest, NumeroPropostoTomadoPorOutraEstacao) {
    produto({"P", 10, 10});
    // The recorded line has number 7 but ID_MOV 1, and the next proposal is 2: it follows the row
    // ids and not the highest number in use, which would give 8.
    linha_gravada(kIncl, "P", 1, "7");   // ID_MOV 1
    const QString proposto = proximo_numero_movimento(c());
    ASSERT_EQ(proposto, QStringLiteral("2"));

    // Another workstation confirms its movement with the same proposal.
    db::Connection outra = db::Connection::open(dataPath(QStringLiteral("contas.db")), false);
    // A second connection to the same database file plays the other workstation. It commits number
    // 2 while the first still holds that proposal.
    confirma_movimento(outra, cabecalho(kIncl, proposto), {linha("P", 1, 1)}, carimbo);   // ID_MOV 2

    // The stale proposal is replaced when confirming, and numero_trocado reports it so that the
    // caller can tell the user. Without the change both movements would share number 2.
    const ConfirmacaoMovimento r = confirma_movimento(c(), cabecalho(kIncl, proposto), {linha("P", 1, 1)}, carimbo);
    EXPECT_TRUE(r.numero_trocado);
    EXPECT_EQ(r.numero, QStringLiteral("3"));
    EXPECT_EQ(outra.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE movimento = '2'")).toInt(), 1);

    // 7 is already in use by the line recorded at the start. With numero_proposto false it is
    // still accepted, so the new line joins that movement.
    CabecalhoMovimento digitado = cabecalho(kIncl, QStringLiteral("7"));
    digitado.numero_proposto = false;
    EXPECT_EQ(confirma_movimento(c(), digitado, {linha("P", 1, 1)}, carimbo).numero, QStringLiteral("7"))
        << "a number the user typed is kept";
}

// A recorded line of each kind altered from product A (qty 10) to 12, and
// cancelled: what SALDO/DISPONIVEL of A hold afterwards (A starts 100/90,
// pendências compra 5, venda 2).
struct CasoTipo {
    const char* status;
    // An alteration moves SALDO by the difference, 12 - 10 = 2, up for entries and down for
    // withdrawals, and works DISPONIVEL out anew: 102 + 5 - 2 = 105 or 98 + 5 - 2 = 101. A
    // cancellation moves both counters by the line's 10 instead, so a cancelled entry gives 90 and
    // 80.
    double saldo_alterado, disponivel_alterado;
    double saldo_cancelado, disponivel_cancelado;
    double componente_cancelado;   // the component's SALDO (starts 50) when A is a composite
};

TEST_F(LancamentoTest, AlteracaoECancelamentoPorTipo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AlteracaoECancelamentoPorTipo");
    // RETIRADA PEDIDO and ACERTO ESTOQUE move stock when altered but give nothing back when
    // cancelled, so A stays at 100 and 90. Only a plain INCLUSÃO, in either letter case, returns
    // components: 10 x 2 = 20, taking C from 50 to 70. INCLUSÃO PEDIDO and ACERTO take back the
    // product alone.
    const CasoTipo casos[] = {
        {"INCLUSÃO", 102, 105, 90, 80, 70},
        {"inclusão", 102, 105, 90, 80, 70},
        {"INCLUSÃO PEDIDO", 102, 105, 90, 80, 50},
        {"ACERTO", 102, 105, 90, 80, 50},
        {"RETIRADA", 98, 101, 110, 100, 50},
        {"RETIRADA PEDIDO", 98, 101, 100, 90, 50},
        {"RETIRADA BALCÃO", 98, 101, 110, 100, 50},
        {"RET. C/ COMPOSTO", 98, 101, 110, 100, 50},
        {"ACERTO ESTOQUE", 102, 105, 100, 90, 50},
    };
    for (const CasoTipo& k : casos) {
        SCOPED_TRACE(k.status);
        c().execute(QStringLiteral("DELETE FROM PRODUTOS"));
        c().execute(QStringLiteral("DELETE FROM LISTA"));
        Prod a{"A", 100, 90};
        a.pendente_compra = 5;
        a.pendente_venda = 2;
        a.composto = true;
        produto(a);
        produto({"C", 50, 50});
        componente("A", "C", 2);
        const QString status = QString::fromUtf8(k.status);

        // A is a composite in every row of the table, so C staying at 50 comes from the kind of
        // movement and not from a product without parts.
        const qint64 id = linha_gravada(status, "A", 10);
        AlteracaoMovimento alt;
        alt.id_mov = id;
        alt.data = QDate(2026, 3, 5);
        alt.movimento = QStringLiteral("50");
        alt.companhia = QStringLiteral("CIA");
        alt.produto = QStringLiteral("A");
        alt.qtde = 12;
        ASSERT_EQ(altera(alt), SituacaoAlteracao::Alterado);
        EXPECT_DOUBLE_EQ(prod("A", "SALDO").toDouble(), k.saldo_alterado);
        EXPECT_DOUBLE_EQ(prod("A", "DISPONIVEL").toDouble(), k.disponivel_alterado);
        EXPECT_DOUBLE_EQ(prod("C", "SALDO").toDouble(), 50) << "an alteration leaves the components";
        EXPECT_EQ(mov(id, "status").toString(), status) << "the kind never changes";

        // Counters and quantity are put back so that the cancellation is measured from the same
        // start as the alteration. Otherwise it would return 12 units from an already changed
        // balance.
        c().execute(QStringLiteral("UPDATE PRODUTOS SET SALDO = 100, DISPONIVEL = 90 WHERE CODIGO = 'A'"));
        c().execute(QStringLiteral("UPDATE MOVIMENTO SET QTDE = 10 WHERE ID_MOV = ?"), {id});
        ASSERT_EQ(cancela_movimento(c(), id), SituacaoCancelamento::Cancelado);
        EXPECT_DOUBLE_EQ(prod("A", "SALDO").toDouble(), k.saldo_cancelado);
        EXPECT_DOUBLE_EQ(prod("A", "DISPONIVEL").toDouble(), k.disponivel_cancelado);
        EXPECT_DOUBLE_EQ(prod("C", "SALDO").toDouble(), k.componente_cancelado);
        if (k.componente_cancelado != 50) { EXPECT_DOUBLE_EQ(prod("C", "DISPONIVEL").toDouble(), 70); }
        EXPECT_EQ(mov(id, "status").toString(), QStringLiteral("CANCELADO"));
        EXPECT_DOUBLE_EQ(mov(id, "QTDE").toDouble(), 10) << "a cancelled line keeps its columns";

        // A second cancellation and a late alteration are both refused with their own result. Were
        // either carried out, the quantity would be posted again.
        EXPECT_EQ(cancela_movimento(c(), id), SituacaoCancelamento::JaCancelado);
        EXPECT_EQ(altera(alt), SituacaoAlteracao::Cancelado);
        EXPECT_DOUBLE_EQ(prod("A", "SALDO").toDouble(), k.saldo_cancelado) << "refusals change nothing";
    }
}

TEST_F(LancamentoTest, AlteracaoTrocaProdutoEAtualizaOMovimento) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AlteracaoTrocaProdutoEAtualizaOMovimento");
    Prod a{"A", 20, 20};
    // A weighs 9 and B weighs 2, so the stored weight shows whose was used: 2 x 4 = 8 for the new
    // product, against 36 for the old one.
    a.peso_l = 9;
    produto(a);
    Prod b{"B", 0, 0};
    b.peso_l = 2;
    b.peso_b = 3;
    // One unit pending purchase makes B's DISPONIVEL differ from its SALDO after the change: 4 + 1
    // = 5.
    b.pendente_compra = 1;
    produto(b);
    c().execute(QStringLiteral("INSERT INTO companhia (codigo, razao) VALUES ('CIA', 'Razão Ltda')"));
    const qint64 id = linha_gravada(kIncl, "A", 4);
    // This line's id is not kept, but its 10 counts in the movement's total. The next one has its
    // value set to NULL, which must add nothing and not turn the whole sum into NULL.
    linha_gravada(kIncl, "A", 1);                        // valor_c_ipi 10
    const qint64 nulo = linha_gravada(kIncl, "A", 1);
    c().execute(QStringLiteral("UPDATE MOVIMENTO SET valor_c_ipi = NULL WHERE ID_MOV = ?"), {nulo});
    // Two lines that must stay untouched: one shares number 50 but is a withdrawal, the other is
    // an entry under number 51. Number and kind together decide which lines an alteration reaches.
    const qint64 outra_tipo = linha_gravada(kRet, "A", 1);
    const qint64 outro_numero = linha_gravada(kIncl, "A", 1, "51");

    AlteracaoMovimento alt;
    alt.id_mov = id;
    alt.data = QDate(2026, 3, 5);
    alt.movimento = QStringLiteral("50");
    alt.companhia = QStringLiteral("CIA");
    alt.produto = QStringLiteral("B");
    alt.qtde = 4;
    alt.valor = 20;
    alt.ipi = 0;
    alt.icms = 18;
    alt.vendedor = QStringLiteral(" ANA ");
    alt.condicao = QStringLiteral("Carteira ");
    ASSERT_EQ(altera(alt), SituacaoAlteracao::Alterado);
    // Changing the product undoes the line on A, 20 - 4 = 16, and posts it on B, 0 + 4 = 4.
    EXPECT_DOUBLE_EQ(prod("A", "SALDO").toDouble(), 16);
    EXPECT_DOUBLE_EQ(prod("A", "DISPONIVEL").toDouble(), 16);
    EXPECT_DOUBLE_EQ(prod("B", "SALDO").toDouble(), 4);
    EXPECT_DOUBLE_EQ(prod("B", "DISPONIVEL").toDouble(), 5);
    EXPECT_EQ(mov(id, "PRODUTO").toString(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(mov(id, "pesol").toDouble(), 8) << "weights of the chosen product";
    EXPECT_DOUBLE_EQ(mov(id, "pesob").toDouble(), 12);
    EXPECT_EQ(mov(id, "FAMILIA").toString(), QStringLiteral("FAM"));
    EXPECT_EQ(mov(id, "RAZAO_MOV").toString(), QStringLiteral("Razão Ltda"));
    EXPECT_DOUBLE_EQ(mov(id, "ipi_valor").toDouble(), 0);
    EXPECT_DOUBLE_EQ(mov(id, "valor_c_ipi").toDouble(), 20);
    // 18 percent of the value 20.
    EXPECT_DOUBLE_EQ(mov(id, "icms_valor").toDouble(), 3.6);
    // Seller, payment condition and total belong to the whole movement, so a line that was not
    // altered itself receives them too, trimmed.
    for (const qint64 m : {id, nulo}) {
        EXPECT_DOUBLE_EQ(mov(m, "totalnota").toDouble(), 30) << "20 + 10 + null";
        EXPECT_EQ(mov(m, "VENDEDOR_VENDA").toString(), QStringLiteral("ANA"));
        EXPECT_EQ(mov(m, "CONDICAO_PAGTO").toString(), QStringLiteral("Carteira"));
    }
    EXPECT_TRUE(mov(outra_tipo, "VENDEDOR_VENDA").isNull()) << "another kind under the same number";
    EXPECT_TRUE(mov(outro_numero, "VENDEDOR_VENDA").isNull());
    alt.id_mov = 999;
    EXPECT_EQ(altera(alt), SituacaoAlteracao::NaoEncontrado);
    EXPECT_EQ(cancela_movimento(c(), 999), SituacaoCancelamento::NaoEncontrado);
}

TEST_F(LancamentoTest, CancelamentoJaFeitoNaOutraEstacaoNaoDevolveDuasVezes) {
    produto({"P", 10, 10});
    const qint64 id = linha_gravada(kRet, "P", 4);
    db::Connection outra = db::Connection::open(dataPath(QStringLiteral("contas.db")), false);
    // The other connection returns the 4 units, 10 + 4 = 14. The call on c() must judge by the
    // status now stored; acting on an older reading would return them again and give 18.
    ASSERT_EQ(cancela_movimento(outra, id), SituacaoCancelamento::Cancelado);
    EXPECT_EQ(cancela_movimento(c(), id), SituacaoCancelamento::JaCancelado);
    EXPECT_DOUBLE_EQ(prod("P", "SALDO").toDouble(), 14);
}

TEST_F(LancamentoTest, ProdutoSumidoSoMarcaCancelado) {
    // No product row exists for this code, so there is no stock to take back. The line must still
    // be marked, or it could never be cancelled.
    const qint64 id = linha_gravada(kIncl, "SUMIU", 4);
    EXPECT_EQ(cancela_movimento(c(), id), SituacaoCancelamento::Cancelado);
    EXPECT_EQ(mov(id, "status").toString(), QStringLiteral("CANCELADO"));

    produto({"P", 10, 10});
    const qint64 minusculo = linha_gravada(QStringLiteral("cancelado"), "P", 4);
    EXPECT_EQ(cancela_movimento(c(), minusculo), SituacaoCancelamento::JaCancelado) << "kinds compare without case";
    EXPECT_DOUBLE_EQ(prod("P", "SALDO").toDouble(), 10);
}

} // namespace
