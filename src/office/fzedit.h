#pragma once
// fZEdit, "Edita Evento": the agenda's event manager (reorder, exchange two
// entries, copy, cut, paste, insert, remove, new and insert new).
#include <functional>
#include "platform/ui/form.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace orv::office {

class fZEdit : public ui::Form {
    Q_OBJECT
public:
    fZEdit();

    QListWidget* lstEvents;
    QPushButton* cmdCopy;
    QPushButton* cmdCut;
    QPushButton* cmdPaste;
    QPushButton* cmdInsertPaste;
    QLabel* lblCopiedEvt;
    QPushButton* cmdAdd;
    QPushButton* cmdInsertNew;
    QPushButton* cmdRemove;
    QPushButton* cmdMoveUp;
    QPushButton* cmdMoveDown;
    QPushButton* cmdSelectClear;
    QPushButton* cmdSwitch;
    QLabel* lblEvent1;
    QLabel* lblEvent2;

    int passo_troca = 0;         // 0, 1 or 2
    int troca1 = -1, troca2 = -1;

    void Form_Load() override;
    // Rebuilds the list, selects `indice` and has the month window redraw.
    // The exchange choice is forgotten whenever the list changes.
    void UpdateList(int indice);
    void CheckClipboard();
    void lstEvents_Click();

    void cmdCopy_Click();
    void cmdCut_Click();
    void cmdPaste_Click();
    void cmdInsertPaste_Click();
    void cmdAdd_Click();
    void cmdInsertNew_Click();
    void cmdRemove_Click();
    void cmdMoveUp_Click();
    void cmdMoveDown_Click();
    void cmdSelectClear_Click();
    void cmdSwitch_Click();

private:
    int selecionado() const;
    void limpa_troca();
    // Runs a list change; a full list is refused with a message.
    bool altera(const std::function<void()>& f);
};

} // namespace orv::office
