// The fiscal-printer readings and settings dialogs, opened as the main
// menu opens them: the one command each sends with the fields as typed,
// which ones close, the MFD labels and widths, the empty-number refusal and
// a failed reading staying open with its values.
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>

#include "fiscal/comandos_fiscais.h"
#include "fiscal/dialogos_ecf.h"
#include "fiscal_fixture.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "support/pessoa.h"

using namespace orv;

namespace {

using Acao = std::function<void(ui::Form*)>;

// Takes the machine's date, which the dialogs put in their date fields, in the ten-character form
// they show and send.
QString hoje() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// The option `nome` of `f`, by its name.
QRadioButton* opcao(ui::Form* f, const char* nome) { return f->findChild<QRadioButton*>(QString::fromLatin1(nome)); }
// The dialog's "OK", clicked.
void ok(ui::Form* f) { test::clica(f->findChild<QPushButton*>(QStringLiteral("cmdOK"))); }
// The box `campo` of `f`, by its name.
QLineEdit* caixa(ui::Form* f, const char* campo) { return f->findChild<QLineEdit*>(QString::fromLatin1(campo)); }

// Drives each dialog from inside its modal display. abre registers a handler for the window, opens
// it through the menu's command table or directly, and the handler runs the test's action on the
// live form. The tests then compare what the emulated printer, the recording desktop and the
// recorded messages took in, all of which come from the base fixture.
class DialogosEcfTest : public test::FiscalMesaTest {
protected:
    // The handlers left by abre hold references to locals that are gone once it returns, so they
    // are dropped before the base class unloads the windows.
    void TearDown() override {
        test::dialogs().onModal.clear();
        test::FiscalMesaTest::TearDown();
    }
    // Opens `janela` through the menu item `item` (or directly when the menu
    // hands it nothing) and runs `acao` while it is shown. Answers whether
    // the window was still open after `acao`.
    bool abre(const QString& janela, const char* item, const Acao& acao) {
        // Stays false when the window is never shown modally.
        bool aberta = false;
        // Has to be registered before the window is opened, because opening does not return until
        // the handler has finished. Capturing by reference is sound for that reason: `aberta` and
        // `acao` are still alive while it runs.
        test::dialogs().onModal[janela] = [&](QWidget* w) {
            auto* f = qobject_cast<ui::Form*>(w);
            EXPECT_NE(f, nullptr);
            if (f) acao(f);
            // Asked right after the action, as the unload at the end of abre closes the window in
            // every case and would hide whether the dialog closed by itself.
            aberta = ui::Forms::isOpen(janela);
            return 0;
        };
        if (item) {
            const fiscal::ComandoFiscal* c = nullptr;
            // The items are compared as text; comparing the char pointers would only tell whether
            // they share an address.
            for (const auto& x : fiscal::comandos_fiscais())
                if (QLatin1String(x.item) == QLatin1String(item)) c = &x;
            EXPECT_NE(c, nullptr) << item;
            if (c) fiscal::executa_fiscal(*c);
        } else {
            ui::Forms::show(janela, true);
        }
        // A dialog that stayed open is removed here, so the next opening of the same window starts
        // from its default values.
        ui::Forms::unload(janela);
        return aberta;
    }
};

TEST_F(DialogosEcfTest, CadaDialogoEnviaUmComandoComOsCamposComoDigitados) {
    // `item` is null for the dialogs opened without a menu command. `chamada` is the expected call
    // in the form comandos gives, name first and arguments parted by bars.
    struct Caso {
        const char* janela;
        const char* item;
        Acao acao;
        QString chamada;
        bool fica_aberto;
    };
    // One Z reduction today, so that every reading finds something.
    ASSERT_EQ(ecf.ReducaoZ({}, {}), 1);
    const QString h = hoje();
    // Several rows open the same window through different items, since the item decides which
    // command is sent. Fields a row does not touch keep their defaults: today for dates, 0001 and
    // 0005 for the reductions. In the expected texts a repeated %1 is filled with the same date in
    // both places.
    const std::vector<Caso> casos = {
        {"frmLeituraMemoriaData", "leipordata",
         [](ui::Form* f) {
             // Only the first date is typed, so the call carries 01/12/2026 and today, which also
             // shows that the two fields are not swapped.
             test::digita(caixa(f, "txtDataInicial"), QStringLiteral("01/12/2026"));
             ok(f);
         },
         QStringLiteral("LeituraMemoriaFiscalData(01/12/2026|%1)").arg(h), false},
        {"frmLeituraMemoriaData", "pordataserial", ok,
         QStringLiteral("LeituraMemoriaFiscalSerialData(%1|%1)").arg(h), false},
        {"frmLeituraMemoriaReducao", "porreducaoz", ok, "LeituraMemoriaFiscalReducao(0001|0005)", false},
        {"frmLeituraMemoriaReducao", "porreducaoserialz",
         [](ui::Form* f) {
             test::digita(caixa(f, "txtReducaoFinal"), QStringLiteral("0012"));
             ok(f);
         },
         "LeituraMemoriaFiscalSerialReducao(0001|0012)", false},
        {"frmLeituraMemoriaFiscalMFD", "PordataMFD", ok, QStringLiteral("LeituraMemoriaFiscalDataMFD(%1|%1|S)").arg(h),
         false},
        {"frmLeituraMemoriaFiscalMFD", "pordatamdfserial",
         [](ui::Form* f) {
             // Choosing the second option turns the last argument from S into C.
             test::clica(opcao(f, "Option1_1"));
             ok(f);
         },
         QStringLiteral("LeituraMemoriaFiscalSerialDataMFD(%1|%1|C)").arg(h), false},
        {"frmLeituraMemoriaFiscalMFD", "pormdfreducao", ok, "LeituraMemoriaFiscalReducaoMFD(0001|0005|S)", false},
        {"frmLeituraMemoriaFiscalMFD", "porreducaozserialmfd", ok,
         "LeituraMemoriaFiscalSerialReducaoMFD(0001|0005|S)", false},
        {"frmAliquota", nullptr,
         [](ui::Form* f) {
             // This option is what gives the 1 in the second argument.
             test::clica(opcao(f, "Option2"));
             test::digita(caixa(f, "txtAliquota"), QStringLiteral("0500"));
             ok(f);
             // After a successful send the dialog empties the rate and stays open, so it is
             // checked here while the form still exists.
             EXPECT_TRUE(f->findChild<QLineEdit*>(QStringLiteral("txtAliquota"))->text().isEmpty());
         },
         "ProgramaAliquota(0500|1)", true},
        {"frmProgramaFormaPagamentoMFD", nullptr,
         [](ui::Form* f) {
             test::clica(opcao(f, "Option1_1"));
             ok(f);
         },
         QStringLiteral("ProgramaFormaPagamentoMFD(Cartão|0)"), true},
        {"frmEspacoLinhaCupom", "mncumponslinhas",
         [](ui::Form* f) {
             // The same box feeds LinhasEntreCupons here and EspacoEntreLinhas in the next row,
             // depending on the menu item.
             test::digita(caixa(f, "txtNumero"), QStringLiteral("3"));
             ok(f);
         },
         "LinhasEntreCupons(3)", false},
        {"frmEspacoLinhaCupom", "mnespacolinhas",
         [](ui::Form* f) {
             test::digita(caixa(f, "txtNumero"), QStringLiteral("2"));
             ok(f);
         },
         "EspacoEntreLinhas(2)", false},
        {"frmImpactoAgulhas", nullptr,
         [](ui::Form* f) {
             test::clica(opcao(f, "optForte"));
             ok(f);
         },
         "ForcaImpactoAgulhas(3)", false},
    };
    // The printer and the desktop keep recording through the whole loop, so each case is judged by
    // what was added to the two records since it began.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chamada.toStdString());
        const qsizetype antes = comandos().size();
        const size_t vistos = mesa.calls.size();
        const bool aberto = abre(QString::fromLatin1(c.janela), c.item, c.acao);
        // Comparing the whole remainder with a one-item list fails on a missing command, a wrong
        // argument and a second command alike.
        EXPECT_EQ(comandos().mid(antes), QStringList{c.chamada});
        // The serial readings open their reply file in the viewer; of the
        // printed ones only the reading by Z reduction does (here the file the
        // serial reading before it left).
        const bool visualiza = c.chamada.contains(QLatin1String("Serial")) ||
                               c.chamada.startsWith(QLatin1String("LeituraMemoriaFiscalReducao("));
        EXPECT_EQ(mesa.calls.size() - vistos, visualiza ? 1u : 0u);
        EXPECT_EQ(aberto, c.fica_aberto);
        EXPECT_EQ(test::dialogs().lastMessage(), QString());
    }
}

