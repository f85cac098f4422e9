// The owner of `PRODUTOS`: the save with its relative counter updates, the
// "ACERTO" movement and the cost roll-up into composites in one
// transaction; the code that no two products share and that a referenced
// product keeps; the delete that refuses a referenced product; the price
// tiers from cost and factors; the filter queries; the stock counters every
// posting moves, with the two rules of DISPONIVEL.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include "platform/db/connection.h"
#include <QDate>
#include <QTime>
#include <functional>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "registers/regras/estoque_produto.h"
#include "registers/regras/familias.h"
#include "registers/regras/lista.h"
#include "registers/regras/produtos.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

// Tests here mostly follow one path: novo stores a product through grava_produto, carrega takes it
// up for altering, the test changes the returned copy and saves it together with the values shown,
// and coluna or movimentos then reads the tables by plain SQL. Checking by SQL keeps a wrong write
// from being hidden by a matching wrong read in the register.
class ProdutosTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }

    // Inserts a product through the real save and returns its key. The adjustment runs after the
    // defaults, so it can replace the description or unit. A save that is not Gravado is reported
    // but does not stop the test, so later failures in the same test may merely follow from this
    // one.
    qint64 novo(const QString& codigo, const std::function<void(Produto&)>& ajuste = {}) {
        Produto p;
        p.codigo = codigo;
        p.descricao = QStringLiteral("Produto ") + codigo;
        p.unidade = QStringLiteral("UN");
        if (ajuste) ajuste(p);
        // No key means a new product, and with no earlier row there are no shown values to pass
        // either.
        const GravacaoProduto r = grava_produto(c(), std::nullopt, p, {}, carimbo);
        EXPECT_EQ(r.situacao, SituacaoProduto::Gravado);
        return r.cod_prod;
    }

    // Takes a product up for altering as the window does: the row as stored
    // and the values shown.
    std::pair<Produto, ProdutoLido> carrega(qint64 cod) {
        // The result is dereferenced unchecked, so cod must be the key of a stored product.
        ProdutoLido l = *le_produto_para_alterar(c(), cod);
        // The first member is the copy a test edits; the second keeps the values as first shown,
        // which grava_produto needs to work out what changed. Editing the second one would hide
        // the change.
        return {l.mostrado, l};
    }

    // A column name cannot be a bound parameter, so it is put into the SQL text and must be a
    // plain column name; the code is bound.
    QVariant coluna(const QString& codigo, const QString& nome) {
        return c().scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = ?").arg(nome), {codigo});
    }
    // Counts the rows of MOVIMENTO whatever their status, so a test that expects 0 also catches a
    // movement of an unexpected kind.
    int movimentos() { return c().scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(); }

    // The fixed user, date and time given to the saves. Tests look for ANA in the product row and
    // for ANA and 2 March 2026 in the adjustment movement, so a change here must be made there
    // too.
    CarimboProduto carimbo{QStringLiteral("ANA"), QDate(2026, 3, 2), QTime(10, 20, 30)};
};

// Every column the register reads and writes stands in the products' table
// as a data folder is made.
TEST_F(ProdutosTest, CadaColunaDoCadastroExisteNaTabela) {
    // An empty column list would let the loop below pass without checking a single column.
    ASSERT_FALSE(colunas_produto().isEmpty());
    for (const QString& coluna : colunas_produto())
        EXPECT_TRUE(c().columnExists(QStringLiteral("PRODUTOS"), coluna)) << coluna.toStdString();
}

