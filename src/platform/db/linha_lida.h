#pragma once
// A row that a form read to write back, and the save that writes only what
// the form changed.
//
// The form keeps the row as it was read (`LinhaLida`) and the values it
// showed right after the read (its "mostrados", as the owner converts them
// for writing). At the save the row is read again inside the save's
// transaction and each column is taken on its own:
//  - a column the form did not change (its value is the one shown) is not
//    written: what another workstation stored there meanwhile stays;
//  - a column the form changed is written, unless its stored value is no
//    longer the one read and differs from the form's (another workstation
//    changed it too): then nothing at all is written and the column is
//    answered as a conflict, with the value stored now. Its read value
//    takes the stored one, so a second save, after the user looked, writes
//    what the form holds.
// Stock counters and balances are not columns of this save: they move by
// relative updates of their own.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>
#include "platform/db/connection.h"

namespace orv::db {

class Recordset;

// Columns and their values, in the order they are written.
using ValoresColunas = std::vector<std::pair<QString, QVariant>>;

struct LinhaLida {
    QString tabela;
    QString chave;   // the key column
    QVariant id;     // the key of the row
    // Folded column name -> the value as a record set reads it. A column
    // missing here (the list the form was filled from lacks it) is written
    // unchecked.
    QHash<QString, QVariant> lidos;
    bool vazia() const { return tabela.isEmpty(); }
};

// Every column of the row of `tabela` whose `chave` is `id`; nullopt when
// there is none. Throws Error.
std::optional<LinhaLida> le_linha_lida(const Connection& c, const QString& tabela, const QString& chave,
                                       const QVariant& id);
// The fields of `tabela` in the current row of `rs`: the list a form was
// filled from is the read the save compares with. Throws Error when the set
// has no current row or no field `chave` of that table.
LinhaLida linha_lida(const Recordset& rs, const QString& tabela, const QString& chave);
// The same for the base table of the field `chave` of `rs`.
LinhaLida linha_lida(const Recordset& rs, const QString& chave);

// A column that another workstation changed since the read and that the
// form changed too.
struct CampoEmConflito {
    QString coluna;
    QString gravado;   // the value stored now, as text: "31,5", "dd/mm/yyyy", "Sim"/"Não"
};

// Thrown by a save that answers no situation of its own (the simple
// registers' altera_linha) when another workstation changed, since the read,
// a column the form changed too: nothing was written.
class CamposAlterados : public std::runtime_error {
public:
    explicit CamposAlterados(std::vector<CampoEmConflito> c)
        : std::runtime_error("O registro foi alterado em outra estação desde que foi aberto."),
          conflitos(std::move(c)) {}
    std::vector<CampoEmConflito> conflitos;
};

struct GravacaoLinha {
    bool encontrada = true;                  // false: no row has the key any more
    std::vector<CampoEmConflito> conflitos;  // not empty: nothing was written
    QStringList gravadas;                    // the columns written (`sempre` apart)
    bool gravou() const { return encontrada && conflitos.empty(); }
};

// Writes into the row of `lida` the columns of `novos` whose value differs
// from the one in `mostrados` (a column absent from `mostrados` counts as
// changed), with the columns of `sempre` (an audit stamp) when any is
// written; compared and written as above, in one transaction on `c` (a
// savepoint inside the caller's). After a save that wrote, `lida` holds the
// columns written as stored now (the others as they were read: the form
// has not seen what another workstation stored there). Throws Error when
// the database refuses.
GravacaoLinha grava_linha_lida(Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                               const ValoresColunas& novos, const ValoresColunas& sempre = {});

} // namespace orv::db
