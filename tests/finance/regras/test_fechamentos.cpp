// The cash-register openings, without windows.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "support/testsupport.h"

using namespace orv;

namespace {
class Fechamentos : public test::DataFolderTest {};
} // namespace

TEST_F(Fechamentos, CaixaAbertoOnlyWithTheUsersRowSetToYes) {
    db::Connection& c = g().conexao;
    struct Caso { QVariant aberto; bool sim; };
    for (const Caso& k : {Caso{-1, true}, Caso{0, false}, Caso{1, false}, Caso{QVariant(), false}}) {
        SCOPED_TRACE(k.aberto.toString().toStdString());
        c.execute(QStringLiteral("DELETE FROM fechamentos"));
        c.execute(QStringLiteral("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (1, 'MARIA', ?)"),
                  {k.aberto});
        EXPECT_EQ(finance::caixa_aberto(c, QStringLiteral("MARIA")), k.sim);
        EXPECT_EQ(finance::caixa_aberto(c, QStringLiteral("maria")), k.sim);
        EXPECT_FALSE(finance::caixa_aberto(c, QStringLiteral("ANA")));
    }
    // An earlier closed opening and a later open one: open.
    c.execute(QStringLiteral("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (2, 'MARIA', -1)"));
    EXPECT_TRUE(finance::caixa_aberto(c, QStringLiteral("MARIA")));
}
