// Colours given as Windows colour numbers, the theme in use and the text
// helpers of every input control. The controls themselves: caixas.cpp (text
// boxes), listas.cpp (lists), botoes.cpp (buttons and frames); their events:
// eventos.cpp.
#include "platform/ui/controles.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QRadioButton>
#include <QTextEdit>
#include <QValidator>


namespace orv::ui {

// ------------------------------------------------------------------ colours

namespace {

Theme& temaAtual() {
    // Built on first use, so a control or a static initialiser may ask for the theme at any time.
    // tema() hands out a reference to this same object, so a reference kept by a caller shows what
    // setTema assigns later.
    static Theme t;
    return t;
}

// The palette colour that stands for a system colour index.
QColor corSistema(int indice) {
    // Read at each call: the answer is a fixed colour that does not follow a later change of the
    // application's palette.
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
    // Index 25 and those above 30 come here too, so an unknown system colour still gives a usable
    // one.
    default: return pal.color(QPalette::Window);
    }
}

enum class Papel { Campo, Botao, Janela, AreaMdi };

// Decides which palette roles carry a control's colours; the four colour functions below all go
// through it, so what one sets another reads back. The order matters: QMdiArea is itself a
// QAbstractScrollArea and would pass for a field if tested later. Memos count as fields through
// that same base class, while check boxes and radio buttons are kept out of the buttons because
// their text lies on the window background.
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

// Works on a copy of the control's palette and sets it back, so the roles not named here keep
// their colours. Back colours are set for all groups, text colours for the active and inactive
// ones only.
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
    // Keeping the low 32 bits makes the negative form equal to the unsigned one: -2147483633
    // becomes &H8000000F, whose high bit is set and whose index is 15, the button face.
    const quint32 u = static_cast<quint32>(cor & 0xFFFFFFFF);
    if (u & 0x80000000u) return corSistema(static_cast<int>(u & 0xFFFF));
    // The top byte is ignored, which is how &H02BBGGRR gives its plain colour. &H00FF8000 is red
    // 0, green 128, blue 255.
    return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}

// The inverse of corVb for plain colours: red 255, green 128, blue 0 gives 255 + 128 * 256 =
// 33023. Transparency is lost, and a system colour comes back as the RGB it stood for, not as its
// index.
qint64 corParaVb(const QColor& c) {
    const QColor rgb = c.toRgb();
    return static_cast<qint64>(rgb.red()) | (static_cast<qint64>(rgb.green()) << 8) | (static_cast<qint64>(rgb.blue()) << 16);
}

const Theme& tema() {
    return temaAtual();
}

void setTema(const Theme& t) {
    // Only the stored theme changes. A box that copied its border colour when it was built keeps
    // that colour until setBorderColor is called.
    temaAtual() = t;
}

void defineCorFundo(QWidget* w, const QColor& c) {
    if (!w) return;
    switch (papelDe(w)) {
    case Papel::AreaMdi:
        // The MDI area paints its background from a brush of its own, not from the palette.
        static_cast<QMdiArea*>(w)->setBackground(c);
        break;
    case Papel::Campo:
        defineCor(w, QPalette::Base, c, true);
        // A combo may be painted from the button role as well as the field role, so both get the
        // colour.
        if (qobject_cast<QComboBox*>(w)) defineCor(w, QPalette::Button, c, true);
        break;
    case Papel::Botao:
        defineCor(w, QPalette::Button, c, true);
        break;
    case Papel::Janela:
        defineCor(w, QPalette::Window, c, true);
        // Without this a plain child widget lets its parent's background show through and the
        // colour is not seen.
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
    // The active group is read whatever the control's state, so a disabled control answers the
    // colour it was given, not the dimmed one.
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
    // The masked box must come before QLineEdit: text() is not virtual, and through the base class
    // it would answer without the mask's blank places.
    if (auto* m = qobject_cast<const MaskEdBox*>(w)) return m->Text();
    if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    // Any other widget answers its window title, and null an empty string.
    return w ? w->windowTitle() : QString();
}

void defineTexto(QWidget* w, const QString& texto) {
    // Derived classes go first here too: MaskEdBox and FlatCombo have their own setText, which a
    // test for their base class would bypass. A null `w` fails every test and nothing happens.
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
    // With limit 3, two blanks followed by "abcdef" are cut to 2 + 3 = 5 characters: the two
    // blanks and "abc".
    return texto.left(inicio + limite);
}

class Validador : public QValidator {
public:
    Validador(int limite, QObject* pai) : QValidator(pai), m_limite(limite) {}
    int limite() const { return m_limite; }
    void defineLimite(int limite) { m_limite = limite; }
    // Runs on each edit by the user, with the text as it would become and the cursor after the
    // change. Invalid makes the line edit refuse the edit; a text too long at its end is cut
    // instead, so a paste keeps what fits. With limit 5, "abcdef" and the cursor at 6 become
    // "abcde" and 5; the cursor has to follow, or it would point past the end.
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
    // This is the line edit's default maximum. It lifts a shorter one set earlier, which would
    // count the leading blanks.
    caixa->setMaxLength(32767);
    // The box hands its validator back as const, but it is the one created below, so changing its
    // limit is allowed. Reusing it also keeps the textChanged connection single when the limit is
    // set again.
    auto* v = const_cast<limite_texto::Validador*>(dynamic_cast<const limite_texto::Validador*>(caixa->validator()));
    if (v) {
        v->defineLimite(limite);
    } else {
        // The box does not own its validator, so it is made the parent and deletes it. Any
        // validator of another kind is replaced.
        v = new limite_texto::Validador(limite, caixa);
        caixa->setValidator(v);
        // A text set by the program is not validated: cut it the same way.
        QObject::connect(caixa, &QLineEdit::textChanged, v, [caixa, v](const QString& t) {
            // setText emits textChanged again from inside this handler; the text is then within
            // the limit, so the second call does nothing and the recursion ends.
            if (t.trimmed().size() > v->limite()) caixa->setText(limite_texto::corta(t, v->limite()));
        });
    }
    // The text already in the box has to meet a new, shorter limit at once.
    caixa->setText(limite_texto::corta(caixa->text(), limite));
}

int limiteTexto(const QLineEdit* caixa) {
    auto* v = dynamic_cast<const limite_texto::Validador*>(caixa->validator());
    return v ? v->limite() : 0;
}

namespace {

// The whole text of a one-line box selected from its end back to its start,
// so that the cursor stays at the start and a long text shows its beginning.
void seleciona_com_cursor_no_inicio(QLineEdit* caixa) {
    // The displayed text is measured so that a masked box's literals and prompts are selected too.
    // For 40 characters, setSelection(40, -40) selects them all and leaves the cursor at 0.
    const int n = int(caixa->displayText().size());
    if (n > 0) caixa->setSelection(n, -n);
}

} // namespace

// True means the control can select text, not that something was selected: an empty box answers
// true as well.
bool selecionaTudo(QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        seleciona_com_cursor_no_inicio(l);
        return true;
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A combo that is not editable has no line edit, hence no text to select.
        if (!c->lineEdit()) return false;
        seleciona_com_cursor_no_inicio(c->lineEdit());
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

} // namespace orv::ui
