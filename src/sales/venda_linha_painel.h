#pragma once
// The sales order's entry line, a part the window frmvenda holds: the product
// line of the entry frame (code, description, unit, quantity, price, value,
// ICMS, IPI and the stock or delivered quantity), its price tier and product
// picker, the entry buttons under it ("Adicionar", "Voltar", "Confirmar") and
// the line panel of a pending order ("Alterar", "Incluir", "Voltar"), with
// what the line keeps between its steps. The line's own steps (the product
// lookups, the line value, the tier) live here; the order's steps that read
// and write the line run in the window (frmvenda_entrada.cpp).
#include <QObject>
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace orv::db {
class Recordset;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatTextBox;
}

namespace orv::sales {

struct ConsultaLinha;
struct LinhaDigitada;

class PainelLinhaVenda : public QObject {
public:
    // The line's boxes and the entry buttons into the entry frame's grid
    // `grade` (the frame is its widget), under the order's header; Enter in
    // a box moves on through `janela`. `companhia`: the header's customer
    // box, whose state the product lookup reads the ICMS rate by.
    PainelLinhaVenda(QWidget* janela, QGridLayout* grade, const ui::FlatCombo* companhia);
    ~PainelLinhaVenda() override;

    // The price tier and the product picker beside the description, then
    // (after the window's company picker) the line panel's buttons: built
    // once the list exists, so that Tab reaches them after it.
    void monta_seletores();
    void monta_botoes_linha();

    // ------------------------------------------------------------ controls
    ui::FlatCombo *icmbproduto, *icmbdescricao;
    ui::FlatTextBox *itxtunidade, *itxtqtde, *itxtpreco, *itxtvalor, *itxticms, *itxtipi, *itxtsaldo;
    QLabel* LSALDO;                  // "Saldo", or "Qtde Entr." over a delivered quantity
    ui::FlatButton *asImageCommand7, *asImageCommand3, *asImageCommand2;   // "Adicionar", "Voltar", "Confirmar"
    ui::FlatButton* btnpreco = nullptr;   // objectName "btnpreço": the price tier
    ui::FlatButton* Command1 = nullptr;   // product picker
    ui::FlatButton *cmdalterar = nullptr, *asFlatCommand9 = nullptr, *cmdretornar = nullptr;

    // ------------------------------------------------------------ state
    double peso_linha = 0;            // unit net weight of the list's current line's product
    qint64 id_venda_item = 0;         // the list's line the line panel was opened on
    bool alterando_item = false;      // "Alterar" runs the save
    bool salvando = false;            // a line save is running
    QString familia_produto, subfamilia_produto;
    double peso_unitario = 0;         // the typed product's net weight

    // The line as typed.
    LinhaDigitada digitada() const;
    // The product fields back to empty, the amounts to "0,00".
    void limpa();
    // The list's current line into the line's boxes (the order's header is
    // the window's).
    void mostra_linha(const db::Recordset& rs);
    // The delivered quantity under "Qtde Entr." when there is one, else the
    // stock box hidden under "Saldo".
    void mostra_entregue(double entregue);
    // The stock box and its caption hidden; `legenda` puts "Saldo" back.
    void esconde_saldo(bool legenda = false);
    // The product looked up by the code box (`por_codigo`) or the
    // description box, the rest of the line filled from it.
    void busca_produto(bool por_codigo);
    // The line panel's buttons shown or hidden, enabled or not.
    void mostra_botoes_linha(bool visiveis);
    void habilita_botoes_linha(bool habilitados);
    // The entry buttons under the line shown or hidden.
    void mostra_botoes_entrada(bool visiveis);

private:
    QWidget* janela_;
    const ui::FlatCombo* companhia_;
    void mostra_produto(const ConsultaLinha& r, bool com_codigo);
    void valor_linha();
    void escolhe_produto();   // the product picker
};

} // namespace orv::sales
