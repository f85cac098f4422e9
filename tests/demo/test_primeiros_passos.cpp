// A newcomer's first steps on the demo company, through the windows as the
// README tells them: open the cash register, a counter sale from the menu
// item, and a sales order invoiced with its NF-e file, with nothing set up
// by hand; and on every demo order the ICMS of the invoice window, the
// printed invoice and the NF-e file agree.
#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "demo/regras/empresa_demo.h"
#include "finance/frmabertura.h"
#include "platform/db/recordset.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/controles.h"
#include "platform/texto/formato.h"
#include "platform/ui/form.h"
#include "sales/f_nota.h"
#include "sales/frmbalcao.h"
#include "sales/frmvenda.h"
#include "shell/comandos.h"
#include "support/testsupport.h"
#include "support/recording_desktop.h"

using namespace orv;
using sales::f_nota;

namespace {

class PrimeirosPassos : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        desktop::setDesktop(&area);
        demo::instala_demo(c(), m_tmp.path(), g().data_hoje, QTime(9, 0));
    }
    void TearDown() override {
        DataFolderTest::TearDown();
        desktop::setDesktop(nullptr);
    }
    db::Connection& c() { return g().conexao; }
    double numero(const QString& sql) { return c().scalar(sql).toDouble(); }
    test::RecordingDesktop area;
};

TEST_F(PrimeirosPassos, AbreOCaixaEFazUmaVendaBalcao) {
    // Estoque › Balcão › Venda Balcão (F5) before the cash register is open.
    shell::executa_comando(QStringLiteral("mnvendabalcao"));
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O Caixa não está aberto."));

    // Estoque › Balcão › Abrir Caixa: a float, "Confirmar", yes.
    test::dialogs().clear();
    auto* abertura = ui::Forms::get<finance::FRMABERTURA>(QStringLiteral("FRMABERTURA"));
    abertura->txtValor->setText(QStringLiteral("100,00"));
    test::dialogs().answers.push_back(ui::vbYes);
    abertura->asFlatCommand1_Click();
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM fechamentos WHERE ABERTO = -1")), 1);

    test::dialogs().clear();
    shell::executa_comando(QStringLiteral("mnvendabalcao"));
    ASSERT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    auto* w = qobject_cast<sales::frmbalcao*>(ui::Forms::find(QStringLiteral("frmbalcao")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());

    // A product code, the quantity, "Incluir"; "Finalizar Venda", cash, F8.
    w->icmbproduto->setText(QStringLiteral("PAP01"));
    w->icmbproduto_LostFocus();
    w->itxtqtde->setText(QStringLiteral("2,000"));
    w->Tlb2_ButtonClick(sales::frmbalcao::BtProximo);
    w->asImageCommand1_Click();
    ASSERT_FALSE(w->asFlatFrame2->isHidden());
    w->findChild<QAction*>(QStringLiteral("mnconfirmar"))->trigger();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE PRODUTO = 'PAP01' AND status = ?"),
                         {QStringLiteral("RETIRADA BALCÃO")})
                  .toInt(),
              1);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = 'PAP01'")), 198);
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dinheiro FROM fechamentos WHERE ABERTO = -1")), 59.8);
}

TEST_F(PrimeirosPassos, FaturaUmPedidoEGeraANfe) {
    // Estoque › Pedido Venda: the first open order, "Faturar - Nota Fiscal".
    auto* lista = ui::Forms::get<sales::frmvenda>(QStringLiteral("frmvenda"));
    ASSERT_GT(lista->linhas_lista(), 0);
    lista->TDBGrid1->setCurrentIndex(lista->TDBGrid1->model()->index(0, 0));
    QString mensagem;
    test::dialogs().onModal[QStringLiteral("f_nota")] = [&mensagem](QWidget* janela) {
        auto* f = qobject_cast<f_nota*>(janela);
        // "Natureza": the register's sale nature (its CFOP fills in), then "NF-e".
        f->ncmbnatureza->setEditText(QStringLiteral("Venda de mercadoria"));
        emit ui::Eventos::de(f->ncmbnatureza)->LostFocus();
        EXPECT_EQ(f->ncmbcfop->currentText(), QStringLiteral("5102"));
        test::dialogs().clear();
        f->asImageCommand2_Click();
        mensagem = test::dialogs().lastMessage();
        return 0;
    };
    lista->tlb_ButtonClick(sales::frmvenda::BtFaturar);
    EXPECT_EQ(mensagem, QStringLiteral("Nota Gerada com Sucesso."));
    const QStringList arquivos = QDir(dataPath(QStringLiteral("NFe_gerada"))).entryList(QDir::Files);
    EXPECT_EQ(arquivos, QStringList{QStringLiteral("NFE1.TXT")});
}

} // namespace

namespace {

// The demo company is in the Simples Nacional: for each of its orders the
// invoice window's ICMS, the printed invoice's and the NF-e file's agree.
TEST_F(PrimeirosPassos, IcmsIgualNaJanelaNaImpressaoENoArquivo) {
    const QStringList pedidos = [&] {
        QStringList r;
        for (db::Recordset rs = c().open(QStringLiteral("SELECT DISTINCT VENDA FROM VENDA ORDER BY VENDA")); !rs.Eof();
             rs.MoveNext())
            r << rs.value(0).toString();
        return r;
    }();
    ASSERT_GE(pedidos.size(), 3);
    int arquivos = 0;
    for (const QString& pedido : pedidos) {
        f_nota* f = f_nota::carrega(pedido);
        f->ncmbnatureza->setEditText(QStringLiteral("Venda de mercadoria"));
        emit ui::Eventos::de(f->ncmbnatureza)->LostFocus();
        const double janela = texto::parseNumeroBr(f->ntxticms->text());

        // The print: its rows are the printed invoice's data.
        test::dialogs().clear();
        test::dialogs().onModal[QStringLiteral("Imprimir")] = [](QWidget*) { return 0; };
        test::dialogs().answers = {ui::vbNo};
        f->asFlatCommand4_Click();
        const double impressa = numero(QStringLiteral("SELECT MAX(TOTAL_ICMS) FROM supervisor_nota"));

        EXPECT_DOUBLE_EQ(impressa, janela) << pedido.toStdString();

        test::dialogs().clear();
        const QString nota = f->ntxtnota->text();
        f->asImageCommand2_Click();
        const QString mensagem = test::dialogs().lastMessage();
        if (mensagem.contains(QStringLiteral("não pode levar um CNPJ com letras"))) {
            // The customer with a CNPJ of letters and digits: the layout
            // takes digits only, so that order has no file, and says so.
            EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O CNPJ do destinatário ESCRITORIO"))) << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(QStringLiteral("leiaute 2.00"))) << mensagem.toStdString();
            f->asFlatCommand3->click();
            continue;
        }
        ASSERT_EQ(mensagem, QStringLiteral("Nota Gerada com Sucesso.")) << pedido.toStdString() << ": "
                                                                        << mensagem.toStdString();
        ++arquivos;
        QFile arquivo(QDir(dataPath(QStringLiteral("NFe_gerada"))).filePath(QStringLiteral("NFE%1.TXT").arg(nota)));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
        const QByteArray bytes = arquivo.readAll();
        const QList<QByteArray> w02 = bytes.mid(bytes.indexOf("\r\nW02|") + 2).split('\r').value(0).split('|');
        EXPECT_DOUBLE_EQ(w02.value(2).toDouble(), janela) << pedido.toStdString();
        f->asFlatCommand3->click();
    }
    EXPECT_GE(arquivos, 2);
}

} // namespace
