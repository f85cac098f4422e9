/*
 * Runs the bill-of-materials window: a list of composite products, the components of the one
 * opened, and an entry panel that adds or changes a component. Opening a composite sets
 * composto_atual, loads its components into Adodc2 and works out cost and price. The entry panel's
 * fields become an ItemLista through le_item, confirma_item sends it to the rules, and then the
 * components and the cost are read again. Whether a confirm adds or changes depends on
 * alterando_item together with m_lida, the row as read; m_mostrado keeps the fields as they were
 * first shown.
 */
#include "registers/frmcomposto.h"
#include "platform/ui/twips.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <stdexcept>
#include "core/campos_alterados.h"
#include "core/banco.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/campos_janela.h"
#include "registers/frm_cadastro_base.h"
#include "registers/regras/cadastro_tabela.h"
#include "registers/regras/lista.h"
#include "registers/regras/produtos.h"
#include "registers/regras/servicos.h"
#include "core/erros.h"

namespace orv::registers {

namespace composto_janela {

const QString kNomeComposto = QStringLiteral("Frmcomposto");
// The composites' grid reads a page at a time as it scrolls (more rows than
// a maximised grid shows).
constexpr int kPaginaCompostos = 100;

QString custo_texto(double v) { return texto::formata(v, QStringLiteral("######0.00")); }

} // namespace composto_janela

using composto_janela::custo_texto;
using composto_janela::kNomeComposto;

Frmcomposto::Frmcomposto() : ui::Form(kNomeComposto) {
    setMdiChild(true);
    setupUi(this);
    setCaption(QStringLiteral("Lista de Materiais"));
    resize(ui::twips(15285), ui::twips(9810));
    // The object's name carries the cedilla while the member does not, so a lookup by object name
    // has to use "lpreço".
    lpreco->setObjectName(QStringLiteral("lpreço"));
    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    Adodc2 = new db::RecordsetModel(this);
    Adodc2->setObjectName(QStringLiteral("Adodc2"));
    // Called before the option buttons are connected, so the right pair of lists is visible from
    // the start without waiting for a toggle.
    escolhe_tipo();

    // ------------------------------------------------------------ wiring
    dica(cmdSalvarLayout1, QStringLiteral("Salvar Layout da tabela."));
    dica(cmdLayoutPadrao1, QStringLiteral("Carregar Layout Padrão."));
    dica(cmdCarregarLayout1, QStringLiteral("Carregar Layout."));
    dica(cmdAlterarComposto, QStringLiteral("Consultar Lista do Produto Selecionado."));
    dica(cmdSair, QStringLiteral("Voltar."));
    dica(cmdSalvarLayout2, QStringLiteral("Salvar Layout da tabela."));
    dica(cmdLayoutPadrao2, QStringLiteral("Carregar Layout Padrão."));
    dica(cmdCarregarLayout2, QStringLiteral("Carregar Layout."));
    dica(cmdIncluir, QStringLiteral("Incluir item na lista."));
    dica(cmdAlterarItem, QStringLiteral("Alterar item selecionado."));
    dica(cmdExcluir, QStringLiteral("Excluir item selecionado."));
    dica(cmdVoltar, QStringLiteral("Voltar."));
    // Takes a pointer to the member, not the grid helper itself, because prepara_grade deletes and
    // replaces the helper. Each click thus reads the member as it stands then, and does nothing
    // while it is null; a helper captured here would be left dangling.
    auto layout_de = [this](core::clsTDBGrid* Frmcomposto::*grade, void (core::clsTDBGrid::*acao)()) {
        return [this, grade, acao] {
            if (this->*grade) (this->*grade->*acao)();
        };
    };
    connect(cmdSalvarLayout1, &QPushButton::clicked, this, layout_de(&Frmcomposto::m_grade1, &core::clsTDBGrid::salva_layout_lista));
    connect(cmdLayoutPadrao1, &QPushButton::clicked, this, layout_de(&Frmcomposto::m_grade1, &core::clsTDBGrid::layout_padrao_lista));
    connect(cmdCarregarLayout1, &QPushButton::clicked, this, layout_de(&Frmcomposto::m_grade1, &core::clsTDBGrid::carrega_layout_lista));
    connect(cmdSalvarLayout2, &QPushButton::clicked, this, layout_de(&Frmcomposto::m_grade2, &core::clsTDBGrid::salva_layout_lista));
    connect(cmdLayoutPadrao2, &QPushButton::clicked, this, layout_de(&Frmcomposto::m_grade2, &core::clsTDBGrid::layout_padrao_lista));
    connect(cmdCarregarLayout2, &QPushButton::clicked, this, layout_de(&Frmcomposto::m_grade2, &core::clsTDBGrid::carrega_layout_lista));
    connect(cmdAlterarComposto, &QPushButton::clicked, this, [this] { abre_composto(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdVoltar, &QPushButton::clicked, this, [this] { volta_compostos(); });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui_item(); });
    connect(cmdAlterarItem, &QPushButton::clicked, this, [this] { altera_item(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui_item(); });
    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { confirma_item(); });
    rotulo_5->setBuddy(csqtde);
    connect(cmdVoltarEntrada, &QPushButton::clicked, this, [this] { fecha_entrada(); });
    // Changing the option toggles two buttons, one off and one on; acting on the one turned on
    // runs the switch once.
    for (QRadioButton* o : {optProduto, optMaquina, optServico})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) escolhe_tipo();
        });
    for (ui::FlatCombo* c : {CMBCODIGOPRODUTO, CMBDESCRICAOPRODUTO, CMBCODIGOSERVICO, cmbdescricaoservico,
                             CMBCODIGOMAQUINA, cmbdescricaomaquina}) {
        // activated comes from a choice by the user, not from setText, so filling the partner list
        // in escolhe_na_lista does not start a lookup back.
        connect(c, &QComboBox::activated, this, [this, c] { escolhe_na_lista(c); });
    }
    // The casts give the braced list a single element type, as it mixes combos with other kinds of
    // field.
    for (QWidget* c : {static_cast<QWidget*>(CMBCODIGOPRODUTO), static_cast<QWidget*>(CMBDESCRICAOPRODUTO),
                       static_cast<QWidget*>(CMBCODIGOSERVICO), static_cast<QWidget*>(cmbdescricaoservico),
                       static_cast<QWidget*>(CMBCODIGOMAQUINA), static_cast<QWidget*>(cmbdescricaomaquina),
                       static_cast<QWidget*>(TXTOBSERVACAO), static_cast<QWidget*>(csqtde)}) {
        liga_foco(this, c, false, EnterCampo::Tab);
    }
    // Leaving the field rewrites the quantity with three decimals. Text that does not parse
    // becomes zero, which confirma_item then refuses.
    connect(ui::Eventos::de(csqtde), &ui::Eventos::LostFocus, this, [this] {
        bool ok = false;
        const double v = texto::parseNumeroBr(csqtde->text(), &ok);
        csqtde->setText(texto::formata(ok ? v : 0.0, QStringLiteral("######0.000")));
    });
}

