#pragma once
// The credit-card register `frm_cartao_credito` ("Cadastro de cartão de
// crédito"), shown modally: each card with its cash account (by name), days,
// discount and bonus days, and the audit stamp of its last save. The toolbar
// narrows to "Gravar" and "Sair" while a card is typed, and to "Gravar",
// "Cancelar" and "Sair" while the window waits for the next new card.
#include "registers/frm_cad_cartoes_base.h"
#include "registers/regras/cartoes_credito.h"

namespace orv::registers {

class frm_cartao_credito : public FrmCadastroCartao {
    Q_OBJECT
public:
    frm_cartao_credito();

protected:
    bool confere_campos() override;
    std::optional<qint64> grava_novo() override;
    bool grava_alteracao(qint64 id) override;
    void exclui_registro(qint64 id) override;

    void guarda_mostrados() override;

private:
    void TXTDIAS_BONUS_LostFocus();
    CartaoCredito m_mostrado;
};

} // namespace orv::registers
