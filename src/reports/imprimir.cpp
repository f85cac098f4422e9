/*
 * Shows the report layouts catalogued for one screen key and lets the user print, edit, add, copy,
 * delete or e-mail them. The request given to the constructor supplies that key and the client.
 * Printing, editing and e-mailing share one path: the selected row gives the layout name,
 * preparaRelatorioAtual prepares the data, and only then is the layout handed to the engine.
 * Adding, copying and deleting change the catalogue through g().conexao_aux, after which the list
 * is read again. The three frames share the space below the list, and opening one hides the other
 * two.
 */
#include "reports/imprimir.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/banco.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/avisos.h"
#include "platform/db/connection.h"
#include "platform/desktop/desktop.h"
#include "platform/report/datafiles.h"
#include "platform/report/designer.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/ui/aberturas.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "registers/regras/companhias.h"
#include "reports/dados_relatorio.h"
#include "reports/frmreportpreview.h"
#include "reports/regras/relatorios.h"
#include "core/erros.h"

namespace orv::reports {

namespace {

// A caught error in a plain box (OK, no icon, the program's title).
core::FormaErro forma_erro_simples() {
    // Serves the edit, new, copy and delete handlers; the member erro reports with the information
    // style instead.
    core::FormaErro f;
    f.estilo = ui::vbOKOnly;
    return f;
}

} // namespace

ORV_REGISTER_OPENING(Imprimir, core::PedidoRelatorio);

namespace {

// The list shows one column, captioned "Descricao".
class ListaRelatorios : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the caption is replaced, whatever case the query gives it. Adodc1 keeps its own column
    // names, which atualizaLista and valorAtual compare against.
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString name = QIdentityProxyModel::headerData(section, o, role).toString();
            if (name.compare(QLatin1String("descricao"), Qt::CaseInsensitive) == 0) return QStringLiteral("Descricao");
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }
};

QPushButton* botao(QWidget* parent, const char* name, const QString& caption, const QString& tip = {}) {
    auto* b = ui::cria<QPushButton>(parent, name, caption);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLineEdit* caixa(QWidget* parent, const char* name) { return ui::cria<QLineEdit>(parent, name); }

// Editable, so text outside the list is accepted: an address not stored for the client, or a
// layout name that this screen's list does not hold.
QComboBox* combo_imprimir(QWidget* parent, const char* name) {
    auto* c = ui::cria<QComboBox>(parent, name);
    c->setEditable(true);
    return c;
}

// A frame's two buttons at the right of row `linha`, across both columns.
void botoes_quadro_imprimir(QGridLayout* l, int linha, QWidget* confirma, QWidget* volta) {
    // The stretch goes in first and takes the spare width, which pushes both buttons to the right
    // edge.
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(confirma);
    b->addWidget(volta);
    l->addLayout(b, linha, 0, 1, 2);
}

} // namespace

// The window is built panel by panel: the toolbar and the list, the three
// frames that open over the list (new layout, copy, e-mail), the buttons and
// the hidden menu's shortcuts.
Imprimir* Imprimir::carrega(const core::PedidoRelatorio& pedido) {
    return ui::Forms::load(new Imprimir(pedido));
}

// Answers 0 when no window was loaded, otherwise whatever Show(true) returns.
int Imprimir::abre(const core::PedidoRelatorio& pedido) {
    Imprimir* f = carrega(pedido);
    return f ? f->Show(true) : 0;
}

// The order of the steps matters. monta_botoes puts the toolbar, the grid and the three frames
// into the window's layout, and monta_atalhos connects the buttons of every panel, so both need
// the earlier steps to have created those widgets.
Imprimir::Imprimir(const core::PedidoRelatorio& pedido) : ui::Form(QStringLiteral("Imprimir")), m_pedido(pedido) {
    setCaption(QStringLiteral("Imprimir Relatório..."));
    monta_lista();
    monta_novo();
    monta_copia();
    monta_email();
    monta_botoes();
    monta_atalhos();
}

