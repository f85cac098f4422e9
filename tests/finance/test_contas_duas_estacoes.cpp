// Two workstations on one receivable or payable: the window here takes the
// row up with "Alterar" and a person changes one field; meanwhile another
// workstation (a connection of its own to the data file) stores a change of
// its own. "Confirmar" keeps the other workstation's change of a field not
// touched here, and refuses a field changed on both, naming it by its
// caption and who saved it, with what was typed still on the form; a second
// "Confirmar" stores it.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frm_contas_pagar.h"
#include "finance/frm_contas_receber.h"
#include "finance/regras/contas.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/form.h"
#include "sales/pessoa_teste.h"
#include "sales/procura_controle.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::finance;

namespace {

// One case: the other workstation's change, the field changed here.
struct CasoEstacoes {
    const char* nome;
    const char* outra;       // SET list written over there (with its audit stamp)
    const char* legenda;     // the caption of the box typed into here
    const char* digitado;
    const char* recusa;      // part of the refusal's message; nullptr when the save goes through
    // Column and the value stored at the end (after a second "Confirmar"
    // when refused); the value stored right after the refusal, when refused.
    struct Coluna {
        const char* coluna;
        QVariant fim;
        QVariant na_recusa = {};
    };
    std::vector<Coluna> colunas;
};

class ContasDuasEstacoesTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        g().data_hoje = QDate(2026, 3, 20);
        g().usuario_atual = QStringLiteral("SUPERVISOR");
        // The fixture is laid from outside the program, as another workstation would.
        test::ConexaoCrua(g().caminho_banco, false).executa(QStringLiteral(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao, CLIENTE, Fornecedor, Origem) VALUES"
            " (1, 'ALFA', 'Alfa Ltda', -1, -1, 0), (3, 'LOJA', 'Loja', 0, 0, -1);"
            "INSERT INTO caixa (Cod_Caixa, Caixa, saldo) VALUES (1, 'BANCO', 1000), (2, 'COFRE', 500),"
            " (3, 'CAIXINHA', 50);"
            "INSERT INTO categoria (Cod_Categ, Categoria, SubCategoria) VALUES (1, 'GERAL', 'GERAL');"
            "INSERT INTO documento (Cod_Documento, Documento, CARTAO) VALUES (1, 'BOLETO', 0);"));
    }

    // One open row per case, 100 due, keys 10, 11, ...
    void contas(const char* tabela, int status, int n) {
        test::ConexaoCrua fora(g().caminho_banco, false);
        for (int i = 0; i < n; ++i)
            fora.executa(QStringLiteral("INSERT INTO %1 (id_%1, Vencimento, emissao, Cod_Comp, Cod_Origem, Cod_Caixa,"
                                        " Cod_Categ, Documento, Cod_Status, Valor, VALOR_ORIGINAL, Extenso) VALUES"
                                        " (%2, '2026-04-01', '2026-03-01', 1, 3, 1, 1, 1, %3, 100, 100, 'cem reais')")
                             .arg(QLatin1String(tabela))
                             .arg(10 + i)
                             .arg(status));
    }

    template <class W>
    W* abre(const char* nome) {
        W* w = ui::Forms::get<W>(QString::fromLatin1(nome));
        test::janela_ativa(w);
        ui::processa_eventos();
        return w;
    }
    // A click on the grid's row of account `id`.
    static void clica_linha(JanelaContas* w, const QString& chave, int id) {
        db::Recordset& rs = w->Adodc->recordset();
        ASSERT_TRUE(rs.Find(chave, id, db::Recordset::Equal, true)) << id;
        const QModelIndex i = w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 1);
        w->TDBGrid1->scrollTo(i);
        QTest::mouseClick(w->TDBGrid1->viewport(), Qt::LeftButton, {}, w->TDBGrid1->visualRect(i).center());
        ui::processa_eventos();
        ASSERT_EQ(w->Adodc->recordset().integer(chave), id);
    }
    static QAbstractButton* botao(QToolBar* barra, const char* texto) {
        return test::le_texto<QToolButton>(barra, texto);
    }
    static QVariant coluna(const QString& tabela, int id, const char* col) {
        return g().conexao.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE id_%2 = ?").arg(QLatin1String(col), tabela), {id});
    }
    static void confere(const QString& tabela, int id, const CasoEstacoes& k, bool na_recusa) {
        for (const CasoEstacoes::Coluna& c : k.colunas) {
            const QVariant esperado = na_recusa ? c.na_recusa : c.fim;
            if (!esperado.isValid()) continue;
            const QVariant v = coluna(tabela, id, c.coluna);
            if (esperado.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(v.toDouble(), esperado.toDouble()) << c.coluna << (na_recusa ? " (refused)" : "");
            else
                EXPECT_EQ(v.toString(), esperado.toString()) << c.coluna << (na_recusa ? " (refused)" : "");
        }
    }

    // Each case on its own row: "Alterar" here, the other workstation's
    // save, the field typed, "Confirmar" (twice when refused).
    void roda(JanelaContas* w, const QString& tabela, const std::vector<CasoEstacoes>& casos,
              const std::function<void()>& alterar) {
        test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
        const QString chave = QStringLiteral("id_") + tabela;
        for (size_t i = 0; i < casos.size(); ++i) {
            const CasoEstacoes& k = casos[i];
            SCOPED_TRACE(k.nome);
            const int id = 10 + int(i);
            clica_linha(w, chave, id);
            alterar();
            ASSERT_EQ(w->modo(), QStringLiteral("A"));
            outra.executa(QStringLiteral("UPDATE %1 SET %2, Usuario = 'MARIA', Data_Usu = '2026-03-19', "
                                       "Hora_Usu = '14:03:05' WHERE %3 = %4")
                            .arg(tabela, QString::fromUtf8(k.outra), chave)
                            .arg(id));
            QWidget* caixa = test::caixa_da_legenda(w->FrameInclusao, k.legenda);
            test::digita(caixa, QString::fromUtf8(k.digitado));
            const QString mostrado = qobject_cast<QLineEdit*>(caixa) ? qobject_cast<QLineEdit*>(caixa)->text()
                                                                      : QString();
            test::dialogs().clear();
            test::clica(botao(w->Tlb2, "Confirmar"));
            if (k.recusa) {
                ASSERT_EQ(test::dialogs().messages.size(), 1u);
                const QString m = test::dialogs().lastMessage();
                EXPECT_TRUE(m.contains(QString::fromUtf8(k.recusa))) << m.toStdString();
                EXPECT_TRUE(m.contains(QStringLiteral("última gravação por MARIA em 19/03/2026 14:03:05")))
                    << m.toStdString();
                EXPECT_TRUE(w->FrameInclusao->isEnabled());   // still editing, what was typed kept
                if (auto* l = qobject_cast<QLineEdit*>(caixa)) {
                    EXPECT_EQ(l->text(), mostrado);
                }
                confere(tabela, id, k, true);
                EXPECT_EQ(coluna(tabela, id, "Usuario").toString(), QStringLiteral("MARIA"));
                test::dialogs().clear();
                test::clica(botao(w->Tlb2, "Confirmar"));
            }
            EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
            EXPECT_FALSE(w->FrameInclusao->isEnabled());
            EXPECT_EQ(coluna(tabela, id, "Usuario").toString(), QStringLiteral("SUPERVISOR"));
            confere(tabela, id, k, false);
            EXPECT_FALSE(g().conexao.inTransaction());
        }
    }
};

