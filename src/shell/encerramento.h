#pragma once
// How the program ends. Every way it ends (the main window's close box, the
// agenda's quit question, the end after a backup, a restore or a wallpaper
// change, a fatal database error, an exception nobody caught, the signals
// TERM, HUP and INT, the desktop's log-out, the event loop's return) first
// closes each open window as closing that window does, so that each runs
// its own closing steps (the agenda's month window stores its events); only
// then are the shared connections closed and the process ended, through
// core::encerra_programa, the one last step.
#include <QList>
#include <memory>

namespace orv::ui {
class Form;
}

namespace orv::shell {

enum class Fim {
    Cancelavel,   // a window may keep the program running
    Inevitavel,   // the program must end (the data folder cannot be worked on)
};

// Closes every open window but those of `ficam`, the last opened first,
// each through its Unload. With Fim::Cancelavel every window's closing
// question (ui::Form::pode_fechar: work typed and not stored) is asked
// first, before any window closes; a "no" there, or a window that refuses to close, answers false and
// the program goes on (the windows closed by then stay closed). With
// Fim::Inevitavel nothing is asked for the end and a window that refuses to
// close is taken away all the same. Answers true at once when an end is
// already under way.
bool fecha_janelas(const QList<ui::Form*>& ficam, Fim fim);
bool fecha_janelas(ui::Form* fica, Fim fim);

// Closes every database connection of the process.
void fecha_conexoes();

// Ends the program: the open windows as fecha_janelas says (the main window
// stays for the end), then the shared connections, then the process ends
// with `codigo` (core::encerra_programa). Answers false, having closed no
// connection, when a window kept the program running (Fim::Cancelavel only).
bool encerra_sistema(Fim fim = Fim::Cancelavel, int codigo = 0);

// The roads into the one end, for as long as it lives (the program's start
// keeps one): core::encerra_programa runs the closing steps first (the
// windows, Fim::Inevitavel, then the connections); the signals TERM, HUP and
// INT end the program on the event loop (the handler only writes the
// signal's number into a socket pair) with code 128 + the signal; the
// desktop session's end closes the windows when it asks the program to save
// (cancelling the log-out when one refuses and the session lets the user
// answer). The program's start hands the event loop's return to
// core::encerra_programa too, and core::Aplicacao an exception nobody
// caught.
class Encerramento {
public:
    Encerramento();
    ~Encerramento();
    Encerramento(const Encerramento&) = delete;
    Encerramento& operator=(const Encerramento&) = delete;

private:
    struct Dados;
    std::unique_ptr<Dados> m;
};

} // namespace orv::shell
