#pragma once
// The keys of dataexchange/regras/ to its tables (the data import and the
// rows received from another store): values only this rules library makes.
// Its own sources pass them on each write (platform/db/donos.h); any other
// source, a window above all, does not compile with this header.
#if !defined(ORVALTA_DONO_orv_dataexchange_regras)
#error "A chave de um dono só entra nas regras do próprio dono (dataexchange/regras/)."
#endif
#include "platform/db/donos.h"

namespace orv::db {
ORVALTA_CHAVE_DO_DONO(eImportacao);
ORVALTA_CHAVE_DO_DONO(eTransferencia);
} // namespace orv::db

namespace orv::dataexchange {
inline constexpr db::Chave chave_importacao = db::ChaveDoDono<db::dono::eImportacao>::chave();
inline constexpr db::Chave chave_transferencia = db::ChaveDoDono<db::dono::eTransferencia>::chave();
} // namespace orv::dataexchange