// The by-code reads are the owner's read of the first row (by key) that
// matches: letter case ignored, blanks counted; the counter sale's also by
// the maker's code, and by description.
TEST_F(ProdutosTest, LeituraPorCodigoEFabricante) {
    // Declared first so that it is still alive at the SQL updates further down, which write
    // PRODUTOS without going through grava_produto.
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: LeituraPorCodigoEFabricante");
    // The maker's code of A1 is on purpose the code of the next product, so that a search for B2
    // by code or maker matches two rows.
    const qint64 a = novo(QStringLiteral("A1"), [](Produto& p) {
        p.codigofabricante = QStringLiteral("B2");
        p.preco2 = 7.5;
        p.aliquotaicms = 18;
    });
    const qint64 b = novo(QStringLiteral("B2"), [](Produto& p) { p.codigofabricante = QStringLiteral("FAB"); });
    // Turns a product read back into its key by looking its code up again, with 0 for none, so
    // that each case compares a single number.
    const auto cod = [this](const std::optional<Produto>& p) {
        return p ? *produto_com_codigo(c(), p->codigo) : qint64(0);
    };
    // The search for b2 by code or maker matches A1 through its maker's code and B2 through its
    // own. A1 was saved first and has the lower key, so it wins, while the search by code alone
    // gives B2.
    const struct {
        const char* como;
        std::optional<Produto> lido;
        qint64 esperado;   // 0: none
    } casos[] = {
        {"código", le_produto_por_codigo(c(), QStringLiteral("a1")), a},
        {"código de outro", le_produto_por_codigo(c(), QStringLiteral("B2")), b},
        {"código com brancos", le_produto_por_codigo(c(), QStringLiteral(" A1")), 0},
        {"código do fabricante não é código", le_produto_por_codigo(c(), QStringLiteral("FAB")), 0},
        {"código ou fabricante: o primeiro pela chave", le_produto_por_codigo_ou_fabricante(c(), QStringLiteral("b2")), a},
        {"fabricante", le_produto_por_codigo_ou_fabricante(c(), QStringLiteral("fab")), b},
        {"descrição", le_produto_por_descricao(c(), QStringLiteral("produto b2")), b},
        {"nenhum", le_produto_por_codigo_ou_fabricante(c(), QStringLiteral("X")), 0},
    };
    for (const auto& k : casos) EXPECT_EQ(cod(k.lido), k.esperado) << k.como;
    // Every member as the register reads it.
    const Produto lido = *le_produto_por_codigo(c(), QStringLiteral("A1"));
    // The same row read by key, to show that the read by code fills the members alike; the literal
    // figures that follow rule out both reads being empty.
    const Produto dono = *le_produto(c(), a);
    EXPECT_EQ(lido.codigofabricante, dono.codigofabricante);
    EXPECT_DOUBLE_EQ(lido.preco2, 7.5);
    EXPECT_DOUBLE_EQ(lido.aliquotaicms, 18);
    EXPECT_EQ(lido.unidade, QStringLiteral("UN"));
    // A stock posting's read finds the same product and reads its figures
    // as the register does.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET SALDO = 4, CUSTOMEDIO = '2,5', CUSTO = NULL, PESO_L = 0.75, "
                               "composto = -1 WHERE CODIGO = 'A1'"));
    // The row now holds an average cost typed as text with a decimal comma, a Null cost and a
    // composite flag of -1. The posting's read and the register's read must turn these into the
    // same figures.
    const std::optional<EstoqueProduto> estoque = le_estoque_produto(c(), QStringLiteral("a1"));
    const Produto registro = *le_produto_por_codigo(c(), QStringLiteral("a1"));
    ASSERT_TRUE(estoque);
    EXPECT_EQ(estoque->codigo, registro.codigo);
    for (const auto& [e, r] : {std::pair{estoque->saldo, registro.saldo}, {estoque->customedio, registro.customedio},
                               {estoque->custo, registro.custo}, {estoque->peso_l, registro.peso_l},
                               {estoque->peso_b, registro.peso_b}})
        EXPECT_DOUBLE_EQ(e, r);
    // The pairs above would also agree if both reads gave 0 for the text, so the value itself is
    // pinned here.
    EXPECT_DOUBLE_EQ(estoque->customedio, 2.5);
    EXPECT_TRUE(estoque->composto);
    // A posting finds its product by code alone: FAB is a maker's code and yields nothing.
    EXPECT_FALSE(le_estoque_produto(c(), QStringLiteral("FAB")));
    // The cost alone: Null as 0, a typed text as its number, none as none.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET CUSTO = '3,25' WHERE CODIGO = 'B2'"));
    // A product with a Null cost gives an optional holding 0, whereas an unknown code gives an
    // empty optional. Callers can therefore tell a product without cost from a missing product.
    EXPECT_EQ(le_custo_produto(c(), QStringLiteral("a1")), std::optional<double>(0.0));
    // First the cost must equal what the register reads, then the next line fixes that number at
    // 3.25, so both reads have to understand the decimal comma.
    EXPECT_EQ(le_custo_produto(c(), QStringLiteral("b2")), std::optional<double>(le_produto(c(), b)->custo));
    EXPECT_EQ(le_custo_produto(c(), QStringLiteral("b2")), std::optional<double>(3.25));
    EXPECT_FALSE(le_custo_produto(c(), QStringLiteral("FAB")));
}

