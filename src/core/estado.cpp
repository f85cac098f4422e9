/*
 * Keeps one heap-allocated session, created on first use; resetEstado replaces the object, so a
 * reference taken from sessao() must not be held across it.
 */
#include "core/estado.h"

#include "core/regras/usuarios.h"
#include "platform/ui/tema.h"

namespace orv {

static Sessao* s_sessao = nullptr;

Sessao& sessao() {
    if (!s_sessao) s_sessao = new Sessao();
    return *s_sessao;
}

QString usuario_tabelas() {
    Sessao& s = sessao();
    return core::dono_tabelas_trabalho(s.conexao, s.usuario_atual);
}

void resetEstado() {
    delete s_sessao;
    s_sessao = new Sessao();
    ui::setTema(ui::Theme{});
}

} // namespace orv
