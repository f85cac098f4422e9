/*
 * Turns an address into a search on the configured map service, and a typed telephone number into
 * one the dialler can take, handing both to the desktop layer. Dialling tells the user when it
 * fails; the map search does not.
 */
#include "core/mapa.h"
#include <algorithm>
#include "platform/desktop/desktop.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"

namespace orv::core {

QString servico_mapa() {
    return desktop::desktop().GetSetting(QStringLiteral("Orvalta"), QStringLiteral("Mapa"), QStringLiteral("Servico"),
                                         QStringLiteral("https://maps.google.com"));
}

QString abre_mapa(const QString& cep, const QString& endereco, const QString& cidade, const QString& estado,
                  const QString& complemento) {
    QString endereco_busca = servico_mapa() + QStringLiteral("/maps?f=q&hi=pt-br&q= ");
    const QString cepLimpo = cep.trimmed();
    if (cepLimpo.isEmpty() || cepLimpo == QLatin1String("-")) {
        endereco_busca += QLatin1Char(' ') + endereco + QLatin1Char(' ') + cidade + QLatin1Char(' ') + estado +
                          QLatin1Char(' ') + complemento;
    } else {
        endereco_busca += QStringLiteral(" cep ") + cep;
    }
    desktop::desktop().openUrl(endereco_busca);
    return {};
}

QString limpa_telefone(const QString& numero) {
    // "(11) 3333-4444" becomes "1133334444". Characters outside this list, letters included, stay
    // in the number.
    static const QString removidos = QStringLiteral(". ,-/+_='`!*()");
    QString r;
    for (QChar c : numero)
        if (!removidos.contains(c)) r += c;
    return r.trimmed();
}

void disca_telefone(const QString& numero, const QString& empresa, const QString& contato,
                    const QString& descricao) {
    Q_UNUSED(empresa);
    Q_UNUSED(contato);
    Q_UNUSED(descricao);
    // Leaves before the pointer turns busy, so there is nothing to restore.
    if (numero.trimmed().isEmpty()) return;
    const QString limpo = limpa_telefone(numero);
    ui::cursor_ocupado();
    QString erro;
    // Letters survive limpa_telefone, so "ramal" is not empty here yet has nothing to dial; it is
    // refused without calling the dialler.
    const bool temDigito = std::any_of(limpo.begin(), limpo.end(), [](QChar c) { return c.isDigit(); });
    if (!temDigito)
        erro = QStringLiteral("The phone number is not valid.");
    else if (!desktop::desktop().dial(limpo))
        erro = QStringLiteral("No Windows Telephony dialing application is running and none could be started.");
    if (!erro.isEmpty()) ui::MsgBox(QStringLiteral("Error dialing number : ") + erro, ui::vbOKOnly);
    ui::cursor_livre();
}

} // namespace orv::core
