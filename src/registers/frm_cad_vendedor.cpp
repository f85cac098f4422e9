/*
 * Builds and drives the seller form, where the list stays in view while a seller is typed in. The
 * constructor first creates the widgets, then define_colunas pairs most of them with column names
 * in m_textos, and liga_teclas binds their keys. That table is the shared path for clearing,
 * showing, gathering and finding fields; code, name, target, commission and observation are
 * handled separately beside it. Moving through the grid refills the fields from the current row,
 * and "Confirmar" and "Voltar" end the data entry through gravar and cancelar.
 */
#include "registers/frm_cad_vendedor.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"

namespace orv::registers {

namespace {

FrmCadastroBase::Config vendedor_config() {
    FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_Vendedor");
    c.legenda = QStringLiteral("Vendedor");
    c.largura_twips = 15315;
    c.altura_twips = 7230;
    c.fonte_lista = QStringLiteral("Select vendedor.* from vendedor order by IDVENDEDOR");
    c.chave = QStringLiteral("IDVENDEDOR");
    c.arquivo_layout = QStringLiteral("venderd.grx");
    c.volta_a_lista = true;
    return c;
}

// The pattern asks for at least one digit before the decimal separator and two after it, the same
// shape as the "0,00" that an emptied target or commission shows.
const QString kVendedorMascara = QStringLiteral("######0.00");

// Places a label over a field in a grid.
template <class T>
T* vendedor_campo(QWidget* pai, QGridLayout* grade, const char* nome, const QString& rotulo, int linha, int coluna,
                  int limite = 0, int largura = 1) {
    auto* w = new T(pai);
    w->setObjectName(QString::fromLatin1(nome));
    // Decided at compile time because T may be a class without setMaxLength, such as the memo. For
    // those a limit would be ignored without notice; a limit of 0 leaves a line edit at its
    // default.
    if constexpr (std::is_base_of_v<QLineEdit, T>) {
        if (limite > 0) w->setMaxLength(limite);
    }
    if (!rotulo.isEmpty()) {
        auto* l = new QLabel(rotulo, pai);
        l->setObjectName(QStringLiteral("lbl_") + QString::fromLatin1(nome));
        l->setBuddy(w);
        grade->addWidget(l, linha * 2, coluna, 1, largura);
    }
    grade->addWidget(w, linha * 2 + 1, coluna, 1, largura);
    return w;
}

} // namespace

// The order matters: define_colunas copies the widget pointers into m_textos and liga_teclas binds
// the widgets, so both must follow the four monta_ calls that create them. Those calls fill rows 0
// to 3 of the outer grid, from the seller's line down to the buttons.
Frm_Cad_Vendedor::Frm_Cad_Vendedor() : FrmCadastroBase(vendedor_config()) {
    auto* geral = new QGridLayout(FrameInclusao);
    monta_vendedor(geral);
    monta_endereco(geral);
    monta_banco(geral);
    monta_botoes(geral);
    define_colunas();
    liga_teclas();
}

// The seller's own line: code, name, identity numbers, target, commission,
// and the observation under them.
void Frm_Cad_Vendedor::monta_vendedor(QGridLayout* geral) {
    auto* linhaVendedor = new QGridLayout;
    geral->addLayout(linhaVendedor, 0, 0);
    QWidget* f = FrameInclusao;
    TXTVENDEDOR = vendedor_campo<QLineEdit>(f, linhaVendedor, "TXTVENDEDOR", QStringLiteral("Vendedor/Representante"), 0, 0, 30);
    TXTNOME = vendedor_campo<QLineEdit>(f, linhaVendedor, "TXTNOME", QStringLiteral("Nome"), 0, 1, 50);
    txt_cpf = vendedor_campo<QLineEdit>(f, linhaVendedor, "txt_cpf", QStringLiteral("CPF"), 0, 2, 50);
    txt_rg = vendedor_campo<QLineEdit>(f, linhaVendedor, "txt_rg", QStringLiteral("RG"), 0, 3, 50);
    txtmeta = vendedor_campo<QLineEdit>(f, linhaVendedor, "txtmeta", QStringLiteral("Meta"), 0, 4, 50);
    TXTCOMISSAO = vendedor_campo<QLineEdit>(f, linhaVendedor, "TXTCOMISSAO", QStringLiteral("Comissão"), 0, 5);
    // Starts both numbers at the text limpa_campos also sets, so they are never blank on a fresh
    // form.
    for (QLineEdit* n : {txtmeta, TXTCOMISSAO}) {
        n->setAlignment(Qt::AlignRight);
        n->setText(QStringLiteral("0,00"));
    }
    QFont negrito = TXTCOMISSAO->font();
    negrito.setBold(true);
    TXTCOMISSAO->setFont(negrito);
    TXTOBSERVACAO = vendedor_campo<ui::FlatMemo>(f, linhaVendedor, "TXTOBSERVACAO", QStringLiteral("Observação"), 1, 0, 0, 6);
    TXTOBSERVACAO->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXTOBSERVACAO->setMaximumHeight(TXTOBSERVACAO->minimumSizeHint().height());
    // A plain text edit has no length limit of its own, so the text is cut to its first 50
    // characters after each change. Setting the shortened text fires this signal again, but then
    // the size is exactly 50, the test fails and the chain ends. The cut also applies to text that
    // mostra_campos loads.
    connect(TXTOBSERVACAO, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = TXTOBSERVACAO->toPlainText();
        if (t.size() > 50) TXTOBSERVACAO->setPlainText(t.left(50));
    });
}

