// The invoice of a counter sale: the lines of the loaded coupon and customer
// in the parallel sale's work table, their totals with the state's base
// reduction, and the emission's one transaction (work table and counter).
#include <gtest/gtest.h>
#include <QDir>
#include <functional>
#include "core/regras/tabelas_usuario.h"
#include "pedido_fixture.h"
#include "platform/db/recordset.h"
#include "platform/report/datafiles.h"
#include "sales/regras/balcao.h"
#include "sales/regras/nota_balcao.h"
#include "notas/regras/nota_movimento.h"
#include "notas/regras/numero_nota.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;
using namespace orv::notas;

namespace {

class NotaBalcao : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        PedidoTest::SetUp();
        if (!c().tableExists(usuario() + QStringLiteral("_balcao1"))) core::completa_tabelas_usuario(c(), usuario());
        c().execute("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS, reducao) VALUES ('SP', 18, 20)");
        c().execute("INSERT INTO companhia (Codigo, Razao, Estado) VALUES ('CSP', 'Paulista', ' sp ')");
        c().execute("UPDATE PRODUTOS SET REDUCAOBASECALC = -1, CLASSFISCAL = 'CF-A' WHERE CODIGO = 'A'");
        c().execute("UPDATE preferencia SET NOTA = 125, N_PRODUTOS = 10");
    }
    // One line of the sale (coupon, customer) in the work table of `caixa`.
    void linha(const char* produto, const QVariant& valor, double icms, double ipi_valor, double pesol,
               const char* cupom = "42", const char* companhia = "CSP", const char* caixa = "CAIXA1",
               const QString& descricao = QStringLiteral("Item")) {
                   const orv::db::EscopoDeTeste escopo_de_teste("fixture: lambda");
        c().execute(QStringLiteral("INSERT INTO %1 (CUPOM, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR, "
                                   "IPI, IPI_VALOR, ICMS, ICMS_VALOR, PESOL) "
                                   "VALUES (?, ?, ?, ?, 'UN', 2, 5, ?, 10, ?, ?, ?, ?)")
                        .arg(tabela_balcao(usuario(), QString::fromLatin1(caixa))),
                    {QString::fromLatin1(cupom), QString::fromLatin1(companhia), QString::fromLatin1(produto),
                     descricao, valor, ipi_valor, icms, valor.toDouble() * icms / 100, pesol});
    }
    ChaveNotaBalcao chave(const char* caixa = "CAIXA1", const char* cupom = "42", const char* cia = "CSP") const {
        return {usuario(), QString::fromLatin1(caixa), QString::fromLatin1(cupom), QString::fromLatin1(cia)};
    }
    EmissaoNotaBalcao emissao(const QString& nota = "125", double n_produtos = 10) const {
        EmissaoNotaBalcao e;
        e.chave = chave();
        e.n_produtos = n_produtos;
        CabecalhoLinhasNota& h = e.cabecalho;
        h.nota = nota;
        h.natureza = "VENDA";
        h.cfop = "5.102";
        h.companhia = "CSP";
        h.tipofrete = "1";
        h.frete = "30,00";
        h.seguro = "0,00";
        h.outras = "5,00";
        h.produtos = "1000,00";
        h.total = "1085,00";
        h.servicos = "0,00";
        h.iss = "0,00";
        h.datas = {"15/06/2025", "__/__/____", "31/02/2025", "__/__/____", "__/__/____", "__/__/____"};
        h.valores = {"1085,00", "0,00", "", "0,00", "0,00", "0,00"};
        return e;
    }
    QString tabela_nota() const { return tabela_nota_usuario(usuario()); }
    int conta(const QString& onde) {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela_nota(), onde)).toInt();
    }
    qint64 contador() { return c().scalar("SELECT NOTA FROM preferencia").toLongLong(); }
};

