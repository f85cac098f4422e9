/*
 * Reads a count from its one-row table and hooks such a reading into a list, passing a missing
 * table on as nullopt.
 */
#include "platform/db/contagem_mantida.h"
#include "platform/db/connection.h"
#include "platform/db/recordsetmodel.h"

namespace orv::db {

std::optional<int> linhas_mantidas(const Connection& c, const QString& tabela) {
    try {
        // A table with no row gives an invalid QVariant, hence 0, not nullopt.
        return c.scalar(QStringLiteral("SELECT Linhas FROM ") + tabela).toInt();
    } catch (const Error&) {
        // A file the schema has not brought up to the kept counts.
        if (c.tableExists(tabela)) throw;
        return std::nullopt;
    }
}

void conta_pelas_linhas_mantidas(RecordsetModel& lista, const QString& sql, const QVariantList& params,
                                 std::optional<int> (*linhas)(const Connection&)) {
    lista.setKeptCount(sql, params, [&lista, linhas]() -> std::optional<RecordsetModel::Contagem> {
        // The list's connection is looked up at each call, not captured at setup.
        const std::optional<int> n = linhas(lista.connection());
        if (!n) return std::nullopt;
        return RecordsetModel::Contagem{*n, 0};
    });
}

} // namespace orv::db
