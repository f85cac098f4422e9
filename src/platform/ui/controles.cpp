#include "platform/ui/controles.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QValidator>

namespace orv::ui {

// ------------------------------------------------------------------ colours

namespace {

Theme& temaAtual() {
    static Theme t;
    return t;
}

// The palette colour that stands for a system colour index.
QColor corSistema(int indice) {
    const QPalette pal = QGuiApplication::palette();
    switch (indice) {
    case 0: return pal.color(QPalette::Button);                       // scroll bars
    case 1: return pal.color(QPalette::Dark);                         // desktop
    case 2: return pal.color(QPalette::Highlight);                    // active title bar
    case 3: return pal.color(QPalette::Mid);                          // inactive title bar
    case 4: return pal.color(QPalette::Window);                       // menu
    case 5: return pal.color(QPalette::Base);                         // window background
    case 6: return pal.color(QPalette::Shadow);                       // window frame
    case 7: return pal.color(QPalette::WindowText);                   // menu text
    case 8: return pal.color(QPalette::Text);                         // window text
    case 9: return pal.color(QPalette::HighlightedText);              // title bar text
    case 10:
    case 11: return pal.color(QPalette::Button);                      // borders
    case 12: return pal.color(QPalette::Dark);                        // application workspace
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Button);                      // button face
    case 16: return pal.color(QPalette::Dark);                        // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);    // grey text
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::Disabled, QPalette::WindowText);
    case 20: return pal.color(QPalette::Light);                       // button highlight
    case 21: return pal.color(QPalette::Shadow);                      // 3D dark shadow
    case 22: return pal.color(QPalette::Midlight);                    // 3D light
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    case 26: return pal.color(QPalette::Link);                        // hot-tracked item
    case 27: return pal.color(QPalette::Highlight);
    case 28: return pal.color(QPalette::Mid);
    case 29: return pal.color(QPalette::Highlight);                   // menu highlight
    case 30: return pal.color(QPalette::Window);                      // menu bar
    default: return pal.color(QPalette::Window);
    }
}

enum class Papel { Campo, Botao, Janela, AreaMdi };

Papel papelDe(const QWidget* w) {
    if (qobject_cast<const QMdiArea*>(w)) return Papel::AreaMdi;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w))
        return Papel::Campo;
    if (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
        !qobject_cast<const QRadioButton*>(w))
        return Papel::Botao;
    return Papel::Janela;
}

void defineCor(QWidget* w, QPalette::ColorRole papel, const QColor& c, bool todosGrupos) {
    QPalette pal = w->palette();
    if (todosGrupos) {
        pal.setColor(papel, c);
    } else {
        // Disabled controls keep the palette's own dimmed text.
        pal.setColor(QPalette::Active, papel, c);
        pal.setColor(QPalette::Inactive, papel, c);
    }
    w->setPalette(pal);
}

} // namespace

