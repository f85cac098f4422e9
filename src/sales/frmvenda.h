#pragma once
// "Pedido Venda": the sales-order window, one class over three files. The
// list side lives in frmvenda.cpp and frmvenda_lista.cpp: the order lines of
// VENDA with the detail of the current line, the search box, the filter
// panel, the step from order to order, the menus and the main toolbar, the
// print of the listed lines and the hand-over of an order to its invoice
// after the check of the customer's overdue receivables. The entry side
// (frmvenda_entrada.cpp): a new order's number, its lines in the user's work
// table, its header and line lookups, the company and product pickers, the
// confirmation and the line panel of a pending order. The window holds two
// parts with their own controls and state: the entry line
// (PainelLinhaVenda, venda_linha_painel.h) and the delivery panel
// (PainelEntregaVenda, venda_entrega_painel.h: the delivery choice, the
// whole-order delivery, the item delivery and the cancel panel). The list
// side also hands the order's receivable and the seller's commission payable
// over to the installment dialog.
// Queries come from sales/regras/venda.h.
#include <QString>
#include <memory>
#include <optional>
#include "core/janela_documentos.h"
#include "sales/regras/venda.h"
#include "core/janela_fwd.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace orv::sales {

class PainelEntregaVenda;
class PainelLinhaVenda;
struct CabecalhoLido;

class frmvenda : public core::JanelaDocumentos {
    Q_OBJECT
public:
    frmvenda();
    ~frmvenda() override;

    // Main toolbar positions (separators count).
    enum Botao {
        BtIncluir = 1, BtAlterar = 2, BtCancelar = 3, BtFiltro = 4, BtImprimir = 5, BtDetalhe = 6,
        BtEntregar = 8, BtFaturar = 10, BtContas = 12, BtSalvarLayout = 14, BtCarregarLayout = 15,
        BtLayoutPadrao = 16, BtSelecionarPedido = 24, BtSair = 26
    };
    // Entry toolbar positions used by the menus.
    enum BotaoEntrada { Bt2Proximo = 1, Bt2Confirmar = 8, Bt2ExcluirItem = 10, Bt2Voltar = 12 };
    // Filter toolbar positions.
    enum BotaoFiltro { Bt3Confirmar = 1, Bt3LimparFiltro = 2, Bt3Cancelar = 3 };
    enum class Modo { Lista, Entrada, Filtro, Nenhum };

    // ------------------------------------------------------------ menus
    QMenuBar* menu;
    QMenu *mnmenu, *layout;
    QAction *mnnovo, *mnconfirmar, *mnalterar, *mnexcluir, *mnpedisele, *mnfiltar, *mnimprimir, *mnnota,
        *mngerarcontas, *mnser, *mnvoltar;
    QAction *mnpadrao, *mnsalvar, *mncarregar;

    // ------------------------------------------------------------ toolbars
    QMenu *menu_alterar, *menu_contas;   // drop-downs of positions 2 and 12
    QWidget* faixa_busca = nullptr;   // under tlb: the search box Text1 and the count Lfiltro
    ui::FlatTextBox* Text1;         // search box

    // ------------------------------------------------------------ detail frame
    QLabel* lmovimento;
    ui::MaskEdBox *Mskdata, *txtentrega;
    QLabel *Label26, *Label27;      // "Data", "Entrega": calendar captions
    ui::FlatTextBox *itxtpedido, *txt_pedido_cliente, *txt_desconto, *TXTCOMISSAO, *txt_valor_comissao,
        *itxtobservacao;
    QLabel* lbl_desconto;
    ui::FlatCombo *cmb_cnpj_venda, *icmbcompanhias, *TXTVENDEDOR;
    ui::FlatButton* Command2 = nullptr;   // company picker

    // ------------------------------------------------------------ list frame
    ui::FlatButton *asFlatCommand11, *asFlatCommand10, *asFlatCommand15, *asFlatCommand14;

    // ------------------------------------------------------------ totals panel
    ui::FlatFrame* asFlatFrame5;
    ui::FlatTextBox *itxttotalmovimento, *itxtnota;

    // ------------------------------------------------------------ filter panel
    ui::MaskEdBox *MskVenci1, *MskVenci2, *maskentrega1, *maskentrega2;
    QLabel *Label25, *Label24, *Label19, *Label33, *Label10;
    ui::FlatTextBox *txtnota1, *txtnota2;
    ui::FlatCombo *cmbvenda, *FCmbOrigem, *cmb_filtra_pedido_cliente, *ivendedor, *fcmbcompanhias, *fcmbproduto,
        *fcmbstatus;
    QRadioButton *Option3, *Option4, *Option10, *Option5, *Option6, *Option9, *Option11;

    // ------------------------------------------------------------ form-level state
    core::clsTDBGrid* grade_venda = nullptr;
    QString listas_filtro_carregadas = QStringLiteral("Nao");
    QString botao_menu;

    // ------------------------------------------------------------ parts
    // The entry line and the delivery panel, read through their own steps.
    const PainelLinhaVenda& entrada() const { return *entrada_; }
    const PainelEntregaVenda& entrega() const { return *entrega_; }