void Imprimir::monta_lista() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    QAction* incluir = Toolbar1->addAction(QStringLiteral("Incluir"));
    QAction* excluir = Toolbar1->addAction(QStringLiteral("Excluir"));
    Toolbar1->addSeparator();
    QAction* copiar = Toolbar1->addAction(QStringLiteral("Copiar"));
    QAction* sair = Toolbar1->addAction(QStringLiteral("Sair"));
    // The number in each name is the position on the bar. The separator takes the fourth place, so
    // Sair is number 5.
    incluir->setObjectName(QStringLiteral("Toolbar1_1"));
    excluir->setObjectName(QStringLiteral("Toolbar1_2"));
    copiar->setObjectName(QStringLiteral("Toolbar1_3"));
    sair->setObjectName(QStringLiteral("Toolbar1_5"));
    // The toolbar and the shortcuts F2 and F3 go through the same Toolbar1_ButtonClick, so the
    // list is refreshed in the same way for both.
    connect(incluir, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(BtIncluir); });
    connect(excluir, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(BtExcluir); });
    connect(copiar, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(BtCopiar); });
    connect(sair, &QAction::triggered, this, [this] { Toolbar1_ButtonClick(BtSair); });

    Adodc1 = new db::RecordsetModel(this);
    Adodc1->setObjectName(QStringLiteral("Adodc1"));
    TDBGrid1 = new QTableView(this);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    // An identity proxy keeps rows and columns unchanged. The rest of the class relies on this
    // when it uses a row number of the grid directly on Adodc1; a sorting or filtering proxy here
    // would make it read the wrong report.
    auto* proxy = new ListaRelatorios(this);
    proxy->setSourceModel(Adodc1);
    TDBGrid1->setModel(proxy);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The hidden header still sets the row height, which the minimum below reads. With a 25 pixel
    // header, 30 pixel rows and a 1 pixel frame, the minimum is 25 + 5 * 30 + 2 * 1 = 177.
    TDBGrid1->verticalHeader()->hide();
    // Five rows stay in view while a frame below the list is open.
    TDBGrid1->setMinimumHeight(TDBGrid1->horizontalHeader()->sizeHint().height() +
                               5 * TDBGrid1->verticalHeader()->defaultSectionSize() + 2 * TDBGrid1->frameWidth());
}

// "Novo Relatório"
void Imprimir::monta_novo() {
    FrameNovo = ui::cria<QGroupBox>(this, "FrameNovo", QStringLiteral("Novo Relatório"));
    TXTNOME = caixa(FrameNovo, "TXTNOME");
    txtdescRicao = caixa(FrameNovo, "txtdescRicao");
    chameleonButton1 = botao(FrameNovo, "chameleonButton1", QStringLiteral("Confirmar"), QStringLiteral("Selvar Relatório"));
    chameleonButton2 = botao(FrameNovo, "chameleonButton2", QStringLiteral("Voltar"));
    ui::LinhasDeCampos l(FrameNovo);
    l.linha(QStringLiteral("Nome"), TXTNOME);
    l.linha(QStringLiteral("Descricão"), txtdescRicao);
    // The two fields fill grid rows 0 and 1, so the buttons go to row 2. Another field above them
    // needs this number raised, as in monta_copia, where three fields put the buttons in row 3.
    botoes_quadro_imprimir(l.grade(), 2, chameleonButton1, chameleonButton2);
}

// "Cópia de Relatório"
void Imprimir::monta_copia() {
    FrameCopia = ui::cria<QGroupBox>(this, "FrameCopia", QStringLiteral("Cópia de Relatório"));
    txtorigem = combo_imprimir(FrameCopia, "txtorigem");
    txtcnome = caixa(FrameCopia, "txtcnome");
    txtcdescricao = caixa(FrameCopia, "txtcdescricao");
    asImageCommand2 = botao(FrameCopia, "asImageCommand2", QStringLiteral("Confirmar"), QStringLiteral("Selvar Relatório"));
    asImageCommand1 = botao(FrameCopia, "asImageCommand1", QStringLiteral("Voltar"));
    ui::LinhasDeCampos l(FrameCopia);
    l.linha(QStringLiteral("Origem"), txtorigem);
    l.linha(QStringLiteral("Nome"), txtcnome);
    l.linha(QStringLiteral("Descricão"), txtcdescricao);
    botoes_quadro_imprimir(l.grade(), 3, asImageCommand2, asImageCommand1);
}

