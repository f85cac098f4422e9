// Both counter-sale windows at the cashier's keys and clicks, on the window
// shown and active: the "Total" under the lines is the amount charged once
// a discount is typed in the payment panel, and a code refused is selected
// so that the next code typed replaces it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include "core/estado.h"
#include "finance/regras/fechamentos.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "sales/janela_balcao.h"
#include "sales/regras/balcao.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "painel_pagamento_teste.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

class BalcaoTeclasTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::prepara_pagamento_balcao(c, g().usuario_atual);
        c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, SALDO, DISPONIVEL) "
                                 "VALUES ('P3', 'Porca', 'UN', 3.33, 9, 9)"));
        for (const char* d : {"Dinheiro", "Cheque", "Boleto", "Cartão", "Outros"})
            c.execute(QStringLiteral("INSERT INTO documento (Documento) VALUES (?)"), {QString::fromUtf8(d)});
    }
    static JanelaBalcao* abre(const char* nome) {
        auto* w = ui::Forms::get<JanelaBalcao>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        if (w) test::foco_na_janela(w, w->icmbproduto);
        return w;
    }
    static double valor(const QString& sql) { return g().conexao.scalar(sql).toDouble(); }

    // The amount a cashier reads beside "Total" under the lines (not the
    // payment panel's): the control that follows the caption in its row,
    // which must be shown.
    static QString total_sob_as_linhas(QWidget* janela) {
        const QWidget* painel = test::le_texto<QLabel>(janela, "Troco")->parentWidget();
        for (QLabel* l : janela->findChildren<QLabel*>()) {
            if (l->text().trimmed() != QLatin1String("Total") || painel->isAncestorOf(l) || !l->isVisible()) continue;
            for (QLayout* lay : janela->findChildren<QLayout*>()) {
                const int i = lay->indexOf(l);
                if (i < 0 || i + 1 >= lay->count()) continue;
                QWidget* valor = lay->itemAt(i + 1)->widget();
                if (!valor) continue;
                EXPECT_TRUE(valor->isVisible()) << "the amount beside \"Total\" is hidden: "
                                                << valor->objectName().toStdString();
                return valor->property("text").toString();
            }
        }
        ADD_FAILURE() << "no \"Total\" under the lines";
        return {};
    }
};

const char* const kJanelas[] = {"frmbalcao", "frmbalcaoexpr"};


// Three lines of 3,33 typed by code and Enter, "Finalizar Venda" clicked,
// "Desconto %" 5 typed in the panel: the "Total" under the lines says
// 9,49 (9,99 less 0,50), as the panel does, and that is what the sale is
// stored and booked with; the next sale starts at 0,00.
TEST_F(BalcaoTeclasTest, TotalSobAsLinhasEOCobradoComDesconto) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TotalSobAsLinhasEOCobradoComDesconto");
    for (const char* nome : kJanelas) {
        SCOPED_TRACE(nome);
        g().conexao.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        g().conexao.execute(QStringLiteral("UPDATE fechamentos SET boleto = 0"));
        test::dialogs().clear();
        JanelaBalcao* w = abre(nome);
        ASSERT_NE(w, nullptr);
        const test::PainelPagamento p = test::pagamento(w);
        for (int i = 0; i < 3; ++i) test::teclas(QStringLiteral("P3"), Qt::Key_Return);
        ASSERT_EQ(test::linhas_balcao("CAIXA1"), 3) << test::dialogs().lastMessage().toStdString();
        EXPECT_EQ(total_sob_as_linhas(w), QStringLiteral("9,99"));

        test::clica(w->asImageCommand1);
        ASSERT_TRUE(p.mostra_percentual());
        p.desconto_percentual(QStringLiteral("5"));
        ASSERT_EQ(p.total(), QStringLiteral("9,49"));
        EXPECT_EQ(total_sob_as_linhas(w), QStringLiteral("9,49")) << "the amount charged";

        p.escolhe(finance::FormaCaixa::Boleto);
        p.confirma();
        EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(), 3)
            << test::dialogs().lastMessage().toStdString();
        EXPECT_NEAR(valor(QStringLiteral("SELECT sum(valor) FROM MOVIMENTO")), 9.49, 1e-9);
        EXPECT_NEAR(valor(QStringLiteral("SELECT max(totalnota) FROM MOVIMENTO")), 9.49, 1e-9);
        EXPECT_NEAR(valor(QStringLiteral("SELECT boleto FROM fechamentos")), 9.49, 1e-9);
        EXPECT_EQ(total_sob_as_linhas(w), QStringLiteral("0,00"));
        w->Unload();
        QApplication::processEvents();
    }
}

