// The number a counter sale is sold under is the one its lines carry and
// its receipt prints: lines left in the work table by an earlier start of
// the window (a crash, a power cut mid-sale) take the window's new number,
// in the slot shown and in a slot switched to.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QString>
#include <QToolBar>
#include "core/estado.h"
#include "platform/db/donos.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/form.h"
#include "sales/frmbalcao.h"
#include "sales/frmbalcaoexpr.h"
#include "sales/regras/balcao.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "balcao_janelas.h"
#include "painel_pagamento_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

using Tela = test::TelaBalcao;

class BalcaoNumeroTest : public test::DataFolderTest, public ::testing::WithParamInterface<Tela> {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::prepara_pagamento_balcao(c, g().usuario_atual);
        // Sale 23 of an earlier start, cut short: a line in each of two slots.
        for (const char* caixa : {"CAIXA1", "CAIXA2"})
            c.execute(QStringLiteral("INSERT INTO %1 (CUPOM, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR, "
                                     "PRECODESCONTO, VALORCOMDESCONTO, VALOR_C_IPI, VALORCOMIPIDESCONTO, IPI) "
                                     "VALUES (23, 'Consumidor', 'P1', 'Parafuso', 'UN', 1, 10, 10, 10, 10, 10, 10, 0)")
                          .arg(tabela(caixa)));
        // The delivered receipts, each under its window.
        for (const char* f : {"SALES.DF", "SALES.DB", "balcao.fp", "balcaoexpr.fp"})
            QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
        c.execute(QStringLiteral("UPDATE relatorios SET tela = 'frmbalcaoexpr' WHERE nome = 'balcaoexpr'"));
    }
    static QString tabela(const char* caixa) { return tabela_balcao(g().usuario_atual, QString::fromLatin1(caixa)); }
    JanelaBalcao* abre() { return test::abre_tela_balcao(GetParam()); }
    static ui::FlatCombo* codigo(JanelaBalcao* w) { return test::codigo_balcao(w); }
    // The numbers the slot's lines carry, in order of their numbers.
    static QString numeros(const char* caixa) {
        return g().conexao.scalar(QStringLiteral("SELECT group_concat(DISTINCT CUPOM) FROM %1").arg(tabela(caixa))).toString();
    }
};

TEST_P(BalcaoNumeroTest, LinhasDeUmaCargaAnteriorLevamONumeroDaVenda) {
    JanelaBalcao* w = abre();
    EXPECT_EQ(numeros("CAIXA1"), QStringLiteral("42")) << "the window's number, reserved at its load";
    test::foco_na_janela(w, codigo(w));
    test::teclas(QStringLiteral("P1"), Qt::Key_Return);
    ASSERT_EQ(test::linhas_balcao("CAIXA1"), 2);
    EXPECT_EQ(numeros("CAIXA1"), QStringLiteral("42"));

    // The receipt names the sale it is printed for.
    QString recibo;
    test::dialogs().onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* v) {
        recibo = report::textDump(qobject_cast<report::VisualizarRelatorio*>(v)->document());
        return 0;
    };
    test::tecla(w, Qt::Key_F8);
    const test::PainelPagamento p = test::pagamento(w);
    p.clica_em("Imprimir");
    EXPECT_TRUE(recibo.contains(QStringLiteral("Venda nº | 42 |"))) << recibo.toStdString();

    // Sold: both lines under 42, and the next sale's number is 43.
    p.confirma();
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT group_concat(DISTINCT PEDIDO) FROM MOVIMENTO")).toString(),
              QStringLiteral("42"));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(), 2);
    // The second slot's waiting line, shown, carries the number it will be sold under.
    QAction* caixa2 = nullptr;
    for (QAction* a : w->findChild<QToolBar*>(QStringLiteral("Tlb2"))->actions())
        if (a->text() == QLatin1String("Caixa 2")) caixa2 = a;
    ASSERT_NE(caixa2, nullptr);
    test::clica(caixa2);
    EXPECT_EQ(numeros("CAIXA2"), QStringLiteral("43"));
}

INSTANTIATE_TEST_SUITE_P(Janelas, BalcaoNumeroTest, ::testing::Values(Tela::Detalhada, Tela::Expressa),
                         [](const auto& i) { return test::nome_tela_balcao(i.param); });

} // namespace
