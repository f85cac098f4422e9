/*
 * Runs a modal product list from which one code is handed back to the caller. The constructor only
 * builds and connects the controls; Form_Load then binds the grid to the database and runs the
 * first query. Loading, searching and filtering all replace the list through define_lista, which
 * also keeps the query in m_consulta, and the report is printed from the same recordset model. A
 * choice travels through confirmar and entrega to the signal escolheu, which escolhe turns into
 * its answer, so the signal has to go out before the window unloads.
 */
#include "registers/p_produtos.h"
#include "platform/ui/twips.h"
#include <QAbstractItemView>
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/banco.h"
#include "core/clstdbgrid.h"
#include "core/contagem_lista.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/aberturas.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/escolha_produto.h"
#include "core/impressao.h"
#include "core/procedimentos.h"
#include "registers/campos_janela.h"

namespace orv::registers {

namespace p_produtos_detalhe {

// Serves both as the form's name and as the screen named in the print request, so the two cannot
// drift apart.
const QString kNomeSeletorProduto = QStringLiteral("P_Produtos");

// 11900 x 7245 twips at 15 twips a pixel.
constexpr int kLarguraSeletorProduto = ui::twips(11900);
// The height is exactly 7245 / 15 = 483 pixels; the width, 11900 / 15 = 793.3, is no whole number.
constexpr int kAlturaSeletorProduto = ui::twips(7245);

} // namespace p_produtos_detalhe

using namespace p_produtos_detalhe;

// The steps depend on each other: monta_procura puts its controls inside FrameGrid and needs the
// column that monta_lista answers. No query runs here, since the model gets its connection only in
// Form_Load.
P_Produtos::P_Produtos(const QString& origem) : ui::Form(kNomeSeletorProduto), m_origem(origem) {
    setCaption(QStringLiteral("Localizar Produtos"));
    monta_menu();
    monta_barra();
    QVBoxLayout* lg = monta_lista();
    monta_procura(lg);
    monta_filtro();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(tlb);
    // The list and the filter frame share a strip of their own, so that the
    // window's width is what both need side by side.
    auto* faixa = ui::cria<QWidget>(this, "corpo");
    auto* corpo = new QHBoxLayout(faixa);
    corpo->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the grid all the spare width. The filter frame has none, and while
    // hidden it takes no room in the layout, so the list then fills the strip.
    corpo->addWidget(FrameGrid, 1);
    corpo->addWidget(FrameFiltro);
    layout->addWidget(faixa, 1);
    resize(kLarguraSeletorProduto, kAlturaSeletorProduto);
}

// The menu, whose items run the toolbar's buttons by their keys.
void P_Produtos::monta_menu() {
    menu = ui::cria<QMenuBar>(this, "menu");
    QMenu* mnmenu = menu->addMenu(QStringLiteral("Menu"));
    mnmenu->setObjectName(QStringLiteral("mnmenu"));
    // The lambda connected to the action keeps `botao` by value because it runs long after this
    // helper has returned. It calls the toolbar's handler directly, so a shortcut and a click
    // share one path.
    auto item = [this, mnmenu](const char* nome, const QString& texto, Qt::Key tecla, int botao) {
        QAction* a = mnmenu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(QKeySequence(tecla));
        connect(a, &QAction::triggered, this, [this, botao] { tlb_ButtonClick(botao); });
        return a;
    };
    // Each item does what its caption says.
    mnconfirmar = item("mnconfirmar", QStringLiteral("Confirmar"), Qt::Key_F4, BtConfirmar);
    mnfiltrar = item("mnfiltrar", QStringLiteral("Filtrar"), Qt::Key_F6, BtFiltrar);
    mnImprimir = item("mnImprimir", QStringLiteral("Imprimir"), Qt::Key_F5, BtRelatorio);
    mnmenu->addSeparator()->setObjectName(QStringLiteral("mnsepa"));
    nvoltar = item("nvoltar", QStringLiteral("Voltar"), Qt::Key_F12, BtSair);
}

// The toolbar, with the list's count at its end.
void P_Produtos::monta_barra() {
    tlb = ui::cria<QToolBar>(this, "tlb");
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The order has to match the enum Botao, which counts from 1 and includes the separators,
    // given here as empty texts: "Filtrar" is third (BtFiltrar = 3) and "Sair" is tenth (BtSair =
    // 10). Inserting a caption shifts every position after it.
    const QStringList legendas = {QStringLiteral("Confirmar"),     QString(), QStringLiteral("Filtrar"),
                                  QStringLiteral("Relatório"),     QString(), QStringLiteral("Salvar Layout"),
                                  QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"), QString(),
                                  QStringLiteral("Sair")};
    poe_botoes(tlb, legendas, [this](int indice) { tlb_ButtonClick(indice); });
    Lfiltro = ui::cria_rotulo(nullptr, "Lfiltro", QString());
    tlb->addWidget(Lfiltro);
}

// The list's frame and its grid; answers the frame's column, where the
// search goes under the grid.
QVBoxLayout* P_Produtos::monta_lista() {
    FrameGrid = ui::cria<QFrame>(this, "FrameGrid");
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    TDBGrid1 = ui::cria<core::TDBGrid>(FrameGrid, "TDBGrid1");
    AdoDc = new db::RecordsetModel(this);
    core::acompanha_contagem(AdoDc, Lfiltro);
    AdoDc->setObjectName(QStringLiteral("AdoDc"));
    lg->addWidget(TDBGrid1, 1);
    // A double click on a product, or Enter on the list, chooses it as
    // "Confirmar" does.
    connect(TDBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) confirmar();
    });
    // Key 13 is Enter. The key comes by reference, and setting it to 0 marks it as used up before
    // the choice closes the window.
    connect(ui::Eventos::de(TDBGrid1), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        confirmar();
    });
    return lg;
}

