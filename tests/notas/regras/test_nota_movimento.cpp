// The invoice of a stock movement: the lines of one number, company and
// kind, their totals with the state's base reduction, and the emission's
// one transaction (work table, counter, write-back).
#include <gtest/gtest.h>
#include "sales/regras/pedido_fixture.h"
#include "platform/db/recordset.h"
#include "notas/regras/nota_movimento.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "notas/regras/numero_nota.h"

using namespace orv;
using namespace orv::notas;

namespace {

class NotaMovimento : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        c().execute("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS, reducao) VALUES ('SP', 18, 20)");
        c().execute("INSERT INTO companhia (Codigo, Razao, Estado) VALUES ('CSP', 'Paulista', ' sp ')");
        c().execute("INSERT INTO companhia (Codigo, Razao, Estado) VALUES ('CMG', 'Mineira', 'MG')");
        c().execute("UPDATE PRODUTOS SET REDUCAOBASECALC = -1 WHERE CODIGO = 'A'");
        c().execute("UPDATE preferencia SET NOTA = 50, N_PRODUTOS = 8");
    }
    void linha(const char* companhia, const char* status, const char* produto, double valor, double ipi_valor,
               const char* movimento = "10") {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        c().execute("INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, PRODUTO, DESCRICAO, QTDE, preco, valor, "
                    "ipi, ipi_valor, icms, icms_valor, pesol, pesob, NATUREZA, FRETE, DATAC) "
                    "VALUES (?, ?, ?, ?, 'Desc', 1, ?, ?, 10, ?, 18, ?, 1.5, 1.8, 'VENDA', 5, '2020-01-01')",
                    {QString::fromLatin1(movimento), QString::fromUtf8(status), QString::fromLatin1(companhia),
                     QString::fromLatin1(produto), valor, valor, ipi_valor, valor * 0.18});
    }
    // A withdrawal of CSP of 100 (reduced) and 50, beside lines of the same
    // number that belong to other movements.
    void movimento(const char* companhia = "CSP") {
        linha(companhia, "RETIRADA", "A", 100, 10);
        linha(companhia, "RETIRADA", "B", 50, 5);
        linha(companhia, "RETIRADA PEDIDO", "A", 1000, 100);   // an order delivery of the same number
        linha(companhia, "CANCELADO", "B", 500, 50);
        linha("CMG", "RETIRADA", "B", 70, 7);
    }
    static stock_ledger::ChaveNotaMovimento chave(const char* companhia = "CSP") {
        return {QStringLiteral("10"), QString::fromLatin1(companhia), QStringLiteral("RETIRADA")};
    }
    EmissaoNotaMovimento emissao(const QString& nota = "120") {
        EmissaoNotaMovimento e;
        e.usuario = usuario();
        e.chave = chave();
        e.n_produtos = 8;
        CabecalhoLinhasNota& h = e.cabecalho;
        h.nota = nota;
        h.natureza = "VENDA";
        h.cfop = "5.102";
        h.companhia = "CSP";
        h.placa = " XYZ9 ";
        h.tipofrete = "1";
        h.frete = "5,00";
        h.seguro = "0,00";
        h.outras = "1,50";
        h.produtos = "150,00";
        h.ipi = "15,00";
        h.total = "171,50";
        h.datas = {"15/06/2025", "__/__/____", "__/__/____", "__/__/____", "__/__/____", "__/__/____"};
        h.valores = {"171,50", "0,00", "0,00", "0,00", "0,00", "0,00"};
        return e;
    }
    int conta(const QString& sql) { return c().scalar(sql).toInt(); }
    int nota_rows() { return conta("SELECT COUNT(*) FROM " + tabela_nota_usuario(usuario())); }
    int contador() { return conta("SELECT NOTA FROM preferencia"); }
};

