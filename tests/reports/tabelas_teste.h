#pragma once
// Tables of other parts of the program that these tests fill: created with
// the columns the tests need where the parts' own scripts have not yet
// created them, or given the columns they still lack.
#include <QString>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

inline void garanteTabela(db::Connection& c, const QString& tabela, const QString& chave,
                          const std::vector<std::pair<QString, QString>>& colunas) {
    if (!c.tableExists(tabela))
        c.executeScript(QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY AUTOINCREMENT);").arg(tabela, chave));
    for (const auto& [coluna, tipo] : colunas)
        if (!c.columnExists(tabela, coluna))
            c.executeScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;").arg(tabela, coluna, tipo));
}

} // namespace orv::test
