// Two workstations on one receivable or payable: the window here takes the
// row up with "Alterar", "Receber" or "Pagar" and a person changes one
// field; meanwhile another workstation (a connection of its own to the data
// file) stores a change of its own. "Confirmar" keeps the other
// workstation's change of a field not touched here, and refuses a field
// changed on both (a receipt's or payment's cash account and amount are
// always its own), naming it by its caption and who saved it, with what was
// typed still on the form; a second "Confirmar" stores it. The cash
// balances move once, by what was stored.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "finance/frm_contas_pagar.h"
#include "finance/frm_contas_receber.h"
#include "finance/regras/contas.h"
#include "platform/db/connection.h"
#include "support/escrita_de_teste.h"
#include "platform/db/donos.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/basico.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "support/pessoa.h"
#include "support/procura_controle.h"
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
    // The grid's row of account `id`, clicked.
    static void clica_linha(JanelaContas* w, const QString& chave, int id) {
        db::Recordset& rs = w->Adodc->recordset();
        ASSERT_TRUE(rs.Find(chave, id, db::Recordset::Equal, true)) << id;
        test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 1));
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

    // The messages shown but the questions (a receipt's confirmation, the
    // difference entry's offer: answered Yes).
    static std::vector<QString> avisos() {
        std::vector<QString> r;
        for (const auto& m : test::dialogs().messages)
            if (ui::buttonsOf(m.style).size() == 1) r.push_back(m.text);
        return r;
    }
    static double saldo(int caixa) {
        return g().conexao.scalar(QStringLiteral("SELECT saldo FROM caixa WHERE Cod_Caixa = ?"), {caixa}).toDouble();
    }
    // "Receber" on the row in hand, the receipt date typed.
    static void recebe(Frm_Contas_Receber* w) {
        test::clica(botao(w->tlb, "Receber"));
        test::digita(test::caixa_da_legenda(w->FrameInclusao, "Recebimento"), QStringLiteral("20032026"));
    }
    // "Pagar" on the row in hand, "Simples" in the chooser, the payment date typed.
    static void paga(Frm_Contas_Pagar* w) {
        test::clica(botao(w->tlb, "Pagar"));
        ui::processa_eventos();
        test::clica(test::le_texto<QAbstractButton>(w->asFlatFrame1, "Simples"));
        test::clica(test::le_texto<QPushButton>(w->asFlatFrame1, "Confirmar"));
        test::digita(test::caixa_da_legenda(w->FrameInclusao, "Pagamento"), QStringLiteral("20032026"));
    }

    // One open receivable and one open payable (row 10 of each), and
    // another workstation's connection to the data file.
    db::Connection uma_de_cada() {
        contas("receber", StatusAReceber, 1);
        contas("pagar", StatusAPagar, 1);
        return db::Connection::openFile(g().caminho_banco);
    }

    // Both windows in turn, each standing on its row 10 (laid before):
    // `f` is given the window, its table and whether it is the receivables'.
    void cada_janela(const std::function<void(JanelaContas*, const QString&, bool)>& f) {
        auto* r = abre<Frm_Contas_Receber>("Frm_Contas_Receber");
        auto* p = abre<Frm_Contas_Pagar>("Frm_Contas_Pagar");
        const std::pair<JanelaContas*, QString> janelas[] = {{r, QStringLiteral("receber")},
                                                             {p, QStringLiteral("pagar")}};
        for (const auto& [w, tabela] : janelas) {
            SCOPED_TRACE(tabela.toStdString());
            test::janela_ativa(w);
            ui::processa_eventos();
            clica_linha(w, QStringLiteral("id_") + tabela, 10);
            f(w, tabela, w == r);
        }
    }

    // Each case on its own row: "Alterar" (or the receipt, the payment:
    // `alterar`, into mode `modo`) here, the other workstation's save, the
    // field typed, "Confirmar" (twice when refused).
    void roda(JanelaContas* w, const QString& tabela, const std::vector<CasoEstacoes>& casos,
              const std::function<void()>& alterar, const char* modo = "A") {
        test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
        const QString chave = QStringLiteral("id_") + tabela;
        for (size_t i = 0; i < casos.size(); ++i) {
            const CasoEstacoes& k = casos[i];
            SCOPED_TRACE(k.nome);
            const int id = 10 + int(i);
            clica_linha(w, chave, id);
            alterar();
            ASSERT_EQ(w->modo(), QString::fromLatin1(modo));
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
                ASSERT_EQ(avisos().size(), 1u);
                const QString m = avisos().front();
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
            EXPECT_TRUE(avisos().empty()) << test::dialogs().lastMessage().toStdString();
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

// Paid on the other workstation after the list was read, then taken up
// here by the menu's "Alterar" (the list still shows it open): the fields a
// paid payable may change are stored; a changed amount is refused naming
// the field and saying why, what was typed kept; put back, the next
// "Confirmar" stores the rest. The other payable and the balance stay.
TEST_F(ContasDuasEstacoesTest, PayablePaidElsewhereWhileItsAmountIsAltered) {
    contas("pagar", StatusAPagar, 2);
    auto* w = abre<Frm_Contas_Pagar>("Frm_Contas_Pagar");
    test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
    const auto paga_la = [&outra](int id) {
        outra.executa(QStringLiteral("UPDATE pagar SET Cod_Status = 4, pagamento = '2026-03-19' WHERE id_pagar = %1; "
                                     "UPDATE caixa SET saldo = saldo - 100 WHERE Cod_Caixa = 1")
                          .arg(id));
    };
    paga_la(10);
    QWidget* valor = test::caixa_da_legenda(w->FrameInclusao, "Valor");
    QWidget* ndoc = test::caixa_da_legenda(w->FrameInclusao, "N. Doc.");

    // Only the document number: stored, no message.
    clica_linha(w, QStringLiteral("id_pagar"), 10);
    test::tecla(w, Qt::Key_F3);
    ASSERT_EQ(w->modo(), QStringLiteral("A"));
    test::digita(ndoc, QStringLiteral("ND7"));
    test::dialogs().clear();
    test::clica(botao(w->Tlb2, "Confirmar"));
    EXPECT_TRUE(avisos().empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("pagar"), 10, "NDoc").toString(), QStringLiteral("ND7"));
    EXPECT_EQ(coluna(QStringLiteral("pagar"), 10, "Cod_Status").toInt(), StatusPago);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());

    // The amount too: refused saying why, the form still holding both.
    paga_la(11);
    clica_linha(w, QStringLiteral("id_pagar"), 11);
    test::tecla(w, Qt::Key_F3);
    ASSERT_EQ(w->modo(), QStringLiteral("A"));
    test::digita(ndoc, QStringLiteral("ND8"));
    test::digita(valor, QStringLiteral("150"));
    test::dialogs().clear();
    test::clica(botao(w->Tlb2, "Confirmar"));
    ASSERT_EQ(avisos().size(), 1u);
    EXPECT_TRUE(avisos().front().startsWith(QStringLiteral(
        "Esta conta foi paga em outra estação depois que foi aberta para alteração: o campo \"Valor\" de uma "
        "conta paga não pode ser alterado")))
        << avisos().front().toStdString();
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), valor);
    EXPECT_EQ(qobject_cast<QLineEdit*>(ndoc)->text(), QStringLiteral("ND8"));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("pagar"), 11, "Valor").toDouble(), 100);
    EXPECT_EQ(coluna(QStringLiteral("pagar"), 11, "NDoc").toString(), QString());

    test::digita(valor, QStringLiteral("100"));
    test::dialogs().clear();
    test::clica(botao(w->Tlb2, "Confirmar"));
    EXPECT_TRUE(avisos().empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(coluna(QStringLiteral("pagar"), 11, "NDoc").toString(), QStringLiteral("ND8"));
    EXPECT_DOUBLE_EQ(coluna(QStringLiteral("pagar"), 11, "Valor").toDouble(), 100);
    EXPECT_EQ(coluna(QStringLiteral("pagar"), 11, "Cod_Status").toInt(), StatusPago);
    EXPECT_EQ(coluna(QStringLiteral("pagar"), 10, "NDoc").toString(), QStringLiteral("ND7"));
    EXPECT_DOUBLE_EQ(saldo(1), 800);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());
}

