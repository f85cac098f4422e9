#include "fiscal/retorno_ecf.h"

#include "platform/fiscal/ecf.h"
#include "platform/ui/dialogs.h"

namespace orv::fiscal {

bool analisa_retorno_ecf(int codigo, const QString& rotulo, const QString& retorno, const QString& titulo) {
    const AvisoEcf aviso = avalia_retorno_ecf(codigo, rotulo, retorno, impressora());
    if (!aviso.texto.isEmpty()) ui::MsgBox(aviso.texto, ui::vbOKOnly | aviso.icone, titulo);
    return aviso.ok;
}

} // namespace orv::fiscal
