// Opening the windows a person opens most, as the program opens them (the
// main window's menu items, in its work area at 1024 x 768 and 1366 x 768,
// on the platform the tests use): the product and company registers, the
// counter sale, the sales order list and its entry side. Each is timed as
// the main thread's processor time from the click until its events have
// run, with the width pass (field widths and grid columns) and without it:
// the run without it is the floor. After the table the console shows each
// window's ratio to its floor (goal: within 1.15x) and the processor time an
// open window takes while nobody touches it (goal: under 1 %).
//
//   build/bin/bench_abre_janelas [--benchmark_filter=...]
//   build/bin/bench_abre_janelas --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
//       (the figures of a busy machine: runs interleaved, medians compared)
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>
#include <string>

#include "ensaio.h"
#include "../tests/support/scripted_dialogs.h"
#include "loja_na_tela.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "core/procedimentos.h"
#include "core/regras/instalacao.h"
#include "core/regras/tabelas_usuario.h"
#include "demo/regras/empresa_demo.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/ui/preparo_janela.h"
#include "sales/frmvenda.h"
#include "settings/regras/preferencias.h"
#include "shell/mdiform1.h"

using namespace orv;

namespace {

using bench::assenta;
using bench::cpu_da_thread_ms;

// The demo company in a folder of its own, the session of SUPERVISOR with
// the cash register open, and the main window shown.
struct Loja : bench::LojaNaTela {
    Loja() : LojaNaTela(false) {}
};

Loja& loja() {
    static Loja l;
    return l;
}

struct Janela {
    const char* nome;     // the benchmark's name
    const char* item;     // the menu item that opens it
    bool entrada;         // then "Incluir" on its toolbar
};

constexpr Janela kJanelas[] = {
    {"produtos", "mnprodutos", false},
    {"companhias", "menCompanhia", false},
    {"balcao", "mnvendabalcao", false},
    {"pedidos", "mnvenda", false},
    {"pedido_entrada", "mnvenda", true},
};

// The main window at the screen's size, less what a desktop takes.
void ajusta_tela(int largura) {
    Loja& l = loja();
    l.principal->showNormal();
    l.principal->setGeometry(0, 0, largura, 768 - 40);
    assenta();
}

double abre(const Janela& j) {
    Loja& l = loja();
    const double antes = cpu_da_thread_ms();
    l.principal->clica(QString::fromUtf8(j.item));
    assenta();
    if (j.entrada)
        if (auto* v = qobject_cast<sales::frmvenda*>(ui::Forms::find(QStringLiteral("frmvenda")))) {
            if (QAction* a = v->botao(sales::frmvenda::BtIncluir)) a->trigger();
            assenta();
        }
    return cpu_da_thread_ms() - antes;
}

// args: window, screen width, width pass on (1) or left out (0)
void BM_Abre(benchmark::State& state) {
    const Janela& j = kJanelas[state.range(0)];
    ajusta_tela(int(state.range(1)));
    core::liga_larguras(state.range(2) != 0);
    for (auto _ : state) {
        state.SetIterationTime(abre(j) / 1e3);
        loja().fecha_filhas();
    }
    core::liga_larguras(true);
    state.SetLabel(j.nome);
}

void janelas(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < int(std::size(kJanelas)); ++i)
        for (int largura : {1024, 1366})
            for (int passo : {1, 0}) b->Args({i, largura, passo});
}
BENCHMARK(BM_Abre)->Apply(janelas)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(bench::tempo_minimo(1.0));

// Processor time of the main thread while an open window sits for a second.
double ocioso_pct(const Janela& j) {
    ajusta_tela(1024);
    abre(j);
    QEventLoop laco;
    QTimer::singleShot(200, &laco, &QEventLoop::quit);   // what the show left
    laco.exec();
    const double antes = cpu_da_thread_ms();
    QElapsedTimer relogio;
    relogio.start();
    QTimer::singleShot(1000, &laco, &QEventLoop::quit);
    laco.exec();
    const double pct = 100.0 * (cpu_da_thread_ms() - antes) / double(relogio.elapsed());
    loja().fecha_filhas();
    return pct;
}

class Razoes : public benchmark::ConsoleReporter {
public:
    // Each case's time: its median when repeated, else its one run.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const bool mediana = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !mediana) continue;
            const std::string caso = r.run_name.str();
            if (mediana || !m_medianas.count(caso)) m_tempos[caso] = r.GetAdjustedRealTime();
            if (mediana) m_medianas.insert(caso);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-16s %6s %10s %10s %7s\n", "janela", "tela", "com (ms)", "piso (ms)", "razão");
        for (int i = 0; i < int(std::size(kJanelas)); ++i)
            for (int largura : {1024, 1366}) {
                const auto com = m_tempos.find(nome(i, largura, 1));
                const auto piso = m_tempos.find(nome(i, largura, 0));
                if (com == m_tempos.end() || piso == m_tempos.end()) continue;
                std::printf("%-16s %6d %10.2f %10.2f %6.2fx\n", kJanelas[i].nome, largura, com->second,
                            piso->second, com->second / piso->second);
            }
        std::printf("(meta: até 1,15x)\n\n%-16s %s\n", "janela aberta", "processador parado (meta: < 1 %)");
        for (const Janela& j : kJanelas)
            if (!j.entrada) std::printf("%-16s %.2f %%\n", j.nome, ocioso_pct(j));
    }

private:
    static std::string nome(int i, int largura, int passo) {
        return "BM_Abre/" + std::to_string(i) + "/" + std::to_string(largura) + "/" + std::to_string(passo) +
               "/min_time:1.000/manual_time";
    }
    std::map<std::string, double> m_tempos;
    std::set<std::string> m_medianas;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuracao;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalta"));
    ui::define_preparo_janela(&core::prepara_janela);
    // Every date box checks the date typed when it is left.
    ui::define_verificacao_data([](QWidget* caixa) { core::valida_data(caixa); });
    benchmark::Initialize(&argc, argv);
    loja();
    Razoes razoes;
    benchmark::RunSpecifiedBenchmarks(&razoes);
    benchmark::Shutdown();
    return 0;
}
