#pragma once
// The municipality lookup: the IBGE codes of a city from the table
// `COMPLETO` (MINICIPIO, UF, CODIGO_UF, CODIGO_MUNICIPIO) of
// CODIGOMUNICIPIO.db in the data folder, read and never written. The
// company register, the preferences window and through them the NF-e's
// municipality codes use it.
#include <QString>
#include <optional>

namespace orv::reference {

struct CodigosIbge {
    QString codigo_uf;          // CODIGO_UF
    QString numero_municipio;   // CODIGO_UF followed by CODIGO_MUNICIPIO (7 digits)
};

// The codes of the city `cidade` in the state `estado` (blanks around either
// dropped): nullopt when either is empty or nothing is found; Null columns
// give empty texts. The name matches without regard to case, accents and
// cedilla ("Sao Paulo", "SÃO PAULO" and "são paulo" find São Paulo, SP
// 3550308), the state without regard to case; of several rows one whose
// name differs only in case comes first, otherwise the file's first.
// Throws db::Error when the database is missing or cannot be read.
std::optional<CodigosIbge> busca_codigos_ibge(const QString& pasta_dados, const QString& cidade, const QString& estado);

} // namespace orv::reference
