#pragma once
// The library's module state: the zip settings, the cancel flag, the
// overwrite answer, the pending request of the destination dialog and the
// prompter.  It lives as long as the library stays loaded.
#include "kastrel.h"

#include <QString>

namespace kastrel {

// The settings of the profile section "DynaZIPVB5Atx".
struct Configuracao {
    QString save_dir, zip_dir, source_dir, viewer, temp_dir;
    bool overwrite_warn = true;
    bool delete_warn = false;
    bool overwrite_readonly = true;
    bool save_with_path = false;
    bool restore_with_path = false;
    bool delete_after_zip = false;
    bool use_temp_dir = false;
    bool lf_to_crlf = false;
    qint16 compression = 5;
    bool format_volume = false, low_density = false, place_cd_first = false;
    bool wipe_volume = false, wipe_subdirs = false, wipe_sys_hidden = false;
    qint16 window_x = 10, window_y = 10;
};

inline constexpr const char* kSecao = "DynaZIPVB5Atx";

// Reads every key of the section from the per-user profile file (missing keys
// take their defaults; an empty folder key gives the current folder).
Configuracao LeConfiguracao();
// The zip control's multi-volume word for a run.
qint32 DefineMultiVolume(const Configuracao& cfg, bool multi_volume);

// The pending request of the destination dialog.
struct Pedido {
    QString arquivos, caminho, nome, code, modo;
    bool multi_volume = false, encrypt = false, original_path = false;
};

struct Modulo {
    Configuracao cfg;
    bool cancelado = false;
    qint16 resposta_sobrescrever = -1;
    bool multi_volume = false;
    Pedido pedido;
    QString status_item_guardado, status_geral_guardado;
    bool emExecucao = false; // a zip or restore run is working
    Prompter* prompter = nullptr;
};
Modulo& modulo();

// The installed prompter, or the built-in Qt one.
Prompter& prompter();

// The title of the runs' message boxes.
inline const QString kTituloAlerta = QStringLiteral("DynaZip VBX Shell Alert");

// The overwrite question: shows frmOVERWRITE through the prompter unless the
// run already had "Sim para Todos"; answers resposta_sobrescrever.
qint16 perguntaSobrescrever(const QString& texto);

// A folder as the caller gave it, with the trailing "\" of Windows-style
// callers read as "/".
QString pastaNativa(const QString& pasta);
// The folder part of a file path.
QString PastaDoArquivo(const QString& caminho);

} // namespace kastrel
