// The confirmation of a new order: every work row a "PENDENTE" line of
// VENDA with the discounted amounts, the products' counters moved by
// relative updates, the totals on every line, all in one transaction.
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <thread>
#include "pedido_fixture.h"
#include "sales/regras/pedido_confirmacao.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

// Types lines into the user's work table, confirms them as an order, and then reads back the
// stored sale rows and the product counters. Lines go in through the same inclusion call the order
// entry uses, so a confirmation works on rows of the real shape. Some tests then alter those rows,
// the header or the database between typing and confirming. Refused and failed confirmations are
// checked for leaving sales, counters and transaction state as they were. Product A starts with 2
// pending and 10 available, the base of the counter sums below.
class PedidoConfirmacao : public test::PedidoTest {
protected:
    void item(const QString& produto, const QString& qtde, const QString& preco, const QString& valor,
              const QString& ipi = QStringLiteral("5,00"), const QString& icms = QStringLiteral("18,00")) {
        LinhaDigitada l{produto, QStringLiteral("Item ") + produto, QStringLiteral("UN"), qtde, preco, valor, ipi, icms};
        const InclusaoItem r = inclui_item(c(), usuario(), cab, l, 0, carimbo);
        // An ASSERT in a helper returns from the helper only; the calling test is marked failed
        // but carries on.
        ASSERT_FALSE(r.falha) << r.falha->mensagem.toStdString();
    }
};

TEST_F(PedidoConfirmacao, PedidoComDescontoGravaValoresCheiosELiquidos) {
    item(QStringLiteral("A"), QStringLiteral("3,00"), QStringLiteral("9,99"), QStringLiteral("29,97"));
    cab.desconto = QStringLiteral("10,00");
    const ConfirmacaoPedido r = confirma_pedido(c(), usuario(), cab, carimbo);
    ASSERT_EQ(r.situacao, SituacaoConfirmacao::Confirmado);
    EXPECT_EQ(r.linhas, 1);
    const qint64 id = c().scalar(QStringLiteral("SELECT ID_VENDA FROM VENDA")).toLongLong();
    // The unit price is discounted and rounded first: 9.99 less 10% is 8.991, stored as 8.99, and
    // 3 x 8.99 gives 26.97. IPI and commission are 5% of that, kept unrounded at 1.3485. ICMS is
    // 18% of the full 29.97, not of the discounted value. Only the order total goes to the cent:
    // 28.3185 becomes 28.32.
    const struct { const char* coluna; double valor; } esperados[] = {
        {"PRECO", 8.99},        {"VALOR", 26.97},         {"PRECO_CHEIO", 9.99},
        {"VALOR_CHEIO", 29.97}, {"IPI_VALOR", 1.3485},    {"VALOR_C_IPI", 28.3185},
        {"ICMS_VALOR", 5.3946}, {"VALORCOMISSAO", 1.3485}, {"DESCONTO", 10},
        {"TOTALNOTA", 28.32}, {"VALOR_TOT_COMISSAO", 1.3485}, {"PESOL", 1.5},
        {"PESOB", 1.8},         {"VENDA", 125},
    };
    // The tolerance is tight enough to tell 28.3185 from 28.32, so rounding a line amount too
    // early fails here.
    for (const auto& k : esperados) EXPECT_NEAR(venda(id, k.coluna).toDouble(), k.valor, 1e-9) << k.coluna;
    EXPECT_EQ(venda(id, "STATUS").toString(), QStringLiteral("PENDENTE"));
    EXPECT_EQ(venda(id, "TIPO_PRO").toString(), QStringLiteral("P"));
    EXPECT_EQ(venda(id, "COMPANHIA").toString(), QStringLiteral("CLI"));
    EXPECT_EQ(venda(id, "VENDEDOR_VENDA").toString(), QStringLiteral("VEND"));
    EXPECT_EQ(venda(id, "PEDIDO_CLIENTE").toString(), QStringLiteral("PC-9"));
    EXPECT_EQ(venda(id, "DATA").toDate(), QDate(2026, 3, 2));
    EXPECT_TRUE(venda(id, "DATA_ENTREGA").isNull());
    // 2 pending + 3 ordered, and below it 10 available - 3.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 5);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 7);
    EXPECT_EQ(linhas_trabalho(), 1) << "the work rows stay until the next order";
}

