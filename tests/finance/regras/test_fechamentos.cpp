// The cash-register openings, without windows.
#include <gtest/gtest.h>
#include <QDate>
#include "core/estado.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {
// Drives the register functions of finance against the fechamentos table of the test's own data
// folder. A register is a row there, found by its user and by ABERTO, where -1 means open. The
// tests follow a register's life: an opening, sales and cash movements added to the open row, then
// the closing, with reads in between. Refused calls are checked by their false return and, in
// places, by what stayed in the table. Steps within a test build on one another, so their order
// counts.
class Fechamentos : public test::DataFolderTest {};

TEST_F(Fechamentos, CaixaAbertoOnlyWithTheUsersRowSetToYes) {
    // Held for the whole test because the body writes fechamentos with its own SQL. The tests here
    // that write only through the finance functions take no such scope.
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CaixaAbertoOnlyWithTheUsersRowSetToYes");
    db::Connection& c = g().conexao;
    struct Caso { QVariant aberto; bool sim; };
    // Only -1 counts as open: 0, 1 and NULL all read as closed. A check for "not zero" would take
    // the 1 for open and fail the third case.
    for (const Caso& k : {Caso{-1, true}, Caso{0, false}, Caso{1, false}, Caso{QVariant(), false}}) {
        SCOPED_TRACE(k.aberto.toString().toStdString());
        // Emptied for each case, since the -1 row of the first one would otherwise keep MARIA open
        // through the other three.
        c.execute(QStringLiteral("DELETE FROM fechamentos"));
        c.execute(QStringLiteral("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (1, 'MARIA', ?)"),
                  {k.aberto});
        EXPECT_EQ(finance::caixa_aberto(c, QStringLiteral("MARIA")), k.sim);
        // The user is matched without regard to letter case: the row says MARIA and the question
        // says maria.
        EXPECT_EQ(finance::caixa_aberto(c, QStringLiteral("maria")), k.sim);
        EXPECT_FALSE(finance::caixa_aberto(c, QStringLiteral("ANA")));
    }
    // An earlier closed opening and a later open one: open.
    c.execute(QStringLiteral("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO) VALUES (2, 'MARIA', -1)"));
    // The loop left opening 1 with a NULL flag. Opening 2 is open, and that is enough: a lookup
    // that looked at the first row alone would answer false here.
    EXPECT_TRUE(finance::caixa_aberto(c, QStringLiteral("MARIA")));
}

// Date and time are fixed so that the assertions can name them; a test varies just the user, the
// number and the float.
finance::NovaAbertura abertura_de(const QString& usuario, qint64 numero, double valor) {
    return {numero, QDate(2026, 3, 5), QStringLiteral("08:30:00"), usuario, valor};
}

