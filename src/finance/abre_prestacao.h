#pragma once
// Opening the installment dialog FrmGeraprestacao. The caller fills a
// CamposPrestacao with what the dialog is to show and calls
// finance::mostra_prestacao (a counter sale mostra_prestacao_balcao): the
// dialog loads afresh on them, fills its own fields and shows modally.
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

// What the dialog opens on.
struct AberturaPrestacao {
    // "PAGAR" for payables (compared exactly); anything else, also empty,
    // gives receivables.
    QString tipo_conta;
    // Order mode: the dialog closes after a posting.
    bool pedido = false;
    // Counter-sale mode (the installments panel opens at once, the totals of
    // the user's open cash register grow); it ends with the first
    // successful posting.
    bool balcao = false;
    // The card written on the generated rows (counter sales), or empty.
    QString cartao_balcao;
    // The fields shown at the dialog's load.
    CamposPrestacao campos;
};

// The installment dialog loaded afresh for `tipo_conta` ("PAGAR" for
// payables, anything else receivables; `pedido`: order mode, it closes after
// a posting), filled from `campos` by itself and shown modally. A dialog
// left loaded by an earlier use is unloaded first. False when it cannot be
// loaded. (Defined with the dialog, in the finance window library.)
bool mostra_prestacao(const QString& tipo_conta, const CamposPrestacao& campos, bool pedido = false);
// The dialog loaded afresh in counter-sale mode for receivables, on `campos`
// and the card `cartao` (empty for none), and shown modally. Answers whether
// its posting wrote an account.
bool mostra_prestacao_balcao(const CamposPrestacao& campos, const QString& cartao);

} // namespace orv::finance
