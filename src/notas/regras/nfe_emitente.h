#pragma once
// The issuing company in both NF-e text files (the sale's, layout 2.00, and
// the purchase's, layout 1.04): its data as the C records write them, which
// the data check judges, and the records C, C02 and C05 themselves, from
// the issuer's columns of the work table's first item row. Pure functions,
// Qt Core only.
#include <QString>
#include <QStringList>
#include "notas/regras/nfe_verificacao.h"

namespace orv::notas::nfe {

struct LinhaNfe;

// The issuer as the C records write it: the name, street and number
// trimmed and cut, the district and city too (without accents in 2.00),
// the state registration, the postal code's eight digits; the CNPJ without
// its separators and the municipality code and state as typed, none of
// them cut (the data check judges them whole).
ParteNfe emitente_nfe(const LinhaNfe& primeira, VersaoNfe versao);

// The lines of the records C, C02 and C05 (each without its line end):
// `fone` is the company's telephone; `regime` the tax regime code (CRT),
// which only 2.00 carries. 2.00 also writes the country (1058, BRASIL), a
// telephone of up to 14 digits and the complement without accents; 1.04
// leaves the country blank and takes up to 10 digits.
QStringList registros_emitente(const LinhaNfe& primeira, VersaoNfe versao, const QString& fone,
                               const QString& regime = {});

}  // namespace orv::notas::nfe