Frmcomposto::~Frmcomposto() = default;

// The text is captured by value, since the handler outlives this call.
void Frmcomposto::dica(ui::FlatButton* b, const QString& texto) {
    connect(ui::Eventos::de(b), &ui::Eventos::MouseMove, this, [texto] { core::mostra_painel_status(texto); });
}

// The helper comes in as a reference to the member pointer, so the new one takes the place of the
// one deleted. The member must be null or point to a live helper on entry. The grid is made
// read-only because components are changed through the entry panel.
void Frmcomposto::prepara_grade(core::clsTDBGrid*& grade, core::TDBGrid* gr, db::RecordsetModel* dados,
                                const QString& arquivo) {
    delete grade;
    grade = core::clsTDBGrid::monta_lista(gr, this, dados, arquivo);
    gr->setAllowUpdate(false);
}

void Frmcomposto::Form_Load() {
    Sessao& e = g();
    ui::cursor_ocupado();
    move(0, 0);
    core::aplica_cores(this);
    // Connections, data sources and the page size are set before the query below is opened, as the
    // query depends on them.
    Adodc1->setConnection(e.conexao);
    Adodc2->setConnection(e.conexao);
    TDBGrid1->setDataSource(Adodc1);
    TDBGrid2->setDataSource(Adodc2);
    Adodc1->setPageSize(composto_janela::kPaginaCompostos);
    try {
        // A page of the composites in code order, from their index
        // (produtos_composto_codigo).
        Adodc1->setRecordSource(QStringLiteral(
            "Select produtos.cod_prod, produtos.descricao, produtos.CODIGO, produtos.marca, produtos.familia, "
            "produtos.subfamilia, produtos.preco1, produtos.custo, produtos.ALIQUOTAICMS, produtos.ALIQUOTAipi "
            "from produtos where produtos.composto = -1 order by produtos.codigo"));
        // The products' and services' codes and descriptions beginning with
        // what is typed, a page at a time: the registers are never read whole.
        for (ui::FlatCombo* cb : {CMBCODIGOPRODUTO, CMBDESCRICAOPRODUTO, CMBCODIGOSERVICO, cmbdescricaoservico})
            cb->setText(QString());
        core::lista_por_prefixo(CMBCODIGOPRODUTO, QStringLiteral("produtos"), QStringLiteral("codigo"));
        core::lista_por_prefixo(CMBDESCRICAOPRODUTO, QStringLiteral("produtos"), QStringLiteral("descricao"));
        core::lista_por_prefixo(CMBCODIGOSERVICO, QStringLiteral("Servicos"), QStringLiteral("CD_SERVICO"));
        core::lista_por_prefixo(cmbdescricaoservico, QStringLiteral("Servicos"), QStringLiteral("DESCRICAO"));
    } catch (const db::Error& err) {
        // The load goes on after the message, and the grids are still prepared. A failure of the
        // composites' query also skips the prefix lists, as they share the same try.
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
    prepara_grade(m_grade1, TDBGrid1, Adodc1, QStringLiteral("lista.grx"));
    prepara_grade(m_grade2, TDBGrid2, Adodc2, QStringLiteral("lista2.grx"));
    // The query may have failed above, so the record set is tested for being open before its rows
    // are counted.
    if (Adodc1->recordset().isOpen() && Adodc1->recordset().RecordCount() > 0)
        TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
    ui::cursor_livre();
}

// True also when rows exist but none is current, since callers go on to read the current row's
// columns.
bool Frmcomposto::sem_componentes() const {
    const db::Recordset& rs = Adodc2->recordset();
    return !rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof();
}

// Runs the same query with the same composite again and puts the grid on its first row, so the row
// selected before is not kept. After a failure the grid's position is left alone.
void Frmcomposto::atualiza_componentes() {
    try {
        Adodc2->Refresh();
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    if (Adodc2->recordset().RecordCount() > 0) TDBGrid2->setCurrentIndex(TDBGrid2->model()->index(0, 0));
}

// Adodc2 must already hold its query, because a successful calculation ends by reading the
// components again. With no composite taken up, or no result from calcula_custo, the labels and
// the list stay as they were.
void Frmcomposto::calc_custo() {
    if (composto_atual.isNull()) return;
    try {
        const std::optional<CustoComposto> r = calcula_custo(g().conexao, composto_atual);
        if (!r) return;
        lcusto->setText(custo_texto(r->custo));
        // std::exception is caught below, not just db::Error, so other failures of the calculation
        // are reported in the same way.
        lpreco->setText(custo_texto(r->preco));
    } catch (const std::exception& err) {
        core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeComposto));
        return;
    }
    atualiza_componentes();
}

