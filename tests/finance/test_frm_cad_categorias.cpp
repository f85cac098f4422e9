// The categories register window: the kind options saved and shown back,
// the required fields, a duplicate pair refused on adding and on altering,
// and a category that accounts hold kept on delete.
#include <gtest/gtest.h>
#include <QRadioButton>
#include "core/estado.h"
#include "finance/frm_cad_categorias.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

class FrmCadCategoriasTest : public test::DataFolderTest {
protected:
    QString tipo(const char* sub) {
        return g().conexao.scalar(QStringLiteral("SELECT tipo FROM categoria WHERE SubCategoria = ?"),
                                  {QString::fromUtf8(sub)}).toString();
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
};

TEST_F(FrmCadCategoriasTest, KindsDuplicatesAndDeleteInUse) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: KindsDuplicatesAndDeleteInUse");
    auto* w = ui::Forms::get<Frm_Cad_Categorias>(QStringLiteral("Frm_Cad_Categorias"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->optambos->isChecked());

    w->incluir();
    w->gravar();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("A Categoria deve ser informada!"));
    w->txtCategoria->setText(QStringLiteral("VENDAS"));
    w->gravar();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("A Sub-Categoria deve ser informada!"));

    // Three pairs in a row, one per kind; the window stays in entry mode.
    struct Caso {
        const char* sub;
        QRadioButton* opcao;
        const char* tipo;
    };
    const Caso casos[] = {{"Balcão", w->optreceber, "R"}, {"Frete", w->optpagar, "P"}, {"Outros", w->optambos, "A"}};
    dlg().clear();
    for (const Caso& k : casos) {
        w->txtCategoria->setText(QStringLiteral("VENDAS"));
        w->TxtSubCategoria->setText(QString::fromUtf8(k.sub));
        k.opcao->setChecked(true);
        w->gravar();
        EXPECT_EQ(tipo(k.sub), QString::fromLatin1(k.tipo)) << k.sub;
        EXPECT_EQ(w->modo_cadastro, QStringLiteral("I"));
    }
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    EXPECT_EQ(w->txtCategoria->findText(QStringLiteral("VENDAS")), 1);

    w->txtCategoria->setText(QStringLiteral("vendas"));
    w->TxtSubCategoria->setText(QStringLiteral("FRETE"));
    w->gravar();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Categoria e Sub-Categoria já cadastradas!"));

    // Altering "Balcão" (the first row): its kind is shown; a change into
    // another row's pair is refused, whichever part was changed.
    w->cancelar();
    w->Adodc->recordset().MoveFirst();
    w->alterar();
    EXPECT_TRUE(w->optreceber->isChecked());
    w->txtCategoria->setText(QStringLiteral("VENDAS"));
    w->TxtSubCategoria->setText(QStringLiteral("Outros"));
    dlg().clear();
    w->gravar();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Categoria e Sub-Categoria já cadastradas!"));
    w->TxtSubCategoria->setText(QStringLiteral("Balcão"));
    w->TxtDescricao->setText(QStringLiteral("vendas no balcão"));
    w->gravar();
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM categoria WHERE descricao = 'vendas no balcão' "
                                                "AND tipo = 'R'")).toInt(), 1);

    // Held by a receivable: not deleted.
    const qint64 id = w->id_atual().value_or(0);
    g().conexao.execute(QStringLiteral("INSERT INTO receber (Cod_Categ, Cod_Status) VALUES (?, 1)"), {id});
    dlg().answers = {ui::vbYes};
    w->excluir();
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Esta Categoria possui contas lançadas e não pode ser excluída!"));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM categoria")).toInt(), 3);
}

} // namespace