QColor corVb(qint64 cor) {
    const quint32 u = static_cast<quint32>(cor & 0xFFFFFFFF);
    if (u & 0x80000000u) return corSistema(static_cast<int>(u & 0xFFFF));
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

qint64 corParaVb(const QColor& c) {
    const QColor rgb = c.toRgb();
    return static_cast<qint64>(rgb.red()) | (static_cast<qint64>(rgb.green()) << 8) | (static_cast<qint64>(rgb.blue()) << 16);
}

const Theme& tema() {
    return temaAtual();
}

void setTema(const Theme& t) {
    temaAtual() = t;
}

void defineCorFundo(QWidget* w, const QColor& c) {
    if (!w) return;
    switch (papelDe(w)) {
    case Papel::AreaMdi:
        static_cast<QMdiArea*>(w)->setBackground(c);
        break;
    case Papel::Campo:
        defineCor(w, QPalette::Base, c, true);
        if (qobject_cast<QComboBox*>(w)) defineCor(w, QPalette::Button, c, true);
        break;
    case Papel::Botao:
        defineCor(w, QPalette::Button, c, true);
        break;
    case Papel::Janela:
        defineCor(w, QPalette::Window, c, true);
        w->setAutoFillBackground(true);
        break;
    }
    w->update();
}

void defineCorTexto(QWidget* w, const QColor& c) {
    if (!w) return;
    switch (papelDe(w)) {
    case Papel::Campo:
        defineCor(w, QPalette::Text, c, false);
        if (qobject_cast<QComboBox*>(w)) defineCor(w, QPalette::ButtonText, c, false);
        break;
    case Papel::Botao:
        defineCor(w, QPalette::ButtonText, c, false);
        break;
    case Papel::AreaMdi:
    case Papel::Janela:
        defineCor(w, QPalette::WindowText, c, false);
        break;
    }
    w->update();
}

QColor corFundo(const QWidget* w) {
    if (!w) return {};
    switch (papelDe(w)) {
    case Papel::AreaMdi: return static_cast<const QMdiArea*>(w)->background().color();
    case Papel::Campo: return w->palette().color(QPalette::Active, QPalette::Base);
    case Papel::Botao: return w->palette().color(QPalette::Active, QPalette::Button);
    case Papel::Janela: return w->palette().color(QPalette::Active, QPalette::Window);
    }
    return {};
}

QColor corTexto(const QWidget* w) {
    if (!w) return {};
    switch (papelDe(w)) {
    case Papel::Campo: return w->palette().color(QPalette::Active, QPalette::Text);
    case Papel::Botao: return w->palette().color(QPalette::Active, QPalette::ButtonText);
    default: return w->palette().color(QPalette::Active, QPalette::WindowText);
    }
}

// ------------------------------------------------------------- text helpers

QString textoDe(const QWidget* w) {
    if (auto* m = qobject_cast<const MaskEdBox*>(w)) return m->Text();
    if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return w ? w->windowTitle() : QString();
}

void defineTexto(QWidget* w, const QString& texto) {
    if (auto* m = qobject_cast<MaskEdBox*>(w)) m->setText(texto);
    else if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(texto);
    else if (auto* f = qobject_cast<FlatCombo*>(w)) f->setText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(texto);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(texto);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(texto);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(texto);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(texto);
    else if (w) w->setWindowTitle(texto);
}

namespace limite_texto {

// `texto` cut so that at most `limite` characters remain once the blanks
// around them are taken off: leading blanks are kept, the end is dropped.
QString corta(const QString& texto, int limite) {
    if (texto.trimmed().size() <= limite) return texto;
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio).isSpace()) ++inicio;
    return texto.left(inicio + limite);
}

class Validador : public QValidator {
public:
    Validador(int limite, QObject* pai) : QValidator(pai), m_limite(limite) {}
    int limite() const { return m_limite; }
    void defineLimite(int limite) { m_limite = limite; }
    State validate(QString& texto, int& pos) const override {
        if (texto.trimmed().size() <= m_limite) return Acceptable;
        if (pos < texto.size()) return Invalid;   // typed inside a full box
        texto = corta(texto, m_limite);
        pos = int(texto.size());
        return Acceptable;
    }

private:
    int m_limite;
};

} // namespace limite_texto

void limitaTexto(QLineEdit* caixa, int limite) {
    caixa->setMaxLength(32767);
    auto* v = const_cast<limite_texto::Validador*>(dynamic_cast<const limite_texto::Validador*>(caixa->validator()));
    if (v) {
        v->defineLimite(limite);
    } else {
        v = new limite_texto::Validador(limite, caixa);
        caixa->setValidator(v);
        // A text set by the program is not validated: cut it the same way.
        QObject::connect(caixa, &QLineEdit::textChanged, v, [caixa, v](const QString& t) {
            if (t.trimmed().size() > v->limite()) caixa->setText(limite_texto::corta(t, v->limite()));
        });
    }
    caixa->setText(limite_texto::corta(caixa->text(), limite));
}

