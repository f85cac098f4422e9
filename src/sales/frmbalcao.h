#pragma once
// The detailed counter-sale window frmbalcao ("Venda Balcão"): the user's
// three parallel sales, the entry line, the customer panel, the sale's
// totals, and the payment panel and invoice frame that its closing fills.
#include <QString>
#include <memory>
#include "fiscal/venda_cupom.h"
#include "platform/ui/form.h"
#include "sales/balcao_janela.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatFrame;
class FlatTextBox;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

namespace orv::sales {

class BalcaoNotaPainel;
struct EntradaBalcao;
struct MarcasBalcao;
struct VendaBalcao;
enum class FormaBalcao;

class frmbalcao : public ui::Form, public fiscal::VendaCupom {
    Q_OBJECT
public:
    frmbalcao();
    ~frmbalcao() override;

    enum Botao {
        BtProximo = 1, BtConfirmar = 2, BtExcluirItem = 3, BtSalvarLayout = 5, BtCarregarLayout = 6,
        BtLayoutPadrao = 7, BtCaixa1 = 9, BtCaixa2 = 10, BtCaixa3 = 11, BtImprimir = 13, BtSair = 15
    };

    // Window state.
    QString caixa_atual;
    QString cliente_caixa1, cliente_caixa2, cliente_caixa3;
    QString abertura_atual, origem_padrao, categoria_padrao, subcategoria_padrao, caixa_padrao;
    QString usa_impressora_fiscal = QStringLiteral("NAO");
    QString frase_cupom;
    QString lista_clientes_carregada, razoes_carregadas, vendedores_carregados;
    double peso_item = 0;
    double preco_tabela = 0;

    QToolBar* Tlb2;          // fifteen positions, see Botao
    QLabel *lfiltro2, *lcaixa, *Text4;
    core::TDBGrid* TDBGrid2;
    db::RecordsetModel* Adodc1;

    // Customer panel.
    ui::FlatFrame *asFlatFrame15, *asFlatFrame6;
    ui::FlatCombo *icmbcompanhias, *icmbrazao;
    ui::FlatTextBox *TxtEndereco, *CmbBairro, *CmbCidade, *txtestadoprincipal, *TxtCEP, *asFlatTextBox7,
        *asFlatTextBox6, *TxtFone1, *TxtFAX, *TxtEmail;
    QLabel *Label18, *Label20;
    ui::FlatButton* asFlatCommand4;   // "Mais Informações"
    PainelClienteBalcao painel_cliente{};

    // Entry line.
    ui::FlatCombo *icmbproduto, *icmbdescricao, *cmbvendedor;
    ui::FlatTextBox *itxtqtde, *itxtpreco, *itxtvalor, *itxtunidade, *itxtsaldo, *itxtpedido, *itxtobservacao,
        *itxticms, *itxtipi, *itxttotalmovimento, *itxtdescontoitem;
    QPushButton* Btipo;
    QCheckBox* Check1;                // "Pesquisa por descrição"
    ui::FlatButton *asImageCommand2, *asFlatCommand1, *asImageCommand1, *asImageCommand3, *asFlatCommand3;
    QLabel* Picture2;

    // Discount frame and payment panel.
    ui::FlatFrame* asFlatFrame1;
    ui::FlatTextBox *itxtdesconto, *txtdescontoreal;
    ui::FlatFrame* asFlatFrame2;
    ui::FlatTextBox *TXTDATAA, *txtpago, *txtncheque;
    QLabel *txtsubtotal, *txttotal, *txttroco;
    QRadioButton *optdinheiro, *optcheque, *optboleto, *optcartao, *Option1, *optoutros;
    QLabel *Ldocumento, *Label27, *Label31;
    ui::FlatCombo *cmbcartao, *cmb_cartao_credito;   // debit card, credit card
    // "Gerar Prestações", "Confirmar", "Voltar", "Imprimir".
    ui::FlatButton *asFlatCommand5, *asFlatCommand6, *asFlatCommand7, *asFlatCommand8;
    ui::FlatFrame* Frame8;            // invoice panel
    BalcaoNotaPainel* painel_nota = nullptr;

    // Menus: "Menu", "Procurar", "Layout".
    QMenuBar* menu;
    QMenu *mnmenu, *mnprocurar, *mnlayout;
    QAction *mndinheiro, *mncheque, *mnboleto, *mncartaodebito, *mncartaocredito, *mnoutros, *mnnovo, *mnconfirmar,
        *mnconcluir, *mnexcluir, *mnimprimir, *mncx1, *mncx2, *mncx3, *mnvoltar, *mnorcamento, *mnprosd, *mncliente,
        *mnpadrao, *mnsalvar, *mncarregar;

    // "Sem": the next Confirm prints no fiscal coupon ("Ferchar Orçamento").
    QString imprime_cupom;
    // The sale the installment dialog posted, the sale whose coupon was
    // printed, a Confirm under way.
    MarcasBalcao& marcas() { return *marcas_; }

    // Payment panel and closing.
    void asImageCommand1_Click();    // "Finalizar Venda"
    void asFlatCommand6_Click();     // Confirm: closes and posts the sale
    void asFlatCommand7_Click();     // "Voltar"
    void asFlatCommand5_Click();     // "Gerar Prestações"
    void asFlatCommand8_Click();     // the receipt
    void mnorcamento_Click();        // "Ferchar Orçamento"
    // The payment-kind menu items (F1 to F6): select the kind and, with the
    // panel shown, confirm (the card kinds once their card is chosen).
    void escolhe_forma(FormaBalcao f);
    void mostra_campos_forma();      // the option clicks
    FormaBalcao forma_selecionada() const;
    void txtdescontoreal_LostFocus();
    void itxtdesconto_LostFocus();
    void txtpago_Change();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // Toolbar, by position.
    void Tlb2_ButtonClick(int posicao);
    void limpa_item_balcao();
    void calc_total();
    void calc_v(double PRECO_V, double qtde_q);
    // The active sale's work table.
    QString tabela_atual() const;

    // Customer entry.
    void icmbcompanhias_GotFocus();
    void icmbcompanhias_Click();
    void icmbcompanhias_LostFocus();
    void icmbrazao_GotFocus();
    void icmbrazao_LostFocus();
    // Right button released over the picture box: choose the picture.
    void Picture2_RightClick();
    void asFlatCommand4_Click();

    // Product and line entry.
    void icmbproduto_LostFocus();
    void icmbdescricao_LostFocus();
    void itxtqtde_LostFocus();
    void itxtpreco_LostFocus();
    void Btipo_Click();
    void asFlatCommand1_Click();
    void TDBGrid2_RowColChange();
    void cmbvendedor_GotFocus();

    // fiscal::VendaCupom
    std::vector<fiscal::LinhaCupom> linhas_cupom() override;
    QString desconto_cupom() const override;
    QString subtotal_cupom() const override;
    QString pago_cupom() const override;
    bool pago_em_dinheiro() const override;

private:
    void monta_pagamento(QWidget* pai);
    void monta_menus();
    std::unique_ptr<MarcasBalcao> marcas_;
    void proximo();
    void confirmar();
    void excluir_item();
    void troca_caixa(int caixa);
    void layout(int posicao);
    void imprimir();
    void sair();
    void mostra_cliente(const QString& codigo);
    void grava_cliente_caixa(const QString& codigo);
    void foco_produto();
    void refresca();
    void carrega_figura();
    bool prepara_grade();
    // The grid object (heading sort and column menu), made by the load.
    core::clsTDBGrid* grade_balcao = nullptr;
};

} // namespace orv::sales
