// The label list and label properties windows, driven through the library's
// public classes as the outside label program drives them.
#include "janelas_etiquetas.h"

#include "platform/component/component.h"

#include <QApplication>
#include <QKeyEvent>

using orv::test::JanelasEtiquetas;
using orv::test::dialogs;

// Drives the catalogue windows from outside: a manager object opens the label list or the
// properties window, and a handler registered under the window's name plays the user while it is
// shown. The handler runs inside the Show call, so the local variables it captures by reference
// are still alive and what it recorded can be checked afterwards. Message boxes are answered from
// a queue and logged for later comparison. The tests then read the Labels table directly, because
// measures are stored in inches whatever unit the window shows.
class CatalogoJanelasTest : public JanelasEtiquetas {};

TEST_F(CatalogoJanelasTest, ClassesAreCreatedThroughTheComponentLayer) {
    // The component layer is pointed at the test program's own folder before the first object is
    // created, and the setting is cleared at the end of the test so that it does not carry over.
    orv::component::setLibraryFolder(QCoreApplication::applicationDirPath());
    auto labels = orv::component::create_object<rotulix::_cLabels>(QStringLiteral("pRotulix.cLabels"));
    labels->Load(*con);
    EXPECT_EQ(labels->ProductCategoryCount(), 1);
    // The upper-case name finds the class as well, so lookup does not depend on case.
    auto job = orv::component::create_object<rotulix::_cReport>(QStringLiteral("PROTULIX.CREPORT"));
    EXPECT_EQ(job->StartingRow(), 1);
    EXPECT_EQ(job->LabelCount(), 0);
    auto texto = orv::component::create_object<rotulix::_cReportLabelText>(QStringLiteral("pRotulix.cReportLabelText"));
    EXPECT_EQ(texto->TextFont(), nullptr);
    // An unknown class name under a known library raises an error instead of giving back a null
    // object.
    EXPECT_THROW(orv::component::create_object(QStringLiteral("pRotulix.cNada")), orv::component::ComponentError);
    orv::component::setLibraryFolder({});
    // The library's windows read Qt's own texts in Portuguese.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
}

TEST_F(CatalogoJanelasTest, ListOnAnEmptyCatalogueOffersOnlyANewLabel) {
    auto mgr = rotulix::criar<rotulix::_cMgr>(rotulix::ClasseMgr);
    // Set inside the handler and checked after the call. Without it the test would pass with no
    // window shown, since the checks in the handler would simply not run.
    bool visto = false;
    dialogs().onModal[QStringLiteral("fLabelList")] = [&](QWidget* j) {
        visto = true;
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Lista de Etiquetas"));
        // With no labels stored the manufacturer box still offers "Other", which agrees with the
        // category count of 1 above.
        EXPECT_EQ(itens(c<QComboBox>(j, "cboProductCategory")), QStringList{QStringLiteral("Other")});
        EXPECT_EQ(c<QListWidget>(j, "lstLabels")->count(), 0);
        for (const char* v : {"lblType", "lblHeight", "lblWidth", "lblNumDown", "lblNumAcross", "lblPageSize"})
            EXPECT_TRUE(texto(j, v).isEmpty()) << v;
        // The buttons that need a selected label are off, while those that work without one stay
        // on.
        EXPECT_FALSE(c<QPushButton>(j, "cmdOK")->isEnabled());
        EXPECT_FALSE(c<QPushButton>(j, "cmdDetails")->isEnabled());
        EXPECT_FALSE(c<QPushButton>(j, "cmdDelete")->isEnabled());
        EXPECT_TRUE(c<QPushButton>(j, "cmdCancel")->isEnabled());
        EXPECT_TRUE(c<QPushButton>(j, "cmdNewLabel")->isEnabled());
        EXPECT_TRUE(c<QPushButton>(j, "cmdSomenteTexto")->isEnabled());
        // Esc closes the window from a control.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to the list control and not to the window, because in use the focus sits on
        // a control.
        QApplication::sendEvent(c<QListWidget>(j, "lstLabels"), &esc);
        EXPECT_FALSE(j->isVisible());
        return 0;
    };
    mgr->ShowLabelList(con, nullptr);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(dialogs().messages.empty());
    // Without data, "Somente Texto" closes the window at once.
    dialogs().onModal[QStringLiteral("fLabelList")] = [&](QWidget* j) {
        clicar(j, "cmdSomenteTexto");
        EXPECT_FALSE(j->isVisible());
        return 0;
    };
    mgr->ShowLabelList(con, nullptr);
}

