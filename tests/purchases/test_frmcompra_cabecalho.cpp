// The header of a pending purchase altered on two workstations: this window
// as one (clicks and keys on the shown window), a connection of its own as
// the other. The header rides on every line of the purchase: a field this
// window left keeps what the other stored; a field both changed is refused
// naming it, what was typed stays, and the next "Alterar" stores it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/ui/form.h"
#include "purchases/frmcompra.h"
#include "support/pessoa.h"
#include "support/procura_controle.h"
#include "support/scripted_dialogs.h"
#include "support/testsupport.h"

using namespace orv;
using namespace orv::purchases;

namespace {

class FrmCompraCabecalhoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        g().data_hoje = QDate(2026, 3, 2);
        // Purchase 40 of two lines, typed on another workstation.
        outra_estacao(
            "INSERT INTO companhia (Cod_Comp, Codigo, Razao, Fornecedor, Origem, pessoa, CNPJ) VALUES"
            " (1, 'FORN', 'Fornecedor Ltda', -1, 0, '2', '11.111.111/0001-11');"
            "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, CUSTO, SALDO, PENDENTE_compra, DISPONIVEL) VALUES"
            " ('A', 'Parafuso', 'UN', 2, 0, 15, 15), ('B', 'Porca', 'CX', 4, 0, 5, 5);"
            "INSERT INTO COMPRA (COMPRA, DATA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR,"
            " VALOR_C_IPI, STATUS, totalnota, OBSERVACAO, CONDPAGTO, USUARIO) VALUES"
            " ('40', '2026-02-10', 'FORN', 'A', 'Parafuso', 'UN', 10, 2, 20, 20, 'PENDENTE', 40, 'Obs inicial',"
            " '30 dias', 'SUPERVISOR'),"
            " ('40', '2026-02-10', 'FORN', 'B', 'Porca', 'CX', 5, 4, 20, 20, 'PENDENTE', 40, 'Obs inicial',"
            " '30 dias', 'SUPERVISOR');");
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }

    // Runs statements as another workstation would, on its own connection.
    void outra_estacao(const char* sql) {
        sqlite3* outra = nullptr;
        ASSERT_EQ(sqlite3_open_v2(g().caminho_banco.toUtf8().constData(), &outra, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        db::registerTextFunctions(outra);
        ASSERT_EQ(sqlite3_exec(outra, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close_v2(outra);
    }
    // The other workstation's save of the purchase's remark: on every line,
    // stamped by MARIA.
    void outra_estacao_grava_observacao(const char* observacao) {
        const QByteArray sql = QByteArray("UPDATE COMPRA SET OBSERVACAO = '") + observacao +
                               "', USUARIO = 'MARIA', DATA_USU = '2026-03-05', HORA_USU = '10:15:00' "
                               "WHERE COMPRA = '40'";
        outra_estacao(sql.constData());
    }
    QWidget* caixa(frmcompra* w, const char* legenda) { return test::caixa_da_legenda(w->FrameInclusao, legenda); }

    // The window on its list, "Alterar Item" of the drop-down on the first
    // line (A).
    frmcompra* altera_primeira_linha() {
        frmcompra* w = ui::Forms::get<frmcompra>(QStringLiteral("frmcompra"));
        QAbstractItemView* grade = w->TDBGrid1;
        test::janela_ativa(grade);
        test::clica_linha(grade, grade->model()->index(0, 0));
        EXPECT_EQ(w->icmbproduto->text(), QStringLiteral("A"));
        test::escolhe_no_menu(test::le_texto<QToolButton>(w->tlb, "Alterar"), QStringLiteral("Alterar Item"));
        EXPECT_TRUE(w->FrameInclusao->isEnabled());
        return w;
    }
    // The panel's "Alterar" (the one shown), the question answered Yes.
    void clica_alterar(frmcompra* w) {
        QPushButton* alterar = nullptr;
        for (QPushButton* b : w->FrameInclusao->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Alterar") && b->isVisible()) alterar = b;
        ASSERT_NE(alterar, nullptr);
        dlg().answers = {ui::vbYes};
        test::clica(alterar);
    }
    // Every line's value of `coluna`, in line order.
    QStringList colunas(const char* coluna) {
        QStringList r;
        db::Recordset rs = g().conexao.open(
            QStringLiteral("SELECT %1 FROM COMPRA WHERE COMPRA = '40' ORDER BY ID_COMPRA").arg(QString::fromLatin1(coluna)));
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QString::fromLatin1(coluna));
        return r;
    }
};

// The way it was found: the other workstation saved a new remark while this
// one had the purchase open; this one changes the payment terms and a
// quantity only. The remark stays, the terms reach every line.
TEST_F(FrmCompraCabecalhoTest, CampoNaoAlteradoAquiGuardaOQueOutraEstacaoGravou) {
    frmcompra* w = altera_primeira_linha();
    outra_estacao_grava_observacao("Entregar pela manhã");
    test::digita(caixa(w, "Qtde"), QStringLiteral("12,00"));
    test::digita(caixa(w, "Cond. Pgto."), QStringLiteral("60 dias"));
    clica_alterar(w);
    EXPECT_TRUE(dlg().saw(QStringLiteral("Registro Alterado.")));
    EXPECT_EQ(colunas("OBSERVACAO"), QStringList(2, QStringLiteral("Entregar pela manhã")));
    EXPECT_EQ(colunas("CONDPAGTO"), QStringList(2, QStringLiteral("60 dias")));
    EXPECT_EQ(colunas("PRODUTO || ':' || QTDE"), (QStringList{QStringLiteral("B:5.0"), QStringLiteral("A:12.0")}));
    EXPECT_EQ(colunas("totalnota"), QStringList(2, QStringLiteral("44")));
}

// Both changed the remark: the save is refused naming "Observação", the
// value stored and who stored it; nothing is written and the panel keeps
// what was typed. The next "Alterar" stores it on every line.
TEST_F(FrmCompraCabecalhoTest, CampoAlteradoNasDuasEstacoesERecusadoEDepoisGravado) {
    const QStringList ids = colunas("ID_COMPRA");
    frmcompra* w = altera_primeira_linha();
    outra_estacao_grava_observacao("Portão azul");
    test::digita(caixa(w, "Observação"), QStringLiteral("Ligar antes"));
    test::digita(caixa(w, "Qtde"), QStringLiteral("12,00"));
    clica_alterar(w);
    const QString aviso = dlg().lastMessage();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("O campo \"Observação\" (agora está gravado: Portão azul) foi alterado "
                                                "em outra estação desde que este pedido foi aberto")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("por MARIA em 05/03/2026"))) << aviso.toStdString();
    EXPECT_FALSE(dlg().saw(QStringLiteral("Registro Alterado.")));
    EXPECT_EQ(colunas("ID_COMPRA"), ids) << "no line replaced";
    EXPECT_EQ(colunas("OBSERVACAO"), QStringList(2, QStringLiteral("Portão azul")));
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT PENDENTE_compra FROM PRODUTOS WHERE CODIGO = 'A'"))
                         .toDouble(),
                     15)
        << "no counter moved";
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(w->itxtobservacao->text(), QStringLiteral("Ligar antes"));

    clica_alterar(w);
    EXPECT_TRUE(dlg().saw(QStringLiteral("Registro Alterado.")));
    EXPECT_EQ(colunas("OBSERVACAO"), QStringList(2, QStringLiteral("Ligar antes")));
    EXPECT_EQ(colunas("PRODUTO || ':' || QTDE"), (QStringList{QStringLiteral("B:5.0"), QStringLiteral("A:12.0")}));
    EXPECT_DOUBLE_EQ(g().conexao.scalar(QStringLiteral("SELECT PENDENTE_compra FROM PRODUTOS WHERE CODIGO = 'A'"))
                         .toDouble(),
                     17);
}

} // namespace