// Covers what the save alters on the way in: the code loses its outer blanks and the description
// keeps them.
TEST_F(ProdutosTest, NovoProdutoGravaComoDigitadoSemMovimentoERecusaCodigoRepetido) {
    const qint64 cod = novo(QStringLiteral("  A10 "), [](Produto& p) {
        p.descricao = QStringLiteral(" Parafuso ");
        p.saldo = 10;
        p.disponivel = 10;
        p.custo = 1234.5;
        p.composto = true;
        p.dataultimavenda = QDate(2010, 3, 15);
    });
    const Produto l = *le_produto(c(), cod);
    EXPECT_EQ(l.codigo, QStringLiteral("A10"));
    EXPECT_EQ(l.descricao, QStringLiteral(" Parafuso "));
    EXPECT_DOUBLE_EQ(l.saldo, 10);
    EXPECT_DOUBLE_EQ(l.custo, 1234.5);
    EXPECT_TRUE(l.composto);
    EXPECT_EQ(l.dataultimavenda, QDate(2010, 3, 15));
    // A date that was never set comes back as no date, not as some default day.
    EXPECT_FALSE(l.dataultimacompra);
    // A true flag is stored as -1, not 1; SQL that tests this column for 1 would miss the
    // composites saved here.
    EXPECT_EQ(coluna(QStringLiteral("A10"), QStringLiteral("composto")).toInt(), -1);
    EXPECT_EQ(coluna(QStringLiteral("A10"), QStringLiteral("Usuario")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(movimentos(), 0) << "an opening balance is no adjustment";

    // Saved as a new product with the code in small letters, the copy collides with A10: codes are
    // unique without regard to case. The row count that follows shows that the refused save left
    // nothing behind.
    Produto outro = l;
    outro.codigo = QStringLiteral("a10");
    EXPECT_EQ(grava_produto(c(), std::nullopt, outro, {}, carimbo).situacao, SituacaoProduto::CodigoDuplicado);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM PRODUTOS")).toInt(), 1);

    Produto vazio;
    // Blanks alone are no code. Unlike a duplicate, which comes back as a situacao, this is thrown
    // as std::invalid_argument, so a caller has to check for an empty code before saving or catch
    // it.
    vazio.codigo = QStringLiteral("   ");
    vazio.descricao = QStringLiteral("x");
    EXPECT_THROW(grava_produto(c(), std::nullopt, vazio, {}, carimbo), std::invalid_argument);
}

// The last argument of grava_produto asks for the family pair to be added along with the product,
// and familia_incluida tells whether this save was the one that added it.
TEST_F(ProdutosTest, NovoProdutoAcrescentaAFamiliaQuandoPedido) {
    EXPECT_FALSE(familia_existe(c(), {QStringLiteral("FERRAGENS"), QStringLiteral("PARAFUSOS")}));
    Produto p;
    p.codigo = QStringLiteral("F1");
    p.descricao = QStringLiteral("x");
    p.familia = QStringLiteral("FERRAGENS");
    p.subfamilia = QStringLiteral("PARAFUSOS");
    EXPECT_TRUE(grava_produto(c(), std::nullopt, p, {}, carimbo, true).familia_incluida);
    // Looked up in small letters although stored in capitals: family names also match without
    // regard to case.
    EXPECT_TRUE(familia_existe(c(), {QStringLiteral("ferragens"), QStringLiteral("parafusos")}));
    p.codigo = QStringLiteral("F2");
    EXPECT_FALSE(grava_produto(c(), std::nullopt, p, {}, carimbo, true).familia_incluida) << "already there";
    // The empty pair does not count as an existing family, so a caller gets false for a product
    // that has none.
    EXPECT_FALSE(familia_existe(c(), {QString(), QString()}));
}

// C is a component of K1 (3 units) and K2 (2 units). Saving it with new balance, cost and price
// must write one movement and shift both composites by quantity times difference, while KK, one
// level further up, stays put.
TEST_F(ProdutosTest, AcertoDeSaldoGravaMovimentoERolaCustoNosCompostos) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AcertoDeSaldoGravaMovimentoERolaCustoNosCompostos");
    const qint64 comp = novo(QStringLiteral("C"), [](Produto& p) {
        p.saldo = 10;
        p.disponivel = 10;
        p.custo = 5;
        p.preco1 = 8;
    });
    novo(QStringLiteral("K1"), [](Produto& p) {
        p.composto = true;
        p.custo = 100;
        p.preco1 = 150;
        p.preco2 = 170;
    });
    const qint64 k2 = novo(QStringLiteral("K2"), [](Produto& p) { p.composto = true; });
    // Written by SQL because the register's member reads a Null cost as 0 and so cannot express
    // it.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET CUSTO = NULL WHERE COD_PROD = ?"), {k2});
    novo(QStringLiteral("KK"), [](Produto& p) { p.custo = 1000; });   // uses K1: no cascade
    inclui_item_lista(c(), {QStringLiteral("K1"), {}, QStringLiteral("C"), {}, 3});
    inclui_item_lista(c(), {QStringLiteral("K2"), {}, QStringLiteral("C"), {}, 2});
    inclui_item_lista(c(), {QStringLiteral("KK"), {}, QStringLiteral("K1"), {}, 1});
    // This row names the code C but is of the service type. If the roll-up took it for a
    // component, the cost of KK would rise by 7 x 2, from 1000 to 1014.
    ItemLista servico{QStringLiteral("KK"), {}, QStringLiteral("C"), {}, 7, QString::fromUtf8(kTipoServico)};
    inclui_item_lista(c(), servico);   // a service that happens to bear the code

    auto [p, mostrado] = carrega(comp);
    // The balance goes from 10 to 7, so the movement must carry -3 as its quantity and 7 as the
    // balance reached. DISPONIVEL is lowered by the same 3, as the window would show it.
    p.saldo = 7;
    p.disponivel = 7;
    p.custo = 7;     // +2
    p.preco1 = 9;    // +1
    const GravacaoProduto r = grava_produto(c(), comp, p, &mostrado, carimbo);
    ASSERT_EQ(r.situacao, SituacaoProduto::Gravado);
    // K1 and K2 count. K2 is included although its cost stays Null, since its price still moves;
    // KK is not.
    EXPECT_EQ(r.compostos, 2);

    db::Recordset m = c().open(QStringLiteral("SELECT * FROM MOVIMENTO"));
    ASSERT_EQ(m.RecordCount(), 1);
    EXPECT_EQ(m.text(QStringLiteral("status")), QStringLiteral("ACERTO"));
    EXPECT_EQ(m.text(QStringLiteral("COMPANHIA")), QStringLiteral("ACERTO"));
    EXPECT_EQ(m.text(QStringLiteral("origem")), QStringLiteral("ACERTO"));
    EXPECT_EQ(m.text(QStringLiteral("PRODUTO")), QStringLiteral("C"));
    EXPECT_EQ(m.text(QStringLiteral("UNIDADE")), QStringLiteral("UN"));
    // QTDE is the signed difference, 7 - 10, and QTDE_ACERTO the balance after the adjustment.
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("QTDE")), -3);
    EXPECT_DOUBLE_EQ(m.number(QStringLiteral("QTDE_ACERTO")), 7);
    EXPECT_EQ(m.value(QStringLiteral("data")).toDate(), QDate(2026, 3, 2));
    EXPECT_EQ(m.text(QStringLiteral("Usuario")), QStringLiteral("ANA"));

    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("C"), QStringLiteral("SALDO")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("C"), QStringLiteral("CUSTO")).toDouble(), 7);
    // K1 uses 3 of C. Its cost takes 3 x 2, from 100 to 106, and its first price 3 x 1, from 150
    // to 153. The second price of C did not change, so that of K1 stays at 170. The composite's
    // own margin is thus kept, not worked out again.
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("K1"), QStringLiteral("CUSTO")).toDouble(), 106);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("K1"), QStringLiteral("PRECO1")).toDouble(), 153);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("K1"), QStringLiteral("PRECO2")).toDouble(), 170);
    EXPECT_TRUE(coluna(QStringLiteral("K2"), QStringLiteral("CUSTO")).isNull()) << "a Null cost stays Null";
    // K2 started with a first price of 0 and uses 2 of C, so it gets 2 x 1. A Null cost does not
    // keep the prices of the same row from moving.
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("K2"), QStringLiteral("PRECO1")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("KK"), QStringLiteral("CUSTO")).toDouble(), 1000)
        << "neither the next level nor the service row moves";

    // Saved again as shown: no movement, no roll-up.
    auto [q, mostrado2] = carrega(comp);
    // Equal to the 7 just loaded, so the difference is zero; the count of movements stays at the
    // one from the first save.
    q.saldo = 7.00;
    EXPECT_EQ(grava_produto(c(), comp, q, &mostrado2, carimbo).compostos, 0);
    EXPECT_EQ(movimentos(), 1);
}

