// The purchase invoice's payables: the rows of the dated slots with their
// suffixes, invoice number and total, the keys and the origin's fallback to
// the preferences, the stops before anything is written, and a failing slot
// leaving nothing.
#include <gtest/gtest.h>
#include <stdexcept>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "purchases/regras/contas_nota_compra.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::purchases;
using notas::SituacaoContasNota;

namespace {

// Seeds one valid set of companies, cash box, category and document, plus a single preferences row
// naming them. Each test starts with everything resolvable and breaks only what it wants to see
// fail.
class ContasNotaCompra : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // The old preferences are deleted first so that exactly one row remains. The updates in
        // ParadasAntesDeGravar have no WHERE and count on touching just this row.
        c().executeScript(QStringLiteral(
            "INSERT INTO companhia (Codigo, Razao) VALUES ('FORN', 'Fornecedor'), ('IMPORT', 'Importadora'),"
            " ('MATRIZ', 'Matriz');"
            "INSERT INTO caixa (Caixa) VALUES ('CX');"
            "INSERT INTO categoria (Categoria, SubCategoria) VALUES ('COMPRAS', 'NF');"
            "INSERT INTO documento (Documento) VALUES ('BOLETO');"
            "DELETE FROM preferencia;"
            "INSERT INTO preferencia (CAIXAP, CATEGORIAP, SUBCATEGORIAP, DOCUMENTOP, ORIGEMP)"
            " VALUES ('CX', 'COMPRAS', 'NF', 'BOLETO', 'MATRIZ');"));
    }
    db::Connection& c() { return g().conexao; }
    // Reads the key the database gave a seeded company, so the expectations do not depend on the
    // order or numbers of the inserts.
    qint64 comp(const char* codigo) {
        return c().scalar(QStringLiteral("SELECT Cod_Comp FROM companhia WHERE Codigo = ?"), {QString::fromLatin1(codigo)})
            .toLongLong();
    }
    // Six slots, with datas[i] paired to valores[i]. Only slots 0 and 2 hold a real date: the
    // others are a blank mask, an empty text or 31/02, which no calendar has. Slots 1 and 3 carry
    // amounts all the same, so a row written by amount alone would show up. 609.76 + 609.75 gives
    // the 1219.51 of the total.
    notas::ContasNota dados() const {
        notas::ContasNota d;
        // The blanks around the order number must be gone from the stored row, which is read back
        // as 77.
        d.pedido = QStringLiteral(" 77 ");
        d.nota = QStringLiteral("123");
        d.total_nota = 1219.51;
        d.datas = {"15/01/2027", "__/__/____", "15/03/2027", "31/02/2027", "", "__/__/____"};
        d.valores = {"609,76", "1,00", "609,75", "5,00", "0,00", "0,00"};
        d.usuario = QStringLiteral("SUPERVISOR");
        d.data_hoje = QDate(2026, 12, 17);
        d.hora = QTime(4, 30, 15);
        // The result is over 200 characters long, so the stored text shows the cut at 149.
        d.extenso = [](const QString& t) { return QStringLiteral("por extenso ") + t + QString(200, QLatin1Char('x')); };
        return d;
    }
};

