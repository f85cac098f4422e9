// The sale-invoice window's NF-e command: one file and one counter step per
// run, the messages of each road after the run, and the back button.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include "core/estado.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/f_nota.h"
#include "sales/regras/nfe_venda.h"
#include "settings/config_nfe.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"

using namespace orv;
using sales::f_nota;

namespace {

class FNotaNfe : public test::DataFolderTest {
protected:
    db::Connection& c() { return g().conexao; }
    void exec(const char* sql) { c().execute(QString::fromUtf8(sql)); }

    void SetUp() override {
        DataFolderTest::SetUp();
        desktop::setDesktop(&area);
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
        exec(
            "INSERT INTO VENDA (VENDA, COMPANHIA, PRODUTO, DESCRICAO, QTDE, PRECO, VALOR, ICMS, STATUS, NATUREZA, "
            "CFOP, TIPO_PRO) VALUES ('77', 'CLI', 'A', 'Produto A', 2, 50, 100, 18, 'PENDENTE', 'VENDA', '5102', 'P')");
        pasta = dataPath(QStringLiteral("saida_nfe"));
        QDir().mkpath(pasta);
        settings::grava_pasta_nfe(pasta);
    }
    void TearDown() override {
        DataFolderTest::TearDown();
        desktop::setDesktop(nullptr);
    }
    f_nota* abre() {
        f_nota* f = qobject_cast<f_nota*>(ui::Forms::find(QStringLiteral("f_nota")));
        if (!f) f = f_nota::carrega(QStringLiteral("77"));
        test::dialogs().clear();
        return f;
    }
    qint64 nota() { return c().scalar("SELECT NOTA FROM preferencia").toLongLong(); }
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
    settings::grava_email_copia_nfe(QStringLiteral(" nfe@orvalha.com.br "));
    f_nota* f = abre();
    ASSERT_EQ(f->ntxtnota->text(), "40");
    // The second click arrives while the first one lets the window breathe.
    QMetaObject::invokeMethod(
        f, [f] { f->asImageCommand2_Click(); }, Qt::QueuedConnection);
    f->asImageCommand2_Click();
    EXPECT_EQ(vezes("Nota Gerada com Sucesso."), 1);
    EXPECT_EQ(test::dialogs().messages.size(), 1u);
    EXPECT_EQ(nota(), 41);
    EXPECT_EQ(arquivos(), QStringList{"NFE40.TXT"});
    EXPECT_TRUE(f->asFlatFrame2->isEnabled());
    // The installation's extra recipient follows the customer's address.
    QFile arquivo(QDir(pasta).filePath("NFE40.TXT"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.readAll().endsWith("@|cli@exemplo.com.br;nfe@orvalha.com.br|"
                                           "cli@exemplo.com.br;nfe@orvalha.com.br|||\r\n"));
    EXPECT_TRUE(ui::Forms::find(QStringLiteral("f_nota")));
}

TEST_F(FNotaNfe, CaminhosSemArquivoMostramSuaMensagemDepoisDaTransacao) {
    f_nota* f = abre();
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
        f->ntxtnota->setText("40");
        f->ncmbnatureza->setEditText("VENDA");
        f->ntxtpedido->setText("77");
        settings::grava_pasta_nfe(pasta);
        test::dialogs().clear();
        k.prepara();
        f->asImageCommand2_Click();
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

TEST_F(FNotaNfe, VoltarFechaSemGravar) {
    f_nota* f = abre();
    f->asFlatCommand3->click();
    EXPECT_FALSE(ui::Forms::find(QStringLiteral("f_nota")));
    EXPECT_EQ(nota(), 40);
    EXPECT_TRUE(arquivos().isEmpty());
    EXPECT_TRUE(test::dialogs().messages.empty());
}

}  // namespace