TEST_F(DialogosEcfTest, CancelarFechaSemEnviarEnterEscPressionamOsBotoes) {
    for (const char* j : {"frmLeituraMemoriaData", "frmAliquota", "frmImpactoAgulhas"}) {
        // The rate dialog stays open after sending and its leaving button has another name than in
        // the other two.
        const char* botao = QLatin1String(j) == QLatin1String("frmAliquota") ? "cmdFechar" : "cmdCancelar";
        EXPECT_FALSE(abre(QString::fromLatin1(j), nullptr, [botao](ui::Form* f) {
            f->findChild<QPushButton*>(QString::fromLatin1(botao))->click();
        })) << j;
    }
    // Esc in a field is the cancel button.
    EXPECT_FALSE(abre(QStringLiteral("frmAliquota"), nullptr, [](ui::Form* f) { test::tecla(caixa(f, "txtAliquota"), Qt::Key_Escape); }));
    // Covers the three buttons and Esc together. It has to come before the Enter case, which does
    // send a command.
    EXPECT_TRUE(comandos().isEmpty());
    // Enter in a field is the OK button.
    EXPECT_FALSE(abre(QStringLiteral("frmEspacoLinhaCupom"), "mncumponslinhas", [](ui::Form* f) {
        test::digita(caixa(f, "txtNumero"), QStringLiteral("4"));
        test::tecla(caixa(f, "txtNumero"), Qt::Key_Return);
    }));
    EXPECT_EQ(comandos(), QStringList{"LinhasEntreCupons(4)"});
}

