// The invoice panels' work-table rows: item and filler rows, the columns
// they repeat, the refusals that leave the previous invoice in place, and
// the per-line ICMS base reduction.
#include <gtest/gtest.h>
#include "sales/regras/pedido_fixture.h"
#include "platform/db/recordset.h"
#include "notas/regras/linhas_nota.h"
#include "notas/regras/nfe_linha.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::notas;

namespace {

class LinhasNota : public test::PedidoTest {
protected:
    // The base SetUp has to run before the updates: they change the product A and the company CLI
    // it created, and an UPDATE that matches no row changes nothing without an error.
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        c().execute("UPDATE PRODUTOS SET CLASSFISCAL = 'CF-A', CLASSTRIBUTARIA = 'CT-A' WHERE CODIGO = 'A'");
        // The address is longer than its work-table column on purpose; the rows are expected to
        // hold only its first 20 characters.
        c().execute("UPDATE companhia SET ENDERECOentrega = 'Rua da Entrega Muito Comprida 123', "
                    "Contato = 'Ana' WHERE Codigo = 'CLI'");
        c().execute("INSERT INTO transp (CODIGOTRANSPORTADORS, END_TRANSP) VALUES ('TR', ' Rua T ')");
    }
    QString tabela() const { return tabela_nota_usuario(usuario()); }
    // The header holds texts as a user types them: decimal commas, stray spaces, a lower-case
    // state and empty date masks. Tests copy it and alter single fields. The servicos, iss and
    // seguro boxes are left unset, which later shows as Null in the rows.
    CabecalhoLinhasNota cabecalho() const {
        CabecalhoLinhasNota h;
        h.nota = "120";
        h.natureza = "VENDA";
        h.cfop = "5.102";
        h.companhia = "OUTRA";   // the panel's box, not the customer read
        h.transportadora = " TR ";
        h.placa = " ABC1234 ";
        h.uf = "rj";
        h.tipofrete = "1";
        h.total = "171,50";
        h.produtos = "150,00";
        h.frete = "5,00";
        h.peso_liquido = "1,2345";
        // A gross weight that is not a number is stored as 0, unlike the freight, whose unreadable
        // text makes the whole write throw.
        h.peso_bruto = "x";
        h.datas = {"10/02/2026", "__/__/____", "__/__/____", "__/__/____", "__/__/____", "__/__/____"};
        h.valores = {"171,50", "0,00", "0,00", "0,00", "0,00", "0,00"};
        return h;
    }
    // Only the first item uses the registered product A; the others are Z1, Z2 and so on, which
    // have no product row. The document number has spaces to be trimmed, and the 60-character
    // description exceeds the 50 that are kept.
    static QList<ItemLinhasNota> itens(int n) {
        QList<ItemLinhasNota> r;
        for (int i = 0; i < n; ++i) {
            ItemLinhasNota l;
            l.documento = QStringLiteral(" 7%1 ").arg(i);
            l.produto = i == 0 ? "A" : "Z" + QString::number(i);
            l.descricao = QString(60, QLatin1Char('d'));
            l.qtde = 2;
            l.preco = 5;
            l.valor = 10;
            l.aliquota_icms = 18;
            l.icms = 1.8;
            r << l;
        }
        return r;
    }
    // Reads one column from the first matching row in ID_NOTA order. Table and column names cannot
    // be bound as SQL parameters, so they go into the text. The three-argument arg() replaces all
    // places in one pass, so a percent sign inside a condition is not taken for a placeholder.
    QVariant coluna(const char* col, const char* onde) {
        return c().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY ID_NOTA LIMIT 1")
                              .arg(QString::fromLatin1(col), tabela(), QString::fromLatin1(onde)));
    }
    // Passing "1" as the condition is true for every row, so it counts the whole table.
    int conta(const QString& onde) {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela(), onde)).toInt();
    }
};

