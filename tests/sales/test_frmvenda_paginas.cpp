// The sales-order list read a page at a time: more pending lines than a
// page, scrolled by keys past the first page and a line there altered; the
// count caption asked of SQL for the list, the search and the filter; the
// sort by the column menu and its search reading on past the page; the
// list's reads planned on VENDA's indexes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <set>
#include <string>
#include "core/clstdbgrid.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/donos.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/db/textfunctions.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "sales/frmvenda.h"
#include "sales/regras/pedido_fixture.h"
#include "support/scripted_dialogs.h"
#include "painel_pedido_teste.h"
#include "support/pessoa.h"

using namespace orv;
using namespace orv::sales;

namespace {

constexpr int kPendentes = 250;   // two pages and a half

class FrmVendaPaginasTest : public test::PedidoTest {
protected:
    void SetUp() override {
        test::PedidoTest::SetUp();
        const db::EscopoDeTeste escopo("fixture: more pending order lines than a page of the list");
        c().execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR, COMISSAO) VALUES ('VEND', 5)"));
        // One line an order, 1000 + i; every seventh delivered.
        c().execute(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO VENDA (VENDA, DATA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, QTDE_ENTREGUE, PRECO, "
            "VALOR, IPI, TOTALNOTA, COMISSAO, STATUS, VENDEDOR_VENDA, NOTA) "
            "SELECT 1000 + i, '2026-03-02', 'CLI', 'A', 'Produto A', 'UN', 1, 0, 10, 10, 10, 11, 5, "
            "CASE WHEN i % 7 = 0 THEN 'ENTREGUE' ELSE 'PENDENTE' END, 'VEND', 0 FROM n"),
            {kPendentes + kPendentes / 6});
        c().execute(QStringLiteral("UPDATE PRODUTOS SET PENDENTE_VENDA = (SELECT count(*) FROM VENDA WHERE "
                                   "STATUS = 'PENDENTE') WHERE CODIGO = 'A'"));
    }
    void TearDown() override {
        core::clsTDBGrid::define_escolha_menu({});
        test::PedidoTest::TearDown();
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    int pendentes() { return c().scalar(QStringLiteral("SELECT count(*) FROM VENDA WHERE STATUS = 'PENDENTE'")).toInt(); }
    frmvenda* abre() {
        frmvenda* w = ui::Forms::get<frmvenda>(QStringLiteral("frmvenda"));
        w->Show();
        w->resize(1000, 700);
        test::janela_ativa(w->TDBGrid1);
        return w;
    }
    static int linha_atual(frmvenda* w) { return w->TDBGrid1->currentIndex().row(); }
};

TEST_F(FrmVendaPaginasTest, RolaAlemDaPrimeiraPaginaEAlteraUmaLinhaDeLa) {
    ASSERT_GT(pendentes(), kPendentes - 1);
    frmvenda* w = abre();
    db::RecordsetModel* lista = w->Adodc;
    const int pagina = lista->pageSize();
    ASSERT_GT(pagina, 0);
    ASSERT_LT(pagina, pendentes());
    EXPECT_EQ(lista->rowCount(), pagina) << "the opening reads one page";

    // A click on the first line, then Page Down until a line past the first
    // page is current: the grid reads the next page as it reaches the end.
    core::TDBGrid* grade = w->TDBGrid1;
    test::clica_linha(grade, grade->model()->index(0, 1));
    ASSERT_EQ(linha_atual(w), 0);
    for (int i = 0; i < 200 && linha_atual(w) < pagina + pagina / 3; ++i) test::tecla(grade, Qt::Key_PageDown);
    const int alvo = linha_atual(w);
    ASSERT_GE(alvo, pagina + pagina / 3) << "the keys reached no line past the first page";
    EXPECT_GT(lista->rowCount(), pagina);
    EXPECT_LT(lista->rowCount(), pendentes()) << "only the pages reached are read";

    // The detail shows that line; "Alterar Item" takes it up.
    const db::Recordset& rs = lista->recordset();
    const QString venda = rs.text(QStringLiteral("VENDA"));
    EXPECT_EQ(rs.AbsolutePosition(), alvo + 1);
    EXPECT_EQ(w->itxtpedido->text(), venda);
    EXPECT_EQ(venda, c().scalar(QStringLiteral("SELECT VENDA FROM VENDA WHERE STATUS = 'PENDENTE' "
                                               "ORDER BY ID_VENDA LIMIT 1 OFFSET ?"),
                                {alvo})
                         .toString());
    auto* alterar = qobject_cast<QToolButton*>(w->tlb->widgetForAction(w->botao(frmvenda::BtAlterar)));
    ASSERT_TRUE(alterar);
    test::escolhe_no_menu(alterar, QStringLiteral("Alterar Item"));
    const test::LinhaPedido l = test::linha_pedido(w);
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    ASSERT_TRUE(l.mostra("Alterar"));
    l.digita_qtde(QStringLiteral("4,00"));
    l.clica_em("Alterar");
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Registro Alterado."));

    // The stored line of that order holds 4; no other line moved.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT group_concat(QTDE || ':' || STATUS) FROM VENDA WHERE VENDA = ?"),
                         {venda})
                  .toString(),
              QStringLiteral("4.0:PENDENTE"));
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT count(*) FROM VENDA WHERE QTDE <> 1")).toInt(), 1);
    EXPECT_DOUBLE_EQ(contador(QStringLiteral("A"), "PENDENTE_VENDA"), pendentes() - 1 + 4);
}