// The counters are saved as differences from the values shown, not as the values themselves.
// Writing the panel's 15 outright would wipe out the 4 units delivered elsewhere.
TEST_F(ProdutosTest, PostagemDeOutraEstacaoEntreCargaEGravacaoNaoSePerde) {
    const qint64 cod = novo(QStringLiteral("P"), [](Produto& p) {
        p.saldo = 10;
        p.pendente_venda = 2;
        p.disponivel = 8;
    });
    // Must come before the other workstation's update: the shown values have to stay at 10, 2 and
    // 8 while the stored ones move on.
    auto [p, mostrado] = carrega(cod);

    // Another workstation delivers 4 and confirms a sales line of 1 meanwhile.
    sqlite3* outra = nullptr;
    // A second connection to the same database file stands for the other workstation, which makes
    // its change visible to c() only through the file.
    ASSERT_EQ(sqlite3_open_v2(g().caminho_banco.toUtf8().constData(), &outra, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // SQL functions belong to a connection in SQLite, so this raw handle has none of the project's
    // until they are registered on it.
    db::registerTextFunctions(outra);
    ASSERT_EQ(sqlite3_exec(outra,
                           "UPDATE PRODUTOS SET SALDO = SALDO - 4, PENDENTE_VENDA = PENDENTE_VENDA + 1, "
                           "DISPONIVEL = DISPONIVEL - 5 WHERE CODIGO = 'P'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(outra);

    // The user raises the stock on hand by 5 and touches nothing else.
    p.saldo = 15;
    // DISPONIVEL is a counter of its own in the saved row, so the test raises it by the same 5 as
    // the balance.
    p.disponivel = 13;
    p.marca = QStringLiteral("ACME");
    ASSERT_EQ(grava_produto(c(), cod, p, &mostrado, carimbo).situacao, SituacaoProduto::Gravado);
    // The other workstation left 6, 3 and 3 in the row. The user's differences are +5, 0 and +5,
    // which gives 11, 3 and 8; the result still satisfies 11 + 0 - 3 = 8.
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("P"), QStringLiteral("SALDO")).toDouble(), 11);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("P"), QStringLiteral("PENDENTE_VENDA")).toDouble(), 3);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("P"), QStringLiteral("DISPONIVEL")).toDouble(), 8);
    EXPECT_EQ(coluna(QStringLiteral("P"), QStringLiteral("MARCA")).toString(), QStringLiteral("ACME"));
    // The movement records the 5 the user added, measured from the 10 shown, not the 1 by which
    // the stored balance differs from that 10.
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT QTDE FROM MOVIMENTO")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT QTDE_ACERTO FROM MOVIMENTO")).toDouble(), 11)
        << "the quantity on hand after the adjustment";
}

// The movement, the roll-up and the product's own row stand or fall together.
TEST_F(ProdutosTest, FalhaNaGravacaoDesfazMovimentoERolagem) {
    const qint64 comp = novo(QStringLiteral("C"), [](Produto& p) { p.saldo = 10; p.custo = 5; });
    novo(QStringLiteral("K"), [](Produto& p) { p.custo = 100; });
    inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("C"), {}, 3});
    // The row write is refused after the movement and the roll-up are done.
    {
        // The block ends the scope object as soon as the trigger exists, so the save under test
        // runs outside it.
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE OF MARCA ON PRODUTOS "
                                   "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    auto [p, mostrado] = carrega(comp);
    p.saldo = 4;
    p.custo = 6;
    // The trigger fires only for an update that sets MARCA. The roll-up into K does not set it and
    // gets through, so the failure comes at the row write of C; without this change the save would
    // not be refused.
    p.marca = QStringLiteral("NOVA");
    EXPECT_THROW(grava_produto(c(), comp, p, &mostrado, carimbo), db::Error);
    // The exception must also close the transaction, or the next save on this connection would run
    // inside the abandoned one.
    EXPECT_EQ(c().transactionDepth(), 0);
    EXPECT_EQ(movimentos(), 0);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("C"), QStringLiteral("SALDO")).toDouble(), 10);
    // Without the rollback K would stand at 103, that is 100 plus 3 x 1.
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("K"), QStringLiteral("CUSTO")).toDouble(), 100);
}

TEST_F(ProdutosTest, CodigoNaoMudaQuandoReferenciadoNemRepeteOutroProduto) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CodigoNaoMudaQuandoReferenciadoNemRepeteOutroProduto");
    const qint64 a = novo(QStringLiteral("A"));
    novo(QStringLiteral("B"));
    auto [p, mostrado] = carrega(a);
    p.codigo = QStringLiteral("b");
    EXPECT_EQ(grava_produto(c(), a, p, &mostrado, carimbo).situacao, SituacaoProduto::CodigoDuplicado);
    // The check for duplicates leaves out the product being saved, so changing only the letter
    // case of its own code is allowed.
    p.codigo = QStringLiteral("a");   // its own code in other letters
    EXPECT_EQ(grava_produto(c(), a, p, &mostrado, carimbo).situacao, SituacaoProduto::Gravado);

    // The list row says A while the product is now stored as a; the reference is still found.
    inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("A"), {}, 1});
    p.codigo = QStringLiteral("A2");
    const GravacaoProduto r = grava_produto(c(), a, p, &mostrado, carimbo);
    EXPECT_EQ(r.situacao, SituacaoProduto::CodigoReferenciado);
    // The reference is given as table and column, which lets the caller say where the product is
    // in use.
    EXPECT_EQ(r.referencia, QStringLiteral("LISTA.SIMPLES"));
    EXPECT_EQ(coluna(QStringLiteral("a"), QStringLiteral("COD_PROD")).toLongLong(), a);

    // Deleted by SQL because the list row would make exclui_produto refuse. The save that follows
    // answers NaoEncontrado although that row remains, so a vanished product is reported before
    // its references are considered.
    c().execute(QStringLiteral("DELETE FROM PRODUTOS WHERE COD_PROD = ?"), {a});
    EXPECT_EQ(grava_produto(c(), a, p, &mostrado, carimbo).situacao, SituacaoProduto::NaoEncontrado);
}

