#pragma once
// Delivery and cancellation of sales-order lines (`VENDA`), with the
// products' counters (`PRODUTOS`, through registers/regras/produtos) and the
// "RETIRADA PEDIDO" stock movement of each delivered line (`MOVIMENTO`,
// through the stock ledger's one writer).
//
// Each action is one db::Transaction on the connection given (a savepoint
// inside a caller's); it re-reads the lines inside it and changes only lines
// still "PENDENTE" (states compared without regard to case); counters move
// by relative updates. A failure rolls back everything the action wrote,
// the movement rows included, and throws db::Error. No message, no session
// state.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include "platform/db/connection.h"
#include "sales/regras/pedido_itens.h"

namespace orv::sales {

// Stored state words of a line.
inline constexpr const char* kVendaPendente = "PENDENTE";
inline constexpr const char* kVendaEntregue = "ENTREGUE";
inline constexpr const char* kVendaCancelado = "CANCELADO";
// The kind of a delivery's movement row.
inline constexpr const char* kRetiradaPedido = "RETIRADA PEDIDO";

// The message for a quantity to deliver that is no number, 0 or below.
inline constexpr const char* kQuantidadeEntregaInvalida = "A quantidade a entregar deve ser maior que zero.";

// True when a line's invoice number `nota` means no invoice: Null, the empty
// text (after trimming) or 0.
bool sem_nota(const QVariant& nota);

// The quantity typed in the item delivery's box (Brazilian number form).
// Throws std::invalid_argument (kQuantidadeEntregaInvalida) for a text that
// is no number or a quantity of 0 or less.
double quantidade_entrega(const QString& texto);

// True when order `venda` has a "PENDENTE" line of company `companhia` and
// the first of them (lowest ID_VENDA) has no invoice: the whole-order
// delivery asks its invoice question again for it, before its transaction.
bool pendente_sem_nota(const db::Connection& c, const QString& venda, const QString& companhia);

// Appends the "RETIRADA PEDIDO" movement of line `id_venda` for the quantity
// `qtde` delivered now, inside a transaction of its own (a savepoint in a
// caller's; the deliveries below write their movements the same way inside
// their own transaction). The row carries the line's values and taxes for
// `qtde` (valor = preco x qtde, ipi_valor, valor_c_ipi, icms_valor), the
// line's invoice and transport columns as stored, the customer's name when
// `companhia` has one, the product's cost (CUSTO and CUSTO_TOTAL = cost x
// qtde, left empty when the product is not registered), the date typed in
// `data_texto` ("dd/mm/yyyy"; the stamp's date when it is no date) and the
// stamp. `MOVIMENTO` and `PEDIDO` both carry the order number. Answers the
// new ID_MOV; nullopt (nothing written) when no line has that key.
std::optional<qint64> carregar_movimento(db::Connection& c, qint64 id_venda, double qtde, const QString& data_texto,
                                         const CarimboPedido& carimbo);

// Delivers in full every "PENDENTE" line of order `venda` and company
// `companhia`, in key order: each line's product loses its remaining
// quantity (QTDE - QTDE_ENTREGUE, Null as 0) from SALDO and PENDENTE_VENDA
// (registers::entrega_venda, delivered in full), its movement is written
// with that quantity and the date, and the line becomes "ENTREGUE" with
// QTDE_ENTREGUE = QTDE and DATA_ENTREGA = `data`. A product that is not
// registered is left alone. Answers the number of lines delivered (0 when
// none was still pending: nothing is written).
int entrega_pedido(db::Connection& c, const QString& venda, const QString& companhia, const QDate& data,
                   const CarimboPedido& carimbo);

enum class SituacaoEntrega {
    Parcial,      // delivered in part: the line stays "PENDENTE"
    Entregue,     // nothing left to deliver: the line is "ENTREGUE"
    NaoPendente,  // the line is gone or no longer "PENDENTE": nothing written
};

// Delivers `qtde` of line `id_venda` of company `companhia` on `data`: the
// line is re-read inside the transaction; QTDE_ENTREGUE grows by `qtde`
// (relative update) and DATA_ENTREGA takes the date; when nothing remains
// (QTDE - QTDE_ENTREGUE <= 0 after it) the line becomes "ENTREGUE". The
// product (the line's PRODUTO) loses `qtde` from SALDO but only the part
// that was still pending on the line from PENDENTE_VENDA, so a quantity
// above the remainder (allowed) never makes PENDENTE_VENDA drift from the
// pending lines; NUMPEDvenda and QTDPEDvenda move when the line is delivered
// in full. One movement with `qtde` is written. Throws std::invalid_argument
// (kQuantidadeEntregaInvalida) for a quantity of 0 or less, before anything
// is written.
SituacaoEntrega entrega_item(db::Connection& c, qint64 id_venda, const QString& companhia, double qtde,
                             const QDate& data, const CarimboPedido& carimbo);

// Cancels line `id_venda`: its STATUS becomes "CANCELADO" only while it is
// still "PENDENTE" (a conditional update) and only then its product gives
// back the quantity still pending, r = QTDE - QTDE_ENTREGUE (Null as 0):
// PENDENTE_VENDA - r, DISPONIVEL + r; SALDO is not touched. Answers false
// (nothing written) when the line is gone or no longer pending.
bool cancela_item(db::Connection& c, qint64 id_venda);

// Cancels every "PENDENTE" line of order `venda` as cancela_item does, in
// one transaction. Answers the number of lines cancelled.
int cancela_pedido(db::Connection& c, const QString& venda);

} // namespace orv::sales
