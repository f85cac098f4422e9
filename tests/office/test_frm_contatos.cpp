// The contact book window: opening count, new entry that stays open, edit,
// delete, filter with an apostrophe and the "Filtro Ativo" count, the
// incremental search, and the print hand-over of the filtered query.
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include "core/estado.h"
#include "core/impressao.h"
#include "core/clstdbgrid.h"
#include "core/tdbgrid.h"
#include "office/frm_contatos.h"
#include "office/regras/contatos.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::office;

namespace {

class ContatosJanelaTest : public test::DataFolderTest {
protected:
    Frm_Contatos* abre() {
        auto* f = ui::Forms::get<Frm_Contatos>(QStringLiteral("Frm_Contatos"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    void cria(const char* nome, const char* grupo) {
        Contato k;
        k.nome = QString::fromUtf8(nome);
        k.grupo = QString::fromUtf8(grupo);
        insere_contato(g().conexao, k);
    }
    QString nome_atual(Frm_Contatos* f) { return f->Adodc->recordset().text(QStringLiteral("NOMECONTATO")); }
    int total() { return g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATO")).toInt(); }
};

TEST_F(ContatosJanelaTest, EmptyBookNewEntryEditAndDelete) {
    Frm_Contatos* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Lfiltro->text(), QStringLiteral("0  Registro(s)"));
    EXPECT_EQ(f->cmbgrupo->count(), 0);
    f->tlb_ButtonClick(Frm_Contatos::BtAlterar);   // "Alterar" with an empty list does nothing
    EXPECT_FALSE(f->entrada_aberta());

    f->tlb_ButtonClick(Frm_Contatos::BtIncluir);
    f->txtnome2->setText(QStringLiteral("Zeca"));
    f->cmbgrupo->setText(QStringLiteral("Amigos"));
    f->TxtEmail->setText(QStringLiteral("zeca@x.com"));
    f->asImageCommand1_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Operação realizado com sucesso."));
    EXPECT_EQ(total(), 1);
    // The entry stays open with empty fields for the next contact.
    EXPECT_TRUE(f->entrada_aberta());
    EXPECT_TRUE(f->txtnome2->text().isEmpty());
    f->asImageCommand1_Click();   // a contact with every field empty is stored
    EXPECT_EQ(total(), 2);
    f->asImageCommand2_Click();
    EXPECT_FALSE(f->entrada_aberta());

    // Edit the current row (the empty name sorts first; move to "Zeca").
    f->TDBGrid1->setRow(1);
    EXPECT_EQ(f->TxtEmail->text(), QStringLiteral("zeca@x.com"));
    f->tlb_ButtonClick(Frm_Contatos::BtAlterar);
    EXPECT_FALSE(f->FrameGrid->isEnabled());
    f->txttel1->setText(QStringLiteral("5555"));
    f->asImageCommand1_Click();
    EXPECT_FALSE(f->entrada_aberta());
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT TEL1 FROM CONTATO WHERE NOMECONTATO = 'Zeca'")).toString(),
              QStringLiteral("5555"));
    EXPECT_EQ(total(), 2);

    // Delete: No keeps it, Yes removes the current row only.
    f->TDBGrid1->setRow(1);
    test::dialogs().answers = {ui::vbNo};
    f->tlb_ButtonClick(Frm_Contatos::BtExcluir);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Tem certeza que deseja excluir este registro?"));
    EXPECT_EQ(total(), 2);
    test::dialogs().answers = {ui::vbYes};
    f->tlb_ButtonClick(Frm_Contatos::BtExcluir);
    EXPECT_EQ(total(), 1);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM CONTATO WHERE NOMECONTATO = 'Zeca'")).toInt(), 0);
}

// Another workstation changes the contact shown here. "Alterar" + a new
// e-mail + "Confirmar" keeps the other's second phone; a field both
// changed is refused, naming it by its caption, with what was typed kept
// for a second "Confirmar".
TEST_F(ContatosJanelaTest, AlterarGuardaOQueOutraEstacaoGravou) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: AlterarGuardaOQueOutraEstacaoGravou");
    Contato k;
    k.nome = QStringLiteral("Rui");
    k.tel2 = QStringLiteral("111");
    insere_contato(g().conexao, k);
    Frm_Contatos* f = abre();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    db::Connection outra = db::Connection::openFile(g().caminho_banco);
    outra.execute(QStringLiteral("UPDATE CONTATO SET TEL2 = '999'"));

    const auto coluna = [](const char* nome) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM CONTATO").arg(QLatin1String(nome))).toString();
    };
    test::clica(f->botao(Frm_Contatos::BtAlterar));
    ASSERT_EQ(f->txttel2->text(), QStringLiteral("111"));   // the list as read before the other's save
    test::digita(f->TxtEmail, QStringLiteral("rui@x.com"), test::Depois::Fica);
    test::clica(f->asImageCommand1);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Operação realizado com sucesso."));
    EXPECT_EQ(coluna("EMAILCONTATO"), QStringLiteral("rui@x.com"));
    EXPECT_EQ(coluna("TEL2"), QStringLiteral("999"));