// A product is held by being a component, by being a composite with a list of its own, or by
// having a movement. Two of the cases write the code in small letters, so the search for
// references has to ignore case.
TEST_F(ProdutosTest, ExclusaoRecusaProdutoReferenciado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ExclusaoRecusaProdutoReferenciado");
    struct Caso {
        const char* sql;
        const char* referencia;
    };
    const Caso casos[] = {
        {"INSERT INTO LISTA (COMPOSTO, SIMPLES, QTDESIMPLES) VALUES ('K', 'x', 1)", "LISTA.SIMPLES"},
        {"INSERT INTO LISTA (COMPOSTO, SIMPLES, QTDESIMPLES) VALUES ('X', 'K', 1)", "LISTA.COMPOSTO"},
        {"INSERT INTO MOVIMENTO (status, PRODUTO, QTDE) VALUES ('INCLUSÃO', 'x', 1)", "MOVIMENTO.PRODUTO"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.referencia);
        // Each case starts from empty tables, so that the reference reported can come only from
        // the row the case inserts.
        c().execute(QStringLiteral("DELETE FROM LISTA"));
        c().execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        c().execute(QStringLiteral("DELETE FROM PRODUTOS"));
        const qint64 cod = novo(QStringLiteral("X"));
        // The SQL contains an accented letter and is read as UTF-8.
        c().execute(QString::fromUtf8(caso.sql));
        const ExclusaoProduto r = exclui_produto(c(), cod);
        EXPECT_EQ(r.situacao, SituacaoExclusaoProduto::Referenciado);
        EXPECT_EQ(r.referencia, QString::fromLatin1(caso.referencia));
        // The refusal must leave the row in place; for a row that is gone the scalar would give an
        // invalid value.
        EXPECT_TRUE(coluna(QStringLiteral("X"), QStringLiteral("COD_PROD")).isValid());
    }
    c().execute(QStringLiteral("DELETE FROM LISTA"));
    c().execute(QStringLiteral("DELETE FROM MOVIMENTO"));
    // The X of the last case is still stored because its delete was refused. With both referencing
    // tables emptied the same product can go, and a second delete finds nothing.
    const qint64 cod = *produto_com_codigo(c(), QStringLiteral("X"));
    EXPECT_EQ(exclui_produto(c(), cod).situacao, SituacaoExclusaoProduto::Excluido);
    EXPECT_EQ(exclui_produto(c(), cod).situacao, SituacaoExclusaoProduto::NaoEncontrado);
}

TEST(PrecoPorFator, CustoVezesUmMaisFatorArredondado) {
    struct Caso {
        double custo, fator;
        std::optional<double> preco;
    };
    const Caso casos[] = {
        {10, 30, 13.0},  {8, 45, 11.6},        {5, 100, 10.0},        {3, 33.33, 4.0},
        {0, 30, std::nullopt}, {10, 0, std::nullopt}, {10, -10, std::nullopt}, {2.5, 7, 2.68},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.custo << " x " << k.fator);
        const std::optional<double> p = preco_por_fator(k.custo, k.fator);
        // Stops the test when one side has a price and the other none, so that the comparison
        // below can dereference both.
        ASSERT_EQ(p.has_value(), k.preco.has_value());
        if (p) { EXPECT_DOUBLE_EQ(*p, *k.preco); }
    }
    // Balance plus pending purchases less pending sales: 10 + 5 - 2. The next line shows that a
    // negative result is kept and not raised to 0.
    EXPECT_DOUBLE_EQ(disponivel_de(10, 5, 2), 13);
    EXPECT_DOUBLE_EQ(disponivel_de(-3, 0, 0), -3);
}

