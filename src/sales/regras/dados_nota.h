#pragma once
// The data of a sale invoice built from its sales order for the NF-e file:
// the invoice columns of the order lines and the invoice register `notas`
// with its lines `DET_NOTA`. No window, no message, no commit of its own:
// it writes inside the caller's transaction (a savepoint when there is one).
#include <QString>
#include "platform/db/connection.h"
#include "sales/regras/nota_venda.h"

namespace orv::sales {

// The invoice window's values as they stand when the NF-e is asked for.
struct EntradaDadosNota {
    DadosNotaVenda venda;          // order number, invoice number and the invoice fields
    QString peso_liquido, peso_bruto;   // texts; one that is not a number counts as 0
    double desconto_cofins = 0, desconto_pis = 0, desconto_suframa = 0;
};

enum class ParadaDadosNota { Nenhuma, SemRegistros, SemCliente };

// The two messages the build stops at (shown by the window).
QString mensagem_dados_nota(ParadaDadosNota p);

struct ResultadoDadosNota {
    ParadaDadosNota parada = ParadaDadosNota::Nenhuma;
    QString email_destinatario;    // the customer's e-mail ("" when none)
    qint64 idnota = 0;             // the register header written
    int linhas_venda = 0;          // order lines given the invoice columns
    int linhas_registro = 0;       // DET_NOTA rows written
};

// Builds the invoice data of order `e.venda.pedido` in one transaction:
// stops (nothing written) when the order has no line or its customer is not
// registered; otherwise writes the invoice columns into every order line,
// then the register header of invoice number and customer (kept and updated
// when it exists, appended otherwise) and replaces its lines with the order
// lines that are not cancelled. An invoice number that is not a number or a
// total field that is not a number throws std::invalid_argument; database
// failures throw db::Error; either way nothing is left written.
ResultadoDadosNota carrega_dados_nota(db::Connection& c, const EntradaDadosNota& e);

} // namespace orv::sales
