// The line save of a pending order: an included line with its discounted
// amounts and counters; an altered line replaced by a new row while it is
// still pending, its pending quantity moved from the old product to the new
// and its delivered quantity and invoice columns kept; the order's totals
// over the lines that are not cancelled.
#include <gtest/gtest.h>
#include "pedido_fixture.h"
#include "platform/db/recordset.h"
#include "sales/regras/pedido_linha.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

class PedidoLinha : public test::PedidoTest {
protected:
    // A confirmed line of order 125 for CLI.
    qint64 linha_venda(const QString& produto, double qtde, const QString& status = QStringLiteral("PENDENTE"),
                       double entregue = 0, double valor_c_ipi = 10) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: lambda");
        c().execute(QStringLiteral("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, QTDE, QTDE_ENTREGUE, STATUS, "
                                   "VALOR_C_IPI, VALORCOMISSAO, TIPO_PRO, ORCAMENTO, NOTA, CFOP, VALORA, OBSERVACAO, "
                                   "ORIGEM_VENDA, TRANSPORTADORA, DATAA) "
                                   "VALUES (125, 'CLI', ?, ?, ?, ?, ?, 1, 'S', '77', 4321, '5102', 12.5, 'antiga', "
                                   "'ORI', 'TRANSP', '2026-04-10')"),
                    {produto, qtde, entregue, status, valor_c_ipi});
        return c().lastInsertId();
    }
    LinhaPendente inclusao() {
        LinhaPendente p;
        p.venda_lista = QStringLiteral("125");
        p.companhia_lista = QStringLiteral("CLI");
        p.familia = QStringLiteral("FAM");
        return p;
    }
};

TEST_F(PedidoLinha, InclusaoComDescontoEContadores) {
    const qint64 cancelada = linha_venda(QStringLiteral("B"), 1, QStringLiteral("cancelado"), 0, 1000);
    cab.desconto = QStringLiteral("10,00");
    cab.entrega = QStringLiteral("20/03/2026");
    cab.observacao.clear();
    LinhaDigitada l{QStringLiteral("A"), QStringLiteral("Produto A"), QStringLiteral("UN"), QStringLiteral("3,00"),
                    QStringLiteral("12,34"), QStringLiteral("37,02"), QStringLiteral("10,00"), QStringLiteral("18,00")};
    const GravacaoLinha r = salva_linha(inclusao(), cab, l);
    ASSERT_EQ(r.situacao, SituacaoLinha::Gravada);
    const struct { const char* coluna; double valor; } esperados[] = {
        {"PRECO", 11.11},       {"VALOR", 33.33},       {"IPI_VALOR", 3.333},    {"VALOR_C_IPI", 36.663},
        {"ICMS_VALOR", 6.6636}, {"VALORCOMISSAO", 1.67}, {"PRECO_CHEIO", 12.34}, {"VALOR_CHEIO", 37.02},
        {"DESCONTO", 10},       {"REDUCAO_PED", 0},     {"PESOL", 1.5},          {"TOTALNOTA", 36.66},
        {"VALOR_TOT_COMISSAO", 1.67},
    };
    for (const auto& k : esperados) EXPECT_NEAR(venda(r.id, k.coluna).toDouble(), k.valor, 1e-9) << k.coluna;
    EXPECT_EQ(venda(r.id, "TIPO_PRO").toString(), QStringLiteral("P"));
    EXPECT_EQ(venda(r.id, "DATA_ENTREGA").toDate(), QDate(2026, 3, 20));
    EXPECT_DOUBLE_EQ(r.totalnota, 36.66);
    // The cancelled line does not count but takes the order's values.
    EXPECT_NEAR(venda(cancelada, "TOTALNOTA").toDouble(), 36.66, 1e-9);
    EXPECT_EQ(venda(cancelada, "VENDEDOR_VENDA").toString(), QStringLiteral("VEND"));
    EXPECT_EQ(venda(cancelada, "OBSERVACAO").toString(), QString()) << "no line that counts keeps one";
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 5);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 7);
}

// An order converted from a quotation keeps lines worth fractions of a cent
// (1,5 x 0,67 = 1,005); a line typed into it totals the order with each line
// to the cent, as its invoice charges: 1,01 + 0,29 + 2,68 + 1,01 + 10,00.
TEST_F(PedidoLinha, TotalDoPedidoContaCadaLinhaAoCentavo) {
    for (double v : {1.005, 0.285, 2.675, 1.005}) linha_venda(QStringLiteral("B"), 1, QStringLiteral("PENDENTE"), 0, v);
    LinhaDigitada l{QStringLiteral("A"), QStringLiteral("Produto A"), QStringLiteral("UN"), QStringLiteral("1,00"),
                    QStringLiteral("10,00"), QStringLiteral("10,00"), QStringLiteral("0,00"), QStringLiteral("18,00")};
    const GravacaoLinha r = salva_linha(inclusao(), cab, l);
    ASSERT_EQ(r.situacao, SituacaoLinha::Gravada);
    EXPECT_DOUBLE_EQ(r.totalnota, 14.99);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VENDA = 125 AND abs(TOTALNOTA - 14.99) < 1e-9"))
                  .toInt(),
              5);
}

