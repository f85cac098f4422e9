#pragma once
// "Pedido Compra": the purchase-order window. The list of purchase lines
// with its detail panel, browsing, filter panel and free-text search; a new
// purchase typed line by line into the user's work table and confirmed; the
// alteration of a pending line and the addition of a line to a pending
// purchase; the main and entry toolbars and the menus; printing, payables
// through the installment dialog and the hand-over to the purchase invoice.
// The rows are written by the owner of COMPRA (purchases/regras/compra.h).
// Receiving and cancelling live on this window too (frmcompra_recebimento.cpp;
// rules in purchases/regras/recebimento.h).
#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include "core/janela_documentos.h"
#include "ui_frmcompra_entrada.h"
#include "core/janela_fwd.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolBar;

namespace orv::db {
class Connection;
}

namespace orv::purchases {

struct ItemCompra;
struct CabecalhoCompraLido;

// The entry panel `FrameInclusao` is the form frmcompra_entrada.ui; its
// controls are the window's own members.
class frmcompra : public core::JanelaDocumentos, public Ui::FormCompraEntrada {
    Q_OBJECT
public:
    frmcompra();
    ~frmcompra() override;

    // Positions of the main toolbar `tlb` (separators count).
    enum BotaoTlb {
        BtIncluir = 1, BtAlterar = 2, BtCancelar = 3, BtFiltro = 4, BtImprimir = 5, BtDetalhe = 6, BtReceber = 8,
        BtContas = 11, BtSalvarLayout = 13, BtCarregarLayout = 14, BtLayoutPadrao = 15, BtSelecionar = 17,
        BtFaturar = 19, BtSair = 21
    };
    // Positions of the entry toolbar `Tlb2`.
    enum BotaoTlb2 { BtProximo = 1, BtConfirmar = 8, BtExcluirItem = 10, BtVoltar = 12 };

    // ---------------------------------------------------------- controls
    QMenuBar* menu;
    QAction *mnnovo, *mnconfirmar, *mnalterar, *mnexcluir, *mnfiltar, *mnpedse, *mnimprimir, *mnnota,
        *mngerarcontas, *mnvoltar, *mnpadrao, *mnsalvar, *mncarregar;
    QMenu* menu_alterar_item;   // drop-down of "Alterar": "Alterar Item", "Incluir Item"
    QFrame* asFlatFrame9 = nullptr;
    ui::FlatTextBox* Text2;
    ui::FlatButton* asFlatCommand13;

    ui::FlatButton *asFlatCommand3, *asFlatCommand4, *asFlatCommand5, *asFlatCommand10, *asFlatCommand15,
        *asImageCommand1;

    ui::MaskEdBox *MskVenci1, *MskVenci2, *maskentrega1, *maskentrega2;
    ui::FlatTextBox *txtnota1, *txtnota2, *txtmovimento1, *txtmovimento2;
    ui::FlatCombo *cmbpedidovenda, *cmbvenda, *fcmbcompanhias, *FCmbOrigem, *fcmbproduto, *fcmbstatus;
    QLabel *Label28, *Label30, *Label29, *Label33;

    ui::FlatFrame* asFlatFrame4;                 // cancel panel
    QRadioButton *Option3, *Option4;
    ui::FlatButton *asImageCommand4, *asImageCommand5;
    ui::FlatFrame* asFlatFrame3;                 // receiving panel
    QRadioButton *Option1, *Option2;
    ui::FlatButton *asFlatCommand1, *asFlatCommand2;
    ui::FlatFrame* asFlatFrame2;                 // batch receiving panel "Receber Lote"
    ui::FlatFrame* asFlatFrame18;
    QLabel* Label34;                             // "Data Entrega"
    ui::MaskEdBox* MaskEdBox1;
    ui::FlatTextBox* Text1;
    ui::FlatButton *asFlatCommand6, *asFlatCommand7;
    ui::FlatButton* asFlatCommand8;              // "Receber" of item mode, in FrameInclusao

