#pragma once
// What the fiscal dialogs open on: the fiscal-memory readings
// (frmLeituraMemoriaData, frmLeituraMemoriaReducao,
// frmLeituraMemoriaFiscalMFD) and the coupon spacing (frmEspacoLinhaCupom).
// The menu command opens the dialog modally on it (DialogoEcf::abre).
//
// What each dialog shows from it:
//  - every dialog takes `titulo` as its caption;
//  - the MFD reading, by `tag`: "DATA" and "DATA SERIAL" ask "Data Inicial: "
//    and "Data Final: " in fields of 10 characters; "REDUCAO" and
//    "REDUCAO SERIAL" ask "Redução Inicial: " and "Redução Final: " in fields
//    of 4 characters;
//  - the spacing dialog shows its first frame only, labelled
//    "Número de Linhas:" for tipo 1 and "Número de Espaços:" for tipo 2.
#include <QString>

namespace orv::fiscal {

struct LeituraFiscal {
    // Memory readings: 1 through the printer, 2 through the serial port.
    // Spacing: 1 lines between coupons, 2 spacing between lines.
    int tipo = 0;
    QString tag;      // the MFD reading's variant (see above)
    QString titulo;   // the dialog's caption
};

} // namespace orv::fiscal