// The e-mail frame.
void Imprimir::monta_email() {
    asFlatFrame5 = ui::cria<QGroupBox>(this, "asFlatFrame5", QStringLiteral("Enviar Email"));
    cmbcliente = ui::cria<ui::FlatCombo>(asFlatFrame5, "cmbcliente");
    cmbemail = combo_imprimir(asFlatFrame5, "cmbemail");
    Command1 = botao(asFlatFrame5, "Command1", QStringLiteral("Adicionar"));
    Command2 = botao(asFlatFrame5, "Command2", QStringLiteral("Deletar"));
    List1 = new QListWidget(asFlatFrame5);
    List1->setObjectName(QStringLiteral("List1"));
    asImageCommand7 = botao(asFlatFrame5, "asImageCommand7", QStringLiteral("Enviar Email"));
    asImageCommand6 = botao(asFlatFrame5, "asImageCommand6", QStringLiteral("Voltar"));
    ui::LinhasDeCampos linhas(asFlatFrame5);
    linhas.linha(QStringLiteral("Cliente"), cmbcliente);
    linhas.linha(QStringLiteral("Email"), cmbemail);
    QGridLayout* l = linhas.grade();
    auto* b1 = new QHBoxLayout;
    b1->addWidget(Command1);
    b1->addWidget(Command2);
    b1->addStretch();
    // Rows 2 to 4 are numbered by hand after the two field rows: the add and delete buttons, the
    // address list, then the frame's own buttons.
    l->addLayout(b1, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("Lista de Emails"), asFlatFrame5), 3, 0);
    l->addWidget(List1, 3, 1);
    botoes_quadro_imprimir(l, 4, asImageCommand7, asImageCommand6);
}

