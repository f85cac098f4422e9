#pragma once
// frm: the agenda's month window, "Agenda Orvaltado": six weeks of day boxes
// with the titles of the month's events, month navigation, the month and
// year chooser, the event menus, and the save of what changed on close.
#include <QDate>
#include <QList>
#include <QStringList>
#include <functional>
#include "platform/ui/form.h"

class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QAction;

namespace orv::office {

class frm : public ui::Form {
    Q_OBJECT
public:
    frm();

    QMenuBar* barra;
    QMenu* mnuEvent;
    QAction* mnuNew;
    QAction* mnuEdit;
    QAction* mnuManage;
    QAction* mnuResetAll;
    QAction* mnuResetEvt;
    QAction* mnuResetCfg;
    QAction* mnuNoSaveCfg;
    QAction* mnuNoSave;
    QAction* mnuNoSaveEvt;
    QAction* mnuExit;
    QMenu* mnuOptions;
    QAction* mnuColors;
    QWidget* area;                 // where the header and the boxes lie
    QPushButton* cmdLast;
    QPushButton* cmdNext;
    QLabel* month_year;
    QList<QLabel*> DOW;            // 0 = Domingo ... 6 = Sábado
    QList<QLabel*> day;            // 42 boxes; property "Tag": day or "0"
    QStringList legendas;          // each box's whole caption, as monta_mes gives it

    void Form_Load() override;
    void Form_Unload() override;

    // Placement, in twips of the area (15 twips a pixel).
    int GetColWidth() const;
    int GetRowWidth() const;
    void PlaceHeader();
    void PlaceBoxes(int largura, int altura);
    // Colours of the header and weekday labels.
    void UpdateColor();
    // Rebuilds every box for ShownMonth/ShownYear (February's length, days,
    // colours, event titles) and the header caption.
    void ShowNewMonth();
    // Writes each box's caption cut to the box's width: an event's time
    // always whole, a title too long cut at its right with "…".
    void mostra_legendas();

    void cmdLast_Click();
    void cmdNext_Click();
    void day_Click(int indice);
    void month_year_Click();
    void mnuNew_Click();
    // The reset and discard entries: 0 Limpar Tudo, 1 Limpar Evento,
    // 2 Limpar Opções, 3 Não Salvar Opções, 4 Não Salvar Opções / Eventos,
    // 5 Não Salvar Eventos.
    void limpa(int entrada);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void navega(bool seguinte);
};

} // namespace orv::office
