#pragma once
// What a person does to a window, the one set of verbs every window test
// drives its windows with: a click on a control (found by the caption it
// reads, too), text typed into a box key by key with the event loop running
// between keys, a key pressed on the window, a message answered, and what
// the screen shows read back. The window is shown and made active first. A
// control a person cannot reach (hidden, disabled, not taking the keyboard
// from the click) fails the test (an exception).
// The keys and clicks are QtTest's, kept in pessoa.cpp: this header does not
// bring QtTest in.
#include <QPoint>
#include <QStyle>
#include <QString>
#include <QStringList>
#include <Qt>

class QAbstractItemView;
class QAction;
class QMdiSubWindow;
class QModelIndex;
class QToolButton;
class QWidget;

namespace orv::test {

// The window of `controle` shown and active.
void janela_ativa(QWidget* controle);

// A click on `controle` (a button, a box, a list's viewport...) with the
// `botao` mouse button, at `onde` (when null: its middle, an option's or a
// check box's mark), the keys `modificadores` held, the events settled.
void clica(QWidget* controle, Qt::MouseButton botao = Qt::LeftButton, QPoint onde = QPoint(),
           Qt::KeyboardModifiers modificadores = Qt::NoModifier);
// A click on the toolbar button that shows the action `acao`.
void clica(QAction* acao);
// A click on the one button inside `dentro` that reads `texto`.
void clica_em(const QWidget* dentro, const char* texto);
// A click on the row `linha` of a list, where it shows (scrolled to it).
void clica_linha(QAbstractItemView* lista, const QModelIndex& linha, Qt::MouseButton botao = Qt::LeftButton);

// A double click on the row `linha` of a list, where it shows.
void clica_duas_vezes_linha(QAbstractItemView* lista, const QModelIndex& linha);
// A click on `parte` of the title bar of the sub-window `sub` (its caption,
// its maximise, restore or close button), the pointer over it first, as the
// frame acts on what it hovers.
void clica_na_moldura(QMdiSubWindow* sub, QStyle::SubControl parte);
// The close box of the window that holds `janela`: the sub-window's, for a
// child window of the work area; for a window of its own, the closing the
// window system asks for (what a window manager's close box sends).
void fecha_pela_caixa(QWidget* janela);
// The ways a person leaves the window that holds `janela`: Escape where
// the keyboard is, its close box (fecha_pela_caixa), Alt+F4; the events
// settled.
enum class Saida { Escape, Caixa, AltF4 };
inline constexpr Saida kSaidas[] = {Saida::Escape, Saida::Caixa, Saida::AltF4};
const char* nome_da_saida(Saida saida);
void sai(QWidget* janela, Saida saida);

// A drag with the left button on `controle`, step by step (a test reads
// what the window shows in between): the button pressed at `onde`, the
// pointer moved to `onde` with it held, the button released at `onde`.
void aperta_botao(QWidget* controle, QPoint onde);
void arrasta_ate(QWidget* controle, QPoint onde);
void solta_botao(QWidget* controle, QPoint onde);

// Where the keyboard goes once the text is typed.
enum class Depois {
    Tab,    // Tab: the box is left (the window's leave checks run)
    Fica,   // no key: the keyboard stays in the box
};
// A click into `caixa` (a text box, or a list one may type into), its text
// selected, `texto` typed over it key by key (an empty one: Delete), then
// `depois`.
void digita(QWidget* caixa, const QString& texto, Depois depois = Depois::Tab);
// A click into `caixa`, the caret taken to the end of what it holds
// (Ctrl+End), `texto` typed key by key there; the keyboard stays in it.
void acrescenta(QWidget* caixa, const QString& texto);
// The window of `janela` shown and active with the keyboard in `campo`
// (as a click leaves it), where teclas() then types.
void foco_na_janela(QWidget* janela, QWidget* campo);
// `texto` typed key by key where the keyboard is, then `tecla` (Tab,
// Return; none with Qt::Key_unknown), the events settled.
void teclas(const QString& texto, Qt::Key tecla = Qt::Key_unknown);
// The key `tecla` pressed on the shown, active window of `janela`: it goes
// where the keyboard is inside `janela` (`janela` itself when the keyboard
// is not in it; an open drop-down while it shows), the events settled.
void tecla(QWidget* janela, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

// A key press the program itself sends (not one typed at a window): sent
// straight to `alvo`, which need not be shown, carrying `texto`; it goes
// through the shortcuts first, as a typed one does. Each character of
// `texto` pressed and released so (`envia_texto`).
void envia_tecla(QWidget* alvo, Qt::Key tecla, const QString& texto = QString());
void envia_texto(QWidget* alvo, const QString& texto);
// The VB-style KeyPress event a control raises for the key `codigo` (13:
// Enter), run through the window's handlers; answers the code they leave
// (0: a handler took the key).
int tecla_vb(QWidget* campo, int codigo);

// The entry `item` of the drop-down of a toolbar button `botao`: a press on
// its arrow opens the menu, a click on the entry chooses it.
void escolhe_no_menu(QToolButton* botao, const QString& item);

// The next message the window asks gets the answer `resposta` (vbYes,
// vbNo...): the scripted dialog service's queue.
void respondera(int resposta);

// What `controle` shows: a label's or a button's text, a box's, a list's
// current text.
QString le(const QWidget* controle);
// The entries a list offers, in order.
QStringList itens(const QWidget* lista);

} // namespace orv::test