TEST_F(FrmVendaPaginasTest, ContagemDaListaDaBuscaEDoFiltroPeloSql) {
    frmvenda* w = abre();
    db::RecordsetModel* lista = w->Adodc;
    auto conta = [&](const QString& sql) { return c().scalar(sql).toInt(); };
    const int n = pendentes();
    ASSERT_GT(n, lista->pageSize());
    EXPECT_EQ(w->Lfiltro->text(), QString::number(n) + QStringLiteral("  Registro(s)"));
    EXPECT_EQ(w->linhas_lista(), n);
    EXPECT_EQ(lista->rowCount(), lista->pageSize());

    // The search box: every line whose columns hold "cli", delivered ones too.
    test::digita(w->Text1, QStringLiteral("cli"), test::Depois::Fica);
    test::tecla(w, Qt::Key_Return);
    const int todas = conta(QStringLiteral("SELECT count(*) FROM VENDA WHERE COMPANHIA = 'CLI'"));
    ASSERT_GT(todas, n);
    EXPECT_EQ(w->Lfiltro->text(), QString::number(todas) + QStringLiteral("  Registro(s)"));

    // The filter panel, state "ENTREGUE": fewer than a page, all of them read.
    w->tlb_ButtonClick(frmvenda::BtFiltro);
    QApplication::processEvents();
    w->fcmbstatus->setText(QStringLiteral("ENTREGUE"));
    w->Tlb3_ButtonClick(frmvenda::Bt3Confirmar);
    QApplication::processEvents();
    const int entregues = conta(QStringLiteral("SELECT count(*) FROM VENDA WHERE STATUS = 'ENTREGUE'"));
    EXPECT_EQ(w->Lfiltro->text(), QString::number(entregues) + QStringLiteral("  Registro(s) - Filtro Ativo"));
    EXPECT_EQ(lista->rowCount(), entregues);
    EXPECT_FALSE(lista->canFetchMore());

    // Read again (a line delivered meanwhile on another workstation): the
    // count follows the stored lines.
    outra_estacao("UPDATE VENDA SET STATUS = 'ENTREGUE' WHERE VENDA = '1001'");
    lista->Refresh();
    EXPECT_EQ(w->Lfiltro->text(), QString::number(entregues + 1) + QStringLiteral("  Registro(s) - Filtro Ativo"));
}

