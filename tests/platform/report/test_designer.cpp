// The layout designer and the field pick dialogs.
#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include "core/estado.h"
#include "platform/report/designer.h"
#include "platform/report/engine.h"
#include "platform/report/selecaocampo.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::report;

namespace {

// Works the layout designer and the field pick dialogs without a user. A handler registered under
// a form's name runs when that form is shown modally and clicks its buttons, so it must be in
// place before the action that opens the form. The fixture writes two small data sets and loads
// them into an engine: CUSTOMER, with three records, is number 0, and SALES, with twelve fields
// and no records, is number 1. A designed layout is saved and then printed by a second engine,
// which ties the designer to the report run.
class DesignerTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        app = g().caminho_app;
        QStringList salesDef;
        for (int i = 1; i <= 12; ++i) salesDef << QStringLiteral("S%1   ,10,T,0").arg(i);
        writeLines(app + QStringLiteral("/SALES.DF"), salesDef);
        writeLines(app + QStringLiteral("/SALES.DB"), {});
        writeLines(app + QStringLiteral("/Customer.df"),
                   {QStringLiteral("Grupo   ,10,T,0"), QStringLiteral("Nome   ,30,T,0"), QStringLiteral("Valor   ,8,F,2")});
        // The records are deliberately out of group order, B before A, so that a missing sort
        // shows in the printed text.
        writeLines(app + QStringLiteral("/Customer.db"),
                   {QStringLiteral("\"B\",\"Beta\",2"), QStringLiteral("\"A\",\"Alfa\",1"), QStringLiteral("\"A\",\"Gama\",3")});
        // Comes after the files are written, as the tests take the data sets from this engine.
        engine.fparam(app);
    }
    // Scripts the pick dialogs: the data set (or none: FrmField comes
    // directly), then the field, or -1 for Cancel.
    void pick(int set, int field) {
        auto& d = test::dialogs();
        // The number is captured by value because the handler runs long after pick() has returned.
        // Handlers stay registered until replaced, so a new pick() overrides the previous choice.
        d.onModal[QStringLiteral("FrmField")] = [field](QWidget* w) {
            auto* f = qobject_cast<FrmField*>(w);
            if (field < 0) f->cmdCancel->click();
            else {
                f->List1->setCurrentRow(field);
                f->cmdOk->click();
            }
            return 0;
        };
        if (set >= 0)
            d.onModal[QStringLiteral("FrmFile")] = [set](QWidget* w) {
                auto* f = qobject_cast<FrmFile*>(w);
                f->List1->setCurrentRow(set);
                // This click opens FrmField, whose handler runs inside it; the field is already
                // chosen or cancelled when the click returns.
                f->cmdOk->click();
                return 0;
            };
    }
    static QAction* action(DesignerRelatorio* d, const char* name) {
        // The search goes by object name and gives a null pointer when there is no match, so the
        // names used in the tests must follow the designer's.
        return d->findChild<QAction*>(QString::fromLatin1(name));
    }
    QString app;
    Engine engine;
};

