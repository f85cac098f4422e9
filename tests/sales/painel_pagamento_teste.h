#pragma once
// The counter sale's payment panel as a person finds its controls on the
// window: the options by their captions, the kinds' menu items by their keys
// (F1 to F6), a box or an amount by the caption beside it, the buttons by
// their texts. A control that is missing, or found twice, fails the test.
// Tests drive it through its verbs only, which act as a person does
// (escolhe, desconto_percentual, paga, confirma...: clicks and keys on the
// window shown and active, a box left by Tab), and read what a person sees
// (the amounts, a box's text, whether a control is shown or enabled); its
// controls stay inside.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <stdexcept>
#include "finance/regras/fechamentos.h"
#include "platform/ui/controles.h"
#include "support/pessoa.h"
#include "support/procura_controle.h"

namespace orv::test {

class PainelPagamento {
public:
    using Forma = finance::FormaCaixa;

    // The panel of `janela`: where its "Troco" stands.
    explicit PainelPagamento(QWidget* janela)
        : janela_(janela), painel_(le_texto<QLabel>(janela, "Troco")->parentWidget()) {}

    // ---------------------------------------------------------------- verbs
    // A click on the kind's option.
    void escolhe(Forma f) const { clica(opcao(f)); }
    // The kind's key (F1 to F6) pressed on the window; its menu item must
    // be there, once.
    void escolhe_pela_tecla(Forma f) const {
        item(f);
        tecla(janela_, legenda(f).tecla);
    }
    // The discount typed as a percentage or as an amount, the amount paid,
    // the cheque number, a card: typed into its box and left (the amount
    // paid may be typed with the keyboard left in it).
    void desconto_percentual(const QString& texto) const { digita(caixa_percentual(), texto); }
    void desconto_valor(const QString& texto) const { digita(caixa_desconto(), texto); }
    void paga(const QString& texto, Depois depois = Depois::Tab) const { digita(caixa_pago(), texto, depois); }
    void digita_cheque(const QString& texto) const { digita(caixa_cheque(), texto); }
    void digita_cartao(Forma f, const QString& texto) const { digita(caixa_cartao(f), texto); }
    // A click on a button by its text ("Confirmar", "Gerar Prestações",
    // "Voltar", "Imprimir"); on "Confirmar".
    void clica_em(const char* texto) const { clica(botao(texto)); }
    void confirma() const { clica(botao("Confirmar")); }
    // `texto` typed into the percentage box, the keyboard left in it, then
    // the detailed sale's "Voltar" key (F12): the panel hides with the box holding
    // the text and the keyboard, which leaves it hidden. A box hidden
    // holding a percentage no person can type into otherwise.
    void percentual_e_volta(const QString& texto) const {
        digita(caixa_percentual(), texto, Depois::Fica);
        tecla(janela_, Qt::Key_F12);
        if (caixa_percentual()->isVisibleTo(janela_)) throw std::runtime_error("F12 left the panel shown");
    }
    // The subtotal the panel computes its discount from, put by hand: no
    // person sets it but through the sale's lines (a sale of no amount on
    // the panel is not reached by a person).
    void subtotal_posto(const QString& texto) const { valor("SubTotal")->setText(texto); }

    // The caption of a kind's option ("Cheque (F2)"): for the window probe,
    // which clicks buttons by their captions without QtTest.
    static const char* legenda_da_opcao(Forma f) { return legenda(f).opcao; }

