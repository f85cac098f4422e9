#include "platform/texto/arquivotexto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <sys/stat.h>
#include <unistd.h>
#include <QStringView>
#include <cstring>

namespace orv::texto {

namespace {

// The characters of bytes 0x80-0x9F; the five bytes the code page leaves
// undefined stand for the control characters of the same number, as Windows
// reads them.
const char16_t k80a9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QHash<char16_t, char>& inverso() {
    static const QHash<char16_t, char> h = [] {
        QHash<char16_t, char> r;
        for (int i = 0; i < 32; ++i) r.insert(k80a9F[i], static_cast<char>(0x80 + i));
        return r;
    }();
    return h;
}

// Writes the code units of `texto` as Windows-1252 bytes at `o`, one byte
// each; answers the position after them.
char* escreve1252(char* o, QStringView texto) {
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *o++ = static_cast<char>(u);
        } else {
            auto it = inverso().constFind(u);
            *o++ = it != inverso().constEnd() ? it.value() : '?';
        }
    }
    return o;
}

// The text composed (NFC): a letter typed or pasted as base + combining
// accent ("e" + U+0301) is the one letter "é" the code page has, not "e?".
// A text already composed is shared, not copied.
QString composto(const QString& texto) { return texto.normalized(QString::NormalizationForm_C); }

// Reads `n` Windows-1252 bytes into `o`, one character each.
void le1252(QChar* o, const char* bytes, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        o[i] = (b >= 0x80 && b <= 0x9F) ? QChar(k80a9F[b - 0x80]) : QChar(b);
    }
}

} // namespace

QByteArray paraWindows1252(const QString& texto) {
    const QString c = composto(texto);
    QByteArray r(c.size(), Qt::Uninitialized);
    escreve1252(r.data(), c);
    return r;
}

QString deWindows1252(const QByteArray& bytes) {
    QString r(bytes.size(), Qt::Uninitialized);
    le1252(r.data(), bytes.constData(), bytes.size());
    return r;
}

QStringList separaLinhas(const QString& texto) {
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.back().isEmpty()) linhas.removeLast();   // the final line end
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return linhas;
}

QStringList separaItens(const QString& texto) {
    QStringList itens;
    for (const QString& linha : separaLinhas(texto)) {
        int i = 0;
        const int n = linha.size();
        if (linha.trimmed().isEmpty()) {
            itens << QString();
            continue;
        }
        while (i < n) {
            while (i < n && (linha.at(i) == QLatin1Char(' ') || linha.at(i) == QLatin1Char('\t'))) ++i;
            QString item;
            if (i < n && linha.at(i) == QLatin1Char('"')) {
                const int fim = linha.indexOf(QLatin1Char('"'), i + 1);
                const int ate = fim < 0 ? n : fim;
                item = linha.mid(i + 1, ate - i - 1);
                i = ate + 1;
                // Whatever follows the closing quote up to the comma is dropped.
                const int virgula = linha.indexOf(QLatin1Char(','), qMin(i, n));
                i = virgula < 0 ? n : virgula;
            } else {
                const int virgula = linha.indexOf(QLatin1Char(','), i);
                const int ate = virgula < 0 ? n : virgula;
                item = linha.mid(i, ate - i).trimmed();
                i = ate;
            }
            itens << item;
            if (i < n) ++i;   // the comma
        }
    }
    return itens;
}

bool le_texto(const QString& caminho, QString& texto) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dados = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    texto = deWindows1252(dados);
    return true;
}

bool le_linhas(const QString& caminho, QStringList& linhas) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray dados = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    // separaLinhas(deWindows1252(dados)), each line decoded straight from
    // the bytes.
    const char* p = dados.constData();
    const char* const fim = p + dados.size();
    QStringList r;
    r.reserve(dados.count('\n') + 1);
    while (p < fim) {
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', fim - p));
        const char* ate = nl ? nl : fim;
        const char* corte = (ate > p && ate[-1] == '\r') ? ate - 1 : ate;
        QString linha(corte - p, Qt::Uninitialized);
        if (corte > p) le1252(linha.data(), p, corte - p);
        r.append(std::move(linha));
        if (!nl) break;
        p = nl + 1;   // a final line end gives no extra empty line
    }
    linhas = std::move(r);
    return true;
}

bool le_itens(const QString& caminho, QStringList& itens) {
    QString texto;
    if (!le_texto(caminho, texto)) return false;
    itens = separaItens(texto);
    return true;
}

bool grava_linhas(const QString& caminho, const QStringList& linhas_escritas) {
    QStringList linhas = linhas_escritas;
    for (QString& l : linhas) l = composto(l);
    qsizetype total = 0;
    for (const QString& l : linhas) total += l.size() + 2;
    QByteArray dados(total, Qt::Uninitialized);
    char* o = dados.data();
    for (const QString& l : linhas) {
        o = escreve1252(o, l);
        *o++ = '\r';
        *o++ = '\n';
    }
    return grava_arquivo(caminho, dados);
}

bool grava_arquivo(const QString& caminho, const QByteArray& dados) {
    // The temporary file lies beside the path itself, never in the folder a
    // link there points to, and the rename puts the new file in the place of
    // the link: the file the link led to is left as it was.
    const QFileInfo fi(caminho);
    QTemporaryFile f(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
    if (fi.fileName().isEmpty() || !f.open()) return false;
    const QByteArray destino = QFile::encodeName(fi.absoluteFilePath());
    // The permissions of the file replaced (not of a link's target); a new
    // file gets the usual ones.
    struct stat st;
    mode_t modo = 0;
    if (::lstat(destino.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        modo = st.st_mode & 07777;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    if (::fchmod(f.handle(), modo) != 0 || f.write(dados) != dados.size() || !f.flush() || ::fsync(f.handle()) != 0)
        return false;
    if (::rename(QFile::encodeName(f.fileName()).constData(), destino.constData()) != 0) return false;
    f.setAutoRemove(false);
    return true;
}

QString acha_arquivo(const QString& pasta, const QString& nome) {
    if (nome.isEmpty()) return {};
    const QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    const QString exato = dir.filePath(nome);
    if (QFileInfo(exato).isFile()) return exato;
    const QStringList todos = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : todos)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return {};
}

} // namespace orv::texto
