#pragma once
// The data folder's locks: the lock files of backups and restores (their
// work folders, the restore lock) and the mark each running program keeps
// in the data folder, so that a restore knows which workstations have the
// folder open.
//
// A workstation's mark is the file ".estacao-<random>" in the data folder,
// naming the machine, the login name and since when, held under the file's
// system lock (flock) for as long as the program runs and removed at its
// end. The system lets the lock go when the process dies, so the mark of a
// workstation that crashed is known as dead at once on the same machine.
// A network filesystem may not carry a lock over to another machine: the
// program renews its mark's time every minute (renova), and the mark of
// another machine whose lock cannot be seen counts as open until it has not
// been renewed for kPresencaVencida.
#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>

class QLockFile;
class QTemporaryDir;

namespace orv::shell {

// A lock of a run on another workstation is taken for abandoned only after this long.
inline constexpr std::chrono::hours kTravaVencida(6);
// The mark of another machine, its lock not seen, counts as dead once it
// has not been renewed for this long.
inline constexpr std::chrono::minutes kPresencaVencida(5);
// How often the program renews its mark.
inline constexpr std::chrono::minutes kRenovacaoPresenca(1);

// Whether no running process holds the lock file `arquivo` (QLockFile).
bool trava_sem_dono(const QString& arquivo);
// Takes `trava` (a lock file with a long stale time): free, left by a dead
// process of this machine, abandoned for longer than kTravaVencida, or
// created by a run killed before it wrote its owner.
bool toma_trava(QLockFile& trava, const QString& arquivo);

// A temporary work folder in `pasta`, held by a lock file (".em-uso") for as
// long as the run lasts (so that a cleanup elsewhere leaves it alone) and
// removed with everything in it on every path.
class PastaTrabalho {
public:
    PastaTrabalho(const QString& pasta, QLatin1String prefixo);
    ~PastaTrabalho();
    PastaTrabalho(const PastaTrabalho&) = delete;
    PastaTrabalho& operator=(const PastaTrabalho&) = delete;
    bool valida() const { return m_trava != nullptr; }
    QString caminho(const QString& nome) const;
    QString pasta() const;
    QString nome() const;
    // Kept on disk after the run (a restore left for the next start to
    // finish), or removed again.
    void conserva(bool sim);

    // The lock file's name inside a work folder.
    static QString arquivo_trava();

private:
    std::unique_ptr<QTemporaryDir> m_dir;   // declared first: removed after the lock is let go
    std::unique_ptr<QLockFile> m_trava;
};

// A workstation that has the data folder open, as its mark says.
struct EstacaoAberta {
    QString maquina;
    QString usuario;   // empty before the login
    QDateTime desde;
    // "CAIXA2 na estação loja-02 (desde 18/12/2026 14:02)".
    QString descricao() const;
};

// One workstation's mark in a data folder.
class PresencaEstacao {
public:
    PresencaEstacao() = default;
    ~PresencaEstacao();
    PresencaEstacao(const PresencaEstacao&) = delete;
    PresencaEstacao& operator=(const PresencaEstacao&) = delete;

    // Puts the mark into `pasta_dados` (a mark already held elsewhere goes
    // first). False when the folder cannot be written.
    bool entra(const QString& pasta_dados, const QString& usuario = QString());
    // The login name the mark shows.
    void identifica(const QString& usuario);
    // Renews the mark's time.
    void renova();
    // Takes the mark away.
    void sai();
    bool presente() const { return m_fd >= 0; }
    QString arquivo() const { return m_arquivo; }

private:
    void escreve();

    int m_fd = -1;
    QString m_arquivo;
    QString m_usuario;
    QDateTime m_desde;
};

// The running program's own mark (taken at its start).
PresencaEstacao& presenca_do_programa();

// The workstations that have `pasta_dados` open, but the mark `propria`
// (a file name; the running program's own mark when not given), oldest
// first. Marks of workstations that died are removed on the way.
QList<EstacaoAberta> estacoes_abertas(const QString& pasta_dados);
QList<EstacaoAberta> estacoes_abertas(const QString& pasta_dados, const QString& propria);

// The refusal of a restore while other workstations have the folder open,
// naming each.
QString texto_estacoes_abertas(const QList<EstacaoAberta>& estacoes);

} // namespace orv::shell
