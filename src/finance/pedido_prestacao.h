#pragma once
// The hand-over to the installment dialog FrmGeraprestacao. The caller fills
// pedido_prestacao() before its first access to the dialog (the dialog's
// load reads it), then writes the dialog's fields and shows it modally:
//     auto& p = orv::finance::pedido_prestacao();
//     p.tipo_conta = "PAGAR"; p.prestacao_pedido = "Sim";
//     auto* f = orv::ui::Forms::get("FrmGeraprestacao");   // the load runs
//     ... write the fields ...; f->Show(true);
// and reads the answers afterwards. Header only, so that windows of any
// folder can open the dialog without linking the finance library. The
// values are compared exactly, letter case included.
#include <QString>

namespace orv::finance {

struct PedidoPrestacao {
    // "PAGAR" for payables; anything else (also empty) gives receivables.
    QString tipo_conta;
    // "Sim": order mode, the dialog closes after a posting.
    QString prestacao_pedido;
    // "Sim": counter-sale mode (the installments panel opens at once, the
    // totals of the user's open cash register grow); the dialog sets it to
    // "Não" after every successful posting.
    QString prestacao_balcao;
    // The card written on the generated rows (counter sales), or empty.
    QString cartao_balcao;
    // Set to "SIM" when a counter sale's posting wrote an account.
    QString contas_geradas;
};

// The pending hand-over (one for the whole run).
inline PedidoPrestacao& pedido_prestacao() {
    static PedidoPrestacao p;
    return p;
}

} // namespace orv::finance