TEST_F(ContasDuasEstacoesTest, ReceivableReceivedOnTwoStations) {
    const std::vector<CasoEstacoes> casos = {
        {"there the note, here the receipt date", "obs_conta = 'ligar antes'", "Recebimento", "21032026", nullptr,
         {{"obs_conta", "ligar antes"}, {"Cod_Status", 3.0}, {"Recebimento", "2026-03-21"}, {"Valor", 100.0}}},
        {"there the due date, here the note", "Vencimento = '2026-05-01'", "Observação", "pago no caixa", nullptr,
         {{"Vencimento", "2026-05-01"}, {"obs_conta", "pago no caixa"}, {"Cod_Status", 3.0},
          {"Recebimento", "2026-03-20"}}},
        {"both the note", "obs_conta = 'ligar antes'", "Observação", "pago no caixa",
         "O campo \"Observação\" (agora está gravado: ligar antes)",
         {{"obs_conta", "pago no caixa", "ligar antes"}, {"Cod_Status", 3.0, 1.0}}},
        // The receipt's cash account is its own even when left as shown.
        {"there the cash account, here the note", "Cod_Caixa = 2", "Observação", "pago no caixa",
         "O campo \"Caixa\" (agora está gravado: COFRE)",
         {{"Cod_Caixa", 1.0, 2.0}, {"obs_conta", "pago no caixa"}, {"Cod_Status", 3.0, 1.0}}},
    };
    contas("receber", StatusAReceber, int(casos.size()));
    auto* w = abre<Frm_Contas_Receber>("Frm_Contas_Receber");
    roda(w, QStringLiteral("receber"), casos, [w] { recebe(w); }, "R");
    // Each receipt counted once, into the cash account stored.
    EXPECT_DOUBLE_EQ(saldo(1), 1400);
    EXPECT_DOUBLE_EQ(saldo(2), 500);
}

