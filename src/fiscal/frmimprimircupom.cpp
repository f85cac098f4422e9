/*
 * Turns one counter sale into a run of fiscal printer commands, started from a window that asks
 * for the buyer's CPF or CNPJ. abre shows the form modally and takes its answer from the respondeu
 * signal, which define_cupom_aberto emits. The print handler first parses the sale's three
 * amounts, then opens the coupon, sells the lines and closes in a fixed order: start with the
 * discount, payment, end with the closing text. The item helpers above it turn row fields into the
 * texts the printer receives.
 */
#include "fiscal/frmimprimircupom.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "core/cores_tela.h"
#include "fiscal/comandos_ecf.h"
#include "fiscal/retorno_ecf.h"
#include "platform/fiscal/ecf.h"
#include "platform/texto/formato.h"
#include "platform/ui/aberturas.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"

namespace orv::fiscal {

namespace {

// Compared with the key code that ui::Eventos::KeyDown passes, which is not the value of
// Qt::Key_F8.
constexpr int kTeclaF8 = 119;

// A row field as a positive amount formatted "####0.000" (0 when null).
QString valor_cupom(const QVariant& v) {
    bool ok = !v.isNull();
    double d = 0;
    // Either conversion clears ok when it fails, and the field is then sent as zero; only the
    // three sale amounts stop the run when they are no number.
    if (v.typeId() == QMetaType::QString) d = texto::parseNumeroBr(v.toString(), &ok);
    else if (ok) d = v.toDouble(&ok);
    // The sign is dropped, so a quantity stored as -2 is sold as 2.
    return texto::formata(ok ? std::fabs(d) : 0.0, QStringLiteral("####0.000"));
}

// Serves both the product code and the description, so both are cut to 13 characters: "CAFE
// TORRADO 500G" is sent as "CAFE TORRADO ".
QString texto_cupom(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().left(13);
}

} // namespace

frmimprimircupom* frmimprimircupom::carrega(const CupomVenda& cupom) {
    return ui::Forms::load(new frmimprimircupom(cupom));
}

QString frmimprimircupom::abre(const CupomVenda& cupom) {
    // Leaving by "Sair" emits no answer; value_or supplies the "NAO" for that case.
    return ui::resposta_modal(carrega(cupom), &frmimprimircupom::respondeu).value_or(QStringLiteral("NAO"));
}

void frmimprimircupom::define_cupom_aberto(const QString& valor) {
    // Stored before the signal goes out, so a slot that calls cupom_aberto() already reads the new
    // value.
    m_cupom_aberto = valor;
    emit respondeu(valor);
}

frmimprimircupom::frmimprimircupom(const CupomVenda& cupom)
    : ui::Form(QStringLiteral("frmimprimircupom")), m_cupom(cupom) {
    setCaption(QStringLiteral("Imprimir Cupom Fiscal"));
    asFlatFrame1 = ui::cria<ui::FlatFrame>(this, "asFlatFrame1");
    Label1 = ui::cria_rotulo(asFlatFrame1, "Label1", QStringLiteral("Informe o CPF ou CNPJ"));
    txtCGC_CPF = ui::cria<ui::FlatTextBox>(asFlatFrame1, "txtCGC_CPF");
    asFlatCommand2 = ui::cria_botao(asFlatFrame1, "asFlatCommand2", QStringLiteral("Imprimir"));
    asFlatCommand9 = ui::cria_botao(asFlatFrame1, "asFlatCommand9", QStringLiteral("Sair"));
    asFlatCommand2->setToolTip(QStringLiteral("Imprimir o cupom fiscal"));
    asFlatCommand9->setToolTip(QStringLiteral("Sair sem imprimir"));

    auto* dentro = new QVBoxLayout(asFlatFrame1);
    dentro->addWidget(Label1);
    dentro->addWidget(txtCGC_CPF);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(asFlatCommand2);
    botoes->addWidget(asFlatCommand9);
    dentro->addLayout(botoes);
    auto* fora = new QVBoxLayout(this);
    fora->addWidget(asFlatFrame1);

    auto* ev = ui::Eventos::de(txtCGC_CPF);
    connect(ev, &ui::Eventos::GotFocus, this, [this] { core::campotext(txtCGC_CPF, QStringLiteral("Sim"), {}); });
    connect(ev, &ui::Eventos::LostFocus, this, [this] { core::campotext(txtCGC_CPF, {}, {}); });
    // Enter only moves the focus to the print button; printing still takes a press on that button.
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) {
            k = 0;
            asFlatCommand2->setFocus();
        }
    });
    connect(ev, &ui::Eventos::KeyDown, this, [this](int& k, int) {
        if (k != kTeclaF8) return;
        k = 0;
        // The answer is given before Unload, while the form is still there to emit it.
        define_cupom_aberto(QStringLiteral("NAO"));
        ui::cursor_livre();
        Unload();
    });
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
    connect(asFlatCommand9, &QPushButton::clicked, this, [this] { asFlatCommand9_Click(); });
}

