#pragma once
// Small helpers shared by the sources of the express counter-sale window.
#include <QString>
#include <QWidget>
#include "platform/texto/formato.h"

namespace orv::sales::frmbalcaoexpr_detalhe {

inline const QString kNomeExpr = QStringLiteral("frmbalcaoexpr");
inline const QString kConsumidorExpr = QStringLiteral("Consumidor");
inline const QString kLayoutExpr = QStringLiteral("balcao.grx");

// Twips to pixels.
constexpr int expr_px(int twips) { return twips / 15; }

inline QString expr_fmt(double v, const char* formato) { return ui::formata(v, QString::fromLatin1(formato)); }
// The number in a text (decimal comma); 0 for a text that is no number.
inline double expr_num(const QString& t) {
    bool ok = false;
    const double v = ui::parseNumeroBr(t, &ok);
    return ok ? v : 0;
}
inline bool expr_visivel_habilitado(const QWidget* w) { return w->isEnabled() && w->isVisibleTo(w->window()); }

} // namespace orv::sales::frmbalcaoexpr_detalhe