TEST_F(PedidoLinha, AlteracaoMoveContadoresDoProdutoVelhoParaONovoEMantemEntregaENota) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AlteracaoMoveContadoresDoProdutoVelhoParaONovoEMantemEntregaENota");
    const qint64 velha = linha_venda(QStringLiteral("A"), 5, QStringLiteral("PENDENTE"), 2);
    c().execute(QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = PENDENTE_VENDA + 3, DISPONIVEL = DISPONIVEL - 3 "
                               "WHERE CODIGO = 'A'"));
    LinhaPendente p;
    p.modo = ModoLinha::Alteracao;
    p.id_venda_item = velha;
    LinhaDigitada l = linha;
    l.produto = QStringLiteral("B");
    l.qtde = QStringLiteral("6,00");
    const GravacaoLinha r = salva_linha(p, cab, l);
    ASSERT_EQ(r.situacao, SituacaoLinha::Gravada);
    EXPECT_NE(r.id, velha);
    EXPECT_FALSE(venda(velha, "ID_VENDA").isValid()) << "the old row is gone";
    // A's pending 3 (5 - 2 delivered) goes back; B takes 6 - 2.
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "DISPONIVEL"), 10);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("B"), "PENDENTE_VENDA"), 4);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("B"), "DISPONIVEL"), 16);
    // The old row's columns no field shows pass to the new row.
    const struct { const char* coluna; QVariant valor; } mantidas[] = {
        {"QTDE_ENTREGUE", 2.0},         {"NOTA", 4321},           {"CFOP", QStringLiteral("5102")},
        {"VALORA", 12.5},               {"TIPO_PRO", QStringLiteral("S")}, {"ORCAMENTO", QStringLiteral("77")},
        {"ORIGEM_VENDA", QStringLiteral("ORI")}, {"TRANSPORTADORA", QStringLiteral("TRANSP")},
        {"DATAA", QDate(2026, 4, 10)},
    };
    for (const auto& k : mantidas) {
        const QVariant v = venda(r.id, k.coluna);
        if (k.valor.typeId() == QMetaType::QString) {
            EXPECT_EQ(v.toString(), k.valor.toString()) << k.coluna;
        } else if (k.valor.typeId() == QMetaType::QDate) {
            EXPECT_EQ(v.toDate(), k.valor.toDate()) << k.coluna;
        } else {
            EXPECT_DOUBLE_EQ(v.toDouble(), k.valor.toDouble()) << k.coluna;
        }
    }
    EXPECT_DOUBLE_EQ(venda(r.id, "PRECO_CHEIO").toDouble(), 0) << "no discount: no full amounts";
    EXPECT_EQ(venda(r.id, "OBSERVACAO").toString(), QStringLiteral("Obs"));
}

TEST_F(PedidoLinha, SoLinhaPendenteEAlterada) {
    const struct { const char* status; SituacaoLinha s; const char* mensagem; } casos[] = {
        {"ENTREGUE", SituacaoLinha::Entregue, "O pedido já foi entregue não pode ser alterado."},
        {"entregue", SituacaoLinha::Entregue, "O pedido já foi entregue não pode ser alterado."},
        {"Cancelado", SituacaoLinha::Cancelada, "O pedido está cancelado."},
    };
    for (const auto& k : casos) {
        const qint64 velha = linha_venda(QStringLiteral("A"), 5, QString::fromLatin1(k.status));
        LinhaPendente p;
        p.modo = ModoLinha::Alteracao;
        p.id_venda_item = velha;
        const GravacaoLinha r = salva_linha(p, cab, linha);
        EXPECT_EQ(r.situacao, k.s) << k.status;
        EXPECT_EQ(mensagem_linha(r.situacao), QString::fromUtf8(k.mensagem));
        EXPECT_TRUE(venda(velha, "ID_VENDA").isValid());
    }
    // Delivered on another workstation after the list was loaded.
    const qint64 velha = linha_venda(QStringLiteral("A"), 5);
    outra_estacao("UPDATE VENDA SET STATUS = 'ENTREGUE' WHERE ID_VENDA = (SELECT max(ID_VENDA) FROM VENDA)");
    LinhaPendente p;
    p.modo = ModoLinha::Alteracao;
    p.id_venda_item = velha;
    EXPECT_EQ(salva_linha(p, cab, linha).situacao, SituacaoLinha::Entregue);
    EXPECT_EQ(linhas_venda(), 4);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 2);
    EXPECT_FALSE(c().inTransaction());

    // A field that holds no number writes nothing.
    LinhaDigitada l = linha;
    l.ipi = QStringLiteral("x");
    EXPECT_THROW(salva_linha(inclusao(), cab, l), std::invalid_argument);
    EXPECT_EQ(linhas_venda(), 4);
    // Nor does a negative discount, which would raise the price.
    cab.desconto = QStringLiteral("-10,00");
    EXPECT_THROW(salva_linha(inclusao(), cab, linha), std::invalid_argument);
    EXPECT_EQ(linhas_venda(), 4);
}

