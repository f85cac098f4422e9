// The lists of the purchase-order, quotation and stock-movement windows read
// a page at a time: with more lines than two pages, the opening from the
// main menu reads one page and the count caption gives every line of the
// list; Page Down in the grid reads on past the first page and the entry
// panel follows the line reached.
// The statements that read a page and count the list are searches on the
// list's index, without and with the planner's statistics: no scan of the
// table, no sort of its lines. The product register reads its list so too.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <set>
#include <string>

#include "core/janela_documentos.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/form.h"
#include "shell/mdiform1.h"
#include "sonda_loja.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

constexpr int kLinhas = 250;   // two pages and a half

struct Lista {
    const char* janela;     // the window
    const char* item;       // the menu item that opens it
    const char* tabela;
    const char* indice;     // the index a page and the count are read by
    const char* semeia;     // kLinhas lines more (?1 = kLinhas)
    const char* contagem;   // every line the list shows
    const char* enesima;    // the list's line at offset ?1, its number
    const char* numero;     // the line's number field
    const char* campo;      // the entry panel's box showing it
};

const Lista kListas[] = {
    {"frmcompra", "mncompra", "COMPRA", "compra_status_numero",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
     "INSERT INTO COMPRA (COMPRA, DATA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR, STATUS) "
     "SELECT 5000 + i, '2026-03-02', 'FORN', printf('P%03d', i % 9), 'Produto', 'UN', 1, 10, 10, "
     "CASE WHEN i % 7 = 0 THEN 'RECEBIDO' ELSE 'PENDENTE' END FROM n",
     "SELECT count(*) FROM COMPRA WHERE STATUS = 'PENDENTE'",
     "SELECT COMPRA FROM COMPRA WHERE STATUS = 'PENDENTE' ORDER BY COMPRA, PRODUTO LIMIT 1 OFFSET ?", "COMPRA",
     "itxtpedido"},
    {"frmORCAM", "mnorcamento", "ORCAMENTO", "orcamento_status_numero",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
     "INSERT INTO ORCAMENTO (ORCAMENTO, DATA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR, STATUS) "
     "SELECT 5000 + i, '2026-03-02', 'CLI', printf('P%03d', i % 9), 'Produto', 'UN', 1, 10, 10, "
     "CASE WHEN i % 7 = 0 THEN 'APROVADO' ELSE 'PENDENTE' END FROM n",
     "SELECT count(*) FROM ORCAMENTO WHERE STATUS = 'PENDENTE'",
     "SELECT ORCAMENTO FROM ORCAMENTO WHERE STATUS = 'PENDENTE' ORDER BY ORCAMENTO, PRODUTO LIMIT 1 OFFSET ?",
     "ORCAMENTO", nullptr},
    {"FRMMOVIMENTO", "movimento", "MOVIMENTO", "movimento_data_produto",
     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
     "INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, data, origem, PRODUTO, DESCRICAO, UNIDADE, QTDE) "
     "SELECT 5000 + i, 'CONFIRMADO', 'CLI', date('2026-03-02', '-' || (i / 20) || ' days'), 'AJUSTE', "
     "printf('P%03d', i % 17), 'Produto', 'UN', 1 FROM n",
     "SELECT count(*) FROM MOVIMENTO",
     "SELECT movimento FROM MOVIMENTO ORDER BY data DESC, PRODUTO LIMIT 1 OFFSET ?", "movimento", nullptr},
};

class ListaDocumentosPaginas : public test::DataFolderTest, public ::testing::WithParamInterface<Lista> {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        principal = test::principal_da_sonda();
        ASSERT_NE(principal, nullptr);
        const db::EscopoDeTeste escopo("fixture: more lines than two pages of the list");
        g().conexao.execute(QString::fromUtf8(GetParam().semeia), {kLinhas});
    }
    int linhas() { return g().conexao.scalar(QString::fromUtf8(GetParam().contagem)).toInt(); }
    core::JanelaDocumentos* abre() {
        principal->clica(QString::fromUtf8(GetParam().item));
        test::assenta();
        auto* w = qobject_cast<core::JanelaDocumentos*>(ui::Forms::find(QString::fromUtf8(GetParam().janela)));
        if (w) {
            w->activateWindow();
            if (!QTest::qWaitForWindowActive(w->window())) ADD_FAILURE() << "the window did not become active";
        }
        return w;
    }
    shell::MDIForm1* principal = nullptr;
};