// The code of the current composite becomes the parameter of the components' query. The frames are
// swapped only once that query has opened; on failure the composites list stays in view after the
// message.
void Frmcomposto::abre_composto() {
    const db::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return;
    composto_atual = rs.text(QStringLiteral("CODIGO"));
    descricao_composto_atual = rs.text(QStringLiteral("descricao"));
    lblCodigo->setText(QStringLiteral("Codigo       : ") + composto_atual);
    lblDescricao->setText(QStringLiteral("Descricao  : ") + descricao_composto_atual);
    ui::cursor_ocupado();
    try {
        Adodc2->setRecordSource(consulta_lista(), {composto_atual});
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    calc_custo();
    FrameCompostos->hide();
    FrameComponentes->show();
    FrameComponentes->raise();
    // At load Adodc2 had no query, so the grid is set up again now that its columns are known.
    // This replaces m_grade2, which the layout buttons pick up at their next click.
    prepara_grade(m_grade2, TDBGrid2, Adodc2, QStringLiteral("lista2.grx"));
    if (!sem_componentes()) TDBGrid2->setCurrentIndex(TDBGrid2->model()->index(0, 0));
    ui::cursor_livre();
}

void Frmcomposto::volta_compostos() {
    FrameEntrada->hide();
    FrameComponentes->hide();
    FrameCompostos->show();
}

// Shows the code and description lists of the checked type and hides the others. The label buddies
// follow, so a label's shortcut leads to a visible list; with optServico checked, rotulo_3 leads
// to CMBCODIGOSERVICO.
void Frmcomposto::escolhe_tipo() {
    const bool produto = optProduto->isChecked(), servico = optServico->isChecked(), maquina = optMaquina->isChecked();
    CMBCODIGOPRODUTO->setVisible(produto);
    CMBDESCRICAOPRODUTO->setVisible(produto);
    CMBCODIGOSERVICO->setVisible(servico);
    cmbdescricaoservico->setVisible(servico);
    CMBCODIGOMAQUINA->setVisible(maquina);
    cmbdescricaomaquina->setVisible(maquina);
    // The captions name the pair shown.
    rotulo_3->setBuddy(servico ? CMBCODIGOSERVICO : maquina ? CMBCODIGOMAQUINA : CMBCODIGOPRODUTO);
    rotulo_4->setBuddy(servico ? cmbdescricaoservico : maquina ? cmbdescricaomaquina : CMBDESCRICAOPRODUTO);
}

// Fills the other list of a pair from the one chosen: a code looks up its description, a
// description its code. An empty choice changes nothing. The lookups keep a reference to the
// session's connection and are run before this method returns.
void Frmcomposto::escolhe_na_lista(ui::FlatCombo* lista) {
    if (lista->text().isEmpty()) return;
    const db::Connection& c = g().conexao;
    ui::FlatCombo* par = nullptr;
    std::function<QString()> busca;
    const QString t = lista->text();
    if (lista == CMBCODIGOPRODUTO) {
        par = CMBDESCRICAOPRODUTO;
        busca = [&c, t] { return descricao_do_produto(c, t); };
    } else if (lista == CMBDESCRICAOPRODUTO) {
        par = CMBCODIGOPRODUTO;
        busca = [&c, t] { return codigo_do_produto(c, t); };
    } else if (lista == CMBCODIGOSERVICO) {
        par = cmbdescricaoservico;
        busca = [&c, t] { return descricao_do_servico(c, t); };
    } else if (lista == cmbdescricaoservico) {
        par = CMBCODIGOSERVICO;
        busca = [&c, t] { return codigo_do_servico(c, t); };
    } else {
        (lista == CMBCODIGOMAQUINA ? cmbdescricaomaquina : CMBCODIGOMAQUINA)->setText(QString());
        // A machine choice ends here, with its partner emptied and no lookup made.
        return;
    }
    ui::cursor_ocupado();
    // Emptied before the lookup, so that a failed one cannot leave the previous choice's text
    // beside the new code.
    par->setText(QString());
    try {
        par->setText(busca());
    } catch (const db::Error& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    ui::cursor_livre();
}

void Frmcomposto::inclui_item() {
    optProduto->setChecked(true);
    // Called directly because setChecked raises no toggle when the product option was already
    // checked.
    escolhe_tipo();
    // Makes confirma_item add a row instead of changing one.
    alterando_item = false;
    FrameEntrada->show();
    FrameEntrada->raise();
    // The mark comes after the panel's state is set, so trabalho_por_gravar counts only later
    // typing.
    marca_digitacao();   // what is typed from now on is the new item
    CMBCODIGOPRODUTO->setFocus();
}

// Takes up the current component for changing. The fields must be filled and the type option set
// before le_item makes the snapshot, because it reads the controls. The panel opens only after the
// stored row has been read.
void Frmcomposto::altera_item() {
    if (sem_componentes()) return;
    const db::Recordset& rs = Adodc2->recordset();
    alterando_item = true;
    composto_atual = rs.text(QStringLiteral("COMPOSTO"));
    descricao_composto_atual = rs.text(QStringLiteral("DESCRICAOCOMPOSTO"));
    // The snapshot is later taken from this three-decimal text. A stored 1.23456 shows as 1,235
    // and m_mostrado holds 1.235, so a quantity left untouched reads the same at the save.
    csqtde->setText(texto::formata(rs.number(QStringLiteral("QTDESIMPLES")), QStringLiteral("######0.000")));
    // A row whose type is not the service one is shown as a product.
    if (rs.text(QStringLiteral("Tipo")) == QString::fromUtf8(kTipoServico)) {
        optServico->setChecked(true);
        CMBCODIGOSERVICO->setText(rs.text(QStringLiteral("SIMPLES")));
        cmbdescricaoservico->setText(rs.text(QStringLiteral("DESCRICAOSIMPLES")));
    } else {
        optProduto->setChecked(true);
        CMBCODIGOPRODUTO->setText(rs.text(QStringLiteral("SIMPLES")));
        CMBDESCRICAOPRODUTO->setText(rs.text(QStringLiteral("DESCRICAOSIMPLES")));
    }
    escolhe_tipo();
    try {
        m_lida = db::linha_lida(rs, QStringLiteral("LISTA"), QStringLiteral("ID_LISTA"));
    } catch (const db::Error& err) {
        core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeComposto));
        // Without the stored row there is nothing to change against, so the change is called off
        // and the panel stays closed.
        alterando_item = false;
        return;
    }
    m_mostrado = le_item();
    // Keeps the user from moving to another component while this one is being changed.
    // fecha_entrada enables the frame again, so a way out of the panel has to pass through it.
    FrameComponentes->setEnabled(false);
    FrameEntrada->show();
    FrameEntrada->raise();
    marca_digitacao();   // what is typed from now on is the change
}

