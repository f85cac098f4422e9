// The stock ledger's one writer of `MOVIMENTO` lines.
#include <gtest/gtest.h>
#include <stdexcept>
#include "core/estado.h"
#include "platform/db/linha_lida.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::stock_ledger;

namespace {

// Writes `MOVIMENTO` rows through the ledger's writers and reads them back column by column, by
// the id each insert returns. The tests check what a writer fills, what it leaves Null, and what
// it returns or throws when a column or a row does not exist. One `MovimentoDocumento` is reused
// from call to call, so what an earlier step set is still in it when a later one writes. The row
// counts take the table as empty when a test starts.
class LinhasMovimentoTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
};

// The one writer serves the three shapes of line: each fills its own
// columns and leaves the rest Null (or at the table's default).
TEST_F(LinhasMovimentoTest, EscritorUnicoPorFormaDeLinha) {
    MovimentoEstoque e;
    e.status = QString::fromLatin1(kMovimentoAcerto);
    e.produto = QStringLiteral("P");
    e.qtde = -2;
    e.qtde_acerto = 8;
    e.data = e.data_usu = QDate(2026, 3, 1);
    e.hora_usu = QTime(9, 15);
    const qint64 acerto = inclui_movimento(c(), e);

    e.status = QStringLiteral("INCLUSÃO PEDIDO");
    e.qtde = 2;
    // `e` still holds the first line's values; without this reset the purchase would carry 8 into
    // `QTDE_ACERTO`, which the table below expects Null.
    e.qtde_acerto.reset();
    ValoresMovimento v;
    v.pedido = v.movimento = QStringLiteral("C1");
    v.nota = 5;
    v.preco = v.custo = 3;
    v.valor = v.custo_total = v.totalnota = 6;
    const qint64 compra = inclui_movimento(c(), e, v);

    MovimentoDocumento d;
    d.status = QStringLiteral("RETIRADA PEDIDO");
    d.movimento = d.pedido = QStringLiteral("V1");
    d.natureza = QStringLiteral("VENDA");
    d.valores[0] = 10;
    const qint64 documento = inclui_movimento_documento(c(), d);

    const auto le = [this](qint64 id, const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE ID_MOV = ?").arg(QString::fromLatin1(coluna)),
                          {id});
    };
    struct Caso { qint64 id; const char* coluna; QVariant esperado; };
    // An empty `{}` stands for Null. `comissao` tells the shapes apart: Null on the first two
    // lines, 0 on the document's.
    const Caso casos[] = {
        {acerto, "QTDE", -2.0},           {acerto, "QTDE_ACERTO", 8.0},       {acerto, "Hora_Usu", QStringLiteral("09:15:00")},
        {acerto, "movimento", {}},        {acerto, "NOTA", {}},               {acerto, "preco", {}},
        {acerto, "comissao", {}},         {acerto, "flag", 0},
        {compra, "PEDIDO", QStringLiteral("C1")}, {compra, "NOTA", 5.0},      {compra, "custo_total", 6.0},
        {compra, "QTDE_ACERTO", {}},      {compra, "NATUREZA", {}},           {compra, "VENDEDOR_VENDA", {}},
        {compra, "comissao", {}},         {compra, "pesob", {}},
        {documento, "NATUREZA", QStringLiteral("VENDA")}, {documento, "VALORA", 10.0}, {documento, "comissao", 0.0},
        {documento, "VALORB", {}},        {documento, "RAZAO_MOV", {}},       {documento, "CONDICAO_PAGTO", {}},
        {documento, "QTDE_ACERTO", {}},   {documento, "FECHAMENTO", {}},      {documento, "custo", {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.coluna);
        const QVariant v = le(k.id, k.coluna);
        // Null is tested apart because as text it would equal an empty string. The rest compare as
        // text, so the number type the database returns does not matter: 8.0 and an integer 8 both
        // give "8".
        if (k.esperado.isNull()) EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        else EXPECT_EQ(v.toString(), k.esperado.toString());
    }

    // A known column next to an unknown one: the call must throw and write nothing, so the count
    // stays at the three lines above.
    EXPECT_THROW(inclui_movimento_documento(c(), d, {QStringLiteral("status"), QStringLiteral("NAOHA")}),
                 std::invalid_argument);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 3);
}

