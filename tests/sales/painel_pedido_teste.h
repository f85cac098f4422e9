#pragma once
// The sales order's two parts as a person finds their controls on the
// window: the entry line (PainelLinhaVenda) by the captions over its boxes
// and the texts of its buttons, the delivery panel (PainelEntregaVenda) by
// the titles of its three panels and what their options and buttons read.
// The entry line's verbs (digita_produto, digita_qtde, adiciona...) act as a
// person does: keys and clicks on the window shown and active, a box left
// by Tab.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <stdexcept>
#include "platform/ui/controles.h"
#include "support/pessoa.h"
#include "support/procura_controle.h"

namespace orv::test {

// The entry line: the frame where the captions "Unid." and "Qtde" stand.
class LinhaPedido {
public:
    explicit LinhaPedido(QWidget* janela) : quadro_(le_texto<QLabel>(janela, "Unid.")->parentWidget()) {}

    ui::FlatCombo* produto() const { return junto_da_legenda<ui::FlatCombo>(quadro_, "Código", true); }
    ui::FlatCombo* descricao() const { return junto_da_legenda<ui::FlatCombo>(quadro_, "Descrição", true); }
    ui::FlatTextBox* qtde() const { return junto_da_legenda<ui::FlatTextBox>(quadro_, "Qtde", true); }
    ui::FlatTextBox* preco() const { return junto_da_legenda<ui::FlatTextBox>(quadro_, "Preço", true); }
    // The stock box, captioned "Saldo", or "Qtde Entr." over a delivered
    // quantity.
    QLabel* legenda_saldo() const {
        for (const char* t : {"Saldo", "Qtde Entr."})
            for (QLabel* l : quadro_->findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(t)) return l;
        throw std::runtime_error("no caption of the stock box");
    }
    ui::FlatTextBox* saldo() const {
        return junto_da_legenda<ui::FlatTextBox>(quadro_, legenda_saldo()->text().toUtf8().constData(), true);
    }
    // A button whose text is its own: "Adicionar", "Alterar", "Incluir",
    // the product picker "P".
    QPushButton* botao(const char* texto) const { return le_texto<QPushButton>(quadro_, texto); }
    // The price tier ("P1" ...), at the head of the line's buttons.
    QPushButton* nivel_preco() const { return fila().front(); }
    // The entry's "Confirmar": after "Adicionar" and its "Voltar".
    QPushButton* confirmar() const { return depois_de_adicionar(2, "Confirmar"); }
    // The line panel's "Voltar", after "Incluir".
    QPushButton* retornar() const {
        const QList<QPushButton*> f = fila();
        const qsizetype i = f.indexOf(botao("Incluir"));
        if (i < 0 || i + 1 >= f.size() || f[i + 1]->text() != QStringLiteral("Voltar"))
            throw std::runtime_error("no \"Voltar\" after \"Incluir\"");
        return f[i + 1];
    }
    // ---------------------------------------------------------------- verbs
    // A code, a quantity or a price typed into its box and left (the code
    // looks its product up).
    void digita_produto(const QString& codigo) const { digita(produto(), codigo); }
    void digita_qtde(const QString& texto) const { digita(qtde(), texto); }
    void digita_preco(const QString& texto) const { digita(preco(), texto); }
    // A click on the button that reads `texto` ("Adicionar", "Alterar",
    // "Incluir"), or on the entry's "Confirmar".
    void clica_em(const char* texto) const { clica(botao(texto)); }
    void confirma() const { clica(confirmar()); }

    // The item delivery's "Confirmar", on the line's row: the one that is
    // not the entry's.
    QPushButton* confirmar_entrega() const {
        QPushButton* achado = nullptr;
        for (QPushButton* b : fila())
            if (b->text() == QStringLiteral("Confirmar") && b != confirmar()) {
                if (achado) throw std::runtime_error("two other \"Confirmar\"");
                achado = b;
            }
        if (!achado) throw std::runtime_error("no item delivery's \"Confirmar\"");
        return achado;
    }

private:
    QList<QPushButton*> fila() const { return fila_de_botoes(quadro_, "Adicionar"); }
    QPushButton* depois_de_adicionar(qsizetype passos, const char* texto) const {
        const QList<QPushButton*> f = fila();
        const qsizetype i = f.indexOf(botao("Adicionar")) + passos;
        if (i >= f.size() || f[i]->text() != QString::fromUtf8(texto))
            throw std::runtime_error(std::string("no \"") + texto + "\" in its place");
        return f[i];
    }
    QWidget* quadro_;
};

// The delivery panel: its three panels by their titles, "Entregar" (the
// choice of "Item" or "Lote"), "Entregar Lote" and "Cancelar".
class EntregaPedido {
public:
    explicit EntregaPedido(QWidget* janela) : janela_(janela) {}

    QWidget* escolha() const { return quadro("Entregar"); }
    QWidget* lote() const { return quadro("Entregar Lote"); }
    QWidget* cancelamento() const { return quadro("Cancelar"); }
    // An option ("Item", "Lote") or a button ("Confirmar", "Voltar") of a
    // panel.
    QRadioButton* opcao(const QWidget* painel, const char* texto) const { return le_texto<QRadioButton>(painel, texto); }
    QPushButton* botao(const QWidget* painel, const char* texto) const { return le_texto<QPushButton>(painel, texto); }
    // The whole-order delivery's date.
    ui::MaskEdBox* data_lote() const { return junto_da_legenda<ui::MaskEdBox>(lote(), "Data Entrega"); }

private:
    QWidget* quadro(const char* titulo) const { return le_texto<QLabel>(janela_, titulo)->parentWidget(); }
    QWidget* janela_;
};

inline LinhaPedido linha_pedido(QWidget* janela) { return LinhaPedido(janela); }
inline EntregaPedido entrega_pedido(QWidget* janela) { return EntregaPedido(janela); }

} // namespace orv::test
