/*
 * Builds the stock movement window, loads its lists and keeps the entry panel and the menu in step
 * with what is in view. The panels and three toolbars are stacked in one column, and a mode is
 * made by hiding some and showing others. Form_Load connects the two grids to their queries; from
 * then on a change of the current row, or a query run again, copies the row into the entry panel.
 * That copy depends on the panel being disabled, so its enabled state separates browsing from
 * editing.
 */
#include "stock/frmmovimento.h"
#include "platform/ui/twips.h"
#include "finance/abre_prestacao.h"
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/banco.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/medidas_tela.h"
#include "core/frmcalenderdata.h"
#include "core/janela_principal.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/campos_janela.h"
#include "registers/regras/companhias.h"
#include "registers/regras/natureza.h"
#include "registers/regras/produtos.h"
#include "registers/regras/transp.h"
#include "core/impressao.h"
#include "stock/regras/lancamento_movimento.h"
#include "stock/regras/movimento.h"
#include "stock/regras/trabalho_movimento.h"
#include "stock/frmmovimento_comum.h"

namespace orv::stock {

using namespace movimento_janela;



// Creates the widgets and their connections. The queries behind the grids and the contents of the
// boxes wait for Form_Load.
FRMMOVIMENTO::FRMMOVIMENTO() : core::JanelaDocumentos(QStringLiteral("FRMMOVIMENTO"), kArquivoLayout) {
    setMdiChild(true);
    setCaption(QStringLiteral("Movimento"));
    resize(ui::twips(18315), ui::twips(11100));

    // The handler receives a button's position in this list, and the empty entries count too:
    // Incluir is 1, Nota Fiscal 8 and Sair 18. The menu in monta_menu refers to the buttons by
    // these same numbers, so adding, removing or moving an entry means changing them there as
    // well.
    tlb = cria_barra("tlb",
                          {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Cancelar"),
                           QStringLiteral("Filtro"), QStringLiteral("Imprimir"), QStringLiteral("Detalhe"), {},
                           QStringLiteral("Nota Fiscal"), {}, QStringLiteral("Contas"), {},
                           QStringLiteral("Margem Lucro"), {}, QStringLiteral("Salvar Layout"),
                           QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"), {},
                           QStringLiteral("Sair")},
                          [this](int i) { tlb_ButtonClick(i); });
    // Hidden rather than left out of the list, which would shift the position of each button after
    // it.
    botao(tlb, BtDetalhe)->setVisible(false);
    // The count caption rides under the toolbar, shown and hidden with it,
    // so that the toolbar fits a narrow screen.
    Lfiltro = ui::cria_rotulo(this, "Lfiltro", {});
    acompanha_barra(Lfiltro);

    Tlb2 = cria_barra("Tlb2",
                          {QStringLiteral("Adicionar"), {}, {}, {}, {}, {}, {}, QStringLiteral("Confirmar"), {},
                           QStringLiteral("Excluir Item"), {}, QStringLiteral("Voltar")},
                          [this](int i) { Tlb2_ButtonClick(i); });
    // Of the empty places between Adicionar and Confirmar, the first stays as a gap and the others
    // are hidden. They keep their positions, so Confirmar is still number 8.
    for (int i = Bt2Adicionar + 2; i < Bt2Confirmar; ++i) botao(Tlb2, i)->setVisible(false);
    lfiltro2 = ui::cria_rotulo(Tlb2, "lfiltro2", {});
    Tlb2->addWidget(lfiltro2);

    Tlb3 = cria_barra("Tlb3",
                          {QStringLiteral("Confirmar"), QStringLiteral("Limpar Filtro"), QStringLiteral("Cancelar")},
                          [this](int i) { Tlb3_ButtonClick(i); });

    cria_grades(true);

    // These builders create the frames, captions and buttons that the rest of the constructor
    // uses, so they have to run before the hints are set and before the layout is filled.
    monta_entrada();
    monta_filtro();
    monta_margem();

    Frame5 = ui::cria<QFrame>(this, "Frame5");
    Frame5->setFrameShape(QFrame::Box);
    {
        auto* l = new QVBoxLayout(Frame5);
        l->addWidget(ui::cria_rotulo(Frame5, "Label20", QStringLiteral("Selecione o Tipo de Movimento")));
        Option1 = ui::cria<QRadioButton>(Frame5, "Option1", QStringLiteral("Inclusão ( Compra )"));
        Option2 = ui::cria<QRadioButton>(Frame5, "Option2", QStringLiteral("Retirada ( Venda  )"));
        Option1->setChecked(true);
        asFlatCommand1 = ui::cria_botao(Frame5, "asFlatCommand1", QStringLiteral("Avançar"));
        asFlatCommand2 = ui::cria_botao(Frame5, "asFlatCommand2", QStringLiteral("Voltar"));
        l->addWidget(Option1);
        l->addWidget(Option2);
        auto* b = new QHBoxLayout;
        b->addWidget(asFlatCommand1);
        b->addWidget(asFlatCommand2);
        l->addLayout(b);
        connect(asFlatCommand1, &QAbstractButton::clicked, this, [this] { asFlatCommand1_Click(); });
        connect(asFlatCommand2, &QAbstractButton::clicked, this, [this] { asFlatCommand2_Click(); });
        // Enter on either option does the same as Avançar, so the kind can be chosen from the
        // keyboard alone.
        for (QRadioButton* o : {Option1, Option2})
            connect(ui::Eventos::de(o), &ui::Eventos::KeyPress, this, [this](int& k) {
                if (k == 13) asFlatCommand1_Click();
            });
    }

    monta_nota();

    // Has to come before the layout, which takes barra_menu as its menu bar.
    monta_menu();
    core::liga_legenda_data(Label36, Mskdata);
    core::liga_legenda_data(Label37, MskVenci1);
    core::liga_legenda_data(Label38, MskVenci2);
    // The status-bar hints of the alteration's, kind chooser's and invoice's buttons.
    poe_dica(cmdalterar, QStringLiteral("Confirmar."));
    poe_dica(cmdretornar, QStringLiteral("Sair."));
    poe_dica(asFlatCommand1, QStringLiteral("Confirmar Movimento."));
    poe_dica(asFlatCommand2, QStringLiteral("Voltar."));
    poe_dica(asFlatCommand3, QStringLiteral("Voltar."));
    poe_dica(asFlatCommand4, QStringLiteral("Confirmar Nota."));
    poe_dica(asFlatCommand5, QStringLiteral("Gerar Prestação."));

    // The order here is the order on the screen. A hidden widget takes no room in a Qt box layout,
    // so panels that replace one another can share the column. The stretch factors matter when
    // several are in view: the list, at 3, gets three parts of the spare height for one part of
    // the entry panel.
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra_menu);
    layout->addWidget(tlb);
    layout->addWidget(Lfiltro);
    layout->addWidget(Tlb2);
    layout->addWidget(Tlb3);
    layout->addWidget(FrameGrid, 3);
    layout->addWidget(Frame4, 3);
    layout->addWidget(Frame5);
    layout->addWidget(FrmFiltro, 3);
    layout->addWidget(Frame8);
    layout->addWidget(FrameInclusao, 1);
    layout->addWidget(asFlatFrame2);