TEST_F(PedidoConfirmacao, TotaisIguaisEmTodasAsLinhasEProdutoRepetidoMoveDuasVezes) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TotaisIguaisEmTodasAsLinhasEProdutoRepetidoMoveDuasVezes");
    item(QStringLiteral("A"), QStringLiteral("1,00"), QStringLiteral("100,00"), QStringLiteral("100,00"));
    item(QStringLiteral("A"), QStringLiteral("2,00"), QStringLiteral("25,00"), QStringLiteral("50,00"), QStringLiteral("0,00"));
    // A line whose product was removed from the register after it was typed.
    item(QStringLiteral("B"), QStringLiteral("1,00"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    // Renaming the work row directly gets past the product check made at inclusion, leaving a code
    // the register does not know.
    c().execute(QStringLiteral("UPDATE %1 SET PRODUTO = 'NAOHA' WHERE PRODUTO = 'B'").arg(tabela_venda_usuario(usuario())));
    cab.total = QStringLiteral("999,00");   // the field shown plays no part
    const ConfirmacaoPedido r = confirma_pedido(c(), usuario(), cab, carimbo);
    ASSERT_EQ(r.situacao, SituacaoConfirmacao::Confirmado);
    // Each term is a line with its own IPI: 100 + 5%, 50 with none, 10 + 5%.
    EXPECT_DOUBLE_EQ(r.totalnota, 105 + 50 + 10.5);
    // "1/1" means one distinct order total and one distinct commission total across the three
    // lines.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(DISTINCT TOTALNOTA) || '/' || count(DISTINCT VALOR_TOT_COMISSAO) "
                                        "FROM VENDA WHERE VENDA = 125"))
                  .toString(),
              QStringLiteral("1/1"));
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT max(TOTALNOTA) FROM VENDA")).toDouble(), 165.5);
    // Both lines of A count: 2 + 1 + 2 pending, 10 - 1 - 2 available.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 5);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 7);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT PESOL FROM VENDA WHERE PRODUTO = 'NAOHA'")).toDouble(), 0);
    // B was typed but confirmed under another code, so its stock stays at 20: typing alone moves
    // no counter.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("B"), "DISPONIVEL"), 20);
}

// The product of a line is found by its code whatever its case, and by the
// code trimmed when blanks came around it; a line of no registered product
// weighs nothing and moves no counter.
TEST_F(PedidoConfirmacao, ProdutoDaLinhaPeloCodigo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ProdutoDaLinhaPeloCodigo");
    produto(QStringLiteral("PX"), 50, 0, 0.25, 0.5);
    // Each pass types a valid line of A and then renames it. Earlier rows have already lost the
    // code A, so the WHERE reaches just the row typed in this pass.
    for (const char* codigo : {"px", " PX ", "PY"}) {
        item(QStringLiteral("A"), QStringLiteral("2,00"), QStringLiteral("10,00"), QStringLiteral("20,00"));
        c().execute(QStringLiteral("UPDATE %1 SET PRODUTO = ? WHERE PRODUTO = 'A'").arg(tabela_venda_usuario(usuario())),
                    {QString::fromLatin1(codigo)});
    }
    ASSERT_EQ(confirma_pedido(c(), usuario(), cab, carimbo).situacao, SituacaoConfirmacao::Confirmado);
    // The inner ORDER BY fixes the order in which rows are joined. The letter case typed is kept,
    // the blanks are dropped, and 2 units at 0.25 and 0.5 weigh 0.5 and 1.0; PY weighs zero.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT group_concat(PRODUTO || ':' || PESOL || ':' || PESOB, ',') FROM "
                                        "(SELECT * FROM VENDA ORDER BY ID_VENDA)"))
                  .toString(),
              QStringLiteral("px:0.5:1.0,PX:0.5:1.0,PY:0.0:0.0"));
    // Two of the three lines resolve to PX, 2 units each: 0 + 4 pending and 50 - 4 available.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("PX"), "PENDENTE_VENDA"), 4);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("PX"), "DISPONIVEL"), 46);
}

