// A counter sale's discount in cents: the spread of the charged total over
// the lines (every line above zero keeps a cent, or the discount is refused
// naming the smallest total), and what follows from it for a table of
// sales: the closing's stock lines, the invoice panel's items and header
// and the NF-e file of those items add up to what was charged, no value at
// or below zero; a sale charged 0,00 gets no invoice.
#include <gtest/gtest.h>
#include <QFile>
#include <functional>
#include "core/regras/tabelas_usuario.h"
#include "finance/regras/fechamentos.h"
#include "notas/regras/dados_nota.h"
#include "pedido_fixture.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "sales/regras/balcao.h"
#include "sales/regras/fechamento_balcao.h"
#include "sales/regras/nfe_venda.h"
#include "sales/regras/nota_balcao.h"
#include "support/valida_nfe.h"
#include "platform/db/donos.h"

using namespace orv;
using namespace orv::sales;
using namespace orv::notas;

namespace {

QString reais(double v) { return texto::formata(v, QStringLiteral("######0.00")); }

// The spread alone: shares that add up to the total, a cent at least for
// every line above zero, lines at zero or below kept, the refusals.
TEST(RateioBalcao, PartesAoCentavoComUmCentavoNoMinimo) {
    const QList<double> trinta(30, 0.01);
    const struct {
        const char* caso;
        QList<double> cheios;
        double total;
        std::optional<QList<double>> partes;   // nullopt: nothing to spread
    } casos[] = {
        {"sem desconto", {10, 20.5}, 30.5, std::nullopt},
        {"três iguais, 20,00", {10, 10, 10}, 20, QList<double>{6.66, 6.67, 6.67}},
        // Their proportions are under a cent: each keeps its cent, the large
        // line takes the rest (no line at 0,00 or below).
        {"um centavo ao lado de 100,00", {0.01, 100, 0.01}, 50, QList<double>{0.01, 49.98, 0.01}},
        {"trinta de 0,01 a 0,30", trinta, 0.30, std::nullopt},
        {"trinta de 0,01 a 0,00", trinta, 0, QList<double>(30, 0.0)},
        {"uma linha sem valor fica", {0, 10}, 5, QList<double>{0, 5}},
        {"proporção abaixo de meio centavo", {0.02, 0.02, 9.96}, 5, QList<double>{0.01, 0.01, 4.98}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        const RateioBalcao r = partes_total_balcao(k.cheios, k.total);
        EXPECT_EQ(r.recusa, std::nullopt);
        ASSERT_EQ(r.partes.has_value(), k.partes.has_value());
        if (!k.partes) continue;
        ASSERT_EQ(r.partes->size(), k.partes->size());
        for (qsizetype i = 0; i < k.partes->size(); ++i) EXPECT_DOUBLE_EQ((*r.partes)[i], (*k.partes)[i]) << i;
    }
    // 30 lines of 0,01 at 33,33 % off (0,20): each would be left under a cent.
    const RateioBalcao curto = partes_total_balcao(trinta, 0.20);
    EXPECT_FALSE(curto.partes);
    EXPECT_EQ(curto.recusa, mensagem_total_balcao(30, 0.30));
    EXPECT_TRUE(curto.recusa->contains(QStringLiteral("30 itens")) && curto.recusa->contains(QStringLiteral("0,30")));
    EXPECT_TRUE(partes_total_balcao({10, 10}, -1).recusa);
    EXPECT_EQ(partes_total_balcao({0.01, 0.01, 0, 5}, 0.01).recusa, mensagem_total_balcao(3, 0.03));
}

// One line of a sale: product, quantity, price, IPI and ICMS rates.
struct LinhaCaso {
    const char* produto;
    double qtde, preco, ipi, icms;
};

class VendaDescontoBalcao : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        if (!c().tableExists(usuario() + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c(), usuario());
        c().execute("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS, reducao) VALUES ('SP', 18, 20)");
        c().execute("INSERT INTO companhia (Codigo, Razao, Estado) VALUES ('CSP', 'Paulista', 'SP')");
        c().execute("UPDATE PRODUTOS SET REDUCAOBASECALC = -1 WHERE CODIGO = 'A'");
        c().execute("UPDATE preferencia SET NOTA = 300, N_PRODUTOS = 0");
        ASSERT_TRUE(finance::abre_caixa(c(), {7, QDate(2026, 3, 2), QStringLiteral("08:00:00"), usuario(), 50}));
    }
    QString tabela() const { return tabela_balcao(usuario(), QStringLiteral("CAIXA1")); }

    void inclui(const QString& cupom, const QList<LinhaCaso>& linhas) {
        for (const LinhaCaso& l : linhas) {
            EntradaBalcao e{cupom, QStringLiteral("CSP"), QString::fromLatin1(l.produto), QStringLiteral("Produto"),
                            QString(), QStringLiteral("UN"), texto::formata(l.qtde, QStringLiteral("#####0.000")),
                            texto::formata(l.preco, QStringLiteral("######0.000")), valor_linha_balcao(l.preco, l.qtde),
                            texto::formata(l.ipi, QStringLiteral("##0.00")), texto::formata(l.icms, QStringLiteral("##0.00")),
                            0};
            ASSERT_FALSE(inclui_item_balcao(c(), tabela(), e).recusa);
        }
    }
    ChaveNotaBalcao chave(const QString& cupom, double total) const {
        return {usuario(), QStringLiteral("CAIXA1"), cupom, QStringLiteral("CSP"), total};
    }
    // The panel's header as its load shows it, the number `nota`.
    static CabecalhoLinhasNota cabecalho(const TotaisPainelNota& t, qint64 nota) {
        CabecalhoLinhasNota h;
        h.nota = QString::number(nota);
        h.natureza = QStringLiteral("VENDA");
        h.cfop = QStringLiteral("5.102");
        h.companhia = QStringLiteral("CSP");
        h.tipofrete = QStringLiteral("1");
        h.frete = h.seguro = h.outras = h.quantidade = QStringLiteral("0,00");
        h.base_calculo = reais(t.base_calculo);
        h.icms = reais(t.icms);
        h.ipi = reais(t.ipi);
        h.produtos = reais(t.produtos);
        h.total = reais(t.total);
        h.servicos = h.iss = QStringLiteral("0,00");
        h.datas.fill(QStringLiteral("__/__/____"));
        h.valores.fill(QStringLiteral("0,00"));
        return h;
    }
    VendaBalcao venda(const QString& cupom, double total) const {
        VendaBalcao v;
        v.usuario = usuario();
        v.caixa_atual = QStringLiteral("CAIXA1");
        v.pedido = cupom;
        v.companhia = QStringLiteral("CSP");
        v.razao = QStringLiteral("Paulista");
        v.forma = FormaBalcao::Dinheiro;
        v.vencimento = QStringLiteral("__/__/____");
        v.total = total;
        v.data_hoje = QDate(2026, 3, 2);
        v.hora = QTime(10, 0, 0);
        return v;
    }

    // The invoice's item rows through the sale NF-e writer (with an issuer,
    // a recipient and the items' fiscal classes), written to `nome`.
    QByteArray arquivo_nfe(const QString& nome) {
        const orv::db::EscopoDeTeste escopo("fixture: the panel's items as NF-e rows");
        const QString t = db::quoteIdentifier(QString::fromLatin1(kTabelaNotaNfe));
        struct Item {
            QVariant codigo, unidade, qtde, preco, valor, ipi, aliquota_ipi, icms, aliquota_icms;
        };
        QList<Item> itens;
        for (db::Recordset rs = c().open("SELECT CODIGO, UNIDADE, QTDE, PRECO, VALOR, IPI, ALIQUOTA_IPI, ICMS, "
                                         "ALIQUOTA_ICMS FROM " + t + " WHERE CODIGO <> '' ORDER BY ID_NOTA");
             !rs.Eof(); rs.MoveNext())
            itens << Item{rs.value(0), rs.value(1), rs.value(2), rs.value(3), rs.value(4),
                          rs.value(5), rs.value(6), rs.value(7), rs.value(8)};
        c().execute("DELETE FROM " + t);
        const QHash<QString, int> larguras = larguras_tabela_nota(c(), QString::fromLatin1(kTabelaNotaNfe));
        const QList<QPair<QString, QVariant>> cab{
            {"CODIGO_UF", "35"}, {"NATUREZA", "Venda"}, {"DATAEMISSAO", QDate(2026, 3, 2)},
            {"MINICIPO_GERADOR_IBGE", "3550308"}, {"FORMA_EMISSAO", "1"}, {"AMBIENTE", "2"}, {"FINALIDADE", "1"},
            {"RAZAO_EMITENTE", "Loja Orvalha Ltda"}, {"FANTASIA_EMITENTE", "Orvalha"},
            {"IE_EMITENTE", "110.042.490.114"}, {"CNPJ_EMITENTE", "11.222.333/0001-81"},
            {"LOGRADOURO_EMITENTE", "Rua das Acácias"}, {"NUMERO_EMITENTE", "100"}, {"BAIRRO_EMITENTE", "Centro"},
            {"MUNICIPIO_EMITENTE", "São Paulo"}, {"UF_EMITENTE", "SP"}, {"CEP_EMITENTE", "01234-567"},
            {"RAZAO", "Paulista Comércio Ltda"}, {"TIPO_PESSOA", "J"}, {"IE", "123.456.789.110"},
            {"CNPJ", "12.345.678/0001-95"}, {"ENDERECO", "Av. Paulista"}, {"NUMERO_ENDERECO", "1500"},
            {"BAIRRO", "Bela Vista"}, {"CODIGO_MUNICIPIO_DESTINATARIO", "3550308"}, {"CIDADE", "São Paulo"},
            {"estado", "SP"}, {"CEP", "01310-100"}, {"FRETE", 0}, {"SEGURO", 0}, {"OUTRAS_DESPESAS", 0},
            {"TIPOFRETE", "1"}, {"ORIGEMMERCADORIA", 0}};
        for (const Item& i : itens) {
            const bool tributado = i.aliquota_icms.toDouble() != 0;
            QList<QPair<QString, QVariant>> item{
                {"TIPO_PROD", "P"}, {"CODIGO", i.codigo}, {"DESCRICAO", "Produto"}, {"CLASS_FISCAL", "7318.15.00"},
                {"CFOP", "5.102"}, {"UNIDADE", i.unidade}, {"QTDE", i.qtde}, {"PRECO", i.preco}, {"VALOR", i.valor},
                {"TIPOTRINUTACAO", tributado ? "N02" : "N06"}, {"TIPOISENCAOICMS", tributado ? "" : "41"},
                {"BASECALCULO_ITEM", tributado ? i.icms.toDouble() * 100 / i.aliquota_icms.toDouble() : 0.0},
                {"ALIQUOTA_ICMS", i.aliquota_icms}, {"ICMS_VALOR", i.icms},
                {"ITEM_IPI", i.ipi}, {"TIPOIPI", i.ipi.toDouble() != 0 ? " 7 " : ""}, {"ALIQUOTA_IPI", i.aliquota_ipi}};
            insere_linha_nota(c(), QString::fromLatin1(kTabelaNotaNfe), cab + item, larguras);
        }
        JanelaNfe j;
        j.numero_nota = QStringLiteral("300");
        j.data_a = j.data_b = j.data_saida = QStringLiteral("__/__/____");
        j.data_hoje = QDate(2026, 3, 2);
        j.aliquota_credito = QStringLiteral("0,00");
        const QList<LinhaNfe> linhas = le_linhas_nfe(c());
        EXPECT_EQ(verifica_dados_nfe_venda(linhas, std::nullopt, j), std::nullopt) << nome.toStdString();
        const QByteArray a = gerar_arquivo(linhas, std::nullopt, j);
        QFile f(dataPath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a);
        return a;
    }
    // Field `campo` of the file's record `tag`.
    static double campo(const QByteArray& arquivo, const char* tag, int campo) {
        for (const QByteArray& l : arquivo.split('\n'))
            if (l.startsWith(QByteArray(tag) + '|')) return l.split('|').value(campo).toDouble();
        return -1;
    }
};

// A table of sales at a discount: many lines, a percentage that does not
// divide, lines of one cent, mixed ICMS rates with a base reduction,
// decimal quantities. For each, the panel's invoice (items above zero,
// adding up to what was charged, the items' ICMS to the header's), its
// NF-e file (valid; vProd, vIPI, vICMS and vNF as the panel) and the
// closing's stock lines (above zero, adding up to the charged total).
TEST_F(VendaDescontoBalcao, VendasComDescontoSomamOCobradoSemItemAZero) {
    const auto noventa_e_nove = [] {
        QList<LinhaCaso> r;
        const double rates[] = {18, 12, 7, 0};
        for (int i = 0; i < 99; ++i)
            r << LinhaCaso{i % 2 ? "A" : "B", 1, 0.37 + 1.13 * (i % 7) + 0.01 * i, 0, rates[i % 4]};
        return r;
    };
    const struct {
        const char* caso;
        QList<LinhaCaso> linhas;
        double desconto;
    } casos[] = {
        {"99 linhas a 7,77 %", noventa_e_nove(), 7.77},
        {"99 linhas sem desconto", noventa_e_nove(), 0},
        {"linhas de um centavo ao lado de uma grande",
         {{"B", 1, 0.01, 0, 18}, {"B", 1, 0.01, 0, 18}, {"A", 3, 49.9, 10, 18}, {"B", 1, 0.01, 0, 18}}, 12.5},
        {"trinta de 0,01 e uma de 100,00 a 60 %", [] {
             QList<LinhaCaso> r(30, LinhaCaso{"B", 1, 0.01, 0, 7});
             r << LinhaCaso{"A", 1, 100, 5, 18};
             return r;
         }(), 60},
        {"quantidades decimais, IPI e redução", {{"A", 1.255, 3.99, 5, 18}, {"B", 0.333, 12.5, 0, 12},
                                                  {"A", 2.5, 0.7, 10, 18}, {"B", 7.125, 1.333, 0, 0}}, 3.5},
    };
    QStringList arquivos;
    int n = 0;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        const QString cupom = QString::number(500 + n++);
        inclui(cupom, k.linhas);
        const double total = calc_total_balcao(c(), tabela(), k.desconto).total;

        // The panel: its totals and the emitted item rows.
        const CargaPainelNota carga = carrega_nota_balcao(c(), chave(cupom, total));
        const TotaisPainelNota t = totais_painel_nota(carga.linhas, {}, kPainelNotaBalcao);
        EXPECT_DOUBLE_EQ(t.total, total);
        ASSERT_EQ(emite_nota_balcao(c(), {chave(cupom, total), cabecalho(t, carga.nota), 0, {}}).parada,
                  ParadaDadosNota::Nenhuma);
        const QString nota = db::quoteIdentifier(QString::fromLatin1(kTabelaNotaNfe));
        db::Recordset s = c().open("SELECT COUNT(*), MIN(VALOR), MIN(VALOR + IPI), SUM(ROUND(VALOR + IPI, 2)), "
                                   "SUM(ROUND(ICMS, 2)), MIN(IPI), MAX(TOTAL_ICMS) FROM " + nota + " WHERE CODIGO <> ''");
        EXPECT_EQ(s.value(0).toInt(), k.linhas.size());
        EXPECT_GE(s.value(1).toDouble(), 0.01);
        EXPECT_GE(s.value(5).toDouble(), 0);
        EXPECT_EQ(reais(s.value(3).toDouble()), reais(total));
        EXPECT_EQ(reais(s.value(4).toDouble()), reais(s.value(6).toDouble()));   // items' ICMS = header's
        EXPECT_EQ(reais(s.value(4).toDouble()), reais(t.icms));

        // Its NF-e file: valid, adding up, charging what the sale was charged.
        const QString nome = QStringLiteral("NFE_DESCONTO_%1.TXT").arg(n);
        const QByteArray a = arquivo_nfe(nome);
        const QStringList totais = test::confere_totais_nfe(a);
        EXPECT_TRUE(totais.isEmpty()) << totais.join('\n').toStdString();
        EXPECT_EQ(reais(campo(a, "W02", 14)), reais(total));                        // vNF
        EXPECT_EQ(reais(campo(a, "W02", 5) + campo(a, "W02", 10)), reais(total));   // vProd + vIPI
        EXPECT_EQ(reais(campo(a, "W02", 2)), reais(t.icms));                        // vICMS
        arquivos << dataPath(nome);

        // The closing: every stock line above zero, adding up to the total.
        const ResultadoFechamento f = fecha_venda_balcao(c(), venda(cupom, total));
        ASSERT_FALSE(f.recusa) << f.recusa->toStdString();
        db::Recordset m = c().open("SELECT COUNT(*), MIN(valor), MIN(valor_c_ipi), SUM(valor_c_ipi), "
                                   "MAX(ABS(valor + ipi_valor - valor_c_ipi)), MIN(preco) FROM MOVIMENTO "
                                   "WHERE MOVIMENTO = ?",
                                   {cupom});
        EXPECT_EQ(m.value(0).toInt(), k.linhas.size());
        EXPECT_GE(m.value(1).toDouble(), 0.01);
        EXPECT_GE(m.value(2).toDouble(), 0.01);
        EXPECT_EQ(reais(m.value(3).toDouble()), reais(total));
        EXPECT_LT(m.value(4).toDouble(), 0.000001);
        EXPECT_GT(m.value(5).toDouble(), 0);
    }
    ORV_EXIGE_VALIDA_NFE();
    const test::ResultadoValidaNfe r = test::valida_nfe(arquivos);
    ASSERT_TRUE(r.rodou) << r.saida.toStdString();
    for (const QString& a : arquivos) EXPECT_TRUE(r.achados.value(a).isEmpty()) << a.toStdString() << "\n" << r.saida.toStdString();
}

