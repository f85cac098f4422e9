// The label catalogue and the label number sequence over a caller's Qt SQL
// database.
#include "banco_etiquetas.h"

#include "labels/regras/etiquetas.h"
#include "labels/regras/etiquetas_conexaoqt.h"
#include "labels/regras/etiquetas_estado.h"
#include "labels/regras/etiquetas_sequencia.h"

#include <QSqlDatabase>

using namespace orv::labels;
using orv::test::BancoEtiquetas;

// Adds a library connection and a record of the notices to the database fixture. The unit state,
// the system password and the notice handler live outside the fixture, so they are reset both
// before and after each test; otherwise one test's password or unit would decide another's result.
class CatalogoTest : public BancoEtiquetas {
public:
    void SetUp() override {
        BancoEtiquetas::SetUp();
        // Needs the base SetUp first, which registers and opens the connection of this name.
        con = novaConexaoQt(m_nome);
        // Leaves the unit factor at 0, which saving treats as inches.
        estadoEtiquetas() = {};
        setSenhaSistema({});
        avisos.clear();
        // Keeps each notice as "title: text". The handler captures this fixture, so TearDown has
        // to remove it before the fixture is destroyed.
        setAvisoEtiquetas([this](const QString& t, const QString& titulo) { avisos << titulo + QStringLiteral(": ") + t; });
    }
    void TearDown() override {
        setAvisoEtiquetas({});
        setSenhaSistema({});
        estadoEtiquetas() = {};
        // The wrapper is let go before the base class closes and unregisters the connection it was
        // made from.
        con.reset();
        BancoEtiquetas::TearDown();
    }
    // A complete new label in the current unit.
    std::shared_ptr<Etiqueta> nova(const QString& fabricante, const QString& codigo) {
        // Every value passes the checks of SaveLabel, so a test can spoil one field and know which
        // refusal to expect.
        auto e = std::make_shared<Etiqueta>();
        e->setProductCategory(fabricante);
        e->setProductNumber(codigo);
        // Saving a plain label drops this type; a later test checks that the stored column is
        // empty.
        e->setProductType(QStringLiteral("qualquer"));
        e->setVerticalPitch(1);
        e->setHorizontalPitch(2.75f);
        e->setPageDescription(QStringLiteral("Carta (215,9 x 279,4)"));
        e->setPageTopMargin(0.5f);
        e->setPageSideMargin(0.1875f);
        e->setPageWidth(8.5f);
        e->setPageHeight(11);
        e->setWidth(2.5f);
        e->setHeight(1);
        e->setNumberAcross(3);
        e->setNumberDown(10);
        return e;
    }
    // Counts over the same connection the catalogue writes to, so rows of a transaction left open
    // would be counted as well.
    int linhas() { return valor(QStringLiteral("SELECT COUNT(*) FROM Labels")).toInt(); }

    rotulix::ConexaoPtr con;
    QStringList avisos;
};

namespace {

// Reads through the public index, which runs from 1 up to and including the count.
QStringList categorias(const Catalogo& c) {
    QStringList r;
    for (int i = 1; i <= c.ProductCategoryCount(); ++i) r << c.GetProductCategoryByIndex(i);
    return r;
}

// Gives 0 when nothing is thrown, so a missing error fails the comparison with the expected
// number. Exceptions of other types pass through to the test.
int numeroErro(const std::function<void()>& f) {
    try { f(); } catch (const rotulix::Erro& e) { return e.numero(); }
    return 0;
}

} // namespace

