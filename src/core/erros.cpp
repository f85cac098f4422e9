#include "core/erros.h"

#include <QDebug>

#include "core/estado.h"
#include "core/procedimentos.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

QString descricao_erro(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::Error*>(&e)) return db::userMessage(*d);
    return QString::fromUtf8(e.what());
}

void reporta_erro(const std::exception& e, const QString& origem, int linha) {
    qWarning().noquote() << QStringLiteral("Orvalta: erro%1: %2")
                                .arg(origem.isEmpty() ? QString() : QStringLiteral(" em ") + origem,
                                     QString::fromUtf8(e.what()));
    if (origem.isEmpty()) {
        ui::MsgBox(descricao_erro(e), ui::vbOKOnly | ui::vbCritical, g().titulo_sistema);
        return;
    }
    const auto* d = dynamic_cast<const db::Error*>(&e);
    mostra_erro(d ? d->code() : 0, linha, descricao_erro(e), origem);
}

} // namespace orv::core
