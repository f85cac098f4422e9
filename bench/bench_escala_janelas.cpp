// Opening the counter sale (detailed and express), the sales-order window and
// the company register (alone, and with "Incluir" clicked: the address,
// region and segment lists of a company typed in) in a shop that grows: the demo company with, at 1x, 500 products, 20
// customers and 100 pending order lines more, then 10x, 100x and 1000x of
// that (500,000 products, 20,000 customers and 100,000 pending lines at
// 1000x), made inside SQLite by recursive inserts as each level starts (the
// levels run in order, each adding to the one before; nothing is kept).
// Each opening is timed as the main thread's processor time from the menu
// click until its events have run; the step "prefixo" times one page of the
// product codes beginning with a typed text, the query the product box runs
// at each key. After the table the console shows each step's median beside
// its median at 1x: a step that grows with rows it does not show stands out.
// Goals: the counter sale at 1000x within 1.15x of 1x; the sales-order
// window at 1000x (100,000 lines) within 2x of 10x (1,000 lines). The
// customers carry addresses (5,000 cities, 10 regions, 20 segments), so that
// the company register's lists have values to list.
//
//   build/bin/bench_escala_janelas [--benchmark_filter=...]
//   build/bin/bench_escala_janelas --nivel_maximo=100     (stops at 100x)
//   build/bin/bench_escala_janelas --vezes=3              (openings per step; 7)
//   valgrind --tool=callgrind --collect-atstart=no build/bin/bench_escala_janelas --vezes=1
//       --benchmark_filter='BM_Escala/1000/0/'            (one line: the instructions of one opening)
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <map>
#include <vector>
#include <string>

#include "../tests/support/scripted_dialogs.h"
#include "loja_na_tela.h"
#include "core/banco.h"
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
#include "registers/frm_cad_companhias.h"
#include "settings/regras/preferencias.h"
#include "shell/mdiform1.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

constexpr int kNiveis[] = {1, 10, 100, 1000};
constexpr int kProdutosPorNivel = 500;
constexpr int kClientesPorNivel = 20;
constexpr int kLinhasPorNivel = 100;
int g_nivel_maximo = 1000;
int g_vezes = 7;                                // openings per step (--vezes=N)
std::map<std::string, double> g_medianas;       // each step's median, ms

using bench::assenta;
using bench::cpu_da_thread_ms;

// The demo company in a folder of its own, the session of SUPERVISOR with
// the cash register open, the main window shown at 1024 x 768, and the
// rows of the level reached.
struct Loja : bench::LojaNaTela {
    int nivel = 0;

    Loja() : LojaNaTela(true) {}

