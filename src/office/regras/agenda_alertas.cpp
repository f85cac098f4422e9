/*
 * Decides at the agenda's start which events are due today. SetToday must run first, because the
 * check, the due list and WhenText measure from TodayDate. BuildDueList then asks ShouldCheck and
 * walks the list once, removing expired once-only events on the way.
 */
#include "office/regras/agenda_alertas.h"
#include "office/regras/agenda_lista.h"
#include "office/regras/agenda_recorrencia.h"

namespace orv::office {

void SetToday(AgendaState& s, const QDateTime& agora) {
    s.ClipFull = false;
    s.SavePending = false;
    s.OptionsChanged = false;
    s.EventsChanged = false;
    s.TodayDate = agora;
    s.ShownMonth = agora.date().month();
    s.ShownYear = agora.date().year();
}

bool ShouldCheck(const AgendaState& s) {
    if (s.Options.CheckTwice) return true;
    const QDateTime ultima = le_data_hora_agenda(s.LastCheck);
    return !ultima.isValid() || ultima.date() != s.TodayDate.date();
}

void BuildDueList(AgendaState& s) {
    s.DueList = {-1};
    s.AlertsChecked = false;
    if (!ShouldCheck(s)) return;
    s.AlertsChecked = true;
    const QDate hoje = s.TodayDate.date();
    QList<int16_t> vencidos;
    int i = 0;
    while (i <= s.EventMax()) {
        const AgendaEvent& e = s.EventList.at(i);
        if (IsDue(e, hoje)) {
            // Indexes stored here stay valid, since a later removal happens at a higher position.
            vencidos.append(int16_t(i));
        } else if (e.Once && s.Options.OnceAction == 0 && !NextOccurrence(e, hoje) && s.EventMax() > 0) {
            // The EventMax() test matters: RemoveEvent keeps a sole record, so without it the loop
            // would stay on this index forever.
            RemoveEvent(s, i);
            continue;   // the event moved into its place is examined next
        }
        ++i;
    }
    if (!vencidos.isEmpty()) s.DueList = vencidos;
}

// An empty list counts as nothing due too, like the lone -1.
bool HasDue(const AgendaState& s) {
    return !s.DueList.isEmpty() && s.DueList.first() >= 0;
}

QString WhenText(const AgendaState& s, const AgendaEvent& e) {
    const int d = DaysUntil(e, s.TodayDate.date());
    if (d == 0) return QStringLiteral("Hoje.");
    if (d == 1) return QStringLiteral("Amanhã.");
    return QStringLiteral("Programado. ") + QString::number(d) + QStringLiteral(" Dias.");
}

QString texto_quantidade(int n) {
    return QString::number(n) + QStringLiteral(" event(s)");
}

} // namespace orv::office
