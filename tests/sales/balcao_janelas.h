#pragma once
// The two counter-sale windows side by side, for the tests that run one case
// on both: which window, opened by its registry name, and the boxes both
// have under their own types.
#include <QLineEdit>
#include <QString>
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/frmbalcao.h"
#include "sales/frmbalcaoexpr.h"

namespace orv::test {

enum class TelaBalcao { Detalhada, Expressa };

inline sales::JanelaBalcao* abre_tela_balcao(TelaBalcao t) {
    if (t == TelaBalcao::Detalhada) return ui::Forms::get<sales::frmbalcao>(QStringLiteral("frmbalcao"));
    return ui::Forms::get<sales::frmbalcaoexpr>(QStringLiteral("frmbalcaoexpr"));
}

// What `campo` reads of either window (a generic lambda: the member both
// windows have).
template <class Campo>
auto caixa_balcao(sales::JanelaBalcao* w, Campo campo) {
    if (auto* d = dynamic_cast<sales::frmbalcao*>(w)) return campo(d);
    return campo(dynamic_cast<sales::frmbalcaoexpr*>(w));
}
inline ui::FlatCombo* codigo_balcao(sales::JanelaBalcao* w) {
    return caixa_balcao(w, [](auto* j) { return j->icmbproduto; });
}
inline ui::FlatCombo* cliente_balcao(sales::JanelaBalcao* w) {
    return caixa_balcao(w, [](auto* j) { return j->icmbcompanhias; });
}
inline ui::FlatTextBox* total_balcao(sales::JanelaBalcao* w) {
    return caixa_balcao(w, [](auto* j) { return j->itxttotalmovimento; });
}

// The test's name of each window.
inline const char* nome_tela_balcao(TelaBalcao t) { return t == TelaBalcao::Detalhada ? "Detalhada" : "Expressa"; }

} // namespace orv::test
