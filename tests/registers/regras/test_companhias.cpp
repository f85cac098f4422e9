// The owner of `companhia`: save and read back, the code that no two
// companies share, the delete that refuses a referred company, the list's
// filter, sort and search queries, the bulk tax settings and the mailing
// list.
#include <gtest/gtest.h>
#include "platform/db/pesquisa.h"
#include <QDate>
#include <QTime>
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "registers/regras/companhias.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

// Saves companies through grava_companhia and checks them from two sides: read back with
// le_companhia, and column by column in the table. The list functions only build a
// ConsultaCompanhias, meaning SQL, parameters and a filter flag, which the tests run themselves or
// pass on to the bulk tax update and the mailing list. nova supplies a valid company that each
// test adjusts, and the saves take their user, date and time from the carimbo member. Saves that
// follow le_companhia_para_alterar also pass what was read, so that changes from another
// connection can be told apart.
class CompanhiasTest : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }

    // Saves a new company and returns its Cod_Comp. The defaults make it a client and a legal
    // entity, and ajuste runs after them, so a test can override any of them before the save.
    qint64 nova(const QString& codigo, const QString& razao, const std::function<void(Companhia&)>& ajuste = {}) {
        Companhia d;
        d.codigo = codigo;
        d.razao = razao;
        d.cliente = true;
        d.pessoa = QStringLiteral("2");
        d.substituicao = QStringLiteral("Não");
        if (ajuste) ajuste(d);
        const GravacaoCompanhia r = grava_companhia(c(), std::nullopt, d, carimbo);
        // EXPECT and not ASSERT, because ASSERT macros return without a value and so work only in
        // void functions. After a failure the test goes on with whatever code came back.
        EXPECT_EQ(r.situacao, SituacaoGravacao::Gravada);
        return r.cod_comp;
    }

    // Keeps the codes in the order the query returns them, so one comparison checks both the
    // filter and the sort.
    QStringList codigos(const ConsultaCompanhias& q) {
        QStringList r;
        db::Recordset rs = c().open(q.sql, q.params);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("Codigo"));
        return r;
    }

    // Reads the stored value itself, past the conversions of le_companhia, which lets a test see
    // how a flag is kept. The column name goes into the SQL text because only values can be bound.
    QVariant coluna(qint64 cod, const QString& nome) {
        return c().scalar(QStringLiteral("SELECT %1 FROM companhia WHERE Cod_Comp = ?").arg(nome), {cod});
    }

    // Shared by nova and the direct saves. Giving it a new value changes the stamp of the saves
    // that follow in that test.
    CarimboCompanhia carimbo{QStringLiteral("ANA"), QDate(2026, 3, 2), QTime(10, 20, 30)};
};

