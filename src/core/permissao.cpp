#include "core/permissao.h"
#include <exception>
#include "core/estado.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

bool tem_permissao(const QString& chave) {
    bool tem = false;
    try {
        tem = tem_direito(g().conexao, g().usuario_atual, chave);
    } catch (const std::exception&) {
        // A right that cannot be read is not granted: the user is told so below.
        tem = false;
    }
    if (!tem)
        ui::MsgBox(QStringLiteral("Usuário sem permissão."), ui::vbOKOnly | ui::vbExclamation,
                   g().titulo_sistema);
    return tem;
}

} // namespace orv::core