    QAction* botao(int posicao) const;          // a tlb position
    QAction* botao_entrada(int posicao) const;  // a Tlb2 position
    Modo modo() const;
    // The list's query as it stands (the grid's sorts included).
    ConsultaVenda consulta_lista() const;

    void Form_Load() override;
    void Form_Activate() override;
    void carregarmenu();
    void tlb_ButtonClick(int posicao);
    void tlb_ButtonDropDown(int posicao);
    void tlb_ButtonMenuClick(int item);
    void Tlb2_ButtonClick(int posicao);
    void Tlb3_ButtonClick(int posicao);
    void TDBGrid1_RowColChange();
    void Text1_KeyPress(int& KeyAscii);
    void asFlatCommand10_Click();   // next order
    void asFlatCommand11_Click();   // previous order
    void asFlatCommand14_Click();   // Detalhar
    void asFlatCommand15_Click();   // Maximizar Tela
    void limpar_vencimento();
    // The order detail shown or hidden for the state of the list and the
    // filter panel (the large list and the filter panel take its place).
    void arruma_paineis();
    // Menu item to toolbar command.
    void menu_Click(QAction* item);

    // Sets the list's query and re-queries (throws db::Error; the list keeps
    // its query then).
    void define_lista(const ConsultaVenda& q);
    // Every line of the list's query (the list reads them a page at a time).
    int linhas_lista() const;

    // The toolbar and position a menu item runs in mode `m` (bar 1 tlb, 2
    // Tlb2, 3 Tlb3; bar 0 opens the "Contas" drop-down); nullopt: nothing.
    struct Comando {
        int barra = 0;
        int posicao = 0;
        bool operator==(const Comando&) const = default;
    };
    static std::optional<Comando> comando_do_menu(const QString& item, Modo m);

    // ------------------------------------------------------------ entry side
    // New order: entry mode, work table emptied, next number reserved, then
    // carregarmenu.
    void incluir_pedido();
    // "Alterar Item" (1) or "Incluir Item" (2) of the "Alterar" drop-down:
    // the line panel on the list's current line.
    void menu_alterar_Click(int item);
    void carrgar_total_aux();       // the order's total and commission from the work table
    // Leave-field steps, also run by the pickers after they write a code.
    void icmbproduto_LostFocus();
    void icmbcompanhias_LostFocus();
    // The header and line fields an item delivery locks (the order, the
    // customer, the product, the remark, the amounts and the invoice),
    // locked or released.
    void habilita_campos_entrega(bool habilitados);
    // Focus to the entry field a refused check names (FalhaPedido::campo)
    // when it is shown and enabled; nothing for a name it does not know.
    void foca_campo(const QString& nome);
    // The order's header as the line panel took it up ("Alterar Item",
    // "Incluir Item"): the list's line `linha` and the header fields as shown
    // now. The line save compares with it and takes a conflict's stored
    // values into it; null before a take-up, and after one that failed (no
    // earlier order's take-up stays in its place).
    void toma_cabecalho(const db::Recordset& linha);
    void esquece_cabecalho();
    CabecalhoLido* cabecalho_lido() { return cabecalho_lido_.get(); }
    // The header field that shows `coluna` of VENDA; nullptr for another.
    QWidget* campo_do_cabecalho(const QString& coluna) const;

    // ------------------------------------------------------------ accounts
    // An entry of the "Contas" drop-down: 1 the receivable of the current
    // order line, 2 the seller's commission payable (with a seller only).
    void contas_pedido(int item);
    // The receivable, or the seller's commission payable, of the current
    // order line into the installment dialog, shown modally; nothing without
    // a current line.
    void gerar_recebimento();
    void gerar_pagamento();

private:
    std::unique_ptr<PainelLinhaVenda> entrada_;
    std::unique_ptr<PainelEntregaVenda> entrega_;
    std::unique_ptr<CabecalhoLido> cabecalho_lido_;
    bool confirmando_ = false;       // a confirmation is running
    QString ultimo_confirmado_;      // the number of the last confirmed order
    void confirma_pedido_digitado();
    void monta_menus();
    void monta_barras();
    void monta_detalhe();
    void monta_lista();
    void monta_paineis();
    void monta_filtro();
    void dispoe_regioes();
    void monta_entrada();   // the entry side's buttons and field handlers
    void recarrega_pedido(const QString& venda);
    void mostra_estado(bool manter_outros);
    void passo_pedido(int passo);
    void novo_pedido();
    void abre_cancelamento();
    void abre_filtro();
    void imprime_lista();
    void abre_entrega();
    // The order's header of the entry frame for the item delivery of list
    // line `rs`: its date, the caption, the ordered quantity as the total
    // and the delivery date (today when the line has none).
    void abre_entrega_item(const db::Recordset& rs);
    void fatura();
    void seleciona_pedido();
    void sair();
    void confirma_filtro();
    void preenche_listas_carga();
    void conta(const QString& sufixo);
    void liga_campo_filtro(QWidget* campo, int tipo);
};

} // namespace orv::sales