    // ------------------------------------------------------ what one sees
    // The amounts and boxes as the panel shows them.
    QString subtotal() const { return valor("SubTotal")->text(); }
    QString total() const { return valor("Total")->text(); }
    QString troco() const { return valor("Troco")->text(); }
    QString pago() const { return caixa_pago()->text(); }
    QString cheque() const { return caixa_cheque()->text(); }
    QString percentual() const { return caixa_percentual()->text(); }
    QString desconto() const { return caixa_desconto()->text(); }
    // The card typed or chosen in the kind's list, and the cards it offers.
    QString cartao(Forma f) const { return caixa_cartao(f)->text(); }
    QStringList cartoes(Forma f) const { return itens(caixa_cartao(f)); }
    // The caption over the kind's box.
    QString legenda_da_caixa(Forma f) const { return rotulo(f)->text(); }
    // Whether the kind's option is the one chosen.
    bool escolhida(Forma f) const { return opcao(f)->isChecked(); }
    // Whether the kind's card list is not hidden (shown with the panel).
    bool mostra_cartao(Forma f) const { return !caixa_cartao(f)->isHidden(); }
    // Whether the kind's card list holds the keyboard.
    bool teclado_no_cartao(Forma f) const { return QApplication::focusWidget() == caixa_cartao(f); }
    // Whether the percentage box is shown on the window.
    bool mostra_percentual() const { return caixa_percentual()->isVisibleTo(janela_); }
    // Whether the frame of the discount boxes is not hidden.
    bool mostra_desconto() const { return !quadro_desconto()->isHidden(); }
    // Whether the button reading `texto` can be clicked.
    bool habilitado(const char* texto) const { return botao(texto)->isEnabled(); }
    // The captions and boxes of the kinds that have one (cheque, cards)
    // not hidden, by their names.
    QStringList caixas_mostradas() const {
        QStringList r;
        for (QWidget* c : std::initializer_list<QWidget*>{rotulo(Forma::Cheque), caixa_cheque(), rotulo(Forma::CartaoDebito),
                                                          caixa_cartao(Forma::CartaoDebito), rotulo(Forma::CartaoCredito),
                                                          caixa_cartao(Forma::CartaoCredito)})
            if (!c->isHidden()) r << c->objectName();
        return r;
    }

private:
    // A kind's option, by its caption ("Cheque (F2)").
    QRadioButton* opcao(Forma f) const { return le_texto<QRadioButton>(painel_, legenda(f).opcao); }
    // A kind's menu item, by its key.
    QAction* item(Forma f) const {
        QAction* achado = nullptr;
        for (QAction* a : janela_->findChildren<QAction*>())
            if (a->shortcut() == QKeySequence(legenda(f).tecla)) {
                if (achado) throw std::runtime_error("two items on one key");
                achado = a;
            }
        if (!achado) throw std::runtime_error("no item on the kind's key");
        return achado;
    }
    // The caption of the box a kind's option shows (the cheque number, a
    // card list; the detailed window captions its debit card "Cartão").
    QLabel* rotulo(Forma f) const { return le_texto<QLabel>(painel_, legenda_caixa(f)); }
    ui::FlatCombo* caixa_cartao(Forma f) const { return junto_da_legenda<ui::FlatCombo>(painel_, legenda_caixa(f)); }
    ui::FlatTextBox* caixa_cheque() const { return junto_da_legenda<ui::FlatTextBox>(painel_, legenda_caixa(Forma::Cheque)); }
    ui::FlatTextBox* caixa_pago() const { return junto_da_legenda<ui::FlatTextBox>(painel_, "Pago"); }
    ui::FlatTextBox* caixa_percentual() const { return junto_da_legenda<ui::FlatTextBox>(painel_, "Desconto %"); }
    ui::FlatTextBox* caixa_desconto() const { return junto_da_legenda<ui::FlatTextBox>(painel_, "Desconto R$"); }
    // An amount the panel shows beside its caption ("SubTotal", "Total").
    QLabel* valor(const char* legenda) const { return junto_da_legenda<QLabel>(painel_, legenda); }
    // A button by its text ("Confirmar", "Gerar Prestações").
    QPushButton* botao(const char* texto) const { return le_texto<QPushButton>(painel_, texto); }
    // The frame of the discount boxes.
    QWidget* quadro_desconto() const { return le_texto<QLabel>(painel_, "Desconto %")->parentWidget(); }

    struct Legendas {
        const char* opcao;
        Qt::Key tecla;
        const char* caixa[2];   // the captions of its box, by window
    };
    // What the panel shows for each kind: a switch over the kinds, so a kind
    // added without its captions does not compile.
    static Legendas legenda(Forma f) {
        switch (f) {
        case Forma::Dinheiro: return {"Dinheiro (F1)", Qt::Key_F1, {}};
        case Forma::Cheque: return {"Cheque (F2)", Qt::Key_F2, {"Nº Cheque", nullptr}};
        case Forma::Boleto: return {"Boleto (F3)", Qt::Key_F3, {}};
        case Forma::CartaoDebito: return {"Cartão Débito (F4)", Qt::Key_F4, {"Cartão Débito", "Cartão"}};
        case Forma::CartaoCredito: return {"Cartão Crédito (F5)", Qt::Key_F5, {"Cartão Crédito", nullptr}};
        case Forma::Outros: return {"Outros (F6)", Qt::Key_F6, {}};
        }
        throw std::invalid_argument("no such kind");
    }
    // The caption the panel shows over the kind's box.
    const char* legenda_caixa(Forma f) const {
        for (const char* texto : legenda(f).caixa)
            if (texto)
                for (QLabel* l : painel_->findChildren<QLabel*>())
                    if (l->text() == QString::fromUtf8(texto)) return texto;
        throw std::runtime_error("no caption of the kind's box");
    }

    QWidget* janela_;
    QWidget* painel_;
};

// The panel of `janela`, found anew.
inline PainelPagamento pagamento(QWidget* janela) { return PainelPagamento(janela); }

} // namespace orv::test
