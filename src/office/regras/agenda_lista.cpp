/*
 * Checks the index or the remaining room before it touches the event list, and throws when the
 * check fails. Cut and paste are built from copy, remove and append, so they keep the same rules
 * and flags.
 */
#include "office/regras/agenda_lista.h"
#include <QDate>
#include <stdexcept>

namespace orv::office {

namespace {

// Indexes are kept in 16 bits, both in DueList and in the highest index that PutEvents writes.
constexpr int kMaiorIndice = 32767;

void marca(AgendaState& s) {
    s.SavePending = true;
    s.EventsChanged = true;
}

void confere(const AgendaState& s, int i) {
    if (i < 0 || i > s.EventMax()) throw std::out_of_range("índice de evento fora da lista");
}

void confere_espaco(const AgendaState& s) {
    if (s.EventMax() >= kMaiorIndice) throw std::overflow_error("Estouro: a agenda não comporta mais eventos.");
}

} // namespace

void AppendEvent(AgendaState& s, const AgendaEvent& e) {
    marca(s);
    confere_espaco(s);
    s.EventList.append(e);
}

void InsertEvent(AgendaState& s, int i, const AgendaEvent& e) {
    marca(s);
    confere_espaco(s);
    if (i < 0 || i > s.EventMax() + 1) throw std::out_of_range("índice de evento fora da lista");
    s.EventList.insert(i, e);
}

void ReplaceEvent(AgendaState& s, int i, const AgendaEvent& e) {
    marca(s);
    confere(s, i);
    s.EventList[i] = e;
}

void RemoveEvent(AgendaState& s, int i) {
    marca(s);
    confere(s, i);
    if (s.EventMax() == 0) return;
    s.EventList.removeAt(i);
}

void SwapEvents(AgendaState& s, int i, int j) {
    marca(s);
    confere(s, i);
    confere(s, j);
    if (i != j) s.EventList.swapItemsAt(i, j);
}

void CopyEvent(AgendaState& s, int i) {
    confere(s, i);
    s.ClipEvent = s.EventList.at(i);
    s.ClipFull = true;
}

void CutEvent(AgendaState& s, int i) {
    // Copying first keeps the event for pasting; a sole record is copied but also stays in the
    // list.
    CopyEvent(s, i);
    RemoveEvent(s, i);
}

void PasteEvent(AgendaState& s) {
    AppendEvent(s, s.ClipEvent);
}

void SetFebruaryDays(AgendaState& s) {
    // monta_mes takes the month's length from this entry, so it needs setting after the shown
    // month changes and before the grid is built.
    s.Options.MonthDays[1] = (s.ShownMonth == 2 && QDate::isLeapYear(s.ShownYear)) ? 29 : 28;
}

} // namespace orv::office