TEST_F(PedidoConfirmacao, SemLinhasOuSemClienteNadaSeGrava) {
    EXPECT_EQ(confirma_pedido(c(), usuario(), cab, carimbo).situacao, SituacaoConfirmacao::SemItens);
    item(QStringLiteral("A"), QStringLiteral("1,00"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    // An empty customer and an unregistered one end in the same result, pointing at the same
    // field.
    for (const char* cliente : {"", "NINGUEM"}) {
        cab.companhia = QString::fromLatin1(cliente);
        const ConfirmacaoPedido r = confirma_pedido(c(), usuario(), cab, carimbo);
        EXPECT_EQ(r.situacao, SituacaoConfirmacao::FalhaCliente);
        ASSERT_TRUE(r.falha);
        EXPECT_EQ(r.falha->campo, QStringLiteral("icmbcompanhias"));
    }
    // A discount below zero would be a surcharge; zero and none pass.
    cab.companhia = QStringLiteral("CLI");
    // The customer is valid again by now, so the discount is the one thing left to refuse.
    cab.desconto = QStringLiteral("-10,00");
    const ConfirmacaoPedido r = confirma_pedido(c(), usuario(), cab, carimbo);
    EXPECT_EQ(r.situacao, SituacaoConfirmacao::FalhaDesconto);
    ASSERT_TRUE(r.falha);
    EXPECT_EQ(r.falha->mensagem, QStringLiteral("O Desconto (%) não pode ser negativo!"));
    EXPECT_EQ(r.falha->campo, QStringLiteral("txt_desconto"));
    // No failure is returned for text that is not a number, such as "x"; it passes like an empty
    // field.
    for (const char* d : {"0,00", "", "x", "10"}) EXPECT_FALSE(confere_desconto(QString::fromLatin1(d))) << d;
    // Checked after all the refused calls above, with a line still waiting in the work table.
    EXPECT_EQ(linhas_venda(), 0);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2);
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(PedidoConfirmacao, FalhaNaTerceiraDeCincoLinhasNaoDeixaNada) {
    produto(QStringLiteral("C"), 5, 0, 0, 0);
    // C stands third, so lines of A and B come before the failing one and there is something to
    // roll back.
    for (const char* p : {"A", "B", "C", "A", "B"})
        item(QString::fromLatin1(p), QStringLiteral("1,00"), QStringLiteral("10,00"), QStringLiteral("10,00"));
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // RAISE(ABORT) makes SQLite reject the insert of C with an error. The trigger lives in the
        // database, so it still acts after this block closes.
        c().execute(QStringLiteral("CREATE TRIGGER recusa_c BEFORE INSERT ON VENDA WHEN NEW.PRODUTO = 'C' "
                                   "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    EXPECT_THROW(confirma_pedido(c(), usuario(), cab, carimbo), db::Error);
    EXPECT_EQ(linhas_venda(), 0);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("B"), "DISPONIVEL"), 20);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("C"), "DISPONIVEL"), 5);
    // The typed lines survive the rollback, so the order can be confirmed again without retyping.
    EXPECT_EQ(linhas_trabalho(), 5);
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(PedidoConfirmacao, ContadorMudadoPorOutraEstacaoSeMantem) {
    item(QStringLiteral("A"), QStringLiteral("3,00"), QStringLiteral("10,00"), QStringLiteral("30,00"));
    // While the order is typed, another workstation confirms 4 of A and
    // delivers 1 of its own pending lines.
    outra_estacao("UPDATE PRODUTOS SET PENDENTE_VENDA = PENDENTE_VENDA + 4 - 1, DISPONIVEL = DISPONIVEL - 4 "
                  "WHERE CODIGO = 'A'");
    ASSERT_EQ(confirma_pedido(c(), usuario(), cab, carimbo).situacao, SituacaoConfirmacao::Confirmado);
    // Start 2, other station +4 - 1, this order +3. Writing back a counter read before the other
    // station's update would lose its change.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2 + 3 + 3);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 10 - 4 - 3);

    // Another workstation is writing the same product when the next order is
    // confirmed: the confirmation waits for it and adds to what it stored.
    cab.venda = QStringLiteral("126");
    // Signals that the other connection has made its update, so the confirmation below cannot
    // start before the write lock is taken.
    std::promise<void> travou;
    std::thread outra([&travou, arquivo = g().caminho_banco.toStdString()] {
        sqlite3* h = nullptr;
        sqlite3_open_v2(arquivo.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr);
        // Functions added to SQLite belong to one connection, so this raw handle gets its own
        // registration before it touches the tables.
        db::registerTextFunctions(h);
        // BEGIN IMMEDIATE takes the write lock at once, and the lock stays until the COMMIT below.
        sqlite3_exec(h, "BEGIN IMMEDIATE; UPDATE PRODUTOS SET DISPONIVEL = DISPONIVEL - 10 WHERE CODIGO = 'A'", nullptr,
                     nullptr, nullptr);
        travou.set_value();
        // Holds the lock long enough for the confirmation to run into it and have to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(h);
    });
    travou.get_future().wait();
    const ConfirmacaoPedido r = confirma_pedido(c(), usuario(), cab, carimbo);
    // Joined before the ASSERT: an early return with the thread still joinable would end the whole
    // test program through std::terminate.
    outra.join();
    ASSERT_EQ(r.situacao, SituacaoConfirmacao::Confirmado);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2 + 3 + 3 + 3);
    // The work row of the first order is still there and is confirmed again as order 126, hence
    // the second 3. The sum is -10: available stock may go below zero.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 10 - 4 - 3 - 10 - 3);
}

} // namespace
