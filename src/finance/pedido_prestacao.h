#pragma once
// The hand-over to the installment dialog FrmGeraprestacao. The caller fills
// a CamposPrestacao with what the dialog is to show and calls
// finance::mostra_prestacao: the dialog loads afresh,
// fills its own fields from the request and shows modally; the caller reads
// the answers in pedido_prestacao() afterwards. The values are compared
// exactly, letter case included.
#include <QString>
#include <optional>

namespace orv::finance {

// What the dialog shows at its load, over its own defaults (today's dates,
// the posting defaults of the settings); an empty value leaves the default.
struct CamposPrestacao {
    std::optional<QString> pedido;            // TxtPedido
    std::optional<QString> companhia;         // cmbcompanhia
    std::optional<QString> origem;           // cmborigem
    std::optional<QString> valor;            // txtValor, as shown ("1234,50")
    std::optional<QString> numero_documento;  // txtNDoc
    std::optional<QString> documento;        // CmbDocumento (the document kind)
    std::optional<QString> vendedor;         // cmbvendedor
    std::optional<QString> comissao;         // TXTCOMISSAO (rate)
    std::optional<QString> base_comissao;    // Bcomissao (per cent of the amount)
    std::optional<QString> emissao;          // MskEmissao
    std::optional<QString> vencimento;       // MskVencimento
    // The company's CPF or CNPJ into cmb_cnpj_gera_prestacao (an unknown code
    // leaves the box empty).
    bool documento_da_companhia = false;
};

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
    // The fields shown at the dialog's load.
    CamposPrestacao campos;
};

// The installment dialog loaded afresh for `tipo_conta` ("PAGAR" for
// payables, anything else receivables; `pedido`: order mode, it closes after
// a posting), filled from `campos` by itself and shown modally. A dialog
// left loaded by an earlier use is unloaded first. False when it cannot be
// loaded. (Defined with the dialog, in the finance window library.)
bool mostra_prestacao(const QString& tipo_conta, const CamposPrestacao& campos, bool pedido = false);

// The pending hand-over (one for the whole run).
inline PedidoPrestacao& pedido_prestacao() {
    static PedidoPrestacao p;
    return p;
}

} // namespace orv::finance
