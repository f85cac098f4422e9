// The emulated fiscal printer: its answers, status bits, state files, tape,
// call log, forced answers, readings and SINTEGRA file.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/fiscal/emulador.h"
#include "platform/texto/arquivotexto.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::fiscal;

namespace {

// Drives an emulated fiscal printer through sales, readings, daily closings and forced answers,
// and checks what it reports and what it leaves on disk. The fixture gives a test its own
// temporary folder, a clock it can move and a printer working in that folder. SetUp writes the
// settings file first, because without one the printer answers -4 and does nothing. A command's
// outcome shows in its return code, in the three status numbers, in the saved state and in the
// tape text. The code alone is not enough: a command refused for the state of the coupon still
// returns 1, and the status tells the difference.
class EmuladorTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString pasta() const { return dir.filePath(QStringLiteral("ARQUIVOS_FISCAIS")); }
    QDateTime relogio = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    // Members are built in declaration order, so dir must stay above ecf: pasta() already reads it
    // here. The clock is a lambda that reads relogio when called, so a test changes the printer's
    // date by assigning relogio.
    EmuladorEcf ecf{pasta(), [this] { return relogio; }};

    void SetUp() override { configura({QStringLiteral("[Sistema]"), QStringLiteral("Porta=COM1")}); }
    // Replaces the whole settings file. The printer already built follows the new contents on its
    // next call, so tests use this midway to change its answers.
    void configura(const QStringList& linhas) {
        QDir().mkpath(pasta());
        ASSERT_TRUE(texto::grava_linhas(QDir(pasta()).filePath(QStringLiteral("BemaFI32.INI")), linhas));
    }
    // Joins the three numbers as text, "6,0,0" after a command that was carried out. The return
    // code of the query itself is dropped, so a test that cares about it calls RetornoImpressora
    // directly.
    QString status() {
        int a = 0, s1 = 0, s2 = 0;
        ecf.RetornoImpressora(a, s1, s2);
        return QStringLiteral("%1,%2,%3").arg(a).arg(s1).arg(s2);
    }
    QString bobina() {
        QString t;
        texto::le_texto(ecf.arquivo_bobina(), t);
        return t;
    }
    // A coupon of the two items the counter sale sends, 12,00 less 2,00 of discount.
    void vende_cupom(const QString& pago = QStringLiteral("1000")) {
        ASSERT_EQ(ecf.AbreCupom(QStringLiteral("123.456.789-09")), 1);
        ASSERT_EQ(ecf.VendeItem("7891000", "CANETA AZUL", "II", "F", "2,000", 3, "1,500", "$", "00,00"), 1);
        ASSERT_EQ(ecf.VendeItem("99", "CADERNO", "II", "F", "1,000", 3, "9,000", "$", "00,00"), 1);
        ASSERT_EQ(ecf.IniciaFechamentoCupom("D", "$", "2,00"), 1);
        // Without a comma the last two digits are cents: "1000" pays 10,00, exactly the 12,00 less
        // 2,00 that is due, so there is no change.
        ASSERT_EQ(ecf.EfetuaFormaPagamento("Dinheiro", pago), 1);
        ASSERT_EQ(ecf.TerminaFechamentoCupom("Obrigado, volte sempre"), 1);
        // The calls above return 1 even when the coupon's state makes the printer refuse them;
        // this is what proves that the closing took place.
        ASSERT_EQ(status(), "6,0,0");
    }
};

TEST_F(EmuladorTest, SemArquivoDeConfiguracaoTodaChamadaResponde4) {
    QFile::remove(QDir(pasta()).filePath(QStringLiteral("BemaFI32.INI")));
    EXPECT_EQ(ecf.AbreCupom({}), -4);
    EXPECT_EQ(ecf.LeituraX(), -4);
    EXPECT_EQ(ecf.ReducaoZ({}, {}), -4);
    int a = 9, s1 = 9, s2 = 9;
    EXPECT_EQ(ecf.RetornoImpressora(a, s1, s2), -4);
    // The three variables start at 9, so a zero sum shows that a failed query clears them instead
    // of leaving old values.
    EXPECT_EQ(a + s1 + s2, 0);
    EXPECT_FALSE(ecf.estado().cupom_aberto());
    EXPECT_FALSE(QFile::exists(ecf.arquivo_estado()));
}

