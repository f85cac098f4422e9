#pragma once
// The product register "Cadastro de Produtos": a list of every product and a
// data panel in which one product is added or altered; the further-details
// panel (picture, minimum and safety quantities, weights, last sale and last
// purchase); the toolbar (add, alter, save, delete, return, filter, report,
// grid layouts, label export, exit); the quick search with its order
// button; the filter panel. Prices follow the cost and the markup factors
// when those are left, the available quantity follows the stock fields.
//
// The window stands on the wide register frame (frm_cadastro_lista.h) and
// is laid out in frm_cad_produtos.ui. The rows are written by the owner of
// `PRODUTOS`
// (registers/regras/produtos.h): a save of an altered product moves the
// stock counters by what was typed, writes the "ACERTO" movement and rolls
// a cost change into the composites, in one transaction.
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include "registers/frm_cadastro_lista.h"
#include "registers/regras/produtos.h"
#include "ui_frm_cad_produtos.h"


namespace orv::registers {

// The controls are the form's: the list `FrameGrid` (`TDBGrid1`, count
// `Lfiltro`, handed to the frame), the quick search `asFlatFrame9`, the data
// panel `FrameInclusao`, the details panel `asFlatFrame3` and the filter
// panel `Framefiltro`.
class Frm_Cad_Produtos : public FrmCadastroLista, public Ui::FrmCadProdutos {
    Q_OBJECT
public:
    using FrmCadastroLista::FrameGrid;
    using FrmCadastroLista::Lfiltro;
    using FrmCadastroLista::TDBGrid1;

    Frm_Cad_Produtos();
    ~Frm_Cad_Produtos() override;

    // Toolbar positions (separators count: 6, 9, 13 and 15).
    enum Botao {
        BtIncluir = 1, BtAlterar = 2, BtGravar = 3, BtExcluir = 4, BtRetornar = 5, BtFiltrar = 7,
        BtRelatorio = 8, BtSalvarLayout = 10, BtCarregarLayout = 11, BtLayoutPadrao = 12, BtEtiquetas = 14,
        BtSair = 16
    };

    // ---------------------------------------------------------- state
    // "I" adding, "A" altering; empty before the first.
    QString modo_cadastro;

    // The list's query as it stands (order or filter in force).
    ConsultaProdutos consulta_lista() const;

    // ---------------------------------------------------------- handlers
    void Form_Load() override;
    void Form_Activate() override;
    void asFlatCommand1_Click();     // order by code or description
    void Text1_Change();             // quick search
    void asImageCommand1_Click();    // apply the filter
    void btfilvolta_Click();
    void Command1_Click();           // details panel
    void Command3_Click();           // choose the picture
    void Command4_Click();           // remove the picture

    // Public operations: the price rule and the available quantity.
    void fatorcalc();
    void calc_tot_saldo();

    // The data panel.
    void limpa_produto();
    // A new product starts from an empty panel: limpa_produto, and the
    // weights, quantities, picture, base reduction and kind as well.
    void limpa_tudo();
    // Shows the product as its owner reads it (le_produto).
    void mostra_produto(const Produto& p);
    void estado_toolbar(const QString& modo);

protected:
    void incluir() override;
    void alterar() override;
    void gravar() override;
    void excluir() override;
    void retornar() override;
    void filtrar() override;
    void sair() override;
    void botao_proprio(int indice) override;
    void limpa_registro() override { limpa_produto(); }
    void mostra_registro() override;
    QWidget* campo_da_coluna(const QString& coluna) const override;

private:
    void monta_tela();
    void liga_campos();
    void exporta_etiquetas();
    void volta_navegacao();
    void preenche_listas_edicao();
    // The data panel's boxes and lists with the member of Produto each shows
    // and is read into: texts, lists, amounts (two decimals) and weights
    // (three). The stock on hand comes first: typing it recomputes the
    // available quantity, which is shown after it.
    // Then the order numbers, the yes/no marks and the dates. A column's box
    // (campo_da_coluna) is found from this table and the owner's column ->
    // member table.
    struct CamposProduto {
        QList<std::pair<QLineEdit*, QString Produto::*>> textos;
        QList<std::pair<ui::FlatCombo*, QString Produto::*>> listas;
        QList<std::pair<QLineEdit*, double Produto::*>> numeros, pesos;
        QList<std::pair<QLineEdit*, std::optional<qint64> Produto::*>> contagens;
        QList<std::pair<QAbstractButton*, bool Produto::*>> marcas;
        QList<std::pair<QLineEdit*, std::optional<QDate> Produto::*>> datas;
    };
    CamposProduto campos_produto() const;
    // The current row as the owner reads it now; nullopt when there is none,
    // after the error box when it cannot be read, and after the message that
    // another workstation deleted it when it is gone and `avisa_excluido`.
    std::optional<Produto> le_produto_atual(bool avisa_excluido);
    Produto le_campos() const;
    void define_lista(const ConsultaProdutos& q) { FrmCadastroLista::define_lista(q.sql, q.params); }
    void mostra_figura(const QString& caminho);
    void campo_peso(QLineEdit* campo);


    // The row as read when altering began and the panel as shown then: what
    // a save compares with (only what the user changed is written).
    std::optional<ProdutoLido> m_lido;
};

} // namespace orv::registers