TEST_F(DesignerTest, DesignsANewLayoutThatPrints) {
    const QString path = app + QStringLiteral("/novo.fp");
    // Nothing here runs yet: the body is executed inside the edita call further down, while the
    // designer is open.
    test::dialogs().onModal[QStringLiteral("DesignerRelatorio")] = [&](QWidget* w) {
        auto* d = qobject_cast<DesignerRelatorio*>(w);
        EXPECT_NE(d->layout().band(BandKind::Detail), nullptr) << "a new layout starts with a detail band";
        // band() points into the layout's own list, so subtracting the start of the list gives the
        // index that the selection needs.
        d->selecionaFaixa(int(d->layout().band(BandKind::Detail) - d->layout().bands.data()));
        pick(0, 1);
        action(d, "acCampo")->trigger();
        const Band* det = d->layout().band(BandKind::Detail);
        EXPECT_EQ(det->items.size(), 1);
        EXPECT_EQ(det->items[0].field, QStringLiteral("CUSTOMER->Nome"));
        // The new item is the selected one after being added, so the spin box writes straight into
        // it. The band is looked up again for the check instead of trusting the earlier pointer.
        d->txtX->setValue(12.5);
        EXPECT_DOUBLE_EQ(d->layout().band(BandKind::Detail)->items[0].x, 12.5);

        // The sort field and its group header with the group's field.
        pick(-1, 0);
        d->cmdOrdAdicionar->click();
        EXPECT_EQ(d->layout().sort, QStringList{QStringLiteral("CUSTOMER->Grupo")});
        // Level 1 is accepted because one sort field now exists; level 2 is tried below with still
        // one field and is refused.
        d->adicionaFaixa(BandKind::GroupHeader, 1);
        pick(0, 0);
        action(d, "acCampo")->trigger();
        pick(1, 11);
        action(d, "acSoma")->trigger();
        EXPECT_EQ(d->layout().band(BandKind::GroupHeader, 1)->items.back().field, QStringLiteral("SALES->S12"));
        // Removes the selected item, which is the sum just added, leaving the Grupo field alone in
        // the header.
        action(d, "acRemoverItem")->trigger();
        EXPECT_EQ(d->layout().band(BandKind::GroupHeader, 1)->items.size(), 1);

        // A group level without its sort field is refused.
        d->adicionaFaixa(BandKind::GroupFooter, 2);
        EXPECT_EQ(d->layout().band(BandKind::GroupFooter, 2), nullptr);
        EXPECT_TRUE(test::dialogs().lastMessage().contains(QStringLiteral("nível 2")));

        action(d, "acSalvar")->trigger();
        // Saving clears the changed mark before the form is unloaded.
        EXPECT_FALSE(d->alterado());
        d->Unload();
        return 0;
    };
    ASSERT_TRUE(DesignerRelatorio::edita(path, engine));
    ASSERT_TRUE(QFile::exists(path));

    // A fresh engine reads the layout back from disk, so the printed text depends on what was
    // saved and not on the designer's memory.
    Engine run;
    run.fparam(app);
    ASSERT_EQ(run.RvbInit(path), 0);
    // Sorting by Grupo brings A ahead of B, and the header prints once per group: A with Alfa and
    // Gama, then B with Beta, the first record of the file.
    EXPECT_EQ(textDump(run.run()).toStdString(), "--- Página 1 ---\nA\nAlfa\nGama\nB\nBeta\n");
}