// Follows one day from sale to closing. Money is held in whole cents and quantities in
// thousandths, so 12,00 reads 1200 and "2,000" reads 2000.
TEST_F(EmuladorTest, CupomXEZGuardamEstadoBobinaERegistro) {
    vende_cupom();
    EstadoEcf e = ecf.estado();
    EXPECT_FALSE(e.cupom_aberto());
    EXPECT_EQ(e.coo, 1);
    EXPECT_EQ(e.venda_bruta, 1200);   // 2 x 1,50 + 9,00
    EXPECT_EQ(e.descontos, 200);
    // The grand total takes the net value: 1200 less 200 of discount.
    EXPECT_EQ(e.gt, 1000);
    EXPECT_EQ(e.cupons_dia, 1);
    ASSERT_EQ(e.vendidos.size(), 2u);
    EXPECT_EQ(e.vendidos[0].item.quantidade, 2000);
    EXPECT_EQ(e.formas[0].descricao, QStringLiteral("Dinheiro"));
    EXPECT_EQ(e.formas[0].total_dia, 1000);
    const QString t = bobina();
    EXPECT_TRUE(t.contains(QStringLiteral("CPF/CNPJ consumidor: 123.456.789-09")));
    EXPECT_TRUE(t.contains(QStringLiteral("CANETA AZUL")));
    EXPECT_TRUE(t.contains(QStringLiteral("Obrigado, volte sempre")));

    // A second instance (another start of the program) finds the same printer.
    EmuladorEcf outro(pasta(), [this] { return relogio; });
    EXPECT_EQ(outro.LeituraX(), 1);
    EXPECT_EQ(outro.estado().venda_bruta, 1200);   // X reads, resets nothing
    EXPECT_TRUE(bobina().contains(QStringLiteral("LEITURA X")));

    // This goes to the first instance after the second one printed the X. The document number
    // reaches 3 below only because ecf takes up the state that outro saved, instead of continuing
    // from its own copy.
    EXPECT_EQ(ecf.ReducaoZ({}, {}), 1);
    e = ecf.estado();
    EXPECT_EQ(e.crz, 1);
    EXPECT_EQ(e.venda_bruta, 0);
    EXPECT_EQ(e.formas[0].total_dia, 0);
    EXPECT_EQ(e.gt, 1000);   // the grand total is never reset
    ASSERT_EQ(e.memoria.size(), 1u);
    EXPECT_EQ(e.memoria[0].data, QDate(2026, 3, 5));
    // The closing moves the day's net value, 1200 - 200, into the memory entry before the day's
    // counters go back to zero.
    EXPECT_EQ(e.memoria[0].liquida(), 1000);
    EXPECT_EQ(e.coo, 3);     // coupon, X, Z

    // Every call is logged with its arguments and code, in the file too.
    QStringList log;
    ASSERT_TRUE(texto::le_linhas(ecf.arquivo_chamadas(), log));
    // Compared from the end, since the line has other text before the call.
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("AbreCupom(\"123.456.789-09\") = 1")));
    EXPECT_TRUE(log[1].contains(QStringLiteral(
        "VendeItem(\"7891000\", \"CANETA AZUL\", \"II\", \"F\", \"2,000\", \"3\", \"1,500\", \"$\", \"00,00\") = 1")));
    EXPECT_EQ(ecf.chamadas().back().funcao, QStringLiteral("ReducaoZ"));
}

