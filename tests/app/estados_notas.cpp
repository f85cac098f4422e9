// Working states of the invoice windows, the payables and receivables, the
// NF-e manager and the fiscal windows.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/estado.h"
#include "estados_janelas.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/form.h"
#include "stock/frmmovimento.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace {

using orv::test::EstadoJanela;
using orv::test::clica_botao;

// A state reached by one button of the window.
EstadoJanela botao_notas(const char* estado, const char* botao) {
    const QString texto = QString::fromUtf8(botao);
    return {QString::fromUtf8(estado), [texto](orv::ui::Form* f) {
                EXPECT_TRUE(clica_botao(f, texto)) << "sem o botão " << texto.toStdString();
            }};
}

// The invoice split into six installments thirty days apart.
EstadoJanela seis_prestacoes() {
    return {QStringLiteral("seis prestações"), [](orv::ui::Form* f) {
                auto* prestacoes = f->findChild<QLineEdit*>(QStringLiteral("txtprestacao"));
                auto* periodo = f->findChild<QLineEdit*>(QStringLiteral("txtnperiodo"));
                ASSERT_TRUE(prestacoes && periodo);
                prestacoes->setText(QStringLiteral("6"));
                periodo->setText(QStringLiteral("30"));
                EXPECT_TRUE(clica_botao(f, QStringLiteral("Gerar Prestações")));
            }};
}

const bool kEstadosNotaVenda =
    orv::test::registra_estados("f_nota", {botao_notas("prestações ocultas", "Command1"), seis_prestacoes()});

const bool kEstadosNotaCompra =
    orv::test::registra_estados("f_nota_compra", {botao_notas("escopo", "Command1"), seis_prestacoes()});

// A state reached by the buttons `botoes`, in turn, on the list's first
// account (the demo company's open ones come first).
EstadoJanela na_conta(const char* estado, QStringList botoes) {
    return {QString::fromUtf8(estado), [botoes](orv::ui::Form* f) {
                for (const QString& b : botoes) EXPECT_TRUE(clica_botao(f, b)) << "sem o botão " << b.toStdString();
            }};
}

const bool kEstadosContasPagar = orv::test::registra_estados(
    "Frm_Contas_Pagar",
    {botao_notas("filtro", "Filtro"), na_conta("pagamento", {QStringLiteral("Pagar")}),
     na_conta("pagamento simples", {QStringLiteral("Pagar"), QStringLiteral("Simples"), QStringLiteral("Confirmar")}),
     na_conta("pagamento em lote", {QStringLiteral("Pagar"), QStringLiteral("Lote"), QStringLiteral("Confirmar")}),
     na_conta("alteração", {QStringLiteral("Alterar")})});

const bool kEstadosContasReceber = orv::test::registra_estados(
    "Frm_Contas_Receber", {botao_notas("filtro", "Filtro"), na_conta("recebimento", {QStringLiteral("Receber")}),
                           na_conta("alteração", {QStringLiteral("Alterar")})});

const bool kEstadosNfe = orv::test::registra_estados(
    "frm_nfe_orvaltado", {botao_notas("filtro", "Filtrar"), botao_notas("exportação", "Exportar")});

// The movement's invoice panel, on a withdrawal of the demo company's chairs.
const bool kEstadosMovimentoNota = orv::test::registra_estados(
    "FRMMOVIMENTO", {{QStringLiteral("nota fiscal"), [](orv::ui::Form* f) {
                          const orv::db::EscopoDeTeste escopo_de_teste("fixture: lambda");
                          auto* w = qobject_cast<orv::stock::FRMMOVIMENTO*>(f);
                          ASSERT_NE(w, nullptr);
                          orv::g().conexao.execute(QStringLiteral(
                              "INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, PRODUTO, DESCRICAO, QTDE, valor, "
                              "icms, pesol, pesob, data) VALUES ('90', 'RETIRADA', 'MERCADO', 'CAD01', "
                              "'Cadeira de escritório giratória', 1000, 12345.678, 18, 1, 1.2, '2026-01-02')"));
                          w->Adodc->Refresh();
                          // The list on the withdrawal, as a click on its row puts it.
                          orv::db::Recordset& rs = w->Adodc->recordset();
                          for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                              if (rs.text(QStringLiteral("status")) == QLatin1String("RETIRADA")) break;
                          ASSERT_FALSE(rs.Eof());
                          EXPECT_TRUE(clica_botao(f, QStringLiteral("Nota Fiscal")));
                          EXPECT_TRUE(w->Frame8->isVisible());
                      }}});

} // namespace
