#pragma once
// Text files as the program keeps them: settings and data files written in
// Windows-1252 with CR LF line ends (read back accepting LF alone), the
// comma-and-line item reading of the settings files, whole-file writing that
// never leaves a half-written file, and finding a file whatever the letter
// case of its name. Qt Core only.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv::texto {

// Windows-1252 (the Windows code page of Western European languages): every
// byte is a character; characters outside it are written as "?". The text
// is composed (NFC) first, so that a letter and its combining accent become
// the accented letter of the code page.
QByteArray paraWindows1252(const QString& texto);
QString deWindows1252(const QByteArray& bytes);

// The lines of a text; a line ends at CR LF or at LF alone, and a final line
// end gives no extra empty line.
QStringList separaLinhas(const QString& texto);

// The items of a text: an item ends at a comma or at the end of a line; blanks
// around an item are dropped, and an item enclosed in double quotes loses its
// quotes and keeps the commas and blanks inside them. A blank line is one
// empty item; a comma at the end of a line ends its item and starts none.
QStringList separaItens(const QString& texto);

// Reads a whole file in Windows-1252. Answers false when it cannot be read.
bool le_texto(const QString& caminho, QString& texto);
// The lines of a file (separaLinhas); false when it cannot be read.
bool le_linhas(const QString& caminho, QStringList& linhas);
// The items of a file (separaItens); false when it cannot be read.
bool le_itens(const QString& caminho, QStringList& itens);

// Writes the lines, each followed by CR LF, in Windows-1252 (composed as
// paraWindows1252 writes), replacing the file whole (atomically). Answers
// false when it cannot be written.
bool grava_linhas(const QString& caminho, const QStringList& linhas);
// Replaces a file whole with `dados` (written to a temporary file beside it
// and renamed over it; a link in the file's place is replaced by the file,
// never written through). Answers false when it cannot be written.
bool grava_arquivo(const QString& caminho, const QByteArray& dados);

// The same two in the form the settings readers use.
inline QStringList le_itens_arquivo(const QString& caminho, bool* ok = nullptr) {
    QStringList itens;
    const bool lido = le_itens(caminho, itens);
    if (ok) *ok = lido;
    return itens;
}
inline bool grava_linhas_1252(const QString& caminho, const QStringList& linhas) {
    return grava_linhas(caminho, linhas);
}

// The path of the file named `nome` in `pasta`: the exact name when it
// exists, otherwise the one whose name differs only in letter case; empty
// when there is none.
QString acha_arquivo(const QString& pasta, const QString& nome);

} // namespace orv::texto
