#pragma once
// The express counter-sale window frmbalcaoexpr ("Venda Expressa"), the
// reduced counter sale the menu opens when TIPO_BALCAO is not "Detalhado":
// the entry strip with its product look-up, line value and item discount,
// the customer remembered per sale, the company picker, the two pictures,
// and the payment panel with the kinds grouped in their own frame. What it
// shares with the detailed window is JanelaBalcao; its layout is
// frmbalcaoexpr.ui.
#include <QString>
#include "sales/janela_balcao.h"
#include "ui_frmbalcaoexpr.h"

namespace orv::sales {

class frmbalcaoexpr : public JanelaBalcao, public Ui::FormBalcaoExpr {
    Q_OBJECT
public:
    frmbalcaoexpr();
    ~frmbalcaoexpr() override;

    QString produtos_carregados = QStringLiteral("Nao");
    QString descricoes_carregadas;

    void Form_Load() override;

    // Lines.
    void icmbproduto_GotFocus();
    void icmbdescricao_GotFocus();
    void icmbdescricao_LostFocus();
    void itxtqtde_LostFocus();
    void itxtdescontoitem_LostFocus();
    void TDBGrid2_RowColChange();
    void limpa_item() override;

    // Sale number.
    void itxtpedido_LostFocus();

    // Pictures: the right button released over Picture1 (1) or Picture2 (2).
    void Picture_MouseUp(int figura, int botao);

protected:
    void procura_cliente_pela_razao() override;
    void procura_produto() override;
    void vai_ao_pagamento() override;   // "Concluir Venda": card lists, then the panel
    void foco_produto() override;
    void proximo() override;
    QString descricao_digitada() const override;
    QString vencimento_digitado() const override;
    void define_vencimento(const QString& data) override;
    void liga_linhas() override;
    void mostra_painel_pagamento() override;

private:
    bool prepara_grade();
    void carrega_figuras();
    void liga_menus();
    void liga_eventos();
    void liga_fechamento();
};

} // namespace orv::sales
