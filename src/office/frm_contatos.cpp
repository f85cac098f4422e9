/*
 * Runs the contact book: a list read in pages, a data frame to add or change a contact, a filter
 * panel and a search by name. m_consulta holds the query in force, and the list, its reloads and
 * the printed report all take their SQL from it. Moving the current row copies its record into the
 * data frame. incluir and alterar set modo, which decides whether confirming inserts or updates.
 * An update also needs the row and the field values that alterar kept in m_lida and m_mostrado, so
 * alterar has to run before it.
 */
#include "office/frm_contatos.h"
#include "platform/ui/twips.h"
#include "platform/ui/tema.h"
#include "core/impressao.h"
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>
#include "core/banco.h"
#include "core/clstdbgrid.h"
#include "core/campos_alterados.h"
#include "core/contagem_lista.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "core/medidas_tela.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "core/erros.h"

namespace orv::office {

namespace {

// The list reads a page at a time as the grid scrolls (more rows than a
// maximised grid shows); its count is asked of SQL.
constexpr int kPaginaContatos = 100;

// Builds a text-only bar whose buttons pass their position, counted from 1, to clique. An empty
// text becomes a separator but still uses up a number: in the main bar the fifth entry is a
// separator, so "Salvar Layout" answers 6, the value of BtSalvarLayout. Adding or moving an entry
// therefore means changing the Botao or BotaoFiltro values with it.
QToolBar* contatos_barra(QWidget* pai, const char* nome, const QStringList& textos,
                         const std::function<void(int)>& clique) {
    auto* t = new QToolBar(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (int i = 0; i < textos.size(); ++i) {
        if (textos[i].isEmpty()) {
            t->addSeparator();
            continue;
        }
        const int indice = i + 1;
        // The lambda holds copies of clique and indice because it runs long after this function
        // has returned; with pai as context, the connection ends when that widget is destroyed.
        QObject::connect(t->addAction(textos[i]), &QAction::triggered, pai, [clique, indice] { clique(indice); });
    }
    return t;
}

} // namespace

// monta_filtro places its panel in the line and frame that monta_lista makes, so it has to follow
// it. The loop over the fields comes last because it needs the widgets of both the data frame and
// the filter panel. Text1 is not in that loop, so Enter in the search box does not move the focus
// through liga_campo.
Frm_Contatos::Frm_Contatos() : ui::Form(QStringLiteral("Frm_Contatos")) {
    setMdiChild(true);
    setCaption(QStringLiteral("Contatos"));
    QVBoxLayout* topo = monta_topo();
    QHBoxLayout* lg = monta_lista();
    monta_inclusao();
    monta_filtro(lg);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(FrameGrid, 1);
    layout->addWidget(FrameInclusao);

    for (QWidget* w : std::initializer_list<QWidget*>{txtnome2, txtfantasia, cmbgrupo, TxtObs, txttel1, txttel2,
                                                      txttel3, txtcel, txtskype, txtmsn, TxtEmail, cmbnomefiltro,
                                                      cmbfantasiafiltro, cmbgrupofiltro, cmbemailfiltro, cmbmsnfiltro,
                                                      cmbskypefiltro})
        liga_campo(w);
}

// The toolbar and, under it, the search box with the count.
QVBoxLayout* Frm_Contatos::monta_topo() {
    tlb = contatos_barra(this, "tlb",
                         {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Excluir"),
                          QStringLiteral("Filtrar"), QString(), QStringLiteral("Salvar Layout"),
                          QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"), QString(),
                          QStringLiteral("Imprimir"), QString(), QStringLiteral("Sair")},
                         [this](int i) { tlb_ButtonClick(i); });
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The search looks contacts up by name: the box holds a whole one.
    core::define_campo(Text1, core::Campo::Nome);
    connect(Text1, &QLineEdit::textChanged, this, &Frm_Contatos::Text1_Change);
    Lfiltro = new QLabel(this);
    Lfiltro->setObjectName(QStringLiteral("Lfiltro"));
    // The search box and the count ride in a strip under the toolbar, which
    // keeps all its buttons in a 1024-pixel screen.
    auto* topo = new QVBoxLayout;
    topo->addWidget(tlb);
    auto* busca = new QHBoxLayout;
    busca->addWidget(Text1);
    busca->addWidget(Lfiltro);
    busca->addStretch(1);
    topo->addLayout(busca);
    return topo;
}

// The list's frame and its grid; answers the frame's line, where the filter
// panel takes its place.
QHBoxLayout* Frm_Contatos::monta_lista() {
    FrameGrid = new QFrame(this);
    FrameGrid->setObjectName(QStringLiteral("FrameGrid"));
    TDBGrid1 = new core::TDBGrid(FrameGrid);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    // The filter panel (when open) stands beside the list.
    auto* lg = new QHBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(TDBGrid1, 1);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));
    Adodc->setPageSize(kPaginaContatos);
    core::acompanha_contagem(Adodc, Lfiltro);
    return lg;
}