TEST_F(CompanhiasTest, GravaELeDeVoltaComAsRegrasDoRegistro) {
    const qint64 cod = nova(QStringLiteral("  C1 "), QStringLiteral(" Alfa Ltda "), [](Companhia& d) {
        d.cnpj = QStringLiteral("11.222.333/0001-81");
        d.ie = QStringLiteral("123");
        d.im = QStringLiteral("9");
        d.vendedor = QStringLiteral(" JOSE ");
        // 26 characters, cut to the first 20 when saved, which leaves "SEGMENTO-COM-MAIS-DE".
        d.segmento = QStringLiteral("SEGMENTO-COM-MAIS-DE-VINTE");
        d.limite = 1500.5;
        d.iva = 12.5;
        d.data_cadastro = QDate(2026, 1, 5);
        // One character over the 30 the main address keeps, so the cut is tested right at its
        // limit.
        d.principal.bairro = QString(31, QLatin1Char('B'));
        d.principal.estado = QStringLiteral("SPX");
        d.entrega.bairro = QString(40, QLatin1Char('E'));   // delivery block is not cut
        d.cobranca.email = QStringLiteral("cob@alfa.com.br");
    });
    std::optional<Companhia> l = le_companhia(c(), cod);
    // An ASSERT, since the lines below dereference l.
    ASSERT_TRUE(l);
    EXPECT_EQ(l->codigo, QStringLiteral("C1"));
    EXPECT_EQ(l->razao, QStringLiteral("Alfa Ltda"));
    EXPECT_EQ(l->vendedor, QStringLiteral("JOSE"));
    EXPECT_EQ(l->segmento, QStringLiteral("SEGMENTO-COM-MAIS-DE"));
    EXPECT_EQ(l->segmento.size(), 20);
    EXPECT_EQ(l->principal.bairro.size(), 30);
    EXPECT_EQ(l->principal.estado, QStringLiteral("SP"));
    EXPECT_EQ(l->entrega.bairro.size(), 40);
    EXPECT_EQ(l->cobranca.email, QStringLiteral("cob@alfa.com.br"));
    EXPECT_EQ(l->pessoa, QStringLiteral("2"));
    EXPECT_EQ(l->cnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_DOUBLE_EQ(l->limite, 1500.5);
    EXPECT_EQ(l->data_cadastro, QDate(2026, 1, 5));
    // A date that was never set comes back as an empty optional, not as some default date.
    EXPECT_FALSE(l->data_compra);
    // Flags are stored as -1 for true and 0 for false, so a query that tests for 1 would miss the
    // clients.
    EXPECT_EQ(coluna(cod, QStringLiteral("CLIENTE")).toInt(), -1);
    EXPECT_EQ(coluna(cod, QStringLiteral("Fornecedor")).toInt(), 0);
    EXPECT_EQ(coluna(cod, QStringLiteral("Usuario_COMP")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(coluna(cod, QStringLiteral("hora_usu_COMP")).toString(), QStringLiteral("10:20:30"));

    // Switched to a person: the entity's documents stay in the row; an
    // emptied date box leaves the stored date; the stamp is rewritten.
    l->pessoa = QStringLiteral("1");
    l->cpf = QStringLiteral("___.___.___-__");
    // The empty date is not written, so the stored one survives. It follows that a registration
    // date cannot be cleared by saving it empty.
    l->data_cadastro.reset();
    carimbo = {QStringLiteral("BIA"), QDate(2026, 3, 3), QTime(8, 0)};
    // Saves without a snapshot of what was read, so this call gives the register no earlier state
    // to compare with.
    EXPECT_EQ(grava_companhia(c(), cod, *l, carimbo).situacao, SituacaoGravacao::Gravada);
    // Read again from the table, because l still holds the values just sent and would prove
    // nothing.
    l = le_companhia(c(), cod);
    EXPECT_EQ(l->pessoa, QStringLiteral("1"));
    EXPECT_EQ(l->cpf, QStringLiteral("___.___.___-__"));
    EXPECT_EQ(l->cnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(l->ie, QStringLiteral("123"));
    EXPECT_EQ(l->data_cadastro, QDate(2026, 1, 5));
    EXPECT_EQ(coluna(cod, QStringLiteral("Usuario_COMP")).toString(), QStringLiteral("BIA"));

    Companhia vazio;
    // The company name is filled so that the blank code is what gets the save refused. Two blanks
    // trim to nothing and count as a missing code.
    vazio.razao = QStringLiteral("X");
    vazio.codigo = QStringLiteral("  ");
    EXPECT_THROW(grava_companhia(c(), std::nullopt, vazio, carimbo), std::invalid_argument);
    EXPECT_FALSE(le_companhia(c(), 9999));
}

TEST_F(CompanhiasTest, CodigoNaoSeRepeteNemPorCaixaDeLetra) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CodigoNaoSeRepeteNemPorCaixaDeLetra");
    const qint64 a = nova(QStringLiteral("abc"), QStringLiteral("A"));
    const qint64 b = nova(QStringLiteral("XYZ"), QStringLiteral("B"));
    // A full copy of company B, so that in the saves below only the code is at issue.
    Companhia d = *le_companhia(c(), b);

    d.codigo = QStringLiteral("ABC");
    // The same data is refused both as a new row (nullopt) and as a change to B, since "ABC"
    // equals the stored "abc" apart from case.
    EXPECT_EQ(grava_companhia(c(), std::nullopt, d, carimbo).situacao, SituacaoGravacao::CodigoDuplicado);
    EXPECT_EQ(grava_companhia(c(), b, d, carimbo).situacao, SituacaoGravacao::CodigoDuplicado);
    EXPECT_EQ(le_companhia(c(), b)->codigo, QStringLiteral("XYZ"));

    d.codigo = QStringLiteral("xyz");   // its own code in another case passes
    // The row being changed must be left out of the duplicate check, or no company could be saved
    // again under its own code.
    EXPECT_EQ(grava_companhia(c(), b, d, carimbo).situacao, SituacaoGravacao::Gravada);
    EXPECT_EQ(le_companhia(c(), b)->codigo, QStringLiteral("xyz"));
    EXPECT_EQ(companhia_com_codigo(c(), QStringLiteral("ABC")), a);
    // The second argument leaves one company out of the search. With A left out, nobody else holds
    // the code.
    EXPECT_FALSE(companhia_com_codigo(c(), QStringLiteral("ABC"), a));

    // Another workstation deleted the row being altered.
    c().execute(QStringLiteral("DELETE FROM companhia WHERE Cod_Comp = ?"), {b});
    // A save to a deleted row reports NaoEncontrada and must not bring the row back as a new one.
    EXPECT_EQ(grava_companhia(c(), b, d, carimbo).situacao, SituacaoGravacao::NaoEncontrada);
    EXPECT_FALSE(le_companhia(c(), b));

    // The database itself keeps the rule.
    EXPECT_THROW(c().execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao) VALUES ('Abc', 'dup')")),
                 db::Error);
}

TEST_F(CompanhiasTest, ExclusaoRecusaCompanhiaReferida) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ExclusaoRecusaCompanhiaReferida");
    const qint64 livre = nova(QStringLiteral("L1"), QStringLiteral("Livre"));
    const qint64 conta = nova(QStringLiteral("R1"), QStringLiteral("Com conta"));
    const qint64 origem = nova(QStringLiteral("O1"), QStringLiteral("Origem de conta"));
    const qint64 pedido = nova(QStringLiteral("V1"), QStringLiteral("Com pedido"));
    // The account tables refer to a company by its number, whereas VENDA below holds its code as
    // text.
    c().execute(QStringLiteral("INSERT INTO receber (Cod_Comp) VALUES (?)"), {conta});
    c().execute(QStringLiteral("INSERT INTO pagar (Cod_Origem) VALUES (?)"), {origem});
    // A trade table names the company by its code once a line names it.
    EXPECT_EQ(referencia_companhia(c(), pedido), QString());
    c().execute(QStringLiteral("INSERT INTO VENDA (VENDA, COMPANHIA) VALUES (1, 'v1')"));

    // The order matters for the last two entries: the first deletion of livre succeeds, and the
    // repeat finds no row.
    const struct {
        qint64 cod;
        SituacaoExclusao situacao;
        const char* referencia;
    } casos[] = {
        {conta, SituacaoExclusao::Referenciada, "receber.Cod_Comp"},
        {origem, SituacaoExclusao::Referenciada, "pagar.Cod_Origem"},
        {pedido, SituacaoExclusao::Referenciada, "VENDA.COMPANHIA"},
        {livre, SituacaoExclusao::Excluida, ""},
        {livre, SituacaoExclusao::NaoEncontrada, ""},
    };
    for (const auto& k : casos) {
        const ExclusaoCompanhia r = exclui_companhia(c(), k.cod);
        EXPECT_EQ(r.situacao, k.situacao) << k.referencia;
        // The reference reads as table.column and is empty when nothing blocks the deletion.
        EXPECT_EQ(r.referencia, QString::fromLatin1(k.referencia));
    }
    EXPECT_TRUE(le_companhia(c(), conta));
    EXPECT_TRUE(le_companhia(c(), pedido));
    EXPECT_FALSE(le_companhia(c(), livre));
    // Both the refusals and the deletion must have closed their transactions.
    EXPECT_EQ(c().transactionDepth(), 0);
}

// Every table that names a company, written the way its own register writes
// it (sale and purchase invoices both keep the party in `notas.CLIENTE`),
// keeps the company from being deleted.
TEST_F(CompanhiasTest, CadaTabelaQueNomeiaACompanhiaImpedeAExclusao) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CadaTabelaQueNomeiaACompanhiaImpedeAExclusao");
    // por_codigo tells whether the column holds the company's code as text or its Cod_Comp number.
    const struct {
        const char* tabela;
        const char* coluna;
        bool por_codigo;
    } casos[] = {
        {"receber", "Cod_Comp", false},         {"receber", "Cod_Origem", false},
        {"pagar", "Cod_Comp", false},           {"pagar", "Cod_Origem", false},
        {"VENDA", "COMPANHIA", true},           {"VENDA", "ORIGEM_VENDA", true},
        {"COMPRA", "COMPANHIA", true},          {"COMPRA", "ORIGEM_COMPRA", true},
        {"ORCAMENTO", "COMPANHIA", true},       {"ORCAMENTO", "origem_orcamento", true},
        {"MOVIMENTO", "COMPANHIA", true},       {"MOVIMENTO", "origem", true},
        {"notas", "CLIENTE", true},             {"PRODUTOS", "FORNECEDOR", true},
    };
    // Each case gets a company of its own, C1, C2 and so on. With a shared one, the reference from
    // an earlier case would block the deletion and hide a table that is not checked.
    int n = 0;
    for (const auto& k : casos) {
        const QString codigo = QStringLiteral("C%1").arg(++n);
        const qint64 cod = nova(codigo, QStringLiteral("Referida"));
        // Codes go in as lower case: the fifth case stores "c5" for company C5, so the check has
        // to ignore case to find it.
        c().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QString::fromLatin1(k.tabela),
                                                                          QString::fromLatin1(k.coluna)),
                    {k.por_codigo ? QVariant(codigo.toLower()) : QVariant(cod)});
        const ExclusaoCompanhia r = exclui_companhia(c(), cod);
        // The table and column are printed on failure, because the loop would not otherwise show
        // which reference was missed.
        EXPECT_EQ(r.situacao, SituacaoExclusao::Referenciada) << k.tabela << '.' << k.coluna;
        EXPECT_TRUE(le_companhia(c(), cod)) << k.tabela << '.' << k.coluna;
    }
    // A purchase invoice of the company alone is enough.
    const qint64 fornecedor = nova(QStringLiteral("F1"), QStringLiteral("Fornecedor"));
    c().execute(QStringLiteral("INSERT INTO notas (NOTA, CLIENTE, TIPO_NOTA) VALUES (7, 'F1', 'COMPRA')"));
    // The reference must name the invoice column, which shows the type COMPRA does not exempt a
    // note from the check.
    EXPECT_EQ(exclui_companhia(c(), fornecedor).referencia, QStringLiteral("notas.CLIENTE"));
}