// The column menu sorts the whole list, not the page held, and its search
// reads on until a line matches.
TEST_F(FrmVendaPaginasTest, OrdemEProcuraDoMenuDaColuna) {
    frmvenda* w = abre();
    core::TDBGrid* grade = w->TDBGrid1;
    db::RecordsetModel* lista = w->Adodc;
    QList<int> escolhas{core::MenuDescendente, core::MenuProcurar};
    core::clsTDBGrid::define_escolha_menu([&](QMenu&, const QPoint&) { return escolhas.isEmpty() ? 0 : escolhas.takeFirst(); });
    const int coluna = lista->recordset().fieldIndex(QStringLiteral("VENDA"));
    ASSERT_GE(coluna, 0);
    // A click on the first line's order number makes it the current column,
    // then the right button opens the column menu there.
    test::clica_linha(grade, grade->model()->index(0, coluna));
    test::clica_linha(grade, grade->model()->index(0, coluna), Qt::RightButton);   // "Descendente"
    EXPECT_TRUE(lista->recordSource().endsWith(QStringLiteral("ORDER BY \"VENDA\" DESC"))) << lista->recordSource().toStdString();
    const QString maior = c().scalar(QStringLiteral("SELECT max(VENDA) FROM VENDA WHERE STATUS = 'PENDENTE'")).toString();
    EXPECT_EQ(lista->recordset().text(QStringLiteral("VENDA")), maior);
    EXPECT_EQ(grade->model()->index(0, coluna).data().toString(), maior);
    EXPECT_EQ(lista->rowCount(), lista->pageSize());
    EXPECT_EQ(w->Lfiltro->text(), QString::number(pendentes()) + QStringLiteral("  Registro(s)"));

    // "Procurar" the smallest number: the last line, pages past the first.
    const QString menor = c().scalar(QStringLiteral("SELECT min(VENDA) FROM VENDA WHERE STATUS = 'PENDENTE'")).toString();
    dlg().inputs = {menor};
    test::clica_linha(grade, grade->model()->index(0, coluna));
    test::clica_linha(grade, grade->model()->index(0, coluna), Qt::RightButton);
    EXPECT_EQ(lista->recordset().text(QStringLiteral("VENDA")), menor);
    EXPECT_EQ(grade->currentIndex().row(), pendentes() - 1);
    EXPECT_EQ(w->itxtpedido->text(), menor);
}

// The statements that open the list and read its next page go through
// VENDA's state index: no scan of VENDA, no sort of its lines; its count is
// the kept one.
TEST_F(FrmVendaPaginasTest, LeiturasDaListaPeloIndice) {
    std::set<std::string> textos;
    sqlite3_trace_v2(
        c().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* p, void*) {
            if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p)))
                if (std::string(sql).find("VENDA") != std::string::npos)
                    static_cast<std::set<std::string>*>(ctx)->insert(sql);
            return 0;
        },
        &textos);
    frmvenda* w = abre();
    w->Adodc->fetchMore();
    sqlite3_trace_v2(c().handle(), 0, nullptr, nullptr);
    const std::string pagina = w->Adodc->recordset().sql().toStdString();
    ASSERT_TRUE(textos.count(pagina)) << pagina;
    // The count is the one the lines' triggers keep: nothing counts the list.
    EXPECT_TRUE(w->Lfiltro->text().startsWith(QString::number(pendentes()) + QLatin1Char(' ')))
        << w->Lfiltro->text().toStdString();
    EXPECT_FALSE(std::any_of(textos.begin(), textos.end(),
                             [](const std::string& t) { return t.find("COUNT(") != std::string::npos; }));

    sqlite3* planejador = nullptr;
    ASSERT_EQ(sqlite3_open_v2(g().caminho_banco.toUtf8().constData(), &planejador, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    db::registerTextFunctions(planejador);
    for (const bool estatisticas : {false, true}) {
        if (estatisticas) {
            ASSERT_EQ(sqlite3_exec(planejador, "ANALYZE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        for (const std::string& sql : textos) {
            if (sql.find("STATUS = 'PENDENTE'") == std::string::npos) continue;
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(planejador, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &st, nullptr), SQLITE_OK)
                << sql;
            std::string plano;
            while (sqlite3_step(st) == SQLITE_ROW) plano += reinterpret_cast<const char*>(sqlite3_column_text(st, 3)) + std::string("\n");
            sqlite3_finalize(st);
            EXPECT_NE(plano.find("venda_status"), std::string::npos) << plano << sql;
            EXPECT_EQ(plano.find("SCAN VENDA"), std::string::npos) << plano << sql;
            EXPECT_EQ(plano.find("TEMP B-TREE"), std::string::npos) << plano << sql;
        }
    }
    sqlite3_close_v2(planejador);
}

} // namespace
