/*
 * Shows the users in a grid and swaps it for a data frame while one of them is added or altered.
 * Form_Load binds the grid to Adodc, and toolbar clicks go through tlb_ButtonClick to the action
 * methods. incluir and alterar fill the frame and set m_modo, which gravar reads to choose between
 * cria_usuario and altera_usuario. Altering also depends on m_lida and m_mostrado, taken when the
 * row is opened. After a successful write the list is read again. The menu command at the end
 * decides who gets this window and who gets the password window.
 */
#include "core/frm_cad_usuario.h"
#include "platform/ui/twips.h"
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>
#include "core/botoes_barra.h"
#include "core/campos_alterados.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/permissao.h"
#include "core/regras/senha.h"
#include "core/regras/usuarios.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "core/impressao.h"
#include "core/erros.h"

namespace orv::core {

namespace {

// The same name identifies the form, labels its error reports and goes into the report request;
// abre_usuarios repeats it as a literal, so the two must agree.
const QString kNomeJanela = QStringLiteral("Frm_Cad_usuario");

// The window's size in twips, in pixels at 15 twips a pixel.
constexpr int kLargura = ui::twips(10695);
// 10695 / 15 and 7575 / 15 give a window of 713 by 505 pixels.
constexpr int kAltura = ui::twips(7575);

// The list read again after a change is written.
void rele_lista_usuarios(db::RecordsetModel* lista) {
    // Callers run this after their write has succeeded and outside their own try block, so a
    // db::Error from here would otherwise leave the button handler. Other exception types still
    // pass through.
    try {
        lista->Refresh();
    } catch (const db::Error&) {
        // Written; a list that cannot be read again shows its rows until the next refresh.
    }
}

} // namespace

// The boxes' places in the data frame: three columns, as the rights are
// grouped (accounts and cash; orders, products and companies; the rest).
static const QList<QStringList>& colunas_da_tela() {
    // The names must match the `controle` names of direitos_usuario(), because the constructor
    // looks the boxes up by them. A right missing here would still get a check box, but no place
    // in the grid layout. The columns hold 14, 14 and 12 names, the forty rights.
    static const QList<QStringList> c = {
        {"ckpagar", "ckreceber", "ckalterarpagar", "ckalterarreceber", "chcancelarpagar", "chcancelarreceber",
         "chflucocaixa", "chextratocaixa", "chreceita", "chcaixa", "chtranferencia", "chexcluircaixa",
         "chalterarcaixa", "chtransportadora"},
        {"chpedidocompra", "chpedidovenda", "chalterarcompra", "chalterarvenda", "chcancelarvenda",
         "chcancelarcompra", "chexcluirvenda", "chexcluircompra", "chproduto", "chexcluirproduto",
         "chalterarproduto", "chcompanhia", "chalterarcompanhia", "chexcluircompanhia"},
        {"chlista", "chservico", "chvendedor", "chcategoria", "chorcamento", "chmovimento", "chexcluirmovimento",
         "chincluirmovimento", "chabrircaixa", "chfecharcaixa", "chretirarcaixa", "chincluircaixa"},
    };
    return c;
}

QString Frm_Cad_usuario::fonte_lista() { return consulta_lista_usuarios(); }

// Characters outside the permitted set are dropped, not replaced: " ANA-MARIA.1 " becomes
// "ANAMARIA1". Different entries can therefore end in the same name, and accented letters stay in;
// gravar still puts the result through nome_usuario_valido.
QString Frm_Cad_usuario::limpa_nome(const QString& nome) {
    QString r;
    for (QChar c : nome.trimmed()) {
        if (c.isLetter() || c.isDigit() || c == QLatin1Char('_')) r += c;
    }
    return r;
}

// Builds the widgets and their signal connections without reading the database; that waits for
// Form_Load. The widgets have the form or one of its frames as parent, so Qt deletes them and the
// destructor needs no code.
Frm_Cad_usuario::Frm_Cad_usuario() : ui::Form(kNomeJanela) {
    setMdiChild(true);
    setCaption(QStringLiteral("Cadastro de usuários"));
    resize(kLargura, kAltura);

    tlb = new QToolBar(this);
    tlb->setObjectName(QStringLiteral("tlb"));
    tlb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The order here fixes the numbers in enum Botao, where the empty entries count as separators.
    // Inserting a button moves the later ones, and the layout buttons are still told apart by
    // number.
    poe_botoes_barra(tlb,
                     {{QStringLiteral("Incluir"), AcaoBarra::Incluir},
                      {QStringLiteral("Alterar"), AcaoBarra::Alterar},
                      {QStringLiteral("Gravar"), AcaoBarra::Gravar},
                      {QStringLiteral("Excluir"), AcaoBarra::Excluir},
                      {QStringLiteral("Cancelar"), AcaoBarra::Retornar},
                      {},
                      {QStringLiteral("Relatório"), AcaoBarra::Relatorio},
                      {},
                      {QStringLiteral("Salvar Layout"), AcaoBarra::SalvarLayout},
                      {QStringLiteral("Carregar Layout"), AcaoBarra::CarregarLayout},
                      {QStringLiteral("Layout Padrão"), AcaoBarra::LayoutPadrao},
                      {},
                      {QStringLiteral("Sair"), AcaoBarra::Sair}},
                     [this](int indice) { tlb_ButtonClick(indice); });

    FrameGrid = new QFrame(this);
    FrameGrid->setObjectName(QStringLiteral("FrameGrid"));
    TDBGrid1 = new TDBGrid(FrameGrid);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    auto* lg = new QVBoxLayout(FrameGrid);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->addWidget(TDBGrid1);

    FrameInclusao = new QFrame(this);
    FrameInclusao->setObjectName(QStringLiteral("FrameInclusao"));
    lblusuario = new QLabel(QStringLiteral("Usuário"), FrameInclusao);
    lblusuario->setObjectName(QStringLiteral("Label1"));
    txtusuario = new ui::FlatTextBox(FrameInclusao);
    txtusuario->setObjectName(QStringLiteral("txtusuario"));
    lblsenha = new QLabel(QStringLiteral("Senha"), FrameInclusao);
    lblsenha->setObjectName(QStringLiteral("Label2"));
    txtsenha = new ui::FlatTextBox(FrameInclusao);
    txtsenha->setObjectName(QStringLiteral("txtsenha"));
    txtsenha->setEchoMode(QLineEdit::Password);
    lblsenha->setBuddy(txtsenha);
    chqadministrador = new QCheckBox(QStringLiteral("Administrador"), FrameInclusao);
    chqadministrador->setObjectName(QStringLiteral("chqadministrador"));

    auto* li = new QGridLayout(FrameInclusao);
    li->addWidget(lblusuario, 0, 0);
    li->addWidget(txtusuario, 0, 1);
    li->addWidget(lblsenha, 1, 0);
    li->addWidget(txtsenha, 1, 1);
    li->addWidget(chqadministrador, 1, 2);
    QHash<QString, QCheckBox*> porNome;
    // One box is made per right and appended in the order of direitos_usuario(). caixa, alterar,
    // dados_dos_campos and campo_da_coluna rely on m_caixas[i] belonging to right i, so the list
    // must not be reordered.
    for (const DireitoUsuario& c : direitos_usuario()) {
        auto* cb = new QCheckBox(QString::fromUtf8(c.legenda), FrameInclusao);
        cb->setObjectName(QString::fromLatin1(c.controle));
        m_caixas << cb;
        porNome.insert(cb->objectName(), cb);
    }
    for (int coluna = 0; coluna < colunas_da_tela().size(); ++coluna) {
        // Rows 0 and 1 hold the name, the password and the administrator box, so the rights start
        // at row 2: the 14 boxes of the first column fill rows 2 to 15.
        int linha = 2;
        for (const QString& nome : colunas_da_tela()[coluna]) li->addWidget(porNome.value(nome), linha++, coluna);
    }
    // The stretch goes to the row after the last one used, so spare height collects below the
    // boxes instead of spreading them apart.
    li->setRowStretch(li->rowCount(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tlb);
    layout->addWidget(FrameGrid, 1);
    // Both frames have the same stretch, and the two modes show one of them at a time, so the
    // visible frame takes the space under the toolbar.
    layout->addWidget(FrameInclusao, 1);

    Adodc = new db::RecordsetModel(this);
    Adodc->setObjectName(QStringLiteral("Adodc"));

    // Field behaviour.
    auto* evUsuario = ui::Eventos::de(txtusuario);
    connect(evUsuario, &ui::Eventos::GotFocus, this, [this] {
        txtusuario->setText(txtusuario->text().toUpper().trimmed());
        campotext(txtusuario, QStringLiteral("Sim"), QString());
    });
    connect(evUsuario, &ui::Eventos::LostFocus, this, [this] {
        txtusuario->setText(txtusuario->text().toUpper().trimmed());
        campotext(txtusuario, QString(), QString());
    });
    connect(evUsuario, &ui::Eventos::KeyPress, this, [this](int& k) { txtusuario_KeyPress(k); });
    // Catches blanks at either end however they arrive, pasting included. setText fires this
    // signal again, but the text is trimmed by then and the recursion ends after one step.
    connect(txtusuario, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.trimmed()) txtusuario->setText(t.trimmed());
    });
    auto* evSenha = ui::Eventos::de(txtsenha);
    connect(evSenha, &ui::Eventos::GotFocus, this,
            [this] { campotext(txtsenha, QStringLiteral("Sim"), QString()); });
    connect(evSenha, &ui::Eventos::LostFocus, this, [this] { campotext(txtsenha, QString(), QString()); });
    // Enter, key 13, moves on to the next field as Tab would.
    connect(evSenha, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k == 13) ui::envia_tab(this);
    });
}

