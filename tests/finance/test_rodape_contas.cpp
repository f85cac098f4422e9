// The total and count under the receivables' and payables' lists follow
// every reading of the list: after a receipt, a payment, a cancellation, an
// inclusion or a batch payment, made with the mouse as a person makes it,
// they cover the rows the list shows.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>
#include <functional>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frm_contas_pagar.h"
#include "finance/frm_contas_receber.h"
#include "finance/regras/contas.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::finance;

namespace {

// Shared set-up for the footer tests. SetUp fills a fresh data folder with receivable and payable
// accounts, abre opens the window under test, and confere walks a list of steps, running each
// action and then comparing the footer with the rows listed. The steps of one test share the
// window and the database, so each expected total starts from what the step before it left.
// clica_linha picks an account as the mouse would, and coluna reads the stored result from the
// database.
class RodapeContasTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // A set working date keeps the accounts' fixed due dates in the same relation to "today"
        // on whatever day the tests run.
        g().data_hoje = QDate(2026, 3, 20);
        // The sums the tests expect come from these rows. Receivables 1 to 4 have status 1 and add
        // up to 2466.31, while number 5 has status 3 and its 10 must stay out of the total. The
        // four payables add up to 900, and only 1 and 2 carry the batch mark 'Sim'.
        g().conexao.executeScript(QStringLiteral(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao, CLIENTE, Fornecedor, Origem) VALUES"
            " (1, 'ALFA', 'Alfa Ltda', -1, -1, 0), (3, 'LOJA', 'Loja', 0, 0, -1);"
            "INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 5000);"
            "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'GERAL', 'GERAL');"
            "INSERT INTO documento (Cod_Documento, Documento, CARTAO) VALUES (1, 'BOLETO', 0);"
            "INSERT INTO receber (id_receber, Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ,"
            " Documento, Cod_Status, Valor) VALUES"
            " (1, '2026-03-01', '2026-02-01', 1, 3, 1, 1, 1, 1, 1000),"
            " (2, '2026-03-02', '2026-02-01', 1, 3, 1, 1, 1, 1, 800),"
            " (3, '2026-03-03', '2026-02-01', 1, 3, 1, 1, 1, 1, 600.31),"
            " (4, '2026-03-04', '2026-02-01', 1, 3, 1, 1, 1, 1, 66),"
            " (5, '2026-03-05', '2026-02-01', 1, 3, 1, 1, 1, 3, 10);"
            "INSERT INTO pagar (id_pagar, Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ,"
            " Documento, Cod_Status, Valor, lote) VALUES"
            " (1, '2026-03-01', '2026-02-01', 1, 3, 1, 1, 1, 2, 500, 'Sim'),"
            " (2, '2026-03-02', '2026-02-01', 1, 3, 1, 1, 1, 2, 250.5, 'Sim'),"
            " (3, '2026-03-03', '2026-02-01', 1, 3, 1, 1, 1, 2, 100, NULL),"
            " (4, '2026-03-04', '2026-02-01', 1, 3, 1, 1, 1, 2, 49.5, NULL);"));
    }

    // W has to be the class registered under `nome`. The window is made the active one and pending
    // events are run before it is returned, so that the clicks and typing that follow reach a
    // window already on screen.
    template <class W>
    W* abre(const char* nome) {
        W* w = ui::Forms::get<W>(QString::fromLatin1(nome));
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w->window());
        ui::processa_eventos();
        return w;
    }
    // The grid's row of account `id`, clicked.
    static void clica_linha(JanelaContas* w, const char* chave, int id) {
        // A fatal failure in this helper returns from the helper alone; the step that called it
        // carries on.
        db::Recordset& rs = w->Adodc->recordset();
        ASSERT_TRUE(rs.Find(QString::fromLatin1(chave), id, db::Recordset::Equal, true)) << id;
        // AbsolutePosition counts from 1 and model rows from 0, so the first record is row 0.
        test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 1));
        // Confirms after the click that the current record is still the wanted account, since the
        // toolbar actions that follow depend on it.
        ASSERT_EQ(w->Adodc->recordset().integer(QString::fromLatin1(chave)), id);
    }
    // Asks the database and not the window's recordset, so a value changed only on screen does not
    // pass. Table and column names cannot be bound and go into the text, giving for "receber" the
    // condition id_receber = ?; the id is bound.
    static QVariant coluna(const char* tabela, int id, const char* col) {
        return g().conexao.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE id_%2 = ?")
                                      .arg(QLatin1String(col), QLatin1String(tabela)),
                                  {id});
    }

    // One action and the footer expected after it. `faz` may be empty, as in the opening step,
    // which checks the list as first read.
    struct Passo {
        const char* acao;
        std::function<void()> faz;
        const char* valor;     // the total under the list
        int quantidade;        // the count under the list and the rows listed
    };
    // The order of the steps matters, because nothing is restored between them.
    static void confere(JanelaContas* w, const std::vector<Passo>& passos) {
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.acao);
            // Calling an empty std::function would throw, hence the test.
            if (p.faz) p.faz();
            EXPECT_EQ(w->Adodc->recordset().RecordCount(), p.quantidade);
            EXPECT_EQ(w->RodapeValor->text(), QString::fromUtf8(p.valor));
            EXPECT_EQ(w->RodapeSelecionado->text(), QString::number(p.quantidade));
            // The two spaces after the number are part of the match; without them a count of 3
            // would also accept a text that begins with 30.
            EXPECT_TRUE(w->Lfiltro->text().startsWith(QString::number(p.quantidade) + QStringLiteral("  ")))
                << w->Lfiltro->text().toStdString();
        }
    }
};

