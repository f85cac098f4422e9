// Kastrel — the backup library's only public header.
//
// The program loads libkastrel.so at run time by class identifier:
//
//     auto zip = orv::component::create_object<kastrel::_Compactar>("Kastrel.Compactar");
//     zip->Compactar(pasta + "/" + QChar(0) + "*.db", destino + "/", "Backup",
//                    false, false, QString(), false);
//
// A fresh object is created for each call and released afterwards.  The
// library keeps its module state (settings, message tables, the pending
// destination request) for as long as it stays loaded.  Everything runs on the
// caller's thread: the library's windows are served while a run works.
//
// Paths: folders end in "/" (a trailing "\" is accepted too); the archive name
// "Backup" is written as "Backup.zip" (".zip" is added to a name without an
// extension).  The file list ARQUIVOS is either one file name or
// pattern, or a folder followed by one or more names or patterns, each
// introduced by a NUL character: "/dados/" + QChar(0) + "*.db".  Patterns match
// file names case-insensitively; names are stored without folders.
//
// Every method answers true when its run completed, and false when it stopped
// early, was cancelled, or the zip/unzip engine reported an error (which the
// library has already shown to the user).
#pragma once

#include <QString>

namespace kastrel {

// The library's message boxes.  The library shows its prompts through the
// installed Prompter (a Qt implementation by default); tests install a
// scripted one.  Buttons and answers use the classic message-box numbers.
class Prompter {
public:
    enum Icon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
    enum Buttons { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4 };
    enum Answer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };
    // The four answers of the overwrite prompt.
    enum Overwrite { OverwriteYes = 0, OverwriteYesToAll = 1, OverwriteNo = 2, OverwriteCancel = 3 };

    virtual ~Prompter() = default;
    // A message box: text, title, icon and buttons; answers one of Answer.
    virtual int message(const QString& text, const QString& title, Icon icon, Buttons buttons) = 0;
    // The overwrite question about one file (the prompt text as shown).
    virtual Overwrite overwrite(const QString& text) = 0;
    // Progress notice (line 1 = item line, 2 = overall line); no answer.
    // Called while a run works, after the progress window has been updated.
    virtual void status(int line, const QString& text, int percent) { (void)line; (void)text; (void)percent; }
};

// The interface _Compactar of the class "Kastrel.Compactar" (a C++ class
// cannot carry a method named like itself, so the interface keeps its own
// name).  The entries keep this order.
class _Compactar {
public:
    virtual ~_Compactar() = default;

    // Hand a zip request to the library's destination dialog, which asks for
    // the folder and then runs Compactar with it.
    virtual bool Form_Copia(const QString& ARQUIVOS, const QString& caminho, const QString& Nome,
                            bool Multi_Volume, bool bENCRYPT, const QString& Code,
                            bool Original_Path) = 0;
    // Hand a restore request to the destination dialog, which asks for the
    // destination folder and then runs Restaurar with it.
    virtual bool Form_Restaura(const QString& caminho, const QString& Nome, bool Multi_Volume,
                               bool bENCRYPT, const QString& Code, bool Original_Path) = 0;
    // Zip every file ARQUIVOS names into the archive caminho + Nome, adding to
    // an archive that already exists.  The archive on disk is replaced only
    // when the run completes.
    virtual bool Compactar(const QString& ARQUIVOS, const QString& caminho, const QString& Nome,
                           bool Multi_Volume, bool bENCRYPT, const QString& Code,
                           bool Original_Path) = 0;
    // Extract every item of the archive Nome (full path) into the folder
    // caminho.  Items are checked before any file in caminho is replaced.
    // Nome may be followed by the items to take, names or patterns each
    // introduced by a NUL ("/copias/Backup.zip" + QChar(0) + "contas.db"):
    // then only the items whose full names match are read and extracted, and
    // the others are passed over unread.
    virtual bool Restaurar(const QString& caminho, const QString& Nome, bool Multi_Volume,
                           bool bENCRYPT, const QString& Code, bool Original_Path) = 0;

    // Install the library's prompter (nullptr: the built-in Qt one).  The
    // prompter is module state; the caller keeps ownership.
    virtual void setPrompter(Prompter* prompter) = 0;
};

inline constexpr const char* ClassId = "Kastrel.Compactar";

} // namespace kastrel

#if defined(__GNUC__)
#define KASTREL_EXPORT __attribute__((visibility("default")))
#else
#define KASTREL_EXPORT
#endif

// The library's factory: a new object of the class named by classId (only
// "Kastrel.Compactar"), owned by the caller and released with delete through
// its interface; nullptr for an unknown class.
extern "C" KASTREL_EXPORT void* kastrel_create(const char* classId);
