// The flat list: drop-down combo or drop-down list.
#include "platform/ui/controles.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>

#include "platform/ui/controles_pintura.h"
#include "platform/ui/lista_prefixo.h"

namespace orv::ui {

FlatCombo::FlatCombo(QWidget* parent, Estilo estilo)
    : QComboBox(parent), m_borda(corVb(tema().cor_borda_texto)), m_botao(corVb(tema().cor_botao_combo)) {
    // A placeholder keeps Qt from choosing the first entry when the first
    // entries are added: adding entries never changes the text.
    setPlaceholderText(QStringLiteral(" "));
    setEstilo(estilo);
    pintura::cores_iniciais(this);
}

void FlatCombo::preparaEdicao() {
    if (!isEditable()) return;
    setInsertPolicy(QComboBox::NoInsert);
    // Completion is done here rather than by QCompleter, so that the
    // completed text can be the entry as listed (see setCompletaComoDigitado).
    setCompleter(nullptr);
    QLineEdit* l = lineEdit();
    l->setPlaceholderText(QString());
    connect(l, &QLineEdit::textEdited, this, &FlatCombo::completa, Qt::UniqueConnection);
    // A text set or an entry chosen away from typing shows from its start:
    // the windows layer does it for every box and list (entrada.h).
}

void FlatCombo::defineBusca(BuscaPorPrefixo busca, bool linha_vazia) {
    const QString texto = currentText();
    auto* modelo = new ModeloPorPrefixo(std::move(busca), this, linha_vazia);
    {
        const QSignalBlocker quieto(this);
        setModel(modelo);   // the combo deletes the model it had
        m_busca = modelo;
        m_digitado.clear();
        modelo->procura(QString());
        setCurrentIndex(-1);
    }
    setText(texto);
}

void FlatCombo::procura(const QString& prefixo) {
    if (!m_busca || m_busca->prefixo() == prefixo) return;
    QLineEdit* l = lineEdit();
    if (currentIndex() < 0 || !l) {
        // No entry chosen: the rows come and go, the text stays.
        m_busca->procura(prefixo);
        return;
    }
    // The current entry may go with the rows that change, and the combo
    // would show another: the text, the cursor and the selection stay as
    // typed, with no entry chosen.
    const QString texto = l->text();
    const int cursor = l->cursorPosition();
    const int inicio = l->selectionStart();
    const int tamanho = l->selectedText().size();
    const QSignalBlocker quieto(this);
    const QSignalBlocker quieta(l);
    setCurrentIndex(-1);
    m_busca->procura(prefixo);
    l->setText(texto);
    if (inicio < 0 || tamanho == 0) l->setCursorPosition(cursor);
    else if (cursor == inicio) l->setSelection(inicio + tamanho, -tamanho);
    else l->setSelection(inicio, tamanho);
}

void FlatCombo::showPopup() {
    if (m_busca) {
        // The drop-down lists the values that begin with what was typed
        // (every value, a page at a time, for a text set by the program).
        const bool digitado = isEditable() && !m_digitado.isEmpty() &&
                              currentText().startsWith(m_digitado, Qt::CaseInsensitive);
        procura(digitado ? m_digitado : QString());
    }
    QComboBox::showPopup();
}

void FlatCombo::completa(const QString& digitado) {
    QLineEdit* l = lineEdit();
    if (m_busca && l) {
        m_digitado = digitado;
        procura(digitado);
    }
    if (!l || m_apagando || digitado.isEmpty() || l->cursorPosition() != digitado.size()) return;
    const int i = findText(digitado, Qt::MatchStartsWith);   // case-insensitive
    if (i < 0) return;
    const QString item = m_comoDigitado ? digitado + itemText(i).mid(digitado.size()) : itemText(i);
    l->setText(item);
    l->setSelection(item.size(), digitado.size() - item.size());   // the completed rest, cursor after the typed part
}

void FlatCombo::keyPressEvent(QKeyEvent* e) {
    // Escape with a completion showing (the rest of an entry added after
    // what was typed, selected) takes the completion away and leaves what
    // was typed: the key goes no further, the window stays.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !view()->isVisible() && tira_completacao()) {
        e->accept();
        return;
    }
    // Down past the last entry loaded loads the next page first.
    if (m_busca && (e->key() == Qt::Key_Down || e->key() == Qt::Key_PageDown) && currentIndex() >= count() - 1 &&
        m_busca->canFetchMore({}))
        m_busca->fetchMore({});
    m_apagando = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    QComboBox::keyPressEvent(e);
    m_apagando = false;
}

bool FlatCombo::tira_completacao() {
    QLineEdit* l = lineEdit();
    if (!l || m_digitado.isEmpty() || !l->hasSelectedText()) return false;
    const QString texto = l->text();
    const int n = int(m_digitado.size());
    if (l->selectionStart() != n || l->selectionStart() + l->selectedText().size() != texto.size() ||
        !texto.startsWith(m_digitado, Qt::CaseInsensitive))
        return false;
    l->setText(m_digitado);
    l->setCursorPosition(n);
    return true;
}

void FlatCombo::setEstilo(Estilo e) {
    setEditable(e == Estilo::DropDownCombo);
    preparaEdicao();
    update();
}

void FlatCombo::setBorderColor(const QColor& c) {
    m_borda = c;
    update();
}

void FlatCombo::setButtonColor(const QColor& c) {
    m_botao = c;
    update();
}

void FlatCombo::setText(const QString& t) {
    m_digitado.clear();
    if (isEditable()) {
        const int i = findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0 && !t.isEmpty()) {
            setCurrentIndex(i);
        } else {
            if (currentIndex() != -1) setCurrentIndex(-1);
            setEditText(t);
        }
        return;
    }
    int i = t.isEmpty() ? -1 : findText(t, Qt::MatchFixedString);
    if (i < 0 && !t.isEmpty() && m_busca) {
        // A value of the register not on the page loaded: the page where it is.
        m_busca->procura(t);
        i = findText(t, Qt::MatchFixedString);
    }
    setCurrentIndex(i);
}

QRect FlatCombo::areaDoTexto() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Inside the edit field: a pixel for the focus highlight, two of margin.
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).adjusted(3, 1, -3, -1);
}

void FlatCombo::paintEvent(QPaintEvent*) {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect seta = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    const QPalette::ColorGroup grupo = isEnabled() ? QPalette::Active : QPalette::Disabled;

    QPainter p(this);
    p.fillRect(rect(), palette().color(grupo, QPalette::Base));
    p.fillRect(seta, m_botao);
    {
        // The drop-down arrow, light on a dark button and dark on a light one.
        const QColor cor = m_botao.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
        const QPointF c = QRectF(seta).center();
        QPainterPath tri;
        tri.moveTo(c.x() - 4, c.y() - 2);
        tri.lineTo(c.x() + 4, c.y() - 2);
        tri.lineTo(c.x(), c.y() + 2);
        tri.closeSubpath();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(tri, isEnabled() ? cor : palette().color(QPalette::Disabled, QPalette::Text));
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (!isEditable()) {
        QRect r = campo.adjusted(1, 1, -1, -1);
        QColor cor = palette().color(grupo, QPalette::Text);
        if (hasFocus()) {
            p.fillRect(r, palette().color(QPalette::Highlight));
            cor = palette().color(QPalette::HighlightedText);
        }
        p.setPen(cor);
        const QRect texto = areaDoTexto();
        p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(currentText(), Qt::ElideRight, texto.width()));
    }
    p.setPen(m_borda);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace orv::ui
