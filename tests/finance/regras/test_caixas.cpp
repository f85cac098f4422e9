// The cash accounts' rules without windows: transfers and balance
// adjustments with their fixed rows and balances, refusals that write
// nothing, the registers' duplicate and in-use checks, and the chart lines.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "finance/regras/caixas.h"
#include "finance/regras/caixas_acerto.h"
#include "finance/regras/categorias.h"
#include "finance/regras/documentos.h"
#include "finance/regras/transferencia.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "settings/regras/preferencias.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Calls the cash rules directly on the connection in g().conexao and then reads the tables back
// with SQL, so both the returned result and the stored rows are checked. Before each database test
// SetUp stores account 1, BANCO, with 1000 and account 2, COFRE, with 50, and the expected
// balances are worked out from these two figures. The steps inside a test build on each other: a
// later balance or row count includes what the earlier calls wrote, so inserting or reordering a
// call changes the numbers after it. The chart test at the end works on plain values and needs no
// database.
class Caixas : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        // The base SetUp runs before anything uses g().conexao, because the accounts and the
        // posting defaults below are written through that connection.
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000), "
                                 "(2, 'COFRE', 50)"));
        // The adjustment tests depend on these defaults: LOJA is the company expected as the
        // origin of an adjustment, and an empty first field makes altera_caixa answer SemPadroes.
        settings::PadroesLancamento r{QStringLiteral("BANCO"), QStringLiteral("VENDAS"), QStringLiteral("A"),
                                      QStringLiteral("LOJA"), QStringLiteral("BOLETO"), std::nullopt};
        settings::inicia_padroes(c, r, {});
    }

    double saldo(int caixa) {
        return g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {caixa}).toDouble();
    }
    // A query that yields no value counts as 0, since a null QVariant converts to 0; the transfer
    // test relies on this to detect a fixed row that was not created.
    qint64 conta(const QString& sql) { return g().conexao.scalar(sql).toLongLong(); }
    qint64 linhas(const char* tabela) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
    }

    // A fixed stamp keeps the tests independent of the clock: its date is the one expected as the
    // settlement date of the rows booked by transfers and adjustments.
    const CarimboConta carimbo{QStringLiteral("MARIA"), QDate(2026, 3, 12), QTime(9, 30)};
};

