/*
 * Turns the margin figures and the filter in force into one comma-separated record and the field
 * list that describes it. The record carries no names, so its values must stand in the order of
 * the list: six figures, two dates, eleven texts and the margin, twenty in all. A field added or
 * moved in one function has to be added or moved in the other.
 */
#include "stock/margem_relatorio.h"

#include <QDate>
#include "platform/report/datafiles.h"
#include "platform/texto/formato.h"

namespace orv::stock {

namespace {

QString margem_numero(double v) {
    return report::numberText(texto::centavos(v));
}

QString margem_data(const QDate& d) {
    return report::dateYYMMDD(d.year(), d.month(), d.day());
}

} // namespace

QStringList linhas_definicao_margem() {
    return {
        QStringLiteral("ICMS , 30 , F , 2  "),
        QStringLiteral("ISS , 30 , F , 2  "),
        QStringLiteral("IPI , 30 , F , 2  "),
        QStringLiteral("VALOR , 30 , F , 2  "),
        QStringLiteral("CUSTO , 30 , F , 2  "),
        QStringLiteral("RESULTADO , 30 , F , 2  "),
        QStringLiteral("FILTRO_DATA_1 , 30 , D , 0  "),
        QStringLiteral("FILTRO_DATA_2 , 30 , D , 0  "),
        QStringLiteral("FILTRO_NOTA_1 , 30 , T , 0  "),
        QStringLiteral("FILTRO_NOTA_2 , 30 , T , 0  "),
        QStringLiteral("FILTRO_MOVIMENTO_1 , 30 , T , 0  "),
        QStringLiteral("FILTRO_MOVIMENTO_2 , 30 , T , 0  "),
        QStringLiteral("FILTRO_MOVIMENTO , 30 , T , 0  "),
        QStringLiteral("FILTRO_COMPANHIA , 90 , T , 0  "),
        QStringLiteral("FILTRO_VENDEDOR , 90 , T , 0  "),
        QStringLiteral("FILTRO_ORIGEM , 90 , T , 0  "),
        QStringLiteral("FILTRO_PRODUTO, 90 , T , 0  "),
        QStringLiteral("FILTRO_DESCRICAO, 90 , T , 0  "),
        QStringLiteral("FILTRO_STATUS, 30 , T , 0  "),
        QStringLiteral("MARGEM , 30 , F , 2  "),
    };
}

QString linha_dados_margem(const MargemLucro& m, const FiltroMargem& f) {
    // The constant 0 holds the place of ISS; without it each later value would fall under the
    // wrong field.
    QStringList v = {margem_numero(m.icms),  margem_numero(0),         margem_numero(m.ipi),
                     margem_numero(m.valor), margem_numero(m.custo),   margem_numero(m.resultado)};
    const QDate d1 = texto::le_data(f.data1), d2 = texto::le_data(f.data2);
    // The dates count as a pair: a valid first date with a blank second one gives 0,0.
    if (d1.isValid() && d2.isValid()) v << margem_data(d1) << margem_data(d2);
    else v << QStringLiteral("0") << QStringLiteral("0");
    // Same order as the FILTRO_ texts of the list. Quoting keeps a comma inside a description from
    // reading as a separator.
    for (const QString* t : {&f.nota1, &f.nota2, &f.movimento1, &f.movimento2, &f.movimento, &f.companhia,
                             &f.vendedor, &f.origem, &f.produto, &f.descricao, &f.status})
        v << report::quoted(*t);
    v << margem_numero(m.margem);
    return v.join(QLatin1Char(','));
}

void grava_dados_margem(const QString& pasta, const MargemLucro& m, const FiltroMargem& f) {
    report::writeLines(report::findFileNoCase(pasta, QStringLiteral("Customer.db")), {linha_dados_margem(m, f)});
    report::writeLines(report::findFileNoCase(pasta, QStringLiteral("Customer.df")), linhas_definicao_margem());
}

} // namespace orv::stock