    // What stays is the browsing state: the first toolbar, the list and the entry panel. Frame8
    // and asFlatFrame2 are hidden later, in Form_Load.
    Tlb2->hide();
    Tlb3->hide();
    Frame4->hide();
    Frame5->hide();
    FrmFiltro->hide();
}

FRMMOVIMENTO::~FRMMOVIMENTO() = default;

namespace {

// The entry panel's grid filled left to right: each field under its
// caption, the caption being the field's buddy (the name a message gives
// the field).
struct ColunasEntrada {
    QGridLayout* g;
    int col = 0;
    void poe(QWidget* w, const QString& rotulo, int linha) {
        // A null caption leaves the upper cell free for a label placed separately.
        if (!rotulo.isNull()) {
            auto* l = new QLabel(rotulo, w->parentWidget());
            l->setBuddy(w);
            g->addWidget(l, linha * 2, col);
        }
        g->addWidget(w, linha * 2 + 1, col++);
    }
};

} // namespace

// The three builders share one grid of nine columns: the header in rows 0 and 1, the product in 2
// to 5 and the buttons in row 6. The widths and the field behaviour come afterwards because they
// need the finished widgets.
void FRMMOVIMENTO::monta_entrada() {
    FrameInclusao = ui::cria<QFrame>(this, "FrameInclusao");
    auto* g = new QGridLayout(FrameInclusao);
    monta_cabecalho_entrada(g);
    monta_linha_produto(g);
    monta_botoes_entrada(g);
    // Wide enough for realistic values.
    for (QWidget* w : {icmbproduto, icmbcompanhias}) core::largura_para(w, core::Campo::Codigo);
    core::largura_para(icmbdescricao, core::Campo::Descricao);
    core::largura_para(itxtqtde, core::Campo::Quantidade);
    core::largura_para(itxtpreco, core::Campo::Preco);
    for (QWidget* w : {itxtvalor, itxtsaldo, itxttotalmovimento}) core::largura_para(w, core::Campo::Valor);
    for (QWidget* w : {itxtipi, itxticms}) core::largura_para(w, core::Campo::Percentual);
    liga_campos_entrada();
}

