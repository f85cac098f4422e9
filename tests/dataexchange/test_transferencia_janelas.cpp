// The transfer windows: the export's date check, its error box when the
// file is missing, a run that closes the window; the import's run into
// contas.db through the compacted file.
#include <gtest/gtest.h>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include "core/estado.h"
#include "dataexchange/frmcalcdisp.h"
#include "dataexchange/frmcarrega.h"
#include "dataexchange/frmcarregaarquiv.h"
#include "dataexchange/frmdescarrega.h"
#include "dataexchange/regras/transferencia_lojas.h"
#include "platform/ui/controles.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::dataexchange;

namespace {

// Calls the click handlers of four data exchange windows directly and judges the result by the
// recorded dialogs, by whether ui::Forms still finds the window, and, where data moves, by the
// rows in the database. Export and import meet in Transferencia.db in the program's folder, which
// prepara_arquivo_transferencia has to put there before either can succeed. A successful run takes
// the window out of ui::Forms, so its pointer must not be used after that click.
class TransferenciaJanelasTest : public test::DataFolderTest {};

TEST_F(TransferenciaJanelasTest, ExportaPelaJanela) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ExportaPelaJanela");
    // The row carries the same day that the window proposes in MskVenci1, and it is the one
    // movement the final count expects in the transfer file.
    g().conexao.execute(QStringLiteral("INSERT INTO MOVIMENTO (movimento, data, PRODUTO) VALUES ('1', ?, 'P1')"),
                        {g().data_hoje.toString(Qt::ISODate)});
    auto* w = ui::Forms::get<frmcarregaarquiv>(QStringLiteral("frmcarregaarquiv"));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->MskVenci1->Text(), g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(w->Label1->text().endsWith(QStringLiteral("Transferencia.db")));

    // With the date empty the click must stop at the message and leave asFlatFrame1 hidden.
    // isHidden() reads the widget's own hide flag, so the check does not depend on the window
    // being on screen.
    w->MskVenci1->setText(QString());
    w->asImageCommand1_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("A data deve ser informada."));
    EXPECT_TRUE(w->asFlatFrame1->isHidden());

    w->MskVenci1->setText(g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    w->asImageCommand1_Click();
    EXPECT_FALSE(w->asFlatFrame1->isHidden());
    w->cmdConfirmar_Click();   // no transfer file in the program's folder
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Erro na geração do arquivo"));
    // The window has to accept input again after the error, because the same w confirms a second
    // time below.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(QFile::exists(appPath(QStringLiteral("Transferencia.db"))));

    prepara_arquivo_transferencia(g().caminho_app);
    // The two earlier messages are dropped here, so the empty list below speaks for the successful
    // run alone.
    test::dialogs().clear();
    w->cmdConfirmar_Click();
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_FALSE(ui::Forms::find(QStringLiteral("frmcarregaarquiv")));
    db::Connection t = db::Connection::open(appPath(QStringLiteral("Transferencia.db")), false);
    EXPECT_EQ(t.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO")).toInt(), 1);
}

TEST_F(TransferenciaJanelasTest, DescarregaPelaJanela) {
    prepara_arquivo_transferencia(g().caminho_app);
    {
        db::Connection t = db::Connection::open(appPath(QStringLiteral("Transferencia.db")), false);
        // The final query looks for LOJA and ID_MOV_ORIGEM together: the movement must arrive with
        // its shop and its number of origin, 5.
        t.execute(QStringLiteral("INSERT INTO MOVIMENTO (MOVIMENTO, LOJA, ID_MOV_ORIGEM, PRODUTO) VALUES ('9', 'OUTRA', '5', 'P1')"));
    }
    auto* w = ui::Forms::get<frmdescarrega>(QStringLiteral("frmdescarrega"));
    ASSERT_TRUE(w);
    w->cmdConfirmar_Click();
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_FALSE(ui::Forms::find(QStringLiteral("frmdescarrega")));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE LOJA = 'OUTRA' AND ID_MOV_ORIGEM = '5'")).toInt(), 1);

    // Without the file the run stops with the error box and writes nothing.
    db::Connection::closeFile(appPath(QStringLiteral("Transferencia.db")));
    // The file is closed before it is removed, since a handle still open would block the removal
    // on Windows and go on reaching the deleted file on Unix.
    QFile::remove(appPath(QStringLiteral("Transferencia.db")));
    w = ui::Forms::get<frmdescarrega>(QStringLiteral("frmdescarrega"));
    w->cmdConfirmar_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Erro na geração do arquivo"));
    EXPECT_TRUE(ui::Forms::find(QStringLiteral("frmdescarrega")));
}

} // namespace

namespace {

TEST_F(TransferenciaJanelasTest, RecalculaPelaJanelaEFecha) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: RecalculaPelaJanelaEFecha");
    // SALDO 4 and DISPONIVEL 0 disagree, so the 4.0 expected at the end can only come from the
    // recalculation.
    g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, SALDO, DISPONIVEL) VALUES ('A', 4, 0)"));
    auto* w = ui::Forms::get<frmcalcdisp>(QStringLiteral("frmcalcdisp"));
    ASSERT_TRUE(w);
    w->asFlatCommand1_Click();
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Opereção realizada com sucesso. É recomendado reininciar o sistema."));
    EXPECT_FALSE(ui::Forms::find(QStringLiteral("frmcalcdisp")));
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT DISPONIVEL FROM PRODUTOS WHERE CODIGO = 'A'")).toDouble(), 4.0);
}

} // namespace

namespace {

TEST_F(TransferenciaJanelasTest, CarregaComissoesPelaJanela) {
    auto* w = ui::Forms::get<frmcarrega>(QStringLiteral("frmcarrega"));
    ASSERT_TRUE(w);
    // Nothing is inserted first: the run over the plain data folder must still report success and
    // close the window.
    w->Command1_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Operação realizada com sucesso.\nReinincie o sistema."));
    EXPECT_FALSE(ui::Forms::find(QStringLiteral("frmcarrega")));
}

} // namespace
