#pragma once
// Owner of `vendedor`: the sellers. The seller code `VENDEDOR` is the
// seller's business key (the trade tables hold it); it is stored without
// leading and trailing blanks and a new seller is refused when another
// seller has that code, letter case ignored. `COMISSAO` is the commission
// rate in percent of the commission base, `META` the sales target.
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::registers {

struct Vendedor {
    QString codigo;        // VENDEDOR; required (blanks alone are empty)
    QString nome;          // nome; required (blanks count as typed)
    double meta = 0;       // META
    double comissao = 0;   // COMISSAO
    // The other text columns (colunas_texto_vendedor()), by column name; a
    // column left out stores an empty text.
    QHash<QString, QString> textos;
};

// The text columns besides the code and the name, in the table's order:
// CPF, RG, OBSERVACAO, the address, telephones, e-mail, Twitter, Skype,
// contact and position and the two bank accounts.
const QStringList& colunas_texto_vendedor();

// What stopped a save.
enum class ResultadoVendedor { Gravado, FaltaCodigo, FaltaNome, Duplicado };

// Adds a seller in one transaction; answers why nothing was written when
// the code or name is missing or the code exists. The e-mail (`EMAIL`) is
// also written into `E_MAIL`, the address the invoice windows write to.
// Throws db::Error when the write is refused.
ResultadoVendedor inclui_vendedor(db::Connection& c, const Vendedor& v);
// Changes the seller the form read as `lida` and showed as `mostrado` (its
// code is not compared with the others'): only what changed is written
// (altera_linha, whose errors it throws too).
ResultadoVendedor altera_vendedor(db::Connection& c, db::LinhaLida& lida, const Vendedor& mostrado, const Vendedor& v);
void exclui_vendedor(db::Connection& c, qint64 id);

// The sellers' codes, distinct, non-empty, ascending (the documents' lists).
QStringList codigos_vendedores(const db::Connection& c);
// The commission rate of a seller (letter case ignored); 0 for a Null rate
// or an unknown seller.
double comissao_do_vendedor(const db::Connection& c, const QString& codigo);
// The commission rate of a registered seller (letter case ignored; 0 for a
// Null rate); nullopt for an unknown seller.
std::optional<double> comissao_registrada(const db::Connection& c, const QString& codigo);
// The address to write to the seller: `E_MAIL`, or `EMAIL` when that is
// empty; empty for an unknown seller.
QString email_do_vendedor(const db::Connection& c, const QString& codigo);

} // namespace orv::registers