TEST_F(CatalogoJanelasTest, ListShowsMeasuresInTheStoredUnitAndDeletes) {
    // After the code come the system flag, the inch flag, width, height, number across and number
    // down. Label 1 is shown in inches and label 2 in millimetres, although both are stored in
    // inches.
    inserirEtiqueta(1, QStringLiteral("Pimaco"), QStringLiteral("6180"), false, true, 2.5, 1.5, 3, 10);
    inserirEtiqueta(2, QStringLiteral("Pimaco"), QStringLiteral("6181"), false, false, 1, 1.5, 2, 7);
    inserirEtiqueta(3, QStringLiteral("avery"), QStringLiteral("5160"), true);
    auto mgr = rotulix::criar<rotulix::_cMgr>(rotulix::ClasseMgr);
    // The answers are used in order: the first delete gets No, the second gets Yes.
    dialogs().answers = {orv::ui::vbNo, orv::ui::vbYes};
    dialogs().onModal[QStringLiteral("fLabelList")] = [&](QWidget* j) {
        auto* fabricantes = c<QComboBox>(j, "cboProductCategory");
        auto* lista = c<QListWidget>(j, "lstLabels");
        // The sort ignores case: a plain character sort would put the lower-case "avery" last.
        // "Other" is listed although no label belongs to it.
        EXPECT_EQ(itens(fabricantes), (QStringList{QStringLiteral("avery"), QStringLiteral("Other"), QStringLiteral("Pimaco")}));
        EXPECT_EQ(itens(lista), QStringList{QStringLiteral("5160 - Endereço")});
        EXPECT_FALSE(c<QPushButton>(j, "cmdDelete")->isEnabled());   // a system label
        // Index 2 is Pimaco in the sorted list. Changing the manufacturer refills the label list
        // and selects its first row, which the measures below rely on.
        fabricantes->setCurrentIndex(2);
        EXPECT_EQ(itens(lista), (QStringList{QStringLiteral("6180 - Endereço"), QStringLiteral("6181 - Endereço")}));
        // Inches, then millimetres rounded to two decimals; the counts as paired.
        EXPECT_EQ(texto(j, "lblHeight"), QStringLiteral("1,5\""));
        EXPECT_EQ(texto(j, "lblWidth"), QStringLiteral("2,5\""));
        EXPECT_EQ(texto(j, "lblNumDown"), QStringLiteral("10"));
        EXPECT_EQ(texto(j, "lblNumAcross"), QStringLiteral("3"));
        lista->setCurrentRow(1);
        // The stored height of 1.5 inches gives 1.5 x 25.4 = 38.1, and the width of 1 inch gives
        // 25.4.
        EXPECT_EQ(texto(j, "lblHeight"), QStringLiteral("38,1 mm"));
        EXPECT_EQ(texto(j, "lblWidth"), QStringLiteral("25,4 mm"));
        EXPECT_EQ(texto(j, "lblNumDown"), QStringLiteral("7"));
        EXPECT_TRUE(c<QPushButton>(j, "cmdDelete")->isEnabled());
        clicar(j, "cmdDelete");   // answered No
        // Still three rows: a No leaves the table as it was.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Labels")).toInt(), 3);
        clicar(j, "cmdDelete");   // answered Yes: the catalogue reloads on the first manufacturer
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Labels WHERE ID = 2")).toInt(), 0);
        // The reload drops the earlier choice of Pimaco, so the manufacturer has to be picked
        // again before its labels can be read.
        EXPECT_EQ(fabricantes->currentText(), QStringLiteral("avery"));
        fabricantes->setCurrentIndex(2);
        EXPECT_EQ(itens(lista), QStringList{QStringLiteral("6180 - Endereço")});
        c<QPushButton>(j, "cmdCancel")->click();
        return 0;
    };
    mgr->ShowLabelList(con, nullptr);
    // One question for each press of the delete button, and no further box after the deletion.
    ASSERT_EQ(dialogs().messages.size(), 2u);
    EXPECT_EQ(dialogs().messages[0].text, QStringLiteral("Você deseja realmente deletar essa etiqueta?"));
    EXPECT_EQ(dialogs().messages[0].title, QStringLiteral("Brevant"));
    EXPECT_EQ(dialogs().messages[0].style, orv::ui::vbYesNo | orv::ui::vbQuestion);
}