// Inside a posting a refused line leaves nothing of itself and the posting
// goes on: the lines before it stay, and the posting's rollback takes all.
TEST_F(LinhasMovimentoTest, LinhaRecusadaNaoDesfazOLancamento) {
    {
        // The block closes the scope before the loop: the trigger is created with the test's key,
        // and the writers below run without it.
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // The trigger fires on inserts only, so it does not stop the later update of a line. In
        // SQLite, ABORT undoes the failing statement and keeps the transaction open, which lets
        // the posting go on.
        c().execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON MOVIMENTO WHEN NEW.PRODUTO = 'X' "
                                   "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
    }
    const auto linhas = [this] { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(); };
    MovimentoDocumento d;
    d.status = QString::fromUtf8(kMovimentoInclusao);
    // The committing pass has to come first: it leaves A and B, so the second pass counts 2 + 2 =
    // 4 before its rollback brings the table back to 2.
    for (const bool desfaz : {false, true}) {
        db::Transaction t(c());
        d.produto = QStringLiteral("A");
        inclui_movimento_documento(c(), d);
        d.produto = QStringLiteral("X");
        EXPECT_THROW(inclui_movimento_confirmado(c(), d), db::Error);
        d.produto = QStringLiteral("B");
        const qint64 b = inclui_movimento_confirmado(c(), d);
        d.produto = QStringLiteral("X");
        // `d` now holds product X, but only `QTDE` is named, so line B keeps its product; the
        // final count of 0 for X depends on it.
        EXPECT_TRUE(altera_movimento_documento(c(), b, d, {QStringLiteral("QTDE")}));
        EXPECT_TRUE(c().inTransaction());
        EXPECT_EQ(linhas(), desfaz ? 4 : 2);
        if (desfaz) t.rollback();
        else t.commit();
    }
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE PRODUTO = 'X'")).toInt(), 0);
}

// A line written is rewritten, column by named column, and cancelled
// through the same writer.
TEST_F(LinhasMovimentoTest, AlteraECancelaUmaLinhaEscrita) {
    MovimentoDocumento d;
    d.status = QString::fromUtf8(kMovimentoInclusao);
    d.movimento = QStringLiteral("7");
    d.descricao = QStringLiteral("Prego");
    d.qtde = 2;
    d.preco = 3;
    const qint64 id = inclui_movimento_documento(c(), d);
    const auto le = [this, id](const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE ID_MOV = ?").arg(QString::fromLatin1(coluna)), {id});
    };

    d.descricao = QStringLiteral("Prego 18x27");
    d.qtde = 5;
    d.preco = 99;   // not named: stays
    d.razao_mov = QStringLiteral("Ferragens Ltda");
    EXPECT_TRUE(altera_movimento_documento(c(), id, d, {QStringLiteral("descricao"), QStringLiteral("QTDE"),
                                                         QStringLiteral("RAZAO_MOV")}));
    EXPECT_EQ(le("DESCRICAO").toString(), QStringLiteral("Prego 18x27"));
    EXPECT_DOUBLE_EQ(le("QTDE").toDouble(), 5);
    EXPECT_DOUBLE_EQ(le("preco").toDouble(), 3);
    EXPECT_EQ(le("RAZAO_MOV").toString(), QStringLiteral("Ferragens Ltda"));
    EXPECT_THROW(altera_movimento_documento(c(), id, d, {QStringLiteral("QTDE"), QStringLiteral("NAOHA")}),
                 std::invalid_argument);
    // An empty list of columns throws, as an unknown name does; an id with no row only returns
    // false.
    EXPECT_THROW(altera_movimento_documento(c(), id, d, {}), std::invalid_argument);
    EXPECT_DOUBLE_EQ(le("QTDE").toDouble(), 5);
    EXPECT_FALSE(altera_movimento_documento(c(), id + 1, d, {QStringLiteral("QTDE")}));

    // Cancelling changes the status and keeps the row, which is still read by its id afterwards.
    EXPECT_TRUE(cancela_linha_movimento(c(), id));
    EXPECT_EQ(le("status").toString(), QString::fromUtf8(kMovimentoCancelado));
    EXPECT_FALSE(cancela_linha_movimento(c(), id)) << "already cancelled";
    EXPECT_FALSE(cancela_linha_movimento(c(), id + 1));
}

