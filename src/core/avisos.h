#pragma once
// Change notices: a window that changed shared data tells the windows that
// show it, without finding them by name. The editor calls avisa(); a list
// subscribes with ao_aviso() for as long as it lives.
#include <QString>
#include <functional>

class QObject;

namespace orv::core {

enum class Assunto {
    Orcamentos,   // quotations: `detalhe` is the number just confirmed, or empty
    AgendaMes,    // the agenda's shown month, events or colours changed
    AgendaEventos, // an event was added to the agenda's list of events
    Impressao,    // a print window opened (an open About box closes at its next activation)
};

void avisa(Assunto assunto, const QString& detalhe = {});

// Calls `f` with the notice's detail for every notice of `assunto`, until
// `dono` is destroyed.
void ao_aviso(QObject* dono, Assunto assunto, std::function<void(const QString&)> f);

} // namespace orv::core
