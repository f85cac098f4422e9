// The text setup and templates windows and the job they hand to
// cReport.Show, driven from the label list as the label program does.
#include "support/pessoa.h"
#include "janelas_etiquetas.h"

#include "labels/catalogo/saida_trabalho.h"

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTreeWidget>

using orv::test::JanelasEtiquetas;
using orv::test::dialogs;

// Stands in for the print engine: records what each Show received.
struct SaidaGravada : orv::labels::SaidaTrabalho {
    // What one Show call received: one text per label in job order, plus the master label, kept so
    // a test can check it after the window has closed.
    struct Chamada {
        bool preview = false;
        QWidget* dono = nullptr;
        QStringList textos;
        rotulix::LabelPtr mestre;
        QString fonte;
    };
    std::vector<Chamada> chamadas;
    // Labels and their texts are indexed from 1, and only the first text of each label is read.
    // The font is overwritten on each pass, so the record keeps the last label's, and stays empty
    // for a job without labels.
    void Show(rotulix::_cReport& job, QWidget* dono, bool preview) override {
        Chamada c{preview, dono, {}, job.MasterLabel(), {}};
        for (int i = 1; i <= job.LabelCount(); ++i) {
            auto t = job.GetLabelByIndex(i)->GetTextByIndex(1);
            c.textos << t->TextString();
            c.fonte = t->TextFont()->Name + QLatin1Char(' ') + QString::number(t->TextFont()->Size);
        }
        chamadas.push_back(c);
    }
};

namespace {

// Reads the first column of the top-level rows from top to bottom, so the result also shows the
// current sort order.
QStringList itensArvore(QTreeWidget* t) {
    QStringList r;
    for (int i = 0; i < t->topLevelItemCount(); ++i) r << t->topLevelItem(i)->text(0);
    return r;
}

// Makes the row both current and selected, so it counts as chosen whichever of the two the window
// looks at. The index must exist, because topLevelItem gives null outside the range.
void escolherItem(QTreeWidget* t, int i) {
    t->setCurrentItem(t->topLevelItem(i));
    t->topLevelItem(i)->setSelected(true);
}


} // namespace

// Drives the real windows through handlers that run while each modal window is open, and collects
// the resulting jobs in saida instead of printing them. Expectations about a window therefore sit
// inside its handler, and those about the job come after the call returns.
class TextoJanelasTest : public JanelasEtiquetas {
protected:
    void SetUp() override {
        JanelasEtiquetas::SetUp();
        orv::labels::setSaidaTrabalho(&saida);
        // ID, ClienteID, Valid and PAID are here to be left out: the field list offers only Nome
        // and Cep.
        executar(QStringLiteral("CREATE TABLE produto (ID INTEGER, Nome TEXT, ClienteID INTEGER, Valid TEXT, PAID TEXT, Cep TEXT)"));
        // The spaces around Ana test trimming, and Bia's NULL Cep tests a field that prints as
        // nothing.
        executar(QStringLiteral("INSERT INTO produto VALUES (1, ' Ana ', 7, 'x', 'y', '01310-100'), "
                                "(2, 'Bia', 8, 'x', 'y', NULL), (3, 'Caio', 9, 'x', 'y', '20000-000')"));
        // Three labels across and ten down, so a sheet has 30 cells and the start column goes up
        // to 3.
        inserirEtiqueta(1, QStringLiteral("Pimaco"), QStringLiteral("6180"), false, true, 2.5, 1, 3, 10);
        mgr = rotulix::criar<rotulix::_cMgr>(rotulix::ClasseMgr);
    }
    void TearDown() override {
        // The output is registered by pointer and saida belongs to the fixture, so it must be
        // unregistered before the fixture goes away.
        orv::labels::setSaidaTrabalho(nullptr);
        JanelasEtiquetas::TearDown();
    }
    // Opens the text setup window from the list's "OK" or "Somente Texto".
    void pelaLista(const char* botao, const rotulix::RegistrosPtr& rs, std::function<void(QWidget*)> naJanela) {
        // Both handlers are set before ShowLabelList, which opens the windows and returns only
        // when they are done. Setting them again replaces those of an earlier call in the same
        // test.
        dialogs().onModal[QStringLiteral("fLabelList")] = [botao](QWidget* j) {
            c<QComboBox>(j, "cboProductCategory")->setCurrentText(QStringLiteral("Pimaco"));   // after "Other"
            clicar(j, botao);
            // The list has to give way as soon as a button is accepted, before the text setup
            // takes over.
            EXPECT_FALSE(j->isVisible());
            return 0;
        };
        dialogs().onModal[QStringLiteral("fLabelTextSetup")] = [naJanela](QWidget* j) {
            naJanela(j);
            return 0;
        };
        mgr->ShowLabelList(con, &dono, rs);
    }
    // Sorted by ID so the labels come in a known order: Ana, Bia, Caio.
    rotulix::RegistrosPtr produtos() { return dados(QStringLiteral("SELECT * FROM produto ORDER BY ID")); }

