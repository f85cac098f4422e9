#pragma once
// The payment-card register `Frm_Cad_Cartoes` ("Cadastro de cartão"): each
// debit or credit card with the cash account that receives its
// receivables, days and discount (bonus days are kept but not shown). The
// toolbar narrows to "Gravar" and "Sair" while a card is typed, and to
// "Gravar", "Cancelar" and "Sair" while the window waits for the next new
// card.
#include "finance/regras/cartoes.h"
#include "registers/frm_cad_cartoes_base.h"

class QLabel;
class QRadioButton;

namespace orv::finance {

// The card's name, cash account, days, discount and the hidden bonus days
// are the card registers' shared fields (registers/frm_cad_cartoes_base.h).
class Frm_Cad_Cartoes : public registers::FrmCadastroCartao {
    Q_OBJECT
public:
    Frm_Cad_Cartoes();

    QLabel* LblNome;                // "Cartão de Débito" / "Cartão de Crédito"
    QRadioButton* Option1;          // Débito
    QRadioButton* Option2;          // Crédito

protected:
    // The kind first ("Débito" exactly, otherwise "Crédito"), then the
    // shared fields.
    void mostra_campos(const db::Recordset& rs) override;
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;

    void guarda_mostrados() override;
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    void cartao_duplicado();
    Cartao m_mostrado;
};

} // namespace orv::finance
