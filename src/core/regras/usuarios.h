#pragma once
// Owner of USUARIO: the users, their passwords, the administrator flag and
// the forty right columns.
#include <QList>
#include <QStringList>

namespace orv::core {

// One right: the check box of the user register that edits it, its column
// of USUARIO and the box's caption.
struct DireitoUsuario {
    const char* controle;
    const char* coluna;
    const char* legenda;   // UTF-8
};

// The forty rights, in the order the register shows and saves them.
const QList<DireitoUsuario>& direitos_usuario();

// Their column names, in the same order.
const QStringList& colunas_direitos();

} // namespace orv::core