// The data frame: the contact's fields, "Confirmar" and "Cancelar".
void Frm_Contatos::monta_inclusao() {
    FrameInclusao = new QFrame(this);
    FrameInclusao->setObjectName(QStringLiteral("FrameInclusao"));
    auto* gi = new QGridLayout(FrameInclusao);
    // Each logical line takes two grid rows, the caption above its box: linha 2 puts the caption
    // in row 4 and the box in row 5. largura is the number of columns both of them span.
    auto texto = [this, gi](const char* nome, const QString& rotulo, int linha, int coluna, int largura = 1) {
        auto* w = new ui::FlatTextBox(FrameInclusao);
        w->setObjectName(QString::fromLatin1(nome));
        auto* legenda = new QLabel(rotulo, FrameInclusao);
        legenda->setBuddy(w);   // a refused save's message names the field by it
        gi->addWidget(legenda, linha * 2, coluna, 1, largura);
        gi->addWidget(w, linha * 2 + 1, coluna, 1, largura);
        return w;
    };
    txtnome2 = texto("txtnome2", QStringLiteral("Nome"), 0, 0, 2);
    txtfantasia = texto("txtfantasia", QStringLiteral("Fantasia"), 0, 2);
    cmbgrupo = new ui::FlatCombo(FrameInclusao);
    cmbgrupo->setObjectName(QStringLiteral("cmbgrupo"));
    auto* legenda_grupo = new QLabel(QStringLiteral("Grupo"), FrameInclusao);
    legenda_grupo->setBuddy(cmbgrupo);
    gi->addWidget(legenda_grupo, 0, 3);
    gi->addWidget(cmbgrupo, 1, 3);
    txttel1 = texto("txttel1", QStringLiteral("Telefone Comercial"), 1, 0);
    txttel2 = texto("txttel2", QStringLiteral("Telefone Residencial"), 1, 1);
    txttel3 = texto("txttel3", QStringLiteral("Telefone (Fax)"), 1, 2);
    txtcel = texto("txtcel", QStringLiteral("Celular"), 1, 3);
    txtskype = texto("txtskype", QStringLiteral("Skype"), 2, 0);
    txtmsn = texto("txtmsn", QStringLiteral("MSN"), 2, 1);
    TxtEmail = texto("TxtEmail", QStringLiteral("Email"), 2, 2, 2);
    TxtObs = texto("TxtObs", QStringLiteral("Observação"), 3, 0, 4);
    asImageCommand1 = new QPushButton(QStringLiteral("Confirmar"), FrameInclusao);
    asImageCommand1->setObjectName(QStringLiteral("asImageCommand1"));
    asImageCommand2 = new QPushButton(QStringLiteral("Cancelar"), FrameInclusao);
    asImageCommand2->setObjectName(QStringLiteral("asImageCommand2"));
    // An auto-default button in a dialog is pressed by Enter, while in these fields Enter has to
    // move on to the next one.
    for (QPushButton* b : {asImageCommand1, asImageCommand2}) b->setAutoDefault(false);
    // The last logical line, 3, ends in grid row 7, so row 8 is the first one free.
    gi->addWidget(asImageCommand1, 8, 2);
    gi->addWidget(asImageCommand2, 8, 3);
    connect(asImageCommand1, &QPushButton::clicked, this, &Frm_Contatos::asImageCommand1_Click);
    connect(asImageCommand2, &QPushButton::clicked, this, &Frm_Contatos::asImageCommand2_Click);
}

