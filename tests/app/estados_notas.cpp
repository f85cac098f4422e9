// Working states of the invoice windows, the payables and receivables, the
// NF-e manager and the fiscal windows.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "core/estado.h"
#include "estados_janelas.h"
#include "finance/regras/pagar.h"
#include "finance/regras/receber.h"
#include "platform/db/connection.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/form.h"
#include "stock/frmmovimento.h"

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

// An open payable (or receivable) of the shop for 12.345,68, listed again
// through the filter's "Confirmar" as a person would see it after another
// workstation posted it.
void conta_da_loja(orv::ui::Form* f, bool pagar) {
    orv::db::Connection& c = orv::g().conexao;
    const auto codigo = [&c](const char* sql) { return c.scalar(QString::fromUtf8(sql)).toLongLong(); };
    const QDate hoje = QDate::currentDate();
    const orv::finance::CarimboConta carimbo{orv::g().usuario_atual, hoje, QTime(8, 0)};
    const qint64 caixa = codigo("SELECT Cod_Caixa FROM caixa WHERE Caixa = 'Loja'");
    const qint64 categoria = codigo("SELECT Cod_Categ FROM categoria WHERE Categoria = 'Vendas'");
    const qint64 documento = codigo("SELECT Cod_Documento FROM documento WHERE Documento = 'Dinheiro'");
    const qint64 origem = codigo("SELECT Cod_Comp FROM companhia WHERE Codigo = 'LOJA1'");
    if (pagar) {
        orv::finance::DadosPagar d;
        d.vencimento = d.emissao = hoje;
        d.cod_comp = codigo("SELECT Cod_Comp FROM companhia WHERE Codigo = 'FORN'");
        d.cod_origem = origem;
        d.cod_caixa = caixa;
        d.cod_categ = categoria;
        d.documento = documento;
        d.ndoc = QStringLiteral("NF 000123");
        d.valor = 12345.678;
        orv::finance::inclui_pagar(c, d, carimbo);
    } else {
        orv::finance::DadosReceber d;
        d.vencimento = d.emissao = hoje;
        d.cod_comp = codigo("SELECT Cod_Comp FROM companhia WHERE Codigo = 'Consumidor'");
        d.cod_origem = origem;
        d.cod_caixa = caixa;
        d.cod_categ = categoria;
        d.documento = documento;
        d.ndoc = QStringLiteral("NF 000123");
        d.valor = d.valor_original = 12345.678;
        orv::finance::inclui_receber(c, d, carimbo);
    }
    ASSERT_TRUE(clica_botao(f, QStringLiteral("Filtro")));
    ASSERT_TRUE(clica_botao(f, QStringLiteral("Confirmar")));
}

// A state reached by the buttons `botoes`, in turn, on the shop's account.
EstadoJanela na_conta(const char* estado, bool pagar, QStringList botoes) {
    return {QString::fromUtf8(estado), [pagar, botoes](orv::ui::Form* f) {
                conta_da_loja(f, pagar);
                for (const QString& b : botoes) EXPECT_TRUE(clica_botao(f, b)) << "sem o botão " << b.toStdString();
            }};
}

const bool kEstadosContasPagar = orv::test::registra_estados(
    "Frm_Contas_Pagar",
    {botao_notas("filtro", "Filtro"), na_conta("pagamento", true, {QStringLiteral("Pagar")}),
     na_conta("pagamento simples", true, {QStringLiteral("Pagar"), QStringLiteral("Simples"), QStringLiteral("Confirmar")}),
     na_conta("pagamento em lote", true, {QStringLiteral("Pagar"), QStringLiteral("Lote"), QStringLiteral("Confirmar")}),
     na_conta("alteração", true, {QStringLiteral("Alterar")})});

const bool kEstadosContasReceber = orv::test::registra_estados(
    "Frm_Contas_Receber", {botao_notas("filtro", "Filtro"), na_conta("recebimento", false, {QStringLiteral("Receber")}),
                           na_conta("alteração", false, {QStringLiteral("Alterar")})});

const bool kEstadosNfe = orv::test::registra_estados(
    "frm_nfe_orvaltado", {botao_notas("filtro", "Filtrar"), botao_notas("exportação", "Exportar")});

// The movement's invoice panel, on a withdrawal of the shop's product.
const bool kEstadosMovimentoNota = orv::test::registra_estados(
    "FRMMOVIMENTO", {{QStringLiteral("nota fiscal"), [](orv::ui::Form* f) {
                          auto* w = qobject_cast<orv::stock::FRMMOVIMENTO*>(f);
                          ASSERT_NE(w, nullptr);
                          orv::g().conexao.execute(QStringLiteral(
                              "INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, PRODUTO, DESCRICAO, QTDE, valor, "
                              "icms, pesol, pesob, data) VALUES ('9', 'RETIRADA', 'Consumidor', 'P1', "
                              "'Parafuso sextavado', 1000, 12345.678, 18, 1, 1.2, '2026-01-02')"));
                          w->Adodc->Refresh();
                          EXPECT_TRUE(clica_botao(f, QStringLiteral("Nota Fiscal")));
                      }}});

} // namespace
