/*
 * Builds the purchase-order window and runs its main toolbar. One window holds the list of
 * purchase lines, an entry panel, a filter panel and small question panels, and changes mode by
 * showing, hiding and disabling their frames. The constructor calls the monta_ builders in order
 * and then hides what belongs to the other modes. Toolbar buttons, menu items and some panel
 * buttons meet in the ButtonClick handlers, which tell commands apart by button position. Adodc
 * feeds the list and Adodc1 the items, both reloaded through the recarrega_ methods. A failed read
 * in mostra_compra or the "Incluir" and "Filtro" commands is reported and ends the command.
 */
#include "purchases/frmcompra.h"
#include "platform/ui/twips.h"
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "core/frmcalenderdata.h"
#include "core/permissao.h"
#include "core/tdbgrid.h"
#include "finance/abre_prestacao.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "purchases/regras/compra.h"
#include "purchases/regras/lista_documentos.h"
#include "registers/escolha_produto.h"
#include "core/banco.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"
#include "settings/regras/preferencias.h"
#include "purchases/frmcompra_comum.h"
#include "registers/campos_janela.h"

namespace orv::purchases {

using namespace compra_janela;

// ================================================================ building

frmcompra::frmcompra() : core::JanelaDocumentos(kNomeCompra, kArquivoLayout) {
    setMdiChild(true);
    setCaption(QStringLiteral("Pedido Compra"));
    // Sizes are in twips, 1/1440 of an inch, so 11900 by 7400 is about 8.26 by 5.14 inches.
    resize(ui::twips(11900), ui::twips(7400));
    auto* raiz = new QVBoxLayout(this);
    monta_menu();
    // Needs the menu that monta_menu has just created, so the two calls cannot be swapped.
    raiz->setMenuBar(menu);

    // A button is known by its position in this list, counted from one, and the empty strings take
    // positions too: "Receber" is 8 and "Contas" is 11. Adding, removing or moving an entry shifts
    // the Bt constants and the bare numbers used further down.
    tlb = cria_barra("tlb",
                     {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Cancelar"),
                      QStringLiteral("Filtro"), QStringLiteral("Imprimir"), QStringLiteral("Detalhe"), QString(),
                      QStringLiteral("Receber"), QString(), QString(), QStringLiteral("Contas"), QString(),
                      QStringLiteral("Salvar Layout"), QStringLiteral("Carregar Layout"),
                      QStringLiteral("Layout Padrão"), QString(), QStringLiteral("Selecionar Registro"), QString(),
                      QStringLiteral("Faturar - Nota Fiscal"), QString(), QStringLiteral("Sair")},
                     [this](int p) { tlb_ButtonClick(p); });
    for (QAction* a : tlb->actions()) a->setToolTip(a->text());
    raiz->addWidget(tlb);
    // 9 and 18 are two of the entries without a caption; they are hidden along with the "Detalhe"
    // and "Selecionar Registro" buttons. Hiding keeps the numbering intact, which removing the
    // entries would not.
    for (int p : {int(BtDetalhe), 9, int(BtSelecionar), 18}) botao(tlb, p)->setVisible(false);
    // "Alterar" carries a drop-down with the two line entries.
    menu_alterar_item = new QMenu(this);
    menu_alterar_item->setObjectName(QStringLiteral("menu_alterar_item"));
    connect(menu_alterar_item->addAction(QStringLiteral("Alterar Item")), &QAction::triggered, this,
            [this] { menu_alterar_Click(1); });
    connect(menu_alterar_item->addAction(QStringLiteral("Incluir Item")), &QAction::triggered, this,
            [this] { menu_alterar_Click(2); });
    connect(menu_alterar_item, &QMenu::aboutToShow, this, [this] { tlb_ButtonDropDown(); });
    botao(tlb, BtAlterar)->setMenu(menu_alterar_item);
    // MenuButtonPopup splits the button: its face still triggers the button's own action, and the
    // arrow beside it opens the menu. The cast gives null when the bar shows the action with
    // another kind of widget, and the mode is then left alone.
    if (auto* b = qobject_cast<QToolButton*>(tlb->widgetForAction(botao(tlb, BtAlterar))))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    // The search box, its button and the count label ride with the main
    // toolbar: shown and hidden with it.
    asFlatFrame9 = ui::cria<QFrame>(this, "asFlatFrame9");
    auto* busca = new QHBoxLayout(asFlatFrame9);
    busca->setContentsMargins(0, 0, 0, 0);
    Text2 = ui::cria<ui::FlatTextBox>(asFlatFrame9, "Text2");
    asFlatCommand13 = ui::cria_botao(asFlatFrame9, "asFlatCommand13", QStringLiteral(" P"));
    Lfiltro = ui::cria_rotulo(asFlatFrame9, "Lfiltro", QString());
    busca->addWidget(new QLabel(QStringLiteral("Pesquisa:"), asFlatFrame9));
    busca->addWidget(Text2, 1);
    busca->addWidget(asFlatCommand13);
    busca->addWidget(Lfiltro, 1);
    raiz->addWidget(asFlatFrame9);
    acompanha_barra(asFlatFrame9);
    connect(asFlatCommand13, &QPushButton::clicked, this, [this] { asFlatCommand13_Click(); });
    // Enter (13) runs the search. Setting k to 0 uses the key up, so it is not handled a second
    // time.
    connect(ui::Eventos::de(Text2), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        Text2_Enter();
    });

