#pragma once
// The bill-of-materials window "Lista de Materiais": the composite products
// (`composto` true) in one grid; one composite's components (`LISTA`) with
// its total cost in a second panel; an entry panel in which a component row
// is added or changed. Every change goes to `LISTA` at once and is followed
// by the cost computation (calc_custo).
#include <QString>
#include "platform/ui/form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatMemo;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

namespace orv::registers {

class Frmcomposto : public ui::Form {
    Q_OBJECT
public:
    Frmcomposto();
    ~Frmcomposto() override;

    // Composites panel.
    QFrame* FrameCompostos;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc1;
    ui::FlatButton *cmdSalvarLayout1, *cmdLayoutPadrao1, *cmdCarregarLayout1, *cmdAlterarComposto, *cmdSair;

    // Components panel.
    QFrame* FrameComponentes;
    QLabel *lblCodigo, *lblDescricao;
    core::TDBGrid* TDBGrid2;
    db::RecordsetModel* Adodc2;
    QLabel *lcusto, *lpreco;   // "Custo:" and the hidden price display
    ui::FlatButton *cmdSalvarLayout2, *cmdLayoutPadrao2, *cmdCarregarLayout2, *cmdIncluir, *cmdAlterarItem,
        *cmdExcluir, *cmdVoltar;

    // Entry panel.
    QFrame* FrameEntrada;
    QRadioButton *optProduto, *optMaquina, *optServico;
    ui::FlatCombo *CMBCODIGOPRODUTO, *CMBDESCRICAOPRODUTO, *CMBCODIGOSERVICO, *cmbdescricaoservico,
        *CMBCODIGOMAQUINA, *cmbdescricaomaquina;
    QLineEdit* csqtde;
    ui::FlatMemo* TXTOBSERVACAO;
    ui::FlatButton *cmdConfirmar, *cmdVoltarEntrada;

    // State.
    QString composto_atual;
    QString descricao_composto_atual;
    bool alterando_item = false;

    void Form_Load() override;

    // Prices the open composite's rows and shows its total cost; nothing
    // when it has no rows (the display keeps its text).
    void calc_custo();

    // Handlers.
    void abre_composto();        // "Alterar" on the composites panel
    void volta_compostos();      // "Voltar" on the components panel
    void inclui_item();          // "Incluir"
    void altera_item();          // "Alterar" on the components panel
    void confirma_item();        // "Confirmar"
    void fecha_entrada();        // "Voltar" on the entry panel
    void exclui_item();          // "Excluir"
    void escolhe_tipo();         // the kind options
    void escolhe_na_lista(ui::FlatCombo* lista);   // an entry chosen in a code or description list

private:
    void prepara_grade(core::clsTDBGrid*& grade, core::TDBGrid* g, db::RecordsetModel* dados, const QString& arquivo);
    void atualiza_componentes();
    bool sem_componentes() const;
    void dica(ui::FlatButton* b, const QString& texto);

    core::clsTDBGrid* m_grade1 = nullptr;
    core::clsTDBGrid* m_grade2 = nullptr;
};

} // namespace orv::registers
