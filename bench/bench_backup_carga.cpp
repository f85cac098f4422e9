// Backups taken while other workstations post, and restores killed midway.
// Not a speed target: the figures are counters.
//
//   BM_CopiaSobCarga          N backups (faz_copia) while 3 processes post
//                             pairs summing to zero: backups taken, archives
//                             whose contas.db passes the integrity check and
//                             sums to zero
//   BM_ZipDiretoSobCarga      the same with the live files zipped directly
//                             (how backups were taken before): for comparison
//   BM_RestauracaoInterrompida N restores in a child process killed after a
//                             random delay: kills, files checked, files whole
//                             and either old or new, temporary folders left
//                             after the next cleanup
//
//   build/bin/bench_backup_carga [--benchmark_filter=...]
//   ORV_CARGA_N=50 build/bin/bench_backup_carga      (iterations, default 20)
#include "../tests/shell/carga.h"
#include "backuplib/kastrel.h"
#include "core/regras/instalacao.h"
#include "platform/component/component.h"
#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "platform/db/donos.h"
#include "platform/ui/dialogs.h"
#include "shell/copia_seguranca.h"
#include "principal_qt.h"
#include "../tests/support/scripted_dialogs.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace {

using namespace orv;

// Unset, non-numeric, zero and negative values all give 20. The BENCHMARK lines call this while
// the program's statics are initialised, so the variable has to be set before the program starts.
int iteracoes() {
    const int n = qEnvironmentVariableIntValue("ORV_CARGA_N");
    return n > 0 ? n : 20;
}

// One installed data folder serves the three benchmarks, with the backup and application folders
// beside it. Each benchmark leaves its rows and marks behind for the next.
struct Pasta {
    QTemporaryDir tmp;
    QString dados, destino, app;
    Pasta() {
        dados = tmp.filePath(QStringLiteral("dados"));
        destino = tmp.filePath(QStringLiteral("copias"));
        app = tmp.filePath(QStringLiteral("app"));
        for (const QString& p : {dados, destino, app}) QDir().mkpath(p);
        core::instala_dados(dados, QStringLiteral("senha-de-medida"));
        db::Connection c = db::Connection::open(contas(), false);
        const db::EscopoDeTeste fixture("fixture: a carga que torna a cópia demorada");
        c.executeScript(QString::fromLatin1(test::carga::kCriaTabela));
        // The filler goes in between the two accounts: 4000 rows of 4000 random bytes, 16000000
        // bytes in all. Random bytes hardly compress, so the archive stays large too.
        c.execute(QString::fromLatin1(test::carga::kContaUm));
        // About 16 MB between the two accounts, so that a copy takes a while.
        c.execute(QStringLiteral("INSERT INTO carga SELECT 0, 0, randomblob(4000) FROM (WITH RECURSIVE n(i) AS "
                                 "(SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) SELECT i FROM n)"));
        c.execute(QString::fromLatin1(test::carga::kContaDois));
        db::Connection m = db::Connection::open(QDir(dados).filePath(QStringLiteral("MSNBD.db")), true);
        m.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS MSNINT (marca TEXT)"));
        // The restore benchmark writes its mark in this table of MSNBD.db; it creates the same
        // table in contas.db itself.
        m.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS marca_medida (marca TEXT)"));
        db::Connection::closeAll();
    }
    QString contas() const { return QDir(dados).filePath(QStringLiteral("contas.db")); }
    QString msnbd() const { return QDir(dados).filePath(QStringLiteral("MSNBD.db")); }
};

Pasta& pasta() {
    static Pasta p;
    return p;
}

// Three posting processes for the length of a scope.
struct Estacoes : test::carga::Estacoes {
    // The second path, "parar", lies beside the data folder and not in it, so it stays out of the
    // folder being copied. The pause gives the three processes time to begin posting before the
    // first copy.
    explicit Estacoes(const Pasta& p)
        : test::carga::Estacoes(QFile::encodeName(p.contas()).toStdString(),
                                QFile::encodeName(p.tmp.filePath(QStringLiteral("parar"))).toStdString(), 3) {
        QThread::msleep(100);
    }
};

