/*
 * Rebuilds the pending and available quantities of the products inside one transaction. It sums
 * the pending order lines of each product with separate queries, adds the demand that comes from
 * composites, and hands the three figures to the product register to write.
 */
#include "dataexchange/regras/transferencia_disponivel.h"
#include <QString>
#include <algorithm>
#include <cmath>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "registers/regras/produtos.h"

namespace orv::dataexchange {

namespace {
double disp_arredonda3(double v) { return std::round(v * 1000.0) / 1000.0; }
double disp_soma(const db::Connection& c, const QString& sql, const QString& codigo) {
    return c.scalar(sql, {codigo}).toDouble();
}
} // namespace

int recalcula_disponivel(db::Connection& c, const std::function<void(double)>& progresso) {
    db::Transaction t(c, db::Chave::nenhuma());
    registers::zera_pendentes_produtos(c);
    db::Recordset rs = c.open(QStringLiteral("SELECT COD_PROD, CODIGO, SALDO FROM PRODUTOS ORDER BY COD_PROD"));
    const int total = rs.RecordCount();
    int feitos = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString codigo = rs.text(QStringLiteral("CODIGO"));
        double pv = disp_soma(c, QStringLiteral("SELECT SUM(QTDE) FROM VENDA WHERE STATUS = 'PENDENTE' AND PRODUTO = ?"), codigo);
        const double pc =
            disp_soma(c, QStringLiteral("SELECT SUM(QTDE) FROM COMPRA WHERE STATUS = 'PENDENTE' AND PRODUTO = ?"), codigo);
        // Pending purchases of the composites this product is a component of,
        // once per bill-of-materials row, one level only.
        const double d = disp_soma(c, QStringLiteral("SELECT SUM(C.QTDE * L.QTDESIMPLES) FROM LISTA L "
                                                     "JOIN COMPRA C ON C.PRODUTO = L.COMPOSTO "
                                                     "WHERE L.SIMPLES = ? AND C.STATUS = 'PENDENTE'"),
                                   codigo);
        pv += d;
        // With 10 pending in sales, a pending purchase of 4 composites using 2.5 each, 5 pending
        // in purchases and a balance of 30, `pv` is 10 + 10 = 20 and `av` is 5 + 30 - 20 = 15.
        const double av = pc + rs.number(QStringLiteral("SALDO")) - pv;
        // Rounding to three decimals happens only here, so `av` is computed from the unrounded
        // sums.
        registers::grava_pendentes_produto(c, rs.integer(QStringLiteral("COD_PROD")), disp_arredonda3(pv),
                                           disp_arredonda3(pc), disp_arredonda3(av));
        ++feitos;
        if (progresso) progresso(std::min(100.0, 100.0 * feitos / std::max(total, 1)));
    }
    t.commit();
    return feitos;
}

} // namespace orv::dataexchange
