/*
 * Adds up the counts of a list of deletions run in one transaction; an exception skips the commit.
 */
#include "core/regras/exclusoes.h"
#include "platform/db/connection.h"
#include "platform/db/escrita.h"

namespace orv::core {

int exclui_em_conjunto(db::Connection& c, const std::vector<ExclusaoDono>& exclusoes) {
    db::Transaction t(c, db::Chave::nenhuma());
    int n = 0;
    for (ExclusaoDono exclui : exclusoes) n += exclui(c);
    t.commit();
    return n;
}

} // namespace orv::core
