#pragma once
// "Incluir Orçamento": the quotation editor. It opens for a new quotation, a
// change or a copy (the request of pedido_orcamento.h), reserves the number
// of a new quotation or a copy and gives it back when it closes
// unconfirmed, takes the customer by code or by name (with the company
// picker and the 15-day overdue warning), the items (product and service
// lookups, item discount, line value), the margin or the total that sets it,
// and confirms the quotation into ORCAMENTO. The rows go through
// quotations/regras (trabalho_orcamento, calculo_orcamento).
#include <QString>
#include "platform/ui/form.h"
#include "ui_frmorccad.h"

class QAction;
class QLabel;
class QRadioButton;
class QToolBar;
class QWidget;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatFrame;
class FlatTextBox;
class MaskEdBox;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

namespace orv::quotations {

// The window's layout but its toolbar is the form frmorccad.ui; its controls
// are the window's own members.
class frmorccad : public ui::Form, public Ui::FormOrccad {
    Q_OBJECT
public:
    frmorccad();
    ~frmorccad() override;

    // Positions of the toolbar Tlb2 (separators and hidden buttons count).
    enum Botao {
        BtProximo = 1, BtConfirmar = 8, BtExcluirItem = 10, BtEscopo = 12, BtMais = 13, BtCarregarLayout = 16,
        BtSalvarLayout = 17, BtLayoutPadrao = 18, BtVoltar = 20
    };

    // ------------------------------------------------------------ controls
    QToolBar* Tlb2;
    QLabel* lfiltro2;
    db::RecordsetModel* Adodc1;   // under the work-table grid TDBGrid2
    // The form's controls include itxtobservacao (objectName
    // "itxtobservação"), txtutilizacao ("txtutilização") and the "Mais"
    // panel asFlatFrame3.

    QAction* botao(int indice) const;

    // ------------------------------------------------------------ handlers
    void Form_Load() override;
    void Form_Unload() override;
    void Tlb2_ButtonClick(int indice);
    // Recomputes the margined values of every line and the totals boxes.
    // Reports a failure itself; answers whether it succeeded.
    bool calc_total();
    void limpa_item();
    void calc_v(double preco, double qtde);
    void icmbcompanhias_LostFocus();
    void TXTNOME_LostFocus();
    void Command1_Click();
    void asFlatCommand1_Click();
    void icmbproduto_LostFocus();
    void cmbservico_LostFocus();
    void itxtdescontoitem_LostFocus();
    void itxtdesconto_LostFocus();
    void itxtdesconto_KeyPress(int& KeyAscii);
    void txtmargem_LostFocus();
    void itxttotalmovimento_LostFocus();
    void itxtpedido_LostFocus();
    void Option_Click();

private:
    void monta_tela();
    void carrega_listas();
    void carrega_do_orcamento(bool copia);
    void adiciona_item();
    void exclui_item();
    void confirma();
    void voltar();
    void aviso_atrasadas(qint64 cod_comp);
    int linhas() const;
    void conta(const char* sufixo);
    double numero(QWidget* campo) const;

    core::clsTDBGrid* m_grade = nullptr;
    qint64 m_reservado = 0;
    double m_preco_base = 0;
    bool m_calculando = false;
    bool m_recalcular = false;
};

} // namespace orv::quotations
