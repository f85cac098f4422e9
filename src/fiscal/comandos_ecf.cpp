/*
 * Sends the steps of a fiscal coupon to the printer, one call per function, and hands each return
 * code to analisa_retorno_ecf with the title to check it under. Nothing is remembered between the
 * calls, so the caller must keep the coupon's order: items, start of closing, payments, end.
 */
#include "fiscal/comandos_ecf.h"

#include "fiscal/retorno_ecf.h"
#include "platform/fiscal/ecf.h"
#include "platform/ui/basico.h"

namespace orv::fiscal {

namespace {
const QString& titulo_cupom_ecf() {
    static const QString t = QStringLiteral("Emissão de Cupom Fiscal");
    return t;
}
} // namespace

void ecf_vende_item(const QString& codigo, const QString& descricao, const QString& quantidade,
                    const QString& valor_unitario, const QString& desconto) {
    // Pending events run before the printer call, so the window can repaint between the items of a
    // long coupon.
    ui::processa_eventos();
    const int r = impressora().VendeItem(codigo, descricao, QStringLiteral("II"), QStringLiteral("F"), quantidade, 3,
                                         valor_unitario, QStringLiteral("$"), desconto);
    analisa_retorno_ecf(r, {}, {}, titulo_cupom_ecf());
}

void ecf_inicia_fechamento(const QString& valor) {
    const int r = impressora().IniciaFechamentoCupom(QStringLiteral("D"), QStringLiteral("$"), valor);
    analisa_retorno_ecf(r, {}, {}, titulo_cupom_ecf());
}

void ecf_forma_pagamento(const QString& forma, const QString& valor) {
    const int r = impressora().EfetuaFormaPagamento(forma, valor);
    analisa_retorno_ecf(r, {}, {}, QStringLiteral("Forma de Pagamento"));
}

void ecf_termina_fechamento(const QString& mensagem) {
    const int r = impressora().TerminaFechamentoCupom(mensagem);
    analisa_retorno_ecf(r, {}, {}, titulo_cupom_ecf());
}

} // namespace orv::fiscal
