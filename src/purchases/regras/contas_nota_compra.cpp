/*
 * Ties the invoice installment rules of notas to the payable side of finance; each function hands
 * its work on and keeps no state of its own.
 */
#include "purchases/regras/contas_nota_compra.h"

#include "finance/regras/contas.h"
#include "finance/regras/pagar.h"
#include "settings/regras/preferencias.h"

namespace orv::purchases {

double soma_pagar_pedido(const db::Connection& c, const QString& pedido) {
    return finance::total_contas_pedido(c, finance::TipoConta::Pagar, pedido);
}

notas::PreparoContasNota prepara_contas_compra(const db::Connection& c, const QString& fornecedor,
                                               const QString& origem) {
    return notas::prepara_contas_padroes(c, settings::le_preferencias(c).pagar, fornecedor, origem);
}

int grava_contas_compra(db::Connection& c, const notas::ChavesContasNota& k, const notas::ContasNota& d) {
    // The helper calls back for each installment it posts; inserting through the same c keeps the
    // rows in the caller's transaction.
    return notas::grava_parcelas_contas_nota(c, d, false, [&](const notas::ParcelaContaNota& p) {
        finance::inclui_pagar_gerado(c, notas::conta_parcela_nota<finance::PagarGerado>(k, d, p, true));
    });
}

} // namespace orv::purchases
