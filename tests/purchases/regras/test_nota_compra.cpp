// The purchase invoice's data without the window: the rows of the user's
// invoice work table by group (NF-e and print), the filler rows of a printed
// page, the counter, the write-back into the purchase lines and the
// register, each course in one transaction.
#include <gtest/gtest.h>
#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include <QDir>
#include <QFile>
#include "platform/db/recordset.h"
#include "platform/report/datafiles.h"
#include "purchases/regras/nota_compra.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::purchases;

namespace {

// Gives each test a database with one supplier, two products, one service, one carrier and a
// settings row, plus builders for purchase lines and for the window's input. A test inserts lines
// with linha, adjusts the result of entrada, runs carregarnf (NF-e) or imprime_nota_compra (print)
// and then reads the tables back through SQL. Many expected values depend on odd details of this
// data, such as padded text and Null columns, so a change here can break checks in several tests.
class NotaCompraTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // Direct SQL writes in this fixture and its tests happen while such a scope is alive. It
        // is opened before the base SetUp so that it covers that call too. The first test opens
        // none because its only direct writes go through linha, which has its own.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // The gaps and blanks are deliberate. ' 12 ' and ' Rua T ' must come out trimmed, the Null
        // billing contact must stay empty, product B has no maker's code, service SV has a Null
        // ISS, and AMBIENTE is Null so that its default shows. The counter starts at 100, below
        // the 123 that entrada uses.
        c().executeScript(QStringLiteral(
            "INSERT INTO companhia (Codigo, Razao, Endereco, NUMERO_PRINCIPAL, Cidade, Cep, Estado, Fone1, IBGE, "
            " pessoa, CNPJ, Enderecocobranca, Contatocobranca) VALUES"
            " ('FORN', 'Fornecedor Ltda', 'Rua A', ' 12 ', 'Campinas', '13000-000', 'SP', '3333', '3509502',"
            "  '1', '11.111.111/0001-11', 'Rua Cobranca', NULL);"
            "INSERT INTO companhia (Codigo, Razao) VALUES ('ORIG', 'Loja');"
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CODIGOFABRICANTE, CLASSFISCAL, CLASSTRIBUTARIA) VALUES"
            " ('A', 'Parafuso', 'FAB-A', '7318', '00'), ('B', 'Porca', NULL, NULL, NULL);"
            "INSERT INTO SERVICOS (CD_SERVICO, LCSERVICO, ISS) VALUES ('SV', '1401', NULL);"
            "INSERT INTO transp (CODIGOTRANSPORTADORS, END_TRANSP, BAIRRO_TRANSP, CNPJ, IE) VALUES"
            " ('TR', ' Rua T ', NULL, '22.222.222/0001-22', ' 123 ');"
            "UPDATE preferencia SET NOTA = 100, AMBIENTE = NULL, PIS = 1.65, COFINS = 7.6, FONE = '(19) 3333-0000',"
            " NUMERO_MUNICIPIO = '3509502', CODIGO_UF = '35', RAZAO = 'Minha Empresa';"));
    }
    db::Connection& c() { return g().conexao; }
    QString usuario() const { return g().usuario_atual; }
    // Also used to read a single number such as the counter, not just counts. A Null result reads
    // as 0, so a check against 0 does not tell the two apart.
    int conta(const QString& sql) { return c().scalar(sql).toInt(); }
    QString tabela() const { return tabela_nota_compra(usuario()); }
    // A folder of its own for the report data files.
    QString pasta() {
        // mkpath succeeds when the folder is already there, so a test can call this repeatedly and
        // get the same path.
        const QString p = g().caminho_app + QStringLiteral("/nota_compra");
        QDir().mkpath(p);
        return p;
    }
    // The kinds of the rows in the written Customer.db, in record order.
    QString tipos_gravados() {
        // The position of TIPO_PROD is looked up in the definition stored beside the data, so the
        // check does not depend on the column order of Customer.db.
        const report::DataSet ds = report::carrega_definicao(pasta(), QStringLiteral("Customer"));
        QStringList r;
        for (const QVector<report::Token>& rec : report::readDataFile(pasta() + QStringLiteral("/Customer.db")))
            r << rec.value(ds.find(QStringLiteral("TIPO_PROD"))).text;
        return r.join(QLatin1Char(' '));
    }

    // One line of purchase 42 of supplier FORN.
    void linha(const char* produto, const QVariant& tipo, double qtde, double preco, const QVariant& icms,
               const char* status = "PENDENTE", const char* descricao = "Desc") {
        // The scope lives here, so tests can add lines without opening one themselves.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        // VALOR and ICMS_VALOR are derived: 10 units at 10 with a rate of 18 give 100 and 18. A
        // Null rate leaves ICMS_VALOR Null too, which is not the same line as one with rate 0.
        // VENDA is stored with blanks around it because the work table is expected to trim it and
        // the register to keep it.
        c().execute("INSERT INTO COMPRA (COMPRA, COMPANHIA, ORIGEM_compra, PRODUTO, DESCRICAO, tipo_Pro, QTDE, PRECO, "
                    "VALOR, UNIDADE, ICMS, ICMS_VALOR, VENDA, OBSERVACAO, STATUS, DATA) "
                    "VALUES (42, 'FORN', 'ORIG', ?, ?, ?, ?, ?, ?, 'UN', ?, ?, ' 77 ', 'ENTREGA', ?, '2026-03-01')",
                    {QString::fromLatin1(produto), QString::fromUtf8(descricao), tipo, qtde, preco, qtde * preco, icms,
                     icms.isNull() ? QVariant() : QVariant(icms.toDouble() * qtde * preco / 100),
                     QString::fromLatin1(status)});
    }
    // Fills the fields as the text the window shows, with decimal commas and dd/mm/yyyy dates, so
    // parsing is tested along with the writing. The state values are plain numbers and differ on
    // purpose from the matching boxes.
    EntradaNotaCompra entrada(const QString& nota = QStringLiteral("123")) {
        EntradaNotaCompra e;
        e.usuario = usuario();
        e.data_hoje = QDate(2026, 3, 10);
        CamposNotaCompra& f = e.campos;
        // Padded, yet it has to find purchase 42.
        f.pedido = QStringLiteral(" 42 ");
        f.nota = nota;
        f.natureza = QStringLiteral("COMPRA");
        f.cfop = QStringLiteral("1102");
        f.companhia = QStringLiteral("FORN");
        f.ipi = QStringLiteral("1.234,56");
        f.icms = QStringLiteral("0,00");
        f.base_calculo = QStringLiteral("121,95");
        f.produtos = QStringLiteral("100,00");
        f.total = QStringLiteral("150,00");
        f.servicos = QStringLiteral("50,00");
        f.iss = QStringLiteral("2,50");
        f.frete = QStringLiteral("12,50");
        f.seguro = QStringLiteral("0,00");
        f.outras = QStringLiteral("0,00");
        f.tipofrete = QStringLiteral("1");
        f.quantidade = QStringLiteral("3,000");
        f.marca = QStringLiteral("M");
        f.especie = QStringLiteral("CX");
        f.peso_liquido = QStringLiteral("1,500");
        // Not a number: expected to be written as 0 rather than refused, unlike a bad invoice
        // number.
        f.peso_bruto = QStringLiteral("abc");
        f.transportadora = QStringLiteral(" TR ");
        f.placa = QStringLiteral(" abc1234 ");
        f.uf_placa = QStringLiteral("SP");
        // Two valid dates, one well-formed but impossible date and three blank masks. The last
        // four must all end as Null.
        f.datas = {QStringLiteral("10/04/2026"), QStringLiteral("10/05/2026"), QStringLiteral("31/02/2026"),
                   QStringLiteral("__/__/____"), QStringLiteral("__/__/____"), QStringLiteral("__/__/____")};
        // Position 2 is "0,00" and position 3 is empty, which separates an amount of zero (VALORC
        // = 0) from no amount at all (VALORD Null).
        f.valores = {QStringLiteral("75,00"), QStringLiteral("75,00"), QStringLiteral("0,00"), QString(),
                     QStringLiteral("0,00"), QStringLiteral("0,00")};
        f.data_emissao = QStringLiteral("10/03/2026");
        f.origem_mercadoria = 2;
        f.finalidade = QStringLiteral("3");
        e.estado.acrescimo_icms = 10;
        // Raises the item's base by 5 percent: a line of 100 gets a base of 105.
        e.estado.acrescimo_base = 5;
        e.estado.base_substituicao = 110;
        // The freight box above holds 12,50. The NF-e rows take this 0, while the printed rows and
        // the purchase lines take the box, so the two sources cannot be mixed up unnoticed.
        e.estado.valor_frete = 0;       // freight whose rate is 0
        e.estado.base_comissao_nota = 64;
        return e;
    }
};

