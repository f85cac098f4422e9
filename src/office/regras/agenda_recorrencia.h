#pragma once
// When an agenda event occurs: the next occurrence on or after a day, and
// the questions built on it (days left, due alert, occurs on a day).
// Weekdays count 1 = Sunday to 7 = Saturday.
//
// A computed day that does not exist (31 in a 30-day month, 29 February of a
// common year, a fifth weekday the month lacks) is never an occurrence: the
// next month (or, for an annual event, the next year) that has it is taken.
// A once-only date that does not exist, and a day no month has (the empty
// record's 0, a month outside 1..12), give no date. Qt Core only.
#include <QDate>
#include <optional>
#include "office/regras/agenda_dados.h"

namespace orv::office {

// The day of the month of the `semana`-th weekday `dia_semana` in month
// `mes` of year `ano`, by the agenda's rule; 0 when that month has no such day.
int dia_da_regra(int semana, int dia_semana, int mes, int ano);

// The next occurrence on or after `de`; nullopt: no occurrence.
std::optional<QDate> NextOccurrence(const AgendaEvent& e, const QDate& de);
// Calendar days from `hoje` to the next occurrence; AlertDays + 2 when there
// is none (never within the alert window).
int DaysUntil(const AgendaEvent& e, const QDate& hoje);
// The event alerts and its next occurrence is within AlertDays of `hoje`.
bool IsDue(const AgendaEvent& e, const QDate& hoje);
// The event occurs on `dia`.
bool OccursOnDay(const AgendaEvent& e, const QDate& dia);

} // namespace orv::office