    Tlb3 = cria_barra("Tlb3", {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                      [this](int p) { Tlb3_ButtonClick(p); });
    raiz->addWidget(Tlb3);
    Tlb2 = cria_barra("Tlb2",
                      {QStringLiteral("Próximo"), QString(), QString(), QString(), QString(), QString(), QString(),
                       QStringLiteral("Confirmar"), QString(), QStringLiteral("Excluir Item"), QString(),
                       QStringLiteral("Voltar")},
                      [this](int p) { Tlb2_ButtonClick(p); });
    for (QAction* a : Tlb2->actions()) a->setToolTip(a->text());
    raiz->addWidget(Tlb2);
    // Positions 3 to 7 are blank entries between "Próximo" and "Confirmar". They hold their places
    // so that "Confirmar" stays at 8, "Excluir Item" at 10 and "Voltar" at 12.
    for (int p = 3; p <= 7; ++p) botao(Tlb2, p)->setVisible(false);
    lfiltro2 = ui::cria_rotulo(Tlb2, "lfiltro2", QString());
    Tlb2->addWidget(lfiltro2);

    // From here each builder must run before the addWidget lines that follow it, because it
    // creates the frames they add: monta_entrada sets FrameInclusao, monta_filtro sets FrmFiltro,
    // and monta_paineis creates the question panels.
    monta_entrada();
    raiz->addWidget(FrameInclusao);
    monta_lista();
    raiz->addWidget(FrameGrid, 1);
    raiz->addWidget(Frame4, 1);
    monta_filtro();
    raiz->addWidget(FrmFiltro);
    monta_paineis();
    auto* paineis = new QHBoxLayout;
    paineis->addWidget(asFlatFrame4);
    paineis->addWidget(asFlatFrame3);
    paineis->addWidget(asFlatFrame2);
    paineis->addStretch(1);
    raiz->addLayout(paineis);

    // The window starts in list mode: the entry and filter toolbars, the filter and the question
    // panels stay hidden until a command shows them. This has to come after the builders, which
    // create these widgets.
    Tlb2->hide();
    Tlb3->hide();
    FrmFiltro->hide();
    asFlatFrame4->hide();
    asFlatFrame3->hide();
    asFlatFrame2->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{asImageCommand7, asImageCommand2, asImageCommand3, cmdalterar,
                                                      asFlatCommand9, cmdretornar, asFlatFrame13, LSALDO,
                                                      asFlatCommand8})
        w->hide();
}

frmcompra::~frmcompra() = default;

ORV_REGISTER_FORM(frmcompra);

void frmcompra::monta_menu() {
    // Each item presses a toolbar button, the first visible toolbar
    // deciding; the items that have no button of their own press the one
    // whose action they name.
    using K = QKeySequence;
    // The numbers in a row are the button positions on tlb, Tlb2 and Tlb3 in that order, and 0 or
    // a missing number means no button on that bar. F2 thus presses "Incluir" over the list and
    // "Próximo" in the entry panel, while "Voltar" presses "Sair", "Voltar" or, at position 3 of
    // Tlb3, "Cancelar". Renumbering a toolbar means changing these rows too.
    menu = cria_menu(
        "menu",
        {{&mnnovo, "mnnovo", "Novo", K(Qt::Key_F2), BtIncluir, BtProximo},
         {&mnconfirmar, "mnconfirmar", "Confirmar", K(Qt::CTRL | Qt::Key_F4), 0, BtConfirmar},
         {&mnalterar, "mnalterar", "Alterar", K(Qt::Key_F3), BtAlterar},
         {&mnexcluir, "mnexcluir", "Excluir", K(), BtCancelar, BtExcluirItem},
         {&mnfiltar, "mnfiltar", "Filtrar", K(Qt::Key_F5), BtFiltro, 0, 1},
         {&mnpedse, "mnpedse", "Selecionar Pedido", K(Qt::Key_F12), BtSelecionar, 0, 0, true},
         {&mnimprimir, "mnimprimir", "Imprimir", K(Qt::Key_F6), BtImprimir},
         {&mnnota, "mnnota", "Nota Filcal", K(Qt::Key_F7), BtFaturar},
         {&mngerarcontas, "mngerarcontas", "Gerar Contas", K(Qt::Key_F8), BtContas},
         {},
         {&mnvoltar, "mnvoltar", "Voltar", K(), BtSair, BtVoltar, 3}},
        {{&mnpadrao, "mnpadrao", "Padrão", K(), BtLayoutPadrao, 0, 0, true},
         {&mnsalvar, "mnsalvar", "Salvar", K(Qt::Key_F9), BtSalvarLayout, 0, 0, true},
         {&mncarregar, "mncarregar", "Carregar", K(Qt::Key_F11), BtCarregarLayout, 0, 0, true}});
    // "Confirmar" has no button on the main toolbar, the one showing when the window opens, so its
    // item starts hidden.
    mnconfirmar->setVisible(false);
}

