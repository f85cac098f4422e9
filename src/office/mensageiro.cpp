/*
 * Shows a user's internal messages folder by folder and lets them be answered, written, marked
 * read, deleted and printed. A folder key becomes a query in m_pasta, le_pasta runs it through
 * Adodc, and a move of the grid's row has carregar copy that record into the panel. The panel has
 * two modes sharing the same fields: limpar sets read mode, modo_composicao sets compose mode. The
 * text flag pode_carregar keeps the grid from overwriting the panel during a send. Form_Load must
 * run first, since it opens m_msn and sets m_pasta, which the other handlers use.
 */
#include "office/mensageiro.h"
#include "platform/ui/twips.h"
#include "platform/ui/tema.h"
#include "core/impressao.h"
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "office/poll_mensagens.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "core/erros.h"

namespace orv::office {

namespace {

// The value of pode_carregar that makes carregar return at once; any other text lets it load.
const QString kMsgNao = QStringLiteral("Não");

} // namespace

// The two bars from monta_barras and the layout `raiz` from setupUi must both exist before the
// bars are placed, and the controls must exist before the connections below.
Mensageiro::Mensageiro() : ui::Form(QStringLiteral("Mensageiro")) {
    setMdiChild(true);
    setCaption(QStringLiteral("Mensageiro"));
    monta_barras();
    setupUi(this);
    raiz->setMenuBar(barra);
    raiz->insertWidget(0, tlb);
    corpo->setStretchFactor(1, 1);
    TreeView1->setHeaderHidden(true);
    llido->setCursor(Qt::PointingHandCursor);
    // The mark-read text has no click connection; eventFilter turns the mouse release on it into
    // llido_Click.
    llido->installEventFilter(this);
    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));

    // The node carries its folder key as user data, written in Form_Load, so the visible text can
    // change without breaking the lookup.
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* it, int) { TreeView1_NodeClick(it->data(0, Qt::UserRole).toString()); });
    connect(Option1, &QRadioButton::clicked, this, &Mensageiro::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Mensageiro::Option2_Click);
    connect(Command1, &QPushButton::clicked, this, &Mensageiro::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Mensageiro::Command2_Click);
    connect(bresponder, &QPushButton::clicked, this, &Mensageiro::bresponder_Click);
    connect(bretornar, &QPushButton::clicked, this, &Mensageiro::bretornar_Click);
    connect(benviar, &QPushButton::clicked, this, &Mensageiro::benviar_Click);

    // Field behaviour: the focus colours; Enter moves on except in the text.
    for (QWidget* w : std::initializer_list<QWidget*>{TXTDE, txtPara, txtAssunto, txtprioridade, memo}) {
        auto* ev = ui::Eventos::de(w);
        connect(ev, &ui::Eventos::GotFocus, this, [w] { core::campotext(w, QStringLiteral("SIM"), QString()); });
        connect(ev, &ui::Eventos::LostFocus, this, [w] { core::campotext(w, QString(), QString()); });
        // The memo gets the focus colours but no key handler, so Enter still breaks the line
        // there.
        if (w == memo) continue;
        connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
            if (k == 13) ui::envia_tab(this);
        });
    }
    // Hints in the main window's status bar.
    const std::pair<QWidget*, QString> dicas[] = {{benviar, QStringLiteral("Enviar Mensagem.")},
                                                  {bresponder, QStringLiteral("Responder Mensagem.")},
                                                  {bretornar, QStringLiteral("Voltar.")}};
    // Each handler keeps its own copy of the text, because the array is gone once the constructor
    // returns.
    for (const auto& [w, texto] : dicas)
        connect(ui::Eventos::de(w), &ui::Eventos::MouseMove, this, [texto] { core::mostra_painel_status(texto); });
}

Mensageiro::~Mensageiro() = default;