// The filter panel beside the list (hidden until "Filtrar").
void Frm_Contatos::monta_filtro(QHBoxLayout* lg) {
    Framefiltro = new QFrame(FrameGrid);
    Framefiltro->setObjectName(QStringLiteral("Framefiltro"));
    Framefiltro->setFrameShape(QFrame::StyledPanel);
    Framefiltro->setAutoFillBackground(true);
    auto* gf = new QGridLayout(Framefiltro);
    Toolbar1 = contatos_barra(Framefiltro, "Toolbar1", {QStringLiteral("Filtar"), QStringLiteral("Voltar")},
                              [this](int i) { Toolbar1_ButtonClick(i); });
    gf->addWidget(Toolbar1, 0, 0, 1, 2);
    auto filtro = [this, gf](const char* nome, const QString& rotulo) {
        auto* c = new ui::FlatCombo(Framefiltro);
        c->setObjectName(QString::fromLatin1(nome));
        // Read before the row is added, so each combo lands under the one before it. The toolbar
        // holds row 0, which puts "Nome" in row 1 and "Skype" in row 6.
        const int linha = gf->rowCount();
        gf->addWidget(new QLabel(rotulo, Framefiltro), linha, 0);
        gf->addWidget(c, linha, 1);
        return c;
    };
    cmbnomefiltro = filtro("cmbnomefiltro", QStringLiteral("Nome"));
    cmbfantasiafiltro = filtro("cmbfantasiafiltro", QStringLiteral("Fantasia"));
    cmbgrupofiltro = filtro("cmbgrupofiltro", QStringLiteral("Grupo"));
    cmbmsnfiltro = filtro("cmbmsnfiltro", QStringLiteral("MSN"));
    cmbemailfiltro = filtro("cmbemailfiltro", QStringLiteral("Email"));
    cmbskypefiltro = filtro("cmbskypefiltro", QStringLiteral("Skype"));
    // The empty row after the last combo takes the spare height and keeps the others together at
    // the top.
    gf->setRowStretch(gf->rowCount(), 1);
    Framefiltro->setVisible(false);
    // Position 0 puts the panel to the left of the grid. The grid has the stretch, so it gives up
    // the width when the panel shows and takes it back when the panel hides.
    lg->insertWidget(0, Framefiltro);
}

Frm_Contatos::~Frm_Contatos() = default;

// Gives a field its common behaviour: campotext is called as the focus comes and goes, told apart
// by "Sim" and an empty text, and Enter moves on. Only the widgets passed here by the constructor
// have it, so a new field must join that loop.
void Frm_Contatos::liga_campo(QWidget* w) {
    auto* ev = ui::Eventos::de(w);
    connect(ev, &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("Sim"), QString()); });
    connect(ev, &ui::Eventos::LostFocus, this, [w] { core::campotext(w, QString(), QString()); });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        // 13 is the carriage return, the code of the Enter key.
        if (k == 13) ui::envia_tab(this);
    });
}

QAction* Frm_Contatos::botao(int indice) const {
    return ui::botao_barra(tlb, indice);
}

