#pragma once
// A transfer between two cash accounts: a received receivable on the
// destination and a paid payable on the origin, both of category
// "TRANSFERENCIA"/"TRANSFERENCIA" (kind "A"), document "DINHEIRO" and
// company "TRANSFERENCIA" (each created on first use), then the
// destination's balance raised and the origin's lowered by the amount. One
// transaction: all of it or nothing.
#include <QString>
#include "finance/regras/receber.h"

namespace orv::db {
class Connection;
}

namespace orv::finance {

struct Transferencia {
    QString origem;      // account names as typed or chosen
    QString destino;
    double valor = 0;    // any amount but 0 (a negative one moves money back)
    QString obs;         // OBS of both entries
};

enum class ResultadoTransferencia {
    Feita,
    OrigemNaoCadastrada,    // empty or unknown origin: nothing written
    DestinoNaoCadastrado,   // empty or unknown destination: nothing written
};

// Books the transfer on carimbo.data. The two accounts are resolved inside
// the transaction before anything is written; the same account on both
// sides books both entries on it and leaves its balance as it was. Throws
// std::invalid_argument for an amount of 0, db::Error on a database
// failure (nothing written).
ResultadoTransferencia transfere_entre_caixas(db::Connection& c, const Transferencia& t, const CarimboConta& carimbo);

} // namespace orv::finance