    SaidaGravada saida;
    // Passed in as the owner; a recorded job must come back with this same widget.
    QWidget dono;
    std::shared_ptr<rotulix::_cMgr> mgr;
};

TEST_F(TextoJanelasTest, MissingOrEmptyDataIsRefusedBeforeTheWindowShows) {
    // Text-only mode accepts a record set without rows, so data mode is chosen first; otherwise
    // the refusals below would not apply.
    pelaLista("cmdOK", produtos(), [](QWidget* j) { clicar(j, "cmdCancel"); });   // data mode
    // Drops the windows and messages recorded so far, so the counts below start from zero.
    dialogs().clear();
    // A set without rows and a null set are refused with the same text but under different titles.
    mgr->ShowLabelTextSetup(con, 1, dados(QStringLiteral("SELECT * FROM produto WHERE ID = 0")), nullptr);
    mgr->ShowLabelTextSetup(con, 1, nullptr, nullptr);
    EXPECT_TRUE(dialogs().modalShown.empty());
    ASSERT_EQ(dialogs().messages.size(), 2u);
    const QString texto = QStringLiteral("O cadastro selecionado não possue registros a serem impressos");
    EXPECT_EQ(dialogs().messages[0].text, texto);
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("Erro - Etiquetas"));
    EXPECT_EQ(dialogs().messages[0].style, orv::ui::vbExclamation);
    EXPECT_EQ(dialogs().messages[1].text, texto);
    EXPECT_EQ(dialogs().messages[1].title, QStringLiteral("Error Message"));
    // A label the catalogue does not hold: the failure is the window's, the caller sees none.
    dialogs().onModal[QStringLiteral("fLabelTextSetup")] = [](QWidget* j) { clicar(j, "cmdCancel"); return 0; };
    EXPECT_NO_THROW(mgr->ShowLabelTextSetup(con, 99, produtos(), nullptr));
    EXPECT_EQ(dialogs().messages.back().title, QStringLiteral("Error Message"));
}

