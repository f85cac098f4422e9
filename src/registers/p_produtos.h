#pragma once
// The product picker "Localizar Produtos": the modal window in which a
// document window (sales order, purchase order, both counter sales,
// quotation) looks a product up and receives its code
// (P_Produtos::escolhe; the callers in registers/escolha_produto.h). The list of `PRODUTOS` with a search by prefix
// in one of four orders, a filter frame with the stock filter, printing of
// the list and the grid layouts. It writes nothing to the database; its
// queries come from registers/regras/selecao_produtos.h.
#include <QString>
#include <optional>
#include "platform/ui/form.h"
#include "registers/regras/selecao_produtos.h"

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QRadioButton;
class QToolBar;
class QVBoxLayout;

namespace orv::db {
class RecordsetModel;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatFrame;
class FlatTextBox;
}
namespace orv::core {
class TDBGrid;
class clsTDBGrid;
}

namespace orv::registers {

class P_Produtos : public ui::Form {
    Q_OBJECT
public:
    explicit P_Produtos(const QString& origem = {});
    ~P_Produtos() override;

    // Shows the picker modally for the caller `origem`; answers the code
    // chosen with "Confirmar" (an empty text for a product whose code is
    // Null), nullopt for every other way out and for a caller that is not
    // one of kOrigensProduto.
    static std::optional<QString> escolhe(const QString& origem);
    // The caller it was opened for.
    const QString& origem() const { return m_origem; }
    // Hands `codigo` back to a caller of kOrigensProduto ("Confirmar" does it
    // with the current row's code; escolhe answers it).
    void entrega(const QString& codigo);

    // Toolbar positions (separators count).
    enum Botao {
        BtConfirmar = 1, BtFiltrar = 3, BtRelatorio = 4, BtSalvarLayout = 6, BtCarregarLayout = 7,
        BtLayoutPadrao = 8, BtSair = 10
    };

    QMenuBar* menu;
    QAction *mnconfirmar, *mnfiltrar, *mnImprimir, *nvoltar;
    QToolBar* tlb;
    QLabel* Lfiltro;
    QFrame* FrameGrid;
    core::TDBGrid* TDBGrid1;
    db::RecordsetModel* AdoDc;
    ui::FlatFrame* asFlatFrame9;
    ui::FlatTextBox* Text1;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    ui::FlatButton* asFlatCommand1;
    ui::FlatFrame* FrameFiltro;
    ui::FlatCombo *fcmbcodigo, *fcmbdescricao, *fcmbfamilia, *fcmbsubfamilia, *fcmbfornecedor, *fcmbsaldo,
        *ccmbfabricante;
    QToolBar* Toolbar1;

    QAction* botao(int indice) const;
    // The list's query as it stands.
    ConsultaProdutos consulta_lista() const;

    void Form_Load() override;
    void Form_Activate() override;
    void tlb_ButtonClick(int indice);
    void Toolbar1_ButtonClick(int indice);     // 1 "Filtrar", 2 "Voltar"
    void asFlatCommand1_Click();               // Procurar
    void confirmar();
    void abre_filtro();
    void aplica_filtro();
    void relatorio();

signals:
    void escolheu(const QString& codigo);

private:
    // The constructor's steps, in the order the controls take the focus.
    void monta_menu();
    void monta_barra();
    QVBoxLayout* monta_lista();
    void monta_procura(QVBoxLayout* lg);
    void monta_filtro();
    void define_lista(const ConsultaProdutos& q);
    void conta(bool filtro_ativo);

    ConsultaProdutos m_consulta;
    core::clsTDBGrid* m_grade = nullptr;
    QString m_origem;
};

} // namespace orv::registers