void frmcompra::monta_entrada() {
    // The panel's layout is the form frmcompra_entrada.ui.
    auto* painel = new QFrame(this);
    // setupUi creates the boxes and labels used in the rest of this method, so nothing here may
    // touch them earlier.
    setupUi(painel);
    FrameInclusao = painel;
    for (ui::MaskEdBox* m : {Mskdata, txtentrega}) m->setMask(QStringLiteral("##/##/####"));
    // Must follow setupUi, which assigns its own object name. The member is spelled without the
    // cedilla, so a lookup by object name has to use this spelling and not the member's.
    itxtobservacao->setObjectName(QStringLiteral("itxtobservação"));
    // The captions a message names the header's boxes by.
    const std::pair<QLabel*, QWidget*> legendas[] = {
        {Label26, Mskdata},          {Label27, txtentrega},       {rotCompanhia, icmbcompanhias},
        {rotCondEntrega, txtcondentrega}, {rotCondPgto, txtcondpagto}, {rotUtilizacao, txtutilizacao},
        {rotVenda, txtvenda},        {rotNota, itxtnota},         {rotObservacao, itxtobservacao}};
    for (const auto& [legenda, caixa] : legendas) legenda->setBuddy(caixa);
    // Wide enough for realistic values; the lists take their width from the
    // layout, not from their longest entry. The description spans three
    // columns of its line and takes their free width.
    core::largura_para(cmb_cnpj_compra, core::Campo::Cnpj);
    core::largura_para(icmbproduto, core::Campo::Codigo);
    core::largura_para(itxtqtde, core::Campo::Quantidade);
    core::largura_para(itxtpreco, core::Campo::Preco);
    for (QWidget* w : {itxtvalor, itxtsaldo, itxttotalmovimento}) core::largura_para(w, core::Campo::Valor);
    for (QWidget* w : {itxticms, itxtipi}) core::largura_para(w, core::Campo::Percentual);
    for (QWidget* w : {txtcondentrega, txtcondpagto}) core::largura_para(w, QStringLiteral("30/60/90 dias"));
    core::largura_para(itxtobservacao, QStringLiteral("Reposição de estoque mensal"));
    for (ui::FlatCombo* c : {icmbcompanhias, icmbdescricao, txtutilizacao, txtvenda}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(10);
    }
    itxttotalmovimento->setFont(QFont(QStringLiteral("Arial")));

    // Tab order that Enter follows through the entry panel.
    QWidget* ordem[] = {Mskdata,   txtentrega,    itxtpedido, cmb_cnpj_compra, icmbcompanhias, txtcondentrega,
                        txtcondpagto, icmbproduto, icmbdescricao, itxtunidade,  itxtqtde,       itxtpreco,
                        itxtvalor, itxticms,      itxtipi,     txtutilizacao,   txtvenda,       itxtnota,
                        itxtobservacao};
    // Each step links a box to the one before it, so the 19 boxes give 18 links, from Mskdata to
    // txtentrega up to itxtnota to itxtobservacao. A new box must be put into the array at its
    // place, or Enter will not reach it in this order.
    for (size_t i = 1; i < std::size(ordem); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    comportamento_data(Mskdata);
    comportamento_data(txtentrega);
    for (QWidget* c : std::initializer_list<QWidget*>{txtcondentrega, txtcondpagto, txtutilizacao, txtvenda,
                                                      itxtunidade, itxtobservacao, itxttotalmovimento})
        comportamento(c, false);
    for (QWidget* c : std::initializer_list<QWidget*>{itxtvalor, itxticms, itxtipi}) comportamento(c, true);
    comportamento(itxtqtde, true);
    comportamento(itxtpreco, true);
    // Quantity and price run regra_valor both while the text changes and when the box is left.
    // QLineEdit emits textChanged for setText as well, so code that fills or clears these boxes
    // runs the rule too, not just typing.
    for (QLineEdit* c : {itxtqtde, itxtpreco}) {
        connect(ui::Eventos::de(c), &ui::Eventos::LostFocus, this, [this] { regra_valor(); });
        connect(c, &QLineEdit::textChanged, this, [this] { regra_valor(); });
    }
    // Fields whose leaving runs a lookup or a check of their own.
    auto proprio = [this](QWidget* c, void (frmcompra::*ao_sair)(), bool enter_avanca = true) {
        auto* ev = ui::Eventos::de(c);
        connect(ev, &ui::Eventos::GotFocus, this, [c] { core::campotext(c, QStringLiteral("Sim"), {}); });
        // ao_sair and c are captured by value because the connections live on after this helper
        // has returned; a reference to its parameters would dangle.
        connect(ev, &ui::Eventos::LostFocus, this, [this, ao_sair] { (this->*ao_sair)(); });
        if (enter_avanca)
            connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
                if (k != 13) return;
                k = 0;
                ui::envia_tab(this);
            });
    };
    proprio(icmbproduto, &frmcompra::icmbproduto_LostFocus);
    proprio(icmbdescricao, &frmcompra::icmbdescricao_LostFocus, false);
    // Enter here jumps straight to the quantity and passes over itxtunidade, the next box in the
    // tab order. When the quantity box is hidden or disabled the key is still used up and the
    // focus stays where it is.
    connect(ui::Eventos::de(icmbdescricao), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        if (itxtqtde->isVisible() && itxtqtde->isEnabled()) itxtqtde->setFocus();
    });
    proprio(icmbcompanhias, &frmcompra::icmbcompanhias_LostFocus);
    proprio(cmb_cnpj_compra, &frmcompra::cmb_cnpj_compra_LostFocus);
    proprio(itxtnota, &frmcompra::itxtnota_LostFocus);
    proprio(itxtpedido, &frmcompra::itxtpedido_LostFocus);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(asImageCommand7, &QPushButton::clicked, this, [this] { asImageCommand7_Click(); });
    // This button and the next go through the Tlb2 handler, so the panel's buttons and the
    // toolbar's "Confirmar" and "Próximo" share one path. A change to either command belongs
    // there.
    connect(asImageCommand2, &QPushButton::clicked, this, [this] { Tlb2_ButtonClick(BtConfirmar); });
    connect(asImageCommand3, &QPushButton::clicked, this, [this] { Tlb2_ButtonClick(BtProximo); });
    connect(cmdalterar, &QPushButton::clicked, this, [this] { cmdalterar_Click(); });
    connect(asFlatCommand9, &QPushButton::clicked, this, [this] { asFlatCommand9_Click(); });
    connect(cmdretornar, &QPushButton::clicked, this, [this] { cmdretornar_Click(); });
    poe_dica(asFlatCommand9, QStringLiteral("Incluir Item no pedido."));
    poe_dica(cmdalterar, QStringLiteral("Alterar Item do pedido."));
    poe_dica(cmdretornar, QStringLiteral("Voltar."));
    core::liga_legenda_data(Label26, Mskdata);
    core::liga_legenda_data(Label27, txtentrega);
}