TEST_F(NotaBalcao, TotaisDaCargaComESemReducaoDaBase) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TotaisDaCargaComESemReducaoDaBase");
    // 1000 at 18% with IPI 50 and 2,5 kg; the customer's state reduces the
    // base by 20% for product A only.
    const struct {
        const char* produto;
        double base, icms;
    } casos[] = {{"A", 800, 144}, {"B", 1000, 180}, {"NENHUM", 1000, 180}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.produto);
        c().execute("DELETE FROM " + tabela_balcao(usuario(), "CAIXA1"));
        linha(k.produto, 1000, 18, 50, 2.5);
        const notas::CargaPainelNota carga = carrega_nota_balcao(c(), chave());
        ASSERT_EQ(carga.linhas.size(), 1);
        const TotaisPainelNota t = totais_painel_nota(carga.linhas, {30, 0, 5}, kPainelNotaBalcao);
        EXPECT_DOUBLE_EQ(t.base_calculo, k.base);
        EXPECT_DOUBLE_EQ(t.icms, k.icms);
        EXPECT_DOUBLE_EQ(t.ipi, 50);
        EXPECT_DOUBLE_EQ(t.produtos, 1000);
        EXPECT_DOUBLE_EQ(t.peso_bruto, 2.5);   // the detailed window's recomputation: the net sum
        EXPECT_DOUBLE_EQ(t.total, 1085);
        EXPECT_EQ(carga.nota, 125);
        EXPECT_EQ(carga.n_produtos, 10);
    }
}

TEST_F(NotaBalcao, SoAsLinhasDoCupomEClienteDaVendaEmUso) {
    linha("A", 100, 18, 10, 1);
    linha("B", QVariant(), 18, 5, 0.5);       // Null value: counts 0, its IPI and weight still count
    linha("A", 1000, 18, 0, 9, "41");         // an earlier coupon left in the table
    linha("A", 1000, 18, 0, 9, "42", "CLI");  // another customer
    linha("B", 70, 0, 0, 0, "42", "CSP", "CAIXA3");
    linha("A", 10, 0, 0, 0, "42", "NINGUEM");
    const QList<LinhaPainelNota> l = linhas_painel_balcao(c(), chave());
    const TotaisPainelNota t = totais_painel_nota(l, {}, kPainelNotaBalcaoExpresso);
    EXPECT_EQ(l.size(), 2);
    EXPECT_DOUBLE_EQ(t.produtos, 100);
    EXPECT_DOUBLE_EQ(t.base_calculo, 80);
    EXPECT_DOUBLE_EQ(t.ipi, 15);
    EXPECT_DOUBLE_EQ(t.peso_liquido, 1.5);
    EXPECT_DOUBLE_EQ(t.peso_bruto, 0);        // PESOB is never written by the counter sale
    EXPECT_DOUBLE_EQ(totais_painel_nota(linhas_painel_balcao(c(), chave("CAIXA3")), {}, kPainelNotaBalcao).produtos, 70);
    // A customer that is not registered gives no line to load.
    EXPECT_TRUE(carrega_nota_balcao(c(), chave("CAIXA1", "42", "NINGUEM")).linhas.isEmpty());
}

TEST_F(NotaBalcao, EmissaoItensEFillers) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EmissaoItensEFillers");
    struct Caso {
        int linhas;
        double form;
        int fillers;
    };
    for (const Caso k : {Caso{3, 10, 7}, Caso{3, 2, 0}, Caso{3, 0, 0}}) {
        SCOPED_TRACE(k.form);
        c().execute("DELETE FROM " + tabela_balcao(usuario(), "CAIXA1"));
        for (int i = 0; i < k.linhas; ++i) linha(i == 0 ? "A" : "B", 10, 18, 1, 0);
        const notas::ResultadoEmissaoPainel r = emite_nota_balcao(c(), emissao("125", k.form));
        EXPECT_EQ(r.parada, ParadaDadosNota::Nenhuma);
        EXPECT_EQ(r.itens, k.linhas);
        EXPECT_EQ(r.fillers, k.fillers);
        EXPECT_EQ(conta("1"), k.linhas + k.fillers);
        EXPECT_EQ(conta("VENDA = '42' AND NOTA = 125 AND TOTALNOTA = 1085 AND RAZAO = 'Paulista'"),
                  k.linhas + k.fillers);
    }
    EXPECT_FALSE(c().inTransaction());
}

