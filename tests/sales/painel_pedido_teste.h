#pragma once
// The sales order's two parts as a person finds their controls on the
// window: the entry line (PainelLinhaVenda) by the captions over its boxes
// and the texts of its buttons, the delivery panel (PainelEntregaVenda) by
// the titles of its three panels and what their options and buttons read.
// Tests drive them through their verbs only (digita_produto, digita_qtde,
// clica_em...), which act as a person does: keys and clicks on the window
// shown and active, a box left by Tab; and read what a person sees (a box's
// text, whether a panel or a button is shown). Their controls stay inside.
#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <stdexcept>
#include <string>
#include "platform/ui/controles.h"
#include "support/pessoa.h"
#include "support/procura_controle.h"

namespace orv::test {

// The entry line: the frame where the captions "Unid." and "Qtde" stand.
class LinhaPedido {
public:
    explicit LinhaPedido(QWidget* janela) : quadro_(le_texto<QLabel>(janela, "Unid.")->parentWidget()) {}

    // ---------------------------------------------------------------- verbs
    // A code, a description, a quantity or a price typed into its box and
    // left (the code looks its product up), or with the keyboard left in it.
    void digita_produto(const QString& codigo, Depois depois = Depois::Tab) const { digita(produto(), codigo, depois); }
    void digita_descricao(const QString& texto, Depois depois = Depois::Tab) const { digita(descricao(), texto, depois); }
    void digita_qtde(const QString& texto, Depois depois = Depois::Tab) const { digita(qtde(), texto, depois); }
    void digita_preco(const QString& texto, Depois depois = Depois::Tab) const { digita(preco(), texto, depois); }
    // The quantity put by hand, no key typed: for a state no person reaches
    // (the date box refusing its leave holds the keyboard meanwhile).
    void qtde_posta(const QString& texto) const { qtde()->setText(texto); }
    // A click on the button that reads `texto` ("Adicionar", "Alterar",
    // "Incluir", the product picker "P"), on the entry's "Confirmar", on the
    // line panel's "Voltar", on the price tier, on the item delivery's
    // "Confirmar".
    void clica_em(const char* texto) const { clica(botao(texto)); }
    void confirma() const { clica(confirmar()); }
    void volta() const { clica(retornar()); }
    void muda_nivel_preco() const { clica(nivel_preco()); }
    void confirma_entrega() const { clica(confirmar_entrega()); }

    // ------------------------------------------------------ what one sees
    // The boxes' texts.
    QString produto_digitado() const { return le(produto()); }
    QString descricao_digitada() const { return le(descricao()); }
    QString saldo() const { return saldo_caixa()->text(); }
    // The entries the code's and the description's lists offer; whether the
    // code's list is open.
    QStringList itens_produto() const { return itens(produto()); }
    QStringList itens_descricao() const { return itens(descricao()); }
    bool lista_do_produto_aberta() const { return produto()->view()->isVisible(); }
    // The caption of the stock box ("Saldo", "Qtde Entr."); whether the box
    // is not hidden.
    QString legenda_saldo() const { return legenda_saldo_rotulo()->text(); }
    bool mostra_saldo() const { return !saldo_caixa()->isHidden(); }
    // Whether the code box can be typed into; whether it is disabled on its
    // own (not through its frame).
    bool produto_habilitado() const { return produto()->isEnabled(); }
    bool produto_desabilitado_por_si() const { return produto()->testAttribute(Qt::WA_ForceDisabled); }
    // Whether a button reads `texto`; whether it, the entry's "Confirmar",
    // the item delivery's "Confirmar" are not hidden.
    bool tem_botao(const char* texto) const { return botao(texto) != nullptr; }
    bool mostra(const char* texto) const { return !botao(texto)->isHidden(); }
    bool mostra_confirmar() const { return !confirmar()->isHidden(); }
    bool mostra_confirmar_entrega() const { return !confirmar_entrega()->isHidden(); }
    // The price tier at the head of the line's buttons: what it reads, and
    // its name (the tier button, not another).
    QString nivel_preco_mostrado() const { return nivel_preco()->text(); }
    QString nome_do_nivel_preco() const { return nivel_preco()->objectName(); }

private:
    ui::FlatCombo* produto() const { return junto_da_legenda<ui::FlatCombo>(quadro_, "Código", true); }
    ui::FlatCombo* descricao() const { return junto_da_legenda<ui::FlatCombo>(quadro_, "Descrição", true); }
    ui::FlatTextBox* qtde() const { return junto_da_legenda<ui::FlatTextBox>(quadro_, "Qtde", true); }
    ui::FlatTextBox* preco() const { return junto_da_legenda<ui::FlatTextBox>(quadro_, "Preço", true); }
    // The stock box, captioned "Saldo", or "Qtde Entr." over a delivered
    // quantity.
    QLabel* legenda_saldo_rotulo() const {
        for (const char* t : {"Saldo", "Qtde Entr."})
            for (QLabel* l : quadro_->findChildren<QLabel*>())
                if (l->text() == QString::fromUtf8(t)) return l;
        throw std::runtime_error("no caption of the stock box");
    }
    ui::FlatTextBox* saldo_caixa() const {
        return junto_da_legenda<ui::FlatTextBox>(quadro_, legenda_saldo_rotulo()->text().toUtf8().constData(), true);
    }
    // A button whose text is its own.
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
    enum class Painel { Escolha, Lote, Cancelamento };

    explicit EntregaPedido(QWidget* janela) : janela_(janela) {}

    // ---------------------------------------------------------------- verbs
    // A click on an option ("Item", "Lote") or a button ("Confirmar",
    // "Voltar") of a panel.
    void escolhe(Painel p, const char* opcao) const { clica(le_texto<QRadioButton>(quadro(p), opcao)); }
    void clica_em(Painel p, const char* botao) const { clica(le_texto<QPushButton>(quadro(p), botao)); }
    // The whole-order delivery's date typed (the keyboard left in its box).
    void digita_data_lote(const QString& texto) const { digita(data_lote_caixa(), texto, Depois::Fica); }

    // ------------------------------------------------------ what one sees
    // Whether a panel is not hidden.
    bool mostra(Painel p) const { return !quadro(p)->isHidden(); }
    // Whether a panel's button can be clicked.
    bool habilitado(Painel p, const char* botao) const { return le_texto<QPushButton>(quadro(p), botao)->isEnabled(); }
    // The whole-order delivery's date.
    QString data_lote() const { return data_lote_caixa()->Text(); }

private:
    QWidget* quadro(Painel p) const {
        switch (p) {
        case Painel::Escolha: return titulado("Entregar");
        case Painel::Lote: return titulado("Entregar Lote");
        case Painel::Cancelamento: return titulado("Cancelar");
        }
        throw std::invalid_argument("no such panel");
    }
    QWidget* titulado(const char* titulo) const { return le_texto<QLabel>(janela_, titulo)->parentWidget(); }
    ui::MaskEdBox* data_lote_caixa() const { return junto_da_legenda<ui::MaskEdBox>(quadro(Painel::Lote), "Data Entrega"); }
    QWidget* janela_;
};

inline LinhaPedido linha_pedido(QWidget* janela) { return LinhaPedido(janela); }
inline EntregaPedido entrega_pedido(QWidget* janela) { return EntregaPedido(janela); }

} // namespace orv::test