// The buttons under the list, and the window's layout.
void Imprimir::monta_botoes() {
    cmdConfirmar = botao(this, "cmdConfirmar", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Relatório"));
    Editar = botao(this, "Editar", QStringLiteral("Alterar"), QStringLiteral("Editar Relatório"));
    asImageCommand3 = botao(this, "asImageCommand3", QStringLiteral("Enviar Email"));
    cmdVoltar = botao(this, "cmdVoltar", QStringLiteral("Voltar"));

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(cmdConfirmar);
    botoes->addWidget(Editar);
    botoes->addWidget(asImageCommand3);
    botoes->addStretch();
    botoes->addWidget(cmdVoltar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Toolbar1);
    lay->addWidget(TDBGrid1, 1);
    lay->addWidget(FrameNovo);
    lay->addWidget(FrameCopia);
    lay->addWidget(asFlatFrame5);
    lay->addLayout(botoes);
    // The frames start hidden and take no room in the layout, so the list has the full height
    // until one of them is opened.
    FrameNovo->hide();
    FrameCopia->hide();
    asFlatFrame5->hide();
    resize(520, 420);
}

// The hidden menu "Arquivo" (its keyboard shortcuts) and the handlers.
void Imprimir::monta_atalhos() {
    // Creates one shortcut action. It must be added to the window with addAction, because Qt does
    // not trigger the shortcut of an action that belongs to no widget.
    auto atalho = [this](const char* name, const QString& caption, Qt::Key key, auto fn) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    mnnovo = atalho("mnnovo", QStringLiteral("Novo"), Qt::Key_F2, [this] { Toolbar1_ButtonClick(BtIncluir); });
    mncopiar = atalho("mncopiar", QStringLiteral("Copiar"), Qt::Key_F3, [this] { Toolbar1_ButtonClick(BtCopiar); });
    Mnalterar = atalho("Mnalterar", QStringLiteral("Alterar"), Qt::Key_F4, [this] { Editar_Click(); });
    MnImprimir = atalho("MnImprimir", QStringLiteral("Imprimir"), Qt::Key_F5, [this] { cmdConfirmar_Click(); });
    mnvoltar = atalho("mnvoltar", QStringLiteral("Voltar"), Qt::Key_F12, [this] { cmdVoltar_Click(); });

    connect(cmdConfirmar, &QPushButton::clicked, this, &Imprimir::cmdConfirmar_Click);
    connect(Editar, &QPushButton::clicked, this, &Imprimir::Editar_Click);
    connect(asImageCommand3, &QPushButton::clicked, this, &Imprimir::asImageCommand3_Click);
    connect(cmdVoltar, &QPushButton::clicked, this, &Imprimir::cmdVoltar_Click);
    connect(chameleonButton1, &QPushButton::clicked, this, &Imprimir::chameleonButton1_Click);
    connect(chameleonButton2, &QPushButton::clicked, this, &Imprimir::chameleonButton2_Click);
    connect(asImageCommand2, &QPushButton::clicked, this, &Imprimir::asImageCommand2_Click);
    connect(asImageCommand1, &QPushButton::clicked, this, &Imprimir::asImageCommand1_Click);
    connect(Command1, &QPushButton::clicked, this, &Imprimir::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Imprimir::Command2_Click);
    connect(asImageCommand7, &QPushButton::clicked, this, &Imprimir::asImageCommand7_Click);
    connect(asImageCommand6, &QPushButton::clicked, this, &Imprimir::asImageCommand6_Click);

    // eventFilter sees only the widgets named here. A new status bar hint or another field that
    // moves on with Enter needs its widget in this list as well as a branch in the filter.
    for (QWidget* w : std::initializer_list<QWidget*>{asImageCommand3, cmdConfirmar, cmdVoltar, Editar, TXTNOME,
                                                     txtdescRicao, cmbcliente, cmbemail})
        w->installEventFilter(this);
}

// Adds status bar hints, Enter as Tab and the focus handling of the two e-mail combos. Apart from
// the Enter key in a listed field, each event continues to the base class and then to its widget.
bool Imprimir::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::Enter:
        // The hint of a button in the main window's status bar.
        if (o == asImageCommand3) core::mostra_painel_status(QStringLiteral("Enviar Email."));
        else if (o == cmdConfirmar) core::mostra_painel_status(QStringLiteral("Imprimir Relatório Selecionado."));
        else if (o == cmdVoltar) core::mostra_painel_status(QStringLiteral("Voltar."));
        else if (o == Editar) core::mostra_painel_status(QStringLiteral("Alterar Relatório Selecionado."));
        break;
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) &&
            (o == TXTNOME || o == txtdescRicao || o == cmbcliente || o == cmbemail)) {
            // Enter moves the focus on as Tab would. Returning true consumes the key, so the field
            // itself does not handle it too.
            ui::envia_tab(this);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (o == cmbcliente || o == cmbemail) core::campotext(static_cast<QWidget*>(o), QStringLiteral("Sim"), QString());
        break;
    case QEvent::FocusOut:
        if (o == cmbemail) core::campotext(cmbemail, QString(), QString());
        // Leaving the client field is what fills cmbemail with that client's addresses.
        if (o == cmbcliente) cmbcliente_LostFocus();
        break;
    default:
        break;
    }
    return ui::Form::eventFilter(o, e);
}

// ---------------------------------------------------------------- life cycle

void Imprimir::Form_Load() {
    // Clearing the flag makes the first opening of the e-mail frame after a load build the client
    // list.
    m_listaClientes.clear();
    core::avisa(core::Assunto::Impressao);
    ui::cursor_livre();
    atualizaLista();
}

// Each activation reads the catalogue again, which puts the selection back on the first row, and
// writes the request's client into the client field over whatever stood there.
void Imprimir::Form_Activate() {
    atualizaLista();
    core::avisa(core::Assunto::Impressao);
    ui::cursor_livre();
    cmbcliente->setEditText(m_pedido.cliente_email);
}

void Imprimir::Form_Unload() {
    // Leaves the process in the data folder when the window closes; with no data folder set, the
    // current directory stays as it is.
    if (!g().caminho_dados.isEmpty()) QDir::setCurrent(g().caminho_dados);
}