// isHidden tells whether the panel itself was hidden, so the answer still holds while the whole
// window is out of sight.
bool Frmcomposto::trabalho_por_gravar() { return !FrameEntrada->isHidden() && digitado_desde_a_marca(); }

// Reads the panel for both the snapshot and the save, so the two differ only by what changed in
// between. The composite comes from composto_atual, not from a field.
ItemLista Frmcomposto::le_item() const {
    ItemLista item;
    item.composto = composto_atual;
    item.descricao_composto = descricao_composto_atual;
    item.qtde = texto::parseNumeroBr(csqtde->text());
    if (optServico->isChecked()) {
        item.simples = CMBCODIGOSERVICO->text();
        item.descricao_simples = cmbdescricaoservico->text();
        item.tipo = QString::fromUtf8(kTipoServico);
    } else {
        item.simples = CMBCODIGOPRODUTO->text();
        item.descricao_simples = CMBDESCRICAOPRODUTO->text();
        item.tipo = QString::fromUtf8(kTipoProduto);
    }
    return item;
}

// The type option decides between the service and product fields, so the one named is on the pair
// le_item reads. Column names match in any case; a column with no field here, such as COMPOSTO,
// answers nullptr.
QWidget* Frmcomposto::campo_da_coluna(const QString& coluna) const {
    const bool servico = optServico->isChecked();
    const auto e = [&coluna](const char* nome) { return coluna.compare(QLatin1StringView(nome), Qt::CaseInsensitive) == 0; };
    if (e("SIMPLES")) return servico ? CMBCODIGOSERVICO : CMBCODIGOPRODUTO;
    if (e("DESCRICAOSIMPLES")) return servico ? cmbdescricaoservico : CMBDESCRICAOPRODUTO;
    if (e("QTDESIMPLES")) return csqtde;
    if (e("Tipo")) return servico ? optServico : optProduto;
    return nullptr;
}