// The rows form one sequence on one printer and their order matters: a row's status depends on
// whether the rows before it left a coupon open. In the refusals the third number is 1 or 5, while
// the code stays 1.
TEST_F(EmuladorTest, ComandosRecusadosMarcamOsBitsDeStatus) {
    struct Caso {
        const char* passo;
        std::function<int()> chamada;
        const char* status;
    };
    const Caso casos[] = {
        {"item sem cupom", [&] { return ecf.VendeItem("1", "A", "II", "F", "1,000", 3, "1,000", "$", "00,00"); }, "6,0,1"},
        {"cancelar sem cupom", [&] { return ecf.CancelaCupom(); }, "6,0,5"},
        {"pagar sem cupom", [&] { return ecf.EfetuaFormaPagamento("Dinheiro", "100"); }, "6,0,1"},
        {"abrir", [&] { return ecf.AbreCupom({}); }, "6,0,0"},
        {"abrir de novo", [&] { return ecf.AbreCupom({}); }, "6,2,1"},
        {"fechar sem itens", [&] { return ecf.IniciaFechamentoCupom("D", "$", "00,00"); }, "6,2,1"},
        {"X com cupom aberto", [&] { return ecf.LeituraX(); }, "6,2,1"},
        {"Z com cupom aberto", [&] { return ecf.ReducaoZ({}, {}); }, "6,2,1"},
        {"cancelar o aberto", [&] { return ecf.CancelaCupom(); }, "6,0,0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passo);
        // The command must run before status() is asked, as the status describes the last command.
        EXPECT_EQ(c.chamada(), 1);
        EXPECT_EQ(status(), QString::fromLatin1(c.status));
    }
    EXPECT_EQ(ecf.estado().coo, 1);   // the refused second open used no number

    // The last closed coupon can be cancelled once, and only until the next one opens.
    vende_cupom();
    EXPECT_EQ(ecf.CancelaCupom(), 1);
    // Cancelling a closed coupon books its net value, 1200 - 200 = 1000. The empty coupon
    // cancelled in the table added nothing.
    EXPECT_EQ(ecf.estado().cancelamentos, 1000);
    EXPECT_TRUE(ecf.estado().vendidos.empty());
    // There is nothing left to cancel, yet the code is still 1; the 5 in the status carries the
    // refusal.
    EXPECT_EQ(ecf.CancelaCupom(), 1);
    EXPECT_EQ(status(), "6,0,5");
    vende_cupom();
    EXPECT_EQ(ecf.LeituraX(), 1);   // another document printed since
    EXPECT_EQ(ecf.CancelaCupom(), 1);
    EXPECT_EQ(status(), "6,0,5");
}

// Malformed arguments answer a negative code at once, unlike commands refused for the coupon's
// state, which answer 1.
TEST_F(EmuladorTest, ArgumentosValoresEAliquotas) {
    ASSERT_EQ(ecf.AbreCupom({}), 1);
    struct Caso {
        const char* qtd;
        const char* unit;
        int casas;
        // The number of decimals must agree with the unit price: "1,00" passes with 2 but is
        // refused with 4.
        const char* aliq;
        int codigo;
    } casos[] = {
        {"1,000", "1,000", 3, "II", 1},
        {"1000", "1000", 3, "FF", 1},     // digits only: implied decimals
        {"1,0000", "1,000", 3, "II", -2}, // more decimals than the printer takes
        {"1.000", "1,000", 3, "II", -2},
        {"", "1,000", 3, "II", -2},
        {"1,000", "abc", 3, "II", -2},
        {"1,000", "1,00", 4, "II", -2},
        {"1,000", "1,00", 2, "05", -3},   // rate not programmed
        {"1,000", "1,00", 2, "1800", -3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.qtd) + " " + c.unit + " " + c.aliq);
        EXPECT_EQ(ecf.VendeItem("1", "X", c.aliq, "F", c.qtd, c.casas, c.unit, "$", "00,00"), c.codigo);
    }
    EXPECT_EQ(ecf.VendeItem(QString(14, u'1'), "X", "II", "F", "1,000", 3, "1,000", "$", "0"), -2);
    // Type "I" takes whole quantities, so 1,500 is refused, while "F" accepts fractions.
    EXPECT_EQ(ecf.VendeItem("1", "X", "II", "I", "1,500", 3, "1,000", "$", "0"), -2);   // whole quantity
    // Just the first two rows of the table entered the coupon; the refused items left no trace in
    // it.
    EXPECT_EQ(ecf.estado().itens.size(), 2u);

    // Truncated by default; rounded after ProgramaArredondamento (outside a coupon).
    EXPECT_EQ(ecf.VendeItem("1", "X", "II", "F", "0,333", 2, "1,00", "$", "0"), 1);
    EXPECT_EQ(ecf.estado().itens.back().total, 33);
    // The open coupon has to go first, since the rounding mode is programmed outside a coupon.
    EXPECT_EQ(ecf.CancelaCupom(), 1);
    EXPECT_EQ(ecf.ProgramaArredondamento(), 1);
    // The table above got -3 for "1800"; once programmed here, the same rate is accepted in the
    // next coupon.
    EXPECT_EQ(ecf.ProgramaAliquota("1800", 0), 1);
    EXPECT_EQ(ecf.ProgramaAliquota("18,0", 0), -2);
    EXPECT_EQ(ecf.ProgramaAliquota("0500", 2), -2);
    ASSERT_EQ(ecf.AbreCupom({}), 1);
    EXPECT_EQ(ecf.VendeItem("1", "X", "01", "F", "0,335", 2, "1,00", "$", "0"), 1);
    EXPECT_EQ(ecf.VendeItem("1", "X", "1800", "F", "1,000", 2, "1,00", "$", "0,50"), 1);
    // 0,335 x 1,00 gives 33,5 cents, rounded up to 34; truncation would give 33.
    EXPECT_EQ(ecf.estado().itens[0].total, 34);
    EXPECT_EQ(ecf.estado().itens[1].total, 50);   // item discount by amount

    // Closing: a discount above the subtotal is refused; unknown forms answer -24.
    EXPECT_EQ(ecf.IniciaFechamentoCupom("D", "$", "0,85"), -2);
    EXPECT_EQ(ecf.IniciaFechamentoCupom("D", "$", "0,04"), 1);
    EXPECT_EQ(ecf.EfetuaFormaPagamento("Vale", "80"), -24);
    EXPECT_EQ(ecf.EfetuaFormaPagamento("dinheiro", "0"), -2);
    EXPECT_EQ(ecf.TerminaFechamentoCupom({}), 1);   // not paid yet
    EXPECT_EQ(status(), "6,2,1");
    EXPECT_EQ(ecf.EfetuaFormaPagamento("cheque", "50"), 1);
    // Cheque paid 50 of the 80 cents and this adds 40, so 10 cents go back as change. The grand
    // total below still grows by 80, not by the 90 handed over.
    EXPECT_EQ(ecf.EfetuaFormaPagamento("Dinheiro", "0,40"), 1);
    EXPECT_EQ(ecf.TerminaFechamentoCupom({}), 1);
    EXPECT_EQ(status(), "6,0,0");
    EXPECT_TRUE(bobina().contains(QStringLiteral("TROCO")));
    EXPECT_EQ(ecf.estado().gt, 80);
    EXPECT_EQ(ecf.ProgramaFormaPagamentoMFD("Vale", "1"), 1);
    EXPECT_EQ(ecf.ProgramaFormaPagamentoMFD(QString(17, u'V'), "1"), -2);
    EXPECT_EQ(ecf.ProgramaFormaPagamentoMFD("Vale", "S"), -2);
    EXPECT_TRUE(ecf.estado().formas.back().tef);
}