int limiteTexto(const QLineEdit* caixa) {
    auto* v = dynamic_cast<const limite_texto::Validador*>(caixa->validator());
    return v ? v->limite() : 0;
}

bool selecionaTudo(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        l->setSelection(0, l->displayText().size());
        return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (!c->lineEdit()) return false;
        c->lineEdit()->selectAll();
        return true;
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->selectAll();
        return true;
    }
    if (auto* t = qobject_cast<QTextEdit*>(w)) {
        t->selectAll();
        return true;
    }
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
        s->selectAll();
        return true;
    }
    return false;
}

// ------------------------------------------------------------------- events

Eventos::Eventos(QWidget* w) : QObject(w), m_w(w) {
    setObjectName(QStringLiteral("orv_eventos"));
    w->installEventFilter(this);
    w->setMouseTracking(true);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        // Mouse events of scrolling controls arrive at their viewport.
        area->viewport()->installEventFilter(this);
        area->viewport()->setMouseTracking(true);
    }
}

Eventos* Eventos::de(QWidget* w) {
    if (!w) return nullptr;
    if (auto* e = w->findChild<Eventos*>(QStringLiteral("orv_eventos"), Qt::FindDirectChildrenOnly)) return e;
    return new Eventos(w);
}

int Eventos::codigoTecla(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;                 // 65..90, the virtual-key codes
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;                 // 48..57
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    default: return 0;
    }
}

namespace {

int estadoShift(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

// The character a key press types, as a VB-style KeyPress gets it.
int caractereDe(const QKeyEvent* k) {
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;   // Tab moves the focus, it types nothing
    default: break;
    }
    const QString t = k->text();
    if (t.isEmpty()) return 0;
    return t.at(0).unicode();
}

int teclaDe(int caractere) {
    switch (caractere) {
    case 13: return Qt::Key_Return;
    case 8: return Qt::Key_Backspace;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    const QChar c = QChar(caractere).toUpper();
    if (c.unicode() < 128) return c.unicode();
    return Qt::Key_unknown;
}

bool focoDeJanela(Qt::FocusReason r) {
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

// The window whose controls take the focus in turn: a window of its own or
// the window of an MDI sub-window.
QWidget* janelaDoFoco(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p->parentWidget())) return p;
    return w;
}

// Per window, the control whose GotFocus ran last and whose LostFocus has
// not: it keeps its entry look while its window is inactive.
QPointer<QWidget>& controleComEntrada(QWidget* janela) {
    static QHash<const QWidget*, QPointer<QWidget>> controles;
    if (!controles.contains(janela))
        QObject::connect(janela, &QObject::destroyed, [janela] { controles.remove(janela); });
    return controles[janela];
}

} // namespace

bool Eventos::eventFilter(QObject* o, QEvent* e) {
    const bool proprio = o == m_w;
    switch (e->type()) {
    case QEvent::FocusIn: {
        if (!proprio) break;
        QPointer<QWidget>& entrada = controleComEntrada(janelaDoFoco(m_w));
        if (focoDeJanela(static_cast<QFocusEvent*>(e)->reason())) {
            // The window comes back: nothing runs when the focus is where it
            // left it. When it was moved meanwhile (a handler set it while a
            // message box was up), the control that had it leaves now and
            // this one is entered.
            if (!entrada || entrada == m_w) break;
            QWidget* anterior = entrada;
            entrada = nullptr;
            emit Eventos::de(anterior)->LostFocus();
            if (QApplication::focusWidget() != m_w) break;
        }
        controleComEntrada(janelaDoFoco(m_w)) = m_w;
        emit GotFocus();
        break;
    }
    case QEvent::FocusOut:
        if (proprio && !focoDeJanela(static_cast<QFocusEvent*>(e)->reason())) {
            QPointer<QWidget>& entrada = controleComEntrada(janelaDoFoco(m_w));
            if (entrada == m_w) entrada = nullptr;
            emit LostFocus();
        }
        break;
    case QEvent::KeyPress: {
        if (!proprio || m_reenviando) break;
        auto* k = static_cast<QKeyEvent*>(e);
        const int codigo = codigoTecla(k->key());
        if (codigo) {
            int c = codigo;
            emit KeyDown(c, estadoShift(k->modifiers()));
            if (c == 0) return true;
        }
        const int car = caractereDe(k);
        if (car) {
            int a = car;
            emit KeyPress(a);
            if (a == 0) return true;
            if (a != car) {
                // Another character typed in place of this one.
                QKeyEvent outro(QEvent::KeyPress, teclaDe(a), k->modifiers() & ~Qt::ShiftModifier,
                                a == 13 ? QStringLiteral("\r") : QString(QChar(a)));
                m_reenviando = true;
                QCoreApplication::sendEvent(o, &outro);
                m_reenviando = false;
                return true;
            }
        }
        break;
    }
    case QEvent::KeyRelease: {
        if (!proprio || m_reenviando) break;
        auto* k = static_cast<QKeyEvent*>(e);
        const int codigo = codigoTecla(k->key());
        if (codigo) {
            int c = codigo;
            emit KeyUp(c, estadoShift(k->modifiers()));
            if (c == 0) return true;
        }
        break;
    }
    case QEvent::MouseMove:
        emit MouseMove();
        break;
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        break;
    default:
        break;
    }
    return false;
}

