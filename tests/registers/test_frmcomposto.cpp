// The bill-of-materials window: composites listed, a composite opened, rows
// added, changed and deleted through the entry panel with the cost shown
// after each change.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/frmcomposto.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"
#include "platform/db/connection.h"
#include "support/pessoa.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

class FrmcompostoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CUSTO, PRECO1, composto) VALUES "
                                 "('K', 'Kit', 0, 0, -1), ('A', 'Arruela', 10, 15, 0), ('B', 'Bucha', 30, 40, 0), "
                                 "('Z', 'Zinco', 1, 1, 0)"));
        c.execute(QStringLiteral("INSERT INTO SERVICOS (CD_SERVICO, DESCRICAO, custo, VALOR) VALUES ('MO', 'Montagem', 5, 8)"));
    }
    Frmcomposto* abre() { return ui::Forms::get<Frmcomposto>(QStringLiteral("Frmcomposto")); }
    int linhas() { return g().conexao.scalar(QStringLiteral("SELECT count(*) FROM LISTA")).toInt(); }
    static void escolhe(ui::FlatCombo* c, const QString& texto) {
        c->setText(texto);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

TEST_F(FrmcompostoTest, MontaAListaComCustoAposCadaMudanca) {
    Frmcomposto* w = abre();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Adodc1->recordset().RecordCount(), 1) << "only composites are listed";
    w->abre_composto();
    EXPECT_EQ(w->composto_atual, QStringLiteral("K"));
    EXPECT_EQ(w->lblCodigo->text(), QStringLiteral("Codigo       : K"));
    EXPECT_TRUE(w->FrameComponentes->isVisibleTo(w));

    w->inclui_item();
    escolhe(w->CMBDESCRICAOPRODUTO, QStringLiteral("Arruela"));
    EXPECT_EQ(w->CMBCODIGOPRODUTO->text(), QStringLiteral("A"));
    w->confirma_item();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("A quantidade deve ser informada."));
    EXPECT_EQ(linhas(), 0);
    w->csqtde->setText(QStringLiteral("2"));
    w->confirma_item();
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(w->lcusto->text(), QStringLiteral("20,00"));
    EXPECT_EQ(w->csqtde->text(), QStringLiteral("0,000"));
    EXPECT_FALSE(w->FrameEntrada->isVisibleTo(w));

    w->inclui_item();
    w->optServico->setChecked(true);
    escolhe(w->CMBCODIGOSERVICO, QStringLiteral("MO"));
    EXPECT_EQ(w->cmbdescricaoservico->text(), QStringLiteral("Montagem"));
    w->csqtde->setText(QStringLiteral("1,5"));
    w->confirma_item();
    EXPECT_EQ(w->lcusto->text(), QStringLiteral("27,50"));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT Tipo FROM LISTA WHERE SIMPLES = 'MO'")).toString(),
              QStringLiteral("SERVIÇO"));

    // A composite cannot list itself.
    w->inclui_item();
    escolhe(w->CMBCODIGOPRODUTO, QStringLiteral("K"));
    w->csqtde->setText(QStringLiteral("1"));
    w->confirma_item();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Um produto composto não pode ser componente de si mesmo."));
    EXPECT_EQ(linhas(), 2);
    w->fecha_entrada();

    // The service row comes back as a service and is changed to another quantity.
    db::Recordset& rs = w->Adodc2->recordset();
    rs.MoveFirst();
    ASSERT_TRUE(rs.Find(QStringLiteral("SIMPLES"), QStringLiteral("MO")));
    w->TDBGrid2->setCurrentIndex(w->TDBGrid2->model()->index(rs.AbsolutePosition() - 1, 0));
    w->altera_item();
    EXPECT_TRUE(w->optServico->isChecked());
    EXPECT_EQ(w->CMBCODIGOSERVICO->text(), QStringLiteral("MO"));
    EXPECT_EQ(w->csqtde->text(), QStringLiteral("1,500"));
    w->csqtde->setText(QStringLiteral("2"));
    w->confirma_item();
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(w->lcusto->text(), QStringLiteral("30,00"));

    test::dialogs().answers = {ui::vbNo};
    w->exclui_item();
    EXPECT_EQ(linhas(), 2);
    test::dialogs().answers = {ui::vbYes};
    w->exclui_item();
    EXPECT_EQ(linhas(), 1);
}