// Reads the layouts of this screen key and selects the first one. Every call therefore loses the
// user's selection, so a handler that needs the selected row must read it before calling this.
void Imprimir::atualizaLista() {
    Adodc1->setConnection(g().conexao_aux);
    Adodc1->setRecordSource(reports::consulta_relatorios_da_tela(), {m_pedido.tela});
    try {
        Adodc1->Refresh();
    } catch (const std::exception& e) {
        // A failed query is shown and the method goes on with whatever rows and columns the model
        // then reports, so the callers get no exception from the query.
        erro(e);
    }
    // The columns come from the query, so their visibility is set again after each refresh. Only
    // "descricao" stays visible; the name and the key remain in the model for valorAtual.
    const int cols = Adodc1->columnCount();
    for (int c = 0; c < cols; ++c)
        TDBGrid1->setColumnHidden(c, Adodc1->headerData(c, Qt::Horizontal).toString().compare(QLatin1String("descricao"), Qt::CaseInsensitive) != 0);
    if (Adodc1->rowCount() > 0) selecionaLinha(0);
}

void Imprimir::selecionaLinha(int row) {
    // A row outside the list is ignored, and the selection stays where it was.
    if (row < 0 || row >= Adodc1->rowCount()) return;
    // Takes the last visible column, so that the current cell is not in a hidden one. If the third
    // of three columns is the only one shown, col ends as 2.
    int col = 0;
    for (int c = 0; c < Adodc1->columnCount(); ++c)
        if (!TDBGrid1->isColumnHidden(c)) col = c;
    TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(row, col));
}

// Answers -1 only for an empty list. When there are rows but no current cell it falls back to row
// 0, so the first report is then the one printed, edited or deleted.
int Imprimir::linhaAtual() const {
    if (Adodc1->rowCount() == 0) return -1;
    const QModelIndex i = TDBGrid1->currentIndex();
    return i.isValid() ? i.row() : 0;
}

// Looks the column up by name, without regard to case, in Adodc1 and not in the grid, so hidden
// columns can be read too. An empty list or an unknown column gives an invalid QVariant, which
// turns into an empty string or 0 in the callers.
QVariant Imprimir::valorAtual(const QString& coluna) const {
    const int row = linhaAtual();
    if (row < 0) return {};
    for (int c = 0; c < Adodc1->columnCount(); ++c)
        if (Adodc1->headerData(c, Qt::Horizontal).toString().compare(coluna, Qt::CaseInsensitive) == 0)
            return Adodc1->data(Adodc1->index(row, c), Qt::EditRole);
    return {};
}

QString Imprimir::nomeAtual() const {
    return valorAtual(QStringLiteral("nome")).toString();
}

void Imprimir::mensagem(const QString& texto) {
    ui::MsgBox(texto, ui::vbInformation, g().titulo_sistema);
}

void Imprimir::erro(const std::exception& e) {
    core::FormaErro f;
    f.estilo = ui::vbInformation;
    core::reporta_erro(e, f);
}

// ---------------------------------------------------------------- print

QString Imprimir::preparaRelatorioAtual() {
    const QString nome = nomeAtual();
    // An empty list ends here as well, since nomeAtual is then empty. The exception reaches each
    // caller's own catch, which decides on the message.
    if (nome.isEmpty()) throw report::ReportError(QStringLiteral("Nenhum relatório foi escolhido na lista."));
    // Both calls below take the request, so the file name has to be set first: a selected layout
    // named "vendas" gives "vendas.fp". Carrega_relatorio then prepares the data files, which must
    // be done before the caller runs the engine.
    m_pedido.arquivo = nome + QStringLiteral(".fp");
    const QString arquivo = caminho_arquivo_relatorio(m_pedido);
    Carrega_relatorio(m_pedido);
    return arquivo;
}

void Imprimir::cmdConfirmar_Click() {
    ui::cursor_ocupado();
    try {
        const QString arquivo = preparaRelatorioAtual();
        ui::aguarda(8);
        // The value 1 means that the layout cannot be run until it has been edited, so the user is
        // told so and nothing is run.
        if (motor().RvbInit(arquivo) == 1) {
            ui::cursor_livre();
            mensagem(QStringLiteral("Deve ser editado esse relatório."));
            return;
        }
        // run works on the layout that RvbInit has just opened, so the two calls must stay in this
        // order.
        const report::Document doc = motor().run();
        ui::cursor_livre();
        report::VisualizarRelatorio::mostra(doc);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
    }
    ui::cursor_livre();
}

// ---------------------------------------------------------------- design

