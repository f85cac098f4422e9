#pragma once
// "Contas à Receber": the receivables list with its total and count, the
// filter frame with its sort orders, the search box, the row marks, new
// receivables through the installment dialog, receiving (with the entry of
// the unpaid difference), altering, cancelling, printing and the grid
// layouts. The rows are written by the owner of `receber`
// (finance/regras/receber.h); the lists come from the accounts' list
// builder (finance/regras/filtro_contas.h).
#include <QHash>
#include <QString>
#include <functional>
#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolBar;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatCombo;
class FlatTextBox;
class MaskEdBox;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

namespace orv::finance {

struct DadosReceber;

class Frm_Contas_Receber : public ui::Form {
    Q_OBJECT
public:
    Frm_Contas_Receber();
    ~Frm_Contas_Receber() override;

    // Buttons of the main toolbar `tlb`, by index (separators count).
    enum Botao {
        BtIncluir = 1, BtReceber = 2, BtAlterar = 3, BtCancelar = 4, BtFiltro = 5, BtImprimir = 6, BtDetalhe = 7,
        BtSalvarLayout = 9, BtCarregarLayout = 10, BtLayoutPadrao = 11, BtSelecionar = 13, BtSair = 15
    };

    // ---------------------------------------------------------- controls
    QToolBar *tlb, *Tlb2, *Tlb3;
    QFrame* FrameGrid;
    ui::FlatTextBox* Text1;
    QLabel* Lfiltro;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc;
    // The footers of the grid's columns "Valor" (the list total) and
    // "Selecionado" (the row count), shown under the grid.
    QLabel *RodapeValor, *RodapeSelecionado;

    QFrame* FrameInclusao;
    ui::MaskEdBox *MskVencimento, *MskRecebimento, *MskEmissao;
    ui::FlatCombo *cmb_cnpj_cr, *cmbcompanhia, *cmborigem, *CMBCAIXA, *CmbCategoria, *CmbSubCategoria, *CmbDocumento,
        *cmbcartao, *cvendedor;
    QLineEdit *txtValor, *txtvalororiginal, *TXTCOMISSAO, *Bcomissao;
    ui::FlatTextBox *txtNDoc, *TxtPedido, *TxtNumCheque, *TxtStatus, *TxtObs;
    QCheckBox* ChkCheque;
    QLabel *LblNome, *Label2, *Label9, *Label33;

    QFrame* FrmFiltro;
    ui::FlatCombo *FCmbCompanhia, *Fcmbrazao, *FCmbOrigem, *FCmbCaixa, *FCmbCategoria, *FCmbSubCategoria,
        *FCmbDocumento, *fcmbcartao, *cmbvendedor, *CmbStatus, *CmbCheque;
    ui::FlatTextBox *Ftxtndoc, *FtxtPEdido, *FtxtNumCheque;
    ui::MaskEdBox *MskVenci1, *MskVenci2, *MskEmi1, *MskEmi2, *MskRecebi1, *MskRecebi2;
    QLabel *Label45, *Label46, *Label47, *Label48, *Label49, *Label50;
    QRadioButton *OptVencimento, *OptRecebimento, *optCompanhias, *OptDocumento, *OptStatus, *Option1, *Option2,
        *Option3;

    QAction* botao(QToolBar* barra, int indice) const;

    // ---------------------------------------------------------- state
    // "C" showing the row in hand, "R" receiving, "A" altering, "I" the
    // difference entry that failed and waits for another "Confirmar".
    QString modo() const { return m_modo; }
    qint64 id_conta() const { return m_id_conta; }
    double total_lista() const { return m_total_lista; }
    int qtd_registros() const { return m_qtd_registros; }

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    void tlb_ButtonClick(int indice);
    void Tlb2_ButtonClick(int indice);
    void Tlb3_ButtonClick(int indice);
    void TDBGrid1_RowColChange();
    void TDBGrid1_DblClick();
    void Text1_Enter();
    // A click on a date label (LblNome, Label2, Label9, Label45 to Label50).
    void rotulo_data_Click(QLabel* rotulo);
    void cmb_cnpj_cr_LostFocus();
    void CmbCategoria_LostFocus();
    void CmbDocumento_LostFocus();
    void cvendedor_LostFocus();
    void Fcmbrazao_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carrega_conta();
    void limpa_conta();
    void limpa_filtro();
    void mostra_totais();
    void recalcula_totais();
    void volta_lista();
    void entra_edicao(const QString& modo);
    bool lista_vazia() const;
    QVariant campo_atual(const QString& nome) const;
    void comportamento(QWidget* campo, bool numerico, bool enter_avanca);
    void comportamento_data(ui::MaskEdBox* campo);
    bool le_dados(DadosReceber& d);
    void confirma();
    void cancela_conta();
    void confirma_filtro();
    void preenche_listas();

    QString m_modo = QStringLiteral("C");
    qint64 m_id_conta = 0;
    double m_valor_anterior = 0;
    double m_total_lista = 0;
    int m_qtd_registros = 0;
    core::clsTDBGrid* m_grade = nullptr;
    QHash<QObject*, QObject*> m_rotulos;   // date label -> its date box
};

} // namespace orv::finance
