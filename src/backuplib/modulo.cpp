/*
 * Reads the settings profile, builds the multi-volume control value from it and puts questions to
 * the user. Shared state sits in the one object returned by modulo(): a prompter that can replace
 * the Qt one, and the last overwrite answer. Questions about overwriting go through prompter(),
 * which falls back on the Qt windows defined here. A yes to all given once also settles later
 * questions, until that remembered answer is changed.
 */
#include "modulo.h"
#include "frmoverwrite.h"
#include "platform/desktop/settingsfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>

#include <limits>

namespace kastrel {
namespace {

// The Qt prompter: message boxes and the frmOVERWRITE window.
class PrompterQt : public Prompter {
public:
    int message(const QString& text, const QString& title, Icon icon, Buttons buttons) override {
        QMessageBox box;
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case Critical: box.setIcon(QMessageBox::Critical); break;
        case Question: box.setIcon(QMessageBox::Question); break;
        case Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        switch (buttons) {
        case OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case YesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        case YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
        }
        switch (box.exec()) {
        case QMessageBox::Ok: return AnswerOk;
        case QMessageBox::Yes: return AnswerYes;
        case QMessageBox::No: return AnswerNo;
        // Other ways out of the box count as Cancel; a box with only OK offers no such choice, so
        // it reports OK.
        default: return buttons == Ok ? AnswerOk : AnswerCancel;
        }
    }
    Overwrite overwrite(const QString& text) override {
        frmOVERWRITE w;
        w.OverwriteBody->setText(text);
        return w.pergunta();
    }
};

PrompterQt& prompterQt() {
    static PrompterQt p;
    return p;
}

constexpr int kBuffer = 255; // longest text value kept

} // namespace

Modulo& modulo() {
    static Modulo m;
    return m;
}

// Looked up on each call, so a prompter set later takes effect with the next question.
Prompter& prompter() { return modulo().prompter ? *modulo().prompter : prompterQt(); }

Configuracao LeConfiguracao() {
    QSettings ini(orv::desktop::profileFile(), QSettings::IniFormat);
    ini.beginGroup(QLatin1String(kSecao));
    auto texto = [&](const char* key, const QString& padrao, bool pasta) {
        const QVariant lido = ini.value(QLatin1String(key), padrao);
        // A value with commas comes back from the INI reader as a list.
        const QString bruto = lido.typeId() == QMetaType::QStringList ? lido.toStringList().join(QLatin1String(", "))
                                                                      : lido.toString();
        // Keeps what stands before the first NUL character, and of that at most 255 characters.
        const QString v = bruto.section(QChar(0), 0, 0).left(kBuffer);
        // A missing key has already given padrao. An entry that is present but empty becomes the
        // current directory for a folder and stays empty otherwise.
        return pasta && v.isEmpty() ? QDir::currentPath() : v;
    };
    auto numero = [&](const char* key, qint16 padrao) -> qint16 {
        bool ok = false;
        // A missing key reads as empty text, fails to convert and so gives the default, as does
        // 40000, which does not fit a qint16.
        const int v = ini.value(QLatin1String(key)).toString().trimmed().toInt(&ok);
        if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
            return padrao;
        return qint16(v);
    };
    // Any non-zero number counts as true, 1 and -1 alike; a word such as "yes" is no number and
    // gives the default.
    auto flag = [&](const char* key, bool padrao) { return numero(key, padrao ? 1 : 0) != 0; };

    // The Windows drive-letter defaults ("C:\", "C:\tempdir") read as
    // the file system's root and a folder of the system's temporary folder.
    const QString raiz = QDir::rootPath();
    Configuracao c;
    c.save_dir = texto("Initial Save Directory", raiz, true);
    c.zip_dir = texto("Default ZIP Directory", raiz, true);
    c.source_dir = texto("Default Source Directory", raiz, true);
    c.viewer = texto("Default Viewer", QStringLiteral("Notepad.exe"), false);
    c.temp_dir = texto("Temporary Directory", QDir::tempPath() + QStringLiteral("/tempdir"), false);
    c.overwrite_warn = flag("Overwrite Warn", true);
    c.delete_warn = flag("Delete Warn", false);
    c.overwrite_readonly = flag("Overwrite Read Only", true);
    c.save_with_path = flag("Save With Path", false);
    c.restore_with_path = flag("Restore With Path", false);
    c.delete_after_zip = flag("Delete After ZIP", false);
    c.use_temp_dir = flag("Use Temp Dir", false);
    c.lf_to_crlf = flag("Line Feed to Carriage Return", false);
    c.compression = numero("ZIP Compression Level", 5);
    c.format_volume = flag("Format Volume", false);
    c.low_density = flag("Use Low Density", false);
    c.place_cd_first = flag("Place CD First", false);
    c.wipe_volume = flag("Wipe Volume", false);
    c.wipe_subdirs = flag("Wipe Sub Directories", false);
    c.wipe_sys_hidden = flag("Wipe Sys Hidden", false);
    c.window_x = numero("Window Upper Left X", 10);
    c.window_y = numero("Window Upper Left Y", 10);
    return c;
}

qint32 DefineMultiVolume(const Configuracao& c, bool multi_volume) {
    if (!multi_volume)
        return 0;
    // The low 15 bits of -32768 are clear, so each addition sets a bit of its own and nothing
    // carries. Formatting plus wiping the volume gives -32768 + 1 + 512 = -32255, whose low 16
    // bits are 0x8201.
    qint32 w = -32768;
    if (c.format_volume) w += 1;
    if (c.low_density) w += 2;
    if (c.place_cd_first) w += 256;
    if (c.wipe_volume) w += 512;
    if (c.wipe_subdirs) w += 1024;
    if (c.wipe_sys_hidden) w += 4096;
    return w;
}

qint16 perguntaSobrescrever(const QString& texto) {
    Modulo& m = modulo();
    // Only 5, yes to all, skips the question; after 6, 7 or 2 the user is asked again.
    if (m.resposta_sobrescrever == 5)
        return 5;
    switch (prompter().overwrite(texto)) {
    case Prompter::OverwriteYes: m.resposta_sobrescrever = 6; break;
    case Prompter::OverwriteNo: m.resposta_sobrescrever = 7; break;
    case Prompter::OverwriteYesToAll: m.resposta_sobrescrever = 5; break;
    default: m.resposta_sobrescrever = 2; break;
    }
    return m.resposta_sobrescrever;
}

QString pastaNativa(const QString& pasta) {
    if (pasta.endsWith(u'\\'))
        return pasta.left(pasta.size() - 1) + u'/';
    return pasta;
}

QString PastaDoArquivo(const QString& caminho) { return QFileInfo(caminho).path(); }

} // namespace kastrel
