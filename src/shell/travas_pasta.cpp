#include "shell/travas_pasta.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::shell {

namespace {

const QLatin1String kTravaPastaTrabalho(".em-uso");
const QLatin1String kPrefixoPresenca(".estacao-");
const QByteArray kCabecalhoPresenca("orvalta-estacao 1");
// A mark still empty (its program between creating and writing it) counts
// as open for this long.
constexpr std::chrono::minutes kPresencaNascendo(1);

QByteArray nome_em_arquivo(const QString& s) {
    QByteArray b = s.toUtf8();
    b.replace('\n', ' ').replace('\t', ' ');
    return b;
}

struct MarcaLida {
    bool vazia = true;
    EstacaoAberta estacao;
};

MarcaLida le_marca(int fd) {
    MarcaLida m;
    QByteArray t;
    char buf[1024];
    for (off_t pos = 0; t.size() < 8192;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, pos);
        if (n <= 0) break;
        t.append(buf, qsizetype(n));
        pos += n;
    }
    const QList<QByteArray> linhas = t.split('\n');
    if (linhas.isEmpty() || linhas[0] != kCabecalhoPresenca) return m;
    for (const QByteArray& l : linhas) {
        const qsizetype tab = l.indexOf('\t');
        if (tab < 0) continue;
        const QByteArray chave = l.left(tab);
        const QString valor = QString::fromUtf8(l.mid(tab + 1));
        if (chave == "maquina") m.estacao.maquina = valor;
        else if (chave == "usuario") m.estacao.usuario = valor;
        else if (chave == "desde") m.estacao.desde = QDateTime::fromString(valor, Qt::ISODate);
    }
    m.vazia = m.estacao.maquina.isEmpty();
    return m;
}

bool mesmo_arquivo(int fd, const QString& caminho) {
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(caminho).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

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

// ------------------------------------------------------- workstation marks

QString EstacaoAberta::descricao() const {
    const QString quem = usuario.isEmpty() ? QStringLiteral("Sistema aberto") : usuario;
    QString s = QStringLiteral("%1 na estação %2").arg(quem, maquina);
    if (desde.isValid()) s += QStringLiteral(" (desde %1)").arg(desde.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    return s;
}

PresencaEstacao::~PresencaEstacao() {
    sai();
}

bool PresencaEstacao::entra(const QString& pasta_dados, const QString& usuario) {
    sai();
    m_usuario = usuario;
    m_desde = QDateTime::currentDateTime();
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        const QString nome =
            kPrefixoPresenca + QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
        const QString caminho = QDir(pasta_dados).filePath(nome);
        const int fd =
            ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {   // a look from another program, this instant
            QFile::remove(caminho);
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_arquivo = caminho;
        escreve();
        // A mark is only taken away by another program while its lock is
        // free: held, it is the one at its name.
        if (mesmo_arquivo(fd, caminho)) return true;
        ::close(fd);
        m_fd = -1;
        m_arquivo.clear();
    }
    return false;
}

void PresencaEstacao::escreve() {
    if (m_fd < 0) return;
    const QByteArray t = kCabecalhoPresenca + "\nmaquina\t" + nome_em_arquivo(QSysInfo::machineHostName()) +
                         "\nusuario\t" + nome_em_arquivo(m_usuario) + "\ndesde\t" +
                         m_desde.toString(Qt::ISODate).toUtf8() + "\npid\t" + QByteArray::number(qint64(::getpid())) +
                         '\n';
    if (::ftruncate(m_fd, 0) != 0) return;
    if (::pwrite(m_fd, t.constData(), size_t(t.size()), 0) != ssize_t(t.size())) return;
    ::fsync(m_fd);
}

void PresencaEstacao::identifica(const QString& usuario) {
    m_usuario = usuario;
    escreve();
}

void PresencaEstacao::renova() {
    if (m_fd >= 0) ::futimens(m_fd, nullptr);
}

void PresencaEstacao::sai() {
    if (m_fd < 0) return;
    // Removed while still held: nobody takes it for a dead one's.
    if (mesmo_arquivo(m_fd, m_arquivo)) QFile::remove(m_arquivo);
    ::close(m_fd);
    m_fd = -1;
    m_arquivo.clear();
}

PresencaEstacao& presenca_do_programa() {
    static PresencaEstacao p;
    return p;
}

QList<EstacaoAberta> estacoes_abertas(const QString& pasta_dados) {
    return estacoes_abertas(pasta_dados, presenca_do_programa().arquivo());
}

QList<EstacaoAberta> estacoes_abertas(const QString& pasta_dados, const QString& propria) {
    QList<EstacaoAberta> r;
    const QString aqui = QSysInfo::machineHostName();
    const QDateTime agora = QDateTime::currentDateTime();
    const QFileInfoList marcas =
        QDir(pasta_dados).entryInfoList({kPrefixoPresenca + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : marcas) {
        const QString caminho = f.absoluteFilePath();
        // The own mark by its name (random, one per program): the folder may
        // be spelt another way (a link, a trailing separator).
        if (!propria.isEmpty() && QFileInfo(propria).fileName() == f.fileName()) continue;
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;   // gone meanwhile
        const bool presa = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
        const MarcaLida m = le_marca(fd);
        struct stat st {};
        const QDateTime renovada =
            ::fstat(fd, &st) == 0 ? QDateTime::fromSecsSinceEpoch(qint64(st.st_mtime)) : QDateTime();
        const qint64 idade = renovada.isValid() ? renovada.secsTo(agora) : 0;
        bool aberta = presa;
        if (!aberta) {
            if (m.vazia)
                aberta = idade < std::chrono::duration_cast<std::chrono::seconds>(kPresencaNascendo).count();
            else if (m.estacao.maquina != aqui)
                aberta = idade < std::chrono::duration_cast<std::chrono::seconds>(kPresencaVencida).count();
        }
        if (aberta) {
            EstacaoAberta e = m.estacao;
            if (e.maquina.isEmpty()) e.maquina = QStringLiteral("?");
            r << e;
        } else if (mesmo_arquivo(fd, caminho)) {
            QFile::remove(caminho);   // a workstation that died
        }
        ::close(fd);
    }
    std::sort(r.begin(), r.end(), [](const EstacaoAberta& a, const EstacaoAberta& b) { return a.desde < b.desde; });
    return r;
}

QString texto_estacoes_abertas(const QList<EstacaoAberta>& estacoes) {
    QStringList nomes;
    for (const EstacaoAberta& e : estacoes) nomes << e.descricao();
    return QStringLiteral("A cópia não pode ser restaurada enquanto o sistema estiver aberto em outra estação:\n%1\n"
                          "Feche o sistema nessas estações e tente novamente.")
        .arg(nomes.join(QLatin1Char('\n')));
}

} // namespace orv::shell
