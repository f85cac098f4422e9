// The user register (creating, editing and deleting users with their nine
// work tables, all or nothing) and the user's own password change.
#include <gtest/gtest.h>
#include "support/impressao_qt.h"
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include "core/estado.h"
#include "core/frm_cad_usuario.h"
#include "core/permissao.h"
#include "core/regras/senha.h"
#include "core/senhausuario.h"
#include "core/regras/tabelas_usuario.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/aberturas.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "core/impressao.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::core;

namespace {

// Drives the user register form through its toolbar handler and checks the result in the dialogs,
// the controls and the database. SetUp gets the form once the data folder is ready, novoUsuario()
// runs a whole insertion, and seleciona() picks the list row that altering and deleting act on.
// Answers to a question are queued in test::dialogs() before the click, because the question is
// asked and answered within that call. The tests at the end cover the report request, the name box
// and the separate dialog where users change their own password.
class CadUsuarioTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        w = ui::Forms::get<Frm_Cad_usuario>(QStringLiteral("Frm_Cad_usuario"));
        ASSERT_NE(w, nullptr);
    }

    // Makes the row of `nome` the list's current row.
    void seleciona(const QString& nome) {
        // The name is compared exactly, letter case included, so callers pass it as the list shows
        // it, such as CARLOS.
        db::RecordsetModel* m = w->Adodc;
        const int c = m->recordset().fieldIndex(QStringLiteral("USUARIO"));
        for (int i = 0; i < m->rowCount(); ++i) {
            if (m->index(i, c).data().toString() == nome) {
                // A QModelIndex belongs to the model that made it, so the grid is given an index
                // from its own model for the row found in the recordset.
                w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(i, c));
                return;
            }
        }
        // FAIL() leaves only this helper; the calling test goes on, with whatever row was current
        // before.
        FAIL() << "sem linha " << nome.toStdString();
    }

    bool existe(const QString& tabela) const { return g().conexao.tableExists(tabela); }
    int tabelasDe(const QString& nome) const {
        int n = 0;
        for (const QString& suf : sufixos_tabelas_usuario()) n += existe(nome + suf) ? 1 : 0;
        return n;
    }
    // Reads on the program's own connection, which would also see changes not yet committed. The
    // tests of failed saves therefore check inTransaction() as well.
    QVariant campo(const QString& usuario, const QString& coluna) const {
        db::Recordset rs = g().conexao.open(QStringLiteral("SELECT * FROM USUARIO WHERE USUARIO = ?"), {usuario});
        return rs.Eof() ? QVariant() : rs.value(coluna);
    }

    // After a successful save the form stays in insertion mode, so tests that go on to the list
    // press BtCancelar or BtSair first. The rights boxes are not touched, and the user gets
    // whatever they show.
    void novoUsuario(const QString& nome, const QString& senha) {
        w->tlb_ButtonClick(Frm_Cad_usuario::BtIncluir);
        w->txtusuario->setText(nome);
        w->txtsenha->setText(senha);
        w->tlb_ButtonClick(Frm_Cad_usuario::BtGravar);
    }

    // Obtained from ui::Forms in SetUp; the tests never delete it.
    Frm_Cad_usuario* w = nullptr;
};

