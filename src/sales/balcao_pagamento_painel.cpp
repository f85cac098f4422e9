/*
 * Runs the payment form of the two counter screens: kind of payment, discount, amount paid and
 * change. The boxes themselves hold the amounts as text, and each step reads them from there and
 * writes its result back. Confirming, going back, printing and the installments are passed to the
 * window through the callbacks in l_. monta_itens() has to run before the user picks a kind, since
 * it connects the options that keep forma_ up to date; liga() and liga_botoes() wire the boxes and
 * the buttons.
 */
#include "sales/balcao_pagamento_painel.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QRadioButton>
#include <stdexcept>
#include "core/cores_tela.h"
#include "core/medidas_tela.h"
#include "finance/regras/fechamentos.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "sales/balcao_pagamento.h"
#include "sales/regras/fechamento_balcao.h"
#include "ui_pagamento_balcao.h"

namespace orv::sales {

// The form opens on cash (optdinheiro is checked).
PainelPagamentoBalcao::PainelPagamentoBalcao(LigacaoPagamento l, Tela tela, QWidget* lugar, QWidget* vencimento)
    : QObject(l.janela), l_(std::move(l)), tela_(tela), f_(std::make_unique<Ui::PagamentoBalcao>()),
      forma_(FormaBalcao::Dinheiro) {
    // setupUi comes first because controles_da_forma() copies the control pointers out of f_, and
    // they are set by this call.
    f_->setupUi(lugar);
    // The entries stand in the order of kFormasCaixa, while forma_de() and monta_itens() find them
    // by finance::lugar_forma; the two orders must agree or a kind would get another kind's boxes.
    for (FormaBalcao f : finance::kFormasCaixa) formas_.push_back(controles_da_forma(f));
    // The due date box belongs to the window and is moved into this form: it leaves its old layout
    // before it joins the new one. It must have a parent widget when it is handed over.
    if (QLayout* onde = vencimento->parentWidget()->layout()) onde->removeWidget(vencimento);
    f_->lugarVencimento->addWidget(vencimento);
    vencimento_ = vencimento;
    // Amounts shown whole (core/medidas_tela); the totals are captions,
    // sized now.
    core::define_campo(f_->itxtdesconto, core::Campo::PercentualFino);
    for (QWidget* total : std::initializer_list<QWidget*>{f_->txtsubtotal, f_->txttotal, f_->txttroco})
        core::largura_para(total, core::Campo::Valor);
    if (tela_ == Tela::Detalhada) {
        // The detailed window's kinds have no frame caption, its debit card
        // is captioned "Cartão" and the paid box opens empty.
        f_->asFlatFrame9->setTitle(QString());
        f_->Label27->setText(QStringLiteral("Cartão"));
        f_->txtdescontoreal->setText(QStringLiteral("0,00"));
        // Set before liga() connects textChanged, so this empty text does not start the change
        // computation.
        f_->txtpago->setText(QString());
    }
}

// Written here and not in the class because deleting f_ needs the full Ui::PagamentoBalcao type,
// which ui_pagamento_balcao.h gives this file.
PainelPagamentoBalcao::~PainelPagamentoBalcao() = default;

namespace {

// isVisibleTo(window) asks whether the widget would show once its window does: it is true before
// the window itself is open, and false while a panel around the widget is hidden.
bool balcao_pode_focar(const QWidget* w) { return w->isEnabled() && w->isVisibleTo(w->window()); }

// A kind's menu item: its name, text and key (the card items' texts as the
// window writes them).
struct ItemFormaBalcao {
    // Plain pointers, so the caller's debit and credit texts need to last only until monta_itens()
    // has turned them into QString.
    const char *nome, *texto;
    Qt::Key tecla;
};

ItemFormaBalcao item_forma_balcao(FormaBalcao f, const char* debito, const char* credito) {
    switch (f) {
    case FormaBalcao::Dinheiro: return {"mndinheiro", "Dinheiro", Qt::Key_F1};
    case FormaBalcao::Cheque: return {"mncheque", "Cheque", Qt::Key_F2};
    case FormaBalcao::Boleto: return {"mnboleto", "Boleto", Qt::Key_F3};
    case FormaBalcao::CartaoDebito: return {"mncartaodebito", debito, Qt::Key_F4};
    case FormaBalcao::CartaoCredito: return {"mncartaocredito", credito, Qt::Key_F5};
    case FormaBalcao::Outros: return {"mnoutros", "Outros", Qt::Key_F6};
    }
    // Reached by a value outside the six kinds; a new kind needs a case here and in
    // controles_da_forma().
    throw std::invalid_argument("forma de pagamento desconhecida");
}

} // namespace

// The order is option, menu item, label, box and card box; the menu item is null until
// monta_itens() adds it. For the two cards the same combo is both the box to show and the source
// of the card's name. The cheque has a box but no card box, so cartao() stays empty for it.
PainelPagamentoBalcao::Forma PainelPagamentoBalcao::controles_da_forma(FormaBalcao f) const {
    switch (f) {
    case FormaBalcao::Dinheiro: return {f_->optdinheiro, nullptr, nullptr, nullptr, nullptr};
    case FormaBalcao::Cheque: return {f_->optcheque, nullptr, f_->Ldocumento, f_->txtncheque, nullptr};
    case FormaBalcao::Boleto: return {f_->optboleto, nullptr, nullptr, nullptr, nullptr};
    case FormaBalcao::CartaoDebito: return {f_->optcartao, nullptr, f_->Label27, f_->cmbcartao, f_->cmbcartao};
    case FormaBalcao::CartaoCredito:
        return {f_->Option1, nullptr, f_->Label31, f_->cmb_cartao_credito, f_->cmb_cartao_credito};
    case FormaBalcao::Outros: return {f_->optoutros, nullptr, nullptr, nullptr, nullptr};
    }
    throw std::invalid_argument("forma de pagamento desconhecida");
}

const PainelPagamentoBalcao::Forma& PainelPagamentoBalcao::forma_de(FormaBalcao f) const {
    return formas_.at(finance::lugar_forma(f));
}

// The kinds' items, in the kinds' order: each with its menu name, text and
// key; choosing an option remembers its kind and shows its boxes.
void PainelPagamentoBalcao::monta_itens(QMenu* menu, const char* debito, const char* credito) {
    for (FormaBalcao forma : finance::kFormasCaixa) {
        const ItemFormaBalcao i = item_forma_balcao(forma, debito, credito);
        // A reference, so that the new menu item is stored in formas_ itself.
        Forma& f = formas_.at(finance::lugar_forma(forma));
        f.item = menu->addAction(QString::fromUtf8(i.texto));
        f.item->setObjectName(QString::fromUtf8(i.nome));
        f.item->setShortcut(i.tecla);
        // The menu goes through the window's callback and not straight to escolhe(), so the window
        // can act on the choice first.
        connect(f.item, &QAction::triggered, this, [this, forma] { l_.escolhe_forma(forma); });
        // toggled fires for the option switched off as well as for the one switched on, and also
        // when code checks it. Going from cheque to boleto gives one call with true and one with
        // false; taking the true one leaves forma_ at boleto in either order.
        connect(f.opcao, &QRadioButton::toggled, this, [this, forma](bool marcada) {
            if (marcada) forma_ = forma;
        });
        // clicked does not fire for setChecked, so code that checks an option has to call
        // mostra_campos() itself, as escolhe() and abre() do.
        connect(f.opcao, &QRadioButton::clicked, this, [this] { mostra_campos(); });
    }
}

void PainelPagamentoBalcao::liga() {
    // textChanged also answers to setText, so the change follows when code writes the paid amount.
    // The two discounts are worked out on leaving their box, not while a figure is half typed.
    connect(f_->txtpago, &QLineEdit::textChanged, this, [this] { troco_do_pago(); });
    connect(ui::Eventos::de(f_->itxtdesconto), &ui::Eventos::LostFocus, this, [this] { desconto_por_percentual(); });
    connect(ui::Eventos::de(f_->txtdescontoreal), &ui::Eventos::LostFocus, this, [this] { desconto_por_valor(); });
    if (tela_ == Tela::Detalhada) liga_detalhada();
    else liga_expressa();
}

void PainelPagamentoBalcao::liga_detalhada() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    for (QWidget* w : std::initializer_list<QWidget*>{f_->itxtdesconto, f_->txtdescontoreal, f_->txtncheque, f_->txtpago})
        l_.ao_entrar(w, false), l_.enter_avanca(w);
    l_.ao_sair(f_->txtncheque, false);
    // Leaving the paid box rewrites it with two decimals, and that new text runs the change again
    // through textChanged.
    connect(ev(f_->txtpago), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(f_->txtpago, QString(), QStringLiteral("Sim"));
        f_->txtpago->setText(texto::formata(texto::parseNumeroBr(f_->txtpago->text()), QStringLiteral("#####0.00")));
    });
    // Enter in a card box moves on, and confirms when the box holds a card.
    for (ui::FlatCombo* cb : {f_->cmbcartao, f_->cmb_cartao_credito}) {
        l_.ao_entrar(cb, false);
        l_.ao_sair(cb, false);
        connect(ev(cb), &ui::Eventos::KeyPress, this, [this, cb](int& k) {
            if (k != 13) return;
            k = 0;
            ui::envia_tab(l_.janela);
            // The combo must still be on show and hold a text; with an empty one, Enter does no
            // more than move on.
            if (cb->isVisibleTo(cb->window()) && !cb->text().isEmpty()) l_.confirmar();
        });
    }
}