void frmcompra::monta_lista() {
    // Comes first because the buttons below are children of FrameGrid and are added to its layout.
    cria_grades(true);
    auto* botoes = new QHBoxLayout;
    asFlatCommand3 = ui::cria_botao(FrameGrid, "asFlatCommand3", QStringLiteral("<< Primeiro"));
    asFlatCommand4 = ui::cria_botao(FrameGrid, "asFlatCommand4", QStringLiteral("<"));
    asFlatCommand5 = ui::cria_botao(FrameGrid, "asFlatCommand5", QStringLiteral(">"));
    asFlatCommand10 = ui::cria_botao(FrameGrid, "asFlatCommand10", QStringLiteral("    Último >>"));
    asFlatCommand15 = ui::cria_botao(FrameGrid, "asFlatCommand15", QStringLiteral("Maximizar"));
    asImageCommand1 = ui::cria_botao(FrameGrid, "asImageCommand1", QStringLiteral("Restaurar"));
    for (ui::FlatButton* b : {asFlatCommand15, asImageCommand1}) b->setToolTip(QStringLiteral("Maximizar"));
    for (ui::FlatButton* b : {asFlatCommand3, asFlatCommand4, asFlatCommand5, asFlatCommand10}) botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(asFlatCommand15);
    botoes->addWidget(asImageCommand1);
    // The static_cast is unchecked, so FrameGrid must keep a QVBoxLayout; another layout type
    // there would also need a change here.
    static_cast<QVBoxLayout*>(FrameGrid->layout())->addLayout(botoes);
    connect(asFlatCommand3, &QPushButton::clicked, this, [this] { asFlatCommand3_Click(); });
    connect(asFlatCommand4, &QPushButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(asFlatCommand5, &QPushButton::clicked, this, [this] { asFlatCommand5_Click(); });
    connect(asFlatCommand10, &QPushButton::clicked, this, [this] { asFlatCommand10_Click(); });
    connect(asFlatCommand15, &QPushButton::clicked, this, [this] { asFlatCommand15_Click(); });
    connect(asImageCommand1, &QPushButton::clicked, this, [this] { asImageCommand1_Click(); });
}

void frmcompra::monta_filtro() {
    auto* quadro = ui::cria<QFrame>(this, "FrmFiltro");
    quadro->setFrameShape(QFrame::StyledPanel);
    FrmFiltro = quadro;
    auto* grade = new QGridLayout(FrmFiltro);
    auto data = [this](const char* nome) {
        return ui::cria<ui::MaskEdBox>(FrmFiltro, nome, QStringLiteral("##/##/####"));
    };
    auto texto = [this](const char* nome) { return ui::cria<ui::FlatTextBox>(FrmFiltro, nome); };
    auto combo = [this](const char* nome) { return ui::cria<ui::FlatCombo>(FrmFiltro, nome); };
    MskVenci1 = data("MskVenci1");
    MskVenci2 = data("MskVenci2");
    txtnota1 = texto("txtnota1");
    txtnota2 = texto("txtnota2");
    txtmovimento1 = texto("txtmovimento1");
    txtmovimento2 = texto("txtmovimento2");
    cmbpedidovenda = combo("cmbpedidovenda");
    cmbvenda = combo("cmbvenda");
    fcmbcompanhias = combo("fcmbcompanhias");
    FCmbOrigem = combo("FCmbOrigem");
    fcmbproduto = combo("fcmbproduto");
    fcmbstatus = combo("fcmbstatus");
    maskentrega1 = data("maskentrega1");
    maskentrega2 = data("maskentrega2");
    Label28 = ui::cria_rotulo(FrmFiltro, "Label28", QStringLiteral("Data"));
    Label30 = ui::cria_rotulo(FrmFiltro, "Label30", QStringLiteral("Até"));
    Label29 = ui::cria_rotulo(FrmFiltro, "Label29", QStringLiteral("Entrega"));
    Label33 = ui::cria_rotulo(FrmFiltro, "Label33", QStringLiteral("Até"));
    // Order matters: the pairs fill the grid two to a line, so a "from" box must sit at an even
    // index for its "Até" box to land beside it. Insert new filters two at a time, or put a single
    // one after the ranges.
    const std::pair<QWidget*, QWidget*> campos[] = {
        {Label28, MskVenci1},
        {Label30, MskVenci2},
        {new QLabel(QStringLiteral("NF"), FrmFiltro), txtnota1},
        {new QLabel(QStringLiteral("Até"), FrmFiltro), txtnota2},
        {new QLabel(QStringLiteral("ID"), FrmFiltro), txtmovimento1},
        {new QLabel(QStringLiteral("Até"), FrmFiltro), txtmovimento2},
        {new QLabel(QStringLiteral("Pedido de Venda"), FrmFiltro), cmbpedidovenda},
        {new QLabel(QStringLiteral("Compra"), FrmFiltro), cmbvenda},
        {new QLabel(QStringLiteral("Companhia"), FrmFiltro), fcmbcompanhias},
        {new QLabel(QStringLiteral("Origem"), FrmFiltro), FCmbOrigem},
        {new QLabel(QStringLiteral("Produto"), FrmFiltro), fcmbproduto},
        {new QLabel(QStringLiteral("Status"), FrmFiltro), fcmbstatus},
        {Label29, maskentrega1},
        {Label33, maskentrega2},
    };
    int n = 0;
    for (const auto& [rotulo, campo] : campos) {
        // Pair n goes to row n / 2, with its label in column 0 or 2 and its box one column to the
        // right. For n = 3, the "Até" of the invoice numbers, that is row 1, columns 2 and 3; the
        // 14 pairs fill rows 0 to 6.
        grade->addWidget(rotulo, n / 2, (n % 2) * 2);
        grade->addWidget(campo, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
    for (ui::MaskEdBox* m : {MskVenci1, MskVenci2, maskentrega1, maskentrega2}) comportamento_data(m);
    for (QWidget* c : std::initializer_list<QWidget*>{txtmovimento1, txtmovimento2, cmbpedidovenda, cmbvenda,
                                                      fcmbcompanhias, FCmbOrigem, fcmbproduto, fcmbstatus})
        comportamento(c, false);
    for (ui::FlatTextBox* t : {txtnota1, txtnota2}) {
        auto* ev = ui::Eventos::de(t);
        connect(ev, &ui::Eventos::GotFocus, this, [t] { core::campotext(t, QStringLiteral("Sim"), {}); });
        connect(ev, &ui::Eventos::LostFocus, this, [this, t] {
            // An empty box passes unchecked. Text that valor_nota cannot turn into a valid value
            // is reported and then erased, so it does not stay behind as a filter value.
            if (!t->text().isEmpty() && !valor_nota(t->text()).isValid()) {
                ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbOKOnly | ui::vbExclamation,
                           g().titulo_sistema);
                t->setText(QString());
                return;
            }
            core::campotext(t, {}, {});
        });
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k != 13) return;
            k = 0;
            ui::envia_tab(this);
        });
    }
    for (auto [rotulo, campo] : {std::pair<QLabel*, ui::MaskEdBox*>{Label28, MskVenci1}, {Label30, MskVenci2},
                                 {Label29, maskentrega1}, {Label33, maskentrega2}})
        core::liga_legenda_data(rotulo, campo, true);
}

