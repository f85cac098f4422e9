#pragma once
// What the two card registers share (the credit cards `frm_cartao_credito`
// and the payment cards `Frm_Cad_Cartoes`): the card's name, cash account,
// days, discount and bonus-days fields in the same places, clearing and
// showing them, the cash-account list and the card registers' toolbar sets.
#include "registers/frm_cadastro_base.h"
#include "core/janela_fwd.h"

class QLineEdit;

namespace orv::registers {

class FrmCadastroCartao : public FrmCadastroBase {
    Q_OBJECT
public:
    ui::FlatTextBox* txtCartao;     // the card's name (first field)
    ui::FlatCombo* CMBCAIXA;        // the cash account
    ui::FlatTextBox* TXTNDIAS;      // days
    ui::FlatTextBox* TXTDESCONTO;   // discount
    ui::FlatFrame* asFlatFrame20;   // holds the bonus days
    QLineEdit* TXTDIAS_BONUS;       // bonus days, two decimals

protected:
    // `coluna_cartao`: the column of the card's name; the name field spans
    // `largura_nome` columns under the caption `rotulo_nome` ("LblNome").
    FrmCadastroCartao(const Config& cfg, const QString& coluna_cartao, const QString& rotulo_nome, int largura_nome);

    void limpa_campos() override;
    // Copies the row's name, cash account, days, discount and bonus days,
    // each only when neither Null nor empty; bonus days with two decimals.
    void mostra_campos(const db::Recordset& rs) override;
    QWidget* primeiro_campo() const override;
    void carrega_listas() override;
    // The list shows everything but "Gravar" and "Cancelar" ("Alterar" and
    // "Excluir" as the browse state left them); data entry only "Gravar"
    // and "Sair", and "Cancelar" too while the window waits for the next
    // new card.
    void aplica_estado(EstadoTela e) override;
    // The shared fields by their columns (the name's is `coluna_cartao`).
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    QString m_coluna_cartao;
};

} // namespace orv::registers
