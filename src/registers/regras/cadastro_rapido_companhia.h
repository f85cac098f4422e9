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

// Saves `d` by its code in one transaction (a savepoint inside a caller's
// one): `alteracao` false adds a row and answers CodigoDuplicado when the
// code is taken meanwhile; true rewrites the picker's columns of the row of
// that code (compared as the database compares text), the others kept as
// stored, and answers NaoEncontrada when it is gone. The other kind's
// documents and the columns of the register alone (seller, limit, taxes,
// notes, numbers, Skype, municipality) keep their values; a new row has
// them at their defaults. Throws std::invalid_argument for an empty code or
// name and db::Error (a code made unique by the index, taken by another
// workstation between the check and the write, included).
GravacaoCompanhia grava_companhia_rapida(db::Connection& c, const CompanhiaRapida& d, bool alteracao,
                                         const CarimboCompanhia& carimbo);

} // namespace orv::registers
