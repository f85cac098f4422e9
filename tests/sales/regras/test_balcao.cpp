// The counter sale's lines: append, refusals, the three parallel sales,
// the discount-and-totals pass, the quantity rule and the customer lookup.
#include <gtest/gtest.h>
#include "core/regras/tabelas_usuario.h"
#include "pedido_fixture.h"
#include "sales/regras/balcao.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

// Checks the counter-sale rules against a real database, from adding a line to totals, prices and
// customer look-up. SetUp extends the order data with the user's counter tables and a
// manufacturer's code for product A. The line tests start from the valid entry of entrada(),
// change a field or two, and pass it to inclui_item_balcao with a table name from tabela_balcao.
// The result carries either a refusal or the new row's id, and col() uses that id to read the
// stored columns back.
class Balcao : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        // The tables are completed only when the first one is missing; without them the inserts
        // below would have no target.
        if (!c().tableExists(usuario() + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c(), usuario());
        // FAB-A lets a test find product A by a code other than its own, and the 18 is read back
        // through produto_balcao.
        c().execute(QStringLiteral("UPDATE PRODUTOS SET CODIGOFABRICANTE = 'FAB-A', ALIQUOTAICMS = 18 WHERE CODIGO = 'A'"));
    }
    // The figures agree with each other: 2 units at 10 make the value 20,00, with 10 % IPI and 18
    // % ICMS. The list is positional and follows the struct's field order.
    EntradaBalcao entrada() const {
        return {QStringLiteral("42"), QStringLiteral("Consumidor"), QStringLiteral("A"), QStringLiteral("Produto A"),
                QStringLiteral("obs"), QStringLiteral("UN"), QStringLiteral("2,000"), QStringLiteral("10,000"),
                QStringLiteral("20,00"), QStringLiteral("10"), QStringLiteral("18,00"), 0.5};
    }
    // `tabela` goes into the SQL as it stands, so it must be the already quoted name that
    // tabela_balcao returns.
    QVariant col(const QString& tabela, qint64 id, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID_BALCAO = ?").arg(QString::fromLatin1(coluna), tabela),
                          {id});
    }
};