// Follows one NF-e build through all its outputs: work table, callback, counter, purchase lines
// and register. The four lines cover a Null kind, a lower-case "s", an upper-case "S" and a
// cancelled line, so three items are expected everywhere.
TEST_F(NotaCompraTest, NfeGravaLinhasPorGrupoContadorCompraERegistro) {
    linha("A", QVariant(), 10, 10, 18);                               // 100 at 18%
    // A catalogue product marked "s" with a Null rate. The NF-e must treat it as a service, and
    // the Null rate must act as 0.
    linha("B", QStringLiteral("s"), 1, 5, QVariant(), "PENDENTE", "Servico de montagem");
    linha("SV", QStringLiteral("S"), 1, 50, 0);
    linha("A", QVariant(), 1, 1, 18, "CANCELADO");
    EntradaNotaCompra e = entrada();
    int chamadas = 0;
    // Stands in for the step that creates the accounts. It has to run once and inside the open
    // transaction, so that its writes are undone with the rest if a later step fails. comi arrives
    // as 0 although base_comissao_nota is 64.
    e.gerarcontas_v = [&](db::Connection& cx, const QString& comp, const QString& origem, const QString& vendedor,
                          double comi) {
        ++chamadas;
        EXPECT_TRUE(cx.inTransaction());
        EXPECT_EQ(comp, "FORN");
        EXPECT_EQ(origem, "ORIG");
        EXPECT_EQ(vendedor, "");
        EXPECT_EQ(comi, 0);
    };
    const ResultadoNotaCompra r = carregarnf(c(), e);
    EXPECT_EQ(r.parada, notas::ParadaDadosNota::Nenhuma);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(r.fone_emitente, "(19) 3333-0000");
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(r.itens, 3);   // the cancelled line is left out everywhere

    // The invoice-wide columns are equal on every row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT NATUREZA || CFOP || NOTA || TOTAL_IPI || TOTAL_ICMS || RAZAO "
                                   "|| ENDERECO || ENDERECOcobranca || COALESCE(CONTATOcobranca, 'nulo') || "
                                   "END_TRANSP || IE_TRANSP || BAIRRO_TRANSP || PLACA_VEICULO || VALORA || DATAB || "
                                   "VALORC || FRETE || QUANTIDADE || PESO_LIQUIDO || PESO_BRUTO || AMBIENTE || PIS || "
                                   "COFINS || TIPO_PESSOA || NUMERO_ENDERECO || ADICIONAIS_CONTIBUINTE || "
                                   "ORIGEMMERCADORIA || FINALIDADE || FORMA_EMISSAO || BASESUBSTITUICAO) FROM %1")
                        .arg(tabela())),
              1);
    // One row is enough, as the check above found the shared columns equal. The indexes below
    // follow this column list, so a new column belongs at its end.
    db::Recordset h = c().open(QStringLiteral("SELECT NOTA, TOTAL_IPI, ENDERECOcobranca, CONTATOcobranca, "
                                              "TRANSPORTADORA, END_TRANSP, BAIRRO_TRANSP, IE_TRANSP, PLACA_VEICULO, "
                                              "DATAA, VALORA, DATAC, VALORC, VALORD, FRETE, QUANTIDADE, PESO_BRUTO, "
                                              "AMBIENTE, PIS, COFINS, TIPO_PESSOA, NUMERO_ENDERECO, "
                                              "ADICIONAIS_CONTIBUINTE, MINICIPO_GERADOR_IBGE, CODIGO_UF, "
                                              "ORIGEMMERCADORIA, FINALIDADE, FORMA_EMISSAO, DATAEMISSAO, "
                                              "BASESUBSTITUICAO FROM %1 LIMIT 1")
                                   .arg(tabela()));
    EXPECT_EQ(h.value(0).toLongLong(), 123);
    EXPECT_DOUBLE_EQ(h.value(1).toDouble(), 1234.56);
    EXPECT_EQ(h.value(2).toString(), "Rua Cobranca");
    EXPECT_EQ(h.value(3).toString(), "");              // Null: empty, not the main contact
    EXPECT_EQ(h.value(4).toString(), " TR ");         // as shown; the lookup trims it
    EXPECT_EQ(h.value(5).toString(), "Rua T");
    EXPECT_EQ(h.value(6).toString(), "");
    EXPECT_EQ(h.value(7).toString(), "123");
    EXPECT_EQ(h.value(8).toString(), "abc1234");
    EXPECT_EQ(h.value(9).toString(), "2026-04-10");
    EXPECT_DOUBLE_EQ(h.value(10).toDouble(), 75);
    EXPECT_TRUE(h.value(11).isNull());                 // 31/02 is no date
    EXPECT_DOUBLE_EQ(h.value(12).toDouble(), 0);
    EXPECT_TRUE(h.value(13).isNull());                 // an emptied amount box
    EXPECT_DOUBLE_EQ(h.value(14).toDouble(), 0);       // the window's freight subject to ICMS, not the box
    EXPECT_DOUBLE_EQ(h.value(15).toDouble(), 3);
    EXPECT_DOUBLE_EQ(h.value(16).toDouble(), 0);       // "abc"
    EXPECT_EQ(h.value(17).toString(), "1");            // AMBIENTE Null
    EXPECT_DOUBLE_EQ(h.value(18).toDouble(), 1.65);
    EXPECT_DOUBLE_EQ(h.value(19).toDouble(), 7.6);
    // Comes from pessoa = '1' in the supplier's record.
    EXPECT_EQ(h.value(20).toString(), "F");
    EXPECT_EQ(h.value(21).toString(), "12");
    // The leading blank is part of the expected text: the line's OBSERVACAO is just 'ENTREGA'.
    EXPECT_EQ(h.value(22).toString(), " ENTREGA");
    EXPECT_EQ(h.value(23).toString(), "3509502");
    EXPECT_EQ(h.value(24).toString(), "35");
    EXPECT_EQ(h.value(25).toInt(), 2);
    EXPECT_EQ(h.value(26).toString(), "3");
    EXPECT_EQ(h.value(27).toString(), "1");
    EXPECT_EQ(h.value(28).toString(), "2026-03-10");
    // Taken straight from estado.base_substituicao, not worked out from the lines.
    EXPECT_DOUBLE_EQ(h.value(29).toDouble(), 110);

    // The item columns, line by line.
    db::Recordset w = c().open(QStringLiteral("SELECT CODIGO, DESCRICAO, DESCRICAO_SERV, TIPO_PROD, VENDA, QTDE, VALOR, "
                                              "CLASS_FISCAL, ALIQUOTA_ICMS, ICMS, TIPOTRINUTACAO, TIPOISENCAOICMS, "
                                              "ICMS_VALOR, BASECALCULO_ITEM, LCSERVICO, ALIQUOTA_ISS FROM %1 "
                                              "ORDER BY ID_NOTA")
                                   .arg(tabela()));
    // The maker's code FAB-A, not the product code A under which the line was bought.
    EXPECT_EQ(w.value(0).toString(), "FAB-A");
    EXPECT_EQ(w.value(1).toString(), "Desc");
    EXPECT_TRUE(w.value(2).isNull());
    EXPECT_EQ(w.value(3).toString(), "");              // Null kind: a product line, written empty
    EXPECT_EQ(w.value(4).toString(), "77");
    EXPECT_DOUBLE_EQ(w.value(5).toDouble(), 10);
    EXPECT_DOUBLE_EQ(w.value(6).toDouble(), 100);
    EXPECT_EQ(w.value(7).toString(), "7318");
    EXPECT_DOUBLE_EQ(w.value(8).toDouble(), 18);
    EXPECT_DOUBLE_EQ(w.value(9).toDouble(), 18);       // the line's own ICMS amount
    // The line at 18 percent gets N02 and no exemption code. The other two, with a Null rate and a
    // rate of 0, get N06.
    EXPECT_EQ(w.value(10).toString(), "N02");
    EXPECT_TRUE(w.value(11).isNull());
    // 105 x 18 / 100 = 18.9. The 10 in estado.acrescimo_icms does not replace the line's rate, and
    // the ICMS column above keeps the 18 stored with the purchase.
    EXPECT_DOUBLE_EQ(w.value(12).toDouble(), 18.9);    // the line's own 18% on its base of 105
    EXPECT_DOUBLE_EQ(w.value(13).toDouble(), 105);     // 100 raised by 5%
    EXPECT_TRUE(w.value(14).isNull());
    w.MoveNext();
    // Kind "s": a service for the NF-e; its product has no maker's code.
    EXPECT_EQ(w.value(0).toString(), "");
    EXPECT_EQ(w.value(1).toString(), "");
    EXPECT_EQ(w.value(2).toString(), "Servico de montagem");
    EXPECT_EQ(w.value(3).toString(), "s");
    // Service rows leave the quantity Null and carry only their value.
    EXPECT_TRUE(w.value(5).isNull());
    EXPECT_DOUBLE_EQ(w.value(6).toDouble(), 5);        // a service row keeps its own value
    EXPECT_EQ(w.value(10).toString(), "N06");          // rate Null counts as 0
    EXPECT_EQ(w.value(11).toString(), "41");
    w.MoveNext();
    EXPECT_EQ(w.value(3).toString(), "S");
    EXPECT_EQ(w.value(10).toString(), "N06");
    EXPECT_EQ(w.value(14).toString(), "1401");
    EXPECT_DOUBLE_EQ(w.value(15).toDouble(), 0);      // the service's ISS Null

    // The counter, the purchase lines and the register.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT NOTA FROM preferencia")).toLongLong(), 124);
    // The text boxes arrive here as numbers and ISO dates. FRETE is 12.5 from the box, although
    // the work table got 0 for the same build. The count of 3 shows that every line still active
    // was updated.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE NOTA = 123 AND datanota = '2026-03-10' AND "
                                   "PLACA_VEICULO = 'abc1234' AND TOTAL_IPI = 1234.56 AND base_comissao = 64 AND "
                                   "FRETE = 12.5 AND DATAB = '2026-05-10' AND DATAC IS NULL AND VALORC = 0 AND "
                                   "VALORD IS NULL AND QUANTIDADE = 3")),
              3);
    // The cancelled line must not receive the invoice number.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE STATUS = 'CANCELADO' AND NOTA IS NULL")), 1);
    db::Recordset n = c().open(QStringLiteral("SELECT IDNOTA, CLIENTE, razao, PEDIDO, TIPO_NOTA, QTDE, pesol, DATA, "
                                              "VALORIPI FROM notas"));
    EXPECT_EQ(n.value(0).toLongLong(), r.idnota);
    EXPECT_EQ(n.value(1).toString(), "FORN");
    EXPECT_EQ(n.value(2).toString(), "Fornecedor Ltda");
    // The register keeps the line's VENDA with its blanks, while the work table holds the trimmed
    // "77".
    EXPECT_EQ(n.value(3).toString(), " 77 ");
    EXPECT_EQ(n.value(4).toString(), "COMPRA");
    EXPECT_DOUBLE_EQ(n.value(5).toDouble(), 3);
    EXPECT_DOUBLE_EQ(n.value(6).toDouble(), 1.5);
    // The date of the purchase line, not the issue date of 2026-03-10.
    EXPECT_EQ(n.value(7).toString(), "2026-03-01");
    EXPECT_DOUBLE_EQ(n.value(8).toDouble(), 1234.56);
    EXPECT_EQ(r.linhas_registro, 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DET_NOTA WHERE ID_NOTA = %1").arg(r.idnota)), 3);
}

