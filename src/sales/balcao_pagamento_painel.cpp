#include "sales/balcao_pagamento_painel.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QRadioButton>
#include "core/cores_tela.h"
#include "core/medidas_tela.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "sales/balcao_pagamento.h"
#include "sales/janela_balcao.h"
#include "sales/regras/fechamento_balcao.h"
#include "ui_pagamento_balcao.h"

namespace orv::sales {

PainelPagamentoBalcao::PainelPagamentoBalcao(JanelaBalcao& janela, Tela tela, QWidget* lugar, QWidget* vencimento)
    : QObject(&janela), janela_(janela), tela_(tela), f_(std::make_unique<Ui::PagamentoBalcao>()) {
    f_->setupUi(lugar);
    if (QLayout* l = vencimento->parentWidget()->layout()) l->removeWidget(vencimento);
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
        f_->txtpago->setText(QString());
    }
}

PainelPagamentoBalcao::~PainelPagamentoBalcao() = default;

// The kinds' table: each kind with its option, its menu item and key, and
// the box its option shows.
void PainelPagamentoBalcao::monta_itens(QMenu* menu, const char* debito, const char* credito) {
    const struct {
        FormaBalcao forma;
        QRadioButton* opcao;
        const char *nome, *texto;
        Qt::Key tecla;
        QLabel* rotulo;
        QWidget* campo;
        ui::FlatCombo* cartao;
    } formas[] = {
        {FormaBalcao::Dinheiro, f_->optdinheiro, "mndinheiro", "Dinheiro", Qt::Key_F1, nullptr, nullptr, nullptr},
        {FormaBalcao::Cheque, f_->optcheque, "mncheque", "Cheque", Qt::Key_F2, f_->Ldocumento, f_->txtncheque, nullptr},
        {FormaBalcao::Boleto, f_->optboleto, "mnboleto", "Boleto", Qt::Key_F3, nullptr, nullptr, nullptr},
        {FormaBalcao::CartaoDebito, f_->optcartao, "mncartaodebito", debito, Qt::Key_F4, f_->Label27, f_->cmbcartao,
         f_->cmbcartao},
        {FormaBalcao::CartaoCredito, f_->Option1, "mncartaocredito", credito, Qt::Key_F5, f_->Label31,
         f_->cmb_cartao_credito, f_->cmb_cartao_credito},
        {FormaBalcao::Outros, f_->optoutros, "mnoutros", "Outros", Qt::Key_F6, nullptr, nullptr, nullptr}};
    formas_.clear();
    for (const auto& f : formas) {
        QAction* item = menu->addAction(QString::fromUtf8(f.texto));
        item->setObjectName(QString::fromUtf8(f.nome));
        item->setShortcut(f.tecla);
        connect(item, &QAction::triggered, this, [this, forma = f.forma] { janela_.escolhe_forma(forma); });
        connect(f.opcao, &QRadioButton::clicked, this, [this] { mostra_campos(); });
        formas_.push_back({f.forma, f.opcao, item, f.rotulo, f.campo, f.cartao});
    }
}

const PainelPagamentoBalcao::Forma& PainelPagamentoBalcao::forma_de(FormaBalcao f) const {
    for (const Forma& t : formas_)
        if (t.forma == f) return t;
    return formas_.front();
}

void PainelPagamentoBalcao::liga() {
    connect(f_->txtpago, &QLineEdit::textChanged, this, [this] { troco_do_pago(); });
    connect(ui::Eventos::de(f_->itxtdesconto), &ui::Eventos::LostFocus, this, [this] { desconto_por_percentual(); });
    connect(ui::Eventos::de(f_->txtdescontoreal), &ui::Eventos::LostFocus, this, [this] { desconto_por_valor(); });
    if (tela_ == Tela::Detalhada) liga_detalhada();
    else liga_expressa();
}

void PainelPagamentoBalcao::liga_detalhada() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    for (QWidget* w : std::initializer_list<QWidget*>{f_->itxtdesconto, f_->txtdescontoreal, f_->txtncheque, f_->txtpago})
        janela_.ao_entrar(w), janela_.enter_avanca(w);
    janela_.ao_sair(f_->txtncheque);
    connect(ev(f_->txtpago), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(f_->txtpago, QString(), QStringLiteral("Sim"));
        f_->txtpago->setText(texto::formata(JanelaBalcao::numero(f_->txtpago->text()), QStringLiteral("#####0.00")));
    });
    // Enter in a card box moves on, and confirms when the box holds a card.
    for (ui::FlatCombo* cb : {f_->cmbcartao, f_->cmb_cartao_credito}) {
        janela_.ao_entrar(cb);
        janela_.ao_sair(cb);
        connect(ev(cb), &ui::Eventos::KeyPress, this, [this, cb](int& k) {
            if (k != 13) return;
            k = 0;
            ui::envia_tab(&janela_);
            if (cb->isVisibleTo(cb->window()) && !cb->text().isEmpty()) janela_.asFlatCommand6_Click();
        });
    }
}

