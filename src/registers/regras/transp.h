#pragma once
// Owner of `transp`: the carriers. A carrier's name `CODIGOTRANSPORTADORS`
// is its business key: the trade documents store it and look the carrier up
// by it. Every column but the key is text, stored as typed except the name,
// which is stored without leading and trailing blanks. A new carrier is
// refused when a carrier of that name exists; a changed carrier is not
// compared with the others.
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::registers {

struct Transportadora {
    QString nome;          // CODIGOTRANSPORTADORS
    QString cnpj;          // CNPJ, with the separators of its mask
    QString ie;            // IE
    QString endereco;      // END_TRANSP
    QString bairro;        // BAIRRO_TRANSP
    QString cidade;        // CIDADE_TRANSP
    QString estado;        // ESTADO_TRANSP
    QString cep;           // CEP_TRANSP
    QString contato;       // CONTATO_TRANSP
    QString cargo;         // CARGO_TRANSP
    QString ddd;           // DDD_TRANSP
    QString fone1;         // TEL_1_TRANSP
    QString fone2;         // TEL_2_TRANSP
    QString fax;           // FAX_TRANSP
    QString site;          // SITE_TRANSP
    QString email;         // EMAIL_TRANSP
    QString cpf;           // CPF
    QString regiao1, regiao2, regiao3;   // REGIAO1..3
};

// The columns written, in the table's order, and the carrier's values in
// that order (the name trimmed).
const QStringList& colunas_transportadora();
QStringList valores_transportadora(const Transportadora& t);

// Adds a carrier in one transaction; nullopt (nothing written) when a
// carrier of the trimmed name exists (letter case ignored). Throws
// std::invalid_argument when the trimmed name is empty, db::Error when the
// write is refused.
std::optional<qint64> inclui_transportadora(db::Connection& c, const Transportadora& t);
// Changes the carrier the form read as `lida` and showed as `mostrada`: only
// what changed is written (altera_linha, whose errors it throws too).
void altera_transportadora(db::Connection& c, db::LinhaLida& lida, const Transportadora& mostrada,
                           const Transportadora& t);
void exclui_transportadora(db::Connection& c, qint64 id);

// The carriers' names, distinct, non-empty, ascending (the documents' lists).
QStringList nomes_transportadoras(const db::Connection& c);
// The carrier of that name; nullopt when none.
std::optional<Transportadora> transportadora_por_nome(const db::Connection& c, const QString& nome);
// The distinct non-empty values of one of the carrier's address columns
// (ESTADO_TRANSP, CIDADE_TRANSP, BAIRRO_TRANSP), ascending.
QStringList valores_endereco_transp(const db::Connection& c, const QString& coluna);

} // namespace orv::registers
