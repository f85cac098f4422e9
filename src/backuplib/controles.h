#pragma once
// The zip and unzip controls of the progress window: the library's zip
// engine over libzip.  A caller sets the properties, then calls setActionDZ;
// the action runs to its end inside that call and raises the events
// meanwhile.  ErrorCode is 0 on success, otherwise a code of the message
// tables (mensagens.h).
#include <QElapsedTimer>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct zip;
class QTemporaryDir;

namespace kastrel {

// Actions.
enum : int {
    ZIP_ADD = 4,                 // zip control: add the ItemList files to the archive
    UNZIP_COUNTALLZIPMEMBERS = 1, // unzip control: count the items into ReturnCount
    UNZIP_GETNEXTZIPINFO = 2,    // load the next item's data
    UNZIP_GETINDEXEDZIPINFO = 7, // load the data of item UnZIPIndex
    UNZIP_EXTRACT = 8,           // extract item UnZIPIndex (staged, see UnzipControl)
    UNZIP_COMMIT = 20,           // move the staged items into Destination
};

// Unzip error codes the runs look at.
enum : int { UNZIP_CANCELLED = 48, UNZIP_SKIPPED = 49 };

// The control events.  Status: the text and percent of the line, and the
// cancel reply (nonzero stops the action).  Message: number, second value,
// A, B, text (in and out), sixth value, reply.
struct EventosControle {
    std::function<void(const QString& text, qint32 percent, qint32& cancel)> status1, status2;
    std::function<void(qint32 msg, qint32 second, qint32 a, qint32 b, QString& text, qint32 sixth, qint32& reply)> message;
};

// What the two controls share: events, error code, the busy guard.
class ControleBase {
public:
    EventosControle eventos;
    qint32 ErrorCode = 0;
    QString ErrorText; // the host's text for the last error (message 11)

protected:
    // Raises a status event (line 1 or 2); answers true when cancelled.  Keeps
    // the windows responsive while the action works.
    bool status(int line, const QString& text, qint32 percent);
    // The host's text for one of the control's numbered strings (message 13).
    QString texto(qint32 id);
    // Raises the message event; answers the reply.
    qint32 mensagem(qint32 msg, qint32 a, qint32 b, QString& text);
    void informaErro(); // message 11 with ErrorCode

    bool m_busy = false;
    bool m_cancel = false;
    QElapsedTimer m_pump;
};

// The zip control.
class ZipControl : public ControleBase {
public:
    QString ZipFile;   // archive; ".Zip" is added to a name without an extension
    QString ItemList;  // double-quoted names or patterns separated by blanks
    bool NoDirectoryNamesFlag = false;
    bool DeleteOriginalFlag = false;
    qint32 CompressionFactor = 5; // 0 stores, 1..9 deflate levels
    bool PathForTempFlag = false;
    QString TempPath;
    bool ConvertLFtoCRLFFlag = false;
    bool EncryptFlag = false;
    QString EncryptCode;
    qint32 MultiVolumeControl = 0; // no spanning here: kept, not used

    void setActionDZ(int action);
    void reset(); // every property back to its reset value

    // The archive file ZipFile names: ".Zip" added to a name without an
    // extension, an existing file of another letter case found.
    static QString arquivoReal(const QString& zipFile);

    // Called by libzip while it writes.
    void progresso(double fraction);
    bool cancelado() const { return m_cancel; }

private:
    int adiciona();
    qint64 m_entradas = 0;
};

// The unzip control.  Extraction is staged: UNZIP_EXTRACT writes and checks
// the item (CRC) in a temporary folder inside Destination, asking before a
// file would be replaced; UNZIP_COMMIT moves every staged file into place
// (all or none).  A reset or a new archive drops what is staged.
class UnzipControl : public ControleBase {
public:
    UnzipControl();
    ~UnzipControl();

    QString ZipFile;
    QString Destination;
    qint32 UnZIPIndex = -1;
    bool NoDirectoryNamesFlag = true;
    bool OverwriteFlag = false;
    bool ConvertLFtoCRLFFlag = false;
    bool DecryptFlag = false;
    QString DecryptCode;
    bool MessageCallbackFlag = false;
    qint32 UnzipSubOptions = 2; // + 1: read-only files may be replaced
    // The items to extract (names or patterns, letter case ignored, matched
    // against the item's full name); empty: every item.  The others are
    // skipped unread and do not count in the free-space check.
    QStringList FileSpec;
    qint32 ReturnCount = 0;
    // The loaded item's data.
    qint32 zi_index = 0;
    qint64 zi_OriginalSize = 0;
    QString zi_FileName;

    void setActionDZ(int action);
    void reset();

    // An item name that stays inside the destination: relative, no "..",
    // no drive.  Backslashes count as separators.
    static bool nomeSeguro(const QString& name);
    // Whether the item `name` is one FileSpec asks for.
    bool pedido(const QString& name) const;

private:
    int abre(bool reabrir);
    int conta();
    int carrega(qint64 index);
    int extrai(qint64 index);
    int confirma();
    void fecha();
    void descarta();

    zip* m_za = nullptr;
    QString m_aberto;
    qint64 m_proximo = 0;
    std::unique_ptr<QTemporaryDir> m_area;
    QMap<QString, QString> m_preparados; // target -> staged file
    QStringList m_pastas;                // folders to create (items with paths)
};

// LF -> CR LF for text; `anterior` carries the last byte of the previous chunk.
QByteArray converteLfCrLf(const QByteArray& data, char& anterior);

} // namespace kastrel
