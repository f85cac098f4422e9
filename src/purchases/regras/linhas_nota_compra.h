#pragma once
// The purchase lines as the purchase-invoice window counts them: the lines
// its loading reads (not cancelled, with the header values it shows) and
// the lines its recomputation reads (every state). Reads only.
#include <QList>
#include <QString>
#include "platform/db/connection.h"
#include "notas/regras/calculo_nota.h"

namespace orv::purchases {

// One line with the header values the window shows (Null numbers 0, Null
// texts empty, `tipofrete` "1" when Null).
struct LinhaCargaNotaCompra {
    notas::LinhaNotaCompra calculo;
    QString natureza, cfop, companhia, transportadora, tipofrete;
    double frete = 0, seguro = 0, outras = 0;
    QString marca, especie;
};

// The lines of purchase `pedido` that are not "CANCELADO", each joined with
// its supplier (lines of an unregistered supplier left out), in key order;
// `calculo.cadastrado` tells whether the product code, trimmed, is in the
// product register. Throws db::Error.
QList<LinhaCargaNotaCompra> linhas_carga_nota_compra(const db::Connection& c, const QString& pedido);

// The lines of purchase `pedido` that are not "CANCELADO" for the totals'
// recomputation, joined with their supplier, in key order: `servico` for a
// kind "S" (case ignored), `cadastrado` as above. Throws db::Error.
QList<notas::LinhaNotaCompra> linhas_calculo_nota_compra(const db::Connection& c, const QString& pedido);

} // namespace orv::purchases