TEST_F(NotaMovimento, CargaSomaSoAsLinhasDoMovimento) {
    movimento();
    const CargaNotaMovimento r = carrega_nota_movimento(c(), chave());
    ASSERT_TRUE(r.encontrado);
    EXPECT_EQ(r.linhas.size(), 2);
    const TotaisPainelNota t = totais_painel_nota(r.linhas, {5, 0, 1.5}, kPainelNotaMovimento);
    EXPECT_DOUBLE_EQ(t.produtos, 150);
    EXPECT_DOUBLE_EQ(t.ipi, 15);
    EXPECT_DOUBLE_EQ(t.base_calculo, 130);   // 80 (A reduced by SP's 20%) + 50
    EXPECT_NEAR(t.icms, 23.4, 1e-9);
    EXPECT_DOUBLE_EQ(t.peso_bruto, 3.6);
    EXPECT_DOUBLE_EQ(t.total, 171.5);
    EXPECT_EQ(r.cabecalho.tipofrete, "1");   // Null on the line
    EXPECT_EQ(r.cabecalho.natureza, "VENDA");
    EXPECT_EQ(r.nota, 50);
    EXPECT_EQ(r.n_produtos, 8);
    // A state without a rate row reduces nothing; an unregistered company
    // gives no line.
    const CargaNotaMovimento mg = carrega_nota_movimento(c(), chave("CMG"));
    EXPECT_DOUBLE_EQ(totais_painel_nota(mg.linhas, {}, kPainelNotaMovimento).base_calculo, 70);
    linha("NINGUEM", "RETIRADA", "A", 10, 0);
    EXPECT_FALSE(carrega_nota_movimento(c(), chave("NINGUEM")).encontrado);
}

