/*
 * Builds the carrier form on FrmCadastroBase and moves data between its widgets and a carrier row.
 * The constructor creates the fields and the clickable captions; transportadora() gathers the
 * typed texts into one value for the insert and alter rules, and mostra_campos goes the other way,
 * from row to widgets. Showing a row and finding the field of a column both pair campos_na_ordem()
 * with colunas_transportadora() by position, so the two lists must stay in step. m_mostrada keeps
 * the values captured when a row was shown, and an alteration passes them on beside the newly
 * typed ones.
 */
#include "registers/frm_cad_transp.h"
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include "core/estado.h"
#include "core/mapa.h"
#include "platform/db/recordset.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/regras/cadastro_tabela.h"

namespace orv::registers {

namespace {

FrmCadastroBase::Config transp_config() {
    FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_transp");
    c.legenda = QStringLiteral("Cadastro de Transportadoras");
    c.largura_twips = 10455;
    c.altura_twips = 5445;
    c.cor_fundo = 0xE0E0E0;
    c.fonte_lista = QStringLiteral("Select TRANSP.* from TRANSP order by IDTRANSPORTADORA");
    c.chave = QStringLiteral("IDTRANSPORTADORA");
    c.arquivo_layout = QStringLiteral("transp.grx");
    c.foca_primeiro = false;
    return c;
}

const QString kTranspMascaraCnpj = QStringLiteral("##.###.###/####-##");
// The mask above with a space for each digit and its punctuation kept, 18 characters in both.
// mostra_campos compares against it to recognise a stored CNPJ that has no digits, so a change to
// the mask needs the same change here.
const QString kTranspCnpjVazio = QStringLiteral("  .   .   /    -  ");

} // namespace

QString endereco_site(const QString& site) {
    const QString t = site.trimmed();
    if (t.isEmpty()) return {};
    QUrl u(t, QUrl::TolerantMode);
    // An empty scheme is not test enough: in "servidor:8080" the parser takes "servidor" for the
    // scheme. As the text has no "://", the prefix is added and it is read again as host
    // "servidor", port 8080.
    if (u.scheme().isEmpty() || !t.contains(QStringLiteral("://"))) u = QUrl(QStringLiteral("http://") + t, QUrl::TolerantMode);
    const QString esquema = u.scheme().toLower();
    if ((esquema != QLatin1String("http") && esquema != QLatin1String("https")) || !u.isValid() || u.host().isEmpty())
        return {};
    return u.toString(QUrl::FullyEncoded);
}

// Letters, digits and the listed characters stay as typed; others become escapes. A "?" turns into
// "%3F", so it remains part of the address instead of starting the header part of the mailto link.
QString endereco_email(const QString& email) {
    const QString t = email.trimmed();
    if (t.isEmpty()) return {};
    return QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(t, "@.+-_"));
}