TEST_F(NotaBalcao, EmissaoColunasDoItemDoFillerEDasParcelas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EmissaoColunasDoItemDoFillerEDasParcelas");
    linha("A", 100, 18, 10, 1, "42", "CSP", "CAIXA1", QString(80, QLatin1Char('x')));
    linha("A", 999, 18, 10, 1, "41");   // an earlier coupon: not invoiced
    c().execute("UPDATE companhia SET ENDERECOentrega = 'Rua da Entrega Muito Comprida 123' WHERE Codigo = 'CSP'");
    ASSERT_EQ(emite_nota_balcao(c(), emissao("125", 3)).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("1"), 3);
    EXPECT_EQ(conta("CODIGO = 'A' AND DESCRICAO = '" + QString(50, QLatin1Char('x')) +
                    "' AND VALOR = 100 AND CLASS_FISCAL = 'CF-A' AND ISS = 0 AND ALIQUOTA_ISS = 0"),
              1);
    EXPECT_EQ(conta("CODIGO = '' AND VALOR = 0 AND ISS = 0 AND ALIQUOTA_ISS IS NULL AND VENDA = '42'"), 2);
    // Every row: a valid date or a number only; the 20-wide delivery block cut.
    EXPECT_EQ(conta("DATAA IS NOT NULL AND VALORA = 1085 AND DATAB IS NULL AND VALORB = 0 AND DATAC IS NULL "
                    "AND VALORC IS NULL AND ENDERECOENTREGA = 'Rua da Entrega Muito' AND TOTALSERVICO = 0"),
              3);
}

TEST_F(NotaBalcao, ContadorNuncaDesce) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ContadorNuncaDesce");
    linha("A", 10, 0, 0, 0);
    emite_nota_balcao(c(), emissao("125"));
    EXPECT_EQ(contador(), 126);
    emite_nota_balcao(c(), emissao("125"));   // the same number again
    EXPECT_EQ(contador(), 126);
    outra_estacao("UPDATE preferencia SET NOTA = 300");   // another workstation issued later ones
    emite_nota_balcao(c(), emissao("126"));
    EXPECT_EQ(contador(), 300);
    c().execute("DELETE FROM preferencia");
    emite_nota_balcao(c(), emissao("124"));
    EXPECT_EQ(contador(), 125);
}

TEST_F(NotaBalcao, ParadasRecusasEFalhaDeixamANotaAnterior) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: ParadasRecusasEFalhaDeixamANotaAnterior");
    c().execute("INSERT INTO " + tabela_nota() + " (TIPO_PROD) VALUES ('velho')");
    // No line of the loaded coupon; a customer that is not registered.
    EXPECT_EQ(emite_nota_balcao(c(), emissao()).parada, ParadaDadosNota::SemRegistros);
    linha("A", 10, 0, 0, 0, "42", "NINGUEM");
    EmissaoNotaBalcao e = emissao();
    e.chave.companhia = "NINGUEM";
    EXPECT_EQ(emite_nota_balcao(c(), e).parada, ParadaDadosNota::SemCliente);
    // A number that is not a whole number, an amount that is not a number.
    linha("A", 10, 0, 0, 0);
    for (const char* n : {"", "12a", "1,5"}) {
        SCOPED_TRACE(n);
        EXPECT_THROW(emite_nota_balcao(c(), emissao(QString::fromLatin1(n))), std::invalid_argument);
    }
    e = emissao();
    e.cabecalho.seguro = "dez";
    EXPECT_THROW(emite_nota_balcao(c(), e), std::invalid_argument);
    // The counter fails after the rows were written: all rolled back.
    c().execute("CREATE TRIGGER falha BEFORE UPDATE OF NOTA ON preferencia BEGIN SELECT RAISE(ABORT, 'falha'); END");
    EXPECT_THROW(emite_nota_balcao(c(), emissao()), db::Error);
    EXPECT_EQ(conta("1"), 1);
    EXPECT_EQ(conta("TIPO_PROD = 'velho'"), 1);
    EXPECT_EQ(contador(), 125);
    EXPECT_FALSE(c().inTransaction());
}

