#pragma once
// Frm_callskype: the small "Skype" window the companies register shows
// modally from its Skype labels. It is handed nothing and places no call:
// when it becomes active it lets the window system work for a moment, sets
// the default pointer and closes itself.
#include "platform/ui/form.h"

class QLabel;

namespace orv::office {

class Frm_callskype : public ui::Form {
    Q_OBJECT
public:
    Frm_callskype();

    QLabel* Skype1;

    void Form_Activate() override;

private:
    bool m_fechando = false;
};

} // namespace orv::office
