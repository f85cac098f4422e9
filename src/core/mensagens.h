#pragma once
// The unread-message check the main window's timer runs while the message
// alert is on.
#include <QString>

namespace orv::core {

// Looks in MSNBD.db of the working folder (the current folder) for the
// logged-in user's unread messages (MSNINT, `para` = the user name without
// surrounding blanks, `lido` = "Não"). When their highest IDMSN differs from
// the last one announced (g().ultima_mensagem), records it, puts their count
// into g().qtd_mensagens and answers "Sim"; otherwise answers "Não" and
// changes nothing. Database errors (a missing MSNBD.db) reach the caller
// with the state unchanged.
QString verifica_mensagens();

} // namespace orv::core