    // ---------------------------------------------------------- state
    QString modo_pedido() const { return m_modo_pedido; }
    QString filtro_carregado() const { return m_filtro_carregado; }
    QString menu_alterar() const { return m_menu_alterar; }
    double peso_item() const { return m_peso_item; }
    QString familia_item() const { return m_familia_item; }
    QString subfamilia_item() const { return m_subfamilia_item; }

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    void carregarmenu();
    void tlb_ButtonClick(int posicao);
    void Tlb2_ButtonClick(int posicao);
    void Tlb3_ButtonClick(int posicao);
    // The drop-down arrow of "Alterar", and its entries (1 "Alterar Item",
    // 2 "Incluir Item").
    void tlb_ButtonDropDown();
    void menu_alterar_Click(int entrada);
    void incluir_pedido();
    void asImageCommand7_Click();   // "Adicionar"
    void cmdalterar_Click();
    void asFlatCommand9_Click();
    void cmdretornar_Click();
    void asImageCommand5_Click();   // back from the cancel panel
    void asFlatCommand2_Click();    // back from the receiving panel
    // Receiving and cancelling (frmcompra_recebimento.cpp).
    void asFlatCommand1_Click();    // confirm the receiving chooser
    void asFlatCommand6_Click();    // receive the batch
    void asFlatCommand7_Click();    // back from the batch panel
    void asFlatCommand8_Click();    // receive the item
    void asImageCommand4_Click();   // confirm the cancellation
    void asFlatCommand15_Click();   // enlarge the list
    void asImageCommand1_Click();   // restore the list on the current purchase
    void asFlatCommand3_Click();    // first
    void asFlatCommand4_Click();    // previous
    void asFlatCommand5_Click();    // next
    void asFlatCommand10_Click();   // last
    void asFlatCommand13_Click();   // the purchase typed in Text2
    void Text2_Enter();
    void TDBGrid1_RowColChange();
    void icmbproduto_LostFocus();
    void icmbdescricao_LostFocus();
    void icmbcompanhias_LostFocus();
    void cmb_cnpj_compra_LostFocus();
    void itxtnota_LostFocus();
    void itxtpedido_LostFocus();
    void Command1_Click();
    void Command2_Click();
    void calc_v(double PRECO_V, double qtde_q);
    void limpar_item();
    void limpar_filtro();

private:
    void monta_entrada();
    void monta_lista();
    void monta_filtro();
    void monta_paineis();
    void monta_recebimento();
    void monta_menu();
    void comportamento(QWidget* campo, bool numerico);
    void comportamento_data(ui::MaskEdBox* campo);
    void regra_valor();
    bool lista_vazia() const;
    QVariant campo_atual(const QString& nome) const;
    void mostra_status(const QString& status);
    void mostra_compra(const QString& numero, int ordem, const QString& titulo);
    void conta_lista(const QString& sufixo);
    void recarrega_lista();
    // The list read again and put on a line of purchase `numero` when it
    // lists one (after a line save refused: the purchase the panel was on).
    void recarrega_na_compra(const QString& numero);
    void recarrega_itens();
    void mostra_total_itens();
    void adiciona_item();
    void confirma();
    void exclui_item();
    void volta();
    void volta_para_lista();
    void confirma_filtro();
    void imprime();
    void gera_contas();
    void fatura();
    void salva_linha();
    void mostra_compra_de(const std::function<std::optional<QString>(const db::Connection&)>& busca);
    void vizinha(int passo);
    bool le_item(ItemCompra& item);
    bool valida_item();
    // The header field that shows `coluna` of COMPRA; nullptr for another.
    QWidget* campo_do_cabecalho(const QString& coluna) const;

    QString m_dono_itens;   // the login name the work table is named after
    QString m_modo_pedido;
    QString m_filtro_carregado = QStringLiteral("Nao");
    QString m_menu_alterar;
    QString m_alterar_item;
    QString m_familia_item, m_subfamilia_item;
    double m_peso_item = 0;
    qint64 m_id_alterado = 0;
    // The purchase's header as "Alterar Item" or "Incluir Item" took it up;
    // the line save compares with it.
    std::unique_ptr<CabecalhoCompraLido> m_cabecalho_lido;
};

} // namespace orv::purchases