void Frm_Contatos::Form_Load() {
    Sessao& e = g();
    move(0, 0);
    resize(ui::twips(11895), ui::twips(7530));
    m_consulta = ConsultaContatos{consulta_contatos_todos(), {}, false};
    Adodc->setConnection(e.conexao);
    // A query that fails is reported and loading goes on. The methods that use the current row
    // test isOpen first, so the form can stand with a closed recordset.
    try {
        Adodc->setRecordSource(m_consulta.sql);
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
    TDBGrid1->setDataSource(Adodc);
    // A Qt view receives a new selection model when its model is set, so the connection has to
    // come after setDataSource; made earlier, it would listen to the wrong object.
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TDBGrid1_RowColChange(); });
    mostra_contagem(false);
    FrameGrid->setVisible(true);
    core::aplica_cores(this);
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    ui::defineCorFundo(Text1, ui::corVb(0x8000000F));
    // The groups beginning with what is typed, a page at a time from the
    // group's index; no empty entry.
    core::lista_por_prefixo(cmbgrupo, QStringLiteral("CONTATO"), QStringLiteral("GRUPOCONTATO"), {}, false);
    cmbgrupo->setCurrentIndex(-1);
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, QStringLiteral("contato.grx"));
    // The form starts with the data frame disabled and its two buttons hidden, which
    // entrada_aberta reads as no entry in progress.
    encerra_entrada();
    ui::cursor_livre();
}

void Frm_Contatos::mostra_contagem(bool filtro) {
    Lfiltro->setText(core::texto_registros(*Adodc, filtro));
}

// Runs the query in m_consulta again, so a filter stays in force after a save or a deletion. A
// failure is reported here and not passed on, and the caller continues with its next step.
void Frm_Contatos::recarrega() {
    try {
        Adodc->setRecordSource(m_consulta.sql, m_consulta.parametros);
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
}

void Frm_Contatos::tlb_ButtonClick(int indice) {
    switch (indice) {
    case BtIncluir: incluir(); break;
    case BtAlterar: alterar(); break;
    case BtExcluir: excluir(); break;
    case BtFiltrar: abre_filtro(); break;
    case BtSalvarLayout:
    case BtCarregarLayout:   // loads "lconP", the built-in layout
    case BtLayoutPadrao:     // loads "lconF", the saved layout
        core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtLayoutPadrao, BtCarregarLayout);
        break;
    case BtImprimir: imprimir(); break;
    case BtSair: Unload(); break;
    default: break;
    }
}

// Empties the eleven fields only; modo, m_lida and m_mostrado keep their values.
void Frm_Contatos::LimpaCampo() {
    for (ui::FlatTextBox* t : {txtnome2, txtfantasia, txttel1, txttel2, txttel3, txtcel, txtskype, txtmsn, TxtEmail,
                               TxtObs})
        t->clear();
    cmbgrupo->setText(QString());
}

// Both conditions count: once the entry is closed, text left in the fields is no longer pending
// work. The mark is set by marca_digitacao after incluir has cleared the fields or alterar has
// filled them, so those changes made by the program come before it.
bool Frm_Contatos::trabalho_por_gravar() { return entrada_aberta() && digitado_desde_a_marca(); }

// isVisibleTo asks whether the buttons would show if the form did, so the answer holds even while
// the form itself is hidden; isVisible would then say false and an open entry would be missed.
bool Frm_Contatos::entrada_aberta() const {
    return asImageCommand1->isVisibleTo(this) && asImageCommand2->isVisibleTo(this);
}

// Empty when the recordset is closed, has no rows, or stands before the first or after the last
// one. The open test comes first, so the others are put only to an open recordset.
std::optional<qint64> Frm_Contatos::id_atual() const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return std::nullopt;
    return rs.integer(QStringLiteral("ID_CONTATO"));
}

// Ends an entry or an edit without writing anything. The fields and modo are left as they are, and
// enabling FrameGrid undoes the lock that alterar puts on the list.
void Frm_Contatos::encerra_entrada() {
    FrameInclusao->setEnabled(false);
    asImageCommand1->setVisible(false);
    asImageCommand2->setVisible(false);
    FrameGrid->setEnabled(true);
}