void Imprimir::Editar_Click() {
    // Prepares the data just as printing does and then passes the engine to the designer. A layout
    // without a file is not turned away here, since this is where it gets edited.
    ui::cursor_ocupado();
    try {
        ui::aguarda(20);
        const QString arquivo = preparaRelatorioAtual();
        ui::cursor_livre();
        // Inside the try block this string hides the member function erro. The designer may fill
        // it with a reason, which is added on a second line of the message.
        QString erro;
        if (!report::DesignerRelatorio::edita(arquivo, motor(), &erro))
            ui::MsgBox(QStringLiteral("Error calling the Form Editor!") + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro),
                       ui::vbOKOnly, g().titulo_sistema);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, forma_erro_simples());
    }
    ui::cursor_livre();
}

void Imprimir::cmdVoltar_Click() { Unload(); }

// ---------------------------------------------------------------- catalogue

void Imprimir::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case BtIncluir: novoRelatorio(); break;
    case BtExcluir: excluiRelatorio(); break;
    case BtCopiar: copiaRelatorio(); break;
    // Returns at once, so that no refresh runs on the window that was just unloaded.
    case BtSair: Unload(); return;
    default: return;
    }
    // The delete branch waits in a message box, so the window is checked again before its list is
    // touched.
    if (!isLoaded()) return;
    atualizaLista();
    ui::cursor_livre();
}

// Only opens the frame; the catalogue changes when chameleonButton1_Click confirms. Text left from
// an earlier use stays in the fields.
void Imprimir::novoRelatorio() {
    FrameCopia->hide();
    asFlatFrame5->hide();
    FrameNovo->show();
    TXTNOME->setFocus();
}

bool Imprimir::nomeExiste(const QString& nome) {
    return reports::relatorio_existe(g().conexao_aux, nome);
}

// A layout name that cannot be a file name of the program's folder is refused.
bool Imprimir::confereNomeArquivo(const QString& nome) {
    if (report::isSafeLayoutName(nome)) return true;
    mensagem(QStringLiteral("O nome do relatório não pode ser usado como nome de arquivo: "
                            "não use / \\ : * ? \" < > | nem um nome longo demais."));
    return false;
}

// Checks in a fixed order and shows one message, for the first rule that fails: name present,
// description present, name usable as a file name. Trimming serves the test only, so a name of
// three spaces is refused, while other names go on exactly as typed.
bool Imprimir::confereNomeDescricao(const QString& nome, const QString& desc) {
    if (nome.trimmed().isEmpty()) {
        mensagem(QStringLiteral("Deve ser Informado o nome do relatório"));
        return false;
    }
    if (desc.trimmed().isEmpty()) {
        mensagem(QStringLiteral("Deve ser Informado a descrição do relatório"));
        return false;
    }
    return confereNomeArquivo(nome);
}

void Imprimir::avisaNomeRepetido(const QString& nome) {
    mensagem(QStringLiteral("O sistema já contém um relatório chamado ") + nome + QStringLiteral(".\nAltere o nome do relatório."));
}

// Adds a catalogue row under this screen's key. No layout file is written here.
void Imprimir::chameleonButton1_Click() {
    const QString nome = TXTNOME->text();
    const QString desc = txtdescRicao->text();
    if (!confereNomeDescricao(nome, desc)) return;
    ui::cursor_ocupado();
    try {
        // A false answer is taken as a name already in use. The frame stays open with its text, so
        // the user can change the name and confirm again.
        if (!reports::inclui_relatorio(g().conexao_aux, {nome, desc, m_pedido.tela})) {
            ui::cursor_livre();
            avisaNomeRepetido(nome);
            return;
        }
        atualizaLista();
        FrameNovo->hide();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, forma_erro_simples());
    }
    ui::cursor_livre();
    atualizaLista();
}

void Imprimir::chameleonButton2_Click() { FrameNovo->hide(); }

