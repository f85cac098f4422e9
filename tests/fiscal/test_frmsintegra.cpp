// The SINTEGRA request window: the report mask, the establishment checks in
// their order, the masked texts handed over as shown, the file and viewer,
// and a port that cannot be opened keeping the earlier file.
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>

#include "core/banco.h"
#include "fiscal/frmsintegra.h"
#include "fiscal_fixture.h"
#include "platform/texto/arquivotexto.h"
#include "platform/ui/controles.h"

using namespace orv;
using fiscal::frmSintegra;

namespace {

// Base of the SINTEGRA tests. It points the program folder at a temporary one, so that
// SINTEGRA.TXT is written and deleted there, and gives the tests a filled window and a filtered
// list of printer calls.
class SintegraTest : public test::FiscalMesaTest {
protected:
    QTemporaryDir programa;
    QString pasta_antes;
    void SetUp() override {
        test::FiscalMesaTest::SetUp();
        // A month with reductions, so that the printer writes the file.
        ASSERT_EQ(ecf.ReducaoZ({}, {}), 1);
        // The old folder is read before it is replaced; TearDown() puts it back for the tests that
        // follow in the same process.
        pasta_antes = core::pasta_programa();
        core::define_pasta_programa(programa.path());
    }
    void TearDown() override {
        core::define_pasta_programa(pasta_antes);
        test::FiscalMesaTest::TearDown();
    }
    // Uses EXPECT_NE because an ASSERT cannot return from a function that gives back a pointer.
    frmSintegra* janela() {
        auto* f = ui::Forms::get<frmSintegra>(QStringLiteral("frmSintegra"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Fills the fields that the checks demand, and the phone. Text1[2] and Text1[3] are not set,
    // so the tests also cover empty optional texts. Calling it again restores whatever a case has
    // cleared.
    void preenche(frmSintegra* f) {
        f->Text1[0]->setText(QStringLiteral("Papelaria Orvalho Ltda"));
        f->Text1[1]->setText(QStringLiteral("Rua das Flores"));
        f->Text1[4]->setText(QStringLiteral("Centro"));
        f->Text1[5]->setText(QStringLiteral("São Paulo"));
        f->MaskEdBox1[0]->setText(QStringLiteral("01234567"));
        f->MaskEdBox1[1]->setText(QStringLiteral("11"));
        f->MaskEdBox1[2]->setText(QStringLiteral("3333-4444"));
        f->Text1[6]->setText(QStringLiteral("Ana"));
    }
    // Gives the function names in call order. The ReducaoZ made by SetUp() and the status queries
    // are dropped, so a test can compare the whole list with the report's own calls.
    QStringList chamadas_sintegra() const {
        QStringList r;
        for (const auto& c : ecf.chamadas())
            if (c.funcao != QLatin1String("RetornoImpressora") && c.funcao != QLatin1String("ReducaoZ"))
                r << c.funcao;
        return r;
    }
};

// Box i stands for bit i of the mask: boxes 0 and 5 give 1 + 32 = 33, box 2 alone gives 4, and all
// six give 63.
TEST_F(SintegraTest, MascaraSomaOsRegistrosMarcados) {
    frmSintegra* f = janela();
    struct Caso {
        std::vector<int> marcados;
        int mascara;
    };
    for (const Caso& c : std::vector<Caso>{{{0, 1, 2, 3, 4, 5}, 63}, {{}, 0}, {{0, 5}, 33}, {{2}, 4}}) {
        // Sets all six boxes, checked or not, so that nothing is left over from the case before.
        for (int i = 0; i < 6; ++i)
            f->Check1[i]->setChecked(std::find(c.marcados.begin(), c.marcados.end(), i) != c.marcados.end());
        EXPECT_EQ(f->mascara_relatorio(), c.mascara);
    }
}

TEST_F(SintegraTest, PedidoEntregaOsTextosComoMostradosEAbreOArquivo) {
    frmSintegra* f = janela();
    preenche(f);
    // The other boxes stay as the window opens them, checked, so the mask expected below is 63 - 2
    // = 61.
    f->Check1[1]->setChecked(false);
    const QString arquivo = QDir(programa.path()).filePath(QStringLiteral("SINTEGRA.TXT"));
    // An earlier file with a known line, so that the test can tell a new file from one left in
    // place.
    ASSERT_TRUE(texto::grava_linhas(arquivo, {QStringLiteral("antigo")}));
    f->cmdGerarRelSintegra->click();

    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(chamadas_sintegra(),
              (QStringList{"AbrePortaSerial", "RelatorioSintegraMFD", "FechaPortaSerial"}));
    const auto rel = *std::find_if(ecf.chamadas().begin(), ecf.chamadas().end(),
                                   [](const auto& c) { return c.funcao == QLatin1String("RelatorioSintegraMFD"); });
    // The test chooses no period, so the window's own values must be the current month and year.
    // The month goes with two digits, March as "03".
    const QDate hoje = QDate::currentDate();
    // The masked texts keep their mask characters: 01234567 goes as "01.234-567", "11" and
    // "3333-4444" go joined as "(11)3333-4444", and the empty fax goes as blanks and underscores.
    EXPECT_EQ(rel.argumentos,
              (QStringList{"61", QDir::toNativeSeparators(arquivo), QStringLiteral("%1").arg(hoje.month(), 2, 10, QLatin1Char('0')),
                           QString::number(hoje.year()), "Papelaria Orvalho Ltda", "Rua das Flores", "", "", "Centro",
                           QStringLiteral("São Paulo"), "01.234-567", "(11)3333-4444", "(  )____-____", "Ana"}));
    // The old file was deleted and the printer wrote the new one, opened in the viewer.
    QStringList linhas;
    // Stops the test if the file cannot be read, since first() below needs a line.
    ASSERT_TRUE(texto::le_linhas(arquivo, linhas));
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_NE(linhas.first(), QStringLiteral("antigo"));
    ASSERT_EQ(mesa.calls.size(), 1u);
    EXPECT_TRUE(mesa.calls[0].args.contains(QDir::toNativeSeparators(arquivo)));
    // The window stays open after a successful report.
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmSintegra")));
}

TEST_F(SintegraTest, EstabelecimentoIncompletoNaoPedeNada) {
    struct Caso {
        std::function<void(frmSintegra*)> apaga;
        QString mensagem;
    };
    // The first case clears two fields and still expects a single message, which shows that the
    // checks stop at the first field missing. The others clear one field each, in the order of the
    // checks. A mask box set to an empty text counts as not filled in.
    const std::vector<Caso> casos = {
        {[](frmSintegra* f) {
             f->Text1[0]->clear();
             f->Text1[4]->clear();
         },
         QStringLiteral("Por favor digite a razão social.")},
        {[](frmSintegra* f) { f->Text1[1]->clear(); }, QStringLiteral("Por favor digite o endereço.")},
        {[](frmSintegra* f) { f->Text1[5]->clear(); }, QStringLiteral("Por favor digite a cidade.")},
        {[](frmSintegra* f) { f->MaskEdBox1[0]->setText({}); }, QStringLiteral("Por favor digite o CEP.")},
        {[](frmSintegra* f) { f->Text1[6]->clear(); }, QStringLiteral("Por favor digite o nome para contato.")},
    };
    frmSintegra* f = janela();
    for (const Caso& c : casos) {
        test::dialogs().clear();
        // Refilled before `apaga` runs, so a case sees just its own fields missing.
        preenche(f);
        c.apaga(f);
        f->cmdGerarRelSintegra->click();
        ASSERT_EQ(test::dialogs().messages.size(), 1u);
        EXPECT_EQ(test::dialogs().messages[0].text, c.mensagem);
        EXPECT_EQ(test::dialogs().messages[0].title, QStringLiteral("Cadastro de Cliente"));
        // 0x70 keeps the icon bits of the message box style and drops the button bits.
        EXPECT_EQ(test::dialogs().messages[0].style & 0x70, ui::vbExclamation);
    }
    // Blanks count as content; number, complement, phone and fax may stay empty.
    test::dialogs().clear();
    preenche(f);
    f->Text1[6]->setText(QStringLiteral(" "));
    // Called directly, without the button, so this last check cannot start a report. A single
    // blank as the contact name is enough to pass.
    EXPECT_TRUE(f->valida_estabelecimento());
    // Looked at once, after all the cases: the log would still hold a printer call made by any of
    // the refused clicks.
    EXPECT_TRUE(chamadas_sintegra().isEmpty());
}

TEST_F(SintegraTest, PortaQueNaoAbreMantemOArquivoAnterior) {
    // Forces the opening of the port to return -5, the code that the message must repeat.
    configura({QStringLiteral("AbrePortaSerial=-5")});
    const QString arquivo = QDir(programa.path()).filePath(QStringLiteral("SINTEGRA.TXT"));
    ASSERT_TRUE(texto::grava_linhas(arquivo, {QStringLiteral("antigo")}));
    frmSintegra* f = janela();
    preenche(f);
    f->cmdGerarRelSintegra->click();
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].text,
              QStringLiteral("Ocorreu um erro na abertura da porta serial.\nCódigo do erro: -5"));
    EXPECT_EQ(test::dialogs().messages[0].title, QStringLiteral("Geração do Relatório Sintegra"));
    EXPECT_EQ(test::dialogs().messages[0].style & 0x70, ui::vbCritical);
    // No report is asked for, and a port that did not open is not closed either.
    EXPECT_EQ(chamadas_sintegra(), QStringList{"AbrePortaSerial"});
    QStringList linhas;
    ASSERT_TRUE(texto::le_linhas(arquivo, linhas));
    // The old line is still there, so the file must not be deleted before the port has opened.
    EXPECT_EQ(linhas, QStringList{"antigo"});
    EXPECT_TRUE(mesa.calls.empty());
}

TEST_F(SintegraTest, RelatorioQueFalhaAvisaEFechaAPorta) {
    // Here the port opens and the report itself fails, so the error path has an open port to give
    // back.
    configura({QStringLiteral("RelatorioSintegraMFD=-8")});
    frmSintegra* f = janela();
    preenche(f);
    f->cmdGerarRelSintegra->click();
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].text,
              QStringLiteral("Ocorreu um erro na geração do relatório sintegra.\nCódigo do erro: -8"));
    // The port is closed after the failure too, in the same order as after a good report.
    EXPECT_EQ(chamadas_sintegra(), (QStringList{"AbrePortaSerial", "RelatorioSintegraMFD", "FechaPortaSerial"}));
    EXPECT_TRUE(mesa.calls.empty());   // no file, no viewer
}

} // namespace
