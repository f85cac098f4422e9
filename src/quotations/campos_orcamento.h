#pragma once
// The field behaviour the two quotation windows share (the list window's
// filter, reject and conversion panels and the quotation editor): what a
// field does when it gets the focus, when it loses it and when Enter is
// pressed in it. A window wires each field once with liga().
class QWidget;

namespace orv::quotations::campos {

enum class Entrada {
    Nada,   // no behaviour
    Foco,   // the whole text selected, the focus colours
};

enum class Saida {
    Nada,
    Texto,           // the normal colours back; the text stays as typed
    Numero,          // the normal colours; empty becomes 0, a text that is no
                     // number is refused ("O campo deve ser numérico", focus
                     // back, 0); shown "#####0.00"
    FaixaNumerica,   // as Texto; a non-empty text that is no number is answered
                     // "O campo deve ser Númerico." and emptied (no focus back)
};
// A date box checks its date itself when it is left (platform/ui): its
// leaving here is Texto, or Nada.

// Wires `campo` of `janela`: its entering and leaving behaviour and, when
// `enter_avanca`, Enter (character 13) posting a Tab to the window so the
// focus moves on.
void liga(QWidget* janela, QWidget* campo, Entrada entrada, Saida saida, bool enter_avanca = true);

} // namespace orv::quotations::campos
