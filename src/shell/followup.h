#pragma once
// The due-accounts follow-up: the open payables and receivables due up to a
// number of days ahead (overdue ones included), their totals and the balance.
// folloup_carrega is the check the main window runs while it loads and the
// menu item "Follow Up" runs on demand; it builds the two queries and shows
// the window frmfollowup.
#include <QColor>
#include <QDate>
#include <QString>
#include <array>
#include "finance/regras/contas.h"

namespace orv::shell {

// sql_followup: [0] the payables, [1] the receivables. Written by the check
// just before it shows the window; read by the window's load.
std::array<finance::ConsultaContas, 2>& sql_followup();

// The two queries for the accounts due from `inicio` to `fim`, both days
// included: open accounts only (payables in state 2, receivables in state
// 1), joined to their cash account, state, category, company, origin company
// and document type, by due date and then company code.
std::array<finance::ConsultaContas, 2> monta_sql_followup(const QDate& inicio, const QDate& fim);

// The first day the lists cover.
inline QDate inicio_followup() { return QDate(1960, 10, 10); }

// The last day the lists cover: today plus the days of fillow.TXT when they
// are a number, today otherwise.
QDate fim_followup(const QString& texto_dias, const QDate& hoje);

// Whether the logged-in user may see both kinds of account: SUPERVISOR (any
// case), or a USUARIO row with RECEBER and PAGAR set. Asks silently.
bool usuario_ve_contas();

// The check: `pelo_menu` false is the start-up (opens only when fillow.TXT
// asks for it and reports an error in a box); true is the menu item (opens
// whatever the file says and reports nothing).
void folloup_carrega(bool pelo_menu);

// The balance's colour: 0 the system's button text, negative red, positive
// green, and blue when the balance exceeds the payables total.
enum class CorResultado { Sistema, Vermelho, Verde, Azul };
CorResultado cor_resultado(double despesa, double receita);
QColor cor_qt(CorResultado c);

} // namespace orv::shell