TEST_F(TextoJanelasTest, DesignFromTheListAndPreviewTheJob) {
    pelaLista("cmdOK", produtos(), [&](QWidget* j) {
        // The title joins the label's maker, its name and the kind of label.
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Configuração para a Etiqueta Pimaco, 6180 (Endereço)"));
        auto* campos = c<QTreeWidget>(j, "lvwFields");
        EXPECT_EQ(itensArvore(campos), (QStringList{QStringLiteral("{Nome}"), QStringLiteral("{Cep}")}));
        EXPECT_EQ(texto(j, "lblFontInfo"), QStringLiteral("Fonte = Arial, Tamanho = 10"));
        // Three records, each printed once, fit on one sheet of 30 cells.
        EXPECT_EQ(texto(j, "lblNumLabels"), QStringLiteral("3"));
        EXPECT_EQ(texto(j, "lblNumPages"), QStringLiteral("1"));
        // Fields go where the caret is, never inside another field.
        auto* linha = c<QPlainTextEdit>(j, "txtLine");
        linha->setPlainText(QStringLiteral("Sr. {Nome}\nCEP "));
        // textCursor returns a copy, so moving it has no effect on the editor until setTextCursor
        // hands it back.
        QTextCursor cursor = linha->textCursor();
        cursor.setPosition(6);   // inside {Nome}
        linha->setTextCursor(cursor);
        // Row 1 of the list is {Cep}. The refused insertion must leave the text as it was.
        orv::test::clica_duas_vezes_linha(campos, campos->model()->index(1, 0));
        EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("You cannot insert fields inside another field."));
        EXPECT_EQ(linha->toPlainText(), QStringLiteral("Sr. {Nome}\nCEP "));
        cursor.movePosition(QTextCursor::End);
        linha->setTextCursor(cursor);
        orv::test::clica_duas_vezes_linha(campos, campos->model()->index(1, 0));
        EXPECT_EQ(linha->toPlainText(), QStringLiteral("Sr. {Nome}\nCEP {Cep}"));
        // The caret ends up behind the inserted field, so the next insertion or typing continues
        // from there.
        EXPECT_EQ(linha->textCursor().position(), linha->toPlainText().size());
        // Typed braces are swallowed.
        QKeyEvent chave(QEvent::KeyPress, Qt::Key_BraceLeft, Qt::NoModifier, QStringLiteral("{"));
        // sendEvent delivers the key at once and does not take ownership, so an event on the stack
        // is fine.
        QApplication::sendEvent(linha, &chave);
        EXPECT_EQ(linha->toPlainText(), QStringLiteral("Sr. {Nome}\nCEP {Cep}"));
        // Start cell and repeat count move the counts.
        c<QSpinBox>(j, "updRow")->setValue(2);
        c<QSpinBox>(j, "updCol")->setValue(9);   // bounded by NumberAcross
        EXPECT_EQ(texto(j, "lblRow"), QStringLiteral("2"));
        EXPECT_EQ(texto(j, "lblCol"), QStringLiteral("3"));
        // Three records twice each make 6; the cells skipped before the start cell are not
        // counted.
        c<QLineEdit>(j, "mebRepeatNumber")->setText(QStringLiteral("2"));
        EXPECT_EQ(texto(j, "lblNumLabels"), QStringLiteral("6"));
        auto* repeticao = c<QLineEdit>(j, "mebRepeatNumber");
        repeticao->setText(QStringLiteral("0"));
        EXPECT_EQ(texto(j, "lblNumLabels"), QStringLiteral("3"));   // counts as 1 while typed
        QFocusEvent saiu(QEvent::FocusOut);
        // The focus event is sent directly, so the check does not depend on which widget really
        // has the focus.
        QApplication::sendEvent(repeticao, &saiu);
        EXPECT_EQ(repeticao->text(), QStringLiteral("1"));   // and becomes 1 when left
        // Puts the repeat count back to 2, which the job checked at the end relies on.
        repeticao->setText(QStringLiteral("2"));
        // A label inside the viewport needs no scroll bar.
        EXPECT_TRUE(c<QScrollBar>(j, "hsbScroll")->isHidden());
        EXPECT_TRUE(c<QScrollBar>(j, "vsbScroll")->isHidden());
        // The header sorts descending first, then ascending.
        emit campos->header()->sectionClicked(0);
        EXPECT_EQ(itensArvore(campos), (QStringList{QStringLiteral("{Nome}"), QStringLiteral("{Cep}")}));
        emit campos->header()->sectionClicked(0);
        EXPECT_EQ(itensArvore(campos), (QStringList{QStringLiteral("{Cep}"), QStringLiteral("{Nome}")}));
        clicar(j, "cmdPreview");
        EXPECT_FALSE(j->isVisible());
    });
    ASSERT_EQ(saida.chamadas.size(), 1u);
    const auto& ch = saida.chamadas[0];
    EXPECT_TRUE(ch.preview);
    EXPECT_EQ(ch.dono, &dono);
    EXPECT_EQ(ch.mestre->ID(), 1);
    EXPECT_EQ(ch.fonte, QStringLiteral("Arial 10"));
    // Starting at row 2, column 3 of a sheet three across skips (2 - 1) x 3 + (3 - 1) = 5 cells,
    // each filled by a label holding a single space.
    QStringList esperado(5, QStringLiteral(" "));
    // Ana loses the surrounding spaces, Bia's NULL Cep becomes nothing, and line breaks reach the
    // job as CR LF. The two copies of a record stand next to each other.
    for (const char* linha : {"Sr. Ana\r\nCEP 01310-100", "Sr. Bia\r\nCEP ", "Sr. Caio\r\nCEP 20000-000"})
        esperado << QString::fromUtf8(linha) << QString::fromUtf8(linha);
    EXPECT_EQ(ch.textos, esperado);
}