TEST_F(Balcao, LinhaGravadaComImpostos) {
    const QString t = tabela_balcao(usuario(), QStringLiteral("CAIXA1"));
    const InclusaoBalcao r = inclui_item_balcao(c(), t, entrada());
    // ASSERT rather than EXPECT, because the checks below need the id of a stored row.
    ASSERT_FALSE(r.recusa);
    // IPI is 10 % of 20, so 2, and the value with IPI is 22. ICMS is 18 % of the 20 without IPI,
    // so 3.6. With no discount pass run yet, the discounted columns equal the plain ones.
    EXPECT_DOUBLE_EQ(col(t, r.id, "IPI_VALOR").toDouble(), 2);
    EXPECT_DOUBLE_EQ(col(t, r.id, "VALOR_C_IPI").toDouble(), 22);
    EXPECT_DOUBLE_EQ(col(t, r.id, "VALORCOMIPIDESCONTO").toDouble(), 22);
    EXPECT_DOUBLE_EQ(col(t, r.id, "ICMS_VALOR").toDouble(), 3.6);
    EXPECT_DOUBLE_EQ(col(t, r.id, "PRECODESCONTO").toDouble(), 10);
    EXPECT_DOUBLE_EQ(col(t, r.id, "VALORCOMDESCONTO").toDouble(), 20);
    EXPECT_EQ(col(t, r.id, "familia").toString(), QStringLiteral("FAM"));
    EXPECT_EQ(col(t, r.id, "CODFABRICANTE").toString(), QStringLiteral("FAB-A"));
    EXPECT_EQ(col(t, r.id, "CUPOM").toString(), QStringLiteral("42"));

    // The manufacturer's code stores the product's own code.
    EntradaBalcao f = entrada();
    f.produto = QStringLiteral("FAB-A");
    f.ipi = QStringLiteral("0");
    const InclusaoBalcao r2 = inclui_item_balcao(c(), t, f);
    ASSERT_FALSE(r2.recusa);
    EXPECT_EQ(col(t, r2.id, "PRODUTO").toString(), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(col(t, r2.id, "IPI_VALOR").toDouble(), 0);
    EXPECT_DOUBLE_EQ(col(t, r2.id, "VALOR_C_IPI").toDouble(), 20);
}

TEST_F(Balcao, RecusasDoProximo) {
    // Each case spoils one field of a valid entry, so the message can come from that field alone.
    // An empty product is tried twice because por_descricao changes which box the refusal points
    // at.
    const struct { const char* campo; const char* valor; bool por_descricao; const char* msg; const char* controle; } casos[] = {
        {"companhia", "", false, "A companhia deve ser informada!", "icmbcompanhias"},
        {"produto", "", true, "O produto deve ser informado!", "icmbdescricao"},
        {"produto", "", false, "O produto deve ser informado!", "icmbproduto"},
        {"qtde", "abc", false, "A quantidade deve ser informada!", "itxtqtde"},
        {"produto", "ZZ", false, "Poduto não cadastrado!", "icmbproduto"},
        {"companhia", "NINGUEM", false, "Companhia não cadastrada!", "icmbcompanhias"},
    };
    const QString t = tabela_balcao(usuario(), QStringLiteral("CAIXA1"));
    for (const auto& k : casos) {
        EntradaBalcao e = entrada();
        const QString v = QString::fromUtf8(k.valor);
        // qstrcmp returns 0 for equal strings, hence the negation.
        if (!qstrcmp(k.campo, "companhia")) e.companhia = v;
        if (!qstrcmp(k.campo, "produto")) e.produto = v;
        if (!qstrcmp(k.campo, "qtde")) e.qtde = v;
        const InclusaoBalcao r = inclui_item_balcao(c(), t, e, k.por_descricao);
        ASSERT_TRUE(r.recusa) << k.msg;
        EXPECT_EQ(r.recusa->mensagem, QString::fromUtf8(k.msg));
        EXPECT_EQ(r.recusa->controle, QString::fromLatin1(k.controle));
    }
    // None of the refused entries may have left a row behind.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(t)).toInt(), 0);
    // "consumidor" in small letters and a registered code pass; a zero price only asks.
    EntradaBalcao e = entrada();
    e.companhia = QStringLiteral("consumidor");
    e.preco = QStringLiteral("0,000");
    // The zero price is reported by this separate question, and the insert below still accepts the
    // entry.
    EXPECT_TRUE(preco_zero_balcao(e));
    EXPECT_FALSE(inclui_item_balcao(c(), t, e).recusa);
    e.companhia = QStringLiteral("cli");
    EXPECT_FALSE(inclui_item_balcao(c(), t, e).recusa);
}

TEST_F(Balcao, TresVendasEmTabelasProprias) {
    EXPECT_EQ(tabela_balcao(usuario(), QStringLiteral("CAIXA3")), db::quoteIdentifier(usuario() + QStringLiteral("_balcao3")));
    // The box name is matched with its case: "caixa2" is not CAIXA2 and falls back to the first
    // table.
    EXPECT_EQ(tabela_balcao(usuario(), QStringLiteral("caixa2")), db::quoteIdentifier(usuario() + QStringLiteral("_balcao1")));
    // A user name holding a quote is refused with an exception before it can become part of a
    // table name.
    EXPECT_THROW(tabela_balcao(QStringLiteral("a\"; DROP"), QStringLiteral("CAIXA1")), db::Error);
    const QString t2 = tabela_balcao(usuario(), QStringLiteral("CAIXA2"));
    const InclusaoBalcao r = inclui_item_balcao(c(), t2, entrada());
    ASSERT_FALSE(r.recusa);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabela_balcao(usuario(), {}))).toInt(), 0);
    // The first call removes the row and reports true; the second finds nothing under that id and
    // reports false.
    EXPECT_TRUE(exclui_item_balcao(c(), t2, r.id));
    EXPECT_FALSE(exclui_item_balcao(c(), t2, r.id));
}

