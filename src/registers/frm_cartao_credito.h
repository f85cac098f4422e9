#pragma once
// The credit-card register `frm_cartao_credito` ("Cadastro de cartão de
// crédito"), shown modally: each card with its cash account (by name), days,
// discount and bonus days, and the audit stamp of its last save. The toolbar
// narrows to "Gravar" and "Sair" while a card is typed, and to "Gravar",
// "Cancelar" and "Sair" while the window waits for the next new card.
#include "registers/frm_cadastro_base.h"

class QLineEdit;

namespace orv::ui {
class FlatCombo;
class FlatFrame;
class FlatTextBox;
}

namespace orv::registers {

class frm_cartao_credito : public FrmCadastroBase {
    Q_OBJECT
public:
    frm_cartao_credito();

    ui::FlatTextBox* txtCartao;     // the card's name (first field)
    ui::FlatCombo* CMBCAIXA;        // the cash account
    ui::FlatTextBox* TXTNDIAS;      // days
    ui::FlatTextBox* TXTDESCONTO;   // discount
    ui::FlatFrame* asFlatFrame20;
    QLineEdit* TXTDIAS_BONUS;       // bonus days, two decimals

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

private:
    void TXTDIAS_BONUS_LostFocus();
};

} // namespace orv::registers
