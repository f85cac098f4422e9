#pragma once
// The detailed counter-sale window frmbalcao ("Venda Balcão"): the user's
// three parallel sales, the entry line, the customer panel, the sale's
// totals, and the payment panel and invoice frame that its closing fills.
// What it shares with the express window is JanelaBalcao; its layout is
// frmbalcao.ui.
#include <QString>
#include "sales/janela_balcao.h"
#include "ui_frmbalcao.h"
#include "core/janela_fwd.h"

namespace orv::sales {

class frmbalcao : public JanelaBalcao, public Ui::FormBalcao {
    Q_OBJECT
public:
    frmbalcao();
    ~frmbalcao() override;

    // "Sem": the next Confirm prints no fiscal coupon ("Ferchar Orçamento").
    QString& imprime_cupom = modo_cupom;

    void Form_Load() override;

    void limpa_item_balcao();

    // Customer entry.
    // Right button released over the picture box: choose the picture.
    void Picture2_RightClick();

    // Product and line entry.
    void icmbdescricao_LostFocus();
    void itxtqtde_LostFocus();
    void TDBGrid2_RowColChange();
    void cmbvendedor_GotFocus();

protected:
    void procura_cliente_pela_razao() override;
    void procura_produto() override;
    void vai_ao_pagamento() override;   // "Finalizar Venda"
    void foco_produto() override;
    void proximo() override;
    void limpa_item() override { limpa_item_balcao(); }
    QString descricao_digitada() const override;
    QString vencimento_digitado() const override;
    void define_vencimento(const QString& data) override;
    void liga_linhas() override;
    void mostra_painel_pagamento() override;

private:
    void liga_menus();
    void liga_eventos();
    void liga_pagamento();
    void carrega_figura();
    bool prepara_grade();
    // The grid object (heading sort and column menu), made by the load.
    core::clsTDBGrid* grade_balcao = nullptr;
};

} // namespace orv::sales
