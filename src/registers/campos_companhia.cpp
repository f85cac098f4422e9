/*
 * Empties masked boxes and checks a CPF or CNPJ once its box is left; an invalid one is reported
 * and wiped, so it does not stay on screen.
 */
#include "registers/campos_companhia.h"
#include "core/cores_tela.h"
#include "core/regras/documentos.h"
#include "core/estado.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"

namespace orv::registers {

void esvazia_mascara(ui::MaskEdBox* caixa) {
    const QString mascara = caixa->Mask();
    // The mask is lifted first so that the empty text goes into an unmasked box.
    caixa->setMask(QString());
    caixa->setText(QString());
    caixa->setMask(mascara);
}

void confere_documento(ui::MaskEdBox* caixa, bool cpf) {
    core::campotext(caixa, QString(), QString());
    const QString texto = caixa->Text();
    QString digitos = texto;
    for (const char* s : {".", ",", "-", "/", "\\", " "}) digitos.remove(QLatin1String(s));
    digitos = digitos.toUpper();
    // Blank shows as the whole mask, or as 11 (CPF) or 14 (CNPJ) underscores once the punctuation
    // is gone.
    if (cpf ? (texto == QLatin1String("___.___.___-__") || digitos == QString(11, QLatin1Char('_')))
            : (texto == QLatin1String("__.___.___/____-__") || digitos == QString(14, QLatin1Char('_'))))
        return;
    if (texto.isEmpty()) return;
    if (cpf ? core::valida_cpf(digitos) : core::valida_cnpj(digitos)) return;
    ui::MsgBox(cpf ? QStringLiteral("CPF invalido") : QStringLiteral("CNPJ invalido"),
               ui::vbOKOnly | ui::vbInformation, g().titulo_sistema);
    esvazia_mascara(caixa);
}

} // namespace orv::registers
