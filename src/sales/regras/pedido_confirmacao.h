#pragma once
// The confirmation of a new sales order: every row of the user's work table
// becomes a "PENDENTE" line of `VENDA`, the products' pending-sale and
// available counters move by each line's quantity, and the order's totals
// are written on every line of its number, all in one transaction.
#include <QString>
#include <optional>
#include "sales/regras/pedido_itens.h"

namespace orv::sales {

// The amounts of one `VENDA` line worked out from its work row and the
// order discount d (percent). Without a discount they are the row's, with
// PRECO_CHEIO = PRECO and VALOR_CHEIO = VALOR. With one, PRECO = PRECO_CHEIO
// x (1 - d / 100) and VALOR = QTDE x PRECO, each rounded to two decimals;
// IPI_VALOR = IPI / 100 x VALOR, VALOR_C_IPI = VALOR + IPI_VALOR, ICMS_VALOR
// = ICMS / 100 x QTDE x PRECO_CHEIO (the undiscounted value). VALORCOMISSAO
// = COMISSAO / 100 x VALOR in both cases.
struct ValoresLinha {
    double preco = 0, valor = 0, preco_cheio = 0, valor_cheio = 0;
    double ipi_valor = 0, valor_c_ipi = 0, icms_valor = 0, valorcomissao = 0;
};
ValoresLinha valores_confirmacao(const ItemTrabalho& w, double desconto);

enum class SituacaoConfirmacao {
    Confirmado,
    SemItens,        // "Não há pedido à ser confirmado."
    FalhaCliente,    // the customer checks of "Próximo": `falha` says which
    FalhaDesconto,   // a negative order discount (confere_desconto): `falha`
};

struct ConfirmacaoPedido {
    SituacaoConfirmacao situacao = SituacaoConfirmacao::Confirmado;
    std::optional<FalhaPedido> falha;
    int linhas = 0;                  // lines written
    double totalnota = 0;            // the order's TOTALNOTA (sum of VALOR_C_IPI, each to the cent)
    double valor_tot_comissao = 0;   // the order's VALOR_TOT_COMISSAO (sum of VALORCOMISSAO)
};

// The message of SemItens.
QString mensagem_sem_itens();

// Confirms the order of the header `cab` from the work table of `usuario`,
// in one transaction on `c`: the customer checks run again inside
// (confere_cliente), an empty work table writes nothing; then per work row,
// in the grid's order, one "PENDENTE" line of `VENDA` (number, customer,
// customer's order number, seller, discount, observation, invoice number
// when `cab.nota` holds a number, the row's date or else the header's or
// else `carimbo.data`, the row's delivery date or else the header's, TIPO_PRO
// "P", PESOL/PESOB = QTDE x the product's weights, the amounts of
// valores_confirmacao) and the product's counters moved by QTDE (a code no
// product holds: weights 0, no counter); finally TOTALNOTA and
// VALOR_TOT_COMISSAO of every line of the number, whatever its state, become
// the sums of VALOR_C_IPI and VALORCOMISSAO. Any failure rolls back every
// line and counter. The work table is only read. Throws db::Error.
ConfirmacaoPedido confirma_pedido(db::Connection& c, const QString& usuario, const CabecalhoPedido& cab,
                                  const CarimboPedido& carimbo);

} // namespace orv::sales