TEST_F(ContasDuasEstacoesTest, PayablePaidOnTwoStations) {
    const std::vector<CasoEstacoes> casos = {
        {"there the note, here the payment date", "obs_conta = 'ligar antes'", "Pagamento", "21032026", nullptr,
         {{"obs_conta", "ligar antes"}, {"Cod_Status", 4.0}, {"pagamento", "2026-03-21"}, {"Valor", 100.0}}},
        {"there the due date, here the document number", "Vencimento = '2026-05-01'", "N. Doc.", "NF 7", nullptr,
         {{"Vencimento", "2026-05-01"}, {"NDoc", "NF 7"}, {"Cod_Status", 4.0}, {"pagamento", "2026-03-20"}}},
        {"both the document number", "NDoc = 'NF 1'", "N. Doc.", "NF 7",
         "O campo \"N. Doc.\" (agora está gravado: NF 1)", {{"NDoc", "NF 7", "NF 1"}, {"Cod_Status", 4.0, 2.0}}},
        {"there the cash account, here the note", "Cod_Caixa = 2", "Observação", "pago no banco",
         "O campo \"Caixa\" (agora está gravado: COFRE)",
         {{"Cod_Caixa", 1.0, 2.0}, {"obs_conta", "pago no banco"}, {"Cod_Status", 4.0, 2.0}}},
    };
    contas("pagar", StatusAPagar, int(casos.size()));
    auto* w = abre<Frm_Contas_Pagar>("Frm_Contas_Pagar");
    roda(w, QStringLiteral("pagar"), casos, [w] { paga(w); }, "R");
    EXPECT_DOUBLE_EQ(saldo(1), 600);
    EXPECT_DOUBLE_EQ(saldo(2), 500);
}

