/*
 * Builds the service register on the shared register frame: a configuration gives the list's
 * query, key and layout file, and the overrides carry values between six boxes and a row. Both
 * kinds of save read the boxes with le_campos, hand the result to grava_servico and let
 * trata_gravacao turn the outcome into a message and a yes or no. A refused deletion is reported
 * by an exception instead. The boxes are the state these methods share, so clearing, showing and
 * reading must agree on the same six.
 */
#include "registers/frm_cad_servicos.h"
#include <QLineEdit>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/regras/servicos.h"

namespace orv::registers {

namespace {

FrmCadastroBase::Config servicos_config() {
    FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_servicos");
    c.legenda = QStringLiteral("Cadastro de Serviços");
    // Sizes are in twips, 1440 to the inch: at 96 dots per inch, 15 twips make a pixel, so the
    // window is 727 x 296 pixels.
    c.largura_twips = 10905;
    c.altura_twips = 4440;
    c.fonte_lista = QStringLiteral("Select SERVICOs.* from SERVICOs order by id_SERVICO");
    // Must be a column that the list's query returns; here it also sets the order of the rows.
    c.chave = QStringLiteral("id_SERVICO");
    c.arquivo_layout = QStringLiteral("SERV.grx");
    return c;
}

// "12,5" for a stored number, as the register shows it until the field is
// left.
QString servicos_numero(const db::Recordset& rs, const char* coluna) {
    return texto::formata(rs.number(QString::fromLatin1(coluna)), QString());
}

} // namespace

Frm_Cad_servicos::Frm_Cad_servicos() : FrmCadastroBase(servicos_config()) {
    TXTCDSERVICO = campo<ui::FlatTextBox>("TXTCDSERVICO", QStringLiteral("Serviço"), "Label1", 0, 0);
    txtdescRicao = campo<ui::FlatTextBox>("txtdescRicao", QStringLiteral("Descrição"), "Label2", 0, 1, 3);
    txt_lcservico = campo<ui::FlatTextBox>("txt_lcservico", QStringLiteral("LC Serviço"), "Label3", 1, 0);
    txtiss = campo<QLineEdit>("txtiss", QStringLiteral("ISS"), "Label4", 1, 1);
    txtValor = campo<QLineEdit>("txtValor", QStringLiteral("Valor"), "Label5", 1, 2);
    txtcusto = campo<QLineEdit>("txtcusto", QStringLiteral("Custo"), "Label6", 1, 3);
    for (QWidget* w : {static_cast<QWidget*>(TXTCDSERVICO), static_cast<QWidget*>(txtdescRicao),
                       static_cast<QWidget*>(txt_lcservico)})
        liga_campo(w, Enter::EnviaTab);
    for (QLineEdit* w : {txtiss, txtValor, txtcusto}) {
        // The amounts start as a readable zero because le_campos passes their text to
        // numero_do_campo without testing for blanks.
        w->setText(QStringLiteral("0,00"));
        w->setAlignment(Qt::AlignRight);
        w->setFocusPolicy(Qt::ClickFocus);   // not a tab stop
        liga_campo(w, Enter::EnviaTab, true);
    }
}

void Frm_Cad_servicos::limpa_campos() {
    TXTCDSERVICO->clear();
    txtdescRicao->clear();
    txt_lcservico->clear();
    for (QLineEdit* w : {txtiss, txtValor, txtcusto}) w->setText(QStringLiteral("0,00"));
}

void Frm_Cad_servicos::mostra_campos(const db::Recordset& rs) {
    const std::pair<ui::FlatTextBox*, const char*> textos[] = {
        {TXTCDSERVICO, "CD_SERVICO"}, {txtdescRicao, "DESCRICAO"}, {txt_lcservico, "LCSERVICO"}};
    for (const auto& [campo, coluna] : textos) {
        const QString t = rs.text(QString::fromLatin1(coluna));
        // An empty column leaves its box unchanged, so limpa_campos has to run before another row
        // is shown, or the former text would remain. The three numbers below are written in every
        // case.
        if (!t.isEmpty()) campo->setText(t);
    }
    txtiss->setText(servicos_numero(rs, "ISS"));
    txtValor->setText(servicos_numero(rs, "VALOR"));
    txtcusto->setText(servicos_numero(rs, "custo"));
}

QWidget* Frm_Cad_servicos::primeiro_campo() const { return TXTCDSERVICO; }

bool Frm_Cad_servicos::confere_campos() {
    // Only the code is required. The number boxes are not checked here; their text is first
    // interpreted in le_campos.
    if (!TXTCDSERVICO->text().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("O serviço deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    TXTCDSERVICO->setFocus();
    return false;
}

Servico Frm_Cad_servicos::le_campos() const {
    // Filled by position, so the order must follow the members of Servico. The last three are all
    // numbers, and exchanging two of them would still compile.
    return {TXTCDSERVICO->text(),          txtdescRicao->text(),           txt_lcservico->text(),
            numero_do_campo(txtiss->text()), numero_do_campo(txtValor->text()), numero_do_campo(txtcusto->text())};
}

// Takes a plain int, cast back to the enumeration, and serves both new and altered services. True
// means the row was written; for each refusal listed the user has already been told when false is
// returned.
bool Frm_Cad_servicos::trata_gravacao(int situacao) {
    switch (static_cast<SituacaoServico>(situacao)) {
    case SituacaoServico::Gravado: return true;
    case SituacaoServico::CodigoDuplicado:
        ui::MsgBox(QStringLiteral("Servico já cadastrado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        TXTCDSERVICO->setFocus();
        return false;
    case SituacaoServico::NaoEncontrado:
        ui::MsgBox(QStringLiteral("Este serviço não existe mais: foi excluído em outra estação."),
                   ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        return false;
    }
    // Reached only by a value outside the cases above, which counts as not saved.
    return false;
}

std::optional<qint64> Frm_Cad_servicos::grava_novo() {
    // No id asks for a new row; grava_alteracao passes one to alter. The new id is used only after
    // the outcome has been accepted.
    const GravacaoServico r = grava_servico(g().conexao, std::nullopt, le_campos());
    if (!trata_gravacao(static_cast<int>(r.situacao))) return std::nullopt;
    return r.id;
}

QWidget* Frm_Cad_servicos::campo_da_coluna(const QString& coluna) const {
    const std::pair<const char*, QWidget*> campos[] = {{"CD_SERVICO", TXTCDSERVICO}, {"DESCRICAO", txtdescRicao},
                                                       {"LCSERVICO", txt_lcservico}, {"ISS", txtiss},
                                                       {"VALOR", txtValor},          {"custo", txtcusto}};
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

bool Frm_Cad_servicos::grava_alteracao(qint64 id) {
    // Besides the current boxes, the call hands over the row as read and m_mostrado, which a new
    // service does not have. Both must still belong to the row with this id.
    return trata_gravacao(
        static_cast<int>(grava_servico(g().conexao, id, le_campos(), &linha_lida(), m_mostrado).situacao));
}

void Frm_Cad_servicos::exclui_registro(qint64 id) {
    const ExclusaoServico r = exclui_servico(g().conexao, id);
    // A service in use elsewhere is refused by throwing, since the method returns nothing; the
    // text names where it is used. Other outcomes return normally, with no message from here.
    if (r.situacao == SituacaoExclusaoServico::Referenciado)
        throw RecusaCadastro(
            QStringLiteral("Este serviço não pode ser excluído: ele é usado em %1.").arg(r.referencia).toStdString());
}

ORV_REGISTER_FORM(Frm_Cad_servicos);

} // namespace orv::registers
