#pragma once
// Store-to-store transfer: the transfer database Transferencia.db in the
// program's folder carries movement lines, products and companies from one
// store to another. The export empties it and fills it from contas.db; the
// import appends the lines not yet received and merges products and
// companies by their audit dates. Each is one transaction on the database it
// writes, so a failure leaves that database as it was.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace orv::db { class Connection; }

namespace orv::dataexchange {

// The transfer database's path in the program's folder.
QString arquivo_transferencia(const QString& pastaPrograma);
// Lays down (or upgrades) the empty transfer database in the program's folder.
void prepara_arquivo_transferencia(const QString& pastaPrograma);

// Progress of a run: the section's caption ("Movimentos", "Produtos",
// "Companhias") and the value for the bar (0 to 100). Called between rows;
// it repaints and must not run the event loop.
using ProgressoTransferencia = std::function<void(const QString& secao, double valor)>;

// The share of one row in per cent, to five decimals (100 / 3 = 33.33333).
double passo_transferencia(int linhas);

struct ResumoTransferencia {
    int movimentos = 0;   // lines written
    int produtos = 0;     // products appended or overwritten
    int companhias = 0;   // companies appended or overwritten
};

// Empties the three tables of `transf` and fills them from `contas`: the
// movement lines dated from `inicio` on (no upper date), every product and
// every company. A line with an empty `LOJA` travels with `loja` (the
// sending store's code, which must not be empty) and every line with its
// origin key (its own `ID_MOV`, or the key it arrived with). An audit date
// (`Data_Usu`, `Data_Usu_COMP`) that is empty or not a date travels as
// `data_hoje` (the sender's login date), an audit time (`Hora_Usu`,
// `hora_usu_COMP`) that is empty or not a time as the time of day of the
// export; the other dates travel as they are, empty included.
ResumoTransferencia exporta_transferencia(db::Connection& contas, db::Connection& transf, QDate inicio,
                                          const QString& loja, QDate data_hoje,
                                          const ProgressoTransferencia& progresso = {});

// Writes the contents of `transf` into `contas`: a movement line is appended
// unless its store and origin key are already here (a line without a date
// takes today's, an audit date that is empty or not a date `data_hoje`, the
// receiver's login date, and an audit time that is empty or not a time the
// time of day of the import); a product (by `CODIGO`) or company (by
// `Codigo`) is appended when missing, and overwritten when the transferred
// audit date is later than the local one.
ResumoTransferencia importa_transferencia(db::Connection& contas, const db::Connection& transf, QDate data_hoje,
                                          const ProgressoTransferencia& progresso = {});

// The audit-date comparison of the merge: true when the transferred date is
// later than the local one. A transferred date that is empty (or not a date)
// counts as today's date; an empty local date as 10 October 2000.
bool transferido_mais_novo(const QVariant& local, const QVariant& transferido);

} // namespace orv::dataexchange
