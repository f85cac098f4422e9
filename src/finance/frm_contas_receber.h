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
#include <memory>
#include "finance/janela_contas.h"

class QCheckBox;
class QLineEdit;

namespace orv::finance {

struct DadosReceber;

class Frm_Contas_Receber : public JanelaContas {
    Q_OBJECT
public:
    Frm_Contas_Receber();
    ~Frm_Contas_Receber() override;

    // The list toolbar's "Receber" (the other buttons: JanelaContas::Botao).
    enum { BtReceber = BtBaixar };

    // ---------------------------------------------------------- controls

    ui::MaskEdBox *MskVencimento, *MskRecebimento, *MskEmissao;
    ui::FlatCombo *cmb_cnpj_cr, *cmbcompanhia, *cmborigem, *CMBCAIXA, *CmbCategoria, *CmbSubCategoria, *CmbDocumento,
        *cmbcartao, *cvendedor;
    QLineEdit *txtValor, *txtvalororiginal, *TXTCOMISSAO, *Bcomissao;
    ui::FlatTextBox *txtNDoc, *TxtPedido, *TxtNumCheque, *TxtStatus, *TxtObs;
    QCheckBox* ChkCheque;
    QLabel *LblNome, *Label2, *Label9, *Label33;

    // The filter frame's own seller box, labels and sort options (the rest:
    // JanelaContas).
    ui::FlatCombo* cmbvendedor;
    QLabel *Label45, *Label46, *Label47, *Label48, *Label49, *Label50;
    QRadioButton *Option1, *Option2, *Option3;

    // modo(): "C" showing the row in hand, "R" receiving, "A" altering, "I"
    // the difference entry that failed and waits for another "Confirmar".

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    void tlb_ButtonClick(int indice) override;
    void Tlb2_ButtonClick(int indice) override;
    void Tlb3_ButtonClick(int indice) override;
    void TDBGrid1_RowColChange() override;
    void Text1_Enter() override;
    void cvendedor_LostFocus();

protected:
    void preenche_listas() override;
    void limpa_dados() override;
    void carrega_dados() override;
    void guarda_mostrado() override;
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    void limpa_filtro();
    void volta_lista();
    bool le_dados(DadosReceber& d);
    // The data frame's values as the save writes them, with the keys `k`.
    DadosReceber dados_da_tela(const ChavesConta& k) const;
    void confirma();
    void confirma_filtro();

    double m_valor_anterior = 0;
    std::unique_ptr<DadosReceber> m_mostrado;   // what the form showed of the row taken up by "Alterar" or "Receber"
};

} // namespace orv::finance