void FRMMOVIMENTO::monta_cabecalho_entrada(QGridLayout* g) {
    ColunasEntrada c{g};
    // The fields are created in the order they are filled in. Qt's Tab order follows creation
    // unless it is set otherwise, and Enter acts as Tab in these fields, so moving a line here can
    // change the path through the panel.
    itxtmovimento = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtmovimento");
    Mskdata = ui::cria<ui::MaskEdBox>(FrameInclusao, "Mskdata", QStringLiteral("##/##/####"));
    icmbcompanhias = ui::cria<ui::FlatCombo>(FrameInclusao, "icmbcompanhias");
    iCmbOrigem = ui::cria<ui::FlatCombo>(FrameInclusao, "iCmbOrigem");
    TXTVENDEDOR = ui::cria<ui::FlatCombo>(FrameInclusao, "TXTVENDEDOR");
    txtcondicao = ui::cria<ui::FlatCombo>(FrameInclusao, "txtcondicao");
    itxtnota = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtnota");
    lmovimento = ui::cria_rotulo(FrameInclusao, "lmovimento", QStringLiteral("Movimento"));
    c.poe(itxtmovimento, QStringLiteral("Movimento"), 0);
    Label36 = ui::cria_rotulo(FrameInclusao, "Label36", QStringLiteral("Data"));
    Label36->setBuddy(Mskdata);
    // Placed without poe because this caption is a member: the constructor later ties it to the
    // date box.
    g->addWidget(Label36, 0, c.col);
    g->addWidget(Mskdata, 1, c.col++);
    c.poe(icmbcompanhias, QStringLiteral("Companhia"), 0);
    c.poe(iCmbOrigem, QStringLiteral("Origem"), 0);
    c.poe(TXTVENDEDOR, QStringLiteral("Vendedor"), 0);
    c.poe(txtcondicao, QStringLiteral("Condição Pagamento"), 0);
    c.poe(itxtnota, QStringLiteral("NF"), 0);
    // The kind of movement over the two last columns, in two lines when long.
    lmovimento->setWordWrap(true);
    // Seven fields have gone before, so this starts at column 7 and covers 7 and 8, both rows
    // high.
    g->addWidget(lmovimento, 0, c.col, 2, 2);
}

