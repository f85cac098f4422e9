/*
 * Opens a user's cash register under a number reserved in advance. Form_Load reserves the number
 * and shows it with the date, time and user; confirming reads the float and stores the opening
 * through abre_caixa. The member m_numero tracks who owns the number: above zero it is still the
 * window's to give back, and zero means nothing is held. Form_Unload relies on that, so a path
 * that stores the opening must clear it before the window unloads. The fiscal steps follow the
 * storing and cannot undo it.
 */
#include "finance/frmabertura.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QVBoxLayout>
#include <exception>

#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "finance/fechamentos_janelas.h"
#include "finance/regras/fechamentos.h"
#include "fiscal/comandos_fiscais.h"
#include "platform/fiscal/arquivo_configuracao.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "settings/regras/preferencias.h"

namespace orv::finance {

FRMABERTURA::FRMABERTURA() : ui::Form(QStringLiteral("FRMABERTURA")) {
    setCaption(QStringLiteral("Abrir Caixa Balcao"));
    Frame1 = ui::cria<ui::FlatFrame>(this, "Frame1");
    txtabertura = ui::cria<ui::FlatTextBox>(Frame1, "txtabertura");
    txtabertura->setText(QStringLiteral("0"));
    txtdata = ui::cria<ui::MaskEdBox>(Frame1, "txtdata", QStringLiteral("##/##/####"));
    txthora = ui::cria<ui::FlatTextBox>(Frame1, "txthora");
    txtusuario = ui::cria<ui::FlatTextBox>(Frame1, "txtusuario");
    ui::LinhasDeCampos quadro(Frame1);
    quadro.linha(QStringLiteral("Abertura"), txtabertura);
    quadro.linha(QStringLiteral("Data"), txtdata);
    quadro.linha(QStringLiteral("Hora"), txthora);
    quadro.linha(QStringLiteral("Usuario"), txtusuario);
    // Disabling the frame disables the boxes inside it, so the user cannot change the number,
    // date, time or user that asFlatCommand1_Click later reads back from them.
    Frame1->setEnabled(false);

    txtValor = cria_valor_caixa(this);
    asFlatCommand1 = ui::cria_botao(this, "asFlatCommand1", QStringLiteral("Confirmar"));
    asFlatCommand1->setToolTip(QStringLiteral("Confirmar"));
    asFlatCommand2 = ui::cria_botao(this, "asFlatCommand2", QStringLiteral("Sair"));
    asFlatCommand2->setToolTip(QStringLiteral("Sair"));

    auto* valor = new QHBoxLayout;
    valor->addWidget(new QLabel(QStringLiteral("Valor Inicial"), this));
    valor->addWidget(txtValor);
    auto* botoes = botoes_confirma_sai(asFlatCommand1, QStringLiteral("Confirmar Abertura do Caixa."), asFlatCommand2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(valor);
    layout->addLayout(botoes);

    liga_campo_caixa(this, txtValor, true);
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
}

void FRMABERTURA::Form_Load() {
    resize(ui::twips(4860), ui::twips(3915));
    core::aplica_cores(this);
    ui::cursor_ocupado();
    txtdata->setText(g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    txthora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    txtusuario->setText(g().usuario_atual);
    try {
        m_numero = settings::reserva_numero(g().conexao, settings::Contador::Abertura);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        // The failed reservation never assigned m_numero, so it is still 0 and Form_Unload has no
        // number to return.
        Unload();
        return;
    }
    txtabertura->setText(QString::number(m_numero));
    ui::cursor_livre();
}

void FRMABERTURA::Form_Activate() {
    // The focus moves only when the box can take it, and not when de_volta answers true.
    if (!de_volta() && txtValor->isEnabled() && txtValor->isVisible()) txtValor->setFocus();
}

void FRMABERTURA::asFlatCommand1_Click() {
    const QString pergunta = QStringLiteral("Confirmar a abertura de número ") + txtabertura->text() +
                             QStringLiteral(" do caixa, para o usuário ") + txtusuario->text() + QStringLiteral("?");
    // Anything but "Yes" leaves the window open with its number still reserved, so the user can
    // correct the float and confirm again.
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, g().titulo_sistema) != ui::vbYes) return;
    const std::optional<double> lido = le_valor_caixa(txtValor);
    // An amount that could not be read ends the attempt before anything is stored.
    if (!lido) return;
    const double valor = *lido;
    NovaAbertura a;
    a.numero = txtabertura->text().trimmed().toLongLong();
    a.data = texto::le_data(txtdata->Text());
    if (!a.data.isValid()) a.data = g().data_hoje;
    // A text that does not fit the pattern is replaced by the current time: "14:05:30" is kept,
    // while "14:05" lacks the seconds and is not.
    a.hora = QTime::fromString(txthora->text(), QStringLiteral("HH:mm:ss")).isValid()
                 ? txthora->text()
                 : QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    a.usuario = txtusuario->text();
    a.valor = valor;
    ui::cursor_ocupado();
    bool aberto = false;
    bool bematech = false;
    try {
        aberto = abre_caixa(g().conexao, a);
        // The printer preference is read only after a stored opening; a refused one has no fiscal
        // steps to prepare.
        if (aberto) bematech = settings::le_preferencias(g().conexao).bematech;
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        return;
    }
    if (!aberto) {
        // Opened meanwhile on another workstation: the number goes back.
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("O Caixa já está aberto."), ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
        // m_numero is still set at this point, so the unload this leads to is what returns the
        // number.
        asFlatCommand2_Click();
        return;
    }
    // This has to come before Unload, or Form_Unload would try to return a number that a stored
    // opening now uses.
    m_numero = 0;   // stored: the number is the opening's now
    if (bematech) preparacao_fiscal();
    ui::cursor_livre();
    Unload();
}

// The printer library's settings file and the fiscal folders of the day,
// then an X reading; the opening is stored whatever they report.
void FRMABERTURA::preparacao_fiscal() {
    try {
        fiscal::prepara_configuracao_fiscal(g().caminho_app, g().caminho_dados, QDate::currentDate());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
        // Without its settings file and folders the X reading is not attempted; the caller goes on
        // and closes the window.
        return;
    }
    ui::aguarda(10);
    // The list is searched by type rather than by position, and the break keeps a second entry of
    // that type from printing another reading.
    for (const fiscal::ComandoFiscal& c : fiscal::comandos_fiscais())
        if (c.tipo == fiscal::TipoFiscal::LeituraX) {
            fiscal::executa_fiscal(c);
            break;
        }
    ui::aguarda(10);
}

void FRMABERTURA::asFlatCommand2_Click() {
    Unload();
}

// However the window goes without storing the opening, the number it
// reserved goes back (only while the counter still equals it).
void FRMABERTURA::Form_Unload() {
    // The member is cleared before the call, so a second unload finds 0 and the number cannot be
    // returned twice, even if the first attempt fails.
    const qint64 numero = m_numero;
    m_numero = 0;
    if (numero <= 0) return;
    try {
        settings::devolve_numero(g().conexao, settings::Contador::Abertura, numero);
    } catch (const std::exception& e) {
        core::reporta_erro(e);
    }
}

ORV_REGISTER_FORM(FRMABERTURA);
// The condition passes false here, while the closing's command passes true to the same check.
ORV_REGISTER_COMMAND(abertura_caixa, "mnabertura", {.condicao = [] { return confere_caixa_usuario(false); }});

} // namespace orv::finance