// The address and contact frame, with the postal-code lookup.
void Frm_Cad_Vendedor::monta_endereco(QGridLayout* geral) {
    enderecoprincipal = new ui::FlatFrame(FrameInclusao);
    enderecoprincipal->setObjectName(QStringLiteral("enderecoprincipal"));
    geral->addWidget(enderecoprincipal, 1, 0);
    // The street line and the contact line each lay out their own columns:
    // sharing them made every street column as wide as the phone box under
    // it, leaving the district and city lists no room at 1024 pixels.
    auto* ve = new QVBoxLayout(enderecoprincipal);
    auto* ge = new QGridLayout;
    auto* gc = new QGridLayout;
    ve->addLayout(ge);
    ve->addLayout(gc);
    QWidget* e = enderecoprincipal;
    TxtCEP = vendedor_campo<QLineEdit>(e, ge, "TxtCEP", QStringLiteral("CEP"), 0, 0);
    TxtEndereco = vendedor_campo<ui::FlatTextBox>(e, ge, "TxtEndereco", QStringLiteral("Endereço"), 0, 2);
    txt_numero = vendedor_campo<ui::FlatTextBox>(e, ge, "txt_numero", QStringLiteral("Número"), 0, 3);
    txt_complemento_principal =
        vendedor_campo<ui::FlatTextBox>(e, ge, "txt_complemento_principal", QStringLiteral("Complemento"), 0, 4);
    CmbBairro = vendedor_campo<ui::FlatCombo>(e, ge, "CmbBairro", QStringLiteral("Bairro"), 0, 5);
    CmbCidade = vendedor_campo<ui::FlatCombo>(e, ge, "CmbCidade", QStringLiteral("Cidade"), 0, 6);
    CmbEstado = vendedor_campo<ui::FlatCombo>(e, ge, "CmbEstado", QStringLiteral("Estado"), 0, 7);
    TxtDDD = vendedor_campo<ui::FlatTextBox>(e, gc, "TxtDDD", QStringLiteral("DDD"), 0, 0);
    TxtFone1 = vendedor_campo<QLineEdit>(e, gc, "TxtFone1", QStringLiteral("Fone 1"), 0, 1, 9);
    TxtFone2 = vendedor_campo<QLineEdit>(e, gc, "TxtFone2", QStringLiteral("Fone 2"), 0, 2, 9);
    txt_celular = vendedor_campo<QLineEdit>(e, gc, "txt_celular", QStringLiteral("Celular"), 0, 3, 9);
    TxtFAX = vendedor_campo<ui::FlatTextBox>(e, gc, "TxtFAX", QStringLiteral("Fax/Outros"), 0, 4);
    TxtEmail = vendedor_campo<ui::FlatTextBox>(e, gc, "TxtEmail", QStringLiteral("E-Mail"), 0, 5);
    txt_profile = vendedor_campo<ui::FlatTextBox>(e, gc, "txt_profile", QStringLiteral("Twitter"), 0, 6);
    txtskype1 = vendedor_campo<ui::FlatTextBox>(e, gc, "txtskype1", QStringLiteral("Skype"), 0, 7);
    // With an empty caption vendedor_campo creates no label, so hiding these two widgets leaves
    // nothing of them on screen.
    TxtContato = vendedor_campo<ui::FlatTextBox>(e, gc, "TxtContato", QString(), 0, 8);
    TxtCargo = vendedor_campo<ui::FlatTextBox>(e, gc, "TxtCargo", QString(), 0, 9);
    // Kept, emptied, filled and written like the others, but never seen.
    TxtContato->hide();
    TxtCargo->hide();
    asFlatCommand1 = new ui::FlatButton(QStringLiteral(" P"), e);
    asFlatCommand1->setObjectName(QStringLiteral("asFlatCommand1"));
    // A click must not take the focus from TxtCEP, or leaving that field would ask about the
    // lookup the user has just requested.
    asFlatCommand1->setFocusPolicy(Qt::NoFocus);
    ge->addWidget(asFlatCommand1, 1, 1);
    connect(asFlatCommand1, &QPushButton::clicked, this, &Frm_Cad_Vendedor::asFlatCommand1_Click);
}

