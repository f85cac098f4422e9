// The printed sale invoice: the print's work-table rows with their blank
// filler lines, the counter, the register and the receivables in one
// transaction.
#include <gtest/gtest.h>
#include <QDir>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <QFile>
#include "pedido_fixture.h"
#include "platform/db/recordset.h"
#include "platform/report/datafiles.h"
#include "sales/regras/impressao_nota.h"
#include "notas/regras/numero_nota.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;
using namespace orv::notas;

namespace {

// Tests seed sale lines for order 77 with linha, build the print's input with entrada, run
// imprime_nota and read back every table it touches. The rows land in supervisor_nota, the
// register entry in notas with its lines in DET_NOTA, the number on the order's VENDA lines and
// the following number in preferencia. All of these share one number, so many tests check that a
// refusal or failure leaves every one of them unchanged. Some tests also call carrega_dados_nota,
// confirma_nota or the number functions, or open further connections to play other workstations.
// Lines must be inserted before printing, because an order with no line to invoice stops with
// SemRegistros.
class ImpressaoNota : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        // Must run first: the statements below change rows that the base fixture creates, and an
        // UPDATE matching no row would pass without an error.
        PedidoTest::SetUp();
        c().execute("UPDATE PRODUTOS SET CODIGOFABRICANTE = 'FAB-A' WHERE CODIGO = 'A'");
        // Both documents are filled in so that impressos can show which one is printed: it expects
        // the CNPJ.
        c().execute("UPDATE companhia SET CNPJ = '12.345.678/0001-90', cpf = '111' WHERE Codigo = 'CLI'");
        // The blanks around the address are deliberate, since impressos expects it trimmed to "Rua
        // T".
        c().execute("INSERT INTO transp (CODIGOTRANSPORTADORS, END_TRANSP) VALUES ('TR', ' Rua T ')");
    }
    // type Null -> product; "s" -> product; "S" -> service.
    void linha(const char* produto, const QVariant& tipo, const char* status = "PENDENTE") {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        // Each line is worth 10 and its description is "Desc " plus the product code, which is how
        // later checks tell rows apart. An invalid QVariant for the type is stored as NULL.
        c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, TIPO_PRO, STATUS) "
                    "VALUES ('77', 'CLI', ?, ?, 1, 10, 10, ?, ?)",
                    {QString::fromLatin1(produto), QStringLiteral("Desc ") + QString::fromLatin1(produto), tipo,
                     QString::fromLatin1(status)});
    }
    // Input for order 77 with a single instalment. The limit goes to linhas_nota, where 0 gives no
    // filler rows. The total of 1.250,50 does not come from the lines, which are worth 10 each, so
    // finding 1250.5 in the rows shows that the entered text was used.
    EntradaImpressaoNota entrada(double limite, const QString& nota = "120") {
        EntradaImpressaoNota e;
        DadosNotaVenda& d = e.dados.venda;
        // Padded on purpose: the lines are stored under '77', so the print finds them only if the
        // order number is trimmed.
        d.pedido = " 77 ";
        d.natureza = "VENDA";
        d.nota = nota;
        d.cfop = "5.102";
        d.transportadora = "TR";
        d.total = "1.250,50";
        d.data_hoje = QDate(2026, 1, 10);
        // Dates and values pair up by position. Only the first pair is filled and the other five
        // are blank masks with zero values, so the receivables test expects exactly one account.
        d.datas = {"10/02/2026", "__/__/____", "__/__/____", "__/__/____", "__/__/____", "__/__/____"};
        d.valores = {"1.250,50", "0,00", "0,00", "0,00", "0,00", "0,00"};
        e.dados.companhia = "CLI";
        // Text with a decimal comma; IssEmTodaLinha expects it stored as the number 2.
        e.iss = "2,00";
        e.linhas_nota = limite;
        return e;
    }
    // Checks the columns that must be equal on each row and returns the rest as "type|code|service
    // description". The query's ORDER BY fixes the sequence, so insertion order does not matter.
    // With an empty table no check in the loop runs, and only the returned list shows it.
    QStringList impressos() {
        QStringList r;
        db::Recordset rs = c().open("SELECT TIPO_prod, codigo, DESCRICAO_serv, END_TRANSP, CNPJ, VALORA, TOTALNOTA "
                                    "FROM supervisor_nota ORDER BY TIPO_prod, codigo DESC");
        for (; !rs.Eof(); rs.MoveNext()) {
            // Non-fatal checks are required here, as googletest's ASSERT macros work only in
            // functions returning void.
            EXPECT_EQ(rs.value(3).toString(), "Rua T");
            EXPECT_EQ(rs.value(4).toString(), "12.345.678/0001-90");
            EXPECT_DOUBLE_EQ(rs.value(5).toDouble(), 1250.5);
            EXPECT_DOUBLE_EQ(rs.value(6).toDouble(), 1250.5);
            // NULL and an empty string both come out as empty text, so the list cannot tell them
            // apart.
            r << rs.value(0).toString() + QLatin1Char('|') + rs.value(1).toString() + QLatin1Char('|') +
                     rs.value(2).toString();
        }
        return r;
    }
    // A NULL result reads as 0, which is why the tests that expect 0 use COUNT(*), a query that
    // does not return NULL.
    int conta(const char* sql) { return c().scalar(QString::fromLatin1(sql)).toInt(); }
    // A folder of its own for the report data files.
    QString pasta() {
        const QString p = g().caminho_app + QStringLiteral("/nota");
        // Succeeds when the folder already exists, so each caller may ask for the path again.
        QDir().mkpath(p);
        return p;
    }
    // Creates the folder as a side effect, even when the caller only asks whether the file exists.
    QString arquivo(const char* nome) { return pasta() + QLatin1Char('/') + QString::fromLatin1(nome); }
    // Columns of the written Customer.db, one "a|b" text per record.
    QStringList gravados(const QStringList& colunas) {
        // Column positions come from the definition in the same folder, so a print with
        // pasta_relatorio set has to run first.
        const report::DataSet ds = report::carrega_definicao(pasta(), QStringLiteral("Customer"));
        QStringList r;
        for (const QVector<report::Token>& rec : report::readDataFile(arquivo("Customer.db"))) {
            QStringList v;
            // QVector::value returns a default token for an index outside the record, so a short
            // record shows up as empty text in the comparison instead of stopping the test.
            for (const QString& col : colunas) v << rec.value(ds.find(col)).text;
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(ImpressaoNota, ItensFillersEServicosNaOrdemDeImpressao) {
    linha("A", QVariant());        // product, manufacturer's code
    linha("B", "s");               // lower-case: product, no manufacturer's code
    linha("X", "S");               // service
    linha("C", "P", "CANCELADO");  // no row, not counted
    struct Caso { double limite; int fillers; };
    // Fillers complete the product rows up to the limit and services do not count: with products A
    // and B, a limit of 5 gives 5 - 2 = 3, while 2, 1 and 0 give none. The passes share one work
    // table, so each print must also replace the previous one's rows.
    for (const Caso k : {Caso{5, 3}, Caso{2, 0}, Caso{1, 0}, Caso{0, 0}}) {
        SCOPED_TRACE(k.limite);
        const ResultadoImpressaoNota r = imprime_nota(c(), entrada(k.limite));
        EXPECT_EQ(r.parada, ParadaDadosNota::Nenhuma);
        EXPECT_EQ(r.itens, 3);
        EXPECT_EQ(r.fillers, k.fillers);
        // The full list for three fillers. Type order puts products before P6 and services last,
        // and the descending code puts FAB-A ahead of the product without a code.
        QStringList esperado{"P|FAB-A|", "P||", "P6||", "P6||", "P6||", "S||Desc X"};
        // removeOne drops one match per call: three fillers remove nothing, and zero fillers run
        // the loop three times and remove all P6 rows.
        for (int i = k.fillers; i < 3; ++i) esperado.removeOne("P6||");
        EXPECT_EQ(impressos(), esperado);
    }
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(ImpressaoNota, MesmoNumeroDuasVezesUmCabecalhoEMesmoContador) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: MesmoNumeroDuasVezesUmCabecalhoEMesmoContador");
    linha("A", "P");
    linha("B", "P", "CANCELADO");
    // The counter starts far behind the number printed. Printing 120 moves it to 121, one past the
    // printed number, and not to 51.
    c().execute("UPDATE preferencia SET NOTA = 50");
    const qint64 id = imprime_nota(c(), entrada(3)).idnota;
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 121);
    // Printing the same order under the same number must reuse its register header, so the id is
    // the same and the counter does not advance again.
    EXPECT_EQ(imprime_nota(c(), entrada(3)).idnota, id);
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 121);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DET_NOTA"), 1);   // the cancelled line is not invoiced
    // Both lines of the order receive the number, including the cancelled one that DET_NOTA leaves
    // out.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE NOTA = 120"), 2);
    // Its own number once the counter has gone further: printed again, the
    // counter not lowered.
    c().execute("UPDATE preferencia SET NOTA = 130");
    EXPECT_EQ(imprime_nota(c(), entrada(3)).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 130);
}

