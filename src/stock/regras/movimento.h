#pragma once
// Owner of `MOVIMENTO`: the stock-movement lines. Other subsystems append
// their lines through inclui_movimento inside the transaction of their
// posting; the stock-movement window lists, filters and cancels them.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"

namespace orv::stock {

// The kind of the product register's stock adjustment.
inline constexpr const char* kMovimentoAcerto = "ACERTO";

// One movement line; the columns not named here keep their defaults.
struct MovimentoEstoque {
    QString status;                    // the kind ("ACERTO", ...)
    QString familia, subfamilia;
    QString companhia;                 // a company's Codigo, or the kind for an adjustment
    QDate data;
    QString origem;
    QString produto;                   // the product's CODIGO
    QString descricao, unidade;
    double qtde = 0;                   // signed quantity
    std::optional<double> qtde_acerto; // quantity on hand after an adjustment
    QString usuario;                   // audit stamp
    QDate data_usu;
    QTime hora_usu;
};

// Appends the line inside a transaction of its own on `c` (a savepoint when
// the caller's posting has begun one) and answers its `ID_MOV`. Throws
// db::Error when the database refuses the write (nothing written).
qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& m);

} // namespace orv::stock
