#pragma once
// frmOVERWRITE: the four-answer question asked before a restore replaces a
// file.  Closing the window counts as "Cancelar".
#include "kastrel.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kastrel {

class frmOVERWRITE : public QDialog {
    Q_OBJECT
public:
    explicit frmOVERWRITE(QWidget* parent = nullptr);
    // Shows the window modally; answers the button pressed.
    Prompter::Overwrite pergunta();

    QLabel* OverwriteBody;
    QPushButton* Command1; // "&Sim"
    QPushButton* Command2; // "&Não"
    QPushButton* Command3; // "Sim para &Todos"
    QPushButton* Command4; // "&Cancelar"

private:
    Prompter::Overwrite m_resposta = Prompter::OverwriteCancel;
};

} // namespace kastrel
