#include "platform/db/insere.h"
#include <QStringList>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/donos.h"

namespace orv::db {

qint64 insere_linha(Connection& c, const QString& tabela, const Colunas& colunas, std::source_location onde) {
    OrigemDaChamada origem(c, onde);
    QStringList nomes, marcas;
    Params p;
    for (const auto& [nome, valor] : colunas) {
        if (!c.columnExists(tabela, nome))
            throw std::invalid_argument((tabela + QStringLiteral(" não tem a coluna ") + nome).toStdString());
        nomes << nome;
        marcas << QStringLiteral("?");
        p << valor;
    }
    if (nomes.isEmpty()) throw std::invalid_argument("linha sem colunas");
    Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              p);
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

} // namespace orv::db
