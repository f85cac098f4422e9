#pragma once
// The register window frame shared by the simple registers (operation
// natures, product families, ICMS rates, credit cards, carriers, sellers; the
// cash registers may use it too): a child window that lists one table in the
// grid `TDBGrid1` of the list frame `FrameGrid`, edits one row at a time in
// the data frame `FrameInclusao` and is driven by the toolbar `tlb`:
//
//   1 "Incluir"  2 "Alterar"  3 "Gravar"  4 "Excluir"  5 "Cancelar"  6 -
//   7 "Relatório"  8 -  9 "Salvar Layout"  10 "Carregar Layout"
//   11 "Layout Padrão"  12 -  13 "Sair"
//
// or the short toolbar 1 to 5, 6 -, 7 "Relatório", 8 "Sair". Each button
// carries its step ("Cancelar" is the frame's return step), so both toolbars
// dispatch alike.
//
// The frame is the register frame (frm_cadastro_lista.h) with its settings,
// save guard, save and delete steps and report hand-over; this class adds the
// one-row data frame. Each register gives its table's key, list query and layout file, its
// fields (limpa_campos, mostra_campos), its required-field checks and the
// rules calls that add, change and delete a row. The frame does the rest:
// browse and data-entry states (`estado_botoes`), `modo_cadastro` ("I" new
// row, "A" changing the current row), the list requeried and repositioned
// after a save, the delete question, the report hand-over, the layout
// buttons and the error box of a failed save or delete. The rules calls run
// their own transaction; no event loop runs while it is open, and a save in
// progress cannot be started a second time.
#include <QHash>
#include <QString>
#include <optional>
#include "core/erros.h"
#include "platform/db/linha_lida.h"
#include "registers/frm_cadastro_lista.h"

namespace orv::registers {

class FrmCadastroBase : public FrmCadastroLista {
    Q_OBJECT
public:
    enum Botao {
        BtIncluir = 1, BtAlterar = 2, BtGravar = 3, BtExcluir = 4, BtCancelar = 5, BtRelatorio = 7,
        BtSalvarLayout = 9, BtCarregarLayout = 10, BtLayoutPadrao = 11, BtSair = 13, BtSairCurta = 8
    };

    // tlb, FrameGrid, TDBGrid1 and Adodc: the list frame's.
    QFrame* FrameInclusao;
    // "I" while a new row is typed, "A" while the current row is changed.
    QString modo_cadastro;

    void incluir() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    virtual void cancelar();
    void sair() override;

    void Form_Load() override;

    // The error box of a failed save or delete: "Erro número #" + number +
    // " na Linha " + line + " - " + description + " - gerado por " + source,
    // each number after one blank when not negative; OK, no icon, the
    // program's title.
    static QString texto_erro_cadastro(int numero, int linha, const QString& descricao, const QString& origem);
    // That box as the framing of core::reporta_erro for the register `origem`
    // (a failure that is not the database's counts as number 13, a
    // conversion error). A save or delete shows the database's own text
    // (`texto_do_banco`: a constraint's words), a list its Portuguese wording.
    static core::FormaErro forma_erro_cadastro(const QString& origem, bool texto_do_banco = false);

protected:
    // The register's settings; the frame fills the toolbar (long or short),
    // the record set's name and the error framing.
    explicit FrmCadastroBase(Config cfg);
    ~FrmCadastroBase() override;

    // The window's fields.
    virtual void limpa_campos() = 0;
    virtual void mostra_campos(const db::Recordset& rs) = 0;
    virtual QWidget* primeiro_campo() const = 0;
    // Required fields of both modes, in order: false after the field's
    // message (the frame writes nothing then).
    virtual bool confere_campos() { return true; }
    // The rules calls. grava_novo answers the new row's key, or nullopt after
    // showing why nothing was written (duplicate); grava_alteracao answers
    // false after such a message. Database errors (db::Error) and refused
    // values (std::exception) take the error path.
    virtual std::optional<qint64> grava_novo() = 0;
    virtual bool grava_alteracao(qint64 id) = 0;
    virtual void exclui_registro(qint64 id) = 0;

    // Steps the registers add.
    virtual void carrega_listas() {}          // at load, after the list query
    virtual void antes_de_incluir() {}
    virtual bool pode_alterar() const;        // default: the list has a current row
    virtual void antes_de_alterar() {}
    // After "Alterar" filled the fields: the register keeps what its form
    // shows (read back from the fields), which a save hands to the rules
    // with linha_lida() so that only what the user changed is written.
    virtual void guarda_mostrados() {}
    virtual void depois_de_gravar(bool /*novo*/) {}

    // The frames and toolbar of a state: the list (browse), data entry, and
    // the data frame kept open for the next new row after a save.
    enum class EstadoTela { Lista, Entrada, ProximoNovo };
    virtual void aplica_estado(EstadoTela e);

    // How Enter acts in a field: not at all, envia_tab (the key passes on),
    // or dropped and a Tab sent.
    enum class Enter { Nada, EnviaTab, Tab };
    // The focus behaviour of a field: campotext on entering and leaving
    // (the numeric check when `numerico`), and its Enter rule.
    void liga_campo(QWidget* campo, Enter enter, bool numerico = false);

    // Runs the list query again and puts the list on the row `id` (the first
    // row when it is gone or nullopt).
    void requery(std::optional<qint64> id = std::nullopt);

    // A label and a field placed in the data frame's grid layout, the label
    // above the field; answers the field.
    template <class T>
    T* campo(const char* nome, const QString& rotulo, const char* nome_rotulo, int linha, int coluna, int largura = 1) {
        auto* w = new T(FrameInclusao);
        w->setObjectName(QString::fromLatin1(nome));
        poe_campo(w, rotulo, nome_rotulo, linha, coluna, largura);
        return w;
    }
    void poe_campo(QWidget* w, const QString& rotulo, const char* nome_rotulo, int linha, int coluna, int largura = 1);
    // The caption placed above `campo` (nullptr when it has none).
    QLabel* rotulo_de(const QWidget* campo) const;

    // The postal-code lookup of an address block: the code typed in `cep`
    // is cleaned; a code that is not digits does nothing; a found address
    // replaces the texts of the four fields (upper-cased when `maiusculas`);
    // a code not found shows "CEP & " + code + " NÃO LOCALIZADO". A database
    // that cannot be read is reported and changes nothing.
    void localiza_endereco(const QString& cep, QWidget* endereco, QWidget* bairro, QWidget* cidade, QWidget* estado,
                           bool maiusculas) const;

    // "Cancelar" returns to the list; the data frame is emptied and filled
    // through the register's fields.
    void retornar() override { cancelar(); }
    void limpa_registro() final { limpa_campos(); }
    void mostra_registro() final;

    // The row taken up by "Alterar" as the list read it (the fields were
    // filled from that read): what the save compares with.
    db::LinhaLida& linha_lida() { return m_lida; }

private:
    static Config completa(Config cfg);
    db::LinhaLida m_lida;
    // The row taken up by "Alterar": the one a save changes.
    std::optional<qint64> m_id_alterado;
    QHash<const QWidget*, QLabel*> m_rotulos;
};

// A number typed in a field (decimal comma, thousands points allowed); a
// text that is no number, the empty text included, throws
// std::invalid_argument (the error path of a save reports it as error 13).
double numero_do_campo(const QString& texto);

} // namespace orv::registers