// 30 lines of 0,01 at 33,33 % off (0,20 charged): the closing refuses before
// and inside its transaction, naming the smallest total, with nothing
// written; the invoice panel refuses its load and its emission alike; the
// receipt refuses too. A sale charged 0,00 gets no invoice.
TEST_F(VendaDescontoBalcao, DescontoQueNaoCabeEVendaCobradaZeroSaoRecusados) {
    inclui(QStringLiteral("600"), QList<LinhaCaso>(30, LinhaCaso{"B", 1, 0.01, 0, 18}));
    const double total = calc_total_balcao(c(), tabela(), 33.33).total;
    ASSERT_DOUBLE_EQ(total, 0.20);
    const QString recusa = mensagem_total_balcao(30, 0.30);
    EXPECT_EQ(confere_fechamento_balcao(c(), venda(QStringLiteral("600"), total)), recusa);
    const ResultadoFechamento f = fecha_venda_balcao(c(), venda(QStringLiteral("600"), total));
    EXPECT_EQ(f.recusa, recusa);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM MOVIMENTO").toInt(), 0);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM " + tabela()).toInt(), 30);
    EXPECT_THROW(grava_pagamento_recibo(c(), usuario(), QStringLiteral("CAIXA1"), {total, 0.1, 1, 0.8}),
                 std::invalid_argument);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM " + tabela() + " WHERE PAGO IS NOT NULL").toInt(), 0);
    EXPECT_THROW(carrega_nota_balcao(c(), chave(QStringLiteral("600"), total)), std::invalid_argument);
    CabecalhoLinhasNota h = cabecalho({}, 300);
    try {
        emite_nota_balcao(c(), {chave(QStringLiteral("600"), total), h, 0, {}});
        ADD_FAILURE() << "emitted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), recusa);
    }
    // At 0,30 it closes, each line at its cent.
    EXPECT_FALSE(confere_fechamento_balcao(c(), venda(QStringLiteral("600"), 0.30)));

    // Charged 0,00 (all off): no invoice, nothing written, the counter kept.
    try {
        emite_nota_balcao(c(), {chave(QStringLiteral("600"), 0), h, 0, {}});
        ADD_FAILURE() << "emitted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), mensagem_nota_sem_valor_balcao());
    }
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM " + db::quoteIdentifier(tabela_nota_usuario(usuario()))).toInt(), 0);
    EXPECT_EQ(c().scalar("SELECT NOTA FROM preferencia").toLongLong(), 300);
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