    test::clica(f->botao(Frm_Contatos::BtAlterar));
    outra.execute(QStringLiteral("UPDATE CONTATO SET TEL3 = '444'"));
    test::digita(f->txttel3, QStringLiteral("555"), test::Depois::Fica);
    test::clica(f->asImageCommand1);
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("O campo \"Telefone (Fax)\" (agora está gravado: 444) foi alterado em outra estação desde "
                             "que este cadastro foi aberto. O que foi digitado continua na tela: confira e grave de novo."));
    EXPECT_EQ(coluna("TEL3"), QStringLiteral("444"));
    EXPECT_TRUE(f->entrada_aberta());
    EXPECT_EQ(f->txttel3->text(), QStringLiteral("555"));
    EXPECT_EQ(QApplication::focusWidget(), f->txttel3);
    test::clica(f->asImageCommand1);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Operação realizado com sucesso."));
    EXPECT_EQ(coluna("TEL3"), QStringLiteral("555"));
    EXPECT_EQ(coluna("TEL2"), QStringLiteral("999"));
    outra.close();
}

TEST_F(ContatosJanelaTest, FilterSearchAndPrint) {
    cria("D'Ávila", "Fornecedores");
    cria("Davi", "Fornecedores");
    cria("Ana", "Clientes");
    cria("Antônio", "Clientes");
    cria("Bia", "Clientes");
    Frm_Contatos* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Lfiltro->text(), QStringLiteral("5  Registro(s)"));
    // The grid's column sort can rewrite the list's query.
    ASSERT_TRUE(core::clsTDBGrid::monta_ordem(f->Adodc->recordSource(), QStringLiteral("GRUPOCONTATO"),
                                              QStringLiteral("DESC")).has_value());

    // Search: forward from the current row, refining.
    f->TDBGrid1->setRow(0);
    f->Text1->setText(QStringLiteral("a"));
    EXPECT_EQ(nome_atual(f), QStringLiteral("Ana"));
    f->Text1->setText(QStringLiteral("ant"));
    EXPECT_EQ(nome_atual(f), QStringLiteral("Antônio"));
    f->Text1->setText(QStringLiteral("d'"));
    EXPECT_EQ(nome_atual(f), QStringLiteral("D'Ávila"));
    f->Text1->setText(QString());
    EXPECT_EQ(nome_atual(f), QStringLiteral("D'Ávila"));

    // Filter during an edit ends the edit; the lists hold each value once.
    f->tlb_ButtonClick(Frm_Contatos::BtAlterar);
    f->tlb_ButtonClick(Frm_Contatos::BtFiltrar);
    f->tlb_ButtonClick(Frm_Contatos::BtFiltrar);
    EXPECT_FALSE(f->entrada_aberta());
    EXPECT_TRUE(f->FrameGrid->isEnabled());
    EXPECT_EQ(f->cmbgrupofiltro->count(), 2);
    f->cmbnomefiltro->setEditText(QStringLiteral("D'Ávila"));
    f->Toolbar1_ButtonClick(Frm_Contatos::Bt1Filtrar);
    EXPECT_EQ(f->Lfiltro->text(), QStringLiteral("1  Registro(s) - Filtro Ativo"));
    EXPECT_EQ(nome_atual(f), QStringLiteral("D'Ávila"));
    EXPECT_FALSE(f->Framefiltro->isVisibleTo(f));

    // Printing hands over the filtered query with its value.
    int linhas = -1;
    test::dialogs().onModal[QStringLiteral("Imprimir")] = [&](QWidget*) {
        linhas = g().conexao_aux.open(test::dialogs().impressao.sql, test::dialogs().impressao.parametros).RecordCount();
        return 0;
    };
    f->tlb_ButtonClick(Frm_Contatos::BtImprimir);
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("Frm_Contatos"));
    EXPECT_EQ(linhas, 1);

    // Two conditions, then none.
    f->tlb_ButtonClick(Frm_Contatos::BtFiltrar);
    f->cmbnomefiltro->setEditText(QString());
    f->cmbgrupofiltro->setEditText(QStringLiteral("Clientes"));
    f->cmbnomefiltro->setEditText(QStringLiteral("Bia"));
    f->Toolbar1_ButtonClick(Frm_Contatos::Bt1Filtrar);
    EXPECT_EQ(f->Lfiltro->text(), QStringLiteral("1  Registro(s) - Filtro Ativo"));
    f->tlb_ButtonClick(Frm_Contatos::BtFiltrar);
    for (ui::FlatCombo* c : {f->cmbnomefiltro, f->cmbgrupofiltro}) c->setEditText(QString());
    f->Toolbar1_ButtonClick(Frm_Contatos::Bt1Filtrar);
    EXPECT_EQ(f->Lfiltro->text(), QStringLiteral("5  Registro(s)"));
}

TEST_F(ContatosJanelaTest, LayoutButtons) {
    cria("Ana", "Clientes");
    Frm_Contatos* f = abre();
    ASSERT_NE(f, nullptr);
    const int col = f->Adodc->recordset().fieldIndex(QStringLiteral("NOMECONTATO"));
    const QString original = f->TDBGrid1->Caption(col);
    f->TDBGrid1->setCaption(col, QStringLiteral("Nome do contato"));
    f->tlb_ButtonClick(Frm_Contatos::BtSalvarLayout);   // "Salvar Layout"
    f->tlb_ButtonClick(Frm_Contatos::BtCarregarLayout);   // "Carregar Layout": the built-in one
    EXPECT_EQ(f->TDBGrid1->Caption(col), original);
    f->tlb_ButtonClick(Frm_Contatos::BtLayoutPadrao);   // "Layout Padrão": the saved one
    EXPECT_EQ(f->TDBGrid1->Caption(col), QStringLiteral("Nome do contato"));
    EXPECT_TRUE(QFile::exists(appPath(QStringLiteral("contato.grx"))));
}

} // namespace
