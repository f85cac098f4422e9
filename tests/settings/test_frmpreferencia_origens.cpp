// The preferences' origin boxes, by a person's keys: each holds a page of
// the origins' codes beginning with what is typed (no other company's); a
// code typed that is not there is saved as typed.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include "core/estado.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"
#include "settings/frmpreferencia.h"
#include "settings_fixture.h"
#include "support/pessoa.h"

using namespace orv;

namespace {

class FrmPreferenciaOrigensTest : public test::SettingsTest {
protected:
    // 60 origins ("ORIG001" ... "ORIG060", more than a page of the lists)
    // and 60 customers whose codes come first in the codes' order.
    void SetUp() override {
        test::SettingsTest::SetUp();
        const orv::db::EscopoDeTeste escopo("fixture: more origins than a page of the lists");
        g().conexao.execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO companhia (Codigo, Razao, Origem, CLIENTE) "
            "SELECT printf('ORIG%03d', i), printf('Origem %03d', i), -1, 0 FROM n "
            "UNION ALL SELECT printf('CLI%03d', i), printf('Cliente %03d', i), 0, -1 FROM n"));
    }
    QString gravado(const char* coluna) {
        return g().conexao
            .scalar(QStringLiteral("SELECT %1 FROM preferencia ORDER BY id_preferencia LIMIT 1")
                        .arg(QString::fromLatin1(coluna)))
            .toString();
    }
};

TEST_F(FrmPreferenciaOrigensTest, OrigemPorPrefixoEForaDaListaGravadas) {
    auto* f = ui::Forms::get<settings::FRMpreferencia>(QStringLiteral("FRMpreferencia"));
    ASSERT_NE(f, nullptr);
    test::janela_ativa(f);
    QComboBox* receber = f->txtorigemR;
    QComboBox* pagar = f->txtorigemP;
    // The first page of the origins, in the codes' order, no customer.
    ASSERT_EQ(receber->count(), 40);
    EXPECT_EQ(receber->itemText(0), QStringLiteral("ORIG001"));
    EXPECT_EQ(receber->itemText(39), QStringLiteral("ORIG040"));
    EXPECT_EQ(receber->currentText(), QString());

    // A beginning typed in small letters: the list holds the origins of
    // that beginning, the text completes to the first; the drop-down then
    // offers that beginning and the next one is chosen.
    test::digita(receber, QStringLiteral("orig05"), test::Depois::Fica);
    EXPECT_EQ(test::le(receber), QStringLiteral("ORIG050"));
    EXPECT_EQ(test::itens(receber).size(), 10);
    EXPECT_EQ(test::itens(receber).constLast(), QStringLiteral("ORIG059"));
    test::tecla(f, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(receber->view()->isVisible());
    test::tecla(f, Qt::Key_Down);
    test::tecla(f, Qt::Key_Return);
    EXPECT_EQ(test::le(receber), QStringLiteral("ORIG051"));

    // A customer's code is no origin: nothing offered; a code typed that no
    // origin holds is taken as typed.
    test::digita(pagar, QStringLiteral("cli"), test::Depois::Fica);
    EXPECT_EQ(test::itens(pagar), QStringList());
    test::digita(pagar, QStringLiteral("Fora da lista"));
    EXPECT_EQ(test::le(pagar), QStringLiteral("Fora da lista"));

    // "Sair" saves the defaults.
    test::clica(f->asFlatCommand2);
    EXPECT_FALSE(ui::Forms::isOpen(QStringLiteral("FRMpreferencia")));
    EXPECT_EQ(gravado("ORIGEMR"), QStringLiteral("ORIG051"));
    EXPECT_EQ(gravado("ORIGEMP"), QStringLiteral("Fora da lista"));

    // Opened again: the saved codes shown, the lists at their first page.
    f = ui::Forms::get<settings::FRMpreferencia>(QStringLiteral("FRMpreferencia"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->txtorigemR->currentText(), QStringLiteral("ORIG051"));
    EXPECT_EQ(f->txtorigemP->currentText(), QStringLiteral("Fora da lista"));
    f->Unload();
}

} // namespace
