#pragma once
// fDay, "Eventos": the agenda events of one day; "&Novo" enters a new event
// for that day. A day without events opens the one-page new-event window at
// once instead.
#include <QDate>
#include <QList>
#include "platform/ui/form.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace orv::office {

class fDay : public ui::Form {
    Q_OBJECT
public:
    fDay();

    QLabel* lblHeader;
    QListWidget* lstEvents;
    QStackedWidget* pilha;        // the lblDes labels, one above the other
    QList<QLabel*> lblDes;
    QPushButton* Command1;        // &Novo
    QPushButton* cmdClose;        // &Fechar
    QDate dia;

    // The day twice: month/day/year and day/month/year.
    void Start(const QString& mdy, const QString& dmy);
    void SetupAll(const QDate& d);
    void lstEvents_Click();
    void Command1_Click();

private:
    void prepara_novo();
};

// The day a month window's day box hands over (month first and day first).
QDate le_dia_agenda(const QString& mdy, const QString& dmy);

} // namespace orv::office