TEST_F(CompanhiasTest, FiltroOrdemEBusca) {
    // Saved first, yet expected after A1, so the lists cannot pass by returning rows in insertion
    // order. The apostrophe in the name would break a query that pasted the value in without
    // escaping it.
    nova(QStringLiteral("B2"), QStringLiteral("Olho d'Água Ltda"), [](Companhia& d) {
        d.cliente = false;
        d.fornecedor = true;
        d.principal.cidade = QStringLiteral("Recife");
        d.principal.estado = QStringLiteral("PE");
        d.cnpj = QStringLiteral("12.ABC.345/01DE-35");
    });
    // First by code and last by name, which makes the two sort orders give different lists.
    nova(QStringLiteral("A1"), QStringLiteral("ZETA COMERCIO"), [](Companhia& d) {
        d.principal.cidade = QStringLiteral("Recife");
        d.vendedor = QStringLiteral("JOSE");
        d.regiao = QStringLiteral("NORTE");
    });
    nova(QStringLiteral("C3"), QStringLiteral("Beta"), [](Companhia& d) {
        // A person who is still a client through nova's default, so C3 also appears under the type
        // Cliente.
        d.pessoa = QStringLiteral("1");
        d.cpf = QStringLiteral("529.982.247-25");
        d.origem = true;
    });

    // Starts from an empty filter, lets the case fill some fields and returns the finished query,
    // so that each case below fits in one expression.
    auto filtro = [](auto ajuste) {
        FiltroCompanhias f;
        ajuste(f);
        return consulta_filtro(f);
    };
    // The filter compares whole values: the code "A" finds nothing although A1 exists. The search
    // looks inside the text and ignores case, accents included: "d'á" finds "d'Água". A type in
    // lower case is not recognised, so it leaves the list whole and the filter inactive.
    const struct {
        const char* nome;
        ConsultaCompanhias q;
        QStringList esperado;
        bool ativo;
    } casos[] = {
        {"nenhum campo", filtro([](FiltroCompanhias&) {}), {"A1", "B2", "C3"}, false},
        {"tipo Cliente", filtro([](FiltroCompanhias& f) { f.tipo = QStringLiteral("Cliente"); }), {"A1", "C3"}, true},
        {"tipo em minúsculas", filtro([](FiltroCompanhias& f) { f.tipo = QStringLiteral("cliente"); }),
         {"A1", "B2", "C3"}, false},
        {"cidade e tipo", filtro([](FiltroCompanhias& f) {
             f.cidade = QStringLiteral("Recife");
             // Filled fields must all match: A1 is also in Recife but is not a supplier, so only
             // B2 remains.
             f.tipo = QStringLiteral("Fornecedor");
         }), {"B2"}, true},
        {"código em parte", filtro([](FiltroCompanhias& f) { f.codigo = QStringLiteral("A"); }), {}, true},
        {"razão com apóstrofo", filtro([](FiltroCompanhias& f) { f.razao = QStringLiteral("Olho d'Água Ltda"); }),
         {"B2"}, true},
        {"vendedor e região", filtro([](FiltroCompanhias& f) {
             f.vendedor = QStringLiteral("JOSE");
             f.regiao = QStringLiteral("NORTE");
         }), {"A1"}, true},
        {"brancos contam", filtro([](FiltroCompanhias& f) { f.estado = QStringLiteral(" "); }), {}, true},
        {"ordem por razão", consulta_ordem(true), {"C3", "B2", "A1"}, false},
        {"ordem por código", consulta_ordem(false), {"A1", "B2", "C3"}, false},
        {"busca vazia", consulta_busca(QString()), {"A1", "B2", "C3"}, false},
        {"busca minúscula", consulta_busca(QStringLiteral("zeta")), {"A1"}, false},
        {"busca com apóstrofo", consulta_busca(QStringLiteral("d'á")), {"B2"}, false},
        {"busca no CPF", consulta_busca(QStringLiteral("982.247")), {"C3"}, false},
        {"busca no CNPJ com letras", consulta_busca(QStringLiteral("abc.345")), {"B2"}, false},
        {"busca com branco à frente", consulta_busca(QStringLiteral(" zeta")), {}, false},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(codigos(k.q), k.esperado) << k.nome;
        // The flag reports filter fields, not a shorter list: a search that narrows the rows still
        // leaves it false.
        EXPECT_EQ(k.q.filtro_ativo, k.ativo) << k.nome;
    }
    // Two companies are in Recife and one has no city: repeated values are merged and empty ones
    // left out.
    EXPECT_EQ(valores_companhia(c(), QStringLiteral("Cidade")), QStringList{QStringLiteral("Recife")});
}

