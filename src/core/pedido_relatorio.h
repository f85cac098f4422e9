#pragma once
// A print request, handed to the `Imprimir` window: the caller fills
// pedido_relatorio() just before it shows the window modally
//     auto& p = orv::core::pedido_relatorio();
//     p.flag_impressao = "Sim"; p.tela = "<screen key>";
//     p.sql = "SELECT ... WHERE x = ?"; p.parametros = {valor};
//     orv::ui::Forms::show("Imprimir", true);
// User input goes into `parametros`, never into the SQL text. Header only,
// and in core, so that windows of any folder (core's own included) can print
// without reaching up into the reports folder.
#include <QString>

#include "platform/db/connection.h"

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
    // The report period of the cash reports ("dd/mm/yyyy", or empty).
    QString periodo_inicial, periodo_final;
};

// The pending request (one for the whole run).
inline PedidoRelatorio& pedido_relatorio() {
    static PedidoRelatorio p;
    return p;
}

} // namespace orv::core
