/*
 * Builds the sales-order window and brings it to its opening state. The constructor creates the
 * menus, toolbars, frames, grids and the two panel objects and lays them out; Form_Load then gives
 * the two models a connection and a query, fills the lists and applies the grid layout. Buttons
 * and drop-down entries reach the numbered click handlers by their position, so the order in which
 * they are created has to agree with the enums of the class. Part of the window's state is held in
 * the widgets themselves: whether the detail frame is enabled, and which size button is hidden.
 * The free functions in the middle are layout, field and error helpers that work on whatever they
 * are given.
 */
#include "sales/frmvenda.h"
#include "platform/ui/twips.h"
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>
#include "core/banco.h"
#include "core/botoes_barra.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "core/frmcalenderdata.h"
#include "core/permissao.h"
#include "core/tdbgrid.h"
#include "finance/frm_consultareceita.h"
#include "finance/regras/filtro_contas.h"
#include "platform/db/contagem_mantida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/regras/companhias.h"
#include "sales/regras/faturamento.h"
#include "sales/regras/pedido_itens.h"
#include "sales/regras/pedido_linha.h"
#include "sales/frmvenda_comum.h"
#include "sales/venda_entrega_painel.h"
#include "sales/venda_linha_painel.h"

namespace orv::sales {

using namespace frmvenda_detalhe;


// ====================================================================== building

frmvenda::frmvenda() : core::JanelaDocumentos(kNomeVenda, kArquivoLayoutVenda) {
    setCaption(QStringLiteral("Pedido Venda"));
    setMdiChild(true);
    // The order of these steps matters. monta_paineis copies the pointers to tlb, FrameGrid,
    // Frame4, FrameInclusao, txtentrega and the entry line into the delivery panel, so the three
    // steps before it must have created them. dispoe_regioes places widgets of all the earlier
    // steps and asks entrega_ to lay itself out.
    monta_menus();
    monta_barras();
    monta_detalhe();
    monta_lista();
    monta_paineis();
    monta_filtro();
    dispoe_regioes();
    resize(ui::twips(15270), ui::twips(9890));
    monta_entrada();
    entrega_->monta_entrega_item();
}

// Defaulted here and not in the header, because the header only forward-declares the types held by
// unique_ptr and their deletion needs the complete types. The members go before the base class
// deletes the child widgets, so both panels are destroyed while the controls they point to still
// exist.
frmvenda::~frmvenda() = default;

void frmvenda::monta_menus() {
    menu = ui::cria<QMenuBar>(this, "menu");
    mnmenu = menu->addMenu(QStringLiteral("Menu"));
    mnmenu->setObjectName(QStringLiteral("mnmenu"));
    // Each entry gets an object name and sends itself to menu_Click, so one handler serves the
    // whole menu. An empty QKeySequence leaves the entry without a shortcut.
    auto item = [this](QMenu* m, const char* nome, const QString& texto, const QKeySequence& tecla) {
        QAction* a = m->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        connect(a, &QAction::triggered, this, [this, a] { menu_Click(a); });
        return a;
    };
    // F2 to F9 as the menu gives them; Ctrl+F2, F11 and Ctrl+F9 are the three
    // free keys (docs/sales.md).
    mnnovo = item(mnmenu, "mnnovo", QStringLiteral("Novo"), QKeySequence(Qt::Key_F2));
    mnconfirmar = item(mnmenu, "mnconfirmar", QStringLiteral("Confirmar"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    // Qt treats an invisible action as disabled, so Ctrl+F2 does nothing until this entry is made
    // visible.
    mnconfirmar->setVisible(false);
    mnalterar = item(mnmenu, "mnalterar", QStringLiteral("Alterar"), QKeySequence(Qt::Key_F3));
    mnexcluir = item(mnmenu, "mnexcluir", QStringLiteral("Excluir"), QKeySequence());
    mnpedisele = item(mnmenu, "mnpedisele", QStringLiteral("Selecionar Pedido"), QKeySequence(Qt::Key_F11));
    mnfiltar = item(mnmenu, "mnfiltar", QStringLiteral("Filtrar"), QKeySequence(Qt::Key_F5));
    mnimprimir = item(mnmenu, "mnimprimir", QStringLiteral("Imprimir"), QKeySequence(Qt::Key_F6));
    mnnota = item(mnmenu, "mnnota", QStringLiteral("Nota Filcal"), QKeySequence(Qt::Key_F7));
    mngerarcontas = item(mnmenu, "mngerarcontas", QStringLiteral("Gerar Contas"), QKeySequence(Qt::Key_F8));
    mnser = mnmenu->addSeparator();
    mnser->setObjectName(QStringLiteral("mnser"));
    mnvoltar = item(mnmenu, "mnvoltar", QStringLiteral("Voltar"), QKeySequence());
    layout = menu->addMenu(QStringLiteral("Layout"));
    layout->setObjectName(QStringLiteral("layout"));
    mnpadrao = item(layout, "mnpadrao", QStringLiteral("Padrão"), QKeySequence());
    mnsalvar = item(layout, "mnsalvar", QStringLiteral("Salvar"), QKeySequence(Qt::Key_F9));
    mncarregar = item(layout, "mncarregar", QStringLiteral("Carregar"), QKeySequence(Qt::CTRL | Qt::Key_F9));
}

// Creates the three toolbars: tlb for the list, Tlb2 for the entry and Tlb3 for the filter. The
// last two start hidden. Every button captures its 1-based position and passes that number to the
// click handler of its bar.
void frmvenda::monta_barras() {
    // ------------------------------------------------------------ tlb
    tlb = ui::cria<QToolBar>(this, "tlb");
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    menu_alterar = new QMenu(this);
    menu_alterar->setObjectName(QStringLiteral("menu_alterar"));
    menu_contas = new QMenu(this);
    menu_contas->setObjectName(QStringLiteral("menu_contas"));
    for (const auto& [m, itens] : {std::pair{menu_alterar, QStringList{QStringLiteral("Alterar Item"),
                                                                        QStringLiteral("Incluir Item")}},
                                   std::pair{menu_contas, QStringList{QStringLiteral("Conta a Receber Pedido"),
                                                                       QStringLiteral("Conta a Pagar Vendedor")}}}) {
        // Both menus number their entries from 1 and call the same handler, so entry 1 may be
        // "Alterar Item" or "Conta a Receber Pedido". The number alone does not tell them apart;
        // the menu's position is reported separately, through aboutToShow below.
        for (int i = 0; i < itens.size(); ++i)
            connect(m->addAction(itens[i]), &QAction::triggered, this, [this, i] { tlb_ButtonMenuClick(i + 1); });
    }
    // The table is indexed from 0 and the toolbar positions from 1, with separators counted:
    // kBarraVenda[0] is BtIncluir (1) and kBarraVenda[25] is BtSair (26). Inserting or removing an
    // entry shifts every later position, so the Botao enum must change with it.
    for (int i = 0; i < 26; ++i) {
        const PosicaoBarra& p = kBarraVenda[i];
        const int posicao = i + 1;
        QAction* a = nullptr;
        if (p.tipo == '-') {
            a = tlb->addSeparator();
        } else if (p.tipo == 'd') {
            auto* b = new QToolButton(tlb);
            b->setText(QString::fromUtf8(p.dica));
            b->setToolTip(QString::fromUtf8(p.dica));
            // A drop-down at any position other than BtAlterar gets the accounts menu, so a third
            // 'd' entry in the table would need its own case here.
            QMenu* m = posicao == BtAlterar ? menu_alterar : menu_contas;
            b->setMenu(m);
            // With this mode the button face runs tlb_ButtonClick and only the arrow beside it
            // opens the menu.
            b->setPopupMode(QToolButton::MenuButtonPopup);
            liga_botao(b, [this, posicao] { tlb_ButtonClick(posicao); });
            // Announces the position just before its menu opens, ahead of any entry being chosen.
            connect(m, &QMenu::aboutToShow, this, [this, posicao] { tlb_ButtonDropDown(posicao); });
            // From here on the action returned by addWidget stands for the button, so the name,
            // status tip and visibility below are set in the same way for all three kinds.
            a = tlb->addWidget(b);
        } else {
            a = tlb->addAction(QString::fromUtf8(p.dica));
            a->setToolTip(QString::fromUtf8(p.dica));
            liga_botao(a, [this, posicao] { tlb_ButtonClick(posicao); });
        }
        if (p.descricao) a->setStatusTip(QString::fromUtf8(p.descricao));
        // Entries without a description fall back to their tip, as the action is derived from
        // whichever text there is.
        core::define_acao_botao(a, core::acao_da_legenda(QString::fromUtf8(p.descricao ? p.descricao : p.dica)));
        a->setObjectName(QStringLiteral("tlb_%1").arg(posicao));
        // Visibility goes through the action, because a QToolBar manages the widgets added to it
        // and showing or hiding the button directly would not hold.
        a->setVisible(!p.oculto);
    }
    // The search box and the count caption ride under the toolbar, shown
    // and hidden with it, so that the toolbar fits a narrow screen.
    faixa_busca = ui::cria<QWidget>(this, "faixa_busca");
    auto* busca = new QHBoxLayout(faixa_busca);
    busca->setContentsMargins(ui::twips(120), 0, ui::twips(120), 0);
    Text1 = ui::cria<ui::FlatTextBox>(faixa_busca, "Text1");
    // Wide enough for a name, the longest search term it takes.
    core::largura_para(Text1, core::Campo::Nome);
    Lfiltro = ui::cria_rotulo(faixa_busca, "Lfiltro", QString());
    busca->addWidget(Text1);
    busca->addWidget(Lfiltro, 1);
    acompanha_barra(faixa_busca);
    connect(ui::Eventos::de(Text1), &ui::Eventos::KeyPress, this, [this](int& k) { Text1_KeyPress(k); });

    // ------------------------------------------------------------ Tlb2 (entry side)
    Tlb2 = ui::cria<QToolBar>(this, "Tlb2");
    Tlb2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Positions without a text become separators: 1 is Próximo, 2 to 7 are separators, 8 is
    // Confirmar, 9 a separator, 10 Excluir Item, 11 a separator and 12 Voltar. This keeps the
    // numbers equal to the BotaoEntrada values.
    for (int posicao = 1; posicao <= 12; ++posicao) {
        QString texto;
        switch (posicao) {
        case Bt2Proximo: texto = QStringLiteral("Próximo"); break;
        case Bt2Confirmar: texto = QStringLiteral("Confirmar"); break;
        case Bt2ExcluirItem: texto = QStringLiteral("Excluir Item"); break;
        case Bt2Voltar: texto = QStringLiteral("Voltar"); break;
        default: break;
        }
        QAction* a = texto.isEmpty() ? Tlb2->addSeparator() : Tlb2->addAction(texto);
        a->setObjectName(QStringLiteral("Tlb2_%1").arg(posicao));
        if (!texto.isEmpty())
            liga_botao(a, [this, posicao] { Tlb2_ButtonClick(posicao); });
    }
    // Created without a parent; addWidget on the next line hands its ownership to the toolbar.
    lfiltro2 = ui::cria_rotulo(nullptr, "lfiltro2", QString());
    Tlb2->addWidget(lfiltro2);
    Tlb2->hide();
    volta_pela_barra(Tlb2, Bt2Voltar, [this] { Tlb2_ButtonClick(Bt2Voltar); });

    // ------------------------------------------------------------ Tlb3 (filter)
    Tlb3 = ui::cria<QToolBar>(this, "Tlb3");
    Tlb3->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The order of the texts is the numbering: index 0 plus 1 is Bt3Confirmar, then
    // Bt3LimparFiltro and Bt3Cancelar.
    const QStringList filtro = {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")};
    for (int i = 0; i < filtro.size(); ++i)
        liga_botao(Tlb3->addAction(filtro[i]), [this, i] { Tlb3_ButtonClick(i + 1); });
    Tlb3->hide();
    volta_pela_barra(Tlb3, Bt3Cancelar, [this] { Tlb3_ButtonClick(Bt3Cancelar); });

    // Over any toolbar the status bar shows the system title again.
    for (QToolBar* t : {tlb, Tlb2, Tlb3})
        connect(ui::Eventos::de(t), &ui::Eventos::MouseMove, this,
                [] { core::mostra_painel_status(g().titulo_sistema); });
}

void frmvenda::monta_detalhe() {
    FrameInclusao = ui::cria<ui::FlatFrame>(this, "FrameInclusao");
    // Inside this method g is the grid and hides the function g() that the rest of the code uses
    // for the shared state.
    auto* g = new QGridLayout(FrameInclusao);
    auto campo = [g](QWidget* w, const QString& rotulo, int linha, int coluna, int colunas = 1) {
        return poe_campo(g, w, rotulo, linha, coluna, colunas);
    };
    auto texto = [this](const char* nome) { return ui::cria<ui::FlatTextBox>(FrameInclusao, nome); };
    auto lista = [this](const char* nome) { return ui::cria<ui::FlatCombo>(FrameInclusao, nome); };
    lmovimento = ui::cria_rotulo(FrameInclusao, "lmovimento", QStringLiteral("Pedido de Venda"));
    g->addWidget(lmovimento, 0, 0, 1, 3);
    Mskdata = ui::cria<ui::MaskEdBox>(FrameInclusao, "Mskdata", QStringLiteral("##/##/####"));
    txtentrega = ui::cria<ui::MaskEdBox>(FrameInclusao, "txtentrega", QStringLiteral("##/##/####"));
    itxtpedido = texto("itxtpedido");
    txt_pedido_cliente = texto("txt_pedido_cliente");
    cmb_cnpj_venda = lista("cmb_cnpj_venda");
    icmbcompanhias = lista("icmbcompanhias");
    txt_desconto = texto("txt_desconto");
    TXTVENDEDOR = lista("TXTVENDEDOR");
    TXTCOMISSAO = texto("TXTCOMISSAO");
    txt_valor_comissao = texto("txt_valor_comissao");
    itxtobservacao = texto("itxtobservacao");
    // Replaces the name given at creation, so a lookup by object name finds this box only under
    // the accented form, unlike the member.
    itxtobservacao->setObjectName(QStringLiteral("itxtobservação"));
    // Four lines of boxes that fit a 1024-pixel screen: the order's
    // header, the seller's line with the remark, then the entry line's
    // product line and, under it, the line's taxes and the stock.
    Label26 = campo(Mskdata, QStringLiteral("Data"), 1, 0);
    Label26->setObjectName(QStringLiteral("Label26"));
    campo(itxtpedido, QStringLiteral("Pedido"), 1, 1);
    campo(txt_pedido_cliente, QStringLiteral("Pedido Cliente"), 1, 2);
    campo(cmb_cnpj_venda, QStringLiteral("CNPJ"), 1, 3);
    // Spans columns 4 to 6, which is why the delivery date further down goes to column 7 of the
    // same line.
    campo(icmbcompanhias, QStringLiteral("Cliente"), 1, 4, 3);
    lbl_desconto = campo(txt_desconto, QStringLiteral("Desconto (%)"), 2, 3);
    campo(TXTVENDEDOR, QStringLiteral("Vendedor"), 2, 0);
    campo(TXTCOMISSAO, QStringLiteral("% Comissão"), 2, 1);
    campo(txt_valor_comissao, QStringLiteral("R$ Comissão"), 2, 2);
    Label27 = campo(txtentrega, QStringLiteral("Entrega"), 1, 7);
    Label27->setObjectName(QStringLiteral("Label27"));
    campo(itxtobservacao, QStringLiteral("Observação"), 2, 4, 6);
    // Wide enough for realistic values: a CNPJ, a code, a rate and a
    // commission amount.
    core::largura_para(cmb_cnpj_venda, core::Campo::Cnpj);
    core::largura_para(TXTVENDEDOR, core::Campo::Codigo);
    // The width follows the minimum length of 12 characters set below and not the longest entry,
    // so a long customer name in the list cannot widen the window.
    icmbcompanhias->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    icmbcompanhias->setMinimumContentsLength(12);
    core::largura_para(TXTCOMISSAO, core::Campo::Percentual);
    core::largura_para(txt_valor_comissao, core::Campo::Valor);
    // The box and its caption are separate widgets in the grid and have to be hidden, or shown,
    // together.
    txt_desconto->hide();
    lbl_desconto->hide();
    // The entry line adds its own fields to the same grid. It must exist before monta_paineis
    // runs, which passes its raw pointer to the delivery panel.
    entrada_ = std::make_unique<PainelLinhaVenda>(this, g, icmbcompanhias);
    using B = PainelLinhaVenda::Botao;
    // The panel's buttons run the same positions as the entry toolbar, so a step behaves alike
    // whichever of the two is clicked.
    entrada_->ao_clicar(B::Adicionar, [this] { Tlb2_ButtonClick(Bt2Proximo); });
    entrada_->ao_clicar(B::VoltarEntrada, [this] { Tlb2_ButtonClick(Bt2Voltar); });
    entrada_->ao_clicar(B::Confirmar, [this] { Tlb2_ButtonClick(Bt2Confirmar); });
}

namespace frmvenda_detalhe {

QLabel* poe_campo(QGridLayout* grade, QWidget* caixa, const QString& rotulo, int linha, int coluna, int colunas) {
    QLabel* l = new QLabel(rotulo, grade->parentWidget());
    l->setBuddy(caixa);   // the caption a message names the box by
    grade->addWidget(l, linha * 2, coluna);
    if (colunas == 1) {
        grade->addWidget(caixa, linha * 2 + 1, coluna);
    } else {
        // A box over several columns is wrapped in a row layout, which lets poe_na_celula insert a
        // button beside it within the same cell.
        auto* celula = new QHBoxLayout;
        celula->setContentsMargins(0, 0, 0, 0);
        celula->addWidget(caixa, 1);
        grade->addLayout(celula, linha * 2 + 1, coluna, 1, colunas);
    }
    return l;
}

void poe_na_celula(QGridLayout* grade, int linha, int coluna, QWidget* botao, int posicao) {
    QLayoutItem* celula = grade ? grade->itemAtPosition(linha, coluna) : nullptr;
    if (auto* fila = celula ? qobject_cast<QBoxLayout*>(celula->layout()) : nullptr) fila->insertWidget(posicao, botao);
    else if (grade) grade->addWidget(botao, linha, coluna);
}

void largura_de_seletor(QWidget* botao) {
    // Follows the font but never goes under 28 pixels: a "W" of 10 pixels gives 26 and so 28, one
    // of 15 gives 31.
    botao->setFixedWidth(qMax(28, botao->fontMetrics().horizontalAdvance(QStringLiteral("W")) + 16));
}

// Gives a field its common behaviour: highlighted on focus, ao_sair run on leaving, Enter moving
// on. dono is the context of the connections, so they end when it is destroyed; janela and campo
// are captured as plain pointers and must live at least as long.
void liga_campo(QObject* dono, QWidget* janela, QWidget* campo, std::function<void()> ao_sair) {
    auto* ev = ui::Eventos::de(campo);
    QObject::connect(ev, &ui::Eventos::GotFocus, dono, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    QObject::connect(ev, &ui::Eventos::LostFocus, dono, std::move(ao_sair));
    QObject::connect(ev, &ui::Eventos::KeyPress, dono, [janela](int& k) {
        if (k != 13) return;
        // The key is passed by reference, so setting it to 0 consumes the Enter. The Tab sent next
        // moves the focus, and that in turn fires LostFocus and ao_sair.
        k = 0;
        ui::envia_tab(janela);
    });
}

// Runs a step and reports a std::exception instead of letting it reach the event loop. It then
// returns normally, so the caller cannot tell that the step was cut short; anything that depends
// on its success belongs inside passo.
void protegido(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const std::exception& e) {
        // Releases the cursor before the message, since the step that failed may have left it
        // busy.
        ui::cursor_livre();
        core::reporta_erro(e, kNomeVenda);
    }
}

// Gives the list's current line, or null when the recordset is closed or stands before the first
// or after the last record. The pointer is to the list's own recordset and not to a copy, so it
// shows another line once the list moves.
db::Recordset* linha_da_lista(const frmvenda& w) {
    db::Recordset& rs = w.Adodc->recordset();
    // isOpen is tested first so that the position is never asked of a closed recordset.
    return rs.isOpen() && !rs.Eof() && !rs.Bof() ? &rs : nullptr;
}

} // namespace frmvenda_detalhe

// Builds the order list, the work table and the totals panel. The two models are created here
// without a connection, which Form_Load gives them. The work table and the totals start hidden.
void frmvenda::monta_lista() {
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));
    // The pending lines of years of orders: read a page at a time as the
    // grid scrolls, the count asked of SQL.
    Adodc->setPageSize(kPaginaListaVenda);
    // Pages are read later, while the user scrolls, outside the try block of whoever set the
    // query; this handler is where those errors are reported.
    Adodc->setPageErrorHandler([](const std::exception& e) { core::reporta_erro(e, kNomeVenda); });
    asFlatCommand11 = ui::cria_botao(FrameGrid, "asFlatCommand11", QStringLiteral("<"));
    asFlatCommand10 = ui::cria_botao(FrameGrid, "asFlatCommand10", QStringLiteral(">"));
    asFlatCommand15 = ui::cria_botao(FrameGrid, "asFlatCommand15", QStringLiteral("Maximizar"));
    asFlatCommand14 = ui::cria_botao(FrameGrid, "asFlatCommand14", QStringLiteral("Minimizar"));
    asFlatCommand15->setToolTip(QStringLiteral("Maximizar"));
    asFlatCommand14->setToolTip(QStringLiteral("Minimizar"));
    // The grid over its row of navigation and size buttons, at the right.
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(TDBGrid1, 1);
    core::altura_para_linhas(TDBGrid1);
    auto* navegacao = new QHBoxLayout;
    navegacao->addStretch(1);
    for (QPushButton* b : {asFlatCommand11, asFlatCommand10}) {
        // At least 400 twips wide, or the text plus 12 pixels when the font needs more.
        b->setFixedWidth(qMax(ui::twips(400), b->fontMetrics().horizontalAdvance(b->text()) + 12));
        navegacao->addWidget(b);
    }
    for (QPushButton* b : {asFlatCommand15, asFlatCommand14}) navegacao->addWidget(b);
    lg->addLayout(navegacao);
    connect(asFlatCommand11, &QPushButton::clicked, this, [this] { asFlatCommand11_Click(); });
    connect(asFlatCommand10, &QPushButton::clicked, this, [this] { asFlatCommand10_Click(); });
    connect(asFlatCommand15, &QPushButton::clicked, this, [this] { asFlatCommand15_Click(); });
    connect(asFlatCommand14, &QPushButton::clicked, this, [this] { asFlatCommand14_Click(); });
    connect(ui::Eventos::de(asFlatCommand14), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Detalhar.")); });
    connect(ui::Eventos::de(asFlatCommand15), &ui::Eventos::MouseMove, this,
            [] { core::mostra_painel_status(QStringLiteral("Maximizar Tela.")); });

    Frame4 = ui::cria<ui::FlatFrame>(this, "Frame4");
    auto* l4 = new QVBoxLayout(Frame4);
    TDBGrid2 = ui::cria<core::TDBGrid>(Frame4, "TDBGrid2");
    l4->addWidget(TDBGrid2);
    core::altura_para_linhas(TDBGrid2);
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    liga_contagens();
    Frame4->hide();

    asFlatFrame5 = ui::cria<ui::FlatFrame>(this, "asFlatFrame5");
    auto* l5 = new QGridLayout(asFlatFrame5);
    itxttotalmovimento = ui::cria<ui::FlatTextBox>(asFlatFrame5, "itxttotalmovimento");
    itxtnota = ui::cria<ui::FlatTextBox>(asFlatFrame5, "itxtnota");
    l5->addWidget(new QLabel(QStringLiteral("Total"), asFlatFrame5), 0, 0);
    l5->addWidget(itxttotalmovimento, 0, 1);
    l5->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), asFlatFrame5), 1, 0);
    l5->addWidget(itxtnota, 1, 1);
    // Wide enough for an order's total and an invoice number.
    core::largura_para(itxttotalmovimento, core::Campo::Valor);
    core::largura_para(itxtnota, core::Campo::Numero);
    asFlatFrame5->hide();
}

