#pragma once
// "Consultar Contas": the open receivables of one customer with their total,
// read-only and modal. The sales-order window names the customer in
// pedido_consulta_receita() (finance/pedido_consulta_receita.h) just before
// it shows the window.
#include <QString>
#include "platform/ui/form.h"

class QAction;
class QFrame;
class QLabel;
class QToolBar;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

namespace orv::finance {

class Frm_ConsultaReceita : public ui::Form {
    Q_OBJECT
public:
    Frm_ConsultaReceita();
    ~Frm_ConsultaReceita() override;

    // Toolbar buttons by index (the separator counts).
    enum Botao { BtSalvarLayout = 1, BtCarregarLayout = 2, BtLayoutPadrao = 3, BtSair = 5 };

    QToolBar* tlb;
    QFrame* FrameGrid;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc;
    QFrame* asFlatFrame2;
    QLabel* txtreceita;
    ui::FlatButton* asFlatCommand2;

    void Form_Load() override;
    void tlb_ButtonClick(int indice);

private:
    core::clsTDBGrid* m_grade = nullptr;
};

} // namespace orv::finance
