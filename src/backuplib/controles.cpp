/*
 * Packs files into a zip archive and restores them from one with libzip, through two controls
 * driven by fields and numbered actions. The caller fills the fields, calls setActionDZ and reads
 * ErrorCode; progress, texts and questions go out through event handlers, which can also cancel. A
 * restore goes in steps: conta checks the whole archive, extrai puts one item at a time into a
 * staging folder inside the destination, and confirma moves them all into place or puts the old
 * files back. These steps share the open archive and the staged items, and fecha drops both.
 */
#include "controles.h"
#include "medidas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <zip.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <vector>

namespace kastrel {
namespace {

// A guard that marks a control busy for the length of an action.
struct Ocupado {
    // Refers to the control's own flag and clears it on every way out of the action.
    explicit Ocupado(bool& b) : flag(b) { flag = true; }
    ~Ocupado() { flag = false; }
    bool& flag;
};

QByteArray nativo(const QString& path) { return QFile::encodeName(path); }

// Looks for `path` in its folder with another letter case when it does not
// exist as spelled (archives named on Windows: "Backup.Zip", "BACKUP.ZIP").
QString achaSemCaixa(const QString& path) {
    // An exact spelling wins. When nothing matches, the path comes back unchanged, so a new
    // archive still gets the name asked for.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QFileInfo fi(path);
    const QStringList nomes = fi.dir().entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : nomes) {
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return fi.dir().filePath(n);
    }
    return path;
}

// libzip error -> zip control code.
int codigoZip(int ze) {
    // The answers are the control's own numbers, which msg_zip turns into text. Errors without a
    // case become 17.
    switch (ze) {
    case ZIP_ER_CANCELLED: return 9;
    case ZIP_ER_MEMORY: return 4;
    case ZIP_ER_NOZIP: case ZIP_ER_INCONS: case ZIP_ER_CRC: case ZIP_ER_COMPRESSED_DATA: return 3;
    case ZIP_ER_EOF: return 2;
    case ZIP_ER_TMPOPEN: return 10;
    case ZIP_ER_READ: case ZIP_ER_CHANGED: return 11;
    case ZIP_ER_NOENT: case ZIP_ER_OPEN: return 18;
    case ZIP_ER_WRITE: case ZIP_ER_CLOSE: return 14;
    case ZIP_ER_RENAME: return 15;
    case ZIP_ER_ENCRNOTSUPP: case ZIP_ER_INVAL: return 16;
    default: return 17;
    }
}

// libzip error -> unzip control code.
int codigoUnzip(int ze) {
    // A separate table, because the unzip numbers differ: ZIP_ER_NOENT is 18 above and 9 here.
    // Errors without a case become 3, the code conta gives an archive it refuses.
    switch (ze) {
    case ZIP_ER_CANCELLED: return UNZIP_CANCELLED;
    case ZIP_ER_MEMORY: return 4;
    case ZIP_ER_NOENT: return 9;
    case ZIP_ER_OPEN: case ZIP_ER_READ: case ZIP_ER_SEEK: return 29;
    case ZIP_ER_CRC: case ZIP_ER_ZLIB: case ZIP_ER_COMPRESSED_DATA: return 39;
    case ZIP_ER_ENCRNOTSUPP: return 41;
    case ZIP_ER_COMPNOTSUPP: return 42;
    case ZIP_ER_NOPASSWD: case ZIP_ER_WRONGPASSWD: return 44;
    case ZIP_ER_EOF: return 2;
    default: return 3;
    }
}

void progressoZip(zip_t*, double fraction, void* ud) {
    static_cast<ZipControl*>(ud)->progresso(fraction);
}
// libzip polls this during zip_close; an answer other than 0 makes it stop and leave the archive
// as it was.
int cancelaZip(zip_t*, void* ud) { return static_cast<ZipControl*>(ud)->cancelado() ? 1 : 0; }

// Free space kept beyond what an archive's items declare.
constexpr qint64 kMargemLivre = 16 * 1024 * 1024;

// Whether item `i` is a symbolic link (a Unix-made archive keeps the file
// type in the high half of the external attributes).
bool itemLigacao(zip_t* za, zip_int64_t i) {
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    // Attributes that cannot be read count as no link. A mode of 0120777 in the high half masks to
    // 0120000, the link type.
    if (zip_file_get_external_attributes(za, zip_uint64_t(i), 0, &sistema, &atributos) != 0)
        return false;
    return sistema == ZIP_OPSYS_UNIX && ((atributos >> 16) & S_IFMT) == S_IFLNK;
}

// The sum of the sizes the items `conta` takes declare; -1 when one cannot
// be read.
qint64 tamanhoDeclarado(zip_t* za, const std::function<bool(const QString&)>& conta) {
    qint64 soma = 0;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            return -1;
        if (!conta(QString::fromUtf8(st.name)))
            continue;
        // Each size and the running sum are held to a quarter of the qint64 range, so neither the
        // addition nor the margin extrai puts on top can overflow. One counted item without a
        // declared size makes the whole sum unknown.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(std::numeric_limits<qint64>::max() / 4))
            return -1;
        soma += qint64(st.size);
        if (soma > std::numeric_limits<qint64>::max() / 4)
            return -1;
    }
    return soma;
}

