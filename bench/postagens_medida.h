#pragma once
// What the benchmarks of the postings and lists share: the counter sale they
// close, and the receivables list they open as its window does.
#include <benchmark/benchmark.h>
#include <QDate>
#include <QString>
#include <QTime>
#include "finance/regras/filtro_contas.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::bench {

// The counter sale "9" of the consumer, 599,40 paid by the debit card "ELO",
// closed on the first cash register of `usuario`.
inline sales::VendaBalcao venda_balcao_cartao(const QString& usuario) {
    sales::VendaBalcao v;
    v.usuario = usuario;
    v.caixa_atual = QStringLiteral("CAIXA1");
    v.pedido = QStringLiteral("9");
    v.companhia = v.razao = QStringLiteral("Consumidor");
    v.vendedor = QStringLiteral("VEND");
    v.forma = sales::FormaBalcao::CartaoDebito;
    v.cartao = QStringLiteral("ELO");
    v.vencimento = QStringLiteral("10/04/2026");
    v.total = 599.4;
    v.caixa_padrao = QStringLiteral("Loja");
    v.origem_padrao = QStringLiteral("LOJA1");
    v.categoria_padrao = QStringLiteral("Vendas");
    v.subcategoria_padrao = QStringLiteral("Balcão");
    v.data_hoje = QDate(2026, 3, 2);
    v.hora = QTime(10, 0);
    return v;
}

// The receivables "A RECEBER" due in a 90-day period, of the customer
// "CLI0042" when `com_cliente`.
inline finance::ConsultaFiltrada receber_90_dias(bool com_cliente) {
    finance::FiltroContas f;
    f.status = QStringLiteral("A RECEBER");
    f.vencimento_de = QDate(2024, 1, 15);
    f.vencimento_ate = QDate(2024, 4, 13);
    if (com_cliente) f.companhia = QStringLiteral("CLI0042");
    return finance::filtra_contas(finance::TipoConta::Receber, f);
}

// Each iteration opens `q` as the accounts window does (its model, then the
// totals of the list); the rows go into the counter `contador`.
inline void abre_como_janela(benchmark::State& state, const db::Connection& c, const QString& sql,
                             const db::Params& params, const char* contador) {
    db::RecordsetModel adodc;
    adodc.setConnection(c);
    for (auto _ : state) {
        adodc.setRecordSource(sql, params);
        const finance::TotaisLista t = finance::totais_lista(adodc.recordset());
        benchmark::DoNotOptimize(t.total);
        state.counters[contador] = double(t.quantidade);
    }
}

} // namespace orv::bench
