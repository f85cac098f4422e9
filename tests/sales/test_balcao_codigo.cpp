// What is typed in the counter sales' "Código" is what is sold: a beginning
// that is no code is refused (each window's own message) even when codes
// begin with it, an exact code
// wins over the longer codes it begins, a maker's code finds its product,
// and the code offered is sold only when the person takes it (End) or picks
// another from the list. Both windows, real keys on the shown window, the
// sale's stored line checked. The customer's code the same.
#include <gtest/gtest.h>
#include <QApplication>
#include <QString>
#include <vector>
#include "core/estado.h"
#include "platform/db/donos.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/frmbalcao.h"
#include "sales/frmbalcaoexpr.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "balcao_janelas.h"

using namespace orv;
using namespace orv::sales;

namespace {

using Tela = test::TelaBalcao;

// What the person does in "Código" before the sale is looked at.
enum class Gesto {
    Enter,          // the text typed, Enter
    End_Enter,      // the text typed, End (the offer taken), Enter
    Lista_Enter,    // the text typed, the drop-down opened, two rows down picked, Enter
    Finalizar,      // the text typed, a click on "Finalizar Venda" (the express window adds the line typed first)
};

struct Caso {
    const char* nome;
    Tela tela;
    const char* digitado;
    Gesto gesto;
    const char* vendido;   // the line's PRODUTO; empty: refused, no line
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class BalcaoBase : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::prepara_balcao(c, g().usuario_atual, test::kPreferenciasJanelaBalcao);
        c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Cliente) VALUES ('JOAO', 'João da Silva', -1)"));
        // Codes that begin others, and a maker's code that begins a code.
        c.execute(QStringLiteral(
            "INSERT INTO PRODUTOS (CODIGO, CODIGOFABRICANTE, DESCRICAO, UNIDADE, PRECO1, SALDO) VALUES "
            "('CAD01', NULL, 'Cadeira', 'UN', 329.9, 5), ('CAN02', NULL, 'Caneca', 'UN', 15, 5), "
            "('1000', NULL, 'Mil', 'UN', 3, 5), ('100', NULL, 'Cem', 'UN', 2, 5), ('10', NULL, 'Dez', 'UN', 1, 5), "
            "('7890', NULL, 'Cola', 'UN', 4, 5), ('M789', '789', 'Martelo', 'UN', 5, 5)"));
    }
    JanelaBalcao* abre(Tela t) { return test::abre_tela_balcao(t); }
    static ui::FlatCombo* codigo(JanelaBalcao* w) { return test::codigo_balcao(w); }
    static ui::FlatCombo* cliente(JanelaBalcao* w) { return test::cliente_balcao(w); }
};

class BalcaoCodigoTest : public BalcaoBase, public ::testing::WithParamInterface<Caso> {};
class BalcaoSaidaTest : public BalcaoBase, public ::testing::WithParamInterface<Tela> {};

