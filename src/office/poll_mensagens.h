#pragma once
// The main window's message poll as the office windows switch it: off while
// the messenger or the unread alert is open, on again when they close unless
// the alert switch g().alerta_mensagens is "Não". The main window is reached
// through core::janela_principal() and its interface call
// JanelaPrincipal::define_alerta_mensagens; without a main window nothing
// happens.

namespace orv::office {

void liga_poll_mensagens(bool ligado);
// On, unless g().alerta_mensagens is "Não".
void religa_poll_mensagens();

} // namespace orv::office
