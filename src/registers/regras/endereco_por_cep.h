#pragma once
// The address of a postal code, from the postal-code databases of the
// working folder (b000009.db ... b074140.db, table `endERECO` with `CEP`,
// `ENDERECO`, `BAIRRO`, `CIDADE`, `ESTADO`), as the carrier and seller
// registers look it up. The first two digits of the code choose the file.
#include <QString>
#include <optional>

namespace orv::registers {

struct EnderecoCep {
    QString endereco, bairro, cidade, estado;   // a Null column reads empty
};

// The typed code without ".", ",", "-", "/", "\", blanks, "_" and "*".
QString limpa_cep(const QString& digitado);
// Whether a cleaned code can be looked up: one or more digits, nothing else.
bool cep_consultavel(const QString& limpo);
// The database file of a cleaned code by the number its first two digits
// (its only digit) form: below 10 b000009, 10-19 b009019, 20-34 b019034,
// 35-55 b034055, 56-74 b055074, 75 and above b074140; with ".db".
QString base_do_cep(const QString& limpo);

// The address of the cleaned code `limpo` in the database of the folder
// `pasta`; nullopt when the code is not there. Throws db::Error when the
// database cannot be opened or read, std::invalid_argument for a code that
// cep_consultavel refuses.
std::optional<EnderecoCep> procura_cep(const QString& pasta, const QString& limpo);

} // namespace orv::registers