// The two bank accounts, one row each.
void Frm_Cad_Vendedor::monta_banco(QGridLayout* geral) {
    auto* banco = new ui::FlatFrame(QStringLiteral("Dados Bancários"), FrameInclusao);
    banco->setObjectName(QStringLiteral("Frame_banco"));
    geral->addWidget(banco, 2, 0);
    auto* gb = new QGridLayout(banco);
    // Fields start at column 1 because column 0 holds the account numbers added below.
    txt_nome_titular = vendedor_campo<QLineEdit>(banco, gb, "txt_nome_titular", QStringLiteral("Nome Titular"), 0, 1, 9);
    txt_banco = vendedor_campo<QLineEdit>(banco, gb, "txt_banco", QStringLiteral("Banco"), 0, 2, 9);
    txt_conta = vendedor_campo<QLineEdit>(banco, gb, "txt_conta", QStringLiteral("Conta"), 0, 3, 9);
    txt_agencia = vendedor_campo<QLineEdit>(banco, gb, "txt_agencia", QStringLiteral("Agência"), 0, 4, 9);
    txt_dig = vendedor_campo<QLineEdit>(banco, gb, "txt_dig", QStringLiteral("Dígito"), 0, 5, 9);
    // The second account has no captions of its own and relies on those of the first, so each
    // field must keep the column of its counterpart above.
    txt_nome_titular2 = vendedor_campo<QLineEdit>(banco, gb, "txt_nome_titular2", QString(), 1, 1, 9);
    txt_banco2 = vendedor_campo<QLineEdit>(banco, gb, "txt_banco2", QString(), 1, 2, 9);
    txt_conta2 = vendedor_campo<QLineEdit>(banco, gb, "txt_conta2", QString(), 1, 3, 9);
    txt_agencia2 = vendedor_campo<QLineEdit>(banco, gb, "txt_agencia2", QString(), 1, 4, 9);
    txt_dig2 = vendedor_campo<QLineEdit>(banco, gb, "txt_dig2", QString(), 1, 5, 9);
    gb->addWidget(new QLabel(QStringLiteral("1"), banco), 1, 0);
    gb->addWidget(new QLabel(QStringLiteral("2"), banco), 3, 0);
}

// "Confirmar" and "Voltar" under the data frame.
void Frm_Cad_Vendedor::monta_botoes(QGridLayout* geral) {
    auto* botoes = new QHBoxLayout;
    // The stretch takes the spare width on the left and pushes both buttons to the right edge.
    botoes->addStretch(1);
    asImageCommand9 = new ui::FlatButton(QStringLiteral("Confirmar"), FrameInclusao);
    asImageCommand9->setObjectName(QStringLiteral("asImageCommand9"));
    asImageCommand8 = new ui::FlatButton(QStringLiteral("Voltar"), FrameInclusao);
    asImageCommand8->setObjectName(QStringLiteral("asImageCommand8"));
    botoes->addWidget(asImageCommand9);
    botoes->addWidget(asImageCommand8);
    geral->addLayout(botoes, 3, 0);
    connect(asImageCommand9, &QPushButton::clicked, this, &Frm_Cad_Vendedor::asImageCommand9_Click);
    connect(asImageCommand8, &QPushButton::clicked, this, &Frm_Cad_Vendedor::asImageCommand8_Click);
}

