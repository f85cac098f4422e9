#pragma once
// The base of the document list windows (purchase order `frmcompra`, stock
// movement `FRMMOVIMENTO`, quotation `frmORCAM`, sales order `frmvenda`):
// the list `FrameGrid` (grid `TDBGrid1` over the recordset `Adodc`) under the
// main toolbar `tlb` and its search strip; the entry side, when the window
// has one: the panel `FrameInclusao`, the work-table grid `Frame4`
// (`TDBGrid2` over `Adodc1`) and the entry toolbar `Tlb2`; the filter panel
// `FrmFiltro` with its toolbar `Tlb3`. The base builds the toolbars and the
// grids, switches between the panels, counts the list, runs the layout
// buttons, shows a line's state and the status-bar hints; each window lays
// out its own panels and keeps its rules calls.
#include <QHash>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include "platform/ui/form.h"

class QAbstractButton;
class QAction;
class QEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace orv::db {
class RecordsetModel;
}

namespace orv::core {

class TDBGrid;
class clsTDBGrid;
struct PedidoRelatorio;

class JanelaDocumentos : public ui::Form {
    Q_OBJECT
public:
    ~JanelaDocumentos() override;

    // ---------------------------------------------------------- controls
    QToolBar* tlb = nullptr;             // the list's toolbar
    QToolBar* Tlb2 = nullptr;            // the entry toolbar (windows with an entry side)
    QToolBar* Tlb3 = nullptr;            // the filter toolbar
    QLabel* Lfiltro = nullptr;           // the list's count caption
    QLabel* lfiltro2 = nullptr;          // the work table's count caption
    QWidget* FrameGrid = nullptr;
    TDBGrid* TDBGrid1 = nullptr;
    db::RecordsetModel* Adodc = nullptr;
    QWidget* Frame4 = nullptr;
    TDBGrid* TDBGrid2 = nullptr;
    db::RecordsetModel* Adodc1 = nullptr;
    QWidget* FrameInclusao = nullptr;
    QWidget* FrmFiltro = nullptr;

    // The button at `posicao` of `barra`, counted from 1 with the
    // separators; widgets put on the bar (count captions) are no buttons.
    QAction* botao(QToolBar* barra, int posicao) const;

    // The document list's layout buttons: the list's layout stored ("Salvar
    // Layout"), loaded ("Carregar Layout") or put back to the designed one
    // ("Layout Padrão"); the work grid follows with the matching layout of
    // the window's layout file ("lconF", "lconP" for the designed one).
    enum class BotaoLayout { Salvar, Carregar, Padrao };

    // The state caption of a document line: "Pendente" in dark blue
    // (&H800000), "Cancelado" and the document's finished state `concluido`
    // ("Recebido", "Entregue") in dark red (&HC0), the status compared
    // without regard to case; another status leaves the caption as it is.
    static void mostra_situacao(QLabel* rotulo, const QString& status, const QString& concluido);

    // Back from the entry side to the list: the main toolbar and the list
    // shown, the entry toolbar and the work grid hidden, the entry panel
    // disabled.
    void mostra_lista();
    // The filter panel in place of the toolbars (brought to the front when
    // `a_frente`), the focus in `primeiro`.
    void abre_painel_filtro(QWidget* primeiro, bool a_frente);
    // The filter panel closed: the main toolbar back.
    void fecha_painel_filtro();

    // The entry shows with lines added and not confirmed.
    bool trabalho_por_gravar() override;
    // The window closing with its entry open goes back through the entry's
    // "Voltar" (the window's own question when lines were added, the number
    // reserved given back); "Não" keeps the window and its lines.
    bool pode_fechar() override;
    // The end of an alteration: the work grid, the list and the toolbars
    // usable again, the entry panel disabled.
    void libera_paineis();

protected:
    // `arquivo_layout`: the window's layout file ("PCOMPRA.grx").
    JanelaDocumentos(const QString& nome, const QString& arquivo_layout);
    // The lines of a list read at a time (more than a maximised grid shows).
    static constexpr int kPaginaLista = 100;

    // A text-only toolbar named `nome` with one button a caption (an empty
    // caption is a separator), each carrying the shared step of its caption
    // (core/botoes_barra.h); a click calls `clique` with the button's
    // position once the click is over (liga_botao). Moving the mouse over
    // it shows the system's title in the status bar.
    QToolBar* cria_barra(const char* nome, const QStringList& legendas, std::function<void(int)> clique);

    // The list frame `FrameGrid` with `TDBGrid1` over `Adodc` in a vertical
    // layout; with `com_trabalho` also `Frame4` with `TDBGrid2` over
    // `Adodc1` (hidden until an entry starts). `Adodc` holds the lines of
    // years of documents: it reads a page of kPaginaLista at a time as the
    // grid scrolls, its count asked of SQL.
    void cria_grades(bool com_trabalho);
    // Every line of the list's query held by `Adodc`, for what works on the
    // whole list at the user's asking (a printout of the list, its margin).
    void le_lista_toda();
    // The count captions `Lfiltro` and `lfiltro2` follow every reading of
    // `Adodc` and `Adodc1` (core::acompanha_contagem), whenever the window
    // makes the captions; cria_grades calls it, a window that makes its own
    // lists calls it once they exist.
    void liga_contagens();

