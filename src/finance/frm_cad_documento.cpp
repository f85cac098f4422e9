/*
 * Keeps the register of document types, where the name is typed once and only the card flag can be
 * altered later. That rule shapes the methods: alterar() locks the name box, the return to the
 * list unlocks it, and an alteration passes only the flag shown and the flag now set to the rules
 * in documentos.h. A repeated name brings a message, while a missing row or a type in use ends in
 * an exception.
 */
#include "finance/frm_cad_documento.h"
#include <QCheckBox>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/regras/documentos.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"

namespace orv::finance {

namespace {

registers::FrmCadastroBase::Config documento_config() {
    registers::FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_Documento");
    c.legenda = QStringLiteral("Cadastro de Documentos");
    c.largura_twips = 6345;
    c.altura_twips = 4215;
    c.fonte_lista = QStringLiteral("Select Documento.* from Documento order by Cod_Documento");
    c.chave = QStringLiteral("Cod_Documento");
    c.arquivo_layout = QStringLiteral("docm.grx");
    return c;
}

} // namespace

Frm_Cad_Documento::Frm_Cad_Documento() : FrmCadastroBase(documento_config()) {
    txtDocumento = campo<ui::FlatTextBox>("txtDocumento", QStringLiteral("Documento"), "LblNome", 0, 0);
    Check1 = campo<QCheckBox>("Check1", QString(), "", 1, 0);
    Check1->setText(QStringLiteral("Cartão"));
    liga_campo(txtDocumento, Enter::Nada);
}

void Frm_Cad_Documento::carrega_listas() {
    QList<core::ColunaGrade> colunas;
    colunas.append({QStringLiteral("Documento"), QStringLiteral("Documento")});
    TDBGrid1->aplicaColunas(colunas);
}

// Undoes the lock set by alterar(); without it the name box would stay disabled for the next new
// type. It follows the base's call so that this setting has the last word.
void Frm_Cad_Documento::aplica_estado(EstadoTela e) {
    FrmCadastroBase::aplica_estado(e);
    if (e == EstadoTela::Lista) txtDocumento->setEnabled(true);
}

// The "Cartão" box keeps its state for the next type.
void Frm_Cad_Documento::limpa_campos() { txtDocumento->clear(); }

void Frm_Cad_Documento::mostra_campos(const db::Recordset& rs) {
    txtDocumento->setText(rs.text(QStringLiteral("Documento")));
    Check1->setChecked(db::sim(rs.value(QStringLiteral("CARTAO"))));
}

QWidget* Frm_Cad_Documento::primeiro_campo() const { return txtDocumento; }

// The base goes first because modo_cadastro tells whether the alteration really began; in any
// other mode the name box is left alone.
void Frm_Cad_Documento::alterar() {
    FrmCadastroBase::alterar();
    // A type's name never changes; its card flag does.
    if (modo_cadastro == QLatin1String("A")) txtDocumento->setEnabled(false);
}

// Only a new type needs this check, as the name cannot be typed over during an alteration.
bool Frm_Cad_Documento::confere_campos() {
    if (modo_cadastro != QLatin1String("I") || !txtDocumento->text().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("O Documento deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    txtDocumento->setFocus();
    return false;
}

// An empty id means the name is already registered; the user goes back to the name box, and the
// same empty id tells the caller that nothing was saved.
std::optional<qint64> Frm_Cad_Documento::grava_novo() {
    const auto id = inclui_documento(g().conexao, txtDocumento->text(), Check1->isChecked(), g().usuario_atual);
    if (!id) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Documento já cadastrado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
        txtDocumento->setFocus();
    }
    return id;
}

// The flag alone is enough as a snapshot, since the name takes no part in altera_documento.
void Frm_Cad_Documento::guarda_mostrados() { m_cartao_mostrado = Check1->isChecked(); }

QWidget* Frm_Cad_Documento::campo_da_coluna(const QString& coluna) const {
    return coluna.compare(QLatin1String("CARTAO"), Qt::CaseInsensitive) == 0 ? Check1 : nullptr;
}

// Never returns false: a refused update is taken to mean that the row is gone, and is thrown.
bool Frm_Cad_Documento::grava_alteracao(qint64 /*id*/) {
    if (!altera_documento(g().conexao, linha_lida(), m_cartao_mostrado, Check1->isChecked(), g().usuario_atual))
        throw std::runtime_error("O Documento foi excluído em outra estação.");
    return true;
}

void Frm_Cad_Documento::exclui_registro(qint64 id) {
    if (exclui_documento(g().conexao, id) == ResultadoExclusao::Referenciado)
        throw registers::RecusaCadastro("Este Documento possui contas lançadas e não pode ser excluído!");
}

ORV_REGISTER_FORM(Frm_Cad_Documento);

} // namespace orv::finance