// A line here is enough for a field to be emptied, shown, gathered for saving and found by its
// column; only its widget and its Enter rule are set elsewhere. The column names are used to read
// the row and also become the keys of Vendedor::textos, so a misspelt one breaks both directions.
// The target and commission are left out because they travel as numbers, and the code, name and
// observation because other methods treat them one by one.
void Frm_Cad_Vendedor::define_colunas() {
    m_textos = {{txt_cpf, QStringLiteral("CPF")},
                {txt_rg, QStringLiteral("RG")},
                {TxtCEP, QStringLiteral("CEP")},
                {TxtEndereco, QStringLiteral("Endereco")},
                {txt_numero, QStringLiteral("Numero")},
                {txt_complemento_principal, QStringLiteral("Complemento")},
                {CmbBairro, QStringLiteral("Bairro")},
                {CmbCidade, QStringLiteral("Cidade")},
                {CmbEstado, QStringLiteral("estado")},
                {TxtDDD, QStringLiteral("DDD")},
                {TxtFone1, QStringLiteral("FONE1")},
                {TxtFone2, QStringLiteral("FONE2")},
                {txt_celular, QStringLiteral("CELULAR")},
                {TxtFAX, QStringLiteral("Fax")},
                {TxtEmail, QStringLiteral("EMAIL")},
                {txt_profile, QStringLiteral("PROFILE")},
                {txtskype1, QStringLiteral("SKYPE")},
                {TxtContato, QStringLiteral("Contato")},
                {TxtCargo, QStringLiteral("CARGO")},
                {txt_nome_titular, QStringLiteral("NOME_TIT1")},
                {txt_banco, QStringLiteral("BANCO1")},
                {txt_conta, QStringLiteral("CONTA1")},
                {txt_agencia, QStringLiteral("AG1")},
                {txt_dig, QStringLiteral("DIGITO1")},
                {txt_nome_titular2, QStringLiteral("NOME_TIT2")},
                {txt_banco2, QStringLiteral("BANCO2")},
                {txt_conta2, QStringLiteral("CONTA2")},
                {txt_agencia2, QStringLiteral("AG2")},
                {txt_dig2, QStringLiteral("DIGITO2")}};
}

// What Enter does in each field, and the postal-code questions on leaving
// the postal code or the street.
void Frm_Cad_Vendedor::liga_teclas() {
    // Enter: envia_tab passes the key on; the Tab rule drops it first.
    for (QWidget* w : std::initializer_list<QWidget*>{TXTVENDEDOR, TXTNOME, txt_cpf, txt_rg, TxtCEP, txt_numero,
                                                      txt_complemento_principal, CmbBairro, CmbCidade, CmbEstado,
                                                      txt_celular, txt_profile, txtskype1})
        liga_campo(w, Enter::EnviaTab);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtEndereco, TxtDDD, TxtFone1, TxtFone2, TxtFAX, TxtEmail,
                                                      TxtContato, TxtCargo, txt_nome_titular, txt_banco, txt_conta,
                                                      txt_agencia, txt_dig, txt_nome_titular2, txt_banco2, txt_conta2,
                                                      txt_agencia2, txt_dig2})
        liga_campo(w, Enter::Tab);
    liga_campo(txtmeta, Enter::Tab, true);
    liga_campo(TXTCOMISSAO, Enter::EnviaTab, true);
    // The observation is a multi-line box, so its Enter is not turned into a move to the next
    // field as in the groups above.
    liga_campo(TXTOBSERVACAO, Enter::Nada);
    connect(ui::Eventos::de(TxtCEP), &ui::Eventos::LostFocus, this, &Frm_Cad_Vendedor::TxtCEP_LostFocus);
    connect(ui::Eventos::de(TxtEndereco), &ui::Eventos::LostFocus, this, &Frm_Cad_Vendedor::TxtEndereco_LostFocus);
}

// Fills no list here, but connects the grid's row change to the fields. A Qt view has no selection
// model until it is given a model, hence the test, and it gets a new one with each new model, so
// this connection holds only for the one in place now.
void Frm_Cad_Vendedor::carrega_listas() {
    if (QItemSelectionModel* s = TDBGrid1->selectionModel())
        connect(s, &QItemSelectionModel::currentRowChanged, this, [this] { TDBGrid1_RowColChange(); });
}