// Every posting's counters on a product with pending orders (3) and
// purchases (5), once with DISPONIVEL agreeing with the other three (10 + 5
// - 3 = 12) and once with a DISPONIVEL of 9 that does not. A relative rule
// keeps the difference of 3; a recomputed one brings the row back to
// SALDO + PENDENTE_compra - PENDENTE_VENDA. On a row that agrees both rules
// give the same counters.
TEST_F(ProdutosTest, ContadoresDeEstoquePorPostagemEmAmbasAsRegrasDoDisponivel) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ContadoresDeEstoquePorPostagemEmAmbasAsRegrasDoDisponivel");
    struct Contadores {
        double saldo, pendente_venda, pendente_compra, disponivel;
    };
    struct Caso {
        const char* postagem;
        bool recalcula;   // false: DISPONIVEL relative
        // Gets both the code and the key because the postings differ in how they name the product;
        // a case ignores the one it does not need.
        std::function<void(db::Connection&, const QString&, qint64)> posta;
        Contadores depois;   // on the row that agrees
    };
    // Two examples on the row whose DISPONIVEL is 9. An entry of 2 is relative and leaves 11,
    // which is 3 below the 14 listed. The altered movement line of -2 recomputes 8 + 5 - 3 and
    // leaves 10, exactly as listed.
    const Caso casos[] = {
        {"entrada de movimento", false, [](db::Connection& c, const QString& k, qint64) { move_saldo(c, k, 2); },
         {12, 3, 5, 14}},
        {"venda no balcão", false, [](db::Connection& c, const QString& k, qint64) { move_saldo(c, k, -1.5); },
         {8.5, 3, 5, 10.5}},
        {"linha alterada do movimento", true,
         [](db::Connection& c, const QString& k, qint64) { move_saldo_recalcula(c, k, -2); }, {8, 3, 5, 10}},
        {"pedido de venda confirmado", false,
         [](db::Connection& c, const QString& k, qint64) { move_pendente_venda(c, k, 2); }, {10, 5, 5, 10}},
        {"linha de pedido salva", false,
         [](db::Connection& c, const QString&, qint64 cod) { move_pendente_venda(c, cod, 2); }, {10, 5, 5, 10}},
        {"pedido de venda cancelado", false,
         [](db::Connection& c, const QString& k, qint64) { move_pendente_venda(c, k, -1); }, {10, 2, 5, 13}},
        {"pedido de compra confirmado", false,
         [](db::Connection& c, const QString& k, qint64) { move_pendente_compra(c, k, 4); }, {10, 3, 9, 16}},
        {"recebimento de compra", false,
         [](db::Connection& c, const QString& k, qint64) {
             EntradaCompra e;
             e.qtde = 4;
             // More arrives than is taken off the pending purchases: the balance rises by 4 and
             // the pending quantity falls by 3, so DISPONIVEL gains just the 1 that had not been
             // counted yet, from 12 to 13.
             e.baixa = 3;
             move_entrada_compra(c, k, e);
         },
         {14, 3, 2, 13}},
        {"entrega de pedido", true,
         [](db::Connection& c, const QString& k, qint64) {
             // Delivering 2 lowers the balance and the pending sales alike, 10 to 8 and 3 to 1.
             // The recomputed DISPONIVEL, 8 + 5 - 1, is therefore the same 12 as before: the goods
             // were already set aside by the order.
             entrega_venda(c, k, 2, 2, false, 3, 30, QDate(2026, 3, 2));
         },
         {8, 1, 5, 12}},
    };
    for (const Caso& k : casos) {
        for (const double disponivel : {12.0, 9.0}) {
            SCOPED_TRACE(testing::Message() << k.postagem << ", DISPONIVEL " << disponivel);
            // The product is made anew for each run, since E1 would otherwise be refused as a
            // duplicate and carry the previous posting's counters.
            c().execute(QStringLiteral("DELETE FROM PRODUTOS"));
            const qint64 cod = novo(QStringLiteral("E1"), [disponivel](Produto& p) {
                p.saldo = 10;
                p.pendente_venda = 3;
                p.pendente_compra = 5;
                p.disponivel = disponivel;
            });
            k.posta(c(), QStringLiteral("E1"), cod);
            const ContadoresCarregados d = *contadores_produto(c(), cod);
            EXPECT_DOUBLE_EQ(d.saldo, k.depois.saldo);
            EXPECT_DOUBLE_EQ(d.pendente_venda, k.depois.pendente_venda);
            EXPECT_DOUBLE_EQ(d.pendente_compra, k.depois.pendente_compra);
            // What a disagreeing row is expected to keep: 9 - 12 = -3 under a relative posting, 0
            // under one that recomputes.
            const double diferenca = k.recalcula ? 0 : disponivel - 12;
            EXPECT_DOUBLE_EQ(d.disponivel, k.depois.disponivel + diferenca);
            // On the row that agreed before the posting, the counters must still agree with
            // disponivel_de afterwards, whichever rule was used.
            if (disponivel == 12) {
                EXPECT_DOUBLE_EQ(d.disponivel, disponivel_de(d.saldo, d.pendente_compra, d.pendente_venda));
            }
        }
    }
}

TEST_F(ProdutosTest, ComponentesDoCompostoRecalculamODisponivel) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ComponentesDoCompostoRecalculamODisponivel");
    novo(QStringLiteral("C1"), [](Produto& p) {
        p.saldo = 10;
        p.pendente_venda = 3;
        p.pendente_compra = 5;
        // The relative rule would give 9 - 3 = 6 below, so the expected 9 tells the two rules
        // apart.
        p.disponivel = 9;   // disagrees: the components' rule brings it back
    });
    novo(QStringLiteral("KIT"));
    // S1 is a service without a row in PRODUTOS; the posting must get past it and move C1 alone.
    c().execute(QStringLiteral("INSERT INTO LISTA (COMPOSTO, SIMPLES, QTDESIMPLES, Tipo) VALUES "
                               "('KIT', 'C1', 2, 'PRODUTO'), ('KIT', 'S1', 7, 'SERVICO')"));
    // The quantity is in composites and signed: -1.5 kits at 2 of C1 each take 3 from its balance,
    // 10 to 7.
    move_componentes(c(), QStringLiteral("KIT"), -1.5);
    const ContadoresCarregados d = *contadores_produto(c(), *produto_com_codigo(c(), QStringLiteral("C1")));
    EXPECT_DOUBLE_EQ(d.saldo, 7);
    EXPECT_DOUBLE_EQ(d.disponivel, 9);   // 7 + 5 - 3
}

