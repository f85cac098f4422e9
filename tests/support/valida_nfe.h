#pragma once
// The outside NF-e reference in the tests: the checker `valida` (the public
// converter of the NF-e text layout into XML and the official schemas),
// found by CMake beside the project (the shared reference folder) or named
// by the environment variable ORVALTA_NFE_VALIDA. Many files go through one
// run.
#include <QMap>
#include <QString>
#include <QStringList>

namespace orv::test {

// The checker's path; empty when it is not there.
QString caminho_valida_nfe();

struct ResultadoValidaNfe {
    bool rodou = false;     // the checker ran to its end (exit 0 or 1)
    QString saida;          // everything it printed
    // Per file given: what the reference found in it, less what it cannot
    // judge (the access key and its digits; on the older layout its version
    // number, its Id pattern and the converter's own slips). Empty: valid.
    QMap<QString, QStringList> achados;
};

// Runs the checker over `arquivos` in one call.
ResultadoValidaNfe valida_nfe(const QStringList& arquivos);

// The totals rules of the NF-e that the schema cannot hold, checked on a
// file's bytes (layout 2.00 or the older one): the products total is the
// sum of the items; freight, insurance, discount and other costs on the
// items add up to the totals record; the ICMS, ST, IPI, PIS and COFINS
// totals are the sums of the items' (products' PIS and COFINS in the ICMS
// totals, services' in the ISSQN totals; an older layout's file without
// ISSQN totals keeps them all in the ICMS totals); the invoice total is products -
// discount + ST + freight + insurance + other costs + import duty + IPI;
// each ISSQN amount is its base times its rate. Answers what does not add
// up (empty: everything does).
QStringList confere_totais_nfe(const QByteArray& arquivo);

}  // namespace orv::test

// Skips the test, saying why, when the reference is not beside the project.
#define ORV_EXIGE_VALIDA_NFE()                                                                             \
    do {                                                                                                   \
        if (::orv::test::caminho_valida_nfe().isEmpty())                                                   \
            GTEST_SKIP() << "NF-e reference checker not found (../shared/reference/nfe/valida or "         \
                            "ORVALTA_NFE_VALIDA): the files are not checked against the layout's schema";  \
    } while (0)
