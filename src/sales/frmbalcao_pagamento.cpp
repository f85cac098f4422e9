// The payment panel of the detailed counter-sale window frmbalcao: the
// payment kinds and cards, the discount and change, "Finalizar Venda",
// Confirm (the closing through sales/regras/fechamento_balcao), "Voltar",
// "Gerar Prestações", the receipt, "Ferchar Orçamento" and the window's menus.
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "finance/pedido_prestacao.h"
#include "fiscal/venda_cupom.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "sales/balcao_pagamento.h"
#include "sales/frmbalcao.h"
#include "sales/regras/fechamento_balcao.h"

namespace orv::sales {

namespace frmbalcao_pagamento_detalhe {

const QString kJanelaPagamentoBalcao = QStringLiteral("frmbalcao");

double numero_pagamento(const QString& t) {
    bool ok = false;
    const double v = ui::parseNumeroBr(t, &ok);
    return ok ? v : 0;
}
bool mostrado_habilitado(const QWidget* w) { return w->isEnabled() && w->isVisibleTo(w->window()); }
bool mostrado(const QWidget* w) { return w->isVisibleTo(w->window()); }

} // namespace frmbalcao_pagamento_detalhe

using namespace frmbalcao_pagamento_detalhe;

// ====================================================================== building

void frmbalcao::monta_pagamento(QWidget* pai) {
    asFlatFrame2 = ui::cria<ui::FlatFrame>(pai, "asFlatFrame2");
    auto* gp = new QGridLayout(asFlatFrame2);
    optdinheiro = ui::cria<QRadioButton>(asFlatFrame2, "optdinheiro", QStringLiteral("Dinheiro (F1)"));
    optcheque = ui::cria<QRadioButton>(asFlatFrame2, "optcheque", QStringLiteral("Cheque (F2)"));
    optboleto = ui::cria<QRadioButton>(asFlatFrame2, "optboleto", QStringLiteral("Boleto (F3)"));
    optcartao = ui::cria<QRadioButton>(asFlatFrame2, "optcartao", QStringLiteral("Cartão Débito (F4)"));
    Option1 = ui::cria<QRadioButton>(asFlatFrame2, "Option1", QStringLiteral("Cartão Crédito (F5)"));
    optoutros = ui::cria<QRadioButton>(asFlatFrame2, "optoutros", QStringLiteral("Outros (F6)"));
    int r = 0;
    for (QRadioButton* o : {optdinheiro, optcheque, optboleto, optcartao, Option1, optoutros}) {
        gp->addWidget(o, r++, 0);
        connect(o, &QRadioButton::clicked, this, [this] { mostra_campos_forma(); });
    }
    Ldocumento = ui::cria_rotulo(asFlatFrame2, "Ldocumento", QStringLiteral(".........."));
    txtncheque = ui::cria<ui::FlatTextBox>(asFlatFrame2, "txtncheque");
    Label27 = ui::cria_rotulo(asFlatFrame2, "Label27", QStringLiteral("Cartão"));
    cmbcartao = ui::cria<ui::FlatCombo>(asFlatFrame2, "cmbcartao");
    Label31 = ui::cria_rotulo(asFlatFrame2, "Label31", QStringLiteral("Cartão Crédito"));
    cmb_cartao_credito = ui::cria<ui::FlatCombo>(asFlatFrame2, "cmb_cartao_credito");
    gp->addWidget(Ldocumento, r, 0);
    gp->addWidget(txtncheque, r + 1, 0);
    gp->addWidget(Label27, r + 2, 0);
    gp->addWidget(cmbcartao, r + 3, 0);
    gp->addWidget(Label31, r + 4, 0);
    gp->addWidget(cmb_cartao_credito, r + 5, 0);
    for (QWidget* w : {static_cast<QWidget*>(Ldocumento), static_cast<QWidget*>(txtncheque),
                       static_cast<QWidget*>(Label27), static_cast<QWidget*>(cmbcartao),
                       static_cast<QWidget*>(Label31), static_cast<QWidget*>(cmb_cartao_credito)})
        w->hide();

    TXTDATAA = ui::cria<ui::FlatTextBox>(asFlatFrame2, "TXTDATAA");
    txtpago = ui::cria<ui::FlatTextBox>(asFlatFrame2, "txtpago");
    txtpago->setAlignment(Qt::AlignRight);
    txtsubtotal = ui::cria_rotulo(asFlatFrame2, "txtsubtotal", QStringLiteral("0,00"));
    txttotal = ui::cria_rotulo(asFlatFrame2, "txttotal", QStringLiteral("0,00"));
    txttroco = ui::cria_rotulo(asFlatFrame2, "txttroco", QStringLiteral("0,00"));
    const std::pair<const char*, QWidget*> campos[] = {{"Vencimento", TXTDATAA}, {"SubTotal", txtsubtotal},
                                                      {"Total", txttotal}, {"Pago", txtpago}, {"Troco", txttroco}};
    r = 0;
    for (const auto& [t, w] : campos) {
        gp->addWidget(new QLabel(QString::fromUtf8(t), asFlatFrame2), r, 1);
        gp->addWidget(w, r++, 2);
    }
    asFlatCommand5 = ui::cria_botao(asFlatFrame2, "asFlatCommand5", QStringLiteral("Gerar Prestações"));
    asFlatCommand6 = ui::cria_botao(asFlatFrame2, "asFlatCommand6", QStringLiteral("Confirmar"));
    asFlatCommand7 = ui::cria_botao(asFlatFrame2, "asFlatCommand7", QStringLiteral("Voltar"));
    asFlatCommand8 = ui::cria_botao(asFlatFrame2, "asFlatCommand8", QStringLiteral("Imprimir"));
    ui::FlatButton* const botoes[] = {asFlatCommand5, asFlatCommand6, asFlatCommand7, asFlatCommand8};
    int col = 0;
    for (ui::FlatButton* b : botoes) gp->addWidget(b, 7, col++);
    // The mouse over a button shows its hint in the main window's status bar.
    const std::pair<QWidget*, const char*> dicas[] = {{asFlatCommand5, "Gerar contas."}, {asFlatCommand6, "Confirmar."},
                                                     {asFlatCommand7, "Voltar."},       {asFlatCommand8, "Imprimir."},
                                                     {asImageCommand1, "Concluir Venda."}, {asImageCommand2, "Incluir Item."}};
    for (const auto& [b, dica] : dicas) {
        const QString texto = QString::fromUtf8(dica);
        b->setToolTip(texto);
        b->setMouseTracking(true);
        connect(ui::Eventos::de(b), &ui::Eventos::MouseMove, this, [texto] { core::mostra_painel_status(texto); });
    }
    asFlatFrame2->hide();

    connect(asFlatCommand5, &QPushButton::clicked, this, [this] { asFlatCommand5_Click(); });
    connect(asFlatCommand6, &QPushButton::clicked, this, [this] { asFlatCommand6_Click(); });
    connect(asFlatCommand7, &QPushButton::clicked, this, [this] { asFlatCommand7_Click(); });
    connect(asFlatCommand8, &QPushButton::clicked, this, [this] { asFlatCommand8_Click(); });

    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    auto enter_tab = [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    };
    for (QWidget* w : {static_cast<QWidget*>(itxtdesconto), static_cast<QWidget*>(txtdescontoreal),
                       static_cast<QWidget*>(txtncheque), static_cast<QWidget*>(txtpago),
                       static_cast<QWidget*>(TXTDATAA), static_cast<QWidget*>(cmbcartao),
                       static_cast<QWidget*>(cmb_cartao_credito)}) {
        connect(ev(w), &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("SIM"), QString()); });
        if (w != cmbcartao && w != cmb_cartao_credito) connect(ev(w), &ui::Eventos::KeyPress, this, enter_tab);
    }
    connect(ev(itxtdesconto), &ui::Eventos::LostFocus, this, [this] { itxtdesconto_LostFocus(); });
    connect(ev(txtdescontoreal), &ui::Eventos::LostFocus, this, [this] { txtdescontoreal_LostFocus(); });
    connect(ev(txtncheque), &ui::Eventos::LostFocus, this, [this] { core::campotext(txtncheque, QString(), QString()); });
    connect(ev(TXTDATAA), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(TXTDATAA, QString(), QString());
        core::valida_data(TXTDATAA);
    });
    connect(txtpago, &QLineEdit::textChanged, this, [this] { txtpago_Change(); });
    connect(ev(txtpago), &ui::Eventos::LostFocus, this, [this] {
        core::campotext(txtpago, QString(), QStringLiteral("Sim"));
        txtpago->setText(ui::formata(numero_pagamento(txtpago->text()), QStringLiteral("#####0.00")));
    });
    // Enter in a card box moves on, and confirms when the box holds a card.
    for (ui::FlatCombo* cb : {cmbcartao, cmb_cartao_credito}) {
        connect(ev(cb), &ui::Eventos::LostFocus, this, [cb] { core::campotext(cb, QString(), QString()); });
        connect(ev(cb), &ui::Eventos::KeyPress, this, [this, cb](int& k) {
            if (k != 13) return;
            k = 0;
            ui::envia_tab(this);
            if (mostrado(cb) && !cb->text().isEmpty()) asFlatCommand6_Click();
        });
    }
}