TEST_F(CatalogoTest, LoadGroupsManufacturersAndAnswersLookups) {
    Catalogo vazio;
    vazio.Load(*con);
    EXPECT_EQ(vazio.LabelCount(), 0);
    // Even with no labels at all the list offers one entry, Other.
    EXPECT_EQ(categorias(vazio), QStringList{QStringLiteral("Other")});

    // The rows cover two spellings of one manufacturer, the catch-all's own word in capitals, and
    // a system label.
    inserirEtiqueta(7, QStringLiteral("Pimaco"), QStringLiteral("6180"));
    inserirEtiqueta(8, QStringLiteral(" pimaco"), QStringLiteral("6181"));
    inserirEtiqueta(9, QStringLiteral("OTHER"), QStringLiteral("x"));
    inserirEtiqueta(10, QStringLiteral("Avery"), QStringLiteral("5160"), true);
    Catalogo c;
    c.Load(*con);
    EXPECT_EQ(c.LabelCount(), 4);
    // In the database's order (" pimaco" sorts first); case and blanks merge
    // into the first form met, trimmed; a label of the word other keeps its
    // own form and no second one is added.
    EXPECT_EQ(categorias(c), (QStringList{QStringLiteral("pimaco"), QStringLiteral("Avery"), QStringLiteral("OTHER")}));
    EXPECT_TRUE(c.GetLabelByID(10)->System());
    EXPECT_FLOAT_EQ(c.GetLabelByID(7)->HorizontalPitch(), 2.75f);
    // Both parts of the lookup ignore outer blanks and case, so this finds the row stored as "
    // pimaco".
    EXPECT_EQ(c.GetLabelByProductNumber(QStringLiteral("  PIMACO "), QStringLiteral("6181 "))->ID(), 8);
    // An unknown product number gives null, while an unknown ID or a bad index throws.
    EXPECT_EQ(c.GetLabelByProductNumber(QStringLiteral("Pimaco"), QStringLiteral("9999")), nullptr);
    EXPECT_EQ(numeroErro([&] { c.GetLabelByID(99); }), rotulix::ErroArgumento);
    EXPECT_EQ(numeroErro([&] { c.GetLabelByIndex(0); }), rotulix::ErroIndice);
    // Three groups were made, so 4 is the first position past the end.
    EXPECT_EQ(numeroErro([&] { c.GetProductCategoryByIndex(4); }), rotulix::ErroIndice);
    // A system label refuses every change but keeps its values.
    try {
        c.GetLabelByID(10)->setWidth(9);
        ADD_FAILURE() << "a system label took a change";
    } catch (const rotulix::Erro& e) {
        EXPECT_EQ(e.numero(), rotulix::kErroRecusa);
        EXPECT_EQ(e.descricao(), QStringLiteral("Cannot change property of system label."));
        EXPECT_TRUE(e.origem().isEmpty());
    }
    EXPECT_FLOAT_EQ(c.GetLabelByID(10)->Width(), 2.5f);
}

TEST_F(CatalogoTest, LoadFailsOnNullMeasureAndDuplicateNumbers) {
    inserirEtiqueta(7, QStringLiteral("Pimaco"), QStringLiteral("6180"));
    // CREATE TABLE AS copies columns and rows but no keys or NOT NULL rules. The rebuilt table
    // therefore accepts the repeated ID and the NULL width that Load has to detect by itself.
    executar(QStringLiteral("CREATE TABLE Copia AS SELECT * FROM Labels"));
    executar(QStringLiteral("DROP TABLE Labels"));
    executar(QStringLiteral("CREATE TABLE Labels AS SELECT * FROM Copia"));
    executar(QStringLiteral("INSERT INTO Labels SELECT * FROM Copia"));   // ID 7 twice
    Catalogo c;
    EXPECT_EQ(numeroErro([&] { c.Load(*con); }), rotulix::ErroChaveRepetida);
    // The first row with ID 7 went in before the second one collided, so a failed Load can leave
    // part of the list.
    EXPECT_EQ(c.LabelCount(), 1);
    // Back to a single row, so that the repeated ID cannot be the cause of the next failure.
    executar(QStringLiteral("DELETE FROM Labels"));
    executar(QStringLiteral("INSERT INTO Labels SELECT * FROM Copia"));
    executar(QStringLiteral("UPDATE Labels SET Width = NULL"));
    EXPECT_EQ(numeroErro([&] { c.Load(*con); }), rotulix::ErroNulo);
}