// The cashier types the amount handed over in "Pago" and presses Enter,
// then Enter again: the sale closes as "Confirmar" does (cash, the change
// given), and the installments dialog does not open.
TEST_F(BalcaoTeclasTest, EnterDepoisDoPagoConfirmaAVenda) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EnterDepoisDoPagoConfirmaAVenda");
    for (const char* nome : kJanelas) {
        SCOPED_TRACE(nome);
        g().conexao.execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        g().conexao.execute(QStringLiteral("UPDATE fechamentos SET dinheiro = 0"));
        g().conexao.execute(QStringLiteral("DELETE FROM %1").arg(tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))));
        test::dialogs().clear();
        JanelaBalcao* w = abre(nome);
        ASSERT_NE(w, nullptr);
        const test::PainelPagamento p = test::pagamento(w);
        test::teclas(QStringLiteral("P3"), Qt::Key_Return);
        ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1) << test::dialogs().lastMessage().toStdString();
        test::clica(w->asImageCommand1);
        p.paga(QStringLiteral("20"), test::Depois::Fica);
        test::tecla(w, Qt::Key_Return);
        test::tecla(w, Qt::Key_Return);
        EXPECT_TRUE(test::dialogs().modalShown.empty()) << test::dialogs().modalShown.front().toStdString();
        EXPECT_EQ(test::linhas_balcao("CAIXA1"), 0) << test::dialogs().lastMessage().toStdString();
        EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM MOVIMENTO")).toInt(), 1);
        EXPECT_NEAR(valor(QStringLiteral("SELECT dinheiro FROM fechamentos")), 3.33, 1e-9);
        w->Unload();
        QApplication::processEvents();
    }
}

// An unknown code typed and Enter: refused, the code box keeps the code
// selected, so the next code typed replaces it and goes in as a line.
TEST_F(BalcaoTeclasTest, CodigoRecusadoSelecionadoParaOProximo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CodigoRecusadoSelecionadoParaOProximo");
    const struct {
        const char* janela;
        const char* recusa;
    } casos[] = {{"frmbalcao", "Poduto não cadastrado!"},
                 {"frmbalcaoexpr", "Preço não cadastro, atualizar o cadastro de produtos."}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.janela);
        test::dialogs().clear();
        JanelaBalcao* w = abre(k.janela);
        ASSERT_NE(w, nullptr);
        test::teclas(QStringLiteral("XYZ99"), Qt::Key_Return);
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(k.recusa));
        EXPECT_EQ(test::linhas_balcao("CAIXA1"), 0);
        ASSERT_EQ(QApplication::focusWidget(), w->icmbproduto);
        EXPECT_EQ(w->icmbproduto->lineEdit()->selectedText(), QStringLiteral("XYZ99"));

        test::dialogs().clear();
        test::teclas(QStringLiteral("P1"), Qt::Key_Return);
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_EQ(test::linha_balcao("CAIXA1", QStringLiteral("PRODUTO, QTDE")), QStringLiteral("P1|1"));
        EXPECT_EQ(w->icmbproduto->text(), QString());
        g().conexao.execute(QStringLiteral("DELETE FROM %1").arg(tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))));
        w->Unload();
        QApplication::processEvents();
    }
}

using test::Saida;
using test::sai;

const QString kVendaNaoConcluida = QStringLiteral("Venda não concluido.\nDeseja cancelar essa Venda?");

