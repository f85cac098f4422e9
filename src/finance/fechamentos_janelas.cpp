/*
 * Checks that the user's cash register is in the state a command needs, and prepares and reads the
 * fields and buttons of the cash windows. The connection, the user and the message title come from
 * the session g(). An amount goes from the field through valor_do_campo to the Brazilian number
 * parser, and le_valor_caixa turns a failure there into a message. Refusals are shown here, so a
 * caller has only to stop on false or nullopt.
 */
#include "finance/fechamentos_janelas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>
#include <exception>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "finance/regras/fechamentos.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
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
    // One comparison serves both kinds of command: opening passes false and goes on only when the
    // register is closed, while the others pass true. The cursor is not touched on this path.
    if (aberto == quer_aberto) return true;
    ui::MsgBox(quer_aberto ? QStringLiteral("O Caixa não está aberto.") : QStringLiteral("O Caixa já está aberto."),
               ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
    ui::cursor_livre();
    return false;
}

// The connections end with `campo`, but the Enter handler holds `janela` as a plain pointer, so
// the window must live at least as long as the field.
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
        // Empty or blank text never reaches the parser and counts as a valid 0. `ok` may be null
        // on this path.
        if (ok) *ok = true;
        return 0;
    }
    return texto::parseNumeroBr(t, ok);
}

ui::FlatTextBox* cria_valor_caixa(QWidget* janela) {
    auto* campo = ui::cria<ui::FlatTextBox>(janela, "txtValor");
    campo->setText(QStringLiteral("0,00"));
    campo->setAlignment(Qt::AlignRight);
    return campo;
}

std::optional<double> le_valor_caixa(QLineEdit* campo) {
    bool ok = false;
    const double valor = valor_do_campo(campo->text(), &ok);
    // A valid 0, including an empty field, is returned as a value; a caller that needs an amount
    // above zero must test for it.
    if (ok) return valor;
    ui::MsgBox(QStringLiteral("O campo deve ser numérico"), ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
    campo->setFocus();
    return std::nullopt;
}

QHBoxLayout* botoes_confirma_sai(QPushButton* confirma, const QString& dica, QPushButton* sai) {
    // The row is created without a parent, so the caller must add it to a layout or widget, which
    // then owns it. The stretch in front pushes both buttons to the right.
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirma);
    botoes->addWidget(sai);
    liga_dica(confirma, dica);
    liga_dica(sai, QStringLiteral("Voltar."));
    return botoes;
}

} // namespace orv::finance