Frm_Cad_usuario::~Frm_Cad_usuario() = default;

// Finds the right's position by column name, ignoring case, and uses the same position in
// m_caixas.
QCheckBox* Frm_Cad_usuario::caixa(const QString& coluna) const {
    const auto& cx = direitos_usuario();
    for (int i = 0; i < cx.size(); ++i)
        if (coluna.compare(QString::fromLatin1(cx[i].coluna), Qt::CaseInsensitive) == 0) return m_caixas[i];
    return nullptr;
}

QAction* Frm_Cad_usuario::botao(int indice) const {
    return ui::botao_barra(tlb, indice);
}

// The order matters: Adodc gets its connection and query before the grid is bound to it, and
// modo_navegacao hands its recordset to estado_botoes. m_grade is null until monta_lista returns.
void Frm_Cad_usuario::Form_Load() {
    move(0, 0);
    resize(kLargura, kAltura);
    aplica_cores(this);
    Adodc->setConnection(g().conexao);
    Adodc->setRecordSource(fonte_lista());
    TDBGrid1->setDataSource(Adodc);
    modo_navegacao();
    m_grade = clsTDBGrid::monta_lista(TDBGrid1, this, Adodc, QStringLiteral("USUA.grx"));
    ui::cursor_livre();
}

// The action stored with the button decides, not its number. The layout buttons are the exception:
// clsTDBGrid receives the number together with the three it has to compare it with. Unknown
// actions do nothing.
void Frm_Cad_usuario::tlb_ButtonClick(int indice) {
    switch (acao_do_botao(botao(indice))) {
    case AcaoBarra::Incluir: incluir(); break;
    case AcaoBarra::Alterar: alterar(); break;
    case AcaoBarra::Gravar: gravar(); break;
    case AcaoBarra::Excluir: excluir(); break;
    case AcaoBarra::Retornar: cancelar(); break;
    case AcaoBarra::Relatorio: relatorio(); break;
    case AcaoBarra::SalvarLayout:
    case AcaoBarra::CarregarLayout:
    case AcaoBarra::LayoutPadrao:
        clsTDBGrid::botao_layout(m_grade, indice, BtSalvarLayout, BtCarregarLayout, BtLayoutPadrao);
        break;
    case AcaoBarra::Sair: sair(); break;
    default: break;
    }
}

