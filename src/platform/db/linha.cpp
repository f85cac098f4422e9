/*
 * Builds and runs the UPDATE of one row from parallel lists of columns and values, after checking
 * that the lists match.
 */
#include "platform/db/linha.h"
#include "platform/db/escrita.h"
#include <stdexcept>
#include "platform/db/donos.h"

namespace orv::db {

namespace {
void linha_confere_tamanhos(const QStringList& colunas, const QVariantList& valores) {
    // An empty list would leave SET with nothing after it, and uneven lists would bind values to
    // the wrong question marks.
    if (colunas.isEmpty() || colunas.size() != valores.size())
        throw std::invalid_argument("colunas e valores não correspondem");
}
} // namespace

int Escrita::atualizaLinha(const Chave& k, Connection& c, const QString& tabela, const QStringList& colunas,
                           const QVariantList& valores, const QString& chave, const QVariant& valorChave,
                           std::source_location onde) {
    OrigemDaChamada origem(c, onde, &k);
    linha_confere_tamanhos(colunas, valores);
    QStringList sets;
    for (const QString& col : colunas) sets << quoteIdentifier(col) + QStringLiteral(" = ?");
    QVariantList params;
    for (const QVariant& v : valores) params << toStorage(v);
    // The key's value goes last because the WHERE comes after every SET.
    params << toStorage(valorChave);
    return c.execute(k, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                         .arg(quoteIdentifier(tabela), sets.join(QLatin1Char(',')), quoteIdentifier(chave)),
                     params, onde);
}

} // namespace orv::db
