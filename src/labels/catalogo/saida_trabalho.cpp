#include "labels/catalogo/saida_trabalho.h"

#include "labels/regras/etiquetas_trabalho.h"

namespace orv::labels {

void setSaidaTrabalho(SaidaTrabalho* saida) {
    if (!saida) {
        setSaidaDoTrabalho({});
        return;
    }
    setSaidaDoTrabalho([saida](rotulix::_cReport& trabalho, QWidget* dono, bool preview) {
        saida->Show(trabalho, dono, preview);
    });
}

} // namespace orv::labels