// Leaves the fields and m_modo as they are; incluir and alterar set what they need when the frame
// is opened again.
void Frm_Cad_usuario::modo_navegacao() {
    FrameInclusao->hide();
    FrameGrid->show();
    estado_botoes(Adodc->recordset(), QStringLiteral("I"), tlb);
}

void Frm_Cad_usuario::modo_edicao() {
    FrameGrid->hide();
    FrameInclusao->show();
    estado_botoes(Adodc->recordset(), QStringLiteral("E"), tlb);
    // The row taken up: what is typed from now on is the change.
    marca_digitacao();
}

// isHidden() tells whether the frame itself was hidden, so the answer does not change when the
// whole window is not on screen.
bool Frm_Cad_usuario::trabalho_por_gravar() { return !FrameInclusao->isHidden() && digitado_desde_a_marca(); }

// Returns an invalid QVariant when the list is closed, empty or not on a row; gravar and
// reposiciona test for that.
QVariant Frm_Cad_usuario::codigo_atual() const {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return {};
    return rs.value(QStringLiteral("cod_usuario"));
}

// Puts the list back on a user after it was read again. AbsolutePosition counts from 1 and model
// rows from 0, so record 3 is row 2. A user no longer in the list leaves the recordset on its
// first row; an invalid code changes nothing.
void Frm_Cad_usuario::reposiciona(const QVariant& cod) {
    if (!cod.isValid() || cod.isNull()) return;
    db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0) return;
    rs.MoveFirst();
    if (rs.Find(QStringLiteral("cod_usuario"), cod)) {
        TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    } else {
        rs.MoveFirst();
    }
}