void FRMMOVIMENTO::monta_linha_produto(QGridLayout* g) {
    // The product line: the description over three columns; the taxes,
    // the balance and the total under it, then the remark.
    ColunasEntrada c{g};
    icmbproduto = ui::cria<ui::FlatCombo>(FrameInclusao, "icmbproduto");
    icmbdescricao = ui::cria<ui::FlatTextBox>(FrameInclusao, "icmbdescricao");
    itxtunidade = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtunidade");
    // Description and unit are shown but not typed; being disabled, they are also passed over by
    // Tab.
    icmbdescricao->setEnabled(false);
    itxtunidade->setEnabled(false);
    itxtqtde = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtqtde");
    itxtpreco = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtpreco");
    itxtvalor = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtvalor");
    itxtipi = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtipi");
    itxticms = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxticms");
    itxtsaldo = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtsaldo");
    itxttotalmovimento = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxttotalmovimento");
    c.poe(icmbproduto, QStringLiteral("Produtos"), 1);
    auto* rotulo_descricao = new QLabel(QStringLiteral("Descrição"), FrameInclusao);
    rotulo_descricao->setBuddy(icmbdescricao);
    g->addWidget(rotulo_descricao, 2, c.col);
    g->addWidget(icmbdescricao, 3, c.col, 1, 3);
    // The description covers columns 1 to 3, so the unit continues at column 4 and the value ends
    // at column 7.
    c.col += 3;
    c.poe(itxtunidade, QStringLiteral("Unidade"), 1);
    c.poe(itxtqtde, QStringLiteral("Qtde"), 1);
    c.poe(itxtpreco, QStringLiteral("Preço"), 1);
    c.poe(itxtvalor, QStringLiteral("Valor"), 1);
    c.col = 0;
    c.poe(itxtipi, QStringLiteral("IPI"), 2);
    c.poe(itxticms, QStringLiteral("ICMS"), 2);
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms, itxtsaldo, itxttotalmovimento})
        t->setText(QStringLiteral("0,00"));

    // The balance and the total, the remark over the rest of the line.
    itxtobservacao = ui::cria<ui::FlatTextBox>(FrameInclusao, "itxtobservação");
    auto* rotulo_observacao = new QLabel(QStringLiteral("Observação"), FrameInclusao);
    rotulo_observacao->setBuddy(itxtobservacao);
    g->addWidget(rotulo_observacao, 4, c.col + 2);
    // After IPI and ICMS, c.col is 2. Columns 2 and 3 are kept for the balance and the total
    // placed below, so the remark starts at 4 and covers 9 - 4 = 5 columns, up to the panel's
    // right edge. It has to be placed before c.col is advanced again.
    g->addWidget(itxtobservacao, 5, c.col + 2, 1, 9 - (c.col + 2));
    LSALDO = ui::cria_rotulo(FrameInclusao, "LSALDO", QStringLiteral("Saldo"));
    g->addWidget(LSALDO, 4, c.col);
    g->addWidget(itxtsaldo, 5, c.col++);
    LTOT = ui::cria_rotulo(FrameInclusao, "LTOT", QStringLiteral("Total Mov."));
    g->addWidget(LTOT, 4, c.col);
    g->addWidget(itxttotalmovimento, 5, c.col++);
}

void FRMMOVIMENTO::monta_botoes_entrada(QGridLayout* g) {
    // The line buttons under the fields, hidden until a mode shows them.
    cmdalterar = ui::cria_botao(FrameInclusao, "cmdalterar", QStringLiteral("Confirmar"));
    cmdretornar = ui::cria_botao(FrameInclusao, "cmdretornar", QStringLiteral("Voltar"));
    asImageCommand7 = ui::cria_botao(FrameInclusao, "asImageCommand7", QStringLiteral("Adicionar"));
    asImageCommand2 = ui::cria_botao(FrameInclusao, "asImageCommand2", QStringLiteral("Confirmar"));
    asImageCommand3 = ui::cria_botao(FrameInclusao, "asImageCommand3", QStringLiteral("Voltar"));
    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addStretch(1);
    // A hidden button takes no room, so those a mode shows stand together at the right, pushed
    // there by the stretch before them.
    for (QWidget* b : {static_cast<QWidget*>(cmdalterar), static_cast<QWidget*>(cmdretornar),
                       static_cast<QWidget*>(asImageCommand7), static_cast<QWidget*>(asImageCommand2),
                       static_cast<QWidget*>(asImageCommand3)}) {
        botoes->addWidget(b);
        b->hide();
    }
    g->addLayout(botoes, 6, 0, 1, 9);
    connect(cmdalterar, &QAbstractButton::clicked, this, [this] { cmdalterar_Click(); });
    connect(cmdretornar, &QAbstractButton::clicked, this, [this] { cmdretornar_Click(); });
    // These three run the second toolbar's handler with its own button numbers, so a button here
    // and its twin on the toolbar cannot behave differently.
    connect(asImageCommand7, &QAbstractButton::clicked, this, [this] { Tlb2_ButtonClick(Bt2Adicionar); });
    connect(asImageCommand2, &QAbstractButton::clicked, this, [this] { Tlb2_ButtonClick(Bt2Confirmar); });
    connect(asImageCommand3, &QAbstractButton::clicked, this, [this] { Tlb2_ButtonClick(Bt2Voltar); });
}

