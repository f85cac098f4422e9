#pragma once
// Owner of `fechamentos`, the cash-register openings: a user's cash register
// is open while a row with the user's name has ABERTO set (-1).
#include <QString>
#include <QStringList>

namespace orv::db {
class Connection;
}

namespace orv::finance {

// Whether `usuario` (compared without regard to case for ASCII letters, as
// the column is declared) has an open cash register. Throws db::Error.
bool caixa_aberto(const db::Connection& c, const QString& usuario);

// The columns a sale of payment kind `forma` (trimmed, letter case ignored)
// adds to: TOTAL_VENDA and SALDO_CAIXA always, and "DINHEIRO": dinheiro and
// SALDO_DINHEIRO; "BOLETO": boleto; "CHEQUE": cheque; "CARTÃO", "CARTAO",
// "CARTÕES": cartao; "DUPLICATA": duplicata; any other kind, an empty one
// included: outros.
QStringList colunas_venda(const QString& forma);

// Adds `valor` to those columns of the user's open cash-register row with
// one relative update, inside the caller's transaction; answers the rows
// changed (0 when the user has none open). Throws db::Error.
int soma_venda_caixa(db::Connection& c, const QString& usuario, const QString& forma, double valor);

} // namespace orv::finance