void PainelPagamentoBalcao::liga_expressa() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    for (ui::FlatTextBox* t : {f_->txtdescontoreal, f_->txtpago}) l_.ao_entrar(t, true);
    // The cheque number is kept as typed ("000123"), as on the detailed
    // window: it is no amount.
    l_.ao_entrar(f_->txtncheque, false);
    l_.ao_sair(f_->txtncheque, false);
    l_.ao_sair(f_->txtpago, true);
    l_.enter_avanca(f_->txtdescontoreal);
    l_.enter_avanca(f_->txtncheque);
    ui::FlatButton* confirmar = f_->asFlatCommand6;
    connect(ev(f_->txtpago), &ui::Eventos::KeyPress, this, [confirmar](int& k) {
        // Enter is taken over only when the confirm button can receive the focus; otherwise k
        // keeps its 13 and the key goes on unchanged.
        if (k == 13 && balcao_pode_focar(confirmar)) {
            k = 0;
            confirmar->setFocus();
        }
    });
    for (QWidget* w : std::initializer_list<QWidget*>{f_->itxtdesconto, f_->cmbcartao, f_->cmb_cartao_credito}) {
        l_.ao_entrar(w, false);
        // The percentage box is skipped because desconto_por_percentual() already runs campotext
        // on it when it is left.
        if (w != f_->itxtdesconto) l_.ao_sair(w, false);
    }
    l_.enter_avanca(f_->itxtdesconto);
    l_.enter_avanca(f_->cmb_cartao_credito);
    // Enter in the debit card moves on and then to "Confirmar".
    connect(ev(f_->cmbcartao), &ui::Eventos::KeyPress, this, [this, confirmar](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(l_.janela);
        // The focus is set after the tab step and goes to the button whenever it is enabled and
        // shown.
        if (balcao_pode_focar(confirmar)) confirmar->setFocus();
    });
}

