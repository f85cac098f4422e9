#pragma once
// The data folder of the settings tests: the delivered databases, plus the
// cash, category, company and document rows the posting defaults name.
#include "support/testsupport.h"
#include "core/configuracao.h"
#include "core/estado.h"
#include "platform/db/connection.h"

namespace orv::test {

class SettingsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        core::carrega_cores(g());   // the theme as the login leaves it (no COLOR.TXT: defaults)
        auto& c = g().conexao;
        // The registers of the neighbouring subsystems, when their scripts
        // are not laid down in this build.
        c.executeScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS caixa (Cod_Caixa INTEGER PRIMARY KEY AUTOINCREMENT,"
            " Caixa TEXT COLLATE NOCASE, descricao TEXT, saldo REAL DEFAULT 0);"
            "CREATE TABLE IF NOT EXISTS categoria (Cod_Categ INTEGER PRIMARY KEY AUTOINCREMENT,"
            " Categoria TEXT COLLATE NOCASE, SubCategoria TEXT COLLATE NOCASE, tipo TEXT COLLATE NOCASE);"
            "CREATE TABLE IF NOT EXISTS companhia (Cod_Comp INTEGER PRIMARY KEY AUTOINCREMENT,"
            " Codigo TEXT COLLATE NOCASE, Razao TEXT COLLATE NOCASE, Origem INTEGER DEFAULT 0);"
            "CREATE TABLE IF NOT EXISTS documento (Cod_Documento INTEGER PRIMARY KEY AUTOINCREMENT,"
            " documento TEXT COLLATE NOCASE);"));
        // Columns these tests fill that a register's script may add later.
        const char* colunas[][3] = {{"categoria", "tipo", "TEXT COLLATE NOCASE"},
                                    {"companhia", "Origem", "INTEGER DEFAULT 0"},
                                    {"companhia", "Razao", "TEXT COLLATE NOCASE"}};
        for (const auto& col : colunas)
            if (!c.columnExists(QString::fromLatin1(col[0]), QString::fromLatin1(col[1])))
                c.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(QString::fromLatin1(col[0]), QString::fromLatin1(col[1]), QString::fromLatin1(col[2])));
    }

    void cadastros() {
        auto& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO caixa (Caixa) VALUES ('Banco Central'), ('Caixa Loja')"));
        c.execute(QStringLiteral(
            "INSERT INTO categoria (Categoria, SubCategoria, tipo) VALUES "
            "('Vendas', 'Balcão', 'R'), ('Vendas', 'Pedido', 'R'), ('Compras', 'Matéria', 'P'),"
            "('Geral', NULL, 'A'), ('Sem tipo', 'x', NULL), ('D''Ávila', 'Sub do apóstrofo', 'P'),"
            "('Vendas', 'Devolução', 'P')"));
        c.execute(QStringLiteral(
            "INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('LOJA1', 'Loja 1', -1),"
            " ('', 'Sem código', -1), ('CLI1', 'Cliente', 0)"));
        c.execute(QStringLiteral("INSERT INTO documento (documento) VALUES ('Dinheiro'), ('Boleto')"));
    }
};

} // namespace orv::test