// Whether every folder of `relativo` that exists in `destino` lies inside
// it once links are followed.
bool pastasDentro(const QDir& destino, const QString& relativo) {
    const QString raiz = QFileInfo(destino.absolutePath()).canonicalFilePath();
    // A destination that does not exist has no canonical path and gives false.
    if (raiz.isEmpty())
        return false;
    QString caminho = destino.absolutePath();
    for (const QString& parte : relativo.split(u'/', Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("."))
            continue;
        caminho += u'/' + parte;
        const QFileInfo fi(caminho);
        // A dangling link does not exist but is still a link, so it goes on to the test below and
        // fails there, its canonical path being empty.
        if (!fi.exists() && !fi.isSymLink())
            return true; // created by the restore from here on
        const QString real = fi.canonicalFilePath();
        // The added slash keeps siblings out: with /d/rest as the root, /d/rest2/a does not count
        // as inside.
        if (real.isEmpty() || (real != raiz && !real.startsWith(raiz + u'/')))
            return false;
    }
    return true;
}


} // namespace

// Puts a CR before each LF that has none: a LF becomes a CR LF, and a CR LF stays as it is. The
// caller keeps anterior, the last byte seen, between blocks, so a pair split over two blocks is
// not doubled. It must start at 0 for each file.
QByteArray converteLfCrLf(const QByteArray& data, char& anterior) {
    QByteArray out;
    out.reserve(data.size() + data.size() / 16);
    for (const char c : data) {
        if (c == '\n' && anterior != '\r')
            out.append('\r');
        out.append(c);
        anterior = c;
    }
    return out;
}

// ---- events ---------------------------------------------------------------

bool ControleBase::status(int line, const QString& text, qint32 percent) {
    qint32 cancel = 0;
    const auto& ev = line == 2 ? eventos.status2 : eventos.status1;
    if (ev)
        ev(text, percent, cancel);
    // Events are served about every 30 ms at most, so frequent calls do not slow the work. This is
    // also where a click can reach the program while an action runs.
    if (!m_pump.isValid() || m_pump.elapsed() >= 30) {
        QCoreApplication::processEvents();
        m_pump.start();
    }
    // Once set, the cancel stays until the next action clears it, even if the handler no longer
    // asks for it.
    if (cancel != 0)
        m_cancel = true;
    return m_cancel;
}

qint32 ControleBase::mensagem(qint32 msg, qint32 a, qint32 b, QString& text) {
    // Without a handler the reply stays -1, which extrai takes as a cancel. The text goes both
    // ways: a question on its way out, or a text the handler fills in.
    qint32 reply = -1;
    if (eventos.message)
        eventos.message(msg, 0, a, b, text, 0, reply);
    return reply;
}

// Asks the handler for the text with this number; without a handler it is empty.
QString ControleBase::texto(qint32 id) {
    QString t;
    mensagem(13, id, 0, t);
    return t;
}

void ControleBase::informaErro() {
    // Cleared first, so that a success does not keep the text of an earlier failure.
    ErrorText.clear();
    if (ErrorCode != 0)
        mensagem(11, ErrorCode, 0, ErrorText);
}