void FRMMOVIMENTO::liga_campos_entrada() {
    // Field behaviour: focus colours, Enter to the next field; numbers
    // checked and formatted on leaving.
    // The product box and the invoice number have their own leaving steps
    // besides (the lookup, the number check), connected after these.
    for (QWidget* w : {static_cast<QWidget*>(itxtmovimento), static_cast<QWidget*>(icmbcompanhias),
                       static_cast<QWidget*>(iCmbOrigem), static_cast<QWidget*>(icmbproduto),
                       static_cast<QWidget*>(icmbdescricao), static_cast<QWidget*>(itxtunidade),
                       static_cast<QWidget*>(itxtnota), static_cast<QWidget*>(itxttotalmovimento),
                       static_cast<QWidget*>(Mskdata), static_cast<QWidget*>(itxtobservacao),
                       static_cast<QWidget*>(TXTVENDEDOR), static_cast<QWidget*>(txtcondicao)})
        registers::liga_foco(this, w, false, registers::EnterCampo::EnviaTab);
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms})
        registers::liga_foco(this, t, true, registers::EnterCampo::EnviaTab);
    // The line's value depends on both numbers, so leaving either field works it out again from
    // the two. calc_v takes the price first and the quantity second. Qt calls slots in the order
    // they were connected, so this belongs after the formatting connected above.
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco})
        connect(ui::Eventos::de(t), &ui::Eventos::LostFocus, this,
                [this] { calc_v(numero(itxtpreco), numero(itxtqtde)); });
    connect(ui::Eventos::de(icmbproduto), &ui::Eventos::LostFocus, this, [this] { icmbproduto_LostFocus(); });
    // The number is checked on leaving the field, not while typing. A text that is not a number is
    // replaced by 0 once the message is closed, so the field does not keep it.
    connect(ui::Eventos::de(itxtnota), &ui::Eventos::LostFocus, this, [this] {
        if (!texto::numeroValido(itxtnota->text())) {
            ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, orv::g().titulo_sistema);
            itxtnota->setText(QStringLiteral("0"));
        }
    });
}

void FRMMOVIMENTO::monta_menu() {
    // Each item runs the action of the toolbar in view.
    using K = QKeySequence;
    // The numbers after the shortcut are button positions on the first, second and third toolbar,
    // with 0 or nothing where the entry has no button. Voltar, with 18, 12 and 3, runs Sair,
    // Voltar or Cancelar, depending on which toolbar is in view; Filtrar, with 4, 0 and 1, opens
    // the filter from the first and confirms it on the third.
    barra_menu = cria_menu("barra_menu",
                           {{&mnnovo, "mnnovo", "Novo", K(Qt::Key_F2), 1, 1},
                            {&mnconfirmar, "mnconfirmar", "Confirmar", K(Qt::CTRL | Qt::Key_F4), 0, 8},
                            {&mnalterar, "mnalterar", "Alterar", K(Qt::Key_F3), 2},
                            {&mnexcluir, "mnexcluir", "Excluir", K(), 3, 10},
                            {&mnfiltar, "mnfiltar", "Filtrar", K(Qt::Key_F5), 4, 0, 1},
                            {&mnimprimir, "mnimprimir", "Imprimir", K(Qt::Key_F6), 5},
                            {&mnnota, "mnnota", "Nota Filcal", K(Qt::Key_F7), 8},
                            {&mngerarcontas, "mngerarcontas", "Gerar Contas", K(Qt::Key_F8), 10},
                            {&mnmargem, "mnmargem", "Margem", K(Qt::CTRL | Qt::Key_F3), 12},
                            {},
                            {&mnvoltar, "mnvoltar", "Voltar", K(Qt::Key_F12), 18, 12, 3}},
                           {{&mnpadrao, "mnpadrao", "Padrão", K(), 16, 0, 0, true},
                            {&mnsalvar, "mnsalvar", "Salvar", K(Qt::Key_F9), 14, 0, 0, true},
                            {&mncarregar, "mncarregar", "Carregar", K(Qt::Key_F11), 15, 0, 0, true}},
                           &mnmenu);
    // The first toolbar has no Confirmar; carregarmenu shows the entry when the second one takes
    // over.
    mnconfirmar->setVisible(false);
}