TEST_F(CompanhiasTest, ImpostosEmBlocoTudoOuNada) {
    const qint64 a = nova(QStringLiteral("A1"), QStringLiteral("A"));
    const qint64 b = nova(QStringLiteral("B2"), QStringLiteral("B"), [](Companhia& d) { d.cliente = false; d.origem = true; });
    // Starts with a rate of 1, so the update is shown to replace a stored rate and not only fill
    // an empty one.
    const qint64 f = nova(QStringLiteral("F3"), QStringLiteral("F"), [](Companhia& d) { d.iva = 1; });

    FiltroCompanhias so_clientes;
    so_clientes.tipo = QStringLiteral("Cliente");
    // Returns the number of companies changed: A1 and F3 are clients, B2 is not, hence 2. The flag
    // true is stored as "Sim".
    EXPECT_EQ(aplica_impostos(c(), consulta_filtro(so_clientes), true, 12.5, 3.25), 2);
    EXPECT_EQ(coluna(a, QStringLiteral("SUBSTITUICAO")).toString(), QStringLiteral("Sim"));
    EXPECT_DOUBLE_EQ(coluna(f, QStringLiteral("iva")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(coluna(f, QStringLiteral("ICMSST")).toDouble(), 3.25);
    EXPECT_EQ(coluna(b, QStringLiteral("SUBSTITUICAO")).toString(), QStringLiteral("Não"));
    EXPECT_DOUBLE_EQ(coluna(b, QStringLiteral("iva")).toDouble(), 0);
    // The stamp still names the user who saved the company. The bulk update is given no stamp of
    // its own.
    EXPECT_EQ(coluna(a, QStringLiteral("Usuario_COMP")).toString(), QStringLiteral("ANA"));

    // A row the database refuses stops the run and nothing stays written.
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        // Only F3 is blocked, so other companies may already have been updated when the run fails,
        // and those updates have to be undone.
        c().execute(QStringLiteral("CREATE TRIGGER recusa_f3 BEFORE UPDATE ON companhia WHEN OLD.Codigo = 'F3' "
                                   "BEGIN SELECT RAISE(ABORT, 'linha bloqueada'); END"));
    }
    EXPECT_THROW(aplica_impostos(c(), consulta_todas(), false, 1, 1), db::Error);
    EXPECT_EQ(c().transactionDepth(), 0);
    // The failed run passed false and a rate of 1. The values "Sim" and 12.5 belong to the first
    // run, so nothing of the second one remained.
    EXPECT_EQ(coluna(a, QStringLiteral("SUBSTITUICAO")).toString(), QStringLiteral("Sim"));
    EXPECT_DOUBLE_EQ(coluna(a, QStringLiteral("iva")).toDouble(), 12.5);
}

TEST_F(CompanhiasTest, DestinatariosDaMalaDireta) {
    nova(QStringLiteral("A"), QStringLiteral("A"), [](Companhia& d) { d.principal.email = QStringLiteral(" a@x.com "); });
    nova(QStringLiteral("B"), QStringLiteral("B"), [](Companhia& d) {
        d.principal.email = QStringLiteral("b@x.com");
        d.cobranca.email = QStringLiteral("b-cob@x.com");
    });
    // Has no address at all and must add neither text nor a separator to the list.
    nova(QStringLiteral("C"), QStringLiteral("C"));
    // Holds a query and not its rows, so company D, added further down, is included when the same
    // object is used again.
    const ConsultaCompanhias todas = consulta_todas();
    // The three flags choose the main, delivery and billing addresses. The addresses come out
    // trimmed, company by company, with the main one before the billing one.
    EXPECT_EQ(destinatarios_email(c(), todas, true, true, true), QStringLiteral("a@x.com; b@x.com; b-cob@x.com"));
    EXPECT_EQ(destinatarios_email(c(), todas, false, false, true), QStringLiteral("b-cob@x.com"));
    EXPECT_EQ(destinatarios_email(c(), todas, false, false, false), QString());
    // An address of blanks counts as an address: an empty entry after others.
    nova(QStringLiteral("D"), QStringLiteral("D"), [](Companhia& d) { d.entrega.email = QStringLiteral("  "); });
    // D's blanks trim to an empty entry, but the separator is still written, so the text ends in
    // "; ".
    EXPECT_EQ(destinatarios_email(c(), todas, false, true, true), QStringLiteral("b-cob@x.com; "));
    // With no entry before it, the empty one adds no separator and the result is empty.
    EXPECT_EQ(destinatarios_email(c(), todas, false, true, false), QString());
}

} // namespace