TEST_F(Caixas, TransferBooksBothSidesAndCreatesItsFixedRowsOnce) {
    db::Connection& c = g().conexao;
    // The origin is typed in lower case and still finds BANCO. Moving 200 takes account 1 from
    // 1000 to 800 and account 2 from 50 to 250.
    ASSERT_EQ(transfere_entre_caixas(c, {QStringLiteral("banco"), QStringLiteral("COFRE"), 200, QStringLiteral("troco")},
                                     carimbo),
              ResultadoTransferencia::Feita);
    EXPECT_DOUBLE_EQ(saldo(1), 800);
    EXPECT_DOUBLE_EQ(saldo(2), 250);

    const qint64 cat = conta(QStringLiteral("SELECT Cod_Categ FROM categoria WHERE Categoria = 'TRANSFERENCIA' "
                                            "AND SubCategoria = 'TRANSFERENCIA' AND tipo = 'A'"));
    const qint64 doc = conta(QStringLiteral("SELECT Cod_Documento FROM documento WHERE Documento = 'DINHEIRO'"));
    const qint64 comp = conta(QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = 'TRANSFERENCIA' "
                                             "AND Razao = 'TRANSFERENCIA' AND pessoa = '2' AND CLIENTE = -1 "
                                             "AND Fornecedor = -1 AND Origem = -1"));
    // One check covers the three keys: if any lookup found nothing its 0 makes the product 0, and
    // the comparisons below would otherwise be made against a key that does not exist.
    ASSERT_GT(cat * doc * comp, 0);

    db::Recordset r = c.open(QStringLiteral("SELECT * FROM receber"));
    ASSERT_EQ(r.RecordCount(), 1);
    // The receivable belongs to the destination, account 2, and the payable further down to the
    // origin, account 1; both are booked as already settled.
    EXPECT_EQ(r.integer(QStringLiteral("Cod_Caixa")), 2);
    EXPECT_EQ(r.integer(QStringLiteral("Cod_Status")), StatusRecebido);
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("VALOR_ORIGINAL")), 200);
    EXPECT_EQ(r.text(QStringLiteral("OBS")), QStringLiteral("troco"));
    EXPECT_EQ(r.value(QStringLiteral("Recebimento")).toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(r.integer(QStringLiteral("Cod_Origem")), comp);
    db::Recordset p = c.open(QStringLiteral("SELECT * FROM pagar"));
    ASSERT_EQ(p.RecordCount(), 1);
    EXPECT_EQ(p.integer(QStringLiteral("Cod_Caixa")), 1);
    EXPECT_EQ(p.integer(QStringLiteral("Cod_Status")), StatusPago);
    // Only the receivable side carries an original value; on the payable the column stays null
    // rather than 0.
    EXPECT_TRUE(p.isNull(QStringLiteral("VALOR_ORIGINAL")));
    EXPECT_EQ(p.integer(QStringLiteral("Documento")), doc);
    EXPECT_EQ(p.integer(QStringLiteral("Cod_Categ")), cat);

    // A second transfer, back and negative, reuses the fixed rows; the same
    // account on both sides leaves its balance.
    ASSERT_EQ(transfere_entre_caixas(c, {QStringLiteral("BANCO"), QStringLiteral("COFRE"), -50, {}}, carimbo),
              ResultadoTransferencia::Feita);
    // With COFRE on both sides the 30 is added and taken from the same row. The earlier -50 ran
    // backwards, giving BANCO 800 + 50 = 850 and COFRE 250 - 50 = 200, and this call leaves the
    // 200 alone.
    ASSERT_EQ(transfere_entre_caixas(c, {QStringLiteral("COFRE"), QStringLiteral("COFRE"), 30, {}}, carimbo),
              ResultadoTransferencia::Feita);
    EXPECT_DOUBLE_EQ(saldo(1), 850);
    EXPECT_DOUBLE_EQ(saldo(2), 200);
    EXPECT_EQ(linhas("categoria"), 1);
    EXPECT_EQ(linhas("documento"), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM companhia WHERE Codigo = 'TRANSFERENCIA'")), 1);
    // Three transfers with two rows each make 6, so the transfer from an account to itself is
    // booked on both sides as well.
    EXPECT_EQ(linhas("receber") + linhas("pagar"), 6);
}

TEST_F(Caixas, TransferRefusesMissingAccountsAndZeroBeforeWriting) {
    db::Connection& c = g().conexao;
    struct Caso {
        QString origem, destino;
        ResultadoTransferencia esperado;
    };
    // The third case has a trailing space: names match regardless of letter case, but they are not
    // trimmed, so "BANCO " is a different, unregistered account.
    const Caso casos[] = {{QString(), QStringLiteral("COFRE"), ResultadoTransferencia::OrigemNaoCadastrada},
                          {QStringLiteral("BANCO"), QStringLiteral("CAIXINHA"), ResultadoTransferencia::DestinoNaoCadastrado},
                          {QStringLiteral("BANCO "), QStringLiteral("COFRE"), ResultadoTransferencia::OrigemNaoCadastrada}};
    for (const Caso& k : casos) {
        EXPECT_EQ(transfere_entre_caixas(c, {k.origem, k.destino, 10, {}}, carimbo), k.esperado) << k.origem.toStdString();
    }
    // A zero amount is reported by exception and not by a result value, so a caller has to rule it
    // out before calling.
    EXPECT_THROW(transfere_entre_caixas(c, {QStringLiteral("BANCO"), QStringLiteral("COFRE"), 0, {}}, carimbo),
                 std::invalid_argument);
    // Counts cannot be negative, so a sum of 0 proves that each of the four tables is empty.
    EXPECT_EQ(linhas("receber") + linhas("pagar") + linhas("categoria") + linhas("documento"), 0);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(Caixas, TransferFailingHalfwayLeavesNothing) {
    db::Connection& c = g().conexao;
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // The trigger aborts the insert of the payable, which makes one half of the transfer fail
        // inside the database after the arguments were accepted. The scope closes with this block,
        // so the transfer itself runs outside it.
        c.execute(QStringLiteral("CREATE TRIGGER pagar_recusa BEFORE INSERT ON pagar BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    EXPECT_THROW(transfere_entre_caixas(c, {QStringLiteral("BANCO"), QStringLiteral("COFRE"), 10, {}}, carimbo),
                 db::Error);
    // The transfer is all or nothing: the receivable, the fixed category, document and company,
    // and the destination's balance must all be undone together with the refused payable.
    EXPECT_EQ(linhas("receber") + linhas("categoria") + linhas("documento"), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM companhia WHERE Codigo = 'TRANSFERENCIA'")), 0);
    EXPECT_DOUBLE_EQ(saldo(2), 50);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(Caixas, AdjustmentPostsTheDifferenceAgainstTheStoredBalance) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AdjustmentPostsTheDifferenceAgainstTheStoredBalance");
    db::Connection& c = g().conexao;
    struct Caso {
        double digitado;
        bool pagar;
        double valor;
    };
    // From 1000: up 234,50 (receivable), down 1134,50 (payable), unchanged (payable of 0).
    const Caso casos[] = {{1234.5, false, 234.5}, {100, true, 1134.5}, {100, true, 0}};
    // Each save starts from the form showing the row as stored.
    for (const Caso& k : casos) {
        // The row is read again on every pass because altera_caixa compares against this snapshot,
        // and the previous pass changed the stored row.
        db::LinhaLida lida = *db::le_linha_lida(c, QStringLiteral("caixa"), QStringLiteral("Cod_Caixa"), 1);
        const Caixa mostrado{QStringLiteral("BANCO"), {}, {}, {}, saldo(1)};
        const ResultadoAcerto r =
            altera_caixa(c, lida, mostrado,
                         {QStringLiteral("ignorado"), QStringLiteral("Conta"), QStringLiteral("001"),
                          QStringLiteral("12-3"), k.digitado},
                         carimbo);
        ASSERT_EQ(r.situacao, ResultadoAcerto::Feito);
        EXPECT_EQ(r.pagar, k.pagar);
        EXPECT_DOUBLE_EQ(saldo(1), k.digitado);
        // The settlement date has a different column name in each table; the alias lets the checks
        // below read both through one name.
        db::Recordset rs = c.open(k.pagar ? QStringLiteral("SELECT *, pagamento AS quitacao FROM pagar WHERE id_pagar = ?")
                                          : QStringLiteral("SELECT *, Recebimento AS quitacao FROM receber WHERE id_receber = ?"),
                                  {r.conta});
        ASSERT_FALSE(rs.Eof());
        EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Valor")), k.valor);
        EXPECT_EQ(rs.integer(QStringLiteral("Cod_Status")), k.pagar ? StatusPago : StatusRecebido);
        EXPECT_EQ(rs.value(QStringLiteral("quitacao")).toDate(), QDate(2026, 3, 12));
        EXPECT_EQ(rs.integer(QStringLiteral("Cod_Comp")),
                  conta(QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = 'ACERTO'")));
        EXPECT_EQ(rs.integer(QStringLiteral("Cod_Origem")),
                  conta(QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = 'LOJA'")));
    }
    // The typed name "ignorado" was not written: the account is still BANCO, while the description
    // typed beside it was stored.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE Caixa = 'BANCO' AND descricao = 'Conta'")), 1);
    // Three adjustments leave a single category and a single document, so their fixed rows are
    // reused like those of a transfer.
    EXPECT_EQ(linhas("categoria"), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM categoria WHERE Categoria = 'ACERTO' AND tipo = 'A'")), 1);
    EXPECT_EQ(linhas("documento"), 1);

    // Another workstation receives 40 after this one read 100: the typed
    // 150 counts against the 140 stored at the save.
    db::Connection outra = db::Connection::openFile(c.path());
    // The row is read before the other connection moves the balance, so the snapshot and the form
    // both hold a stale 100. The difference is 150 - 140 = 10; counting from the form would give
    // 50 and leave 190.
    db::LinhaLida lida = *db::le_linha_lida(c, QStringLiteral("caixa"), QStringLiteral("Cod_Caixa"), 1);
    const Caixa mostrado{QStringLiteral("BANCO"), QStringLiteral("Conta"), QStringLiteral("001"), QStringLiteral("12-3"), 100};
    move_saldo(outra, 1, 40);
    Caixa d = mostrado;
    d.saldo = 150;
    const ResultadoAcerto r = altera_caixa(c, lida, mostrado, d, carimbo);
    EXPECT_DOUBLE_EQ(r.diferenca, 10);
    EXPECT_DOUBLE_EQ(saldo(1), 150);

    // A balance the form left as shown stays as stored: the receipt of 30
    // posted meanwhile counts, and only the description is written.
    lida = *db::le_linha_lida(c, QStringLiteral("caixa"), QStringLiteral("Cod_Caixa"), 1);
    // Shown and typed balance are both 150, which marks the field as untouched. The stored value
    // therefore stays at 150 + 30 = 180; treating 150 as typed would wipe out the receipt.
    d.saldo = 150;
    move_saldo(outra, 1, 30);
    Caixa nova = d;
    nova.descricao = QStringLiteral("Conta corrente");
    EXPECT_DOUBLE_EQ(altera_caixa(c, lida, d, nova, carimbo).diferenca, 0);
    EXPECT_DOUBLE_EQ(saldo(1), 180);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE descricao = 'Conta corrente'")), 1);

    // A description changed on both workstations is refused, naming it.
    lida = *db::le_linha_lida(c, QStringLiteral("caixa"), QStringLiteral("Cod_Caixa"), 1);
    outra.execute(QStringLiteral("UPDATE caixa SET descricao = 'Conta da loja' WHERE Cod_Caixa = 1"));
    Caixa outra_nova = nova;
    outra_nova.descricao = QStringLiteral("Conta principal");
    // The typed balance of 500 belongs to the same refused save, so the stored 180 must survive
    // along with the other workstation's description.
    outra_nova.saldo = 500;
    try {
        altera_caixa(c, lida, nova, outra_nova, carimbo);
        ADD_FAILURE() << "a description changed on both workstations was written";
    } catch (const db::CamposAlterados& e) {
        ASSERT_EQ(e.conflitos.size(), 1u);
        EXPECT_EQ(e.conflitos.front().coluna, QStringLiteral("descricao"));
    }
    EXPECT_DOUBLE_EQ(saldo(1), 180);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(Caixas, AdjustmentWithoutEveryDefaultWritesNothing) {
    db::Connection& c = g().conexao;
    // The first default is left empty while the next three are filled, so one missing default is
    // enough to refuse the adjustment.
    settings::inicia_padroes(c, {QString(), QStringLiteral("VENDAS"), QStringLiteral("A"), QStringLiteral("LOJA"), {}, {}}, {});
    db::LinhaLida lida = *db::le_linha_lida(c, QStringLiteral("caixa"), QStringLiteral("Cod_Caixa"), 1);
    EXPECT_EQ(altera_caixa(c, lida, {}, {{}, QStringLiteral("nova"), {}, {}, 5}, carimbo).situacao,
              ResultadoAcerto::SemPadroes);
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
    EXPECT_EQ(linhas("pagar") + linhas("receber") + linhas("categoria"), 0);
    // The defaults are filled again so that the next refusal can only come from the key: 99
    // belongs to no account.
    settings::inicia_padroes(c, {QStringLiteral("BANCO"), QStringLiteral("VENDAS"), QStringLiteral("A"),
                                QStringLiteral("LOJA"), {}, {}}, {});
    lida.id = 99;
    EXPECT_EQ(altera_caixa(c, lida, {}, {{}, {}, {}, {}, 5}, carimbo).situacao, ResultadoAcerto::NaoEncontrado);
}

TEST_F(Caixas, RegistersRefuseDuplicatesAndRowsInUse) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RegistersRefuseDuplicatesAndRowsInUse");
    db::Connection& c = g().conexao;
    EXPECT_FALSE(inclui_caixa(c, {QStringLiteral("banco"), {}, {}, {}, 0}));
    // The apostrophe checks that a name reaches the SQL as a value: it must be stored intact and
    // found again under the same key.
    const auto novo = inclui_caixa(c, {QStringLiteral("D'Ávila"), QStringLiteral("d"), {}, {}, 12.5});
    ASSERT_TRUE(novo);
    EXPECT_EQ(cod_caixa(c, QStringLiteral("D'Ávila")), novo);
    EXPECT_THROW(inclui_caixa(c, {}), std::invalid_argument);

    const auto cat = inclui_categoria(c, {QStringLiteral("VENDAS"), QStringLiteral("A"), {}, QStringLiteral("R")}, carimbo);
    const auto cat2 = inclui_categoria(c, {QStringLiteral("VENDAS"), QStringLiteral("B"), {}, QStringLiteral("A")}, carimbo);
    ASSERT_TRUE(cat && cat2);
    // The pair of category and subcategory is what must be unique, ignoring letter case; a
    // different last field does not make the row a new one.
    EXPECT_FALSE(inclui_categoria(c, {QStringLiteral("vendas"), QStringLiteral("a"), {}, QStringLiteral("P")}, carimbo));
    db::LinhaLida lida = *db::le_linha_lida(c, QStringLiteral("categoria"), QStringLiteral("Cod_Categ"), *cat2);
    const Categoria mostrada{QStringLiteral("VENDAS"), QStringLiteral("B"), {}, QStringLiteral("A")};
    EXPECT_EQ(altera_categoria(c, lida, mostrada, {QStringLiteral("VENDAS"), QStringLiteral("A"), {}, QStringLiteral("A")},
                               carimbo),
              ResultadoCategoria::Duplicada);
    // Keeping its own pair is no duplicate of itself. The snapshot read before the refused attempt
    // still serves, because that attempt changed nothing.
    EXPECT_EQ(altera_categoria(c, lida, mostrada,
                               {QStringLiteral("VENDAS"), QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("P")},
                               carimbo),
              ResultadoCategoria::Gravada);

    const auto doc = inclui_documento(c, QStringLiteral("Boleto"), true, QStringLiteral("maria"));
    ASSERT_TRUE(doc);
    EXPECT_FALSE(inclui_documento(c, QStringLiteral("BOLETO"), false, QStringLiteral("maria")));
    // A name of blanks is accepted for a document type, whereas an empty account name throws.
    EXPECT_TRUE(inclui_documento(c, QStringLiteral("   "), false, QStringLiteral("maria")));
    // The user is stored in upper case and a true card flag as -1; the blank type was created with
    // false, so only Boleto matches.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM documento WHERE usuario = 'MARIA' AND CARTAO = -1")), 1);

    // A receivable holding the account, the category and the type keeps them.
    c.execute(QStringLiteral("INSERT INTO receber (Cod_Caixa, Cod_Categ, Documento, Cod_Status) VALUES (?, ?, ?, 1)"),
              {*novo, *cat, *doc});
    EXPECT_EQ(exclui_caixa(c, *novo), ResultadoExclusao::Referenciado);
    EXPECT_EQ(exclui_categoria(c, *cat), ResultadoExclusao::Referenciado);
    EXPECT_EQ(exclui_documento(c, *doc), ResultadoExclusao::Referenciado);
    // Account 2 and the second category are used by no receivable, so they can go. That leaves 2 +
    // 1 - 1 = 2 accounts and 2 - 1 = 1 category.
    EXPECT_EQ(exclui_caixa(c, 2), ResultadoExclusao::Excluido);
    EXPECT_EQ(exclui_categoria(c, *cat2), ResultadoExclusao::Excluido);
    EXPECT_EQ(linhas("caixa"), 2);
    EXPECT_EQ(linhas("categoria"), 1);
}

TEST(GraficoCaixas, LinesCarryTheRunningRange) {
    struct Caso {
        QList<SaldoGrafico> saldos;
        QStringList esperado;
    };
    // Builds an expected line of fixed columns, 30 + 20 + 20 + 20 = 90 characters. The name is
    // decoded as UTF-8 so that the "ç" of Poupança counts as one character; leftJustified pads but
    // does not cut here, so a long name must be passed already shortened to 30.
    auto linha = [](const char* nome, const char* b, const char* mx, const char* mn) {
        return QString::fromUtf8(nome).leftJustified(30) + QString::fromLatin1(b).leftJustified(20) +
               QString::fromLatin1(mx).leftJustified(20) + QString::fromLatin1(mn).leftJustified(20);
    };
    // The upper bound is the highest balance so far plus 20 and carries over to later lines: 100
    // gives 120, which -50 keeps. The lower bound stays 0 while balances are positive; -50 gives
    // -70 and 0 gives -20. In the last case 1234.505 is rounded to 1234.51 first, so the bound is
    // 1254.51.
    const Caso casos[] = {
        {{{QStringLiteral("Banco"), 100}, {QStringLiteral("Cofre"), -50}},
         {linha("Banco", "100.00", "120", "0"), linha("Cofre", "-50.00", "120", "-70")}},
        {{{QStringLiteral("Zero"), 0}}, {linha("Zero", "0.00", "20", "-20")}},
        {{{QString(35, QLatin1Char('N')), 1234.505}, {QStringLiteral("Poupança"), 1234.5}},
         {linha("NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN", "1234.51", "1254.51", "0"),
          linha("Poupança", "1234.50", "1254.51", "0")}},
    };
    for (const Caso& k : casos) {
        const QStringList l = linhas_grafico(k.saldos);
        EXPECT_EQ(l, k.esperado);
        for (const QString& s : l) EXPECT_EQ(s.size(), 90);
    }
    EXPECT_TRUE(linhas_grafico({}).isEmpty());
}

} // namespace