// The menu and the toolbar, with their keys.
void Mensageiro::monta_barras() {
    barra = new QMenuBar(this);
    barra->setObjectName(QStringLiteral("barra"));
    mnarquivo = barra->addMenu(QStringLiteral("Arquivo"));
    mnarquivo->setObjectName(QStringLiteral("mnarquivo"));
    // Menu entries reuse the toolbar's positions, so both ways in end in tlb_ButtonClick: F2
    // passes 1 and runs novo. Position 0 stands for no button and closes the window. Key 0 leaves
    // the entry without a shortcut.
    auto acao = [this](const char* nome, const QString& texto, Qt::Key tecla, int botao_tlb) {
        QAction* a = mnarquivo->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        if (tecla) a->setShortcut(QKeySequence(tecla));
        connect(a, &QAction::triggered, this, [this, botao_tlb] {
            if (botao_tlb > 0) tlb_ButtonClick(botao_tlb);
            else Unload();
        });
        return a;
    };
    mnnovo = acao("mnnovo", QStringLiteral("Novo"), Qt::Key_F2, BtIncluir);
    mnexcluir = acao("mnexcluir", QStringLiteral("Excluir"), Qt::Key(0), BtExcluir);
    mnimprimir = acao("mnimprimir", QStringLiteral("Imprimir"), Qt::Key_F6, BtRelatorio);
    mnconfirmar = acao("mnconfirmar", QStringLiteral("Confirmar Leitura"), Qt::Key_F4, BtLido);
    mnatualizar = acao("mnatualizar", QStringLiteral("Atualizar"), Qt::Key_F5, BtAtualizar);
    mnarquivo->addSeparator();
    mnvoltar = acao("mnvoltar", QStringLiteral("Voltar"), Qt::Key_F12, 0);

    tlb = new QToolBar(this);
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // An empty text becomes a separator but still takes a position, which keeps the numbers equal
    // to the Botao values: "Salvar Layout" is at list index 8, so its position is 9,
    // BtSalvarLayout. Adding or moving an entry means changing the enum too.
    const QStringList textos = {QStringLiteral("Incluir"), QStringLiteral("Excluir"), QStringLiteral("Relatório"),
                                QStringLiteral("Lido"), QStringLiteral("Atualizar"), QStringLiteral("Responder"),
                                QStringLiteral("Filtar"), QString(), QStringLiteral("Salvar Layout"),
                                QStringLiteral("Carregar Layout"), QStringLiteral("Layout Padrão"), QString(),
                                QStringLiteral("Sair")};
    for (int i = 0; i < textos.size(); ++i) {
        if (textos[i].isEmpty()) {
            tlb->addSeparator();
            continue;
        }
        QAction* a = tlb->addAction(textos[i]);
        const int indice = i + 1;
        if (indice == BtResponder || indice == BtFiltrar) a->setEnabled(false);   // not in use
        connect(a, &QAction::triggered, this, [this, indice] { tlb_ButtonClick(indice); });
    }
    tlb->installEventFilter(this);
}

QAction* Mensageiro::botao(int indice) const {
    return ui::botao_barra(tlb, indice);
}

// Neither branch consumes the event; it goes on to the base class, so the label and the toolbar
// still react as usual. Moving over the toolbar puts the system title back in place of a button's
// hint.
bool Mensageiro::eventFilter(QObject* o, QEvent* e) {
    if (o == llido && e->type() == QEvent::MouseButtonRelease) llido_Click();
    if (o == tlb && e->type() == QEvent::MouseMove) core::mostra_painel_status(g().titulo_sistema);
    return ui::Form::eventFilter(o, e);
}

void Mensageiro::Form_Load() {
    Sessao& e = g();
    // Paired with religa_poll_mensagens in Form_Unload.
    liga_poll_mensagens(false);
    txtprioridade->addItems({QStringLiteral("Baixa"), QStringLiteral("Normal"), QStringLiteral("Alta")});
    move(0, 0);
    resize(ui::twips(11895), ui::twips(7665));
    TreeView1->clear();
    for (const QString& chave : chaves_pastas()) {
        const PastaMensagens p = pasta_mensagens(chave, e.usuario_atual);
        auto* it = new QTreeWidgetItem(TreeView1, {p.texto_arvore});
        it->setData(0, Qt::UserRole, p.chave);
    }
    lmensagem->setText(QStringLiteral("Mensagens Recebidas não Lidas."));
    ui::defineCorFundo(this, ui::corVb(ui::tema().cor_fundo_form));
    core::aplica_cores(this);

    // No node has been clicked yet, so the starting folder is asked for with an empty key. The
    // query below and a later refresh or print read m_pasta.
    m_pasta = pasta_mensagens(QString(), e.usuario_atual);
    try {
        // An empty data path falls back to the current directory. If opening or reading fails, the
        // error is shown and loading goes on; without an open recordset tem_linha_atual answers
        // false and the panel stays cleared.
        m_msn = abre_banco_mensagens(e.caminho_dados.isEmpty() ? QDir::currentPath() : e.caminho_dados);
        Adodc->setConnection(m_msn);
        Adodc->setRecordSource(m_pasta.sql, m_pasta.parametros);
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
    TDBGrid1->setDataSource(Adodc);
    // Connected only after the data source is set, since a Qt view gets a new selection model
    // along with a new model and a connection made earlier would be lost.
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { TDBGrid1_RowColChange(); });

    txtPara->clear();
    txtPara->addItems({QStringLiteral("TODOS"), QString()});
    try {
        txtPara->addItems(todos_usuarios(e.conexao));
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
    txtPara->setCurrentIndex(-1);

    // The moment of sending, stored as ISO text, is shown "dd/mm/yyyy hh:mm".
    if (const int col = Adodc->recordset().fieldIndex(QStringLiteral("data")); col >= 0)
        TDBGrid1->setNumberFormat(col, QStringLiteral("dd/mm/yyyy hh:mm"));
    m_grade = core::clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, QStringLiteral("msn.grx"));
    // The order matters: limpar sets read mode and empties the fields, so it must come before
    // carregar fills them.
    limpar();
    if (tem_linha_atual()) carregar();
    ui::cursor_livre();
}

