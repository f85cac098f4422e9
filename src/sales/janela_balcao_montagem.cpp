// How the counter-sale windows (JanelaBalcao) are built and wired: their
// parts (customer panel, entry line, payment panel, grid), the toolbar Tlb2
// and the menus, the invoice panel's place, the entering and leaving of the
// boxes and the wiring both windows share.
#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include "core/cores_tela.h"
#include "core/medidas_tela.h"
#include "core/tdbgrid.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "sales/balcao_nota_painel.h"
#include "sales/balcao_pagamento_painel.h"
#include "sales/janela_balcao.h"

namespace orv::sales {

namespace janela_balcao_montagem {

// The invoice panel, while it is open, takes the place of the entry line
// and the sale's lines, totals and payment panel, which come back when it
// closes.
class NotaCobreVenda : public QObject {
public:
    NotaCobreVenda(QWidget* nota, std::initializer_list<QWidget*> cobertos)
        : QObject(nota), m_nota(nota), m_cobertos(cobertos) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == m_nota && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
            for (QWidget* w : m_cobertos) w->setHidden(!m_nota->isHidden());
        return false;
    }

private:
    QWidget* m_nota;
    std::vector<QWidget*> m_cobertos;
};

} // namespace janela_balcao_montagem

void JanelaBalcao::monta_partes(const CorpoBalcao& corpo, QWidget* descricao, QWidget* vencimento, bool expressa) {
    corpo_ = corpo;
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    Ui::PainelClienteBalcao::setupUi(corpo.cliente);
    Ui::EntradaLinhaBalcao::setupUi(corpo.entrada);
    LigacaoPagamento ligacao;
    ligacao.janela = this;
    ligacao.escolhe_forma = [this](FormaBalcao f) { escolhe_forma(f); };
    ligacao.prestacoes = [this] { asFlatCommand5_Click(); };
    ligacao.confirmar = [this] { asFlatCommand6_Click(); };
    ligacao.voltar = [this] { asFlatCommand7_Click(); };
    ligacao.imprimir = [this] { asFlatCommand8_Click(); };
    ligacao.recalcula = [this] { calc_total(); };
    ligacao.ao_entrar = [this](QWidget* w, bool numerico) { ao_entrar(w, numerico); };
    ligacao.ao_sair = [this](QWidget* w, bool numerico) { ao_sair(w, numerico); };
    ligacao.enter_avanca = [this](QWidget* w) { enter_avanca(w); };
    pagamento_ = std::make_unique<PainelPagamentoBalcao>(
        std::move(ligacao), expressa ? PainelPagamentoBalcao::Tela::Expressa : PainelPagamentoBalcao::Tela::Detalhada,
        corpo.pagamento, vencimento);
    // Escape on the payment panel presses its "Voltar": back to the lines.
    if (auto* voltar = corpo.pagamento->findChild<QAbstractButton*>(QStringLiteral("asFlatCommand7")))
        volta_com_escape(corpo.pagamento, voltar);
    if (QLayout* l = descricao->parentWidget()->layout()) l->removeWidget(descricao);
    lugarDescricao->addWidget(descricao);
    // Amounts and codes are shown whole, at the widths of the one table
    // (core/medidas_tela): the boxes whose names say their field get it
    // before the window shows; these are named here.
    using core::Campo;
    const std::pair<QWidget*, Campo> campos[] = {
        {icmbproduto, Campo::Codigo},   {itxtsaldo, Campo::Quantidade},     {itxtpedido, Campo::Numero},
        {asFlatTextBox7, Campo::Cnpj}, {asFlatTextBox6, Campo::Inscricao}};
    for (const auto& [w, c] : campos) core::define_campo(w, c);
    // The state takes its two letters and no more.
    txtestadoprincipal->setMaximumWidth(core::largura_texto(txtestadoprincipal, core::amostra_de(Campo::Uf)));
    // The grid keeps its heading and three lines in view whatever panel is
    // open (measured from the font: the grid has no columns yet).
    core::TDBGrid* linhas = corpo.grade;
    linhas->setMinimumHeight(linhas->fontMetrics().lineSpacing() + 8 + 3 * linhas->verticalHeader()->defaultSectionSize() +
                             linhas->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * linhas->frameWidth() + 4);
}