// The movement window's writers name their own columns: a confirmed line
// leaves the order, commission and counter-sale columns empty; an
// alteration keeps the kind and the invoice, and the company's name unless
// one is given.
TEST_F(LinhasMovimentoTest, LinhasDigitadasEscrevemSoAsSuasColunas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: LinhasDigitadasEscrevemSoAsSuasColunas");
    MovimentoDocumento d;
    d.status = QString::fromUtf8(kMovimentoInclusao);
    d.movimento = QStringLiteral("7");
    // This and the other columns expected empty are filled, so a Null below means the writer left
    // them out, not that there was nothing to write.
    d.pedido = QStringLiteral("V9");
    d.fechamento = d.documento = QStringLiteral("X");
    d.cfop = QStringLiteral("5102");
    d.nota = 12;
    d.qtde = 2;
    d.razao_mov = QStringLiteral("Antiga");
    const qint64 id = inclui_movimento_confirmado(c(), d);
    const auto le = [this, id](const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE ID_MOV = ?").arg(QString::fromLatin1(coluna)), {id});
    };
    for (const char* vazia : {"PEDIDO", "comissao", "VALORCOMISSAO", "FECHAMENTO", "DOCUMENTO", "RAZAO_MOV", "VALORA"})
        EXPECT_TRUE(le(vazia).isNull()) << vazia;
    EXPECT_EQ(le("CFOP").toString(), QStringLiteral("5102"));
    EXPECT_DOUBLE_EQ(le("NOTA").toDouble(), 12);
    // The confirmed insert left the name Null. It is set here, before the row is read into `lida`,
    // so that the alteration has a name to keep.
    c().execute(QStringLiteral("UPDATE MOVIMENTO SET RAZAO_MOV = 'Antiga' WHERE ID_MOV = ?"), {id});

    // The alteration writes the typed columns the window changed, with the
    // stamp: the kind, the invoice and the company's name stay.
    std::optional<db::LinhaLida> lida = db::le_linha_lida(c(), QStringLiteral("MOVIMENTO"), QStringLiteral("ID_MOV"), id);
    ASSERT_TRUE(lida);
    // Must be copied before the edits below: the alteration receives both states, and `qtde` going
    // from 2 to 5 is the change it writes.
    const MovimentoDocumento mostrado = d;
    d.status = QStringLiteral("RETIRADA");
    d.cfop = QStringLiteral("6102");
    d.nota = 13;
    d.qtde = 5;
    d.usuario = QStringLiteral("ANA");
    const db::GravacaoLinha g = altera_movimento_digitado(c(), *lida, mostrado, d);
    EXPECT_TRUE(g.gravou());
    // Five fields of `d` differ, but only the quantity is reported. The status, `CFOP` and the
    // invoice (12, not 13) stay as they were, and the user is stored with the stamp without being
    // listed.
    EXPECT_EQ(g.gravadas, QStringList{QStringLiteral("QTDE")});
    EXPECT_DOUBLE_EQ(le("QTDE").toDouble(), 5);
    EXPECT_EQ(le("Usuario").toString(), QStringLiteral("ANA"));
    EXPECT_EQ(le("status").toString(), QString::fromUtf8(kMovimentoInclusao));
    EXPECT_EQ(le("CFOP").toString(), QStringLiteral("5102"));
    EXPECT_DOUBLE_EQ(le("NOTA").toDouble(), 12);
    EXPECT_EQ(le("RAZAO_MOV").toString(), QStringLiteral("Antiga"));
    d.razao_mov = QStringLiteral("Nova");
    EXPECT_TRUE(altera_movimento_documento(c(), id, d, {QStringLiteral("RAZAO_MOV")}));
    EXPECT_EQ(le("RAZAO_MOV").toString(), QStringLiteral("Nova"));
    // With the id moved to a row that does not exist, the result says not found.
    lida->id = id + 1;
    EXPECT_FALSE(altera_movimento_digitado(c(), *lida, mostrado, d).encontrada);
}

} // namespace
