/*
 * Builds and runs the small dialog that moves money in or out of the user's cash register.
 * FrmMovimentoCaixa holds all the behaviour, and a derived window only supplies its texts and the
 * kind of movement. Confirming reads the amount, refuses zero, calls movimenta_caixa and closes
 * the window on success or when the register turns out to be closed. The cash-in window and its
 * menu command are registered at the end.
 */
#include "finance/frminclusaocaixa.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <exception>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "finance/fechamentos_janelas.h"
#include "platform/ui/basico.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"

namespace orv::finance {

FrmMovimentoCaixa::FrmMovimentoCaixa(const QString& nome, const QString& legenda, MovimentoCaixa movimento,
                                     const QString& palavra, const QString& dica)
    : ui::Form(nome), m_movimento(movimento), m_palavra(palavra) {
    setCaption(legenda);
    txtValor = cria_valor_caixa(this);
    TXTOBSERVACAO = new ui::FlatTextBox(this);
    // The accented object name differs from the member's name, so a search by object name must use
    // this spelling.
    TXTOBSERVACAO->setObjectName(QStringLiteral("TXTOBSERVAÇÃO"));
    TXTOBSERVACAO->setMaxLength(250);
    txtusuario = ui::cria<ui::FlatTextBox>(this, "txtusuario");
    txtusuario->setMaxLength(250);
    Qtdeddd = ui::cria_rotulo(this, "Qtdeddd", QStringLiteral("Valor"));
    Label2 = ui::cria_rotulo(this, "Label2", QStringLiteral("Observação"));
    Label1 = ui::cria_rotulo(this, "Label1", QStringLiteral("Usuário"));
    asFlatCommand1 = ui::cria_botao(this, "asFlatCommand1", QStringLiteral("Confirmar"));
    asFlatCommand2 = ui::cria_botao(this, "asFlatCommand2", QStringLiteral("Sair"));

    auto* grade = new QGridLayout(this);
    grade->addWidget(Qtdeddd, 0, 0);
    grade->addWidget(txtValor, 0, 1);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(TXTOBSERVACAO, 1, 1);
    grade->addWidget(Label1, 2, 0);
    grade->addWidget(txtusuario, 2, 1);
    auto* botoes = botoes_confirma_sai(asFlatCommand1, dica, asFlatCommand2);
    grade->addLayout(botoes, 3, 0, 1, 2);
    setTabOrder(txtValor, TXTOBSERVACAO);

    liga_campo_caixa(this, txtValor, true);
    liga_campo_caixa(this, TXTOBSERVACAO, false);
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
}

void FrmMovimentoCaixa::Form_Load() {
    resize(ui::twips(4530), ui::twips(2715));
    core::aplica_cores(this);
    // Shown for information: the movement is recorded for g().usuario_atual, whatever this box
    // holds.
    txtusuario->setText(g().usuario_atual);
}

void FrmMovimentoCaixa::asFlatCommand1_Click() {
    const std::optional<double> lido = le_valor_caixa(txtValor);
    // No value means the text could not be taken as an amount; the window stays open and nothing
    // is written.
    if (!lido) return;
    const double valor = *lido;
    if (valor == 0) {
        ui::MsgBox(QStringLiteral("O valor deve ser informado."), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        ui::cursor_livre();
        return;
    }
    ui::cursor_ocupado();
    bool feito = false;
    try {
        // An answer of false means the register was not open. The menu condition looks at it
        // before the window opens, but it can be closed while the amount is being typed.
        feito = movimenta_caixa(g().conexao_aux, g().usuario_atual, m_movimento, valor);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        // Unlike the closed register, an error leaves the window open with the amount as typed, so
        // the user can confirm again.
        core::reporta_erro(e);
        return;
    }
    ui::cursor_livre();
    if (!feito) {
        // Closed meanwhile (another workstation): nothing was written.
        ui::MsgBox(QStringLiteral("O Caixa não está aberto."), ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        Unload();
        return;
    }
    // Repeats the amount as typed, not the parsed number: "50,00" on the cash-in window reads
    // "Inclusão de R$50,00 efetuado com sucesso."
    ui::MsgBox(m_palavra + QStringLiteral(" de R$") + txtValor->text() + QStringLiteral(" efetuado com sucesso."),
               ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    Unload();
}

void FrmMovimentoCaixa::asFlatCommand2_Click() {
    Unload();
}

frminclusaocaixa::frminclusaocaixa()
    : FrmMovimentoCaixa(QStringLiteral("frminclusaocaixa"), QStringLiteral("Inclusão de Caixa"),
                        MovimentoCaixa::Inclusao, QStringLiteral("Inclusão"), QStringLiteral("Confirmar a Inclusão no Caixa.")) {}

ORV_REGISTER_FORM(frminclusaocaixa);
// The condition is tied to the menu command, not to the window: code that opens the form directly
// does not pass through it.
ORV_REGISTER_COMMAND(inclusao_caixa, "mninclusao", {.condicao = [] { return confere_caixa_usuario(true); }});

} // namespace orv::finance