// The search by prefix under the list: the box, its button and the columns
// to search by.
void P_Produtos::monta_procura(QVBoxLayout* lg) {
    asFlatFrame9 = ui::cria<ui::FlatFrame>(FrameGrid, "asFlatFrame9");
    // The search box and its button on a line of their own, the columns to
    // search by under them: the box keeps the list's width when the filter
    // frame takes its share of the window.
    auto* lb = new QGridLayout(asFlatFrame9);
    Text1 = ui::cria<ui::FlatTextBox>(asFlatFrame9, "Text1");
    Option1 = ui::cria<QRadioButton>(asFlatFrame9, "Option1", QStringLiteral("Descrição"));
    Option2 = ui::cria<QRadioButton>(asFlatFrame9, "Option2", QStringLiteral("Código"));
    Option3 = ui::cria<QRadioButton>(asFlatFrame9, "Option3", QStringLiteral("Código Fabricante"));
    Option4 = ui::cria<QRadioButton>(asFlatFrame9, "Option4", QStringLiteral("Marca"));
    // The four buttons share a parent, so Qt keeps them mutually exclusive; checking one at the
    // start means that a search column is always chosen.
    Option1->setChecked(true);
    asFlatCommand1 = ui::cria_botao(asFlatFrame9, "asFlatCommand1", QStringLiteral("Procurar"));
    auto* opcoes = new QHBoxLayout;
    for (QRadioButton* o : {Option1, Option2, Option3, Option4}) opcoes->addWidget(o);
    opcoes->addStretch(1);
    lb->addWidget(Text1, 0, 0);
    lb->addWidget(asFlatCommand1, 0, 1);
    lb->addLayout(opcoes, 1, 0, 1, 2);
    lb->setColumnStretch(0, 1);
    lg->addWidget(asFlatFrame9);
    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    // Enter in the search box moves the focus on, as Tab would, and does not start the search,
    // which runs from the button.
    connect(ui::Eventos::de(Text1), &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
}

// The filter frame beside the list (hidden until "Filtrar").
void P_Produtos::monta_filtro() {
    FrameFiltro = ui::cria<ui::FlatFrame>(this, "FrameFiltro");
    ui::LinhasDeCampos linhas(FrameFiltro);
    // The table holds the addresses of the member pointers, so that the loop can create each box
    // and store it in its member. Its order is the order of the lines on screen and of the
    // controls' creation. The captions are read as UTF-8 because of their accents.
    const std::pair<ui::FlatCombo**, std::pair<const char*, const char*>> caixas[] = {
        {&fcmbcodigo, {"fcmbcodigo", "Código"}},        {&fcmbdescricao, {"fcmbdescricao", "Descrição"}},
        {&fcmbfamilia, {"fcmbfamilia", "Familia"}},     {&fcmbsubfamilia, {"fcmbsubfamilia", "Subfamilia"}},
        {&fcmbfornecedor, {"fcmbfornecedor", "Fornecedor"}}, {&fcmbsaldo, {"fcmbsaldo", "Saldo"}},
        {&ccmbfabricante, {"ccmbfabricante", "Cód. Fab."}}};
    for (const auto& [caixa, nomes] : caixas) {
        *caixa = ui::cria<ui::FlatCombo>(FrameFiltro, nomes.first);
        linhas.linha(QString::fromUtf8(nomes.second), *caixa);
    }
    Toolbar1 = ui::cria<QToolBar>(FrameFiltro, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(Toolbar1->addAction(QStringLiteral("Filtrar")), &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(1); });
    connect(Toolbar1->addAction(QStringLiteral("Voltar")), &QAction::triggered, this,
            [this] { Toolbar1_ButtonClick(2); });
    linhas.inteira(Toolbar1);
    FrameFiltro->hide();
}

P_Produtos::~P_Produtos() = default;

// The text carried by the signal becomes the answer. An empty text therefore means that a product
// without a code was chosen, while nullopt means that nothing was.
std::optional<QString> P_Produtos::escolhe(const QString& origem) {
    return ui::resposta_modal(ui::Forms::load(new P_Produtos(origem)), &P_Produtos::escolheu);
}

// For an unknown origin no signal goes out, and the caller gets nullopt even though "Confirmar"
// closes the window. The comparison is exact: "VENDAS" passes, "vendas" does not.
void P_Produtos::entrega(const QString& codigo) {
    if (origem_produto_valida(m_origem)) emit escolheu(codigo);
}

void escolhe_produto(const QString& origem, QWidget* caixa, const std::function<void()>& consulta) {
    const std::optional<QString> escolhido = P_Produtos::escolhe(origem);
    // The test is for a choice, not for a filled text: a product whose code is Null empties the
    // box, while closing without a choice leaves the box as it was.
    if (escolhido) ui::defineTexto(caixa, *escolhido);
    ui::processa_eventos();
    if (consulta) consulta();
}

QAction* P_Produtos::botao(int indice) const {
    return ui::botao_barra(tlb, indice);
}

ConsultaProdutos P_Produtos::consulta_lista() const { return m_consulta; }

// The connection and the grid's data source are set before the first query needs them. When that
// query fails the error is reported and the load goes on, so the window still opens; confirmar
// guards against a recordset that is not open.
void P_Produtos::Form_Load() {
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    move(1, 0);
    AdoDc->setConnection(g().conexao);
    TDBGrid1->setDataSource(AdoDc);
    try {
        define_lista(consulta_produtos());
    } catch (const db::Error& err) {
        core::reporta_erro(err);
    }
    FrameGrid->show();
    conta(false);
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, AdoDc, QStringLiteral("produ_p.grx"));
    ui::cursor_livre();
}