void PainelPagamentoBalcao::liga_expressa() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    for (ui::FlatTextBox* t : {f_->txtdescontoreal, f_->txtncheque, f_->txtpago}) janela_.ao_entrar(t, true);
    janela_.ao_sair(f_->txtncheque, true);
    janela_.ao_sair(f_->txtpago, true);
    janela_.enter_avanca(f_->txtdescontoreal);
    janela_.enter_avanca(f_->txtncheque);
    ui::FlatButton* confirmar = f_->asFlatCommand6;
    connect(ev(f_->txtpago), &ui::Eventos::KeyPress, this, [confirmar](int& k) {
        if (k == 13 && JanelaBalcao::visivel_habilitado(confirmar)) {
            k = 0;
            confirmar->setFocus();
        }
    });
    for (QWidget* w : std::initializer_list<QWidget*>{f_->itxtdesconto, f_->cmbcartao, f_->cmb_cartao_credito}) {
        janela_.ao_entrar(w);
        if (w != f_->itxtdesconto) janela_.ao_sair(w);
    }
    janela_.enter_avanca(f_->itxtdesconto);
    janela_.enter_avanca(f_->cmb_cartao_credito);
    // Enter in the debit card moves on and then to "Confirmar".
    connect(ev(f_->cmbcartao), &ui::Eventos::KeyPress, this, [this, confirmar](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(&janela_);
        if (JanelaBalcao::visivel_habilitado(confirmar)) confirmar->setFocus();
    });
}

