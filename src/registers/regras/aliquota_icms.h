#pragma once
// Owner of `ALIQUOTAICMS`: one row per state, its ICMS rate and the reduction
// of the ICMS calculation base, both in percent. A new row is refused when
// its state is already registered; a changed row is written as it comes
// (its state is not checked).
#include <QString>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::registers {

struct AliquotaIcms {
    QString sigla;        // `SIGLAESTADO`, at most 2 characters
    double icms = 0;      // `ICMS`
    double reducao = 0;   // `reducao`
};

// Adds a state in one transaction; nullopt (nothing written) when the state
// exists. Throws std::invalid_argument for an empty or longer than two
// characters abbreviation, db::Error when the write is refused.
std::optional<qint64> inclui_aliquota(db::Connection& c, const AliquotaIcms& a);
// Changes the row the form read as `lida` and showed as `mostrada`: only
// what changed is written (altera_linha, whose errors it throws too); throws
// std::invalid_argument for an abbreviation of more than two characters.
void altera_aliquota(db::Connection& c, db::LinhaLida& lida, const AliquotaIcms& mostrada, const AliquotaIcms& a);
void exclui_aliquota(db::Connection& c, qint64 id);

// The row of a state (case-insensitive), nullopt when none; a Null number
// reads 0.
std::optional<AliquotaIcms> aliquota_do_estado(const db::Connection& c, const QString& sigla);

} // namespace orv::registers