// ------------------------------------------------------------ load

bool FRMMOVIMENTO::eventFilter(QObject* o, QEvent* e) {
    // Releasing the mouse on a date caption acts on the date box that belongs to it. The event is
    // not consumed: it goes on to the base class like the others.
    if (e->type() == QEvent::MouseButtonRelease) {
        ui::MaskEdBox* campo = o == Label35 ? ntxtdada : o == Label33 ? ndatavencimento : nullptr;
        // The order is the pairing: the caption at place i belongs to TXTDATA[i], so Label26 goes
        // with TXTDATA[0] and Label56 with TXTDATA[5]. The captions do not follow their own
        // numbers.
        const QLabel* const rotulos_parcelas[6] = {Label26, Label39, Label28, Label27, Label44, Label56};
        for (size_t i = 0; i < 6; ++i)
            if (o == rotulos_parcelas[i]) campo = TXTDATA[i];
        // Reached on every mouse release this filter sees, with a null box when the object is none
        // of these captions, so data_na_caixa has to accept null.
        core::data_na_caixa(campo);
    }
    return core::JanelaDocumentos::eventFilter(o, e);
}

// Narrows the main list to the movement in movimento_nota, which has to be set before the call.
void FRMMOVIMENTO::lista_linhas_nota() {
    const ConsultaMovimentos q = consulta_nota_movimento(movimento_nota);
    Adodc->setRecordSource(q.sql, q.params);
}

// Leaves the invoice panel for the entry panel and then lists the invoice's movement. The panels
// are switched before the query, so the window is back in its normal shape even if the query
// fails. The busy cursor is released on both ways out.
void FRMMOVIMENTO::asFlatCommand3_Click() {
    ui::cursor_ocupado();
    Frame8->hide();
    FrameInclusao->show();
    carregarmenu();
    try {
        lista_linhas_nota();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return;
    }
    ui::cursor_livre();
}

// Errors from the queries and the lists are reported and loading goes on, so the window still
// opens when the database fails. The order matters in several places: connections before queries,
// data sources before selection signals, and the first row copied at the end.
void FRMMOVIMENTO::Form_Load() {
    Sessao& e = g();
    move(ui::twips(10), 0);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    core::aplica_cores(this);
    asFlatFrame2->hide();
    Frame8->hide();
    FrameInclusao->show();
    filtro_carregado = QStringLiteral("nao");
    Adodc->setConnection(e.conexao);
    Adodc1->setConnection(e.conexao);
    // Both queries share one try, so when the movements cannot be read the working lines are not
    // asked for either.
    try {
        const ConsultaMovimentos q = consulta_movimentos();
        Adodc->setRecordSource(q.sql, q.params);
        Adodc1->setRecordSource(consulta_trabalho_movimento(usuario_tabelas()));
    } catch (const std::exception& err) {
        core::reporta_erro(err);
    }
    TDBGrid1->setDataSource(Adodc);
    TDBGrid2->setDataSource(Adodc1);
    TDBGrid1->setAllowUpdate(false);
    TDBGrid2->setAllowUpdate(false);
    // In Qt a view gets a new selection model with each new model, so this connection has to
    // follow setDataSource; made earlier, it would listen to an object no longer in use.
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    // A query run again stands on its first row, which the entry panel shows.
    connect(Adodc, &QAbstractItemModel::modelReset, this, [this] { TDBGrid1_RowColChange(); });
    FrameGrid->show();
    // This switches on the copying of rows: TDBGrid1_RowColChange fills the fields only while the
    // panel is disabled. Enabling it protects what the user types from being overwritten by a
    // change of row.
    FrameInclusao->setEnabled(false);
    try {
        carrega_listas();
    } catch (const std::exception& err) {
        core::reporta_erro(err);
    }
    Lfiltro->setText(QString::number(Adodc->totalRows()) + QStringLiteral("  Registro(s) Selecionado(s)"));
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, kArquivoLayout);
    carrega_layout_trabalho();
    ui::cursor_livre();
    // The query ran before modelReset was connected, so its first row has not reached the entry
    // panel yet and is copied here by hand.
    TDBGrid1_RowColChange();
    carregarmenu();
}

