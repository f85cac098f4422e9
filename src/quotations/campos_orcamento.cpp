/*
 * Attaches focus, leave and Enter handlers to a field through its ui::Eventos object, delegating
 * colours and number handling to core::campotext. Each call adds new connections, so wiring a
 * field twice would run its handlers twice.
 */
#include "quotations/campos_orcamento.h"

#include <QPointer>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::quotations::campos {

void liga(QWidget* janela, QWidget* campo, Entrada entrada, Saida saida, bool enter_avanca) {
    auto* ev = ui::Eventos::de(campo);
    // The field is also the connection's context, so Qt drops the handler when the field is
    // destroyed and the captured pointer is not used afterwards.
    if (entrada == Entrada::Foco)
        QObject::connect(ev, &ui::Eventos::GotFocus, campo,
                         [campo] { core::campotext(campo, QStringLiteral("SIM"), {}); });
    switch (saida) {
    case Saida::Nada:
        break;
    case Saida::Texto:
        QObject::connect(ev, &ui::Eventos::LostFocus, campo, [campo] { core::campotext(campo, {}, {}); });
        break;
    case Saida::Numero:
        QObject::connect(ev, &ui::Eventos::LostFocus, campo,
                         [campo] { core::campotext(campo, {}, QStringLiteral("Sim")); });
        break;
    case Saida::FaixaNumerica:
        QObject::connect(ev, &ui::Eventos::LostFocus, campo, [campo] {
            // Normal colours return before the check, so they are restored even when the message
            // appears. Empty text is accepted.
            core::campotext(campo, {}, {});
            const QString t = ui::textoDe(campo);
            if (t.isEmpty() || texto::numeroValido(t)) return;
            ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, g().titulo_sistema);
            ui::defineTexto(campo, QString());
        });
        break;
    }
    if (enter_avanca) {
        // The window is not the connection's context, so the QPointer guards against its
        // destruction.
        QPointer<QWidget> j(janela);
        QObject::connect(ev, &ui::Eventos::KeyPress, campo, [j](int& k) {
            if (k == 13 && j) ui::envia_tab(j);
        });
    }
}

} // namespace orv::quotations::campos