TEST_F(Balcao, CalcTotalAplicaDesconto) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CalcTotalAplicaDesconto");
    const QString t = tabela_balcao(usuario(), QStringLiteral("CAIXA1"));
    EntradaBalcao e = entrada();
    e.qtde = QStringLiteral("3");
    e.ipi = QStringLiteral("0");
    e.valor = QStringLiteral("30,00");
    const qint64 id = inclui_item_balcao(c(), t, e).id;
    TotaisBalcao r = calc_total_balcao(c(), t, 3.3333);
    // 10 less 3.3333 % is 9.66667, stored as 9.667. The line value is taken from the rounded
    // price: 3 times 9.667 is 29.001, shown as 29,00, while the subtotal stays at 30,00.
    EXPECT_DOUBLE_EQ(col(t, id, "PRECODESCONTO").toDouble(), 9.667);
    EXPECT_NEAR(col(t, id, "VALORCOMDESCONTO").toDouble(), 29.001, 1e-9);
    EXPECT_EQ(r.texto_total(), QStringLiteral("29,00"));
    EXPECT_EQ(r.texto_subtotal(), QStringLiteral("30,00"));
    EXPECT_EQ(r.texto_linhas(), QStringLiteral("1  Registro(s) "));
    // IPI 10 on PD 5 and Q 2; a 100 % discount leaves only the list total.
    c().execute(QStringLiteral("UPDATE %1 SET PRECO = 5, QTDE = 2, IPI = 10").arg(t));
    // 5 times 2 is 10, and 10 % IPI makes 11. With the 100 % discount below, the total drops to
    // 0,00 and the subtotal still shows 11,00, so it includes IPI and ignores the discount.
    calc_total_balcao(c(), t, 0);
    EXPECT_NEAR(col(t, id, "VALORCOMIPIDESCONTO").toDouble(), 11, 1e-9);
    r = calc_total_balcao(c(), t, 100);
    EXPECT_EQ(r.texto_total(), QStringLiteral("0,00"));
    EXPECT_EQ(r.texto_subtotal(), QStringLiteral("11,00"));
}

TEST_F(Balcao, RegraDaQuantidadeETipoDePreco) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RegraDaQuantidadeETipoDePreco");
    // 6000 is replaced by 1 while 5555,99 is kept. Decimals are cut to two but shown as three, so
    // 1,2345 gives 1,230. An empty text is a valid 0; a text that is no number also shows 0 but
    // clears the flag.
    const struct { const char* digitado; const char* mostrado; bool ok; } casos[] = {
        {"6000", "1,000", true}, {"5555", "5555,000", true}, {"5555,99", "5555,990", true},
        {"1,2345", "1,230", true}, {"", "0,000", true}, {"x", "0,000", false},
    };
    for (const auto& k : casos) {
        bool ok = true;
        EXPECT_EQ(regra_quantidade_balcao(QString::fromLatin1(k.digitado), &ok), QString::fromLatin1(k.mostrado)) << k.digitado;
        EXPECT_EQ(ok, k.ok) << k.digitado;
    }
    // Three steps from P1 lead back to P1, and an unknown type starts the cycle again at P1.
    EXPECT_EQ(proximo_tipo_balcao(proximo_tipo_balcao(proximo_tipo_balcao(QStringLiteral("P1")))), QStringLiteral("P1"));
    EXPECT_EQ(proximo_tipo_balcao(QStringLiteral("X")), QStringLiteral("P1"));
    // A missing price must read as 0 for P2 without disturbing P3, which stays 8.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET PRECO2 = NULL WHERE CODIGO = 'A'"));
    const auto p = produto_balcao(c(), QStringLiteral("FAB-A"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->codigo, QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(preco_balcao(*p, QStringLiteral("P2")), 0);
    EXPECT_DOUBLE_EQ(preco_balcao(*p, QStringLiteral("P3")), 8);
    EXPECT_DOUBLE_EQ(p->aliquotaicms, 18);
    EXPECT_FALSE(produto_balcao(c(), QStringLiteral("ZZ")));
}

TEST_F(Balcao, ClientePorCodigoENome) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ClientePorCodigoENome");
    // The stored code is CLI, so the look-up has to ignore case.
    const auto a = cliente_balcao(c(), QStringLiteral("cli"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->razao, QStringLiteral("Cliente Ltda"));
    EXPECT_EQ(a->rotulo_documento, QStringLiteral("CNPJ"));
    EXPECT_EQ(a->rotulo_registro, QStringLiteral("IE"));
    const auto b = cliente_balcao_por_razao(c(), QStringLiteral("Cliente Ltda"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->codigo, QStringLiteral("CLI"));
    // There is no WHERE, but CLI is the company the fixture inserts. Changing pessoa from 2 to 1
    // turns the document label from CNPJ to CPF.
    c().execute(QStringLiteral("UPDATE companhia SET pessoa = '1', CPF = '1', RG = '2'"));
    EXPECT_EQ(cliente_balcao(c(), QStringLiteral("CLI"))->rotulo_documento, QStringLiteral("CPF"));
    // The walk-in consumer has no customer record, so the look-up finds nothing; consumidor_balcao
    // recognises the word itself.
    EXPECT_FALSE(cliente_balcao(c(), QStringLiteral("CONSUMIDOR")));
    EXPECT_TRUE(consumidor_balcao(QStringLiteral("consumidor")));
}

} // namespace