// Connects the delivery panel to the window through pointers and callbacks, so the panel can act
// on the list without knowing this class. The callbacks capture this, which holds because the
// window owns the panel. entrada_ is declared before entrega_ and so is destroyed after it, which
// keeps the raw pointer in .linha valid for the panel's whole life.
void frmvenda::monta_paineis() {
    // Runs the list's present query again. A failure is reported here and does not reach the
    // panel, which gets no sign of it.
    auto recarrega = [this] {
        try {
            define_lista(consulta_lista());
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeVenda);
        }
    };
    entrega_ = std::make_unique<PainelEntregaVenda>(LigacaoEntrega{
        .janela = this,
        .barra = tlb,
        .lista = FrameGrid,
        .trabalho = Frame4,
        .inclusao = FrameInclusao,
        .data_item = txtentrega,
        .linha = entrada_.get(),
        .linha_atual = [this]() -> const db::Recordset* { return linha_da_lista(*this); },
        .recarrega = recarrega,
        .mostra_atual = [this] { TDBGrid1_RowColChange(); },
        .abre_item = [this](const db::Recordset& rs) { abre_entrega_item(rs); },
        .habilita_campos = [this](bool habilitados) { habilita_campos_entrega(habilitados); },
        .em_entrada = [this] { return modo() == Modo::Entrada; },
    });
}