// The service lists hold what begins with the text typed, a page at a time:
// a code typed completes from the register, the drop-down lists that
// beginning and a pick there fills the description; a description typed and
// Enter fill the code; the row stored is the service chosen.
TEST_F(FrmcompostoTest, ServicoPorPrefixoPelasTeclas) {
    {
        const orv::db::EscopoDeTeste escopo("fixture: services beyond one page of the lists");
        g().conexao.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO SERVICOS (CD_SERVICO, DESCRICAO, custo, VALOR) "
            "SELECT printf('S%02d', i), printf('Montagem S%02d', i), i, i FROM n"));
    }
    Frmcomposto* w = abre();
    ASSERT_NE(w, nullptr);
    ui::FlatCombo* codigo = w->CMBCODIGOSERVICO;
    EXPECT_EQ(codigo->count(), 41);   // the empty entry and a page, not the register
    test::janela_ativa(w->cmdAlterarComposto);
    test::clica(w->cmdAlterarComposto);
    test::clica(w->cmdIncluir);
    test::clica(w->optServico);
    ASSERT_TRUE(codigo->isVisible());
    QTest::mouseClick(codigo->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(codigo->lineEdit(), QStringLiteral("s3"), Qt::NoModifier, 10);
    EXPECT_EQ(test::le(codigo), QStringLiteral("S30"));   // offered
    EXPECT_EQ(codigo->count(), 11);
    QTest::keyClick(codigo, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(codigo->view()->isVisible());
    // The list opens on its first entry, the empty one: past S30 to S31.
    QTest::keyClick(codigo->view(), Qt::Key_Down);
    QTest::keyClick(codigo->view(), Qt::Key_Down);
    QTest::keyClick(codigo->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(codigo->text(), QStringLiteral("S31"));
    EXPECT_EQ(w->cmbdescricaoservico->text(), QStringLiteral("Montagem S31"));

    ui::FlatCombo* descricao = w->cmbdescricaoservico;
    QTest::mouseClick(descricao->lineEdit(), Qt::LeftButton);
    descricao->lineEdit()->selectAll();
    QTest::keyClicks(descricao->lineEdit(), QStringLiteral("montagem s5"), Qt::NoModifier, 10);
    EXPECT_EQ(test::le(descricao), QStringLiteral("Montagem S50"));
    EXPECT_EQ(descricao->count(), 11);
    QTest::keyClick(descricao->lineEdit(), Qt::Key_End);   // the offer taken
    QTest::keyClick(descricao->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(codigo->text(), QStringLiteral("S50"));

    test::digita(w->csqtde, QStringLiteral("2"));
    test::clica(w->cmdConfirmar);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT DESCRICAOSIMPLES FROM LISTA WHERE COMPOSTO = 'K' AND "
                                                "SIMPLES = 'S50' AND QTDESIMPLES = 2"))
                  .toString(),
              QStringLiteral("Montagem S50"));
}

// Two workstations change the same component row (2 of "A"). This window
// takes it up; the other workstation then changes the component to "B"
// ("Bucha"). Here only the quantity is typed (3): it is written and the
// other's component stays. Taken up again, the other workstation sets the
// quantity to 4 and here 6 is typed: refused, naming the field and who
// saved it, 6 kept; "Confirmar" again writes 6.
TEST_F(FrmcompostoTest, DuasEstacoesAlterandoOMesmoComponente) {
    const qint64 id = inclui_item_lista(g().conexao, {QStringLiteral("K"), QStringLiteral("Kit"), QStringLiteral("A"),
                                                      QStringLiteral("Arruela"), 2});
    const auto outra_estacao = [id](const char* sets) {
        test::ConexaoCrua outra(g().caminho_banco);
        outra.executa(QStringLiteral("UPDATE LISTA SET %1, Usuario = 'BIA', Data_Usu = '2026-03-02', "
                                     "Hora_Usu = '09:00:00' WHERE ID_LISTA = %2")
                          .arg(QString::fromLatin1(sets))
                          .arg(id));
    };
    const auto col = [id](const char* coluna) {
        return g().conexao.scalar(
            QStringLiteral("SELECT %1 FROM LISTA WHERE ID_LISTA = ?").arg(QString::fromLatin1(coluna)), {id});
    };
    Frmcomposto* w = abre();
    test::clica(w->cmdAlterarComposto);
    test::clica(w->cmdAlterarItem);
    ASSERT_TRUE(w->FrameEntrada->isVisible());
    outra_estacao("SIMPLES = 'B', DESCRICAOSIMPLES = 'Bucha'");
    test::digita(w->csqtde, QStringLiteral("3"));
    test::clica(w->cmdConfirmar);
    EXPECT_EQ(col("SIMPLES").toString(), QStringLiteral("B")) << "the other workstation's component stays";
    EXPECT_EQ(col("DESCRICAOSIMPLES").toString(), QStringLiteral("Bucha"));
    EXPECT_DOUBLE_EQ(col("QTDESIMPLES").toDouble(), 3);
    EXPECT_EQ(col("Usuario").toString(), g().usuario_atual);
    EXPECT_EQ(w->lcusto->text(), QStringLiteral("90,00"));
    EXPECT_FALSE(w->FrameEntrada->isVisible());

    test::clica(w->cmdAlterarItem);
    ASSERT_EQ(w->CMBCODIGOPRODUTO->text(), QStringLiteral("B"));
    outra_estacao("QTDESIMPLES = 4");
    test::digita(w->csqtde, QStringLiteral("6"));
    test::clica(w->cmdConfirmar);
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("O campo \"Quantidade\" (agora está gravado: 4) foi alterado em outra estação desde que "
                             "este cadastro foi aberto (última gravação por BIA em 02/03/2026 09:00:00). O que foi "
                             "digitado continua na tela: confira e grave de novo."));
    EXPECT_DOUBLE_EQ(col("QTDESIMPLES").toDouble(), 4);
    EXPECT_EQ(w->csqtde->text(), QStringLiteral("6,000"));
    EXPECT_TRUE(w->FrameEntrada->isVisible()) << "still changing the row";

    test::clica(w->cmdConfirmar);
    EXPECT_DOUBLE_EQ(col("QTDESIMPLES").toDouble(), 6);
    EXPECT_EQ(col("SIMPLES").toString(), QStringLiteral("B"));
    EXPECT_EQ(w->lcusto->text(), QStringLiteral("180,00"));
    EXPECT_FALSE(w->FrameEntrada->isVisible());
}

