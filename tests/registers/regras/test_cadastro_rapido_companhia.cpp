// The company picker's quick register: a new company, the completion of an
// existing one that keeps the columns the picker does not show, and the
// code taken or gone meanwhile at another workstation.
#include <gtest/gtest.h>
#include <QDate>
#include <QTime>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "registers/regras/cadastro_rapido_companhia.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

class CadastroRapidoTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    // Reads one column of the company straight from the table, without going through the code
    // under test. The column name is put into the SQL text because a name cannot be bound; the
    // code is bound. The tests ask for "n1" and get the row stored as "N1", so they rely on Codigo
    // being compared without regard to case.
    QVariant coluna(const QString& codigo, const QString& nome) {
        return c().scalar(QStringLiteral("SELECT %1 FROM companhia WHERE Codigo = ?").arg(nome), {codigo});
    }
    // The smallest company the tests save: kind "2", both client and supplier. Fields not set here
    // keep their defaults, which matters when an alteration writes them over stored values.
    CompanhiaRapida dados(const QString& codigo, const QString& razao) {
        CompanhiaRapida d;
        d.codigo = codigo;
        d.razao = razao;
        d.pessoa = QStringLiteral("2");
        d.cliente = d.fornecedor = true;
        return d;
    }
    // A fixed user, date and time, so that the stored user can be compared with "ANA" afterwards.
    CarimboCompanhia carimbo{QStringLiteral("ANA"), QDate(2026, 3, 2), QTime(10, 20, 30)};

    // What a picker on `con` read of company `codigo`: its list's row, and
    // the company as the fields show it.
    static CompanhiaLida lista_do_seletor(const db::Connection& con, const QString& codigo) {
        db::Recordset rs =
            con.open(QStringLiteral("SELECT companhia.* FROM companhia ORDER BY companhia.Razao"));
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(rs.Find(QStringLiteral("Codigo"), codigo, db::Recordset::Equal, true));
        // Both parts come from the row where Find left the recordset: the row as read, identified
        // by Cod_Comp, and the fields as shown. Moving the recordset between the two would pair
        // one company's row with another's fields.
        return {db::linha_lida(rs, QStringLiteral("companhia"), QStringLiteral("Cod_Comp")),
                companhia_do_registro(rs)};
    }
};

