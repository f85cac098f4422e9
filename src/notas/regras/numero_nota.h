#pragma once
// The invoice numbers of the one series that the settings' counter `NOTA`
// proposes: the sale invoice (printed and NF-e), the purchase invoice and
// the invoice panels of the counter sale and of the stock movement all
// number from it. A number is checked and reserved inside the emission's
// own transaction, so that two workstations offered the same number cannot
// both issue it, and no register entry of one document is rewritten by
// another. No window, no message box.
#include <QString>
#include <optional>
#include "platform/db/connection.h"

namespace orv::notas {

enum class DocumentoNota { Venda, Compra, Movimento, Balcao };

// The document an invoice number is asked for.
struct DonoNota {
    DocumentoNota tipo = DocumentoNota::Venda;
    QString documento;   // the order, purchase, movement or coupon number
    QString companhia;   // the purchase's supplier; the movement's company
    QString status;      // the movement's kind
    QString usuario;     // a counter sale's: the owner of the `_NOTA` work table
    // A counter sale's: its lines' work table (quoted), whose NOTA column
    // carries the number its panel issued it, and its customer in companhia.
    QString tabela_linhas;
};

// Whether invoice number `nota` may be used for `dono`. It is taken when
// - the register `notas` holds it for another document (for an order, also
//   the lines of another order carrying it): a sale invoice of another order, a purchase invoice of another purchase or supplier, or
//   any register entry for a movement or a counter sale (they keep none); or
// - the counter has already passed it (another emission used it) and the
//   document does not hold it already: an order whose register entry has
//   it, a purchase or a movement whose lines carry that number, or a coupon
//   whose lines carry it (the number its panel issued it, whatever the user
//   issued since) or whose invoice rows in the user's `_NOTA` table do (rows
//   a counter-sale panel wrote, ORIGEM_NOTA "BALCAO"), reprint their own
//   invoice.
// Answers nullopt when it may be used, otherwise the next free number: the
// first number from the counter on that the register does not hold for
// another document. Reads inside the caller's transaction. Throws db::Error.
std::optional<qint64> numero_nota_ocupado(const db::Connection& c, qint64 nota, const DonoNota& dono);

// The invoice number issued to `dono` (an order, a purchase, a stock
// movement or a coupon): `preferido` when
// the register gives it to that document, else the number its lines carry
// when the register gives that one, else (an order) the last number the
// register gives it; a movement, the number the register gives it (an
// import's) that its lines carry, else the number its lines carry that no
// other document holds (its own earlier emission); a coupon, the number its
// lines carry that no other document holds; nullopt when none was
// issued. A number on an order's or a purchase's lines that the register
// does not give the document is not its own. Reads only (inside the caller's transaction
// when there is one). Throws db::Error.
std::optional<qint64> numero_nota_emitido(const db::Connection& c, const DonoNota& dono,
                                          std::optional<qint64> preferido = std::nullopt);

// The number an invoice window proposes for `dono`: its own issued number
// (reopening an invoiced document shows its invoice), else the first number
// from the counter on that no other document holds. Reads only: the
// emission reserves it. Throws db::Error.
qint64 proposta_numero_nota(const db::Connection& c, const DonoNota& dono);

// Whether the register already gives `nota` to `dono` (an order, a
// purchase, or a movement whose number an import registered; never a
// counter sale): issuing it again is a reprint of its own invoice, which
// moves no counter. Reads only. Throws db::Error.
bool numero_nota_registrado(const db::Connection& c, qint64 nota, const DonoNota& dono);

// The check above and, when the number is free, NOTA of the settings raised
// to `nota` + 1 unless it already holds more or the register already gives
// `nota` to `dono` (issued again, it is no new number: a number brought by
// an import above the counter leaves no gap below it). Runs inside the caller's
// transaction (a savepoint; one of its own otherwise), where the check and
// the rest of the emission hold the database's write lock together. Answers
// nullopt when reserved; the next free number when refused (nothing written).
std::optional<qint64> reserva_numero_nota(db::Connection& c, qint64 nota, const DonoNota& dono);

// An invoice number order `pedido` of customer `cliente` brought with it
// from elsewhere (the import of an older database) is an issued number:
// registered as the order's sale invoice (notas::grava_registro: a header of
// kind "VENDA", the order's lines as its DET_NOTA rows), so that the
// invoice windows and "Confirmar" keep it as the order's and no other
// document is issued it. Nothing is written when the register gives it to
// the order already (answers true) or when the register or another
// order's lines hold it for another document (answers false: the order's
// lines keep the number, which stays taken). Inside the caller's
// transaction (a savepoint). Throws db::Error.
bool registra_nota_importada(db::Connection& c, qint64 nota, const QString& pedido, const QString& cliente);

// The same for an invoice number stock movement `movimento` of company
// `companhia` and kind `status` brought from elsewhere: registered as the
// movement's invoice (notas::grava_registro_movimento: a header of kind
// "MOVIMENTO", the movement's lines as its DET_NOTA rows). Nothing is
// written when the register gives it to the movement already (answers
// true), or when the register or an order's lines hold it for another
// document (answers false: the movement's lines keep the number). Inside
// the caller's transaction (a savepoint). Throws db::Error.
bool registra_nota_movimento_importada(db::Connection& c, qint64 nota, const QString& movimento,
                                       const QString& companhia, const QString& status);

// The refusal every invoice window shows, naming the number taken and the
// next free one (which the window puts into its number box).
QString mensagem_numero_nota_usado(qint64 usado, qint64 livre);

} // namespace orv::notas