// On both screens "Confirmar" follows "Pago": the amount handed over, Enter,
// Enter closes the sale; the installments ("Gerar Prestações") come after.
void PainelPagamentoBalcao::ordem_tab(QWidget* antes) const {
    const auto& p = *f_;
    const std::vector<QWidget*> detalhada{
        p.itxtdesconto, p.txtdescontoreal, p.optdinheiro, p.optcheque, p.optboleto, p.optcartao, p.Option1,
        p.optoutros, p.txtncheque, p.cmbcartao, p.cmb_cartao_credito, vencimento_, p.txtpago, p.asFlatCommand6,
        p.asFlatCommand5, p.asFlatCommand7, p.asFlatCommand8};
    const std::vector<QWidget*> expressa{
        p.optdinheiro, p.optcheque, p.optboleto, p.optcartao, p.Option1, p.optoutros, p.txtncheque, p.cmbcartao,
        p.cmb_cartao_credito, vencimento_, p.txtpago, p.itxtdesconto, p.txtdescontoreal, p.asFlatCommand6,
        p.asFlatCommand8, p.asFlatCommand5, p.asFlatCommand7};
    // The chain is hung behind `antes`, the window's last stop before this panel. The lists differ
    // mainly in the discount boxes: the detailed screen starts with them, the express one has them
    // after the paid amount.
    QWidget* anterior = antes;
    for (QWidget* w : tela_ == Tela::Detalhada ? detalhada : expressa) {
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

// ====================================================================== the face

FormaBalcao PainelPagamentoBalcao::forma() const { return forma_; }

// Empty for a kind without a card box, even if a card is still written in one of the hidden
// combos.
QString PainelPagamentoBalcao::cartao() const {
    const ui::FlatCombo* c = forma_de(forma_).cartao;
    return c ? c->text() : QString();
}

// False for a cheque with its number filled in: its box is on show, but cartao() is empty for that
// kind.
bool PainelPagamentoBalcao::cartao_escolhido() const {
    const QWidget* campo = forma_de(forma_).campo;
    return campo && campo->isVisibleTo(campo->window()) && !cartao().isEmpty();
}

QString PainelPagamentoBalcao::pago() const { return f_->txtpago->text(); }
QString PainelPagamentoBalcao::total() const { return f_->txttotal->text(); }
QString PainelPagamentoBalcao::subtotal() const { return f_->txtsubtotal->text(); }
QString PainelPagamentoBalcao::troco() const { return f_->txttroco->text(); }
QString PainelPagamentoBalcao::desconto() const { return f_->txtdescontoreal->text(); }
QString PainelPagamentoBalcao::percentual() const { return f_->itxtdesconto->text(); }
QString PainelPagamentoBalcao::cheque() const { return f_->txtncheque->text(); }

PagamentoRecibo PainelPagamentoBalcao::recibo() const {
    using texto::parseNumeroBr;
    // Matched by position: total, discount, paid, change. The figures are read back from the
    // boxes, so the receipt carries what the screen shows.
    return {parseNumeroBr(total()), parseNumeroBr(desconto()), parseNumeroBr(pago()), parseNumeroBr(troco())};
}

// ====================================================================== steps

void PainelPagamentoBalcao::mostra_campos() {
    QWidget* foco = nullptr;
    // Goes through all kinds and not just the chosen one, because the boxes of the kind chosen
    // before have to be hidden.
    for (const Forma& t : formas_) {
        const bool escolhida = t.opcao->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(t.rotulo), t.campo})
            if (w) w->setVisible(escolhida);
        if (escolhida && t.campo) foco = t.campo;
    }
    // Left until after the loop: hiding a box that has the focus makes Qt move the focus on, which
    // could undo an earlier setFocus.
    if (foco && balcao_pode_focar(foco)) foco->setFocus();
}