// A key named after a function forces its answer: the first number is the return code, the next
// ones the status numbers. "Todas" does the same for every function.
TEST_F(EmuladorTest, RespostasForcadasPelaConfiguracao) {
    configura({QStringLiteral("[Emulador]"), QStringLiteral("AbreCupom=-5"), QStringLiteral("LeituraX=1,21")});
    EXPECT_EQ(ecf.AbreCupom({}), -5);
    EXPECT_FALSE(ecf.estado().cupom_aberto());
    EXPECT_EQ(ecf.LeituraX(), 1);
    EXPECT_EQ(status(), "21,0,0");
    // A forced 21 replaces execution, so no document number was used.
    EXPECT_EQ(ecf.estado().coo, 0);   // not executed
    EXPECT_EQ(ecf.ReducaoZ({}, {}), 1);   // the others answer as usual
    EXPECT_EQ(status(), "6,0,0");

    // A paper warning: the command runs and the status tells it.
    configura({QStringLiteral("[Emulador]"), QStringLiteral("Todas=1,6,64,0")});
    EXPECT_EQ(ecf.AbreCupom({}), 1);
    EXPECT_EQ(status(), "6,64,0");
    EXPECT_TRUE(ecf.estado().cupom_aberto());
    // Same return code as the paper warning, but the 1 in the third number means refused: the
    // cancel does not run and the coupon stays open.
    configura({QStringLiteral("[Emulador]"), QStringLiteral("Todas=1,6,0,1")});
    EXPECT_EQ(ecf.CancelaCupom(), 1);
    EXPECT_TRUE(ecf.estado().cupom_aberto());
}