TEST_F(TextoJanelasTest, AWideLabelScrollsFromItsNearToItsFarEdge) {
    // Four inches wide is 4 x 1440 = 5760 twips, more than the 5175 of the viewport, while the
    // two-inch height still fits.
    inserirEtiqueta(2, QStringLiteral("Pimaco"), QStringLiteral("Larga"), false, true, 4, 2, 2, 5);
    dialogs().onModal[QStringLiteral("fLabelTextSetup")] = [](QWidget* j) {
        auto* h = c<QScrollBar>(j, "hsbScroll");
        EXPECT_FALSE(h->isHidden());
        EXPECT_EQ(h->maximum(), 60);
        EXPECT_EQ(h->minimum(), -705);   // -(5760 - 5175) - 120
        // The bar starts at its maximum, the near edge of the label; lower values bring in the far
        // edge.
        EXPECT_EQ(h->value(), 60);
        EXPECT_TRUE(c<QScrollBar>(j, "vsbScroll")->isHidden());
        EXPECT_EQ(c<QSpinBox>(j, "updRow")->maximum(), 5);
        EXPECT_EQ(c<QSpinBox>(j, "updCol")->maximum(), 2);
        clicar(j, "cmdCancel");
        return 0;
    };
    // Opened directly, without the list, so the label ID is given here and there is no owner.
    mgr->ShowLabelTextSetup(con, 2, produtos(), nullptr);
    // Confirms that the window opened; without this, expectations inside the handler could be
    // skipped unnoticed.
    EXPECT_EQ(dialogs().modalShown.size(), 1u);
    EXPECT_TRUE(saida.chamadas.empty());
}

TEST_F(TextoJanelasTest, LeftoverBracesWarnAndNoAtThePrintQuestionPrintsNothing) {
    // The unclosed brace is not a field and stays in the printed text, while {Nome} is still
    // replaced. The window closes with either button, even when printing is then declined.
    const auto desenhar = [](QWidget* j, const char* botao) {
        c<QPlainTextEdit>(j, "txtLine")->setPlainText(QStringLiteral("{Nome} 50% {off"));
        clicar(j, botao);
        EXPECT_FALSE(j->isVisible());
    };
    // A preview only warns and goes on, so its job is recorded; printing asks first.
    pelaLista("cmdOK", produtos(), [&](QWidget* j) { desenhar(j, "cmdPreview"); });
    EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("Some fields in the label template could not be replaced."));
    EXPECT_EQ(dialogs().messages.back().title, QStringLiteral("Warning Message"));
    ASSERT_EQ(saida.chamadas.size(), 1u);
    EXPECT_EQ(saida.chamadas[0].textos.first(), QStringLiteral("Ana 50% {off"));

    // Queues the reply for the question that cmdPrint raises.
    dialogs().answers = {orv::ui::vbNo};
    pelaLista("cmdOK", produtos(), [&](QWidget* j) { desenhar(j, "cmdPrint"); });
    EXPECT_EQ(dialogs().lastMessage(),
              QStringLiteral("Some fields in the label template could not be replaced. Do you still want to print?"));
    EXPECT_EQ(dialogs().messages.back().style, orv::ui::vbYesNo | orv::ui::vbDefaultButton2);
    // Still the one job from the preview: No at the question sends nothing to the output.
    EXPECT_EQ(saida.chamadas.size(), 1u);
}

