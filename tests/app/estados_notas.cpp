// Working states of the invoice windows, the payables and receivables, the
// NF-e manager and the fiscal windows.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "estados_janelas.h"
#include "platform/ui/form.h"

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

const bool kEstadosContasPagar = orv::test::registra_estados("Frm_Contas_Pagar", {botao_notas("filtro", "Filtro")});

const bool kEstadosContasReceber =
    orv::test::registra_estados("Frm_Contas_Receber", {botao_notas("filtro", "Filtro")});

const bool kEstadosNfe = orv::test::registra_estados(
    "frm_nfe_orvaltado", {botao_notas("filtro", "Filtrar"), botao_notas("exportação", "Exportar")});

} // namespace
