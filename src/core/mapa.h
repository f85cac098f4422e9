#pragma once
// Handing an address or a telephone number to programs outside the system:
// the map search in the user's browser and dialling through the desktop's
// "tel:" handler.
#include <QString>

namespace orv::core {

// The web map service (scheme and host), a setting of the installation:
// section "Mapa", key "Servico" of the program's settings store; by default
// "https://maps.google.com".
QString servico_mapa();

// Opens the map service with a search: by postal code (" cep " and the code
// as passed) when `cep` holds more than blanks or a lone "-" (an unfilled
// mask), otherwise by street address, city, state and `complemento`, each
// after one blank. The address goes to the desktop layer as it is; its answer
// is not examined. Answers the empty text.
QString abre_mapa(const QString& cep, const QString& endereco, const QString& cidade, const QString& estado,
                  const QString& complemento);

// The number as dialled: every ".", " ", ",", "-", "/", "+", "_", "=", "'",
// "`", "!", "*", "(" and ")" removed, the rest trimmed.
QString limpa_telefone(const QString& numero);

// Dials `numero` (area code and number as typed) through the desktop layer,
// under the busy pointer. An empty or blank number does nothing. A number
// without digits to dial shows "Error dialing number : The phone number is
// not valid."; a dialler that does not take the call shows "Error dialing
// number : No Windows Telephony dialing application is running and none
// could be started." (no icon, the application's title). The company, the
// contact and the description name the call for the user; the "tel:"
// handler receives the number alone.
void disca_telefone(const QString& numero, const QString& empresa, const QString& contato,
                    const QString& descricao);

} // namespace orv::core
