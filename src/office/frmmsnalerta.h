#pragma once
// frmmsnalerta: "Alerta de Mensagem", the small window the main window's
// poll shows when a new unread message arrives: the count of unread
// messages, a button that closes it and one that opens the messenger. The
// poll is off while it is open.
#include "platform/ui/form.h"

class QLabel;
class QToolButton;

namespace orv::office {

class frmmsnalerta : public ui::Form {
    Q_OBJECT
public:
    frmmsnalerta();

    QLabel* Label1;                    // "Chegou mensagem!!!"
    QLabel* lmsnnaolidas;
    QToolButton* FlatToolButton1;      // closes the alert
    QToolButton* FlatToolButton2;      // opens the messenger

    void Form_Load() override;
    void Form_Unload() override;
    void FlatToolButton1_Click();
    void FlatToolButton2_Click();
};

} // namespace orv::office