// Fills the boxes of the entry, filter and invoice panels. An error stops at the list being read:
// those before it stay filled and those after it are left as they were.
void FRMMOVIMENTO::carrega_listas() {
    db::Connection& c = g().conexao;
    registers::poe_itens(ncmbtransportadora, nomes_transportadora_movimento(c));
    {
        // Natures and their CFOPs, in the same order.
        const QStringList naturezas = registers::naturezas_com_cfop(c);
        QStringList cfops;
        // One CFOP is added for each nature, repeated or not, so entry i of one list belongs to
        // entry i of the other. Dropping duplicates or sorting in one list alone would break the
        // pairs.
        for (const QString& n : naturezas) cfops << registers::cfop_da_natureza(c, n);
        registers::poe_itens(ncmbnatureza, naturezas);
        registers::poe_itens(ncmbcfop, cfops);
    }
    // Read once and used for both the entry box and the filter box.
    const QStringList vendedores = registers::vendedores(c);
    registers::poe_itens(TXTVENDEDOR, vendedores);
    registers::poe_itens(cmbvendedor, vendedores);
    const QStringList condicoes = {QStringLiteral("A Vista"), QStringLiteral("Carteira")};
    registers::poe_itens(txtcondicao, condicoes);
    registers::poe_itens(FCONDICAO, condicoes);
    // The origins' and companies' codes beginning with what is typed, a page
    // at a time: the register is never read whole.
    for (ui::FlatCombo* cb : {FCmbOrigem, iCmbOrigem})
        core::lista_por_prefixo(cb, QStringLiteral("companhia"), QStringLiteral("Codigo"),
                                registers::condicao_papel(registers::PapelCompanhia::Origem), false);
    // The same search by prefix, without the condition on the company's role that the origin boxes
    // have.
    for (ui::FlatCombo* cb : {icmbcompanhias, fcmbcompanhias})
        core::lista_por_prefixo(cb, QStringLiteral("companhia"), QStringLiteral("Codigo"), QString(), false);
    registers::poe_itens(fcmbstatus,
                         {QStringLiteral("INCLUSÃO"), QStringLiteral("RETIRADA"), QStringLiteral("CANCELADO"),
                          QStringLiteral("ACERTO")},
                         true);
}

// Shows the menu entries that make sense for the toolbar in view. It does not react to the
// toolbars by itself, so it has to be called after each change of them. Entries not named here,
// such as the margin and the layout ones, keep their state.
void FRMMOVIMENTO::carregarmenu() {
    const auto poe = [](std::initializer_list<std::pair<QAction*, bool>> itens) {
        for (const auto& [a, v] : itens) a->setVisible(v);
    };
    // The toolbars are tried in order and the first one not hidden decides. isHidden looks at the
    // toolbar itself, while isVisible would also be false whenever the window around it is not
    // shown.
    if (!tlb->isHidden()) {
        poe({{mnnovo, true}, {mnconfirmar, false}, {mnalterar, true}, {mnexcluir, true}, {mnfiltar, true},
             {mnimprimir, true}, {mnnota, true}, {mngerarcontas, true}, {mnvoltar, true}});
    } else if (!Tlb2->isHidden()) {
        poe({{mnnovo, true}, {mnconfirmar, true}, {mnalterar, false}, {mnexcluir, true}, {mnfiltar, false},
             {mnimprimir, false}, {mnnota, false}, {mngerarcontas, false}, {mnvoltar, true}});
    } else if (!Tlb3->isHidden()) {
        poe({{mnnovo, false}, {mnconfirmar, false}, {mnalterar, false}, {mnexcluir, false}, {mnfiltar, true},
             {mnimprimir, false}, {mnnota, false}, {mngerarcontas, false}, {mnvoltar, true}});
    }
}

