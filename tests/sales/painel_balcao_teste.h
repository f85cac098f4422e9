#pragma once
// The counter-sale windows' parts as a person finds their controls: the
// entry line (where "Unid." stands), the customer panel (where "Razão"
// stands) and the invoice panel (the frame of its "Fechar"); inside each, a
// box by the caption over it or beside it, a button by its text. A control
// that is missing, or found twice, fails the test.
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

    QWidget* quadro() const { return quadro_; }
    QWidget* caixa(const char* legenda) const { return caixa_da_legenda(quadro_, legenda); }
    QPushButton* botao(const char* texto) const { return le_texto<QPushButton>(quadro_, texto); }
    // Controls one after another: a box by its caption, a button by its
    // text in brackets ("[Próximo]").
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

private:
    explicit QuadroBalcao(QWidget* quadro) : quadro_(quadro) {}
    QWidget* quadro_;
};

} // namespace orv::test
