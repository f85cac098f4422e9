#pragma once
// The installation's NF-e settings, kept in the program's settings store
// (application "Orvalta", section "NFe"): the folder the NF-e text files go
// to and the extra recipient of the invoices' e-mail line. Read by the sale
// and purchase invoice windows, set on the preferences window's data panel;
// nothing here creates the folder.
#include <QString>

namespace orv::settings {

// Keys of the settings store.
inline constexpr const char* kSecaoNfe = "NFe";
inline constexpr const char* kChavePastaNfe = "Pasta";
inline constexpr const char* kChaveEmailNfe = "EmailCopia";

// The NF-e folder of this installation: the stored folder, or "NFe_gerada"
// of the session's data folder found without regard to case
// (resolve_pasta_nfe).
QString pasta_nfe();
// The folder as stored, blanks around it dropped ("" when none is stored,
// and pasta_nfe() answers the data folder's "NFe_gerada").
QString pasta_nfe_gravada();
// The extra e-mail recipient ("" when none is stored).
QString email_copia_nfe();

void grava_pasta_nfe(const QString& pasta);
void grava_email_copia_nfe(const QString& email);

} // namespace orv::settings
