#pragma once
// The label library's shared values: the per-thread mode and unit state, the
// system-label override setting and the hook through which a rule shows the
// one message box it shows itself.
#include <QString>
#include <functional>

namespace orv::labels {

// One copy per thread that uses the library; false, false, 0 at the start.
struct EstadoEtiquetas {
    bool textOnly = false;      // labels carry the typed text only
    bool polegada = false;      // the current unit is inches
    double unitFactor = 0;      // current units per inch: 25.4 mm, 1 inch, 0 none yet
};
EstadoEtiquetas& estadoEtiquetas();

// The unit factor a save divides by: 0 (no unit chosen on this thread) counts
// as 1, measures in inches.
double fatorUnidade();

// The SystemOverridePassword setting (no built-in value).
QString senhaSistema();
void setSenhaSistema(const QString& senha);

// A message box with an OK button only (text, title); the library installs
// one that goes through its dialog service.
using AvisoEtiquetas = std::function<void(const QString& texto, const QString& titulo)>;
void setAvisoEtiquetas(AvisoEtiquetas aviso);
void avisoEtiquetas(const QString& texto, const QString& titulo);

// The library's application title.
inline constexpr const char* kTituloRotulix = "Rotulix";

} // namespace orv::labels
