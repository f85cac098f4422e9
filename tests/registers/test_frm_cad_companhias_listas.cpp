// The company register's address, region and segment lists, by a person's
// keys: each holds a page of the values the companies hold, beginning with
// what is typed; a value typed that is in none of them is saved as typed and
// offered afterwards.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolBar>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/frm_cad_companhias.h"
#include "support/pessoa.h"
#include "support/testsupport.h"

using namespace orv;
using F = orv::registers::Frm_Cad_Companhias;

namespace {

class FrmCompanhiasListasTest : public test::DataFolderTest {
protected:
    // 120 companies in 60 cities ("Cidade 01" ... "Cidade 60", each twice),
    // with a region and a segment of their own, and one in "Água Preta"
    // (listed by its letters without the accent: before "Cidade").
    void SetUp() override {
        test::DataFolderTest::SetUp();
        const orv::db::EscopoDeTeste escopo("fixture: companies in more cities than a page of the lists");
        g().conexao.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
            "INSERT INTO companhia (Codigo, Razao, CLIENTE, pessoa, Cidade, Estado, Regiao, Segmento) "
            "SELECT printf('C%03d', i), printf('Companhia %03d', i), -1, '2', printf('Cidade %02d', 1 + i % 60), "
            "'PE', printf('Região %02d', 1 + i % 50), printf('Segmento %02d', 1 + i % 45) FROM n"));
        g().conexao.execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, CLIENTE, pessoa, Cidade) "
                                           "VALUES ('A1', 'Agreste', -1, '2', 'Água Preta')"));
    }

    QAbstractButton* botao(F* w, int indice) {
        return qobject_cast<QAbstractButton*>(w->tlb->widgetForAction(w->botao(indice)));
    }


};

TEST_F(FrmCompanhiasListasTest, CidadePorPrefixoENovaOferecidaDepoisDeGravar) {
    F* w = ui::Forms::get<F>(QStringLiteral("Frm_Cad_Companhias"));
    ASSERT_NE(w, nullptr);
    // The region and segment lists the window opens with: the empty entry
    // and the first page, in order.
    EXPECT_EQ(w->CmbRegiao->count(), 41);
    EXPECT_EQ(w->CmbRegiao->itemText(1), QStringLiteral("Região 01"));
    EXPECT_EQ(w->cmbsegmento->count(), 41);

    test::janela_ativa(w);
    test::clica(botao(w, F::BtIncluir));
    ui::FlatCombo* cidade = w->CmbCidade;
    ASSERT_TRUE(cidade->isVisible());
    // A page of the 61 cities, each once, not the register.
    ASSERT_EQ(cidade->count(), 40);
    EXPECT_EQ(cidade->itemText(0), QStringLiteral("Água Preta"));
    EXPECT_EQ(cidade->itemText(1), QStringLiteral("Cidade 01"));
    EXPECT_EQ(cidade->itemText(39), QStringLiteral("Cidade 39"));

    // A beginning typed in small letters: the list holds the cities of that
    // beginning, the first of them is offered.
    test::digita(cidade, QStringLiteral("cidade 5"), test::Depois::Fica);
    EXPECT_EQ(test::le(cidade), QStringLiteral("Cidade 50"));
    EXPECT_EQ(test::itens(cidade), (QStringList{QStringLiteral("Cidade 50"), QStringLiteral("Cidade 51"),
                                          QStringLiteral("Cidade 52"), QStringLiteral("Cidade 53"),
                                          QStringLiteral("Cidade 54"), QStringLiteral("Cidade 55"),
                                          QStringLiteral("Cidade 56"), QStringLiteral("Cidade 57"),
                                          QStringLiteral("Cidade 58"), QStringLiteral("Cidade 59")}));
    // The drop-down lists that beginning.
    test::tecla(w, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(cidade->view()->isVisible());
    test::tecla(w, Qt::Key_Down);
    test::tecla(w, Qt::Key_Return);
    EXPECT_EQ(cidade->text(), QStringLiteral("Cidade 51"));

    // A city no company has yet, typed whole over it: taken as typed.
    test::digita(w->TXTCODIGO, QStringLiteral("N1"));
    test::digita(w->TXTNOME, QStringLiteral("Nova Ltda"));
    // A click on the box of "Cliente".
    test::clica(w->ChkCliente);
    ASSERT_TRUE(w->ChkCliente->isChecked());
    test::digita(cidade, QStringLiteral("Abaetetuba"));
    EXPECT_EQ(cidade->text(), QStringLiteral("Abaetetuba"));
    test::clica(botao(w, F::BtGravar));
    ASSERT_EQ(test::dialogs().lastMessage(), QStringLiteral("Cliente cadastrado com sucesso."));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT Cidade FROM companhia WHERE Codigo = 'N1'")).toString(),
              QStringLiteral("Abaetetuba"));

    // The next company: its beginning typed finds it.
    EXPECT_EQ(cidade->text(), QString());
    test::digita(cidade, QStringLiteral("aba"), test::Depois::Fica);
    EXPECT_EQ(test::le(cidade), QStringLiteral("Abaetetuba"));
    EXPECT_EQ(test::itens(cidade), QStringList{QStringLiteral("Abaetetuba")});

    // Back to the list and "Incluir" again: the first page is read again
    // and the new city, first in the list's order, leads it.
    test::clica(botao(w, F::BtRetornar));
    test::clica(botao(w, F::BtIncluir));
    ASSERT_EQ(cidade->count(), 40);
    EXPECT_EQ(cidade->itemText(0), QStringLiteral("Abaetetuba"));
    EXPECT_EQ(cidade->itemText(1), QStringLiteral("Água Preta"));
    EXPECT_EQ(cidade->text(), QString());
}

} // namespace
