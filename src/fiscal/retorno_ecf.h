#pragma once
// The return check run after every fiscal-printer call.
#include <QString>

namespace orv::fiscal {

// Judges the printer's return code `codigo` (platform/fiscal's
// avalia_retorno_ecf, asking the installed printer its status when needed),
// shows at most one message box titled `titulo` (OK button only) and answers
// true when the command went through.
bool analisa_retorno_ecf(int codigo, const QString& rotulo, const QString& retorno, const QString& titulo);

} // namespace orv::fiscal
