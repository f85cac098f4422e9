#pragma once
// The list side that the receivables and payables windows share: the
// search box and the count label, the grid over the list's data control,
// the footers with the running total and count, the filter frame's panel,
// the row marks, printing the list and the grid layouts, and the data
// frame's shared boxes, their lookups and the checks before a save
// (janela_contas_dados.cpp). Each window builds its toolbars, its data frame
// and its commands on top of it.
#include <QString>
#include <functional>
#include <optional>
#include "finance/campos_contas.h"
#include "finance/regras/contas.h"
#include "platform/db/linha_lida.h"
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

class QAction;
class QBoxLayout;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;
class QToolBar;

namespace orv::finance {

class JanelaContas : public ui::Form {
    Q_OBJECT
public:
    JanelaContas(const QString& nome, TipoConta tipo);
    ~JanelaContas() override;
    // The rows of the list read at a time (more than a maximised grid shows).
    static constexpr int kPaginaLista = 100;

    // Buttons of the list toolbar `tlb`, by index (separators count); button
    // 2 receives or pays.
    enum Botao {
        BtIncluir = 1, BtBaixar = 2, BtAlterar = 3, BtCancelar = 4, BtFiltro = 5, BtImprimir = 6, BtDetalhe = 7,
        BtSalvarLayout = 9, BtCarregarLayout = 10, BtLayoutPadrao = 11, BtSelecionar = 13, BtSair = 15
    };
    // Buttons of the filter toolbar `Tlb3`.
    enum BotaoFiltro { Bt3Confirmar = 1, Bt3LimparFiltro = 2, Bt3Cancelar = 3 };

    QToolBar *tlb = nullptr, *Tlb2 = nullptr, *Tlb3 = nullptr;
    QFrame* FrameInclusao = nullptr;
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

    // "C" showing the row in hand, "R" receiving or paying, "A" altering,
    // "I" entering (the window says more).
    QString modo() const { return m_modo; }
    // A row being edited (the edit toolbar shows) with something typed since
    // it was taken up: Escape, the close box and the program's end ask
    // before the window closes.
    bool trabalho_por_gravar() override;
    qint64 id_conta() const { return m_id_conta; }

    virtual void tlb_ButtonClick(int indice) = 0;
    virtual void Tlb2_ButtonClick(int indice) = 0;
    virtual void Tlb3_ButtonClick(int indice) = 0;
    virtual void TDBGrid1_RowColChange() = 0;
    // Turns the current row's mark over: the total and count follow it.
    void TDBGrid1_DblClick();
    // A company name chosen in the filter: its code into the company box.
    void Fcmbrazao_Click();
    // A click on a date label: the calendar's date into its box.
    void rotulo_data_Click(QLabel* rotulo);
    // The data frame's lookups on leaving a box.
    void CmbCategoria_LostFocus();
    void CmbDocumento_LostFocus();

protected:
    // The data frame's boxes the two windows share (set by the window).
    struct CamposDados {
        ui::MaskEdBox *vencimento, *baixa, *emissao;
        ui::FlatCombo *cnpj, *companhia, *origem, *caixa, *cartao, *categoria, *subcategoria, *documento;
        QLineEdit* valor;
        ui::FlatTextBox *num_cheque, *ndoc, *pedido, *status, *obs;
        QCheckBox* cheque;
        QLabel* rotulo_cartao;
    };
    // How the checks before a save differ between the windows.
    struct RegrasConfere {
        const char* falta_baixa;      // the receipt/payment date missing
        const char* confirma_baixa;   // the question before a receipt/payment
        bool baixando;                // receiving or paying
        bool com_cartao;              // the card is required and looked up
        bool ocupa_cursor;            // the busy cursor during the lookups
        int linha_erro;               // the line a failing lookup is reported with
        bool foco_se_visivel;         // focus only a shown and enabled box
    };