TEST_F(TextoJanelasTest, TemplatesSaveOpenAndDeleteFromTheMenu) {
    pelaLista("cmdOK", produtos(), [&](QWidget* j) {
        auto* linha = c<QPlainTextEdit>(j, "txtLine");
        const auto menu = [j](const char* nome) { j->findChild<QAction*>(QString::fromLatin1(nome))->trigger(); };
        // Blanks alone count as no text, so the template window does not open.
        linha->setPlainText(QStringLiteral("   "));
        menu("mnuSaveTemplate");
        EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("No text was entered in the label. Cannot save."));
        EXPECT_TRUE(dialogs().modalShown.size() == 2u);   // list and text setup only

        // Save twice under one name: the second is refused and the window stays.
        linha->setPlainText(QStringLiteral("{Nome}\nCEP {Cep}"));
        // One handler serves both saves; the counter tells the accepted first one from the refused
        // second one.
        int salvos = 0;
        dialogs().onModal[QStringLiteral("fLabelTemplates")] = [&](QWidget* m) {
            EXPECT_EQ(m->windowTitle(), QStringLiteral("Save Label Template"));
            EXPECT_EQ(c<QPushButton>(m, "cmdOK")->text(), QStringLiteral("Salvar"));
            // The name is trimmed before it is stored, so the second save meets the existing
            // Promo.
            c<QLineEdit>(m, "txtDescription")->setText(QStringLiteral("  Promo  "));
            clicar(m, "cmdOK");
            if (salvos++ == 0) {
                EXPECT_FALSE(m->isVisible());
            } else {
                EXPECT_TRUE(m->isVisible());
                EXPECT_EQ(dialogs().messages.back().title, QStringLiteral("Menssagem de erro"));
                // A refused save leaves the window open, so the handler has to close it.
                clicar(m, "cmdCancel");
            }
            return 0;
        };
        menu("mnuSaveTemplate");
        menu("mnuSaveTemplate");
        EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("um modelo de etiqueta com este nome já existes. Impossível salvar."));
        // The table holds CR LF while the editor uses a bare line feed; loading turns it back, as
        // the check after mnuLoadTemplate shows.
        EXPECT_EQ(valor(QStringLiteral("SELECT TemplateText FROM LabelTemplates WHERE Description = 'Promo'")).toString(),
                  QStringLiteral("{Nome}\r\nCEP {Cep}"));

        // Open it back over another text.
        linha->setPlainText(QStringLiteral("outro"));
        dialogs().onModal[QStringLiteral("fLabelTemplates")] = [&](QWidget* m) {
            EXPECT_EQ(m->windowTitle(), QStringLiteral("Load Label Template"));
            auto* lista = c<QTreeWidget>(m, "lvwTemplates");
            EXPECT_EQ(itensArvore(lista), QStringList{QStringLiteral("Promo")});
            clicar(m, "cmdOK");   // nothing chosen
            EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("Necessário selecionar antes um modelo de etiqueta."));
            // A double click chooses the row and accepts it in one go, without cmdOK.
            orv::test::clica_duas_vezes_linha(lista, lista->model()->index(0, 0));
            EXPECT_FALSE(m->isVisible());
            return 0;
        };
        menu("mnuLoadTemplate");
        EXPECT_EQ(linha->toPlainText(), QStringLiteral("{Nome}\nCEP {Cep}"));

        // Delete: No keeps it, Yes removes it and the window stays for more.
        dialogs().answers = {orv::ui::vbNo, orv::ui::vbYes};
        dialogs().onModal[QStringLiteral("fLabelTemplates")] = [&](QWidget* m) {
            EXPECT_EQ(m->windowTitle(), QStringLiteral("Delete Label Template"));
            auto* lista = c<QTreeWidget>(m, "lvwTemplates");
            escolherItem(lista, 0);
            clicar(m, "cmdOK");
            EXPECT_EQ(lista->topLevelItemCount(), 1);
            // Chosen again for the second attempt, after the first was answered with No and the
            // row stayed.
            escolherItem(lista, 0);
            clicar(m, "cmdOK");
            EXPECT_EQ(lista->topLevelItemCount(), 0);
            EXPECT_TRUE(m->isVisible());
            clicar(m, "cmdCancel");
            return 0;
        };
        menu("mnuDeleteTemplate");
        EXPECT_EQ(dialogs().messages.back().text, QStringLiteral("Are you sure you want to delete this Label Template?"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LabelTemplates")).toInt(), 0);
        // Deleting a template does not touch the text being edited, even though it came from that
        // template.
        EXPECT_EQ(linha->toPlainText(), QStringLiteral("{Nome}\nCEP {Cep}"));
        clicar(j, "cmdCancel");
    });
    EXPECT_TRUE(saida.chamadas.empty());
}

