#include "core/erros.h"

#include <QDebug>

#include "core/estado.h"
#include "core/procedimentos.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

void reporta_erro(const std::exception& e, const QString& origem, int linha) {
    // The data layer logs an engine error with its SQL text when it words it
    // for the user; every other error is logged here.
    const auto* d = dynamic_cast<const db::Error*>(&e);
    if (!d || !d->fromEngine())
        qWarning().noquote() << QStringLiteral("Orvalta: erro%1: %2")
                                    .arg(origem.isEmpty() ? QString() : QStringLiteral(" em ") + origem,
                                         QString::fromUtf8(e.what()));
    const QString texto = db::userMessage(e);
    if (origem.isEmpty()) {
        ui::MsgBox(texto, ui::vbOKOnly | ui::vbCritical, g().titulo_sistema);
        return;
    }
    mostra_erro(d ? d->code() : 0, linha, texto, origem);
}

} // namespace orv::core
