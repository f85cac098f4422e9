/*
 * Keeps a register of operation natures, each a CFOP with its description, on top of the shared
 * register window. The boxes are read in one place, natureza_dos_campos, which serves both the
 * snapshot taken when a row is shown and the values to be saved. An alteration hands both to
 * altera_natureza with the row as read, so the two differ only where the user typed.
 */
#include "registers/frm_cad_natureza.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/regras/natureza.h"

namespace orv::registers {

namespace {

FrmCadastroBase::Config natureza_config() {
    FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_natureza");
    c.legenda = QStringLiteral("Cadastro de Naturezas");
    c.largura_twips = 7935;
    c.altura_twips = 4830;
    c.fonte_lista = QStringLiteral("Select natureza.* from natureza order by ID_natureza");
    c.chave = QStringLiteral("ID_natureza");
    c.arquivo_layout = QStringLiteral("natureza.grx");
    c.posiciona_na_nova = true;
    return c;
}

} // namespace

Frm_Cad_natureza::Frm_Cad_natureza() : FrmCadastroBase(natureza_config()) {
    cdCodigo = campo<ui::FlatTextBox>("cdCodigo", QStringLiteral("CFOP"), "LblNome", 0, 0);
    txtdescRicao = campo<ui::FlatTextBox>("txtdescRicao", QStringLiteral("Natureza"), "Label2", 1, 0, 3);
    liga_campo(cdCodigo, Enter::EnviaTab);
    // Enter in the CFOP moves on as Tab would; in the description, the last box, it is set to do
    // nothing.
    liga_campo(txtdescRicao, Enter::Nada);
}

void Frm_Cad_natureza::limpa_campos() {
    cdCodigo->clear();
    txtdescRicao->clear();
}

void Frm_Cad_natureza::mostra_campos(const db::Recordset& rs) {
    // Both boxes are always written, so an empty column empties its box and nothing of the
    // previous row remains.
    cdCodigo->setText(rs.text(QStringLiteral("cfop")));
    txtdescRicao->setText(rs.text(QStringLiteral("NATUREZA")));
}

QWidget* Frm_Cad_natureza::primeiro_campo() const { return cdCodigo; }

bool Frm_Cad_natureza::confere_campos() {
    // Only the CFOP is required; the description may be blank.
    if (!cdCodigo->text().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("O CFOP  deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    cdCodigo->setFocus();
    return false;
}

Natureza Frm_Cad_natureza::natureza_dos_campos() const { return {cdCodigo->text(), txtdescRicao->text()}; }

QWidget* Frm_Cad_natureza::campo_da_coluna(const QString& coluna) const {
    // Column names match in any letter case; null means that no box here edits the column.
    if (coluna.compare(QLatin1String("cfop"), Qt::CaseInsensitive) == 0) return cdCodigo;
    if (coluna.compare(QLatin1String("NATUREZA"), Qt::CaseInsensitive) == 0) return txtdescRicao;
    return nullptr;
}

std::optional<qint64> Frm_Cad_natureza::grava_novo() {
    // No id means that the CFOP is taken; the empty result tells the caller that nothing was
    // inserted.
    const auto id = inclui_natureza(g().conexao, natureza_dos_campos());
    if (!id) ui::MsgBox(QStringLiteral("CFOP Já cadastrado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    return id;
}

bool Frm_Cad_natureza::grava_alteracao(qint64 /*id*/) {
    altera_natureza(g().conexao, linha_lida(), m_mostrada, natureza_dos_campos());
    return true;
}

void Frm_Cad_natureza::exclui_registro(qint64 id) { exclui_natureza(g().conexao, id); }

ORV_REGISTER_FORM(Frm_Cad_natureza);

} // namespace orv::registers