// What is typed in the component's code box is what the list stores: a
// beginning is kept as typed, never completed into the code it begins; the code offered
// goes in only when taken (End). Real keys, the LISTA row checked.
TEST_F(FrmcompostoTest, CodigoDigitadoEOQueAListaGuarda) {
    {
        const orv::db::EscopoDeTeste escopo("fixture: a code that begins another");
        g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CUSTO, PRECO1, composto) VALUES "
                                           "('CAD01', 'Cadeira', 2, 3, 0)"));
    }
    Frmcomposto* w = abre();
    ASSERT_NE(w, nullptr);
    test::janela_ativa(w->cmdAlterarComposto);
    test::clica(w->cmdAlterarComposto);
    auto componentes = [] {
        return g().conexao.scalar(QStringLiteral("SELECT group_concat(SIMPLES) FROM LISTA WHERE COMPOSTO = 'K'")).toString();
    };
    for (const bool toma : {false, true}) {
        SCOPED_TRACE(toma ? "oferta tomada pelo End" : "comeco digitado");
        test::dialogs().clear();
        test::clica(w->cmdIncluir);
        test::digita(w->CMBCODIGOPRODUTO, QStringLiteral("CA"), test::Depois::Fica);
        if (toma) test::tecla(w, Qt::Key_End);
        test::tecla(w, Qt::Key_Tab);
        test::digita(w->csqtde, QStringLiteral("2"));
        test::clica(w->cmdConfirmar);
        // The list takes a code as typed, registered or not.
        EXPECT_EQ(componentes(), toma ? QStringLiteral("CA,CAD01") : QStringLiteral("CA"));
    }
}

// The row taken up with "Alterar Item" deleted on another workstation:
// "Confirmar" says so and writes nothing; the panel closes and the list is
// read again, so that the next "Alterar Item" + "Confirmar" changes the row
// the list shows (the composite's other row) and the row gone stays gone.
TEST_F(FrmcompostoTest, ComponenteExcluidoNoutraEstacaoAProximaAcaoNaLinhaMostrada) {
    const qint64 a = inclui_item_lista(g().conexao, {QStringLiteral("K"), QStringLiteral("Kit"), QStringLiteral("A"),
                                                     QStringLiteral("Arruela"), 2});
    const qint64 z = inclui_item_lista(g().conexao, {QStringLiteral("K"), QStringLiteral("Kit"), QStringLiteral("Z"),
                                                     QStringLiteral("Zinco"), 1});
    Frmcomposto* w = abre();
    test::clica(w->cmdAlterarComposto);
    ASSERT_EQ(w->Adodc2->recordset().integer(QStringLiteral("ID_LISTA")), a);
    test::clica(w->cmdAlterarItem);
    ASSERT_TRUE(w->FrameEntrada->isVisible());
    {
        db::Connection outra = db::Connection::openFile(g().caminho_banco);   // another workstation
        exclui_item_lista(outra, a);
    }
    test::digita(w->csqtde, QStringLiteral("3"));
    test::dialogs().clear();
    test::clica(w->cmdConfirmar);
    EXPECT_TRUE(test::dialogs().lastMessage().contains(QStringLiteral("O item da lista não existe mais.")))
        << test::dialogs().lastMessage().toStdString();
    EXPECT_FALSE(w->FrameEntrada->isVisible());
    EXPECT_EQ(w->Adodc2->recordset().RecordCount(), 1);
    EXPECT_EQ(w->Adodc2->recordset().integer(QStringLiteral("ID_LISTA")), z);
    EXPECT_EQ(w->lcusto->text(), QStringLiteral("1,00"));

    test::clica(w->cmdAlterarItem);
    ASSERT_EQ(w->CMBCODIGOPRODUTO->text(), QStringLiteral("Z"));
    test::digita(w->csqtde, QStringLiteral("4"));
    test::clica(w->cmdConfirmar);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT group_concat(SIMPLES || ':' || QTDESIMPLES) FROM LISTA"))
                  .toString(),
              QStringLiteral("Z:4.0"));
}

} // namespace
