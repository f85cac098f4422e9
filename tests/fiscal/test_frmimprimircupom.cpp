// The fiscal coupon window: the commands it sends for a sale, the amounts,
// F8 and the close button, a failed open and a text that is no number.
#include <QCoreApplication>
#include <QKeyEvent>

#include "fiscal/frmimprimircupom.h"
#include "fiscal/venda_cupom.h"
#include "fiscal_fixture.h"
#include "platform/ui/controles.h"
#include "support/pessoa.h"

using namespace orv;
using fiscal::frmimprimircupom;

namespace {

// The counter window as the coupon window sees it.
class VendaDeTeste : public fiscal::VendaCupom {
public:
    // A test assigns these members before it opens the window, and the overrides return them
    // unchanged, so a sale is described by plain assignment.
    std::vector<fiscal::LinhaCupom> linhas;
    // The amounts are texts with a decimal comma, as the window gets them, which lets a test hand
    // over "12x" as an amount.
    QString desconto = QStringLiteral("0,00"), subtotal = QStringLiteral("0,00"), pago = QStringLiteral("0,00");
    bool dinheiro = false;
    // Counts the calls of linhas_cupom(), so a test can tell that the window did not ask for the
    // item rows.
    int leituras = 0;
    std::vector<fiscal::LinhaCupom> linhas_cupom() override {
        ++leituras;
        return linhas;
    }
    QString desconto_cupom() const override { return desconto; }
    QString subtotal_cupom() const override { return subtotal; }
    QString pago_cupom() const override { return pago; }
    bool pago_em_dinheiro() const override { return dinheiro; }
};

// Shared base of the coupon tests: they set up `venda`, open the window through mostra() or
// imprime(), and then compare the printer's call log, the scripted dialogs and `cupom_aberto`.
class CupomTest : public test::FiscalTest {
protected:
    VendaDeTeste venda;
    QString cupom_aberto;   // the window's answer
    // The modal handler refers to this fixture and to locals of mostra(), so it is removed before
    // the base class takes down the rest.
    void TearDown() override {
        test::dialogs().onModal.clear();
        test::FiscalTest::TearDown();
    }
    // Shows the window modally for the sale and runs `acao` in it.
    void mostra(const std::function<void(frmimprimircupom*)>& acao, const QString& forma = QStringLiteral("Cheque")) {
        // The scripted dialogs call this handler in place of a user at the modal window. It
        // captures by reference and is meant to run while abre() below has not yet returned; the
        // next mostra() replaces it.
        test::dialogs().onModal[QStringLiteral("frmimprimircupom")] = [&](QWidget* w) {
            auto* f = qobject_cast<frmimprimircupom*>(w);
            // ASSERT_NE would not compile here, since it returns without a value and the handler
            // returns an int; hence the separate test of `f`.
            EXPECT_NE(f, nullptr);
            if (f) acao(f);
            return 0;
        };
        cupom_aberto = frmimprimircupom::abre({&venda, forma, QStringLiteral("Volte sempre")});
    }
    // Types the CPF, empty by default, and clicks the print button. The payment form is then
    // mostra()'s default, "Cheque".
    void imprime(const QString& cpf = {}) {
        mostra([&](frmimprimircupom* f) {
            f->txtCGC_CPF->setText(cpf);
            f->asFlatCommand2->click();
        });
    }
    // The first two items of a sale of 12,50.
    void duas_linhas() {
        // The first row has a 17-digit code, a long description and a negative quantity; the
        // second has four null values. Together they exercise the cuts and the defaults: 2 x 1,50
        // gives 3,00, and the null row adds nothing.
        venda.linhas = {{QStringLiteral("78910001234567890"), QStringLiteral("CANETA ESFEROGRÁFICA AZUL"), -2.0, 1.5},
                        {QVariant(), QVariant(), QVariant(), QVariant()}};
    }
};

TEST_F(CupomTest, UmCupomSaoNMais4ComandosComCortesEValores) {
    duas_linhas();
    // The third row brings the items to 3,00 + 9,50 = 12,50, the subtotal set below.
    venda.linhas.push_back({QStringLiteral("99"), QStringLiteral("CADERNO"), 1.0, 9.5});
    venda.desconto = QStringLiteral("2,00");
    venda.subtotal = QStringLiteral("12,50");
    venda.pago = QStringLiteral("20,00");
    imprime(QStringLiteral("123.456.789-09"));
    // Three rows give three VendeItem, and four more commands open and close the coupon. The code
    // and the description are cut to 13 characters, -2.0 goes as 2,000, and the null row is still
    // sent, with empty texts and zeros. The payment of 20,00 goes as 2000, without the comma.
    EXPECT_EQ(comandos(), (QStringList{
                              "AbreCupom(123.456.789-09)",
                              QStringLiteral("VendeItem(7891000123456|CANETA ESFERO|II|F|2,000|3|1,500|$|00,00)"),
                              "VendeItem(||II|F|0,000|3|0,000|$|00,00)",
                              "VendeItem(99|CADERNO|II|F|1,000|3|9,500|$|00,00)",
                              "IniciaFechamentoCupom(D|$|2,00)",
                              "EfetuaFormaPagamento(Cheque|2000)",
                              "TerminaFechamentoCupom(Volte sempre)",
                          }));
    EXPECT_EQ(cupom_aberto, QStringLiteral("SIM"));
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_EQ(ecf.estado().gt, 1050);   // the printer closed the coupon: 12,50 less 2,00
    EXPECT_FALSE(ecf.estado().cupom_aberto());
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmimprimircupom")), nullptr);   // closed itself
}

// With nothing paid, the payment is the subtotal less the discount: 2.000,00 - 1.234,50 = 765,50,
// sent as 76550. An amount paid goes as it is, so 11,00 gives 1100. The cash flag replaces the
// form "Cheque" by "Dinheiro". The discount is rewritten with two decimals and without the
// thousands point.
TEST_F(CupomTest, DescontoPagamentoEForma) {
    struct Caso {
        const char *desconto, *subtotal, *pago;
        bool dinheiro;
        const char *fechamento, *pagamento;
    } casos[] = {
        {"2,00", "12,50", "20,00", false, "IniciaFechamentoCupom(D|$|2,00)", "EfetuaFormaPagamento(Cheque|2000)"},
        {"0", "12,50", "0,00", true, "IniciaFechamentoCupom(D|$|0,00)", "EfetuaFormaPagamento(Dinheiro|1250)"},
        {"1,5", "12,50", "11,00", true, "IniciaFechamentoCupom(D|$|1,50)", "EfetuaFormaPagamento(Dinheiro|1100)"},
        // A discount above the subtotal goes as 00,00 and the payment is the amount paid.
        {"20,00", "12,50", "30,00", false, "IniciaFechamentoCupom(D|$|00,00)", "EfetuaFormaPagamento(Cheque|3000)"},
        {"1.234,50", "2.000,00", "0", false, "IniciaFechamentoCupom(D|$|1234,50)", "EfetuaFormaPagamento(Cheque|76550)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fechamento);
        venda.desconto = QString::fromUtf8(c.desconto);
        venda.subtotal = QString::fromUtf8(c.subtotal);
        venda.pago = QString::fromUtf8(c.pago);
        venda.dinheiro = c.dinheiro;
        ecf.CancelaCupom();
        // The log keeps growing over the cases, so this index marks where the case begins. It is
        // read after CancelaCupom, which keeps that call out of the count.
        const auto antes = ecf.chamadas().size();
        imprime();
        QStringList feitos;
        for (auto i = antes; i < ecf.chamadas().size(); ++i) {
            const auto& ch = ecf.chamadas()[i];
            // Status queries are left out; the rest is written as name(arg|arg), the form used in
            // the table.
            if (ch.funcao != QLatin1String("RetornoImpressora")) feitos << ch.funcao + u'(' + ch.argumentos.join(u'|') + u')';
        }
        // No item rows: the coupon still opens and the closing commands still go.
        ASSERT_EQ(feitos.size(), 4);
        // Index 0 is the opening and 3 the end of the closing, so the discount is at 1 and the
        // payment at 2.
        EXPECT_EQ(feitos[1], QString::fromUtf8(c.fechamento));
        EXPECT_EQ(feitos[2], QString::fromUtf8(c.pagamento));
        test::dialogs().clear();
    }
}

TEST_F(CupomTest, F8EFecharNaoEnviamNada) {
    duas_linhas();
    mostra([](frmimprimircupom* f) {
        // The answer is set to "SIM" first, so that the "NAO" after F8 must come from the key and
        // not from a starting value.
        f->define_cupom_aberto(QStringLiteral("SIM"));
        test::tecla(f->txtCGC_CPF, Qt::Key_F8);
    });
    EXPECT_EQ(cupom_aberto, QStringLiteral("NAO"));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmimprimircupom")), nullptr);

    mostra([](frmimprimircupom* f) {
        f->define_cupom_aberto(QStringLiteral("SIM"));
        test::tecla(f->txtCGC_CPF, Qt::Key_Return);   // Enter prints nothing yet
        f->asFlatCommand9->click();
    });
    EXPECT_EQ(cupom_aberto, QStringLiteral("SIM"));   // the close button keeps it
    // The log covers both openings of the window, so neither F8, Enter nor the close button sent
    // even a status query.
    EXPECT_TRUE(ecf.chamadas().empty());
    EXPECT_EQ(venda.leituras, 0);
}

TEST_F(CupomTest, AberturaRecusadaDeixaNaoEOsDemaisComandosSeguem) {
    duas_linhas();
    // Equals the two rows, 2 x 1,50 plus nothing.
    venda.subtotal = QStringLiteral("3,00");
    struct Caso {
        // The function to force, then its return code and, where given, the status numbers:
        // "1,6,64,0" comes back in the message as 6,64,0.
        const char* forcado;
        const char* cupom_aberto;
        size_t mensagens;
    } casos[] = {
        {"AbreCupom=-6", "NAO", 6},          // printer off: one message per command
        {"AbreCupom=1,21", "NAO", 6},        // not acknowledged
        {"AbreCupom=1,6,0,1", "NAO", 6},     // "Comando não executado"
        {"AbreCupom=1,6,64,0", "SIM", 1},    // a paper warning: the coupon is open
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forcado);
        configura({QString::fromLatin1(c.forcado)});
        ecf.CancelaCupom();
        // Cleared at the start of a pass and not at its end, because the check after the loop
        // reads the message of the last case.
        test::dialogs().clear();
        const auto antes = ecf.chamadas().size();
        imprime();
        int enviados = 0;
        for (auto i = antes; i < ecf.chamadas().size(); ++i)
            enviados += ecf.chamadas()[i].funcao != QLatin1String("RetornoImpressora");
        // Two items plus the four opening and closing commands: a refused opening does not stop
        // the others.
        EXPECT_EQ(enviados, 2 + 4);
        EXPECT_EQ(cupom_aberto, QString::fromLatin1(c.cupom_aberto));
        EXPECT_EQ(test::dialogs().messages.size(), c.mensagens);
    }
    EXPECT_EQ(test::dialogs().messages[0].text,
              QStringLiteral("Status da Impressora: 6,64,0\r\nPouco Papel\r"));
}

TEST_F(CupomTest, ValorQueNaoENumeroParaAntesDeAbrir) {
    duas_linhas();
    // One field at a time gets the bad text, after all three were reset; the first letter picks
    // the field.
    for (const char* campo : {"desconto", "subtotal", "pago"}) {
        SCOPED_TRACE(campo);
        venda.desconto = QStringLiteral("0,00");
        venda.subtotal = QStringLiteral("3,00");
        venda.pago = QStringLiteral("0,00");
        (campo[0] == 'd' ? venda.desconto : campo[0] == 's' ? venda.subtotal : venda.pago) = QStringLiteral("12x");
        test::dialogs().clear();
        // Both start as false, so the test fails if the handler does not run.
        bool aberta = false, botao = false;
        mostra([&](frmimprimircupom* f) {
            f->asFlatCommand2->click();
            aberta = ui::Forms::find(QStringLiteral("frmimprimircupom")) != nullptr;
            botao = f->asFlatCommand2->isEnabled();
            // The failed print leaves the window open, so it is closed here to let abre() return.
            f->asFlatCommand9->click();
        });
        EXPECT_TRUE(aberta);
        EXPECT_TRUE(botao);
        EXPECT_TRUE(ecf.chamadas().empty());
        EXPECT_EQ(cupom_aberto, QStringLiteral("NAO"));
        ASSERT_EQ(test::dialogs().messages.size(), 1u);
        EXPECT_TRUE(test::dialogs().messages[0].text.contains(QStringLiteral("\"12x\"")));
    }
}

} // namespace
