#include "shell/manifesto_restauracao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <fcntl.h>
#include <unistd.h>

#include "platform/db/connection.h"
#include "platform/db/copiaonline.h"

namespace orv::shell {

namespace {

GanchoRestauracao& gancho_restauracao() {
    static GanchoRestauracao g;
    return g;
}

// The SHA-256 digest of a file, in hexadecimal; empty when it cannot be read.
QByteArray resumo_arquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return h.result().toHex();
}

QByteArray texto_manifesto(const Manifesto& m) {
    QByteArray t = "orvalta-restauracao 1\n";
    t += "sentido\t" + QByteArray(m.adiante ? "adiante" : "volta") + '\n';
    t += "pasta\t" + m.pasta.toUtf8() + '\n';
    for (const BancoRestaurado& b : m.bancos) {
        t += "banco\t" + b.alvo.toUtf8() + '\t' + b.novo.caminho.toUtf8() + '\t' + QByteArray::number(b.novo.tamanho) +
             '\t' + b.novo.resumo + '\t' + (b.existia ? "1" : "0") + '\t' + b.antigo.caminho.toUtf8() + '\t' +
             QByteArray::number(b.antigo.tamanho) + '\t' + b.antigo.resumo + '\n';
    }
    t += "fim\n";
    return t;
}

// A copy's name inside the work folder: "extraidos/" or "antigos/" and a
// plain database name, nothing that leads elsewhere.
bool caminho_copia_valido(const QString& c, const char* pasta) {
    const QString prefixo = QLatin1String(pasta) + QLatin1Char('/');
    return c.startsWith(prefixo) && nome_banco_aceito(c.mid(prefixo.size()));
}

} // namespace

bool renomeia(const QString& de, const QString& para) {
    return std::rename(QFile::encodeName(de).constData(), QFile::encodeName(para).constData()) == 0;
}

bool nome_banco_aceito(const QString& nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_\\- ][A-Za-z0-9_\\-. ]*\\.db$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return !nome.startsWith(QLatin1Char('.')) && re.match(nome).hasMatch();
}

void passo_restauracao(int& ponto) {
    const int este = ponto++;
    if (auto& g = gancho_restauracao()) g(este);
}

void define_gancho_restauracao(GanchoRestauracao gancho) {
    gancho_restauracao() = std::move(gancho);
}

// Flushes a file or a folder (its entries) to disk.
bool sincroniza(const QString& caminho) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Flushes every file and folder under `pasta`, `pasta` itself and the
// folder that holds it.
bool sincroniza_arvore(const QString& pasta) {
    bool ok = true;
    QDirIterator it(pasta, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) ok = sincroniza(it.next()) && ok;
    return sincroniza(pasta) && sincroniza(QFileInfo(pasta).absolutePath()) && ok;
}

CopiaConferida confere_copia(const QString& pasta_trabalho, const QString& relativo) {
    const QString f = QDir(pasta_trabalho).filePath(relativo);
    return {relativo, QFileInfo(f).size(), resumo_arquivo(f)};
}

// Whether `c` is still, byte for byte, the copy the manifest recorded.
bool copia_intacta(const QString& pasta_trabalho, const CopiaConferida& c) {
    const QString f = QDir(pasta_trabalho).filePath(c.caminho);
    const QFileInfo fi(f);
    return fi.isFile() && !fi.isSymLink() && fi.size() == c.tamanho && resumo_arquivo(f) == c.resumo;
}

// Reads the manifest of `pasta_dados`: false when there is none; `valido`
// false when it is there but cannot be read or was tampered with.
bool le_manifesto(const QString& pasta_dados, Manifesto* m, bool* valido) {
    QFile f(QDir(pasta_dados).filePath(kManifesto));
    if (!f.exists()) return false;
    *valido = false;
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QList<QByteArray> linhas = f.readAll().split('\n');
    if (linhas.size() < 4 || linhas[0] != "orvalta-restauracao 1") return true;
    bool fim = false;
    for (qsizetype i = 1; i < linhas.size() && !fim; ++i) {
        const QList<QByteArray> c = linhas[i].split('\t');
        if (c[0] == "sentido" && c.size() == 2 && (c[1] == "adiante" || c[1] == "volta")) {
            m->adiante = c[1] == "adiante";
        } else if (c[0] == "pasta" && c.size() == 2) {
            m->pasta = QString::fromUtf8(c[1]);
        } else if (c[0] == "banco" && c.size() == 9) {
            BancoRestaurado b;
            b.alvo = QString::fromUtf8(c[1]);
            b.novo = {QString::fromUtf8(c[2]), c[3].toLongLong(), c[4]};
            b.existia = c[5] == "1";
            b.antigo = {QString::fromUtf8(c[6]), c[7].toLongLong(), c[8]};
            if (!nome_banco_aceito(b.alvo) || !caminho_copia_valido(b.novo.caminho, "extraidos") ||
                (b.existia && !caminho_copia_valido(b.antigo.caminho, "antigos")))
                return true;
            m->bancos.push_back(b);
        } else if (c[0] == "fim" && c.size() == 1) {
            fim = true;
        } else {
            return true;
        }
    }
    *valido = fim && !m->bancos.empty() && m->pasta.startsWith(kPrefixoRestauracao) &&
              !m->pasta.contains(QLatin1Char('/')) && !m->pasta.contains(QLatin1Char('\\'));
    return true;
}

// Writes the manifest whole or not at all: a flushed temporary file renamed
// over it, the folder flushed after.
bool grava_manifesto(const QString& pasta_dados, const Manifesto& m) {
    const QString alvo = QDir(pasta_dados).filePath(kManifesto);
    const QString novo = alvo + QStringLiteral(".novo");
    const QByteArray t = texto_manifesto(m);
    const int fd = ::open(QFile::encodeName(novo).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, t.constData(), size_t(t.size())) == ssize_t(t.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    ok = ok && renomeia(novo, alvo) && sincroniza(pasta_dados);
    if (!ok) QFile::remove(novo);
    return ok;
}

bool apaga_manifesto(const QString& pasta_dados) {
    // What SQLite removed (the journals of the writes) reaches the disk first.
    sincroniza(pasta_dados);
    const QString alvo = QDir(pasta_dados).filePath(kManifesto);
    return (!QFileInfo::exists(alvo) || QFile::remove(alvo)) && sincroniza(pasta_dados);
}

// Writes every database of `m` into the data folder in the manifest's
// direction: the verified copy, or the snapshot taken before (a database the
// restore created goes). Throws with the reason.
void aplica_manifesto(const QString& pasta_dados, const Manifesto& m, int& ponto) {
    const QDir trabalho(QDir(pasta_dados).filePath(m.pasta));
    for (const BancoRestaurado& b : m.bancos) {
        const QString alvo = QDir(pasta_dados).filePath(b.alvo);
        if (!m.adiante && !b.existia) {
            db::Connection::closeFile(alvo);
            QFile::remove(alvo + QStringLiteral("-journal"));
            if (QFileInfo::exists(alvo) && !QFile::remove(alvo))
                throw std::runtime_error(QStringLiteral("não foi possível apagar %1").arg(b.alvo).toStdString());
        } else {
            try {
                db::Connection c = db::Connection::open(alvo, true);
                db::copia_online(trabalho.filePath(m.adiante ? b.novo.caminho : b.antigo.caminho), c);
            } catch (const std::exception& e) {
                throw std::runtime_error(QStringLiteral("%1: %2").arg(b.alvo, db::userMessage(e)).toStdString());
            }
        }
        passo_restauracao(ponto);
    }
}

} // namespace orv::shell
