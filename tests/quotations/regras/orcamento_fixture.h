/*
 * Seeds a fresh test database with a few fixed rows and gives derived tests two helpers, one that
 * appends quotation lines and one that reads a line's state back by key. Both work on the shared
 * connection held by g(), which SetUp uses only after the base set-up has run. Expected values in
 * the derived tests are computed from these rows, so a changed quantity or rate here changes
 * results there.
 */
#pragma once
// A small quotation fixture: two customers, two products, a seller, and the
// sales-order line columns the conversion writes.
#include <QDate>
#include <QString>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

class OrcamentoTest : public DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO companhia (Cod_Comp, Codigo, Razao, CLIENTE) VALUES "
                                 "(1, 'CLI', 'Cliente', -1), (2, 'ORI', 'Origem', 0)"));
        // P1 has 12 in stock, split into 10 available and 2 pending. P2 has Null counters, for the
        // tests that need Null read as 0.
        c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, DISPONIVEL, PENDENTE_VENDA) VALUES "
                                 "('P1', 'Parafuso', 12, 10, 2), ('P2', 'Porca', 5, NULL, NULL)"));
        c.execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, nome, COMISSAO) VALUES ('ANA', 'Ana', 2.5)"));
    }

    // Appends one quotation line; answers its key.
    qint64 linha(const QString& numero, const QString& status, const QString& produto, double qtde = 1,
                 const QString& companhia = QStringLiteral("CLI")) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: lambda");
        db::Connection& c = g().conexao;
        // Columns not named here, such as prices, seller and delivery, are left to the table's
        // defaults.
        c.execute(QStringLiteral("INSERT INTO ORCAMENTO (ORCAMENTO, STATUS, COMPANHIA, PRODUTO, QTDE, data) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {numero, status, companhia, produto, qtde, QDate(2026, 3, 10)});
        return c.lastInsertId();
    }
    QString status(qint64 id) {
        return g().conexao.scalar(QStringLiteral("SELECT STATUS FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"), {id}).toString();
    }
};

} // namespace orv::test