void Frmcomposto::confirma_item() {
    const Sessao& e = g();
    const double qtde = texto::parseNumeroBr(csqtde->text());
    // Checked before the rules are called; fecha_entrada leaves the quantity at zero, so a new
    // item cannot be confirmed until one is typed.
    if (qtde == 0) {
        ui::MsgBox(QStringLiteral("A quantidade deve ser informada."), ui::vbOKOnly | ui::vbInformation,
                   e.titulo_sistema);
        csqtde->setFocus();
        return;
    }
    const ItemLista item = le_item();
    try {
        const CarimboLista carimbo{e.usuario_atual, e.data_hoje, QTime::currentTime()};
        // m_lida is optional and is dereferenced for a change, so the flag alone is not enough;
        // without a row read the item is added.
        if (alterando_item && m_lida)
            altera_item_lista(g().conexao, *m_lida, m_mostrado, item, carimbo);
        else
            inclui_item_lista(g().conexao, item, carimbo);
    } catch (const db::CamposAlterados& k) {
        // What was typed stays; a second "Confirmar" writes it.
        core::avisa_campos_alterados(k.conflitos, core::CampoColuna([this](const QString& coluna) {
                                         return campo_da_coluna(coluna);
                                     }));
        return;
    } catch (const db::Error& err) {
        core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeComposto));
        // The failure may come from the row having been deleted meanwhile. If it is still there,
        // the panel stays open with what was typed.
        if (alterando_item && m_lida) fecha_se_excluido(m_lida->id.toLongLong());
        return;
    } catch (const std::invalid_argument& err) {
        ui::MsgBox(QString::fromUtf8(err.what()), ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
        return;
    }
    ui::cursor_ocupado();
    fecha_entrada();
    // Read here as well as in calc_custo, which returns before its own reading when the
    // calculation gives no result or fails; the saved item shows in either case.
    atualiza_componentes();
    calc_custo();
    FrameComponentes->setEnabled(true);
    ui::cursor_livre();
}

