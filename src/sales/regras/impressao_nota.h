#pragma once
// The printed sale invoice: one business action that posts the invoice's
// receivables, refills the work table `supervisor_nota` with the print's own
// rows (one per order line that is not cancelled, then blank "P6" filler
// rows up to the invoice's number of product lines; every row carries the
// invoice's ISS total, so that the layout prints it whatever row ends the
// invoice), reserves the invoice number (numero_nota.h), writes the invoice columns into the order, keeps the register
// `notas` / `DET_NOTA` and writes the report data files from this build's
// rows before the commit, so that what prints is this build whatever another
// workstation rebuilds afterwards. Kept apart from the NF-e build (dados_nota): the
// print's rows follow the printed layout's rules. No window, no message.
#include <QString>
#include <optional>
#include <utility>
#include "platform/db/connection.h"
#include "sales/regras/dados_nota_venda.h"
#include "sales/regras/nota_venda.h"

namespace orv::sales {

struct EntradaImpressaoNota {
    EntradaDadosNota dados;   // the window's fields (order, invoice number, totals, slots)
    QString iss;              // the ISS total box
    double linhas_nota = 0;   // product lines of a printed invoice (N_PRODUTOS at the window's load)
    // The receivables to post (keys resolved by prepara_contas_nota), or none.
    std::optional<std::pair<notas::ChavesContasNota, notas::ContasNota>> contas;
    // The folder of the report data files (the program's folder); empty
    // writes no data file.
    QString pasta_relatorio;
};

struct ResultadoImpressaoNota {
    notas::ParadaDadosNota parada = notas::ParadaDadosNota::Nenhuma;
    int itens = 0;        // item rows written
    int fillers = 0;      // "P6" rows written
    int contas = 0;       // receivables written
    qint64 idnota = 0;    // register header
    qint64 nota_livre = 0;   // NumeroUsado: the next free invoice number
};

// The printed invoice's data: the work table, product rows first, then the
// filler rows, then the services.
inline constexpr const char* kSqlImpressaoNota = "SELECT * FROM supervisor_nota ORDER BY TIPO_prod, codigo DESC";

// Runs the print in ONE transaction: stops with nothing written when the
// order has no line that is not cancelled, its customer is not registered or
// the invoice number was taken by another document (NumeroUsado, with the
// next free number; reserva_numero_nota reserves it otherwise, before
// anything is written);
// an invoice number that is not a positive whole number throws
// std::invalid_argument; any failure rolls everything back and throws
// (db::Error, report::ReportError for a data file that cannot be written).
// The data files of pasta_relatorio are written last, inside the
// transaction, from kSqlImpressaoNota; the caller hands them to the report
// manager with flag_impressao "Nao".
ResultadoImpressaoNota imprime_nota(db::Connection& c, const EntradaImpressaoNota& e);

} // namespace orv::sales