// alterar disables the name field, so it is enabled again here, before it gets the focus. The
// right boxes are not touched: a new user starts with the ticks last shown.
void Frm_Cad_usuario::incluir() {
    txtusuario->setEnabled(true);
    modo_edicao();
    txtusuario->clear();
    txtsenha->clear();
    chqadministrador->setChecked(false);
    m_modo = QStringLiteral("I");
    txtusuario->setFocus();
}

// Opens the current row for editing. The name is locked, and the password field starts empty
// because the list does not carry the password.
void Frm_Cad_usuario::alterar() {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
    txtusuario->setEnabled(false);
    modo_edicao();
    txtusuario->setText(rs.text(QStringLiteral("USUARIO")));
    txtsenha->clear();
    chqadministrador->setChecked(db::sim(rs.value(QStringLiteral("ADMINISTRADOR"))));
    const auto& cx = direitos_usuario();
    for (int i = 0; i < cx.size(); ++i)
        m_caixas[i]->setChecked(db::sim(rs.value(QString::fromLatin1(cx[i].coluna))));
    m_modo = QStringLiteral("A");
    try {
        // Keeps the row's values as read, keyed by cod_usuario, for altera_usuario to work from at
        // saving. If this or the password read fails, the error is shown and the window returns to
        // the list, so no edit goes on with a half-filled m_lida.
        m_lida = db::linha_lida(rs, QStringLiteral("cod_usuario"));
        // The list leaves the password out: read now, so that one stored
        // meanwhile on another workstation is not replaced unseen.
        le_senha_da_linha(g().conexao, m_lida);
    } catch (const std::exception& err) {
        reporta_erro(err, kNomeJanela);
        modo_navegacao();
        return;
    }
    // Must come after the last field is filled: gravar passes this snapshot along with the new
    // field values, and an earlier one would make the filling itself look like the user's changes.
    // An untouched password is empty in both.
    m_mostrado = dados_dos_campos();
    txtsenha->setFocus();
}

// Serves both the snapshot in alterar and the data in gravar, so the two compare field by field.
// The rights follow the order of m_caixas.
DadosUsuario Frm_Cad_usuario::dados_dos_campos() const {
    DadosUsuario d;
    d.nome = txtusuario->text();
    d.senha = txtsenha->text();
    d.administrador = chqadministrador->isChecked();
    for (QCheckBox* cb : m_caixas) d.direitos << cb->isChecked();
    return d;
}

// Lets the conflict warning find the field of a column. ADMINISTRADOR and SENHA are tested apart
// because their fields are not in m_caixas.
QWidget* Frm_Cad_usuario::campo_da_coluna(const QString& coluna) const {
    if (coluna.compare(QLatin1String("ADMINISTRADOR"), Qt::CaseInsensitive) == 0) return chqadministrador;
    if (coluna.compare(QLatin1String("SENHA"), Qt::CaseInsensitive) == 0) return txtsenha;
    const auto& cx = direitos_usuario();
    for (int i = 0; i < cx.size() && i < m_caixas.size(); ++i)
        if (coluna.compare(QLatin1String(cx[i].coluna), Qt::CaseInsensitive) == 0) return m_caixas[i];
    return nullptr;
}