namespace {

TEST_F(CompanhiasTest, ConsultasDosDialogosDeContas) {
    // Client by default and supplier by the adjustment, so it has to appear in the lists of both
    // roles.
    nova(QStringLiteral("AMBOS"), QStringLiteral("A"), [](Companhia& d) { d.fornecedor = true; d.cnpj = QStringLiteral("11.222.333/0001-81"); });
    nova(QStringLiteral("FORN"), QStringLiteral("F"), [](Companhia& d) { d.cliente = false; d.fornecedor = true; });
    nova(QStringLiteral("PF"), QStringLiteral("P"), [](Companhia& d) {
        d.pessoa = QStringLiteral("1");
        d.cpf = QStringLiteral("123.456.789-09");
        d.origem = true;
    });
    // Repeats the CNPJ of AMBOS, which is accepted: only the code must be unique. The CNPJ list
    // and the lookup by CNPJ below depend on this pair.
    nova(QStringLiteral("DUP"), QStringLiteral("D"), [](Companhia& d) { d.cnpj = QStringLiteral("11.222.333/0001-81"); });
    // The dialogs' lists by prefix: the companies of a role, the origins'
    // CNPJs, each value once.
    const auto lista = [this](const char* coluna, const QString& condicao) {
        // The prefix is left empty, so the condition alone decides which values are listed.
        return db::valores_por_prefixo(c(), {QStringLiteral("companhia"), QString::fromLatin1(coluna), condicao}, {},
                                       {}, 40);
    };
    EXPECT_EQ(lista("Codigo", condicao_papel(PapelCompanhia::Cliente)),
              (QStringList{QStringLiteral("AMBOS"), QStringLiteral("DUP"), QStringLiteral("PF")}));
    EXPECT_EQ(lista("Codigo", condicao_papel(PapelCompanhia::Fornecedor)),
              (QStringList{QStringLiteral("AMBOS"), QStringLiteral("FORN")}));
    // PF is a client and also an origin. The other three never set the origin flag.
    EXPECT_EQ(lista("Codigo", condicao_origens()), QStringList{QStringLiteral("PF")});
    EXPECT_EQ(lista("CNPJ", condicao_cnpj_com_origens(PapelCompanhia::Cliente)),
              QStringList{QStringLiteral("11.222.333/0001-81")});
    // The CNPJ as typed; of two companies with it, the first registered.
    EXPECT_EQ(codigo_por_cnpj(c(), QStringLiteral("11.222.333/0001-81")), QStringLiteral("AMBOS"));
    // The CNPJ is compared as text, punctuation included, so the bare digits of a stored number
    // find nothing.
    EXPECT_FALSE(codigo_por_cnpj(c(), QStringLiteral("11222333000181")));
    // A person shows its CPF, a legal entity its CNPJ.
    EXPECT_EQ(documento_da_companhia(c(), QStringLiteral("pf")), QStringLiteral("123.456.789-09"));
    // FORN exists but has no CNPJ, which gives an empty text. An unknown company gives no value at
    // all, so the caller can tell the two apart.
    EXPECT_EQ(documento_da_companhia(c(), QStringLiteral("FORN")), QString());
    EXPECT_FALSE(documento_da_companhia(c(), QStringLiteral("NINGUEM")));
}

} // namespace

