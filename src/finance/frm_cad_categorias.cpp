/*
 * Keeps the register of category and subcategory pairs, each with its kind, and turns the outcomes
 * of the rules in categorias.h into messages for the user. The fields travel as one `Categoria`:
 * it is built for a new pair, copied into m_mostrada as the values shown, and built again on
 * saving, so that altera_categoria receives the values before and after the edit. A duplicate
 * leaves the user in the fields with a message, while a vanished row or a refused deletion leaves
 * the save or delete method as an exception. The category box is refilled from the database around
 * each edit.
 */
#include "finance/frm_cad_categorias.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTime>
#include "core/erros.h"
#include "core/estado.h"
#include "finance/regras/categorias.h"
#include "platform/db/recordset.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "registers/campos_janela.h"

namespace orv::finance {

namespace {

registers::FrmCadastroBase::Config categorias_config() {
    registers::FrmCadastroBase::Config c;
    c.nome = QStringLiteral("Frm_Cad_Categorias");
    c.legenda = QStringLiteral("Cadastro de Categorias");
    c.largura_twips = 11385;
    c.altura_twips = 9480;
    c.fonte_lista = QStringLiteral("Select categoria.* from categoria order by Cod_Categ");
    c.chave = QStringLiteral("Cod_Categ");
    c.arquivo_layout = QStringLiteral("categ1.grx");
    return c;
}

} // namespace

Frm_Cad_Categorias::Frm_Cad_Categorias() : FrmCadastroBase(categorias_config()) {
    txtCategoria = campo<ui::FlatCombo>("txtCategoria", QStringLiteral("Categoria"), "LblNome", 0, 0);
    TxtSubCategoria = campo<ui::FlatTextBox>("TxtSubCategoria", QStringLiteral("Sub-Categoria"), "Label1", 1, 0);
    TxtDescricao = campo<ui::FlatTextBox>("TxtDescricao", QStringLiteral("Descrição"), "Label2", 2, 0);
    FrameTipo = campo<QFrame>("FrameTipo", QString(), "", 3, 0);
    auto* linha = new QHBoxLayout(FrameTipo);
    optreceber = ui::cria<QRadioButton>(FrameTipo, "optreceber", QStringLiteral("Receber"));
    optpagar = ui::cria<QRadioButton>(FrameTipo, "optpagar", QStringLiteral("Pagar"));
    optambos = ui::cria<QRadioButton>(FrameTipo, "optambos", QStringLiteral("Ambos"));
    for (QRadioButton* o : {optreceber, optpagar, optambos}) linha->addWidget(o);
    optambos->setChecked(true);
    // The list's element type is spelled out because the combo and the text boxes are different
    // classes, from which the compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCategoria, TxtSubCategoria, TxtDescricao})
        liga_campo(w, Enter::EnviaTab);
}

// A failure to read the names is reported and goes no further, so it does not stop the inclusion
// or alteration that asked for the list.
void Frm_Cad_Categorias::preenche_categorias() {
    ui::cursor_ocupado();
    try {
        registers::poe_itens(txtCategoria, nomes_categorias(g().conexao), true);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e);
    }
    ui::cursor_livre();
}

// The kind is left as it is: after a "Pagar" row, the cleared fields still have "Pagar" selected.
void Frm_Cad_Categorias::limpa_campos() {
    txtCategoria->setText(QString());
    TxtSubCategoria->clear();
    TxtDescricao->clear();
}

// The kind is compared trimmed and in capitals, so "p " selects "Pagar"; an empty or unknown kind
// falls to "Ambos".
void Frm_Cad_Categorias::mostra_campos(const db::Recordset& rs) {
    txtCategoria->setText(rs.text(QStringLiteral("Categoria")));
    TxtSubCategoria->setText(rs.text(QStringLiteral("SubCategoria")));
    TxtDescricao->setText(rs.text(QStringLiteral("descricao")));
    // The row's own kind, so that a save keeps it unless the user changes it.
    const QString tipo = rs.text(QStringLiteral("tipo")).trimmed().toUpper();
    (tipo == QLatin1String("P") ? optpagar : tipo == QLatin1String("R") ? optreceber : optambos)->setChecked(true);
}