TEST_F(CatalogoJanelasTest, PropertiesRoundTripInMillimetresAndInches) {
    inserirEtiqueta(1, QStringLiteral("Pimaco"), QStringLiteral("6180"));
    auto mgr = rotulix::criar<rotulix::_cMgr>(rotulix::ClasseMgr);
    // Refills the measures on each call, so an attempt does not inherit a field that an earlier
    // one spoiled. The values are millimetres with a decimal comma; only the code and the paper
    // differ between calls.
    const auto preencher = [&](QWidget* j, const QString& codigo, const QString& papel) {
        c<QLineEdit>(j, "txtProductNumber")->setText(codigo);
        c<QLineEdit>(j, "txtTopMargin")->setText(QStringLiteral("12,7"));
        c<QLineEdit>(j, "txtSideMargin")->setText(QStringLiteral("0"));
        c<QLineEdit>(j, "txtVerticalPitch")->setText(QStringLiteral("25,4"));
        c<QLineEdit>(j, "txtHorizontalPitch")->setText(QStringLiteral("69,85"));
        c<QLineEdit>(j, "txtHeight")->setText(QStringLiteral("25,4"));
        c<QLineEdit>(j, "txtWidth")->setText(QStringLiteral("63,5"));
        c<QLineEdit>(j, "txtNumberAcross")->setText(QStringLiteral("3"));
        c<QLineEdit>(j, "txtNumberDown")->setText(QStringLiteral("10"));
        c<QComboBox>(j, "txtPageSize")->setCurrentText(papel);
    };
    int vezes = 0;
    // A new label from the list: refusals keep the window open, a save refreshes the list.
    dialogs().onModal[QStringLiteral("fLabelProperties")] = [&](QWidget* j) {
        ++vezes;
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Propriedades da nova etiqueta"));
        EXPECT_EQ(texto(j, "lblProductNumber"), QStringLiteral("Código da etiqueta:"));
        EXPECT_EQ(c<QComboBox>(j, "cboProductCategory")->currentText(), QStringLiteral("Pimaco"));
        EXPECT_EQ(c<QComboBox>(j, "txtPageSize")->currentText(), QStringLiteral("Letter (8.5 x 11in)"));
        EXPECT_EQ(c<QLineEdit>(j, "txtWidth")->text(), QStringLiteral("0"));
        EXPECT_TRUE(c<QRadioButton>(j, "optMilimetro")->isChecked());
        // An empty code is refused with its own message under the title "Rotulix", while the page
        // height refusal below comes under "Error Message".
        preencher(j, QString(), QStringLiteral("Letter (8.5 x 11in)"));
        clicar(j, "cmdOK");
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("Nome deve ser preenchido. Impossível salvar!."));
        EXPECT_EQ(dialogs().messages.back().title, QStringLiteral("Rotulix"));
        // The measures are the same as in the attempt that succeeds later; only the paper differs.
        // Ten rows of 25,4 and a top margin of 12,7 take 266,7, which fits Carta's height of 279,4
        // but is far more than 11.
        preencher(j, QStringLiteral("Minha"), QStringLiteral("Letter (8.5 x 11in)"));
        clicar(j, "cmdOK");
        EXPECT_TRUE(j->isVisible());
        EXPECT_EQ(dialogs().lastMessage(), QStringLiteral("Page Height is invalid. Cannot save."));
        EXPECT_EQ(dialogs().messages.back().title, QStringLiteral("Error Message"));
        c<QLineEdit>(j, "txtWidth")->setText(QString());
        clicar(j, "cmdOK");   // the width does not read as a number
        EXPECT_TRUE(j->isVisible());
        // Only the label inserted at the start is there, so none of the three refused attempts
        // stored anything.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Labels")).toInt(), 1);
        // Filling the form again also restores the width that was just emptied.
        preencher(j, QStringLiteral("Minha"), QStringLiteral("Carta (215,9 x 279,4)"));
        clicar(j, "cmdOK");
        EXPECT_FALSE(j->isVisible());
        return 0;
    };
    dialogs().onModal[QStringLiteral("fLabelList")] = [&](QWidget* j) {
        // The properties window opens inside this click and its handler runs to the end first, so
        // the lines below already see the saved label.
        clicar(j, "cmdNewLabel");
        c<QComboBox>(j, "cboProductCategory")->setCurrentText(QStringLiteral("Pimaco"));
        // The new label has no description, so nothing follows the dash after its code.
        EXPECT_EQ(itens(c<QListWidget>(j, "lstLabels")), (QStringList{QStringLiteral("6180 - Endereço"), QStringLiteral("Minha - ")}));
        clicar(j, "cmdCancel");
        return 0;
    };
    mgr->ShowLabelList(con, nullptr);
    // The three refusals and the save happened in one and the same window.
    EXPECT_EQ(vezes, 1);
    const QVariant id = valor(QStringLiteral("SELECT ID FROM Labels WHERE ProductNumber = 'Minha'"));
    ASSERT_TRUE(id.isValid());
    // 63,5 mm typed is 63.5 / 25.4 = 2.5 inches stored.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Width FROM Labels WHERE ID = ?"), {id}).toDouble(), 2.5);
    // The typed single divided in double precision.
    EXPECT_NEAR(valor(QStringLiteral("SELECT HorizontalPitch FROM Labels WHERE ID = ?"), {id}).toDouble(), 2.75, 1e-7);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PageWidth FROM Labels WHERE ID = ?"), {id}).toDouble(), 8.5);
    // Zero records that the label was entered in millimetres, although its measures are stored in
    // inches.
    EXPECT_EQ(valor(QStringLiteral("SELECT Polegada FROM Labels WHERE ID = ?"), {id}).toInt(), 0);

    // Reopened: shown in millimetres; the switches convert; saved in inches.
    dialogs().onModal[QStringLiteral("fLabelProperties")] = [&](QWidget* j) {
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Características das etiquetas"));
        EXPECT_FALSE(c<QComboBox>(j, "cboProductCategory")->isEnabled());
        auto* largura = c<QLineEdit>(j, "txtWidth");
        EXPECT_EQ(largura->text(), QStringLiteral("63,5"));
        // Checking a switch converts the text at once: 63,5 / 25,4 = 2,5, and switching back gives
        // 63,5 again with no drift.
        c<QRadioButton>(j, "optPolegada")->setChecked(true);
        EXPECT_EQ(largura->text(), QStringLiteral("2,5"));
        c<QRadioButton>(j, "optMilimetro")->setChecked(true);
        EXPECT_EQ(largura->text(), QStringLiteral("63,5"));
        c<QRadioButton>(j, "optPolegada")->setChecked(true);
        // Typed while inches are chosen, so 3 is stored as it stands. The paper's name is in
        // millimetres and is accepted here all the same.
        largura->setText(QStringLiteral("3"));
        c<QComboBox>(j, "txtPageSize")->setCurrentText(QStringLiteral("A4 (210 x 297)"));
        clicar(j, "cmdOK");
        EXPECT_FALSE(j->isVisible());
        return 0;
    };
    mgr->ShowLabelProperties(con, nullptr, id);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT Width FROM Labels WHERE ID = ?"), {id}).toDouble(), 3);
    // 297 / 25.4 is about 11.693, and the height stored is 11.69.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PageHeight FROM Labels WHERE ID = ?"), {id}).toDouble(), 11.69);
    // True is stored as -1, so a comparison with 1 would miss it.
    EXPECT_EQ(valor(QStringLiteral("SELECT Polegada FROM Labels WHERE ID = ?"), {id}).toInt(), -1);
    dialogs().onModal[QStringLiteral("fLabelProperties")] = [&](QWidget* j) {
        EXPECT_TRUE(c<QRadioButton>(j, "optPolegada")->isChecked());
        EXPECT_EQ(c<QLineEdit>(j, "txtWidth")->text(), QStringLiteral("3"));
        return 0;
    };
    // The label number is accepted as text too, and the window opens again in the unit saved last.
    mgr->ShowLabelProperties(con, nullptr, id.toString());
}

