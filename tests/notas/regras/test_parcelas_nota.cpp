// The installments an issued invoice stored on its order's or purchase's
// lines: what a reopened invoice window shows, and whether the slots it
// shows are still those.
#include <gtest/gtest.h>
#include "notas/regras/parcelas_nota.h"
#include "sales/regras/pedido_fixture.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::notas;

namespace {

class ParcelasNotaTest : public test::PedidoTest {};

TEST_F(ParcelasNotaTest, SoDoDocumentoComNotaEmitidaEPrestacaoDatada) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: SoDoDocumentoComNotaEmitidaEPrestacaoDatada");
    const DonoNota pedido{DocumentoNota::Venda, QStringLiteral(" 77 "), {}, {}, {}};
    // A cancelled line first: the first line that is not cancelled tells.
    c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, STATUS, NOTA, DATAA, VALORA) "
                "VALUES ('77', 'CLI', 'A', 'CANCELADO', 501, '2011-01-01', 9)");
    c().execute("INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, STATUS, NOTA, DATAA, VALORA, DATAC, VALORC, VALORB) "
                "VALUES ('77', 'CLI', 'A', 'PENDENTE', 501, '2011-04-10', 185, '2011-05-10', 185.004, 7)");
    // Slots stored but no invoice issued to the order: nothing to keep.
    EXPECT_EQ(parcelas_nota_emitida(c(), pedido), std::nullopt);

    c().execute("INSERT INTO notas (NOTA, CLIENTE, PEDIDO, TIPO_NOTA) VALUES (501, 'CLI', '77', 'VENDA')");
    const std::optional<ParcelasEmitidas> p = parcelas_nota_emitida(c(), pedido);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->nota, 501);
    EXPECT_EQ(p->quantidade(), 2);
    EXPECT_EQ(p->datas[0], QDate(2011, 4, 10));
    EXPECT_FALSE(p->datas[1].isValid());
    EXPECT_EQ(p->datas[2], QDate(2011, 5, 10));
    EXPECT_DOUBLE_EQ(p->valores[0], 185);

    // Issued, but no slot dated: nothing to keep.
    c().execute("UPDATE VENDA SET DATAA = NULL, DATAC = NULL");
    EXPECT_EQ(parcelas_nota_emitida(c(), pedido), std::nullopt);

    // A purchase: its supplier's register entry and its own lines.
    c().execute("INSERT INTO companhia (Codigo, Razao) VALUES ('FORN', 'Fornecedor')");
    c().execute("INSERT INTO COMPRA (COMPRA, COMPANHIA, PRODUTO, STATUS, NOTA, DATAB, VALORB) "
                "VALUES ('42', 'FORN', 'A', 'PENDENTE', 321, '2011-06-01', 50)");
    const DonoNota compra{DocumentoNota::Compra, QStringLiteral("42"), QStringLiteral("FORN"), {}, {}};
    EXPECT_EQ(parcelas_nota_emitida(c(), compra), std::nullopt);
    c().execute("INSERT INTO notas (NOTA, CLIENTE, TIPO_NOTA) VALUES (321, 'FORN', 'COMPRA')");
    const std::optional<ParcelasEmitidas> pc = parcelas_nota_emitida(c(), compra);
    ASSERT_TRUE(pc);
    EXPECT_EQ(pc->nota, 321);
    EXPECT_EQ(pc->quantidade(), 1);
    EXPECT_EQ(pc->datas[1], QDate(2011, 6, 1));
}

