#include "stock/regras/movimento.h"

namespace orv::stock {

qint64 inclui_movimento(db::Connection& c, const MovimentoEstoque& m) {
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO MOVIMENTO (status, FAMILIA, SUBFAMILIA, COMPANHIA, data, origem, PRODUTO, "
                             "DESCRICAO, UNIDADE, QTDE, QTDE_ACERTO, Usuario, Data_Usu, Hora_Usu) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {m.status, m.familia, m.subfamilia, m.companhia, m.data, m.origem, m.produto, m.descricao, m.unidade,
               m.qtde, m.qtde_acerto ? QVariant(*m.qtde_acerto) : QVariant(), m.usuario, m.data_usu, m.hora_usu});
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

} // namespace orv::stock