TEST_F(ContasNotaCompra, UmaContaPorPrestacaoDatada) {
    const notas::PreparoContasNota p = prepara_contas_compra(c(), QStringLiteral("FORN"), QStringLiteral("IMPORT"));
    ASSERT_EQ(p.situacao, SituacaoContasNota::Pronto);
    EXPECT_EQ(p.chaves.cod_comp, comp("FORN"));
    EXPECT_EQ(p.chaves.cod_origem, comp("IMPORT"));
    EXPECT_EQ(grava_contas_compra(c(), p.chaves, dados()), 2);
    db::Recordset rs = c().open(QStringLiteral("SELECT * FROM pagar ORDER BY id_pagar"));
    // The suffix letter follows the slot's position, not the count of rows written: slot 0 gives A
    // and slot 2 gives C, with B skipped because slot 1 has no date.
    const struct {
        const char* ndoc;
        QDate venc;
        double valor;
    } esperado[] = {{"123- A", QDate(2027, 1, 15), 609.76}, {"123- C", QDate(2027, 3, 15), 609.75}};
    for (const auto& e : esperado) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.text("NDoc"), QString::fromLatin1(e.ndoc));
        EXPECT_EQ(texto::le_data(rs.text("Vencimento")), e.venc);
        EXPECT_DOUBLE_EQ(rs.number("Valor"), e.valor);
        EXPECT_EQ(rs.integer("Cod_Status"), 2);
        EXPECT_EQ(rs.text("Pedido"), QStringLiteral("77"));
        EXPECT_EQ(rs.text("NOTAFISCAL"), QStringLiteral("123"));
        EXPECT_DOUBLE_EQ(rs.number("TOTALNOTA"), 1219.51);
        EXPECT_EQ(rs.text("lote"), QStringLiteral("Sim"));
        EXPECT_EQ(rs.text("Extenso").size(), 149);
        EXPECT_EQ(rs.integer("Cod_Origem"), comp("IMPORT"));
        EXPECT_EQ(rs.text("Usuario"), QStringLiteral("SUPERVISOR"));
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
    // Adds the payables back up by the trimmed order number, which ties the two rows to the
    // invoice total.
    EXPECT_DOUBLE_EQ(soma_pagar_pedido(c(), QStringLiteral("77")), 1219.51);
}

TEST_F(ContasNotaCompra, ParadasAntesDeGravar) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ParadasAntesDeGravar");
    // Each case changes the preferences with one statement and then prepares the keys. SELECT 1
    // changes nothing, for the case where the supplier itself is unknown. With SUMIU both the
    // given origin and its fallback are missing, so no origin is left to take.
    const struct {
        const char* sql;
        const char *fornecedor, *origem;
        SituacaoContasNota situacao;
    } casos[] = {
        {"UPDATE preferencia SET DOCUMENTOP = '  '", "FORN", "", SituacaoContasNota::SemPadroes},
        {"UPDATE preferencia SET CAIXAP = 'OUTRO'", "FORN", "", SituacaoContasNota::CaixaNaoCadastrado},
        {"SELECT 1", "NINGUEM", "", SituacaoContasNota::CompanhiaNaoCadastrada},
        {"UPDATE preferencia SET ORIGEMP = NULL", "FORN", "", SituacaoContasNota::OrigemNaoCadastrada},
        {"UPDATE preferencia SET ORIGEMP = 'SUMIU'", "FORN", "NENHUMA", SituacaoContasNota::OrigemNaoCadastrada},
        {"UPDATE preferencia SET SUBCATEGORIAP = 'OUTRA'", "FORN", "", SituacaoContasNota::CategoriaNaoCadastrada},
        {"UPDATE preferencia SET DOCUMENTOP = 'PIX'", "FORN", "", SituacaoContasNota::DocumentoNaoCadastrado},
    };
    for (const auto& k : casos) {
        // Never committed: the next case and the loop below need the seeded preferences back, so
        // the update has to be undone when t goes out of scope.
        db::Transaction t(c());
        c().execute(QString::fromLatin1(k.sql));
        EXPECT_EQ(prepara_contas_compra(c(), QString::fromLatin1(k.fornecedor), QString::fromLatin1(k.origem)).situacao,
                  k.situacao)
            << k.sql;
    }
    // An empty or unknown origin takes the preferences' payable origin.
    for (const char* origem : {"", "NENHUMA"}) {
        const auto p = prepara_contas_compra(c(), QStringLiteral("FORN"), QString::fromLatin1(origem));
        EXPECT_EQ(p.situacao, SituacaoContasNota::Pronto);
        EXPECT_EQ(p.chaves.cod_origem, comp("MATRIZ")) << origem;
    }
}

TEST_F(ContasNotaCompra, ValorInvalidoNaoGravaNada) {
    const auto p = prepara_contas_compra(c(), QStringLiteral("FORN"), QString());
    notas::ContasNota d = dados();
    // Slot 0 is still good and comes before the bad amount in slot 2, so the empty table below
    // shows that a late failure takes the earlier slot with it.
    d.valores[2] = QStringLiteral("abc");
    EXPECT_THROW(grava_contas_compra(c(), p.chaves, d), std::invalid_argument);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM pagar")).toInt(), 0);
    // The exception must not leave the connection inside an open transaction, or later writes
    // would join it.
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
