// The sale invoice's data for the NF-e: the order lines' invoice columns and
// the register notas / DET_NOTA, built in one transaction.
#include <gtest/gtest.h>
#include "pedido_fixture.h"
#include "platform/db/recordset.h"
#include "sales/regras/dados_nota_venda.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;
using namespace orv::notas;

namespace {

// Checks how carrega_dados_nota turns an order into invoice data, and that a stopped or failed
// build leaves the database as it was. SetUp stores order 77 with one complete line and one full
// of NULLs, and entrada() supplies matching form data. A build writes to four places: the invoice
// columns of VENDA, the header in notas, its lines in DET_NOTA and the work table supervisor_nota.
// The tests read these back after a first build, a rebuild, builds with varied tax data and builds
// that fail.
class DadosNota : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        c().execute("UPDATE companhia SET Email = 'cli@exemplo.com.br' WHERE Codigo = 'CLI'");
        // C2 gives the rebuild test a second registered customer for the same invoice number.
        c().execute("INSERT INTO companhia (Codigo, Razao) VALUES ('C2', 'Outro')");
        linha("77", "CLI", "A", 2, 10, "UN", 18, "PENDENTE");
        // Price, unit and ICMS are NULL on purpose, to show what the build stores for absent
        // values.
        linha("77", "CLI", "B", 1, QVariant(), QVariant(), QVariant(), "PENDENTE");
        // Only A gets an ICMS amount, 18 % of its 20; on B it stays NULL.
        c().execute("UPDATE VENDA SET DATA = '2026-01-05', ICMS_VALOR = 3.6 WHERE PRODUTO = 'A'");
        c().execute("UPDATE VENDA SET DATA = '2026-01-05'");
    }
    // This method hides the inherited member `linha` of PedidoTest. A NULL price gives a NULL
    // value instead of 0, so the row looks like one that was never priced.
    void linha(const char* pedido, const char* cliente, const char* produto, QVariant qtde, QVariant preco,
               QVariant unidade, QVariant icms, const char* status) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, UNIDADE, ICMS, STATUS) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {QString::fromLatin1(pedido), QString::fromLatin1(cliente), QString::fromLatin1(produto),
                     QStringLiteral("Produto ") + QString::fromLatin1(produto), qtde, preco,
                     preco.isNull() ? QVariant() : QVariant(preco.toDouble() * qtde.toDouble()), unidade, icms,
                     QString::fromLatin1(status)});
    }
    // The amounts fit together: products 20 plus freight 5 make the total 25, split into
    // installments of 10, 10 and 5. The blanks around order, plate and state are there to test
    // trimming, and the gross weight is deliberately not a number.
    EntradaDadosNota entrada(const QString& nota = "120") {
        EntradaDadosNota e;
        DadosNotaVenda& d = e.venda;
        d.pedido = " 77 ";
        d.placa = " ABC1234 ";
        d.uf = " SP ";
        d.natureza = "VENDA";
        d.nota = nota;
        d.cfop = "5102";
        d.transportadora = "TR";
        d.base_calculo = "20,00";
        d.outras = "0,00";
        d.frete = "5,00";
        d.seguro = "0,00";
        d.tipofrete = "1";
        d.total = "25,00";
        d.produtos = "20,00";
        d.quantidade = "2";
        d.ipi = "0,00";
        d.icms = "3,60";
        d.marca = "M";
        d.especie = "CX";
        d.percentual_base_comissao = 100;
        d.data_hoje = QDate(2026, 1, 10);
        d.datas = {"10/02/2026", "10/03/2026", "10/04/2026", "__/__/____", "__/__/____", "__/__/____"};
        d.valores = {"10,00", "10,00", "5,00", "0,00", "0,00", "0,00"};
        e.peso_liquido = "1,500";
        e.peso_bruto = "abc";
        e.desconto_pis = 0.5;
        return e;
    }
    int conta(const char* sql) { return c().scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(DadosNota, PrimeiraMontagemGravaCabecalhoLinhasEPedido) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PrimeiraMontagemGravaCabecalhoLinhasEPedido");
    // With no environment set in the preferences, the work table is expected to hold "1".
    c().execute("UPDATE preferencia SET AMBIENTE = NULL");
    const ResultadoDadosNota r = carrega_dados_nota(c(), entrada());
    EXPECT_EQ(r.parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(r.email_destinatario, "cli@exemplo.com.br");
    EXPECT_EQ(r.linhas_venda, 2);
    EXPECT_EQ(r.linhas_registro, 2);
    // The build must have closed its own transaction by the time it returns.
    EXPECT_FALSE(c().inTransaction());

    db::Recordset h = c().open("SELECT IDNOTA, CLIENTE, razao, PLACA, PEDIDO, NOTA, TOTALNOTA, FRETE, pesol, pesob, "
                               "DESCONTOPIS, DATA, QTDE FROM notas");
    ASSERT_FALSE(h.Eof());
    EXPECT_EQ(h.value(0).toLongLong(), r.idnota);
    EXPECT_NE(r.idnota, 0);
    EXPECT_EQ(h.value(1).toString(), "CLI");
    EXPECT_EQ(h.value(2).toString(), "Cliente Ltda");
    EXPECT_EQ(h.value(3).toString(), "ABC1234");
    EXPECT_EQ(h.value(4).toString(), "77");
    EXPECT_EQ(h.value(5).toLongLong(), 120);
    EXPECT_DOUBLE_EQ(h.value(6).toDouble(), 25);
    EXPECT_DOUBLE_EQ(h.value(7).toDouble(), 5);
    EXPECT_DOUBLE_EQ(h.value(8).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(h.value(9).toDouble(), 0);   // not a number: 0
    EXPECT_DOUBLE_EQ(h.value(10).toDouble(), 0.5);
    // The register takes the date of the order lines, 5 January, and not the 10 January passed as
    // today's date.
    EXPECT_EQ(h.value(11).toString(), "2026-01-05");
    // The form's quantity of "2" does not reach this column, which stays NULL.
    EXPECT_TRUE(h.value(12).isNull());

    // Lines: absent numbers Null (quantity, ICMS) or 0 (price, value), absent texts empty.
    db::Recordset l = c().open("SELECT ID_NOTA, NOTA, PRODUTO, QUANTIDADE, PRECO, valor, UNIDADE, icms "
                               "FROM DET_NOTA ORDER BY ID_DET_NOTA");
    EXPECT_EQ(l.value(0).toLongLong(), r.idnota);
    EXPECT_EQ(l.value(1).toLongLong(), 120);
    EXPECT_EQ(l.value(2).toString(), "A");
    EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 10);
    EXPECT_EQ(l.value(6).toString(), "UN");
    EXPECT_DOUBLE_EQ(l.value(7).toDouble(), 18);
    l.MoveNext();
    EXPECT_EQ(l.value(2).toString(), "B");
    EXPECT_DOUBLE_EQ(l.value(3).toDouble(), 1);
    // Checked before the value, because a NULL would also convert to 0 and pass the next line.
    EXPECT_FALSE(l.value(4).isNull());
    EXPECT_DOUBLE_EQ(l.value(4).toDouble(), 0);
    EXPECT_DOUBLE_EQ(l.value(5).toDouble(), 0);
    EXPECT_EQ(l.value(6).toString(), "");
    EXPECT_TRUE(l.value(7).isNull());

    // Work table: one row per line, equal headers, each line's own ICMS amount.
    EXPECT_EQ(r.linhas_nota, 2);
    // One distinct text means the headers are equal on both rows. In SQLite a NULL in any of these
    // columns makes the whole concatenation NULL, which COUNT skips, so a result of 1 also needs
    // them all filled on some row.
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT NATUREZA || CFOP || TOTALNOTA || razao || CNPJ || VALORC || PESO_LIQUIDO) "
                    "FROM supervisor_nota"),
              1);
    db::Recordset w = c().open("SELECT ICMS, codigo, DESCRICAO, PLACA_VEICULO, PLACA, AMBIENTE FROM supervisor_nota ORDER BY ID_NOTA");
    EXPECT_DOUBLE_EQ(w.value(0).toDouble(), 3.6);
    // Product A has no manufacturer's code here, so the item code is built from the CFOP.
    EXPECT_EQ(w.value(1).toString(), "CFOP5102");
    EXPECT_EQ(w.value(2).toString(), "Produto A");
    EXPECT_EQ(w.value(3).toString(), "ABC1234");
    // The plate is trimmed in PLACA_VEICULO but kept with its blanks in PLACA.
    EXPECT_EQ(w.value(4).toString(), " ABC1234 ");
    EXPECT_EQ(w.value(5).toString(), "1");
    w.MoveNext();
    // The NULL ICMS amount of line B arrives as 0.
    EXPECT_DOUBLE_EQ(w.value(0).toDouble(), 0);

    // Order lines: same invoice columns on every line, blanks trimmed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE NOTA = 120 AND UF_VEICULO = 'SP' AND TOTALNOTA = 25 "
                    "AND DATAC = '2026-04-10' AND VALORC = 5"),
              2);
}

