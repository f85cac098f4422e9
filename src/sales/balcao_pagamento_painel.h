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
// fiscal coupon read. The controls are the panel's own: the window reads
// the values and runs the steps below, and answers the clicks and the kind
// items the panel hands over (LigacaoPagamento); the closing, "Voltar", the
// installments and the receipt are the window's (janela_balcao_pagamento.cpp).
#include <QObject>
#include <QString>
#include <functional>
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
class FlatCombo;
}
namespace orv::finance {
enum class FormaCaixa;
}

namespace orv::sales {

class FechamentoEmCursoBalcao;
struct MarcasBalcao;
struct PagamentoRecibo;
struct PrestacaoBalcao;
using FormaBalcao = finance::FormaCaixa;

// What the payment panel is given of its window.
struct LigacaoPagamento {
    // The window: Enter in a box moves on through it.
    QWidget* janela = nullptr;
    // A kind's menu item (F1 to F6) chosen.
    std::function<void(FormaBalcao forma)> escolhe_forma;
    // The clicks of the panel's buttons: "Gerar Prestações", "Confirmar"
    // (also Enter in a card box that holds a card), "Voltar", "Imprimir".
    std::function<void()> prestacoes, confirmar, voltar, imprimir;
    // The sale's lines and totals worked out again, after the discount
    // percentage was left.
    std::function<void()> recalcula;
    // The window's field behaviour: entering selects the text in the focus
    // colours, leaving restores them (an amount box, `numerico`, refuses a
    // text that is no number and formats it); Enter moves on.
    std::function<void(QWidget* campo, bool numerico)> ao_entrar, ao_sair;
    std::function<void(QWidget* campo)> enter_avanca;
};

class PainelPagamentoBalcao : public QObject {
public:
    // What the two windows' panels do differently: texts, the field
    // behaviour of their boxes, the discount by amount and the tab order.
    enum class Tela { Detalhada, Expressa };

    // The panel's form laid into `lugar` (the window's hidden frame), the
    // window's due-date box `vencimento` in its place; its buttons answer
    // through `l`.
    PainelPagamentoBalcao(LigacaoPagamento l, Tela tela, QWidget* lugar, QWidget* vencimento);
    ~PainelPagamentoBalcao() override;

    // The kinds' items at the head of `menu` (F1 to F6, the card items'
    // texts as the window writes them); an item chooses its kind through
    // LigacaoPagamento::escolhe_forma.
    void monta_itens(QMenu* menu, const char* debito, const char* credito);
    // The boxes' field behaviour, the change and the discount.
    void liga();
    // The buttons' clicks through LigacaoPagamento, each with its hint.
    void liga_botoes();
    // The tab order on from `antes` through the panel, in the window's order.
    void ordem_tab(QWidget* antes) const;

    // ------------------------------------------------------------ the face
    // The checked kind (the panel opens on cash).
    FormaBalcao forma() const;
    // The card chosen for the checked kind; empty for a kind without a card.
    QString cartao() const;
    // Whether the checked kind's box is shown and holds a card (a card kind
    // is confirmed by its menu item only then).
    bool cartao_escolhido() const;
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

    // ------------------------------------------------------------ steps
    // Shows the boxes of the checked kind and gives the first its focus;
    // hidden boxes keep what was typed.
    void mostra_campos();
    // The kind's option checked and its boxes shown; a kind without a box
    // leaves "Pago" ready for the amount (foca_pago).
    void escolhe(FormaBalcao f);
    // The discount frame shown or hidden, as the settings allow a discount.
    void mostra_desconto(bool permitido);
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
    // The installment dialog over `p` (gera_prestacoes_botao_balcao, with
    // "Gerar Prestações" off meanwhile); answers whether it posted accounts.
    bool gera_prestacoes(const PrestacaoBalcao& p);
    // The closing click's guard (FechamentoEmCursoBalcao) over "Confirmar".
    FechamentoEmCursoBalcao fechamento(MarcasBalcao& marcas);
    // "Imprimir" on or off (off while the receipt prints).
    void habilita_impressao(bool habilitado);

private:
    struct Forma {
        QRadioButton* opcao;
        QAction* item = nullptr;
        QLabel* rotulo;
        QWidget* campo;
        ui::FlatCombo* cartao;
    };
    LigacaoPagamento l_;
    Tela tela_;
    std::unique_ptr<Ui::PagamentoBalcao> f_;
    // Each kind's controls, by finance::lugar_forma.
    std::vector<Forma> formas_;
    FormaBalcao forma_;
    QWidget* vencimento_ = nullptr;
    // The controls of a kind's option: a switch over the kinds, so a kind
    // without its option does not compile.
    Forma controles_da_forma(FormaBalcao f) const;
    const Forma& forma_de(FormaBalcao f) const;
    void troco_do_pago();
    void liga_detalhada();
    void liga_expressa();
};

// The hint of a counter-sale button: its tooltip, and the mouse over it
// writes it into the main window's status bar.
void dica_balcao(QWidget* botao, const QString& dica);

} // namespace orv::sales
