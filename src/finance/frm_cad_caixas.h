#pragma once
// The cash accounts register `Frm_Cad_Caixas` ("Cadastro de Caixa"): the
// accounts with their balances, added and altered (a balance typed on an
// altered account is posted as an adjustment account), deleted while no
// account holds them, the chart data file `grafico.TXT`, the list's print
// request and the transfer panel `Frame1`, which moves an amount from one
// account to another.
//
// Toolbar: 1 "Incluir", 2 "Alterar", 3 "Gravar", 4 "Excluir", 5 "Cancelar",
// 6 -, 7 "Grafico", 8 "Relatório", 9 "TransferÊncia entre caixas", 10 "Sair".
#include "finance/regras/caixas.h"
#include "registers/frm_cadastro_base.h"
#include "core/janela_fwd.h"

class QFrame;
class QLineEdit;

namespace orv::finance {

class Frm_Cad_Caixas : public registers::FrmCadastroBase {
    Q_OBJECT
public:
    enum BotaoCaixa { BtGrafico = 7, BtRelatorioCaixa = 8, BtTransferencia = 9, BtSairCaixa = 10 };

    Frm_Cad_Caixas();

    ui::FlatTextBox* txtCaixa;
    ui::FlatTextBox* TxtDescricao;
    ui::FlatTextBox* txtAgencia;
    ui::FlatTextBox* txtConta;
    QLineEdit* txtSaldo;

    // The transfer panel.
    QFrame* Frame1;
    ui::FlatCombo* cmborigem;
    ui::FlatCombo* cmbdestino;
    QLineEdit* txtvalor;
    ui::FlatTextBox* txtobservacao;
    ui::FlatButton* asFlatCommand1;   // "Confirmar"
    ui::FlatButton* asFlatCommand2;   // "Sair"

    // A click on the toolbar's button at `indice`.
    void clique_barra(int indice) { tlb_ButtonClick(indice); }
    void alterar() override;
    void excluir() override;
    // Button 7: writes grafico.TXT in the program's folder from the list.
    void grafico();
    // Button 9: opens the transfer panel (right TRANSFERENCIA).
    void abre_transferencia();
    void asFlatCommand1_Click();
    void asFlatCommand2_Click();

protected:
    void limpa_campos() override;
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;
    void carrega_listas() override;
    void aplica_estado(EstadoTela e) override;
    void botao_proprio(int indice) override;
    void guarda_mostrados() override { m_mostrado = caixa_dos_campos(); }
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    void monta_transferencia();
    void fecha_transferencia();
    Caixa caixa_dos_campos() const;
    Caixa m_mostrado;
};

} // namespace orv::finance
