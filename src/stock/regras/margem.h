#pragma once
// The margin over cost of the movement lines a list shows (pure sums).
#include <QtGlobal>
#include <optional>

namespace orv::stock {

struct MargemLucro {
    double valor = 0, custo = 0, icms = 0, ipi = 0;
    double resultado = 0;   // valor - custo
    double margem = 0;      // resultado x 100 / custo when custo > 0, else 0
};

// Adds one line: its value, total cost and the ICMS and IPI rates (percent)
// of the value; call fecha_margem after the last line.
void soma_linha_margem(MargemLucro& m, double valor, double custo_total, double icms, double ipi);
void fecha_margem(MargemLucro& m);

// The text colour of a figure's label pair as a Windows colour number:
// above 20 the desktop colour &H80000001, above 0 dark green &H4000, below 0
// red &HFF; exactly 0 keeps the colour it had (nullopt).
std::optional<qint64> cor_figura_margem(double figura);

} // namespace orv::stock