// ------------------------------------------------------------ flat controls

namespace {

void desenhaBorda(QWidget* w, const QColor& c) {
    QPainter p(w);
    p.setPen(c);
    p.setBrush(Qt::NoBrush);
    p.drawRect(w->rect().adjusted(0, 0, -1, -1));
}

void coresIniciais(QWidget* w) {
    defineCorFundo(w, corVb(tema().cor_fundo_texto));
    defineCorTexto(w, corVb(tema().cor_texto));
}

} // namespace

FlatTextBox::FlatTextBox(QWidget* parent) : QLineEdit(parent), m_borda(corVb(tema().cor_borda_texto)) {
    setFrame(false);
    setTextMargins(3, 2, 3, 2);
    coresIniciais(this);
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
    desenhaBorda(this, m_borda);
}

FlatMemo::FlatMemo(QWidget* parent) : QPlainTextEdit(parent), m_borda(corVb(tema().cor_borda_texto)) {
    setTabChangesFocus(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    coresIniciais(this);
}

void FlatMemo::setBorderColor(const QColor& c) {
    m_borda = c;
    update();
}

bool FlatMemo::event(QEvent* e) {
    const bool r = QPlainTextEdit::event(e);
    if (e->type() == QEvent::Paint) desenhaBorda(this, m_borda);   // the frame, over the viewport's edge
    return r;
}

FlatCombo::FlatCombo(QWidget* parent, Estilo estilo)
    : QComboBox(parent), m_borda(corVb(tema().cor_borda_texto)), m_botao(corVb(tema().cor_botao_combo)) {
    // A placeholder keeps Qt from choosing the first entry when the first
    // entries are added: adding entries never changes the text.
    setPlaceholderText(QStringLiteral(" "));
    setEstilo(estilo);
    coresIniciais(this);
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
    // An entry chosen or set by its index; a text set is shown from its
    // start in setText. Typing changes neither.
    connect(this, &QComboBox::currentIndexChanged, this, &FlatCombo::mostraInicio, Qt::UniqueConnection);
}

void FlatCombo::mostraInicio() {
    // A line edit puts its cursor after a text set in it, so a long value
    // shows its end; away from the user's typing it shows its start.
    if (!hasFocus() && lineEdit()) lineEdit()->setCursorPosition(0);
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
        mostraInicio();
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

FlatButton::FlatButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(true);
}

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(true);
}

FlatFrame::FlatFrame(QWidget* parent) : QGroupBox(parent) {}

FlatFrame::FlatFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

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
    coresIniciais(this);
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
    if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        cursor_no_lugar_livre();
    QLineEdit::keyPressEvent(e);
}

void MaskEdBox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) cursor_no_lugar_livre();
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
