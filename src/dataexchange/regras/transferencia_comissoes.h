#pragma once
// Loading sellers' commissions: for every customer with a seller
// (`VENDEDOR_comp`) found in the seller register, overwrites the seller, the
// rate and the commission amount (value x rate / 100) of every sales-order
// line, movement line and receivable of that customer, whatever its state.
// A seller without a rate counts as 0 %. One transaction per customer: a
// failed customer is left as it was and the others go on.
#include <QStringList>
#include <functional>

namespace orv::db { class Connection; }

namespace orv::dataexchange {

struct ResultadoComissoes {
    int clientes = 0;      // customers written
    QStringList falhas;    // codes of the customers that failed
};

// `ao_cliente`, when given, hears the code of each customer (blanks at its
// ends removed) before its rows are written, outside any transaction.
ResultadoComissoes carrega_comissoes(db::Connection& c,
                                     const std::function<void(const QString&)>& ao_cliente = {});

} // namespace orv::dataexchange
