// A new order's number and its lines in the user's work table: the number
// reserved and given back only while the counter still holds it, the
// checks of "Próximo", the row a typed line becomes and the totals shown.
#include <gtest/gtest.h>
#include "pedido_fixture.h"
#include "core/regras/tabelas_usuario.h"
#include "sales/regras/pedido_confirmacao.h"
#include "settings/regras/preferencias.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

// Follows an order before its confirmation: a number is reserved from the shared counter, typed
// lines are checked and stored in the user's work table, and totals are computed from those rows.
// Header and line start as complete fixture values, and each test spoils or changes what it needs.
// Inclusion reports a refused field as a message with the field's name, but throws on a price it
// cannot read. The last tests cover fractions of a cent through to confirmation, and a work table
// that lacks columns.
class PedidoItens : public test::PedidoTest {};

TEST_F(PedidoItens, NumeroReservadoVoltaSoEnquantoOContadorOGuarda) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NumeroReservadoVoltaSoEnquantoOContadorOGuarda");
    // The counter holds the last number given out, so 124 makes the next reservation 125.
    c().execute(QStringLiteral("UPDATE preferencia SET VENDA = 124"));
    const qint64 n = settings::reserva_numero(c(), settings::Contador::Venda);
    EXPECT_EQ(n, 125);
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Venda), 125) << "stored before any line is typed";
    EXPECT_TRUE(settings::devolve_numero(c(), settings::Contador::Venda, n));
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Venda), 124);

    // Another workstation starts order 126 after ours took 125: ours is not
    // given back.
    EXPECT_EQ(settings::reserva_numero(c(), settings::Contador::Venda), 125);
    outra_estacao("UPDATE preferencia SET VENDA = VENDA + 1");
    // The counter is at 126, no longer the 125 being returned. Stepping it back would let 126 be
    // handed out twice, so 125 stays unused and the next number is 127.
    EXPECT_FALSE(settings::devolve_numero(c(), settings::Contador::Venda, 125));
    EXPECT_EQ(settings::le_contador(c(), settings::Contador::Venda), 126);
    EXPECT_EQ(settings::reserva_numero(c(), settings::Contador::Venda), 127);
}