// ---- zip control ------------------------------------------------------------

QString ZipControl::arquivoReal(const QString& zipFile) {
    // /d/copia becomes /d/copia.Zip, and then /d/COPIA.ZIP if only that spelling exists. A name
    // that has a suffix, such as copia.old, is kept.
    QString p = zipFile;
    if (!p.isEmpty() && QFileInfo(p).suffix().isEmpty())
        p += QStringLiteral(".Zip");
    return achaSemCaixa(p);
}

void ZipControl::reset() {
    ZipFile.clear();
    ItemList.clear();
    NoDirectoryNamesFlag = DeleteOriginalFlag = PathForTempFlag = ConvertLFtoCRLFFlag = EncryptFlag = false;
    CompressionFactor = 5;
    TempPath.clear();
    EncryptCode.clear();
    MultiVolumeControl = 0;
    ErrorCode = 0;
    ErrorText.clear();
}

void ZipControl::setActionDZ(int action) {
    // status() serves window events, so a handler can fire an action while one is running. It is
    // refused with code 1, and the running action sets ErrorCode again when it ends.
    if (m_busy) {
        ErrorCode = 1;
        return;
    }
    Ocupado guard(m_busy);
    m_cancel = false;
    ErrorCode = action == ZIP_ADD ? adiciona() : 16;
    informaErro();
}

void ZipControl::progresso(double fraction) {
    if (m_entradas <= 0)
        return;
    // libzip writes the entries one after the other: the fraction tells which.
    const double pos = fraction * double(m_entradas);
    // With 4 entries and a fraction of 0.375, pos is 1.5: item 1, shown as 2 de 4, half done. At
    // 1.0 pos is 4, and the cap keeps the last item, shown as 4 de 4 at 100.
    const qint64 item = std::min<qint64>(qint64(pos), m_entradas - 1);
    const QString linha = texto(391).replace(QLatin1String("%d de %d"),
                                             QStringLiteral("%1 de %2").arg(item + 1).arg(m_entradas));
    status(1, linha, std::clamp(arredonda((pos - double(item)) * 100.0), 0, 100));
    status(2, texto(155), arredonda(fraction * 100.0));
}

namespace {

// The item list of a zip run: double-quoted names or patterns, or bare
// words, separated by blanks. False when a quote is left open.
bool zipctl_itens(const QString& lista, QStringList* itens) {
    // The list "/d/a b.txt" c.txt gives /d/a b.txt and c.txt. temItem tells an empty pair of
    // quotes, which gives an empty item, from a run of blanks, which gives none.
    QString cur;
    bool aspas = false, temItem = false;
    for (const QChar c : lista) {
        if (c == u'"') {
            aspas = !aspas;
            temItem = true;
        } else if (c == u' ' && !aspas) {
            if (temItem)
                *itens << cur;
            cur.clear();
            temItem = false;
        } else {
            cur += c;
            temItem = true;
        }
    }
    if (aspas)
        return false;
    if (temItem)
        *itens << cur;
    return true;
}

// Puts the archive built in the temporary folder in the place of `destino`:
// a rename when both lie on one file system, otherwise a copy that replaces
// the archive when whole. Answers 0, or the control's error code (15 the
// files cannot be opened, 14 the copy failed). The caller removes `trabalho`.
int zipctl_coloca_no_lugar(const QString& trabalho, const QString& destino) {
    std::error_code ec;
    // Replaces an existing archive in one step, but fails across file systems; the copy below is
    // for that case.
    std::filesystem::rename(nativo(trabalho).toStdString(), nativo(destino).toStdString(), ec);
    if (!ec)
        return 0;
    QFile in(trabalho);
    QSaveFile out(destino);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return 15;
    while (!in.atEnd()) {
        const QByteArray bloco = in.read(1 << 20);
        // QSaveFile takes the name of destino only at commit, so a copy that breaks off leaves the
        // old archive. After cancelWriting, commit answers false, which gives 14.
        if (out.write(bloco) != bloco.size()) {
            out.cancelWriting();
            break;
        }
    }
    return out.commit() ? 0 : 14;
}

} // namespace

