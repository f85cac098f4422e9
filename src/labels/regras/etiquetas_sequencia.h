#pragma once
// The number sequence of a data table kept in a counter table with a unique
// key (for labels: LastLabelID, Labels, ID).
#include "labels/regras/rotulix.h"

namespace orv::labels {

// The next free number of `tabelaDados`.`colunaChave`, claimed by inserting
// it into `tabelaContador` inside the caller's transaction; numbers the data
// table already holds are skipped; counter rows more than 100 below the
// number handed out are pruned.  A claim refused as a duplicate key (another
// workstation got there first) waits `esperaMs` and tries again, at most
// `tentativas` times; then the database's error goes to the caller, as does
// every other error.  A blank data-table name turns the check against it off.
qint32 GetNextSeqNo(rotulix::Conexao& DBConnection, const QString& tabelaContador,
                    const QString& tabelaDados, const QString& colunaChave,
                    int esperaMs = 1000, int tentativas = 30);

// Whether an error of the caller's database is a duplicate-key refusal.
bool erroChaveDuplicada(const rotulix::Erro& e);

} // namespace orv::labels
