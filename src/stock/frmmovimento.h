#pragma once
// The stock-movement window FRMMOVIMENTO: the list of every movement line
// (toolbar `tlb`), the entry of a new movement line by line in the user's
// work table (toolbar `Tlb2`), the alteration and cancellation of a
// recorded line, the list filter (toolbar `Tlb3`) and the margin panel.
// The postings are stock/regras/lancamento_movimento; the window only reads
// its fields into their structs and shows the messages. The list filter is
// frmmovimento_filtro.cpp.
#include <QString>
#include <array>
#include <optional>
#include "core/janela_documentos.h"
#include "stock/regras/lancamento_movimento.h"
#include "stock/regras/margem.h"
#include "stock/regras/movimento.h"
#include "ui_frmmovimento_nota.h"

class QAction;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class QToolBar;

namespace orv::db {
class RecordsetModel;
}
namespace orv::notas {
struct CamposPainelNota;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatTextBox;
class MaskEdBox;
}

namespace orv::stock {

class FRMMOVIMENTO : public core::JanelaDocumentos, public Ui::FormMovimentoNota {
    Q_OBJECT
public:
    FRMMOVIMENTO();
    ~FRMMOVIMENTO() override;

    // The window's menu.
    QMenuBar* barra_menu;
    QMenu* mnmenu;
    QAction *mnnovo, *mnconfirmar, *mnalterar, *mnexcluir, *mnfiltar, *mnimprimir, *mnnota, *mngerarcontas,
        *mnmargem, *mnvoltar, *mnpadrao, *mnsalvar, *mncarregar;

    // The entry panel.
    ui::FlatTextBox* itxtmovimento;
    ui::MaskEdBox* Mskdata;
    ui::FlatCombo* icmbcompanhias;
    ui::FlatCombo* iCmbOrigem;
    ui::FlatCombo* icmbproduto;
    ui::FlatTextBox* icmbdescricao;
    ui::FlatTextBox* itxtunidade;
    ui::FlatTextBox* itxtobservacao;   // itxtobservação
    ui::FlatTextBox* itxtnota;
    ui::FlatTextBox *itxtqtde, *itxtpreco, *itxtvalor, *itxtipi, *itxticms, *itxtsaldo, *itxttotalmovimento;
    ui::FlatCombo* TXTVENDEDOR;
    ui::FlatCombo* txtcondicao;
    QLabel* lmovimento;
    QLabel* LSALDO;
    QLabel* LTOT;
    ui::FlatButton *cmdalterar, *cmdretornar, *asImageCommand7, *asImageCommand2, *asImageCommand3;

    // The kind chooser.
    QFrame* Frame5;
    QRadioButton* Option1;
    QRadioButton* Option2;
    ui::FlatButton* asFlatCommand1;
    ui::FlatButton* asFlatCommand2;

    // The filter panel.
    ui::MaskEdBox *MskVenci1, *MskVenci2;
    ui::FlatTextBox *txtnota1, *txtnota2, *txtmovimento1, *txtmovimento2;
    ui::FlatCombo *cmbmovimento, *fcmbcompanhias, *cmbvendedor, *FCmbOrigem, *fcmbproduto, *fcmbdescricao,
        *fcmbstatus, *FCONDICAO;

    // The invoice panel (frmmovimento_nota.cpp, the form frmmovimento_nota.ui
    // drawn on Frame8; its controls are the inherited Ui::FormMovimentoNota's):
    // the invoice of the movement of the list's current line, its totals,
    // installments and emission. asFlatCommand3 "Voltar", asFlatCommand4
    // "Confirmar" (the emission), asFlatCommand5 "Gerar" (the split); a click
    // on a date box's caption fills the box from the calendar.
    QFrame* Frame8;
    std::array<ui::MaskEdBox*, 6> TXTDATA{};     // TXTDATAA..TXTDATAF: installment rows A..F
    std::array<ui::FlatTextBox*, 6> TXTVALOR{};  // TXTVALORA..TXTVALORF

    // The movement loaded into the panel (number, company and kind) and the
    // product lines of the printed form.
    stock_ledger::ChaveNotaMovimento movimento_nota;
    double n_produtos = 0;