TEST_F(CadastroRapidoTest, NovaEAlteracaoGuardamOQueOSeletorNaoMostra) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NovaEAlteracaoGuardamOQueOSeletorNaoMostra");
    // The spaces around the code and the name are deliberate: the row is looked for as "N1" and
    // its name must read "Nova Ltda", so both are stored trimmed.
    CompanhiaRapida d = dados(QStringLiteral("  N1 "), QStringLiteral(" Nova Ltda "));
    d.cnpj = QStringLiteral("11.222.333/0001-81");
    d.ie = QStringLiteral("IE1");
    d.entrega.cidade = QStringLiteral("Campinas");
    d.data_cadastro = QDate(2026, 2, 1);
    d.vendedor = QStringLiteral("ignorado");    // not a field of the picker
    // The third argument says what the picker decided: false adds a company, true alters an
    // existing one.
    const GravacaoCompanhia r = grava_companhia_rapida(c(), d, false, carimbo);
    ASSERT_EQ(r.situacao, SituacaoGravacao::Gravada);
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("Razao")).toString(), QStringLiteral("Nova Ltda"));
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("CidadeENTREGA")).toString(), QStringLiteral("Campinas"));
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("DATACADASTRO")).toDate(), QDate(2026, 2, 1));
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("VENDEDOR_comp")).toString(), QString());
    EXPECT_EQ(coluna(QStringLiteral("N1"), QStringLiteral("Usuario_COMP")).toString(), QStringLiteral("ANA"));

    // The register's own columns, set elsewhere, survive an alteration that
    // turns the company into a person.
    c().execute(QStringLiteral("UPDATE companhia SET VENDEDOR_comp = 'JOSE', Limite = 900, OBS_comp = 'nota', "
                               "NUMERO_PRINCIPAL = '12', IBGE = '3550308' WHERE Cod_Comp = ?"),
                {r.cod_comp});
    // The alteration names the company as "n1", in lower case, and must reach the row "N1". The
    // equal Cod_Comp below and the count of one row at the end prove that no second company was
    // added.
    CompanhiaRapida a = dados(QStringLiteral("n1"), QStringLiteral("Pessoa"));
    a.pessoa = QStringLiteral("1");
    a.cpf = QStringLiteral("529.982.247-25");
    a.rg = QStringLiteral("RG9");
    a.origem = true;
    a.principal.endereco = QStringLiteral("Rua A");
    // No earlier reading is passed here, so this alteration has nothing to compare with what
    // another workstation may have stored.
    const GravacaoCompanhia r2 = grava_companhia_rapida(c(), a, true, carimbo);
    ASSERT_EQ(r2.situacao, SituacaoGravacao::Gravada);
    EXPECT_EQ(r2.cod_comp, r.cod_comp);
    const QString cod = QStringLiteral("n1");
    EXPECT_EQ(coluna(cod, QStringLiteral("pessoa")).toString(), QStringLiteral("1"));
    EXPECT_EQ(coluna(cod, QStringLiteral("CPF")).toString(), QStringLiteral("529.982.247-25"));
    // The altered data has no CNPJ or IE, yet the stored ones stay: saving a person does not clear
    // the company's documents.
    EXPECT_EQ(coluna(cod, QStringLiteral("CNPJ")).toString(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(coluna(cod, QStringLiteral("IE")).toString(), QStringLiteral("IE1"));
    EXPECT_EQ(coluna(cod, QStringLiteral("VENDEDOR_comp")).toString(), QStringLiteral("JOSE"));
    EXPECT_DOUBLE_EQ(coluna(cod, QStringLiteral("Limite")).toDouble(), 900);
    EXPECT_EQ(coluna(cod, QStringLiteral("OBS_comp")).toString(), QStringLiteral("nota"));
    EXPECT_EQ(coluna(cod, QStringLiteral("NUMERO_PRINCIPAL")).toString(), QStringLiteral("12"));
    EXPECT_EQ(coluna(cod, QStringLiteral("IBGE")).toString(), QStringLiteral("3550308"));
    EXPECT_EQ(coluna(cod, QStringLiteral("DATACADASTRO")).toDate(), QDate(2026, 2, 1));   // box left empty
    EXPECT_EQ(coluna(cod, QStringLiteral("Endereco")).toString(), QStringLiteral("Rua A"));
    // Unlike the documents above, the delivery address is written even when empty, so "Campinas"
    // from the first saving is gone.
    EXPECT_EQ(coluna(cod, QStringLiteral("CidadeENTREGA")).toString(), QString());
    EXPECT_EQ(db::sim(coluna(cod, QStringLiteral("Origem"))), true);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM companhia")).toInt(), 1);
}

TEST_F(CadastroRapidoTest, OutraEstacaoTomaOuApagaOCodigoEntreAPerguntaEAGravacao) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: OutraEstacaoTomaOuApagaOCodigoEntreAPerguntaEAGravacao");
    // A second connection to the same contas.db plays the other workstation, so its changes reach
    // the table without passing through the connection under test.
    db::Connection outra = db::Connection::openFile(dataPath(QStringLiteral("contas.db")));
    // The picker asked "inclusão", another workstation added the code.
    outra.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao) VALUES ('X1', 'Outra')"));
    // "x1" collides with the "X1" stored meanwhile, so the duplicate check ignores case. The
    // refusal leaves the other workstation's row untouched, as the next check shows.
    EXPECT_EQ(grava_companhia_rapida(c(), dados(QStringLiteral("x1"), QStringLiteral("Minha")), false, carimbo).situacao,
              SituacaoGravacao::CodigoDuplicado);
    EXPECT_EQ(coluna(QStringLiteral("X1"), QStringLiteral("Razao")).toString(), QStringLiteral("Outra"));
    // It asked "alterar", another workstation deleted the row.
    outra.execute(QStringLiteral("DELETE FROM companhia"));
    // An alteration whose row is gone is reported and does not turn into an insertion: the table
    // is still empty afterwards.
    EXPECT_EQ(grava_companhia_rapida(c(), dados(QStringLiteral("X1"), QStringLiteral("Minha")), true, carimbo).situacao,
              SituacaoGravacao::NaoEncontrada);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM companhia")).toInt(), 0);
    // A refused saving must also end its transaction, or the next work on this connection would
    // run inside it.
    EXPECT_FALSE(c().inTransaction());
    // The owner keeps every company named.
    EXPECT_THROW(grava_companhia_rapida(c(), dados(QStringLiteral("X2"), QStringLiteral("  ")), false, carimbo),
                 std::invalid_argument);
    // The same holds when the saving leaves by an exception.
    EXPECT_FALSE(c().inTransaction());
    outra.close();
}

