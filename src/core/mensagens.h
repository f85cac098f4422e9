#pragma once
// The unread-message check the main window's timer runs while the message
// alert is on.
#include <QString>

namespace orv::core {

// What the last check found, handed to the message alert window.
struct AvisoMensagens {
    qint64 ultima_mensagem = 0;   // highest IDMSN announced
    int qtd_mensagens = 0;        // unread messages at that check
};
// The one instance the main window's timer keeps up to date.
AvisoMensagens& aviso_mensagens();

// Looks in MSNBD.db of the working folder (the current folder) for the
// unread messages of `usuario` (MSNINT, `para` = the user name without
// surrounding blanks, `lido` = "Não"). When their highest IDMSN differs from
// the last one announced (aviso.ultima_mensagem), records it, puts their
// count into aviso.qtd_mensagens and answers "Sim"; otherwise answers "Não"
// and changes nothing. Database errors (a missing MSNBD.db) reach the caller
// with `aviso` unchanged.
QString verifica_mensagens(const QString& usuario, AvisoMensagens& aviso);

} // namespace orv::core