// The frame is enabled before the focus is set, since a disabled widget cannot take it. Clearing
// comes before the mark, so that it does not count as typing.
void Frm_Contatos::incluir() {
    LimpaCampo();
    modo = QStringLiteral("I");
    FrameInclusao->setEnabled(true);
    asImageCommand1->setVisible(true);
    asImageCommand2->setVisible(true);
    marca_digitacao();   // what is typed from now on is the new contact
    txtnome2->setFocus();
}

// Opens the current row for change. Three things are settled before the buttons appear: the fields
// show the record, m_lida holds the row as read, and m_mostrado holds what the fields showed.
// Confirming relies on all three.
void Frm_Contatos::alterar() {
    if (!id_atual()) return;   // nothing to change
    // The fields may still hold the text of a cancelled entry or be blank after a save, so the
    // record is shown again before its values are taken as the starting point.
    TDBGrid1_RowColChange();
    try {
        // If the row cannot be read, the method leaves before modo and the buttons change, and no
        // edit is opened.
        m_lida = db::linha_lida(Adodc->recordset(), QStringLiteral("CONTATO"), QStringLiteral("ID_CONTATO"));
    } catch (const db::Error& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    // Taken from the fields and not from the record: where a box shows a value differently from
    // the way it is stored, that difference is not mistaken for something the user changed.
    m_mostrado = campos();
    modo = QStringLiteral("A");
    FrameInclusao->setEnabled(true);
    asImageCommand1->setVisible(true);
    asImageCommand2->setVisible(true);
    // Choosing another row in the list would run TDBGrid1_RowColChange and write that record over
    // the fields being edited.
    FrameGrid->setEnabled(false);
    marca_digitacao();   // what is typed from now on is the change
}

// The typed text stays in view, but the next incluir clears it, and alterar or a move to another
// row replaces it.
void Frm_Contatos::asImageCommand2_Click() { encerra_entrada(); }

// The one table that ties fields to members of Contato. campos reads the form through it,
// TDBGrid1_RowColChange fills the form through it, and campo_da_coluna searches it, so a field
// missing here would be neither saved nor shown.
std::vector<std::pair<QWidget*, QString Contato::*>> Frm_Contatos::campos_contato() const {
    return {{txtnome2, &Contato::nome}, {txtfantasia, &Contato::fantasia}, {cmbgrupo, &Contato::grupo},
            {TxtObs, &Contato::obs},    {txttel1, &Contato::tel1},         {txttel2, &Contato::tel2},
            {txttel3, &Contato::tel3},  {txtcel, &Contato::cel},           {txtskype, &Contato::skype},
            {txtmsn, &Contato::msn},    {TxtEmail, &Contato::email}};
}

Contato Frm_Contatos::campos() const {
    Contato k;
    // cmbgrupo is the only combo in the table. Any other entry must be a QLineEdit, because the
    // static_cast is not checked when it runs.
    for (const auto& [campo, membro] : campos_contato())
        k.*membro = campo == cmbgrupo ? cmbgrupo->currentText() : static_cast<QLineEdit*>(campo)->text();
    return k;
}

// Goes from column to field in two steps: colunas_contato gives the member of Contato for the
// column, and campos_contato gives the widget for that member. A column tied to Contato::nome, for
// example, leads to txtnome2. Upper and lower case in the column name make no difference.
QWidget* Frm_Contatos::campo_da_coluna(const QString& coluna) const {
    for (const ColunaContato& col : colunas_contato()) {
        if (coluna.compare(QLatin1String(col.coluna), Qt::CaseInsensitive) != 0) continue;
        for (const auto& [campo, membro] : campos_contato())
            if (membro == col.campo) return campo;
    }
    return nullptr;
}

// Either failure path returns before LimpaCampo, so the entry stays open as typed. After a success
// the two modes part: an edit closes the frame, while a new entry keeps modo at "I" and puts the
// focus back on the name.
void Frm_Contatos::asImageCommand1_Click() {
    Sessao& e = g();
    ui::cursor_ocupado();
    const bool alteracao = modo == QLatin1String("A");
    try {
        if (alteracao) {
            // Protects the dereference of m_lida below. Being thrown, it is shown through the same
            // numbered message as a failure of the save.
            if (!m_lida) throw db::Error(0, QStringLiteral("Nenhum contato selecionado."));
            altera_contato(e.conexao, *m_lida, m_mostrado, campos());
        } else {
            insere_contato(e.conexao, campos());
        }
    } catch (const db::CamposAlterados& k) {
        // Nothing was written; what was typed stays for a second "Confirmar".
        ui::cursor_livre();
        // The conflicts arrive by column name; the lambda lets the notice find the field on this
        // form that shows each column.
        core::avisa_campos_alterados(k.conflitos,
                                     core::CampoColuna([this](const QString& coluna) { return campo_da_coluna(coluna); }));
        return;
    } catch (const std::exception& err) {
        // The save ran in one transaction: nothing was written.
        // The numbered text keeps the database's own words of the failure.
        ui::cursor_livre();
        core::FormaErro forma = core::FormaErro::numerada(QStringLiteral("asImageCommand1_Click"), 3);
        forma.texto_do_banco = true;
        core::reporta_erro(err, forma);
        return;
    }
    ui::aguarda(7);
    LimpaCampo();
    ui::MsgBox(QStringLiteral("Operação realizado com sucesso."), ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
    recarrega();
    raise();
    FrameGrid->setEnabled(true);
    if (alteracao) {
        encerra_entrada();
    } else if (txtnome2->isEnabled() && txtnome2->isVisible()) {
        txtnome2->setFocus();
    }
    ui::cursor_livre();
}

// The key is read before the question is asked, so the deletion goes to the row that was current
// when the command was given. After an error the list is not reloaded.
void Frm_Contatos::excluir() {
    const std::optional<qint64> id = id_atual();
    if (!id) return;
    const int r = ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"),
                             ui::vbYesNo | ui::vbQuestion, g().titulo_sistema);
    if (r != ui::vbYes) return;
    try {
        exclui_contato(g().conexao, *id);
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    recarrega();
}

// Runs on each change of the current row, with or without an entry open, so the disabled data
// frame also serves as a view of the selected contact. Without a current record the fields keep
// what they had.
void Frm_Contatos::TDBGrid1_RowColChange() {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return;
    const Contato k = contato_do_registro(rs);
    for (const auto& [campo, membro] : campos_contato()) {
        if (campo == cmbgrupo) cmbgrupo->setText(k.*membro);
        else static_cast<QLineEdit*>(campo)->setText(k.*membro);
    }
}

// Opens the panel and reads the values of the six columns again each time, so contacts saved since
// the last opening are offered too.
void Frm_Contatos::abre_filtro() {
    Framefiltro->setVisible(true);
    Framefiltro->setEnabled(true);
    Framefiltro->raise();
    cmbnomefiltro->setFocus();
    // Closing the entry also enables the list again when alterar had locked it.
    if (entrada_aberta()) encerra_entrada();
    // The strings are handed over as column names, so each must match its column in the database
    // exactly.
    const std::pair<ui::FlatCombo*, const char*> listas[] = {
        {cmbnomefiltro, "NOMECONTATO"}, {cmbfantasiafiltro, "FANSTASIACONTATO"}, {cmbgrupofiltro, "GRUPOCONTATO"},
        {cmbskypefiltro, "SKYPECONTATO"}, {cmbmsnfiltro, "MSNCONTATO"}, {cmbemailfiltro, "EMAILCONTATO"}};
    // One try covers the six lists: the first failure is reported and ends the loop, and the
    // combos after it keep the values they had.
    try {
        for (const auto& [combo, coluna] : listas) {
            // Clearing an editable combo also empties its text, so the text is kept and put back;
            // the criteria of the last filter are there when the panel opens again.
            const QString texto = combo->currentText();
            combo->clear();
            combo->addItems(valores_contato(g().conexao, QString::fromLatin1(coluna)));
            combo->setEditText(texto);
        }
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
}

// The new query goes into m_consulta before the reload, which makes it the one that later reloads
// and printing use. The panel is only hidden, and its combos keep their text.
void Frm_Contatos::aplica_filtro() {
    FiltroContatos f;
    f.nome = cmbnomefiltro->currentText();
    f.fantasia = cmbfantasiafiltro->currentText();
    f.grupo = cmbgrupofiltro->currentText();
    f.msn = cmbmsnfiltro->currentText();
    f.skype = cmbskypefiltro->currentText();
    f.email = cmbemailfiltro->currentText();
    m_consulta = consulta_contatos(f);
    recarrega();
    Framefiltro->setVisible(false);
    mostra_contagem(m_consulta.filtro_ativo);
}

// "Voltar" closes the panel without touching m_consulta, so a filter applied earlier stays in
// force. It also disables the panel, which abre_filtro enables again.
void Frm_Contatos::Toolbar1_ButtonClick(int indice) {
    if (indice == Bt1Filtrar) {
        aplica_filtro();
    } else if (indice == Bt1Voltar) {
        Framefiltro->setVisible(false);
        Framefiltro->setEnabled(false);
    }
}

// Searches at each change of the box, starting from the current row, and moves the list to the row
// found. A blank text, a closed recordset or an empty list leaves the current row alone.
void Frm_Contatos::Text1_Change() {
    ui::cursor_ocupado();
    const QString texto = Text1->text();
    db::Recordset& rs = Adodc->recordset();
    if (!texto.trimmed().isEmpty() && rs.isOpen() && rs.RecordCount() > 0) {
        const int coluna = rs.fieldIndex(QStringLiteral("NOMECONTATO"));
        // AbsolutePosition counts from 1 and the model's rows from 0: position 5 is row 4. With no
        // current record the search starts at row 0.
        const int atual = rs.Eof() || rs.Bof() ? 0 : rs.AbsolutePosition() - 1;
        QStringList nomes;
        std::optional<int> achado;
        // The rows held first; a list read a page at a time reads on (pages
        // doubling) while no name from the current row begins with the text.
        for (;;) {
            // nomes keeps the names of earlier passes, and its size is the next row to read. If
            // the first pass read 100 rows, the second starts at row 100 and, after the fetch,
            // goes up to 200.
            for (int r = int(nomes.size()); r < Adodc->rowCount(); ++r)
                nomes << Adodc->index(r, coluna).data(Qt::EditRole).toString();
            achado = procura_contato(nomes, atual, texto);
            // A row whose name does not begin with the text does not stop the search while more
            // rows can be read, but it is still used if nothing better turns up.
            if ((achado && nome_comeca_com(nomes[*achado], texto)) || !Adodc->canFetchMore()) break;
            // When no further rows come, another pass would see the same names and the loop would
            // not end.
            if (!Adodc->fetchTo(2 * Adodc->rowCount())) break;
        }
        if (achado) {
            // Back to counting from 1: row 4 is position 5. The recordset and the grid are both
            // moved, so they agree on the current row.
            rs.setAbsolutePosition(*achado + 1);
            TDBGrid1->setRow(*achado);
        }
    }
    ui::cursor_livre();
}

// The report receives the query and not the rows, so it follows the filter in force and is not
// limited to the pages the grid has read so far.
void Frm_Contatos::imprimir() {
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = QStringLiteral("Frm_Contatos");
    p.sql = m_consulta.sql;
    p.parametros = m_consulta.parametros;
    core::imprime(p);
}

ORV_REGISTER_FORM(Frm_Contatos);

} // namespace orv::office