void frmimprimircupom::Form_Activate() {
    if (!de_volta() && txtCGC_CPF->isEnabled() && txtCGC_CPF->isVisible()) txtCGC_CPF->setFocus();
}

void frmimprimircupom::asFlatCommand9_Click() { Unload(); }

void frmimprimircupom::asFlatCommand2_Click() {
    const CupomVenda& p = m_cupom;
    const QString titulo = QStringLiteral("Emissão de Cupom Fiscal");
    // With no sale behind it the button does nothing and the window stays open.
    if (!p.venda) return;
    VendaCupom& venda = *p.venda;
    ui::cursor_ocupado();
    // The item loop processes events, so an enabled button could start a second coupon inside the
    // first.
    asFlatCommand2->setEnabled(false);

    // The amounts are read before anything is sent: a text that is no
    // number leaves no coupon half printed.
    struct Valor {
        QString texto;
        double numero = 0;
    } valores[3] = {{venda.desconto_cupom()}, {venda.subtotal_cupom()}, {venda.pago_cupom()}};
    for (Valor& v : valores) {
        bool ok = false;
        v.numero = texto::parseNumeroBr(v.texto, &ok);
        if (!ok) {
            // The window stays open for another try, so the cursor and the button have to be
            // restored before the message.
            ui::cursor_livre();
            asFlatCommand2->setEnabled(true);
            ui::MsgBox(QStringLiteral("O valor \"%1\" não é um número: o cupom não foi emitido.").arg(v.texto),
                       ui::vbOKOnly | ui::vbExclamation, titulo);
            return;
        }
    }
    // The indexes follow the initialiser of valores: discount, subtotal, paid.
    const double desconto = valores[0].numero, subtotal = valores[1].numero, pago = valores[2].numero;

    ImpressoraFiscal& imp = impressora();
    const int aberto = imp.AbreCupom(txtCGC_CPF->text());
    // Recorded before the return check, which may hold the run at a message box until the operator
    // answers it.
    if (comando_aceito(aberto, imp)) define_cupom_aberto(QStringLiteral("SIM"));
    analisa_retorno_ecf(aberto, {}, {}, titulo);

    for (const LinhaCupom& l : venda.linhas_cupom()) {
        const QString unitario = valor_cupom(l.preco);
        const QString quantidade = valor_cupom(l.qtde);
        for (int i = 0; i < 3; ++i) ui::processa_eventos();
        // The sale's discount is not spread over the items; it goes whole to
        // ecf_inicia_fechamento.
        ecf_vende_item(texto_cupom(l.produto), texto_cupom(l.descricao), quantidade, unitario,
                       QStringLiteral("00,00"));
        ui::aguarda(6);
    }

    // A discount above the subtotal is sent as zero: 15 on a subtotal of 10 gives "00,00", while
    // 10 on 10 is still sent.
    const QString texto_desconto =
        desconto > subtotal ? QStringLiteral("00,00") : texto::formata(desconto, QStringLiteral("####0.00"));
    ui::aguarda(4);
    ecf_inicia_fechamento(texto_desconto);
    ui::aguarda(6);

    const double liquido = subtotal - desconto;
    // The larger of the paid and the net amount is registered, as bare digits with the last two as
    // cents. With subtotal 50, discount 5 and 60 paid it is "6000"; with 40 paid the net 45 wins
    // and it is "4500".
    QString valor = texto::formata(pago > liquido ? pago : liquido, QStringLiteral("######0.00"));
    valor.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    ecf_forma_pagamento(venda.pago_em_dinheiro() ? QStringLiteral("Dinheiro") : p.forma_pagamento, valor);
    ui::aguarda(3);
    ecf_termina_fechamento(p.frase);

    ui::cursor_livre();
    asFlatCommand2->setEnabled(true);
    Unload();
    ui::processa_eventos();
}

ORV_REGISTER_FORM(frmimprimircupom);

} // namespace orv::fiscal