TEST(ParcelasEmitidas, IguaisSoComAsMesmasDatasEValoresAoCentavo) {
    ParcelasEmitidas p;
    p.nota = 501;
    p.datas[0] = QDate(2011, 4, 10);
    p.valores[0] = 185;
    p.datas[1] = QDate(2011, 5, 10);
    p.valores[1] = 185.004;
    p.valores[2] = 3;   // no date: no installment
    const QString vazia = QStringLiteral("__/__/____");
    using Caixas = std::array<QString, 6>;
    const Caixas datas{"10/04/2011", "10/05/2011", vazia, vazia, vazia, vazia};
    const Caixas valores{"185,00", "185,00", "0,00", "0,00", "0,00", "0,00"};
    struct Caso {
        size_t slot;
        bool data;   // the date box, else the amount box
        const char* texto;
        bool iguais;
    };
    const Caso casos[] = {
        {0, true, "10/04/2011", true},  {2, false, "99,00", true},    {0, false, "185", true},
        {0, true, "11/04/2011", false}, {0, false, "185,01", false},  {1, false, "abc", false},
        {2, true, "10/06/2011", false}, {1, true, "__/__/____", false},
    };
    for (const Caso& k : casos) {
        Caixas d = datas, v = valores;
        (k.data ? d : v)[k.slot] = QString::fromLatin1(k.texto);
        EXPECT_EQ(parcelas_iguais(p, d, v), k.iguais) << k.slot << " " << k.texto;
    }
}

// The question names the accounts actually posted: the invoice's own
// installments, none, or others (an NF-e issued again over a new split
// leaves the accounts posted before it).
TEST(ParcelasEmitidas, PerguntaNomeiaAsContasLancadas) {
    ParcelasEmitidas p;
    p.nota = 40;
    p.datas[0] = QDate(2011, 4, 10);
    p.valores[0] = 33.34;
    p.datas[1] = QDate(2011, 5, 10);
    p.valores[1] = 33.33;
    p.datas[2] = QDate(2011, 6, 10);
    p.valores[2] = 33.34;
    const QString inicio = QStringLiteral("As prestações foram alteradas: a nota 40 foi emitida com 3 prestações "
                                          "(10/04/2011 33,34; 10/05/2011 33,33; 10/06/2011 33,34)");
    const QString fim = QStringLiteral(" Deseja continuar com as novas prestações? Não volta às prestações da nota.");
    using Contas = QList<finance::ContaPedido>;
    const Contas mesmas{{QDate(2011, 4, 10), 33.34}, {QDate(2011, 5, 10), 33.33}, {QDate(2011, 6, 10), 33.34}};
    const Contas duas{{QDate(2011, 3, 10), 50}, {QDate(2011, 4, 10), 50.01}};
    EXPECT_EQ(pergunta_parcelas_alteradas(p, true, mesmas), inicio + ", como as contas a receber lançadas." + fim);
    EXPECT_EQ(pergunta_parcelas_alteradas(p, false, {}), inicio + "; nenhuma conta a pagar foi lançada." + fim);
    EXPECT_EQ(pergunta_parcelas_alteradas(p, true, duas),
              inicio + "; as contas a receber lançadas são 2 contas (10/03/2011 50,00; 10/04/2011 50,01)." + fim);
    EXPECT_EQ(pergunta_lancar_novamente(true, duas, {"10/05/2011", "__/__/____", "10/07/2011", "", "", ""},
                                        {"60,00", "9,00", "40,01", "", "", ""}),
              "Há contas a receber geradas para esse pedido, Deseja lançar novamente? Já lançadas: 2 contas "
              "(10/03/2011 50,00; 10/04/2011 50,01), total 100,01; lançar novamente acrescenta 2 contas, total 100,01: "
              "ficam 4 contas, total 200,02.");

    // The period the schedule was split with: between the first two due
    // dates; with one, from the invoice's date.
    EXPECT_EQ(p.periodo(), 30);
    ParcelasEmitidas uma;
    uma.datas[3] = QDate(2011, 4, 10);
    EXPECT_EQ(uma.periodo(), 0);
    uma.emissao = QDate(2011, 3, 27);
    EXPECT_EQ(uma.periodo(), 14);
    uma.emissao = QDate(2011, 4, 11);
    EXPECT_EQ(uma.periodo(), 0);
}

} // namespace
