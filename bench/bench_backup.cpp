// Backup of a 200 MB data folder through the backup library, beside the
// Info-ZIP command line (zip -r -6) on the same files in the same run.
// Goal: the library within 1.2x zip's time at a comparable archive size.
//
//   build/bin/bench_backup [--benchmark_repetitions=3]
#include "ensaio.h"
#include "../tests/backuplib/dadosficticios.h"
#include "backuplib/kastrel.h"
#include "platform/component/component.h"
#include "principal_qt.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// No message boxes in a benchmark: every question answered, errors kept.
struct Silencioso : kastrel::Prompter {
    // The texts pile up across iterations, because one prompter serves the whole run; a failing
    // run joins them with "|" as its error text.
    QStringList mensagens;
    int message(const QString& text, const QString&, Icon, Buttons) override {
        mensagens << text;
        return AnswerOk;
    }
    Overwrite overwrite(const QString&) override { return OverwriteYesToAll; }
};

// Source and destination are sibling folders under one temporary directory, so an archive written
// to destino is not among the files being packed from dados.
struct Pasta {
    QTemporaryDir tmp;
    QString dados, destino;
    qint64 bytes = 0;
    Pasta() {
        dados = tmp.filePath(QStringLiteral("dados"));
        destino = tmp.filePath(QStringLiteral("copias"));
        QDir().mkpath(dados);
        QDir().mkpath(destino);
        // The databases of a working folder: one large, a few middling, small ones.
        const std::pair<const char*, int> arquivos[] = {
            {"contas.db", 120}, {"MSNBD.db", 40}, {"Transferencia.db", 20}, {"ORVALTA.db", 12},
            {"cep.db", 5}, {"municipios.db", 3}};
        // Seeds run from 1 to 6, one per file, so no two databases are filled from the same seed.
        quint32 semente = 1;
        for (const auto& [nome, mb] : arquivos) {
            QFile f(dados + u'/' + QLatin1String(nome));
            f.open(QIODevice::WriteOnly);
            // Checked (bench/ensaio.h), the folder is a hundredth of the size.
            const qint64 tamanho = (qint64(mb) << 20) / (orv::bench::em_ensaio() ? 100 : 1);
            // The sizes add up to 200 MB in a full run. In a check, contas.db becomes (120 << 20)
            // / 100 = 1258291 bytes.
            bytes += f.write(dados_ficticios::paginas(tamanho, semente++));
        }
    }
};

// Built on the first call and shared by both benchmarks, so they pack the same files.
Pasta& pasta() {
    static Pasta p;
    return p;
}

void BM_Kastrel(benchmark::State& state) {
    Pasta& p = pasta();
    Silencioso prompter;
    const QString arquivo = p.destino + QStringLiteral("/Backup.Zip");
    for (auto _ : state) {
        state.PauseTiming();
        // Removing the last archive, creating the object and setting its prompter all happen with
        // the clock stopped.
        QFile::remove(arquivo);
        auto zip = orv::component::create_object<kastrel::_Compactar>(QStringLiteral("Kastrel.Compactar"));
        zip->setPrompter(&prompter);
        state.ResumeTiming();
        // The source is one string: the folder with its slash, a NUL character, then the file
        // pattern.
        const bool ok = zip->Compactar(p.dados + u'/' + QChar(0) + QStringLiteral("*.db"), p.destino + u'/',
                                       QStringLiteral("Backup"), false, false, {}, false);
        state.PauseTiming();
        zip->setPrompter(nullptr);
        if (!ok) {
            state.SkipWithError(prompter.mensagens.join(u'|').toStdString().c_str());
            break;
        }
        state.ResumeTiming();
    }
    // The size is that of the last archive written, in units of 1048576 bytes.
    state.counters["archive_MB"] = double(QFileInfo(arquivo).size()) / (1 << 20);
    state.counters["input_MB"] = double(p.bytes) / (1 << 20);
    // Throughput is counted on the bytes read in, not on the size of the archive.
    state.SetBytesProcessed(state.iterations() * p.bytes);
}

void BM_InfoZip(benchmark::State& state) {
    Pasta& p = pasta();
    if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty()) {
        state.SkipWithError("zip is not installed");
        return;
    }
    const QString arquivo = p.destino + QStringLiteral("/ref.zip");
    for (auto _ : state) {
        state.PauseTiming();
        // zip adds to an archive that already exists, so a leftover one would change the work
        // measured.
        QFile::remove(arquivo);
        state.ResumeTiming();
        // Starting the process is part of zip's measured time.
        QProcess zip;
        // With the data folder as working directory, "." packs its files under relative names.
        zip.setWorkingDirectory(p.dados);
        zip.start(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), arquivo,
                                          QStringLiteral(".")});
        // -1 waits without limit; the default of 30 seconds could give up on a slow disk.
        zip.waitForFinished(-1);
        if (zip.exitCode() != 0) {
            state.SkipWithError("zip failed");
            break;
        }
    }
    state.counters["archive_MB"] = double(QFileInfo(arquivo).size()) / (1 << 20);
    state.counters["input_MB"] = double(p.bytes) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * p.bytes);
}

// Wall time is used for both because zip works in a child process, whose processor time would not
// show in this one's.
BENCHMARK(BM_Kastrel)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::em_ensaio() ? 1 : 3)->UseRealTime();
BENCHMARK(BM_InfoZip)->Unit(benchmark::kMillisecond)->Iterations(orv::bench::em_ensaio() ? 1 : 3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return orv::bench::principal_qt(argc, argv, [] { pasta(); });
}