void PainelPagamentoBalcao::escolhe(FormaBalcao f) {
    // Checking the option fires toggled, which updates forma_, but not clicked; that is why the
    // boxes are refreshed by hand on the next line.
    forma_de(f).opcao->setChecked(true);
    mostra_campos();
    // A kind with no box of its own: the keyboard in "Pago" (when the panel
    // shows), its text selected, so that the amount typed next replaces it.
    if (!forma_de(f).campo) foca_pago();
}

// Answers whether a percentage was there before it was set to zero. The discount in money and the
// total are not worked out again here; that is left to the caller.
bool PainelPagamentoBalcao::tira_percentual() {
    const bool tinha = texto::parseNumeroBr(f_->itxtdesconto->text()) != 0;
    f_->itxtdesconto->setText(QStringLiteral("0,0000"));
    return tinha;
}

void PainelPagamentoBalcao::abre(const QString& subtotal) {
    f_->optdinheiro->setChecked(true);
    f_->txtdescontoreal->setText(QStringLiteral("0,00"));
    f_->txtsubtotal->setText(subtotal);
    // The total is written before the paid amount, because a new text in txtpago at once computes
    // the change against txttotal. The change box is written last, so it opens at 0,00 whatever
    // that computation gave.
    f_->txttotal->setText(subtotal);
    f_->txtpago->setText(QStringLiteral("0,00"));
    f_->txttroco->setText(QStringLiteral("0,00"));
    mostra_campos();
}