// Settles the destination and the full file list before it opens an archive, so a failure up to
// there leaves the disk untouched. Then it adds each file as a source, lets zip_close write them,
// moves the result into place and last of all deletes the originals if asked.
int ZipControl::adiciona() {
    if (ZipFile.isEmpty())
        return 16;
    const QString destino = arquivoReal(ZipFile);
    if (!QFileInfo(destino).dir().exists())
        return 15;
    const QString destinoCanon = QFileInfo(destino).absoluteFilePath();

    QStringList itens;
    if (!zipctl_itens(ItemList, &itens))
        return 16;

    // Expand the patterns; file names match case-insensitively.
    struct Arquivo { QString caminho, nome; };
    std::vector<Arquivo> arquivos;
    QStringList vistos;
    for (const QString& item : itens) {
        if (item.isEmpty())
            continue;
        // An item is a folder and a name pattern, matched against the files of that folder and not
        // of its subfolders.
        const QFileInfo fi(item);
        const QFileInfoList achados =
            fi.dir().entryInfoList({fi.fileName()}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& a : achados) {
            const QString abs = a.absoluteFilePath();
            // The second test lets a file matched by two items go in once.
            if (abs == destinoCanon || vistos.contains(abs))
                continue; // never the archive into itself
            if (!a.isReadable())
                return 18;
            vistos << abs;
            // Names inside the archive have no leading slash, which nomeSeguro would refuse on
            // restore: /home/x/a.txt goes in as home/x/a.txt, or as a.txt without folder names.
            arquivos.push_back({abs, NoDirectoryNamesFlag ? a.fileName() : QDir::cleanPath(abs).mid(1)});
        }
    }
    if (arquivos.empty())
        return 12;

    // Where the archive is built: beside the destination (libzip writes a
    // temporary file there and renames it over the archive only when all is
    // written), or in the temporary folder when one is asked for.
    QString trabalho = destino;
    if (PathForTempFlag) {
        if (TempPath.isEmpty() || !QFileInfo(TempPath).isDir())
            return 10;
        trabalho = QDir(TempPath).filePath(QFileInfo(destino).fileName());
        // QFile::copy does not overwrite, so a leftover of this name goes first. The present
        // archive is then copied in, so that its entries are kept beside the new ones.
        QFile::remove(trabalho);
        if (QFileInfo::exists(destino) && !QFile::copy(destino, trabalho))
            return 10;
    }
    auto limpaTrabalho = [&] {
        if (trabalho != destino)
            QFile::remove(trabalho);
    };

    int ze = 0;
    zip_t* za = zip_open(nativo(trabalho).constData(), ZIP_CREATE | ZIP_CHECKCONS, &ze);
    if (!za) {
        limpaTrabalho();
        // Here an open or read error concerns the archive itself, so it answers 15 and not the
        // codes codigoZip has for a source file.
        return ze == ZIP_ER_OPEN || ze == ZIP_ER_READ || ze == ZIP_ER_SEEK ? 15 : codigoZip(ze);
    }
    // zip_discard frees the archive without writing, so the file on disk stays as it was.
    auto falha = [&](int code) {
        zip_discard(za);
        limpaTrabalho();
        return code;
    };

    const int nivel = std::clamp(int(CompressionFactor), 0, 9);
    for (const Arquivo& a : arquivos) {
        zip_source_t* src = nullptr;
        if (ConvertLFtoCRLFFlag) {
            QFile f(a.caminho);
            if (!f.open(QIODevice::ReadOnly))
                return falha(18);
            char anterior = 0;
            const QByteArray conv = converteLfCrLf(f.readAll(), anterior);
            // At least one byte, because malloc(0) may answer null and an empty file would pass
            // for lack of memory. libzip takes over the buffer and releases it with free, hence
            // malloc; it is freed here only when no source was made.
            void* buf = std::malloc(std::max<qsizetype>(conv.size(), 1));
            if (!buf)
                return falha(4);
            std::memcpy(buf, conv.constData(), conv.size());
            src = zip_source_buffer(za, buf, conv.size(), 1);
            if (!src)
                std::free(buf);
        } else {
            src = zip_source_file(za, nativo(a.caminho).constData(), 0, -1);
        }
        if (!src)
            return falha(codigoZip(zip_error_code_zip(zip_get_error(za))));
        // Replaces an entry of the same name and leaves the others. On success libzip owns src; on
        // failure it must still be freed here.
        const zip_int64_t idx = zip_file_add(za, a.nome.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            return falha(codigoZip(zip_error_code_zip(zip_get_error(za))));
        }
        zip_set_file_compression(za, idx, nivel == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE, nivel == 0 ? 0 : nivel);
        // A buffer has no file time of its own, unlike a file source, so the original's is set by
        // hand.
        if (ConvertLFtoCRLFFlag)
            zip_file_set_mtime(za, idx, QFileInfo(a.caminho).lastModified().toSecsSinceEpoch(), 0);
        if (EncryptFlag &&
            zip_file_set_encryption(za, idx, ZIP_EM_AES_256, EncryptCode.toUtf8().constData()) < 0)
            return falha(16);
    }

    // Counts the kept entries as well as the new ones, because zip_close reports its progress over
    // all of them.
    m_entradas = zip_get_num_entries(za, 0);
    zip_register_progress_callback_with_state(za, 0.001, progressoZip, nullptr, this);
    zip_register_cancel_callback_with_state(za, cancelaZip, nullptr, this);
    // Only now does libzip read the file sources, compress, encrypt and write, so the callbacks
    // must be registered before and the files must still exist. After a failure the archive is
    // still open, and falha discards it.
    if (zip_close(za) < 0) {
        const int code = m_cancel ? 9 : codigoZip(zip_error_code_zip(zip_get_error(za)));
        return falha(code);
    }

    if (trabalho != destino) {
        const int code = zipctl_coloca_no_lugar(trabalho, destino);
        limpaTrabalho();
        if (code != 0)
            return code;
    }

    // Reached only when the archive stands in its final place, so no error above costs an
    // original.
    if (DeleteOriginalFlag) {
        for (const Arquivo& a : arquivos)
            QFile::remove(a.caminho);
    }
    return 0;
}

