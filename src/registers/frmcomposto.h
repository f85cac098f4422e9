#pragma once
// The bill-of-materials window "Lista de Materiais": the composite products
// (`composto` true) in one grid; one composite's components (`LISTA`) with
// its total cost in a second panel; an entry panel in which a component row
// is added or changed. Every change goes to `LISTA` at once and is followed
// by the cost computation (calc_custo).
#include <QString>
#include <optional>
#include "platform/db/linha_lida.h"
#include "platform/ui/form.h"
#include "registers/regras/lista.h"
#include "ui_frmcomposto.h"
#include "core/janela_fwd.h"

namespace orv::registers {

// The window's controls are its form's (frmcomposto.ui): the composites
// panel `FrameCompostos` (grid `TDBGrid1`), the components panel
// `FrameComponentes` (grid `TDBGrid2`, "Custo:" `lcusto`, the hidden price
// display `lpreco`) and the entry panel `FrameEntrada`.
class Frmcomposto : public ui::Form, public Ui::FrmComposto {
    Q_OBJECT
public:
    Frmcomposto();
    ~Frmcomposto() override;

    db::RecordsetModel* Adodc1;   // the composites
    db::RecordsetModel* Adodc2;   // the open composite's components

    // State.
    QString composto_atual;
    QString descricao_composto_atual;
    bool alterando_item = false;

    void Form_Load() override;
    // A list item being added or altered with something typed since it was taken up.
    bool trabalho_por_gravar() override;

    // Prices the open composite's rows and shows its total cost; nothing
    // when it has no rows (the display keeps its text).
    void calc_custo();

    // Handlers.
    void abre_composto();        // "Alterar" on the composites panel
    void volta_compostos();      // "Voltar" on the components panel
    void inclui_item();          // "Incluir"
    void altera_item();          // "Alterar" on the components panel
    void confirma_item();        // "Confirmar"
    void fecha_se_excluido(qint64 id);
    void fecha_entrada();        // "Voltar" on the entry panel
    void exclui_item();          // "Excluir"
    void escolhe_tipo();         // the kind options
    void escolhe_na_lista(ui::FlatCombo* lista);   // an entry chosen in a code or description list

private:
    void prepara_grade(core::clsTDBGrid*& grade, core::TDBGrid* g, db::RecordsetModel* dados, const QString& arquivo);
    void atualiza_componentes();
    bool sem_componentes() const;
    // The entry panel as a row stores it.
    ItemLista le_item() const;
    // The entry panel's field of a `LISTA` column.
    QWidget* campo_da_coluna(const QString& coluna) const;
    void dica(ui::FlatButton* b, const QString& texto);

    core::clsTDBGrid* m_grade1 = nullptr;
    core::clsTDBGrid* m_grade2 = nullptr;
    // The row "Alterar" took up: the components list's row the panel was
    // filled from, and the panel as filled.
    std::optional<db::LinhaLida> m_lida;
    ItemLista m_mostrado;
};

} // namespace orv::registers
