// Every window the main menu opens, in the demo company and in a shop with
// years of data: the demo's rows of each big table copied inside SQLite (a
// recursive INSERT … SELECT per table, the copies' keys made unique and
// their dates spread over four years back) up to about 50,000 companies,
// 100,000 products and hundreds of thousands of receivables, payables,
// movements, order, purchase and quotation lines, contacts and cash
// entries. Each window is opened from its menu item (1024 x 768,
// offscreen) and, for each opening, the console shows the main thread's
// processor time at 1x and at the large size, and the statements it ran
// that read a big table whole: SQLite's count of the steps of full table
// scans (SQLITE_STMTSTATUS_FULLSCAN_STEP), the rows each statement gave,
// and the scans of its query plan (EXPLAIN QUERY PLAN). Worst first.
//
//   build/bin/bench_todas_janelas                        (the table; a few minutes)
//   build/bin/bench_todas_janelas --vezes=3              (openings timed per window; 1)
//   build/bin/bench_todas_janelas --so=frmcompra,movimento   (only those menu items)
//   build/bin/bench_todas_janelas --escala=10            (a tenth of the large size)
//   build/bin/bench_todas_janelas --multiplo=10          (ten times the large size)
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "../tests/support/scripted_dialogs.h"
#include "loja_na_tela.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "core/procedimentos.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "platform/db/recordset.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/form.h"
#include "platform/ui/preparo_janela.h"
#include "shell/mdiform1.h"
#include "shell/menu_principal.h"

using namespace orv;

