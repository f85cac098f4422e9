/*
 * Describes the fiscal printer's menu commands in one table and runs them. At program start each
 * row is registered under its menu item name with an action that calls executa_fiscal on that row.
 * From there a command either calls the printer directly and has its return code checked, or opens
 * a dialog that receives the row's variant, tag and title and does the printing itself.
 */
#include "fiscal/comandos_fiscais.h"

#include <QString>

#include "fiscal/dialogo_ecf.h"
#include "fiscal/retorno_ecf.h"
#include "platform/fiscal/ecf.h"
#include "platform/ui/comandos_menu.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace orv::fiscal {

const std::vector<ComandoFiscal>& comandos_fiscais() {
    using T = TipoFiscal;
    // Rows that share a dialog differ only in what they pass to it. For the plain memory readings
    // tipo_leitura 2 selects the serial reading and 1 the other; for the line settings 2 means
    // spaces between lines and 1 lines between coupons. The MFD rows leave it at 0 because their
    // dialog goes by the tag, whose text must match what that dialog compares.
    static const std::vector<ComandoFiscal> t = {
        {"mnleituraX", T::LeituraX, "Leitura X", 0, nullptr, nullptr},
        {"mncumpomcaNCEL", T::CancelaCupom, "Emissão de Cupom Fiscal", 0, nullptr, nullptr},
        {"mnreducaoz", T::ReducaoZ, "Redução Z", 0, nullptr, nullptr},
        {"mnhorarioverao", T::HorarioVerao, "Programação do Horário de Verão", 0, nullptr, nullptr},
        {"mnarredondamento", T::Arredondamento, "Arredondamento", 0, nullptr, nullptr},
        {"mnimpressoraresetar", T::Reseta, "Resetando a Impressora", 0, nullptr, nullptr},
        {"leipordata", T::MemoriaData, "Leitura da Memória Fiscal por Data", 1, nullptr, "frmLeituraMemoriaData"},
        {"pordataserial", T::MemoriaData, "Leitura da Memória Fiscal pela Serial por Data", 2, nullptr,
         "frmLeituraMemoriaData"},
        {"porreducaoz", T::MemoriaReducao, "Leitura da Memória Fiscal por Redução Z", 1, nullptr,
         "frmLeituraMemoriaReducao"},
        {"porreducaoserialz", T::MemoriaReducao, "Leitura da Memória Fiscal pela Serial por Redução Z", 2, nullptr,
         "frmLeituraMemoriaReducao"},
        {"PordataMFD", T::MemoriaMfdData, "Leitura da Memória Fiscal por Data", 0, "DATA",
         "frmLeituraMemoriaFiscalMFD"},
        {"pordatamdfserial", T::MemoriaMfdData, "Leitura da Memória Fiscal pela Serial por Data", 0, "DATA SERIAL",
         "frmLeituraMemoriaFiscalMFD"},
        {"pormdfreducao", T::MemoriaMfdReducao, "Leitura da Memória Fiscal por Redução", 0, "REDUCAO",
         "frmLeituraMemoriaFiscalMFD"},
        {"porreducaozserialmfd", T::MemoriaMfdReducao, "Leitura da Memória Fiscal pela Serial por Redução", 0,
         "REDUCAO SERIAL", "frmLeituraMemoriaFiscalMFD"},
        {"mncumponslinhas", T::LinhasEntreCupons, "Programação de Linhas Entre Cupons", 1, nullptr,
         "frmEspacoLinhaCupom"},
        {"mnespacolinhas", T::EspacoEntreLinhas, "Programação de Espaço Entre Linhas", 2, nullptr,
         "frmEspacoLinhaCupom"},
    };
    return t;
}

void executa_fiscal(const ComandoFiscal& c) {
    const QString titulo = QString::fromUtf8(c.titulo);
    ImpressoraFiscal& imp = impressora();
    auto confere = [&](int codigo) { analisa_retorno_ecf(codigo, QString(), QString(), titulo); };
    // The second button, No, is the default, so a stray Enter does not confirm a cancellation or a
    // Z reduction.
    auto confirma = [&](const QString& pergunta) {
        return ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) == ui::vbYes;
    };
    switch (c.tipo) {
    case TipoFiscal::LeituraX:
        confere(imp.LeituraX());
        return;
    case TipoFiscal::CancelaCupom:
        if (confirma(QStringLiteral("Confirma o cancelamento do último cupom fiscal?"))) confere(imp.CancelaCupom());
        return;
    case TipoFiscal::ReducaoZ:
        if (confirma(QStringLiteral("Confirma a Redução Z? O movimento fiscal do dia será encerrado.")))
            confere(imp.ReducaoZ(QString(), QString()));
        return;
    case TipoFiscal::HorarioVerao:
        confere(imp.ProgramaHorarioVerao());
        return;
    case TipoFiscal::Arredondamento:
        confere(imp.ProgramaArredondamento());
        return;
    case TipoFiscal::Reseta:
        confere(imp.ResetaImpressora());
        return;
    // These kinds need input first, so they all open the row's dialog; which reading or setting is
    // sent is decided there and not by tipo.
    case TipoFiscal::MemoriaData:
    case TipoFiscal::MemoriaReducao:
    case TipoFiscal::MemoriaMfdData:
    case TipoFiscal::MemoriaMfdReducao:
    case TipoFiscal::LinhasEntreCupons:
    case TipoFiscal::EspacoEntreLinhas: {
        // A null tag becomes an empty string, which the MFD dialog takes as no tag given.
        DialogoEcf::abre(QString::fromUtf8(c.janela),
                         {c.tipo_leitura, c.tag ? QString::fromUtf8(c.tag) : QString(), titulo});
        return;
    }
    }
}

namespace {
// The initialiser runs for its side effect, and the bool only gives it a variable to hang on.
// Capturing each row by reference is sound because the table is a function-local static that is
// never changed after it is built.
const bool g_fiscal_registrados = [] {
    for (const ComandoFiscal& c : comandos_fiscais())
        ui::Comandos::registra(QString::fromUtf8(c.item), {.executa = [&c] { executa_fiscal(c); }});
    return true;
}();
} // namespace

} // namespace orv::fiscal
