/*
 * Keeps one ICMS rate and one base reduction per state on top of the shared register window.
 * Numbers pass through the boxes as text: mostra_campos formats the row's values with two
 * decimals, and aliquota_dos_campos turns the boxes back into an AliquotaIcms. That same function
 * takes the snapshot in m_mostrada, so the shown and the typed values given to altera_aliquota
 * have been through the same trimming and parsing.
 */
#include "registers/frm_cad_icms.h"
#include <QLineEdit>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/texto/formato.h"
#include "registers/regras/aliquota_icms.h"

namespace orv::registers {

namespace {

FrmCadastroBase::Config icms_config() {
    FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_icms");
    c.legenda = QStringLiteral("Cadastro de Aliquotas");
    c.fonte_lista = QStringLiteral("Select aliquotaicms.* from aliquotaicms order by IDSIGLA");
    c.chave = QStringLiteral("IDSIGLA");
    c.barra_curta = true;
    c.foca_primeiro = false;
    c.sair_sempre_fecha = true;
    return c;
}

// Two decimals and at least one digit before them: seven and a half shows as 7,50, and zero as
// 0,00, the text limpa_campos sets.
const QString kIcmsMascara = QStringLiteral("######0.00");

} // namespace

Frm_Cad_icms::Frm_Cad_icms() : FrmCadastroBase(icms_config()) {
    resize(420, 300);
    txtsigla = campo<QLineEdit>("txtsigla", QStringLiteral("Estado - Sigla"), "LblNome", 0, 0);
    // Qt applies this limit to text set by code as well as to typed text.
    txtsigla->setMaxLength(2);
    txticms = campo<QLineEdit>("txticms", QStringLiteral("ICMS"), "Label1", 0, 1);
    txtreducao = campo<QLineEdit>("txtreducao", QStringLiteral("Redução"), "Label4", 0, 2);
    for (QLineEdit* n : {txticms, txtreducao}) n->setAlignment(Qt::AlignRight);
    liga_campo(txtsigla, Enter::EnviaTab);
    liga_campo(txticms, Enter::EnviaTab, true);
    liga_campo(txtreducao, Enter::EnviaTab, true);
    // Leaving the box shows the abbreviation as it will be saved: "sp" becomes "SP".
    connect(ui::Eventos::de(txtsigla), &ui::Eventos::LostFocus, this,
            [this] { txtsigla->setText(txtsigla->text().trimmed().toUpper()); });
}

void Frm_Cad_icms::carrega_listas() {
    // The design columns: the state, then the two numbers in "Standard".
    QList<core::ColunaGrade> colunas;
    colunas.append({QStringLiteral("SIGLAESTADO"), QStringLiteral("Sigla")});
    colunas.append({QStringLiteral("reducao"), QStringLiteral("Redução"), QStringLiteral("Standard")});
    colunas.append({QStringLiteral("ICMS"), QStringLiteral("ICMS"), QStringLiteral("Standard")});
    // The key travels with the grid's columns but is hidden from the user.
    core::ColunaGrade chave{QStringLiteral("IDSIGLA")};
    chave.oculta = true;
    colunas.append(chave);
    TDBGrid1->aplicaColunas(colunas);
}

void Frm_Cad_icms::limpa_campos() {
    txtsigla->clear();
    txticms->setText(QStringLiteral("0,00"));
    txtreducao->setText(QStringLiteral("0,00"));
}

void Frm_Cad_icms::mostra_campos(const db::Recordset& rs) {
    // An empty column leaves its box as it stands; after limpa_campos a missing rate therefore
    // shows 0,00.
    if (!rs.text(QStringLiteral("SIGLAESTADO")).isEmpty()) txtsigla->setText(rs.text(QStringLiteral("SIGLAESTADO")));
    if (!rs.text(QStringLiteral("ICMS")).isEmpty()) txticms->setText(texto::formata(rs.value(QStringLiteral("ICMS")), kIcmsMascara));
    if (!rs.text(QStringLiteral("reducao")).isEmpty())
        txtreducao->setText(texto::formata(rs.value(QStringLiteral("reducao")), kIcmsMascara));
}

QWidget* Frm_Cad_icms::primeiro_campo() const { return txtsigla; }

bool Frm_Cad_icms::confere_campos() {
    // Only an insertion (mode "I") is held back by a blank state, and a box with nothing but
    // spaces counts as blank.
    if (modo_cadastro != QLatin1String("I") || !txtsigla->text().trimmed().isEmpty()) return true;
    ui::MsgBox(QStringLiteral("O Estado deve ser informado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    return false;
}

AliquotaIcms Frm_Cad_icms::aliquota_dos_campos() const {
    // Trims and capitalises again because a save may start while the state's box still has the
    // focus, before its LostFocus handler has run.
    return {txtsigla->text().trimmed().toUpper(), numero_do_campo(txticms->text()), numero_do_campo(txtreducao->text())};
}

QWidget* Frm_Cad_icms::campo_da_coluna(const QString& coluna) const {
    // Column names match in any letter case; null means that no box here edits the column.
    if (coluna.compare(QLatin1String("SIGLAESTADO"), Qt::CaseInsensitive) == 0) return txtsigla;
    if (coluna.compare(QLatin1String("ICMS"), Qt::CaseInsensitive) == 0) return txticms;
    if (coluna.compare(QLatin1String("reducao"), Qt::CaseInsensitive) == 0) return txtreducao;
    return nullptr;
}

std::optional<qint64> Frm_Cad_icms::grava_novo() {
    // The rules function gives no id when the state already has a row, and the caller receives
    // that empty result after the message.
    const auto id = inclui_aliquota(g().conexao, aliquota_dos_campos());
    if (!id)
        ui::MsgBox(QStringLiteral("Este Estado já foi cadastrado!"), ui::vbOKOnly | ui::vbExclamation, g().titulo_sistema);
    return id;
}

bool Frm_Cad_icms::grava_alteracao(qint64 /*id*/) {
    altera_aliquota(g().conexao, linha_lida(), m_mostrada, aliquota_dos_campos());
    return true;
}

void Frm_Cad_icms::exclui_registro(qint64 id) { exclui_aliquota(g().conexao, id); }

ORV_REGISTER_FORM(Frm_Cad_icms);

} // namespace orv::registers