TEST_F(DesignerTest, FieldChoiceDialogs) {
    auto& d = test::dialogs();
    // Cancel in FrmField keeps FrmFile open for another choice; Cancel there sends nothing.
    bool fileStillOpen = false;
    d.onModal[QStringLiteral("FrmField")] = [](QWidget* w) {
        qobject_cast<FrmField*>(w)->cmdCancel->click();
        return 0;
    };
    d.onModal[QStringLiteral("FrmFile")] = [&](QWidget* w) {
        auto* f = qobject_cast<FrmFile*>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleção da  Base"));
        EXPECT_EQ(f->List1->count(), 2);
        EXPECT_EQ(f->List1->currentRow(), 0);
        f->cmdOk->click();
        // Read between the two clicks: FrmField has just been cancelled inside the OK click, and
        // FrmFile must still be there to take its own Cancel.
        fileStillOpen = f->isVisible() && ui::Forms::isOpen(QStringLiteral("FrmFile"));
        f->cmdCancel->click();
        return 0;
    };
    EXPECT_FALSE(escolheCampo(engine.dataSet(0), engine.dataSet(1), false).has_value());
    EXPECT_TRUE(fileStillOpen);

    // The fields of a data set, by name, in definition order: all twelve.
    QStringList names;
    d.onModal[QStringLiteral("FrmField")] = [&](QWidget* w) {
        auto* f = qobject_cast<FrmField*>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Seleção do campo"));
        for (int i = 0; i < f->List1->count(); ++i) names << f->List1->item(i)->text();
        // Row 11 is the twelfth field, S12, as rows count from zero.
        f->List1->setCurrentRow(11);
        f->cmdOk->click();
        return 0;
    };
    d.onModal[QStringLiteral("FrmFile")] = [](QWidget* w) {
        auto* f = qobject_cast<FrmFile*>(w);
        f->List1->setCurrentRow(1);
        f->cmdOk->click();
        EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("FrmFile"))) << "a chosen field closes it";
        return 0;
    };
    EXPECT_EQ(escolheCampo(engine.dataSet(0), engine.dataSet(1), false), QStringLiteral("SALES->S12"));
    EXPECT_EQ(names.size(), 12);
    EXPECT_EQ(names.front(), QStringLiteral("S1"));

    // With the sort-field choice the fields of CUSTOMER come at once.
    d.modalShown.clear();
    names.clear();
    d.onModal[QStringLiteral("FrmField")] = [&](QWidget* w) {
        auto* f = qobject_cast<FrmField*>(w);
        for (int i = 0; i < f->List1->count(); ++i) names << f->List1->item(i)->text();
        f->List1->setCurrentRow(2);
        f->cmdOk->click();
        return 0;
    };
    EXPECT_EQ(escolheCampo(engine.dataSet(0), engine.dataSet(1), true), QStringLiteral("CUSTOMER->Valor"));
    EXPECT_EQ(d.modalShown, std::vector<QString>{QStringLiteral("FrmField")});
    EXPECT_EQ(names, QStringList({QStringLiteral("Grupo"), QStringLiteral("Nome"), QStringLiteral("Valor")}));

    EXPECT_EQ(corta_nulo(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")), QStringLiteral("abc"));
    EXPECT_EQ(corta_nulo(QStringLiteral("abc")), QStringLiteral("abc"));
    // A null string passes through the cut at the first null character and compares equal to an
    // empty one.
    EXPECT_EQ(corta_nulo(QString()), QString());
}

TEST_F(DesignerTest, FieldCheckOnLoadNamesUnknownFields) {
    const QString path = app + QStringLiteral("/velho.fp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written by hand, since the pick dialogs could not produce these names: one differs from the
    // data set in letter case, the other is not in it.
    f.write(R"({ "versao": 1, "faixas": [ { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->nome" },
        { "tipo": "campo", "x": 40, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->Sumiu" } ] } ] })");
    f.close();
    // The checks inside the handler count for nothing if the designer never opens, so the flag
    // proves that it did.
    bool shown = false;
    test::dialogs().onModal[QStringLiteral("DesignerRelatorio")] = [&](QWidget* w) {
        shown = true;
        auto* d = qobject_cast<DesignerRelatorio*>(w);
        EXPECT_EQ(d->camposInexistentes(), QStringList{QStringLiteral("CUSTOMER->Sumiu")});
        return 0;
    };
    // An unknown field is reported in a message but does not stop the layout from opening, so it
    // can still be edited.
    ASSERT_TRUE(DesignerRelatorio::edita(path, engine));
    EXPECT_TRUE(shown);
    ASSERT_FALSE(test::dialogs().messages.empty());
    EXPECT_TRUE(test::dialogs().messages.front().text.contains(QLatin1String("CUSTOMER->Sumiu")));
    EXPECT_FALSE(test::dialogs().messages.front().text.contains(QLatin1String("CUSTOMER->nome"))) << "names match without regard to case";

    // A file that is no layout cannot be designed.
    QFile g2(app + QStringLiteral("/quebrado.fp"));
    ASSERT_TRUE(g2.open(QIODevice::WriteOnly));
    g2.write("isto não é um leiaute");
    g2.close();
    QString erro;
    // Text that cannot be read as a layout makes the call return false and give the reason through
    // the last argument.
    EXPECT_FALSE(DesignerRelatorio::edita(g2.fileName(), engine, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

} // namespace