void P_Produtos::Form_Activate() {
    if (!de_volta() && Text1->isEnabled() && Text1->isVisible()) Text1->setFocus();
}

// Every change of the list goes through here, and callers have to catch db::Error. m_consulta is
// replaced only after the new query was accepted, so after a failure consulta_lista still answers
// the previous one. Selecting the first row gives "Confirmar" a current product at once; an empty
// list has no row to select.
void P_Produtos::define_lista(const ConsultaProdutos& q) {
    AdoDc->setRecordSource(q.sql, q.params);
    m_consulta = q;
    const db::Recordset& rs = AdoDc->recordset();
    if (rs.isOpen() && rs.RecordCount() > 0) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

void P_Produtos::conta(bool filtro_ativo) {
    Lfiltro->setText(core::texto_registros(AdoDc->recordset(), filtro_ativo));
}

// Menu items and toolbar buttons both end here. The three layout buttons pass the clicked position
// together with their own three positions, from which botao_layout tells them apart. Separator
// positions such as 2 or 5 fall to the default.
void P_Produtos::tlb_ButtonClick(int indice) {
    switch (indice) {
    case BtConfirmar: confirmar(); break;
    case BtFiltrar: abre_filtro(); break;
    case BtRelatorio: relatorio(); break;
    case BtSalvarLayout:
    case BtCarregarLayout:
    case BtLayoutPadrao: core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao); break;
    case BtSair: Unload(); break;
    default: break;
    }
}

// "Voltar" only hides the frame; a filter applied earlier stays in force.
void P_Produtos::Toolbar1_ButtonClick(int indice) {
    if (indice == 1)
        aplica_filtro();
    else if (indice == 2)
        FrameFiltro->hide();
}