TEST_F(RodapeContasTest, ReceberCancelarEIncluir) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ReceberCancelarEIncluir");
    auto* w = abre<Frm_Contas_Receber>("Frm_Contas_Receber");
    // At opening 1000 + 800 + 600.31 + 66 = 2466.31 over 4 rows. Receiving 600.31 leaves 1866.00,
    // cancelling 800 leaves 1066.00, and the included 33.69 brings it to 1099.69 over 3 rows.
    confere(w, {
        {"abertura", {}, "R$ 2.466,31", 4},
        {"Receber",
         [&] {
             clica_linha(w, "id_receber", 3);
             test::clica(w->botao(w->tlb, Frm_Contas_Receber::BtReceber));
             test::digita(w->MskRecebimento, QStringLiteral("12032026"), test::Depois::Fica);
             // The answer has to be in place before the click, because the question is asked while
             // the click is being handled.
             test::dialogs().answers = {ui::vbYes};
             test::clica(w->botao(w->Tlb2, 1));
             EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Confirma o Recebimento dessa Conta?")));
             EXPECT_EQ(coluna("receber", 3, "Cod_Status").toInt(), StatusRecebido);
             // The eight digits are read as day, month, year, and the typed date is stored, not
             // the working date of 20 March.
             EXPECT_EQ(coluna("receber", 3, "Recebimento").toString(), QStringLiteral("2026-03-12"));
         },
         "R$ 1.866,00", 3},
        {"Cancelar",
         [&] {
             clica_linha(w, "id_receber", 2);
             test::dialogs().answers = {ui::vbYes};
             test::clica(w->botao(w->tlb, JanelaContas::BtCancelar));
             EXPECT_EQ(coluna("receber", 2, "Cod_Status").toInt(), StatusCancelado);
         },
         "R$ 1.066,00", 2},
        {"Incluir",
         [&] {
             // Runs in place of a person using the instalment window: the account is inserted
             // while that window is up, so the footer can only be right if the list is read again
             // afterwards.
             test::dialogs().onModal[QStringLiteral("FrmGeraprestacao")] = [](QWidget*) {
                 g().conexao.execute(QStringLiteral(
                     "INSERT INTO receber (id_receber, Vencimento, Cod_Comp, Cod_Origem, Cod_Caixa, Cod_Categ,"
                     " Documento, Cod_Status, Valor) VALUES (9, '2026-05-01', 1, 3, 1, 1, 1, 1, 33.69)"));
                 return 0;
             };
             test::clica(w->botao(w->tlb, JanelaContas::BtIncluir));
             EXPECT_EQ(coluna("receber", 9, "Cod_Status").toInt(), StatusAReceber);
         },
         "R$ 1.099,69", 3},
    });
}

TEST_F(RodapeContasTest, PagarSimplesEPorLote) {
    auto* w = abre<Frm_Contas_Pagar>("Frm_Contas_Pagar");
    // 500 + 250.50 + 100 + 49.50 = 900 at opening. The single payment takes 49.50 off, leaving
    // 850.50, and the batch takes 750.50, leaving the 100 of account 3.
    confere(w, {
        {"abertura", {}, "R$ 900,00", 4},
        {"Pagar",
         [&] {
             clica_linha(w, "id_pagar", 4);
             test::clica(w->botao(w->tlb, Frm_Contas_Pagar::BtPagar));
             // The kind of payment is chosen first and then confirmed with asFlatCommand1; only
             // after that is the date typed.
             test::clica(w->Option2);   // "Simples"
             test::clica(w->asFlatCommand1);
             test::digita(w->MskRecebimento, QStringLiteral("12032026"), test::Depois::Fica);
             test::dialogs().answers = {ui::vbYes};
             test::clica(w->botao(w->Tlb2, 1));
             EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Confirma o Pagamento dessa Conta?")));
             EXPECT_EQ(coluna("pagar", 4, "Cod_Status").toInt(), StatusPago);
         },
         "R$ 850,50", 3},
        {"Lote",
         [&] {
             // No row is clicked here, since the batch covers the accounts marked in `lote` and
             // not the current one.
             test::clica(w->botao(w->tlb, Frm_Contas_Pagar::BtPagar));
             test::clica(w->Option1);   // "Lote"
             test::clica(w->asFlatCommand1);
             test::dialogs().answers = {ui::vbYes};
             test::clica(w->Command1);
             EXPECT_TRUE(test::dialogs().saw(QStringLiteral("Confirma o Pagamento por Lote?")));
             // Account 3 has no batch mark; that it stays unpaid shows in the remaining row and
             // total of this step.
             for (int id : {1, 2}) EXPECT_EQ(coluna("pagar", id, "Cod_Status").toInt(), StatusPago);
         },
         "R$ 100,00", 1},
    });
}

} // namespace