void frmcompra::monta_paineis() {
    asFlatFrame4 = ui::cria<ui::FlatFrame>(this, "asFlatFrame4", QStringLiteral("Cancelar"));
    auto* l4 = new QVBoxLayout(asFlatFrame4);
    // Qt makes radio buttons exclusive among children of the same parent. Option3 and Option4
    // belong to this frame and Option1 and Option2 to the receiving one, so the two choices do not
    // disturb each other.
    Option3 = ui::cria<QRadioButton>(asFlatFrame4, "Option3");
    Option3->setText(QStringLiteral("Item"));
    // One option is checked from the start, so the panel has an answer, "Item", even if the user
    // picks nothing.
    Option3->setChecked(true);
    Option4 = ui::cria<QRadioButton>(asFlatFrame4, "Option4");
    Option4->setText(QStringLiteral("Lote"));
    asImageCommand4 = ui::cria_botao(asFlatFrame4, "asImageCommand4", QStringLiteral("Cancelar"));
    asImageCommand5 = ui::cria_botao(asFlatFrame4, "asImageCommand5", QStringLiteral("Voltar"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option3, Option4, asImageCommand4, asImageCommand5})
        l4->addWidget(w);
    connect(asImageCommand5, &QPushButton::clicked, this, [this] { asImageCommand5_Click(); });

    asFlatFrame3 = ui::cria<ui::FlatFrame>(this, "asFlatFrame3", QStringLiteral("   Receber"));
    auto* l3 = new QVBoxLayout(asFlatFrame3);
    Option1 = ui::cria<QRadioButton>(asFlatFrame3, "Option1");
    Option1->setText(QStringLiteral("Item"));
    Option1->setChecked(true);
    Option2 = ui::cria<QRadioButton>(asFlatFrame3, "Option2");
    Option2->setText(QStringLiteral("Lote"));
    asFlatCommand1 = ui::cria_botao(asFlatFrame3, "asFlatCommand1", QStringLiteral("Confirmar"));
    asFlatCommand2 = ui::cria_botao(asFlatFrame3, "asFlatCommand2", QStringLiteral("Voltar"));
    for (QWidget* w : std::initializer_list<QWidget*>{Option1, Option2, asFlatCommand1, asFlatCommand2})
        l3->addWidget(w);
    connect(asFlatCommand2, &QPushButton::clicked, this, [this] { asFlatCommand2_Click(); });
    monta_recebimento();
}