// ---- unzip control ----------------------------------------------------------

UnzipControl::UnzipControl() = default;
UnzipControl::~UnzipControl() { fecha(); }

// Accepts relative names without a drive and without a .. part. The parts are compared whole, so
// docs/a..b passes, while ..\a, /a and C:a do not.
bool UnzipControl::nomeSeguro(const QString& name) {
    QString n = name;
    n.replace(u'\\', u'/');
    if (n.isEmpty() || n.startsWith(u'/'))
        return false;
    if (n.size() >= 2 && n.at(1) == u':')
        return false; // a drive
    const QStringList partes = n.split(u'/');
    return !partes.contains(QStringLiteral(".."));
}

// An empty list asks for everything. A pattern must match the whole name, in any letter case, and
// * stops at a slash: docs\*.txt takes docs/A.TXT but not docs/x/a.txt.
bool UnzipControl::pedido(const QString& name) const {
    if (FileSpec.isEmpty())
        return true;
    const QString n = QString(name).replace(u'\\', u'/');
    for (const QString& p : FileSpec) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(QString(p).replace(u'\\', u'/')),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(n).hasMatch())
            return true;
    }
    return false;
}

void UnzipControl::reset() {
    // Also throws away staged items, so a reset between extraction and commit loses them.
    fecha();
    ErrorCode = 0;
    ErrorText.clear();
    ReturnCount = 0;
    UnZIPIndex = -1;
    ZipFile.clear();
    Destination.clear();
    DecryptCode.clear();
    NoDirectoryNamesFlag = true;
    OverwriteFlag = DecryptFlag = MessageCallbackFlag = ConvertLFtoCRLFFlag = false;
    zi_index = 0;
    zi_OriginalSize = 0;
    zi_FileName.clear();
    UnzipSubOptions = 2;
    FileSpec.clear();
}

void UnzipControl::fecha() {
    descarta();
    if (m_za)
        zip_discard(m_za);
    m_za = nullptr;
    m_aberto.clear();
}