TEST_F(ImpressaoNota, RecusasEParadasNaoGravamNada) {
    linha("A", "P", "CANCELADO");
    // The order has only a cancelled line, yet these numbers raise an exception instead of
    // returning SemRegistros: the number is checked before the lines are looked at.
    for (const char* n : {"", "abc", "0", "-3", "1,5"}) {
        SCOPED_TRACE(n);
        EXPECT_THROW(imprime_nota(c(), entrada(3, QString::fromLatin1(n))), std::invalid_argument);
    }
    // With a valid number the missing lines become an ordinary result, not an exception, and no
    // header may be left in the register.
    EXPECT_EQ(imprime_nota(c(), entrada(3)).parada, ParadaDadosNota::SemRegistros);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas"), 0);
    EXPECT_EQ(mensagem_numero_nota(), "O campo deve ser Númerico.");
}

TEST_F(ImpressaoNota, FalhaNoRegistroDesfazContasLinhasEContador) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FalhaNoRegistroDesfazContasLinhasEContador");
    linha("A", "P");
    // Stands for the rows of an earlier print. It must still be there after the failure, which
    // proves that clearing the work table belongs to the same transaction.
    c().execute("INSERT INTO supervisor_nota (TIPO_prod) VALUES ('velho')");
    c().execute("UPDATE preferencia SET NOTA = 50");
    EntradaImpressaoNota e = entrada(3);
    ContasNota k;
    k.pedido = "77";
    k.nota = "120";
    k.total_nota = 1250.5;
    // The same dates and values as the invoice, so the one filled instalment yields the single
    // receivable counted at the end.
    k.datas = e.dados.venda.datas;
    k.valores = e.dados.venda.valores;
    k.data_hoje = QDate(2026, 1, 10);
    // Returning the text unchanged is enough, because this test counts the receivables and does
    // not read their text.
    k.extenso = [](const QString& t) { return t; };
    e.contas = std::make_pair(ChavesContasNota{}, k);
    e.pasta_relatorio = pasta();
    // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction open.
    // Undoing the earlier writes is therefore up to imprime_nota, which is what the checks below
    // look at.
    c().execute("CREATE TRIGGER falha BEFORE INSERT ON DET_NOTA BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_THROW(imprime_nota(c(), e), db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_FALSE(QFile::exists(arquivo("Customer.db")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM receber"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas"), 0);
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 50);
    // group_concat joins the types of all rows, so the lone word means that the old row is back
    // and no new typed row stayed.
    EXPECT_EQ(c().scalar("SELECT group_concat(TIPO_prod) FROM supervisor_nota").toString(), "velho");
    // The same input works once the trigger is gone: the failed attempt left nothing that blocks
    // number 120.
    c().execute("DROP TRIGGER falha");
    EXPECT_EQ(imprime_nota(c(), e).contas, 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM receber"), 1);
}

