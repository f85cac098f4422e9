#include "sales/regras/pedido_gravacao.h"

#include <QStringList>

namespace orv::sales {

InsercaoVenda::InsercaoVenda(const ColunasVenda& colunas) {
    QStringList nomes, marcas;
    for (const auto& coluna : colunas) {
        nomes << db::quoteIdentifier(coluna.first);
        marcas << QStringLiteral("?");
    }
    m_sql = QStringLiteral("INSERT INTO VENDA (%1) VALUES (%2)")
                .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

qint64 InsercaoVenda::insere(db::Connection& c, const ColunasVenda& colunas) const {
    db::Params valores;
    valores.reserve(colunas.size());
    for (const auto& coluna : colunas) valores << coluna.second;
    c.execute(m_sql, valores);
    return c.lastInsertId();
}

qint64 insere_linha_venda(db::Connection& c, const ColunasVenda& colunas) {
    return InsercaoVenda(colunas).insere(c, colunas);
}

} // namespace orv::sales