TEST_F(CatalogoJanelasTest, PropertiesOfASystemLabelAndABadNumber) {
    inserirEtiqueta(4, QStringLiteral("Avery"), QStringLiteral("5160"), true);
    auto mgr = rotulix::criar<rotulix::_cMgr>(rotulix::ClasseMgr);
    dialogs().onModal[QStringLiteral("fLabelProperties")] = [&](QWidget* j) {
        EXPECT_EQ(j->windowTitle(), QStringLiteral("Propriedades da etiqueta"));
        EXPECT_EQ(texto(j, "lblProductNumber"), QStringLiteral("Código da Etiqueta:"));
        // A system label can be looked at but not changed: saving is off and the fields are
        // read-only.
        EXPECT_FALSE(c<QPushButton>(j, "cmdOK")->isEnabled());
        EXPECT_TRUE(c<QLineEdit>(j, "txtWidth")->isReadOnly());
        return 0;
    };
    mgr->ShowLabelProperties(con, nullptr, 4);
    // A number the catalogue does not hold: the error once at load, and "OK"
    // fails without storing anything; the window stays until cancelled.
    dialogs().onModal[QStringLiteral("fLabelProperties")] = [&](QWidget* j) {
        // The load error is already in the log when the handler starts, so it came before the user
        // could act. "OK" then adds a second one.
        EXPECT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages.back().title, QStringLiteral("Error Message"));
        clicar(j, "cmdOK");
        EXPECT_EQ(dialogs().messages.size(), 2u);
        EXPECT_TRUE(j->isVisible());
        clicar(j, "cmdCancel");
        return 0;
    };
    mgr->ShowLabelProperties(con, nullptr, 77);
    // Still the system label alone; the failed "OK" did not create label 77.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Labels")).toInt(), 1);
    try {
        mgr->ShowLabelProperties(con, nullptr, QStringLiteral("quatro"));
        ADD_FAILURE() << "opened";
    } catch (const rotulix::Erro& e) {
        // Text that does not read as a number is a type error thrown to the caller, not a message
        // box.
        EXPECT_EQ(e.numero(), rotulix::ErroTipo);
    }
    // Labels 4 and 77 opened a window; "quatro" failed before one was shown.
    EXPECT_EQ(dialogs().modalShown.size(), 2u);
}