// The amount changed over there while it was being received or paid here
// as shown: refused, naming it; the second "Confirmar" settles the amount
// the form holds and offers the difference from the amount stored now.
TEST_F(ContasDuasEstacoesTest, AmountChangedElsewhereWhileSettling) {
    contas("receber", StatusAReceber, 1);
    contas("pagar", StatusAPagar, 1);
    test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
    cada_janela([&](JanelaContas* w, const QString& tabela, bool receber) {
        if (receber) recebe(static_cast<Frm_Contas_Receber*>(w)); else paga(static_cast<Frm_Contas_Pagar*>(w));
        outra.executa(QStringLiteral("UPDATE %1 SET Valor = 120, Usuario = 'MARIA', Data_Usu = '2026-03-19', "
                                     "Hora_Usu = '14:03:05' WHERE id_%1 = 10").arg(tabela));
        const double antes = saldo(1);
        test::dialogs().clear();
        test::clica(botao(w->Tlb2, "Confirmar"));
        ASSERT_EQ(avisos().size(), 1u);
        EXPECT_TRUE(avisos().front().startsWith(QStringLiteral("O campo \"Valor\" (agora está gravado: 120)")))
            << avisos().front().toStdString();
        EXPECT_DOUBLE_EQ(coluna(tabela, 10, "Valor").toDouble(), 120);
        EXPECT_DOUBLE_EQ(saldo(1), antes);
        test::dialogs().clear();
        test::clica(botao(w->Tlb2, "Confirmar"));
        EXPECT_TRUE(avisos().empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_TRUE(test::dialogs().saw(
            QStringLiteral("Laçar conta com a diferença entre o Valor Original e o Valor Recebido?")));
        EXPECT_DOUBLE_EQ(coluna(tabela, 10, "Valor").toDouble(), 100);
        EXPECT_EQ(coluna(tabela, 10, "Cod_Status").toInt(), receber ? StatusRecebido : StatusPago);
        EXPECT_DOUBLE_EQ(g().conexao
                             .scalar(QStringLiteral("SELECT Valor FROM %1 WHERE id_%1 > 10 AND Cod_Status = ?")
                                         .arg(tabela),
                                     {receber ? int(StatusAReceber) : int(StatusAPagar)})
                             .toDouble(),
                         20);
        EXPECT_FALSE(g().conexao.inTransaction());
    });
    // Received 100 into BANCO, then paid 100 out of it.
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
}

// After a refusal the list behind the form is read again: "Cancelar" and
// a fresh "Alterar" (or "Receber") take the row up as stored now, so that
// the same field is not refused a second time.
TEST_F(ContasDuasEstacoesTest, AfterARefusalTheRowIsTakenUpAsStored) {
    contas("receber", StatusAReceber, 2);
    auto* w = abre<Frm_Contas_Receber>("Frm_Contas_Receber");
    test::ConexaoCrua outra(g().caminho_banco, false);   // another workstation
    const std::function<void()> entradas[] = {[w] { test::clica(botao(w->tlb, "Alterar")); }, [w] { recebe(w); }};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "Alterar" : "Receber");
        const int id = 10 + i;
        clica_linha(w, QStringLiteral("id_receber"), id);
        entradas[i]();
        outra.executa(QStringLiteral("UPDATE receber SET Valor = 120, Usuario = 'MARIA', Data_Usu = '2026-03-19', "
                                     "Hora_Usu = '14:03:05' WHERE id_receber = %1").arg(id));
        QWidget* valor = test::caixa_da_legenda(w->FrameInclusao, "Valor");
        test::digita(valor, QStringLiteral("150"));
        test::dialogs().clear();
        test::clica(botao(w->Tlb2, "Confirmar"));
        ASSERT_EQ(avisos().size(), 1u);
        test::clica(botao(w->Tlb2, "Cancelar"));
        EXPECT_EQ(w->Adodc->recordset().integer(QStringLiteral("id_receber")), id);
        entradas[i]();
        EXPECT_EQ(qobject_cast<QLineEdit*>(valor)->text(), QStringLiteral("120,00"));
        test::digita(valor, QStringLiteral("150"));
        test::dialogs().clear();
        test::clica(botao(w->Tlb2, "Confirmar"));
        EXPECT_TRUE(avisos().empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_DOUBLE_EQ(coluna(QStringLiteral("receber"), id, "Valor").toDouble(), 150);
        EXPECT_EQ(coluna(QStringLiteral("receber"), id, "Usuario").toString(), QStringLiteral("SUPERVISOR"));
    }
    EXPECT_EQ(coluna(QStringLiteral("receber"), 11, "Cod_Status").toInt(), StatusRecebido);
    EXPECT_DOUBLE_EQ(saldo(1), 1150);
}

