#include "finance/fechamentos_janelas.h"

#include <QWidget>
#include <exception>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "finance/regras/fechamentos.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::finance {

bool confere_caixa_usuario(bool quer_aberto) {
    bool aberto = false;
    try {
        aberto = caixa_aberto(g().conexao, g().usuario_atual);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return false;
    }
    if (aberto == quer_aberto) return true;
    ui::MsgBox(quer_aberto ? QStringLiteral("O Caixa não está aberto.") : QStringLiteral("O Caixa já está aberto."),
               ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
    ui::cursor_livre();
    return false;
}

void liga_campo_caixa(QWidget* janela, QWidget* campo, bool numerico) {
    auto* ev = ui::Eventos::de(campo);
    const QString num = numerico ? QStringLiteral("Sim") : QString();
    QObject::connect(ev, &ui::Eventos::GotFocus, campo, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, campo, [campo, num] { core::campotext(campo, QString(), num); });
    QObject::connect(ev, &ui::Eventos::KeyPress, campo, [janela](int& k) {
        if (k == 13) ui::envia_tab(janela);
    });
}

void liga_dica(QWidget* botao, const QString& dica) {
    QObject::connect(ui::Eventos::de(botao), &ui::Eventos::MouseMove, botao,
                     [dica] { core::mostra_painel_status(dica); });
}

double valor_do_campo(const QString& texto, bool* ok) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        if (ok) *ok = true;
        return 0;
    }
    return ui::parseNumeroBr(t, ok);
}

} // namespace orv::finance