Frm_Cad_transp::Frm_Cad_transp() : FrmCadastroBase(transp_config()) {
    // Identity block.
    txttransportadora = campo<ui::FlatTextBox>("txttransportadora", QStringLiteral("Transportadora"), "Label1", 0, 0, 2);
    tctcnpj = campo<ui::MaskEdBox>("tctcnpj", QStringLiteral("CNPJ"), "Label2", 0, 2);
    tctcnpj->setMask(kTranspMascaraCnpj);
    txtie = campo<ui::FlatTextBox>("txtie", QStringLiteral("Insc. Est."), "Label3", 0, 3);
    txt_regiao1 = campo<ui::FlatTextBox>("txt_regiao1", QStringLiteral("Região 1"), "Label4", 1, 0);
    txt_regiao2 = campo<ui::FlatTextBox>("txt_regiao2", QStringLiteral("Região 2"), "Label5", 1, 1);
    txt_regiao3 = campo<ui::FlatTextBox>("txt_regiao3", QStringLiteral("Região 3"), "Label6", 1, 2);
    // Address block.
    TxtCEP = campo<QLineEdit>("TxtCEP", QStringLiteral("CEP"), "Label7", 2, 0);
    TxtEndereco = campo<ui::FlatTextBox>("TxtEndereco", QStringLiteral("Endereço"), "Label8", 2, 1, 2);
    CmbBairro = campo<ui::FlatCombo>("CmbBairro", QStringLiteral("Bairro"), "Label9", 2, 3);
    CmbCidade = campo<ui::FlatCombo>("CmbCidade", QStringLiteral("Cidade"), "Label10", 3, 0);
    CmbEstado = campo<ui::FlatCombo>("CmbEstado", QStringLiteral("Estado"), "Label11", 3, 1);
    TxtContato = campo<ui::FlatTextBox>("TxtContato", QStringLiteral("Contato"), "Label12", 3, 2);
    TxtCargo = campo<ui::FlatTextBox>("TxtCargo", QStringLiteral("Cargo"), "Label15", 3, 3);
    // Contact block.
    TxtDDD = campo<ui::FlatTextBox>("TxtDDD", QStringLiteral("DDD"), "Label17", 4, 0);
    TxtFone1 = campo<ui::FlatTextBox>("TxtFone1", QStringLiteral("Fone 1"), "Label13", 4, 1);
    TxtFone2 = campo<ui::FlatTextBox>("TxtFone2", QStringLiteral("Fone 2"), "Label14", 4, 2);
    TxtFAX = campo<ui::FlatTextBox>("TxtFAX", QStringLiteral("Fax/Outros"), "Label44", 4, 3);
    txt_cpf = campo<ui::FlatTextBox>("txt_cpf", QStringLiteral("CPF"), "Label18", 4, 4);
    txtsite = campo<ui::FlatTextBox>("txtsite", QStringLiteral("Site"), "Label26", 5, 0, 2);
    TxtEmail = campo<ui::FlatTextBox>("TxtEmail", QStringLiteral("E-Mail"), "Label16", 5, 2, 2);

    asFlatCommand1 = new ui::FlatButton(QStringLiteral(" P"), FrameInclusao);
    asFlatCommand1->setObjectName(QStringLiteral("asFlatCommand1"));
    // Without focus of its own, the button leaves the cursor in TxtCEP when clicked. Otherwise the
    // click would also fire TxtCEP_LostFocus and ask whether to do the lookup just requested.
    asFlatCommand1->setFocusPolicy(Qt::NoFocus);
    poe_campo(asFlatCommand1, QString(), "", 2, 4);
    connect(asFlatCommand1, &QPushButton::clicked, this, &Frm_Cad_transp::asFlatCommand1_Click);

    // The list type is spelled out because the pointers have different classes, from which the
    // compiler can't deduce one common type.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txttransportadora, tctcnpj, txtie, txt_regiao1, txt_regiao2, txt_regiao3, TxtCEP, TxtEndereco, CmbBairro,
             CmbCidade, CmbEstado, TxtContato, TxtCargo, TxtDDD, TxtFone1, TxtFone2, TxtFAX, txt_cpf, txtsite, TxtEmail})
        liga_campo(w, Enter::EnviaTab);
    connect(ui::Eventos::de(TxtCEP), &ui::Eventos::LostFocus, this, &Frm_Cad_transp::TxtCEP_LostFocus);

    // The five link captions.
    Label13 = rotulo_de(TxtFone1);
    Label14 = rotulo_de(TxtFone2);
    Label44 = rotulo_de(TxtFAX);
    Label16 = rotulo_de(TxtEmail);
    Label26 = rotulo_de(txtsite);
    // A QLabel has no clicked signal. The form therefore watches these five as an event filter,
    // and eventFilter() tells them apart by pointer.
    for (QLabel* l : {Label13, Label14, Label44, Label16, Label26}) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
}