// A partial receipt or payment while another workstation saved a due date
// and a remark on the row: the row settled keeps them, and so does the new
// open row for what is still owed, which takes the data of the row as
// stored (a receivable's seller, commission rate and base and original
// amount too) with a commission amount of its own.
TEST_F(ContasDuasEstacoesTest, UnpaidPartTakesWhatAnotherStationSaved) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: UnpaidPartTakesWhatAnotherStationSaved");
    db::Connection outra = uma_de_cada();   // another workstation
    outra.execute(QStringLiteral("UPDATE receber SET VENDEDOR_VENDA = 'ZE', comissao = 10, base_comissao = 50"));
    cada_janela([&](JanelaContas* w, const QString& tabela, bool receber) {
        if (receber) recebe(static_cast<Frm_Contas_Receber*>(w)); else paga(static_cast<Frm_Contas_Pagar*>(w));
        outra.execute(QStringLiteral("UPDATE %1 SET Vencimento = '2026-05-01', obs_conta = 'ligar antes', "
                                     "Usuario = 'MARIA', Data_Usu = '2026-03-19', Hora_Usu = '14:03:05' "
                                     "WHERE id_%1 = 10").arg(tabela));
        test::digita(test::caixa_da_legenda(w->FrameInclusao, "Valor"), QStringLiteral("60"));
        test::dialogs().clear();
        test::clica(botao(w->Tlb2, "Confirmar"));
        EXPECT_TRUE(avisos().empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_TRUE(test::dialogs().saw(
            QStringLiteral("Laçar conta com a diferença entre o Valor Original e o Valor Recebido?")));
        EXPECT_EQ(coluna(tabela, 10, "Cod_Status").toInt(), receber ? StatusRecebido : StatusPago);
        EXPECT_DOUBLE_EQ(coluna(tabela, 10, "Valor").toDouble(), 60);
        EXPECT_EQ(coluna(tabela, 10, "Vencimento").toString(), QStringLiteral("2026-05-01"));
        EXPECT_EQ(coluna(tabela, 10, "obs_conta").toString(), QStringLiteral("ligar antes"));

        const int novo = g().conexao.scalar(QStringLiteral("SELECT max(id_%1) FROM %1").arg(tabela)).toInt();
        ASSERT_GT(novo, 10);
        EXPECT_EQ(coluna(tabela, novo, "Cod_Status").toInt(), receber ? StatusAReceber : StatusAPagar);
        EXPECT_DOUBLE_EQ(coluna(tabela, novo, "Valor").toDouble(), 40);
        EXPECT_EQ(coluna(tabela, novo, "Extenso").toString(), QStringLiteral("Quarenta reais"));
        EXPECT_EQ(coluna(tabela, novo, "Vencimento").toString(), QStringLiteral("2026-05-01"));
        EXPECT_EQ(coluna(tabela, novo, "obs_conta").toString(), QStringLiteral("ligar antes"));
        EXPECT_EQ(coluna(tabela, novo, "Cod_Caixa").toInt(), 1);
        EXPECT_EQ(coluna(tabela, novo, "Usuario").toString(), QStringLiteral("SUPERVISOR"));
        EXPECT_TRUE(coluna(tabela, novo, receber ? "Recebimento" : "pagamento").isNull());
        if (receber) {
            EXPECT_EQ(coluna(tabela, novo, "VENDEDOR_VENDA").toString(), QStringLiteral("ZE"));
            EXPECT_DOUBLE_EQ(coluna(tabela, novo, "VALOR_ORIGINAL").toDouble(), 100);
            EXPECT_DOUBLE_EQ(coluna(tabela, novo, "VALORCOMISSAO").toDouble(), 2);   // 40 x 50 % x 10 %
        }
        EXPECT_FALSE(g().conexao.inTransaction());
    });
    // Received 60 into BANCO, then paid 60 out of it.
    EXPECT_DOUBLE_EQ(saldo(1), 1000);
}

// "Alterar" confirmed with nothing changed: the row takes the audit stamp,
// a receivable without an original amount takes its amount, and what
// another workstation saved meanwhile stays.
TEST_F(ContasDuasEstacoesTest, AlterationConfirmedWithNothingChanged) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: AlterationConfirmedWithNothingChanged");
    db::Connection outra = uma_de_cada();   // another workstation
    outra.execute(QStringLiteral("UPDATE receber SET VALOR_ORIGINAL = NULL"));
    cada_janela([&](JanelaContas* w, const QString& tabela, bool receber) {
        test::clica(botao(w->tlb, "Alterar"));
        outra.execute(QStringLiteral("UPDATE %1 SET obs_conta = 'ligar antes', Usuario = 'MARIA', "
                                     "Data_Usu = '2026-03-19', Hora_Usu = '14:03:05' WHERE id_%1 = 10").arg(tabela));
        test::dialogs().clear();
        test::clica(botao(w->Tlb2, "Confirmar"));
        EXPECT_TRUE(avisos().empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_FALSE(w->FrameInclusao->isEnabled());
        EXPECT_EQ(coluna(tabela, 10, "Usuario").toString(), QStringLiteral("SUPERVISOR"));
        EXPECT_EQ(coluna(tabela, 10, "Data_Usu").toString(), QStringLiteral("2026-03-20"));
        EXPECT_NE(coluna(tabela, 10, "Hora_Usu").toString(), QStringLiteral("14:03:05"));
        EXPECT_EQ(coluna(tabela, 10, "obs_conta").toString(), QStringLiteral("ligar antes"));
        EXPECT_DOUBLE_EQ(coluna(tabela, 10, "Valor").toDouble(), 100);
        if (receber) { EXPECT_DOUBLE_EQ(coluna(tabela, 10, "VALOR_ORIGINAL").toDouble(), 100); }
    });
}

} // namespace