// Whether contas.db inside `arquivo` is whole and its entries sum to zero.
bool copia_consistente(const QString& arquivo, const QString& trabalho) {
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) return false;
    zip_stat_t st;
    QByteArray dados;
    // The name is matched without regard to case. An archive without the entry leaves dados empty,
    // which counts as not consistent.
    if (zip_stat(z, "contas.db", ZIP_FL_NOCASE, &st) == 0) {
        dados.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen(z, "contas.db", ZIP_FL_NOCASE);
        // A short or failed read empties the buffer, so a partly read database is rejected below
        // instead of being checked.
        if (!f || zip_fread(f, dados.data(), st.size) != zip_int64_t(st.size)) dados.clear();
        if (f) zip_fclose(f);
    }
    // The archive was opened for reading, so it is closed with nothing to write back; the bytes
    // already read belong to dados.
    zip_discard(z);
    if (dados.isEmpty()) return false;
    // SQLite opens a file, not a buffer, so the entry is written out under a fixed name that each
    // call overwrites and then deletes.
    const QString copia = QDir(trabalho).filePath(QStringLiteral("conferida.db"));
    QFile out(copia);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(dados);
    out.close();
    bool ok = false;
    // A file too damaged to open or query throws, and ok then stays false.
    try {
        db::Connection c = db::Connection::open(copia, false);
        // The sum is taken only if the integrity check answers "ok". TOTAL gives 0.0 where SUM
        // would give NULL, so a table without rows passes. A copy holding +5 without its matching
        // -5 totals 5 and fails.
        ok = c.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok") &&
             c.scalar(QStringLiteral("SELECT TOTAL(valor) FROM carga")).toDouble() == 0.0;
    } catch (const std::exception&) {
    }
    // Closed by path before the file goes, since the next call puts another database under the
    // same name.
    db::Connection::closeFile(copia);
    QFile::remove(copia);
    return ok;
}

void BM_CopiaSobCarga(benchmark::State& state) {
    Pasta& p = pasta();
    // The stations live until the function returns, so posting goes on during the copies and also
    // while each copy is being checked.
    Estacoes estacoes(p);
    int tiradas = 0, consistentes = 0;
    for (auto _ : state) {
        const shell::ResultadoCopia r = shell::faz_copia(p.destino, p.dados, p.app);
        // A failed backup is left out of both counters; it shows as copias falling short of the
        // iteration count.
        if (!r.ok) continue;
        ++tiradas;
        if (copia_consistente(QDir(p.destino).filePath(QStringLiteral("Backup.zip")), p.tmp.path())) ++consistentes;
    }
    state.counters["copias"] = tiradas;
    state.counters["consistentes"] = consistentes;
}

struct Silencioso : kastrel::Prompter {
    int message(const QString&, const QString&, Icon, Buttons) override { return AnswerOk; }
    Overwrite overwrite(const QString&) override { return OverwriteYesToAll; }
};

// Runs the same loop and check as BM_CopiaSobCarga, but hands the live contas.db straight to the
// archiver instead of going through faz_copia, so the two pairs of counters can be compared.
void BM_ZipDiretoSobCarga(benchmark::State& state) {
    Pasta& p = pasta();
    Estacoes estacoes(p);
    Silencioso prompter;
    const QString arquivo = QDir(p.destino).filePath(QStringLiteral("Direto.zip"));
    int tiradas = 0, consistentes = 0;
    for (auto _ : state) {
        QFile::remove(arquivo);
        auto zip = component::create_object<kastrel::_Compactar>(QString::fromLatin1(kastrel::ClassId));
        zip->setPrompter(&prompter);
        const bool ok = zip->Compactar(p.dados + u'/' + QChar(0) + QStringLiteral("contas.db"), p.destino + u'/',
                                       QStringLiteral("Direto"), false, false, {}, false);
        zip->setPrompter(nullptr);
        if (!ok) continue;
        ++tiradas;
        if (copia_consistente(arquivo, p.tmp.path())) ++consistentes;
    }
    state.counters["copias"] = tiradas;
    state.counters["consistentes"] = consistentes;
}

// Leaves exactly one row holding the value. The table name is joined into the text because SQL
// cannot bind an identifier; the value is bound.
void marca(const QString& banco, const QString& tabela, const QString& valor) {
    db::Connection c = db::Connection::open(banco, false);
    c.execute(QStringLiteral("DELETE FROM ") + tabela);
    c.execute(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" VALUES (?)"), {valor});
}

// "ANTES" or "DEPOIS" when the file is whole and holds one of them; else empty.
QString estado_do_arquivo(const QString& banco, const QString& tabela) {
    QString r;
    try {
        db::Connection c = db::Connection::open(banco, false);
        // group_concat joins all rows, so two marks would read "ANTES,ANTES" and be refused at the
        // end, as would an empty table.
        if (c.scalar(QStringLiteral("PRAGMA integrity_check")).toString() == QLatin1String("ok"))
            r = c.scalar(QStringLiteral("SELECT group_concat(marca) FROM ") + tabela).toString();
    } catch (const std::exception&) {
    }
    // Closes every connection before the caller goes on to replace the files or to fork.
    db::Connection::closeAll();
    return r == QLatin1String("ANTES") || r == QLatin1String("DEPOIS") ? r : QString();
}