void frmvenda::dispoe_regioes() {
    // Menu bar, the toolbar of the mode, then the regions one under the
    // other at the designed margin: the filter panel or the order detail,
    // the list (or the work table) taking the height left, the totals at the
    // bottom right. The toolbars show every button (ui::Form keeps them
    // whole), so the window is never narrower than the visible one.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->setMenuBar(menu);
    raiz->addWidget(tlb);
    raiz->addWidget(faixa_busca);
    for (QToolBar* t : {Tlb2, Tlb3}) raiz->addWidget(t);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(ui::twips(120), ui::twips(60), ui::twips(120), ui::twips(60));
    corpo->setSpacing(ui::twips(60));
    corpo->addWidget(FrmFiltro);
    corpo->addWidget(FrameInclusao);
    // The delivery and cancel questions, over the list they act on.
    auto* perguntas = new QHBoxLayout;
    // The stretches on both sides keep the questions centred.
    perguntas->addStretch(1);
    entrega_->dispoe(perguntas);
    perguntas->addStretch(1);
    corpo->addLayout(perguntas);
    // FrameGrid and Frame4 have the same stretch. A hidden widget takes no room in a Qt layout, so
    // when only one of them is shown it gets all the free height.
    corpo->addWidget(FrameGrid, 1);
    corpo->addWidget(Frame4, 1);
    auto* totais = new QHBoxLayout;
    totais->addStretch(1);
    totais->addWidget(asFlatFrame5);
    corpo->addLayout(totais);
    raiz->addLayout(corpo, 1);
}

