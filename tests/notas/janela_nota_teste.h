#pragma once
// The invoice windows' tests: a data folder with product "A", the order's
// company, a nature with its CFOP and one without, and the carrier "TR1".
#include <QString>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

namespace orv::test {

class JanelaNotaTest : public DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    void exec(const char* sql, const db::Params& p = {}) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         c().execute(QString::fromUtf8(sql), p); }

    void semeia_nota(const char* companhia, const char* razao, const char* natureza, const char* cfop) {
        exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES ('A', 'Produto A')");
        exec("INSERT INTO companhia (Codigo, Razao) VALUES (?, ?)",
             {QString::fromUtf8(companhia), QString::fromUtf8(razao)});
        exec("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES (?, ?)",
             {QString::fromUtf8(natureza), QString::fromUtf8(cfop)});
        exec("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('SEM CFOP', NULL)");
        exec("INSERT INTO transp (CODIGOTRANSPORTADORS) VALUES ('TR1')");
    }
};

} // namespace orv::test
