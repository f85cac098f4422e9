#pragma once
// The grid class of the list windows. Each list window creates one object
// for its grid in its load and calls, in this order, SetGridName (the grid),
// setFormName (the window: loads the grid's saved layout and gives it the
// system's look) and setDataControl (the data control whose query the grid
// re-sorts). The object then:
//  - sorts ascending by a column when its heading is clicked, by rewriting
//    the ORDER BY of the data control's query (the rest of the query text and
//    its bound parameters stay as they are; one ORDER BY however often it is
//    sorted);
//  - opens the column menu on a right click (search, ascending and
//    descending sort, alignment, date, text and number formats, caption
//    change), acting on the current column and saving the layout afterwards;
//    Shift with the right click first resets the grid to the default look.
//
// Layouts: the class keeps the grid's layout in "<program>.grx" of the
// program's folder under the window's name followed by the grid's name
// ("Frm_Cad_usuarioTDBGrid1"). Each list window also keeps a file of its own
// with the layouts "lconP" (the designed one, saved at every load) and
// "lconF" (the user's): see prepara_layouts_lista and the three toolbar
// helpers.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QMenu;
class QPoint;
class QWidget;

namespace orv::db {
class RecordsetModel;
}

namespace orv::core {

class TDBGrid;

// Ids of the column menu's items.
enum ItemMenuGrade {
    MenuProcurar = 1, MenuFormatoData = 3, MenuFormatoString = 4, MenuMudarTitulo = 6,
    MenuEsquerda = 11, MenuDireita = 12, MenuCentrado = 13,
    MenuParentesis = 21, MenuSinalMenos = 22, MenuPleno = 23, MenuSemDecimal = 24,
    MenuAscendente = 31, MenuDescendente = 32
};

class clsTDBGrid : public QObject {
    Q_OBJECT
public:
    explicit clsTDBGrid(QObject* parent = nullptr);
    ~clsTDBGrid() override;

    // The grid, from now on receiving its events; editing off; any data
    // control dropped (so setDataControl comes after it).
    void SetGridName(TDBGrid* grade);
    // The owner window: loads the grid's layout from the class's file (a
    // missing file or layout leaves the grid as it is) and applies the
    // standard look (Verdana, one heading line, heading in cor_grade_titulo,
    // dead area in cor_grade_fundo, flat, no border).
    void setFormName(QWidget* janela);
    void setAllowUpdate(bool on);
    // The data control whose query the sorts rewrite; sorting and searching
    // work only after this call.
    void setDataControl(db::RecordsetModel* controle);
    // Loads the grid's layout from the class's file again; errors ignored.
    void Refresh();
    // The default look (Arial bold, two heading lines, heading text in the
    // system highlight colour) on `grade`.
    void Makedefault(TDBGrid* grade);

    TDBGrid* grade() const { return m_grade; }
    bool tem_controle_dados() const { return m_temControleDados; }
    // The class's layout file and the grid's layout name in it.
    static QString arquivo_layout_classe();
    QString nome_layout() const;

    // ------------------------------------------------- list-window layouts
    // The grid's row colours from the theme (cor_grade_par, cor_grade_impar),
    // alternating rows on.
    void cores_linhas_tema();
    // At the end of a list window's load: stores the designed layout as
    // "lconP" in `arquivo` (a name in the program's folder) and loads
    // "lconF"; when that fails (the first load), stores the current layout as
    // "lconF" and loads "lconP".
    void prepara_layouts_lista(const QString& arquivo);
    // A list window's whole set-up in one call: a new object owned by
    // `janela` given `grade`, `janela` and `controle`, the theme's row
    // colours and the layouts of `arquivo`. A failing step leaves the grid
    // as designed; the object is answered all the same.
    static clsTDBGrid* monta_lista(TDBGrid* grade, QWidget* janela, db::RecordsetModel* controle,
                                   const QString& arquivo);
    // The toolbar's "Salvar Layout" (store as "lconF" and load it again),
    // "Carregar Layout" ("lconF") and "Layout Padrão" ("lconP"); errors
    // ignored.
    void salva_layout_lista();
    void carrega_layout_lista();
    void layout_padrao_lista();
    // A list window's toolbar click at position `indice`, where `salvar`,
    // `carregar` and `padrao` are the positions of its three layout buttons:
    // the matching call above on `grade` (nothing when `grade` is null).
    // Answers whether `indice` was one of the three.
    static bool botao_layout(clsTDBGrid* grade, int indice, int salvar, int carregar, int padrao);

    // ------------------------------------------------- sorting and menu
    // Sorts by column `coluna` in direction "ASC" or "DESC" (heading click,
    // menu items). Nothing happens without a data control or when the query
    // cannot take an order by that column; when the new query fails, the
    // grid keeps the query and rows it had.
    void reordena_fonte(int coluna, const QString& direcao);
    // The query `fonte` ordered by the grid column bound to `campo`: nullopt
    // when it cannot be ordered so (no "." in the text, an alias without its
    // expression, a name that is no identifier).
    static std::optional<QString> monta_ordem(const QString& fonte, const QString& campo, const QString& direcao);

    // The right-button handling: `shift` 1 (Shift alone) resets the grid
    // first; then the menu is shown at `pos` (grid coordinates).
    void botao_direito(int shift, const QPoint& pos);
    // Carries out a menu choice on the current column and saves the layout
    // (also for 0, a dismissed menu).
    void executa_menu(int id);
    // Shows the menu and answers the chosen id (0 when dismissed). Tests
    // install their own chooser; an empty function restores the real menu.
    using EscolhaMenu = std::function<int(QMenu& menu, const QPoint& posicaoGlobal)>;
    static void define_escolha_menu(EscolhaMenu escolha);

private:
    void cabecalho_clicado(int coluna);
    void mouse(int botao, int shift, const QPoint& pos);
    void redefine_grade();
    void procura(int coluna);
    void muda_titulo(int coluna);
    void grava_layout_atual();

    QPointer<db::RecordsetModel> m_controleDados;
    QPointer<QWidget> m_formDono;
    bool m_temControleDados = false;
    QPointer<TDBGrid> m_grade;
    QString m_arquivoLista;
    int m_colunaSemLinha = -1;
};

} // namespace orv::core