// The search does not narrow the list: it reloads it in the order of the chosen column and moves
// to the first row beginning with the text. Blank text does nothing, but otherwise the text is
// searched as typed, with its outer blanks.
void P_Produtos::asFlatCommand1_Click() {
    const QString texto = Text1->text();
    if (texto.trimmed().isEmpty()) return;
    // Descricao is the starting value, so Option1 needs no test of its own.
    BuscaProduto b = BuscaProduto::Descricao;
    if (Option3->isChecked()) b = BuscaProduto::CodigoFabricante;
    else if (Option2->isChecked()) b = BuscaProduto::Codigo;
    else if (Option4->isChecked()) b = BuscaProduto::Marca;
    ui::cursor_ocupado();
    try {
        define_lista(consulta_produtos_ordem(b));
    } catch (const db::Error& err) {
        // The cursor is released on this early way out too, and before the error message is shown.
        ui::cursor_livre();
        core::reporta_erro(err);
        return;
    }
    db::Recordset& rs = AdoDc->recordset();
    if (rs.RecordCount() > 0) {
        // Starting from the top makes the match the first one in the chosen order. After a miss
        // the recordset goes back to its first row, because the line that selects in the grid
        // needs a valid position.
        rs.MoveFirst();
        if (!rs.Find(coluna_busca_produto(b), texto, db::Recordset::Prefix)) rs.MoveFirst();
        // AbsolutePosition counts from 1 and the model's rows from 0: a match on the third record
        // selects row 2.
        TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    }
    ui::cursor_livre();
}

// Without a current row nothing happens and the window stays open. The code is read from the
// recordset's current row, not from a grid index, and is handed over before Unload ends the modal
// wait.
void P_Produtos::confirmar() {
    const db::Recordset& rs = AdoDc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return;
    entrega(rs.text(QStringLiteral("CODIGO")));
    Unload();
}

void P_Produtos::abre_filtro() {
    // The stock box has a fixed set of values, so it is filled here and left out of the prefix
    // table below. Clearing it first keeps the values from piling up each time the frame opens,
    // and the texts are emptied after the filling so that this box opens blank too.
    fcmbsaldo->clear();
    fcmbsaldo->addItems(valores_saldo_produtos());
    const std::pair<ui::FlatCombo*, CampoProduto> caixas[] = {
        {fcmbcodigo, CampoProduto::Codigo},         {fcmbdescricao, CampoProduto::Descricao},
        {fcmbfamilia, CampoProduto::Familia},       {fcmbsubfamilia, CampoProduto::Subfamilia},
        {fcmbfornecedor, CampoProduto::Fornecedor}, {ccmbfabricante, CampoProduto::CodigoFabricante}};
    // Each box holds the products' values beginning with what is typed, a
    // page at a time from the column's index: the register is never read
    // whole.
    for (ui::FlatCombo* c : {fcmbcodigo, fcmbdescricao, fcmbfamilia, fcmbsubfamilia, fcmbfornecedor, fcmbsaldo,
                             ccmbfabricante})
        c->setText(QString());
    for (const auto& [caixa, campo] : caixas)
        core::lista_por_prefixo(caixa, QStringLiteral("PRODUTOS"), coluna_produto(campo), QString(), false);
    largura_dos_itens(fcmbdescricao);
    FrameFiltro->show();
    FrameFiltro->raise();
}

// When the query fails the frame stays open with what was typed, so that it can be corrected. The
// count is written only after define_lista because it reads the new recordset, and filtro_ativo
// comes from the query itself.
void P_Produtos::aplica_filtro() {
    FiltroProdutos f;
    f.codigo = fcmbcodigo->text();
    f.descricao = fcmbdescricao->text();
    f.familia = fcmbfamilia->text();
    f.subfamilia = fcmbsubfamilia->text();
    f.fornecedor = fcmbfornecedor->text();
    f.saldo = fcmbsaldo->text();
    f.fabricante = ccmbfabricante->text();
    const ConsultaProdutos q = consulta_filtro_produtos(f);
    try {
        define_lista(q);
    } catch (const db::Error& err) {
        core::reporta_erro(err);
        return;
    }
    conta(q.filtro_ativo);
    FrameFiltro->hide();
}

// The statement and its parameters are taken together from the model as it stands, so the report
// follows the last search or filter applied.
void P_Produtos::relatorio() {
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = kNomeSeletorProduto;
    p.sql = AdoDc->recordSource();
    p.parametros = AdoDc->params();
    core::imprime(p);
}

ORV_REGISTER_FORM(P_Produtos);

} // namespace orv::registers
