#pragma once
// The login window: its load sets up the session (folders, connection
// text, title, today's date, colours), opens the shared connections and
// fills the user list; "Entrar" checks the user's password and opens the
// main window; "Sair" closes the connections and ends the program.
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace orv::core {

class frmsenha : public ui::Form {
    Q_OBJECT
public:
    frmsenha();

    void Form_Load() override;

    // Event handlers.
    void asFlatCommand1_Click();    // "Entrar"
    void asFlatCommand2_Click();    // "Sair"
    void asImageCommand1_Click();   // "Versão": show the version panel
    void asImageCommand2_Click();   // "Fechar": hide it
    void Timer1_Timer();            // the pictures' animation
    void cha_MouseMove();           // pointer over one of the pictures
    void Form_MouseMove();          // pointer over the bare window

    ui::FlatCombo* CMBUSUARIO;
    QLineEdit* txtsenha;
    ui::FlatButton* asFlatCommand1;
    ui::FlatButton* asFlatCommand2;
    ui::FlatButton* asImageCommand1;
    ui::FlatFrame* asFlatFrame1;
    ui::FlatButton* asImageCommand2;
    QLabel* Label4;
    QLabel* l1;
    QLabel* l2;
    QLabel* cha[5];                 // cha1 .. cha5
    QTimer* Timer1;

    double anima = 0;               // the animation counter

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

} // namespace orv::core
