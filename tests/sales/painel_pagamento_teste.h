#pragma once
// The counter sale's payment panel as a person finds its controls on the
// window: the options by their captions, the kinds' menu items by their keys
// (F1 to F6), a box or an amount by the caption beside it, the buttons by
// their texts. A control that is missing, or found twice, fails the test.
#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <stdexcept>
#include <string>
#include "finance/regras/fechamentos.h"
#include "platform/ui/controles.h"

namespace orv::test {

class PainelPagamento {
public:
    using Forma = finance::FormaCaixa;

    // The panel of `janela`: where its "Troco" stands.
    explicit PainelPagamento(QWidget* janela)
        : janela_(janela), painel_(unico(janela->findChildren<QLabel*>(), "Troco")->parentWidget()) {}

    // A kind's option, by its caption ("Cheque (F2)").
    QRadioButton* opcao(Forma f) const { return unico(painel_->findChildren<QRadioButton*>(), legenda(f).opcao); }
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
    // card list); a kind without a box has none.
    QLabel* rotulo(Forma f) const {
        for (const char* texto : legenda(f).caixa)
            if (texto)
                for (QLabel* l : painel_->findChildren<QLabel*>())
                    if (l->text() == QString::fromUtf8(texto)) return l;
        throw std::runtime_error("no caption of the kind's box");
    }
    ui::FlatCombo* caixa_cartao(Forma f) const { return ao_lado<ui::FlatCombo>(rotulo(f)); }
    ui::FlatTextBox* caixa_cheque() const { return ao_lado<ui::FlatTextBox>(rotulo(Forma::Cheque)); }
    ui::FlatTextBox* caixa_pago() const { return caixa("Pago"); }
    ui::FlatTextBox* caixa_percentual() const { return caixa("Desconto %"); }
    ui::FlatTextBox* caixa_desconto() const { return caixa("Desconto R$"); }
    // An amount the panel shows beside its caption ("SubTotal", "Total").
    QLabel* valor(const char* legenda) const { return ao_lado<QLabel>(caixa_de_texto(legenda)); }
    // A button by its text ("Confirmar", "Gerar Prestações").
    QPushButton* botao(const char* texto) const { return unico(painel_->findChildren<QPushButton*>(), texto); }
    // The frame of the discount boxes.
    QWidget* quadro_desconto() const { return caixa_de_texto("Desconto %")->parentWidget(); }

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
    template <class T>
    static T* unico(const QList<T*>& lista, const char* texto) {
        T* achado = nullptr;
        for (T* c : lista)
            if (c->text() == QString::fromUtf8(texto)) {
                if (achado) throw std::runtime_error(std::string("two controls read ") + texto);
                achado = c;
            }
        if (!achado) throw std::runtime_error(std::string("no control reads ") + texto);
        return achado;
    }
    QLabel* caixa_de_texto(const char* legenda) const { return unico(painel_->findChildren<QLabel*>(), legenda); }
    ui::FlatTextBox* caixa(const char* legenda) const { return ao_lado<ui::FlatTextBox>(caixa_de_texto(legenda)); }
    // The control after `legenda` in the row that holds it.
    template <class T>
    T* ao_lado(QLabel* legenda) const {
        QList<QLayout*> layouts = painel_->findChildren<QLayout*>();
        for (QLayout* l : layouts) {
            const int i = l->indexOf(legenda);
            if (i < 0) continue;
            QLayoutItem* proximo = nullptr;
            if (auto* g = qobject_cast<QGridLayout*>(l)) {
                int linha = 0, coluna = 0, linhas = 0, colunas = 0;
                g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
                proximo = g->itemAtPosition(linha, coluna + colunas);
            } else {
                proximo = l->itemAt(i + 1);
            }
            if (T* c = proximo ? dynamic_cast<T*>(proximo->widget()) : nullptr) return c;
        }
        throw std::runtime_error("nothing beside " + legenda->text().toStdString());
    }

    QWidget* janela_;
    QWidget* painel_;
};

// The panel of `janela`, found anew.
inline PainelPagamento pagamento(QWidget* janela) { return PainelPagamento(janela); }

} // namespace orv::test