void JanelaBalcao::ordem_tab(std::initializer_list<QWidget*> campos) {
    QWidget* anterior = nullptr;
    for (QWidget* w : campos) {
        if (anterior) QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

void JanelaBalcao::monta_barra_e_menus(QBoxLayout* raiz, const TextosMenu& t) {
    Tlb2 = ui::cria<QToolBar>(this, "Tlb2");
    Tlb2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const char* const botoes[15] = {"Próximo", "Confirmar", "Excluir Item", "", "Salvar Layout", "Carregar Layout",
                                    "Layout Padrão", "", "Caixa 1", "Caixa 2", "Caixa 3", "", "Imprimir", "", "Sair"};
    for (int i = 0; i < 15; ++i) {
        const int posicao = i + 1;
        const QString texto = QString::fromUtf8(botoes[i]);
        QAction* a = texto.isEmpty() ? Tlb2->addSeparator() : Tlb2->addAction(texto);
        a->setObjectName(QStringLiteral("Tlb2_%1").arg(posicao));
        if (!texto.isEmpty())
            connect(a, &QAction::triggered, this, [this, posicao] { Tlb2_ButtonClick(static_cast<Botao>(posicao)); });
    }
    lcaixa = ui::cria_rotulo(this, "lcaixa", QStringLiteral("Caixa 1"));
    lfiltro2 = ui::cria_rotulo(this, "lfiltro2", QStringLiteral("..."));
    Tlb2->addWidget(lcaixa);
    Tlb2->addWidget(lfiltro2);
    // Tight spacing, so that all fifteen positions and the two labels fit a
    // 1024-pixel screen.
    Tlb2->setMovable(false);
    Tlb2->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; padding: 0px; }"));
    lcaixa->setContentsMargins(6, 0, 6, 0);
    raiz->insertWidget(0, Tlb2);
    monta_menus(t);
    raiz->setMenuBar(barra_menu);
}

void JanelaBalcao::monta_menus(const TextosMenu& t) {
    barra_menu = ui::cria<QMenuBar>(this, t.nome_barra);
    auto menu = [this](const char* nome, const char* texto) {
        QMenu* m = barra_menu->addMenu(QString::fromUtf8(texto));
        m->setObjectName(QString::fromUtf8(nome));
        return m;
    };
    auto item = [](QMenu* m, const char* nome, const char* texto, const QKeySequence& tecla) {
        QAction* a = m->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromUtf8(nome));
        a->setShortcut(tecla);
        return a;
    };
    auto botao = [this](QAction* a, Botao posicao) {
        connect(a, &QAction::triggered, this, [this, posicao] { Tlb2_ButtonClick(posicao); });
        return a;
    };
    auto faz = [this](QAction* a, void (JanelaBalcao::*acao)()) {
        connect(a, &QAction::triggered, this, [this, acao] { (this->*acao)(); });
        return a;
    };
    const QKeySequence nenhuma;
    // The kind items come from the payment panel; "Próximo", "Confirmar",
    // "Concluir" and "Voltar" are wired by each window.
    mnmenu = menu("mnmenu", "Menu");
    pagamento_->monta_itens(mnmenu, t.debito, t.credito);
    mnnovo = item(mnmenu, "mnnovo", "Próximo", Qt::Key_F7);
    mnconfirmar = item(mnmenu, "mnconfirmar", "Confirmar", Qt::Key_F8);
    mnconcluir = item(mnmenu, "mnconcluir", "Concluir", Qt::Key_F9);
    mnexcluir = botao(item(mnmenu, "mnexcluir", "Excluir", nenhuma), BtExcluirItem);
    mnimprimir = faz(item(mnmenu, "mnimprimir", "Imprimir", Qt::CTRL | Qt::Key_F5), &JanelaBalcao::asFlatCommand8_Click);
    mncx1 = botao(item(mnmenu, "mncx1", "Caixa1", Qt::CTRL | Qt::Key_F6), BtCaixa1);
    mncx2 = botao(item(mnmenu, "mncx2", "Caixa2", Qt::CTRL | Qt::Key_F7), BtCaixa2);
    mncx3 = botao(item(mnmenu, "mncx3", "Caixa3", Qt::CTRL | Qt::Key_F8), BtCaixa3);
    mnmenu->addSeparator()->setObjectName(QStringLiteral("mnser"));
    mnvoltar = item(mnmenu, "mnvoltar", "Voltar", Qt::Key_F12);
    mnprocurar = menu("mnprocurar", "Procurar");
    mnorcamento = faz(item(mnprocurar, "mnorçamento", "Ferchar Orçamento", nenhuma), &JanelaBalcao::mnorcamento_Click);
    mnprosd = faz(item(mnprocurar, "mnprosd", "Procurar Produto", t.prosd_ctrl_f4 ? QKeySequence(Qt::CTRL | Qt::Key_F4) : nenhuma),
                  &JanelaBalcao::asFlatCommand1_Click);
    mncliente = faz(item(mnprocurar, "mncliente", "Procurar Cliente", nenhuma), &JanelaBalcao::asFlatCommand4_Click);
    mnlayout = menu("layout", "Layout");
    mnpadrao = botao(item(mnlayout, "mnpadrao", "Padrão", nenhuma), BtLayoutPadrao);
    mnsalvar = botao(item(mnlayout, "mnsalvar", "Salvar", nenhuma), BtSalvarLayout);
    mncarregar = botao(item(mnlayout, "mncarregar", "Carregar", nenhuma), BtCarregarLayout);
}

