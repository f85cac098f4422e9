#pragma once
// The payment-card register `Frm_Cad_Cartoes` ("Cadastro de cartão"): each
// debit or credit card with the cash account that receives its
// receivables, days and discount (bonus days are kept but not shown). The
// toolbar narrows to "Gravar" and "Sair" while a card is typed, and to
// "Gravar", "Cancelar" and "Sair" while the window waits for the next new
// card.
#include "registers/frm_cadastro_base.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace orv::ui {
class FlatCombo;
class FlatFrame;
class FlatTextBox;
}

namespace orv::finance {

class Frm_Cad_Cartoes : public registers::FrmCadastroBase {
    Q_OBJECT
public:
    Frm_Cad_Cartoes();

    ui::FlatTextBox* txtCartao;     // the card's name (first field)
    QLabel* LblNome;                // "Cartão de Débito" / "Cartão de Crédito"
    QRadioButton* Option1;          // Débito
    QRadioButton* Option2;          // Crédito
    ui::FlatCombo* CMBCAIXA;        // the cash account
    ui::FlatTextBox* TXTNDIAS;      // days
    ui::FlatTextBox* TXTDESCONTO;   // discount
    ui::FlatFrame* asFlatFrame20;   // hidden, with the bonus days
    QLineEdit* TXTDIAS_BONUS;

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
    void cartao_duplicado();
};

} // namespace orv::finance