// The data files hold this build's rows, written inside the transaction; a
// rebuild by another workstation after the commit leaves them as they were.
TEST_F(ImpressaoNota, DadosImpressosNaoMudamComOutraMontagem) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DadosImpressosNaoMudamComOutraMontagem");
    // The service is inserted before the product, while the file is expected to hold the product
    // first, so its order follows the type and not the insertion.
    linha("X", "S");
    linha("A", "P");
    EntradaImpressaoNota e = entrada(3);
    e.pasta_relatorio = pasta();
    imprime_nota(c(), e);
    const QStringList colunas{"TIPO_prod", "codigo", "DESCRICAO", "DESCRICAO_serv", "NOTA"};
    // One product against a limit of 3 gives two fillers. Each record carries the number, and the
    // text of a service goes to DESCRICAO_serv while that of a product goes to DESCRICAO.
    const QStringList impresso{"P|FAB-A|Desc A||120", "P6||||120", "P6||||120", "S|||Desc X|120"};
    EXPECT_EQ(gravados(colunas), impresso);
    QFile f(arquivo("Customer.db"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are kept so that even a rewrite with a different layout would be noticed,
    // beyond what gravados compares.
    const QByteArray antes = f.readAll();
    f.close();

    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    // Changes the source text first; without it a rewritten file could hold the same descriptions
    // and the comparison would prove less.
    outra.execute("UPDATE VENDA SET DESCRICAO = 'Trocada'");
    // This input has no report folder set. Number 121 is the counter's next one, so the order can
    // be printed under it although it already holds 120.
    imprime_nota(outra, entrada(1, "121"));
    // Confirms that the rebuild did happen. Only product A matches, since the service's text is in
    // the other column.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM supervisor_nota WHERE DESCRICAO = 'Trocada' AND NOTA = 121"), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(gravados(colunas), impresso);
}

// Two workstations offered the same number print two orders of one
// customer: the second is refused with the next free number and nothing of
// it is written; the first order's register entry keeps its lines.
TEST_F(ImpressaoNota, DuasEstacoesMesmoNumeroSegundaRecusadaComOProximoLivre) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DuasEstacoesMesmoNumeroSegundaRecusadaComOProximoLivre");
    linha("A", "P");
    c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, STATUS) "
                "VALUES ('78', 'CLI', 'C', 'Desc C', 1, 10, 10, 'PENDENTE')");
    c().execute("UPDATE preferencia SET NOTA = 120");
    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    // Takes 120 and moves the counter to 121, the number the refusal below must offer.
    const ResultadoImpressaoNota primeira = imprime_nota(c(), entrada(0));
    ASSERT_EQ(primeira.parada, ParadaDadosNota::Nenhuma);

    EntradaImpressaoNota e = entrada(0);
    e.dados.venda.pedido = "78";
    const ResultadoImpressaoNota r = imprime_nota(outra, e);
    EXPECT_EQ(r.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(r.nota_livre, 121);
    // A refusal is a normal return, so it has to end its own transaction; one left open could keep
    // the database locked for the other connection.
    EXPECT_FALSE(outra.inTransaction());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas WHERE PEDIDO = '77' AND NOTA = 120"), 1);
    // Looked up through the first order's id: the line must still be product A, not the C of the
    // refused order.
    EXPECT_EQ(c().scalar("SELECT PRODUTO FROM DET_NOTA WHERE ID_NOTA = ?", {primeira.idnota}).toString(), "A");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DET_NOTA"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE VENDA = '78' AND NOTA IS NOT NULL"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM supervisor_nota WHERE venda = '78'"), 0);
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 121);
    EXPECT_EQ(mensagem_numero_nota_usado(120, 121),
              "A nota 120 já foi emitida para outro documento (em outra estação ou antes). "
              "O próximo número livre é 121: confira e emita novamente.");

    // The offered number is accepted as it stands, which moves the counter on to 122.
    e.dados.venda.nota = "121";
    EXPECT_EQ(imprime_nota(outra, e).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas WHERE PEDIDO = '78' AND NOTA = 121"), 1);
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 122);
    // The NF-e of the first order keeps its own number; the second order
    // cannot take it.
    EXPECT_EQ(carrega_dados_nota(c(), entrada(0).dados).parada, ParadaDadosNota::Nenhuma);
    // carrega_dados_nota follows the same rule as the print: 120 belongs to order 77, so order 78
    // is refused and offered 122, and the register stays at two entries.
    e.dados.venda.nota = "120";
    const ResultadoDadosNota nfe = carrega_dados_nota(outra, e.dados);
    EXPECT_EQ(nfe.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(nfe.nota_livre, 122);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas"), 2);
}

