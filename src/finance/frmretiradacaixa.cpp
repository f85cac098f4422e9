/*
 * Supplies the texts and the MovimentoCaixa::Retirada kind that turn the shared cash dialog into
 * the withdrawal window, and registers it with its menu command and condition.
 */
#include "finance/frmretiradacaixa.h"

#include "finance/fechamentos_janelas.h"
#include "platform/ui/comandos_menu.h"

namespace orv::finance {

Frmretiradacaixa::Frmretiradacaixa()
    : FrmMovimentoCaixa(QStringLiteral("Frmretiradacaixa"), QStringLiteral("Retirada Caixa"), MovimentoCaixa::Retirada,
                        QStringLiteral("Retirada"), QStringLiteral("Confirmar a Retirada do Caixa.")) {}

ORV_REGISTER_FORM(Frmretiradacaixa);
ORV_REGISTER_COMMAND(retirada_caixa, "mnretirada", {.condicao = [] { return confere_caixa_usuario(true); }});

} // namespace orv::finance