// ================================================================ helpers

void frmcompra::comportamento(QWidget* campo, bool numerico) {
    // The flag is handed to campotext when the box is left and not while it has the focus, so a
    // numeric box gets its numeric treatment once typing is over.
    const QString flag = numerico ? QStringLiteral("Sim") : QString();
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    connect(ev, &ui::Eventos::LostFocus, this, [campo, flag] { core::campotext(campo, {}, flag); });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        // The key arrives by reference: zeroing it uses Enter up, and envia_tab then moves on
        // along the tab order set in monta_entrada.
        k = 0;
        ui::envia_tab(this);
    });
}

void frmcompra::comportamento_data(ui::MaskEdBox* campo) {
    auto* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] {
        core::campotext(campo, QStringLiteral("Sim"), {});
        // The whole date is selected on entry, so typing replaces it. A box that is hidden or
        // disabled at that moment is left as it is.
        if (campo->isEnabled() && campo->isVisible()) campo->selectAll();
    });
    // The box checks its date itself when it is left.
    connect(ev, &ui::Eventos::LostFocus, this, [campo] { core::campotext(campo, {}, {}); });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
}

bool frmcompra::lista_vazia() const {
    const db::Recordset& rs = Adodc->recordset();
    // A recordset that is not open counts as empty. It is tested first, so RecordCount is not
    // asked of a closed one.
    return !rs.isOpen() || rs.RecordCount() == 0;
}