void frmbalcao::monta_menus() {
    menu = ui::cria<QMenuBar>(this, "menu");
    auto submenu = [this](const char* nome, const char* texto) {
        QMenu* m = menu->addMenu(QString::fromUtf8(texto));
        m->setObjectName(QString::fromUtf8(nome));
        return m;
    };
    auto item = [this](QMenu* m, const char* nome, const char* texto, const QKeySequence& tecla, auto acao) {
        QAction* a = m->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromUtf8(nome));
        a->setShortcut(tecla);
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    const QKeySequence nenhuma;
    auto painel = [this] { return !asFlatFrame2->isHidden(); };
    mnmenu = submenu("mnmenu", "Menu");
    mndinheiro = item(mnmenu, "mndinheiro", "Dinheiro", QKeySequence(Qt::Key_F1), [this] { escolhe_forma(FormaBalcao::Dinheiro); });
    mncheque = item(mnmenu, "mncheque", "Cheque", QKeySequence(Qt::Key_F2), [this] { escolhe_forma(FormaBalcao::Cheque); });
    mnboleto = item(mnmenu, "mnboleto", "Boleto", QKeySequence(Qt::Key_F3), [this] { escolhe_forma(FormaBalcao::Boleto); });
    mncartaodebito = item(mnmenu, "mncartaodebito", "Cartão débito", QKeySequence(Qt::Key_F4),
                          [this] { escolhe_forma(FormaBalcao::CartaoDebito); });
    mncartaocredito = item(mnmenu, "mncartaocredito", "Cartão crédito", QKeySequence(Qt::Key_F5),
                           [this] { escolhe_forma(FormaBalcao::CartaoCredito); });
    mnoutros = item(mnmenu, "mnoutros", "Outros", QKeySequence(Qt::Key_F6), [this] { escolhe_forma(FormaBalcao::Outros); });
    mnnovo = item(mnmenu, "mnnovo", "Próximo", QKeySequence(Qt::Key_F7), [this, painel] {
        if (!painel()) asImageCommand2->click();
    });
    auto confirmar_ou_concluir = [this, painel] {
        if (painel()) asFlatCommand6_Click();
        else asImageCommand1_Click();
    };
    mnconfirmar = item(mnmenu, "mnconfirmar", "Confirmar", QKeySequence(Qt::Key_F8), confirmar_ou_concluir);
    mnconcluir = item(mnmenu, "mnconcluir", "Concluir", QKeySequence(Qt::Key_F9), confirmar_ou_concluir);
    mnexcluir = item(mnmenu, "mnexcluir", "Excluir", nenhuma, [this] { Tlb2_ButtonClick(BtExcluirItem); });
    mnimprimir = item(mnmenu, "mnimprimir", "Imprimir", QKeySequence(Qt::CTRL | Qt::Key_F5), [this] { asFlatCommand8_Click(); });
    mncx1 = item(mnmenu, "mncx1", "Caixa1", QKeySequence(Qt::CTRL | Qt::Key_F6), [this] { Tlb2_ButtonClick(BtCaixa1); });
    mncx2 = item(mnmenu, "mncx2", "Caixa2", QKeySequence(Qt::CTRL | Qt::Key_F7), [this] { Tlb2_ButtonClick(BtCaixa2); });
    mncx3 = item(mnmenu, "mncx3", "Caixa3", QKeySequence(Qt::CTRL | Qt::Key_F8), [this] { Tlb2_ButtonClick(BtCaixa3); });
    mnmenu->addSeparator();
    // F12 is the payment panel's "Voltar" while the panel is shown.
    mnvoltar = item(mnmenu, "mnvoltar", "Voltar", QKeySequence(Qt::Key_F12), [this, painel] {
        if (painel()) asFlatCommand7_Click();
    });
    mnprocurar = submenu("mnprocurar", "Procurar");
    mnorcamento = item(mnprocurar, "mnorçamento", "Ferchar Orçamento", nenhuma, [this] { mnorcamento_Click(); });
    mnprosd = item(mnprocurar, "mnprosd", "Procurar Produto", QKeySequence(Qt::CTRL | Qt::Key_F4),
                   [this] { asFlatCommand1_Click(); });
    mncliente = item(mnprocurar, "mncliente", "Procurar Cliente", nenhuma, [this] { asFlatCommand4_Click(); });
    mnlayout = submenu("layout", "Layout");
    mnpadrao = item(mnlayout, "mnpadrao", "Padrão", nenhuma, [this] { Tlb2_ButtonClick(BtLayoutPadrao); });
    mnsalvar = item(mnlayout, "mnsalvar", "Salvar", nenhuma, [this] { Tlb2_ButtonClick(BtSalvarLayout); });
    mncarregar = item(mnlayout, "mncarregar", "Carregar", nenhuma, [this] { Tlb2_ButtonClick(BtCarregarLayout); });
}