// During a commit the staging folder also holds the replaced files, so this may run only once they
// are no longer needed.
void UnzipControl::descarta() {
    m_preparados.clear();
    m_pastas.clear();
    m_area.reset(); // removes the staged files
}

void UnzipControl::setActionDZ(int action) {
    if (m_busy) {
        ErrorCode = 45;
        return;
    }
    Ocupado guard(m_busy);
    m_cancel = false;
    // The next-item action moves a cursor that conta sets back to 0; past the last item carrega
    // answers 25. The indexed ones use UnZIPIndex, counted from 0.
    switch (action) {
    case UNZIP_COUNTALLZIPMEMBERS: ErrorCode = conta(); break;
    case UNZIP_GETNEXTZIPINFO: ErrorCode = carrega(m_proximo++); break;
    case UNZIP_GETINDEXEDZIPINFO: ErrorCode = carrega(UnZIPIndex); break;
    case UNZIP_EXTRACT: ErrorCode = extrai(UnZIPIndex); break;
    case UNZIP_COMMIT: ErrorCode = confirma(); break;
    default: ErrorCode = 47; break;
    }
    // A skipped item is no failure: no text is asked for, and ErrorText keeps what it had.
    if (ErrorCode != UNZIP_SKIPPED)
        informaErro();
}

int UnzipControl::abre(bool reabrir) {
    const QString arquivo = achaSemCaixa(ZipFile);
    // The same archive stays open between actions, with its staged items. Another ZipFile, or
    // reabrir, goes through fecha and drops both.
    if (m_za && !reabrir && arquivo == m_aberto)
        return 0;
    fecha();
    if (arquivo.isEmpty())
        return 11;
    if (!QFileInfo(arquivo).isFile())
        return 9;
    int ze = 0;
    m_za = zip_open(nativo(arquivo).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &ze);
    if (!m_za)
        return ze == ZIP_ER_OPEN || ze == ZIP_ER_READ || ze == ZIP_ER_SEEK ? 29 : 3;
    m_aberto = arquivo;
    return 0;
}

int UnzipControl::conta() {
    // Stays 0 unless the whole archive passes.
    ReturnCount = 0;
    if (const int e = abre(true))
        return e;
    // Every item is looked at before anything is extracted: one that would
    // leave the destination, a link, or two whose names differ only in
    // letter case (one file on a case-insensitive disk) refuse the archive.
    const zip_int64_t n = zip_get_num_entries(m_za, 0);
    QSet<QString> vistos;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(m_za, i, 0);
        const QString s = nome ? QString::fromUtf8(nome) : QString();
        // Docs/A.txt and docs//a.TXT both give docs/a.txt. A folder entry loses its final slash,
        // so a file and a folder of one name clash too.
        const QString chave = QDir::cleanPath(QString(s).replace(u'\\', u'/')).toCaseFolded();
        if (!nome || !nomeSeguro(s) || itemLigacao(m_za, i) || vistos.contains(chave)) {
            fecha();
            return 3;
        }
        vistos.insert(chave);
    }
    ReturnCount = qint32(n);
    m_proximo = 0;
    return 0;
}

int UnzipControl::carrega(qint64 index) {
    if (const int e = abre(false))
        return e;
    zip_stat_t st;
    if (index < 0 || index >= zip_get_num_entries(m_za, 0) || zip_stat_index(m_za, index, 0, &st) < 0)
        return 25;
    zi_index = qint32(index);
    zi_OriginalSize = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
    zi_FileName = QString::fromUtf8(st.name);
    return 0;
}

