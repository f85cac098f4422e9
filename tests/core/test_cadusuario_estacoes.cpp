// A user altered on two workstations: the user register here (driven by
// clicks and keys on the shown window) and another workstation with a
// connection of its own to the data file. Rights changed over there and
// here are all kept; a password typed here over one stored there since the
// row was taken up is refused naming "Senha", the typed password stays and
// a second "Gravar" stores it. The own password change refuses the same way.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include "core/estado.h"
#include "core/frm_cad_usuario.h"
#include "core/regras/senha.h"
#include "core/regras/usuarios.h"
#include "core/senhausuario.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/pessoa.h"
#include "support/procura_controle.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::core;

namespace {

// The password `senha` stored for user `codigo` by another workstation.
void grava_senha_em(test::ConexaoCrua& outra, qint64 codigo, const QString& senha) {
    outra.executa(QStringLiteral("UPDATE USUARIO SET SENHA = '%1' WHERE cod_usuario = %2")
                      .arg(gera_senha_armazenada(senha))
                      .arg(codigo));
}

class CadUsuarioEstacoesTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        DadosUsuario d;
        d.nome = QStringLiteral("ANA");
        d.senha = QStringLiteral("primeira");
        d.direitos = {true};   // PAGAR
        const std::optional<qint64> cod = cria_usuario(g().conexao, d);
        ASSERT_TRUE(cod.has_value());
        ana = *cod;
    }
    qint64 ana = 0;

    QVariant campo(const char* coluna) const {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM USUARIO WHERE USUARIO = 'ANA'").arg(QLatin1String(coluna)));
    }
    bool senha_guardada(const char* senha) const {
        return confere_senha(QString::fromUtf8(senha), campo("SENHA").toString());
    }

    // The register shown, ANA's row clicked and taken up with "Alterar".
    Frm_Cad_usuario* altera_ana() {
        auto* w = ui::Forms::get<Frm_Cad_usuario>(QStringLiteral("Frm_Cad_usuario"));
        EXPECT_NE(w, nullptr);
        test::janela_ativa(w);
        const db::RecordsetModel* m = w->Adodc;
        const int c = m->recordset().fieldIndex(QStringLiteral("USUARIO"));
        for (int i = 0; i < m->rowCount(); ++i) {
            if (m->index(i, c).data().toString() != QLatin1String("ANA")) continue;
            test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(i, c));
        }
        test::clica(botao(w, "Alterar"));
        EXPECT_EQ(w->modo(), QStringLiteral("A"));
        EXPECT_EQ(w->txtusuario->text(), QStringLiteral("ANA"));
        return w;
    }
    static QAbstractButton* botao(Frm_Cad_usuario* w, const char* texto) {
        return test::le_texto<QToolButton>(w->tlb, texto);
    }
};

TEST_F(CadUsuarioEstacoesTest, PasswordTypedOverOneStoredElsewhereIsRefusedThenStored) {
    Frm_Cad_usuario* w = altera_ana();
    test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
    grava_senha_em(outra, ana, QStringLiteral("da outra"));

    test::digita(test::caixa_da_legenda(w->FrameInclusao, "Senha"), QStringLiteral("minha"));
    test::dialogs().clear();
    test::clica(botao(w, "Gravar"));
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(
        QStringLiteral("O campo \"Senha\" (agora está gravado: outra senha) foi alterado em outra estação")))
        << test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(senha_guardada("da outra"));
    EXPECT_EQ(w->modo(), QStringLiteral("A"));
    EXPECT_EQ(w->txtsenha->text(), QStringLiteral("minha"));   // what was typed stays

    test::dialogs().clear();
    test::clica(botao(w, "Gravar"));
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(senha_guardada("minha"));
    EXPECT_FALSE(g().conexao.inTransaction());
}

TEST_F(CadUsuarioEstacoesTest, RightsChangedOnBothStationsAreAllKept) {
    Frm_Cad_usuario* w = altera_ana();
    test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
    outra.executa(QStringLiteral("UPDATE USUARIO SET FLUXO = -1, PAGAR = 0 WHERE cod_usuario = %1").arg(ana));
    grava_senha_em(outra, ana, QStringLiteral("da outra"));

    // A click on the box's square (its row is wider than its caption).
    QCheckBox* venda = test::le_texto<QCheckBox>(w->FrameInclusao, "Pedido de Venda");
    QTest::mouseClick(venda, Qt::LeftButton, {}, QPoint(6, venda->height() / 2));
    ui::processa_eventos();
    ASSERT_TRUE(venda->isChecked());
    test::dialogs().clear();
    test::clica(botao(w, "Gravar"));
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(campo("VENDA").toInt(), -1);   // ticked here
    EXPECT_EQ(campo("FLUXO").toInt(), -1);   // ticked there
    EXPECT_EQ(campo("PAGAR").toInt(), 0);    // unticked there, untouched here
    EXPECT_TRUE(senha_guardada("da outra"));   // no password typed here
}

TEST_F(CadUsuarioEstacoesTest, OwnPasswordChangeOverOneStoredElsewhere) {
    g().usuario_atual = QStringLiteral("ANA");
    auto* d = ui::Forms::get<SenhaUsuario>(QStringLiteral("SenhaUsuario"));
    ASSERT_NE(d, nullptr);
    test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
    grava_senha_em(outra, ana, QStringLiteral("do administrador"));

    test::digita(d->txtsenha, QStringLiteral("minha"));
    test::dialogs().clear();
    test::clica(d->Command5);
    ASSERT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(
        QStringLiteral("O campo \"Senha\" (agora está gravado: outra senha) foi alterado em outra estação")))
        << test::dialogs().lastMessage().toStdString();
    EXPECT_TRUE(senha_guardada("do administrador"));
    EXPECT_EQ(d->txtsenha->text(), QStringLiteral("minha"));

    test::dialogs().clear();
    test::clica(d->Command5);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Senha alterada com sucesso"));
    EXPECT_TRUE(senha_guardada("minha"));
}

} // namespace
