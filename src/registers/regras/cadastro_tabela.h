#pragma once
// What every simple register shares: a register table's name and key,
// whether a row with given values exists, and the distinct values of a
// column for the registers' lists. The writes they share are in
// cadastro_tabela_grava.h, which only the rules' sources include.
#include <QString>
#include <QStringList>
#include "platform/db/connection.h"

namespace orv::registers {

// A register table: its name and its counter key.
struct TabelaCadastro {
    QString tabela;
    QString chave;
};

// Whether a row of `t` has `colunas` equal to `valores`.
bool existe_linha(const db::Connection& c, const TabelaCadastro& t, const QStringList& colunas,
                  const db::Params& valores);

// The distinct values of `coluna` of `tabela` that are neither Null nor
// empty, in ascending order (the database's text comparison).
QStringList valores_distintos(const db::Connection& c, const QString& tabela, const QString& coluna);

} // namespace orv::registers
