#pragma once
// The main of the benchmarks that measure an action beside the same writes
// as plain SQL: both run in the same process, and after the table the
// console shows their times and ratio against the goal of 3x:
//     return orv::bench::principal_razao(argc, argv, prepara,
//         "BM_Acao/min_time:2.000", "BM_SqlSimples/min_time:2.000", "Confirmação de 50 linhas");
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <cstdio>
#include <map>
#include <string>

namespace orv::bench {

class RazaoSqlReporter : public benchmark::ConsoleReporter {
public:
    RazaoSqlReporter(std::string proprio, std::string simples, std::string acao)
        : m_proprio(std::move(proprio)), m_simples(std::move(simples)), m_acao(std::move(acao)) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred) m_tempos[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto proprio = m_tempos.find(m_proprio);
        const auto simples = m_tempos.find(m_simples);
        if (proprio != m_tempos.end() && simples != m_tempos.end())
            std::printf("\n%s: %.3f ms; SQL simples: %.3f ms; razão %.2fx (meta: até 3x)\n", m_acao.c_str(),
                        proprio->second, simples->second, proprio->second / simples->second);
    }

private:
    std::string m_proprio, m_simples, m_acao;
    std::map<std::string, double> m_tempos;
};

template <class Prepara>
int principal_razao(int argc, char** argv, Prepara prepara, const char* proprio, const char* simples,
                    const std::string& acao) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    prepara();
    RazaoSqlReporter reporter(proprio, simples, acao);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace orv::bench