// Page size, product and service lines -> the printed order of the rows.
struct CasoPagina {
    // Number of product rows a page holds; services do not count towards it.
    double pagina;
    int produtos, servicos;
    const char* ordem;
};

// Filler rows of kind P6 bring the products up to the page size, and services come after them.
// With a page of 10 and 3 products, 10 - 3 = 7 fillers are expected, whatever the number of
// services. A page smaller than the product count adds none and cuts no product.
TEST_F(NotaCompraTest, ImpressaoCompletaPaginaComLinhasEmBranco) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ImpressaoCompletaPaginaComLinhasEmBranco");
    const CasoPagina casos[] = {
        {10, 3, 2, "P P P P6 P6 P6 P6 P6 P6 P6 S S"},
        {5, 7, 0, "P P P P P P P"},
        {0, 2, 1, "P P S"},
        {3, 0, 1, "P6 P6 P6 S"},
    };
    for (const CasoPagina& caso : casos) {
        SCOPED_TRACE(caso.ordem);
        // Purchase 42 must hold only the lines of the current case, or the expected order would
        // include those of the case before.
        c().execute("DELETE FROM COMPRA");
        for (int i = 0; i < caso.produtos; ++i)
            linha(i % 2 ? "A" : "B", i == 1 ? QVariant(QStringLiteral("s")) : QVariant(), 1, 10, 12);
        for (int i = 0; i < caso.servicos; ++i) linha("SV", QStringLiteral("S"), 1, 50, 0);
        EntradaNotaCompra e = entrada();
        // The page size reaches the build through the window's state, not through the settings
        // table.
        e.estado.n_produtos_nota = caso.pagina;
        // Names the folder in which the report data files are written; tipos_gravados reads them
        // back from the same place.
        e.pasta_relatorio = pasta();
        const ResultadoNotaCompra r = imprime_nota_compra(c(), e);
        // Fillers are not items: the first case writes 12 rows but reports 5.
        EXPECT_EQ(r.itens, caso.produtos + caso.servicos);
        QStringList ordem;
        // Reads with the module's own query, so the order checked is the one the print uses.
        db::Recordset rs = c().open(sql_impressao_nota_compra(usuario()));
        for (; !rs.Eof(); rs.MoveNext()) {
            ordem << rs.text(QStringLiteral("TIPO_PROD"));
            // Every row carries the invoice's header, transport and totals.
            EXPECT_EQ(rs.text(QStringLiteral("RAZAO")), "Fornecedor Ltda");
            EXPECT_EQ(rs.text(QStringLiteral("END_TRANSP")), "Rua T");
            EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("FRETE")), 12.5);   // the freight box
            EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("VALORA")), 75);
            EXPECT_TRUE(rs.value(QStringLiteral("TIPOTRINUTACAO")).isNull());   // no NF-e columns
            // A filler still carries what belongs to the invoice, such as the ISS total and the
            // sale number, but has no code and a zero ICMS.
            if (rs.text(QStringLiteral("TIPO_PROD")) == QLatin1String("P6")) {
                // The addition binds tighter than ?:, so the condition is the number of lines.
                // Each case has at least one, hence "77" is expected in all of them.
                EXPECT_EQ(rs.text(QStringLiteral("VENDA")), caso.produtos + caso.servicos ? "77" : "");
                EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("ISS")), 2.5);
                EXPECT_EQ(rs.text(QStringLiteral("CODIGO")), "");
                EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("ICMS")), 0);
            } else {
                // The ISS total sits only on the fillers; product and service rows leave it Null.
                EXPECT_TRUE(rs.value(QStringLiteral("ISS")).isNull());
                EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("VALOR")),
                                 rs.text(QStringLiteral("TIPO_PROD")) == QLatin1String("S") ? 50 : 10);
            }
        }
        // The second product line of the longer cases has kind "s" and is still expected as P.
        // Printing differs here from the NF-e, which treats "s" as a service.
        EXPECT_EQ(ordem.join(QLatin1Char(' ')), QString::fromLatin1(caso.ordem));
        // The report data files hold the same rows, in the printed order.
        EXPECT_EQ(tipos_gravados(), QString::fromLatin1(caso.ordem));
    }
}