void Frm_Cad_usuario::gravar() {
    Sessao& e = g();
    const bool novo = m_modo == QLatin1String("I");
    // Cleaned before the checks, so the user sees the name that will be stored, and an entry such
    // as "--" counts as empty.
    if (novo) txtusuario->setText(limpa_nome(txtusuario->text()));
    const QString nome = txtusuario->text();

    // Ticked on screen before dados_dos_campos runs, so SUPERVISOR is saved as administrator with
    // the full set of rights whatever was unticked.
    if (eh_supervisor(nome)) {
        chqadministrador->setChecked(true);
        for (QCheckBox* cb : m_caixas) cb->setChecked(true);
    }

    // posicao is the row to return to after the list is read again: the edited user, or for a new
    // user the row that was current before saving. cod stays unset for a new one.
    QVariant posicao;
    QVariant cod;
    if (novo) {
        if (nome.isEmpty()) {
            ui::MsgBox(QStringLiteral("O usuário deve ser informado!"), ui::vbOKOnly | ui::vbExclamation,
                       e.titulo_sistema);
            txtusuario->setFocus();
            return;
        }
        // The name becomes part of table names.
        if (!nome_usuario_valido(nome)) {
            ui::MsgBox(QStringLiteral("Nome de usuário inválido!"), ui::vbOKOnly | ui::vbExclamation,
                       e.titulo_sistema);
            txtusuario->setFocus();
            return;
        }
        posicao = codigo_atual();
    } else {
        posicao = cod = codigo_atual();
        if (!cod.isValid() || cod.isNull()) return;
    }

    const DadosUsuario d = dados_dos_campos();

    // The rule functions get the address of passo, so the value it holds when an exception arrives
    // goes into the error report.
    int passo = 4;
    try {
        // A false result means the name is taken. It is an answer, not an error, so the frame
        // stays open with what was typed.
        if (novo && !cria_usuario(e.conexao, d, &passo)) {
            ui::MsgBox(QStringLiteral("Este Usuário já foi cadastrado!"), ui::vbOKOnly | ui::vbExclamation,
                       e.titulo_sistema);
            txtusuario->setFocus();
            return;
        }
        // Gets the row as read, the fields as first shown and the fields as they are now, which is
        // what it takes to tell the user's changes from those made elsewhere. False means the row
        // is gone.
        if (!novo && !altera_usuario(e.conexao, m_lida, m_mostrado, d, &passo)) {
            ui::MsgBox(QStringLiteral("Este usuário não existe mais: foi excluído em outra estação."),
                       ui::vbOKOnly | ui::vbExclamation, e.titulo_sistema);
            return;
        }
    } catch (const db::CamposAlterados& k) {
        // Handlers are tried in order, so this type is named before std::exception. The frame
        // stays open, and campo_da_coluna links the conflicting columns to their fields, giving
        // null where there is none.
        avisa_campos_alterados(k.conflitos, CampoColuna([this](const QString& coluna) { return campo_da_coluna(coluna); }));
        return;
    } catch (const std::exception& err) {
        reporta_erro(err, kNomeJanela, passo);
        return;
    }

    rele_lista_usuarios(Adodc);
    if (novo) {
        ui::MsgBox(QStringLiteral("Usuário Criado com Sucesso."), ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
        // Ready for the next user; the right boxes keep their ticks.
        incluir();
    } else {
        // The typed password is not left behind in the hidden frame.
        txtsenha->clear();
        modo_navegacao();
    }
    reposiciona(posicao);
}

// Goes back to the list first, so the question about deleting is asked with the grid in view. Code
// and name are taken from the current row before a message opens.
void Frm_Cad_usuario::excluir() {
    Sessao& e = g();
    FrameInclusao->hide();
    FrameGrid->show();
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
    const QVariant cod = rs.value(QStringLiteral("cod_usuario"));
    const QString nome = rs.text(QStringLiteral("USUARIO")).trimmed();

    // SUPERVISOR's tables serve every user's invoices, and a user cannot
    // remove the account they are working in.
    if (eh_supervisor(nome)) {
        ui::MsgBox(QStringLiteral("O usuário SUPERVISOR não pode ser excluído!"), ui::vbOKOnly | ui::vbExclamation,
                   e.titulo_sistema);
        return;
    }
    // Trimmed and compared without case, since the login name is kept as typed: "maria " matches
    // "MARIA".
    if (nome.compare(e.usuario_atual.trimmed(), Qt::CaseInsensitive) == 0) {
        ui::MsgBox(QStringLiteral("O usuário em uso não pode ser excluído!"), ui::vbOKOnly | ui::vbExclamation,
                   e.titulo_sistema);
        return;
    }

    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este usuário?"),
                   ui::vbYesNo | ui::vbQuestion, e.titulo_sistema) != ui::vbYes)
        return;

    int passo = 1;
    try {
        // Deleting goes through conexao_aux, while saving uses conexao.
        exclui_usuario(e.conexao_aux, cod.toLongLong(), &passo);
    } catch (const std::exception& err) {
        reporta_erro(err, kNomeJanela, passo);
        return;
    }
    // The list is read before modo_navegacao so that the button states follow the shortened list,
    // which may now be empty.
    rele_lista_usuarios(Adodc);
    modo_navegacao();
}

