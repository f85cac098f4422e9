#pragma once
// Finding a window's controls as a person does: by the text a control shows,
// by the caption beside or above a box, by its place in a row of buttons.
// A control that is missing, or that two controls could be, fails the test
// (an exception, which GoogleTest reports as a failure).
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace orv::test {

// The one control of type T inside `dentro` that reads `texto` (blanks
// around it ignored).
template <class T>
T* le_texto(const QWidget* dentro, const char* texto) {
    T* achado = nullptr;
    for (T* c : dentro->findChildren<T*>())
        if (c->text().trimmed() == QString::fromUtf8(texto)) {
            if (achado) throw std::runtime_error(std::string("two controls read ") + texto);
            achado = c;
        }
    if (!achado) throw std::runtime_error(std::string("no control reads ") + texto);
    return achado;
}

// The control of type T that follows the caption `legenda` inside `dentro`:
// beside it (`abaixo` false) or under it, in the grid or row that holds the
// caption; a box alone in a row of its own under the caption counts too.
template <class T>
T* junto_da_legenda(const QWidget* dentro, const char* legenda, bool abaixo = false) {
    QLabel* l = le_texto<QLabel>(dentro, legenda);
    for (QLayout* lay : dentro->findChildren<QLayout*>()) {
        const int i = lay->indexOf(l);
        if (i < 0) continue;
        QLayoutItem* proximo = nullptr;
        if (auto* g = qobject_cast<QGridLayout*>(lay)) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            proximo = abaixo ? g->itemAtPosition(linha + linhas, coluna) : g->itemAtPosition(linha, coluna + colunas);
        } else {
            proximo = lay->itemAt(i + 1);
        }
        if (proximo && !proximo->widget() && proximo->layout() && proximo->layout()->count() > 0)
            proximo = proximo->layout()->itemAt(0);
        if (T* c = proximo ? dynamic_cast<T*>(proximo->widget()) : nullptr) return c;
    }
    throw std::runtime_error(std::string("nothing by the caption ") + legenda);
}

// The box a person types into (a text box or a list) under the caption
// `legenda` inside `dentro` or, when none stands under it, beside it.
inline QWidget* caixa_da_legenda(const QWidget* dentro, const char* legenda) {
    le_texto<QLabel>(dentro, legenda);   // one caption reads it
    for (bool abaixo : {true, false}) {
        try {
            return junto_da_legenda<QLineEdit>(dentro, legenda, abaixo);
        } catch (const std::runtime_error&) {
        }
        try {
            return junto_da_legenda<QComboBox>(dentro, legenda, abaixo);
        } catch (const std::runtime_error&) {
        }
    }
    throw std::runtime_error(std::string("no box by the caption ") + legenda);
}

// The buttons of the row that holds the button reading `um`, in the row's
// order.
inline QList<QPushButton*> fila_de_botoes(const QWidget* dentro, const char* um) {
    QPushButton* b = le_texto<QPushButton>(dentro, um);
    for (QLayout* lay : dentro->findChildren<QLayout*>()) {
        if (lay->indexOf(b) < 0) continue;
        QList<QPushButton*> fila;
        for (int i = 0; i < lay->count(); ++i)
            if (auto* p = qobject_cast<QPushButton*>(lay->itemAt(i)->widget())) fila << p;
        return fila;
    }
    throw std::runtime_error(std::string("no row of buttons holds ") + um);
}

} // namespace orv::test
