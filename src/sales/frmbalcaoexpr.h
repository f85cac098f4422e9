#pragma once
// The express counter-sale window frmbalcaoexpr ("Venda Expressa"), the
// reduced counter sale the menu opens when TIPO_BALCAO is not "Detalhado":
// the user's three parallel sales, the entry strip with its product look-up,
// line value and item discount, the customer panel with the customer
// remembered per sale, the company picker, the toolbar by position, the
// menus and function keys, the two pictures, and the payment panel: kind,
// discount and change, installments, the closing through the counter-sale
// closing rules, "Voltar", the receipt and "Ferchar Orçamento".
#include <QString>
#include <memory>
#include "fiscal/venda_cupom.h"
#include "platform/ui/form.h"

class QAction;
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
class MaskEdBox;
}
namespace orv::core {
class TDBGrid;
}

namespace orv::sales {

class BalcaoNotaPainel;
struct ClienteBalcao;
struct PainelClienteBalcao;
struct EntradaBalcao;
struct MarcasBalcao;
struct VendaBalcao;
enum class FormaBalcao;

class frmbalcaoexpr : public ui::Form, public fiscal::VendaCupom {
    Q_OBJECT
public:
    frmbalcaoexpr();
    ~frmbalcaoexpr() override;

    // Toolbar positions (4, 8, 12 and 14 are separators).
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
    QString produtos_carregados = QStringLiteral("Nao");
    QString descricoes_carregadas, codigos_carregados, razoes_carregadas, vendedores_carregados;
    double preco_base = 0;   // the tier's price of the current product, base of the item discount
    double peso_item = 0;    // net weight of the current product

    // Toolbar and menus.
    QToolBar* Tlb2;
    QLabel *lcaixa, *lfiltro2;
    QMenuBar* barra_menu;
    QMenu *mnmenu, *mnprocurar, *layout;
    QAction *mndinheiro, *mncheque, *mnboleto, *mncartaodebito, *mncartaocredito, *mnoutros, *mnnovo,
        *mnconfirmar, *mnconcluir, *mnexcluir, *mnimprimir, *mncx1, *mncx2, *mncx3, *mnvoltar, *mnorcamento,
        *mnprosd, *mncliente, *mnpadrao, *mnsalvar, *mncarregar;

    // Customer panel.
    ui::FlatFrame* asFlatFrame6;
    ui::FlatCombo *icmbcompanhias, *icmbrazao;
    ui::FlatTextBox *TxtEndereco, *CmbBairro, *CmbCidade, *txtestadoprincipal, *TxtCEP, *asFlatTextBox7,
        *asFlatTextBox6, *TxtFone1, *TxtFAX, *TxtEmail;
    QLabel *Label18, *Label20;
    ui::FlatButton* asFlatCommand4;   // company details

    // Entry strip.
    ui::FlatCombo* icmbproduto;
    ui::FlatTextBox *icmbdescricao, *itxtqtde, *itxtpreco, *itxtdescontoitem, *itxtunidade, *itxtipi, *itxticms,
        *itxtvalor, *itxtsaldo, *itxtobservacao, *itxtpedido, *itxttotalmovimento;
    ui::FlatCombo* cmbvendedor;
    QPushButton* Btipo;
    ui::FlatButton *asFlatCommand1, *asImageCommand2, *asImageCommand1, *asImageCommand3;
    QLabel* Text4;

    // Lines and pictures.
    core::TDBGrid* TDBGrid2;
    db::RecordsetModel* Adodc1;
    QLabel *Picture1, *Picture2;

    // Payment area.
    ui::FlatFrame *asFlatFrame2, *asFlatFrame9, *asFlatFrame1;
    ui::MaskEdBox* TXTDATAA;
    QRadioButton *optdinheiro, *optcheque, *optboleto, *optcartao, *Option1, *optoutros;
    QLabel *Ldocumento, *Label27, *Label31;
    ui::FlatTextBox* txtncheque;
    ui::FlatCombo *cmbcartao, *cmb_cartao_credito;
    ui::FlatTextBox *itxtdesconto, *txtdescontoreal, *txtpago;
    QLabel *txtsubtotal, *txttotal, *txttroco;
    ui::FlatButton *asFlatCommand6, *asFlatCommand8, *asFlatCommand5, *asFlatCommand7;
    ui::FlatFrame* Frame8;            // invoice panel
    ui::FlatButton* asFlatCommand3;   // closes the invoice panel
    BalcaoNotaPainel* painel_nota = nullptr;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

    // The toolbar's action, chosen by the button's position alone.
    void Tlb2_ButtonClick(int posicao);
    // The current sale's work table (quoted).
    QString tabela_atual() const;

    // Lines.
    void limpa_item();
    void calc_total();
    void calc_v(double preco, double qtde);
    void icmbproduto_GotFocus();
    void icmbproduto_LostFocus();   // the product look-up
    void icmbdescricao_GotFocus();
    void icmbdescricao_LostFocus();
    void itxtqtde_LostFocus();
    void itxtpreco_LostFocus();
    void itxtdescontoitem_LostFocus();
    void Btipo_Click();
    void asFlatCommand1_Click();    // product picker
    void asImageCommand2_Click();   // add the line
    void TDBGrid2_RowColChange();

    // Customer.
    void icmbcompanhias_GotFocus();
    void icmbcompanhias_LostFocus();
    void icmbcompanhias_Click();
    void icmbrazao_GotFocus();
    void icmbrazao_LostFocus();
    void asFlatCommand4_Click();    // company details through the company picker

    // Payment kind, discount and change.
    void opcao_pagamento(QRadioButton* opcao);   // the click of one of the six options
    void menu_pagamento(QRadioButton* opcao);    // F1..F6: the click, then the selection
    void txtdescontoreal_LostFocus();
    void itxtdesconto_LostFocus();
    void txtpago_Change();

    // Pictures: the right button released over Picture1 (1) or Picture2 (2).
    void Picture_MouseUp(int figura, int botao);

    // Payment panel and closing.
    // "Sem": the next closing prints no fiscal coupon ("Ferchar Orçamento").
    QString modo_cupom;
    // The sale the installment dialog posted, the sale whose coupon was
    // printed, a closing under way.
    MarcasBalcao& marcas() { return *marcas_; }
    void asImageCommand1_Click();    // "Concluir Venda": card lists, then the panel
    void asFlatCommand5_Click();     // installments
    void asFlatCommand6_Click();     // closes and posts the sale
    void asFlatCommand7_Click();     // "Voltar"
    void asFlatCommand8_Click();     // the receipt
    void mnorcamento_Click();        // "Ferchar Orçamento": receipt, then closing without coupon
    void itxtpedido_LostFocus();
    FormaBalcao forma_selecionada() const;

    // fiscal::VendaCupom
    std::vector<fiscal::LinhaCupom> linhas_cupom() override;
    QString desconto_cupom() const override;
    QString subtotal_cupom() const override;
    QString pago_cupom() const override;
    bool pago_em_dinheiro() const override;

private:
    void liga_fechamento();
    std::unique_ptr<MarcasBalcao> marcas_;
    void proximo();
    void confirmar();
    void excluir_item();
    void troca_caixa(int caixa);
    void imprimir();
    void sair();
    void refresca();
    void liga_grade();
    bool prepara_grade();
    void carrega_figuras();
    void monta_menus();
    void liga_eventos();
    QString& cliente_atual();
    void codigo_cliente(const QString& codigo);
    void foco_produto();
    std::unique_ptr<PainelClienteBalcao> painel_cliente;
};

} // namespace orv::sales
