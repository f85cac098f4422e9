#pragma once
// "Contas à Pagar": the open payables with the total and count of the
// marked rows, the data frame for entering, altering and paying one
// payable (with the open payable of the unpaid part) or entering a series
// of equal bills, the payment-kind chooser and the batch payment, the batch
// flag and the marks (frm_contas_pagar_baixa.cpp), cancelling, the filter frame with its sort orders,
// the search box, the supplier card through the company picker, printing
// and the grid layouts. The rows are written by the owner of `pagar`
// (finance/regras/pagar.h); the lists come from the accounts' list builder
// (finance/regras/filtro_contas.h).
#include <QHash>
#include <QString>
#include <memory>
#include "finance/janela_contas.h"
#include "ui_frm_contas_pagar.h"

class QCheckBox;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace orv::finance {

struct DadosPagar;

class Frm_Contas_Pagar : public JanelaContas, public Ui::FormContasPagar {
    Q_OBJECT
public:
    Frm_Contas_Pagar();
    ~Frm_Contas_Pagar() override;

    // The list toolbar's "Pagar" (the other buttons: JanelaContas::Botao).
    enum { BtPagar = BtBaixar };

    // ---------------------------------------------------------- controls
    QMenuBar* Menu;
    QAction *mnincluir, *mnalterar, *Filtar, *mnlote, *mnconfirmar, *mnimprimir, *mnsair;

    // The form's controls are the inherited Ui::FormContasPagar's: the data
    // frame FrameInclusao (LblNome/MskVencimento, Label40/MskRecebimento,
    // Label2/MskEmissao, CmbCaixa, Label37/CmbCARTAO, txtValor, cmb_cnpj_cp,
    // CmbCompanhia with asFlatCommand3 "+" for the supplier card, the other
    // combos and boxes, ChkCheque, ChkLote and the series frame Frame_Lote
    // with MskVencimento_L, TxtPrestacoes, TxtPeriodo, ChkDias), the
    // payment-kind chooser asFlatFrame1 (Option1 "Lote", Option2 "Simples",
    // asFlatCommand1, asFlatCommand2), the batch payment asFlatFrame2
    // (MaskEdBox1, Command1, Command2) and the marking panel asFlatFrame4
    // with its bar asFlatFrame5 (Command6, Command3). The data frame is
    // handed to the base (usa_inclusao), whose member the window names.
    using JanelaContas::FrameInclusao;

    // The filter frame's own labels and sort options (the rest: JanelaContas).
    QLabel *Label9, *Label41, *Label42, *Label43, *Label44, *Label45;
    QRadioButton *Option3, *Option4, *Option5;

    // modo(): "C" showing the row in hand, "I" entering, "A" altering, "R" paying.

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    void tlb_ButtonClick(int indice) override;
    void Tlb2_ButtonClick(int indice) override;
    void Tlb3_ButtonClick(int indice) override;
    void mnincluir_Click();
    void mnalterar_Click();
    void Filtar_Click();
    void mnlote_Click();
    void mnconfirmar_Click();
    void mnimprimir_Click();
    void mnsair_Click();
    void asFlatCommand1_Click();   // the chooser's "Confirmar"
    void asFlatCommand2_Click();   // the chooser's "Sair"
    void Command1_Click();         // the batch payment's "Confirmar"
    void Command2_Click();         // the batch payment's "Voltar"
    void Command6_Click();         // "Habilitar tudo"
    void Command3_Click();         // "Desabilitar tudo"
    void asFlatCommand3_Click();   // the supplier card
    void ChkLote_Click();
    void TDBGrid1_RowColChange() override;
    void Text1_Enter() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void limpa_dados() override;
    void carrega_dados() override;
    void entra_edicao(const QString& modo) override;
    void guarda_mostrado() override;

private:
    void monta_menu();
    void menu_edicao(bool editando);
    void inicia_alteracao();
    void sai_edicao();
    bool le_dados(DadosPagar& d, bool do_menu);
    // The data frame's values as the save writes them, with the keys `k`.
    DadosPagar dados_da_tela(const ChavesConta& k) const;
    void confirma(bool do_menu);
    void avisa_dinheiro_de_paga(const DadosPagar& d);
    bool grava_lote(const DadosPagar& d);
    void abre_filtro();
    void confirma_filtro(bool do_menu);
    void marca_todos(bool marcado);

    double m_valor_devido = 0;
    std::unique_ptr<DadosPagar> m_mostrado;   // what the form showed of the row taken up by "Alterar" or "Pagar"
};

} // namespace orv::finance