// Four workstations at once, each printing its own order with the number
// they were all offered: one prints it, the others are refused, and the
// register holds the number once.
TEST_F(ImpressaoNota, QuatroEstacoesAoMesmoTempoUmaSoLevaONumero) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: QuatroEstacoesAoMesmoTempoUmaSoLevaONumero");
    for (const char* pedido : {"78", "79", "80", "81"})
        c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, STATUS) "
                    "VALUES (?, 'CLI', 'A', 'Desc A', 1, 10, 10, 'PENDENTE')",
                    {QString::fromLatin1(pedido)});
    c().execute("UPDATE preferencia SET NOTA = 120");
    // Atomic because four threads update them. The threads only tally results, and the
    // expectations run after the joins.
    std::atomic<int> impressas{0}, recusadas{0}, falhas{0};
    std::vector<std::thread> estacoes;
    for (const char* pedido : {"78", "79", "80", "81"}) {
        EntradaImpressaoNota e = entrada(0);
        e.dados.venda.pedido = QString::fromLatin1(pedido);
        // A connection of its own, as a workstation has: the database file
        // reached through a name of its own (one connection per name in a
        // process), the engine's locks shared by the file.
        const QString arquivo = g().caminho_banco + QStringLiteral(".estacao") + QString::fromLatin1(pedido);
        // A hard link gives the same file a second name, so all four connections work on one
        // database. Creating it throws if the name already exists.
        std::filesystem::create_hard_link(g().caminho_banco.toStdString(), arquivo.toStdString());
        // The input and the path are captured by copy, as both are loop locals that end before the
        // thread does. The counters are captured by reference and outlive the threads because of
        // the joins below.
        estacoes.emplace_back([&, e, arquivo] {
            try {
                db::Connection estacao = db::Connection::open(arquivo, false);
                const ResultadoImpressaoNota r = imprime_nota(estacao, e);
                // A refusal counts only when it offers 121, the number after the one the winner
                // took; any other outcome is a failure.
                if (r.parada == notas::ParadaDadosNota::Nenhuma) ++impressas;
                else if (r.parada == notas::ParadaDadosNota::NumeroUsado && r.nota_livre == 121) ++recusadas;
                else ++falhas;
            } catch (const std::exception& x) {
                // An exception leaving a thread function would end the whole test process, so it
                // is counted and its message printed instead.
                ++falhas;
                std::fprintf(stderr, "falha: %s\n", x.what());
            }
        });
    }
    // Joining comes before the counters are read, and a thread still joinable when the vector is
    // destroyed would terminate the program.
    for (std::thread& t : estacoes) t.join();
    EXPECT_EQ(impressas, 1);
    EXPECT_EQ(recusadas, 3);
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM notas WHERE NOTA = 120"), 1);
    // Each order has one line, so a count of 1 means that no refused order was stamped with the
    // number.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE NOTA = 120"), 1);
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 121);
}

