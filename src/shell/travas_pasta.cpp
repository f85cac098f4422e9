#include "shell/travas_pasta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace orv::shell {

namespace {

const QLatin1String kTravaPastaTrabalho(".em-uso");

} // namespace

// ------------------------------------------------------------------ locks

// The owner of a QLockFile takes the file's system lock right after creating
// it, before writing itself in it, and the system lets it go when the
// process dies (also while the dead process is not yet reaped, or when its
// number has gone to another one). The system lock is trusted when the file
// names no owner (a run killed before writing itself) or names this machine;
// a lock of another machine is left to QLockFile (its age).
bool trava_sem_dono(const QString& arquivo) {
    QLockFile leitura(arquivo);
    qint64 pid = 0;
    QString maquina, programa;
    if (leitura.getLockInfo(&pid, &maquina, &programa) && !maquina.isEmpty() &&
        maquina != QSysInfo::machineHostName())
        return false;
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return livre;
}

bool toma_trava(QLockFile& trava, const QString& arquivo) {
    trava.setStaleLockTime(kTravaVencida);
    if (trava.tryLock(std::chrono::milliseconds(0))) return true;
    if (!trava_sem_dono(arquivo)) return false;
    QFile::remove(arquivo);
    return trava.tryLock(std::chrono::milliseconds(0));
}

PastaTrabalho::PastaTrabalho(const QString& pasta, QLatin1String prefixo)
    : m_dir(std::make_unique<QTemporaryDir>(QDir(pasta).filePath(prefixo + QStringLiteral("XXXXXX")))) {
    if (!m_dir->isValid()) return;
    auto trava = std::make_unique<QLockFile>(m_dir->filePath(kTravaPastaTrabalho));
    if (trava->tryLock(std::chrono::milliseconds(0))) m_trava = std::move(trava);
}

PastaTrabalho::~PastaTrabalho() {
    m_trava.reset();   // the lock let go before the folder goes
    m_dir.reset();
}

QString PastaTrabalho::caminho(const QString& nome) const {
    return m_dir->filePath(nome);
}

QString PastaTrabalho::pasta() const {
    return m_dir->path();
}

QString PastaTrabalho::nome() const {
    return QFileInfo(m_dir->path()).fileName();
}

void PastaTrabalho::conserva(bool sim) {
    m_dir->setAutoRemove(!sim);
}

QString PastaTrabalho::arquivo_trava() {
    return kTravaPastaTrabalho;
}

QString texto_estacoes_abertas(const QList<core::EstacaoAberta>& estacoes) {
    QStringList nomes;
    for (const core::EstacaoAberta& e : estacoes) nomes << e.descricao();
    return QStringLiteral("A cópia não pode ser restaurada enquanto o sistema estiver aberto em outra estação:\n%1\n"
                          "Feche o sistema nessas estações e tente novamente.")
        .arg(nomes.join(QLatin1Char('\n')));
}

} // namespace orv::shell