TEST_F(EmuladorTest, LeiturasDaMemoriaESintegra) {
    EXPECT_EQ(ecf.LeituraMemoriaFiscalReducao("0001", "0005"), -28);   // nothing to print yet
    vende_cupom();
    ASSERT_EQ(ecf.ReducaoZ({}, {}), 1);
    // Moving the clock lets the second closing fall on 06/03 with no sales, which gives the memory
    // two entries for the ranges below.
    relogio = relogio.addDays(1);
    ASSERT_EQ(ecf.ReducaoZ({}, {}), 1);

    struct Caso {
        std::function<int()> chamada;
        int codigo;
        bool arquivo;   // written to the reply file, not the tape
    } casos[] = {
        {[&] { return ecf.LeituraMemoriaFiscalData("05/03/2026", "05/03/2026"); }, 1, false},
        {[&] { return ecf.LeituraMemoriaFiscalSerialData("050326", "06032026"); }, 1, true},
        {[&] { return ecf.LeituraMemoriaFiscalSerialReducao("0001", "0002"); }, 1, true},
        {[&] { return ecf.LeituraMemoriaFiscalSerialReducaoMFD("0001", "0001", "S"); }, 1, true},
        {[&] { return ecf.LeituraMemoriaFiscalDataMFD("05/03/2026", "06/03/2026", "C"); }, 1, false},
        {[&] { return ecf.LeituraMemoriaFiscalReducaoMFD("0001", "0001", "X"); }, -2, false},
        {[&] { return ecf.LeituraMemoriaFiscalReducao("0005", "0001"); }, -2, false},
        {[&] { return ecf.LeituraMemoriaFiscalData("31/02/2026", "01/03/2026"); }, -2, false},
        {[&] { return ecf.LeituraMemoriaFiscalSerialData("01/01/2026", "31/01/2026"); }, -28, false},
    };
    for (const Caso& c : casos) {
        // The reply file is removed before each call, so finding it afterwards proves that this
        // very call wrote it.
        QFile::remove(ecf.arquivo_retorno());
        const QString antes = bobina();
        EXPECT_EQ(c.chamada(), c.codigo);
        EXPECT_EQ(QFile::exists(ecf.arquivo_retorno()), c.arquivo);
        // The tape grows only for a successful reading that prints; a refused one leaves both tape
        // and reply file untouched.
        EXPECT_EQ(bobina() != antes, c.codigo == 1 && !c.arquivo);
    }
    ASSERT_EQ(ecf.LeituraMemoriaFiscalSerialReducaoMFD("0001", "0002", "S"), 1);
    QStringList r;
    ASSERT_TRUE(texto::le_linhas(ecf.arquivo_retorno(), r));
    EXPECT_EQ(r.size(), 3);   // simplified: heading, range, total only

    const QString sintegra = dir.filePath(QStringLiteral("SINTEGRA.TXT"));
    EXPECT_EQ(ecf.RelatorioSintegraMFD(64, sintegra, "3", "2026", "R", "E", "1", "", "B", "C", "", "", "", "K"), -2);
    EXPECT_EQ(ecf.RelatorioSintegraMFD(33, sintegra, "13", "2026", "R", "E", "1", "", "B", "C", "", "", "", "K"), -2);
    EXPECT_FALSE(QFile::exists(sintegra));
    EXPECT_EQ(ecf.RelatorioSintegraMFD(33, sintegra, "3", "2026", "Loja", "Rua", "1", "", "B", "C",
                                       "01.001-000", "(11)3333-4444", "", "Ana"), 1);
    QStringList l;
    ASSERT_TRUE(texto::le_linhas(sintegra, l));
    QStringList tipos;
    for (const QString& x : l) tipos << (x.startsWith(QLatin1String("60")) ? x.left(3) : x.left(2));
    // Two closings give two 60M records and the two items sold give two 75 records. Type 60 lines
    // keep a third character because a letter there tells their subtype.
    EXPECT_EQ(tipos, (QStringList{"10", "11", "60M", "60M", "75", "75", "90"}));
}

// Guards the delivered template: a forced answer left active in it would change the plain results
// checked here.
TEST_F(EmuladorTest, OModeloEntregueNaoForcaNada) {
    const QString modelo = test::sourceDir() + QStringLiteral("/data/fiscal/bemapadrao.ini");
    QStringList linhas;
    ASSERT_TRUE(texto::le_linhas(modelo, linhas));
    configura(linhas);
    EXPECT_EQ(ecf.AbreCupom({}), 1);
    EXPECT_EQ(status(), "6,0,0");
}

} // namespace
