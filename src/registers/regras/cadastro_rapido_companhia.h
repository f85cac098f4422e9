#pragma once
// The company picker's quick register: a company typed in the picker is
// added, or the company of that code is completed, without touching the
// columns the picker does not show.
#include "registers/regras/companhias.h"

namespace orv::registers {

// What the picker writes: code and name (trimmed by the owner), kind of
// person with that kind's documents, region, segment, the three yes/no
// types, the three address blocks (all but number and Skype) and the two
// dates when set. Every other field of Companhia is ignored.
using CompanhiaRapida = Companhia;

// `base` with the picker's fields of `d` written over it (the columns the
// picker does not show keep base's values).
Companhia com_campos_rapidos(Companhia base, const CompanhiaRapida& d);

// Saves `d` by its code in one transaction (a savepoint inside a caller's
// one): `alteracao` false adds a row and answers CodigoDuplicado when the
// code is taken meanwhile; true alters the row of that code (compared as
// the database compares text) through the register's read-row save
// (grava_companhia with `lida`), and answers NaoEncontrada when it is gone.
// `lida` is what the picker read of the company it showed (its list's row,
// `mostrada` with the picker's fields as shown): only the fields changed on
// the picker are written, one that another workstation changed too since
// the list was read refuses the save (AlteradaEmOutraEstacao, the
// conflicts answered and taken into `lida`). Without `lida`, or when it is
// another company's, the row is read now and the picker's fields that
// differ from it are written. The other kind's documents and the columns of
// the register alone (seller, limit, taxes, notes, numbers, Skype,
// municipality) keep their stored values; a new row has them at their
// defaults. Throws std::invalid_argument for an empty code or name and
// db::Error (a code made unique by the index, taken by another workstation
// between the check and the write, included).
GravacaoCompanhia grava_companhia_rapida(db::Connection& c, const CompanhiaRapida& d, bool alteracao,
                                         const CarimboCompanhia& carimbo, CompanhiaLida* lida = nullptr);

} // namespace orv::registers
