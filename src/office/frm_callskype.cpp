/*
 * Shows a small window that closes itself after its first activation. A wait that fails is told in
 * a message box, and the window then closes just the same.
 */
#include "office/frm_callskype.h"
#include "platform/ui/twips.h"
#include <QLabel>
#include <QPointer>
#include <exception>
#include "core/estado.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"

namespace orv::office {

Frm_callskype::Frm_callskype() : ui::Form(QStringLiteral("Frm_callskype")) {
    setCaption(QStringLiteral("Skype"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    resize(ui::twips(1425), ui::twips(810));
    Skype1 = new QLabel(QStringLiteral("Skype"), this);
    Skype1->setObjectName(QStringLiteral("Skype1"));
    Skype1->setAlignment(Qt::AlignCenter);
    Skype1->setGeometry(ui::twips(480), ui::twips(120), ui::twips(1200), ui::twips(480));
}

void Frm_callskype::Form_Activate() {
    // The wait handles window events, so activation can come again while it runs; the flag is
    // never reset, which keeps the close to one run.
    if (m_fechando) return;
    m_fechando = true;
    // The window may be destroyed during the wait or the message box.
    QPointer<Frm_callskype> self(this);
    try {
        ui::aguarda(15);
        ui::cursor_livre();
    } catch (const std::exception&) {
        // The call's own words stand for any failure of the wait.
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Chamada não realizada."), ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
    }
    if (self) Unload();
}

ORV_REGISTER_FORM(Frm_callskype);

} // namespace orv::office