TEST_F(DadosNota, RemontagemMantemChaveESubstituiLinhas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RemontagemMantemChaveESubstituiLinhas");
    // Keeps the key of the first build; the rebuild below must reuse it.
    const qint64 id = carrega_dados_nota(c(), entrada()).idnota;
    // A third line, a cancelled one, and one installment fewer.
    linha("77", "CLI", "A", 1, 10, "UN", 12, "PENDENTE");
    linha("77", "CLI", "B", 1, 20, "UN", 12, "CANCELADO");
    EntradaDadosNota e = entrada();
    // Both an empty date mask and an empty amount have to overwrite the earlier values with NULL.
    e.venda.datas[2] = "__/__/____";
    e.venda.valores[2] = "";
    const ResultadoDadosNota r = carrega_dados_nota(c(), e);
    EXPECT_EQ(r.idnota, id);
    // The register skips the cancelled line and gets 3 rows, while the invoice columns are written
    // to 4.
    EXPECT_EQ(r.linhas_registro, 3);
    EXPECT_EQ(r.linhas_venda, 4);   // the cancelled line is invoiced too
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas"), 1);
    // The 2 rows of the first build are replaced; if they were kept, there would be 5.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DET_NOTA"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DET_NOTA WHERE ID_NOTA = (SELECT IDNOTA FROM notas)"), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE DATAC IS NULL AND VALORC IS NULL AND NOTA = 120"), 4);

    // Same number for another customer, or another number: a header of its own; the first stays.
    c().execute("UPDATE VENDA SET COMPANHIA = 'C2'");
    // A header is found again by number and customer together. Invoice 120 for C2 is therefore
    // new, and so is 121 below, which makes 3 headers.
    const qint64 outro = carrega_dados_nota(c(), entrada()).idnota;
    EXPECT_NE(outro, id);
    EXPECT_NE(carrega_dados_nota(c(), entrada("121")).idnota, outro);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas"), 3);
    // The first customer's lines must survive the builds made for the others.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM DET_NOTA WHERE ID_NOTA = ?", {id}).toInt(), 3);
}