// A click counts on release, whichever mouse button it was. The event still goes on to the base
// filter, whose answer is returned, so handling a click here does not swallow it.
bool Frm_Cad_transp::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == Label13) Label13_Click();
        else if (o == Label14) Label14_Click();
        else if (o == Label44) Label44_Click();
        else if (o == Label16) Label16_Click();
        else if (o == Label26) Label26_Click();
    }
    return FrmCadastroBase::eventFilter(o, e);
}

void Frm_Cad_transp::carrega_listas() {
    const db::Connection& c = g().conexao;
    CmbEstado->addItems(valores_endereco_transp(c, QStringLiteral("ESTADO_TRANSP")));
    CmbCidade->addItems(valores_endereco_transp(c, QStringLiteral("CIDADE_TRANSP")));
    CmbBairro->addItems(valores_endereco_transp(c, QStringLiteral("BAIRRO_TRANSP")));
}

// Used both for the snapshot in m_mostrada and for saving, so the two sides of an alteration are
// read the same way. Texts are taken untrimmed. A new field has to be added here, in limpa_campos
// and, at its column's position, in campos_na_ordem.
Transportadora Frm_Cad_transp::transportadora() const {
    Transportadora t;
    t.nome = txttransportadora->text();
    t.cnpj = tctcnpj->Text();
    t.ie = txtie->text();
    t.endereco = TxtEndereco->text();
    t.bairro = CmbBairro->text();
    t.cidade = CmbCidade->text();
    t.estado = CmbEstado->text();
    t.cep = TxtCEP->text();
    t.contato = TxtContato->text();
    t.cargo = TxtCargo->text();
    t.ddd = TxtDDD->text();
    t.fone1 = TxtFone1->text();
    t.fone2 = TxtFone2->text();
    t.fax = TxtFAX->text();
    t.site = txtsite->text();
    t.email = TxtEmail->text();
    t.cpf = txt_cpf->text();
    t.regiao1 = txt_regiao1->text();
    t.regiao2 = txt_regiao2->text();
    t.regiao3 = txt_regiao3->text();
    return t;
}

void Frm_Cad_transp::limpa_campos() {
    for (QWidget* w : std::initializer_list<QWidget*>{txttransportadora, txtie, txt_regiao1, txt_regiao2, txt_regiao3,
                                                      TxtCEP, TxtEndereco, CmbBairro, CmbCidade, CmbEstado, TxtContato,
                                                      TxtCargo, TxtDDD, TxtFone1, TxtFone2, TxtFAX, txt_cpf, txtsite,
                                                      TxtEmail})
        ui::defineTexto(w, QString());
    // The mask is lifted while the text is emptied and then put back, so the empty text is not set
    // against the mask.
    tctcnpj->setMask(QString());
    tctcnpj->setText(QString());
    tctcnpj->setMask(kTranspMascaraCnpj);
}

// This is column order, not screen order: TxtCEP opens the address block on screen but stands here
// after CmbEstado. Swapping two entries would show one column's value in another column's field.
QList<QWidget*> Frm_Cad_transp::campos_na_ordem() const {
    return {txttransportadora, tctcnpj,   txtie,  TxtEndereco, CmbBairro, CmbCidade,   CmbEstado,
            TxtCEP,            TxtContato, TxtCargo, TxtDDD,    TxtFone1,  TxtFone2,    TxtFAX,
            txtsite,           TxtEmail,  txt_cpf, txt_regiao1, txt_regiao2, txt_regiao3};
}

// Matches the name without regard to case and returns the widget at the same index. The loop stops
// at the end of the shorter list, and a column with no field gives null.
QWidget* Frm_Cad_transp::campo_da_coluna(const QString& coluna) const {
    const QList<QWidget*> campos = campos_na_ordem();
    const QStringList& colunas = colunas_transportadora();
    for (qsizetype i = 0; i < colunas.size() && i < campos.size(); ++i)
        if (coluna.compare(colunas[i], Qt::CaseInsensitive) == 0) return campos[i];
    return nullptr;
}