// Two pickers on one company, each with what it read: the second one's
// "Região", changed by both, is refused naming what the first stored, and
// stored on the second "Confirmar"; the "RG" the first saved, which the
// second never touched, stays.
TEST_F(CadastroRapidoTest, DuasEstacoesPeloSeletorGravamSoOQueMudaram) {
    CompanhiaRapida d = dados(QStringLiteral("P1"), QStringLiteral("Pessoa Um"));
    d.pessoa = QStringLiteral("1");
    d.regiao = QStringLiteral("Centro");
    ASSERT_EQ(grava_companhia_rapida(c(), d, false, carimbo).situacao, SituacaoGravacao::Gravada);

    db::Connection outra = db::Connection::openFile(dataPath(QStringLiteral("contas.db")));
    // Both readings are taken before either one saves, each on its own connection. If the second
    // were taken after the first saving, it would already hold "Litoral" and there would be no
    // conflict to find.
    CompanhiaLida estacao1 = lista_do_seletor(outra, QStringLiteral("P1"));
    CompanhiaLida estacao2 = lista_do_seletor(c(), QStringLiteral("P1"));

    // Each station starts from the fields it was shown and changes some of them, so what differs
    // from its reading is what the user changed.
    CompanhiaRapida d1 = estacao1.mostrada;
    d1.regiao = QStringLiteral("Litoral");
    d1.rg = QStringLiteral("RG-1");
    const CarimboCompanhia bia{QStringLiteral("BIA"), QDate(2026, 3, 3), QTime(9, 5)};
    ASSERT_EQ(grava_companhia_rapida(outra, d1, true, bia, &estacao1).situacao, SituacaoGravacao::Gravada);

    CompanhiaRapida d2 = estacao2.mostrada;
    d2.regiao = QStringLiteral("Serra");
    d2.razao = QStringLiteral("Pessoa Dois");
    // The saving compares three things: what this station read, what it wants and what is stored
    // now. "Regiao" was read as "Centro", is wanted as "Serra" and is now "Litoral", so it is a
    // conflict. "Razao" was changed only here and "RG" only by the other station, so neither is
    // listed.
    const GravacaoCompanhia r = grava_companhia_rapida(c(), d2, true, carimbo, &estacao2);
    ASSERT_EQ(r.situacao, SituacaoGravacao::AlteradaEmOutraEstacao);
    ASSERT_EQ(r.conflitos.size(), 1u);
    EXPECT_EQ(r.conflitos.front().coluna, QStringLiteral("Regiao"));
    EXPECT_EQ(r.conflitos.front().gravado, QStringLiteral("Litoral"));
    // The user comes from the stamp of the first station's saving, so the message can say who made
    // the change.
    EXPECT_EQ(r.conflitos.front().usuario, QStringLiteral("BIA"));
    // The refusal covers the whole saving: the new name had no conflict of its own, and still it
    // is not stored.
    EXPECT_EQ(coluna(QStringLiteral("P1"), QStringLiteral("Razao")).toString(), QStringLiteral("Pessoa Um"));
    EXPECT_FALSE(c().inTransaction());

    // The same data and the same estacao2 now go through. The reading is passed by address, and it
    // must be the object used in the refused call for this to count as the second "Confirmar"; a
    // fresh reading would test something else.
    ASSERT_EQ(grava_companhia_rapida(c(), d2, true, carimbo, &estacao2).situacao, SituacaoGravacao::Gravada);
    EXPECT_EQ(coluna(QStringLiteral("P1"), QStringLiteral("Regiao")).toString(), QStringLiteral("Serra"));
    EXPECT_EQ(coluna(QStringLiteral("P1"), QStringLiteral("Razao")).toString(), QStringLiteral("Pessoa Dois"));
    // The second station's "RG" is still as it was read, so it is not written, and the first
    // station's value survives.
    EXPECT_EQ(coluna(QStringLiteral("P1"), QStringLiteral("RG")).toString(), QStringLiteral("RG-1"));
    // The stamp follows the last saving that was stored, so "ANA" replaces "BIA".
    EXPECT_EQ(coluna(QStringLiteral("P1"), QStringLiteral("Usuario_COMP")).toString(), QStringLiteral("ANA"));
    outra.close();
}

} // namespace
