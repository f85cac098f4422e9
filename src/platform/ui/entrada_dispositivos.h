#pragma once
// The devices of the entry filter (entrada.h), each the answer to one
// behaviour of Qt that the program's windows meet. Entrada (entrada.cpp) is
// the one event filter on the application: it works out what each focus
// change is (entering, leaving, coming back) and hands the events to the
// devices, each kept in its own file:
//  - SelecaoAoEntrar (entrada_selecao.cpp): a QLineEdit entered keeps its
//    cursor where Qt puts it; here its whole text is selected instead.
//  - MolduraDevolveOTeclado (entrada_moldura.cpp): a QMdiSubWindow's frame
//    takes the keyboard, or hands it to another field, as it changes state.
//  - CliqueDuranteSaida (entrada_clique.cpp): the focus change a mouse
//    press brings may run the event loop before the press reaches the
//    control.
//  - AtalhoDeixaOControle, TeclasDaJanela, TecladoAposJanelaEscondida
//    (entrada_teclas.cpp): a shortcut acts without the focus leaving the
//    box; keys Qt gives no meaning to (Alt+F4 without a window manager,
//    Enter on a button, Alt with a letter); a window hidden leaves the
//    keyboard nowhere when no window manager hands it on.
// Internal to the windows layer.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/ui/entrada.h"

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QShortcutEvent;
class QWindow;

namespace orv::ui::entrada {

// Dynamic properties of a box.
inline constexpr const char* kPreparada = "orv_entrada_preparada";   // its cursor is followed
inline constexpr const char* kSemSelecao = "orv_entrada_sem_selecao"; // the window keeps the cursor
inline constexpr const char* kFresca = "orv_entrada_fresca";         // entered and untouched: its text stays selected
inline constexpr const char* kPassagemEntra = "orv_passagem_entra";  // what its last FocusIn was (Passagem)
inline constexpr const char* kPassagemSai = "orv_passagem_sai";      // what its last FocusOut was

// The text box a widget is, when it is one: a line edit of its own, not the
// edit field of a list or spin box, nor a grid's cell editor.
QLineEdit* caixa_de_texto(QObject* o);
// Whether `l` (or the list it is the edit field of) is the focus of its
// window, active or not: where the user types, or will when the window is
// active again (keys sent to it while the window waits included).
bool tem_foco(const QLineEdit* l);
// Per window (janela_do_foco), the control entered last and not left.
QPointer<QWidget>& entrada_de(const QWidget* janela);
// Whether the focus `w` is losing went away with its own sub-window's frame
// (its title bar or one of its buttons clicked, the frame hiding a moment).
bool foco_na_propria_moldura(const QWidget* w);
// The widget under the press being handed to its window, if any.
QPointer<QWidget>& sob_o_clique();

// ---------------------------------------------------------------------------
// A QLineEdit entered by Tab, by Enter, by the program or by its window
// opening with it keeps the cursor where Qt put it: here its whole text is
// selected, so that the first key typed replaces what was shown (entrada.h).
class SelecaoAoEntrar : public QObject {
public:
    explicit SelecaoAoEntrar(QObject* pai);
    // A box being polished: its cursor followed from now on.
    void prepara(QLineEdit* l);
    // The focus event of `w`, and what it was to it.
    void foco(QWidget* w, bool entra, Qt::FocusReason r, Passagem p);
    // A press on `w` reaching it (after CliqueDuranteSaida let it through),
    // a press refused, and a release.
    void prensa(QWidget* w, const QMouseEvent* m);
    void clique_recusado() { m_clicada = nullptr; }
    void solta(QWidget* w, const QMouseEvent* m);
    // A key that no other device took.
    void tecla(QWidget* w, const QKeyEvent* k);

private:
    void foco_mudou(QWidget* antes, QWidget* agora);
    void entra(QLineEdit* l);
    void cursor_mudou(QLineEdit* l);