TEST_F(LinhasNota, ItensEFillersAteAsLinhasDoFormulario) {
    struct Caso { int itens; double form; int fillers; };
    // Fillers bring the rows up to the form's line count and never cut items: 8 - 3 = 5, while 10
    // items on an 8-line form give 0. No items at all still gives 2 filler rows.
    for (const Caso k : {Caso{3, 8, 5}, Caso{10, 8, 0}, Caso{3, 0, 0}, Caso{0, 2, 2}}) {
        SCOPED_TRACE(k.itens * 100 + k.form);
        const ResultadoLinhasNota r = grava_linhas_nota(c(), usuario(), "CLI", cabecalho(), itens(k.itens), k.form);
        EXPECT_TRUE(r.cliente);
        EXPECT_EQ(r.itens, k.itens);
        EXPECT_EQ(r.fillers, k.fillers);
        // The rounds share one table, so this count also proves that each write replaces the rows
        // of the previous one: after 8 rows come 10, not 18.
        EXPECT_EQ(conta("1"), k.itens + k.fillers);
        EXPECT_EQ(conta("CODIGO <> '' AND TIPO_PROD = 'P'"), k.itens);
        // The company code is the one in the header box, but the name comes from the customer
        // passed as an argument, so OUTRA stands beside the name of CLI.
        EXPECT_EQ(conta("NOTA = 120 AND TOTALNOTA = 171.5 AND CIA = 'OUTRA' AND RAZAO = 'Cliente Ltda'"),
                  k.itens + k.fillers);
    }
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(LinhasNota, ColunasDoItemEDoFiller) {
    // Two items on a four-line form give two item rows and two fillers, hence the 4 in the counts
    // over every row below.
    grava_linhas_nota(c(), usuario(), "CLI", cabecalho(), itens(2), 4);
    // Item rows: the line, the product's classes only when registered.
    EXPECT_EQ(coluna("DESCRICAO", "CODIGO = 'A'").toString(), QString(50, QLatin1Char('d')));
    EXPECT_EQ(coluna("VENDA", "CODIGO = 'A'").toString(), "70");
    EXPECT_EQ(coluna("CLASS_FISCAL", "CODIGO = 'A'").toString(), "CF-A");
    EXPECT_TRUE(coluna("CLASS_FISCAL", "CODIGO = 'Z1'").isNull());
    EXPECT_DOUBLE_EQ(coluna("ICMS", "CODIGO = 'A'").toDouble(), 1.8);
    EXPECT_DOUBLE_EQ(coluna("ALIQUOTA_ICMS", "CODIGO = 'A'").toDouble(), 18);
    // Filler rows: the last line's number, empty texts and zeros.
    EXPECT_EQ(coluna("VENDA", "CODIGO = ''").toString(), "71");
    EXPECT_EQ(coluna("CLASS_FISCAL", "CODIGO = ''").toString(), "");
    EXPECT_DOUBLE_EQ(coluna("VALOR", "CODIGO = ''").toDouble(), 0);
    // Every row: carrier by the trimmed code, code kept as shown; the
    // installments only where a box holds a date or a number; texts cut to
    // their column; no ISS for the movement's panel.
    EXPECT_EQ(conta("TRANSPORTADORA = ' TR ' AND END_TRANSP = 'Rua T' AND PLACA_VEICULO = 'ABC1234'"), 4);
    // An empty mask becomes a Null date, but the "0,00" beside it is a number and is stored as 0.
    EXPECT_EQ(conta("DATAA IS NOT NULL AND DATAB IS NULL AND VALORB = 0 AND VALORA = 171.5"), 4);
    EXPECT_EQ(conta("ENDERECOENTREGA = 'Rua da Entrega Muito' AND CONTATO = 'Ana'"), 4);
    EXPECT_EQ(conta("PESO_LIQUIDO = 1.2345 AND PESO_BRUTO = 0 AND SEGURO IS NULL"), 4);
    EXPECT_EQ(conta("ISS IS NULL AND ALIQUOTA_ISS IS NULL AND TOTALSERVICO IS NULL"), 4);
}

// Here the ISS boxes are filled. The item row takes the ISS of its own line, 0, while the filler
// repeats the header's 3.5 and keeps its rate Null.
TEST_F(LinhasNota, IssDosPaineisDeBalcao) {
    CabecalhoLinhasNota h = cabecalho();
    h.servicos = "0,00";
    h.iss = "3,50";
    grava_linhas_nota(c(), usuario(), "CLI", h, itens(1), 2);
    EXPECT_EQ(conta("CODIGO = 'A' AND ISS = 0 AND ALIQUOTA_ISS = 0 AND TOTALSERVICO = 0"), 1);
    EXPECT_EQ(conta("CODIGO = '' AND ISS = 3.5 AND ALIQUOTA_ISS IS NULL AND TOTALSERVICO = 0"), 1);
}

// One good invoice is written first. Any refused call that got through would leave 8 rows, so a
// final count of 1 shows that nothing was deleted or added. The number must be whole and not
// negative.
TEST_F(LinhasNota, RecusasDeixamANotaAnterior) {
    grava_linhas_nota(c(), usuario(), "CLI", cabecalho(), itens(1), 0);
    for (const char* n : {"", "abc", "1,5", "-3"}) {
        SCOPED_TRACE(n);
        CabecalhoLinhasNota h = cabecalho();
        h.nota = QString::fromLatin1(n);
        EXPECT_THROW(grava_linhas_nota(c(), usuario(), "CLI", h, itens(3), 8), std::invalid_argument);
    }
    CabecalhoLinhasNota h = cabecalho();
    h.frete = "cinco";
    EXPECT_THROW(grava_linhas_nota(c(), usuario(), "CLI", h, itens(3), 8), std::invalid_argument);
    // An unknown customer is reported through the result's cliente flag, not by an exception as
    // with bad numbers.
    EXPECT_FALSE(grava_linhas_nota(c(), usuario(), "NINGUEM", cabecalho(), itens(3), 8).cliente);
    EXPECT_EQ(conta("1"), 1);
    EXPECT_FALSE(c().inTransaction());
}

// Every column the NF-e files read stands in the invoice work table as the
// user's tables are made (a column the table lacks would read as Null).
TEST_F(LinhasNota, TabelaDeTrabalhoTemCadaColunaQueANfeLe) {
    // Quantas is the end marker of the enum, so the loop relies on the columns being numbered from
    // 0 without gaps.
    for (int i = 0; i < int(nfe::ColunaNfe::Quantas); ++i) {
        const char* nome = nfe::nome_coluna(nfe::ColunaNfe(i));
        EXPECT_TRUE(c().columnExists(tabela(), QString::fromLatin1(nome))) << nome;
    }
}

// A reduction needs both a state row with a non-Null percentage and a product flagged with -1. If
// either is lacking the answer is 0, not an error, so callers can use the result directly.
TEST_F(LinhasNota, ReducaoDaBasePorEstadoEProduto) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ReducaoDaBasePorEstadoEProduto");
    c().execute("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS, reducao) VALUES ('SP', 18, 20)");
    c().execute("UPDATE PRODUTOS SET REDUCAOBASECALC = -1 WHERE CODIGO = 'A'");
    const struct {
        const char *estado, *produto;
        double reducao;
    } casos[] = {
        {" sp ", " A ", 20},   // trimmed, state case ignored
        {"SP", "B", 0},        // product not flagged
        {"MG", "A", 0},        // state without a row
        {"SP", "NENHUM", 0},   // product not registered
        {"RJ", "A", 0},        // reduction Null
        {"", "", 0},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.estado) + "/" + k.produto);
        EXPECT_DOUBLE_EQ(reducao_base_nota(c(), QString::fromLatin1(k.estado), QString::fromLatin1(k.produto)),
                         k.reducao);
    }
}

} // namespace