// ====================================================================== payment kind

FormaBalcao frmbalcao::forma_selecionada() const {
    if (optcheque->isChecked()) return FormaBalcao::Cheque;
    if (optboleto->isChecked()) return FormaBalcao::Boleto;
    if (Option1->isChecked()) return FormaBalcao::CartaoCredito;
    if (optcartao->isChecked()) return FormaBalcao::CartaoDebito;
    if (optoutros->isChecked()) return FormaBalcao::Outros;
    return FormaBalcao::Dinheiro;
}

void frmbalcao::mostra_campos_forma() {
    // Hiding a box keeps what was typed in it.
    Ldocumento->hide();
    txtncheque->hide();
    cmbcartao->hide();
    Label27->hide();
    cmb_cartao_credito->hide();
    Label31->hide();
    QWidget* foco = nullptr;
    if (optcheque->isChecked()) {
        Ldocumento->setText(QStringLiteral("Nº Cheque"));
        Ldocumento->show();
        txtncheque->show();
        foco = txtncheque;
    } else if (optcartao->isChecked()) {
        cmbcartao->show();
        Label27->show();
        foco = cmbcartao;
    } else if (Option1->isChecked()) {
        cmb_cartao_credito->show();
        Label31->show();
        foco = cmb_cartao_credito;
    }
    if (foco && mostrado_habilitado(foco)) foco->setFocus();
}