// The header taken up from a line whose order's lines differ (another
// workstation stored a remark on one of them): a field left as shown keeps
// each line's value, as does a delivery date emptied on the form; a remark
// changed here counts as changed elsewhere too and is refused, and the next
// save writes it on every line.
TEST_F(PedidoLinha, CabecalhoDeLinhasQueDiferemSoSeGravaOQueOFormularioMudou) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CabecalhoDeLinhasQueDiferemSoSeGravaOQueOFormularioMudou");
    const qint64 primeira = linha_venda(QStringLiteral("A"), 5);
    linha_venda(QStringLiteral("B"), 1);
    c().execute(QStringLiteral("UPDATE VENDA SET VENDEDOR_VENDA = 'VEND', COMISSAO = 5, DATA_ENTREGA = '2026-03-20'"));
    outra_estacao("UPDATE VENDA SET OBSERVACAO = 'outra', Usuario = 'MARIA' WHERE ID_VENDA = "
                  "(SELECT max(ID_VENDA) FROM VENDA)");
    const auto toma = [&](qint64 id) {
        const db::Recordset rs = c().open(QStringLiteral("SELECT VENDA.* FROM VENDA WHERE ID_VENDA = ?"), {id});
        CabecalhoPedido mostrado = cab;
        mostrado.observacao = rs.text(QStringLiteral("OBSERVACAO"));
        mostrado.entrega = QStringLiteral("20/03/2026");
        return le_cabecalho(rs, mostrado);
    };
    const auto linhas = [&](const char* coluna) {
        QStringList r;
        for (db::Recordset rs = c().open(QStringLiteral("SELECT %1 FROM VENDA ORDER BY ID_VENDA").arg(coluna));
             !rs.Eof(); rs.MoveNext())
            r << rs.text(QString::fromLatin1(coluna));
        return r;
    };
    CabecalhoLido lido = toma(primeira);
    LinhaPendente p;
    p.modo = ModoLinha::Alteracao;
    p.id_venda_item = primeira;
    CabecalhoPedido digitado = lido.mostrado;
    digitado.vendedor = QStringLiteral("ANA");
    digitado.entrega = QStringLiteral("__/__/____");
    GravacaoLinha r = salva_linha_pendente(c(), p, lido, digitado, linha, carimbo);
    ASSERT_EQ(r.situacao, SituacaoLinha::Gravada);
    EXPECT_EQ(linhas("OBSERVACAO"), (QStringList{QStringLiteral("outra"), QStringLiteral("antiga")}));
    EXPECT_EQ(linhas("VENDEDOR_VENDA"), QStringList(2, QStringLiteral("ANA")));
    EXPECT_EQ(linhas("DATA_ENTREGA"), QStringList(2, QStringLiteral("20/03/2026")));

    lido = toma(r.id);
    p.id_venda_item = r.id;
    digitado = lido.mostrado;
    digitado.observacao = QStringLiteral("nova");
    r = salva_linha_pendente(c(), p, lido, digitado, linha, carimbo);
    ASSERT_EQ(r.situacao, SituacaoLinha::CabecalhoAlterado);
    ASSERT_EQ(r.conflitos.size(), 1u);
    EXPECT_EQ(r.conflitos[0].coluna, QStringLiteral("OBSERVACAO"));
    EXPECT_EQ(r.conflitos[0].gravado, QStringLiteral("outra"));
    EXPECT_EQ(r.conflitos[0].usuario, QStringLiteral("MARIA"));
    EXPECT_EQ(linhas("OBSERVACAO"), (QStringList{QStringLiteral("outra"), QStringLiteral("antiga")}));
    EXPECT_TRUE(venda(p.id_venda_item, "ID_VENDA").isValid()) << "nothing written";
    EXPECT_FALSE(c().inTransaction());
    r = salva_linha_pendente(c(), p, lido, digitado, linha, carimbo);
    ASSERT_EQ(r.situacao, SituacaoLinha::Gravada);
    EXPECT_EQ(linhas("OBSERVACAO"), QStringList(2, QStringLiteral("nova")));
}

} // namespace
