#pragma once
// The NF-e splash: a progress bar filled by a 70 ms timer; after 22 ticks it
// shows the NF-e management window modally and closes when that window has
// closed. A click on the splash or a key pressed while it is active opens the
// NF-e window at once, not modally, and closes the splash.
#include "platform/ui/form.h"

class QProgressBar;
class QTimer;

namespace orv::fiscal {

class frmSplashnfe : public ui::Form {
    Q_OBJECT
public:
    frmSplashnfe();
    void Form_Load() override;

    QProgressBar* ProgressBar1;
    QTimer* Timer1;
    int contador = 0;

    void Timer1_Timer();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void abre_ja();
};

} // namespace orv::fiscal
