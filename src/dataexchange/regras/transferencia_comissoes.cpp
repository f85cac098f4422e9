/*
 * Walks the customers that have a seller, looks that seller up in the register and hands its name
 * and rate to the owners of the sales, movement and receivable tables. The three writes for a
 * customer share one transaction, so they succeed or fail together, and the result gathers the
 * outcome per customer.
 */
#include "dataexchange/regras/transferencia_comissoes.h"
#include <QVariant>
#include "platform/db/connection.h"
#include "finance/regras/receber.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "sales/regras/venda.h"
#include "stock_ledger/regras/linhas_movimento.h"

namespace orv::dataexchange {

ResultadoComissoes carrega_comissoes(db::Connection& c, const std::function<void(const QString&)>& ao_cliente) {
    ResultadoComissoes r;
    db::Recordset clientes = c.open(QStringLiteral(
        "SELECT Codigo, Cod_Comp, VENDEDOR_comp FROM companhia WHERE CLIENTE = -1 AND COALESCE(VENDEDOR_comp, '') <> '' "
        "ORDER BY Cod_Comp"));
    for (; !clientes.Eof(); clientes.MoveNext()) {
        const QString codigo = clientes.text(QStringLiteral("Codigo"));
        if (ao_cliente) ao_cliente(codigo.trimmed());
        // If several sellers have the same name, the one with the lowest `IDVENDEDOR` supplies the
        // rate.
        db::Recordset vend = c.open(QStringLiteral("SELECT VENDEDOR, COMISSAO FROM vendedor WHERE VENDEDOR = ? ORDER BY IDVENDEDOR LIMIT 1"),
                                    {clientes.text(QStringLiteral("VENDEDOR_comp"))});
        // A customer whose seller is not registered appears neither in `clientes` nor in `falhas`,
        // although `ao_cliente` has already heard its code.
        if (vend.Eof()) continue;
        const QVariant vendedor = vend.value(0);
        const QVariant taxa = vend.value(1).isNull() ? QVariant(0.0) : vend.value(1);
        // Only db::Error is absorbed here; another exception ends the run, with the customers
        // committed so far kept.
        try {
            db::Transaction t(c, db::Chave::nenhuma());
            sales::aplica_comissao_venda(c, codigo, vendedor, taxa);
            stock_ledger::aplica_comissao_movimento(c, codigo, vendedor, taxa);
            finance::aplica_comissao_receber(c, clientes.value(QStringLiteral("Cod_Comp")), vendedor, taxa);
            t.commit();
            ++r.clientes;
        } catch (const db::Error&) {
            r.falhas << codigo.trimmed();
        }
    }
    return r;
}

} // namespace orv::dataexchange
