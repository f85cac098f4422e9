#pragma once
// Editing the agenda's event list: every change raises SavePending and
// EventsChanged (what the month window saves when it closes); the one-event
// clipboard; the February length of the shown month. Nothing here saves a
// file or redraws a window. Indexes run from 0 to EventMax. Qt Core only.
#include "office/regras/agenda_dados.h"

namespace orv::office {

// The list cannot pass index 32767: appending or inserting beyond it throws
// std::overflow_error and leaves the list unchanged.
void AppendEvent(AgendaState& s, const AgendaEvent& e);
void InsertEvent(AgendaState& s, int i, const AgendaEvent& e);   // i = EventMax + 1 appends
void ReplaceEvent(AgendaState& s, int i, const AgendaEvent& e);
// Removing the only record leaves it in place.
void RemoveEvent(AgendaState& s, int i);
void SwapEvents(AgendaState& s, int i, int j);
void CopyEvent(AgendaState& s, int i);
void CutEvent(AgendaState& s, int i);
// Appends the clipboard's event whatever ClipFull says.
void PasteEvent(AgendaState& s);

// MonthDays(2) := 29 when the shown month is February of a leap year, else 28.
void SetFebruaryDays(AgendaState& s);

} // namespace orv::office