void BM_RestauracaoInterrompida(benchmark::State& state) {
    Pasta& p = pasta();
    {
        const db::EscopoDeTeste fixture("fixture: a marca de antes da restauração");
        db::Connection::open(p.contas(), false).executeScript(
            QStringLiteral("CREATE TABLE IF NOT EXISTS marca_medida (marca TEXT)"));
    }
    // Both files are marked ANTES before the backup is taken, so ANTES is what the archive holds
    // and what a restore brings back.
    marca(p.contas(), QStringLiteral("marca_medida"), QStringLiteral("ANTES"));
    marca(p.msnbd(), QStringLiteral("marca_medida"), QStringLiteral("ANTES"));
    db::Connection::closeAll();
    if (!shell::faz_copia(p.destino, p.dados, p.app).ok) {
        state.SkipWithError("a cópia de partida falhou");
        return;
    }
    const QString arquivo = shell::arquivo_copia(p.destino);
    // How long a whole restore takes: the kills fall within it.
    QElapsedTimer t;
    // One restore is run to its end, unkilled, to learn its length. At least 1 ms is kept, so the
    // random bound below is never zero.
    t.start();
    shell::restaura_copia(arquivo, p.dados);
    db::Connection::closeAll();
    const int duracao = std::max<int>(int(t.elapsed()), 1);

    int mortes = 0, terminadas = 0, arquivos = 0, inteiros = 0, novos = 0, sobras = 0;
    for (auto _ : state) {
        // The live files now say DEPOIS. After the kill, ANTES in a file means the restore had
        // replaced it and DEPOIS that it had not.
        marca(p.contas(), QStringLiteral("marca_medida"), QStringLiteral("DEPOIS"));
        marca(p.msnbd(), QStringLiteral("marca_medida"), QStringLiteral("DEPOIS"));
        // SQLite connections must not be carried across a fork, so none is left open for the
        // child.
        db::Connection::closeAll();
        const pid_t pid = fork();
        // _exit skips static destructors and exit handlers. A plain exit would destroy the child's
        // copy of the fixture, and with it the temporary folder the parent still uses.
        if (pid == 0) _exit(shell::restaura_copia(arquivo, p.dados).ok ? 0 : 1);
        // The delay is in microseconds and reaches 1.2 times the measured length: for 50 ms it is
        // 0 to 59999, so some restores may finish before the kill.
        QThread::usleep(QRandomGenerator::global()->bounded(duracao * 1200));
        // A child that has already ended keeps its process number until waitpid collects it, so
        // the signal cannot reach another process.
        kill(pid, SIGKILL);
        int st = 0;
        waitpid(pid, &st, 0);
        if (WIFSIGNALED(st)) ++mortes;
        else ++terminadas;
        // Each file is judged alone: one restored and the other still old count as two whole
        // files, one of them new.
        for (const QString& banco : {p.contas(), p.msnbd()}) {
            ++arquivos;
            const QString e = estado_do_arquivo(banco, QStringLiteral("marca_medida"));
            if (!e.isEmpty()) ++inteiros;
            if (e == QLatin1String("ANTES")) ++novos;
        }
        shell::limpa_sobras(p.dados);
        // The names start with a dot, so Hidden is needed to list them. The sum runs over
        // iterations, so a folder that outlasts several cleanups is counted each time.
        sobras += QDir(p.dados).entryList({QStringLiteral(".restauracao-*")}, QDir::Dirs | QDir::Hidden).size();
    }
    state.counters["mortes"] = mortes;
    state.counters["terminadas"] = terminadas;
    state.counters["arquivos"] = arquivos;
    state.counters["inteiros"] = inteiros;
    state.counters["ja_novos"] = novos;
    state.counters["sobras"] = sobras;
    state.counters["restauracao_ms"] = duracao;
}

// Wall time, because other processes work alongside the one being timed; in the restore benchmark
// the restore itself runs in a child.
BENCHMARK(BM_CopiaSobCarga)->Unit(benchmark::kMillisecond)->Iterations(iteracoes())->UseRealTime();
BENCHMARK(BM_ZipDiretoSobCarga)->Unit(benchmark::kMillisecond)->Iterations(iteracoes())->UseRealTime();
BENCHMARK(BM_RestauracaoInterrompida)->Unit(benchmark::kMillisecond)->Iterations(iteracoes())->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Static, because only its address is handed over. It is set before the fixture is built.
    static test::ScriptedDialogs dialogos;
    ui::setDialogs(&dialogos);
    return bench::principal_qt(argc, argv, [] { pasta(); });
}