int UnzipControl::extrai(qint64 index) {
    if (const int e = abre(false))
        return e;
    zip_stat_t st;
    if (index < 0 || index >= zip_get_num_entries(m_za, 0) || zip_stat_index(m_za, index, 0, &st) < 0)
        return 25;
    QString nome = QString::fromUtf8(st.name);
    // Checked here as well, since an item can be extracted without conta having run.
    if (!nomeSeguro(nome))
        return 3;
    if (!pedido(nome))
        return UNZIP_SKIPPED; // not asked for: never read
    nome.replace(u'\\', u'/');
    const bool pasta = nome.endsWith(u'/');
    // docs/sub/a.txt becomes a.txt without folder names and stays whole with them.
    QString relativo = NoDirectoryNamesFlag ? nome.section(u'/', -1, -1, QString::SectionSkipEmpty)
                                            : QDir::cleanPath(nome);
    if (relativo.isEmpty() || relativo == QLatin1String("."))
        return UNZIP_SKIPPED;
    if (Destination.isEmpty())
        return 28;
    const QDir destino(Destination);
    // With the folders of the items, none on the way may be a link that
    // leads out of the destination.
    if (!NoDirectoryNamesFlag && !pastasDentro(destino, pasta ? relativo : QFileInfo(relativo).path()))
        return 28;
    if (pasta) {
        if (NoDirectoryNamesFlag)
            return UNZIP_SKIPPED;
        // Only noted here; confirma creates the folder, so a run that stops earlier does not add
        // it to the destination.
        m_pastas << relativo;
        return 0;
    }
    const QString alvo = destino.filePath(relativo);

    // Ask before a file would be replaced.
    const QFileInfo atual(alvo);
    if (atual.exists()) {
        if (atual.isDir())
            return 28;
        // Bit 1 of UnzipSubOptions lets read-only files be replaced. The value 2 set by reset has
        // it clear, so they are kept.
        if (!atual.isWritable() && !(UnzipSubOptions & 1))
            return UNZIP_SKIPPED;
        if (!OverwriteFlag) {
            if (!MessageCallbackFlag)
                return UNZIP_SKIPPED;
            QString pergunta = texto(68);
            pergunta.replace(QLatin1String("%s"), QDir::toNativeSeparators(alvo));
            // The answer is not stored here, so each existing file raises the question again.
            switch (mensagem(8, 0, 0, pergunta)) {
            case 6: case 5: break;          // yes, yes to all
            case 7: return UNZIP_SKIPPED;   // no
            default: return UNZIP_CANCELLED;
            }
        }
    }

    // Extract into the staging folder and check the data.
    if (!m_area) {
        if (!destino.exists())
            return 28;
        // Before the first file is written: what the items declare must fit
        // in the destination's free space, with a margin.
        const qint64 livre = QStorageInfo(destino.absolutePath()).bytesAvailable();
        const qint64 preciso = tamanhoDeclarado(m_za, [this](const QString& n) { return pedido(n); });
        // 100 MiB declared need 116 free, because a tenth is less than the fixed margin; 400 need
        // 440. A negative livre means the free space is unknown, and the comparison is left out.
        if (preciso < 0 || (livre >= 0 && preciso + std::max<qint64>(preciso / 10, kMargemLivre) > livre))
            return 50;
        // Lies inside the destination so that confirma can normally move the files by a rename on
        // one file system. It is made for the first file and kept for the following ones.
        m_area = std::make_unique<QTemporaryDir>(destino.filePath(QStringLiteral(".kastrel-XXXXXX")));
        if (!m_area->isValid()) {
            m_area.reset();
            return 28;
        }
    }
    const QString preparado = QDir(m_area->path()).filePath(QStringLiteral("itens/") + relativo);
    if (!QDir().mkpath(QFileInfo(preparado).path()))
        return 28;

    zip_file_t* zf = DecryptFlag ? zip_fopen_index_encrypted(m_za, index, 0, DecryptCode.toUtf8().constData())
                                 : zip_fopen_index(m_za, index, 0);
    if (!zf)
        return codigoUnzip(zip_error_code_zip(zip_get_error(m_za)));
    QFile out(preparado);
    // Unbuffered, so a full disk shows at the write that meets it, while errno still gives the
    // cause.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        zip_fclose(zf);
        return 28;
    }
    const QString linha = texto(72).replace(QLatin1String("%s"), nome);
    // Without a declared size total is 0, so the first data read already counts as too much.
    const qint64 total = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
    std::vector<char> buf(1 << 18);
    qint64 lidos = 0;
    char anterior = 0;
    int erro = 0;
    status(1, linha, 0);
    for (;;) {
        // Must be read on to the final 0: libzip compares the checksum at the end of the data and
        // reports a mismatch as an error, which becomes 39.
        const zip_int64_t n = zip_fread(zf, buf.data(), buf.size());
        if (n < 0) {
            erro = codigoUnzip(zip_error_code_zip(zip_file_get_error(zf)));
            break;
        }
        if (n == 0)
            break;
        if (lidos + n > total) {
            erro = 3; // inflates past its declared size: stopped here
            break;
        }
        QByteArray bloco = QByteArray::fromRawData(buf.data(), qsizetype(n));
        if (ConvertLFtoCRLFFlag)
            bloco = converteLfCrLf(bloco, anterior);
        errno = 0;
        if (out.write(bloco) != bloco.size()) {
            erro = errno == ENOSPC ? 50 : 28;
            break;
        }
        // Counts the bytes as they come from the archive, before any CR is added, because total is
        // the size declared there.
        lidos += n;
        if (status(1, linha, total > 0 ? arredonda(double(lidos) * 100.0 / double(total)) : 100)) {
            erro = UNZIP_CANCELLED;
            break;
        }
    }
    zip_fclose(zf);
    if (erro == 0 && lidos != total)
        erro = 3; // shorter than it declares
    // Done before the close, as setFileTime needs an open file.
    if (erro == 0 && (st.valid & ZIP_STAT_MTIME))
        out.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
    out.close();
    if (erro != 0) {
        QFile::remove(preparado);
        return erro;
    }
    // The item now waits under its final path; the target itself has not been touched.
    m_preparados.insert(alvo, preparado);
    return 0;
}

