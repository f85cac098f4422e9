// The flat list: drop-down combo or drop-down list.
#include "platform/ui/controles.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionComboBox>

#include "platform/ui/controles_pintura.h"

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

void FlatCombo::completa(const QString& digitado) {
    QLineEdit* l = lineEdit();
    if (!l || m_apagando || digitado.isEmpty() || l->cursorPosition() != digitado.size()) return;
    const int i = findText(digitado, Qt::MatchStartsWith);   // case-insensitive
    if (i < 0) return;
    const QString item = m_comoDigitado ? digitado + itemText(i).mid(digitado.size()) : itemText(i);
    l->setText(item);
    l->setSelection(item.size(), digitado.size() - item.size());   // the completed rest, cursor after the typed part
}

void FlatCombo::keyPressEvent(QKeyEvent* e) {
    m_apagando = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    QComboBox::keyPressEvent(e);
    m_apagando = false;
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
    setCurrentIndex(t.isEmpty() ? -1 : findText(t, Qt::MatchFixedString));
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
