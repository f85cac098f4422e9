// The entry filter's text selection on entering a box (entrada_dispositivos.h).
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/texto/formato.h"
#include "platform/ui/entrada_dispositivos.h"

namespace orv::ui::entrada {

namespace {

bool seleciona_esta(const QLineEdit* l) {
    return !l->property(kSemSelecao).toBool() && !l->isReadOnly() && l->isEnabled();
}

bool mostra_numero(const QLineEdit* l) {
    const QString t = l->text().trimmed();
    return !t.isEmpty() && texto::numeroValido(t);
}

bool toda_selecionada(const QLineEdit* l) {
    const qsizetype n = l->displayText().size();
    return n == 0 || (l->selectionStart() == 0 && l->selectedText().size() == n);
}

// A key that neither types nor moves the cursor.
bool tecla_neutra(int k) {
    switch (k) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return k >= Qt::Key_F1 && k <= Qt::Key_F35;
    }
}

} // namespace

SelecaoAoEntrar::SelecaoAoEntrar(QObject* pai) : QObject(pai) {
    connect(qApp, &QApplication::focusChanged, this, &SelecaoAoEntrar::foco_mudou);
}

void SelecaoAoEntrar::prepara(QLineEdit* l) {
    if (l->property(kPreparada).toBool()) return;
    l->setProperty(kPreparada, true);
    connect(l, &QLineEdit::cursorPositionChanged, this, [this, l] { cursor_mudou(l); });
    mostra_inicio(l);
}

void SelecaoAoEntrar::foco(QWidget* w, bool entra, Qt::FocusReason r, Passagem p) {
    if (entra) {
        m_ultimo_foco = w;
        m_razao = r;
        m_passagem = p;
        return;
    }
    if (auto* l = caixa_de_texto(w); l && p == Passagem::Saida) l->setProperty(kFresca, false);
}

void SelecaoAoEntrar::foco_mudou(QWidget*, QWidget* agora) {
    QLineEdit* l = caixa_de_texto(agora);
    if (!l || !seleciona_esta(l)) return;
    const bool deste = m_ultimo_foco == agora;
    const Qt::FocusReason r = deste ? m_razao : Qt::OtherFocusReason;
    // Back in its window as it was left, or not entered after all.
    if (deste && m_passagem != Passagem::Entrada) return;
    if (r == Qt::MouseFocusReason) {
        // The click places the cursor; a number is selected when it ends.
        l->setProperty(kFresca, false);
        m_clicada = mostra_numero(l) ? l : nullptr;
        return;
    }
    entra(l);
}

void SelecaoAoEntrar::entra(QLineEdit* l) {
    l->setProperty(kFresca, true);
    m_ajustando = true;
    seleciona_desde_o_inicio(l);
    m_ajustando = false;
}

void SelecaoAoEntrar::cursor_mudou(QLineEdit* l) {
    if (m_ajustando) return;
    if (!tem_foco(l)) {
        // Set by the program (a text set clears the box's modified
        // flag); keys sent to a box away from the focus keep their place.
        if (!l->isModified()) mostra_inicio(l);
        return;
    }
    // A text set by the program in a box entered and not touched yet.
    if (l->property(kFresca).toBool() && !toda_selecionada(l)) entra(l);
}

void SelecaoAoEntrar::prensa(QWidget* w, const QMouseEvent* m) {
    if (m_clicada && w != m_clicada) m_clicada = nullptr;
    if (auto* l = caixa_de_texto(w); l && l != m_clicada && m->type() == QEvent::MouseButtonPress) {
        // A click into the number a box shows selected since it was
        // entered (by Tab, or given back after a message) keeps it
        // selected when it ends, as a click entering the box does.
        if (tem_foco(l) && l->property(kFresca).toBool() && mostra_numero(l) && seleciona_esta(l)) m_clicada = l;
        l->setProperty(kFresca, false);   // the user places the cursor
    }
}

void SelecaoAoEntrar::solta(QWidget* w, const QMouseEvent* m) {
    QPointer<QLineEdit> l = m_clicada;
    m_clicada = nullptr;
    if (!l || w != l || m->button() != Qt::LeftButton || !l->hasFocus()) return;
    if (l->hasSelectedText()) return;   // dragged over part of it
    entra(l);
}

void SelecaoAoEntrar::tecla(QWidget* w, const QKeyEvent* k) {
    if (!tecla_neutra(k->key()))
        if (QLineEdit* l = caixa_de_texto(w)) l->setProperty(kFresca, false);
}

} // namespace orv::ui::entrada