TEST_F(CadUsuarioTest, CaixasDosDireitosNaOrdemDosDireitos) {
    // Both sizes are asserted before the loop because it indexes the two lists up to 39. The order
    // matters since rights are passed by position: a list out of step would store a tick under the
    // wrong column.
    ASSERT_EQ(direitos_usuario().size(), 40);
    ASSERT_EQ(colunas_direitos().size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(QString::fromLatin1(direitos_usuario()[i].coluna), colunas_direitos()[i]);
    EXPECT_EQ(w->caixa(QStringLiteral("RECEBER"))->text(), QStringLiteral("Contas à  Receber"));
    // caixa() finds a box by its column name, not by its caption or object name, so unusual
    // spellings such as MIVIMENTO are keys and have to be used as they stand.
    EXPECT_EQ(w->caixa(QStringLiteral("MIVIMENTO"))->objectName(), QStringLiteral("chmovimento"));
    EXPECT_EQ(w->caixa(QStringLiteral("ALETERARPRODUTO"))->text(), QStringLiteral("Alterar Produtos"));
    // The list never holds the password.
    EXPECT_LT(w->Adodc->recordset().fieldIndex(QStringLiteral("SENHA")), 0);
    // The companion of the check above: a field that is found shows that the negative index for
    // SENHA means a missing column and not an empty recordset.
    EXPECT_GE(w->Adodc->recordset().fieldIndex(QStringLiteral("PAGAR")), 0);
}

TEST_F(CadUsuarioTest, CriaUsuarioComAsNoveTabelas) {
    w->tlb_ButtonClick(Frm_Cad_usuario::BtIncluir);
    EXPECT_TRUE(w->botao(Frm_Cad_usuario::BtGravar)->isVisible());
    EXPECT_FALSE(w->botao(Frm_Cad_usuario::BtIncluir)->isVisible());
    // The period is cleaned out, so the user is found as ANAPAULA, and the cleaned name also heads
    // the nine tables.
    w->txtusuario->setText(QStringLiteral("ana.paula"));
    w->txtsenha->setText(QStringLiteral("s3nha"));
    w->caixa(QStringLiteral("VENDA"))->setChecked(true);
    // Cleared explicitly, so the 0 expected below does not depend on how the box starts out.
    w->caixa(QStringLiteral("PAGAR"))->setChecked(false);
    w->tlb_ButtonClick(Frm_Cad_usuario::BtGravar);

    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Usuário Criado com Sucesso."));
    EXPECT_EQ(test::dialogs().messages.back().style, ui::vbOKOnly | ui::vbInformation);
    const QString senha = campo(QStringLiteral("ANAPAULA"), QStringLiteral("SENHA")).toString();
    // A new user's password must be in the present stored form, not the legacy one, and must still
    // match what was typed.
    EXPECT_FALSE(senha_legada(senha));
    EXPECT_TRUE(confere_senha(QStringLiteral("s3nha"), senha));
    EXPECT_EQ(campo(QStringLiteral("anapaula"), QStringLiteral("VENDA")).toInt(), -1);
    EXPECT_EQ(campo(QStringLiteral("anapaula"), QStringLiteral("PAGAR")).toInt(), 0);
    EXPECT_EQ(campo(QStringLiteral("anapaula"), QStringLiteral("ADMINISTRADOR")).toInt(), 0);
    EXPECT_EQ(tabelasDe(QStringLiteral("ANAPAULA")), 9);
    // Looks inside one of the tables, since counting names alone would accept tables without the
    // right columns.
    EXPECT_TRUE(g().conexao.columnExists(QStringLiteral("ANAPAULA_VENDA"), QStringLiteral("VALORCOMISSAO")));

    // Ready for the next user: empty boxes, the rights as they were.
    EXPECT_EQ(w->modo(), QStringLiteral("I"));
    EXPECT_TRUE(w->txtusuario->text().isEmpty());
    EXPECT_TRUE(w->txtsenha->text().isEmpty());
    // The ticks are kept on purpose between insertions, so several users with the same rights can
    // be entered in a row; only the name and password are emptied.
    EXPECT_TRUE(w->caixa(QStringLiteral("VENDA"))->isChecked());
    EXPECT_TRUE(w->FrameInclusao->isVisibleTo(w));

    // The same name again, in any letter case, is refused.
    test::dialogs().clear();
    novoUsuario(QStringLiteral("AnaPaula"), QStringLiteral("x"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Este Usuário já foi cadastrado!"));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIO WHERE USUARIO = 'ANAPAULA'")).toInt(), 1);
}