QWidget* Frm_Cad_Categorias::primeiro_campo() const { return txtCategoria; }

// Applies to new and altered pairs alike and stops at the first empty field, so the user gets one
// message at a time.
bool Frm_Cad_Categorias::confere_campos() {
    const QString& titulo = g().titulo_sistema;
    if (txtCategoria->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("A Categoria deve ser informada!"), ui::vbOKOnly | ui::vbExclamation, titulo);
        txtCategoria->setFocus();
        return false;
    }
    if (TxtSubCategoria->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("A Sub-Categoria deve ser informada!"), ui::vbOKOnly | ui::vbExclamation, titulo);
        TxtSubCategoria->setFocus();
        return false;
    }
    return true;
}

// The busy cursor is released before the message waits for an answer. The caller picks the field
// to return to: the category for a new pair, the subcategory for an altered one.
void Frm_Cad_Categorias::avisa_duplicada(QWidget* foco) {
    ui::cursor_livre();
    ui::MsgBox(QStringLiteral("Categoria e Sub-Categoria já cadastradas!"), ui::vbOKOnly | ui::vbExclamation,
               g().titulo_sistema);
    foco->setFocus();
}

// "Ambos" has no flag of its own: it is passed on as neither payable nor receivable, both
// arguments being false.
Categoria Frm_Cad_Categorias::categoria_dos_campos() const {
    return {txtCategoria->text(), TxtSubCategoria->text(), TxtDescricao->text(),
            tipo_categoria(optpagar->isChecked(), optreceber->isChecked())};
}

// The three options answer together through their frame, as they share the one column `tipo`.
// Column names match in any case, and a column without a field gives null.
QWidget* Frm_Cad_Categorias::campo_da_coluna(const QString& coluna) const {
    const std::pair<const char*, QWidget*> campos[] = {
        {"Categoria", txtCategoria}, {"SubCategoria", TxtSubCategoria}, {"descricao", TxtDescricao}, {"tipo", FrameTipo}};
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

std::optional<qint64> Frm_Cad_Categorias::grava_novo() {
    const Categoria d = categoria_dos_campos();
    const auto id = inclui_categoria(g().conexao, d, {g().usuario_atual, g().data_hoje, QTime::currentTime()});
    // An empty id is how the rules report a pair already registered; it is returned as it came, so
    // the caller also sees that nothing was saved.
    if (!id) avisa_duplicada(txtCategoria);
    return id;
}

bool Frm_Cad_Categorias::grava_alteracao(qint64 /*id*/) {
    // The row is taken from linha_lida(), which is why the id goes unused. Of the results, a
    // duplicate returns false after its message and a missing row throws.
    const ResultadoCategoria r = altera_categoria(g().conexao, linha_lida(), m_mostrada, categoria_dos_campos(),
                                                  {g().usuario_atual, g().data_hoje, QTime::currentTime()});
    if (r == ResultadoCategoria::Duplicada) avisa_duplicada(TxtSubCategoria);
    else if (r == ResultadoCategoria::NaoEncontrada)
        throw std::runtime_error("A Categoria foi excluída em outra estação.");
    return r == ResultadoCategoria::Gravada;
}

void Frm_Cad_Categorias::exclui_registro(qint64 id) {
    if (exclui_categoria(g().conexao, id) == ResultadoExclusao::Referenciado)
        throw registers::RecusaCadastro("Esta Categoria possui contas lançadas e não pode ser excluída!");
}

void Frm_Cad_Categorias::antes_de_incluir() { preenche_categorias(); }
void Frm_Cad_Categorias::antes_de_alterar() { preenche_categorias(); }
// Refilled after new and altered rows alike, since either can bring in a category name the list
// does not have yet.
void Frm_Cad_Categorias::depois_de_gravar(bool) { preenche_categorias(); }

ORV_REGISTER_FORM(Frm_Cad_Categorias);

} // namespace orv::finance
