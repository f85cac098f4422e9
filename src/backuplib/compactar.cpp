/*
 * Runs a backup or a restore for the caller by driving the zip and unzip controls on the frmcopia
 * window, and turns their error codes into messages. A request can also be parked in modulo()
 * before frmrest is shown. A run loads the window, fills the control's fields from the arguments
 * and the configuration, fires setActionDZ and reads ErrorCode after it, so the settings must be
 * in place before the action. Both kinds of run share modulo(), whose running flag keeps them from
 * overlapping. File lists travel as one string with NUL separators.
 */
#include "compactar.h"
#include "frmcopia.h"
#include "frmrest.h"
#include "mensagens.h"
#include "modulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include "platform/ui/traducao_qt.h"

namespace kastrel {
namespace {

// Marks a run as working; a second run meanwhile (from a window served
// while the first works) is refused.
struct Execucao {
    // The destructor clears the flag, so every early return of a run gives it back.
    Execucao() { modulo().emExecucao = true; }
    ~Execucao() { modulo().emExecucao = false; }
};

int aviso(const QString& texto, Prompter::Icon icone, Prompter::Buttons botoes = Prompter::Ok) {
    return prompter().message(texto, kTituloAlerta, icone, botoes);
}

} // namespace

void CompactarImpl::setPrompter(Prompter* p) { modulo().prompter = p; }

bool CompactarImpl::Form_Copia(const QString& ARQUIVOS, const QString& caminho, const QString& Nome,
                               bool Multi_Volume, bool bENCRYPT, const QString& Code, bool Original_Path) {
    // Stored before the window is shown, so that the request is there when it opens. The answer is
    // true whatever happens next and says nothing about a backup having been made.
    modulo().pedido = {ARQUIVOS, caminho, Nome, Code, QStringLiteral("Cópia"), Multi_Volume, bENCRYPT, Original_Path};
    frmrest::mostra();
    return true;
}

bool CompactarImpl::Form_Restaura(const QString& caminho, const QString& Nome, bool Multi_Volume, bool bENCRYPT,
                                  const QString& Code, bool Original_Path) {
    // Same layout as in Form_Copia, but the archive name also fills the first slot, where a copy
    // puts its file list.
    modulo().pedido = {Nome, caminho, Nome, Code, QStringLiteral("Restaurar"), Multi_Volume, bENCRYPT, Original_Path};
    frmrest::mostra();
    return true;
}

bool CompactarImpl::Compactar(const QString& ARQUIVOS, const QString& caminho, const QString& Nome,
                              bool Multi_Volume, bool bENCRYPT, const QString& Code, bool) {
    Modulo& mod = modulo();
    // Tested before the guard is built: a guard made by a refused call would clear the flag of the
    // run still working.
    if (mod.emExecucao) {
        aviso(QStringLiteral("ZIP error: ") + msg_zip(1), Prompter::Information);
        return false;
    }
    Execucao execucao;
    frmcopia& f = frmcopia::carrega();
    f.show();
    mod.multi_volume = Multi_Volume;
    QCoreApplication::processEvents();
    f.LimpaZip();
    ZipControl& z = f.dzocx11;
    z.ZipFile = pastaNativa(caminho) + Nome;

    // Without files nothing is added: the archive is listed and the answer is false.
    if (ARQUIVOS.isEmpty()) {
        f.ListaArquivoZip();
        return false;
    }
    // Asked before any work, because the control removes the originals once the archive is
    // written. Any answer but OK ends the run with the archive untouched.
    if (mod.cfg.delete_after_zip &&
        aviso(QStringLiteral("You are about to delete the selected file<s> after zipping.  Is this what you want to do?"),
              Prompter::Question, Prompter::OkCancel) != Prompter::AnswerOk)
        return false;
    f.GuardaStatus();

    // The item list: one name or pattern, or a folder and the names or
    // patterns that follow it, each after a NUL.
    QStringList itens;
    const int nul = ARQUIVOS.indexOf(QChar(0));
    if (nul < 0) {
        f.MostraStatus(2, 0, QStringLiteral("Adicionando 1 item"));
        itens << ARQUIVOS;
    } else {
        QString pasta = pastaNativa(ARQUIVOS.left(nul));
        if (!pasta.endsWith(u'/'))
            pasta += u'/';
        const QStringList partes = ARQUIVOS.mid(nul + 1).split(QChar(0));
        for (const QString& p : partes) {
            if (!p.isEmpty())
                itens << pasta + p;
        }
    }
    QString lista;
    int total = 0;
    for (const QString& item : std::as_const(itens)) {
        // Compares the names as spelled, so that the user can be told. The control also leaves the
        // archive out by absolute path, which covers a pattern that matches it.
        if (item == z.ZipFile) {
            aviso(QStringLiteral("You are trying to add ") + item +
                      QStringLiteral(" to itself, which is not permitted.  Skipping this item..."),
                  Prompter::Exclamation);
            continue;
        }
        if (!lista.isEmpty())
            lista += u' ';
        // The quotes keep a name with blanks in one piece when the control splits the list again.
        lista += u'"' + item + u'"';
        ++total;
    }

    bool ok = true;
    // When each item was the archive itself, total is 0, no action is fired and ok stays true.
    if (total > 0) {
        const Configuracao& cfg = mod.cfg;
        z.NoDirectoryNamesFlag = !cfg.save_with_path;
        z.DeleteOriginalFlag = cfg.delete_after_zip;
        z.CompressionFactor = cfg.compression;
        if (cfg.use_temp_dir) {
            z.PathForTempFlag = true;
            z.TempPath = cfg.temp_dir;
            // The control answers 10 when this folder is missing, so it is made here first if the
            // user agrees. An empty name cannot be created and ends the run even after a Yes.
            if (cfg.temp_dir.isEmpty() || !QFileInfo(cfg.temp_dir).isDir()) {
                if (aviso(QStringLiteral("The currently set temporary directory <") + cfg.temp_dir +
                              QStringLiteral("> does not exist.  Do you want to create it?"),
                          Prompter::Question, Prompter::YesNo) != Prompter::AnswerYes)
                    return false;
                if (cfg.temp_dir.isEmpty() || !QDir().mkpath(cfg.temp_dir)) {
                    aviso(QStringLiteral("Could not create Temporary Directory <") + cfg.temp_dir +
                              QStringLiteral(">. Operation cancelled."),
                          Prompter::NoIcon);
                    return false;
                }
            }
        }
        f.MostraStatus(2, 0, QStringLiteral("Adding ") + QString::number(total) + QStringLiteral("Item(s)"));
        z.ConvertLFtoCRLFFlag = cfg.lf_to_crlf;
        z.ItemList = lista;
        z.EncryptFlag = bENCRYPT;
        if (bENCRYPT)
            z.EncryptCode = Code;
        // Cleared before the action and again after it, so that a cancel belongs to one run only.
        mod.cancelado = false;
        z.MultiVolumeControl = DefineMultiVolume(cfg, mod.multi_volume);

        z.setActionDZ(ZIP_ADD);
        mod.cancelado = false;
        // setActionDZ works synchronously, so the code is final here.
        if (z.ErrorCode != 0) {
            aviso(QStringLiteral("ZIP error: ") + msg_zip(z.ErrorCode), Prompter::Information);
            ok = false;
        }
    }
    f.RestauraStatus();
    f.ListaArquivoZip();
    frmcopia::descarrega();
    return ok;
}

bool CompactarImpl::Restaurar(const QString& caminho, const QString& NomeEItens, bool, bool bENCRYPT,
                              const QString& Code, bool) {
    Modulo& mod = modulo();
    // The archive, then the items asked for, each after a NUL.
    const int nul = NomeEItens.indexOf(QChar(0));
    const QString Nome = nul < 0 ? NomeEItens : NomeEItens.left(nul);
    QStringList pedidos;
    if (nul >= 0) {
        for (const QString& p : NomeEItens.mid(nul + 1).split(QChar(0), Qt::SkipEmptyParts))
            pedidos << p;
    }
    if (mod.emExecucao) {
        aviso(QStringLiteral("UNZIP error: ") + msg_unzip(45), Prompter::Exclamation);
        return false;
    }
    Execucao execucao;
    frmcopia& f = frmcopia::carrega();
    f.show();
    f.setWindowTitle(QStringLiteral("Restauração de Arquivos"));
    f.txtnome->setText(Nome);
    UnzipControl& u = f.duzocx11;
    u.ZipFile = Nome;
    QCoreApplication::processEvents();
    mod.cfg.source_dir = PastaDoArquivo(u.ZipFile);

    const bool listado = f.ListaArquivoZip();
    f.LimpaUnzip();
    // Needed for the overwrite question: when OverwriteFlag is false, extrai asks about an
    // existing file only with this flag on, and otherwise skips the file without a word.
    u.MessageCallbackFlag = true;
    mod.resposta_sobrescrever = -1;
    u.ZipFile = Nome;
    u.NoDirectoryNamesFlag = !mod.cfg.restore_with_path;
    u.OverwriteFlag = !mod.cfg.overwrite_warn;
    u.ConvertLFtoCRLFFlag = mod.cfg.lf_to_crlf;
    u.Destination = pastaNativa(caminho);
    u.FileSpec = pedidos;

    // The loop runs by the count shown in the window, so a failed listing, a text that is no
    // number or a count of zero ends the run before anything is extracted.
    bool numero = false;
    const int total = f.txttotalitem->text().toInt(&numero);
    if (!listado || !numero || total <= 0)
        return false;

    f.GuardaStatus();
    f.MostraStatus(2, 0, QStringLiteral("Extraindo ") + QString::number(total) + QStringLiteral(" item(s)"));
    mod.cancelado = false;
    bool ok = true;
    for (int n = 1; n <= total; ++n) {
        // Counts the item being started, not those finished: with 3 items the bar shows 33, 67 and
        // 100.
        f.MostraStatus(1, qint32(std::nearbyint(double(n) * 100.0 / double(total))),
                       QStringLiteral("Item ") + QString::number(n) + QStringLiteral(" de ") + QString::number(total));
        if (mod.cancelado) {
            aviso(QStringLiteral("UNZIP error: ") + msg_unzip(UNZIP_CANCELLED), Prompter::Exclamation);
            ok = false;
            break;
        }
        // The control counts items from 0, the loop from 1.
        u.UnZIPIndex = n - 1;
        u.setActionDZ(UNZIP_GETINDEXEDZIPINFO);
        if (u.ErrorCode != 0)
            continue;
        u.UnZIPIndex = u.zi_index;
        u.DecryptFlag = bENCRYPT;
        if (bENCRYPT)
            u.DecryptCode = Code;
        u.setActionDZ(UNZIP_EXTRACT);
        const int erro = u.ErrorCode;
        // A skipped item does not spoil the run. Any other error ends the loop with ok false, so
        // the commit is not reached and the files in the destination stay as they were. A cancel
        // gets no message, as the user chose it.
        if (erro == 0 || erro == UNZIP_SKIPPED)
            continue;
        ok = false;
        if (erro != UNZIP_CANCELLED)
            aviso(QStringLiteral("UNZIP error: ") + msg_unzip(erro), Prompter::Exclamation);
        break;
    }
    // Every item extracted and checked: only now do the files take their places.
    if (ok) {
        u.setActionDZ(UNZIP_COMMIT);
        if (u.ErrorCode != 0) {
            aviso(QStringLiteral("UNZIP error: ") + msg_unzip(u.ErrorCode), Prompter::Exclamation);
            ok = false;
        }
    }
    mod.cancelado = false;
    f.CmdCancela->hide();
    f.MostraStatus(1, 100, f.dstatocx1->StatusText());
    f.RestauraStatus();
    frmcopia::descarrega(); // drops whatever is still staged
    return ok;
}

} // namespace kastrel

// Answers null for a null or unknown id; letter case does not matter. The pointer becomes
// _Compactar* before it becomes void*, so the caller must cast it back to exactly that type. The
// object is handed over: nothing here keeps or deletes it.
extern "C" void* kastrel_create(const char* classId) {
    if (!classId || QString::fromUtf8(classId).compare(QLatin1String(kastrel::ClassId), Qt::CaseInsensitive) != 0)
        return nullptr;
    orv::ui::carrega_traducao_qt();   // the library's windows and boxes in Portuguese
    return static_cast<kastrel::_Compactar*>(new kastrel::CompactarImpl);
}
