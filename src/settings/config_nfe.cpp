/*
 * Reads and writes two NF-e settings of the installation as text through the desktop layer's
 * settings store, trimming on both ways, so a caller gets no surrounding blanks even from a value
 * stored with them. Only the folder getter goes further, passing the stored text and the session's
 * data folder to resolve_pasta_nfe.
 */
#include "settings/config_nfe.h"

#include "core/estado.h"
#include "platform/desktop/desktop.h"
#include "settings/regras/pasta_nfe.h"

namespace orv::settings {

namespace {

QString config_nfe_le(const char* chave) {
    return desktop::desktop()
        .GetSetting(QStringLiteral("Orvalta"), QString::fromLatin1(kSecaoNfe), QString::fromLatin1(chave), {})
        .trimmed();
}

void config_nfe_grava(const char* chave, const QString& valor) {
    desktop::desktop().SaveSetting(QStringLiteral("Orvalta"), QString::fromLatin1(kSecaoNfe),
                                   QString::fromLatin1(chave), valor.trimmed());
}

} // namespace

QString pasta_nfe() { return resolve_pasta_nfe(g().caminho_dados, config_nfe_le(kChavePastaNfe)); }

QString pasta_nfe_gravada() { return config_nfe_le(kChavePastaNfe); }

QString email_copia_nfe() { return config_nfe_le(kChaveEmailNfe); }

void grava_pasta_nfe(const QString& pasta) { config_nfe_grava(kChavePastaNfe, pasta); }

void grava_email_copia_nfe(const QString& email) { config_nfe_grava(kChaveEmailNfe, email); }

} // namespace orv::settings