// Escape on the payment panel goes back to the lines as "Voltar" does: the
// window stays, the sale keeps its line, nothing is asked; the keyboard is
// in the window still, and a second Escape asks the window's question.
TEST_F(BalcaoTeclasTest, EscapeNoPainelVoltaAsLinhas) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EscapeNoPainelVoltaAsLinhas");
    for (const char* nome : kJanelas) {
        SCOPED_TRACE(nome);
        test::dialogs().clear();
        JanelaBalcao* w = abre(nome);
        ASSERT_NE(w, nullptr);
        QPointer<JanelaBalcao> guarda(w);
        const test::PainelPagamento p = test::pagamento(w);
        test::teclas(QStringLiteral("P3"), Qt::Key_Return);
        ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1) << test::dialogs().lastMessage().toStdString();
        test::clica(w->asImageCommand1);
        ASSERT_TRUE(p.mostra_percentual());
        p.desconto_percentual(QStringLiteral("5"));

        sai(w, Saida::Escape);
        ASSERT_TRUE(guarda && guarda->isVisible()) << "Escape closed the sale window";
        EXPECT_FALSE(p.mostra_percentual()) << "the payment panel is still open";
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(w->isAncestorOf(QApplication::focusWidget()));

        test::respondera(ui::vbNo);
        sai(w, Saida::Escape);
        EXPECT_EQ(test::dialogs().lastMessage(), kVendaNaoConcluida);
        EXPECT_TRUE(guarda && guarda->isVisible());
        g().conexao.execute(QStringLiteral("DELETE FROM %1").arg(tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))));
        w->Unload();
        QApplication::processEvents();
    }
}

// A sale with a line, left by Escape, the close box or Alt+F4: the window's
// own question; "Não" keeps the window, its line and, with the payment
// panel open (close box, Alt+F4), the discount typed there; "Sim" closes.
TEST_F(BalcaoTeclasTest, SairComLinhasPerguntaENaoGuardaOQueFoiDigitado) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SairComLinhasPerguntaENaoGuardaOQueFoiDigitado");
    for (const char* nome : kJanelas) {
        for (const Saida s : test::kSaidas) {
            for (const bool com_painel : {false, true}) {
                if (com_painel && s == Saida::Escape) continue;   // Escape goes back to the lines (above)
                SCOPED_TRACE(std::string(nome) + " / " + test::nome_da_saida(s) + (com_painel ? " / painel" : ""));
                test::dialogs().clear();
                JanelaBalcao* w = abre(nome);
                ASSERT_NE(w, nullptr);
                QPointer<JanelaBalcao> guarda(w);
                const test::PainelPagamento p = test::pagamento(w);
                test::teclas(QStringLiteral("P3"), Qt::Key_Return);
                ASSERT_EQ(test::linhas_balcao("CAIXA1"), 1) << test::dialogs().lastMessage().toStdString();
                if (com_painel) {
                    test::clica(w->asImageCommand1);
                    p.desconto_percentual(QStringLiteral("5"));
                }
                test::dialogs().clear();
                test::respondera(ui::vbNo);
                sai(w, s);
                EXPECT_EQ(test::dialogs().lastMessage(), kVendaNaoConcluida);
                ASSERT_TRUE(guarda && guarda->isVisible()) << "the window closed on \"Não\"";
                EXPECT_EQ(test::linhas_balcao("CAIXA1"), 1);
                if (com_painel) {
                    EXPECT_TRUE(p.mostra_percentual());
                    EXPECT_EQ(p.percentual(), QStringLiteral("5,0000"));
                    EXPECT_EQ(p.total(), QStringLiteral("3,16"));
                }

                test::respondera(ui::vbYes);
                sai(w, s);
                EXPECT_TRUE(!guarda || !guarda->isVisible()) << "\"Sim\" kept the window";
                if (guarda) guarda->Unload();
                QApplication::processEvents();
                g().conexao.execute(
                    QStringLiteral("DELETE FROM %1").arg(tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))));
            }
        }
    }
}

// Escape with a completion showing in "Código" takes the completion away
// and leaves what was typed; the window stays and asks nothing.
TEST_F(BalcaoTeclasTest, EscapeTiraSoACompletacaoDoCodigo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: EscapeTiraSoACompletacaoDoCodigo");
    for (const char* nome : kJanelas) {
        SCOPED_TRACE(nome);
        test::dialogs().clear();
        JanelaBalcao* w = abre(nome);
        ASSERT_NE(w, nullptr);
        QPointer<JanelaBalcao> guarda(w);
        test::teclas(QStringLiteral("P"));
        const QString completado = test::le(w->icmbproduto);   // what the box shows: the offer
        ASSERT_NE(completado, QStringLiteral("P")) << "the code box shows no completion";
        sai(w, Saida::Escape);
        ASSERT_TRUE(guarda && guarda->isVisible()) << "Escape closed the window";
        EXPECT_EQ(test::le(w->icmbproduto), QStringLiteral("P")) << "completed as " << completado.toStdString();
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_TRUE(QApplication::focusWidget() == w->icmbproduto || QApplication::focusWidget() == w->icmbproduto->lineEdit());
        w->Unload();
        QApplication::processEvents();
    }
}

} // namespace
