// The main menu: the tree as the main window builds it, and the dispatch
// table (item -> right -> window) run for a user with every right and for a
// user without any.
#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QSet>

#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/ui/comandos_menu.h"
#include "shell/mdiform1.h"
#include "shell/menu_principal.h"
#include "shell_fixture.h"

using namespace orv;
using namespace orv::shell;

namespace {

class MenuTest : public test::ShellTest {
protected:
    MDIForm1* abre_principal() {
        auto* m = ui::Forms::get<MDIForm1>(QStringLiteral("MDIForm1"));
        EXPECT_NE(m, nullptr);
        return m;
    }
};

QString s(const char* t) {
    return QString::fromUtf8(t);
}

TEST_F(MenuTest, ArvoreMontadaComNomesLegendasEAtalho) {
    MDIForm1* m = abre_principal();
    ASSERT_NE(m, nullptr);
    QSet<QString> com_filhos;
    for (const ItemArvore& i : arvore_menu())
        if (i.pai) com_filhos << s(i.pai);
    for (const ItemArvore& i : arvore_menu()) {
        SCOPED_TRACE(s(i.nome).toStdString());
        QAction* a = m->item(s(i.nome));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->objectName(), s(i.nome));
        if (s(i.legenda) == QLatin1String("-")) EXPECT_TRUE(a->isSeparator());
        else EXPECT_EQ(a->text(), s(i.legenda));
        // Every item is shown but "teste" (mnfiscal follows the fiscal-printer switch).
        if (s(i.nome) != QLatin1String("mnfiscal")) { EXPECT_EQ(a->isVisible(), s(i.nome) != QLatin1String("testestestes")); }
        // Every leaf that is not a separator runs a command; submenus run none.
        const bool folha = !com_filhos.contains(s(i.nome)) && s(i.legenda) != QLatin1String("-");
        EXPECT_EQ(comando(s(i.nome)) != nullptr, folha);
    }
    EXPECT_EQ(m->item(QStringLiteral("mnvendabalcao"))->shortcut(), QKeySequence(Qt::Key_F5));
    QMenu* relatorios = QMenu::menuInAction(m->item(QStringLiteral("MNRELATORIOS")));
    ASSERT_NE(relatorios, nullptr);
    EXPECT_EQ(m->item(QStringLiteral("MNEXTRATO"))->parent(), relatorios);
}

// Every plain command: the right it asks (none for some), the window it
// shows and how; refused, nothing opens, the report period is left as it
// was and the busy pointer is not left on.
TEST_F(MenuTest, DespachoPorItemDireitoEJanela) {
    std::vector<const char*> direitos;
    for (const ComandoMenu& c : comandos_menu())
        if (c.direito && qstrcmp(c.direito, "ADMINISTRADOR") != 0) direitos.push_back(c.direito);
    cria_usuario(QStringLiteral("sem_direito"));
    cria_usuario(QStringLiteral("todos"), {}, -1);
    for (const char* d : direitos)
        executa(QStringLiteral("UPDATE USUARIO SET %1 = -1 WHERE USUARIO = 'todos'").arg(db::quoteIdentifier(s(d))));
    MDIForm1* m = abre_principal();
    ASSERT_NE(m, nullptr);
    int verificados = 0;
    for (const ComandoMenu& c : comandos_menu()) {
        // Commands that do their own work or ask more than the right are
        // tested with their subsystems.
        const ui::Comando* registrado = ui::Comandos::procura(s(c.item));
        if (!c.janela || (registrado && (registrado->executa || registrado->condicao))) continue;
        // The side menu and the backup window are the shell's own (their tests).
        if (qstrcmp(c.janela, "frmmenu") == 0 || qstrcmp(c.janela, "copia") == 0) continue;
        for (const QString& usuario : {QStringLiteral("sem_direito"), QStringLiteral("todos")}) {
            SCOPED_TRACE((s(c.item) + QLatin1Char('/') + usuario).toStdString());
            entra_como(usuario);
            ui::Forms::unload(s(c.janela));
            test::exibicoes().clear();
            test::dialogs().clear();
            m->clica(s(c.item));
            const bool permitido = !c.direito || usuario == QLatin1String("todos");
            if (permitido) {
                ASSERT_EQ(test::exibicoes().size(), 1u);
                EXPECT_EQ(test::exibicoes()[0].janela, s(c.janela));
                EXPECT_EQ(test::exibicoes()[0].modal, c.abertura == ui::Abertura::Modal);
                EXPECT_EQ(test::exibicoes()[0].filha, c.abertura == ui::Abertura::Filha);
                EXPECT_FALSE(test::dialogs().saw(QStringLiteral("Usuário sem permissão.")));
            } else {
                EXPECT_TRUE(test::exibicoes().empty());
                EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Usuário sem permissão.")));
            }
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            ++verificados;
        }
    }
    EXPECT_GT(verificados, 60);
}

TEST_F(MenuTest, JanelaJaAbertaVemParaFrenteSemSegundaInstancia) {
    MDIForm1* m = abre_principal();
    ASSERT_NE(m, nullptr);
    m->clica(QStringLiteral("mnvenda"));
    ui::Form* primeira = ui::Forms::find(QStringLiteral("frmvenda"));
    ASSERT_NE(primeira, nullptr);
    m->clica(QStringLiteral("mnnatureza"));
    m->clica(QStringLiteral("mnvenda"));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmvenda")), primeira);
    EXPECT_EQ(m->area()->activeSubWindow(), primeira->subWindow());
}

TEST_F(MenuTest, JanelaDeParteAindaNaoConstruidaNaoAbreNada) {
    // A window name nobody registered: the command runs and shows nothing.
    ui::Forms::registerFactory(QStringLiteral("Frm_Cad_familia"), nullptr);
    MDIForm1* m = abre_principal();
    ASSERT_NE(m, nullptr);
    m->clica(QStringLiteral("mnfamilias"));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("Frm_Cad_familia")), nullptr);
    EXPECT_TRUE(test::dialogs().messages.empty());
    test::substitui_janela(QStringLiteral("Frm_Cad_familia"));
}

TEST_F(MenuTest, RestauracaoEImportacaoPedemAdministrador) {
    cria_usuario(QStringLiteral("comum"));
    cria_usuario(QStringLiteral("chefe"), {}, -1);
    MDIForm1* m = abre_principal();
    ASSERT_NE(m, nullptr);
    entra_como(QStringLiteral("comum"));
    m->clica(QStringLiteral("MNRESTAURACAO"));
    m->clica(QStringLiteral("MNIMPORTACA0"));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("Restaura")), nullptr);
    EXPECT_TRUE(test::exibicoes().empty());
    EXPECT_EQ(test::dialogs().messages.size(), 2u);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Usuário sem permissão."));

    entra_como(QStringLiteral("chefe"));
    test::dialogs().clear();
    test::dialogs().answers = {ui::vbNo};
    m->clica(QStringLiteral("MNRESTAURACAO"));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("Restaura")), nullptr);
    test::dialogs().answers = {ui::vbYes};
    m->clica(QStringLiteral("MNRESTAURACAO"));
    EXPECT_NE(ui::Forms::find(QStringLiteral("Restaura")), nullptr);
    m->clica(QStringLiteral("MNIMPORTACA0"));
    ASSERT_FALSE(test::exibicoes().empty());
    EXPECT_EQ(test::exibicoes().back().janela, QStringLiteral("frmimportar"));
}

} // namespace