namespace {

// "Alterar" here of a row that another workstation then deletes, receives
// or cancels: "Confirmar" is refused; the edit is left, the list read again
// and the data frame shows the row the list stands on, so that the next
// "Alterar" + "Confirmar" (what a person does next) writes that row, the
// one on the screen, and no other.
TEST_F(ContasDuasEstacoesTest, AfterARowGoneElsewhereTheNextAlterationActsOnTheRowShown) {
    const auto sql = [](const char* texto) {
        return [texto] { test::ConexaoCrua(g().caminho_banco, false).executa(QString::fromUtf8(texto)); };
    };
    struct Caso {
        const char* tabela;
        const char* nome;
        std::function<void()> outra;   // the other workstation's act on row 11
        const char* recusa;            // part of the refusal
    };
    const Caso casos[] = {
        {"receber", "deleted", sql("DELETE FROM receber WHERE id_receber = 11"), "A conta não existe mais."},
        {"receber", "received",
         sql("UPDATE receber SET Cod_Status = 3, Recebimento = '2026-03-19' WHERE id_receber = 11"),
         "A conta deve está Pendente para ser Alterada."},
        {"pagar", "deleted", sql("DELETE FROM pagar WHERE id_pagar = 11"), "A conta não existe mais."},
        {"pagar", "cancelled",
         [] {
             db::Connection outra = db::Connection::openFile(g().caminho_banco);
             cancela_conta(outra, TipoConta::Pagar, 11);
         },
         "Contas Canceladas não podem ser alteradas!"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.tabela) + ": " + k.nome);
        const QString tabela = QString::fromLatin1(k.tabela);
        const bool receber = tabela == QLatin1String("receber");
        test::ConexaoCrua(g().caminho_banco, false).executa(QStringLiteral("DELETE FROM %1").arg(tabela));
        contas(k.tabela, receber ? StatusAReceber : StatusAPagar, 2);
        JanelaContas* w = receber ? static_cast<JanelaContas*>(abre<Frm_Contas_Receber>("Frm_Contas_Receber"))
                                  : abre<Frm_Contas_Pagar>("Frm_Contas_Pagar");
        const QString chave = QStringLiteral("id_") + tabela;
        auto* valor = qobject_cast<QLineEdit*>(test::caixa_da_legenda(w->FrameInclusao, "Valor"));
        clica_linha(w, chave, 11);
        test::clica(botao(w->tlb, "Alterar"));
        k.outra();
        test::digita(valor, QStringLiteral("150"));
        test::dialogs().clear();
        test::clica(botao(w->Tlb2, "Confirmar"));
        EXPECT_TRUE(test::dialogs().lastMessage().contains(QString::fromUtf8(k.recusa)))
            << test::dialogs().lastMessage().toStdString();
        EXPECT_FALSE(w->FrameInclusao->isEnabled());
        ASSERT_EQ(w->Adodc->recordset().integer(chave), 10) << "the row the list stands on";
        EXPECT_EQ(valor->text(), QStringLiteral("100,00")) << "the data frame shows it";

        test::clica(botao(w->tlb, "Alterar"));
        test::digita(valor, QStringLiteral("130"));
        test::dialogs().clear();
        test::clica(botao(w->Tlb2, "Confirmar"));
        EXPECT_TRUE(avisos().empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_DOUBLE_EQ(coluna(tabela, 10, "Valor").toDouble(), 130);
        EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Valor NOT IN (100, 130)").arg(tabela))
                      .toInt(),
                  0);
        w->close();
    }
}

} // namespace