// Does nothing while the box is disabled or its panel hidden, so escolhe() can call it at any
// time.
void PainelPagamentoBalcao::foca_pago() {
    if (!balcao_pode_focar(f_->txtpago)) return;
    f_->txtpago->selectAll();
    f_->txtpago->setFocus();
}

// Clears the discount and paid boxes alone; the subtotal and the total keep their text until they
// are written again, for instance by abre().
void PainelPagamentoBalcao::zera() {
    f_->itxtdesconto->setText(QStringLiteral("0,0000"));
    f_->txtdescontoreal->setText(QStringLiteral("0,000"));
    f_->txtpago->setText(QStringLiteral("0,00"));
}

void PainelPagamentoBalcao::limpa_fechamento() {
    zera();
    // The express screen keeps its cards here and empties them in prepara() instead.
    if (tela_ == Tela::Expressa) return;
    f_->cmb_cartao_credito->setText(QString());
    f_->cmbcartao->setText(QString());
}

void PainelPagamentoBalcao::prepara(const QString& origem) {
    if (tela_ == Tela::Expressa)
        for (ui::FlatCombo* cb : {f_->cmbcartao, f_->cmb_cartao_credito}) {
            // carrega_cartoes_balcao() puts back the text it finds in a box, so without this the
            // card of the sale before would survive the reload. The detailed screen does not need
            // it after limpa_fechamento(), which has emptied both boxes.
            cb->clear();
            cb->setText(QString());
        }
    carrega_cartoes_balcao(f_->cmbcartao, f_->cmb_cartao_credito, origem);
    // Brings back buttons that earlier steps may have left off, such as the print button after
    // habilita_impressao(false).
    for (ui::FlatButton* b : {f_->asFlatCommand6, f_->asFlatCommand8, f_->asFlatCommand5, f_->asFlatCommand7})
        b->setEnabled(true);
}

void PainelPagamentoBalcao::troco_do_pago() {
    if (!texto::numeroValido(f_->txtpago->text())) {
        // This setText calls the same method again through textChanged, now with a valid text;
        // that inner call writes the change, so the outer one just returns.
        f_->txtpago->setText(QStringLiteral("0,00"));   // the change runs again
        return;
    }
    f_->txttroco->setText(troco_balcao(f_->txtpago->text(), f_->txttotal->text()));
}

void PainelPagamentoBalcao::desconto_por_percentual() {
    const DescontoBalcao d = desconto_por_percentual_balcao(f_->txtsubtotal->text(), f_->itxtdesconto->text());
    f_->txtdescontoreal->setText(d.valor);
    f_->txttotal->setText(d.total);
    // Called once the new discount and total are in their boxes, so the window finds the new
    // figures there. The change below is then taken from the total box as it stands after the
    // callback.
    l_.recalcula();
    core::campotext(f_->itxtdesconto, QString(), QString());
    f_->txttroco->setText(troco_balcao(f_->txtpago->text(), f_->txttotal->text()));
    f_->itxtdesconto->setText(d.percentual);
}

