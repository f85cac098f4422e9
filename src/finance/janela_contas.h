#pragma once
// The list side that the receivables and payables windows share: the
// search box and the count label, the grid over the list's data control,
// the footers with the running total and count, the filter frame's panel,
// the row marks, printing the list and the grid layouts. Each window builds
// its toolbars, its data frame and its commands on top of it.
#include <QString>
#include "finance/contas_janela.h"
#include "finance/regras/contas.h"
#include "platform/ui/form.h"

class QAction;
class QBoxLayout;
class QFrame;
class QLabel;
class QRadioButton;
class QToolBar;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatCombo;
class FlatTextBox;
class MaskEdBox;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

namespace orv::finance {

class JanelaContas : public ui::Form {
    Q_OBJECT
public:
    JanelaContas(const QString& nome, TipoConta tipo);
    ~JanelaContas() override;

    QToolBar *tlb = nullptr, *Tlb2 = nullptr, *Tlb3 = nullptr;
    QFrame *FrameGrid, *asFlatFrame16, *Frame3;
    ui::FlatTextBox* Text1;
    QLabel* Lfiltro;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc;
    // The footers of the grid's columns "Valor" (the total) and
    // "Selecionado" (the count), shown under the grid.
    QLabel *RodapeValor, *RodapeSelecionado;
    // The filter frame (the windows add their own labels and options).
    QFrame* FrmFiltro;
    ui::FlatCombo *FCmbCompanhia, *Fcmbrazao, *FCmbOrigem, *FCmbCaixa, *FCmbCategoria, *FCmbSubCategoria,
        *FCmbDocumento, *fcmbcartao, *CmbStatus, *CmbCheque;
    ui::FlatTextBox *Ftxtndoc, *FtxtPEdido, *FtxtNumCheque;
    ui::MaskEdBox *MskVenci1, *MskVenci2, *MskEmi1, *MskEmi2, *MskRecebi1, *MskRecebi2;
    QRadioButton *OptVencimento, *optCompanhias, *OptRecebimento, *OptDocumento, *OptStatus;

    QAction* botao(QToolBar* barra, int indice) const;

    // Turns the current row's mark over: the total and count follow it.
    void TDBGrid1_DblClick();
    // A company name chosen in the filter: its code into the company box.
    void Fcmbrazao_Click();

protected:
    // Builds FrameGrid (search box, count label, grid, footers) and the
    // filter frame's panel into `raiz`; Enter in the search box runs `busca`.
    void monta_lista(QBoxLayout* raiz);
    virtual void Text1_Enter() = 0;
    // Builds the filter frame's boxes (see contas_janela::monta_filtro) and
    // answers them, for the window's own labels and options.
    contas_janela::FrameFiltro monta_filtro(const contas_janela::NomesFiltro& n);
    // Applies the filter frame: the list's query, then (with `conta`) the
    // count label and the totals; the frame closes. False when the query
    // failed (reported; the frame stays open).
    bool aplica_filtro(bool conta);
    void fecha_filtro();
    void limpa_filtro();
    // Cancels the current account after its checks and question, the
    // balance moved by the owner; the list is read again.
    void cancela_atual();
    // The designed columns and the grid object with its layout file
    // (errors leave the delivered look).
    void prepara_grade(const QString& arquivo_layout);
    // The grid layout buttons; false when `indice` is none of them.
    bool botao_layout(int indice, int salvar, int carregar, int padrao);
    // Hands the list's query to the report manager and shows it.
    void imprime();

    bool lista_vazia() const;
    QVariant campo_atual(const QString& nome) const;
    // The key of the current row (id_pagar / id_receber), null when none.
    QVariant id_atual() const;
    // The list's row count, 0 when it is not open.
    int registros() const;
    void mostra_totais();
    // The total and count of the rows of the list; back on its first row.
    void recalcula_totais();

    const TipoConta m_tipo;
    const QString m_chave;
    double m_total = 0;
    int m_qtd = 0;
    core::clsTDBGrid* m_grade = nullptr;
    contas_janela::CamposFiltro m_filtro{};
};

} // namespace orv::finance