TEST_P(ListaDocumentosPaginas, AbreUmaPaginaContaTudoERolaAlemDela) {
    const Lista& l = GetParam();
    core::JanelaDocumentos* w = abre();
    ASSERT_NE(w, nullptr);
    db::RecordsetModel* lista = w->Adodc;
    const int pagina = lista->pageSize();
    ASSERT_GT(pagina, 0);
    ASSERT_GT(linhas(), 2 * pagina);
    EXPECT_EQ(lista->rowCount(), pagina) << "the opening reads one page";
    EXPECT_TRUE(w->Lfiltro->text().startsWith(QString::number(linhas()) + QStringLiteral("  Registro(s)")))
        << w->Lfiltro->text().toStdString();

    // A click on the first line, then Page Down until a line past the first
    // page is current: the grid reads the next page as it reaches the end.
    core::TDBGrid* grade = w->TDBGrid1;
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 1)).center());
    test::assenta();
    ASSERT_EQ(grade->currentIndex().row(), 0);
    for (int i = 0; i < 200 && grade->currentIndex().row() < pagina + pagina / 3; ++i) {
        QTest::keyClick(grade, Qt::Key_PageDown);
        QApplication::processEvents();
    }
    const int alvo = grade->currentIndex().row();
    ASSERT_GE(alvo, pagina + pagina / 3) << "the keys reached no line past the first page";
    EXPECT_GT(lista->rowCount(), pagina);
    EXPECT_LT(lista->rowCount(), linhas()) << "only the pages reached are read";
    const db::Recordset& rs = lista->recordset();
    EXPECT_EQ(rs.AbsolutePosition(), alvo + 1);
    const QString numero = g().conexao.scalar(QString::fromUtf8(l.enesima), {alvo}).toString();
    EXPECT_EQ(rs.text(QString::fromUtf8(l.numero)), numero);
    if (l.campo) {
        auto* caixa = w->findChild<QWidget*>(QString::fromUtf8(l.campo));
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->property("text").toString(), numero) << "the entry panel follows the line reached";
    }
    w->Unload();
    test::assenta();
}

// The statements of the opening and of the next page that read the table go
// through the list's index.
TEST_P(ListaDocumentosPaginas, PaginaEContagemProcuramPeloIndice) {
    const Lista& l = GetParam();
    struct Rastro {
        std::string tabela;
        std::set<std::string> textos;
    } rastro{l.tabela, {}};
    sqlite3_trace_v2(
        g().conexao.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* p, void*) {
            auto* r = static_cast<Rastro*>(ctx);
            if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p)))
                if (QString::fromUtf8(sql).contains(QStringLiteral("FROM ") + QString::fromStdString(r->tabela),
                                                    Qt::CaseInsensitive))
                    r->textos.insert(sql);
            return 0;
        },
        &rastro);
    core::JanelaDocumentos* w = abre();
    ASSERT_NE(w, nullptr);
    w->Adodc->fetchMore();
    sqlite3_trace_v2(g().conexao.handle(), 0, nullptr, nullptr);
    const std::string pagina = w->Adodc->recordset().sql().toStdString();
    const db::Params parametros = w->Adodc->params();
    w->Unload();
    test::assenta();
    ASSERT_TRUE(rastro.textos.count(pagina)) << pagina;
    ASSERT_NE(pagina.find("LIMIT"), std::string::npos) << pagina;
    int contagens = 0;
    for (const std::string& t : rastro.textos) contagens += t.rfind("SELECT COUNT(*) FROM (", 0) == 0;
    ASSERT_GT(contagens, 0);

    // Planned as the program's connection plans them, then with the
    // planner's statistics of the data (ANALYZE).
    for (const bool estatisticas : {false, true}) {
        if (estatisticas) g().conexao.execute(QStringLiteral("ANALYZE"));
        for (const std::string& sql : rastro.textos) {
            const bool contagem = sql.rfind("SELECT COUNT(*) FROM (", 0) == 0;
            if (sql != pagina && !contagem) continue;
            // The list's values, then a page's LIMIT and OFFSET.
            db::Params p = parametros;
            while (p.size() < qsizetype(std::count(sql.begin(), sql.end(), '?'))) p << kLinhas;
            db::Recordset rs = g().conexao.open(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromStdString(sql), p);
            QString plano;
            for (; !rs.Eof(); rs.MoveNext()) plano += rs.text(QStringLiteral("detail")) + QLatin1Char('\n');
            const std::string texto = plano.toStdString() + sql;
            // A page is read from the list's index; a count is answered by
            // an index alone (the smallest that serves), no row of the table.
            EXPECT_TRUE(plano.contains(QLatin1String(contagem ? "COVERING INDEX" : l.indice))) << texto;
            EXPECT_FALSE(plano.contains(QStringLiteral("SCAN ") + QLatin1String(l.tabela) + QLatin1Char('\n'))) << texto;
            EXPECT_FALSE(plano.contains(QStringLiteral("TEMP B-TREE"))) << texto;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, ListaDocumentosPaginas, ::testing::ValuesIn(kListas),
                         [](const ::testing::TestParamInfo<Lista>& i) { return std::string(i.param.tabela); });

} // namespace