namespace {

// Station 1 stores "Fone 2"; station 2, which took the company up before
// that save, changes only the contact and saves: the phone stays. A field
// both changed is refused, naming it, and nothing is written.
TEST_F(CompanhiasTest, DuasEstacoesAlterandoAMesmaCompanhia) {
    const qint64 cod = nova(QStringLiteral("C1"), QStringLiteral("Alfa"), [](Companhia& d) {
        d.principal.contato = QStringLiteral("ANA");
    });
    // Opens the same database file as the fixture's connection, so what one station commits is
    // visible to the other.
    db::Connection outra = db::Connection::open(dataPath(QStringLiteral("contas.db")), false);
    // This read must come before station 1 saves, or station 2 would already know the new phone
    // and the test would show nothing.
    std::optional<CompanhiaLida> estacao2 = le_companhia_para_alterar(c(), cod);
    ASSERT_TRUE(estacao2);

    std::optional<CompanhiaLida> estacao1 = le_companhia_para_alterar(outra, cod);
    // Edits go to a copy, because mostrada has to keep the values first shown: the difference
    // between the two tells the save which fields the user changed.
    Companhia d1 = estacao1->mostrada;
    d1.principal.fone2 = QStringLiteral("3333-4444");
    ASSERT_EQ(grava_companhia(outra, cod, d1, carimbo, &*estacao1).situacao, SituacaoGravacao::Gravada);

    // d2 still carries the empty Fone2. It equals what was shown, so it counts as unchanged and
    // does not overwrite 3333-4444.
    Companhia d2 = estacao2->mostrada;
    d2.principal.contato = QStringLiteral("BETO");
    ASSERT_EQ(grava_companhia(c(), cod, d2, carimbo, &*estacao2).situacao, SituacaoGravacao::Gravada);
    EXPECT_EQ(coluna(cod, QStringLiteral("Fone2")).toString(), QStringLiteral("3333-4444"));
    EXPECT_EQ(coluna(cod, QStringLiteral("Contato")).toString(), QStringLiteral("BETO"));

    // Station 1, still open on its first read, now changes the contact too.
    d1.principal.contato = QStringLiteral("CARLA");
    // Nobody else touched this field, so it could have been saved by itself. It is here to show
    // that one conflict holds back the whole save.
    d1.obs = QStringLiteral("ligar cedo");
    // The contact was read as ANA, is now stored as BETO and is being saved as CARLA: three
    // different values, hence a conflict.
    const GravacaoCompanhia r = grava_companhia(outra, cod, d1, carimbo, &*estacao1);
    ASSERT_EQ(r.situacao, SituacaoGravacao::AlteradaEmOutraEstacao);
    // Fone2 is not listed, since the stored value and the one being saved are both 3333-4444. The
    // ASSERT also guards the front() calls below.
    ASSERT_EQ(r.conflitos.size(), 1u);
    EXPECT_EQ(r.conflitos.front().coluna, QStringLiteral("Contato"));
    EXPECT_EQ(r.conflitos.front().gravado, QStringLiteral("BETO"));
    EXPECT_EQ(coluna(cod, QStringLiteral("Contato")).toString(), QStringLiteral("BETO"));
    EXPECT_EQ(coluna(cod, QStringLiteral("OBS_comp")).toString(), QString()) << "nothing of a refused save is written";
    // The refusal must end the transaction on station 1's connection too, since one left open
    // could block the other station's saves.
    EXPECT_FALSE(outra.inTransaction());
}

} // namespace
