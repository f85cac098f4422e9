#pragma once
// The writes of order lines into `VENDA` shared by the confirmation of a new
// order and the line save of a pending one. Column names are constants of
// the callers; values are bound.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "platform/db/connection.h"
#include "platform/db/insere.h"

namespace orv::sales {

// Column name and value of a new line.
using ColunasVenda = db::Colunas;

// The INSERT of lines that all give the same columns in the same order
// (db::Insercao), its names those of the first: a run of lines (the
// confirmation's) binds only each line's values.
class InsercaoVenda {
public:
    explicit InsercaoVenda(const ColunasVenda& colunas);
    // The same for the names alone; each line then gives only its values,
    // in the order of `nomes`.
    explicit InsercaoVenda(const QStringList& nomes);
    // Appends one line (inside the caller's transaction) whose columns are
    // those given at construction, in their order; answers its ID_VENDA.
    // Throws db::Error, std::invalid_argument for a name that is no column
    // of VENDA.
    qint64 insere(db::Connection& c, const ColunasVenda& colunas) const;
    qint64 insere(db::Connection& c, const db::Params& valores) const;

private:
    db::Insercao m_insercao;
};

// Appends one line to `VENDA` (inside the caller's transaction); answers its
// ID_VENDA. Throws as InsercaoVenda::insere.
qint64 insere_linha_venda(db::Connection& c, const ColunasVenda& colunas);

} // namespace orv::sales
