/*
 * Inserts one VENDA row from a struct whose defaults give a pending line worth 10, so a test sets
 * just the fields it needs, and returns an ID_VENDA.
 */
#pragma once
// Order lines for the sales-order tests.
#include <QDate>
#include <QString>
#include <QVariant>
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

struct LinhaVenda {
    QString venda;
    QString produto;
    QString companhia;
    QString status = QStringLiteral("PENDENTE");
    QDate data = QDate(2026, 3, 10);
    double valor = 10;
    QString descricao;
    QVariant nota;
    QString vendedor;
};

inline qint64 linha_venda(db::Connection& c, const LinhaVenda& l) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha_venda");
    // The quantity is fixed at 1 and valor is bound again as PRECO, so 25 stores 1 x 25 = 25.
    c.execute(QStringLiteral("INSERT INTO VENDA (VENDA, PRODUTO, COMPANHIA, STATUS, DATA, VALOR, DESCRICAO, NOTA, "
                             "VENDEDOR_VENDA, QTDE, PRECO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
              {l.venda, l.produto, l.companhia, l.status, l.data, l.valor,
               l.descricao.isEmpty() ? l.produto : l.descricao, l.nota, l.vendedor, l.valor});
    // The highest id is the new row's only while ids grow and nothing else inserts in between.
    return c.scalar(QStringLiteral("SELECT MAX(ID_VENDA) FROM VENDA")).toLongLong();
}

} // namespace orv::test
