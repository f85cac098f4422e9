#pragma once
// Owner of `NATUREZA`: the natures of operation that the invoices carry,
// each with its CFOP code (free text). A new nature is refused when its CFOP
// is already registered; a changed nature is not compared with the others.
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::registers {

struct Natureza {
    QString cfop;       // `cfop`; required
    QString natureza;   // `NATUREZA`, the description
};

// Adds a nature in one transaction; nullopt (nothing written) when a nature
// with that CFOP exists. Throws std::invalid_argument for an empty CFOP (a
// text of blanks counts as typed) and db::Error when the write is refused.
std::optional<qint64> inclui_natureza(db::Connection& c, const Natureza& n);
// Changes the nature the form read as `lida` and showed as `mostrada`:
// only what changed is written (altera_linha, whose errors it throws too).
// Throws std::invalid_argument for an empty CFOP.
void altera_natureza(db::Connection& c, db::LinhaLida& lida, const Natureza& mostrada, const Natureza& n);
void exclui_natureza(db::Connection& c, qint64 id);

// The descriptions of the natures that have a CFOP, by name (invoice lists).
QStringList naturezas_com_cfop(const db::Connection& c);
// The CFOP of the nature named `natureza` (empty when none), and the
// description of the nature of a CFOP (empty when none).
QString cfop_da_natureza(const db::Connection& c, const QString& natureza);
QString natureza_do_cfop(const db::Connection& c, const QString& cfop);

} // namespace orv::registers
