#pragma once
// The counter sale's payment panel as a person finds its controls on the
// window: the options by their captions, the kinds' menu items by their keys
// (F1 to F6), a box or an amount by the caption beside it, the buttons by
// their texts. A control that is missing, or found twice, fails the test.
// Its verbs act as a person does (escolhe, desconto_percentual, paga,
// confirma...): clicks and keys on the window shown and active, a box left
// by Tab.
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <stdexcept>
#include "finance/regras/fechamentos.h"
#include "platform/ui/controles.h"
#include "pessoa_teste.h"
#include "procura_controle.h"

namespace orv::test {

class PainelPagamento {
public:
    using Forma = finance::FormaCaixa;

    // The panel of `janela`: where its "Troco" stands.
    explicit PainelPagamento(QWidget* janela)
        : janela_(janela), painel_(le_texto<QLabel>(janela, "Troco")->parentWidget()) {}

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

    // ---------------------------------------------------------------- verbs
    // A click on the kind's option.
    void escolhe(Forma f) const { clica(opcao(f)); }
    // The discount typed as a percentage or as an amount, the amount paid:
    // typed into its box and left.
    void desconto_percentual(const QString& texto) const { digita(caixa_percentual(), texto); }
    void desconto_valor(const QString& texto) const { digita(caixa_desconto(), texto); }
    void paga(const QString& texto) const { digita(caixa_pago(), texto); }
    // A click on "Confirmar".
    void confirma() const { clica(botao("Confirmar")); }
    // The percentage box, hidden with its panel, left holding `texto`: no
    // person reaches it then, so its text is put and its leaving played.
    void percentual_sem_painel(const QString& texto) const {
        ui::FlatTextBox* caixa = caixa_percentual();
        if (caixa->isVisibleTo(janela_)) throw std::runtime_error("the percentage box is shown: type into it");
        caixa->setText(texto);
        emit ui::Eventos::de(caixa)->LostFocus();
    }

    // The amounts as the panel shows them.
    QString subtotal() const { return valor("SubTotal")->text(); }
    QString total() const { return valor("Total")->text(); }
    QString troco() const { return valor("Troco")->text(); }
    QString pago() const { return caixa_pago()->text(); }
    QString cheque() const { return caixa_cheque()->text(); }

private:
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
