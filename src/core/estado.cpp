#include "core/estado.h"

namespace orv {

static Estado* s_estado = nullptr;

Estado& estado() {
    if (!s_estado) s_estado = new Estado();
    return *s_estado;
}

void resetEstado() {
    delete s_estado;
    s_estado = new Estado();
}

} // namespace orv