void frmbalcao::escolhe_forma(FormaBalcao f) {
    QRadioButton* const opcoes[] = {optdinheiro, optcheque, optboleto, optcartao, Option1, optoutros};
    const FormaBalcao formas[] = {FormaBalcao::Dinheiro, FormaBalcao::Cheque, FormaBalcao::Boleto,
                                  FormaBalcao::CartaoDebito, FormaBalcao::CartaoCredito, FormaBalcao::Outros};
    for (int i = 0; i < 6; ++i)
        if (formas[i] == f) opcoes[i]->setChecked(true);
    mostra_campos_forma();
    if (asFlatFrame2->isHidden()) return;
    if (f == FormaBalcao::CartaoDebito && !(mostrado(cmbcartao) && !cmbcartao->text().isEmpty())) return;
    if (f == FormaBalcao::CartaoCredito && !(mostrado(cmb_cartao_credito) && !cmb_cartao_credito->text().isEmpty()))
        return;
    asFlatCommand6_Click();
}

// ====================================================================== discount and change

void frmbalcao::txtdescontoreal_LostFocus() {
    core::campotext(txtdescontoreal, QString(), QString());
    const DescontoBalcao d = desconto_por_valor_balcao(txtsubtotal->text(), txtdescontoreal->text());
    itxtdesconto->setText(d.percentual);
    txttotal->setText(d.total);
    txtdescontoreal->setText(d.valor);
}

