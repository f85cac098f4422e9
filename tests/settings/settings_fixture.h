#pragma once
// The data folder of the settings tests: the delivered databases, and the
// cash, category, company and document rows the posting defaults name.
#include "support/testsupport.h"
#include "core/configuracao.h"
#include "core/estado.h"
#include "platform/ui/tema.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

class SettingsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        ui::setTema(core::carrega_cores(g().caminho_app));   // the theme as the login leaves it (no COLOR.TXT: defaults)
    }

    void cadastros() {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: cadastros");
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
