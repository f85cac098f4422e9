#pragma once
// The payment panel of the counter-sale windows, a part the window
// (JanelaBalcao) holds: the payment kinds with their options, their menu
// items (F1 to F6) and the boxes their options show (the cheque number, the
// debit and the credit card lists), the discount as a percentage and as an
// amount, the subtotal and total, the amount paid with its change, the
// place of the window's due-date box and the panel's four buttons. Its own
// steps live here: the kind and card chosen, the change, the figures on
// opening, on leaving and after a closing, the discount by amount and by
// percentage, the boxes' field behaviour and what the receipt and the
// fiscal coupon read. The closing, "Voltar", the installments and the
// receipt are the window's (janela_balcao_pagamento.cpp).
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QWidget;

namespace Ui {
class PagamentoBalcao;
}
namespace orv::ui {
class FlatButton;
class FlatCombo;
class FlatFrame;
class FlatTextBox;
}
namespace orv::finance {
enum class FormaCaixa;
}

namespace orv::sales {

class JanelaBalcao;
struct PagamentoRecibo;
using FormaBalcao = finance::FormaCaixa;

class PainelPagamentoBalcao : public QObject {
public:
    // What the two windows' panels do differently: texts, the field
    // behaviour of their boxes, the discount by amount and the tab order.
    enum class Tela { Detalhada, Expressa };
    // The panel's buttons: "Gerar Prestações", "Confirmar", "Voltar",
    // "Imprimir".
    enum class Botao { Prestacoes, Confirmar, Voltar, Imprimir };

    // The panel's form laid into `lugar` (the window's hidden frame), the
    // window's due-date box `vencimento` in its place.
    PainelPagamentoBalcao(JanelaBalcao& janela, Tela tela, QWidget* lugar, QWidget* vencimento);
    ~PainelPagamentoBalcao() override;

    // The kinds' items at the head of `menu` (F1 to F6, the card items'
    // texts as the window writes them); an item chooses its kind through
    // the window (JanelaBalcao::escolhe_forma).
    void monta_itens(QMenu* menu, const char* debito, const char* credito);
    // The boxes' field behaviour, the change and the discount.
    void liga();
    // The tab order on from `antes` through the panel, in the window's order.
    void ordem_tab(QWidget* antes) const;

    // ------------------------------------------------------------ the face
    // The checked kind; none counts as cash.
    FormaBalcao forma() const;
    // The card chosen for the checked kind; empty for a kind without a card.
    QString cartao() const;
    // The amounts as the panel shows them.
    QString pago() const;
    QString total() const;
    QString subtotal() const;
    QString troco() const;
    QString desconto() const;     // the amount
    QString percentual() const;   // the discount percentage
    QString cheque() const;
    // The amounts the receipt prints.
    PagamentoRecibo recibo() const;

    QRadioButton* opcao(FormaBalcao f) const;
    QAction* item(FormaBalcao f) const;
    // The box a kind's option shows and its caption (none for cash, bank
    // bill and other).
    QWidget* campo(FormaBalcao f) const;
    QLabel* rotulo(FormaBalcao f) const;
    // The card list of a card kind (nullptr for another kind).
    ui::FlatCombo* caixa_cartao(FormaBalcao f) const;
    ui::FlatTextBox* caixa_cheque() const;
    ui::FlatTextBox* caixa_pago() const;
    ui::FlatTextBox* caixa_percentual() const;
    ui::FlatTextBox* caixa_desconto() const;
    ui::FlatButton* botao(Botao b) const;
    // The discount frame, shown when the settings allow a discount.
    ui::FlatFrame* quadro_desconto() const;

    // ------------------------------------------------------------ steps
    // Shows the boxes of the checked kind and gives the first its focus;
    // hidden boxes keep what was typed.
    void mostra_campos();
    // The kind's option checked and its boxes shown.
    void escolhe(FormaBalcao f);
    // The discount percentage back to zero; answers whether there was one
    // (the lines then go back to their list values).
    bool tira_percentual();
    // The panel as "Confirmar" opens it over the sale's `subtotal`: no
    // discount, cash, nothing paid.
    void abre(const QString& subtotal);
    // The paid box focused, its text selected (when it can take the focus).
    void foca_pago();
    // The discount and the paid amount back to zero.
    void zera();
    // After a sale closed: the discount and the paid amount back to zero
    // (the detailed window empties the card boxes too).
    void limpa_fechamento();
    // "Finalizar Venda": the card lists filled anew (a card already typed
    // stays; the express window keeps none) and the buttons on.
    void prepara(const QString& origem);
    // The discount typed as an amount: the percentage and total from it.
    void desconto_por_valor();
    // Leaving the discount percentage: the amount and the total from it,
    // the lines and totals worked out again, the change shown again.
    void desconto_por_percentual();

private:
    struct Forma {
        FormaBalcao forma;
        QRadioButton* opcao;
        QAction* item;
        QLabel* rotulo;
        QWidget* campo;
        ui::FlatCombo* cartao;
    };
    JanelaBalcao& janela_;
    Tela tela_;
    std::unique_ptr<Ui::PagamentoBalcao> f_;
    std::vector<Forma> formas_;
    QWidget* vencimento_ = nullptr;
    const Forma& forma_de(FormaBalcao f) const;
    void troco_do_pago();
    void liga_detalhada();
    void liga_expressa();
};

} // namespace orv::sales
