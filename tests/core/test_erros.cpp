// The one error reporter of the windows: what the user is shown for each
// kind of caught exception, with and without the failing routine's name.
#include <gtest/gtest.h>
#include "support/impressao_qt.h"
#include <stdexcept>
#include "core/erros.h"
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

// Calls core::reporta_erro with a database error and a plain std::runtime_error, each with and
// without an origin, and reads back the one message box that test::dialogs() recorded. Without an
// origin the box has the bare description, the critical style and the system title; with one it
// has a numbered sentence and the plain OK style. An error that is no db::Error is reported there
// as number 0.
class ErrosTest : public test::DataFolderTest {};

TEST_F(ErrosTest, MostraADescricaoSemOSqlEComOrigemNumerada) {
    g().titulo_sistema = QStringLiteral("Orvaltado");
    // The third argument is the SQL, which must appear in none of the expected texts.
    const db::Error banco(19, QStringLiteral("UNIQUE constraint failed"), QStringLiteral("INSERT INTO x VALUES (?)"));
    const std::runtime_error outro("disco cheio");
    struct Caso {
        const std::exception* erro;
        const char* origem;
        int linha;
        const char* texto;
        int estilo;
        const char* titulo;
    } casos[] = {
        {&banco, nullptr, 0, "UNIQUE constraint failed", ui::vbOKOnly | ui::vbCritical, "Orvaltado"},
        {&outro, nullptr, 0, "disco cheio", ui::vbOKOnly | ui::vbCritical, "Orvaltado"},
        {&banco, "FRMpreferencia", 2,
         "Erro número #19 na Linha 2 - UNIQUE constraint failed - gerado por FRMpreferencia", ui::vbOKOnly, ""},
        {&outro, "Frm_Cad_usuario", 0, "Erro número #0 na Linha 0 - disco cheio - gerado por Frm_Cad_usuario",
         ui::vbOKOnly, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        test::dialogs().clear();
        core::reporta_erro(*c.erro, c.origem ? QString::fromLatin1(c.origem) : QString(), c.linha);
        ASSERT_EQ(test::dialogs().messages.size(), 1u);
        EXPECT_EQ(test::dialogs().messages[0].text, QString::fromUtf8(c.texto));
        EXPECT_EQ(test::dialogs().messages[0].style, c.estilo);
        // Rows with an origin leave the title unchecked, so their "" is only a filler.
        if (!c.origem) { EXPECT_EQ(test::dialogs().messages[0].title, QString::fromUtf8(c.titulo)); }
    }
}

} // namespace
