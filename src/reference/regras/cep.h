#pragma once
// The postal-code address lookup: the six postal-code databases of the
// working folder (b000009.db, b009019.db, b019034.db, b034055.db,
// b055074.db, b074140.db), each with the table `endERECO` (CEP, ENDERECO,
// BAIRRO, CIDADE, ESTADO), read and never written. The company register's
// three address blocks use it; later registers reuse it.
#include <QString>

namespace orv::reference {

// The typed code without ".", ",", "-", "/", "\", blanks, "_" and "*".
QString limpa_cep(const QString& texto);

// The database that serves a cleaned code, chosen by the number its first
// two digits form (its single digit when it has one): 0-9 b000009.db,
// 10-19 b009019.db, 20-34 b019034.db, 35-55 b034055.db, 56-74 b055074.db,
// 75 and up b074140.db. Empty for a code that is not made of digits.
QString arquivo_cep(const QString& cep_limpo);

struct ResultadoCep {
    enum Situacao { SemBusca, NaoEncontrado, Encontrado };
    Situacao situacao = SemBusca;
    QString cep_limpo;
    // The first row found; Null columns as empty texts.
    QString endereco, bairro, cidade, estado;
};

// Looks the typed code up in the database of `pasta_dados` that serves it.
// SemBusca when the cleaned code is empty or not made of digits (nothing is
// opened). Throws db::Error when the database is missing or cannot be read.
ResultadoCep localiza_cep(const QString& pasta_dados, const QString& texto);

} // namespace orv::reference