// Two workstations of one user, each with a coupon, offered the same number:
// the second emission is refused with the next free number and leaves the
// first invoice's rows and data files as they were; a coupon emitted again
// keeps its own number.
TEST_F(NotaBalcao, DuasEstacoesMesmoNumeroSegundaRecusada) {
    linha("A", 10, 0, 0, 0, "42");
    linha("B", 20, 0, 0, 0, "43");
    const QString pasta = g().caminho_app + QStringLiteral("/nota_balcao");
    QDir().mkpath(pasta);
    EmissaoNotaBalcao e = emissao("125", 2);
    e.pasta_relatorio = pasta;
    ASSERT_EQ(emite_nota_balcao(c(), e).parada, ParadaDadosNota::Nenhuma);
    const auto impresso = [&] {
        QStringList r;
        const report::DataSet ds = report::carrega_definicao(pasta, QStringLiteral("Customer"));
        for (const QVector<report::Token>& rec : report::readDataFile(pasta + QStringLiteral("/Customer.db")))
            r << rec.value(ds.find(QStringLiteral("VENDA"))).text + QLatin1Char('|') +
                     rec.value(ds.find(QStringLiteral("NOTA"))).text;
        return r;
    };
    const QStringList primeira{"42|125", "42|125"};
    EXPECT_EQ(impresso(), primeira);

    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    EmissaoNotaBalcao e2 = emissao("125", 2);
    e2.chave.cupom = "43";
    const notas::ResultadoEmissaoPainel r = emite_nota_balcao(outra, e2);
    EXPECT_EQ(r.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(r.nota_livre, 126);
    EXPECT_FALSE(outra.inTransaction());
    EXPECT_EQ(conta("VENDA = '42' AND NOTA = 125"), 2);
    EXPECT_EQ(conta("VENDA = '43'"), 0);
    EXPECT_EQ(contador(), 126);

    // The first coupon emitted again keeps its number; the second takes the
    // next free one, and the first print's data files stay as written.
    EXPECT_EQ(emite_nota_balcao(c(), emissao("125", 2)).parada, ParadaDadosNota::Nenhuma);
    e2.cabecalho.nota = "126";
    EXPECT_EQ(emite_nota_balcao(outra, e2).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("VENDA = '43' AND NOTA = 126"), 2);
    EXPECT_EQ(contador(), 127);
    EXPECT_EQ(impresso(), primeira);
}

// A sale charged less than its lines at the list price (its discount): the
// panel's totals and the emitted rows are what was charged, the discount
// spread over the lines in cents; a sale without discount keeps the list
// values.
TEST_F(NotaBalcao, VendaComDescontoFaturaOQueFoiCobrado) {
    linha("A", 100, 18, 10, 1);    // 110,00 with IPI
    linha("B", 60, 18, 0.35, 0);   // 60,35
    ChaveNotaBalcao k = chave();
    k.total = 170.28;
    const QList<LinhaPainelNota> l = linhas_painel_balcao(c(), k);
    ASSERT_EQ(l.size(), 2);
    const TotaisPainelNota t = totais_painel_nota(l, {}, kPainelNotaBalcao);
    EXPECT_NEAR(t.produtos + t.ipi, 170.28, 1e-9);
    EXPECT_NEAR(t.total, 170.28, 1e-9);
    EXPECT_LT(t.icms, (100 * 0.8 + 60) * 0.18);

    EmissaoNotaBalcao e = emissao();
    e.chave = k;
    ASSERT_EQ(emite_nota_balcao(c(), e).parada, ParadaDadosNota::Nenhuma);
    EXPECT_NEAR(c().scalar("SELECT SUM(VALOR + IPI) FROM " + tabela_nota() + " WHERE CODIGO <> ''").toDouble(), 170.28,
                1e-9);
    EXPECT_EQ(conta("CODIGO <> '' AND ABS(PRECO * QTDE - VALOR) < 0.000001"), 2);

    // Charged the list values: the lines as they are.
    k.total = 170.35;
    const QList<LinhaPainelNota> cheias = linhas_painel_balcao(c(), k);
    EXPECT_DOUBLE_EQ(cheias[0].valor + cheias[1].valor, 160);
    EXPECT_DOUBLE_EQ(totais_painel_nota(cheias, {}, kPainelNotaBalcao).total, 170.35);
}

// The panel proposes the first number no document holds: the counter's
// number, given meanwhile by another workstation to an order, is skipped.
TEST_F(NotaBalcao, PainelPropoeOPrimeiroNumeroLivre) {
    linha("A", 10, 0, 0, 0);
    outra_estacao("INSERT INTO notas (NOTA, TIPO_NOTA, PEDIDO, CLIENTE) VALUES (125, 'VENDA', '77', 'CLI')");
    const notas::CargaPainelNota carga = carrega_nota_balcao(c(), chave());
    EXPECT_EQ(carga.nota, 126);
    EXPECT_EQ(emite_nota_balcao(c(), emissao(QString::number(carga.nota))).parada, ParadaDadosNota::Nenhuma);
}

// The work table's VENDA holds a coupon's number and an order's or a
// movement's alike: only the rows the counter-sale panel wrote make a number
// the coupon's own. With coupon 42's invoice 125 and order 42's rows of
// number 126 in the table, coupon 42 reprints 125 but is refused 126; after
// movement 42's panel issued 127, coupon 42 is refused 127 too.
TEST_F(NotaBalcao, SoAsLinhasDoPainelDoCupomSaoDoCupom) {
    linha("A", 10, 0, 0, 0);
    ASSERT_EQ(emite_nota_balcao(c(), emissao("125", 2)).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("VENDA = '42' AND NOTA = 125 AND ORIGEM_NOTA = 'BALCAO'"), 2);
    {
        const orv::db::EscopoDeTeste escopo("fixture: order 42's invoice rows beside the coupon's");
        c().execute("INSERT INTO " + tabela_nota() + " (NOTA, VENDA, CODIGO, TIPO_PROD, CIA) "
                    "VALUES (126, '42', 'A', 'P', 'CSP')");
        c().execute("UPDATE preferencia SET NOTA = 127");
    }
    const DonoNota cupom{DocumentoNota::Balcao, QStringLiteral("42"), {}, {}, usuario()};
    EXPECT_EQ(numero_nota_ocupado(c(), 125, cupom), std::nullopt);
    EXPECT_EQ(numero_nota_ocupado(c(), 126, cupom), std::optional<qint64>(127));
    const ResultadoEmissaoPainel r = emite_nota_balcao(c(), emissao("126", 2));
    EXPECT_EQ(r.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(r.nota_livre, 127);
    EXPECT_EQ(conta("NOTA = 126"), 1);
    EXPECT_EQ(contador(), 127);

    // A stock movement of the same number issues 127 through its panel.
    {
        const orv::db::EscopoDeTeste escopo("fixture: movement 42");
        c().execute("INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, PRODUTO, DESCRICAO, QTDE, preco, valor, "
                    "DATAC) VALUES ('42', 'RETIRADA', 'CSP', 'A', 'Desc', 1, 10, 10, '2020-01-01')");
    }
    EmissaoNotaMovimento m;
    m.usuario = usuario();
    m.chave = {QStringLiteral("42"), QStringLiteral("CSP"), QStringLiteral("RETIRADA")};
    m.cabecalho = emissao("127").cabecalho;
    m.cabecalho.servicos.reset();
    m.cabecalho.iss.reset();
    ASSERT_EQ(emite_nota_movimento(c(), m).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("VENDA = '42' AND NOTA = 127 AND ORIGEM_NOTA = 'MOVIMENTO'"), 1);
    EXPECT_EQ(contador(), 128);
    const ResultadoEmissaoPainel depois = emite_nota_balcao(c(), emissao("127", 2));
    EXPECT_EQ(depois.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(depois.nota_livre, 128);
    EXPECT_EQ(conta("ORIGEM_NOTA = 'MOVIMENTO'"), 1);
    EXPECT_FALSE(c().inTransaction());
}


// Each document keeps the number its panel issued it, whatever the same user
// issued since: coupon 42 issues 125, movement 77 then 126 (the user's
// invoice rows now the movement's), coupon 43 127. Reopened, each panel
// proposes its own number and accepts it as a reprint (the counter stays);
// another coupon is refused the number, and a number a coupon holds is
// taken for a movement. An order's register entry holds its number alike.
TEST_F(NotaBalcao, CadaDocumentoGuardaONumeroEmitido) {
    linha("A", 10, 0, 0, 0);
    linha("B", 20, 0, 0, 0, "43");
    {
        const orv::db::EscopoDeTeste escopo("fixture: movement 77");
        c().execute("INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, PRODUTO, DESCRICAO, QTDE, preco, valor, "
                    "DATAC) VALUES ('77', 'RETIRADA', 'CSP', 'A', 'Desc', 1, 10, 10, '2020-01-01')");
    }
    const auto movimento = [&](const QString& nota) {
        EmissaoNotaMovimento m;
        m.usuario = usuario();
        m.chave = {QStringLiteral("77"), QStringLiteral("CSP"), QStringLiteral("RETIRADA")};
        m.cabecalho = emissao(nota).cabecalho;
        m.cabecalho.servicos.reset();
        m.cabecalho.iss.reset();
        return m;
    };
    const auto cupom = [&](const char* numero, const QString& nota) {
        EmissaoNotaBalcao e = emissao(nota, 2);
        e.chave = chave("CAIXA1", numero);
        return e;
    };
    ASSERT_EQ(carrega_nota_balcao(c(), chave()).nota, 125);
    ASSERT_EQ(emite_nota_balcao(c(), cupom("42", "125")).parada, ParadaDadosNota::Nenhuma);
    ASSERT_EQ(carrega_nota_movimento(c(), movimento("126").chave).nota, 126);
    ASSERT_EQ(emite_nota_movimento(c(), movimento("126")).parada, ParadaDadosNota::Nenhuma);
    ASSERT_EQ(carrega_nota_balcao(c(), chave("CAIXA1", "43")).nota, 127);
    ASSERT_EQ(emite_nota_balcao(c(), cupom("43", "127")).parada, ParadaDadosNota::Nenhuma);
    EXPECT_EQ(conta("VENDA = '42'"), 0);   // the user's rows are coupon 43's now
    EXPECT_EQ(contador(), 128);

    const struct {
        const char* caso;
        std::function<qint64()> proposta;
        std::function<ParadaDadosNota()> emite;
        qint64 nota;
    } casos[] = {
        {"cupom 42", [&] { return carrega_nota_balcao(c(), chave()).nota; },
         [&] { return emite_nota_balcao(c(), cupom("42", "125")).parada; }, 125},
        {"movimento 77", [&] { return carrega_nota_movimento(c(), movimento("126").chave).nota; },
         [&] { return emite_nota_movimento(c(), movimento("126")).parada; }, 126},
        {"cupom 43", [&] { return carrega_nota_balcao(c(), chave("CAIXA1", "43")).nota; },
         [&] { return emite_nota_balcao(c(), cupom("43", "127")).parada; }, 127},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        EXPECT_EQ(k.proposta(), k.nota);
        EXPECT_EQ(k.emite(), ParadaDadosNota::Nenhuma);
        EXPECT_EQ(contador(), 128);
    }
    // Taken for the others: coupon 43 is refused 125, movement 77 is refused 127.
    const ResultadoEmissaoPainel outro = emite_nota_balcao(c(), cupom("43", "125"));
    EXPECT_EQ(outro.parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(outro.nota_livre, 128);
    EXPECT_EQ(emite_nota_movimento(c(), movimento("127")).parada, ParadaDadosNota::NumeroUsado);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM " + tabela_balcao(usuario(), "CAIXA1") + " WHERE NOTA = 127").toInt(), 1);

    // An order whose register entry holds 128, after 129 was issued elsewhere.
    {
        const orv::db::EscopoDeTeste escopo("fixture: order 90's invoice and a later one");
        c().execute("INSERT INTO notas (NOTA, TIPO_NOTA, PEDIDO, CLIENTE) VALUES (128, 'VENDA', '90', 'CSP')");
        c().execute("UPDATE preferencia SET NOTA = 130");
    }
    const DonoNota pedido{DocumentoNota::Venda, QStringLiteral("90"), QStringLiteral("CSP"), {}, {}};
    EXPECT_EQ(proposta_numero_nota(c(), pedido), 128);
    EXPECT_EQ(numero_nota_ocupado(c(), 128, pedido), std::nullopt);
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