TEST_F(CadUsuarioTest, ValidacoesAntesDeGravar) {
    // Of the three attempts below only the last creates a user, hence the antes + 1 at the end.
    const int antes = g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt();
    // Nothing remains of this name once its blanks and punctuation are cleaned away, so it counts
    // as not informed.
    novoUsuario(QStringLiteral(" .-&* "), QStringLiteral("x"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O usuário deve ser informado!"));
    test::dialogs().clear();
    novoUsuario(QStringLiteral("supervisor"), QStringLiteral("x"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Este Usuário já foi cadastrado!"));
    // A supervisor name ticks every box whatever they showed.
    EXPECT_TRUE(w->chqadministrador->isChecked());
    EXPECT_TRUE(w->caixa(QStringLiteral("INCLUIRCAIXA"))->isChecked());
    // Characters that could reach a table name's SQL are cleaned away.
    test::dialogs().clear();
    // The quote, the semicolon and the blanks disappear and the letters stay, giving
    // joaoDROPTABLEUSUARIO, an ordinary name. The count of USUARIO below also proves that the
    // table is still there.
    novoUsuario(QStringLiteral("jo\"ao;DROP TABLE USUARIO"), QStringLiteral("x"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Usuário Criado com Sucesso."));
    EXPECT_EQ(tabelasDe(QStringLiteral("joaoDROPTABLEUSUARIO")), 9);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM USUARIO")).toInt(), antes + 1);
}

TEST_F(CadUsuarioTest, FalhaNumaTabelaDesfazTudo) {
    // One of the nine tables already exists: the save fails as a whole.
    {
        // The scope is closed before the save, so it covers the test's own CREATE TABLE and not
        // the form's work.
        const orv::db::EscopoDeTeste fixture("fixture: uma tabela só do teste");
        g().conexao.execute(QStringLiteral("CREATE TABLE MARIA_MOV (x INTEGER)"));
    }
    novoUsuario(QStringLiteral("MARIA"), QStringLiteral("m"));
    ASSERT_FALSE(test::dialogs().messages.empty());
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número #")));
    // The number is the step that failed; 6 is also what cria_usuario reports for a clash on the
    // _MOV table.
    EXPECT_TRUE(test::dialogs().lastMessage().contains(QStringLiteral(" na Linha 6 - ")));
    EXPECT_TRUE(test::dialogs().lastMessage().endsWith(QStringLiteral(" - gerado por Frm_Cad_usuario")));
    EXPECT_EQ(test::dialogs().messages.back().style, ui::vbOKOnly);
    EXPECT_FALSE(campo(QStringLiteral("MARIA"), QStringLiteral("cod_usuario")).isValid());
    EXPECT_EQ(tabelasDe(QStringLiteral("MARIA")), 1);   // only the one that was there
    EXPECT_FALSE(g().conexao.inTransaction());
    // After a failed save the data frame stays open, as it does after a successful insertion.
    EXPECT_TRUE(w->FrameInclusao->isVisibleTo(w));
}

TEST_F(CadUsuarioTest, AlteraUsuarioESenhaVaziaMantemASenha) {
    novoUsuario(QStringLiteral("CARLOS"), QStringLiteral("primeira"));
    // Leaves insertion mode, so that the list can be used to choose the user.
    w->tlb_ButtonClick(Frm_Cad_usuario::BtCancelar);
    const QString senha = campo(QStringLiteral("CARLOS"), QStringLiteral("SENHA")).toString();

    seleciona(QStringLiteral("CARLOS"));
    w->tlb_ButtonClick(Frm_Cad_usuario::BtAlterar);
    EXPECT_EQ(w->modo(), QStringLiteral("A"));
    // The name cannot be edited during an alteration; the work tables are named after it.
    EXPECT_FALSE(w->txtusuario->isEnabled());
    EXPECT_EQ(w->txtusuario->text(), QStringLiteral("CARLOS"));
    // The stored password is not shown. An empty box at saving means "keep it", which the next
    // save relies on.
    EXPECT_TRUE(w->txtsenha->text().isEmpty());
    w->chqadministrador->setChecked(true);
    w->caixa(QStringLiteral("FLUXO"))->setChecked(true);
    w->tlb_ButtonClick(Frm_Cad_usuario::BtGravar);
    // Compares the stored text itself, so a hash of the empty password written by mistake would be
    // noticed.
    EXPECT_EQ(campo(QStringLiteral("CARLOS"), QStringLiteral("SENHA")).toString(), senha);
    EXPECT_EQ(campo(QStringLiteral("CARLOS"), QStringLiteral("ADMINISTRADOR")).toInt(), -1);
    EXPECT_EQ(campo(QStringLiteral("CARLOS"), QStringLiteral("FLUXO")).toInt(), -1);
    // Saving an alteration closes the data frame, whereas saving an insertion keeps it open for
    // the next user.
    EXPECT_FALSE(w->FrameInclusao->isVisibleTo(w));
    EXPECT_TRUE(w->botao(Frm_Cad_usuario::BtIncluir)->isVisible());

    // A new password replaces the stored one by its hash.
    seleciona(QStringLiteral("CARLOS"));
    w->tlb_ButtonClick(Frm_Cad_usuario::BtAlterar);
    w->txtsenha->setText(QStringLiteral("segunda"));
    w->tlb_ButtonClick(Frm_Cad_usuario::BtGravar);
    const QString nova = campo(QStringLiteral("CARLOS"), QStringLiteral("SENHA")).toString();
    EXPECT_TRUE(confere_senha(QStringLiteral("segunda"), nova));
    EXPECT_FALSE(confere_senha(QStringLiteral("primeira"), nova));
}

TEST_F(CadUsuarioTest, ExcluiUsuarioComAsTabelas) {
    novoUsuario(QStringLiteral("PEDRO"), QStringLiteral("p"));
    w->tlb_ButtonClick(Frm_Cad_usuario::BtSair);   // leaves the data frame
    EXPECT_FALSE(w->FrameInclusao->isVisibleTo(w));
    // Confirms the full set first; otherwise the 0 expected after the deletion would prove
    // nothing.
    ASSERT_EQ(tabelasDe(QStringLiteral("PEDRO")), 9);

    // Answered No: nothing changes.
    seleciona(QStringLiteral("PEDRO"));
    test::dialogs().clear();
    // Queued before the click because BtExcluir asks its question inside the call.
    test::dialogs().answers.push_back(ui::vbNo);
    w->tlb_ButtonClick(Frm_Cad_usuario::BtExcluir);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Tem certeza que deseja excluir este usuário?"));
    EXPECT_EQ(test::dialogs().messages.back().style, ui::vbYesNo | ui::vbQuestion);
    EXPECT_TRUE(campo(QStringLiteral("PEDRO"), QStringLiteral("cod_usuario")).isValid());

    seleciona(QStringLiteral("PEDRO"));
    test::dialogs().answers.push_back(ui::vbYes);
    w->tlb_ButtonClick(Frm_Cad_usuario::BtExcluir);
    EXPECT_FALSE(campo(QStringLiteral("PEDRO"), QStringLiteral("cod_usuario")).isValid());
    EXPECT_EQ(tabelasDe(QStringLiteral("PEDRO")), 0);

    // The same name can be created again.
    novoUsuario(QStringLiteral("PEDRO"), QStringLiteral("p"));
    // A table left behind by the deletion would make this second creation fail, as in the
    // MARIA_MOV test.
    EXPECT_EQ(tabelasDe(QStringLiteral("PEDRO")), 9);
}

TEST_F(CadUsuarioTest, ExclusaoComTabelaFaltandoNaoApagaNada) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ExclusaoComTabelaFaltandoNaoApagaNada");
    novoUsuario(QStringLiteral("LUIZ"), QStringLiteral("l"));
    w->tlb_ButtonClick(Frm_Cad_usuario::BtCancelar);
    // Makes the deletion fail partway: one of the nine tables it has to drop is no longer there.
    g().conexao.execute(QStringLiteral("DROP TABLE LUIZ_NOTA"));
    seleciona(QStringLiteral("LUIZ"));
    test::dialogs().clear();
    test::dialogs().answers.push_back(ui::vbYes);
    w->tlb_ButtonClick(Frm_Cad_usuario::BtExcluir);
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número #")));
    EXPECT_TRUE(campo(QStringLiteral("LUIZ"), QStringLiteral("cod_usuario")).isValid());
    // Eight is the full set less LUIZ_NOTA, so every table the deletion had already dropped was
    // restored along with the row.
    EXPECT_EQ(tabelasDe(QStringLiteral("LUIZ")), 8);
    EXPECT_FALSE(g().conexao.inTransaction());
}

TEST_F(CadUsuarioTest, NaoExcluiSupervisorNemOUsuarioConectado) {
    seleciona(QStringLiteral("SUPERVISOR"));
    w->tlb_ButtonClick(Frm_Cad_usuario::BtExcluir);
    // The refusal is the last message and no answer was queued, so SUPERVISOR is turned down
    // without a confirmation.
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O usuário SUPERVISOR não pode ser excluído!"));
    EXPECT_EQ(tabelasDe(QStringLiteral("SUPERVISOR")), 9);

    novoUsuario(QStringLiteral("ROSA"), QStringLiteral("r"));
    w->tlb_ButtonClick(Frm_Cad_usuario::BtCancelar);
    // Blanks and lower case are deliberate: the session's name must still be recognised as the
    // ROSA of the list.
    g().usuario_atual = QStringLiteral(" rosa ");
    seleciona(QStringLiteral("ROSA"));
    test::dialogs().clear();
    w->tlb_ButtonClick(Frm_Cad_usuario::BtExcluir);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O usuário em uso não pode ser excluído!"));
    EXPECT_EQ(test::dialogs().messages.size(), 1u);   // no question asked
    EXPECT_TRUE(campo(QStringLiteral("ROSA"), QStringLiteral("cod_usuario")).isValid());
}

// The report manager's place in the test program: it keeps the request it
// was opened on.
class ImprimirStub : public ui::Form {
public:
    explicit ImprimirStub(const core::PedidoRelatorio& p) : ui::Form(QStringLiteral("Imprimir")), pedido(p) {}
    // Held by value, so the request stays readable from the form after the caller's own object is
    // gone.
    const core::PedidoRelatorio pedido;
};

TEST_F(CadUsuarioTest, RelatorioEntregaAoGerenciadorDeRelatorios) {
    // Kept in a named variable so that the replacement exists while the report button is clicked
    // below. It opens the stub modally, and gives 0 if the form could not be loaded.
    const ui::AberturaPor<core::PedidoRelatorio>::Substituta imprimir([](const core::PedidoRelatorio& r) {
        ui::Form* f = ui::Forms::loadForm(new ImprimirStub(r));
        return f ? f->Show(true) : 0;
    });
    core::PedidoRelatorio p;
    // Runs when the form named Imprimir is shown modally and copies its request out, so the checks
    // do not need the form afterwards. The cast is valid because the opening above creates an
    // ImprimirStub under that name.
    test::dialogs().onModal[QStringLiteral("Imprimir")] = [&p](QWidget* j) {
        p = static_cast<const ImprimirStub*>(j)->pedido;
        return 0;
    };
    w->tlb_ButtonClick(Frm_Cad_usuario::BtRelatorio);
    EXPECT_EQ(p.flag_impressao, QStringLiteral("Sim"));
    EXPECT_EQ(p.tela, QStringLiteral("Frm_Cad_usuario"));
    EXPECT_FALSE(p.sql.contains(QStringLiteral("SENHA"), Qt::CaseInsensitive));
    // The statement is run, not just compared as text, so it must be valid on the real tables and
    // return SUPERVISOR first.
    db::Recordset rs = g().conexao.open(p.sql);
    EXPECT_EQ(rs.fieldCount(), 43);
    EXPECT_EQ(rs.text(QStringLiteral("USUARIO")), QStringLiteral("SUPERVISOR"));
    ASSERT_FALSE(test::dialogs().modalShown.empty());
    EXPECT_EQ(test::dialogs().modalShown.back(), QStringLiteral("Imprimir"));
}

TEST_F(CadUsuarioTest, CampoDoNomeSemEspacos) {
    w->tlb_ButtonClick(Frm_Cad_usuario::BtIncluir);
    int tecla = ' ';
    emit ui::Eventos::de(w->txtusuario)->KeyPress(tecla);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Não pode ter espaço no nome do usuário."));
    // Text that arrives whole, as when pasted, does not pass through the key event; its blanks are
    // removed without a message.
    w->txtusuario->setText(QStringLiteral("  jose "));
    EXPECT_EQ(w->txtusuario->text(), QStringLiteral("jose"));
    // Capitals are applied on leaving the box, not while typing: the text is still "jose" just
    // before this event and "JOSE" after it.
    emit ui::Eventos::de(w->txtusuario)->LostFocus();
    EXPECT_EQ(w->txtusuario->text(), QStringLiteral("JOSE"));
}

// --------------------------------------------------- own password change

class SenhaUsuarioTest : public test::DataFolderTest {};

TEST_F(SenhaUsuarioTest, TrocaASenhaEOLoginConfere) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TrocaASenhaEOLoginConfere");
    // The starting password is stored in hashed form, so the later check that "velha" no longer
    // matches tests a real change.
    g().conexao.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA) VALUES ('JOAO', ?)"),
                        {gera_senha_armazenada(QStringLiteral("velha"))});
    // The dialog shows the name trimmed but in its own case, and the change still has to reach the
    // row stored as JOAO.
    g().usuario_atual = QStringLiteral(" joao ");
    auto* d = ui::Forms::get<SenhaUsuario>(QStringLiteral("SenhaUsuario"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtusuario->text(), QStringLiteral("joao"));   // the session's user, shown on load
    EXPECT_TRUE(d->txtsenha->text().isEmpty());
    d->txtsenha->setText(QStringLiteral("  nova  "));
    // The event loop must not run while the change's transaction is open.
    bool laco_na_transacao = false;
    // A zero timer fires only when the event loop runs. If the click ran the loop in the middle of
    // its transaction, the flag would turn true; it stays false if the loop ran outside the
    // transaction or not at all.
    QTimer::singleShot(0, [&] { laco_na_transacao = g().conexao.inTransaction(); });
    d->Command5_Click();
    EXPECT_FALSE(laco_na_transacao);

    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Senha alterada com sucesso"));
    EXPECT_EQ(test::dialogs().messages.back().style, ui::vbOKOnly | ui::vbInformation);
    const QString guardada =
        g().conexao.scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 'JOAO'")).toString();
    EXPECT_TRUE(confere_senha(QStringLiteral("nova"), guardada));
    EXPECT_FALSE(confere_senha(QStringLiteral("velha"), guardada));
    // The readable password must not appear anywhere in the stored text.
    EXPECT_FALSE(guardada.contains(QStringLiteral("nova")));
    // The dialog's closing is completed by pending events, so they are processed before looking
    // for the form.
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::Forms::find(QStringLiteral("SenhaUsuario")), nullptr);
}

TEST_F(SenhaUsuarioTest, SemLinhaNadaMudaEADialogoFica) {
    g().usuario_atual = QStringLiteral("FANTASMA");
    auto* d = ui::Forms::get<SenhaUsuario>(QStringLiteral("SenhaUsuario"));
    ASSERT_NE(d, nullptr);
    d->txtsenha->setText(QStringLiteral("x"));
    d->Command5_Click();
    // No row was changed, so no success message may appear, and the dialog stays open under the
    // same pointer.
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_EQ(ui::Forms::find(QStringLiteral("SenhaUsuario")), d);
    // The path without a row must also restore the cursor and end its transaction, not only the
    // successful one.
    EXPECT_FALSE(ui::cursor_esta_ocupado());
    EXPECT_FALSE(g().conexao.inTransaction());
}

TEST_F(SenhaUsuarioTest, SenhaVaziaTambemEGuardadaComHash) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SenhaVaziaTambemEGuardadaComHash");
    // The old password goes in as plain text, without gera_senha_armazenada, so the change also
    // has to replace a value that is not a hash.
    g().conexao.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA) VALUES ('BIA', 'antiga')"));
    g().usuario_atual = QStringLiteral("BIA");
    auto* d = ui::Forms::get<SenhaUsuario>(QStringLiteral("SenhaUsuario"));
    // Three blanks are trimmed to an empty password. Unlike the user register, where an empty box
    // keeps the stored password, this dialog stores the empty one, hashed like any other, and it
    // then matches an empty QString.
    d->txtsenha->setText(QStringLiteral("   "));
    d->Command5_Click();
    const QString guardada =
        g().conexao.scalar(QStringLiteral("SELECT SENHA FROM USUARIO WHERE USUARIO = 'BIA'")).toString();
    EXPECT_FALSE(senha_legada(guardada));
    EXPECT_TRUE(confere_senha(QString(), guardada));
    EXPECT_FALSE(confere_senha(QStringLiteral("antiga"), guardada));
}

} // namespace