// The list's size is not kept in a variable: a hidden Maximizar button means the list is already
// large. Code that shows or hides that button, FrameGrid or FrmFiltro has to call this afterwards
// for the detail frame to follow.
void frmvenda::arruma_paineis() {
    // The large list takes the place of the order detail, the filter panel
    // that of both: the panel behind is hidden rather than covered.
    const bool lista_grande = asFlatCommand15->isHidden() && !FrameGrid->isHidden();
    // isHidden tells what was asked of the widget itself, whereas isVisible would be false for
    // every child until the window is on screen. With the filter closed and FrameGrid hidden, the
    // detail shows even if the Maximizar button is hidden.
    FrameInclusao->setVisible(FrmFiltro->isHidden() && !lista_grande);
}

// Positions are those of the Botao enum, separators included. A number above 26 gives null, so a
// caller with a computed position must check the result.
QAction* frmvenda::botao(int posicao) const {
    return posicao <= 26 ? ui::botao_barra(tlb, posicao) : nullptr;
}

// The same for the entry toolbar, whose last position is 12.
QAction* frmvenda::botao_entrada(int posicao) const {
    return posicao <= 12 ? ui::botao_barra(Tlb2, posicao) : nullptr;
}

// ====================================================================== load

void frmvenda::Form_Load() {
    listas_filtro_carregadas = QStringLiteral("Nao");
    // The general colours go on first, so that the ones set below for the background, the title
    // and the search box are applied over them.
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    move(ui::twips(10), 0);
    resize(ui::twips(15270), ui::twips(9890));
    ui::defineCorTexto(lmovimento, ui::corVb(kAzulEscuro));
    FrameGrid->raise();
    // The constant has its top bit set and does not fit a signed int, hence the cast.
    ui::defineCorFundo(Text1, ui::corVb(static_cast<int>(0x8000000F)));

    // Both models get their connection and their grid before the first query is set on them.
    Adodc->setConnection(g().conexao);
    TDBGrid1->setDataSource(Adodc);
    Adodc1->setConnection(g().conexao);
    TDBGrid2->setDataSource(Adodc1);
    try {
        // The pending lines' count kept by the lines' triggers, read again
        // wherever the list is read again.
        const ConsultaVenda pendentes = consulta_pendentes();
        // The count is tied to the query's own SQL text and parameters, and is set up before
        // define_lista reads the list. Both calls must use the same pendentes.
        db::conta_pelas_linhas_mantidas(*Adodc, pendentes.sql, pendentes.params, &linhas_pendentes);
        define_lista(pendentes);
        // Also skipped when the list's query throws. The load then continues after the message,
        // with the work table left without a source.
        Adodc1->setRecordSource(consulta_trabalho_venda(usuario_tabelas()));
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeVenda);
    }
    // Connected after setDataSource, because a Qt view gets a new selection model when its model
    // is set and a connection to the earlier one would be lost.
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    FrameGrid->show();
    // The disabled frame is what tells list mode from entry in Form_Activate, so entry has to
    // enable it and the return to the list disable it again.
    FrameInclusao->setEnabled(false);
    preenche_listas_carga();
    conta_registros(false);
    asFlatCommand15_Click();

    // The first opening (no user layout yet) takes the default layout and
    // computes no order totals.
    TDBGrid1->setLayoutFileName(kArquivoLayoutVenda);
    // Read before monta_lista takes over the grid, so that it tells what was stored at opening.
    // Without "lconF" it is false, and carrega_layout_trabalho below receives true.
    const bool tinha_layout = TDBGrid1->layouts().contains(QStringLiteral("lconF"));
    grade_venda = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, kArquivoLayoutVenda);
    // The inherited member and grade_venda point to the same object.
    m_grade = grade_venda;
    carrega_layout_trabalho(!tinha_layout);
    ui::cursor_livre();
    carregarmenu();
    // Called by hand because the list was filled before the row-change signal was connected, so
    // the first line has not been shown yet.
    TDBGrid1_RowColChange();
}