// When a number counts as taken, and the next free one: the counter,
// the register entries of other documents and the document's own number.
TEST_F(ImpressaoNota, NumeroOcupadoEProximoLivre) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NumeroOcupadoEProximoLivre");
    // One entry placed in the register before the question is asked; a purchase has an empty
    // order.
    struct Registro {
        int nota;
        const char* tipo;
        const char* pedido;
    };
    struct Caso {
        const char* nome;
        qint64 contador;
        std::vector<Registro> registro;
        QVariant nota_do_pedido;   // NOTA on the order's lines, without a register entry
        qint64 pedida;
        qint64 livre;              // 0: may be used
    };
    // A number may be used if the order's own register entry holds it, or if it is not below the
    // counter and no other document has it. Otherwise the search for a free one starts at the
    // counter: with the counter at 121 and 120, 121 and 122 registered, it ends at 123. In the
    // last case the counter is 100, so 100 is offered although 125 was asked for.
    const Caso casos[] = {
        {"o próximo da série", 120, {}, {}, 120, 0},
        {"além do contador, sem registro", 120, {}, {}, 125, 0},
        {"emitida para outro pedido", 121, {{120, "VENDA", "78"}}, {}, 120, 121},
        {"reimpressão do próprio pedido", 121, {{120, "VENDA", "77"}}, {}, 120, 0},
        {"já passada pelo contador", 130, {}, {}, 125, 130},
        {"só nas linhas do próprio pedido: nunca emitida para ele", 130, {}, 125, 125, 130},
        {"o livre pula os registrados", 121, {{120, "VENDA", "78"}, {121, "VENDA", "79"}, {122, "COMPRA", ""}}, {}, 120, 123},
        {"nota de compra do mesmo número", 120, {{120, "COMPRA", ""}}, {}, 120, 121},
        {"registrada acima do contador", 100, {{125, "VENDA", "78"}}, {}, 125, 100},
    };
    linha("A", "P");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The cases share one database, so register, counter and line numbers are all set again
        // for each; a leftover entry would change the next answer.
        c().execute("DELETE FROM notas");
        c().execute("UPDATE preferencia SET NOTA = ?", {k.contador});
        // A default QVariant writes NULL and so removes the number left by the previous case.
        c().execute("UPDATE VENDA SET NOTA = ?", {k.nota_do_pedido});
        for (const Registro& r : k.registro)
            c().execute("INSERT INTO notas (NOTA, TIPO_NOTA, PEDIDO, CLIENTE) VALUES (?, ?, ?, 'CLI')",
                        {r.nota, QString::fromLatin1(r.tipo), QString::fromLatin1(r.pedido)});
        const std::optional<qint64> livre =
            numero_nota_ocupado(c(), k.pedida, {DocumentoNota::Venda, QStringLiteral(" 77 "), {}, {}, {}});
        // No value means that the number may be used, which the table writes as 0.
        EXPECT_EQ(livre.value_or(0), k.livre);
    }
}