TEST_F(DadosNota, ColunasDoItemNaTabelaDeTrabalho) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ColunasDoItemNaTabelaDeTrabalho");
    // Only B is marked for tax substitution and has a manufacturer's code, so A and B differ in
    // both the tax group and the item code.
    c().execute("UPDATE PRODUTOS SET CODIGOFABRICANTE = 'FAB-1', SUBSTITUICAO_TRIBUTARIA_COMPRA = 1 WHERE CODIGO = 'B'");
    // Different numbers show which of the two documents was chosen.
    c().execute("UPDATE companhia SET CPF = '111', CNPJ = '222' WHERE Codigo = 'CLI'");
    // The fields up to `valor` are what the case stores or enters; those from `codigo` on are what
    // the work table must then hold.
    struct Caso {
        const char* produto;
        const char* pessoa;
        const char* substituicao;
        const char* cfop;
        double icms, valor;
        const char* codigo;
        const char* grupo;
        const char* csosn;
        const char* tipo_pessoa;
        const char* cnpj;
        double icms_valor, base_item;
    };
    // In the first case 18 % of 10.05 is 1.809, rounded to 1.81, and the item base is 10.05 plus 5
    // of freight, 15.05. N10g with 500 needs both a marked product and a customer whose flag reads
    // "sim", whatever its case or blanks. A CFOP typed as 6-1/0\8 is reduced to 6108. A missing
    // person type counts as J and takes the CNPJ.
    const Caso casos[] = {
        {"A", "2", " sim ", "5.102", 18, 10.05, "CFOP5102", "N10d", "102", "J", "222", 1.81, 15.05},   // A: no ST
        {"B", "1", " sim ", "5.102", 18, 100, "FAB-1", "N10g", "500", "F", "111", 18, 105},
        {"B", nullptr, "Não", "6-1/0,8", 0, 100, "FAB-1", "N10d", "102", "J", "222", 0, 105},
        {"X", "1", "SIM", "6-1/0\\8", 12, 50, "CFOP6108", "N10d", "102", "F", "111", 6, 55},   // not registered
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.produto);
        // Each case starts with an empty order table, so its single line is the one that reaches
        // the work table.
        c().execute("DELETE FROM VENDA");
        linha("77", "CLI", k.produto, 1, k.valor, "UN", k.icms, "PENDENTE");
        // A null pointer is stored as a real NULL, not as an empty text. The flag is read as UTF-8
        // because of the "Não" case.
        c().execute("UPDATE companhia SET pessoa = ?, SUBSTITUICAO = ? WHERE Codigo = 'CLI'",
                    {k.pessoa ? QVariant(QString::fromLatin1(k.pessoa)) : QVariant(), QString::fromUtf8(k.substituicao)});
        EntradaDadosNota e = entrada();
        e.venda.cfop = QString::fromLatin1(k.cfop);
        // This share of the freight explains why each expected base is 5 above the line value.
        e.frete_por_item = 5;
        carrega_dados_nota(c(), e);
        db::Recordset w = c().open("SELECT codigo, TIPOTRINUTACAO, TIPOISENCAOICMS, TIPO_PESSOA, CNPJ, ICMS_VALOR, "
                                   "BASECALCULO_ITEM FROM supervisor_nota");
        ASSERT_FALSE(w.Eof());
        EXPECT_EQ(w.value(0).toString(), k.codigo);
        EXPECT_EQ(w.value(1).toString(), k.grupo);
        EXPECT_EQ(w.value(2).toString(), k.csosn);
        EXPECT_EQ(w.value(3).toString(), k.tipo_pessoa);
        EXPECT_EQ(w.value(4).toString(), k.cnpj);
        EXPECT_DOUBLE_EQ(w.value(5).toDouble(), k.icms_valor);
        EXPECT_DOUBLE_EQ(w.value(6).toDouble(), k.base_item);
    }
    // A service line: no description but the whole one, no quantity; a cancelled line: no row;
    // a value longer than its column cut to the column's width.
    c().execute("UPDATE companhia SET Razao = ? WHERE Codigo = 'CLI'", {QString(150, QLatin1Char('r'))});
    c().execute("DELETE FROM VENDA");
    linha("77", "CLI", "SERV", 1, 10, "UN", 0, "PENDENTE");
    linha("77", "CLI", "A", 1, 10, "UN", 0, "Cancelado");
    // The small 's' has to be enough to make this a service line.
    c().execute("UPDATE VENDA SET TIPO_PRO = 's', DESCRICAO = ? WHERE PRODUTO = 'SERV'", {QString(60, QLatin1Char('d'))});
    // The cancelled line stays in VENDA but gets no row in the work table, which leaves one.
    EXPECT_EQ(carrega_dados_nota(c(), entrada()).linhas_nota, 1);
    db::Recordset w = c().open("SELECT DESCRICAO, DESCRICAO_serv, QTDE, LENGTH(razao) FROM supervisor_nota");
    EXPECT_EQ(w.value(0).toString(), "");
    // All 60 characters are kept, in the column for services; the ordinary description is empty.
    EXPECT_EQ(w.value(1).toString().size(), 60);
    EXPECT_TRUE(w.value(2).isNull());
    EXPECT_EQ(w.value(3).toInt(), 100);
}