TEST_F(ContasDuasEstacoesTest, ReceivableAlteredOnTwoStations) {
    const std::vector<CasoEstacoes> casos = {
        {"there the note, here the amount", "obs_conta = 'ligar antes'", "Valor", "150", nullptr,
         {{"Valor", 150.0}, {"obs_conta", "ligar antes"}, {"Extenso", "Cento e cinquenta reais"}}},
        {"there the amount, here the note", "Valor = 120", "Observação", "ligar antes", nullptr,
         {{"Valor", 120.0}, {"obs_conta", "ligar antes"}}},
        // The commission amount follows the amount stored over there.
        {"there the amount, here the commission rate", "Valor = 120", "Comissão %", "5", nullptr,
         {{"Valor", 120.0}, {"comissao", 5.0}, {"VALORCOMISSAO", 6.0}}},
        {"both the amount", "Valor = 120", "Valor", "150", "O campo \"Valor\" (agora está gravado: 120",
         {{"Valor", 150.0, 120.0}, {"VALOR_ORIGINAL", 100.0, 100.0}}},
        {"both the cash account", "Cod_Caixa = 2", "Caixa", "CAIXINHA",
         "O campo \"Caixa\" (agora está gravado: COFRE)", {{"Cod_Caixa", 3.0, 2.0}}},
    };
    contas("receber", StatusAReceber, int(casos.size()));
    auto* w = abre<Frm_Contas_Receber>("Frm_Contas_Receber");
    roda(w, QStringLiteral("receber"), casos, [w] { test::clica(botao(w->tlb, "Alterar")); });
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = 1")).toDouble(), 1000);
}