    // Adds the rows from the level reached up to `n` (products E0000001...,
    // customers CLI000001..., five lines per pending order).
    void cresce_ate(int n) {
        if (n <= nivel) return;
        db::Connection& c = orv::sessao().conexao;
        const db::EscopoDeTeste escopo_escala("fixture: the shop's registers grown for the benchmark");
        // Built by concatenation: the statements' printf formats hold "%".
        auto faixa = [](int por_nivel, int de, int ate) {
            return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ") + QString::number(de * por_nivel + 1) +
                   QStringLiteral(" UNION ALL SELECT i + 1 FROM n WHERE i < ") + QString::number(ate * por_nivel) +
                   QStringLiteral(") ");
        };
        const QString clientes = QString::number(n * kClientesPorNivel);
        const QString produtos = QString::number(n * kProdutosPorNivel);
        db::Transaction t(c);
        c.execute(faixa(kProdutosPorNivel, nivel, n) +
                  QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CODIGOFABRICANTE, UNIDADE, FAMILIA, SUBFAMILIA, "
                                 "PRECO1, PRECO2, PRECO3, CUSTO, SALDO, DISPONIVEL, ALIQUOTAICMS, PESO_L) "
                                 "SELECT printf('E%07d', i), printf('Produto de escala %07d %s', i, "
                                 "substr('Parafuso Arruela Porca    Bucha     Prego     ', 1 + (i % 5) * 10, 10)), "
                                 "printf('FAB-%d', i), 'UN', 'FAM', 'SUB', 9.99, 9.5, 9, 5, 100, 100, 18, 0.5 FROM n"));
        c.execute(faixa(kClientesPorNivel, nivel, n) +
                  QStringLiteral("INSERT INTO companhia (Codigo, Razao, CLIENTE, CNPJ, Estado, Cidade, Bairro, "
                                 "Estadocobranca, Cidadecobranca, Bairrocobranca, EstadoENTREGA, CidadeENTREGA, "
                                 "BairroENTREGA, Regiao, Segmento) "
                                 "SELECT printf('CLI%06d', i), printf('Cliente de escala %06d Ltda', i), -1, "
                                 "printf('%02d.%03d.%03d/0001-%02d', i % 100, (i / 100) % 1000, i % 1000, i % 97), "
                                 "uf, cidade, bairro, uf, cidade, bairro, uf, cidade, bairro, "
                                 "printf('Região %d', i % 10), printf('Segmento %02d', i % 20) FROM "
                                 "(SELECT i, substr('ACALAMAPBACEDFESGOMAMGMSMTPAPBPEPIPRRJRNRORRRSSCSESPTO', "
                                 "1 + 2 * (i % 27), 2) AS uf, printf('Cidade %04d', i % 5000) AS cidade, "
                                 "printf('Bairro %06d', i) AS bairro FROM n)"));
        c.execute(faixa(kLinhasPorNivel, nivel, n) +
                  QStringLiteral("INSERT INTO VENDA (VENDA, DATA, DATA_ENTREGA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, "
                                 "QTDE, QTDE_ENTREGUE, PRECO, VALOR, IPI, ICMS, COMISSAO, TOTALNOTA, STATUS, "
                                 "VENDEDOR_VENDA, FAMILIA, SUBFAMILIA, NOTA) "
                                 "SELECT printf('%d', 900000 + (i - 1) / 5), date('now'), date('now', '+7 days'), "
                                 "printf('CLI%06d', 1 + (i % ") +
                  clientes + QStringLiteral(")), printf('E%07d', 1 + (i % ") + produtos +
                  QStringLiteral(")), printf('Produto de escala %07d', 1 + (i % ") + produtos +
                  QStringLiteral(")), 'UN', 3, 0, 9.99, 29.97, 5, 18, 5, 0, 'PENDENTE', '', 'FAM', 'SUB', 0 FROM n"));
        t.commit();
        nivel = n;
    }
};

Loja& loja() {
    static Loja l;
    return l;
}

struct Janela {
    const char* nome;
    const char* item;        // the menu item that opens it
    const char* balcao;      // the counter sale's kind in the preferences
    bool incluir = false;    // the company register's "Incluir" clicked once open
};

constexpr Janela kJanelas[] = {
    {"balcao", "mnvendabalcao", "Detalhado"},
    {"balcao_expresso", "mnvendabalcao", "Expresso"},
    {"pedidos", "mnvenda", nullptr},
    {"prefixo", nullptr, nullptr},   // not a window: one page of codes by prefix
    {"companhias", "menCompanhia", nullptr},
    {"companhias_incluir", "menCompanhia", nullptr, true},
};

// Under callgrind (--collect-atstart=no) only the openings are counted.
double abre(const Janela& j) {
    Loja& l = loja();
    const double antes = cpu_da_thread_ms();
    CALLGRIND_TOGGLE_COLLECT;
    l.principal->clica(QString::fromUtf8(j.item));
    assenta();
    if (j.incluir) {
        using registers::Frm_Cad_Companhias;
        if (auto* w = qobject_cast<Frm_Cad_Companhias*>(ui::Forms::find(QStringLiteral("Frm_Cad_Companhias")))) {
            w->tlb_ButtonClick(Frm_Cad_Companhias::BtIncluir);
            assenta();
        }
    }
    CALLGRIND_TOGGLE_COLLECT;
    return cpu_da_thread_ms() - antes;
}

void define_balcao(const char* tipo) {
    if (!tipo) return;
    db::Connection& c = orv::sessao().conexao;
    const db::EscopoDeTeste escopo_escala("fixture: the shop's registers grown for the benchmark");
    c.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = ?"), {QString::fromUtf8(tipo)});
}

bool chega_ao_nivel(benchmark::State& state, int nivel) {
    if (nivel > g_nivel_maximo) {
        state.SkipWithError("nível acima de --nivel_maximo");
        return false;
    }
    if (nivel < loja().nivel) {
        state.SkipWithError("os níveis correm em ordem crescente");
        return false;
    }
    loja().cresce_ate(nivel);
    return true;
}