    // The toolbars `tlb` (button 2 captioned `baixa`; Detalhe and
    // Selecionar hidden), `Tlb2` and `Tlb3`, their clicks to the handlers.
    void monta_barras(QBoxLayout* raiz, const QString& baixa);
    // Lays the data frame out four label-and-box pairs a row (a named label
    // or a caption; a box or a layout), then the frame's behaviour of each
    // box in `comuns` (focus colours, Enter moves on).
    struct LinhaDados {
        QLabel* rotulo;
        const char* legenda;
        QWidget* campo;
        QLayout* layout = nullptr;
    };
    int dispoe_dados(QGridLayout* grade, const QList<LinhaDados>& linhas);
    // The data frame's boxes, named.
    ui::MaskEdBox* cria_data(const char* nome);
    ui::FlatCombo* cria_combo(const char* nome);
    ui::FlatTextBox* cria_texto(const char* nome);
    // The behaviour of the shared boxes of the data frame (focus colours,
    // Enter moves on, but from the card box only with `enter_no_cartao`;
    // the amount takes a decimal number; the date check) and their lookups
    // on leaving.
    void liga_dados(bool enter_no_cartao);
    // The window's own clearing and loading of the data frame.
    virtual void limpa_dados() = 0;
    virtual void carrega_dados() = 0;
    // Clears the shared boxes (state text `status`) and enables the ones a
    // received or paid row locks.
    void limpa_comuns(const QString& status);
    // Enables or locks the boxes a received or paid row may not change.
    void habilita_baixaveis(bool sim);
    // Box `campo` takes the row's column `coluna` when it is neither null nor empty.
    void poe_se_tem(QWidget* campo, const char* coluna) const;
    // The current row into the data frame, in mode "C"; false (nothing
    // done) while the data frame is being edited or there is no row.
    bool mostra_linha();
    // Edits the current row in mode `modo`: the edit toolbar, the data frame
    // enabled and loaded, the list disabled. Altering ("A") and receiving or
    // paying ("R"), the row as the list read it is kept (m_lida) and the
    // window notes what the form shows (guarda_mostrado), so that the save
    // writes only what the user changed.
    virtual void entra_edicao(const QString& modo);
    // The form's values as a save would take them right now, noted as what
    // the form showed of the row taken up.
    virtual void guarda_mostrado() = 0;
    // The shared boxes of the data frame into `d`, with the keys `k` of its
    // names: the dates, the amount and its words, the numbers, the note, and
    // the cheque number only when "cheque" is ticked.
    void le_comuns(DadosConta& d, const ChavesConta& k) const;
    // The keys of the names the data frame shows, looked up without a
    // message (a name not found leaves its key and the later ones 0).
    ChavesConta chaves_mostradas() const;
    // The data frame's box that edits column `coluna` of the row (nullptr
    // when none does); the windows add their own boxes.
    virtual QWidget* campo_da_coluna(const QString& coluna) const;
    // A save refused because another workstation changed the same fields:
    // the message naming them by their captions, the focus on the first;
    // what was typed stays. The list is read again behind the data frame, on
    // the same row, so that the row is taken up as stored now next time.
    void avisa_conflito(const db::CamposAlterados& k);
    // Reads the list again (a failure reported) and, with `posicionar`,
    // stands on the row of that key (no row when it is no longer listed).
    void recarrega(qint64 posicionar = 0);
    // After a save refused because the row changed elsewhere, the edit left
    // and the list read again: the list stands on the row of key `id` when
    // it still lists it (else where the reading left it) and the data frame
    // shows that row, so that the list, the frame and the next "Alterar",
    // "Receber" or "Pagar" are about one stored row.
    void mostra_linha_relida(qint64 id);
    // The labels whose click puts the calendar's date into their box.
    void liga_rotulos(const QList<std::pair<QLabel*, QWidget*>>& rotulos);
    bool eventFilter(QObject* o, QEvent* e) override;
    // A CNPJ typed or chosen: its company into the company box.
    void companhia_do_cnpj();
    // Opens the list: every account of the kind marked, the open accounts,
    // the combos' lists, the status list `status`; then the designed columns,
    // the user's layout from `arquivo_layout`, the totals and the row in hand.
    void abre_lista(const QStringList& status);
    void conclui_lista(const QList<campos_contas::ColunaLista>& colunas, const QList<const char*>& ocultas,
                       const QString& arquivo_layout);
    virtual void preenche_listas();
    // "Deve existir pelo menos um registro selecionado!" when the list is empty.
    bool avisa_lista_vazia() const;
    // The current account's stored state is cancelled (said) or unreadable
    // (reported): it may not be altered.
    bool cancelada_na_base();
    // "A conta deve está Pendente para ser <acao>."
    void avisa_nao_pendente(const QString& acao) const;
    // The data frame's checks before a save, then its names resolved to
    // keys; false after the message (and the focus) of the first failing one.
    bool confere_dados(const RegrasConfere& r, ChavesConta& k);
    // Builds FrameGrid (search box, count label, grid, footers) and the
    // filter frame's panel into `raiz`; Enter in the search box runs `busca`.
    void monta_lista(QBoxLayout* raiz);
    // The end of a window's building: the filter frame into `raiz`, the
    // date labels `rotulos` tied to their boxes (liga_rotulos), and the edit
    // and filter toolbars and the filter frame hidden until asked for.
    void conclui_montagem(QBoxLayout* raiz, const QList<std::pair<QLabel*, QWidget*>>& rotulos);
    // The list toolbar's buttons both windows answer alike: "Cancelar" (with
    // the CANCELARPAGAR or CANCELARRECEBER permission), "Imprimir", the
    // layout buttons and "Sair". False for any other button.
    bool botao_comum(int indice);
    // Runs the save `grava` and answers what it did; a conflict with another
    // workstation is told (the typed values stay for another "Confirmar")
    // and any other failure reported with line `linha_erro`: nullopt then,
    // nothing written.
    std::optional<ResultadoConta> grava_conta(const std::function<ResultadoConta()>& grava, int linha_erro);
    // The data frame, when the window's form lays it out: the shared list
    // code fills, locks and shows it from then on.
    void usa_inclusao(QFrame* painel) { FrameInclusao = painel; }
    virtual void Text1_Enter() = 0;
    // Builds the filter frame's boxes (see campos_contas::monta_filtro) and
    // answers them, for the window's own labels and options.
    // `rotulos` and `opcoes` receive the date labels and the last three sort
    // options.
    campos_contas::FrameFiltro monta_filtro(const campos_contas::NomesFiltro& n, QLabel** const (&rotulos)[6],
                                            QRadioButton** const (&opcoes)[3]);
    // Applies the filter frame: the list's query, then (with `conta`) the
    // count label's words and the list on its first row; the frame closes.
    // False when the query failed (reported; the frame stays open).
    bool aplica_filtro(bool conta);
    // Opens the filter frame where the data frame was (the list toolbar
    // gives way to the filter's); fecha_filtro puts the data frame and the
    // list toolbar back.
    void mostra_filtro();
    void fecha_filtro();
    void limpa_filtro();
    // Cancels the current account after its checks and question, the
    // balance moved by the owner; the list is read again.
    void cancela_atual();
    // The designed columns and the grid object with its layout file
    // (errors leave the delivered look).
    void prepara_grade(const QString& arquivo_layout);
    // Hands the list's query to the report manager, with the e-mail address
    // offered, and shows it.
    void imprime(const QString& cliente_email = QString());