namespace {

int g_vezes = 1;
int g_divisor = 1;
int g_multiplo = 1;
QStringList g_so;

using bench::assenta;
using bench::cpu_da_thread_ms;

// The big tables and the rows each reaches at the large size.
struct Tabela {
    const char* nome;
    int linhas;
};
constexpr Tabela kTabelas[] = {
    {"companhia", 50000}, {"PRODUTOS", 100000}, {"SERVICOS", 10000}, {"LISTA", 50000},
    {"receber", 300000},  {"pagar", 150000},    {"MOVIMENTO", 200000}, {"VENDA", 300000},
    {"COMPRA", 150000},   {"ORCAMENTO", 150000}, {"CONTATO", 50000},   {"fechamentos", 5000},
};

bool e_grande(const QString& tabela) {
    for (const Tabela& t : kTabelas)
        if (tabela.compare(QLatin1String(t.nome), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList colunas_unicas(db::Connection& c, const QString& tabela) {
    QStringList r;
    db::Recordset idx = c.open(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"), {tabela});
    QStringList indices;
    for (; !idx.Eof(); idx.MoveNext()) indices << idx.value(0).toString();
    for (const QString& i : indices) {
        db::Recordset cols = c.open(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {i});
        for (; !cols.Eof(); cols.MoveNext()) r << cols.value(0).toString().toLower();
    }
    return r;
}

// Copies the rows of `tabela` until it holds about `alvo`: copy i of a row
// gets its unique text columns suffixed "-i", its unique numbers raised by
// i x 10,000,000, its dates i mod 1,500 days earlier; a rowid key is left
// to SQLite.
int cresce(db::Connection& c, const QString& tabela, int alvo) {
    // The demo company has no contact: one to copy.
    if (tabela == QLatin1String("CONTATO") && c.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATO")).toInt() == 0)
        c.execute(QStringLiteral("INSERT INTO CONTATO (NOMECONTATO, FANSTASIACONTATO, GRUPOCONTATO, TEL1, "
                                 "EMAILCONTATO) "
                                 "VALUES ('Contato de escala', 'Escala', 'CLIENTES', '(11) 5555-0000', "
                                 "'escala@exemplo.com.br')"));
    const int base = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    if (base == 0 || base >= alvo) return base;
    const int copias = (alvo - base + base - 1) / base;
    const QStringList unicas = colunas_unicas(c, tabela);
    const qint64 base_max = c.scalar(QStringLiteral("SELECT MAX(rowid) FROM ") + tabela).toLongLong();
    QStringList destino, origem;
    db::Recordset info = c.open(QStringLiteral("SELECT name, upper(type), pk FROM pragma_table_info(?)"), {tabela});
    int chaves = 0;
    for (db::Recordset k = c.open(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE pk > 0"), {tabela});
         !k.Eof(); k.MoveNext())
        chaves = k.value(0).toInt();
    for (; !info.Eof(); info.MoveNext()) {
        const QString nome = info.value(0).toString();
        const QString tipo = info.value(1).toString();
        const bool pk = info.value(2).toInt() > 0;
        const QString q = db::quoteIdentifier(nome);
        if (pk && chaves == 1 && tipo == QLatin1String("INTEGER")) continue;
        destino << q;
        const bool unica = pk || unicas.contains(nome.toLower());
        const bool numero = tipo.contains(QLatin1String("INT")) || tipo.contains(QLatin1String("REAL")) ||
                            tipo.contains(QLatin1String("NUM")) || tipo.contains(QLatin1String("DOUB"));
        if (unica && numero) origem << q + QStringLiteral(" + n.i * 10000000");
        else if (unica) origem << q + QStringLiteral(" || '-' || n.i");
        else if (tipo.contains(QLatin1String("DATE")))
            origem << QStringLiteral("CASE WHEN ") + q + QStringLiteral(" IS NULL THEN NULL ELSE date(") + q +
                          QStringLiteral(", '-' || (n.i % 1500) || ' days') END");
        else origem << q;
    }
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
              QString::number(copias) + QStringLiteral(") INSERT INTO ") + tabela + QStringLiteral(" (") +
              destino.join(QLatin1Char(',')) + QStringLiteral(") SELECT ") + origem.join(QLatin1Char(',')) +
              QStringLiteral(" FROM n, ") + tabela + QStringLiteral(" AS t0 WHERE t0.rowid <= ") +
              QString::number(base_max));
    // One shift of a user stays open: the copies are closed ones.
    if (tabela == QLatin1String("fechamentos"))
        c.execute(QStringLiteral("UPDATE fechamentos SET ABERTO = 0 WHERE rowid > ?"), {base_max});
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
}

// What SQLite tells of the statements one opening ran.
struct Leitura {
    QString sql;
    int vezes = 0;
    qint64 varridas = 0;   // steps of full table scans
    qint64 linhas = 0;     // rows given
    qint64 ordenadas = 0;  // sorts
    double ms = 0;
};
std::map<QString, Leitura> g_leituras;
std::map<sqlite3_stmt*, qint64> g_linhas;

int rastreio(unsigned tipo, void*, void* p, void* x) {
    auto* st = static_cast<sqlite3_stmt*>(p);
    if (tipo == SQLITE_TRACE_ROW) {
        ++g_linhas[st];
        return 0;
    }
    if (tipo != SQLITE_TRACE_PROFILE) return 0;
    const char* texto = sqlite3_sql(st);
    Leitura& l = g_leituras[QString::fromUtf8(texto ? texto : "")];
    l.sql = QString::fromUtf8(texto ? texto : "");
    ++l.vezes;
    l.varridas += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
    l.ordenadas += sqlite3_stmt_status(st, SQLITE_STMTSTATUS_SORT, 1);
    l.linhas += g_linhas[st];
    g_linhas.erase(st);
    l.ms += double(*static_cast<sqlite3_int64*>(x)) / 1e6;
    return 0;
}

void rastreia(sqlite3* h, bool liga) {
    if (liga) {
        for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s)) {
            sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
            sqlite3_stmt_status(s, SQLITE_STMTSTATUS_SORT, 1);
        }
        g_leituras.clear();
        g_linhas.clear();
    }
    sqlite3_trace_v2(h, liga ? SQLITE_TRACE_PROFILE | SQLITE_TRACE_ROW : 0, liga ? &rastreio : nullptr, nullptr);
}

// The scans of big tables in the statement's plan ("SCAN PRODUTOS").
QString varreduras(sqlite3* h, const QString& sql) {
    sqlite3_stmt* st = nullptr;
    QStringList r;
    if (sqlite3_prepare_v2(h, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString d = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            static const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)"));
            const auto m = scan.match(d);
            if (m.hasMatch() && e_grande(m.captured(1))) r << d;
        }
    }
    sqlite3_finalize(st);
    return r.join(QStringLiteral("; "));
}

struct Loja : bench::LojaNaTela {

    Loja() : LojaNaTela(true) {}

    void cresce_tudo() {
        db::Connection& c = orv::sessao().conexao;
        const db::EscopoDeTeste escopo("fixture: the shop's tables grown for the benchmark");
        db::Transaction t(c);
        for (const Tabela& tb : kTabelas) {
            const int n = cresce(c, QString::fromLatin1(tb.nome), int(qint64(tb.linhas) * g_multiplo / g_divisor));
            std::printf("%-12s %8d linhas\n", tb.nome, n);
        }
        t.commit();
        c.execute(QStringLiteral("ANALYZE"));
    }
};

// The items that open a window and leave the data as it was (no restore,
// import, deletion, recalculation or printer command).
bool medivel(const shell::ComandoMenu& c) {
    static const char* fora[] = {"MNRESTAURACAO", "MNIMPORTACA0", "mnarquivtrans", "mnarquivo", "mncomp",
                                 "mndisp", "mncomissoes", "MNCOPIA", "testestestes", "mnnfe", "mnmaopa",
                                 "Mensageiro_m", "mnmenuvertical", "mnfrmfollowupsd"};
    for (const char* f : fora)
        if (std::strcmp(c.item, f) == 0) return false;
    const bool janela = c.janela || std::strcmp(c.item, "mnvendabalcao") == 0 || std::strcmp(c.item, "mnagenda") == 0;
    if (!janela) return false;
    return g_so.isEmpty() || g_so.contains(QString::fromUtf8(c.item));
}

struct Medida {
    QString item;
    double ms1 = 0, msg = 0;
    std::vector<Leitura> piores;   // at the large size, reading most
    qint64 varridas = 0, linhas = 0;
};

double abre(Loja& l, const char* item) {
    std::vector<double> t;
    for (int i = 0; i < g_vezes; ++i) {
        const double antes = cpu_da_thread_ms();
        l.principal->clica(QString::fromUtf8(item));
        assenta();
        t.push_back(cpu_da_thread_ms() - antes);
        l.fecha_filhas();
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

void rastreia_abertura(Loja& l, const char* item, Medida& m) {
    sqlite3* h = orv::sessao().conexao.handle();
    rastreia(h, true);
    l.principal->clica(QString::fromUtf8(item));
    assenta();
    rastreia(h, false);
    l.fecha_filhas();
    for (auto& [sql, lt] : g_leituras) {
        m.varridas += lt.varridas;
        m.linhas += lt.linhas;
        if (lt.varridas >= 1000 || lt.linhas >= 1000) m.piores.push_back(lt);
    }
    std::sort(m.piores.begin(), m.piores.end(),
              [](const Leitura& a, const Leitura& b) { return a.varridas + a.linhas > b.varridas + b.linhas; });
}

void define_balcao(const char* tipo) {
    const db::EscopoDeTeste escopo("fixture: the counter sale's kind");
    orv::sessao().conexao.execute(QStringLiteral("UPDATE preferencia SET TIPO_BALCAO = ?"), {QString::fromUtf8(tipo)});
}

void mede_todas(Loja& l, std::vector<Medida>& ms, bool grande) {
    for (const shell::ComandoMenu& c : shell::comandos_menu()) {
        if (!medivel(c)) continue;
        for (const char* balcao : {"Detalhado", "Expresso"}) {
            const bool e_balcao = std::strcmp(c.item, "mnvendabalcao") == 0;
            if (!e_balcao && std::strcmp(balcao, "Expresso") == 0) continue;
            if (e_balcao) define_balcao(balcao);
            const QString nome =
                QString::fromUtf8(c.item) + (e_balcao ? QStringLiteral(" ") + QString::fromUtf8(balcao) : QString());
            auto it = std::find_if(ms.begin(), ms.end(), [&](const Medida& m) { return m.item == nome; });
            if (it == ms.end()) it = ms.insert(ms.end(), Medida{nome});
            std::fprintf(stderr, "%s %s\n", grande ? "grande" : "1x", qPrintable(nome));
            (grande ? it->msg : it->ms1) = abre(l, c.item);
            if (grande) rastreia_abertura(l, c.item, *it);
        }
    }
}

void imprime(const std::vector<Medida>& ms) {
    std::printf("\n%-28s %9s %10s %12s %10s\n", "item do menu", "1x (ms)", "grande (ms)", "varridas", "linhas");
    for (const Medida& m : ms) {
        std::printf("%-28s %9.1f %10.1f %12lld %10lld\n", qPrintable(m.item), m.ms1, m.msg, (long long)m.varridas,
                    (long long)m.linhas);
        sqlite3* h = orv::sessao().conexao.handle();
        for (size_t i = 0; i < m.piores.size() && i < 4; ++i) {
            const Leitura& lt = m.piores[i];
            QString sql = lt.sql.simplified();
            if (sql.size() > 160) sql = sql.left(157) + QStringLiteral("...");
            std::printf("    %dx varridas %lld linhas %lld ordens %lld %.1f ms | %s\n      plano: %s\n", lt.vezes,
                        (long long)lt.varridas, (long long)lt.linhas, (long long)lt.ordenadas, lt.ms,
                        qPrintable(sql), qPrintable(varreduras(h, lt.sql)));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--vezes=", 8) == 0) g_vezes = qMax(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--escala=", 9) == 0) g_divisor = qMax(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--multiplo=", 11) == 0) g_multiplo = qMax(1, std::atoi(argv[i] + 11));
        else if (std::strncmp(argv[i], "--so=", 5) == 0) g_so = QString::fromUtf8(argv[i] + 5).split(QLatin1Char(','));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuracao;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuracao.path()));
    int qargc = 1;
    QApplication app(qargc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalta"));
    ui::define_preparo_janela(&core::prepara_janela);
    ui::define_verificacao_data([](QWidget* caixa) { core::valida_data(caixa); });
    Loja l;
    std::vector<Medida> ms;
    mede_todas(l, ms, false);
    l.cresce_tudo();
    mede_todas(l, ms, true);
    std::sort(ms.begin(), ms.end(), [](const Medida& a, const Medida& b) { return a.msg > b.msg; });
    imprime(ms);
    return 0;
}
