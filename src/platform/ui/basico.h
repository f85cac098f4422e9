#pragma once
// The basic procedures every window uses: Enter moves on as Tab does, a
// toolbar's button by position, the busy pointer, and letting pending events
// run during long steps.
class QAction;
class QToolBar;
class QWidget;

namespace orv::ui {

// Posts a Tab key press to the window's focused control (or to `janela`
// itself when none of its controls has the focus), so that the focus moves to
// the next control in tab order once the current event has finished.
void envia_tab(QWidget* janela);

// The toolbar's button at 1-based position `indice` (separators counted);
// null outside the bar.
QAction* botao_barra(const QToolBar* barra, int indice);

// The busy pointer for the whole application. Calls do not nest: one
// cursor_livre ends any number of cursor_ocupado.
void cursor_ocupado();
void cursor_livre();
bool cursor_esta_ocupado();
// Shows the busy pointer while a statement waits for another workstation's
// lock (database waits on the interface thread only); the program calls it
// once at start.
void cursor_nas_esperas_do_banco();

// Processes pending events n - 1 times (none for n <= 1).
void aguarda(double n);
// Lets the screen catch up once (QCoreApplication::processEvents) after
// checking that no transaction is open; windows call this rather than
// processEvents.
void processa_eventos();
// The event loop never runs inside an open transaction: the waits, message
// boxes and modal shows call this first; with a transaction open it reports
// "Orvalta: laço de eventos dentro de uma transação aberta (<onde>)" as a
// critical message (the tests turn it into a failure).
void confere_fora_de_transacao(const char* onde);

} // namespace orv::ui
