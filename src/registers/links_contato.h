#pragma once
// The address blocks of the company windows, shared by the company register
// and the company picker: the postal-code lookup with its messages, and the
// contact links (site, e-mail address, map search) handed to the desktop
// layer.
#include <QString>
#include <optional>
#include "reference/regras/cep.h"

namespace orv::registers {

// Looks the typed postal code up in the working folder's databases and
// answers the address found. Nothing (and no message) for a code that is not
// made of digits; a code not found shows "CEP & <code> NÃO LOCALIZADO" when
// `avisa_nao_encontrado`; a database that cannot be read shows why. Windows
// only: it shows its messages through the Dialogs service.
std::optional<reference::ResultadoCep> localiza_cep_bloco(const QString& cep, bool avisa_nao_encontrado);

// localiza_cep_bloco over an address block's postal-code box, putting the
// street, district, city and state found in the block's boxes; false when
// nothing was found.
template <class Bloco>
bool preenche_endereco_cep(Bloco& b, bool avisa_nao_encontrado) {
    const std::optional<reference::ResultadoCep> r = localiza_cep_bloco(b.cep->text(), avisa_nao_encontrado);
    if (!r) return false;
    b.endereco->setText(r->endereco);
    b.bairro->setText(r->bairro);
    b.cidade->setText(r->cidade);
    b.estado->setText(r->estado);
    return true;
}

// The web address a site box opens: "http://" put before a text without a
// scheme; empty (nothing to open) for a blank text, another scheme
// ("javascript:", "file:") or an address without a host.
QString url_site(const QString& site);
// Opens url_site(site) in the browser; nothing for an empty answer.
void abre_site(const QString& site);

// "mailto:" and the address percent-encoded ("@" kept); nothing is opened
// for an empty text.
void envia_email(const QString& email);

// The map search of an address block: by postal code when `cep` holds more
// than blanks or a lone "-", otherwise by street, city and state; every part
// percent-encoded (blanks and "-" kept, which the map search reads).
void abre_mapa_endereco(const QString& cep, const QString& endereco, const QString& cidade,
                        const QString& estado);

} // namespace orv::registers