// The row the entry panel was changing deleted on another workstation: the
// panel closes and the components list is read again, so that the next
// "Alterar Item" takes up a row the list shows.
void Frmcomposto::fecha_se_excluido(qint64 id) {
    bool existe = true;
    try {
        existe = item_lista_existe(g().conexao, id);
    } catch (const db::Error& err) {
        core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeComposto));
        // When the check itself fails, nothing is known about the row, so the panel and its text
        // are kept.
        return;
    }
    if (existe) return;
    fecha_entrada();
    atualiza_componentes();
    calc_custo();
}

// The common way out of the panel, after a save, a cancel or a vanished row. It drops the row as
// read, clears the fields for the next item and enables the components list that altera_item had
// disabled.
void Frmcomposto::fecha_entrada() {
    m_lida.reset();
    FrameEntrada->hide();
    csqtde->setText(QStringLiteral("0,000"));
    for (ui::FlatCombo* c : {CMBCODIGOPRODUTO, CMBDESCRICAOPRODUTO, CMBCODIGOSERVICO, cmbdescricaoservico,
                             CMBCODIGOMAQUINA, cmbdescricaomaquina})
        c->setText(QString());
    FrameComponentes->setEnabled(true);
}

void Frmcomposto::exclui_item() {
    if (sem_componentes()) return;
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   g().titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    try {
        // The key is taken from the list's current row, which sem_componentes has confirmed
        // exists.
        exclui_item_lista(g().conexao, Adodc2->recordset().integer(QStringLiteral("ID_LISTA")));
    } catch (const db::Error& err) {
        // The busy cursor is released before the message, which waits for the user.
        ui::cursor_livre();
        core::reporta_erro(err, FrmCadastroBase::forma_erro_cadastro(kNomeComposto));
        return;
    }
    // The list is read before the cost, so the deleted row goes from view even if the calculation
    // fails.
    atualiza_componentes();
    calc_custo();
    ui::cursor_livre();
}

ORV_REGISTER_FORM(Frmcomposto);

} // namespace orv::registers