TEST_F(PedidoItens, ChecagensDoProximoUmaDeCadaVez) {
    struct Caso {
        // Spoils the copies of a valid header and line, so that each case shows which check
        // answers.
        std::function<void(CabecalhoPedido&, LinhaDigitada&)> muda;
        const char* mensagem;
        const char* campo;
    };
    // Where several fields are wrong, the expected message shows the order of the checks:
    // everything empty reports the date, and customer plus product empty reports the customer.
    // Messages are compared exactly, so the double space in the blank-date text, absent for an
    // impossible date, matters.
    const Caso casos[] = {
        {[](CabecalhoPedido& h, LinhaDigitada& l) { h = {}; l = {}; }, "A data do Pedido  deve ser informada!",
         "Mskdata"},
        {[](CabecalhoPedido& h, LinhaDigitada&) { h.data = QStringLiteral("__/__/____"); },
         "A data do Pedido  deve ser informada!", "Mskdata"},
        {[](CabecalhoPedido& h, LinhaDigitada&) { h.data = QStringLiteral("31/02/2024"); },
         "A data do Pedido deve ser informada!", "Mskdata"},
        {[](CabecalhoPedido& h, LinhaDigitada& l) { h.companhia.clear(); l.produto.clear(); },
         "A companhia deve ser informada!", "icmbcompanhias"},
        {[](CabecalhoPedido&, LinhaDigitada& l) { l.produto.clear(); }, "O produto deve ser informado!", "icmbproduto"},
        {[](CabecalhoPedido&, LinhaDigitada& l) { l.qtde = QStringLiteral("0,00"); },
         "A quantidade deve ser informada!", "itxtqtde"},
        {[](CabecalhoPedido&, LinhaDigitada& l) { l.qtde = QStringLiteral("dez"); },
         "A quantidade deve ser informada!", "itxtqtde"},
        {[](CabecalhoPedido&, LinhaDigitada& l) { l.produto = QStringLiteral("ZZ"); }, "Poduto não cadastrado!",
         "icmbproduto"},
        {[](CabecalhoPedido& h, LinhaDigitada&) { h.companhia = QStringLiteral("NINGUEM"); },
         "Companhia não cadastrada!", "icmbcompanhias"},
    };
    for (const Caso& k : casos) {
        // Fresh copies for each case; a change left over from the previous one could trigger an
        // earlier check.
        CabecalhoPedido h = cab;
        LinhaDigitada l = linha;
        k.muda(h, l);
        const InclusaoItem r = inclui_item(c(), usuario(), h, l, 0, carimbo);
        ASSERT_TRUE(r.falha) << k.mensagem;
        EXPECT_EQ(r.falha->mensagem, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(r.falha->campo, QString::fromUtf8(k.campo));
    }
    // None of the refused lines reached the work table, and no transaction was left open.
    EXPECT_EQ(linhas_trabalho(), 0);
    EXPECT_FALSE(c().inTransaction());

    // A price of 0 is asked about, and saved when the user goes on; a price
    // that is no number ends without a row.
    LinhaDigitada sem_preco = linha;
    sem_preco.preco = QStringLiteral("0,00");
    // Inclusion itself accepts a zero price, as the next call shows; this separate check is what
    // tells a caller to ask the user first.
    EXPECT_FALSE(preco_informado(sem_preco));
    EXPECT_TRUE(preco_informado(linha));
    EXPECT_FALSE(inclui_item(c(), usuario(), cab, sem_preco, 0, carimbo).falha);
    sem_preco.preco.clear();
    EXPECT_THROW(inclui_item(c(), usuario(), cab, sem_preco, 0, carimbo), std::invalid_argument);
    // The single row is the zero-price one; the empty price threw without adding another.
    EXPECT_EQ(linhas_trabalho(), 1);
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(PedidoItens, LinhaDeTrabalhoTotaisEComissao) {
    cab.entrega = QStringLiteral("10/03/2026");
    const InclusaoItem r = inclui_item(c(), usuario(), cab, linha, 0.5, carimbo);
    ASSERT_FALSE(r.falha);
    QList<ItemTrabalho> itens = itens_trabalho(c(), usuario());
    ASSERT_EQ(itens.size(), 1);
    // Refers into the list, so it must not be used after itens is assigned again below.
    const ItemTrabalho& i = itens[0];
    EXPECT_EQ(i.id, r.id);
    EXPECT_EQ(i.venda, QStringLiteral("125"));
    EXPECT_EQ(i.data, QDate(2026, 3, 2));
    EXPECT_EQ(i.data_entrega, QDate(2026, 3, 10));
    EXPECT_EQ(i.status, QStringLiteral("PENDENTE"));
    EXPECT_EQ(i.familia, QStringLiteral("FAM"));
    EXPECT_EQ(i.subfamilia, QStringLiteral("SUB"));
    // With 10 of IPI on a value of 100, the commission of 5 is taken on the 100, not on the 110.
    EXPECT_DOUBLE_EQ(i.ipi_valor, 10);
    EXPECT_DOUBLE_EQ(i.valor_c_ipi, 110);
    EXPECT_DOUBLE_EQ(i.icms_valor, 18);
    EXPECT_DOUBLE_EQ(i.valorcomissao, 5);
    EXPECT_DOUBLE_EQ(i.pesol, 1);
    EXPECT_DOUBLE_EQ(i.valor_tot_comissao, 0) << "the amount before the first line";

    // The second line, without IPI, carries the amount shown after the first.
    TotaisPedido t = totais_trabalho(c(), usuario(), cab.comissao);
    // The header carries the commission as shown text, and the next inclusion stores it in the
    // row; the test does here what the entry window would do between lines.
    cab.valor_comissao = formata_total(t.comissao);
    // The bare date mask counts as no date, so the second row's delivery date is empty.
    cab.entrega = QStringLiteral("__/__/____");
    LinhaDigitada l2 = linha;
    l2.valor = QStringLiteral("55,00");
    l2.ipi = QStringLiteral("0,00");
    ASSERT_FALSE(inclui_item(c(), usuario(), cab, l2, 0, carimbo).falha);
    itens = itens_trabalho(c(), usuario());
    // 5% of 110, the first line with its IPI. The running commission uses the amount with tax,
    // unlike the line's own commission of 5.
    EXPECT_DOUBLE_EQ(itens[1].valor_tot_comissao, 5.5);
    EXPECT_DOUBLE_EQ(itens[1].valor_c_ipi, 55);
    EXPECT_FALSE(itens[1].data_entrega);

    t = totais_trabalho(c(), usuario(), cab.comissao);
    // 110 + 55. The commission is 5% of this sum, 8.25, and not the 7.75 the two line commissions
    // would add up to.
    EXPECT_EQ(formata_total(t.total), QStringLiteral("165,00"));
    EXPECT_EQ(formata_total(t.comissao), QStringLiteral("8,25"));
    EXPECT_EQ(formata_total(1234.5), QStringLiteral("1.234,50"));
    // 165 less 10%.
    EXPECT_DOUBLE_EQ(*total_com_desconto(c(), usuario(), QStringLiteral("10,00")), 148.5);

    EXPECT_TRUE(exclui_item(c(), usuario(), itens[0].id));
    EXPECT_TRUE(exclui_item(c(), usuario(), itens[1].id));
    // With every line removed the totals are plain zeros, not an empty or missing result.
    t = totais_trabalho(c(), usuario(), cab.comissao);
    EXPECT_EQ(formata_total(t.total), QStringLiteral("0,00"));
    EXPECT_EQ(formata_total(t.comissao), QStringLiteral("0,00"));
}

// Lines worth fractions of a cent in the work table (an order taken from a
// quotation keeps 1,005): the window's total and the confirmed order count
// each line to the cent, the total the order's invoice charges.
TEST_F(PedidoItens, TotaisContamCadaLinhaAoCentavo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TotaisContamCadaLinhaAoCentavo");
    // To the cent these are 1.01 + 0.29 + 2.68 + 1.01 = 4.99, while the raw sum is 4.97. Values
    // such as 2.675 lie slightly below the half cent in binary, so simple rounding of the double
    // could drop a cent.
    for (double v : {1.005, 0.285, 2.675, 1.005})
        c().execute(QStringLiteral("INSERT INTO %1 (VENDA, PRODUTO, QTDE, PRECO, VALOR, VALOR_C_IPI, IPI, ICMS) "
                                   "VALUES ('125', 'A', 1, ?, ?, ?, 0, 18)")
                        .arg(tabela_venda_usuario(usuario())),
                    {v, v, v});
    const TotaisPedido t = totais_trabalho(c(), usuario(), QStringLiteral("10"));
    EXPECT_EQ(formata_total(t.total), QStringLiteral("4,99"));
    EXPECT_DOUBLE_EQ(t.total, 4.99);
    EXPECT_DOUBLE_EQ(*total_com_desconto(c(), usuario(), QStringLiteral("0")), 4.99);
    ASSERT_EQ(confirma_pedido(c(), usuario(), cab, carimbo).linhas, 4);
    // All four rows must carry the order total; the small tolerance allows for its storage as a
    // floating-point number.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM VENDA WHERE VENDA = 125 AND abs(TOTALNOTA - 4.99) < 1e-9"))
                  .toInt(),
              4);
}

TEST_F(PedidoItens, TabelaDeTrabalhoAntigaGanhaAComissaoDoPedido) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TabelaDeTrabalhoAntigaGanhaAComissaoDoPedido");
    // A user whose table predates the order's commission total.
    c().execute(QStringLiteral("CREATE TABLE ANTIGO_VENDA (ID_VENDA INTEGER PRIMARY KEY AUTOINCREMENT, VENDA TEXT)"));
    // The work table is named after the user, so this row is what ties ANTIGO_VENDA to a
    // registered user.
    c().execute(QStringLiteral("INSERT INTO USUARIO (USUARIO) VALUES ('ANTIGO')"));
    EXPECT_GT(core::atualiza_tabelas_usuarios(c()), 0);
    EXPECT_TRUE(c().columnExists(QStringLiteral("ANTIGO_VENDA"), QStringLiteral("VALOR_TOT_COMISSAO")));
    EXPECT_TRUE(c().columnExists(QStringLiteral("SUPERVISOR_VENDA"), QStringLiteral("VALOR_TOT_COMISSAO")));
    // A second run finds nothing left to change, so the update can be repeated freely.
    EXPECT_EQ(core::atualiza_tabelas_usuarios(c()), 0);
    // The table began with two columns only; a full line going in shows that the update added the
    // others an inclusion needs.
    ASSERT_FALSE(inclui_item(c(), QStringLiteral("ANTIGO"), cab, linha, 0, carimbo).falha);
}

} // namespace
