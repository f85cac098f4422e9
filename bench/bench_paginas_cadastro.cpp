// The product register's list read a page at a time in a register that
// grows (the demo company with 100,000 and 1,000,000 products more, made
// inside SQLite): the list's own query and page size, its data control as
// the window holds it. Each step is timed as the processor time of the
// reads it makes (the median of a few runs):
//  - pages 1–50 and pages 751–800 read as the grid scrolls (the next page
//    each time the grid reaches the end of what it holds): a page far down
//    should cost what a page at the top costs;
//  - the quick search of a code near the end typed from the first row (what
//    the search box does at a key);
//  - a header click by description and by code (the new order checked,
//    then its first page read).
// Then the receivables window's list of open accounts (its query, page
// size and total column), the demo's open receivables copied to 100,000
// with their due dates spread over four years: pages 1–50 and 751–800.
//
//   build/bin/bench_paginas_cadastro                     # 100,000 and 1,000,000 products
//   build/bin/bench_paginas_cadastro --produtos=100000   # one size
//   build/bin/bench_paginas_cadastro --receber=300000    # open receivables (0: none)
//   build/bin/bench_paginas_cadastro --vezes=3           # runs a step (median; 5)
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no build/bin/bench_paginas_cadastro --vezes=1
//                                                        # instructions: one dump per step, named
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#include "core/clstdbgrid.h"
#include "core/tdbgrid.h"
#include "finance/janela_contas.h"
#include "finance/regras/filtro_contas.h"
#include "loja_demo.h"
#include "platform/db/donos.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "support/escrita_de_teste.h"
#include "registers/regras/produtos.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(nome)
#endif

using namespace orv;

namespace {

constexpr int kPagina = 100;   // the product register's page
int g_vezes = 5;

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The median of `g_vezes` runs of `medida`, each preceded by `prepara`;
// under callgrind the runs of `medida` alone are instrumented and
// collected, dumped as `passo`.
double mediana(const QString& passo, const std::function<void()>& prepara, const std::function<void()>& medida) {
    std::vector<double> v;
    for (int i = 0; i < g_vezes; ++i) {
        prepara();
        const double t0 = cpu_ms();
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
        medida();
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_STOP_INSTRUMENTATION;
        v.push_back(cpu_ms() - t0);
    }
    CALLGRIND_DUMP_STATS_AT(passo.toUtf8().constData());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void semeia(db::Connection& c, int produtos) {
    const db::EscopoDeTeste escopo("benchmark: a register of many products");
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
                             "SELECT printf('B%07d', i), printf('Peça %07d', (i * 7919) % ?), 'UN', 10 FROM n"),
              {produtos, produtos});
    c.execute(QStringLiteral("ANALYZE"));
}

void mede(int produtos) {
    QTemporaryDir pasta;
    db::Connection& c = bench::abre_loja_demo(pasta.path());
    semeia(c, produtos);
    const registers::ConsultaProdutos q = registers::consulta_produtos(false);
    db::RecordsetModel lista;
    lista.setConnection(c);
    lista.setPageSize(kPagina);
    auto abre = [&] { lista.setRecordSource(q.sql, q.params); };
    auto paginas = [&](int n) {
        for (int i = 0; i < n; ++i) lista.fetchMore();
    };
    const QString n = QString::number(produtos);
    const double rola_inicio = mediana(QStringLiteral("produtos %1: páginas 1-50").arg(n), abre, [&] { paginas(49); });
    const double rola_longe = mediana(
        QStringLiteral("produtos %1: páginas 751-800").arg(n), [&] { abre(); paginas(750); }, [&] { paginas(50); });
    const QString alvo = QStringLiteral("B%1").arg(produtos - 10, 7, 10, QLatin1Char('0'));
    const double busca = mediana(QStringLiteral("produtos %1: busca longe").arg(n), abre, [&] {
        db::Recordset& rs = lista.recordset();
        rs.MoveFirst();
        if (!rs.Find(QStringLiteral("codigo"), alvo, db::Recordset::Prefix))
#ifdef ORV_BENCH_ANTES
            lista.findFromStart(QStringLiteral("codigo"), alvo, db::Recordset::Prefix);
#else
            lista.findAfterHeld(QStringLiteral("codigo"), alvo);
#endif
        if (lista.recordset().text(QStringLiteral("CODIGO")) != alvo) {
            // A search that finds nothing measures nothing: the run fails.
            std::fprintf(stderr, "ERROR OCCURRED: busca não achou %s\n", qPrintable(alvo));
            std::exit(1);
        }
    });
    // A header click: the grid class's new query, checked, then read.
    auto clique = [&](const char* campo) {
        const auto nova = core::clsTDBGrid::monta_ordem(q.sql, QString::fromLatin1(campo), QStringLiteral("ASC"));
        if (!nova) return;
#ifdef ORV_BENCH_ANTES
        db::Recordset teste = c.open(*nova, q.params);
        teste.Close();
        lista.setRecordSource(*nova, q.params);
#else
        c.prepare(*nova);
        lista.setOrder(*nova);
#endif
    };
    const double clique_descricao =
        mediana(QStringLiteral("produtos %1: cabeçalho descrição").arg(n), abre, [&] { clique("DESCRICAO"); });
    const double clique_codigo = mediana(
        QStringLiteral("produtos %1: cabeçalho código").arg(n), [&] { abre(); clique("DESCRICAO"); },
        [&] { clique("CODIGO"); });
    std::printf("%9d produtos | páginas 1-50 %8.2f ms | páginas 751-800 %8.2f ms | busca longe %8.2f ms | "
                "cabeçalho descrição %8.2f ms | cabeçalho código %8.2f ms\n",
                produtos + 0, rola_inicio, rola_longe, busca, clique_descricao, clique_codigo);
    std::fflush(stdout);
    db::Connection::closeAll();
}

