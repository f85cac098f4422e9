#pragma once
// The sales order's entry line, a part the window frmvenda holds: the product
// line of the entry frame (code, description, unit, quantity, price, value,
// ICMS, IPI and the stock or delivered quantity), its price tier and product
// picker, the entry buttons under it ("Adicionar", "Voltar", "Confirmar") and
// the line panel of a pending order ("Alterar", "Incluir", "Voltar"), with
// what the line keeps between its steps. The controls are the part's own:
// the window reads and sets the line through the steps below (the product
// lookups, the line value and the tier live here too) and answers its
// buttons through `ao_clicar`; the order's steps that read and write the
// line run in the window (frmvenda_entrada.cpp).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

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
struct LinhaPendente;
enum class ModoLinha;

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

    // The buttons whose clicks the window answers: the entry buttons under
    // the line ("Adicionar", "Voltar", "Confirmar"), the line panel's
    // ("Alterar", "Incluir", "Voltar") and the price tier.
    enum class Botao { Adicionar, VoltarEntrada, Confirmar, Alterar, Incluir, Retornar, Preco };
    // Runs `passo` on each click of `b` (the line panel's buttons and the
    // tier once they are built).
    void ao_clicar(Botao b, std::function<void()> passo);

    // ------------------------------------------------------------ state
    // The unit net weight of the list's current line's product (mostra_linha).
    double peso_linha() const { return peso_linha_; }
    // The typed product's net weight (its lookup), which a line added takes.
    double peso_unitario() const { return peso_unitario_; }
    // A line stored: the typed product's weight is used up.
    void linha_gravada() { peso_unitario_ = 0; }
    // The list's line the line panel opens on (0: none).
    void marca_linha(qint64 id_venda) { id_venda_item_ = id_venda; }
    // The order (number and customer) of the line the panel was opened on:
    // the save adds to it whatever the list shows meanwhile.
    void marca_pedido(const QString& venda, const QString& companhia) {
        venda_tomada_ = venda;
        companhia_tomada_ = companhia;
    }
    const QString& venda_tomada() const { return venda_tomada_; }
    // The line panel's save as the rules take it: its mode, the line and
    // the order it opened on and the looked-up product's family and
    // subfamily.
    LinhaPendente pendente(ModoLinha modo) const;
    // Whether a line save is running; one starting turns the line panel's
    // buttons off until it ends.
    bool salvando() const { return salvando_; }
    void inicia_gravacao();
    void termina_gravacao();

    // The line as typed.
    LinhaDigitada digitada() const;
    // The product fields back to empty, the amounts to "0,00".
    void limpa();
    // The list's current line into the line's boxes, its unit weight kept
    // (the order's header is the window's).
    void mostra_linha(const db::Recordset& rs);
    // The delivered quantity under "Qtde Entr." when there is one, else the
    // stock box hidden under "Saldo".
    void mostra_entregue(double entregue);
    // The stock box and its caption shown, as a new order starts.
    void mostra_saldo();
    // The line set for an item delivery: `qtde` less `entregue` to deliver,
    // `entregue` under "Qtde Entr.", the quantity focused.
    void mostra_entrega(double qtde, double entregue);
    // The stock box and its caption hidden; `legenda` puts "Saldo" back.
    void esconde_saldo(bool legenda = false);
    // The product looked up by the code box (`por_codigo`) or the
    // description box, the rest of the line filled from it.
    void busca_produto(bool por_codigo);
    // The pick lists of the code box (its text kept) and of the
    // description: the products' codes and descriptions beginning with what
    // is typed, a page at a time; loaded again, the first page is read anew.
    void carrega_produtos();
    void carrega_descricoes();
    // The ICMS rate the customer's state gives.
    void define_icms(const QString& icms);
    // The weight, family and subfamily of the product in the code box, as the
    // line panel opens on a stored line (throws db::Error).
    void le_produto();
    // The price tier moved on, the price of the new tier in the line;
    // answers the commission rate the tier gives, if any (throws db::Error).
    std::optional<QString> troca_nivel();
    // The product and amount boxes an item delivery locks, locked or not.
    void habilita_campos(bool habilitados);
    // Focus to the line's box named `nome` ("icmbproduto", "itxtqtde",
    // "itxtpreco") when it is shown and enabled; false for a name that is
    // not the line's.
    bool foca(const QString& nome);

    // The line panel opened for a change, an addition or an item delivery:
    // its buttons for that mode shown ("Alterar" or "Incluir", and "Voltar";
    // a delivery shows "Voltar" and leaves the others as they are).
    enum class Painel { Alteracao, Inclusao, Entrega };
    void abre_painel(Painel p);
    // The line panel's buttons shown or hidden, enabled or not.
    void mostra_botoes_linha(bool visiveis);
    void habilita_botoes_linha(bool habilitados);
    // The entry buttons under the line shown or hidden.
    void mostra_botoes_entrada(bool visiveis);

private:
    double peso_linha_ = 0;            // unit net weight of the list's current line's product
    qint64 id_venda_item_ = 0;         // the list's line the line panel was opened on
    QString venda_tomada_, companhia_tomada_;   // its order
    bool salvando_ = false;            // a line save is running
    QString familia_produto_, subfamilia_produto_;
    double peso_unitario_ = 0;         // the typed product's net weight
    QWidget* janela_;
    const ui::FlatCombo* companhia_;
    ui::FlatCombo *icmbproduto, *icmbdescricao;
    ui::FlatTextBox *itxtunidade, *itxtqtde, *itxtpreco, *itxtvalor, *itxticms, *itxtipi, *itxtsaldo;
    QLabel* LSALDO;                  // "Saldo", or "Qtde Entr." over a delivered quantity
    ui::FlatButton *asImageCommand7, *asImageCommand3, *asImageCommand2;   // "Adicionar", "Voltar", "Confirmar"
    ui::FlatButton* btnpreco = nullptr;   // objectName "btnpreço": the price tier
    ui::FlatButton* Command1 = nullptr;   // product picker
    ui::FlatButton *cmdalterar = nullptr, *asFlatCommand9 = nullptr, *cmdretornar = nullptr;
    void mostra_produto(const ConsultaLinha& r, bool com_codigo);
    void valor_linha();
    void escolhe_produto();   // the product picker
    ui::FlatButton* botao(Botao b) const;
};

} // namespace orv::sales