// The counter ends at the larger of its own value and the number used plus one. Using 130 moves it
// from 130 to 131, while using 130 again with the counter at 140 leaves it at 140.
TEST_F(NotaCompraTest, ContadorNuncaRecuaENasceSemPreferencias) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ContadorNuncaRecuaENasceSemPreferencias");
    linha("A", QVariant(), 1, 10, 18);
    c().execute("UPDATE preferencia SET NOTA = 130");
    // A number the counter has passed and the purchase does not hold is
    // refused, naming the next free one; nothing moves.
    const ResultadoNotaCompra recusada = carregarnf(c(), entrada());
    EXPECT_EQ(recusada.parada, notas::ParadaDadosNota::NumeroUsado);
    // The free number offered is the counter itself, not the refused 123 plus one.
    EXPECT_EQ(recusada.nota_livre, 130);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT NOTA FROM preferencia")).toLongLong(), 130);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM notas")), 0);
    // Its own number built again once the counter has gone further: the
    // counter never goes back.
    EXPECT_EQ(carregarnf(c(), entrada(QStringLiteral("130"))).parada, notas::ParadaDadosNota::Nenhuma);
    // Simulates other invoices issued in between. The purchase already holds 130, so building it
    // again is allowed although the counter is past that number.
    c().execute("UPDATE preferencia SET NOTA = 140");
    EXPECT_EQ(carregarnf(c(), entrada(QStringLiteral("130"))).parada, notas::ParadaDadosNota::Nenhuma);
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT NOTA FROM preferencia")).toLongLong(), 140);

    // No settings row: one is added holding only the counter; the emitter
    // columns are empty, AMBIENTE included.
    c().execute("DELETE FROM preferencia");
    carregarnf(c(), entrada(QStringLiteral("00123")));
    // "00123" is read as 123, so the new row holds 124. RAZAO being Null shows that no other
    // settings were made up for it.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM preferencia WHERE NOTA = 124 AND RAZAO IS NULL")), 1);
    // Without a settings row AMBIENTE is empty, whereas a row with a Null AMBIENTE gives "1".
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AMBIENTE = '' AND RAZAO_EMITENTE = '' AND PIS = 0")
                        .arg(tabela())),
              1);
}

