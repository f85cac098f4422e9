// Editing in the grid: AllowUpdate switches it, numbers and dates are typed
// in the Brazilian forms, a failed save shows the error box and keeps the
// old value.
#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include "core/clstdbgrid.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "support/escrita_de_teste.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"

using namespace orv;
using namespace orv::core;

namespace {

class GradeEdicaoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        {
            const orv::db::EscopoDeTeste fixture("fixture: uma tabela só do teste");
            g().conexao.executeScript(QStringLiteral(
                "CREATE TABLE econta (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Conta TEXT UNIQUE, saldo REAL,"
                " abertura DATE, ativo YESNO DEFAULT 0);"
                "INSERT INTO econta (Conta, saldo, abertura) VALUES ('Azul', 10.5, '2024-03-15'), ('Bradesco', 3, NULL);"));
        }
        janela = new QWidget;
        janela->setObjectName(QStringLiteral("Frmconta"));
        grade = new TDBGrid(janela);
        grade->setObjectName(QStringLiteral("TDBGrid1"));
        modelo = new db::RecordsetModel(g().conexao, QStringLiteral("Select econta.* from econta order by Codigo"), {},
                                        janela);
        grade->setDataSource(modelo);
        classe = new clsTDBGrid(janela);
        classe->SetGridName(grade);
        classe->setFormName(janela);
        classe->setDataControl(modelo);
        janela->resize(600, 300);
        janela->show();
    }
    void TearDown() override {
        delete janela;
        test::DataFolderTest::TearDown();
    }
    QModelIndex celula(int linha, const char* campo) const {
        return grade->model()->index(linha, modelo->recordset().fieldIndex(QString::fromLatin1(campo)));
    }
    // The stored value as SQL shows it ('text', 1.5, NULL).
    QString banco(int codigo, const char* campo) const {
        return g().conexao
            .open(QStringLiteral("SELECT quote(%1) FROM econta WHERE Codigo = ?").arg(QString::fromLatin1(campo)), {codigo})
            .value(0)
            .toString();
    }
    // The cell's editor opened, `texto` typed over what it held and Enter
    // pressed, as the user does; answers what the editor held.
    QString edita(const QModelIndex& idx, const QString& texto) {
        grade->setCurrentIndex(idx);
        grade->edit(idx);
        // Closed editors are only hidden until the event loop deletes them.
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : grade->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        if (!editor) return QStringLiteral("<sem editor>");
        const QString antes = editor->text();
        test::digita(editor, texto, test::Depois::Fica);
        test::tecla(editor, Qt::Key_Return);
        QApplication::processEvents();   // the delegate commits on a queued call
        return antes;
    }

    QWidget* janela = nullptr;
    TDBGrid* grade = nullptr;
    db::RecordsetModel* modelo = nullptr;
    clsTDBGrid* classe = nullptr;
};

TEST_F(GradeEdicaoTest, ComAllowUpdateGravaNumerosEDatasDigitados) {
    classe->setAllowUpdate(true);
    ASSERT_TRUE(grade->model()->flags(celula(0, "saldo")) & Qt::ItemIsEditable);

    // Through the cell's editor: the value is offered in the Brazilian form.
    EXPECT_EQ(edita(celula(0, "saldo"), QStringLiteral("1.234,5")), QStringLiteral("10,5"));
    EXPECT_EQ(banco(1, "saldo"), QStringLiteral("1234.5"));
    EXPECT_EQ(celula(0, "saldo").data().toString(), QStringLiteral("1234,5"));
    EXPECT_EQ(edita(celula(0, "abertura"), QStringLiteral("01/02/2025")), QStringLiteral("15/03/2024"));
    EXPECT_EQ(banco(1, "abertura"), QStringLiteral("'2025-02-01'"));
    EXPECT_TRUE(test::dialogs().messages.empty());

    struct { const char* campo; const char* texto; const char* gravado; bool aceito; } casos[] = {
        {"saldo", "(2,5)", "-2.5", true},
        {"saldo", "", "NULL", true},
        {"abertura", "5/6/24", "'2024-06-05'", true},
        {"Conta", "Banco do Brasil", "'Banco do Brasil'", true},
        {"saldo", "doze", "NULL", false},                       // not a number
        {"abertura", "31/02/2024", "'2024-06-05'", false},      // no such day
        {"ativo", "Sim", "-1", true},                           // yes/no
        {"ativo", " não ", "0", true},
        {"ativo", "talvez", "0", false},
        {"Conta", "Azul", "'Banco do Brasil'", false},          // UNIQUE
    };
    for (const auto& k : casos) {
        test::dialogs().clear();
        EXPECT_EQ(grade->model()->setData(celula(1, k.campo), QString::fromUtf8(k.texto)), k.aceito) << k.texto;
        EXPECT_EQ(banco(2, k.campo), QString::fromUtf8(k.gravado)) << k.texto;
        EXPECT_EQ(test::dialogs().messages.size(), k.aceito ? 0u : 1u) << k.texto;
    }
    // A refused save shows the system's error box with the text the user reads.
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número #")))
        << test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(test::dialogs().lastMessage().contains(modelo->lastError()));
    EXPECT_EQ(celula(1, "Conta").data().toString(), QStringLiteral("Banco do Brasil"));
    EXPECT_FALSE(g().conexao.inTransaction());
}

TEST_F(GradeEdicaoTest, SemAllowUpdateNadaEEditavel) {
    // SetGridName leaves editing off.
    EXPECT_FALSE(grade->model()->flags(celula(0, "saldo")) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo->editable());
    EXPECT_EQ(edita(celula(0, "saldo"), QStringLiteral("99")), QStringLiteral("<sem editor>"));
    EXPECT_FALSE(grade->model()->setData(celula(0, "saldo"), QStringLiteral("99")));
    EXPECT_EQ(banco(1, "saldo"), QStringLiteral("10.5"));

    // Switching it on and off again.
    classe->setAllowUpdate(true);
    classe->setAllowUpdate(false);
    EXPECT_FALSE(grade->model()->flags(celula(0, "Conta")) & Qt::ItemIsEditable);
    EXPECT_FALSE(grade->model()->setData(celula(0, "Conta"), QStringLiteral("Roxo")));
    EXPECT_EQ(banco(1, "Conta"), QStringLiteral("'Azul'"));
}

} // namespace
