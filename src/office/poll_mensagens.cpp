/*
 * Both functions end in the main window's own setter; the second calls it only when the global
 * alert switch permits.
 */
#include "office/poll_mensagens.h"
#include "core/estado.h"
#include "core/janela_principal.h"

namespace orv::office {

void liga_poll_mensagens(bool ligado) {
    if (core::JanelaPrincipal* principal = core::janela_principal()) principal->define_alerta_mensagens(ligado);
}

void religa_poll_mensagens() {
    if (g().alerta_mensagens != QStringLiteral("Não")) liga_poll_mensagens(true);
}

} // namespace orv::office