// Two workstations offered the same number build two purchases of one
// supplier: the second is refused, naming the next free number, and the
// first purchase's register entry keeps its own lines.
TEST_F(NotaCompraTest, DuasEstacoesMesmoNumeroSegundaCompraRecusada) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DuasEstacoesMesmoNumeroSegundaCompraRecusada");
    linha("A", QVariant(), 1, 10, 18);
    // Written by hand because linha is tied to purchase 42.
    c().execute("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, STATUS) "
                "VALUES (43, 'FORN', 'B', 'Porca', 2, 5, 10, 'PENDENTE')");
    c().execute("UPDATE preferencia SET NOTA = 123");
    // A second connection to the same database file plays the other workstation, so it sees only
    // what the first one has committed.
    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    // Takes 123 for purchase 42 and moves the counter to 124, which makes the same number stale
    // for purchase 43.
    const ResultadoNotaCompra primeira = imprime_nota_compra(c(), entrada());
    ASSERT_EQ(primeira.parada, notas::ParadaDadosNota::Nenhuma);

    EntradaNotaCompra e = entrada();
    e.campos.pedido = QStringLiteral("43");
    // Both entry points must refuse alike. The braced list needs a single pointer type, so the two
    // functions have to keep the same signature for this to compile.
    for (auto constroi : {&imprime_nota_compra, &carregarnf}) {
        const ResultadoNotaCompra r = constroi(outra, e);
        EXPECT_EQ(r.parada, notas::ParadaDadosNota::NumeroUsado);
        EXPECT_EQ(r.nota_livre, 124);
        // A refusal must not leave a transaction open, as it could keep a lock on the file that
        // both connections share.
        EXPECT_FALSE(outra.inTransaction());
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM notas")), 1);
    // The register entry of 123 still has product A and nothing from purchase 43.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DET_NOTA WHERE ID_NOTA = %1 AND PRODUTO = 'A'").arg(primeira.idnota)),
              1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DET_NOTA")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE COMPRA = 43 AND NOTA IS NOT NULL")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT NOTA FROM preferencia")), 124);

    // With the number it was offered, the second purchase gets its own entry.
    e.campos.nota = QStringLiteral("124");
    EXPECT_EQ(imprime_nota_compra(outra, e).parada, notas::ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM notas WHERE TIPO_NOTA = 'COMPRA' AND CLIENTE = 'FORN'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT NOTA FROM preferencia")), 125);
}

