#pragma once
// "Pedido Venda": the sales-order window, one class over three files. The
// list side lives in frmvenda.cpp and frmvenda_lista.cpp: the order lines of
// VENDA with the detail of the current line, the search box, the filter
// panel, the step from order to order, the menus and the main toolbar, the
// print of the listed lines and the hand-over of an order to its invoice
// after the check of the customer's overdue receivables. The entry side
// (frmvenda_entrada.cpp): a new order's number, its lines in the user's work
// table, its header and line lookups, the company and product pickers, the
// confirmation and the line panel of a pending order. The delivery side
// (frmvenda_entrega.cpp): the delivery choice panel (asFlatFrame3), the
// whole-order panel "Entregar Lote" (asFlatFrame2), the item delivery on the
// entry frame (asFlatCommand8), the cancel panel (asFlatFrame8) and the
// hand-over of the order's receivable and the seller's commission payable to
// the installment dialog.
// Queries come from sales/regras/venda.h.
#include <QString>
#include <QList>
#include <QPair>
#include <optional>
#include "core/janela_documentos.h"
#include "sales/regras/venda.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolBar;
class QToolButton;
class QWidget;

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
class clsTDBGrid;
}

namespace orv::sales {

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
        *itxtobservacao, *itxtunidade, *itxtqtde, *itxtpreco, *itxtvalor, *itxticms, *itxtipi, *itxtsaldo;
    QLabel *LSALDO, *lbl_desconto;
    ui::FlatCombo *cmb_cnpj_venda, *icmbcompanhias, *TXTVENDEDOR, *icmbproduto, *icmbdescricao;
    ui::FlatButton *asImageCommand7, *asImageCommand3, *asImageCommand2;   // entry: Adicionar, Voltar, Confirmar

    // ------------------------------------------------------------ list frame
    ui::FlatButton *asFlatCommand11, *asFlatCommand10, *asFlatCommand15, *asFlatCommand14;

    // ------------------------------------------------------------ work table

    // ------------------------------------------------------------ totals panel
    ui::FlatFrame* asFlatFrame5;
    ui::FlatTextBox *itxttotalmovimento, *itxtnota;

    // ------------------------------------------------------------ delivery / cancel
    ui::FlatFrame* asFlatFrame3;    // " Entregar"
    QRadioButton *Option1, *Option2;
    ui::FlatButton *asFlatCommand1, *asFlatCommand2;
    ui::FlatFrame* asFlatFrame2;    // "Entregar Lote"
    ui::MaskEdBox* MaskEdBox1;
    QLabel* Label29;                // "Data Entrega"
    ui::FlatButton *asFlatCommand6, *asFlatCommand7;   // "Confirmar", "Voltar"
    ui::FlatFrame* asFlatFrame8;    // "Cancelar"
    QRadioButton *Option8, *Option7;
    ui::FlatButton *asImageCommand4, *asImageCommand5;

    // ------------------------------------------------------------ filter panel
    ui::MaskEdBox *MskVenci1, *MskVenci2, *maskentrega1, *maskentrega2;
    QLabel *Label25, *Label24, *Label19, *Label33, *Label10;
    ui::FlatTextBox *txtnota1, *txtnota2;
    ui::FlatCombo *cmbvenda, *FCmbOrigem, *cmb_filtra_pedido_cliente, *ivendedor, *fcmbcompanhias, *fcmbproduto,
        *fcmbstatus;
    QRadioButton *Option3, *Option4, *Option10, *Option5, *Option6, *Option9, *Option11;

    // ------------------------------------------------------------ entry side's buttons
    ui::FlatButton* btnpreco = nullptr;   // objectName "btnpreço": the price tier
    ui::FlatButton* Command1 = nullptr;   // product picker
    ui::FlatButton* Command2 = nullptr;   // company picker
    // The line panel of a pending order: "Alterar", "Incluir", "Voltar".
    ui::FlatButton *cmdalterar = nullptr, *asFlatCommand9 = nullptr, *cmdretornar = nullptr;
    ui::FlatButton* asFlatCommand8 = nullptr;   // "Confirmar" of an item delivery

    // ------------------------------------------------------------ form-level state
    core::clsTDBGrid* grade_venda = nullptr;
    QString listas_filtro_carregadas = QStringLiteral("Nao");
    QString botao_menu;
    double peso_linha = 0;          // unit net weight of the current line's product
    // What the entry side keeps between its steps.
    struct EstadoEntrada {
        qint64 id_venda_item = 0;       // the list's line the line panel was opened on
        bool alterando_item = false;    // "Alterar" runs the save
        bool salvando = false;          // a line save is running
        QString familia_produto, subfamilia_produto;
        double peso_unitario = 0;
        bool confirmando = false;       // a confirmation is running
        QString ultimo_confirmado;      // the number of the last confirmed order
    };
    EstadoEntrada entrada;

    // Puts `botao` into the row of its own of the detail frame's cell
    // (`linha`, `coluna`): at `posicao` in the row, or at its end.
    void poe_na_celula(int linha, int coluna, QWidget* botao, int posicao = -1);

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
    void limpar_item();
    void carrgar_total_aux();       // the order's total and commission from the work table
    // Leave-field steps, also run by the pickers after they write a code.
    void icmbproduto_LostFocus();
    void icmbcompanhias_LostFocus();
    // The entry field a refused check names (FalhaPedido::campo); nullptr
    // for a name it does not know.
    QWidget* campo_entrada(const QString& nome) const;

    // ------------------------------------------------------------ delivery side
    // An entry of the "Contas" drop-down: 1 the receivable of the current
    // order line, 2 the seller's commission payable (with a seller only).
    void contas_pedido(int item);
    // The receivable, or the seller's commission payable, of the current
    // order line into the installment dialog, shown modally; nothing without
    // a current line.
    void gerar_recebimento();
    void gerar_pagamento();

private:
    void monta_menus();
    void monta_barras();
    void monta_detalhe();
    void monta_lista();
    void monta_paineis();
    void monta_filtro();
    void dispoe_regioes();
    void monta_entrada();   // the entry side's buttons and field handlers
    void monta_entrega();   // the delivery side's panels
    void recarrega_pedido(const QString& venda);
    void mostra_estado(bool manter_outros);
    void passo_pedido(int passo);
    void novo_pedido();
    void abre_cancelamento();
    void abre_filtro();
    void imprime_lista();
    void abre_entrega();
    void fatura();
    void seleciona_pedido();
    void sair();
    void confirma_filtro();
    void preenche_listas_carga();
    void conta(const QString& sufixo);
    void liga_campo_filtro(QWidget* campo, int tipo);
};

} // namespace orv::sales