void JanelaBalcao::coloca_nota(QBoxLayout* raiz, const VarianteBalcaoNota& v) {
    const auto nota = BalcaoNotaPainel::coloca(this, raiz, v, Adodc1, [this] { return caixa_atual; }, asImageCommand3);
    Frame8 = nota.Frame8;
    asFlatCommand3 = nota.asFlatCommand3;
    volta_com_escape(Frame8, asFlatCommand3);
    painel_nota = nota.painel;
    // The invoice totals what the sale is charged: the payment panel's total
    // while it is shown (where a discount is given); without it, no discount.
    painel_nota->total_venda = [this]() -> std::optional<double> {
        if (corpo_.pagamento->isHidden()) return std::nullopt;
        bool ok = false;
        const double total = texto::parseNumeroBr(pagamento_->total(), &ok);
        return ok ? std::optional<double>(total) : std::nullopt;
    };
    Frame8->installEventFilter(new janela_balcao_montagem::NotaCobreVenda(Frame8, {corpo_.entrada, corpo_.venda}));
}

void JanelaBalcao::ao_entrar(QWidget* w, bool numerico) {
    const QString n = numerico ? QStringLiteral("Sim") : QString();
    connect(ui::Eventos::de(w), &ui::Eventos::GotFocus, this, [w, n] { core::campotext(w, QStringLiteral("SIM"), n); });
}

void JanelaBalcao::ao_sair(QWidget* w, bool numerico) {
    const QString n = numerico ? QStringLiteral("Sim") : QString();
    connect(ui::Eventos::de(w), &ui::Eventos::LostFocus, this, [w, n] { core::campotext(w, QString(), n); });
}

void JanelaBalcao::enter_avanca(QWidget* w) {
    connect(ui::Eventos::de(w), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
}

void JanelaBalcao::asImageCommand2_Click() {
    asImageCommand2->setEnabled(false);
    Tlb2_ButtonClick(BtProximo);
    asImageCommand2->setEnabled(true);
}

void JanelaBalcao::liga_comum() {
    auto ev = [](QWidget* w) { return ui::Eventos::de(w); };
    connect(asImageCommand2, &QPushButton::clicked, this, [this] { asImageCommand2_Click(); });
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { Frame8->hide(); });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    PainelPagamentoBalcao& p = *pagamento_;
    p.liga_botoes();
    connect(Btipo, &QPushButton::clicked, this, [this] { Btipo_Click(); });
    // The mouse over a button shows its hint in the main window's status bar.
    dica_balcao(asImageCommand1, QStringLiteral("Concluir Venda."));
    dica_balcao(asImageCommand2, QStringLiteral("Incluir Item."));
    // The customer's "Mais Informações" button: the window gives its tooltip.
    asFlatCommand4->setMouseTracking(true);
    connect(ev(asFlatCommand4), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Mais Informações.")); });

    // Customer panel.
    connect(ev(icmbcompanhias), &ui::Eventos::GotFocus, this, [this] { icmbcompanhias_GotFocus(); });
    connect(ev(icmbcompanhias), &ui::Eventos::LostFocus, this, [this] { icmbcompanhias_LostFocus(); });
    connect(icmbcompanhias, qOverload<int>(&QComboBox::activated), this, [this] { icmbcompanhias_Click(); });
    connect(ev(icmbrazao), &ui::Eventos::GotFocus, this, [this] { icmbrazao_GotFocus(); });
    connect(ev(icmbrazao), &ui::Eventos::LostFocus, this, [this] { icmbrazao_LostFocus(); });
    for (ui::FlatTextBox* t : {TxtEndereco, CmbBairro, CmbCidade, txtestadoprincipal, TxtCEP, asFlatTextBox6,
                               asFlatTextBox7, TxtFone1, TxtFAX, TxtEmail}) {
        ao_entrar(t);
        ao_sair(t);
        enter_avanca(t);
    }

    // A code typed, chosen or set is looked up anew; the code looked up set
    // again (the list completing it, the box shown from its start) keeps the
    // look-up and the price or discount typed over it.
    connect(icmbproduto, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (produto_buscado_ && t.compare(codigo_buscado_, Qt::CaseInsensitive) == 0) return;
        produto_buscado_ = false;
        descricao_buscada_.clear();
    });

    // Line value from quantity and price.
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco})
        connect(t, &QLineEdit::textChanged, this, [this](const QString& s) {
            if (texto::numeroValido(s))
                calc_v(numero(itxtpreco->text()), numero(itxtqtde->text()));
        });

    // Discount, change and the payment boxes.
    p.liga();
}

} // namespace orv::sales