TEST_F(DadosNota, ParadasEFalhasNaoDeixamNada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ParadasEFalhasNaoDeixamNada");
    struct Caso {
        const char* nome;
        // A case may change the entry or the database itself; the second one captures `this` to
        // reach c().
        std::function<void(EntradaDadosNota&)> prepara;
        ParadaDadosNota parada;
    };
    // The order matters: the second case moves the lines to an unregistered customer, and that
    // stays in force until it is undone after the loop.
    const Caso paradas[] = {
        {"pedido sem linhas", [](EntradaDadosNota& e) { e.venda.pedido = "999"; }, ParadaDadosNota::SemRegistros},
        {"cliente sem cadastro", [this](EntradaDadosNota&) { c().execute("UPDATE VENDA SET COMPANHIA = 'X'"); },
         ParadaDadosNota::SemCliente},
    };
    for (const Caso& k : paradas) {
        SCOPED_TRACE(k.nome);
        EntradaDadosNota e = entrada();
        k.prepara(e);
        const ResultadoDadosNota r = carrega_dados_nota(c(), e);
        EXPECT_EQ(r.parada, k.parada);
        EXPECT_FALSE(mensagem_dados_nota(r.parada).isEmpty());
        EXPECT_FALSE(c().inTransaction());
    }
    // Puts the registered customer back, so the builds below can succeed.
    c().execute("UPDATE VENDA SET COMPANHIA = 'CLI'");
    // Neither of the two stops may have written an invoice number to the order lines.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE NOTA IS NOT NULL"), 0);

    // A rebuild that fails on its last step leaves the earlier build whole.
    carrega_dados_nota(c(), entrada());
    // The trigger makes SQLite abort the insert into DET_NOTA, at a point where the other tables
    // have already been written.
    c().execute("CREATE TRIGGER falha BEFORE INSERT ON DET_NOTA BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EntradaDadosNota e = entrada();
    // A total different from the first build's 25 shows which build each table holds.
    e.venda.total = "30,00";
    EXPECT_THROW(carrega_dados_nota(c(), e), db::Error);
    EXPECT_FALSE(c().inTransaction());
    // Two lines and a total of 25 in the other three tables prove that the rollback covers all
    // four places.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DET_NOTA"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM supervisor_nota WHERE TOTALNOTA = 25"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas WHERE TOTALNOTA = 25"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE TOTALNOTA = 25"), 2);
    // Dropped so that the failures below come from the texts and not from the trigger.
    c().execute("DROP TRIGGER falha");
    // Texts a number column cannot take.
    for (const char* nota : {"", "12a"}) EXPECT_THROW(carrega_dados_nota(c(), entrada(nota)), std::invalid_argument);
    e = entrada();
    e.venda.total = "abc";
    // Unlike the gross weight, which turns into 0, a total that is not a number stops the build.
    EXPECT_THROW(carrega_dados_nota(c(), e), std::invalid_argument);
    // The first build's header is still the one with 25 after the refused entries.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas WHERE TOTALNOTA = 25"), 1);
}

} // namespace
