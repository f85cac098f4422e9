#pragma once
// The installments of an issued invoice, as the emission stored them on its
// order's or purchase's lines (DATAA..DATAF, VALORA..VALORF) and as its
// receivables or payables were posted from them: an invoice window reopened
// on that document shows them, and issuing or confirming the invoice again
// with other installments is asked first. No window, no message box.
#include <QDate>
#include <QString>
#include <QList>
#include <array>
#include <optional>
#include "finance/regras/contas.h"
#include "notas/regras/numero_nota.h"
#include "platform/db/connection.h"

namespace orv::notas {

struct ParcelasEmitidas {
    qint64 nota = 0;                  // the invoice number issued to the document
    std::array<QDate, 6> datas{};     // invalid: no installment in that slot
    std::array<double, 6> valores{};
    QDate emissao;                    // the invoice's date (`datanota`), invalid when Null
    // The slots holding a date.
    int quantidade() const;
    // The period in days the schedule was split with: between the first
    // two due dates; with one installment, from the invoice's date to it (0
    // when that date is unknown or later).
    int periodo() const;
};

// The installments stored with the invoice issued to `dono` (an order or a
// purchase to which notas::numero_nota_emitido gives a number): the slots of
// its first line that is not cancelled, in key order. nullopt when no number
// was issued to it or no slot holds a date (nothing stored to keep). Reads
// only. Throws db::Error.
std::optional<ParcelasEmitidas> parcelas_nota_emitida(const db::Connection& c, const DonoNota& dono);

// Whether the slots as a window shows them (dates "dd/mm/yyyy" or the empty
// mask, amounts with a decimal comma) are the stored ones: the same slots
// dated, with the same dates and, to the cent, the same amounts (the amount
// of a slot without a date does not count).
bool parcelas_iguais(const ParcelasEmitidas& p, const std::array<QString, 6>& datas,
                     const std::array<QString, 6>& valores);

// The question a window asks before it issues or confirms again, with other
// installments, the invoice whose installments are `p` (`receber`: the
// sale's receivables; else the purchase's payables), naming the accounts
// actually posted for the document (`lancadas`, finance::contas_pedido)
// where they are not the invoice's installments. "Não" keeps the invoice's
// installments.
QString pergunta_parcelas_alteradas(const ParcelasEmitidas& p, bool receber,
                                    const QList<finance::ContaPedido>& lancadas);

// The question before the accounts of a document that already has accounts
// `lancadas` are posted again from the slots as a window shows them: it
// names those posted and what posting the slots adds to them.
QString pergunta_lancar_novamente(bool receber, const QList<finance::ContaPedido>& lancadas,
                                  const std::array<QString, 6>& datas, const std::array<QString, 6>& valores);

} // namespace orv::notas
