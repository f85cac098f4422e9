// The sale-invoice window's NF-e command: one file and one counter step per
// run, the messages of each road after the run, and the back button.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QtTest/QTest>
#include "core/estado.h"
#include "platform/desktop/desktop.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "notas/regras/numero_nota.h"
#include "sales/f_nota.h"
#include "sales/regras/nfe_venda.h"
#include "settings/config_nfe.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"
#include "support/valida_nfe.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using sales::f_nota;

namespace {

// Fixture whose tests drive the f_nota window through its own widgets and then judge the result
// from outside it. SetUp leaves one pending order, 77, worth 100, and the invoice counter at 40. A
// test opens the window with abre, runs a command, and compares the recorded dialogs, the counter
// in preferencia, the files in pasta and, where installments matter, the VENDA and receber rows.
// The dialog recorder is shared and accumulates, so a test that counts messages depends on it
// having been cleared first.
class FNotaNfe : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    void exec(const char* sql) {
        // The scope object has a name so that it lives until the function returns; an unnamed
        // temporary would be destroyed before execute runs.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         c().execute(QString::fromUtf8(sql)); }

    void SetUp() override {
        DataFolderTest::SetUp();
        // The desktop is registered by pointer to a member of this fixture, so TearDown has to
        // unregister it before the fixture is destroyed.
        desktop::setDesktop(&area);
        // This is an UPDATE, so it relies on preferencia already having its row. NOTA = 40 is the
        // number the window offers and the base of the later checks: 40 when nothing was issued,
        // 41 after one new invoice.
        exec(
            "UPDATE preferencia SET NOTA = 40, RAZAO = 'Orvalha', CNPJ = '11.222.333/0001-81', "
            "INSCRICAO_ESTADUAL = '110', ENDERECO = 'Rua A', NUMERO = '1', BAIRRO = 'Centro', CIDADE = 'Santos', "
            "ESTADO = 'SP', CEP = '11010-000', CODIGO_UF = '35', NUMERO_MUNICIPIO = '3548500'");
        exec(
            "INSERT INTO companhia (Codigo, Razao, Endereco, NUMERO_PRINCIPAL, Bairro, Cidade, IBGE, Estado, pessoa, "
            "Email, CNPJ) VALUES ('CLI', 'Cliente', 'Rua B', '2', 'Centro', 'Rio de Janeiro', '3304557', 'RJ', '2', "
            "'cli@exemplo.com.br', '12.345.678/0001-95')");
        exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, CLASSFISCAL) VALUES ('A', 'Produto A', '7318.15.00')");
        exec("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('VENDA', '5102')");
        // QTDE 2 times PRECO 50 gives the VALOR of 100 that the installments divide. NOTA is left
        // out, and the window then shows the counter's number for this order.
        exec(
            "INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS, NATUREZA, "
            "CFOP, TIPO_PRO) VALUES ('77', 'CLI', 'A', 'Produto A', 2, 50, 100, 18, 'PENDENTE', 'VENDA', '5102', 'P')");
        pasta = dataPath(QStringLiteral("saida_nfe"));
        // The folder has to exist beforehand: the command reports a failure for a missing one and
        // does not create it, as a case below checks.
        QDir().mkpath(pasta);
        settings::grava_pasta_nfe(pasta);
    }
    void TearDown() override {
        DataFolderTest::TearDown();
        desktop::setDesktop(nullptr);
    }
    f_nota* abre() {
        // An open window is reused and a new one is loaded only when none is found. Clearing the
        // dialogs afterwards keeps messages from loading out of the tests' counts, but also drops
        // whatever was recorded earlier, so check that before calling.
        f_nota* f = qobject_cast<f_nota*>(ui::Forms::find(QStringLiteral("f_nota")));
        if (!f) f = f_nota::carrega(QStringLiteral("77"));
        test::dialogs().clear();
        return f;
    }
    qint64 nota() { return c().scalar("SELECT NOTA FROM preferencia").toLongLong(); }
    // Hidden files are listed too, so a leftover under a hidden name would also break the
    // comparisons with an exact list.
    QStringList arquivos() { return QDir(pasta).entryList(QDir::Files | QDir::Hidden); }
    int vezes(const QString& texto) {
        int n = 0;
        for (const auto& m : test::dialogs().messages) n += m.text == texto;
        return n;
    }

    test::RecordingDesktop area;
    QString pasta;
};

