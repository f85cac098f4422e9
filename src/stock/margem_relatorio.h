#pragma once
// The report data files of the movement window's margin print: one record
// of the margin figures and the filter fields in force, in `Customer.db`,
// with its twenty-field list in `Customer.df`.
#include <QString>
#include <QStringList>
#include "stock/regras/margem.h"

namespace orv::stock {

// The filter fields as typed (dates as the masked boxes show them).
struct FiltroMargem {
    QString data1, data2;
    QString nota1, nota2, movimento1, movimento2, movimento;
    QString companhia, vendedor, origem, produto, descricao, status;
};

// The twenty lines of the field list.
QStringList linhas_definicao_margem();
// The one data line: the figures as numbers ("." decimal separator, two
// decimals, ISS always 0), both dates YYMMDD when both are valid dates
// (else 0 and 0), the texts quoted with the data file's escapes.
QString linha_dados_margem(const MargemLucro& m, const FiltroMargem& f);
// Writes both files into `pasta`, replacing them. Throws
// report::ReportError when a file cannot be written.
void grava_dados_margem(const QString& pasta, const MargemLucro& m, const FiltroMargem& f);

} // namespace orv::stock
