#pragma once
// The flat controls of every window (text box, memo, combo, button, frame,
// masked edit box), the colour theme they are painted with, colours given as
// Windows colour numbers, VB-style control events (got and lost focus, key
// press with a changeable character, key down, mouse move) for any widget, and text and colour helpers that work on every kind of
// input control.
//
// Enter in a box is left to the window: its key-press handler sees KeyAscii
// 13 and calls envia_tab (basico.h). What the keyboard and the mouse do to
// every control alike (the text selected on entering, values shown from
// their start, one click one action, Enter on a focused button, Alt never
// typing) is in platform/ui/entrada.h.
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include "platform/ui/busca_prefixo.h"
#include "platform/ui/tema.h"

namespace orv::ui {

// ------------------------------------------------------------------ colours

// A Windows colour number: &H00BBGGRR (red in the low byte),
// or a system colour &H80000000 + index (also given as the negative 32-bit
// value, -2147483633 for &H8000000F), answered from the application's
// palette; the palette-relative form &H02BBGGRR is its RGB colour.
QColor corVb(qint64 cor);
// The &H00BBGGRR number of a colour.
qint64 corParaVb(const QColor& c);

// The colour theme (Theme, tema(), setTema) is in platform/ui/tema.h.

// BackColor and ForeColor of any control: input controls (text boxes, masked
// boxes, memos, combos, spin boxes) use their field colours, buttons their
// button colours, anything else (labels, frames, check boxes) its window
// colours; a back colour makes such a control paint its background.
void defineCorFundo(QWidget* w, const QColor& c);
void defineCorTexto(QWidget* w, const QColor& c);
QColor corFundo(const QWidget* w);
QColor corTexto(const QWidget* w);

// ------------------------------------------------------------- text helpers

// The VB-style Text of a control: a masked box's Text (with
// literals and prompts), a combo's text, a memo's, a label's or a button's
// caption.
QString textoDe(const QWidget* w);
void defineTexto(QWidget* w, const QString& texto);
// Limits a text box to `limite` characters not counting the blanks around
// them, the length a save keeps after trimming (a plain maximum length would
// count leading blanks and leave fewer). Typing past the limit is refused;
// a text pasted or typed at the end, or set by the program, is cut to the
// limit. limiteTexto answers the limit (0 for a box without one).
void limitaTexto(QLineEdit* caixa, int limite);
int limiteTexto(const QLineEdit* caixa);
// Selects the whole text of an input control (start 0, length of its text;
// a one-line box keeps its cursor at the start, so that a long text shows
// its beginning); answers false for a control without text selection.
bool selecionaTudo(QWidget* w);

// ------------------------------------------------------------------- events

// VB-style control events on any widget: Eventos::de(w) creates them
// on first use (a child of w). GotFocus and LostFocus come in pairs, one
// entered control per window: the focus leaving with its window (a message
// box, another window) and coming back gives neither, unless it was moved
// meanwhile (the control that had it leaves, the new one enters); the focus
// a window opens with gives GotFocus. Handlers connect directly:
//   connect(Eventos::de(txtvalor), &Eventos::KeyPress, this, [this](int& k) {
//       if (k == 13) envia_tab(this); });
// KeyPress carries the typed character (13 Enter, 8 Backspace, 27 Escape);
// setting it to 0 drops the key, setting another character types that one.
// KeyDown and KeyUp carry the Windows virtual-key code (65 'A', 112 F1, 46
// Delete, 37..40 arrows, ...) and the shift state (1 Shift, 2 Ctrl, 4 Alt);
// a KeyDown code set to 0 drops the key.
class Eventos : public QObject {
    Q_OBJECT
public:
    static Eventos* de(QWidget* w);
    // Whether a window handles the key presses of `w` (KeyPress connected).
    static bool trataTeclas(const QWidget* w);
    // The Windows virtual-key code of a Qt key (0 when it has none).
    static int codigoTecla(int qtKey);

signals:
    void GotFocus();
    void LostFocus();
    void KeyPress(int& KeyAscii);
    void KeyDown(int& KeyCode, int Shift);
    void KeyUp(int& KeyCode, int Shift);
    void MouseMove();
    void DblClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit Eventos(QWidget* w);
    QWidget* m_w;
    bool m_reenviando = false;
};

// ------------------------------------------------------------ flat controls

// A one-line text box with a flat border in the border colour.
class FlatTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit FlatTextBox(QWidget* parent = nullptr);
    QColor borderColor() const { return m_borda; }
    void setBorderColor(const QColor& c);
    QString Text() const { return text(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_borda;
};

// A multi-line text box; Tab moves on instead of typing a tab.
class FlatMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FlatMemo(QWidget* parent = nullptr);
    QColor borderColor() const { return m_borda; }
    void setBorderColor(const QColor& c);
    QString text() const { return toPlainText(); }
    void setText(const QString& t) { setPlainText(t); }
    QString Text() const { return toPlainText(); }

protected:
    bool event(QEvent* e) override;

private:
    QColor m_borda;
};

// A combo with a flat border and a drop-down button in its own colour. As a
// drop-down combo (the default) the text is typed freely and completed from
// the list as its beginning is typed (case-insensitively), and Enter never
// adds the text to the list; as a drop-down list only list entries can be
// chosen. Adding entries never selects one: the text stays as it was. A
// drop-down combo whose text is set or chosen while it does not have the
// focus shows that text from its start (a long value is read from its
// beginning), as every box does (entrada.h); typing keeps the cursor where
// the user types.
class FlatCombo : public QComboBox {
    Q_OBJECT
public:
    enum class Estilo { DropDownCombo, DropDownList };
    explicit FlatCombo(QWidget* parent = nullptr, Estilo estilo = Estilo::DropDownCombo);
    Estilo estilo() const { return isEditable() ? Estilo::DropDownCombo : Estilo::DropDownList; }
    void setEstilo(Estilo e);