// Building the same purchase again with the same number must reuse its register entry and replace
// the contents, and must leave the sale invoice of the same company code alone.
TEST_F(NotaCompraTest, RemontagemMantemUmCabecalhoSeparadoDaNotaDeVenda) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RemontagemMantemUmCabecalhoSeparadoDaNotaDeVenda");
    linha("A", QVariant(), 1, 10, 18);
    linha("B", QVariant(), 1, 10, 18);
    // A sale invoice of the same company code (another number of the one
    // series: the register refuses a number held by another document).
    notas::CabecalhoRegistroNota venda;
    venda.cliente = QStringLiteral("FORN");
    venda.nota = 122;
    // Gives the sale a line of its own, X, which later shows whether its register details
    // survived.
    c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, STATUS) VALUES ('9', 'FORN', 'X', 'PENDENTE')");
    const qint64 id_venda = notas::grava_registro(c(), notas::TipoNota::Venda, venda, QStringLiteral("9")).idnota;

    // The first build registers both lines, A and B, with two installments.
    const qint64 id = carregarnf(c(), entrada()).idnota;
    EXPECT_NE(id, id_venda);
    // Printed again with one installment fewer and a line cancelled meanwhile.
    c().execute("UPDATE COMPRA SET STATUS = 'CANCELADO' WHERE PRODUTO = 'B'");
    EntradaNotaCompra e = entrada();
    e.campos.datas[1] = QStringLiteral("__/__/____");
    e.campos.valores[1] = QString();
    // The second build goes through the print path, so the entry made by the NF-e path must be
    // recognised as the same one.
    const ResultadoNotaCompra r = imprime_nota_compra(c(), e);
    EXPECT_EQ(r.idnota, id);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM notas WHERE TIPO_NOTA = 'COMPRA'")), 1);
    // Down from two to one: the details are replaced, not added to, and the line cancelled since
    // then drops out.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DET_NOTA WHERE ID_NOTA = %1").arg(id)), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DET_NOTA WHERE ID_NOTA = %1 AND PRODUTO = 'X'").arg(id_venda)), 1);
    // The write-back also clears. The second installment saved by the first build must return to
    // Null, not linger beside the new data.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE PRODUTO = 'A' AND DATAB IS NULL AND VALORB IS NULL "
                                   "AND DATAA = '2026-04-10'")),
              1);
    // The rows of the earlier build are gone. entrada sets no page size, so no filler is expected
    // either.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela())), 1);
}

