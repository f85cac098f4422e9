/*
 * Keeps a register of family and subfamily pairs on top of the shared register window.
 * familia_config supplies the list's query and key, the constructor builds the two boxes, and the
 * overrides hand the typed pair to the rules functions that insert, alter or delete it. An
 * alteration needs three things: the row as read, the pair as first shown (m_mostrada) and the
 * pair now in the boxes. The family list is refilled before each edit and after a save, so a
 * family typed anew can be picked next time.
 */
#include "registers/frm_cad_familia.h"
#include "core/banco.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/regras/familias.h"

namespace orv::registers {

namespace {

FrmCadastroBase::Config familia_config() {
    FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_familia");
    c.legenda = QStringLiteral("Cadastro de Família");
    c.largura_twips = 8880;
    c.altura_twips = 6630;
    // The key comes last in the order so that rows with equal names still have a fixed place.
    c.fonte_lista = QStringLiteral("Select familias.* from familias order by familia, subfamilia, COD_FAMILIA");
    c.chave = QStringLiteral("COD_FAMILIA");
    c.arquivo_layout = QStringLiteral("familia.grx");
    return c;
}

} // namespace

Frm_Cad_familia::Frm_Cad_familia() : FrmCadastroBase(familia_config()) {
    TXTCDfamiliaICO = campo<ui::FlatCombo>("TXTCDfamiliaICO", QStringLiteral("Família"), "LblNome", 0, 0);
    txtdescRicao = campo<ui::FlatTextBox>("txtdescRicao", QStringLiteral("SubFamilia"), "Label2", 1, 0);
    liga_campo(TXTCDfamiliaICO, Enter::EnviaTab);
    liga_campo(txtdescRicao, Enter::EnviaTab);
}

void Frm_Cad_familia::preenche_familias() {
    ui::cursor_ocupado();
    core::preenche_combo(TXTCDfamiliaICO, QStringLiteral("familias"), QStringLiteral("familia"));
    ui::cursor_livre();
}

void Frm_Cad_familia::limpa_campos() {
    // Only the text is emptied: clearing a combo would drop its list of families too.
    TXTCDfamiliaICO->setText(QString());
    txtdescRicao->clear();
}

void Frm_Cad_familia::mostra_campos(const db::Recordset& rs) {
    // An empty column leaves its box untouched, so the boxes must be emptied beforehand or the
    // previous row's text stays.
    if (!rs.text(QStringLiteral("familia")).isEmpty()) TXTCDfamiliaICO->setText(rs.text(QStringLiteral("familia")));
    if (!rs.text(QStringLiteral("subfamilia")).isEmpty()) txtdescRicao->setText(rs.text(QStringLiteral("subfamilia")));
}

QWidget* Frm_Cad_familia::primeiro_campo() const { return TXTCDfamiliaICO; }

bool Frm_Cad_familia::confere_campos() {
    // Only the family is required; a blank subfamily is accepted.
    if (!TXTCDfamiliaICO->text().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("A Família deve ser informada!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    TXTCDfamiliaICO->setFocus();
    return false;
}

Familia Frm_Cad_familia::familia_dos_campos() const { return {TXTCDfamiliaICO->text(), txtdescRicao->text()}; }

QWidget* Frm_Cad_familia::campo_da_coluna(const QString& coluna) const {
    // Column names match in any letter case; null means that no box here edits the column.
    if (coluna.compare(QLatin1String("familia"), Qt::CaseInsensitive) == 0) return TXTCDfamiliaICO;
    if (coluna.compare(QLatin1String("subfamilia"), Qt::CaseInsensitive) == 0) return txtdescRicao;
    return nullptr;
}

std::optional<qint64> Frm_Cad_familia::grava_novo() {
    // No id means that the pair exists; the empty result goes back to the caller after the
    // message.
    const auto id = inclui_familia(g().conexao, familia_dos_campos());
    if (!id) {
        ui::MsgBox(QStringLiteral("Família e Subfamilia já cadastrada!"), ui::vbOKOnly | ui::vbExclamation,
                   g().titulo_sistema);
        TXTCDfamiliaICO->setFocus();
    }
    return id;
}

bool Frm_Cad_familia::grava_alteracao(qint64 /*id*/) {
    // Always answers true, so a failed write can leave here only as an exception.
    altera_familia(g().conexao, linha_lida(), m_mostrada, familia_dos_campos());
    return true;
}

void Frm_Cad_familia::exclui_registro(qint64 id) { exclui_familia(g().conexao, id); }

void Frm_Cad_familia::antes_de_incluir() { preenche_familias(); }
void Frm_Cad_familia::antes_de_alterar() { preenche_familias(); }
void Frm_Cad_familia::depois_de_gravar(bool) { preenche_familias(); }

ORV_REGISTER_FORM(Frm_Cad_familia);

} // namespace orv::registers