void frmbalcao::itxtdesconto_LostFocus() { sai_desconto_percentual_balcao(*this); }

void frmbalcao::txtpago_Change() {
    if (!ui::numeroValido(txtpago->text())) {
        txtpago->setText(QStringLiteral("0,00"));   // runs this again
        return;
    }
    txttroco->setText(troco_balcao(txtpago->text(), txttotal->text()));
}

// ====================================================================== moving to payment and back

void frmbalcao::asImageCommand1_Click() {
    ui::cursor_ocupado();
    // The lists are filled anew; a card already chosen stays in its box.
    carrega_cartoes_balcao(cmbcartao, cmb_cartao_credito, kJanelaPagamentoBalcao);
    for (ui::FlatButton* b : {asFlatCommand6, asFlatCommand8, asFlatCommand5, asFlatCommand7}) b->setEnabled(true);
    asImageCommand1->setEnabled(false);
    Tlb2_ButtonClick(BtConfirmar);
    asImageCommand1->setEnabled(true);
    ui::cursor_livre();
}

void frmbalcao::asFlatCommand7_Click() { volta_do_pagamento_balcao(*this, *marcas_); }

// ====================================================================== closing

void frmbalcao::asFlatCommand6_Click() {
    // One Confirm at a time, whatever starts it (button, F-keys, card Enter,
    // "Ferchar Orçamento").
    const FechamentoEmCursoBalcao fechando(*marcas_, asFlatCommand6);
    if (!fechando.entrou()) return;
    const CupomBalcao cupom{this,
                            imprime_cupom != QLatin1String("Sem") && usa_impressora_fiscal == QLatin1String("Sim"),
                            frase_cupom};
    const std::optional<ResultadoFechamento> r =
        fecha_venda_janela_balcao(venda_da_janela_balcao(*this, *marcas_), *marcas_, cupom, kJanelaPagamentoBalcao);
    if (!r) {
        refresca();
        return;
    }
    limpa_item_balcao();
    refresca();
    limpa_venda_fechada_balcao(*this, r->proximo_numero);
    // This window empties the card boxes too.
    cmb_cartao_credito->setText(QString());
    cmbcartao->setText(QString());
    asFlatCommand7_Click();
    grava_cliente_caixa(QStringLiteral("Consumidor"));
    if (mostrado_habilitado(icmbproduto)) foco_produto();
}

void frmbalcao::mnorcamento_Click() {
    if (asFlatFrame2->isHidden()) return;
    asFlatCommand8_Click();
    imprime_cupom = QStringLiteral("Sem");
    ui::cursor_ocupado();
    asFlatCommand6_Click();
    ui::cursor_livre();
    imprime_cupom = QStringLiteral("Sim");
}

// ====================================================================== installments

void frmbalcao::asFlatCommand5_Click() { gera_prestacoes_janela_balcao(*this, *marcas_); }

// ====================================================================== receipt

void frmbalcao::asFlatCommand8_Click() {
    asFlatCommand8->setEnabled(false);
    const PagamentoRecibo p{numero_pagamento(txttotal->text()), numero_pagamento(txtdescontoreal->text()),
                            numero_pagamento(txtpago->text()), numero_pagamento(txttroco->text())};
    // Without a layout, or while another run is in progress, the button
    // stays off until the sale moves to payment again.
    if (imprime_recibo_balcao(kJanelaPagamentoBalcao, caixa_atual, p)) asFlatCommand8->setEnabled(true);
}

} // namespace orv::sales