// Refreshes the list first, so that the origins offered match the catalogue, and then opens the
// copy frame.
void Imprimir::copiaRelatorio() {
    ui::cursor_ocupado();
    atualizaLista();
    txtorigem->clear();
    QStringList nomes;
    for (int r = 0; r < Adodc1->rowCount(); ++r)
        for (int c = 0; c < Adodc1->columnCount(); ++c)
            if (Adodc1->headerData(c, Qt::Horizontal).toString().compare(QLatin1String("nome"), Qt::CaseInsensitive) == 0) {
                const QString n = Adodc1->data(Adodc1->index(r, c), Qt::EditRole).toString();
                // A name that appears in several rows is offered once; names differing only in
                // case count as different.
                if (!nomes.contains(n)) nomes << n;
            }
    txtorigem->addItems(nomes);
    FrameNovo->hide();
    asFlatFrame5->hide();
    FrameCopia->show();
    txtorigem->setFocus();
    ui::cursor_livre();
}

// Copies the layout file first and adds the catalogue row last, so a failed copy leaves no row
// pointing at a missing file.
void Imprimir::asImageCommand2_Click() {
    const QString origem = txtorigem->currentText().trimmed();
    const QString nome = txtcnome->text();
    const QString desc = txtcdescricao->text();
    if (origem.isEmpty()) {
        mensagem(QStringLiteral("Deve ser Informado o relatório de Origem."));
        return;
    }
    if (!confereNomeDescricao(nome, desc)) return;
    ui::cursor_ocupado();
    try {
        // Must come before any file is touched. The target file is removed further down, and
        // without this test the layout of a report still in the catalogue could be overwritten.
        if (nomeExiste(nome)) {
            ui::cursor_livre();
            avisaNomeRepetido(nome);
            return;
        }
        const QString de = report::layoutFilePath(g().caminho_app, origem);
        // The origin is checked as a file and not as a catalogue row. Doing so before the removal
        // below means that a missing origin leaves an existing target file untouched.
        if (!QFile::exists(de))
            throw report::ReportError(QStringLiteral("O relatório %1 não tem arquivo de leiaute para copiar.").arg(origem));
        // The new name's file, replacing one left by a deleted layout.
        const QString para = report::layoutFilePath(g().caminho_app, nome);
        // QFile::copy does not overwrite, so a file already standing under the new name has to go
        // first.
        if (QFile::exists(para) && !QFile::remove(para))
            throw report::ReportError(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(QDir::toNativeSeparators(para)));
        if (!QFile::copy(de, para))
            throw report::ReportError(QStringLiteral("Não foi possível copiar o arquivo %1.").arg(QDir::toNativeSeparators(de)));
        reports::inclui_relatorio(g().conexao_aux, {nome, desc, m_pedido.tela});
        atualizaLista();
        FrameCopia->hide();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, forma_erro_simples());
        // The frame stays open after an error, so the entries can be corrected and confirmed
        // again.
        return;
    }
    ui::cursor_livre();
    atualizaLista();
}

void Imprimir::asImageCommand1_Click() {
    atualizaLista();
    FrameCopia->hide();
}

void Imprimir::excluiRelatorio() {
    // With an empty list there is nothing to delete, so no question is asked.
    if (linhaAtual() < 0) return;
    const int r = ui::MsgBox(QStringLiteral("Deseja excluir esse relatório?"), ui::vbYesNo | ui::vbExclamation, g().titulo_sistema);
    if (r != ui::vbYes) return;
    try {
        // Deletes by the row's key, not by its name, and does not remove the layout file in this
        // method. The list is refreshed afterwards by Toolbar1_ButtonClick.
        reports::exclui_relatorio(g().conexao_aux, valorAtual(QStringLiteral("id_relatorio")).toLongLong());
    } catch (const std::exception& e) {
        core::reporta_erro(e, forma_erro_simples());
    }
}

// ---------------------------------------------------------------- e-mail

void Imprimir::asImageCommand3_Click() {
    // Disabled while the list is being prepared, and enabled again at the end.
    asImageCommand3->setEnabled(false);
    ui::cursor_ocupado();
    // The list is set up once per load of the window; later openings of the frame keep it, along
    // with the client text then in the field.
    if (m_listaClientes != QLatin1String("Sim")) {
        // The codes beginning with what is typed, a page at a time.
        core::lista_por_prefixo(cmbcliente, QStringLiteral("companhia"), QStringLiteral("codigo"));
        cmbcliente->setEditText(m_pedido.cliente_email);
        m_listaClientes = QStringLiteral("Sim");
    }
    ui::cursor_livre();
    FrameNovo->hide();
    FrameCopia->hide();
    asFlatFrame5->show();
    asFlatFrame5->raise();
    if (cmbcliente->isVisible() && cmbcliente->isEnabled()) cmbcliente->setFocus();
    asImageCommand3->setEnabled(true);
}

