// The text boxes: the flat one-line box, the memo and the masked edit box.
#include "platform/ui/controles.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include "platform/ui/basico.h"
#include "platform/ui/controles_pintura.h"
#include "platform/ui/entrada.h"
#include "platform/ui/preparo_janela.h"

namespace orv::ui {

FlatTextBox::FlatTextBox(QWidget* parent) : QLineEdit(parent), m_borda(corVb(tema().cor_borda_texto)) {
    setFrame(false);
    setTextMargins(3, 2, 3, 2);
    pintura::cores_iniciais(this);
}

void FlatTextBox::setBorderColor(const QColor& c) {
    m_borda = c;
    update();
}

void FlatTextBox::paintEvent(QPaintEvent* e) {
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    }
    QLineEdit::paintEvent(e);
    pintura::desenha_borda(this, m_borda);
}

FlatMemo::FlatMemo(QWidget* parent) : QPlainTextEdit(parent), m_borda(corVb(tema().cor_borda_texto)) {
    setTabChangesFocus(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    pintura::cores_iniciais(this);
}

void FlatMemo::setBorderColor(const QColor& c) {
    m_borda = c;
    update();
}

bool FlatMemo::event(QEvent* e) {
    const bool r = QPlainTextEdit::event(e);
    if (e->type() == QEvent::Paint) pintura::desenha_borda(this, m_borda);   // the frame, over the viewport's edge
    return r;
}

// ------------------------------------------------------------------ MaskEdBox

namespace {

// The places of a mask, one per shown character: true for a place to type,
// false for a literal.
QVector<bool> lugaresDe(const QString& mask) {
    QVector<bool> r;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '>':
        case '<': break;
        case '\\':
            if (i + 1 < mask.size()) { ++i; r << false; }
            break;
        case '#': case '9': case '?': case 'A': case 'a': case '&': case 'C':
            r << true;
            break;
        default:
            r << false;
            break;
        }
    }
    return r;
}

} // namespace

MaskEdBox::MaskEdBox(QWidget* parent) : QLineEdit(parent) {
    pintura::cores_iniciais(this);
}

MaskEdBox::MaskEdBox(const QString& mask, QWidget* parent) : MaskEdBox(parent) {
    setMask(mask);
}

QString MaskEdBox::mascaraQt(const QString& mask, QChar prompt) {
    if (mask.isEmpty()) return {};
    static const QString especiais = QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}");
    QString r;
    auto literal = [&r](QChar c) {
        if (especiais.contains(c)) r += QLatin1Char('\\');
        r += c;
    };
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case '#': r += QLatin1Char('9'); break;   // digit
        case '9': r += QLatin1Char('0'); break;   // digit, optional
        case '?': r += QLatin1Char('A'); break;   // letter
        case 'A': r += QLatin1Char('N'); break;   // letter or digit
        case 'a': r += QLatin1Char('n'); break;   // letter or digit, optional
        case '&': r += QLatin1Char('X'); break;   // any character
        case 'C': r += QLatin1Char('x'); break;   // any character, optional
        case '>': r += QLatin1Char('>'); break;
        case '<': r += QLatin1Char('<'); break;
        case '\\':
            if (i + 1 < mask.size()) literal(mask.at(++i));
            break;
        default: literal(c); break;
        }
    }
    return r + QLatin1Char(';') + prompt;
}

QSize MaskEdBox::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    if (m_mask.isEmpty()) return s;
    // The mask with every place typed: digits as "0", other places as "W".
    QString cheio;
    for (int i = 0; i < m_mask.size(); ++i) {
        const QChar c = m_mask.at(i);
        switch (c.unicode()) {
        case '#': case '9': cheio += QLatin1Char('0'); break;
        case '?': case 'A': case 'a': case '&': case 'C': cheio += QLatin1Char('W'); break;
        case '>': case '<': break;
        case '\\': if (i + 1 < m_mask.size()) cheio += m_mask.at(++i); break;
        default: cheio += c; break;
        }
    }
    ensurePolished();
    const QMargins m = textMargins();
    // Two pixels each side are the line edit's own margin around its text,
    // one more the cursor's.
    const int largura = fontMetrics().horizontalAdvance(cheio) + m.left() + m.right() + 4 + 1;
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QSize caixa = style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, QSize(largura, s.height()), this);
    s.setWidth(qMax(s.width(), caixa.width()));
    return s;
}