// The product register's list, read a page at a time: the opening reads a
// page and counts every product; the quick search typed by keys finds a code
// past the pages held, reading on, and the data frame shows that product.
class ListaProdutosPaginas : public test::DataFolderTest {
protected:
    static constexpr int kProdutos = 600;
    void SetUp() override {
        DataFolderTest::SetUp();
        principal = test::principal_da_sonda();
        ASSERT_NE(principal, nullptr);
        const db::EscopoDeTeste escopo("fixture: more products than a few pages of the list");
        g().conexao.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                           "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
                                           "SELECT printf('Q%04d', i), printf('Peça %04d', i), 'UN', 10 FROM n"),
                            {kProdutos});
    }
    shell::MDIForm1* principal = nullptr;
};

TEST_F(ListaProdutosPaginas, AbreUmaPaginaEABuscaLeAteOCodigo) {
    const int produtos = g().conexao.scalar(QStringLiteral("SELECT count(*) FROM PRODUTOS")).toInt();
    std::set<std::string> textos;
    sqlite3_trace_v2(
        g().conexao.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* p, void*) {
            if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p)))
                static_cast<std::set<std::string>*>(ctx)->insert(sql);
            return 0;
        },
        &textos);
    principal->clica(QStringLiteral("mnprodutos"));
    test::assenta();
    sqlite3_trace_v2(g().conexao.handle(), 0, nullptr, nullptr);
    ui::Form* w = ui::Forms::find(QStringLiteral("Frm_Cad_Produtos"));
    ASSERT_NE(w, nullptr);
    auto* lista = w->findChild<db::RecordsetModel*>(QStringLiteral("Adodc"));
    ASSERT_NE(lista, nullptr);
    ASSERT_GT(lista->pageSize(), 0);
    EXPECT_EQ(lista->rowCount(), lista->pageSize()) << "the opening reads one page";
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Lfiltro"))->text(),
              QString::number(produtos) + QStringLiteral("  Registro(s)"));
    const std::string pagina = lista->recordset().sql().toStdString();
    ASSERT_TRUE(textos.count(pagina)) << pagina;
    db::Params p;
    while (p.size() < qsizetype(std::count(pagina.begin(), pagina.end(), '?'))) p << 100;
    db::Recordset plano = g().conexao.open(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromStdString(pagina), p);
    QString texto;
    for (; !plano.Eof(); plano.MoveNext()) texto += plano.text(QStringLiteral("detail")) + QLatin1Char('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("produtos_codigo"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
    auto* busca = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(busca, nullptr);
    busca->setFocus();
    QTest::keyClicks(busca, QStringLiteral("q0250"));
    test::assenta();
    EXPECT_EQ(lista->recordset().text(QStringLiteral("CODIGO")), QStringLiteral("Q0250"));
    EXPECT_GT(lista->rowCount(), lista->pageSize());
    EXPECT_LT(lista->rowCount(), produtos) << "only the pages up to the code are read";
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("TXTCODIGO"))->text(), QStringLiteral("Q0250"));
    w->Unload();
    test::assenta();
}
