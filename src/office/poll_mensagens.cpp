#include "office/poll_mensagens.h"
#include <QMetaObject>
#include "core/estado.h"
#include "platform/ui/form.h"

namespace orv::office {

void liga_poll_mensagens(bool ligado) {
    ui::Form* principal = ui::Forms::find(QStringLiteral("MDIForm1"));
    if (principal && principal->metaObject()->indexOfMethod("define_alerta_mensagens(bool)") >= 0)
        QMetaObject::invokeMethod(principal, "define_alerta_mensagens", Qt::DirectConnection, Q_ARG(bool, ligado));
}

void religa_poll_mensagens() {
    if (g().alerta_mensagens != QStringLiteral("Não")) liga_poll_mensagens(true);
}

} // namespace orv::office