TEST_F(DialogosEcfTest, RotulosELarguraDoMfdSeguemAVariante) {
    // Opens the one MFD window through `item` and reads its labels and boxes while it is shown;
    // nothing is sent, as OK is not pressed.
    auto confere = [&](const char* item, const QString& l1, const QString& l2, int largura, const QString& t0) {
        abre(QStringLiteral("frmLeituraMemoriaFiscalMFD"), item, [&](ui::Form* f) {
            auto* d = qobject_cast<fiscal::frmLeituraMemoriaFiscalMFD*>(f);
            // A fatal failure leaves only this inner function, and the remaining variants are
            // still checked.
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Label1->text(), l1);
            EXPECT_EQ(d->Label2->text(), l2);
            // The width follows the kind of value: 4 for a reduction such as 0001, 10 for a date
            // written dd/MM/yyyy.
            EXPECT_EQ(d->Text1_0->maxLength(), largura);
            EXPECT_EQ(d->Text1_1->maxLength(), largura);
            EXPECT_EQ(d->Text1_0->text(), t0);
        });
    };
    confere("pormdfreducao", QStringLiteral("Redução Inicial: "), QStringLiteral("Redução Final: "), 4, "0001");
    confere("PordataMFD", QStringLiteral("Data Inicial: "), QStringLiteral("Data Final: "), 10, hoje());
    confere("porreducaozserialmfd", QStringLiteral("Redução Inicial: "), QStringLiteral("Redução Final: "), 4,
            "0001");
}

