#pragma once
// The commands of the "Impressora Fiscal" menu, registered with the menu
// command registry by their item names: the direct printer calls (with a
// confirmation for the coupon cancellation and the Z reduction, each call's
// return judged by analisa_retorno_ecf) and the fiscal dialogs, shown modally
// on what they read (leitura_fiscal.h).
#include <vector>

namespace orv::fiscal {

enum class TipoFiscal {
    LeituraX, CancelaCupom, ReducaoZ, HorarioVerao, Arredondamento, Reseta,   // direct printer calls
    MemoriaData, MemoriaReducao, MemoriaMfdData, MemoriaMfdReducao,           // fiscal-memory dialogs
    LinhasEntreCupons, EspacoEntreLinhas                                      // line settings dialog
};

struct ComandoFiscal {
    const char* item;       // menu item name
    TipoFiscal tipo;
    const char* titulo;     // the return check's title (direct calls) or the dialog's caption
    int tipo_leitura;       // LeituraFiscal::tipo; 0 none
    const char* tag;        // LeituraFiscal::tag of the MFD reading
    const char* janela;     // the dialog shown; nullptr for the direct calls
};

const std::vector<ComandoFiscal>& comandos_fiscais();

// Runs one fiscal command.
void executa_fiscal(const ComandoFiscal& c);

} // namespace orv::fiscal
