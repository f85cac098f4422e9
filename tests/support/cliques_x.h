#pragma once
// Mouse clicks made through the X server itself (its XTEST extension), as a
// person makes them: the press and the release reach the program the way
// the xcb platform receives them, both queued before the program handles
// the first, so that what a press runs meanwhile (a focus change that waits
// or shows a message) meets the release as it would on a desk.
#include <QPoint>
#include <QString>
#include <QStringList>

class QWidget;

namespace orv::test {

// Whether clicks can be made: an X server with XTEST (libXtst) under the
// xcb platform. Otherwise `por_que_nao` says why.
bool cliques_x_disponiveis(QString* por_que_nao = nullptr);

// Clicks the left button on `w` at `lugar` (its centre by default), then
// lets the program handle the events.
void clica_x(QWidget* w, QPoint lugar = QPoint(-1, -1));

// Presses and releases the keys named (X key names: "1", "comma", "Tab",
// "Return", "KP_Enter", "c"), each with the modifiers held ("Alt_L",
// "Shift_L"), as a keyboard does, then lets the program handle them. The
// program's window must have the keyboard (be the active window).
void teclas_x(const QStringList& teclas, const QStringList& modificadores = {});
// Types `texto` (digits, lower-case letters, ",", ".", "/", " ") key by key.
void digita_x(const QString& texto);

} // namespace orv::test
