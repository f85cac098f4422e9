#pragma once
// The register frame: what every register window shares. The wide
// registers that keep their list and their data frame side by side
// (companies, products) stand on it directly; the simple registers stand on
// FrmCadastroBase, which adds the one-row data frame flow. It owns the
// toolbar `tlb` dispatched by each button's step (core/botoes_barra.h), the list frame
// `FrameGrid` with `TDBGrid1` over `Adodc`, the count caption `Lfiltro`, the
// list's key, requery and repositioning, the browse/edit button states, the
// quick-search order button, the filter panel (filled, applied, closed), the
// report hand-over (the window's name is the screen key), the `.grx` layout
// buttons, the guarded save with its error framing and the delete question.
//
// A register lays its window out in its Designer form and hands the frame
// the list's controls (`usa_lista`); its constructor keeps the wiring.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <stdexcept>
#include "core/botoes_barra.h"
#include "core/erros.h"
#include "platform/ui/form.h"
#include "core/janela_fwd.h"

// The controls the registers on the frame name in their members.
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QWidget;

namespace orv::registers {

// A delete that the rules refuse for a reason the user is told (a row other
// tables name): the rules call throws it, the frame shows its text as a
// warning and changes nothing.
class RecusaCadastro : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FrmCadastroLista : public ui::Form {
    Q_OBJECT
public:
    // What each register gives the frame.
    struct Config {
        QString nome;              // window name, also the report screen key
        QString legenda;
        int largura_twips = 0;     // 0: the window keeps its designed size and place
        int altura_twips = 0;
        QString nome_dados;        // the record set's object name
        QString fonte_lista;       // the list query opened at load
        QString chave;             // the list's counter key column
        QString coluna_codigo;     // the code column kept in codigo_carregado
        QString arquivo_layout;    // the grid's ".grx" file; empty: no grid object, no layouts
        QList<core::BotaoBarra> botoes; // the toolbar; an empty caption is a separator
        core::FormaErro forma_erro; // the framing of a failed save or delete
        core::FormaErro forma_erro_lista = core::FormaErro::exclamacao(); // a list that cannot be read
        bool so_habilitados = false; // a click on a disabled button does nothing
        // A register of years of rows reads its list a page of this many
        // rows at a time as the grid scrolls, the count asked of SQL (0: the
        // list is read whole).
        int pagina_lista = 0;

        // The one-row data frame of the simple registers (FrmCadastroBase).
        int esquerda_twips = 0;        // where the load places the window
        int topo_twips = 0;
        qint64 cor_fundo = -1;         // a fixed background colour number; -1: cor_fundo_form
        bool barra_curta = false;      // the eight-button toolbar
        bool foca_primeiro = true;     // New and a saved new row give the first field the focus
        bool posiciona_na_nova = false; // after a new row, the list stands on it (else on the row current before)
        bool sair_sempre_fecha = false; // "Sair" closes also from the data frame
        bool volta_a_lista = false;    // every save returns to the list, read again from its first row
    };

    QToolBar* tlb = nullptr;
    QFrame* FrameGrid = nullptr;
    core::TDBGrid* TDBGrid1 = nullptr;
    db::RecordsetModel* Adodc = nullptr;
    QLabel* Lfiltro = nullptr;
    // The code of the row last shown or taken up for altering.
    QString codigo_carregado;

    // The toolbar button at `indice` (separators count), nullptr past the end.
    QAction* botao(int indice) const;
    // A click on the button at `indice`: a shared step runs the register's
    // step; a button of the register's own runs botao_proprio.
    void tlb_ButtonClick(int indice);
    // A row being added or altered ("Gravar" enabled) with something typed
    // since it was taken up: Escape, the close box and the program's end
    // ask before the window closes.
    bool trabalho_por_gravar() override;

    // The list's current row changed: while browsing, the data frame shows it.
    void TDBGrid1_RowColChange();

    // Whether the list has no rows.
    bool lista_vazia() const;
    // The key of the list's current row; nullopt when none.
    std::optional<qint64> id_atual() const;

    // The report hand-over of a register's list: the screen key `tela`,
    // the list's query and values, the e-mail address offered; the report
    // window opens modal.
    static void entrega_relatorio(const QString& tela, const db::RecordsetModel* lista,
                                  const QString& cliente_email = QString());

protected:
    explicit FrmCadastroLista(Config cfg);
    ~FrmCadastroLista() override;

    // The list's controls, laid out by the register's form; the toolbar goes
    // above the form's layout.
    void usa_lista(QFrame* frame_grid, core::TDBGrid* grade, QLabel* contagem);

