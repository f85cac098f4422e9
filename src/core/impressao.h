#pragma once
// A print request, the argument the report manager `Imprimir` opens on.
// The caller fills one and opens the window on it, modally:
//     orv::core::PedidoRelatorio p;
//     p.flag_impressao = "Sim"; p.tela = "<screen key>";
//     p.sql = "SELECT ... WHERE x = ?"; p.parametros = {valor};
//     orv::core::imprime(p);
// User input goes into `parametros`, never into the SQL text. Header only,
// and in core, so that windows of any folder (core's own included) can print
// without reaching up into the reports folder: the window sets the opening
// on this argument (ui::AberturaPor).
#include <QString>

#include "platform/db/connection.h"
#include "platform/ui/aberturas.h"

namespace orv::core {

struct PedidoRelatorio {
    // "Sim" for a normal run; exactly "Nao" or "Não" when the caller wrote
    // the report data files itself.
    QString flag_impressao;
    QString tela;               // the screen key of the report catalogue
    QString sql;                // the SQL text of the data
    db::Params parametros;      // the values of its "?" parameters, in order
    QString cliente_email;      // optional: the e-mail address offered
    QString arquivo;            // the layout chosen in `Imprimir` ("<nome>.fp")
};

// Opens the report manager on `p`, modally. Throws std::logic_error when no
// report manager is linked into the program.
inline int imprime(const PedidoRelatorio& p) { return ui::AberturaPor<PedidoRelatorio>::abre(p); }

} // namespace orv::core