TEST_F(DialogosEcfTest, NumeroVazioOuInvalidoNaoEnviaEFicaAberto) {
    struct Caso {
        const char* item;
        QString texto, mensagem, titulo;
    };
    // The third row is all digits and is still refused as not numeric. Its title says "Espaço"
    // where the empty-number title of the same item says "Espaços", so the two texts are kept
    // apart.
    const std::vector<Caso> casos = {
        {"mncumponslinhas", "", QStringLiteral("Você tem que informar o número de linhas."),
         QStringLiteral("Programação de Linhas Entre Cupons")},
        {"mnespacolinhas", "", QStringLiteral("Você tem que informar o número de Espaços."),
         QStringLiteral("Programação de Espaços Entre Linhas")},
        {"mnespacolinhas", "99999", QStringLiteral("O campo deve ser numérico"),
         QStringLiteral("Programação de Espaço Entre Linhas")},
    };
    for (const Caso& c : casos) {
        // Without this the messages of earlier cases would still be there and the count of one
        // would fail.
        test::dialogs().clear();
        bool aberto = abre(QStringLiteral("frmEspacoLinhaCupom"), c.item, [&](ui::Form* f) {
            test::digita(caixa(f, "txtNumero"), c.texto);
            ok(f);
        });
        EXPECT_TRUE(aberto) << c.item;
        // Has to be fatal, since the lines below index the first message.
        ASSERT_EQ(test::dialogs().messages.size(), 1u);
        EXPECT_EQ(test::dialogs().messages[0].text, c.mensagem);
        EXPECT_EQ(test::dialogs().messages[0].title, c.titulo);
        // The mask 0x70 keeps only the bits of a message-box style that hold the icon, leaving the
        // buttons out of the comparison.
        EXPECT_EQ(test::dialogs().messages[0].style & 0x70, ui::vbExclamation);
    }
    // The record is never emptied, so one check after the loop covers all three refusals.
    EXPECT_TRUE(comandos().isEmpty());
}

TEST_F(DialogosEcfTest, LeituraQueFalhaFicaAbertaComOsValoresEAvisa) {
    // Writes the settings file anew after the emulator was built; the failing reply has to take
    // effect on the calls made from here on.
    configura({QStringLiteral("Todas=-2")});
    bool aberto = abre(QStringLiteral("frmLeituraMemoriaReducao"), "porreducaoserialz", [](ui::Form* f) {
        test::digita(caixa(f, "txtReducaoInicial"), QStringLiteral("0003"));
        ok(f);
        // Checked inside the action because the form is unloaded as soon as abre ends.
        EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("txtReducaoInicial"))->text(), QStringLiteral("0003"));
    });
    EXPECT_TRUE(aberto);
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].title, QStringLiteral("Leitura da Memória Fiscal pela Serial por Redução"));
    EXPECT_TRUE(mesa.calls.empty());

    // The printed reading by date reports its failure under its caption too.
    test::dialogs().clear();
    // The failing setting is still in force, so the printed reading fails as well and its dialog
    // stays open.
    EXPECT_TRUE(abre(QStringLiteral("frmLeituraMemoriaData"), "leipordata", ok));
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().messages[0].title, QStringLiteral("Leitura da Memória Fiscal por Data"));
}

TEST_F(DialogosEcfTest, CodigoUmComStatusDeErroFechaSemAbrirOVisualizador) {
    // Code 1 but "Comando não executado" (bit 0 of the second status byte).
    configura({QStringLiteral("Todas=1,6,0,1")});
    // Unlike a failing return code, an error in the status bytes lets the dialog close. The one
    // message tells the user, and the viewer stays shut though this serial reading opens it when
    // it succeeds.
    EXPECT_FALSE(abre(QStringLiteral("frmLeituraMemoriaFiscalMFD"), "porreducaozserialmfd", ok));
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_TRUE(mesa.calls.empty());
}

} // namespace
