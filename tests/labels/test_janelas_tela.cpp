// The library's windows as a person sees them, measured with the window
// probe's checks: the label list, the label properties, the text setup and
// its template window show every control at least at its minimum size,
// inside its parent, with no two overlapping and no text cut.
#include "janelas_etiquetas.h"

#include "labels/catalogo/saida_trabalho.h"
#include "labels/impressao/frmprint.h"
#include "labels/impressao/frmpreview.h"
#include "labels/impressao/impressora.h"
#include "labels/impressao/interacao.h"
#include "labels/impressao/trabalho.h"
#include "rotulix_fakes.h"
#include "sonda_janelas.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using orv::test::JanelasEtiquetas;
using orv::test::dialogs;

namespace {

struct RotulixSaidaMuda : orv::labels::SaidaTrabalho {
    void Show(rotulix::_cReport&, QWidget*, bool) override {}
};

// The probe's findings for a shown window ("" when none).
std::string rotulix_achados(QWidget* w) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    orv::test::Achados a = orv::test::mede(w, w, nullptr, orv::test::desenho_de(w));
    a.junta(orv::test::mede_na_tela(w), QString());
    // The library's own English texts: the text setup's tip on "Cancelar"
    // and the print dialog's title.
    a.por_verificacao[int(orv::test::Verificacao::Ingles)].removeIf([](const QString& t) {
        return t.endsWith(QStringLiteral("QPushButton(cmdCancel) (dica): \"Cancel\"")) ||
               t.endsWith(QStringLiteral("título \"Print\""));
    });
    if (const QString pasta = qEnvironmentVariable("ORVALTA_CAPTURAS"); !pasta.isEmpty()) {
        static int n = 0;
        w->grab().save(QStringLiteral("%1/rotulix-%2-%3.png").arg(pasta, w->objectName()).arg(++n));
    }
    return a.texto().toStdString();
}

class RotulixJanelasNaTela : public JanelasEtiquetas {
protected:
    void SetUp() override {
        JanelasEtiquetas::SetUp();
        orv::labels::setSaidaTrabalho(&saida);
        executar(QStringLiteral("CREATE TABLE produto (ID INTEGER, Nome TEXT, Cep TEXT)"));
        executar(QStringLiteral("INSERT INTO produto VALUES (1, 'Parafuso sextavado', '01310-100')"));
        inserirEtiqueta(1, QStringLiteral("Pimaco"), QStringLiteral("6180"), false, true, 2.5, 1, 3, 10);
        mgr = rotulix::criar<rotulix::_cMgr>(rotulix::ClasseMgr);
    }
    void TearDown() override {
        orv::labels::setSaidaTrabalho(nullptr);
        JanelasEtiquetas::TearDown();
    }
    // Measures `nome` whenever it shows, under `estado`, then runs `depois`.
    void mede_ao_abrir(const char* nome, const QString& estado, std::function<void(QWidget*)> depois) {
        dialogs().onModal[QString::fromLatin1(nome)] = [this, nome, estado, depois](QWidget* j) {
            const std::string a = rotulix_achados(j);
            medidas.push_back(nome);
            EXPECT_TRUE(a.empty()) << nome << ", " << estado.toStdString() << ":\n" << a;
            if (depois) depois(j);
            return 0;
        };
    }

    RotulixSaidaMuda saida;
    QWidget dono;
    std::shared_ptr<rotulix::_cMgr> mgr;
    std::vector<std::string> medidas;
};

