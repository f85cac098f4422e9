#pragma once
// How the program ends. Every way it ends (the main window's close box, the
// agenda's quit question, the end after a backup, a restore or a wallpaper
// change) first closes each open window as closing that window does, so
// that each runs its own closing steps (the agenda's month window stores
// its events); only then are the shared connections closed.

namespace orv::ui {
class Form;
}

namespace orv::shell {

enum class Fim {
    Cancelavel,   // a window may keep the program running
    Inevitavel,   // the program must end (the data folder cannot be worked on)
};

// Closes every open window but `fica` (the main window), the last opened
// first, each through its Unload. With Fim::Cancelavel every window with a
// question for the end (core::ConsultaEncerramento) is asked first, before
// any window closes; a "no" there, or a window that refuses to close,
// answers false and the program goes on (the windows closed by then stay
// closed). With Fim::Inevitavel nothing is asked for the end and a window
// that refuses to close is taken away all the same. Answers true at once
// when an end is already under way.
bool fecha_janelas(ui::Form* fica, Fim fim);

// Closes every database connection of the process.
void fecha_conexoes();

// Ends the program: the open windows as fecha_janelas says (the main window
// stays for the end), then the shared connections, then the process ends
// (core::encerra_programa). Answers false, having closed no connection,
// when a window kept the program running (Fim::Cancelavel only).
bool encerra_sistema(Fim fim = Fim::Cancelavel);

} // namespace orv::shell