TEST_F(TextoJanelasTest, TextOnlyRepeatsTheTextAndTheFontDialogAppliesToAll) {
    // Declared outside the window's handler because the recorded job is compared with it after the
    // window has closed.
    QFont escolhida;
    // The query returns no rows, which this mode accepts: the field list stays empty and the label
    // count comes from the repeat number alone.
    pelaLista("cmdSomenteTexto", dados(QStringLiteral("SELECT * FROM produto WHERE ID = 0")), [&](QWidget* j) {
        EXPECT_EQ(c<QTreeWidget>(j, "lvwFields")->topLevelItemCount(), 0);
        c<QLineEdit>(j, "mebRepeatNumber")->setText(QStringLiteral("40"));
        EXPECT_EQ(texto(j, "lblNumLabels"), QStringLiteral("40"));
        EXPECT_EQ(texto(j, "lblNumPages"), QStringLiteral("1"));
        // A cancelled font dialog changes nothing; a chosen font applies to the
        // whole text (the headless platform offers its own families and sizes).
        const auto fonte = [j] { j->findChild<QAction*>(QStringLiteral("mnuEditFont"))->trigger(); };
        // The handler's return value becomes the result of the dialog, so Rejected acts as Cancel
        // and Accepted as OK.
        dialogs().onModal[QStringLiteral("dlgCommon")] = [](QWidget*) { return int(QDialog::Rejected); };
        fonte();
        EXPECT_EQ(texto(j, "lblFontInfo"), QStringLiteral("Fonte = Arial, Tamanho = 10"));
        dialogs().onModal[QStringLiteral("dlgCommon")] = [&](QWidget* d) {
            // The cast gives null for another kind of dialog; the check below reports that instead
            // of crashing on it.
            auto* dlg = qobject_cast<QFontDialog*>(d);
            EXPECT_NE(dlg, nullptr);
            // Takes whatever font the dialog offers, since the families available depend on the
            // platform.
            if (dlg) escolhida = dlg->currentFont();
            return int(QDialog::Accepted);
        };
        fonte();
        EXPECT_TRUE(texto(j, "lblFontInfo").startsWith(QStringLiteral("Fonte = ") + escolhida.family()))
            << texto(j, "lblFontInfo").toStdString();
        EXPECT_EQ(c<QPlainTextEdit>(j, "txtLine")->font().family(), escolhida.family());
        c<QLineEdit>(j, "mebRepeatNumber")->setText(QStringLiteral("3"));
        c<QPlainTextEdit>(j, "txtLine")->setPlainText(QStringLiteral("Frágil"));
        clicar(j, "cmdPrint");
    });
    ASSERT_EQ(saida.chamadas.size(), 1u);
    EXPECT_FALSE(saida.chamadas[0].preview);
    // Without records the text is used as typed, once for each of the 3 repeats, with no blank
    // cells since the start cell was left alone.
    EXPECT_EQ(saida.chamadas[0].textos, QStringList(3, QStringLiteral("Frágil")));
    // Built the same way as the recorder builds its font string, so the name and the point size
    // are compared together.
    EXPECT_EQ(saida.chamadas[0].fonte, escolhida.family() + QLatin1Char(' ') + QString::number(escolhida.pointSizeF()));
    // Choosing OK on the list switches back from text-only mode, so that it does not carry over
    // into later tests.
    pelaLista("cmdOK", produtos(), [](QWidget* j) { clicar(j, "cmdCancel"); });   // back to data mode
}

#if __has_include("labels/impressao/trabalho.h")
// With the print engine built in, cReport.Show reaches its sheet layout, and
// the layout's refusals come back as the library's errors.
TEST_F(TextoJanelasTest, ShowReachesThePrintEngine) {
    // Takes the recorder out, so that Show goes on to the built-in engine.
    orv::labels::setSaidaTrabalho(nullptr);
    auto job = rotulix::criar<rotulix::_cReport>(rotulix::ClasseReport);
    job->AddLabel(rotulix::criar<rotulix::_cReportLabel>(rotulix::ClasseReportLabel));
    QWidget* owner = nullptr;
    // Turns the outcome of Show into a number: the library's error, or 0 when it raises none.
    // Other exceptions pass through and fail the test.
    const auto numero = [&] {
        try {
            job->Show(owner, true);
        } catch (const rotulix::Erro& e) {
            return e.numero();
        }
        return 0;
    };
    // The label has no text at this point either, so this result also shows that the master label
    // is checked first.
    EXPECT_EQ(numero(), rotulix::ErroObjeto);   // no master label
    auto folha = rotulix::criar<rotulix::_cLabel>(rotulix::ClasseLabel);
    // The grid fits the page, 3 x 2.75 = 8.25 of 8.5 wide and 10 x 1 = 10 of 11 high, so the
    // refusal that remains comes from the label without text.
    folha->setPageWidth(8.5f);
    folha->setPageHeight(11);
    folha->setHorizontalPitch(2.75f);
    folha->setVerticalPitch(1);
    folha->setNumberAcross(3);
    folha->setNumberDown(10);
    job->setMasterLabel(folha);
    EXPECT_EQ(numero(), rotulix::ErroIndice);   // a label without text
}
#endif
