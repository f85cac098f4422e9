#pragma once
// Turning a pending quotation into a pending sales order: one transaction
// that re-reads the quotation's pending lines (with a registered customer),
// appends one `VENDA` line per quotation line under the reserved order
// number, books each quantity on the product of the same code
// (DISPONIVEL - q, PENDENTE_VENDA + q, relative updates) and marks the
// quotation's pending lines "CONFIRMADO". When no line can be copied nothing
// is written.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"

namespace orv::quotations {

struct PedidoDoOrcamento {
    QString orcamento;              // the quotation number
    qint64 venda = 0;               // the sales-order number reserved for it
    std::optional<QDate> entrega;   // DATA_ENTREGA; unset leaves it Null
    QDate data;                     // the order date (`data_hoje`)
    QString usuario;                // the audit stamp
    QTime hora;
};

struct ResultadoConversao {
    int linhas = 0;        // VENDA lines written (0: nothing was written)
    int confirmadas = 0;   // quotation lines set to "CONFIRMADO"
};

// One transaction on `c` (a savepoint inside the caller's); a failure rolls
// everything back and throws db::Error. Throws std::invalid_argument for an
// empty quotation number or an order number below 1.
ResultadoConversao converte_em_pedido(db::Connection& c, const PedidoDoOrcamento& p);

} // namespace orv::quotations
