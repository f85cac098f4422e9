#include "core/estado.h"

#include "platform/ui/tema.h"

namespace orv {

static Sessao* s_sessao = nullptr;

Sessao& sessao() {
    if (!s_sessao) s_sessao = new Sessao();
    return *s_sessao;
}

void resetEstado() {
    delete s_sessao;
    s_sessao = new Sessao();
    ui::setTema(ui::Theme{});
}

} // namespace orv