QVariant frmcompra::campo_atual(const QString& nome) const {
    const db::Recordset& rs = Adodc->recordset();
    // Answers an invalid QVariant when there is no current row: recordset closed, or cursor past
    // the last or before the first record. Callers that use toString() then get an empty text
    // instead of an error.
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return {};
    return rs.value(nome);
}

void frmcompra::conta_lista(const QString& sufixo) {
    Lfiltro->setText(QString::number(Adodc->totalRows()) + sufixo);
}

// The grid on its first row after a reload, so that the detail panel follows.
void frmcompra::recarrega_lista() {
    Adodc->Refresh();
    if (!lista_vazia()) {
        // The recordset's cursor and the grid's current cell are set separately, and both must
        // point at the first row: campo_atual reads from the cursor, while the user sees the grid.
        // With no rows neither is touched.
        Adodc->recordset().MoveFirst();
        TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
    }
}

void frmcompra::recarrega_na_compra(const QString& numero) {
    // The reload puts the list on its first row, and that is where it stays when the list is empty
    // or the number is blank. Otherwise the grid then looks for the trimmed number in the COMPRA
    // column.
    recarrega_lista();
    if (lista_vazia() || numero.trimmed().isEmpty()) return;
    TDBGrid1->vaiPara(QStringLiteral("COMPRA"), numero.trimmed());
}

void frmcompra::recarrega_itens() {
    Adodc1->Refresh();
    // A closed recordset is shown as 0 records.
    lfiltro2->setText(QString::number(Adodc1->recordset().isOpen() ? Adodc1->recordset().RecordCount() : 0) +
                      kRegistros);
}

void frmcompra::mostra_total_itens() {
    // The total is asked of the database for the owner in m_dono_itens, not added up from the
    // grid, so call this after an item has been written.
    itxttotalmovimento->setText(dois_decimais(total_itens(g().conexao, m_dono_itens)));
}

void frmcompra::mostra_status(const QString& status) {
    mostra_situacao(lmovimento, status, QStringLiteral("Recebido"));
}

// Lists the lines of purchase `numero` (the showing shared by browsing,
// the search button, the restore button and "Selecionar Registro").
void frmcompra::mostra_compra(const QString& numero, int ordem, const QString& titulo) {
    // The plain int is cast to OrdemLinhas without a check, so callers must pass one of that
    // enum's values, as "Selecionar Registro" does with OrdemLinhas::Produto.
    const ConsultaCompra q = linhas_da_compra(numero, OrdemLinhas(ordem));
    ui::cursor_ocupado();
    try {
        // The values travel in q.params, apart from the SQL text, and the two must be set
        // together, since the parameters belong to that statement.
        Adodc->setRecordSource(q.sql, q.params);
        recarrega_lista();
    } catch (const std::exception& e) {
        // Every way out of this method has to free the busy cursor set above. Returning here also
        // leaves the caption and the count with the texts they had before the failed read.
        ui::cursor_livre();
        core::reporta_erro(e, kNomeCompra);
        return;
    }
    lmovimento->setText(titulo);
    conta_lista(kRegistros);
    asFlatFrame13->hide();
    LSALDO->hide();
    // recarrega_lista has left the cursor on the first row, so the status shown is that of the
    // first line. It comes after the title because both concern lmovimento; with no rows the title
    // remains.
    if (!lista_vazia()) mostra_status(campo_atual(QStringLiteral("STATUS")).toString());
    ui::cursor_livre();
}


// ================================================================ main toolbar

