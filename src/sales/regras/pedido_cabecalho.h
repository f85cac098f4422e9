#pragma once
// The order header's lookups: the customer by code (its usual seller, ICMS
// ST rate and CPF or CNPJ), the customer by CNPJ, and the seller's
// commission rate. Readers only; a code nobody holds fills nothing.
#include <QString>
#include <optional>
#include "platform/db/connection.h"

namespace orv::sales {

// Leaving the customer box: what the header shows of the company of code
// `codigo` (need not be a customer). `documento` is the CPF of a person
// (`pessoa` "1") and the CNPJ otherwise. nullopt for an empty or unknown
// code. Throws db::Error.
struct ClientePedido {
    QString vendedor;   // VENDEDOR_comp ("" when none)
    QString icms;       // ICMSST, "#####0.00"
    QString documento;
};
std::optional<ClientePedido> cliente_do_pedido(const db::Connection& c, const QString& codigo);

// Leaving the CNPJ box: the code of the first company whose CNPJ is `cnpj`
// exactly as typed; nullopt for an empty text or none. Throws db::Error.
std::optional<QString> cliente_por_cnpj(const db::Connection& c, const QString& cnpj);

// Leaving the seller box (and the end of the customer lookup): the text of
// the commission-rate field. An empty seller changes nothing (nullopt); a
// registered seller gives its rate (0 when Null); an unknown one keeps
// `taxa_atual`; the result is "####0.00", "0,00" for a text that is no
// number. Throws db::Error.
std::optional<QString> comissao_do_pedido(const db::Connection& c, const QString& vendedor, const QString& taxa_atual);

} // namespace orv::sales