TEST_F(Fechamentos, OpeningStoresTheFloatAndRefusesASecondOpenRegister) {
    db::Connection& c = g().conexao;
    // The blanks around the name and the float of 0 are both deliberate: the name must come back
    // trimmed, and an opening without money in the drawer is accepted.
    ASSERT_TRUE(finance::abre_caixa(c, abertura_de(QStringLiteral(" MARIA "), 7, 0)));
    auto a = finance::le_caixa_aberto(c, QStringLiteral("MARIA"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->abertura, 7);
    EXPECT_EQ(a->usuario, QStringLiteral("MARIA"));   // stored trimmed
    EXPECT_EQ(a->data_abertura, QDate(2026, 3, 5));
    EXPECT_EQ(a->hora_abertura, QStringLiteral("08:30:00"));
    EXPECT_EQ(a->saldo_caixa, 0);
    EXPECT_EQ(a->total_venda, 0);

    // Another workstation of the same user, in any letter case: refused,
    // nothing written, no transaction left open.
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    // The number 8 is free, so the refusal can come only from MARIA's open row 7. Asking through a
    // second connection shows that the answer rests on the stored row and not on something the
    // first connection remembers.
    EXPECT_FALSE(finance::abre_caixa(outra, abertura_de(QStringLiteral("maria"), 8, 50)));
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT count(*) FROM fechamentos")).toInt(), 1);
    // Asked of the class and not of c, because the refused opening ran on the other connection.
    EXPECT_FALSE(db::Connection::anyInTransaction());
    // Another user opens alongside.
    EXPECT_TRUE(finance::abre_caixa(outra, abertura_de(QStringLiteral("ANA"), 8, 50)));
}

TEST_F(Fechamentos, CashInAndOutMoveTheOpenRowOnly) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: CashInAndOutMoveTheOpenRowOnly");
    db::Connection& c = g().conexao;
    // Three rows to tell apart: MARIA's closed one, her open one and ANA's open one. The NULL in
    // retirada of row 2 must count as 0 when a withdrawal is added, or the sum would stay NULL.
    c.execute(QStringLiteral("INSERT INTO fechamentos (ABERTURA, USUARIO, ABERTO, SALDO_CAIXA, SALDO_DINHEIRO, "
                             "inclusao, retirada) VALUES (1, 'MARIA', 0, 1, 1, 1, 1), (2, 'MARIA', -1, 500, 300, 0, NULL), "
                             "(3, 'ANA', -1, 10, 10, 0, 0)"));
    struct Caso { finance::MovimentoCaixa m; double valor; double caixa, dinheiro, inclusao, retirada; };
    using M = finance::MovimentoCaixa;
    // The cases add up, so they cannot be reordered: 500 + 150 = 650, then 650 - 20.5 = 629.5. A
    // negative withdrawal works backwards: -10 raises both balances by 10 and lowers retirada from
    // 20.5 to 10.5.
    const Caso casos[] = {
        {M::Inclusao, 150, 650, 450, 150, 0},
        {M::Retirada, 20.5, 629.5, 429.5, 150, 20.5},
        {M::Inclusao, -10, 619.5, 419.5, 140, 20.5},   // a negative amount is not refused
        {M::Retirada, -10, 629.5, 429.5, 140, 10.5},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.valor);
        ASSERT_TRUE(finance::movimenta_caixa(c, QStringLiteral("maria"), k.m, k.valor));
        const auto a = finance::le_caixa_aberto(c, QStringLiteral("MARIA"));
        EXPECT_DOUBLE_EQ(a->saldo_caixa, k.caixa);
        EXPECT_DOUBLE_EQ(a->saldo_dinheiro, k.dinheiro);
        EXPECT_DOUBLE_EQ(a->inclusao, k.inclusao);
        EXPECT_DOUBLE_EQ(a->retirada, k.retirada);
    }
    // The closed row of the same user and the open row of another keep their figures. An update by
    // user alone would have changed the first, one by the open flag alone the second.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT SALDO_CAIXA FROM fechamentos WHERE ABERTURA = 1")).toDouble(), 1);
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT SALDO_CAIXA FROM fechamentos WHERE USUARIO = 'ANA'")).toDouble(), 10);
    // No open row: refused, not reported as done.
    EXPECT_FALSE(finance::movimenta_caixa(c, QStringLiteral("JOSE"), M::Inclusao, 5));
    EXPECT_FALSE(db::Connection::anyInTransaction());
}

TEST_F(Fechamentos, TotalsOfAnOpeningAndItsClosing) {
    db::Connection& c = g().conexao;
    ASSERT_TRUE(finance::abre_caixa(c, abertura_de(QStringLiteral("MARIA"), 4, 100)));
    {
        // The caller opens the transaction around the two sales, so they are committed together.
        // The cash movements below are called without one.
        db::Transaction t(c);
        finance::soma_venda_caixa(c, QStringLiteral("MARIA"), finance::FormaCaixa::Dinheiro, 10);
        finance::soma_venda_caixa(c, QStringLiteral("MARIA"), finance::FormaCaixa::Cheque, 5);
        t.commit();
    }
    finance::movimenta_caixa(c, QStringLiteral("MARIA"), finance::MovimentoCaixa::Inclusao, 2);
    finance::movimenta_caixa(c, QStringLiteral("MARIA"), finance::MovimentoCaixa::Retirada, 1);
    const auto a = finance::le_caixa_aberto(c, QStringLiteral("MARIA"));
    EXPECT_DOUBLE_EQ(a->venda(finance::FormaCaixa::Dinheiro), 10);
    EXPECT_DOUBLE_EQ(a->venda(finance::FormaCaixa::Cheque), 5);
    // Sales only, 10 + 5; the float and the cash put in or taken out do not count as sold.
    EXPECT_DOUBLE_EQ(a->total_venda, 15);
    // Float 100, cash sale 10, 2 put in, 1 taken out: 111. The cheque of 5 is not cash, so it
    // shows only in saldo_caixa, which reaches 116.
    EXPECT_DOUBLE_EQ(a->saldo_dinheiro, 111);
    EXPECT_DOUBLE_EQ(a->saldo_caixa, 116);

    // Only the user's open row of that number closes, once.
    EXPECT_FALSE(finance::fecha_caixa(c, QStringLiteral("MARIA"), 3, QDate(2026, 3, 6), QStringLiteral("18:00:00")));
    // The right number with the wrong user; the line before has the right user with the wrong
    // number. Both must match.
    EXPECT_FALSE(finance::fecha_caixa(c, QStringLiteral("ANA"), 4, QDate(2026, 3, 6), QStringLiteral("18:00:00")));
    ASSERT_TRUE(finance::fecha_caixa(c, QStringLiteral("MARIA"), 4, QDate(2026, 3, 6), QStringLiteral("18:00:00")));
    EXPECT_FALSE(finance::caixa_aberto(c, QStringLiteral("MARIA")));
    // No WHERE is needed, as the table holds one row. In SQL a NULL on either side would make the
    // joined text NULL, so this checks both columns at once.
    EXPECT_EQ(c.scalar(QStringLiteral("SELECT DATA_FECHAMENTO || ' ' || HORA_FECHAMENTO FROM fechamentos")).toString(),
              QStringLiteral("2026-03-06 18:00:00"));
    // Same arguments as the closing that worked: the row is no longer open, so the second call
    // finds nothing to close.
    EXPECT_FALSE(finance::fecha_caixa(c, QStringLiteral("MARIA"), 4, QDate(2026, 3, 6), QStringLiteral("18:00:00")));
    EXPECT_FALSE(finance::movimenta_caixa(c, QStringLiteral("MARIA"), finance::MovimentoCaixa::Inclusao, 2));
    // A new opening after the closing.
    EXPECT_TRUE(finance::abre_caixa(c, abertura_de(QStringLiteral("MARIA"), 5, 0)));
}

