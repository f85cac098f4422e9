#pragma once
// The data folder's locks: the lock files of backups and restores (their
// work folders, the restore lock). The mark each running program keeps in
// the data folder, which a restore reads to know which workstations have
// the folder open, lives in core/estacoes.h.
#include <QList>
#include <QString>
#include <chrono>
#include <memory>
#include "core/estacoes.h"

class QLockFile;
class QTemporaryDir;

namespace orv::shell {

// A lock of a run on another workstation is taken for abandoned only after this long.
inline constexpr std::chrono::hours kTravaVencida(6);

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

// The refusal of a restore while other workstations have the folder open,
// naming each.
QString texto_estacoes_abertas(const QList<core::EstacaoAberta>& estacoes);

} // namespace orv::shell