TEST_F(FNotaNfe, DoisCliquesRapidosEmitemUmaVez) {
    // The leading blank is deliberate: the file is expected to carry this address without it.
    settings::grava_email_copia_nfe(QStringLiteral(" nfe@orvalha.com.br "));
    f_nota* f = abre();
    ASSERT_EQ(f->ntxtnota->text(), "40");
    // The second click arrives while the first one lets the window breathe.
    QMetaObject::invokeMethod(
        f, [f] { f->asImageCommand2_Click(); }, Qt::QueuedConnection);
    // The queued call above has not run yet at this point; it waits for events to be processed,
    // which happens inside this direct call. Swapping the two would make them plain successive
    // clicks.
    f->asImageCommand2_Click();
    EXPECT_EQ(vezes("Nota Gerada com Sucesso."), 1);
    // Counting the success text alone would miss a different message from the second click, so the
    // total is checked as well.
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(nota(), 41);
    EXPECT_EQ(arquivos(), QStringList{"NFE40.TXT"});
    EXPECT_TRUE(f->asFlatFrame2->isEnabled());
    // The installation's extra recipient follows the customer's address.
    QFile arquivo(QDir(pasta).filePath("NFE40.TXT"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The same joined list is expected in two fields: the customer's address, a semicolon, then
    // the extra one. Matching the end of the file also fixes the closing CRLF.
    EXPECT_TRUE(arquivo.readAll().endsWith("@|cli@exemplo.com.br;nfe@orvalha.com.br|"
                                           "cli@exemplo.com.br;nfe@orvalha.com.br|||\r\n"));
    // Issuing the NF-e leaves the window open, unlike cmdConfirmar, which closes it.
    EXPECT_TRUE(ui::Forms::find(QStringLiteral("f_nota")));
}

TEST_F(FNotaNfe, CaminhosSemArquivoMostramSuaMensagemDepoisDaTransacao) {
    f_nota* f = abre();
    // Each case spoils one thing in an otherwise valid form and names the text and title expected.
    // The lambdas capture by reference and run only inside the loop below, while f is still open.
    struct Caso {
        std::function<void()> prepara;
        QString mensagem, titulo;
    };
    const Caso casos[] = {
        {[&] { f->ntxtnota->setText("A-1"); }, "O campo deve ser Númerico.", g().titulo_sistema},
        {[&] { f->ncmbnatureza->setEditText(""); }, "A Natureza deve ser informada.", "Programa"},
        {[&] { settings::grava_pasta_nfe(dataPath("nao_existe")); }, sales::mensagem_falha_nfe(), g().titulo_sistema},
        {[&] { f->ntxtpedido->setText("999"); }, "Não foi encontrado registros para emissão da NF.",
         g().titulo_sistema},
    };
    for (const Caso& k : casos) {
        // Everything a case may spoil is restored first. Without this the missing folder of the
        // third case would still be configured when the fourth expects the message about order
        // 999.
        f->ntxtnota->setText("40");
        f->ncmbnatureza->setEditText("VENDA");
        f->ntxtpedido->setText("77");
        settings::grava_pasta_nfe(pasta);
        test::dialogs().clear();
        k.prepara();
        f->asImageCommand2_Click();
        // This must be an ASSERT, since back() below needs at least one message. The streamed text
        // tells which case failed.
        ASSERT_EQ(test::dialogs().messages.size(), 1u) << k.mensagem.toStdString();
        EXPECT_EQ(test::dialogs().lastMessage(), k.mensagem);
        EXPECT_EQ(test::dialogs().messages.back().title, k.titulo) << k.mensagem.toStdString();
        EXPECT_EQ(nota(), 40) << k.mensagem.toStdString();
        EXPECT_TRUE(arquivos().isEmpty()) << k.mensagem.toStdString();
        EXPECT_TRUE(f->asFlatFrame2->isEnabled());
        EXPECT_FALSE(c().inTransaction());
    }
    EXPECT_FALSE(QDir(dataPath("nao_existe")).exists());
}

// Order 77 invoiced through the window in two installments (the NF-e,
// then "Confirmar" with its receivables 40- A and 40- B). Reopened, the
// window shows those two; issued again unchanged, nothing is asked and the
// file and the order keep them. Changed to one installment, the NF-e asks
// first: "Não" writes nothing and puts the two back; "Sim" writes the
// file and the order with the one.
TEST_F(FNotaNfe, PedidoFaturadoReabreComSuasPrestacoes) {
    exec("INSERT INTO caixa (Caixa) VALUES ('CX')");
    exec("INSERT INTO categoria (Categoria, SubCategoria) VALUES ('VENDAS', 'NF')");
    exec("INSERT INTO documento (Documento) VALUES ('BOLETO')");
    // The defaults name rows that exist: the three inserted just above and, for ORIGEMR, the
    // customer from SetUp.
    exec("UPDATE preferencia SET CAIXAR = 'CX', CATEGORIAR = 'VENDAS', SUBCATEGORIAR = 'NF', DOCUMENTOR = 'BOLETO', "
         "ORIGEMR = 'CLI'");
    const QDate hoje = QDate::currentDate();
    // Two every 30 days from today.
    const QString a = texto::formata_data(hoje.addDays(30)), b = texto::formata_data(hoje.addDays(60));
    const auto mostra = [](f_nota* f) {
        f->show();
        f->activateWindow();
        return QTest::qWaitForWindowActive(f);
    };
    const auto arquivo = [this] {
        QFile f(QDir(pasta).filePath("NFE40.TXT"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Splitting at the line feed leaves the carriage return on each line, which trimmed removes. A
    // missing file or Z line gives an empty string, so the contains checks fail.
    const auto z = [&arquivo] {
        for (const QByteArray& l : arquivo().split('\n'))
            if (l.startsWith("Z|")) return QString::fromLatin1(l.trimmed());
        return QString();
    };
    // The installments in Z, each dated one under its letter.
    const QString duas = QStringLiteral("[DUPLICATA(S) A = %1  50.00 ] [B = %2  50.00 ]").arg(a, b);

    f_nota* f = abre();
    ASSERT_TRUE(mostra(f));
    ASSERT_EQ(f->ntxtnota->text(), "40");
    test::digita(f->txtprestacao, "2", test::Depois::Fica);
    test::digita(f->txtnperiodo, "30", test::Depois::Fica);
    test::clica(f->asFlatCommand5);
    ASSERT_EQ(f->TXTDATA[1]->Text(), b);
    test::clica(f->asImageCommand2);
    ASSERT_EQ(test::dialogs().lastMessage(), "Nota Gerada com Sucesso.");
    // The answer is set before the click because the question is asked and answered while the
    // click is being handled.
    test::dialogs().answers = {ui::vbYes};
    test::clica(f->cmdConfirmar);
    ASSERT_EQ(c().scalar("SELECT group_concat(NDoc, ' ') FROM receber").toString(), "40- A 40- B");
    // The window is gone after confirming, so f must not be used again until abre assigns it anew.
    ASSERT_FALSE(ui::Forms::find(QStringLiteral("f_nota")));
    ASSERT_TRUE(z().contains(duas)) << z().toStdString();

    // Reopened: its own number and its two installments.
    f = abre();
    ASSERT_TRUE(mostra(f));
    EXPECT_EQ(f->ntxtnota->text(), "40");
    EXPECT_EQ(f->txtprestacao->text(), "2");
    // The third slot is checked for its empty mask and zero value, which shows that exactly two
    // installments were loaded.
    const struct {
        int slot;
        QString data, valor;
    } carregadas[] = {{0, a, "50,00"}, {1, b, "50,00"}, {2, "__/__/____", "0,00"}};
    for (const auto& k : carregadas) {
        EXPECT_EQ(f->TXTDATA[size_t(k.slot)]->Text(), k.data) << k.slot;
        EXPECT_EQ(f->TXTVALOR[size_t(k.slot)]->text(), k.valor) << k.slot;
    }
    test::clica(f->asImageCommand2);
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(test::dialogs().lastMessage(), "Nota Gerada com Sucesso.");
    EXPECT_TRUE(z().contains(duas)) << z().toStdString();

    // Changed to one installment: asked first; "Não" writes nothing.
    const QString pergunta = QStringLiteral(
        "As prestações foram alteradas: a nota 40 foi emitida com 2 prestações (%1 50,00; %2 50,00), como as contas "
        "a receber lançadas. Deseja continuar com as novas prestações? Não volta às prestações da nota.")
                                 .arg(a, b);
    // The whole file is kept so that the refusal can be checked byte for byte, not just by its Z
    // line.
    const QByteArray antes = arquivo();
    test::digita(f->txtprestacao, "1", test::Depois::Fica);
    test::clica(f->asFlatCommand5);
    ASSERT_EQ(f->TXTVALOR[0]->text(), "100,00");
    test::dialogs().clear();
    test::dialogs().answers = {ui::vbNo};
    test::clica(f->asImageCommand2);
    EXPECT_EQ(test::dialogs().lastMessage(), pergunta);
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(arquivo(), antes);
    EXPECT_EQ(f->txtprestacao->text(), "2");
    EXPECT_EQ(f->TXTVALOR[0]->text(), "50,00");
    EXPECT_EQ(f->TXTDATA[1]->Text(), b);
    // Columns A and B hold the first and second installment, so 50 with a DATAB means the order
    // still has both. After "Sim" the same check becomes 100 with no DATAB.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE VENDA = '77' AND VALORA = 50 AND DATAB IS NOT NULL").toInt(), 1);

    // "Sim": the file and the order carry the one installment; the
    // receivables posted stay as they were.
    test::digita(f->txtprestacao, "1", test::Depois::Fica);
    test::clica(f->asFlatCommand5);
    test::dialogs().clear();
    test::dialogs().answers = {ui::vbYes};
    test::clica(f->asImageCommand2);
    EXPECT_TRUE(test::dialogs().saw(pergunta));
    EXPECT_EQ(test::dialogs().lastMessage(), "Nota Gerada com Sucesso.");
    // Split again with the schedule's period (30 days) shown on reopening.
    EXPECT_TRUE(z().contains(QStringLiteral("[DUPLICATA(S) A = %1  100.00 ]").arg(a)))
        << z().toStdString();
    EXPECT_FALSE(z().contains(QStringLiteral("[B =")));
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE VENDA = '77' AND VALORA = 100 AND DATAB IS NULL").toInt(), 1);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM receber").toInt(), 2);
    // The file was written three times, always under number 40, and only the first issue moved the
    // counter.
    EXPECT_EQ(nota(), 41);
    if (!test::caminho_valida_nfe().isEmpty()) {
        const test::ResultadoValidaNfe r = test::valida_nfe({QDir(pasta).filePath("NFE40.TXT")});
        // A validator that did not run could also leave no findings, so its having run is asserted
        // before the empty result counts. With no validator path the block is skipped.
        ASSERT_TRUE(r.rodou) << r.saida.toStdString();
        EXPECT_TRUE(r.achados.value(QDir(pasta).filePath("NFE40.TXT")).isEmpty()) << r.saida.toStdString();
    }
}

// An invoice of 100,01 issued and confirmed in two installments every 30
// days (receivables 50,00 and 50,01). Reopened, the period box shows the
// schedule's 30, so a split into three dates them 30 days apart; the NF-e
// issued again with "Sim" stores the three. The next question then names
// the two receivables actually posted, not the three, and posting again
// says what it adds ("Não" posts nothing).
TEST_F(FNotaNfe, NovaDivisaoReemitidaPerguntaPeloQueFoiLancado) {
    exec("INSERT INTO caixa (Caixa) VALUES ('CX')");
    exec("INSERT INTO categoria (Categoria, SubCategoria) VALUES ('VENDAS', 'NF')");
    exec("INSERT INTO documento (Documento) VALUES ('BOLETO')");
    exec("UPDATE preferencia SET CAIXAR = 'CX', CATEGORIAR = 'VENDAS', SUBCATEGORIAR = 'NF', DOCUMENTOR = 'BOLETO', "
         "ORIGEMR = 'CLI'");
    // 100.01 does not divide evenly, and the later installments take the odd cents: 50.00 + 50.01
    // in two, 33.33 + 33.34 + 33.34 in three.
    exec("UPDATE VENDA SET QTDE = 1, PRECO = 100.01, VALOR = 100.01");
    const QDate hoje = QDate::currentDate();
    const auto dia = [&hoje](int n) { return texto::formata_data(hoje.addDays(n)); };
    const auto mostra = [](f_nota* f) {
        f->show();
        f->activateWindow();
        return QTest::qWaitForWindowActive(f);
    };
    const auto receber = [this] {
        return c().scalar("SELECT group_concat(NDoc || ' ' || Valor, '; ') FROM receber").toString();
    };

    f_nota* f = abre();
    ASSERT_TRUE(mostra(f));
    test::digita(f->txtprestacao, "2", test::Depois::Fica);
    test::digita(f->txtnperiodo, "30", test::Depois::Fica);
    test::clica(f->asFlatCommand5);
    ASSERT_EQ(f->TXTVALOR[0]->text(), "50,00");
    test::clica(f->asImageCommand2);
    ASSERT_EQ(test::dialogs().lastMessage(), "Nota Gerada com Sucesso.");
    test::dialogs().answers = {ui::vbYes};
    test::clica(f->cmdConfirmar);
    ASSERT_EQ(receber(), "40- A 50; 40- B 50.01");

    // Reopened: the schedule's period; a split into three dated by it.
    f = abre();
    ASSERT_TRUE(mostra(f));
    EXPECT_EQ(f->txtprestacao->text(), "2");
    EXPECT_EQ(f->txtnperiodo->text(), "30");
    // The period is not typed again here; the dates 30, 60 and 90 days ahead depend on the 30
    // restored on reopening.
    test::digita(f->txtprestacao, "3", test::Depois::Fica);
    test::clica(f->asFlatCommand5);
    EXPECT_EQ(f->TXTDATA[0]->Text(), dia(30));
    EXPECT_EQ(f->TXTDATA[1]->Text(), dia(60));
    EXPECT_EQ(f->TXTDATA[2]->Text(), dia(90));
    test::dialogs().answers = {ui::vbYes};
    test::clica(f->asImageCommand2);
    ASSERT_EQ(test::dialogs().lastMessage(), "Nota Gerada com Sucesso.");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM VENDA WHERE VENDA = '77' AND DATAC IS NOT NULL").toInt(), 1);
    if (!test::caminho_valida_nfe().isEmpty()) {
        const QString nfe = QDir(pasta).filePath("NFE40.TXT");
        const test::ResultadoValidaNfe r = test::valida_nfe({nfe});
        ASSERT_TRUE(r.rodou) << r.saida.toStdString();
        EXPECT_TRUE(r.achados.value(nfe).isEmpty()) << r.saida.toStdString();
    }

    // Back to two and "Confirmar": the question names the two posted.
    test::digita(f->txtprestacao, "2", test::Depois::Fica);
    test::clica(f->asFlatCommand5);
    test::dialogs().clear();
    // The answers follow the order of the questions: yes to the changed installments, then no to
    // posting again.
    test::dialogs().answers = {ui::vbYes, ui::vbNo};
    test::clica(f->cmdConfirmar);
    ASSERT_GE(test::dialogs().messages.size(), 2u);
    EXPECT_EQ(test::dialogs().messages[0].text,
              QStringLiteral("As prestações foram alteradas: a nota 40 foi emitida com 3 prestações (%1 33,33; %2 33,34; "
                             "%3 33,34); as contas a receber lançadas são 2 contas (%1 50,00; %2 50,01). Deseja "
                             "continuar com as novas prestações? Não volta às prestações da nota.")
                  .arg(dia(30), dia(60), dia(90)));
    // The totals add up as 2 accounts of 100,01 already posted plus 2 more of 100,01, giving 4
    // accounts and 200,02.
    EXPECT_EQ(test::dialogs().messages[1].text,
              QStringLiteral("Há contas a receber geradas para esse pedido, Deseja lançar novamente? Já lançadas: 2 "
                             "contas (%1 50,00; %2 50,01), total 100,01; lançar novamente acrescenta 2 contas, total "
                             "100,01: ficam 4 contas, total 200,02.")
                  .arg(dia(30), dia(60)));
    EXPECT_EQ(receber(), "40- A 50; 40- B 50.01");
}

// An order imported with invoice number 45, above the counter at 40: its
// NF-e issued again keeps the counter, so 40 to 44 are still issued.
TEST_F(FNotaNfe, NotaImportadaAcimaDoContadorNaoMoveOContador) {
    exec("UPDATE VENDA SET NOTA = 45");
    // The number is registered for the same order and customer as the row above, so 45 is already
    // that order's own invoice when the window opens.
    ASSERT_TRUE(notas::registra_nota_importada(c(), 45, QStringLiteral("77"), QStringLiteral("CLI")));
    f_nota* f = abre();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(f->ntxtnota->text(), "45");
    QTest::mouseClick(f->asImageCommand2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(test::dialogs().lastMessage(), "Nota Gerada com Sucesso.");
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath("NFE45.TXT")));
    // A counter moved to 46 would skip the numbers 40 to 44.
    EXPECT_EQ(nota(), 40);
    if (!test::caminho_valida_nfe().isEmpty()) {
        const QString nfe = QDir(pasta).filePath("NFE45.TXT");
        const test::ResultadoValidaNfe r = test::valida_nfe({nfe});
        ASSERT_TRUE(r.rodou) << r.saida.toStdString();
        EXPECT_TRUE(r.achados.value(nfe).isEmpty()) << r.saida.toStdString();
    }
}

TEST_F(FNotaNfe, VoltarFechaSemGravar) {
    f_nota* f = abre();
    f->asFlatCommand3->click();
    EXPECT_FALSE(ui::Forms::find(QStringLiteral("f_nota")));
    EXPECT_EQ(nota(), 40);
    EXPECT_TRUE(arquivos().isEmpty());
    // abre emptied the recorder, so this also shows that going back asks no question.
    EXPECT_TRUE(test::dialogs().messages.empty());
}

}  // namespace
