#pragma once
// The splash window: the program's first window. Its progress bar fills in
// 22 ticks of a 100 ms timer; then, or at once on a click or a key, it opens
// the login window and closes itself.
#include "platform/ui/form.h"

class QLabel;
class QProgressBar;
class QTimer;
class QFrame;

namespace orv::core {

class frmsplesch : public ui::Form {
    Q_OBJECT
public:
    frmsplesch();

    void Form_Load() override;

    // Event handlers.
    void Timer1_Timer();
    void Form_Click();      // also a key press: skip ahead

    QTimer* Timer1;
    QProgressBar* ProgressBar1;
    QFrame* FlatBorderControl1;
    QLabel* lblSite;
    QLabel* lblContato;
    QLabel* lblTelefones;
    QLabel* lblAviso;

    double passo = 0;        // the step counter

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void abre_login();
};

} // namespace orv::core