void Mensageiro::Form_Unload() {
    religa_poll_mensagens();
}

// Guards the handlers that read a field of the current record, such as IDMSN in marca_lido and
// excluir. An unopened recordset, an empty one and a cursor before the first or past the last row
// all answer false.
bool Mensageiro::tem_linha_atual() const {
    const db::Recordset& rs = Adodc->recordset();
    return rs.isOpen() && rs.RecordCount() > 0 && !rs.Eof() && !rs.Bof();
}

void Mensageiro::tlb_ButtonClick(int indice) {
    switch (indice) {
    case BtIncluir: novo(); break;
    case BtExcluir: excluir(); break;
    case BtRelatorio: imprimir(); break;
    case BtLido: marca_lido(); break;
    case BtAtualizar: atualizar(); break;
    case BtSalvarLayout:
    case BtCarregarLayout:   // loads "lconP", stored at opening
    case BtLayoutPadrao:     // loads "lconF", the saved layout
        // The positions are passed in the order save, default, load (9, 11, 10), which is not the
        // order on the toolbar.
        core::clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtLayoutPadrao, BtCarregarLayout);
        break;
    case BtSair: Unload(); break;
    default: break;   // 6 "Responder" and 7 "Filtar" are not in use
    }
}

// Runs the current folder's query again. A failure is reported here and not passed on, so callers
// check tem_linha_atual afterwards instead of expecting an exception.
void Mensageiro::le_pasta() {
    try {
        Adodc->setRecordSource(m_pasta.sql, m_pasta.parametros);
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
}

// An unknown key makes pasta_mensagens throw before the assignment, so the folder, the list and
// the caption stay as they were.
void Mensageiro::TreeView1_NodeClick(const QString& chave) {
    try {
        m_pasta = pasta_mensagens(chave, g().usuario_atual);
    } catch (const std::invalid_argument&) {
        return;
    }
    le_pasta();
    lmensagem->setText(m_pasta.legenda);
    if (tem_linha_atual()) carregar();
    else limpar();
}

void Mensageiro::TDBGrid1_RowColChange() {
    if (tem_linha_atual()) carregar();
    else limpar();
}

// Underlined text invites the click, plain text says it is done. The colours are in VB order, with
// blue in the high byte: 0x8000 is dark green and 0x800000 is dark blue, not red.
void Mensageiro::mostra_lido(bool lido) {
    llido->setVisible(true);
    QFont f = llido->font();
    f.setUnderline(!lido);
    llido->setFont(f);
    llido->setText(lido ? QStringLiteral("Lido (OK)") : QStringLiteral("Marcar Como Lido"));
    ui::defineCorTexto(llido, ui::corVb(lido ? 0x8000 : 0x800000));
}

void Mensageiro::carregar() {
    if (pode_carregar == kMsgNao) return;
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
    Label2_1->setVisible(true);
    ldata->setVisible(true);
    txtprioridade->setText(rs.text(QStringLiteral("prioridade")));
    txtPara->setText(rs.text(QStringLiteral("para")));
    TXTDE->setText(rs.text(QStringLiteral("de")));
    txtAssunto->setText(rs.text(QStringLiteral("assunto")));
    ldata->setText(mostra_data_mensagem(rs.text(QStringLiteral("data"))));
    memo->setPlainText(rs.text(QStringLiteral("texto")));
    // Only "Sim", in this exact case and with outer blanks ignored, counts as read; an empty field
    // shows as unread.
    mostra_lido(rs.text(QStringLiteral("lido")).trimmed() == QLatin1String("Sim"));
}

// Besides emptying the fields this restores read mode: the reply frame is shown, the compose frame
// hidden, the address fields locked and loading allowed again. It does not enable the toolbar, so
// whoever leaves compose mode must do that.
void Mensageiro::limpar() {
    ui::aguarda(10);
    Label2_1->setVisible(true);
    ldata->setVisible(true);
    txtprioridade->setText(QStringLiteral("Normal"));
    txtPara->setText(QString());
    TXTDE->clear();
    txtAssunto->clear();
    ldata->clear();
    memo->clear();
    llido->setVisible(false);
    pode_carregar = QStringLiteral("Sim");
    LPARA->clear();
    asFlatFrame7->setVisible(true);
    asFlatFrame6->setVisible(false);
    ui::aguarda(5);
    for (QWidget* w : std::initializer_list<QWidget*>{TXTDE, txtPara, LPARA, txtAssunto, txtprioridade})
        w->setEnabled(false);
    ui::aguarda(5);
}

// Switches the mode without emptying the subject, text or recipients: novo calls limpar first,
// while a reply relies on the message text staying in the memo. The toolbar is off until
// bretornar_Click or a successful send turns it on.
void Mensageiro::modo_composicao() {
    asFlatFrame7->setVisible(false);
    asFlatFrame6->setVisible(true);
    for (QWidget* w : std::initializer_list<QWidget*>{txtPara, LPARA, txtAssunto, txtprioridade}) w->setEnabled(true);
    TXTDE->setText(g().usuario_atual.trimmed());
    TXTDE->setEnabled(false);
    Label2_1->setVisible(false);
    ldata->setVisible(false);
    tlb->setEnabled(false);
    marca_digitacao();   // what is typed from now on is the message
}

// The compose frame's own hidden flag tells the mode. isHidden is used because isVisible would
// also be false whenever the window itself is not shown.
bool Mensageiro::trabalho_por_gravar() { return !asFlatFrame6->isHidden() && digitado_desde_a_marca(); }

// limpar must come first; called afterwards it would switch back to read mode.
void Mensageiro::novo() {
    limpar();
    modo_composicao();
}

void Mensageiro::bresponder_Click() {
    // Sender and subject are taken before the mode changes, because modo_composicao writes the
    // current user into TXTDE. A message from ANA about "Estoque" becomes one to ANA with "Re:
    // Estoque".
    const QString remetente = TXTDE->text().trimmed();
    const QString assunto = txtAssunto->text().trimmed();
    modo_composicao();
    txtPara->setText(remetente);
    txtAssunto->setText(QStringLiteral("Re: ") + assunto);
    llido->setVisible(false);
}

// Drops the draft without asking and shows the current row's message again, if there is one.
void Mensageiro::bretornar_Click() {
    ui::cursor_ocupado();
    limpar();
    if (tem_linha_atual()) carregar();
    tlb->setEnabled(true);
    ui::cursor_livre();
}

void Mensageiro::Command1_Click() {
    Sessao& e = g();
    if (eh_todos(txtPara->currentText())) {
        LPARA->clear();
        try {
            LPARA->addItems(todos_usuarios(e.conexao));
        } catch (const std::exception& err) {
            core::reporta_erro(err, core::FormaErro::exclamacao());
        }
        txtPara->setText(QString());
    }
    if (!txtPara->currentText().isEmpty()) {
        LPARA->addItem(txtPara->currentText().trimmed());
        txtPara->setText(QString());
    }
}

void Mensageiro::Command2_Click() {
    // Deleting a QListWidgetItem also takes it out of its list. The current item can be
    // unselected, hence the second test.
    if (QListWidgetItem* it = LPARA->currentItem(); it && it->isSelected()) delete it;
}

void Mensageiro::benviar_Click() {
    Sessao& e = g();
    // A name still in the box counts even if it was never added to the list. The text is not
    // trimmed here, so blanks alone pass and are dealt with below.
    if (txtPara->currentText().isEmpty() && LPARA->count() == 0) {
        ui::MsgBox(QStringLiteral("Deve ser informado o destino"), ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
        ui::cursor_livre();
        return;
    }
    QStringList lista;
    for (int i = 0; i < LPARA->count(); ++i) lista << LPARA->item(i)->text();
    NovaMensagem m{e.usuario_atual, txtAssunto->text(), memo->toPlainText(), txtprioridade->currentText()};
    ui::cursor_ocupado();
    // Reading the folder again after the send can move the grid's row; with loading blocked,
    // carregar leaves the panel alone until limpar resets it.
    pode_carregar = kMsgNao;
    try {
        // A recipient made of blanks alone is stored as an empty recipient.
        QStringList para = destinatarios_envio(e.conexao, lista, txtPara->currentText());
        if (para.isEmpty()) para << QString();
        envia_mensagem(m_msn, m, para);
    } catch (const std::exception& err) {
        // Nothing was written; the window stays in compose mode.
        pode_carregar = QStringLiteral("Sim");
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    // Reached only after a successful send. On failure the toolbar stays off and the typed text
    // stays in place, so the user can try again or go back.
    tlb->setEnabled(true);
    le_pasta();
    limpar();
    ui::cursor_livre();
    pode_carregar = QStringLiteral("Sim");
}

void Mensageiro::marca_lido() {
    if (!tem_linha_atual()) return;
    ui::cursor_ocupado();
    try {
        const qint64 id = Adodc->recordset().integer(QStringLiteral("IDMSN"));
        marca_lida(m_msn, id);
        // Refresh reads the list anew, so the position is noted first. It counts from 1 while the
        // grid's rows count from 0: position 3 is grid row 2. If the new list is shorter, say 4
        // rows with position 5 noted, nothing is restored.
        const int pos = Adodc->recordset().AbsolutePosition();
        Adodc->Refresh();
        if (pos > 0 && pos <= Adodc->recordset().RecordCount()) {
            Adodc->recordset().setAbsolutePosition(pos);
            TDBGrid1->setRow(pos - 1);
        }
    } catch (const std::exception& err) {
        ui::cursor_livre();
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    mostra_lido(true);
    ui::cursor_livre();
}

void Mensageiro::llido_Click() { marca_lido(); }

void Mensageiro::excluir() {
    if (!tem_linha_atual()) return;
    const int r = ui::MsgBox(QStringLiteral("Confirmar a exclusao da mensagem?"),
                             ui::vbYesNo | ui::vbExclamation, g().titulo_sistema);
    if (r != ui::vbYes) return;
    try {
        exclui_mensagem(m_msn, Adodc->recordset().integer(QStringLiteral("IDMSN")));
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
    }
    // The list is read again even when the delete failed, so that list and panel follow what the
    // database holds.
    le_pasta();
    ui::aguarda(2);
    if (tem_linha_atual()) carregar();
    else limpar();
}

void Mensageiro::atualizar() {
    ui::cursor_ocupado();
    le_pasta();
    ui::cursor_livre();
}

void Mensageiro::imprimir() {
    Sessao& e = g();
    try {
        anexa_banco_mensagens(e.conexao_aux, e.caminho_dados.isEmpty() ? QDir::currentPath() : e.caminho_dados);
    } catch (const std::exception& err) {
        core::reporta_erro(err, core::FormaErro::exclamacao());
        return;
    }
    // The folder is built again from the same key, with the table named through the attached
    // database, so the report covers the folder on screen. m_pasta keeps the plain name for the
    // window's own connection.
    const PastaMensagens p = pasta_mensagens(m_pasta.chave, e.usuario_atual, QStringLiteral("MSNBD.MSNINT"));
    core::PedidoRelatorio r;
    r.flag_impressao = QStringLiteral("Sim");
    r.tela = QStringLiteral("Mensageiro");
    r.sql = p.sql;
    r.parametros = p.parametros;
    core::imprime(r);
}

// Changes only how the memo looks here; benviar_Click sends its plain text, so the font does not
// travel with the message.
void Mensageiro::Option1_Click() {
    QFont f(QStringLiteral("Script"), 28);
    f.setBold(false);
    f.setItalic(false);
    memo->setFont(f);
}

void Mensageiro::Option2_Click() {
    QFont f(QStringLiteral("arial"), 12);
    f.setBold(false);
    f.setItalic(false);
    memo->setFont(f);
}

ORV_REGISTER_FORM(Mensageiro);

} // namespace orv::office