void frmcompra::tlb_ButtonClick(int posicao) {
    // The layout buttons are dealt with first and never reach the switch; what is left for them is
    // to refresh the menu.
    if (botao_de_layout(tlb, posicao)) {
        carregarmenu();
        return;
    }
    Sessao& s = g();
    // A case that ends in break goes on to carregarmenu at the bottom, while one that ends in
    // return skips it. Choose between the two on purpose when adding a command.
    switch (posicao) {
    case BtIncluir: {
        asImageCommand1_Click();
        ui::cursor_ocupado();
        // The sales are read before any box is cleared, so a failed read leaves the texts of the
        // entry panel as they were.
        try {
            // The list is emptied first, so a second "Incluir" does not repeat it.
            registers::poe_itens(txtvenda, vendas_pendentes(s.conexao));
        } catch (const std::exception& e) {
            ui::cursor_livre();
            core::reporta_erro(e, kNomeCompra);
            return;
        }
        for (QWidget* b : std::initializer_list<QWidget*>{asImageCommand2, asImageCommand3, cmdretornar}) b->show();
        txtentrega->setText(QString());
        for (ui::FlatTextBox* t : {txtcondentrega, txtcondpagto, itxtpedido}) t->setText(QString());
        for (ui::FlatCombo* c : {txtvenda, txtutilizacao, icmbcompanhias, cmb_cnpj_compra}) c->setText(QString());
        itxttotalmovimento->setText(QString());
        limpar_item();
        // The boxes blanked again further down lose whatever this call or limpar_item puts into
        // them. txtentrega, txtvenda and itxtpedido are not among them, so a value set there by
        // either call stays.
        incluir_pedido();
        itxtnota->setText(QStringLiteral("0"));
        lmovimento->setText(QStringLiteral("Pedido de Compra"));
        ui::defineCorTexto(lmovimento, ui::corVb(kAzul));
        asImageCommand7->show();
        // The total box shows an empty text, not "0,00", until a line is added.
        for (ui::FlatTextBox* t : {txtcondentrega, txtcondpagto}) t->setText(QString());
        for (ui::FlatCombo* c : {txtutilizacao, icmbcompanhias, cmb_cnpj_compra}) c->setText(QString());
        itxttotalmovimento->setText(QString());
        ui::cursor_livre();
        break;
    }
    case BtCancelar:
        // Checked before anything is shown or disabled, so a refusal leaves the window unchanged.
        if (!core::tem_permissao(QStringLiteral("CANCELARCOMPRA"))) return;
        asFlatFrame4->show();
        asFlatFrame4->setFocus();
        // With the list and the entry panel disabled, the user cannot move to another row while
        // the question is open. Whatever closes the panel has to enable them again.
        FrameGrid->setEnabled(false);
        FrameInclusao->setEnabled(false);
        break;
    case BtFiltro: {
        ui::cursor_ocupado();
        try {
            // The purchases are read again on each opening, whereas the lists under the test below
            // are kept once they have been loaded.
            registers::poe_itens(cmbvenda, compras_com_pendencia(s.conexao));
            if (m_filtro_carregado != QLatin1String("Sim")) {
                core::lista_por_prefixo(FCmbOrigem, QStringLiteral("companhia"), QStringLiteral("Codigo"),
                                        registers::condicao_papel(registers::PapelCompanhia::Origem), false);
                // The empty text in front gives the user a blank entry to choose when no sale is
                // wanted.
                registers::poe_itens(cmbpedidovenda, QStringList{QString()} + vendas_das_compras(s.conexao));
                // Set after both lists have loaded. If either read throws, the mark is not set and
                // the next "Filtro" tries again.
                m_filtro_carregado = QStringLiteral("Sim");
            }
        } catch (const std::exception& e) {
            ui::cursor_livre();
            core::reporta_erro(e, kNomeCompra);
            return;
        }
        ui::cursor_livre();
        abre_painel_filtro(MskVenci1, true);
        break;
    }
    case BtImprimir: imprime(); return;
    case BtReceber:
        asFlatFrame3->show();
        asFlatFrame3->setFocus();
        // The frame takes the focus first; it passes to the "Item" option when that can accept it,
        // so the keyboard works in the panel at once.
        if (Option1->isVisible() && Option1->isEnabled()) Option1->setFocus();
        FrameGrid->setEnabled(false);
        asImageCommand1_Click();
        break;
    case BtContas: gera_contas(); return;
    case BtSelecionar: mostra_compra(itxtpedido->text(), int(OrdemLinhas::Produto), QStringLiteral("Pedido de compra")); break;
    case BtFaturar: fatura(); return;
    case BtSair:
        // An enabled FrameInclusao is what tells entry mode from list mode here: "Sair" then goes
        // back to the list, and a press in list mode closes the window. Code that enables or
        // disables that frame therefore also changes what this button does.
        if (FrameInclusao->isEnabled()) {
            ui::processa_eventos();
            mostra_lista();
            asImageCommand7->hide();
            break;
        }
        Unload();
        // Returns at once, so that carregarmenu does not run on a window that has just been
        // unloaded.
        return;
    default: break;
    }
    carregarmenu();
}

// Connected to the menu's aboutToShow signal, which Qt emits before the menu appears, so the mark
// is already set when either entry's handler runs.
void frmcompra::tlb_ButtonDropDown() { m_menu_alterar = QStringLiteral("2"); }

} // namespace orv::purchases
