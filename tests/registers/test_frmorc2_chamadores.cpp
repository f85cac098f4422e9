// The company picker as each document window opens it: the code typed in
// the window's company box, its "+" clicked, the picker's "Selecionar"
// clicked with nothing else touched. The picker shows the company of that
// very code, not another whose code begins with it, and hands that code
// back; the quotation then stores it.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include "core/estado.h"
#include "finance/frm_contas_pagar.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/form.h"
#include "purchases/frmcompra.h"
#include "quotations/frmorcam.h"
#include "quotations/frmorccad.h"
#include "registers/frmorc2.h"
#include "sales/balcao_fixture.h"
#include "sales/frmvenda.h"
#include "settings/regras/preferencias.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;

namespace {

class SeletorNosChamadoresTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::prepara_pagamento_balcao(c, g().usuario_atual);
        // In name order the longer codes come first, so that the first
        // company whose code merely begins with the typed one is another.
        c.executeScript(QStringLiteral(
            "INSERT INTO companhia (Codigo, Razao, pessoa, CLIENTE, Fornecedor, Origem) VALUES "
            " ('1', 'Zeta Um', '2', -1, -1, -1), ('10', 'Beta Dez', '2', -1, -1, -1),"
            " ('100', 'Alfa Cem', '2', -1, -1, -1), ('C1', 'Zeta Ltda', '2', -1, -1, -1),"
            " ('C10', 'Beta Ltda', '2', -1, -1, -1);"
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO, DISPONIVEL) "
            " VALUES ('P2', 'Porca', 'UN', 3, 50, 50);"));
        settings::reserva_numero(c, settings::Contador::Orcamento);
    }

    // A window of the program shown and active, as a person works in it.
    static void em_uso(QWidget* w) {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w->window());
        ui::processa_eventos();
    }
    static QString texto(QWidget* caixa) {
        if (auto* combo = qobject_cast<QComboBox*>(caixa)) return combo->currentText();
        return qobject_cast<QLineEdit*>(caixa)->text();
    }

    // One opening of the picker from window `janela`: the code typed into
    // the box `caixa`, the button `mais` clicked, then "Selecionar". Answers
    // the code the picker showed; `devolvido` receives what it handed back.
    QString escolhe(QWidget* janela, const char* caixa, const char* mais, const QString& codigo,
                    QString& devolvido) {
        auto* box = janela->findChild<QWidget*>(QString::fromLatin1(caixa));
        auto* botao = janela->findChild<QAbstractButton*>(QString::fromLatin1(mais));
        EXPECT_NE(box, nullptr) << caixa;
        EXPECT_NE(botao, nullptr) << mais;
        if (!box || !botao) return {};
        em_uso(janela);
        test::digita(box, codigo, test::Depois::Fica);
        QString mostrado = QStringLiteral("(não abriu)");
        test::dialogs().onModal[QStringLiteral("frmorc2")] = [&mostrado](QWidget* w) {
            auto* seletor = qobject_cast<registers::frmorc2*>(w);
            em_uso(seletor);
            mostrado = seletor->txtciat->text();
            test::clica(seletor->asImageCommand1);
            return 0;
        };
        test::clica(botao);
        devolvido = texto(box);
        return mostrado;
    }
};

TEST_F(SeletorNosChamadoresTest, MostraEDevolveOCodigoDoChamador) {
    using Abre = std::function<QWidget*()>;
    struct Chamador {
        const char* nome;
        Abre abre;
        const char* caixa;
        const char* mais;
    };
    const Chamador chamadores[] = {
        {"orçamento",
         [] {
             ui::Forms::get<quotations::frmORCAM>(QStringLiteral("frmORCAM"))
                 ->tlb_ButtonClick(quotations::frmORCAM::BtIncluir);
             return ui::Forms::find(QStringLiteral("frmorccad"));
         },
         "icmbcompanhias", "Command1"},
        {"pedido de venda",
         [] {
             auto* w = ui::Forms::get<sales::frmvenda>(QStringLiteral("frmvenda"));
             w->mnnovo->trigger();
             return static_cast<QWidget*>(w);
         },
         "icmbcompanhias", "Command2"},
        {"venda balcão", [] { return ui::Forms::get<ui::Form>(QStringLiteral("frmbalcao")); }, "icmbcompanhias",
         "asFlatCommand4"},
        {"venda balcão expressa", [] { return ui::Forms::get<ui::Form>(QStringLiteral("frmbalcaoexpr")); },
         "icmbcompanhias", "asFlatCommand4"},
        {"pedido de compra",
         [] {
             auto* w = ui::Forms::get<purchases::frmcompra>(QStringLiteral("frmcompra"));
             w->tlb_ButtonClick(purchases::frmcompra::BtIncluir);
             return static_cast<QWidget*>(w);
         },
         "icmbcompanhias", "Command2"},
        {"contas a pagar",
         [] {
             auto* w = ui::Forms::get<finance::Frm_Contas_Pagar>(QStringLiteral("Frm_Contas_Pagar"));
             w->mnincluir_Click();
             return static_cast<QWidget*>(w);
         },
         "CmbCompanhia", "asFlatCommand3"},
    };
    for (const Chamador& ch : chamadores) {
        SCOPED_TRACE(ch.nome);
        QWidget* janela = ch.abre();
        ASSERT_NE(janela, nullptr);
        for (const char* codigo : {"1", "10", "100", "C1", "C10"}) {
            SCOPED_TRACE(codigo);
            const QString c = QString::fromLatin1(codigo);
            QString devolvido;
            EXPECT_EQ(escolhe(janela, ch.caixa, ch.mais, c, devolvido), c);
            EXPECT_EQ(devolvido, c);
        }
        EXPECT_EQ(test::dialogs().lastMessage(), QString()) << test::dialogs().lastMessage().toStdString();
    }
}

// The quotation of C1, its customer confirmed through the picker untouched,
// is stored as C1's.
TEST_F(SeletorNosChamadoresTest, OrcamentoGravaOClienteEscolhido) {
    auto* lista = ui::Forms::get<quotations::frmORCAM>(QStringLiteral("frmORCAM"));
    lista->tlb_ButtonClick(quotations::frmORCAM::BtIncluir);
    auto* e = qobject_cast<quotations::frmorccad*>(ui::Forms::find(QStringLiteral("frmorccad")));
    ASSERT_NE(e, nullptr);
    QString devolvido;
    EXPECT_EQ(escolhe(e, "icmbcompanhias", "Command1", QStringLiteral("C1"), devolvido), QStringLiteral("C1"));
    EXPECT_EQ(e->TXTNOME->text(), QStringLiteral("Zeta Ltda"));
    const QString numero = e->itxtpedido->text();
    e->icmbproduto->setText(QStringLiteral("P2"));
    e->icmbproduto_LostFocus();
    e->itxtqtde->setText(QStringLiteral("2"));
    e->Tlb2_ButtonClick(quotations::frmorccad::BtProximo);
    test::dialogs().answers = {ui::vbYes};
    e->Tlb2_ButtonClick(quotations::frmorccad::BtConfirmar);
    EXPECT_EQ(ui::Forms::find(QStringLiteral("frmorccad")), nullptr) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT DISTINCT COMPANHIA FROM ORCAMENTO WHERE ORCAMENTO = ?"),
                                 {numero})
                  .toString(),
              QStringLiteral("C1"));
}

} // namespace