TEST_F(ProdutosTest, FiltroDeSaldoEValoresComApostrofo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FiltroDeSaldoEValoresComApostrofo");
    novo(QStringLiteral("P1"), [](Produto& p) { p.saldo = 5; p.qtdeminima = 10; p.familia = QStringLiteral("F"); });
    novo(QStringLiteral("P2"), [](Produto& p) { p.saldo = 0; p.familia = QStringLiteral("F"); });
    novo(QStringLiteral("P3"), [](Produto& p) { p.saldo = -1; p.descricao = QStringLiteral("Chave 1/2'"); });
    const qint64 p4 = novo(QStringLiteral("P4"));
    // A Null balance is a state of its own here: P4 must turn up in none of the balance filters,
    // not even the one for zero, and only in the unfiltered list.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET SALDO = NULL WHERE COD_PROD = ?"), {p4});

    // Runs the query with its parameters and joins the codes in the order the rows arrive, so the
    // expected texts check the order as well as the selection.
    auto codigos = [this](const FiltroProdutos& f) {
        const ConsultaProdutos q = consulta_filtro_produtos(f);
        QStringList r;
        db::Recordset rs = c().open(q.sql, q.params);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("CODIGO"));
        return r.join(QLatin1Char(','));
    };
    struct Caso {
        const char* saldo;
        const char* codigos;
    };
    // The minimum is a strict limit: P1 has 5 against 10 and P3 has -1 with no minimum given, so
    // both are below it, while P2 with 0 is not.
    const Caso casos[] = {{"Positivo", "P1"}, {"Negativo", "P3"}, {"Negativo/Zero", "P2,P3"},
                          {"Zero", "P2"},     {"Abaixo do Minimo", "P1,P3"}};
    for (const Caso& k : casos) {
        FiltroProdutos f;
        f.saldo = QString::fromLatin1(k.saldo);
        EXPECT_EQ(codigos(f), QString::fromLatin1(k.codigos)) << k.saldo;
    }
    FiltroProdutos f;
    // The apostrophe and the slash must reach the database as part of the value; an apostrophe
    // pasted into the SQL text would end the string there.
    f.descricao = QStringLiteral("Chave 1/2'");
    EXPECT_EQ(codigos(f), QStringLiteral("P3"));
    EXPECT_TRUE(consulta_filtro_produtos(f).filtro_ativo);
    f = {};
    f.familia = QStringLiteral("F");
    f.saldo = QStringLiteral("Abaixo do Minimo");
    // Conditions are joined by "and": P3 is also below its minimum but has no family F, and P2 has
    // the family but is not below.
    EXPECT_EQ(codigos(f), QStringLiteral("P1"));
    // Without conditions the list also holds P4 with its Null balance, and filtro_ativo must be
    // false, so a caller can tell a full list from a filtered one.
    EXPECT_EQ(codigos({}), QStringLiteral("P1,P2,P3,P4"));
    EXPECT_FALSE(consulta_filtro_produtos({}).filtro_ativo);
}

} // namespace

namespace {

// Two workstations alter the same product: this connection is the window
// that took it up, `outra` the workstation that saved meanwhile. Only what
// the window changed is written; a field both changed refuses the save,
// naming it, until it is saved again; the stock counters add up.
TEST_F(ProdutosTest, DuasEstacoesAlterandoOMesmoProduto) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DuasEstacoesAlterandoOMesmoProduto");
    struct Caso {
        const char* nome;
        const char* outra_sql;   // what the other workstation stores meanwhile (none when null)
        std::function<void(Produto&)> janela;   // what the window changes
        QStringList conflitos;                  // the columns refused
        // The stored values expected after the first save, refused or not; what a repeated save
        // leaves is checked at the end of the loop.
        double preco1, saldo;
        const char* marca;
    };
    // A refusal is for the whole save: in the second case only PRECO1 conflicts, yet MARCA stays
    // M0. Equal values on both sides are no conflict. In the last case the balance goes 10 - 4 = 6
    // and then takes the window's +5, giving 11, since counters are added and not compared.
    const Caso casos[] = {
        {"campo que a janela não mudou fica", "UPDATE PRODUTOS SET PRECO1 = 31.5",
         [](Produto& p) { p.marca = QStringLiteral("NOVA"); }, {}, 31.5, 10, "NOVA"},
        {"campo que as duas mudaram é recusado", "UPDATE PRODUTOS SET PRECO1 = 31.5",
         [](Produto& p) { p.preco1 = 33; p.marca = QStringLiteral("NOVA"); }, {QStringLiteral("PRECO1")}, 31.5, 10,
         "M0"},
        {"mudança só da janela é gravada", nullptr, [](Produto& p) { p.preco1 = 33; }, {}, 33, 10, "M0"},
        {"mesmo valor nas duas não é conflito", "UPDATE PRODUTOS SET PRECO1 = 33",
         [](Produto& p) { p.preco1 = 33; }, {}, 33, 10, "M0"},
        {"venda na outra estação ainda conta", "UPDATE PRODUTOS SET SALDO = SALDO - 4, DISPONIVEL = DISPONIVEL - 4",
         [](Produto& p) { p.saldo = 15; p.disponivel = 15; }, {}, 30, 11, "M0"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        c().execute(QStringLiteral("DELETE FROM PRODUTOS"));
        const qint64 cod = novo(QStringLiteral("PAP01"), [](Produto& p) {
            p.preco1 = 30;
            p.marca = QStringLiteral("M0");
            p.saldo = 10;
            p.disponivel = 10;
        });
        auto [p, lido] = carrega(cod);
        // The second connection lives in this block and is closed before the window saves. Its
        // update needs no WHERE because the loop keeps a single product in the table.
        if (k.outra_sql) {
            db::Connection outra = db::Connection::open(dataPath(QStringLiteral("contas.db")), false);
            outra.execute(QString::fromUtf8(k.outra_sql));
        }
        k.janela(p);
        const GravacaoProduto r = grava_produto(c(), cod, p, &lido, carimbo);
        QStringList recusados;
        for (const db::CampoEmConflito& x : r.conflitos) recusados << x.coluna;
        EXPECT_EQ(recusados, k.conflitos);
        EXPECT_EQ(r.situacao,
                  k.conflitos.isEmpty() ? SituacaoProduto::Gravado : SituacaoProduto::AlteradoEmOutraEstacao);
        EXPECT_DOUBLE_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("PRECO1")).toDouble(), k.preco1);
        EXPECT_DOUBLE_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("SALDO")).toDouble(), k.saldo);
        EXPECT_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("MARCA")).toString(), QString::fromUtf8(k.marca));
        // Holds for a refused save as well: leaving with conflicts must still end the transaction.
        EXPECT_EQ(c().transactionDepth(), 0);
        if (k.conflitos.isEmpty()) continue;
        // The refusal names what is stored now; the same save again, after
        // looking, writes what the window holds.
        EXPECT_EQ(r.conflitos.front().gravado, QStringLiteral("31,5"));
        // MOVIMENTO is not emptied between cases. Zero holds because the case that adjusts the
        // balance comes last; a new one placed before the refused case would break this.
        EXPECT_EQ(movimentos(), 0);
        // The same lido goes in again. The refused save has brought its PRECO1 up to the stored
        // 31.5, so this time only the window differs from it and 33 is written, along with the
        // brand held back before.
        ASSERT_EQ(grava_produto(c(), cod, p, &lido, carimbo).situacao, SituacaoProduto::Gravado);
        EXPECT_DOUBLE_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("PRECO1")).toDouble(), 33);
        EXPECT_EQ(coluna(QStringLiteral("PAP01"), QStringLiteral("MARCA")).toString(), QStringLiteral("NOVA"));
    }
}

