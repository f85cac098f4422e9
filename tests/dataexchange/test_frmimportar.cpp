// frmimportar: the chooser, the panels and the run's messages, headless.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include "core/estado.h"
#include "dataexchange/frmimportar.h"
#include "dataexchange/regras/importacao.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/pastas.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::dataexchange;

namespace {

// Drives the import form by clicking its buttons and calling its handlers, then checks the labels,
// panels and recorded dialog messages. The path in Text1 decides what asFlatCommand2 does: empty
// gives a warning, filled opens the panel from which asFlatCommand6 starts the run. The file
// listing and path joining are tested apart, without a form.
class FrmImportarTest : public test::DataFolderTest {
protected:
    frmimportar* abre() {
        ui::Forms::show(QStringLiteral("frmimportar"));
        return ui::Forms::get<frmimportar>(QStringLiteral("frmimportar"));
    }
};

TEST(EscolhaOrigem, ArquivosMdbEJuncaoDoCaminho) {
    QTemporaryDir tmp;
    for (const char* n : {"velho.MDB", "outro.mdb", "notas.txt"}) {
        QFile f(tmp.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The extension matches in either case, the text file is left out and the names come sorted,
    // not in the order of creation.
    EXPECT_EQ(arquivos_mdb(tmp.path()), (QStringList{"outro.mdb", "velho.MDB"}));
    EXPECT_EQ(caminho_origem(QStringLiteral("/mnt/dados"), QStringLiteral("a.mdb")), QStringLiteral("/mnt/dados/a.mdb"));
    // The root already ends in a slash, so no second one is added; an empty folder gives an empty
    // path.
    EXPECT_EQ(caminho_origem(QStringLiteral("/"), QStringLiteral("a.mdb")), QStringLiteral("/a.mdb"));
    EXPECT_EQ(caminho_origem(QString(), QStringLiteral("a.mdb")), QString());
}

TEST_F(FrmImportarTest, CaminhoVazioAvisaEPainelMostraOrigemEDestino) {
    frmimportar* f = abre();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Importar Resgistros"));
    // isVisibleTo asks whether the panel would show if the form did, so the check does not depend
    // on a window being on screen.
    EXPECT_FALSE(f->asFlatFrame2->isVisibleTo(f));
    f->asFlatCommand2->click();
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Deve ser indicado o local onde está o banco de dados do sistema Brastelo."));
    EXPECT_FALSE(f->asFlatFrame2->isVisibleTo(f));

    // A double click in the file list writes the folder and the name.
    QFile(dataPath(QStringLiteral("antigo.mdb"))).open(QIODevice::WriteOnly);
    f->Dir1->setPath(dataPath(QString()));
    // The handler is called directly after the path is set, and the new file must exist by then to
    // be found in File1.
    f->Dir1_Change();
    const auto achados = f->File1->findItems(QStringLiteral("antigo.mdb"), Qt::MatchExactly);
    ASSERT_EQ(achados.size(), 1);
    f->File1->setCurrentItem(achados.first());
    f->File1_DblClick();
    // Separators are normalised first, so the comparison also holds where the form shows
    // backslashes.
    EXPECT_EQ(QDir::fromNativeSeparators(f->Text1->text()), QDir(dataPath(QString())).filePath(QStringLiteral("antigo.mdb")));

    f->asFlatCommand2->click();
    EXPECT_TRUE(f->asFlatFrame2->isVisibleTo(f));
    EXPECT_EQ(f->Label32->text(), QStringLiteral("De:   ") + f->Text1->text());
    EXPECT_TRUE(f->Label24->text().startsWith(QStringLiteral("Para: ")));
    // This button closes the panel again without starting a run.
    f->asFlatCommand7->click();
    EXPECT_FALSE(f->asFlatFrame2->isVisibleTo(f));
}

TEST_F(FrmImportarTest, ArquivoIlegivelMostraAFalhaEMantemOPainel) {
    frmimportar* f = abre();
    // The test never creates this file, so the run has nothing to open; the error must end in a
    // message, not escape from the click.
    f->Text1->setText(dataPath(QStringLiteral("nao-existe.mdb")));
    f->asFlatCommand2->click();
    f->asFlatCommand6->click();
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro no banco de dados, número:")));
    EXPECT_TRUE(ui::Forms::isOpen(QStringLiteral("frmimportar")));
    // After the failure the panel must still be usable for another try, and no transaction may
    // stay open on the connection.
    EXPECT_TRUE(f->asFlatFrame2->isEnabled());
    EXPECT_FALSE(g().conexao.inTransaction());
}

} // namespace
