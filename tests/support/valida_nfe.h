#pragma once
// The outside NF-e reference in the tests: the checker `valida` (the public
// converter of the NF-e text layout into XML and the official schemas),
// found by CMake beside the project (the shared reference folder) or named
// by the environment variable ORVALTA_NFE_VALIDA. Many files go through one
// run.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv::db {
class Connection;
}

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

// A case of the invoice tables that the NF-e command must refuse: the
// document's lines for `companhia` (customer or supplier), the message, and
// the company's data changed for the case (an SQL assignment to the
// settings row, put back after it).
struct ItemRecusaNfe {
    const char* produto;
    const char* tipo;
    const char* descricao;
    double qtde, preco, valor;
};
struct CasoRecusaNfe {
    const char* nome;
    const char* companhia;
    QList<ItemRecusaNfe> itens;
    const char* mensagem;
    const char* preferencia = "";
};

// After an NF-e command that had to refuse (`caso` names it in failures):
// its last message is `mensagem`, the success message `sucesso` never came,
// `pasta` holds no file, the invoice counter still reads `contador` and the
// register has no invoice numbered `nota`.
void confere_nfe_recusada(const db::Connection& c, const QString& pasta, const QString& nota, const QVariant& contador,
                          const QString& mensagem, const QString& sucesso, const char* caso);

}  // namespace orv::test

// Skips the test, saying why, when the reference is not beside the project.
#define ORV_EXIGE_VALIDA_NFE()                                                                             \
    do {                                                                                                   \
        if (::orv::test::caminho_valida_nfe().isEmpty())                                                   \
            GTEST_SKIP() << "NF-e reference checker not found (../shared/reference/nfe/valida or "         \
                            "ORVALTA_NFE_VALIDA): the files are not checked against the layout's schema";  \
    } while (0)