// An order invoiced again: it is offered its own number; "Confirmar" with
// the counter's number keeps the order's invoice and takes nothing from the
// counter, which another workstation then gives to the next order; the
// first order can no longer print that number.
TEST_F(ImpressaoNota, PedidoFaturadoDeNovoGuardaSeuNumero) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PedidoFaturadoDeNovoGuardaSeuNumero");
    linha("A", "P");
    c().execute("UPDATE preferencia SET NOTA = 120");
    c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, STATUS) "
                "VALUES ('78', 'CLI', 'A', 'Desc A', 1, 10, 10, 'PENDENTE')");
    const DonoNota p77{DocumentoNota::Venda, QStringLiteral("77"), {}, {}, {}};
    const DonoNota p78{DocumentoNota::Venda, QStringLiteral("78"), {}, {}, {}};
    ASSERT_EQ(imprime_nota(c(), entrada(0, "120")).parada, ParadaDadosNota::Nenhuma);
    // Proposing reserves nothing: order 77 is offered the number it already has, and order 78 gets
    // the counter's 121, the same answer it receives again further down.
    EXPECT_EQ(proposta_numero_nota(c(), p77), 120);
    EXPECT_EQ(proposta_numero_nota(c(), p78), 121);

    DadosNotaVenda d = entrada(0).dados.venda;
    d.nota = "121";
    // The answer is the order's registered 120, not the 121 that was entered, so a caller must use
    // the returned number.
    EXPECT_EQ(confirma_nota(c(), d, std::nullopt).nota, std::optional<qint64>(120));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE VENDA = '77' AND NOTA = 120"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE NOTA = 121"), 0);
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 121);
    EXPECT_EQ(proposta_numero_nota(c(), p78), 121);

    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    EntradaImpressaoNota e78 = entrada(0, "121");
    e78.dados.venda.pedido = "78";
    ASSERT_EQ(imprime_nota(outra, e78).parada, ParadaDadosNota::Nenhuma);
    // Order 77 could have taken 121 earlier, but it is now registered for order 78, so the print
    // is refused and 122 is offered.
    const ResultadoImpressaoNota r = imprime_nota(c(), entrada(0, "121"));
    EXPECT_EQ(r.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(r.nota_livre, 122);
    EXPECT_EQ(confirma_nota(c(), d, std::nullopt).nota, std::optional<qint64>(120));
    // Counts orders rather than lines: 121 may be on the lines of one order only.
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT VENDA) FROM VENDA WHERE NOTA = 121"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE VENDA = '77' AND NOTA = 120"), 1);
    EXPECT_EQ(conta("SELECT NOTA FROM preferencia"), 122);
}