void PainelPagamentoBalcao::desconto_por_valor() {
    ui::FlatTextBox* valor = f_->txtdescontoreal;
    // The detailed screen runs campotext before reading the value; the express branch below
    // computes first and runs it last.
    if (tela_ == Tela::Detalhada) {
        core::campotext(valor, QString(), QString());
        const DescontoBalcao d = desconto_por_valor_balcao(f_->txtsubtotal->text(), valor->text());
        f_->itxtdesconto->setText(d.percentual);
        f_->txttotal->setText(d.total);
        valor->setText(d.valor);
        return;
    }
    // The express window: a discount that is no number counts as 0 here;
    // the field's own leave behaviour then answers it.
    const double s = texto::parseNumeroBr(f_->txtsubtotal->text());
    const double d = texto::parseNumeroBr(valor->text());
    // With a subtotal of 200 and a discount of 10, this gives 10 * 100 / 200 = 5 percent, and the
    // next line a total of 190. A subtotal of 0 is replaced by 1 in the divisor, so there is no
    // division by zero.
    f_->itxtdesconto->setText(texto::formata(d * 100 / (s != 0 ? s : 1), QStringLiteral("######0.0000")));
    f_->txttotal->setText(texto::formata(s - d, QStringLiteral("######0.00")));
    if (texto::numeroValido(valor->text())) valor->setText(texto::formata(d, QStringLiteral("######0.00")));
    core::campotext(valor, QString(), QStringLiteral("Sim"));
}

void PainelPagamentoBalcao::mostra_desconto(bool permitido) { f_->asFlatFrame1->setVisible(permitido); }

bool PainelPagamentoBalcao::gera_prestacoes(const PrestacaoBalcao& p) {
    return gera_prestacoes_botao_balcao(f_->asFlatCommand5, p);
}

// The guard cannot be copied and is built directly in the caller's variable. The caller must keep
// it in a named variable for the whole click; if the result is dropped, its destructor clears the
// mark at once.
FechamentoEmCursoBalcao PainelPagamentoBalcao::fechamento(MarcasBalcao& marcas) {
    return FechamentoEmCursoBalcao(marcas, f_->asFlatCommand6);
}

void PainelPagamentoBalcao::habilita_impressao(bool habilitado) { f_->asFlatCommand8->setEnabled(habilitado); }

// The four buttons answer through the window, each with its hint.
void PainelPagamentoBalcao::liga_botoes() {
    // The table holds references to the callbacks of l_ and lives only for this call.
    const struct {
        ui::FlatButton* botao;
        const std::function<void()>& clique;
        const char* dica;
    } botoes[] = {{f_->asFlatCommand5, l_.prestacoes, "Gerar contas."},
                  {f_->asFlatCommand6, l_.confirmar, "Confirmar."},
                  {f_->asFlatCommand7, l_.voltar, "Voltar."},
                  {f_->asFlatCommand8, l_.imprimir, "Imprimir."}};
    for (const auto& b : botoes) {
        // The callback is copied into the connection, so the four callbacks must be set before
        // this method runs: one assigned to l_ later is not seen, and calling an empty
        // std::function throws.
        connect(b.botao, &QPushButton::clicked, this, [clique = b.clique] { clique(); });
        dica_balcao(b.botao, QString::fromUtf8(b.dica));
    }
}

void dica_balcao(QWidget* botao, const QString& dica) {
    botao->setToolTip(dica);
    // Without mouse tracking Qt reports moves only while a mouse button is held down, and the
    // status hint would not appear on plain hovering.
    botao->setMouseTracking(true);
    // The button is also the context of the connection, which therefore ends with it; the hint
    // text is captured by value because the parameter is gone by then.
    QObject::connect(ui::Eventos::de(botao), &ui::Eventos::MouseMove, botao, [dica] { core::mostra_painel_status(dica); });
}

} // namespace orv::sales
