/*
 * Runs the debit and credit card register on top of the shared card form, adding the choice of
 * kind and the saving through the rules of cartoes.h. One function gathers the fields into a
 * `Cartao`, which serves a new card, the snapshot of the values shown and the altered values
 * alike. An alteration hands the rules the row read, that snapshot and the present fields, so the
 * snapshot has to be taken before the user types.
 */
#include "finance/frm_cad_cartoes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTime>

#include "core/estado.h"
#include "finance/regras/cartoes.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::finance {

namespace {

registers::FrmCadastroBase::Config config_cartoes() {
    registers::FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_Cartoes");
    c.legenda = QStringLiteral("Cadastro de cartão");
    c.largura_twips = 7800;
    c.altura_twips = 3930;
    c.fonte_lista = QStringLiteral("Select * from CARTOES order by cod_cartao");
    c.chave = QStringLiteral("cod_cartao");
    c.arquivo_layout = QStringLiteral("cart.grx");
    return c;
}

// Serves as the option's caption, as the kind saved and as the text compared when a row is shown,
// so a change of accent or case here would make existing debit cards open as "Crédito".
const QString kDebito = QStringLiteral("Débito");

} // namespace

Frm_Cad_Cartoes::Frm_Cad_Cartoes()
    : FrmCadastroCartao(config_cartoes(), QStringLiteral("cartao"), QStringLiteral("Cartão de Débito"), 2) {
    LblNome = rotulo_de(txtCartao);
    auto* tipos = new QWidget(FrameInclusao);
    Option1 = new QRadioButton(kDebito, tipos);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(QStringLiteral("Crédito"), tipos);
    Option2->setObjectName(QStringLiteral("Option2"));
    auto* lt = new QHBoxLayout(tipos);
    lt->addWidget(Option1);
    lt->addWidget(Option2);
    Option1->setChecked(true);
    poe_campo(tipos, QString(), "", 0, 2);
    asFlatFrame20->hide();
    if (QLabel* l = rotulo_de(asFlatFrame20)) l->hide();

    connect(Option1, &QRadioButton::clicked, this, [this] { LblNome->setText(QStringLiteral("Cartão de Débito")); });
    connect(Option2, &QRadioButton::clicked, this, [this] { LblNome->setText(QStringLiteral("Cartão de Crédito")); });
}

void Frm_Cad_Cartoes::mostra_campos(const db::Recordset& rs) {
    // click() and not setChecked(): the card label's text changes in handlers of `clicked`, which
    // setChecked() does not emit.
    if (rs.text(QStringLiteral("tipo")) == kDebito) Option1->click();
    else Option2->click();
    FrmCadastroCartao::mostra_campos(rs);
}

bool Frm_Cad_Cartoes::confere_campos() {
    // An empty account stops a new card only; an alteration passes this check without one.
    if (modo_cadastro != QLatin1String("I") || !CMBCAIXA->text().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("O Caixa deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    CMBCAIXA->setFocus();
    return false;
}

namespace {

Cartao cartao_dos_campos(const Frm_Cad_Cartoes& w) {
    Cartao k;
    k.tipo = w.Option1->isChecked() ? kDebito : QStringLiteral("Crédito");
    k.cartao = w.txtCartao->text();
    k.caixa = w.CMBCAIXA->text();
    bool ok = false;
    // Text that is not a number, an empty field included, is saved as 0 days and does not stop the
    // save.
    const double dias = texto::parseNumeroBr(w.TXTNDIAS->text().trimmed(), &ok);
    k.ndias = ok ? dias : 0;
    k.desconto = registers::numero_do_campo(w.TXTDESCONTO->text());
    // Read back although the field is hidden, so that saving an altered card carries along the
    // bonus days loaded with it.
    k.dias_bonus = registers::numero_do_campo(w.TXTDIAS_BONUS->text());
    k.usuario = g().usuario_atual;
    k.data_usu = g().data_hoje;
    k.hora_usu = QTime::currentTime();
    return k;
}

} // namespace

void Frm_Cad_Cartoes::cartao_duplicado() {
    ui::MsgBox(QStringLiteral("Este Cartão já foi cadastrado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    CMBCAIXA->setFocus();
}

std::optional<qint64> Frm_Cad_Cartoes::grava_novo() {
    qint64 id = 0;
    switch (inclui_cartao(g().conexao, cartao_dos_campos(*this), &id)) {
    case GravacaoCartao::Gravado:
        return id;
    case GravacaoCartao::Duplicado:
        cartao_duplicado();
        return std::nullopt;
    case GravacaoCartao::FaltaCaixa: break;
    }
    // The rules found no account: the form's own check runs again for its message and focus, and
    // the empty result says nothing was saved.
    confere_campos();
    return std::nullopt;
}

void Frm_Cad_Cartoes::guarda_mostrados() { m_mostrado = cartao_dos_campos(*this); }

QWidget* Frm_Cad_Cartoes::campo_da_coluna(const QString& coluna) const {
    if (coluna.compare(QLatin1String("tipo"), Qt::CaseInsensitive) == 0) return Option1;
    return FrmCadastroCartao::campo_da_coluna(coluna);
}

bool Frm_Cad_Cartoes::grava_alteracao(qint64 /*id*/) {
    if (altera_cartao(g().conexao, linha_lida(), m_mostrado, cartao_dos_campos(*this)) == GravacaoCartao::Gravado)
        return true;
    cartao_duplicado();
    return false;
}

void Frm_Cad_Cartoes::exclui_registro(qint64 id) { exclui_cartao(g().conexao, id); }

ORV_REGISTER_FORM(Frm_Cad_Cartoes);

} // namespace orv::finance