TEST_P(BalcaoCodigoTest, VendeOQueFoiDigitadoOuEscolhido) {
    const Caso& k = GetParam();
    JanelaBalcao* w = abre(k.tela);
    ui::FlatCombo* cb = codigo(w);
    // The detailed window asks about a price of 0 before it looks the
    // code up: "Sim" goes on.
    test::dialogs().answers = {ui::vbYes};
    test::foco_na_janela(w, cb);
    test::teclas(QString::fromUtf8(k.digitado));
    switch (k.gesto) {
    case Gesto::Enter: break;
    case Gesto::End_Enter: test::teclas(QString(), Qt::Key_End); break;
    case Gesto::Lista_Enter:
        test::tecla(w, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(cb->view()->isVisible());
        // It opens on the empty entry: two rows down is the second code.
        test::tecla(w, Qt::Key_Down);
        test::tecla(w, Qt::Key_Down);
        test::tecla(w, Qt::Key_Return);
        break;
    case Gesto::Finalizar: break;
    }
    if (k.gesto == Gesto::Finalizar) test::clica_em(w, "Finalizar Venda");
    else test::teclas(QString(), Qt::Key_Return);
    const QString vendido = QString::fromUtf8(k.vendido);
    if (vendido.isEmpty()) {
        // Each window's own refusal: the express one finds no price first.
        const std::vector<QString> detalhada{QStringLiteral("O preço não foi informado. Deseja continuar?"),
                                             QStringLiteral("Poduto não cadastrado!")};
        const std::vector<QString> expressa{QStringLiteral("Preço não cadastro, atualizar o cadastro de produtos.")};
        std::vector<QString> ditas;
        for (const auto& m : test::dialogs().messages) ditas.push_back(m.text);
        EXPECT_EQ(ditas, k.tela == Tela::Detalhada ? detalhada : expressa);
        EXPECT_EQ(test::linhas_balcao("CAIXA1"), 0);
        EXPECT_EQ(test::le(cb), QString::fromUtf8(k.digitado)) << "what was typed stays";
    } else {
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO")), vendido);
        EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BalcaoCodigoTest,
    ::testing::Values(Caso{"DetalhadaComecoRecusado", Tela::Detalhada, "CA", Gesto::Enter, ""},
                      Caso{"ExpressaComecoRecusado", Tela::Expressa, "CA", Gesto::Enter, ""},
                      Caso{"ExpressaComecoMinusculoRecusado", Tela::Expressa, "ca", Gesto::Enter, ""},
                      Caso{"DetalhadaExatoAoLadoDosMaisLongos", Tela::Detalhada, "10", Gesto::Enter, "10"},
                      Caso{"ExpressaExatoAoLadoDosMaisLongos", Tela::Expressa, "10", Gesto::Enter, "10"},
                      Caso{"DetalhadaCodigoDoFabricante", Tela::Detalhada, "789", Gesto::Enter, "M789"},
                      Caso{"ExpressaCodigoDoFabricante", Tela::Expressa, "789", Gesto::Enter, "M789"},
                      Caso{"DetalhadaOfertaTomadaPeloEnd", Tela::Detalhada, "CA", Gesto::End_Enter, "CAD01"},
                      Caso{"ExpressaOfertaTomadaPeloEnd", Tela::Expressa, "ca", Gesto::End_Enter, "CAD01"},
                      Caso{"DetalhadaEscolhidoNaLista", Tela::Detalhada, "CA", Gesto::Lista_Enter, "CAN02"},
                      Caso{"ExpressaEscolhidoNaLista", Tela::Expressa, "CA", Gesto::Lista_Enter, "CAN02"},
                      Caso{"ExpressaComecoRecusadoAoFinalizar", Tela::Expressa, "CA", Gesto::Finalizar, ""}),
    [](const auto& i) { return std::string(i.param.nome); });

// Leaving "Código" with a beginning typed: the box keeps it and nothing of
// the product it begins is shown; the customer's code the same, and the
// line is then refused naming the customer.
TEST_P(BalcaoSaidaTest, SairComUmComecoGuardaODigitado) {
    JanelaBalcao* w = abre(GetParam());
    ui::FlatCombo* cb = codigo(w);
    test::digita(cb, QStringLiteral("CA"));
    EXPECT_EQ(test::le(cb), QStringLiteral("CA"));
    EXPECT_EQ(cb->text(), QStringLiteral("CA"));
    EXPECT_NE(QApplication::focusWidget(), cb);

    ui::FlatCombo* cli = cliente(w);
    test::digita(cli, QStringLiteral("JO"));
    EXPECT_EQ(test::le(cli), QStringLiteral("JO"));
    test::digita(cb, QStringLiteral("10"), test::Depois::Fica);
    test::teclas(QString(), Qt::Key_Return);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Companhia não cadastrada!"));
    EXPECT_EQ(test::linhas_balcao("CAIXA1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Janelas, BalcaoSaidaTest, ::testing::Values(Tela::Detalhada, Tela::Expressa),
                         [](const auto& i) { return test::nome_tela_balcao(i.param); });

} // namespace
