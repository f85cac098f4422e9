#include "sales/regras/pedido_gravacao.h"

#include <QStringList>

namespace orv::sales {

qint64 insere_linha_venda(db::Connection& c, const ColunasVenda& colunas) {
    QStringList nomes, marcas;
    db::Params valores;
    for (const auto& [nome, valor] : colunas) {
        nomes << db::quoteIdentifier(nome);
        marcas << QStringLiteral("?");
        valores << valor;
    }
    c.execute(QStringLiteral("INSERT INTO VENDA (%1) VALUES (%2)")
                  .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              valores);
    return c.lastInsertId();
}

} // namespace orv::sales
