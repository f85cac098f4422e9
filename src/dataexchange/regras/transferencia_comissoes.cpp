#include "dataexchange/regras/transferencia_comissoes.h"
#include <QVariant>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace orv::dataexchange {

ResultadoComissoes carrega_comissoes(db::Connection& c) {
    ResultadoComissoes r;
    db::Recordset clientes = c.open(QStringLiteral(
        "SELECT Codigo, Cod_Comp, VENDEDOR_comp FROM companhia WHERE CLIENTE = -1 AND COALESCE(VENDEDOR_comp, '') <> '' "
        "ORDER BY Cod_Comp"));
    for (; !clientes.Eof(); clientes.MoveNext()) {
        const QString codigo = clientes.text(QStringLiteral("Codigo"));
        db::Recordset vend = c.open(QStringLiteral("SELECT VENDEDOR, COMISSAO FROM vendedor WHERE VENDEDOR = ? ORDER BY IDVENDEDOR LIMIT 1"),
                                    {clientes.text(QStringLiteral("VENDEDOR_comp"))});
        if (vend.Eof()) continue;
        const QVariant vendedor = vend.value(0);
        const QVariant taxa = vend.value(1);
        try {
            db::Transaction t(c);
            c.execute(QStringLiteral("UPDATE VENDA SET VENDEDOR_VENDA = ?, COMISSAO = ?, VALORCOMISSAO = VALOR * ? / 100 "
                                     "WHERE COMPANHIA = ?"),
                      {vendedor, taxa, taxa, codigo});
            c.execute(QStringLiteral("UPDATE MOVIMENTO SET VENDEDOR_VENDA = ?, comissao = ?, VALORCOMISSAO = valor * ? / 100 "
                                     "WHERE COMPANHIA = ?"),
                      {vendedor, taxa, taxa, codigo});
            c.execute(QStringLiteral("UPDATE receber SET VENDEDOR_VENDA = ?, comissao = ?, VALORCOMISSAO = Valor * ? / 100 "
                                     "WHERE Cod_Comp = ?"),
                      {vendedor, taxa, taxa, clientes.value(QStringLiteral("Cod_Comp"))});
            t.commit();
            ++r.clientes;
        } catch (const db::Error&) {
            r.falhas << codigo.trimmed();
        }
    }
    return r;
}

} // namespace orv::dataexchange
