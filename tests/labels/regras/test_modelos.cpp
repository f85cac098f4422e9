// Label text templates: save under a trimmed name, duplicate refusal with
// rollback, open into a new font, delete by name ignoring case.
#include "banco_etiquetas.h"

#include "labels/regras/etiquetas_conexaoqt.h"
#include "labels/regras/modelos.h"

using namespace orv::labels;
using orv::test::BancoEtiquetas;

// Adds nothing to the database fixture; it gives these tests a suite name of their own.
class ModelosTest : public BancoEtiquetas {};

TEST_F(ModelosTest, SaveOpenAndDeleteByName) {
    // A local, so it is released when the test body ends, before TearDown removes the connection.
    auto con = novaConexaoQt(m_nome);
    rotulix::Fonte fonte;
    fonte.Name = QStringLiteral("Courier New");
    // A fraction that binary floating point holds exactly, so it can be compared with == and would
    // show any rounding to whole points.
    fonte.Size = 8.25;
    fonte.Bold = true;
    fonte.Underline = true;
    // The tokens are stored unreplaced, and the line breaks must come back as they went in.
    const QString texto = QStringLiteral("{Nome}\r\n{Endereco}\r\nCEP {Cep}");
    salvarModelo(*con, QStringLiteral("  Promo de Natal  "), texto, fonte);
    salvarModelo(*con, QStringLiteral("D'Ávila"), QStringLiteral("x"), rotulix::Fonte{});
    EXPECT_EQ(valor(QStringLiteral("SELECT FontSize FROM LabelTemplates WHERE Description = 'Promo de Natal'")).toDouble(), 8.25);
    EXPECT_EQ(valor(QStringLiteral("SELECT FontBold FROM LabelTemplates WHERE Description = 'Promo de Natal'")).toInt(), -1);

    struct Caso { const char* nome; QString descricao; QString recusa; };
    // SQLite's built-in case folding covers only ASCII letters, so matching "d'ávila" with
    // "D'Ávila" needs folding that knows accents.
    const Caso casos[] = {
        {"blanks only", QStringLiteral("   "), QStringLiteral("Um nome não foi dado.Impossível salvar.")},
        {"the same name in another case and with blanks", QStringLiteral(" promo de natal "),
         QStringLiteral("um modelo de etiqueta com este nome já existes. Impossível salvar.")},
        {"a name with a quote and an accent in another case", QStringLiteral("d'ávila"),
         QStringLiteral("um modelo de etiqueta com este nome já existes. Impossível salvar.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        try {
            salvarModelo(*con, caso.descricao, texto, fonte);
            ADD_FAILURE() << "saved";
        } catch (const rotulix::Erro& e) {
            EXPECT_EQ(e.numero(), rotulix::kErroRecusa);
            EXPECT_EQ(e.descricao(), caso.recusa);
        }
        // Each refusal must leave just the two templates saved above.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM LabelTemplates")).toInt(), 2);
    }
    // The list comes sorted by name, not in the order of saving.
    EXPECT_EQ(listarModelos(*con), (QStringList{QStringLiteral("D'Ávila"), QStringLiteral("Promo de Natal")}));

    const auto aberto = abrirModelo(*con, QStringLiteral("PROMO DE NATAL"));
    ASSERT_TRUE(aberto.has_value());
    EXPECT_EQ(aberto->texto, texto);
    EXPECT_EQ(aberto->fonte->Name, QStringLiteral("Courier New"));
    EXPECT_EQ(aberto->fonte->Size, 8.25);
    EXPECT_TRUE(aberto->fonte->Bold);
    EXPECT_TRUE(aberto->fonte->Underline);
    EXPECT_FALSE(aberto->fonte->Italic);
    // An unknown name gives an empty result and not an error.
    EXPECT_FALSE(abrirModelo(*con, QStringLiteral("outro")).has_value());

    // Returns how many templates were removed; the name is matched without outer blanks or case.
    EXPECT_EQ(apagarModelo(*con, QStringLiteral(" D'ÁVILA")), 1);
    EXPECT_EQ(listarModelos(*con), QStringList{QStringLiteral("Promo de Natal")});
    // A size that is not a number cannot be opened.
    executar(QStringLiteral("UPDATE LabelTemplates SET FontSize = 'grande'"));
    // The template exists, so this must throw and not look like an unknown name.
    EXPECT_THROW(abrirModelo(*con, QStringLiteral("Promo de Natal")), rotulix::Erro);
}