    bool lista_vazia() const;
    QVariant campo_atual(const QString& nome) const;
    // The key of the current row (id_pagar / id_receber), null when none.
    QVariant id_atual() const;
    // Every row of the list's query (read a page at a time), 0 when it is
    // not open.
    int registros() const;
    void mostra_totais();
    // The total and count of the rows of the list, shown; run by every
    // reading of the list (but the mark's own, which moves them by its row).
    void recalcula_totais();
    // The grid on the list's first row.
    void primeira_linha();
    // The grid's current row made the record set's (the row the buttons act
    // on), and the fields showing it; nothing while the form is editing.
    void acompanha_linha_atual();

    const TipoConta m_tipo;
    const QString m_chave;
    double m_total = 0;
    int m_qtd = 0;
    bool m_marcando = false;   // the mark's own reading of the list
    core::clsTDBGrid* m_grade = nullptr;
    campos_contas::CamposFiltro m_filtro{};
    CamposDados m_dados{};
    QString m_modo = QStringLiteral("C");
    qint64 m_id_conta = 0;
    db::LinhaLida m_lida;   // the row taken up by "Alterar" or "Receber"/"Pagar", as the list read it
    QHash<QObject*, QObject*> m_rotulos;   // date label -> its date box
};

} // namespace orv::finance