QSize MaskEdBox::sizeHint() const {
    return QLineEdit::sizeHint().expandedTo(minimumSizeHint());
}

void MaskEdBox::setMask(const QString& mask) {
    const QString antes = m_mask.isEmpty() ? QLineEdit::text() : (vazio() ? QString() : Text());
    m_mask = mask;
    setInputMask(mascaraQt(mask, m_prompt));
    QLineEdit::setText(antes);
    updateGeometry();
}

void MaskEdBox::setPromptChar(QChar c) {
    if (c == m_prompt) return;
    const QString antes = vazio() ? QString() : Text();
    m_prompt = c;
    setInputMask(mascaraQt(m_mask, m_prompt));
    QLineEdit::setText(antes);
}

QString MaskEdBox::Text() const {
    return m_mask.isEmpty() ? QLineEdit::text() : displayText();
}

void MaskEdBox::setText(const QString& t) {
    QLineEdit::setText(t);
}

void MaskEdBox::cursor_no_lugar_livre() {
    if (m_mask.isEmpty() || hasSelectedText() || isReadOnly()) return;
    const QVector<bool> lugares = lugaresDe(m_mask);
    const QString shown = displayText();
    const int n = qMin(shown.size(), lugares.size());
    // Past the last place typed...
    int fim = 0;
    for (int i = 0; i < n; ++i)
        if (lugares[i] && shown.at(i) != m_prompt) fim = i + 1;
    // ...the first blank place.
    int livre = -1;
    for (int i = fim; i < n && livre < 0; ++i)
        if (lugares[i] && shown.at(i) == m_prompt) livre = i;
    if (livre >= 0 && cursorPosition() > livre) setCursorPosition(livre);
}

void MaskEdBox::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier) &&
        caixaDeData() && !Eventos::trataTeclas(this)) {
        envia_tab(window());
        return;
    }
    if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        cursor_no_lugar_livre();
    QLineEdit::keyPressEvent(e);
}

void MaskEdBox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) cursor_no_lugar_livre();
}

namespace {
VerificaData& verificacao() {
    static VerificaData v = nullptr;
    return v;
}
} // namespace

void define_verificacao_data(VerificaData verifica) {
    verificacao() = verifica;
}

VerificaData verificacao_data() {
    return verificacao();
}

bool MaskEdBox::caixaDeData() const {
    return m_mask == QLatin1String("##/##/####");
}

void MaskEdBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // Not when the window loses the activation (a message box, another
    // window): only the box being left (entrada.h).
    if (passagem(this, e) == Passagem::Saida) confere_ao_sair();
}

void MaskEdBox::confere_ao_sair() {
    // Not when the box is taken away (hidden, disabled).
    if (!caixaDeData() || vazio() || isReadOnly() || !isEnabled() || !isVisible()) return;
    // The window's own leaving kept the focus here (a value refused): the
    // box is not left, and is judged when it is.
    if (hasFocus()) return;
    if (const VerificaData verifica = verificacao_data()) verifica(this);
}

QString MaskEdBox::ClipText() const {
    if (m_mask.isEmpty()) return QLineEdit::text();
    const QVector<bool> lugares = lugaresDe(m_mask);
    const QString shown = displayText();
    QString r;
    for (int i = 0; i < shown.size() && i < lugares.size(); ++i)
        if (lugares[i] && shown.at(i) != m_prompt) r += shown.at(i);
    return r;
}

} // namespace orv::ui