    QPointer<QWidget> m_ultimo_foco;   // the last control that got the focus,
    Qt::FocusReason m_razao = Qt::OtherFocusReason;   // why,
    Passagem m_passagem = Passagem::Entrada;          // and what it was to it
    QPointer<QLineEdit> m_clicada;     // entered by the click under way: selected at its release
    bool m_ajustando = false;          // the device itself selecting
};

// ---------------------------------------------------------------------------
// Qt's sub-window (QMdiSubWindow) and the keyboard of the window it shows.
// Its frame takes the keyboard from the control entered there when its
// title bar or one of its buttons is pressed, and hands it, as it hides a
// moment (maximised or restored), to the next control of its focus chain or
// to one it noted at an earlier change of state (the first field the window
// had when another window opened over it and closed). Either way the
// control entered there gets the keyboard back as it was once the events of
// the change are over, so that the next key goes after what was typed,
// never into another field: the focus passing through another control
// meanwhile is no entering. What the frame took and the hand-backs waiting
// are kept here alone; a key or a click into a control (the person choosing
// where the keyboard goes) forgets what the frame took.
class MolduraDevolveOTeclado : public QObject {
public:
    explicit MolduraDevolveOTeclado(QObject* pai);
    // `w` losing the focus: noted when it goes to its own sub-window's frame
    // from the control entered there.
    void saindo(QWidget* w);
    // `w` getting the focus: whether it is only the frame handing it on
    // (no entering; the control it took the keyboard from gets it back).
    bool entregando(QWidget* w);
    // The focus passed through `w` while its sub-window hid a moment and
    // may have stayed there: the control entered in that window gets it back.
    void passou_escondida(QWidget* w);
    // A key pressed, or a press on a control (not on a frame).
    void escolha_da_pessoa(const QObject* o, const QEvent* e);

private:
    struct Devolucao {
        QPointer<QMdiSubWindow> sub;
        QPointer<QWidget> controle;   // the control the frame took it from (da_moldura)
        QPointer<QWidget> passou;     // else: the control the focus passed through
        bool da_moldura;
    };
    void esquece();
    void pede(const Devolucao& d);
    void devolve();

    QPointer<QMdiSubWindow> m_moldura;   // the frame of the window in use that took the keyboard
    QPointer<QWidget> m_tomado;          // from this control, entered there
    std::vector<Devolucao> m_fila;
    QTimer m_vez;                        // the hand-backs wait for the events of the change
};

// ---------------------------------------------------------------------------
// One click, one action. The focus change a mouse press brings runs the
// control's leaving, which may run the event loop (a handler that waits or
// shows a message): the release that arrives meanwhile (or that the message
// box took) is given to the control after its press, so the click acts the
// first time; when the leaving takes the focus itself (a value refused), the
// press does not reach the control. So too for a press given to a control
// itself rather than through its window.
class CliqueDuranteSaida {
public:
    // Mouse events as they come from the window system to `janela`, before
    // Qt gives them to a control: true when taken here.
    bool de_janela(QObject* janela, QEvent* e);
    // The focus event of `o`, for reason `r`.
    void foco(QObject* o, bool entra, Qt::FocusReason r);
    // A press reaching `w`: true when it is refused (it must not reach it).
    bool recusa_prensa(QWidget* w, const QMouseEvent* m);
    // A release reaching `w`.
    void solta(const QWidget* w);

private:
    // A click whose press is on its way from the window system to a control.
    struct Clique {
        QObject* janela = nullptr;        // the window the press came to
        bool chegou = false;              // the press reached a control
        bool saindo = false;              // the focus the click moves has not arrived
        bool recusado = false;            // the press was kept from the control
        QPointer<QWidget> alvo;           // the control that took the press
        std::vector<std::unique_ptr<QMouseEvent>> retidos;   // what came meanwhile
    };
    bool da_janela_do_clique(QObject* o) const;
    static bool foco_ficou_com_o_clique(const QWidget* w);
    void nota_clique_direto(bool entra);
    bool clique_direto_recusado(const QWidget* w, const QMouseEvent* m);
    void despacha(QObject* janela, QMouseEvent* e);
    static void solta_em(QWidget* alvo, const QMouseEvent* modelo);

    Clique* m_clique = nullptr;          // the click under way
    QPointer<QWidget> m_foco_do_clique;  // the focus a press given to a control itself was giving
    // A release given again to the control its press reached: whether it
    // got there (the release Qt drops is given to it directly).
    struct Reenvio {
        QPointer<QWidget> para;
        bool recebeu = false;
    } m_reenvio;
};

// ---------------------------------------------------------------------------
// A window's key (a menu item's, a button's access key) acts without the
// focus leaving the control that has the entry, as Qt runs a shortcut: here
// the control is left first, as a click on a button leaves it; when its
// leaving refuses what was typed the key does nothing.
class AtalhoDeixaOControle {
public:
    bool atalho(QObject* alvo, QShortcutEvent* e);

private:
    static bool atalho_da_janela(QObject* alvo, const QWidget* janela);
    QShortcutEvent* m_atalho = nullptr;   // the key being given to its action
};

// Keys Qt gives no meaning to that a person expects to work: Alt+F4 where no
// window manager takes it, Enter on a focused button, a letter with Alt.
class TeclasDaJanela {
public:
    // True when the key is taken here.
    bool tecla(QWidget* w, QKeyEvent* k);
};

// A window of the program's own that had the keyboard hid. On a screen
// without a window manager nothing hands the keyboard on: it goes to the
// window left in front.
class TecladoAposJanelaEscondida : public QObject {
public:
    using QObject::QObject;
    void escondida(QWindow* janela);

private:
    static QWindow* janela_principal();
};

} // namespace orv::ui::entrada
