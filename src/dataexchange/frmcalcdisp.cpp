/*
 * Builds a small window with a confirm and a close button, and runs the stock recalculation
 * directly inside the confirm handler. The handler raises m_rodando before the run and lowers it
 * on the success path and in the exception handler, and the unload query answers from that flag.
 * Progress comes back through a callback that writes the bar.
 */
#include "dataexchange/frmcalcdisp.h"
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include "core/erros.h"
#include "core/estado.h"
#include "dataexchange/regras/transferencia_disponivel.h"
#include "dataexchange/transferencia_janela.h"
#include "platform/db/connection.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::dataexchange {

ORV_REGISTER_FORM(frmcalcdisp);

frmcalcdisp::frmcalcdisp() : ui::Form(QStringLiteral("frmcalcdisp")) {
    setCaption(QStringLiteral("Recalcular saldo disponível"));
    resize(480, 200);
    auto* coluna = coluna_transferencia(this);
    Label1 = rotulo_transferencia(this, coluna, "Label1", QStringLiteral("Recalcular saldo disponível dos produtos."));
    Label2 = rotulo_transferencia(
        this, coluna, "Label2",
        QStringLiteral("Não executar nenhuma tarefa com o sistema até o fim da operação de recalculo do saldo."));
    Label2->setWordWrap(true);
    ProgressBar1 = barra_transferencia(this, coluna);
    asFlatCommand1 = new ui::FlatButton(QStringLiteral("Confirmar"), this);
    asFlatCommand1->setObjectName(QStringLiteral("asFlatCommand1"));
    asFlatCommand1->setStatusTip(QStringLiteral("Confirmar."));
    asFlatCommand2 = new ui::FlatButton(QStringLiteral("Sair"), this);
    asFlatCommand2->setObjectName(QStringLiteral("asFlatCommand2"));
    asFlatCommand2->setStatusTip(QStringLiteral("Sair."));
    botoes_transferencia(coluna, {asFlatCommand1, asFlatCommand2});
    connect(asFlatCommand1, &QPushButton::clicked, this, &frmcalcdisp::asFlatCommand1_Click);
    connect(asFlatCommand2, &QPushButton::clicked, this, &frmcalcdisp::asFlatCommand2_Click);
}

bool frmcalcdisp::Form_QueryUnload() { return !m_rodando; }

void frmcalcdisp::asFlatCommand2_Click() { Unload(); }

void frmcalcdisp::asFlatCommand1_Click() {
    // Disabled for the length of the run, so a second click cannot start another one.
    asFlatCommand1->setEnabled(false);
    ProgressBar1->setValue(0);
    ui::cursor_ocupado();
    m_rodando = true;
    try {
        // The cast drops the fraction, so 41.9 shows as 41.
        recalcula_disponivel(g().conexao, [this](double v) {
            ProgressBar1->setValue(static_cast<int>(v));
            // Paints within the call, without waiting for control to return to the event loop.
            ProgressBar1->repaint();
        });
    } catch (const std::exception& err) {
        // The flag, cursor and button are restored before the error is reported, so the window
        // stays open in a usable state and the run can be started again.
        m_rodando = false;
        ui::cursor_livre();
        asFlatCommand1->setEnabled(true);
        core::reporta_erro(err);
        return;
    }
    // Lowered before Unload(), because Form_QueryUnload answers false while it is set.
    m_rodando = false;
    ProgressBar1->setValue(100);
    ui::cursor_livre();
    ui::MsgBox(QStringLiteral("Opereção realizada com sucesso. É recomendado reininciar o sistema."),
               ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
    asFlatCommand1->setEnabled(true);
    Unload();
}

} // namespace orv::dataexchange
