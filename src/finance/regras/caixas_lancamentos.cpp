/*
 * Finds the company a cash posting is booked to by its code, or creates it, and returns its key.
 */
#include "finance/regras/caixas_lancamentos.h"
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#include "registers/regras/companhias.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

qint64 garante_companhia_caixa(db::Connection& c, const QString& codigo, const CarimboConta& carimbo) {
    // altera_caixa calls this with its own transaction already open, so this one is nested in it.
    db::Transaction t(c, finance::chave_caixas);
    qint64 id = 0;
    if (const auto achada = registers::companhia_com_codigo(c, codigo)) {
        id = *achada;
    } else {
        registers::Companhia nova;
        nova.codigo = codigo;
        // Only the code is known here, so it serves as the name too.
        nova.razao = codigo;
        nova.pessoa = QStringLiteral("2");
        nova.cliente = nova.fornecedor = nova.origem = true;
        id = registers::grava_companhia(c, std::nullopt, nova, {carimbo.usuario, carimbo.data, carimbo.hora}).cod_comp;
    }
    t.commit();
    return id;
}

} // namespace orv::finance
