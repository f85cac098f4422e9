// Money to the cent: texto::centavos on amounts of every size, and the
// quotation totals of 1,000 lines (each line's price, list value and
// margined value taken to the cent, four roundings a line).
//
//   bench_centavos
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <vector>
#include "platform/texto/formato.h"
#include "quotations/regras/calculo_orcamento.h"

using namespace orv;

namespace {

void BM_Centavos(benchmark::State& state) {
    std::vector<double> valores;
    for (int i = 0; i < 1000; ++i) valores.push_back((i % 2 ? -1 : 1) * (i * 1.005 + i * i * 0.285 + 0.125));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(texto::centavos(valores[i++ % valores.size()]));
}
BENCHMARK(BM_Centavos);

void BM_TotaisOrcamento(benchmark::State& state) {
    QList<quotations::LinhaCalculo> linhas;
    for (int i = 0; i < 1000; ++i) {
        quotations::LinhaCalculo l;
        l.id = i + 1;
        l.tipo = i % 10 == 0 ? QStringLiteral("S") : QStringLiteral("P");
        l.qtde = 1 + i % 7;
        l.preco = 1.005 + i * 0.285;
        l.ipi = i % 3 ? 5 : 0;
        linhas << l;
    }
    for (auto _ : state) benchmark::DoNotOptimize(quotations::calcula_totais(linhas, 12.5));
    state.counters["linhas"] = 1000;
}
BENCHMARK(BM_TotaisOrcamento)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
