// The header of a pending sales order altered on two workstations: this
// window as one (clicks and keys on the shown window), a connection of its
// own as the other. The header rides on every line of the order: a field
// this window left keeps what the other stored; a field both changed is
// refused naming it, what was typed stays, and the next "Alterar" stores it.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/frmvenda.h"
#include "sales/regras/pedido_fixture.h"
#include "support/scripted_dialogs.h"
#include "painel_pedido_teste.h"
#include "support/pessoa.h"
#include "support/procura_controle.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;

namespace {

class FrmVendaCabecalhoTest : public test::PedidoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::PedidoTest::SetUp();
        c().execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('VEND', 5), ('ANA', 3)"));
        c().execute(QStringLiteral("UPDATE companhia SET VENDEDOR_comp = 'VEND'"));
        c().execute(QStringLiteral("UPDATE preferencia SET VENDA = 124"));
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    QWidget* caixa(frmvenda* w, const char* legenda) { return test::caixa_da_legenda(w->FrameInclusao, legenda); }

    // Order 125 typed and confirmed as a person does: customer CLI, 3 x A and
    // 1 x B, the remark "Obs inicial".
    frmvenda* pedido_de_duas_linhas() {
        frmvenda* w = ui::Forms::get<frmvenda>(QStringLiteral("frmvenda"));
        w->mnnovo->trigger();
        const test::LinhaPedido l = test::linha_pedido(w);
        test::digita(caixa(w, "Cliente"), QStringLiteral("CLI"));
        test::digita(caixa(w, "Observação"), QStringLiteral("Obs inicial"));
        for (const auto& [produto, qtde] : {std::pair{"A", "3,00"}, std::pair{"B", "1,00"}}) {
            l.digita_produto(QString::fromLatin1(produto));
            l.digita_qtde(QString::fromLatin1(qtde));
            l.clica_em("Adicionar");
        }
        dlg().answers = {ui::vbYes};
        l.confirma();
        EXPECT_EQ(linhas_venda(), 2);
        return w;
    }
    // "Alterar Item" of the drop-down on the list's first line.
    void altera_primeira_linha(frmvenda* w) {
        QAbstractItemView* grade = w->TDBGrid1;
        const QModelIndex i = grade->model()->index(0, 0);
        test::janela_ativa(grade);
        test::clica_linha(grade, i);
        test::escolhe_no_menu(test::le_texto<QToolButton>(w->tlb, "Alterar"), QStringLiteral("Alterar Item"));
        ASSERT_TRUE(w->FrameInclusao->isEnabled());
    }
    // "Alterar" of the line panel, the question answered Yes.
    void clica_alterar(frmvenda* w) {
        dlg().answers = {ui::vbYes};
        test::linha_pedido(w).clica_em("Alterar");
    }
    // Every line's value of `coluna`, in line order.
    QStringList colunas(const char* coluna) {
        QStringList r;
        db::Recordset rs = c().open(
            QStringLiteral("SELECT %1 FROM VENDA WHERE VENDA = '125' ORDER BY ID_VENDA").arg(QString::fromLatin1(coluna)));
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QString::fromLatin1(coluna));
        return r;
    }
    // The other workstation's save of the order's header: on every line,
    // stamped by MARIA.
    void outra_estacao_grava_observacao(const char* observacao) {
        const QByteArray sql = QByteArray("UPDATE VENDA SET OBSERVACAO = '") + observacao +
                               "', Usuario = 'MARIA', Data_Usu = '2026-03-05', Hora_Usu = '10:15:00' "
                               "WHERE VENDA = '125'";
        outra_estacao(sql.constData());
    }
};

// The way it was found: the other workstation saved a new remark while this
// one had the order open; this one changes the seller and a quantity only.
// The remark stays, the seller and the rate reach every line.
TEST_F(FrmVendaCabecalhoTest, CampoNaoAlteradoAquiGuardaOQueOutraEstacaoGravou) {
    frmvenda* w = pedido_de_duas_linhas();
    altera_primeira_linha(w);
    outra_estacao_grava_observacao("Entregar pela manhã");
    test::linha_pedido(w).digita_qtde(QStringLiteral("4,00"));
    test::digita(caixa(w, "Vendedor"), QStringLiteral("ANA"));
    EXPECT_EQ(w->TXTCOMISSAO->text(), QStringLiteral("3,00"));
    clica_alterar(w);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Registro Alterado."));
    EXPECT_EQ(colunas("OBSERVACAO"), QStringList(2, QStringLiteral("Entregar pela manhã")));
    EXPECT_EQ(colunas("VENDEDOR_VENDA"), QStringList(2, QStringLiteral("ANA")));
    EXPECT_EQ(colunas("COMISSAO"), QStringList(2, QStringLiteral("3")));
    EXPECT_EQ(colunas("PRODUTO || ':' || QTDE"), (QStringList{QStringLiteral("B:1.0"), QStringLiteral("A:4.0")}));
}

// Both changed the remark: the save is refused naming "Observação", the
// value stored and who stored it; nothing is written and the panel keeps
// what was typed. The next "Alterar" stores it on every line.
TEST_F(FrmVendaCabecalhoTest, CampoAlteradoNasDuasEstacoesERecusadoEDepoisGravado) {
    frmvenda* w = pedido_de_duas_linhas();
    const QStringList ids = colunas("ID_VENDA");
    altera_primeira_linha(w);
    outra_estacao_grava_observacao("Portão azul");
    test::digita(caixa(w, "Observação"), QStringLiteral("Ligar antes"));
    test::linha_pedido(w).digita_qtde(QStringLiteral("4,00"));
    clica_alterar(w);
    const QString aviso = dlg().lastMessage();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("O campo \"Observação\" (agora está gravado: Portão azul) foi alterado "
                                                "em outra estação desde que este pedido foi aberto")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("por MARIA em 05/03/2026"))) << aviso.toStdString();
    EXPECT_FALSE(dlg().saw(QStringLiteral("Registro Alterado.")));
    EXPECT_EQ(colunas("ID_VENDA"), ids) << "no line replaced";
    EXPECT_EQ(colunas("OBSERVACAO"), QStringList(2, QStringLiteral("Portão azul")));
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 5) << "no counter moved";
    EXPECT_TRUE(w->FrameInclusao->isEnabled());
    EXPECT_EQ(w->itxtobservacao->text(), QStringLiteral("Ligar antes"));
    EXPECT_EQ(QApplication::focusWidget(), w->itxtobservacao);

    clica_alterar(w);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Registro Alterado."));
    EXPECT_EQ(colunas("OBSERVACAO"), QStringList(2, QStringLiteral("Ligar antes")));
    EXPECT_EQ(colunas("PRODUTO || ':' || QTDE"), (QStringList{QStringLiteral("B:1.0"), QStringLiteral("A:4.0")}));
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), 6);
}

} // namespace