// A number an earlier confirmation left on another order's lines (never
// issued) is not handed out again: neither proposed nor printed; and a
// confirmation of that order clears it.
TEST_F(ImpressaoNota, NumeroNasLinhasDeOutroPedidoNaoEDado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NumeroNasLinhasDeOutroPedidoNaoEDado");
    linha("A", "P");
    c().execute("UPDATE preferencia SET NOTA = 120");
    // Number 120 is put on the line alone, with no entry in notas, so only a look at VENDA can
    // find that it is in use.
    c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, VALOR, STATUS, NOTA) "
                "VALUES ('79', 'CLI', 'A', 10, 'PENDENTE', 120)");
    const DonoNota p77{DocumentoNota::Venda, QStringLiteral("77"), {}, {}, {}};
    EXPECT_EQ(proposta_numero_nota(c(), p77), 121);
    EXPECT_EQ(numero_nota_ocupado(c(), 120, p77).value_or(0), 121);
    const ResultadoImpressaoNota r = imprime_nota(c(), entrada(0, "120"));
    EXPECT_EQ(r.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(r.nota_livre, 121);

    DadosNotaVenda d = entrada(0).dados.venda;
    d.pedido = "79";
    // Order 79 has no register entry, so confirming it returns no number and clears its lines,
    // even though the input still carries "120".
    EXPECT_FALSE(confirma_nota(c(), d, std::nullopt).nota.has_value());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM VENDA WHERE NOTA IS NOT NULL"), 0);
    // With the line cleared and the counter still at 120, the number can be proposed again.
    EXPECT_EQ(proposta_numero_nota(c(), p77), 120);
}

// Cancelled lines are not invoiced, by either writer of the register.
TEST_F(ImpressaoNota, LinhaCanceladaNaoEntraNoRegistro) {
    for (const char* p : {"A", "B", "C", "D", "E"}) linha(p, "P");
    linha("X", "P", "CANCELADO");
    struct Escritor {
        const char* nome;
        std::function<qint64()> grava;
    };
    // Both writers run in turn on the same order and number, so the second meets the entry left by
    // the first. Adding lines to an existing header instead of replacing them would give 10 and
    // not 5.
    const Escritor escritores[] = {
        {"impressão", [&] { return imprime_nota(c(), entrada(0)).idnota; }},
        {"NF-e", [&] { return carrega_dados_nota(c(), entrada(0).dados).idnota; }},
    };
    for (const Escritor& w : escritores) {
        SCOPED_TRACE(w.nome);
        const qint64 id = w.grava();
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM DET_NOTA WHERE ID_NOTA = ?", {id}).toInt(), 5);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM DET_NOTA WHERE PRODUTO = 'X'"), 0);
    }
}

// Every row of the print carries the invoice's ISS total, item rows too, so
// that an invoice without filler rows still prints it.
TEST_F(ImpressaoNota, IssEmTodaLinha) {
    linha("A", "P");
    linha("X", "S");
    imprime_nota(c(), entrada(0));
    // Two rows in total, one per item and no filler, so the next count of 2 means that every row
    // has the ISS.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM supervisor_nota"), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM supervisor_nota WHERE ISS = 2"), 2);
}

} // namespace