// Replaces the address choices with those of the client code just entered. An empty code leaves
// the list empty. The addresses come from g().conexao, not from the connection that holds the
// layout catalogue.
void Imprimir::cmbcliente_LostFocus() {
    core::campotext(cmbcliente, QString(), QString());
    ui::cursor_ocupado();
    cmbemail->clear();
    const QString codigo = cmbcliente->currentText();
    if (!codigo.isEmpty()) {
        try {
            cmbemail->addItems(registers::emails_companhia(g().conexao, codigo));
        } catch (const std::exception& e) {
            ui::cursor_livre();
            erro(e);
        }
    }
    // Adding items to an empty combo makes Qt put the first one into the edit field. Blanking it
    // means an address enters the recipients only if the user picks or types it.
    cmbemail->setEditText(QString());
    ui::cursor_livre();
}

void Imprimir::Command1_Click() {
    const QString e = cmbemail->currentText();
    // Blank text is ignored; an address already in the list is added a second time.
    if (e.isEmpty()) return;
    List1->addItem(e);
    cmbemail->setEditText(QString());
    if (cmbemail->isVisible() && cmbemail->isEnabled()) cmbemail->setFocus();
}

void Imprimir::Command2_Click() {
    QListWidgetItem* it = List1->currentItem();
    // The current item can exist without being selected, and then nothing is deleted.
    if (!it || !it->isSelected()) return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete List1->takeItem(List1->row(it));
}

void Imprimir::asImageCommand6_Click() { asFlatFrame5->hide(); }

// Renders the selected report to a PDF and hands it to the mail program with the collected
// addresses. The button is disabled meanwhile, so each way out has to enable it again.
void Imprimir::asImageCommand7_Click() {
    asImageCommand7->setEnabled(false);
    ui::cursor_ocupado();
    try {
        const QString arquivo = preparaRelatorioAtual();
        ui::aguarda(8);
        // The attachment has one fixed name in the program folder, so each e-mail replaces the
        // file of the one before.
        const QString anexo = QDir(g().caminho_app).filePath(QStringLiteral("A_email.pdf"));
        // An earlier report is never sent in place of this one.
        if (QFile::exists(anexo) && !QFile::remove(anexo))
            throw report::ReportError(QStringLiteral("Não foi possível substituir o arquivo %1.").arg(QDir::toNativeSeparators(anexo)));
        auto* render = ui::Forms::get<FrmReportPreview>(QStringLiteral("FrmReportPreview"));
        if (!render) throw report::ReportError(QStringLiteral("FrmReportPreview"));
        // The device letter "R" makes RunReport write the PDF to anexo instead of opening the
        // preview.
        const bool gerado = render->RunReport(arquivo, QStringLiteral("R"), anexo);
        // Unloaded before the answer is examined, so the helper window is closed whether or not a
        // PDF was made.
        render->Unload();
        if (!gerado) {
            ui::cursor_livre();
            asImageCommand7->setEnabled(true);
            mensagem(QStringLiteral("Deve ser editado esse relatório."));
            return;
        }
        QStringList destinatarios;
        // An empty list is not refused: the message is then composed with no recipients.
        for (int i = 0; i < List1->count(); ++i) destinatarios << List1->item(i)->text();
        ui::aguarda(15);
        if (!desktop::desktop().composeMail(destinatarios, g().titulo_sistema, QString(), {anexo}))
            throw report::ReportError(QStringLiteral("O programa de e-mail não abriu a mensagem."));
    } catch (const std::exception&) {
        ui::cursor_livre();
        asImageCommand7->setEnabled(true);
        // Every exception of this path, including a missing selection, gives this one message; its
        // own text is not shown, unlike in printing.
        mensagem(QStringLiteral("Erro ao gerar arquivo para email."));
        return;
    }
    ui::cursor_livre();
    asImageCommand7->setEnabled(true);
}

} // namespace orv::reports
