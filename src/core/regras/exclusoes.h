#pragma once
// Several owners' deletions that make one action (the cancelled documents
// of every kind deleted at once): all of them or none.
#include <vector>

namespace orv::db {
class Connection;
}

namespace orv::core {

// An owner's deletion: removes its rows and answers how many.
using ExclusaoDono = int (*)(db::Connection&);

// Runs `exclusoes` in one transaction on `c` and answers the rows removed;
// a failure of any rolls every one back (db::Error). The transaction lends
// no owner's grant: each deletion writes only its own owner's tables.
int exclui_em_conjunto(db::Connection& c, const std::vector<ExclusaoDono>& exclusoes);

} // namespace orv::core