// Each payment kind's facts: its column, its text, the document names read
// as it; every kind of the enumeration once.
TEST(FormasCaixa, EachKindsColumnTextAndDocumentNames) {
    using finance::FormaCaixa;
    // The order of the rows is part of the test: the loop compares them with kFormasCaixa by
    // index, so a new kind goes in at the same position in both.
    const struct {
        FormaCaixa forma;
        QStringList colunas;      // besides TOTAL_VENDA and SALDO_CAIXA
        const char* texto;
        const char* documentos;   // read as the kind, separated by "|"
        const char* fechamento;   // its row in the cash closing
    } casos[] = {
        {FormaCaixa::Dinheiro, {"dinheiro", "SALDO_DINHEIRO"}, "Dinheiro", "DINHEIRO| dinheiro ", "Dinheiro"},
        {FormaCaixa::Cheque, {"cheque"}, "Cheque", "CHEQUE|cheque", "Cheque"},
        {FormaCaixa::Boleto, {"boleto"}, "Boleto", "BOLETO|Boleto", "Boleto"},
        {FormaCaixa::CartaoDebito, {"cartao"}, "Cartão", "CARTÃO|cartão|CARTAO|CARTÕES", "Cartão Débito"},
        {FormaCaixa::CartaoCredito, {"CARTAOCREDITO"}, "Cartão", "CARTÃO CRÉDITO|cartão crédito|CARTAOCREDITO",
         "Cartão Crédito"},
        {FormaCaixa::Outros, {"outros"}, "Outros", "OUTROS|OUTRO|DUPLICATA|PIX|", "Outros"},
    };
    // Stops the test on a difference in size, before the loop uses an index of one array to read
    // the other.
    ASSERT_EQ(std::size(finance::kFormasCaixa), std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& k = casos[i];
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(finance::kFormasCaixa[i], k.forma);
        // List equality looks at order too: the two common columns come first, then those of the
        // kind.
        EXPECT_EQ(finance::colunas_venda(k.forma), QStringList({"TOTAL_VENDA", "SALDO_CAIXA"}) + k.colunas);
        EXPECT_EQ(finance::texto_forma(k.forma), QString::fromUtf8(k.texto));
        EXPECT_STREQ(finance::fatos_forma(k.forma).fechamento, k.fechamento);
        // The split keeps empty parts, so the trailing "|" in the last row also tests an empty
        // document name, which reads as Outros.
        for (const QString& d : QString::fromUtf8(k.documentos).split(QLatin1Char('|')))
            EXPECT_EQ(finance::forma_caixa_do_documento(d), k.forma) << d.toStdString();
    }
    // Both cards hand the installment dialog "CARTÃO", read back as the debit card.
    EXPECT_EQ(finance::forma_caixa_do_documento(finance::texto_forma(FormaCaixa::CartaoCredito).toUpper()),
              FormaCaixa::CartaoDebito);
}

} // namespace