// Keeps the fields in step with the grid, reading from the recordset's current row. An empty list
// has no row to read, so the fields are then left alone.
void Frm_Cad_Vendedor::TDBGrid1_RowColChange() {
    if (lista_vazia()) return;
    mostra_campos(Adodc->recordset());
}

void Frm_Cad_Vendedor::aplica_estado(EstadoTela e) {
    // The base goes first so that the grid and toolbar settings below have the last word over its
    // own.
    FrmCadastroBase::aplica_estado(e);
    const bool lista = e == EstadoTela::Lista;
    // In data entry the list stays in view but cannot be used, and no toolbar
    // button can be clicked: "Confirmar" and "Voltar" leave the data frame.
    FrameGrid->setVisible(true);
    FrameGrid->setEnabled(lista);
    tlb->setEnabled(lista);
}

void Frm_Cad_Vendedor::limpa_campos() {
    TXTVENDEDOR->clear();
    TXTNOME->clear();
    TXTOBSERVACAO->clear();
    // Covers the remaining text fields, lists included; the three widgets above are not in the
    // table and need their own calls.
    for (const CampoTexto& c : m_textos) ui::defineTexto(c.campo, QString());
    txtmeta->setText(QStringLiteral("0,00"));
    TXTCOMISSAO->setText(QStringLiteral("0,00"));
}

void Frm_Cad_Vendedor::mostra_campos(const db::Recordset& rs) {
    if (!rs.text(QStringLiteral("VENDEDOR")).isEmpty()) TXTVENDEDOR->setText(rs.text(QStringLiteral("VENDEDOR")));
    if (!rs.text(QStringLiteral("nome")).isEmpty()) TXTNOME->setText(rs.text(QStringLiteral("nome")));
    if (!rs.text(QStringLiteral("OBSERVACAO")).isEmpty())
        TXTOBSERVACAO->setPlainText(rs.text(QStringLiteral("OBSERVACAO")));
    // Both values go from number to text here and from text to number in vendedor(), so this
    // pattern and parseNumeroBr have to agree on the format.
    txtmeta->setText(texto::formata(rs.number(QStringLiteral("META")), kVendedorMascara));
    TXTCOMISSAO->setText(texto::formata(rs.number(QStringLiteral("COMISSAO")), kVendedorMascara));
    // Written even when the column is empty, which wipes the value of the row shown before.
    for (const CampoTexto& c : m_textos) ui::defineTexto(c.campo, rs.text(c.coluna));
}

QWidget* Frm_Cad_Vendedor::primeiro_campo() const { return TXTVENDEDOR; }

// The mode is read after the base call: unless the form is then in alteration ("A"), the focus
// stays where it was. The field must also be enabled and visible, since a widget that is not can't
// take the focus at once.
void Frm_Cad_Vendedor::alterar() {
    FrmCadastroBase::alterar();
    if (modo_cadastro == QLatin1String("A") && TXTVENDEDOR->isEnabled() && TXTVENDEDOR->isVisible())
        TXTVENDEDOR->setFocus();
}

// Stops at the first missing value, so the user gets one message at a time. grava_novo and
// grava_alteracao also call it after a refusal, for the sake of its message.
bool Frm_Cad_Vendedor::confere_campos() {
    const QString titulo = g().titulo_sistema;
    if (TXTVENDEDOR->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("O Vendedor deve ser informada!"), ui::vbOKOnly | ui::vbExclamation, titulo);
        return false;
    }
    if (TXTNOME->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("O nome do vendedor!"), ui::vbOKOnly | ui::vbExclamation, titulo);
        return false;
    }
    return true;
}

// Gathering can change the screen: a target or commission that does not parse counts as 0 and its
// field is rewritten as "0", so the user sees the value that is passed on. Typing "abc" as
// commission gives 0 and leaves "0" in the field, while a readable text is not touched. This write
// is why the method is not const.
Vendedor Frm_Cad_Vendedor::vendedor() {
    auto numero = [](QLineEdit* w) {
        bool ok = false;
        const double v = texto::parseNumeroBr(w->text(), &ok);
        if (ok) return v;
        w->setText(QStringLiteral("0"));
        return 0.0;
    };
    Vendedor v;
    v.codigo = TXTVENDEDOR->text();
    v.nome = TXTNOME->text();
    v.meta = numero(txtmeta);
    v.comissao = numero(TXTCOMISSAO);
    // The observation joins the other texts under its column name by hand, as its widget is not in
    // m_textos.
    v.textos.insert(QStringLiteral("OBSERVACAO"), TXTOBSERVACAO->toPlainText());
    for (const CampoTexto& c : m_textos) v.textos.insert(c.coluna, ui::textoDe(c.campo));
    return v;
}