// The loop runs over the widgets, so colunas_transportadora() must hold at least as many names as
// there are fields.
void Frm_Cad_transp::mostra_campos(const db::Recordset& rs) {
    const QList<QWidget*> campos = campos_na_ordem();
    const QStringList& colunas = colunas_transportadora();
    for (int i = 0; i < campos.size(); ++i) {
        const QString v = rs.text(colunas[i]);
        if (campos[i] == tctcnpj) {
            // Only a CNPJ with content is written. An empty column or the blank mask leaves the
            // control as it is, which is the state limpa_campos prepares.
            if (!v.isEmpty() && v != kTranspCnpjVazio) tctcnpj->setText(v);
            continue;
        }
        ui::defineTexto(campos[i], v);
    }
}

QWidget* Frm_Cad_transp::primeiro_campo() const { return txttransportadora; }

// The name is the one required field, and spaces alone count as missing.
bool Frm_Cad_transp::confere_campos() {
    if (!txttransportadora->text().trimmed().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("A Transportadora deve ser informada!"), ui::vbOKOnly | ui::vbExclamation,
               g().titulo_sistema);
    return false;
}

// An empty result from the insert rule means the name is taken; it is returned as it came, after
// the message.
std::optional<qint64> Frm_Cad_transp::grava_novo() {
    const auto id = inclui_transportadora(g().conexao, transportadora());
    if (!id)
        ui::MsgBox(QStringLiteral("Transportadora já cadastrada!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    return id;
}

// The row is identified by linha_lida(), not by the id.
bool Frm_Cad_transp::grava_alteracao(qint64 /*id*/) {
    altera_transportadora(g().conexao, linha_lida(), m_mostrada, transportadora());
    return true;
}

void Frm_Cad_transp::exclui_registro(qint64 id) { exclui_transportadora(g().conexao, id); }

void Frm_Cad_transp::asFlatCommand1_Click() {
    localiza_endereco(TxtCEP->text(), TxtEndereco, CmbBairro, CmbCidade, CmbEstado, false);
}

// Asks only when there is a postal code and the street is still blank, so tabbing through a
// finished address is not interrupted. After a "no" the question returns the next time the field
// is left with the street empty.
void Frm_Cad_transp::TxtCEP_LostFocus() {
    if (TxtCEP->text().trimmed().isEmpty() || !TxtEndereco->text().trimmed().isEmpty()) return;
    const int r = ui::MsgBox(QStringLiteral("Deseja localizar o endereço?"), ui::vbYesNo | ui::vbInformation,
                             g().titulo_sistema);
    if (r == ui::vbYes) asFlatCommand1_Click();
}

// Area code and number are joined with no separator: "11" and "5550000" dial "115550000".
void Frm_Cad_transp::Label13_Click() {
    core::disca_telefone(TxtDDD->text() + TxtFone1->text(), txttransportadora->text(), TxtContato->text(),
                         QStringLiteral("Telefone Principal"));
}

void Frm_Cad_transp::Label14_Click() {
    core::disca_telefone(TxtDDD->text() + TxtFone2->text(), txttransportadora->text(), TxtContato->text(),
                         QStringLiteral("Telefone Principal"));
}

void Frm_Cad_transp::Label44_Click() {
    core::disca_telefone(TxtDDD->text() + TxtFAX->text(), txttransportadora->text(), TxtContato->text(),
                         QStringLiteral("FAX"));
}

void Frm_Cad_transp::Label16_Click() {
    const QString e = endereco_email(TxtEmail->text());
    if (e.isEmpty()) return;
    desktop::desktop().openUrl(e);
}

// A refused or blank site ends here without a message.
void Frm_Cad_transp::Label26_Click() {
    const QString s = endereco_site(txtsite->text());
    if (s.isEmpty()) return;
    desktop::desktop().openUrl(s);
}

ORV_REGISTER_FORM(Frm_Cad_transp);

} // namespace orv::registers