TEST_F(ContasDuasEstacoesTest, PayableAlteredOnTwoStations) {
    const std::vector<CasoEstacoes> casos = {
        {"there the note, here the amount", "obs_conta = 'ligar antes'", "Valor", "150", nullptr,
         {{"Valor", 150.0}, {"obs_conta", "ligar antes"}, {"Cod_Status", 2.0}}},
        {"there the amount, here the document number", "Valor = 120", "N. Doc.", "NF 7", nullptr,
         {{"Valor", 120.0}, {"NDoc", "NF 7"}}},
        {"both the amount", "Valor = 120", "Valor", "150", "O campo \"Valor\" (agora está gravado: 120",
         {{"Valor", 150.0, 120.0}}},
        {"both the same company", "Cod_Comp = 3", "Companhia", "LOJA", nullptr, {{"Cod_Comp", 3.0}}},
        {"both the due date", "Vencimento = '2026-05-01'", "Vencimento", "10042026",
         "O campo \"Vencimento\" (agora está gravado: 01/05/2026)",
         {{"Vencimento", "2026-04-10", "2026-05-01"}}},
    };
    contas("pagar", StatusAPagar, int(casos.size()));
    auto* w = abre<Frm_Contas_Pagar>("Frm_Contas_Pagar");
    roda(w, QStringLiteral("pagar"), casos, [w] { test::clica(botao(w->tlb, "Alterar")); });
}

// Paid on the other workstation while its amount was being altered here:
// a paid payable keeps the amount its balance move was made of.
TEST_F(ContasDuasEstacoesTest, PayablePaidElsewhereWhileItsAmountIsAltered) {
    contas("pagar", StatusAPagar, 1);
    auto* w = abre<Frm_Contas_Pagar>("Frm_Contas_Pagar");
    clica_linha(w, QStringLiteral("id_pagar"), 10);
    test::clica(botao(w->tlb, "Alterar"));
    test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
    outra.executa(QStringLiteral("UPDATE pagar SET Cod_Status = 4, pagamento = '2026-03-19' WHERE id_pagar = 10; "
                               "UPDATE caixa SET saldo = saldo - 100 WHERE Cod_Caixa = 1"));
    test::digita(test::caixa_da_legenda(w->FrameInclusao, "Valor"), QStringLiteral("150"));
    test::dialogs().clear();
    test::clica(botao(w->Tlb2, "Confirmar"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("A conta deve está Pendente para ser Alterada."));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("pagar"), 10, "Valor").toDouble(), 100);
    EXPECT_EQ(coluna(QStringLiteral("pagar"), 10, "Cod_Status").toInt(), StatusPago);
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = 1")).toDouble(), 900);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
}

} // namespace
