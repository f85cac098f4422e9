#pragma once
// Frm_Contatos: the contact book, "Contatos". A list of CONTATO in the grid,
// the data frame with the eleven fields (new entry that stays open for the
// next contact, edit of the current row), deletion, the filter frame with
// six value lists, the incremental search by name, the grid layouts of
// contato.grx and printing through the report manager.
#include <QString>
#include <optional>
#include <utility>
#include <vector>
#include "office/regras/contatos.h"
#include "platform/ui/form.h"

class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QVBoxLayout;

namespace orv::db {
class RecordsetModel;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}
namespace orv::ui {
class FlatCombo;
class FlatTextBox;
}

namespace orv::office {

class Frm_Contatos : public ui::Form {
    Q_OBJECT
public:
    Frm_Contatos();
    ~Frm_Contatos() override;

    QToolBar* tlb;                 // 1 Incluir 2 Alterar 3 Excluir 4 Filtrar 5 - 6 Salvar Layout
                                   // 7 Carregar Layout 8 Layout Padrão 9 - 10 Imprimir 11 - 12 Sair
    QLineEdit* Text1;              // the search box
    QLabel* Lfiltro;
    QFrame* FrameGrid;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* Adodc;
    QFrame* FrameInclusao;
    ui::FlatTextBox *txtnome2, *txtfantasia, *txttel1, *txttel2, *txttel3, *txtcel, *txtskype, *txtmsn, *TxtEmail,
        *TxtObs;
    ui::FlatCombo* cmbgrupo;
    QPushButton* asImageCommand1;  // confirm
    QPushButton* asImageCommand2;  // cancel
    QFrame* Framefiltro;
    QToolBar* Toolbar1;            // 1 "Filtar" 2 "Voltar"
    ui::FlatCombo *cmbnomefiltro, *cmbfantasiafiltro, *cmbgrupofiltro, *cmbmsnfiltro, *cmbemailfiltro,
        *cmbskypefiltro;

    QString modo;                  // "I" new entry, "A" edit

    void Form_Load() override;
    // A contact being added or altered with something typed since it was taken up.
    bool trabalho_por_gravar() override;

    // Toolbar positions (separators count).
    enum Botao {
        BtIncluir = 1, BtAlterar = 2, BtExcluir = 3, BtFiltrar = 4, BtSalvarLayout = 6, BtCarregarLayout = 7,
        BtLayoutPadrao = 8, BtImprimir = 10, BtSair = 12
    };
    enum BotaoFiltro { Bt1Filtrar = 1, Bt1Voltar = 2 };

    QAction* botao(int indice) const;
    void tlb_ButtonClick(int indice);
    void Toolbar1_ButtonClick(int indice);
    void asImageCommand1_Click();
    void asImageCommand2_Click();
    void TDBGrid1_RowColChange();
    void Text1_Change();

    void incluir();
    void alterar();
    void excluir();
    void abre_filtro();
    void aplica_filtro();
    void imprimir();
    void LimpaCampo();

    // Whether an entry or edit is open (the confirm and cancel buttons shown).
    bool entrada_aberta() const;
    // The key of the list's current row.
    std::optional<qint64> id_atual() const;

private:
    // The constructor's steps, in the order the fields take the focus.
    QVBoxLayout* monta_topo();
    QHBoxLayout* monta_lista();
    void monta_inclusao();
    void monta_filtro(QHBoxLayout* lg);
    void mostra_contagem(bool filtro);
    void recarrega();
    void encerra_entrada();
    Contato campos() const;
    void liga_campo(QWidget* w);
    // The data frame's fields with the member of Contato each shows.
    std::vector<std::pair<QWidget*, QString Contato::*>> campos_contato() const;
    // The field showing a column of CONTATO; nullptr for none.
    QWidget* campo_da_coluna(const QString& coluna) const;

    ConsultaContatos m_consulta;
    core::clsTDBGrid* m_grade = nullptr;
    // "Alterar": the list's row as read and the fields as they showed it,
    // what "Confirmar" compares with (only what was changed is written).
    std::optional<db::LinhaLida> m_lida;
    Contato m_mostrado;
};

} // namespace orv::office