    void LIMPAR_NOTA();
    void Carrega_nota();
    // Recomputes the totals from the movement's lines and the three costs,
    // puts today's date back and splits again.
    void calc_tot_nota();
    void asFlatCommand5_Click();
    void asFlatCommand4_Click();

    // The margin panel.
    QFrame* asFlatFrame2;
    QLabel *lblipi, *lbliss, *lblicms, *lblvalor, *lblcusto, *lblresultado, *lblmargem;
    // The captions of the two figures coloured with their value: "Resultado"
    // (lresultadoSSS) and "Margem" (Label58 of this panel).
    QLabel *rotulo_resultado = nullptr, *rotulo_margem = nullptr;
    ui::FlatButton* asImageCommand1;   // print
    ui::FlatButton* asFlatCommand8;    // close

    // Window values.
    QString tipo_movimento;
    QString modo_movimento;
    double peso_item = 0;
    QString familia_item, subfamilia_item;
    QString produto_anterior;
    double qtde_anterior = 0;
    QString filtro_carregado = QStringLiteral("nao");

    // List toolbar positions (separators count).
    enum Botao {
        BtIncluir = 1, BtAlterar = 2, BtCancelar = 3, BtFiltro = 4, BtImprimir = 5, BtDetalhe = 6,
        BtNotaFiscal = 8, BtContas = 10, BtMargemLucro = 12, BtSalvarLayout = 14, BtCarregarLayout = 15,
        BtLayoutPadrao = 16, BtSair = 18
    };
    // Entry toolbar positions; 3 to 7 are hidden places.
    enum BotaoEntrada { Bt2Adicionar = 1, Bt2Confirmar = 8, Bt2ExcluirItem = 10, Bt2Voltar = 12 };

    void Form_Load() override;
    void carregarmenu();
    void tlb_ButtonClick(int indice);
    void Tlb2_ButtonClick(int indice);
    void Tlb3_ButtonClick(int indice);
    void asFlatCommand1_Click();
    void asFlatCommand2_Click();
    void cmdalterar_Click();
    void cmdretornar_Click();
    void volta_a_linha_gravada();
    void TDBGrid1_RowColChange();
    void icmbproduto_LostFocus();
    void calc_v(double preco, double qtde);
    void limpar_item();
    void limpar_filtro();
    void margemlucro();

    // Date labels: a click fills their date box from the calendar.
    QLabel *Label36, *Label37, *Label38;
    void asFlatCommand3_Click();

    // Whether the list has a current row.
    bool lista_tem_linha() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The line-entry panel (FrameInclusao): the movement's header line, the
    // product line, the line buttons, then the fields' behaviour.
    void monta_entrada();
    void monta_cabecalho_entrada(QGridLayout* g);
    void monta_linha_produto(QGridLayout* g);
    void monta_botoes_entrada(QGridLayout* g);
    void liga_campos_entrada();
    void monta_filtro();
    void monta_margem();
    void monta_menu();
    void monta_nota();
    notas::CamposPainelNota campos_nota() const;
    void carrega_listas();
    void volta_lista(bool confirmado, const QString& numero = {});
    bool inicia_alteracao();
    void cancela_linha();
    void abre_filtro();
    void imprime();
    void contas();
    bool nota_fiscal();
    void sair();
    bool confere_linha();
    void adiciona_linha();
    void grava_item();
    CabecalhoMovimento cabecalho() const;
    void confirma();
    void exclui_item();
    void voltar_entrada();
    void aplica_filtro();
    void conta_linhas_trabalho();
    // The list shows the lines of the movement the invoice is for.
    void lista_linhas_nota();
    void erro(const std::exception& e);
    double numero(const ui::FlatTextBox* campo) const;
    // The line-entry fields as an alteration stores them.
    AlteracaoMovimento le_alteracao() const;
    // The entry field of a `MOVIMENTO` column the alteration writes.
    QWidget* campo_da_coluna(const QString& coluna) const;

    bool m_numero_digitado = false;
    // The line taken up by "Alterar": the list's row the fields were filled
    // from and the fields as shown then.
    std::optional<MovimentoLido> m_lido;
    MargemLucro m_margem;
};

} // namespace orv::stock