// Checks that each stop is reported the same way by inicio_nota_compra and both builds, and that
// it comes before anything is written.
TEST_F(NotaCompraTest, ParadasNaoGravamNada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ParadasNaoGravamNada");
    struct Caso {
        const char* nome;
        const char* preparo;
        notas::ParadaDadosNota parada;
    };
    // The lower-case 'cancelado' shows that the status is compared without regard to case. A Null
    // supplier on an existing line counts as a missing supplier, not as a missing purchase.
    const Caso casos[] = {
        {"sem linhas", "DELETE FROM COMPRA", notas::ParadaDadosNota::SemRegistros},
        {"so canceladas", "UPDATE COMPRA SET STATUS = 'cancelado'", notas::ParadaDadosNota::SemRegistros},
        {"fornecedor sem cadastro", "UPDATE COMPRA SET COMPANHIA = 'NINGUEM'", notas::ParadaDadosNota::SemCliente},
        {"fornecedor nulo", "UPDATE COMPRA SET COMPANHIA = NULL", notas::ParadaDadosNota::SemCliente},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each preparation damages the purchase, so every case starts from one fresh line.
        c().execute("DELETE FROM COMPRA");
        linha("A", QVariant(), 1, 10, 18);
        c().execute(QStringLiteral("DELETE FROM %1").arg(tabela()));
        // A marker row. If a stopped build had emptied or filled the work table, the group_concat
        // below would no longer be exactly "velho".
        c().execute(QStringLiteral("INSERT INTO %1 (TIPO_PROD) VALUES ('velho')").arg(tabela()));
        c().execute(QString::fromLatin1(caso.preparo));
        EXPECT_EQ(inicio_nota_compra(c(), QStringLiteral(" 42 ")).parada, caso.parada);
        bool chamou = false;
        EntradaNotaCompra e = entrada();
        e.gerarcontas_v = [&](db::Connection&, const QString&, const QString&, const QString&, double) { chamou = true; };
        EXPECT_EQ(carregarnf(c(), e).parada, caso.parada);
        EXPECT_EQ(imprime_nota_compra(c(), e).parada, caso.parada);
        EXPECT_FALSE(chamou);
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT group_concat(TIPO_PROD) FROM %1").arg(tabela())).toString(), "velho");
        EXPECT_EQ(c().scalar(QStringLiteral("SELECT NOTA FROM preferencia")).toLongLong(), 100);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM notas")), 0);
        EXPECT_FALSE(c().inTransaction());
    }
    // The lambda is called on the spot, which lets the result stay const while the purchase is
    // restored first.
    const InicioNotaCompra i = [&] {
        c().execute("DELETE FROM COMPRA");
        linha("A", QVariant(), 1, 10, 18);
        return inicio_nota_compra(c(), QStringLiteral("42"));
    }();
    EXPECT_EQ(i.parada, notas::ParadaDadosNota::Nenhuma);
    EXPECT_EQ(i.companhia, "FORN");
    EXPECT_EQ(i.origem, "ORIG");
}

