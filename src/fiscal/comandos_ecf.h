#pragma once
// The coupon commands of the fiscal coupon, one printer call each followed
// by the return check (its answer is not passed on: the coupon goes on with
// its next command). Amounts arrive formatted.
#include <QString>

namespace orv::fiscal {

// Yields once to the event loop, then sells the item with tax code "II",
// fractional quantity, three decimals of the unit value and a discount by
// amount; checked under "Emissão de Cupom Fiscal".
void ecf_vende_item(const QString& codigo, const QString& descricao, const QString& quantidade,
                    const QString& valor_unitario, const QString& desconto);
// Starts the closing with a discount by amount ("D", "$"); "Emissão de Cupom Fiscal".
void ecf_inicia_fechamento(const QString& valor);
// Registers the payment; checked under "Forma de Pagamento".
void ecf_forma_pagamento(const QString& forma, const QString& valor);
// Ends the coupon with its closing text; "Emissão de Cupom Fiscal".
void ecf_termina_fechamento(const QString& mensagem);

} // namespace orv::fiscal
