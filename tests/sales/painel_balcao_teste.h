#pragma once
// The counter-sale windows' parts as a person finds their controls: the
// entry line (where "Unid." stands), the customer panel (where "Razão"
// stands) and the invoice panel (the frame of its "Fechar"); inside each, a
// box by the caption over it or beside it, a button by its text. A control
// that is missing, or found twice, fails the test. Tests read through it
// what Tab goes through; its controls stay inside.
#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>
#include "support/procura_controle.h"

namespace orv::test {

class QuadroBalcao {
public:
    static QuadroBalcao entrada(const QWidget* janela) { return QuadroBalcao(le_texto<QLabel>(janela, "Unid.")->parentWidget()); }
    static QuadroBalcao cliente(const QWidget* janela) { return QuadroBalcao(le_texto<QLabel>(janela, "Razão")->parentWidget()); }
    static QuadroBalcao nota(const QWidget* janela) {
        return QuadroBalcao(le_texto<QPushButton>(janela, "Fechar")->parentWidget());
    }

    // Whether the part found is `quadro`.
    bool e_o_quadro(const QWidget* quadro) const { return quadro_ == quadro; }
    // Tab goes through the controls `itens` one after another (a box by its
    // caption, a button by its text in brackets: "[Próximo]"), inside
    // `dentro`.
    void confere_cadeia_tab(const std::vector<const char*>& itens, const QWidget* dentro) const {
        const std::vector<QWidget*> cadeia = controles(itens);
        const auto nome = [](const QWidget* c) { return c ? c->objectName().toStdString() : std::string("nothing"); };
        SCOPED_TRACE(nome(cadeia.front()));
        for (size_t i = 1; i < cadeia.size(); ++i) {
            const QWidget* n = proximo_tab(cadeia[i - 1], dentro);
            EXPECT_EQ(n, cadeia[i]) << "after " << nome(cadeia[i - 1]) << ": " << nome(n) << ", not " << nome(cadeia[i]);
        }
    }

private:
    explicit QuadroBalcao(QWidget* quadro) : quadro_(quadro) {}
    QWidget* caixa(const char* legenda) const { return caixa_da_legenda(quadro_, legenda); }
    QPushButton* botao(const char* texto) const { return le_texto<QPushButton>(quadro_, texto); }
    std::vector<QWidget*> controles(const std::vector<const char*>& itens) const {
        std::vector<QWidget*> r;
        for (const char* i : itens) {
            const std::string s(i);
            if (s.size() > 2 && s.front() == '[' && s.back() == ']')
                r.push_back(botao(s.substr(1, s.size() - 2).c_str()));
            else
                r.push_back(caixa(i));
        }
        return r;
    }
    // The control that Tab reaches from `de`: the next named, enabled
    // control of the focus chain that takes the focus by Tab and lies inside
    // `dentro` (shown or not, so that a hidden panel's order is read too).
    static QWidget* proximo_tab(QWidget* de, const QWidget* dentro) {
        for (QWidget* n = de->nextInFocusChain(); n && n != de; n = n->nextInFocusChain())
            if (!n->objectName().isEmpty() && dentro->isAncestorOf(n) && n->isEnabled() && (n->focusPolicy() & Qt::TabFocus))
                return n;
        return nullptr;
    }
    QWidget* quadro_;
};

} // namespace orv::test
