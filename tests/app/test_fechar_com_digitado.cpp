// Windows whose entry is built in the window itself (not the shared register
// frames): a row being added or altered with something typed, left by Escape,
// the close box or Alt+F4, asks the plain question; "Não" keeps the window
// with what was typed and nothing is stored, "Sim" closes it storing nothing.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include "core/estado.h"
#include "core/frm_cad_usuario.h"
#include "finance/frm_cad_caixas.h"
#include "office/frm_contatos.h"
#include "office/mensageiro.h"
#include "office/regras/mensagens.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "registers/frmcomposto.h"
#include "registers/frmorc2.h"
#include "support/pessoa.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

// One row of the table the test walks: the form to open, how to bring it into editing, the text to
// type, and a reading of the store taken before and after each way out.
struct Caso {
    // Looked up through ui::Forms::get and decoded as Latin-1. It must name the very class that
    // `toma` casts to, since those are static_casts and a mismatch would go unnoticed.
    const char* janela;
    // Takes up a row as a person does and answers the box typed into.
    std::function<QLineEdit*(ui::Form*)> toma;
    const char* digitado;
    // What the store holds of the rows: the same before and after.
    std::function<QString()> guardado;
};

// The query runs each time the returned function is called, not when it is built: kCasos is filled
// during static initialisation, before SetUp has run. Only the pointer is captured, so `sql` must
// outlive the table, as a string literal does.
std::function<QString()> consulta(const char* sql) {
    return [sql] { return g().conexao.scalar(QString::fromLatin1(sql)).toString(); };
}

const Caso kCasos[] = {
    {"Frm_Cad_Caixas",
     [](ui::Form* f) {
         auto* w = static_cast<finance::Frm_Cad_Caixas*>(f);
         test::clica(w->botao(registers::FrmCadastroBase::BtIncluir));
         return static_cast<QLineEdit*>(w->txtCaixa);
     },
     "Cofre", consulta("SELECT group_concat(Caixa, '|') FROM caixa")},
    {"Frm_Cad_usuario",
     [](ui::Form* f) {
         auto* w = static_cast<core::Frm_Cad_usuario*>(f);
         test::clica(w->botao(core::Frm_Cad_usuario::BtIncluir));
         return static_cast<QLineEdit*>(w->txtusuario);
     },
     "joana", consulta("SELECT group_concat(USUARIO, '|') FROM USUARIO")},
    {"Frm_Cad_usuario",   // altered: the password typed
     [](ui::Form* f) {
         // No row is added here, so a count or a list of names would miss a stored change; joining
         // USUARIO and SENHA makes a changed password alter the result.
         auto* w = static_cast<core::Frm_Cad_usuario*>(f);
         test::clica(w->botao(core::Frm_Cad_usuario::BtAlterar));
         return static_cast<QLineEdit*>(w->txtsenha);
     },
     "nova", consulta("SELECT group_concat(USUARIO || SENHA, '|') FROM USUARIO")},
    {"Frm_Contatos",
     [](ui::Form* f) {
         auto* w = static_cast<office::Frm_Contatos*>(f);
         test::clica(w->botao(office::Frm_Contatos::BtIncluir));
         return static_cast<QLineEdit*>(w->txtnome2);
     },
     "Dona Lia", consulta("SELECT count(*) FROM CONTATO")},
    {"Frmcomposto",
     [](ui::Form* f) {
         auto* w = static_cast<registers::Frmcomposto*>(f);
         // Two steps in this order: the first click takes up the composition, the second starts
         // the line whose csqtde receives the text.
         test::clica(w->cmdAlterarComposto);
         test::clica(w->cmdIncluir);
         return static_cast<QLineEdit*>(w->csqtde);
     },
     "2", consulta("SELECT count(*) FROM LISTA")},
    {"frmorc2",   // the company picker's "Novo"
     [](ui::Form* f) {
         auto* w = static_cast<registers::frmorc2*>(f);
         test::clica(w->asImageCommand2);
         return static_cast<QLineEdit*>(w->txtrazaot);
     },
     "Mercado Lua", consulta("SELECT count(*) FROM companhia")},
    {"Mensageiro",
     [](ui::Form* f) {
         auto* w = static_cast<office::Mensageiro*>(f);
         test::clica(w->botao(office::Mensageiro::BtIncluir));
         return static_cast<QLineEdit*>(w->txtAssunto);
     },
     "Aviso",
     [] {
         // Messages are read through the database that abre_banco_mensagens opens on the data
         // folder, not through g().conexao, so `consulta` does not serve here.
         return office::abre_banco_mensagens(g().caminho_dados)
             .scalar(QStringLiteral("SELECT count(*) FROM MSNINT"))
             .toString();
     }},
};

class FecharComDigitadoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // Declared before the base SetUp so that the scope covers both that call and the INSERT
        // below; it ends when this function returns.
        const db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CUSTO, PRECO1, composto) VALUES "
                                 "('K', 'Kit', 0, 0, -1), ('A', 'Arruela', 10, 15, 0)"));
    }
};

TEST_F(FecharComDigitadoTest, PerguntaENaoGuardaODigitado) {
    const QString pergunta = QStringLiteral(
        "Há dados digitados nesta janela que não foram gravados.\nDeseja fechar a janela e descartá-los?");
    for (const Caso& caso : kCasos) {
        // Read once per case, before the window opens, so a row stored by opening it, by the
        // button click or by an earlier way out also shows as a difference.
        const QString antes = caso.guardado();
        for (const test::Saida s : test::kSaidas) {
            SCOPED_TRACE(std::string(caso.janela) + " / " + test::nome_da_saida(s));
            auto* w = ui::Forms::get<ui::Form>(QString::fromLatin1(caso.janela));
            ASSERT_NE(w, nullptr);
            // Becomes null if the window is destroyed, which lets the checks after each exit tell
            // a deleted window from a hidden one.
            QPointer<ui::Form> guarda(w);
            QLineEdit* campo = caso.toma(w);
            ASSERT_NE(campo, nullptr);
            test::digita(campo, QString::fromUtf8(caso.digitado), test::Depois::Fica);
            // Kept as the box shows it, which may be more than was typed: a box already holding
            // "abc" could read "abcnova". Hence `contains` below, and the exact comparison after
            // "Não".
            const QString digitado = campo->text();
            ASSERT_TRUE(digitado.contains(QString::fromUtf8(caso.digitado)));

            // Emptied after the typing, so that lastMessage can only come from the exit that
            // follows.
            test::dialogs().clear();
            test::dialogs().answers = {ui::vbNo};
            test::sai(w, s);
            EXPECT_EQ(test::dialogs().lastMessage(), pergunta);
            // Must stop the test rather than just record a failure: `campo` is a raw pointer into
            // the window and is read next.
            ASSERT_TRUE(guarda && guarda->isVisible()) << "the window closed on \"Não\"";
            EXPECT_EQ(campo->text(), digitado);
            EXPECT_EQ(caso.guardado(), antes);

            // The same way out is taken a second time on the same window, so a refusal must leave
            // it able to ask again.
            test::dialogs().answers = {ui::vbYes};
            test::sai(w, s);
            EXPECT_TRUE(!guarda || !guarda->isVisible()) << "\"Sim\" kept the window";
            EXPECT_EQ(caso.guardado(), antes);
            // A window that is merely hidden, or that failed to close, is unloaded here so the
            // next pass does not start from its leftover text.
            if (guarda) guarda->Unload();
            QApplication::processEvents();
        }
    }
}

} // namespace