// The demo's open receivables copied until they are about `contas`, copy i
// due i mod 1,500 days earlier.
void semeia_receber(db::Connection& c, int contas) {
    const db::EscopoDeTeste escopo("benchmark: years of open receivables");
    const int base = c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Cod_Status = 1")).toInt();
    if (base == 0) {
        std::fprintf(stderr, "ERROR OCCURRED: a empresa de demonstração não tem contas a receber abertas\n");
        std::exit(1);
    }
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO receber (Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ, "
                             "Documento, Cod_Status, Valor, VALOR_ORIGINAL, NDoc, Pedido, Selecionado) "
                             "SELECT date(Vencimento, '-' || (n.i % 1500) || ' days'), emissao, Cod_Comp, Cod_Origem, "
                             "Cod_Caixa, Cod_Categ, Documento, Cod_Status, Valor, VALOR_ORIGINAL, NDoc || '-' || n.i, "
                             "Pedido, Selecionado FROM n, receber WHERE Cod_Status = 1"),
              {(contas + base - 1) / base});
    c.execute(QStringLiteral("ANALYZE"));
}

void mede_receber(int contas) {
    QTemporaryDir pasta;
    db::Connection& c = bench::abre_loja_demo(pasta.path());
    semeia_receber(c, contas);
    const finance::ConsultaContas q = finance::lista_contas_abertas(finance::TipoConta::Receber);
    db::RecordsetModel lista;
    lista.setConnection(c);
    lista.setPageSize(finance::JanelaContas::kPaginaLista);
    lista.setTotalColumn(QStringLiteral("Valor"));
    auto abre = [&] { lista.setRecordSource(q.sql, q.params); };
    auto paginas = [&](int n) {
        for (int i = 0; i < n; ++i) lista.fetchMore();
    };
    const QString n = QString::number(contas);
    const double rola_inicio = mediana(QStringLiteral("receber %1: páginas 1-50").arg(n), abre, [&] { paginas(49); });
    const double rola_longe = mediana(
        QStringLiteral("receber %1: páginas 751-800").arg(n), [&] { abre(); paginas(750); }, [&] { paginas(50); });
    std::printf("%9d contas a receber abertas | páginas 1-50 %8.2f ms | páginas 751-800 %8.2f ms | %d linhas lidas\n",
                lista.totalRows(), rola_inicio, rola_longe, lista.rowCount());
    std::fflush(stdout);
    db::Connection::closeAll();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<int> tamanhos{100000, 1000000};
    int receber = 100000;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--produtos=", 11) == 0) {
            tamanhos.clear();
            for (const QString& t : QString::fromUtf8(argv[i] + 11).split(QLatin1Char(',')))
                tamanhos.push_back(t.toInt());
        } else if (std::strncmp(argv[i], "--receber=", 10) == 0) {
            receber = std::atoi(argv[i] + 10);
        } else if (std::strncmp(argv[i], "--vezes=", 8) == 0) {
            g_vezes = std::max(1, std::atoi(argv[i] + 8));
        }
    }
    for (int n : tamanhos)
        if (n > 0) mede(n);
    if (receber > 0) mede_receber(receber);
    return 0;
}