// The condition for reading fields from the list. isOpen is tested first so that a closed
// recordset is not asked for its count or position.
bool FRMMOVIMENTO::lista_tem_linha() const {
    const db::Recordset& rs = Adodc->recordset();
    return rs.isOpen() && rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof();
}

// The fields hold numbers with a decimal comma, as in their initial 0,00, so they are read through
// the Brazilian parser.
double FRMMOVIMENTO::numero(const ui::FlatTextBox* campo) const {
    return texto::parseNumeroBr(campo->text());
}

void FRMMOVIMENTO::erro(const std::exception& e) {
    core::reporta_erro(e, QStringLiteral("FRMMOVIMENTO"), 0);
}

// ------------------------------------------------------------ current line

void FRMMOVIMENTO::TDBGrid1_RowColChange() {
    // With no current row the fields keep their last contents; nothing is cleared.
    if (!lista_tem_linha()) return;
    const db::Recordset& rs = Adodc->recordset();
    try {
        // Disabled means browsing, when the panel mirrors the list. During an entry or alteration
        // it is enabled, and these fields then belong to the user.
        if (!FrameInclusao->isEnabled()) {
            const QVariant d = rs.value(QStringLiteral("data"));
            const QDate data = d.toDate();
            // A row without a valid date leaves the previous date in the box.
            if (data.isValid()) Mskdata->setText(texto::formata_data(data));
            TXTVENDEDOR->setText(rs.text(QStringLiteral("VENDEDOR_VENDA")));
            txtcondicao->setText(rs.text(QStringLiteral("CONDICAO_PAGTO")));
            itxtmovimento->setText(rs.text(QStringLiteral("movimento")));
            icmbcompanhias->setText(rs.text(QStringLiteral("COMPANHIA")));
            icmbproduto->setText(rs.text(QStringLiteral("PRODUTO")));
            icmbdescricao->setText(rs.text(QStringLiteral("DESCRICAO")));
            itxtobservacao->setText(rs.text(QStringLiteral("observacao")));
            itxtqtde->setText(mov_formata(rs.number(QStringLiteral("QTDE"))));
            itxtpreco->setText(mov_formata(rs.number(QStringLiteral("preco"))));
            itxtvalor->setText(mov_formata(rs.number(QStringLiteral("valor"))));
            itxtipi->setText(mov_formata(rs.number(QStringLiteral("ipi"))));
            itxticms->setText(mov_formata(rs.number(QStringLiteral("icms"))));
            itxtnota->setText(QString::number(rs.number(QStringLiteral("NOTA"))));
            itxtunidade->setText(rs.text(QStringLiteral("UNIDADE")));
            // The weight has no field on the panel; it is kept here as part of the current line.
            peso_item = rs.number(QStringLiteral("pesol"));
            const QString legenda = legenda_movimento(rs.text(QStringLiteral("status")));
            // A status without a legend leaves the caption as it was.
            if (!legenda.isEmpty()) lmovimento->setText(legenda);
        }
        // Outside the test above, so the origin follows the current row even while the panel is
        // enabled.
        iCmbOrigem->setText(rs.text(QStringLiteral("origem")));
    } catch (const std::exception&) {
        // The display of the current line ends silently; the fields keep
        // what they show.
    }
}

ORV_REGISTER_FORM(FRMMOVIMENTO);

} // namespace orv::stock
