#pragma once
// The realised accounts that the cash actions post (transfers between
// accounts and balance adjustments): a received receivable (state 3) or a
// paid payable (state 4) dated on the working date, and the fixed company
// each posting is booked to ("TRANSFERENCIA", "ACERTO"), created on first
// use. They run inside the caller's transaction and move no balance: the
// caller moves it (caixas.h) in the same transaction.
#include <QDate>
#include <QString>
#include <optional>
#include "finance/regras/receber.h"

namespace orv::db {
class Connection;
}

namespace orv::finance {

struct ContaRealizada {
    bool pagar = false;                    // `pagar` state 4, else `receber` state 3
    qint64 cod_caixa = 0;
    qint64 cod_comp = 0;
    qint64 cod_origem = 0;
    qint64 cod_categ = 0;
    qint64 documento = 0;                  // a Cod_Documento
    double valor = 0;
    std::optional<double> valor_original;  // VALOR_ORIGINAL, when written
    std::optional<QString> obs;            // OBS, when written
};

// Appends the row: `Vencimento`, `emissao` and the settlement date
// (`Recebimento` or `pagamento`) = carimbo.data, `Cheque` false, the audit
// stamp; every other column keeps its default. Answers its key. Throws
// db::Error.
qint64 lanca_conta_realizada(db::Connection& c, const ContaRealizada& d, const CarimboConta& carimbo);

// The key of the company whose `Codigo` is `codigo`, adding it (code and
// name `codigo`, legal entity, customer, supplier and origin) when missing.
// Inside the caller's transaction. Throws db::Error.
qint64 garante_companhia_caixa(db::Connection& c, const QString& codigo, const CarimboConta& carimbo);

} // namespace orv::finance