// After the conflict message the panel is compared with the stored value it
// was shown: the first price typed back to the value first read (19, when
// the other workstation stored 20) is written, and a composite using the
// product moves by what was stored less what is typed.
TEST_F(ProdutosTest, DepoisDaMensagemOPrecoDigitadoDeVoltaEGravado) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DepoisDaMensagemOPrecoDigitadoDeVoltaEGravado");
    const qint64 cod = novo(QStringLiteral("P1"), [](Produto& p) { p.preco1 = 19; });
    novo(QStringLiteral("K"), [](Produto& p) {
        p.composto = true;
        p.preco1 = 100;
    });
    inclui_item_lista(c(), {QStringLiteral("K"), {}, QStringLiteral("P1"), {}, 2});
    auto [p, lido] = carrega(cod);
    {
        // The other workstation goes through the owner's own save here, not plain SQL, because the
        // test needs its roll-up into K and its stamp in the row. The block closes the connection
        // before the window saves.
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        ProdutoLido dela = *le_produto_para_alterar(outra, cod);
        Produto q = dela.mostrado;
        q.preco1 = 20;
        ASSERT_EQ(grava_produto(outra, cod, q, &dela, {QStringLiteral("BIA"), QDate(2026, 3, 3), QTime(9, 5)}).situacao,
                  SituacaoProduto::Gravado);
    }
    // K uses 2 of P1, whose price rose from 19 to 20, so the other workstation's save has already
    // moved K from 100 to 102.
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("K"), QStringLiteral("PRECO1")).toDouble(), 102);

    // Three different values meet: 19 shown, 20 stored and 21 typed. That is a conflict, and the
    // refusal must name the stored value with the user and time of the save that wrote it.
    p.preco1 = 21;
    const GravacaoProduto r = grava_produto(c(), cod, p, &lido, carimbo);
    ASSERT_EQ(r.situacao, SituacaoProduto::AlteradoEmOutraEstacao);
    ASSERT_EQ(r.conflitos.size(), 1u);
    EXPECT_EQ(r.conflitos.front().gravado, QStringLiteral("20"));
    EXPECT_EQ(r.conflitos.front().usuario, QStringLiteral("BIA"));
    EXPECT_EQ(r.conflitos.front().quando, QStringLiteral("03/03/2026 09:05:00"));

    p.preco1 = 19;   // the value first read
    ASSERT_EQ(grava_produto(c(), cod, p, &lido, carimbo).situacao, SituacaoProduto::Gravado);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("P1"), QStringLiteral("PRECO1")).toDouble(), 19);
    // The difference is taken from the stored 20, so K moves by 2 x (19 - 20), from 102 back to
    // 100. Measured from the 19 first read there would be no change at all, and P1 and K would
    // stay at 20 and 102.
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("K"), QStringLiteral("PRECO1")).toDouble(), 100);
    EXPECT_EQ(coluna(QStringLiteral("P1"), QStringLiteral("Usuario")).toString(), QStringLiteral("ANA"));
}

// A save that moves only a stock counter still stamps the row.
TEST_F(ProdutosTest, SoOContadorMudaEOCarimboEGravado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SoOContadorMudaEOCarimboEGravado");
    const qint64 cod = novo(QStringLiteral("P2"), [](Produto& p) { p.saldo = 5; });
    // novo has already stamped the row with ANA; another name has to stand there first, or the
    // check at the end would pass without a new stamp.
    c().execute(QStringLiteral("UPDATE PRODUTOS SET Usuario = 'VELHO'"));
    auto [p, lido] = carrega(cod);
    // Counters are written as relative updates apart from the changed fields, so this save has no
    // ordinary field to write, and the stamp must not depend on there being one.
    p.saldo = 8;
    ASSERT_EQ(grava_produto(c(), cod, p, &lido, carimbo).situacao, SituacaoProduto::Gravado);
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("P2"), QStringLiteral("SALDO")).toDouble(), 8);
    EXPECT_EQ(coluna(QStringLiteral("P2"), QStringLiteral("Usuario")).toString(), QStringLiteral("ANA"));
}

} // namespace
