#include "core/estacoes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::core {

namespace {

const QLatin1String kPrefixoPresenca(".estacao-");
const QByteArray kCabecalhoPresenca("orvalta-estacao 1");
// The text's last line: a mark read without it is being written.
const QByteArray kFimPresenca("\nfim\n");
// The byte the lock is held on: far past the text (a file server that
// enforces byte-range locks refuses reads of locked bytes), as the
// databases keep theirs.
constexpr off_t kBytePresenca = 0x40000000;
// A mark held but not yet fully written is read again this many times,
// kEsperaLeitura apart, before it is taken as it is.
constexpr int kReleituras = 40;
constexpr std::chrono::milliseconds kEsperaLeitura(5);

QByteArray nome_em_arquivo(const QString& s) {
    QByteArray b = s.toUtf8();
    b.replace('\n', ' ').replace('\t', ' ');
    return b;
}

QString erro_do_sistema(int numero) {
    return QString::fromLocal8Bit(std::strerror(numero));
}

// The lock of the open file (not of the process: another descriptor of the
// same process closing does not let it go, and two marks of one process
// exclude each other as two programs' do). F_WRLCK holds the mark,
// F_RDLCK looks whether anyone holds it. False with errno set when it is
// not taken (EAGAIN/EACCES: held by another).
bool trava_marca(int fd, short tipo) {
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = kBytePresenca;
    fl.l_len = 1;
    fl.l_pid = 0;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

struct MarcaLida {
    bool completa = false;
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
    m.completa = t.startsWith(kCabecalhoPresenca + '\n') && t.endsWith(kFimPresenca);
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
    return m;
}

bool mesmo_arquivo(int fd, const QString& caminho) {
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(QFile::encodeName(caminho).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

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
    m_pasta = pasta_dados;
    m_usuario = usuario;
    m_desde = QDateTime::currentDateTime();
    return cria();
}

bool PresencaEstacao::cria() {
    m_erro.clear();
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        const QString nome =
            kPrefixoPresenca + QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
        const QString caminho = QDir(m_pasta).filePath(nome);
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            m_erro = erro_do_sistema(errno);
            return false;
        }
        if (!trava_marca(fd, F_WRLCK)) {
            const int erro = errno;
            // Held by a look from another program, this instant: it takes
            // the empty mark for an ended one's and removes it.
            if (mesmo_arquivo(fd, caminho)) QFile::remove(caminho);
            ::close(fd);
            if (erro == EAGAIN || erro == EACCES) continue;
            m_erro = erro_do_sistema(erro);
            return false;
        }
        m_fd = fd;
        m_arquivo = caminho;
        escreve();
        if (!m_erro.isEmpty()) {
            fecha();
            return false;
        }
        // A mark is only taken away by another program while it holds its
        // lock: held here, it is the one at its name.
        if (mesmo_arquivo(fd, caminho)) return true;
        ::close(fd);
        m_fd = -1;
        m_arquivo.clear();
    }
    if (m_erro.isEmpty()) m_erro = QStringLiteral("nenhum nome livre para a marca");
    return false;
}

void PresencaEstacao::escreve() {
    if (m_fd < 0) return;
    const QByteArray t = kCabecalhoPresenca + "\nmaquina\t" + nome_em_arquivo(QSysInfo::machineHostName()) +
                         "\nusuario\t" + nome_em_arquivo(m_usuario) + "\ndesde\t" +
                         m_desde.toString(Qt::ISODate).toUtf8() + "\npid\t" + QByteArray::number(qint64(::getpid())) +
                         kFimPresenca;
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, t.constData(), size_t(t.size()), 0) != ssize_t(t.size()) ||
        ::fsync(m_fd) != 0)
        m_erro = erro_do_sistema(errno);
}

void PresencaEstacao::identifica(const QString& usuario) {
    m_usuario = usuario;
    m_erro.clear();
    escreve();
}

bool PresencaEstacao::renova() {
    if (m_fd < 0 || mesmo_arquivo(m_fd, m_arquivo)) return true;
    // Gone from the folder (or another file at its name): written again,
    // the old one let go once the new one is in place.
    const int antiga = m_fd;
    m_fd = -1;
    m_arquivo.clear();
    const bool ok = cria();
    ::close(antiga);
    return ok;
}

void PresencaEstacao::fecha() {
    if (m_fd < 0) return;
    // Removed while still held: nobody takes it for an ended one's.
    if (mesmo_arquivo(m_fd, m_arquivo)) QFile::remove(m_arquivo);
    ::close(m_fd);
    m_fd = -1;
    m_arquivo.clear();
}

void PresencaEstacao::sai() {
    fecha();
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
    const QFileInfoList marcas =
        QDir(pasta_dados).entryInfoList({kPrefixoPresenca + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& f : marcas) {
        const QString caminho = f.absoluteFilePath();
        // The own mark by its name (random, one per program): the folder may
        // be spelt another way (a link, a trailing separator).
        if (!propria.isEmpty() && QFileInfo(propria).fileName() == f.fileName()) continue;
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;   // gone meanwhile
        if (trava_marca(fd, F_RDLCK)) {
            // Nobody holds it: its program ended. Removed under the lock
            // taken here, and only the file that was looked at.
            if (mesmo_arquivo(fd, caminho)) QFile::remove(caminho);
            ::close(fd);
            continue;
        }
        // Held (or the lock cannot be looked at: never removed on a guess).
        MarcaLida m = le_marca(fd);
        for (int i = 0; !m.completa && i < kReleituras; ++i) {
            std::this_thread::sleep_for(kEsperaLeitura);
            m = le_marca(fd);
        }
        ::close(fd);
        EstacaoAberta e = m.estacao;
        if (e.maquina.isEmpty()) e.maquina = QStringLiteral("?");
        r << e;
    }
    std::sort(r.begin(), r.end(), [](const EstacaoAberta& a, const EstacaoAberta& b) { return a.desde < b.desde; });
    return r;
}

QList<EstacaoAberta> estacoes_do_usuario(const QString& pasta_dados, const QString& usuario) {
    QList<EstacaoAberta> r;
    if (usuario.isEmpty()) return r;
    for (const EstacaoAberta& e : estacoes_abertas(pasta_dados))
        if (e.usuario.compare(usuario, Qt::CaseInsensitive) == 0) r << e;
    return r;
}

QString texto_usuario_em_outra_estacao(const QString& usuario, const QList<EstacaoAberta>& estacoes) {
    QStringList nomes;
    for (const EstacaoAberta& e : estacoes) nomes << e.descricao();
    return QStringLiteral("O usuário %1 já está trabalhando no sistema em outra estação:\n%2\n"
                          "Os pedidos, orçamentos, vendas e notas em digitação são do usuário: duas estações "
                          "com o mesmo usuário trocariam os itens uma da outra. Feche o sistema nessa estação "
                          "ou entre com outro usuário.")
        .arg(usuario, nomes.join(QLatin1Char('\n')));
}

QString texto_marca_nao_gravada(const QString& pasta_dados, const QString& erro) {
    return QStringLiteral("Não foi possível gravar a marca desta estação na pasta de dados %1 (%2).\n"
                          "Sem ela, as outras estações não veem que o sistema está aberto aqui. Verifique se a "
                          "pasta permite gravação e abra o sistema novamente.")
        .arg(QDir::toNativeSeparators(pasta_dados), erro);
}

} // namespace orv::core