// One page of the codes beginning with a typed text, as the product box
// asks at each key (a prefix of many codes, of one, of none): the mean of
// 300 pages, in ms.
double prefixo() {
#if !__has_include("platform/ui/lista_prefixo.h")
    return 0;   // a build from before the lists by prefix
#else
    const ui::BuscaPorPrefixo busca = core::busca_por_prefixo(QStringLiteral("produtos"), QStringLiteral("codigo"));
    const QString prefixos[] = {QStringLiteral("E00"), QStringLiteral("e0000123"), QStringLiteral("X")};
    const double antes = cpu_da_thread_ms();
    for (int i = 0; i < 300; ++i) benchmark::DoNotOptimize(busca(prefixos[i % 3], QString(), 40));
    return (cpu_da_thread_ms() - antes) / 300;
#endif
}

// args: level, step (a window, or the page by prefix). The levels come in
// order, each growing the shop.
void BM_Escala(benchmark::State& state) {
    const int nivel = int(state.range(0));
    const Janela& j = kJanelas[state.range(1)];
    if (!chega_ao_nivel(state, nivel)) return;
    define_balcao(j.balcao);
    std::vector<double> tempos;
    for (auto _ : state) {
        const double t = j.item ? abre(j) : prefixo();
        if (j.item) loja().fecha_filhas();
        tempos.push_back(t);
        state.SetIterationTime(t / 1e3);
    }
    const std::string rotulo = std::string(j.nome) + " " + std::to_string(nivel) + "x";
    std::sort(tempos.begin(), tempos.end());
    if (!tempos.empty()) g_medianas[rotulo] = tempos[tempos.size() / 2];
    state.SetLabel(rotulo);
}

void casos(benchmark::internal::Benchmark* b) {
    for (int nivel : kNiveis)
        if (nivel <= g_nivel_maximo)
            for (int j = 0; j < int(std::size(kJanelas)); ++j) b->Args({nivel, j});
}

class Crescimento : public benchmark::ConsoleReporter {
public:
    void Finalize() override {
        const std::map<std::string, double>& m_tempos = g_medianas;
        ConsoleReporter::Finalize();
        std::printf("\nMedianas de cada passo\n%-18s %6s %10s %12s %8s\n", "passo", "nível", "produtos",
                    "tempo (ms)", "× 1x");
        std::vector<std::string> passos;
        for (const Janela& j : kJanelas) passos.emplace_back(j.nome);
        for (const std::string& p : passos) {
            const auto base = m_tempos.find(p + " 1x");
            for (int nivel : kNiveis) {
                const auto t = m_tempos.find(p + " " + std::to_string(nivel) + "x");
                if (t == m_tempos.end()) continue;
                std::printf("%-18s %5dx %10d %12.3f %7.2fx\n", p.c_str(), nivel, nivel * kProdutosPorNivel, t->second,
                            base == m_tempos.end() ? 0.0 : t->second / base->second);
            }
        }
        std::printf("(prefixo: ms por página; metas: balcão a 1000x até 1,15x de 1x; pedidos a 1000x até 2x de 10x)\n");
    }
};

} // namespace

void registra() {
    benchmark::RegisterBenchmark("BM_Escala", BM_Escala)
        ->Apply(casos)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(g_vezes);
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc;) {
        int* valor = std::strncmp(argv[i], "--nivel_maximo=", 15) == 0 ? &g_nivel_maximo
                     : std::strncmp(argv[i], "--vezes=", 8) == 0        ? &g_vezes
                                                                        : nullptr;
        if (!valor) {
            ++i;
            continue;
        }
        *valor = qMax(1, std::atoi(std::strchr(argv[i], '=') + 1));
        for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
        --argc;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuracao;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalta"));
    ui::define_preparo_janela(&core::prepara_janela);
    ui::define_verificacao_data([](QWidget* caixa) { core::valida_data(caixa); });
    benchmark::Initialize(&argc, argv);
    registra();
    loja();
    Crescimento crescimento;
    benchmark::RunSpecifiedBenchmarks(&crescimento);
    benchmark::Shutdown();
    return 0;
}