// Drops what was typed without asking.
void Frm_Cad_usuario::cancelar() { modo_navegacao(); }

// The report runs its own query and does not depend on the grid's current row.
void Frm_Cad_usuario::relatorio() {
    PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = kNomeJanela;
    p.sql = consulta_relatorio_usuarios();
    imprime(p);
}

void Frm_Cad_usuario::sair() {
    // The first press leaves the data frame, the next one closes the window. isVisibleTo(this)
    // answers for the frame within the form, even when the form is not shown.
    if (FrameInclusao->isVisibleTo(this)) {
        modo_navegacao();
        return;
    }
    Unload();
}

void Frm_Cad_usuario::txtusuario_KeyPress(int& tecla) {
    if (tecla == 13) {
        ui::envia_tab(this);
    } else if (tecla == ' ') {
        // A blank that still gets inside a new name is dropped by limpa_nome at saving: "ANA LIMA"
        // becomes "ANALIMA".
        ui::MsgBox(QStringLiteral("Não pode ter espaço no nome do usuário."), ui::vbOKOnly | ui::vbInformation,
                   g().titulo_sistema);
        txtusuario->setText(txtusuario->text().trimmed());
    }
}

// Needed because abre_usuarios opens the window by its name and does not construct the class
// itself.
ORV_REGISTER_FORM(Frm_Cad_usuario);

namespace {

// The menu's "Usuários": the user register for SUPERVISOR and for users whose
// ADMINISTRADOR is set; the own password change for the other users with a
// USUARIO row; nothing for a user without one.
void abre_usuarios() {
    // SUPERVISOR is recognised by name before the database is asked, so the register opens for
    // that user without depending on a readable USUARIO row.
    auto& e = g();
    if (core::eh_supervisor(e.usuario_atual)) {
        ui::abre_janela(QStringLiteral("Frm_Cad_usuario"), ui::Abertura::Filha);
        return;
    }
    try {
        // The optional has three outcomes: empty for no row, true for the register, false for the
        // password window. Testing it before the dereference is required.
        const std::optional<bool> administrador = core::usuario_administrador(e.conexao, e.usuario_atual);
        if (!administrador) return;
        if (*administrador) {
            ui::processa_eventos();
            ui::abre_janela(QStringLiteral("Frm_Cad_usuario"), ui::Abertura::Filha);
            return;
        }
        ui::processa_eventos();
        ui::processa_eventos();
        ui::abre_janela(QStringLiteral("SenhaUsuario"), ui::Abertura::Modal);
    } catch (const std::exception&) {
        // A user row that cannot be read, or a window that fails to open, is
        // told in the menu item's own words.
        ui::MsgBox(QStringLiteral("Erro ao tentar acessar a tela de Usuários."), ui::vbOKOnly | ui::vbCritical,
                   e.titulo_sistema);
    }
}

} // namespace

// Ties the function to the menu item "mnusuario"; the check of who may enter is in abre_usuarios,
// not in the window.
ORV_REGISTER_COMMAND(usuarios, "mnusuario", {.executa = abre_usuarios});

} // namespace orv::core