    QColor borderColor() const { return m_borda; }
    void setBorderColor(const QColor& c);
    QColor buttonColor() const { return m_botao; }
    void setButtonColor(const QColor& c);

    // The VB-style Text: the typed text, or the chosen entry of a list.
    // Setting it on a list chooses the entry of that text (none for "" or a
    // text not in the list).
    QString text() const { return currentText(); }
    void setText(const QString& t);
    QString Text() const { return currentText(); }

    // Completion of a typed beginning from the list: by default the text
    // becomes the entry as listed; with `digitado` set the typed part keeps
    // its letter case and only the rest of the entry is added (the login's
    // user box, where the name is taken as typed).
    void setCompletaComoDigitado(bool digitado) { m_comoDigitado = digitado; }

    // A list of a register that grows: instead of every value, the list
    // holds the values beginning with what was typed, a page at a time from
    // `busca` (more as the list is scrolled or Down reaches its end), after
    // one empty entry when `linha_vazia`; the completion, the drop-down and
    // setText look there. Loads the first page; the text stays.
    void defineBusca(BuscaPorPrefixo busca, bool linha_vazia = true);

    // Where a list (not editable) draws its text: the text shows whole when
    // it fits this width, else it ends in "...".
    QRect areaDoTexto() const;

    // With a list by prefix, the drop-down lists what begins with the text
    // typed.
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void preparaEdicao();
    void completa(const QString& digitado);
    // The completion shown taken away, what was typed left (false: none shows).
    bool tira_completacao();
    void procura(const QString& prefixo);
    ModeloPorPrefixo* m_busca = nullptr;
    QString m_digitado;
    QColor m_borda;
    QColor m_botao;
    bool m_apagando = false;
    bool m_comoDigitado = false;
};

// A push button; Enter (keypad Enter too) or Space on the focused button
// clicks it, as on every push button of the program (entrada.h).
class FlatButton : public QPushButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);
    explicit FlatButton(const QString& caption, QWidget* parent = nullptr);
};

// A frame with a caption that groups controls.
class FlatFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit FlatFrame(QWidget* parent = nullptr);
    explicit FlatFrame(const QString& caption, QWidget* parent = nullptr);
};

// The masked edit box. Mask characters: # digit, 9 digit or blank, ? letter,
// A letter or digit, a letter or digit (optional), & any character,
// C any character (optional), > and < upper or lower case what follows,
// \ the next character as literal; anything else ("." "/" "-" "(" ")" ":"
// and so on) is a literal shown as written. Text holds the literals and a
// "_" for each place not typed yet ("###.###.###-##" empty gives
// "___.___.___-__"); ClipText only the typed characters. Setting Text lays
// the characters into the places, skipping literals that match; the mask
// can be changed with the text kept, and an empty mask makes a plain text
// box. Read it through Text() / ClipText(), not QLineEdit::text().
class MaskEdBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdBox(QWidget* parent = nullptr);
    explicit MaskEdBox(const QString& mask, QWidget* parent = nullptr);

    QString Mask() const { return m_mask; }
    // Keeps the typed characters, laid into the new mask.
    void setMask(const QString& mask);
    using QWidget::setMask;

    QString Text() const;
    void setText(const QString& t);
    QString text() const { return Text(); }
    QString ClipText() const;
    void setPromptChar(QChar c);
    // No place typed yet.
    bool vazio() const { return ClipText().isEmpty(); }
    // A date box: its mask is "##/##/####". Left by the user with something
    // typed, it runs the program's date check (preparo_janela.h); Enter in
    // it moves on (envia_tab) unless its window handles its keys.
    bool caixaDeData() const;
    // The check of a date box being left: a date that is no date is refused
    // (the program's date check: message, box emptied, focus back). The
    // windows layer runs it whenever the box is left.
    void confere_ao_sair();

    // Qt's input mask of a VB-style mask ("##/##/####").
    static QString mascaraQt(const QString& mask, QChar prompt = QLatin1Char('_'));

    // Never narrower than the mask typed in full: a layout does not cut a
    // date or a tax number.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    // A key typed or a click with the cursor past the typed text (anywhere
    // in an empty box, at its end) takes the cursor back to the first blank
    // place after what was typed, so that typing always goes in.
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void cursor_no_lugar_livre();
    QString m_mask;
    QChar m_prompt = QLatin1Char('_');
};

} // namespace orv::ui