TEST_F(RotulixJanelasNaTela, MostramSeusControlesInteiros) {
    const auto produtos = dados(QStringLiteral("SELECT * FROM produto ORDER BY ID"));
    // The list with a label chosen; its properties through "Detalhes".
    mede_ao_abrir("fLabelList", QStringLiteral("etiqueta escolhida"), [](QWidget* j) {
        c<QComboBox>(j, "cboProductCategory")->setCurrentText(QStringLiteral("Pimaco"));
        c<QListWidget>(j, "lstLabels")->setCurrentRow(0);
        EXPECT_TRUE(rotulix_achados(j).empty()) << "fLabelList, Pimaco:\n" << rotulix_achados(j);
        clicar(j, "cmdDetails");
        clicar(j, "cmdOK");
    });
    mede_ao_abrir("fLabelProperties", QStringLiteral("detalhes"), [](QWidget* j) {
        // The new maker's panel gives its room back when it closes: the
        // unit's frame and the window keep their heights.
        auto* unidade = c<QGroupBox>(j, "fraUnidade");
        const int altura = unidade->height(), janela = j->height();
        orv::test::clica(c<QPushButton>(j, "cmdNovoFabricante"));
        EXPECT_TRUE(rotulix_achados(j).empty()) << "fLabelProperties, novo fabricante:\n" << rotulix_achados(j);
        orv::test::clica(c<QPushButton>(j, "cmdCancela"));
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        EXPECT_EQ(unidade->height(), altura);
        EXPECT_EQ(j->height(), janela);
        clicar(j, "cmdCancel");
    });
    // The text setup, and its template window through the menu.
    mede_ao_abrir("fLabelTextSetup", QStringLiteral("texto"), [](QWidget* j) {
        c<QPlainTextEdit>(j, "txtLine")->setPlainText(QStringLiteral("{Nome}\nCEP {Cep}"));
        j->findChild<QAction*>(QStringLiteral("mnuSaveTemplate"))->trigger();
        clicar(j, "cmdCancel");
    });
    mede_ao_abrir("fLabelTemplates", QStringLiteral("salvar modelo"), [](QWidget* j) { clicar(j, "cmdCancel"); });
    mgr->ShowLabelList(con, &dono, produtos);
    EXPECT_EQ(medidas, (std::vector<std::string>{"fLabelList", "fLabelProperties", "fLabelTextSetup", "fLabelTemplates"}));
}

// The print engine's windows: the preview of a two-page job, the print
// dialog it opens, the message box with four answers and the input box.
TEST(RotulixImpressaoNaTela, MostramSeusControlesInteiros) {
    using namespace orv::labels;
    auto& d = dialogs();
    d.clear();
    QStringList avisos;
    orv::labels::test::captureNotices(avisos);
    QTemporaryDir pasta;
    makeCurrentPrinter(QString::fromLatin1(kPdfPrinterName));
    currentPrinter().setOutputFileName(pasta.filePath(QStringLiteral("previa.pdf")));
    std::vector<std::string> medidas;
    const auto mede = [&](QWidget* w) {
        const std::string a = rotulix_achados(w);
        medidas.push_back(w->objectName().toStdString());
        EXPECT_TRUE(a.empty()) << w->objectName().toStdString() << ":\n" << a;
    };

    NewPrintJob();
    clsPrint& j = PrintJob();
    j.setPageSize(9);
    j.Labels.Add(QStringLiteral("Parafuso sextavado"), 0, 0, 40, 10);
    j.PageBreaks.Add();
    j.Labels.Add(QStringLiteral("CEP 01310-100"), 0, 0, 40, 10);
    d.onModal[QStringLiteral("frmPrint")] = [&](QWidget* w) {
        mede(w);
        static_cast<frmPrint*>(w)->cmdCancel->click();
        return 0;
    };
    d.onModal[QStringLiteral("frmPreview")] = [&](QWidget* w) {
        mede(w);
        static_cast<frmPreview*>(w)->button("print")->click();
        return 0;
    };
    PreviewDoc(j, nullptr, true);

    d.onModal[QStringLiteral("frmMsgBoxEx")] = [&](QWidget* w) {
        mede(w);
        static_cast<frmMsgBoxEx*>(w)->btn[0]->click();
        return 0;
    };
    MsgBoxArgs caixa;
    caixa.Text = QStringLiteral("Deseja imprimir as etiquetas selecionadas agora?");
    caixa.Title = QStringLiteral("Etiquetas");
    caixa.btn1Caption = QStringLiteral("Sim");
    caixa.btn2Caption = QStringLiteral("Não");
    caixa.btn3Caption = QStringLiteral("Visualizar");
    caixa.btn4Caption = QStringLiteral("Cancelar");
    Interaction().ShowMsgBox(caixa);

    d.onModal[QStringLiteral("frmInputBoxEx")] = [&](QWidget* w) {
        mede(w);
        static_cast<frmInputBoxEx*>(w)->btn[1]->click();
        return 0;
    };
    InputBoxArgs pergunta;
    pergunta.Text = QStringLiteral("Quantas cópias de cada etiqueta?");
    pergunta.Title = QStringLiteral("Etiquetas");
    pergunta.DefaultValue = QStringLiteral("1");
    pergunta.btn2Caption = QStringLiteral("Cancelar");
    Interaction().ShowInputBox(pergunta);
    d.clear();
    EXPECT_EQ(medidas, (std::vector<std::string>{"frmPreview", "frmPrint", "frmMsgBoxEx", "frmInputBoxEx"}));
}

} // namespace