// Three outcomes: a saved seller gives the new row's id, a duplicate gives a message, and a
// refusal of another kind runs confere_campos again to name the missing value. The last two return
// no id.
std::optional<qint64> Frm_Cad_Vendedor::grava_novo() {
    const ResultadoVendedor r = inclui_vendedor(g().conexao, vendedor());
    // The id belongs to the connection's latest insert, so nothing else may be inserted on it
    // between the call above and this one.
    if (r == ResultadoVendedor::Gravado) return g().conexao.lastInsertId();
    if (r == ResultadoVendedor::Duplicado)
        ui::MsgBox(QStringLiteral("Vendedor já cadastradas!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    else
        confere_campos();
    return std::nullopt;
}

// Looks first among the five fields kept outside m_textos, then in the table, without regard to
// case in either. A column that no field carries gives null.
QWidget* Frm_Cad_Vendedor::campo_da_coluna(const QString& coluna) const {
    const std::pair<const char*, QWidget*> campos[] = {{"VENDEDOR", TXTVENDEDOR}, {"nome", TXTNOME},
                                                       {"META", txtmeta},         {"COMISSAO", TXTCOMISSAO},
                                                       {"OBSERVACAO", TXTOBSERVACAO}};
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    // E_MAIL is written from the e-mail field.
    const QString procura = coluna.compare(QLatin1String("E_MAIL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("EMAIL") : coluna;
    for (const CampoTexto& c : m_textos)
        if (procura.compare(c.coluna, Qt::CaseInsensitive) == 0) return c.campo;
    return nullptr;
}

// The id is not needed: linha_lida() stands for the row, m_mostrado for the values as they were
// shown and vendedor() for those typed now. Results other than Gravado return false after
// confere_campos has run.
bool Frm_Cad_Vendedor::grava_alteracao(qint64 /*id*/) {
    if (altera_vendedor(g().conexao, linha_lida(), m_mostrado, vendedor()) == ResultadoVendedor::Gravado) return true;
    confere_campos();
    return false;
}

void Frm_Cad_Vendedor::exclui_registro(qint64 id) { exclui_vendedor(g().conexao, id); }

// The button doubles as a busy flag. Message boxes opened during a save keep handling events, so a
// second request could arrive before the first is done; it finds the button disabled and returns
// at once. The button is enabled again whether the save succeeded or was refused.
void Frm_Cad_Vendedor::gravar() {
    if (!asImageCommand9->isEnabled()) return;
    asImageCommand9->setEnabled(false);
    FrmCadastroBase::gravar();
    asImageCommand9->setEnabled(true);
}

void Frm_Cad_Vendedor::asImageCommand9_Click() { gravar(); }

void Frm_Cad_Vendedor::asImageCommand8_Click() { cancelar(); }

// Reached from the button and from a "yes" in pergunta_localizar. The postal code is passed on as
// typed, with no test for blank text here.
void Frm_Cad_Vendedor::asFlatCommand1_Click() {
    localiza_endereco(TxtCEP->text(), TxtEndereco, CmbBairro, CmbCidade, CmbEstado, true);
}

void Frm_Cad_Vendedor::pergunta_localizar() {
    const int r = ui::MsgBox(QStringLiteral("Deseja localizar o endereço?"), ui::vbYesNo | ui::vbQuestion,
                             g().titulo_sistema);
    if (r == ui::vbYes) asFlatCommand1_Click();
}

// Asks on each exit with a postal code present, even when the street is already filled in.
void Frm_Cad_Vendedor::TxtCEP_LostFocus() {
    if (!TxtCEP->text().trimmed().isEmpty()) pergunta_localizar();
}

// A second chance for a user who declined the lookup or got no street from it: with a code typed
// and the street still blank, the question comes again on leaving the street.
void Frm_Cad_Vendedor::TxtEndereco_LostFocus() {
    if (!TxtCEP->text().trimmed().isEmpty() && TxtEndereco->text().trimmed().isEmpty()) pergunta_localizar();
}

ORV_REGISTER_FORM(Frm_Cad_Vendedor);

} // namespace orv::registers