// Destination must be the same as during extrai: folders are resolved against it again here, while
// files keep the full paths stored then.
int UnzipControl::confirma() {
    if (m_preparados.isEmpty() && m_pastas.isEmpty())
        return 0;
    const QDir destino(Destination);
    for (const QString& p : std::as_const(m_pastas)) {
        if (!destino.mkpath(p))
            return 28;
    }
    // Each replaced file is first moved aside, so that a failure halfway
    // puts every file back as it was.
    namespace fs = std::filesystem;
    // An empty guardado marks a target that did not exist before, so undoing removes it instead of
    // putting a file back.
    struct Feito { QString alvo, guardado; };
    std::vector<Feito> feitos;
    const QString guarda = m_area ? QDir(m_area->path()).filePath(QStringLiteral("antigos")) : QString();
    if (!guarda.isEmpty())
        QDir().mkpath(guarda);
    auto desfaz = [&] {
        // Errors are passed over, so that one file that cannot be put back does not stop the
        // others.
        for (auto it = feitos.rbegin(); it != feitos.rend(); ++it) {
            std::error_code ec;
            if (it->guardado.isEmpty())
                fs::remove(nativo(it->alvo).toStdString(), ec);
            else
                fs::rename(nativo(it->guardado).toStdString(), nativo(it->alvo).toStdString(), ec);
        }
    };
    int n = 0;
    for (auto it = m_preparados.cbegin(); it != m_preparados.cend(); ++it) {
        const QString& alvo = it.key();
        std::error_code ec;
        if (!destino.mkpath(QFileInfo(alvo).path())) {
            desfaz();
            return 28;
        }
        Feito f{alvo, {}};
        if (QFileInfo::exists(alvo)) {
            QFile::setPermissions(it.value(), QFile::permissions(alvo));
            // Numbers instead of names, because an a.txt from each of two folders would clash in
            // here; they become 0 and 1.
            f.guardado = QDir(guarda).filePath(QString::number(n++));
            fs::rename(nativo(alvo).toStdString(), nativo(f.guardado).toStdString(), ec);
            if (ec) {
                desfaz();
                return 28;
            }
        }
        fs::rename(nativo(it.value()).toStdString(), nativo(alvo).toStdString(), ec);
        if (ec) {
            // This file is not in feitos yet and desfaz would miss it, so its old version goes
            // back first.
            if (!f.guardado.isEmpty())
                fs::rename(nativo(f.guardado).toStdString(), nativo(alvo).toStdString(), ec);
            desfaz();
            return 28;
        }
        feitos.push_back(f);
    }
    // Deletes the replaced files too, so it waits until the last new one is in place. After a
    // failure the staged files stay until fecha runs.
    descarta();
    return 0;
}

} // namespace kastrel