// Breaks a build late or with refused input and expects everything back as it was, including the
// accounts created by the callback and the work table's old row.
TEST_F(NotaCompraTest, FalhaNoMeioDesfazContasLinhasContadorEDevolucao) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FalhaNoMeioDesfazContasLinhasContadorEDevolucao");
    linha("A", QVariant(), 1, 10, 18);
    c().execute(QStringLiteral("INSERT INTO %1 (TIPO_PROD) VALUES ('velho')").arg(tabela()));
    // Writes through the connection it is handed. That puts the row in the build's transaction,
    // which is why pagar must be empty after the failure.
    auto contas = [](db::Connection& cx, const QString& comp, const QString&, const QString&, double) {
        cx.execute(QStringLiteral("INSERT INTO pagar (Pedido, Valor) VALUES ('42', 150)"));
        EXPECT_EQ(comp, "FORN");
    };
    struct Caso {
        const char* nome;
        std::function<void(EntradaNotaCompra&)> altera;
        bool argumento;   // refused input rather than a database failure
    };
    // An empty insurance box is refused, whereas an empty installment amount is stored as Null.
    // "12a" is refused too, unlike a weight that is not a number.
    const Caso casos[] = {
        {"registro falha", [](EntradaNotaCompra&) {}, false},
        {"seguro vazio", [](EntradaNotaCompra& e) { e.campos.seguro = QString(); }, true},
        {"numero da nota invalido", [](EntradaNotaCompra& e) { e.campos.nota = QStringLiteral("12a"); }, true},
    };
    // Fails on the first detail row of the register, after the callback and other writes may
    // already have happened. The trigger stays on for all the cases, so those expecting
    // invalid_argument also show that the refusal comes before the details are inserted.
    c().execute("CREATE TRIGGER falha BEFORE INSERT ON DET_NOTA BEGIN SELECT RAISE(ABORT, 'falha'); END");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EntradaNotaCompra e = entrada();
        e.gerarcontas_v = contas;
        e.pasta_relatorio = pasta();
        caso.altera(e);
        // Both paths share the same checks, since either one has to roll back completely.
        for (bool impressao : {false, true}) {
            auto roda = [&] { impressao ? imprime_nota_compra(c(), e) : carregarnf(c(), e); };
            if (caso.argumento)
                EXPECT_THROW(roda(), std::invalid_argument);
            else
                EXPECT_THROW(roda(), db::Error);
            EXPECT_FALSE(c().inTransaction());
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM pagar")), 0);
            // The old row survives because emptying the work table belongs to the same
            // transaction.
            EXPECT_EQ(c().scalar(QStringLiteral("SELECT group_concat(TIPO_PROD) FROM %1").arg(tabela())).toString(),
                      "velho");
            EXPECT_EQ(c().scalar(QStringLiteral("SELECT NOTA FROM preferencia")).toLongLong(), 100);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM COMPRA WHERE NOTA IS NOT NULL OR DATAA IS NOT NULL")), 0);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM notas")), 0);
            // A file cannot be rolled back, so none may be left by a failed build, even with
            // pasta_relatorio set.
            EXPECT_FALSE(QFile::exists(pasta() + QStringLiteral("/Customer.db")));
        }
    }
}

// The upgrade adds the missing columns to an existing user's table, and an NF-e build must then
// work on it.
TEST_F(NotaCompraTest, TabelaDeTrabalhoAntigaGanhaAsColunasDaNfe) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TabelaDeTrabalhoAntigaGanhaAsColunasDaNfe");
    // A user whose invoice work table predates the NF-e columns.
    c().execute("CREATE TABLE ANTIGO_NOTA (ID_NOTA INTEGER PRIMARY KEY AUTOINCREMENT, NOTA REAL)");
    // The upgrade goes by registered users, so the name must be in USUARIO before the call; its
    // work table is the name followed by _NOTA.
    c().execute("INSERT INTO USUARIO (USUARIO) VALUES ('ANTIGO')");
    EXPECT_GT(core::atualiza_tabelas_usuarios(c()), 0);
    EXPECT_TRUE(c().columnExists(QStringLiteral("ANTIGO_NOTA"), QStringLiteral("ALIQUOTA_ICMS_SUBSTITUICAO_ITEM")));
    linha("A", QVariant(), 1, 10, 18);
    EntradaNotaCompra e = entrada();
    // Sends the build to ANTIGO_NOTA instead of the current user's table.
    e.usuario = QStringLiteral("ANTIGO");
    EXPECT_EQ(carregarnf(c(), e).itens, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ANTIGO_NOTA WHERE TIPOTRINUTACAO = 'N02'")), 1);
}

// The result is text with a decimal comma and three places. Unreadable or empty input gives
// "0,000", and text already in that form, thousands point included, comes back unchanged.
TEST_F(NotaCompraTest, PesoQueNaoENumeroViraZero) {
    const std::pair<const char*, const char*> casos[] = {
        {"abc", "0,000"}, {"", "0,000"}, {"1,500", "1,500"}, {"1.234,500", "1.234,500"}};
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(peso_nota_compra(QString::fromUtf8(texto)), QString::fromUtf8(esperado)) << texto;
}

} // namespace
