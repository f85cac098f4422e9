#pragma once
// Small helpers shared by the sources of the express counter-sale window.
#include <QString>
#include "platform/texto/formato.h"

namespace orv::sales::frmbalcaoexpr_detalhe {

inline const QString kNomeExpr = QStringLiteral("frmbalcaoexpr");
inline const QString kConsumidorExpr = QStringLiteral("Consumidor");
inline const QString kLayoutExpr = QStringLiteral("balcao.grx");

// Twips to pixels.

inline QString expr_fmt(double v, const char* formato) { return texto::formata(v, QString::fromLatin1(formato)); }

} // namespace orv::sales::frmbalcaoexpr_detalhe
