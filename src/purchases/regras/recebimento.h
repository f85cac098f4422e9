#pragma once
// Receiving and cancelling purchase-order lines (`COMPRA`) with their
// products' counters (`PRODUTOS`) and stock-entry movements (`MOVIMENTO`).
//
// Each function is one db::Transaction on the connection given: the lines
// are re-read inside it and only a line still "PENDENTE" is acted on, the
// counters move by relative updates, and any failure rolls the whole action
// back and throws db::Error. No message, no session state.
#include <QDate>
#include <QString>
#include "platform/db/connection.h"
#include "purchases/regras/compra.h"

namespace orv::purchases {

inline constexpr const char* kRecebido = "RECEBIDO";
inline constexpr const char* kCancelado = "CANCELADO";
inline constexpr const char* kMovimentoPedido = "INCLUSÃO PEDIDO";

enum class SituacaoRecebimento { Recebido, NaoPendente, NaoEncontrado };

struct Recebimento {
    SituacaoRecebimento situacao = SituacaoRecebimento::Recebido;
    bool completo = false;     // the line reached its ordered quantity ("RECEBIDO")
    double qtde_entregue = 0;  // the line's received quantity afterwards
};

// Appends the "INCLUSÃO PEDIDO" movement of `qtde` received now on the line
// `id_compra`, inside the caller's transaction (a savepoint): the line's
// number (PEDIDO and MOVIMENTO), family, supplier, origin, invoice number,
// product, description, remark, unit, price and rates, with value = qtde x
// price, the tax amounts of that value, cost = price and the line's whole
// invoice total; dated `data` when valid, else the stamp's date. Writes
// nothing for a line that does not exist. Throws db::Error.
void carregar_movimento(db::Connection& c, qint64 id_compra, double qtde, const QDate& data,
                        const CarimboCompra& carimbo);

// Receives `qtde` of the line `id_compra` dated `data`: the product (by the
// line's code) gains SALDO + qtde; PENDENTE_compra falls by the part of qtde
// that the line still had pending (QTDE - QTDE_ENTREGUE), so an excess raises
// DISPONIVEL; CUSTOMEDIO takes stock_ledger::custo_medio with the line's PRECO;
// DATAULTIMACOMPRA and VALORULTIMACOMPRA take the date and the line's VALOR;
// when the received total reaches QTDE the line becomes "RECEBIDO" and
// NUMPEDCOMPRA + 1, QTDPEDCOMPRA + QTDE. The movement is written and the
// line's QTDE_ENTREGUE and data_entrega set. A product code not registered
// moves no counter; the movement and the line are still written.
// Throws std::invalid_argument ("A quantidade deve ser informada!") for a
// quantity of 0 or less and for an invalid date; NaoPendente / NaoEncontrado
// write nothing.
Recebimento recebe_item(db::Connection& c, qint64 id_compra, double qtde, const QDate& data,
                        const CarimboCompra& carimbo);

// The receipt's "Nota Fiscal" box: a whole number of no sign ("123" or
// "123,00", as the box shows it once left), 0 for none (a text that is no
// number is taken as 0 before); a negative or broken number no document
// carries is refused with mensagem_nota_recebimento().
bool nota_recebimento_valida(const QString& nota);
QString mensagem_nota_recebimento();

// Receives every "PENDENTE" line of the purchase `compra` of the supplier
// `companhia` for its remainder (QTDE - QTDE_ENTREGUE) with the product rules
// of recebe_item (every line completes), writes one movement per line and
// marks the lines "RECEBIDO" with QTDE_ENTREGUE = QTDE, `data` and the
// invoice number `nota` (valor_nota). Answers the number of lines received.
// Throws std::invalid_argument for an invalid date and for a number
// nota_recebimento_valida refuses.
int recebe_lote(db::Connection& c, const QString& compra, const QString& companhia, const QDate& data,
                const QString& nota, const CarimboCompra& carimbo);

enum class SituacaoCancelamentoCompra { Cancelado, NaoPendente, NaoEncontrado };

// Cancels the line `id_compra` when it is still "PENDENTE": its product's
// PENDENTE_compra and DISPONIVEL fall by what the line still had pending
// (QTDE - QTDE_ENTREGUE, never below 0); SALDO is untouched.
SituacaoCancelamentoCompra cancela_item(db::Connection& c, qint64 id_compra);

// Cancels every "PENDENTE" line of the purchase number `compra` as
// cancela_item does; answers how many.
int cancela_lote(db::Connection& c, const QString& compra);

} // namespace orv::purchases