    // The register's steps.
    virtual void incluir() = 0;
    virtual void alterar() = 0;
    virtual void gravar() = 0;
    virtual void excluir() = 0;
    virtual void retornar() = 0;
    virtual void sair() = 0;
    // Hand the list to the report window under the window's name.
    virtual void relatorio();
    // Registers with a filter panel and buttons of their own.
    virtual void filtrar() {}
    virtual void botao_proprio(int /*indice*/) {}
    // The data frame emptied and filled from the list's current row.
    virtual void limpa_registro() = 0;
    virtual void mostra_registro() = 0;
    // The field of the data frame that shows a column of the row (nullptr
    // when none does): a save refused because another workstation changed
    // a field (db::CamposAlterados) names it by its caption and puts the
    // focus there.
    virtual QWidget* campo_da_coluna(const QString& /*coluna*/) const { return nullptr; }

    // At load: the list's query opened (a failure is told as
    // forma_erro_lista says) and the grid following the list's row.
    void abre_lista(const QString& sql);
    // Then the grid's layout file read and the list on its first row.
    void prepara_grade();
    // The grid's layout file read (its columns, the layout buttons).
    void monta_grade();
    // The list's query run again (the grid's row left as it is); a failure
    // is told as forma_erro_lista says.
    bool le_lista();
    // After a failed save: the list read again, standing on the row it stood
    // on, the data frame keeping what was typed.
    void le_lista_na_linha();
    // The list read again, on its first row.
    bool recarrega_lista();
    // A new query for the list, standing on its first row.
    void define_lista(const QString& sql, const QList<QVariant>& params);
    void poe_na_linha(int linha);
    // The list on the row `cod`; the record set on its first row when gone.
    void reposiciona(qint64 cod);
    // The record set on the row of key `chave` (reading on past the pages
    // held); false, on its first row, when the list has none.
    bool acha_pela_chave(qint64 chave);
    // The browse (navegando) or edit state of the toolbar's buttons.
    void estado_barra(bool navegando);

    // The order button of the quick search: its caption toggles between
    // "Cod." and `outra`, and the list is read again in that order
    // (`por_outra` answers the query). The search box gets the focus.
    void alterna_ordem(QPushButton* bt, const QString& outra, QLineEdit* busca,
                       const std::function<void(bool por_outra)>& lista, const std::function<void()>& depois = {});

    // The filter panel: every text emptied, its lists given the columns'
    // values by `enche` (a list by prefix of the register, or the values put
    // in; a db::Error is told and the panel stays closed), the panel shown
    // with the focus in its first list.
    using ListasFiltro = std::vector<std::pair<ui::FlatCombo*, QString>>;
    bool abre_filtro(QWidget* painel, const ListasFiltro& listas, const QList<ui::FlatCombo*>& todas,
                     const std::function<void(ui::FlatCombo* lista, const QString& coluna)>& enche);
    // The filter applied: the list read with the query, the count caption
    // says whether a filter stands, the panel closed.
    bool aplica_filtro(QWidget* painel, const QString& sql, const QList<QVariant>& params, bool filtro_ativo,
                       const QString& antes = {});

    // A required field: false after its message (and the focus in it).
    bool exige(bool preenchido, const QString& mensagem, QWidget* campo = nullptr, int estilo = -1,
               const QString& titulo = {});
    // A save: the rules call `grava` in its own transaction; a failure is
    // reported with the register's framing (at step `linha`) and the list
    // is read again (le_lista_na_linha). A save refused because another
    // workstation changed fields the form changed too (db::CamposAlterados)
    // names them (core::avisa_campos_alterados, through campo_da_coluna)
    // and keeps the form as typed. A save or delete started while one runs does nothing
    // (answers false).
    bool executa_gravacao(const std::function<void()>& grava, int linha = 0);
    // The delete question `pergunta` on the current row, after the right
    // `permissao` (when one is named), with the list shown and the `filtro`
    // panel (when given) closed: nullopt when there is no row or the answer
    // is no.
    std::optional<qint64> confirma_exclusao(const QString& permissao, const QString& pergunta, QWidget* filtro);
    // A delete: the rules call `exclui` answers why the row may not go (an
    // empty text: it went), or throws RecusaCadastro with it; the reason is
    // shown as a warning. nullopt after a failure (reported, list read again).
    std::optional<bool> executa_exclusao(const std::function<QString()>& exclui);
    // The same box as other messages of the register.
    void aviso(const QString& texto, int estilo = -1, const QString& titulo = {}) const;

    const Config& config() const { return m_cfg; }

private:
    Config m_cfg;
    core::clsTDBGrid* m_grade = nullptr;
    bool m_gravando = false;
};

} // namespace orv::registers