void PainelPagamentoBalcao::ordem_tab(QWidget* antes) const {
    const auto& p = *f_;
    const std::vector<QWidget*> detalhada{
        p.itxtdesconto, p.txtdescontoreal, p.optdinheiro, p.optcheque, p.optboleto, p.optcartao, p.Option1,
        p.optoutros, p.txtncheque, p.cmbcartao, p.cmb_cartao_credito, vencimento_, p.txtpago, p.asFlatCommand5,
        p.asFlatCommand6, p.asFlatCommand7, p.asFlatCommand8};
    const std::vector<QWidget*> expressa{
        p.optdinheiro, p.optcheque, p.optboleto, p.optcartao, p.Option1, p.optoutros, p.txtncheque, p.cmbcartao,
        p.cmb_cartao_credito, vencimento_, p.txtpago, p.itxtdesconto, p.txtdescontoreal, p.asFlatCommand6,
        p.asFlatCommand8, p.asFlatCommand5, p.asFlatCommand7};
    QWidget* anterior = antes;
    for (QWidget* w : tela_ == Tela::Detalhada ? detalhada : expressa) {
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

// ====================================================================== the face

FormaBalcao PainelPagamentoBalcao::forma() const {
    for (const Forma& t : formas_)
        if (t.opcao->isChecked()) return t.forma;
    return FormaBalcao::Dinheiro;
}

QString PainelPagamentoBalcao::cartao() const {
    const ui::FlatCombo* c = forma_de(forma()).cartao;
    return c ? c->text() : QString();
}

QString PainelPagamentoBalcao::pago() const { return f_->txtpago->text(); }
QString PainelPagamentoBalcao::total() const { return f_->txttotal->text(); }
QString PainelPagamentoBalcao::subtotal() const { return f_->txtsubtotal->text(); }
QString PainelPagamentoBalcao::troco() const { return f_->txttroco->text(); }
QString PainelPagamentoBalcao::desconto() const { return f_->txtdescontoreal->text(); }
QString PainelPagamentoBalcao::percentual() const { return f_->itxtdesconto->text(); }
QString PainelPagamentoBalcao::cheque() const { return f_->txtncheque->text(); }

PagamentoRecibo PainelPagamentoBalcao::recibo() const {
    return {JanelaBalcao::numero(total()), JanelaBalcao::numero(desconto()), JanelaBalcao::numero(pago()),
            JanelaBalcao::numero(troco())};
}

QRadioButton* PainelPagamentoBalcao::opcao(FormaBalcao f) const { return forma_de(f).opcao; }
QAction* PainelPagamentoBalcao::item(FormaBalcao f) const { return forma_de(f).item; }
QWidget* PainelPagamentoBalcao::campo(FormaBalcao f) const { return forma_de(f).campo; }
QLabel* PainelPagamentoBalcao::rotulo(FormaBalcao f) const { return forma_de(f).rotulo; }
ui::FlatCombo* PainelPagamentoBalcao::caixa_cartao(FormaBalcao f) const { return forma_de(f).cartao; }
ui::FlatTextBox* PainelPagamentoBalcao::caixa_cheque() const { return f_->txtncheque; }
ui::FlatTextBox* PainelPagamentoBalcao::caixa_pago() const { return f_->txtpago; }
ui::FlatTextBox* PainelPagamentoBalcao::caixa_percentual() const { return f_->itxtdesconto; }
ui::FlatTextBox* PainelPagamentoBalcao::caixa_desconto() const { return f_->txtdescontoreal; }
ui::FlatFrame* PainelPagamentoBalcao::quadro_desconto() const { return f_->asFlatFrame1; }

ui::FlatButton* PainelPagamentoBalcao::botao(Botao b) const {
    switch (b) {
    case Botao::Prestacoes: return f_->asFlatCommand5;
    case Botao::Confirmar: return f_->asFlatCommand6;
    case Botao::Voltar: return f_->asFlatCommand7;
    case Botao::Imprimir: return f_->asFlatCommand8;
    }
    return f_->asFlatCommand6;
}

// ====================================================================== steps

void PainelPagamentoBalcao::mostra_campos() {
    QWidget* foco = nullptr;
    for (const Forma& t : formas_) {
        const bool escolhida = t.opcao->isChecked();
        for (QWidget* w : {static_cast<QWidget*>(t.rotulo), t.campo})
            if (w) w->setVisible(escolhida);
        if (escolhida && t.campo) foco = t.campo;
    }
    if (foco && JanelaBalcao::visivel_habilitado(foco)) foco->setFocus();
}

void PainelPagamentoBalcao::escolhe(FormaBalcao f) {
    forma_de(f).opcao->setChecked(true);
    mostra_campos();
}

bool PainelPagamentoBalcao::tira_percentual() {
    const bool tinha = JanelaBalcao::numero(f_->itxtdesconto->text()) != 0;
    f_->itxtdesconto->setText(QStringLiteral("0,0000"));
    return tinha;
}

void PainelPagamentoBalcao::abre(const QString& subtotal) {
    f_->optdinheiro->setChecked(true);
    f_->txtdescontoreal->setText(QStringLiteral("0,00"));
    f_->txtsubtotal->setText(subtotal);
    f_->txttotal->setText(subtotal);
    f_->txtpago->setText(QStringLiteral("0,00"));
    f_->txttroco->setText(QStringLiteral("0,00"));
    mostra_campos();
}

void PainelPagamentoBalcao::foca_pago() {
    if (!JanelaBalcao::visivel_habilitado(f_->txtpago)) return;
    f_->txtpago->selectAll();
    f_->txtpago->setFocus();
}

void PainelPagamentoBalcao::zera() {
    f_->itxtdesconto->setText(QStringLiteral("0,0000"));
    f_->txtdescontoreal->setText(QStringLiteral("0,000"));
    f_->txtpago->setText(QStringLiteral("0,00"));
}

void PainelPagamentoBalcao::limpa_fechamento() {
    zera();
    if (tela_ == Tela::Expressa) return;
    f_->cmb_cartao_credito->setText(QString());
    f_->cmbcartao->setText(QString());
}

void PainelPagamentoBalcao::prepara(const QString& origem) {
    if (tela_ == Tela::Expressa)
        for (ui::FlatCombo* cb : {f_->cmbcartao, f_->cmb_cartao_credito}) {
            cb->clear();
            cb->setText(QString());
        }
    carrega_cartoes_balcao(f_->cmbcartao, f_->cmb_cartao_credito, origem);
    for (ui::FlatButton* b : {f_->asFlatCommand6, f_->asFlatCommand8, f_->asFlatCommand5, f_->asFlatCommand7})
        b->setEnabled(true);
}

void PainelPagamentoBalcao::troco_do_pago() {
    if (!texto::numeroValido(f_->txtpago->text())) {
        f_->txtpago->setText(QStringLiteral("0,00"));   // the change runs again
        return;
    }
    f_->txttroco->setText(troco_balcao(f_->txtpago->text(), f_->txttotal->text()));
}

void PainelPagamentoBalcao::desconto_por_percentual() {
    const DescontoBalcao d = desconto_por_percentual_balcao(f_->txtsubtotal->text(), f_->itxtdesconto->text());
    f_->txtdescontoreal->setText(d.valor);
    f_->txttotal->setText(d.total);
    janela_.calc_total();
    core::campotext(f_->itxtdesconto, QString(), QString());
    f_->txttroco->setText(troco_balcao(f_->txtpago->text(), f_->txttotal->text()));
    f_->itxtdesconto->setText(d.percentual);
}

void PainelPagamentoBalcao::desconto_por_valor() {
    ui::FlatTextBox* valor = f_->txtdescontoreal;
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
    const double s = JanelaBalcao::numero(f_->txtsubtotal->text());
    const double d = JanelaBalcao::numero(valor->text());
    f_->itxtdesconto->setText(texto::formata(d * 100 / (s != 0 ? s : 1), QStringLiteral("######0.0000")));
    f_->txttotal->setText(texto::formata(s - d, QStringLiteral("######0.00")));
    if (texto::numeroValido(valor->text())) valor->setText(texto::formata(d, QStringLiteral("######0.00")));
    core::campotext(valor, QString(), QStringLiteral("Sim"));
}

} // namespace orv::sales