TEST_F(CatalogoTest, SaveRefusalsRollBackAndStoreNothing) {
    inserirEtiqueta(5, QStringLiteral("Pimaco"), QStringLiteral("6180"));
    inserirEtiqueta(6, QStringLiteral("Avery"), QStringLiteral("5160"), true);
    // The sequence starts at the highest ID in use. Its one row is counted after each refusal.
    executar(QStringLiteral("INSERT INTO LastLabelID VALUES (6)"));
    struct Caso {
        const char* nome;
        // A function instead of a label, because a system label has to come from the catalogue
        // that each pass loads anew.
        std::function<rotulix::LabelPtr(CatalogoTest&, Catalogo&)> etiqueta;
        QString senha;
        QString senhaConfigurada;
        QString recusa;
    };
    // The duplicate check ignores case and outer blanks, so " PIMACO " with "6180 " meets row 5.
    // The password check does respect case: "Segredo" does not open what "segredo" protects. With
    // no password configured, an empty one is still refused, so two empty values never count as a
    // match. The other cases spoil one field of a valid label each, or pass no label.
    const std::vector<Caso> casos = {
        {"same manufacturer and code in another case",
         [](CatalogoTest& t, Catalogo&) { return t.nova(QStringLiteral(" PIMACO "), QStringLiteral("6180 ")); }, {}, {},
         QStringLiteral("A label with this Description already exists for this Product Category. Cannot save.")},
        {"system label without the password",
         [](CatalogoTest&, Catalogo& c) { return c.GetLabelByID(6); }, {}, QStringLiteral("segredo"),
         QStringLiteral("System Labels cannot be updated. Cannot save.")},
        {"system label with a wrong password",
         [](CatalogoTest&, Catalogo& c) { return c.GetLabelByID(6); }, QStringLiteral("Segredo"), QStringLiteral("segredo"),
         QStringLiteral("System Labels cannot be updated. Cannot save.")},
        {"system label while no password is configured",
         [](CatalogoTest&, Catalogo& c) { return c.GetLabelByID(6); }, {}, {},
         QStringLiteral("System Labels cannot be updated. Cannot save.")},
        {"no label", [](CatalogoTest&, Catalogo&) { return rotulix::LabelPtr(); }, {}, {},
         QStringLiteral("Label was not specified. Cannot save.")},
        {"blank manufacturer",
         [](CatalogoTest& t, Catalogo&) { return t.nova(QStringLiteral("  "), QStringLiteral("A")); }, {}, {},
         QStringLiteral("Product Category cannot be blank. Cannot save.")},
        {"label height 0",
         [](CatalogoTest& t, Catalogo&) { auto e = t.nova(QStringLiteral("X"), QStringLiteral("A")); e->setHeight(0); return e; },
         {}, {}, QStringLiteral("Altura da etiqueta inválida. Impossível salvar!.")},
        {"no labels across",
         [](CatalogoTest& t, Catalogo&) { auto e = t.nova(QStringLiteral("X"), QStringLiteral("A")); e->setNumberAcross(0); return e; },
         {}, {}, QStringLiteral("Número de linhas inválido. Impossível salvar.")},
        {"no labels down",
         [](CatalogoTest& t, Catalogo&) { auto e = t.nova(QStringLiteral("X"), QStringLiteral("A")); e->setNumberDown(-1); return e; },
         {}, {}, QStringLiteral("Número de colunas inválido. Impossível salvar.")},
        {"page height 0 (a paper the window does not know)",
         [](CatalogoTest& t, Catalogo&) { auto e = t.nova(QStringLiteral("X"), QStringLiteral("A")); e->setPageHeight(0); return e; },
         {}, {}, QStringLiteral("Page Height is invalid. Cannot save.")},
        {"negative side margin",
         [](CatalogoTest& t, Catalogo&) { auto e = t.nova(QStringLiteral("X"), QStringLiteral("A")); e->setPageSideMargin(-0.1f); return e; },
         {}, {}, QStringLiteral("Page Side Margin is invalid. Cannot save.")},
        {"label width 0",
         [](CatalogoTest& t, Catalogo&) { auto e = t.nova(QStringLiteral("X"), QStringLiteral("A")); e->setWidth(0); return e; },
         {}, {}, QStringLiteral("Largura da etiqueta inválida. Impossível salvar!.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Set for every case, also to empty, so that no password carries over from the case
        // before.
        setSenhaSistema(caso.senhaConfigurada);
        Catalogo c;
        // A new catalogue in each pass keeps a refused label from affecting the next count.
        c.Load(*con);
        auto e = caso.etiqueta(*this, c);
        try {
            c.SaveLabel(*con, e, caso.senha);
            ADD_FAILURE() << "saved";
        } catch (const rotulix::Erro& erro) {
            EXPECT_EQ(erro.numero(), rotulix::kErroRecusa);
            EXPECT_EQ(erro.descricao(), caso.recusa);
            EXPECT_TRUE(erro.origem().isEmpty());
        }
        EXPECT_EQ(linhas(), 2);
        // The list in memory must stay in step with the table: a refused label may not appear in
        // either.
        EXPECT_EQ(c.LabelCount(), 2);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LastLabelID")).toInt(), 1);
    }

    // The blank name of a plain label: the library's own box, no error,
    // nothing stored, and the transaction is closed (the next save works).
    Catalogo c;
    c.Load(*con);
    EXPECT_NO_THROW(c.SaveLabel(*con, nova(QStringLiteral("Pimaco"), QStringLiteral("   "))));
    // The notice takes the place of an exception here, so a caller that only catches errors does
    // not learn that nothing was stored.
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Rotulix: Nome deve ser preenchido. Impossível salvar!.")});
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(c.LabelCount(), 2);
    estadoEtiquetas() = {false, true, 1};
    c.SaveLabel(*con, nova(QStringLiteral("Pimaco"), QStringLiteral("6182")));
    EXPECT_EQ(linhas(), 3);

    // With the configured password the system label is stored again under its number.
    setSenhaSistema(QStringLiteral("segredo"));
    c.SaveLabel(*con, c.GetLabelByID(6), QStringLiteral("segredo"));
    // A system label keeps its type when saved, unlike a plain one.
    EXPECT_EQ(valor(QStringLiteral("SELECT ProductType FROM Labels WHERE ID = 6")).toString(), QStringLiteral("Endereço"));
    EXPECT_EQ(valor(QStringLiteral("SELECT System FROM Labels WHERE ID = 6")).toInt(), -1);
}

TEST_F(CatalogoTest, SaveStoresInchesWhateverTheUnitShown) {
    struct Caso { const char* nome; EstadoEtiquetas estado; float largura; double guardada; int polegada; };
    // Width and height are divided by the unit factor: 63.5 / 25.4 = 2.5. A factor of 0 leaves the
    // number as it is instead of dividing by it. The Polegada column follows the flag and not the
    // factor, so the last case stores 0 beside a measure in inches.
    const Caso casos[] = {
        {"millimetres", {false, false, 25.4}, 63.5f, 2.5, 0},
        {"inches", {false, true, 1}, 2.5f, 2.5, -1},
        {"no unit chosen on the thread counts as inches", {false, false, 0}, 2.5f, 2.5, 0},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        estadoEtiquetas() = caso.estado;
        Catalogo c;
        c.Load(*con);
        // The counter gives each pass its own code, as a repeated manufacturer and code would be
        // refused as a duplicate. The quotes and the accent must reach the table unchanged.
        auto e = nova(QStringLiteral("D'Ávila \"Etq\""), QStringLiteral("Código %1").arg(++n));
        e->setWidth(caso.largura);
        e->setHeight(caso.largura);
        c.SaveLabel(*con, e);
        // Fatal, because the queries below look the row up by this number.
        ASSERT_NE(e->ID(), 0);
        // The catalogue keeps the very object that was saved, at the end of its list, and not a
        // copy.
        EXPECT_EQ(c.GetLabelByID(e->ID()), e);
        EXPECT_EQ(c.GetLabelByIndex(c.LabelCount()), e);
        const QVariantList id{e->ID()};
        EXPECT_NEAR(valor(QStringLiteral("SELECT Width FROM Labels WHERE ID = ?"), id).toDouble(), caso.guardada, 1e-12);
        EXPECT_NEAR(valor(QStringLiteral("SELECT Height FROM Labels WHERE ID = ?"), id).toDouble(), caso.guardada, 1e-12);
        // The paper is never converted and is written as a single.
        EXPECT_EQ(valor(QStringLiteral("SELECT PageWidth FROM Labels WHERE ID = ?"), id).toDouble(), 8.5);
        EXPECT_EQ(valor(QStringLiteral("SELECT Polegada FROM Labels WHERE ID = ?"), id).toInt(), caso.polegada);
        EXPECT_EQ(valor(QStringLiteral("SELECT ProductCategory FROM Labels WHERE ID = ?"), id).toString(),
                  QStringLiteral("D'Ávila \"Etq\""));
        // A plain label keeps no type.
        EXPECT_EQ(valor(QStringLiteral("SELECT ProductType FROM Labels WHERE ID = ?"), id).toString(), QString());
    }
    estadoEtiquetas() = {false, true, 1};
    Catalogo c;
    c.Load(*con);
    auto e = nova(QStringLiteral("A4"), QStringLiteral("Z"));
    // 8.26 has no exact binary form: as a float it is about 8.26000023, and plain widening to
    // double would store that tail. The exact comparisons below need the short decimal value,
    // which the 8.5 used above could not show because it is exact in both types.
    e->setPageWidth(8.26f);
    e->setPageHeight(11.69f);
    c.SaveLabel(*con, e);
    EXPECT_EQ(valor(QStringLiteral("SELECT PageWidth FROM Labels WHERE ID = ?"), {e->ID()}).toDouble(), 8.26);
    EXPECT_EQ(valor(QStringLiteral("SELECT PageHeight FROM Labels WHERE ID = ?"), {e->ID()}).toDouble(), 11.69);
}

TEST_F(CatalogoTest, ResaveKeepsTheNumberAndDeleteDropsTheManufacturer) {
    estadoEtiquetas() = {false, true, 1};
    inserirEtiqueta(5, QStringLiteral("Pimaco"), QStringLiteral("6180"));
    inserirEtiqueta(6, QStringLiteral("Avery"), QStringLiteral("5160"));
    inserirEtiqueta(7, QStringLiteral("Sistema"), QStringLiteral("S1"), true);
    Catalogo c;
    c.Load(*con);
    // A stored label renamed onto another's name is stored: no duplicate check.
    auto avery = c.GetLabelByID(6);
    // Labels 5 and 6 now carry the same manufacturer and code, under different numbers.
    avery->setProductCategory(QStringLiteral("Pimaco"));
    avery->setProductNumber(QStringLiteral("6180"));
    c.SaveLabel(*con, avery);
    // Still three rows: the save replaced row 6 instead of adding one.
    EXPECT_EQ(linhas(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT ProductCategory FROM Labels WHERE ID = 6")).toString(), QStringLiteral("Pimaco"));
    // Avery had only label 6, so its group disappears with the rename, and Pimaco now stands for
    // two labels.
    EXPECT_EQ(categorias(c), (QStringList{QStringLiteral("Pimaco"), QStringLiteral("Sistema"), QStringLiteral("Other")}));

    struct Caso { const char* nome; rotulix::LabelPtr etiqueta; QString recusa; };
    // The first label never went through SaveLabel, and the second is refused although no password
    // plays a part in deleting.
    const Caso casos[] = {
        {"never stored", nova(QStringLiteral("X"), QStringLiteral("Y")), QStringLiteral("Label has not been saved. Cannot delete.")},
        {"system label", c.GetLabelByID(7), QStringLiteral("System Labels cannot be deleted. Cannot delete.")},
        {"nothing", nullptr, QStringLiteral("Label was not specified. Cannot delete.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        try {
            c.DeleteLabel(*con, caso.etiqueta);
            ADD_FAILURE() << "deleted";
        } catch (const rotulix::Erro& e) {
            EXPECT_EQ(e.numero(), rotulix::kErroRecusa);
            EXPECT_EQ(e.descricao(), caso.recusa);
        }
    }
    EXPECT_EQ(linhas(), 3);
    // Each refusal rolled back: a delete works afterwards on the same connection.
    c.DeleteLabel(*con, c.GetLabelByID(5));
    // Label 6 still bears this manufacturer after the rename, so deleting label 5 must not drop
    // the group.
    EXPECT_EQ(categorias(c).first(), QStringLiteral("Pimaco"));
    c.DeleteLabel(*con, c.GetLabelByID(6));
    // With its last label gone the manufacturer goes too, while Other stays without any label.
    EXPECT_EQ(categorias(c), (QStringList{QStringLiteral("Sistema"), QStringLiteral("Other")}));
    // Only the system label is left, in the table as in the list.
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(c.LabelCount(), 1);
}

TEST_F(CatalogoTest, FixQuoteDoublesBothQuotes) {
    Catalogo c;
    EXPECT_EQ(c.FixQuote(QStringLiteral("D'Ávila")), QStringLiteral("D''Ávila"));
    // Both kinds of quote are doubled wherever they stand: one after the 5 becomes two, and 'a'
    // gets two on each side. Text without quotes comes back unchanged.
    EXPECT_EQ(c.FixQuote(QStringLiteral("5\" x 'a'")), QStringLiteral("5\"\" x ''a''"));
    EXPECT_EQ(c.FixQuote(QStringLiteral("nada")), QStringLiteral("nada"));
}
