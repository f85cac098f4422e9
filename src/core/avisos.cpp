/*
 * Keeps one process-wide list of subscriptions and delivers each notice synchronously, in
 * subscription order, to the live owners whose subject matches.
 */
#include "core/avisos.h"

#include <QObject>
#include <QPointer>
#include <vector>

namespace orv::core {

namespace {

struct Inscricao {
    QPointer<QObject> dono;
    Assunto assunto;
    std::function<void(const QString&)> f;
};

std::vector<Inscricao>& inscricoes_avisos() {
    static std::vector<Inscricao> v;
    return v;
}

} // namespace

void avisa(Assunto assunto, const QString& detalhe) {
    auto& v = inscricoes_avisos();
    std::erase_if(v, [](const Inscricao& i) { return i.dono.isNull(); });
    // A copy: a subscriber may subscribe or close windows while it runs.
    const std::vector<Inscricao> agora = v;
    // The owner is tested again for each entry because an earlier subscriber in this round may
    // have destroyed it; one added meanwhile waits for the next notice.
    for (const Inscricao& i : agora)
        if (i.assunto == assunto && !i.dono.isNull()) i.f(detalhe);
}

void ao_aviso(QObject* dono, Assunto assunto, std::function<void(const QString&)> f) {
    inscricoes_avisos().push_back({dono, assunto, std::move(f)});
}

} // namespace orv::core
