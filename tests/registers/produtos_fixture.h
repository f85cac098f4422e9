#pragma once
// The product picker's tests: a few products in the delivered `PRODUTOS`.
#include <QVariant>
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

// A product row; a null QVariant leaves the column Null.
inline void produto_seletor(db::Connection& c, const QVariant& codigo, const QString& descricao, const QVariant& saldo,
                            const QString& familia = {}, const QString& fornecedor = {},
                            const QString& fabricante = {}, const QString& marca = {}) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: produto_seletor");
    c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, FAMILIA, FORNECEDOR, "
                             "CODIGOFABRICANTE, MARCA, SUBFAMILIA) VALUES (?, ?, ?, ?, ?, ?, ?, '')"),
              {codigo, descricao, saldo, familia, fornecedor, fabricante, marca});
}

// The table with three products: P3 "Parafuso" (stock 5, family FIX,
// supplier ACME, maker's code F-9, brand Zeta), P1 "Arruela" (-2, FIX, BETA,
// F-1, Alfa) and P2 " Broca" (0, FER, ACME, no maker's code, Meio).
inline void produtos_seletor_exemplo(db::Connection& c) {
    produto_seletor(c, QStringLiteral("P3"), QStringLiteral("Parafuso"), 5.0, QStringLiteral("FIX"),
                    QStringLiteral("ACME"), QStringLiteral("F-9"), QStringLiteral("Zeta"));
    produto_seletor(c, QStringLiteral("P1"), QStringLiteral("Arruela"), -2.0, QStringLiteral("FIX"),
                    QStringLiteral("BETA"), QStringLiteral("F-1"), QStringLiteral("Alfa"));
    produto_seletor(c, QStringLiteral("P2"), QStringLiteral(" Broca"), 0.0, QStringLiteral("FER"),
                    QStringLiteral("ACME"), QString(), QStringLiteral("Meio"));
}

} // namespace orv::test