// Coming back to the window brings the list back to its large size, in
// list mode only: the entry frame in use (an order typed, a line changed,
// an item delivered) keeps its place, its list disabled behind it.
void frmvenda::Form_Activate() {
    if (!FrameInclusao->isEnabled()) asFlatCommand15_Click();
}

// Fills the lists in one try block: after a failure the lists still to come stay unfilled, and the
// window opens all the same. fcmbstatus is appended to without being cleared, so this has to run
// once per window.
void frmvenda::preenche_listas_carga() {
    try {
        const db::Connection& c = g().conexao;
        // The company and product lists hold what begins with the text
        // typed, a page at a time: the registers are never read whole.
        const QString companhia = QStringLiteral("companhia");
        const QString codigo = QStringLiteral("Codigo");
        for (ui::FlatCombo* cb : {fcmbcompanhias, icmbcompanhias})
            core::lista_por_prefixo(cb, companhia, codigo, registers::condicao_clientes_e_origens(), false);
        core::lista_por_prefixo(cmb_cnpj_venda, companhia, QStringLiteral("CNPJ"),
                                registers::condicao_cnpj_clientes_e_origens(), false);
        core::lista_por_prefixo(FCmbOrigem, companhia, codigo, registers::condicao_origens(), false);
        fcmbstatus->addItems(estados_venda());
        TXTVENDEDOR->clear();
        // The blank first entry lets an order go without a seller.
        TXTVENDEDOR->addItem(QString());
        TXTVENDEDOR->addItems(registers::vendedores(c));
        entrada_->carrega_descricoes();
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeVenda);
    }
}


ORV_REGISTER_FORM(frmvenda);

} // namespace orv::sales
