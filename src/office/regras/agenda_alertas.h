#pragma once
// The agenda's start: today's date, whether the alert scan runs, the due
// list (with the removal of past once-only events when OnceAction is 0) and
// the alert window's texts. Qt Core only.
#include <QString>
#include "office/regras/agenda_dados.h"

namespace orv::office {

// SetToday: clears ClipFull and the change flags, takes TodayDate = `agora`
// and shows today's month.
void SetToday(AgendaState& s, const QDateTime& agora);
// The scan runs when LastCheck is another calendar day than TodayDate (a
// LastCheck that is not a date counts as another day), or CheckTwice is set.
bool ShouldCheck(const AgendaState& s);
// Rebuilds DueList (-1 alone when nothing is due) and AlertsChecked.
void BuildDueList(AgendaState& s);
bool HasDue(const AgendaState& s);
// "Hoje.", "Amanhã." or "Programado. N Dias." for the event, from TodayDate.
QString WhenText(const AgendaState& s, const AgendaEvent& e);
// The alert window's count text: "N event(s)".
QString texto_quantidade(int n);

} // namespace orv::office