TEST_F(NotaMovimento, EmissaoGravaLinhasContadorEMovimento) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EmissaoGravaLinhasContadorEMovimento");
    movimento();
    linha("CSP", "RETIRADA", "A", 30, 0);
    const ResultadoNotaMovimento r = emite_nota_movimento(c(), emissao());
    EXPECT_EQ(r.parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(r.itens, 3);
    EXPECT_EQ(r.fillers, 5);
    EXPECT_EQ(r.linhas_movimento, 3);
    EXPECT_EQ(nota_rows(), 8);
    EXPECT_EQ(contador(), 121);
    // Written back onto the movement's lines only, installments not shown Null.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVIMENTO WHERE NOTA = 120 AND CFOP = '5.102' AND PLACA_VEICULO = 'XYZ9' "
                    "AND TOTALNOTA = 171.5 AND VALORA = 171.5 AND DATAA IS NOT NULL AND DATAC IS NULL "
                    "AND VALORB = 0 AND OUTRAS_DESPESAS = 1.5 AND BASE_CALCULO IS NULL"),
              3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVIMENTO WHERE NOTA IS NULL AND DATAC IS NOT NULL"), 3);
    // A lower number that the counter has passed and the movement does not
    // hold is refused, naming the next free one; its own number is emitted
    // again without moving the counter back.
    const ResultadoNotaMovimento recusada = emite_nota_movimento(c(), emissao("90"));
    EXPECT_EQ(recusada.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(recusada.nota_livre, 121);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVIMENTO WHERE NOTA = 90"), 0);
    c().execute("UPDATE preferencia SET NOTA = 130");
    EXPECT_EQ(emite_nota_movimento(c(), emissao()).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(contador(), 130);
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(NotaMovimento, ParadasERecusasNaoGravamNada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ParadasERecusasNaoGravamNada");
    linha("NINGUEM", "RETIRADA", "A", 10, 0);
    c().execute("INSERT INTO " + tabela_nota_usuario(usuario()) + " (TIPO_PROD) VALUES ('velho')");
    EmissaoNotaMovimento e = emissao();
    e.chave = chave("NINGUEM");
    EXPECT_EQ(emite_nota_movimento(c(), e).parada, ParadaDadosNota::SemCliente);
    e.chave = chave("CSP");
    EXPECT_EQ(emite_nota_movimento(c(), e).parada, ParadaDadosNota::SemRegistros);
    movimento();
    for (const char* n : {"", "12a", "1,5"}) {
        SCOPED_TRACE(n);
        EXPECT_THROW(emite_nota_movimento(c(), emissao(QString::fromLatin1(n))), std::invalid_argument);
    }
    EXPECT_EQ(nota_rows(), 1);
    EXPECT_EQ(contador(), 50);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVIMENTO WHERE NOTA IS NOT NULL"), 0);
}

TEST_F(NotaMovimento, FalhaNaDevolucaoDesfazTudo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: FalhaNaDevolucaoDesfazTudo");
    movimento();
    c().execute("INSERT INTO " + tabela_nota_usuario(usuario()) + " (TIPO_PROD) VALUES ('velho')");
    c().execute("CREATE TRIGGER falha BEFORE UPDATE OF NOTA ON MOVIMENTO BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_THROW(emite_nota_movimento(c(), emissao()), db::Error);
    EXPECT_FALSE(c().inTransaction());
    EXPECT_EQ(c().scalar("SELECT group_concat(TIPO_PROD) FROM " + tabela_nota_usuario(usuario())).toString(), "velho");
    EXPECT_EQ(contador(), 50);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVIMENTO WHERE NOTA IS NOT NULL"), 0);
}

// Two workstations offered the same number emit the invoices of two
// movements: the second is refused with the next free number and nothing of
// it is written.
TEST_F(NotaMovimento, DuasEstacoesMesmoNumeroSegundoMovimentoRecusado) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DuasEstacoesMesmoNumeroSegundoMovimentoRecusado");
    movimento();
    linha("CSP", "RETIRADA", "B", 40, 0, "11");
    c().execute("UPDATE preferencia SET NOTA = 120");
    ASSERT_EQ(emite_nota_movimento(c(), emissao()).parada, ParadaDadosNota::Nenhuma);

    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    EmissaoNotaMovimento e = emissao();
    e.chave.movimento = "11";
    const ResultadoNotaMovimento r = emite_nota_movimento(outra, e);
    EXPECT_EQ(r.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(r.nota_livre, 121);
    EXPECT_FALSE(outra.inTransaction());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVIMENTO WHERE movimento = '11' AND NOTA IS NOT NULL"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM " + tabela_nota_usuario(usuario()) + " WHERE VENDA = '10' AND NOTA = 120"),
              8);
    EXPECT_EQ(contador(), 121);
    e.cabecalho.nota = "121";
    EXPECT_EQ(emite_nota_movimento(outra, e).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVIMENTO WHERE movimento = '11' AND NOTA = 121"), 1);
    // A sale invoice's number is taken for a movement as well.
    c().execute("INSERT INTO notas (NOTA, TIPO_NOTA, PEDIDO, CLIENTE) VALUES (122, 'VENDA', '77', 'CLI')");
    e.cabecalho.nota = "122";
    EXPECT_EQ(emite_nota_movimento(outra, e).nota_livre, 123);
}

// The panel proposes the movement's own issued number (an import's, kept in
// the register and on its lines) and, for a movement without one, the first
// number that no document holds, not the counter as it stands; each
// proposal is then emitted as proposed, and the movement keeps one number.
TEST_F(NotaMovimento, PainelPropoeONumeroDoProprioMovimentoOuOPrimeiroLivre) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: PainelPropoeONumeroDoProprioMovimentoOuOPrimeiroLivre");
    movimento();
    linha("CSP", "RETIRADA", "B", 40, 0, "11");
    c().execute("UPDATE MOVIMENTO SET NOTA = 3003 WHERE movimento = '10' AND COMPANHIA = 'CSP' AND status = 'RETIRADA'");
    ASSERT_TRUE(registra_nota_movimento_importada(c(), 3003, "10", "CSP", "RETIRADA"));
    // Another workstation imports an order with invoice 3005 and the counter
    // stands there.
    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    ASSERT_TRUE(registra_nota_importada(outra, 3005, "77", "CLI"));
    outra.execute("UPDATE preferencia SET NOTA = 3005");

    const CargaNotaMovimento importado = carrega_nota_movimento(c(), chave());
    EXPECT_EQ(importado.nota, 3003);
    EXPECT_EQ(emite_nota_movimento(c(), emissao(QString::number(importado.nota))).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("SELECT COUNT(DISTINCT NOTA) FROM MOVIMENTO WHERE movimento = '10' AND COMPANHIA = 'CSP' AND "
                    "status = 'RETIRADA'"),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOVIMENTO WHERE movimento = '10' AND status = 'RETIRADA' AND COMPANHIA = 'CSP' "
                    "AND NOTA = 3003"),
              2);
    EXPECT_EQ(contador(), 3005);
    // Opened again, it proposes its own number again.
    EXPECT_EQ(carrega_nota_movimento(c(), chave()).nota, 3003);

    // A new movement: 3005 is the order's, so 3006, emitted as proposed.
    EmissaoNotaMovimento e = emissao();
    e.chave.movimento = "11";
    const CargaNotaMovimento novo = carrega_nota_movimento(c(), e.chave);
    EXPECT_EQ(novo.nota, 3006);
    e.cabecalho.nota = QString::number(novo.nota);
    EXPECT_EQ(emite_nota_movimento(c(), e).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(contador(), 3007);
    EXPECT_EQ(carrega_nota_movimento(c(), e.chave).nota, 3006);
}

} // namespace
