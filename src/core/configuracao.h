#pragma once
// The settings files of the program's folder (caminho_app): the colour theme
// COLOR.TXT, the switches msn.TXT, fillow.TXT and COMM.TXT, and the picture
// paths *.vlx. Each file is read value by value (comma-separated items, one
// or more per line; a comma inside a value splits it into two values), with a
// default for a missing file or value, and is rewritten whole in
// Windows-1252 with CR LF line ends.
//
// File names of the program's folder are matched without regard to case
// (arquivo_app), so a COLOR.TXT written as color.txt by an older
// installation is found and rewritten in place.
//
// Qt Core only: the main window, the login and the preferences window read
// and write these files through here.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/ui/tema.h"

namespace orv::core {

// File names as the program's folder holds them.
inline constexpr const char* kArquivoCores = "COLOR.TXT";
inline constexpr const char* kArquivoAlerta = "msn.TXT";
inline constexpr const char* kArquivoFollowUp = "fillow.TXT";
inline constexpr const char* kArquivoComm = "COMM.TXT";
inline constexpr const char* kPapelPrincipal = "cmdpapel.vlx";      // main window's picture
inline constexpr const char* kPapelTelas = "cmdpap.vlx";            // picture of all other windows
inline constexpr const char* kTelaVenda1 = "telavenda1.vlx";        // counter-sale pictures
inline constexpr const char* kTelaVenda2 = "telavenda2.vlx";
inline constexpr const char* kTelaVenda3 = "telavenda3.vlx";
inline constexpr const char* kArquivoEsporte = "cmd_arq_esport.vlx"; // fiscal tools' picture

// The path of `nome` in `pasta` (default: the program's folder of the
// session). When no file of exactly that name exists but one whose
// name differs only in letter case does, that one is answered.
QString arquivo_app(const QString& nome, const QString& pasta = {});

// ------------------------------------------------------------ colour theme
//
// Fourteen colour numbers, in the order of the lines of COLOR.TXT:
// cor_fundo_mdi, cor_texto, cor_fundo_foco, cor_fonte_foco, cor_fundo_form,
// cor_fundo_texto, cor_grade_impar, cor_grade_par, cor_grade_titulo,
// cor_grade_fundo, cor_borda_texto, cor_botao_combo, cor_rotulo,
// cor_rotulo_link.
//
// A colour number is a Windows colour value, kept as a signed 32-bit number:
// red, green and blue in the three low bytes (&H00BBGGRR, red lowest), or a
// system colour &H80000000 + index, which is negative (-2147483633 for
// &H8000000F) and is written with its minus sign.
//
// Black: a 0 in the file (or a missing line) means "take the default", so a
// black that the user chose is written as 33554432 (&H02000000: the
// palette-relative form of RGB 0,0,0, a valid Windows colour value for
// black). The reader turns every &H02BBGGRR back into &H00BBGGRR, so black
// comes back as 0 in the theme in use and is never mistaken for "use
// the default". Line 13 (label text) has black itself as its default.
inline constexpr int kNumCores = ui::Theme::kTamanho;
using Cores = ui::Theme;   // the one theme type, indexed in file order

inline constexpr qint64 kMarcaPaleta = 0x02000000;   // palette-relative flag of Windows colours

// The defaults, in file order.
const Cores& cores_padrao();

// Reads `path` (COLOR.TXT): value n (1..14) trimmed and converted to a whole
// number; a missing file, a missing value, a value that is no whole number or
// a 0 gives the default of its line; values after the fourteenth are ignored.
Cores le_cores(const QString& path);
// Rewrites `path` whole: fourteen lines, one decimal number each, black as
// the palette-relative black above. Throws std::runtime_error when the file
// cannot be written.
void grava_cores(const QString& path, const Cores& cores);

// The number as written to the file (black marked) and as read back.
qint64 cor_para_arquivo(qint64 cor);
qint64 cor_do_arquivo(qint64 valor);
// A colour number as signed 32 bits: 2147483663 and -2147483633 are the same
// system colour &H8000000F.
qint64 normaliza_cor(qint64 cor);

// Login: the theme of COLOR.TXT in the program's folder `pasta_app`.
Cores carrega_cores(const QString& pasta_app);

// --------------------------------------------------------- message alert
//
// msn.TXT: one line, "Sim" (alert on) or "Não" (alert off). The alert is off
// when any value, upper-cased, equals "NÃO"; anything else means on.

// Reads `path`; a missing file is created with the single line "Sim" (when
// `criar_se_faltar`) and means on. Answers whether the alert is on.
bool le_alerta_mensagens(const QString& path, bool criar_se_faltar = true);
// Rewrites `path`: "Sim" or "Não".
void grava_alerta_mensagens(const QString& path, bool ligado);

// ------------------------------------------------------ due-accounts follow-up
//
// fillow.TXT: line 1 the number of days ahead, line 2 "Sim" or "Não".
struct FollowUp {
    bool existe = false;                 // the file was there and could be read
    QString texto_dias;                  // value 1 as read ("" when missing)
    std::optional<int> dias;             // value 1 when it is a number
    bool iniciar = false;                // value 2 equals "Sim" exactly
    bool tem_flag = false;               // value 2 was present
};
FollowUp le_followup(const QString& path);
// Rewrites `path`: the days text, then "Sim" or "Não".
void grava_followup(const QString& path, const QString& texto_dias, bool iniciar);

// ------------------------------------------------------------- COMM.TXT
//
// Line 1 "COMM", line 2 the "COMM:" value. Answers the last value read, or
// nullopt when the file is missing, in which case it is created with "COMM"
// and "2" (when `criar_se_faltar`).
std::optional<QString> le_comm(const QString& path, bool criar_se_faltar = true);
void grava_comm(const QString& path, const QString& valor);

// ------------------------------------------------------------ picture paths
//
// *.vlx: one line, the full path of a picture, or empty for none. Answers the
// last value read ("" for a missing or empty file), as the main window and
// the counter-sale windows read them. A path that holds a comma is written
// whole but cannot be read back whole.
QString le_caminho_figura(const QString& path);
void grava_caminho_figura(const QString& path, const QString& figura);

} // namespace orv::core
