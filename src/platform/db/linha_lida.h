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
//    takes the stored one, and so does the value the form is taken to have
//    shown: the user has been shown the stored value, so from then on what
//    the field holds is compared with it (typing back the value first read
//    is a change, and a second save writes whatever the form holds).
// Stock counters and balances are not columns of this save: they move by
// relative updates of their own.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <source_location>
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
    // Folded column name -> the stored value the form has been shown since
    // the read (a conflict's message names it; a save that wrote it
    // stored it): the value the form's field is compared with from then on,
    // instead of the one the caller passes as shown.
    QHash<QString, QVariant> vistos;
    bool vazia() const { return tabela.isEmpty(); }
    // What the form is taken to have shown of `coluna`: the stored value it
    // was shown since the read, else `mostrado`.
    QVariant mostrado(const QString& coluna, const QVariant& mostrado) const;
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
    // The row's audit stamp as stored now, when the save has one (its
    // `sempre` columns: user, date, time of day): who saved the row last
    // and when, as text ("MARIA", "18/12/2026 14:03:05"); empty otherwise.
    QString usuario, quando;
};

// Thrown by a save that answers no situation of its own (grava_ou_recusa,
// the simple registers' altera_linha) when another workstation changed, since the read,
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
// from the one the form showed (`mostrados`, or the stored value it was
// shown since: LinhaLida::vistos; a column absent from both counts as
// changed), with the columns of `sempre` (the audit stamp: user, date, time
// of day) when any is written, or when `carimba` (the owner changed the row
// otherwise, a stock counter); compared and written as above, in one
// transaction on `c` (a savepoint inside the caller's). After a save that
// wrote, `lida` holds the columns written as stored now (the others as
// they were read: the form has not seen what another workstation stored
// there). Throws Error when the database refuses.
// The saves below are part of the write face (escrita.h).
template <class E = Escrita>
GravacaoLinha grava_linha_lida(const Chave& chave, Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                               const ValoresColunas& novos, const ValoresColunas& sempre = {},
                               bool carimba = false, std::source_location onde = std::source_location::current()) {
    return E::grava_linha_lida(chave, c, lida, mostrados, novos, sempre, carimba, onde);
}
template <class E = EscritaDeTeste>
GravacaoLinha grava_linha_lida(Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                               const ValoresColunas& novos, const ValoresColunas& sempre = {},
                               bool carimba = false, std::source_location onde = std::source_location::current()) {
    return E::grava_linha_lida(c, lida, mostrados, novos, sempre, carimba, onde);
}

// The end of an owner's alteration, inside the owner's transaction `t`
// (begun before the owner's own checks): the save of grava_linha_lida on a
// copy of `lida`; a row gone or a conflict answer so with `t` left to roll
// back (a conflict's stored values taken into `lida`); otherwise `t` is
// committed and only then does `lida` take what was written.
template <class E = Escrita>
GravacaoLinha grava_e_conclui(const Chave& chave, Connection& c, Transaction& t, LinhaLida& lida,
                              const ValoresColunas& mostrados, const ValoresColunas& novos,
                              const ValoresColunas& sempre = {}, bool carimba = false,
                              std::source_location onde = std::source_location::current()) {
    return E::grava_e_conclui(chave, c, t, lida, mostrados, novos, sempre, carimba, onde);
}

// The same save for an owner that answers no situation of its own, in its
// own savepoint: throws Error (`excluida`, by default "O registro não
// existe mais.") when no row has the key any more and CamposAlterados for a
// conflict (nothing written either way).
template <class E = Escrita>
void grava_ou_recusa(const Chave& chave, Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                     const ValoresColunas& novos, const ValoresColunas& sempre = {}, const QString& excluida = {},
                     std::source_location onde = std::source_location::current()) {
    E::grava_ou_recusa(chave, c, lida, mostrados, novos, sempre, excluida, onde);
}
template <class E = EscritaDeTeste>
void grava_ou_recusa(Connection& c, LinhaLida& lida, const ValoresColunas& mostrados, const ValoresColunas& novos,
                     const ValoresColunas& sempre = {}, const QString& excluida = {},
                     std::source_location onde = std::source_location::current()) {
    E::grava_ou_recusa(c, lida, mostrados, novos, sempre, excluida, onde);
}

// A header that a document repeats on each of its rows (a sales or
// purchase order's lines): `lida` is the row the form was filled from, with
// `chave` the document's number column and `id` its number. The form writes
// the header fields it changed on every row of the document; a field the
// form left keeps what each row holds.
struct CabecalhoConferido {
    std::vector<CampoEmConflito> conflitos;   // not empty: nothing may be written
    ValoresColunas alterados;                 // the columns the form changed, as typed: for every row
    // Each column of `novos` with the value the document holds after the
    // save: the typed one where the form changed it, else the one stored on
    // its newest row (the typed one when it has no row).
    ValoresColunas atuais;
    QVariant atual(const QString& coluna) const;
};

// Reads, in one query on `c` (inside the caller's transaction), the columns
// of `novos` and of `carimbo` (the stamp: user, date, time of day) of every
// row of the document, and takes each column of `novos` as
// grava_linha_lida does, the stored value being every row's: a column the
// form changed is refused when a row holds neither the value read nor the
// typed one, so a column whose rows differ counts as changed since the read.
// A conflict names the newest such row's value and stamp and is taken into
// `lida`: its value becomes the one the form has been shown, and the one
// read when every row holds it (when the rows still differ the column is
// written unchecked at the next save: the user has been told). `ordem` is
// the column that orders the rows, newest last. Writes nothing. Throws
// Error.
CabecalhoConferido confere_cabecalho(const Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                                     const ValoresColunas& novos, const QString& ordem,
                                     const QStringList& carimbo = {});

} // namespace orv::db
