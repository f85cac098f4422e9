#pragma once
// The panels of a document list window (purchase order, sales order, stock
// movement): the list `FrameGrid` under the main toolbar `tlb`, the entry
// side (the panel `FrameInclusao`, the work-table grid `Frame4` and the
// entry toolbar `Tlb2`) and the filter panel `FrmFiltro` with its toolbar
// `Tlb3`. The switches between them and the work grid's layouts are the same
// in every such window.
class QLabel;
class QString;
class QToolBar;
class QWidget;

namespace orv::db {
class Recordset;
}

namespace orv::core {

class TDBGrid;
class clsTDBGrid;

struct PaineisLista {
    QToolBar* tlb = nullptr;
    QToolBar* Tlb2 = nullptr;
    QToolBar* Tlb3 = nullptr;
    QWidget* FrameGrid = nullptr;
    QWidget* Frame4 = nullptr;
    QWidget* FrameInclusao = nullptr;
    QWidget* FrmFiltro = nullptr;
};

// Back from the entry side to the list: the main toolbar and the list shown,
// the entry toolbar and the work grid hidden, the entry panel disabled.
void mostra_lista(const PaineisLista& p);

// The filter panel in place of the toolbars (brought to the front when
// `a_frente`), the focus in `primeiro`.
void abre_filtro(const PaineisLista& p, QWidget* primeiro, bool a_frente);

// The filter panel closed: the main toolbar back.
void fecha_filtro(const PaineisLista& p);

// The end of an alteration: the work grid, the list and the three toolbars
// usable again, the entry panel disabled.
void libera_paineis(const PaineisLista& p);

// Loads layout `nome` of the layout file `arquivo` into `grade`; a missing
// file or layout leaves the grid as it is.
void carrega_layout(TDBGrid* grade, const QString& arquivo, const QString& nome);

// The main toolbar's layout buttons: the list's layout stored ("Salvar
// Layout"), loaded ("Carregar Layout") or put back to the designed one
// ("Layout Padrão"); then, when given, the work grid `trabalho` takes the
// matching layout of `arquivo` ("lconF", "lconP" for the designed one).
enum class BotaoLayout { Salvar, Carregar, Padrao };
void botao_layout(BotaoLayout b, clsTDBGrid* lista, TDBGrid* trabalho, const QString& arquivo);

// The state caption of a document line: "Pendente" in dark blue (&H800000),
// "Cancelado" and the document's finished state `concluido` ("Recebido",
// "Entregue") in dark red (&HC0), the status compared without regard to
// case; another status leaves the caption as it is.
void mostra_situacao(QLabel* rotulo, const QString& status, const QString& concluido);

// A list window's count caption: "N  Registro(s)" (0 for a closed list),
// with " - Filtro Ativo" when a filter narrows the list.
QString texto_registros(const db::Recordset& lista, bool filtro_ativo);

} // namespace orv::core