    // The button at `posicao` of `barra` (the entry's toolbar `Tlb2` or the
    // filter's `Tlb3`) is the panel's "Voltar": Escape runs `voltar` while
    // the toolbar shows and the button is enabled, and the window closing
    // with the entry open goes back through it first (pode_fechar).
    // cria_barra does it for its "Voltar" and "Cancelar"; a window that
    // builds its toolbars itself calls it.
    void volta_pela_barra(QToolBar* barra, int posicao, std::function<void()> voltar);

    // Presses the button at `posicao` of a toolbar made by cria_barra, its
    // action run at once (the menus and keys).
    void aperta(QToolBar* barra, int posicao);

    // A toolbar button whose action runs once its click is over (queued):
    // an action may hide the toolbar the button stands on, and a toolbar
    // hidden inside its own button's click leaves the quick click that
    // follows, on the toolbar shown in its place ("Filtro" then the filter
    // panel's "Confirmar"), unanswered. The buttons of cria_barra act so.
    void liga_botao(QAction* botao, std::function<void()> acao);
    void liga_botao(QAbstractButton* botao, std::function<void()> acao);

    // An item of the window menu: the member that holds it (none for the
    // separator), its name, caption and shortcut, and the toolbar button it
    // presses: `lista` on `tlb` while the list shows, else `entrada` on
    // `Tlb2` while the entry shows, else `filtro` on `Tlb3` while the filter
    // shows; with `sempre`, `lista` on `tlb` whatever shows. An item with no
    // button does nothing.
    struct ItemMenu {
        QAction** acao = nullptr;
        const char* nome = "mnser";
        const char* legenda = nullptr;
        QKeySequence atalho = {};
        int lista = 0;
        int entrada = 0;
        int filtro = 0;
        bool sempre = false;
    };
    // The menu bar `nome` with the menus "Menu" (`mnmenu`) and "Layout"
    // (`layout`) and their items; `menu_principal` and `menu_layout`, when
    // given, take the two menus.
    QMenuBar* cria_menu(const char* nome, std::initializer_list<ItemMenu> itens, std::initializer_list<ItemMenu> layout,
                        QMenu** menu_principal = nullptr, QMenu** menu_layout = nullptr);

    // The list's count caption and the filter panel, when the window's form
    // lays them out: the base works on them from then on.
    void usa_paineis(QLabel* contagem, QWidget* filtro);

    // The filter toolbar's buttons: 1 "Confirmar" runs `aplica`; 2 "Limpar
    // Filtro" runs `limpa` (when given) and puts the focus in `primeiro`;
    // 3 "Cancelar" closes the panel.
    void botao_filtro(int posicao, const std::function<void()>& aplica, const std::function<void()>& limpa,
                      QWidget* primeiro);

    // The hand-over to the print window: the modal "Imprimir" opened on the
    // caller's request, then the list read again by `recarrega` under the
    // busy cursor (a failure reported).
    void entrega_impressao(const PedidoRelatorio& pedido, const std::function<void()>& recarrega);

    // Browsing from document to document: `busca` finds the number of the
    // document to show (first, last, the one before or after the current),
    // under the busy cursor, a failure reported; `mostra` lists it.
    void navega(const std::function<std::optional<QString>()>& busca, const std::function<void(const QString&)>& mostra);

    // A strip that shows and hides with the main toolbar (the search box).
    void acompanha_barra(QWidget* faixa);

    // A status-bar hint shown while the mouse moves over `controle`.
    void poe_dica(QWidget* controle, const QString& dica);

    // The work grid's stored layout ("lconF", or the designed "lconP").
    void carrega_layout_trabalho(bool padrao = false);
    void botao_layout(BotaoLayout b, bool com_trabalho = true);
    // The button at `posicao` of `barra` run when its step is a layout one
    // (true); the work grid follows when `com_trabalho`.
    bool botao_de_layout(QToolBar* barra, int posicao, bool com_trabalho = true);

    // The list's count caption: "N  Registro(s)", with " - Filtro Ativo"
    // when a filter narrows the list.
    void conta_registros(bool filtro_ativo);

    bool eventFilter(QObject* o, QEvent* e) override;

    clsTDBGrid* m_grade = nullptr;       // the list grid's layout and sort helper
    QString m_arquivo_layout;

private:
    // Whether the entry toolbar (the one with "Voltar") shows.
    bool entrada_aberta() const;
    QWidget* m_faixa_busca = nullptr;
    std::pair<QToolBar*, std::function<void()>> m_voltar{nullptr, {}};   // the entry's toolbar and its "Voltar"
    QHash<QToolBar*, std::function<void(int)>> m_cliques;
    QHash<QObject*, QString> m_dicas;
};

} // namespace orv::core
