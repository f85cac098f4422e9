// The lists of the purchase-order, quotation and stock-movement windows read
// a page at a time: with more lines than two pages, the opening from the
// main menu reads one page and the count caption gives every line of the
// list; Page Down in the grid reads on past the first page and the entry
// panel follows the line reached.
// The statements that read a page and count the list are searches on the
// list's index, without and with the planner's statistics: no scan of the
// table, no sort of its lines. The product register and the receivables
// window read their lists so too.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "core/estado.h"
#include "core/janela_documentos.h"
#include "core/tdbgrid.h"
#include "finance/campos_contas.h"
#include "finance/frm_contas_receber.h"
#include "finance/janela_contas.h"
#include "finance/regras/contas.h"
#include "office/frm_contatos.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "support/escrita_de_teste.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "shell/mdiform1.h"
#include "sonda_loja.h"
#include "support/pessoa.h"
#include "support/testsupport.h"

using namespace orv;

namespace {

constexpr int kLinhas = 250;   // two pages and a half

// The main window of the small shop, with rows laid for a list of pages.
class JanelaDeLista : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        principal = test::principal_da_sonda();
        ASSERT_NE(principal, nullptr);
    }
    // Runs `sql` (an INSERT … SELECT … FROM n) over the series n(i) of 1
    // to `n` as a fixture.
    static void semeia(const QString& sql, int n) {
        const db::EscopoDeTeste escopo("fixture: more rows than a few pages of the list");
        g().conexao.execute(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ") + sql, {n});
    }
    // Every statement text the connection ran while `acao` ran.
    static std::set<std::string> rastreia(const std::function<void()>& acao) {
        std::set<std::string> textos;
        sqlite3_trace_v2(
            g().conexao.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* ctx, void* p, void*) {
                if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p)))
                    static_cast<std::set<std::string>*>(ctx)->insert(sql);
                return 0;
            },
            &textos);
        acao();
        sqlite3_trace_v2(g().conexao.handle(), 0, nullptr, nullptr);
        return textos;
    }
    // The plan of `sql`, a step a line: its parameters the list's `valores`,
    // then a page's LIMIT and OFFSET.
    static QString plano(const std::string& sql, db::Params valores) {
        while (valores.size() < qsizetype(std::count(sql.begin(), sql.end(), '?'))) valores << kLinhas;
        db::Recordset rs =
            g().conexao.open(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromStdString(sql), valores);
        QString r;
        for (; !rs.Eof(); rs.MoveNext()) r += rs.text(QStringLiteral("detail")) + QLatin1Char('\n');
        return r;
    }
    // Page Down in `grade` (from its first line, clicked) until a line past
    // the first `pagina` lines is current; answers that line.
    static int rola_alem(core::TDBGrid* grade, int pagina) {
        test::clica_linha(grade, grade->model()->index(0, 1));
        if (grade->currentIndex().row() != 0) return -1;
        for (int i = 0; i < 200 && grade->currentIndex().row() < pagina + pagina / 3; ++i)
            test::tecla(grade, Qt::Key_PageDown);
        return grade->currentIndex().row();
    }
    // A window opened from the main menu whose grid reads a page at a time.
    struct Abertura {
        ui::Form* janela = nullptr;
        db::RecordsetModel* lista = nullptr;
        std::string pagina;   // the statement that read the page
    };
    // The window `janela` opened from the menu item `item`: its grid's list
    // `dados` holds one page, read by one of the statements the opening ran.
    void abre_uma_pagina(const char* item, const char* janela, const char* dados, Abertura& a) {
        const std::set<std::string> textos = rastreia([&] {
            principal->clica(QString::fromUtf8(item));
            test::assenta();
        });
        a.janela = ui::Forms::find(QString::fromLatin1(janela));
        ASSERT_NE(a.janela, nullptr);
        a.lista = a.janela->findChild<db::RecordsetModel*>(QString::fromLatin1(dados));
        ASSERT_NE(a.lista, nullptr);
        ASSERT_GT(a.lista->pageSize(), 0);
        EXPECT_EQ(a.lista->rowCount(), a.lista->pageSize()) << "the opening reads one page";
        a.pagina = a.lista->recordset().sql().toStdString();
        ASSERT_TRUE(textos.count(a.pagina)) << a.pagina;
    }
    shell::MDIForm1* principal = nullptr;
};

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
    // The index gives the first key of the order and the page sorts the
    // lines of one key by the rest (the movements: one day's lines by
    // product), never the whole table.
    bool ordena_dentro_da_chave = false;
    // The list's count kept by triggers: the statement that reads it (the
    // list is then never counted).
    const char* mantida = nullptr;
};

const Lista kListas[] = {
    {"frmcompra", "mncompra", "COMPRA", "compra_status_numero",
     "INSERT INTO COMPRA (COMPRA, DATA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR, STATUS) "
     "SELECT 5000 + i, '2026-03-02', 'FORN', printf('P%03d', i % 9), 'Produto', 'UN', 1, 10, 10, "
     "CASE WHEN i % 7 = 0 THEN 'RECEBIDO' ELSE 'PENDENTE' END FROM n",
     "SELECT count(*) FROM COMPRA WHERE STATUS = 'PENDENTE'",
     "SELECT COMPRA FROM COMPRA WHERE STATUS = 'PENDENTE' ORDER BY COMPRA, PRODUTO LIMIT 1 OFFSET ?", "COMPRA",
     "itxtpedido", false, "SELECT Linhas FROM compra_pendentes"},
    {"frmORCAM", "mnorcamento", "ORCAMENTO", "orcamento_status_numero",
     "INSERT INTO ORCAMENTO (ORCAMENTO, DATA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, VALOR, STATUS) "
     "SELECT 5000 + i, '2026-03-02', 'CLI', printf('P%03d', i % 9), 'Produto', 'UN', 1, 10, 10, "
     "CASE WHEN i % 7 = 0 THEN 'APROVADO' ELSE 'PENDENTE' END FROM n",
     "SELECT count(*) FROM ORCAMENTO WHERE STATUS = 'PENDENTE'",
     "SELECT ORCAMENTO FROM ORCAMENTO WHERE STATUS = 'PENDENTE' ORDER BY ORCAMENTO, PRODUTO LIMIT 1 OFFSET ?",
     "ORCAMENTO", nullptr, false, "SELECT Linhas FROM orcamento_pendentes"},
    {"FRMMOVIMENTO", "movimento", "MOVIMENTO", "movimento_data",
     "INSERT INTO MOVIMENTO (movimento, status, COMPANHIA, data, origem, PRODUTO, DESCRICAO, UNIDADE, QTDE) "
     "SELECT 5000 + i, 'CONFIRMADO', 'CLI', date('2026-03-02', '-' || (i / 20) || ' days'), 'AJUSTE', "
     "printf('P%03d', i % 17), 'Produto', 'UN', 1 FROM n",
     "SELECT count(*) FROM MOVIMENTO",
     "SELECT movimento FROM MOVIMENTO ORDER BY data DESC, PRODUTO LIMIT 1 OFFSET ?", "movimento", nullptr, true},
};

class ListaDocumentosPaginas : public JanelaDeLista, public ::testing::WithParamInterface<Lista> {
protected:
    void SetUp() override {
        JanelaDeLista::SetUp();
        semeia(QString::fromUtf8(GetParam().semeia), kLinhas);
    }
    int linhas() { return g().conexao.scalar(QString::fromUtf8(GetParam().contagem)).toInt(); }
    core::JanelaDocumentos* abre() {
        principal->clica(QString::fromUtf8(GetParam().item));
        test::assenta();
        auto* w = qobject_cast<core::JanelaDocumentos*>(ui::Forms::find(QString::fromUtf8(GetParam().janela)));
        if (w) test::janela_ativa(w);
        return w;
    }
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
    const int alvo = rola_alem(w->TDBGrid1, pagina);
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
// through the list's index; a count the triggers keep is read, not counted.
TEST_P(ListaDocumentosPaginas, PaginaEContagemProcuramPeloIndice) {
    const Lista& l = GetParam();
    core::JanelaDocumentos* w = nullptr;
    const std::set<std::string> textos = rastreia([&] {
        w = abre();
        if (w) w->Adodc->fetchMore();
    });
    ASSERT_NE(w, nullptr);
    const std::string pagina = w->Adodc->recordset().sql().toStdString();
    const db::Params parametros = w->Adodc->params();
    w->Unload();
    test::assenta();
    ASSERT_TRUE(textos.count(pagina)) << pagina;
    ASSERT_NE(pagina.find("LIMIT"), std::string::npos) << pagina;
    // The list's count: the list's query, counted.
    const auto e_contagem = [&](const std::string& t) {
        return t.rfind("SELECT COUNT(*) FROM (", 0) == 0 &&
               QString::fromStdString(t).contains(QStringLiteral("FROM ") + QLatin1String(l.tabela),
                                                  Qt::CaseInsensitive);
    };
    if (l.mantida) {
        EXPECT_TRUE(textos.count(l.mantida));
        EXPECT_FALSE(std::any_of(textos.begin(), textos.end(), e_contagem));
    } else {
        ASSERT_TRUE(std::any_of(textos.begin(), textos.end(), e_contagem));
    }

    // Planned as the program's connection plans them, then with the
    // planner's statistics of the data (ANALYZE).
    for (const bool estatisticas : {false, true}) {
        if (estatisticas) g().conexao.execute(QStringLiteral("ANALYZE"));
        for (const std::string& sql : textos) {
            const bool contagem = e_contagem(sql);
            if (sql != pagina && !contagem) continue;
            const QString passos = plano(sql, parametros);
            const std::string texto = passos.toStdString() + sql;
            // A page is read from the list's index; a count is answered by
            // an index alone (the smallest that serves), no row of the table.
            EXPECT_TRUE(passos.contains(QLatin1String(contagem ? "COVERING INDEX" : l.indice))) << texto;
            EXPECT_FALSE(passos.contains(QStringLiteral("SCAN ") + QLatin1String(l.tabela) + QLatin1Char('\n')))
                << texto;
            if (l.ordena_dentro_da_chave && !contagem)
                EXPECT_FALSE(passos.contains(QStringLiteral("TEMP B-TREE FOR ORDER BY"))) << texto;
            else
                EXPECT_FALSE(passos.contains(QStringLiteral("TEMP B-TREE"))) << texto;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Janelas, ListaDocumentosPaginas, ::testing::ValuesIn(kListas),
                         [](const ::testing::TestParamInfo<Lista>& i) { return std::string(i.param.tabela); });

// The product register's list, read a page at a time: the opening reads a
// page and counts every product; the quick search typed by keys finds a code
// past the pages held, reading on, and the data frame shows that product.
class ListaProdutosPaginas : public JanelaDeLista {
protected:
    static constexpr int kProdutos = 600;
    void SetUp() override {
        JanelaDeLista::SetUp();
        semeia(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
                              "SELECT printf('Q%04d', i), printf('Peça %04d', i), 'UN', 10 FROM n"),
               kProdutos);
    }
};

TEST_F(ListaProdutosPaginas, AbreUmaPaginaEABuscaLeAteOCodigo) {
    const int produtos = g().conexao.scalar(QStringLiteral("SELECT count(*) FROM PRODUTOS")).toInt();
    Abertura a;
    ASSERT_NO_FATAL_FAILURE(abre_uma_pagina("mnprodutos", "Frm_Cad_Produtos", "Adodc", a));
    ui::Form* w = a.janela;
    db::RecordsetModel* lista = a.lista;
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Lfiltro"))->text(),
              QString::number(produtos) + QStringLiteral("  Registro(s)"));
    const QString texto = plano(a.pagina, lista->params());
    EXPECT_TRUE(texto.contains(QStringLiteral("produtos_codigo"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();

    test::janela_ativa(w);
    auto* busca = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(busca, nullptr);
    test::digita(busca, QStringLiteral("q0250"), test::Depois::Fica);
    EXPECT_EQ(lista->recordset().text(QStringLiteral("CODIGO")), QStringLiteral("Q0250"));
    EXPECT_EQ(lista->rowCount(), lista->pageSize()) << "the code sought, then its page alone read";
    EXPECT_FALSE(lista->atTop());
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("TXTCODIGO"))->text(), QStringLiteral("Q0250"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Lfiltro"))->text(),
              QString::number(produtos) + QStringLiteral("  Registro(s)"));

    // A text whose only match lies above the current row: the list goes to
    // its first row, as when nothing matches.
    test::digita(busca, QStringLiteral("q01"), test::Depois::Fica);
    EXPECT_TRUE(lista->atTop());
    EXPECT_EQ(lista->recordset().AbsolutePosition(), 1);
    EXPECT_EQ(lista->recordset().text(QStringLiteral("CODIGO")),
              g().conexao.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO LIMIT 1")).toString());

    // Page Up past the top of the rows held reads the pages before them.
    test::digita(busca, QStringLiteral("q0450"), test::Depois::Fica);
    ASSERT_EQ(lista->recordset().text(QStringLiteral("CODIGO")), QStringLiteral("Q0450"));
    ASSERT_EQ(lista->rowCount(), lista->pageSize());
    auto* grade = w->findChild<core::TDBGrid*>(QStringLiteral("TDBGrid1"));
    ASSERT_NE(grade, nullptr);
    int codigo = -1;
    for (int i = 0; i < lista->columnCount(); ++i)
        if (lista->headerData(i, Qt::Horizontal).toString().compare(QLatin1String("CODIGO"), Qt::CaseInsensitive) == 0)
            codigo = i;
    ASSERT_GE(codigo, 0);
    const QString primeiro = lista->data(lista->index(0, codigo)).toString();
    for (int i = 0; i < 20 && lista->rowCount() == lista->pageSize(); ++i) test::tecla(grade, Qt::Key_PageUp);
    int antes = -1;
    for (int i = 0; i < lista->rowCount() && antes < 0; ++i)
        if (lista->data(lista->index(i, codigo)).toString() == primeiro) antes = i;
    ASSERT_GT(antes, 0) << "rows read before the first one held";
    EXPECT_EQ(antes % lista->pageSize(), 0);
    EXPECT_EQ(lista->data(lista->index(antes - 1, codigo)).toString(),
              g().conexao.scalar(QStringLiteral("SELECT MAX(CODIGO) FROM PRODUTOS WHERE CODIGO < ?"), {primeiro})
                  .toString())
        << "the pages before end with the product just above";

    // Ctrl+End reads the last page from the end; Ctrl+Home the first again.
    test::tecla(grade, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(lista->recordset().text(QStringLiteral("CODIGO")),
              g().conexao.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO DESC LIMIT 1")).toString());
    EXPECT_EQ(lista->rowCount(), lista->pageSize()) << "the last page alone";
    test::tecla(grade, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(lista->recordset().AbsolutePosition(), 1);
    EXPECT_TRUE(lista->atTop());

    // The scroll bar's thumb dragged to its end: the last page, from the end.
    QScrollBar* barra = grade->verticalScrollBar();
    QStyleOptionSlider opcao;
    opcao.initFrom(barra);
    opcao.orientation = Qt::Vertical;
    opcao.minimum = barra->minimum();
    opcao.maximum = barra->maximum();
    opcao.sliderPosition = opcao.sliderValue = barra->value();
    opcao.pageStep = barra->pageStep();
    opcao.singleStep = barra->singleStep();
    const QRect polegar = barra->style()->subControlRect(QStyle::CC_ScrollBar, &opcao, QStyle::SC_ScrollBarSlider, barra);
    ASSERT_TRUE(polegar.isValid());
    test::aperta_botao(barra, polegar.center());
    test::arrasta_ate(barra, QPoint(polegar.center().x(), barra->height() - 1));
    test::solta_botao(barra, QPoint(polegar.center().x(), barra->height() - 1));
    EXPECT_EQ(lista->recordset().text(QStringLiteral("CODIGO")),
              g().conexao.scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO DESC LIMIT 1")).toString());
    EXPECT_TRUE(lista->holdsAll() == false && !lista->canFetchMore()) << "the last page, not every page to it";
    w->Unload();
    test::assenta();
}

// The company register's list, read a page at a time: the opening reads a
// page in the code's order from its index and counts every company; Page
// Down reads on, and the line reached is the stored company of that place.
class ListaCompanhiasPaginas : public JanelaDeLista {
protected:
    static constexpr int kCompanhias = 300;
    void SetUp() override {
        JanelaDeLista::SetUp();
        semeia(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Cliente) "
                              "SELECT printf('K%04d', i), printf('Cliente %04d', i), -1 FROM n"),
               kCompanhias);
    }
};

TEST_F(ListaCompanhiasPaginas, AbreUmaPaginaContaTodasERolaAlemDela) {
    const int companhias = g().conexao.scalar(QStringLiteral("SELECT count(*) FROM companhia")).toInt();
    Abertura a;
    ASSERT_NO_FATAL_FAILURE(abre_uma_pagina("menCompanhia", "Frm_Cad_Companhias", "AdoDc", a));
    ui::Form* w = a.janela;
    db::RecordsetModel* lista = a.lista;
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("Lfiltro"))->text(),
              QString::number(companhias) + QStringLiteral("  Registro(s) Selecionado(s)"));
    const QString texto = plano(a.pagina, lista->params());
    EXPECT_TRUE(texto.contains(QStringLiteral("companhia_codigo"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();

    auto* grade = w->findChild<core::TDBGrid*>(QStringLiteral("TDBGrid1"));
    ASSERT_NE(grade, nullptr);
    const int alvo = rola_alem(grade, lista->pageSize());
    ASSERT_GE(alvo, lista->pageSize());
    EXPECT_EQ(lista->recordset().text(QStringLiteral("Codigo")),
              g().conexao.scalar(QStringLiteral("SELECT Codigo FROM companhia ORDER BY Codigo LIMIT 1 OFFSET ?"), {alvo})
                  .toString());
    w->Unload();
    test::assenta();
}

// The receivables window's list of open accounts, read a page at a time: the
// opening reads a page, its count and its total (the footers) cover every
// open account, asked of SQL; the grid's double click on a line past the
// first page, reached by keys, unmarks that account (the stored row) and the
// footers move by it alone.
class ListaReceberPaginas : public JanelaDeLista {
protected:
    static constexpr int kContas = 260;
    void SetUp() override {
        JanelaDeLista::SetUp();
        semeia(
            QStringLiteral("INSERT INTO receber (Vencimento, emissao, Valor, NDoc, Cod_Status, Cod_Caixa, Cod_Categ, "
                           "Cod_Comp, Documento, Cod_Origem) "
                           "SELECT date('2026-01-01', '+' || (i / 3) || ' days'), '2026-01-01', 10 + i / 4.0, "
                           "printf('R%04d', i), 1, (SELECT MIN(Cod_Caixa) FROM caixa), "
                           "(SELECT MIN(Cod_Categ) FROM categoria), (SELECT MIN(Cod_Comp) FROM companhia), "
                           "(SELECT MIN(Cod_Documento) FROM documento), (SELECT MIN(Cod_Comp) FROM companhia) FROM n"),
            kContas);
    }
};

TEST_F(ListaReceberPaginas, ContaESomaTudoEDesmarcaUmaLinhaAlemDaPagina) {
    db::Connection& c = g().conexao;
    const QString abertas = QStringLiteral(" FROM receber AS T1 ") + finance::juncoes_contas() +
                            QStringLiteral("WHERE T1.Cod_Status = 1");
    const int contas = c.scalar(QStringLiteral("SELECT count(*)") + abertas).toInt();
    const double total = c.scalar(QStringLiteral("SELECT TOTAL(T1.Valor)") + abertas).toDouble();
    ASSERT_GE(contas, kContas);
    const std::set<std::string> textos = rastreia([&] {
        principal->clica(QStringLiteral("menReceber"));
        test::assenta();
    });
    auto* w = qobject_cast<finance::JanelaContas*>(ui::Forms::find(QStringLiteral("Frm_Contas_Receber")));
    ASSERT_NE(w, nullptr);
    db::RecordsetModel* lista = w->Adodc;
    ASSERT_GT(lista->pageSize(), 0);
    EXPECT_EQ(lista->rowCount(), lista->pageSize()) << "the opening reads one page";
    EXPECT_TRUE(w->Lfiltro->text().startsWith(QString::number(contas) + QStringLiteral("  Registro(s)")))
        << w->Lfiltro->text().toStdString();
    EXPECT_EQ(w->RodapeSelecionado->text(), QString::number(contas));
    EXPECT_EQ(w->RodapeValor->text(), finance::campos_contas::texto_total(total));

    // The page, the count and the total read the accounts from their state
    // and due-date index, the joined registers looked up for each; with the
    // planner's statistics (every account here open) the accounts may be
    // read in their table's order, still once, as the outer loop.
    const std::string pagina = lista->recordset().sql().toStdString();
    ASSERT_TRUE(textos.count(pagina)) << pagina;
    std::set<std::string> leituras{pagina};
    // The count and the total are the kept ones: nothing reads the accounts
    // to count or sum them.
    EXPECT_TRUE(textos.count("SELECT Quantidade, Valor FROM receber_totais WHERE Cod_Status = ?"));
    for (const std::string& t : textos)
        EXPECT_FALSE(t.find("FROM receber") != std::string::npos &&
                     (t.find("COUNT(") != std::string::npos || t.find("TOTAL(") != std::string::npos))
            << t;
    for (const bool estatisticas : {false, true}) {
        if (estatisticas) c.execute(QStringLiteral("ANALYZE"));
        for (const std::string& sql : leituras) {
            const QString texto = plano(sql, lista->params());
            EXPECT_TRUE(texto.startsWith(QStringLiteral("SEARCH T1 USING INDEX receber_status_vencimento")) ||
                        (estatisticas && texto.startsWith(QStringLiteral("SCAN T1\n"))))
                << texto.toStdString() << sql;
            EXPECT_EQ(texto.count(QStringLiteral(" T1 ")) + texto.count(QStringLiteral(" T1\n")), 1)
                << texto.toStdString();
        }
    }

    // Page Down past the first page, then the line there unmarked.
    test::janela_ativa(w);
    const int alvo = rola_alem(w->TDBGrid1, lista->pageSize());
    ASSERT_GE(alvo, lista->pageSize() + lista->pageSize() / 3);
    const qint64 id = lista->recordset().integer(QStringLiteral("id_receber"));
    const double valor = lista->recordset().number(QStringLiteral("Valor"));
    // A double click on the line reached.
    test::clica_duas_vezes_linha(w->TDBGrid1, w->TDBGrid1->currentIndex());
    EXPECT_FALSE(db::sim(c.scalar(QStringLiteral("SELECT Selecionado FROM receber WHERE id_receber = ?"), {id})));
    EXPECT_EQ(lista->recordset().integer(QStringLiteral("id_receber")), id) << "the list stays on the line";
    EXPECT_EQ(w->RodapeSelecionado->text(), QString::number(contas - 1));
    EXPECT_EQ(w->RodapeValor->text(), finance::campos_contas::texto_total(total - valor));
    w->Unload();
    test::assenta();
}

// The footer of a list longer than its page, its count and total kept by
// the accounts' triggers, after a receipt made here and after another
// workstation's changes read with the list again (a cancellation here).
TEST_F(ListaReceberPaginas, RodapeSegueORecebimentoEAOutraEstacao) {
    db::Connection& c = g().conexao;
    g().data_hoje = QDate(2026, 3, 20);
    const auto abertas = [&c] {
        return c.row(QStringLiteral("SELECT COUNT(*), TOTAL(Valor) FROM receber WHERE Cod_Status = 1"));
    };
    const auto confere = [&](finance::JanelaContas* w, const char* passo) {
        SCOPED_TRACE(passo);
        const QVariantList a = abertas();
        EXPECT_EQ(w->RodapeSelecionado->text(), a.value(0).toString());
        EXPECT_EQ(w->RodapeValor->text(), finance::campos_contas::texto_total(a.value(1).toDouble()));
        EXPECT_TRUE(w->Lfiltro->text().startsWith(a.value(0).toString() + QStringLiteral("  ")))
            << w->Lfiltro->text().toStdString();
    };
    principal->clica(QStringLiteral("menReceber"));
    test::assenta();
    auto* w = qobject_cast<finance::Frm_Contas_Receber*>(ui::Forms::find(QStringLiteral("Frm_Contas_Receber")));
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->Adodc->holdsAll()) << "the list is longer than its page";
    test::janela_ativa(w);
    confere(w, "abertura");

    // "Receber" on the first line, for its amount.
    test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(0, 1));
    const qint64 recebida = w->Adodc->recordset().integer(QStringLiteral("id_receber"));
    test::clica(w->botao(w->tlb, finance::Frm_Contas_Receber::BtReceber));
    test::digita(w->MskRecebimento, QStringLiteral("12032026"), test::Depois::Fica);
    test::dialogs().answers = {ui::vbYes};
    test::clica(w->botao(w->Tlb2, 1));
    ASSERT_EQ(c.scalar(QStringLiteral("SELECT Cod_Status FROM receber WHERE id_receber = ?"), {recebida}).toInt(),
              finance::StatusRecebido);
    confere(w, "recebimento");

    // Another workstation adds an account and changes an amount; the
    // cancellation here reads the list, and its kept figures, again.
    {
        const db::EscopoDeTeste escopo("outra estação inclui uma conta e muda um valor");
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        outra.execute(
            QStringLiteral("INSERT INTO receber (Vencimento, Cod_Status, Valor) VALUES ('2027-01-01', 1, 77.7)"));
        outra.execute(QStringLiteral("UPDATE receber SET Valor = Valor + 1000 WHERE id_receber = "
                                     "(SELECT MAX(id_receber) FROM receber WHERE Cod_Status = 1 AND Valor < 100)"));
    }
    test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(0, 1));
    const qint64 cancelada = w->Adodc->recordset().integer(QStringLiteral("id_receber"));
    test::dialogs().answers = {ui::vbYes};
    test::clica(w->botao(w->tlb, finance::JanelaContas::BtCancelar));
    ASSERT_EQ(c.scalar(QStringLiteral("SELECT Cod_Status FROM receber WHERE id_receber = ?"), {cancelada}).toInt(),
              finance::StatusCancelado);
    confere(w, "cancelamento depois da outra estação");
    w->Unload();
    test::assenta();
}

// The composite products' grid of the bill of materials, read a page at a
// time: the opening reads a page of the composites in code order, a search
// on their index (no walk of every product, no sort), with and without the
// planner's statistics; Page Down reads on, and "Alterar" on the line
// reached opens that stored composite.
class ListaCompostosPaginas : public JanelaDeLista {
protected:
    static constexpr int kProdutos = 600;   // every other one a composite
    void SetUp() override {
        JanelaDeLista::SetUp();
        semeia(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, composto) "
                              "SELECT printf('M%04d', i), printf('Conjunto %04d', i), 'UN', 10, "
                              "CASE WHEN i % 2 = 0 THEN -1 ELSE 0 END FROM n"),
               kProdutos);
    }
};

TEST_F(ListaCompostosPaginas, AbreUmaPaginaPeloIndiceERolaAlemDela) {
    Abertura a;
    ASSERT_NO_FATAL_FAILURE(abre_uma_pagina("mnlista", "Frmcomposto", "Adodc1", a));
    ui::Form* w = a.janela;
    db::RecordsetModel* lista = a.lista;
    ASSERT_GT(g().conexao.scalar(QStringLiteral("SELECT count(*) FROM PRODUTOS WHERE composto = -1")).toInt(),
              2 * lista->pageSize());
    for (const bool estatisticas : {false, true}) {
        if (estatisticas) g().conexao.execute(QStringLiteral("ANALYZE"));
        const QString texto = plano(a.pagina, lista->params());
        EXPECT_TRUE(texto.contains(QStringLiteral("SEARCH produtos USING INDEX produtos_composto_codigo")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();
    }

    auto* grade = w->findChild<core::TDBGrid*>(QStringLiteral("TDBGrid1"));
    ASSERT_NE(grade, nullptr);
    const int alvo = rola_alem(grade, lista->pageSize());
    ASSERT_GE(alvo, lista->pageSize());
    const QString codigo =
        g().conexao
            .scalar(QStringLiteral("SELECT CODIGO FROM PRODUTOS WHERE composto = -1 ORDER BY CODIGO LIMIT 1 OFFSET ?"),
                    {alvo})
            .toString();
    EXPECT_EQ(lista->recordset().text(QStringLiteral("CODIGO")), codigo);
    test::clica(w->findChild<QWidget*>(QStringLiteral("cmdAlterarComposto")));
    EXPECT_EQ(test::le(w->findChild<QLabel*>(QStringLiteral("lblCodigo"))), QStringLiteral("Codigo       : ") + codigo);
    w->Unload();
    test::assenta();
}

// The contact book's list, read a page at a time: the opening reads a page
// in the name's order from its index and counts every contact; the search
// typed by keys finds a name past the pages held, reading on; the group box
// of a new contact lists the groups beginning with what is typed (from the
// group's index), and the contact confirmed is stored with the group chosen
// and counted.
class ListaContatosPaginas : public JanelaDeLista {
protected:
    static constexpr int kContatos = 1000;
    void SetUp() override {
        JanelaDeLista::SetUp();
        semeia(QStringLiteral("INSERT INTO CONTATO (NOMECONTATO, GRUPOCONTATO) "
                              "SELECT printf('Contato %04d', i), printf('Grupo %02d', i % 60) FROM n"),
               kContatos);
    }
    static int contatos() { return g().conexao.scalar(QStringLiteral("SELECT count(*) FROM CONTATO")).toInt(); }
};

TEST_F(ListaContatosPaginas, AbreUmaPaginaContaTodosBuscaLendoEOsGruposPorPrefixo) {
    const int total = contatos();
    Abertura a;
    ASSERT_NO_FATAL_FAILURE(abre_uma_pagina("m_contatos", "Frm_Contatos", "Adodc", a));
    auto* w = dynamic_cast<office::Frm_Contatos*>(a.janela);
    ASSERT_NE(w, nullptr);
    db::RecordsetModel* lista = a.lista;
    EXPECT_EQ(test::le(w->Lfiltro), QString::number(total) + QStringLiteral("  Registro(s)"));
    for (const bool estatisticas : {false, true}) {
        if (estatisticas) g().conexao.execute(QStringLiteral("ANALYZE"));
        const QString texto = plano(a.pagina, lista->params());
        EXPECT_TRUE(texto.contains(QStringLiteral("INDEX contato_nome"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("TEMP B-TREE"))) << texto.toStdString();
    }

    // The search reads on to the name typed, not to the list's end.
    test::janela_ativa(w);
    test::digita(w->Text1, QStringLiteral("contato 0250"), test::Depois::Fica);
    EXPECT_EQ(lista->recordset().text(QStringLiteral("NOMECONTATO")), QStringLiteral("Contato 0250"));
    EXPECT_EQ(test::le(w->txtnome2), QStringLiteral("Contato 0250"));
    EXPECT_GT(lista->rowCount(), lista->pageSize());
    EXPECT_LT(lista->rowCount(), total) << "only the pages up to the name are read";

    // A new contact; its group box offers the groups beginning with the text.
    test::clica(w->botao(office::Frm_Contatos::BtIncluir));
    test::digita(w->txtnome2, QStringLiteral("Contato Novo"));
    test::digita(w->cmbgrupo, QStringLiteral("Grupo 5"), test::Depois::Fica);
    QStringList grupos;
    for (int i = 50; i < 60; ++i) grupos << QStringLiteral("Grupo %1").arg(i);
    EXPECT_EQ(test::itens(w->cmbgrupo), grupos);
    test::digita(w->cmbgrupo, QStringLiteral("Grupo 57"));
    test::clica(w->asImageCommand1);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Operação realizado com sucesso."));
    EXPECT_EQ(g().conexao
                  .scalar(QStringLiteral("SELECT GRUPOCONTATO FROM CONTATO WHERE NOMECONTATO = 'Contato Novo'"))
                  .toString(),
              QStringLiteral("Grupo 57"));
    EXPECT_EQ(contatos(), total + 1);
    EXPECT_EQ(test::le(w->Lfiltro), QString::number(total + 1) + QStringLiteral("  Registro(s)"));
    w->Unload();
    test::assenta();
}

} // namespace

namespace {

// Each kind of list read a page at a time, opened from the main menu: while
// its first page is held, another workstation removes two of its rows and
// one further on, and adds a row; the pages read after it are every row the
// list's order puts after the last one held, each once.
struct ListaMudada {
    const char* nome;
    const char* item;      // the menu item that opens the window
    const char* janela;
    const char* dados;     // the grid's data control
    const char* tabela;
    const char* chave;     // the list's key column
    const char* semeia;    // more rows than a few pages (?1 = their number)
};

const ListaMudada kListasMudadas[] = {
    {"Produtos", "mnprodutos", "Frm_Cad_Produtos", "Adodc", "PRODUTOS", "COD_PROD",
     "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1) "
     "SELECT printf('Q%04d', i), printf('Peça %04d', i), 'UN', 10 FROM n"},
    {"Companhias", "menCompanhia", "Frm_Cad_Companhias", "AdoDc", "companhia", "Cod_Comp",
     "INSERT INTO companhia (Codigo, Razao, Cliente) SELECT printf('K%04d', i), printf('Cliente %04d', i), -1 FROM n"},
    {"Receber", "menReceber", "Frm_Contas_Receber", "Adodc", "receber", "id_receber",
     "INSERT INTO receber (Vencimento, emissao, Valor, NDoc, Cod_Status, Cod_Caixa, Cod_Categ, Cod_Comp, Documento, "
     "Cod_Origem) SELECT date('2026-01-01', '+' || (i / 3) || ' days'), '2026-01-01', 10 + i / 4.0, printf('R%04d', i), "
     "1, (SELECT MIN(Cod_Caixa) FROM caixa), (SELECT MIN(Cod_Categ) FROM categoria), (SELECT MIN(Cod_Comp) FROM "
     "companhia), (SELECT MIN(Cod_Documento) FROM documento), (SELECT MIN(Cod_Comp) FROM companhia) FROM n"},
    {"Compra", "mncompra", "frmcompra", "Adodc", "COMPRA", "ID_COMPRA", kListas[0].semeia},
    {"Orcamento", "mnorcamento", "frmORCAM", "Adodc", "ORCAMENTO", "ID_ORCAMENTO", kListas[1].semeia},
    {"Movimento", "movimento", "FRMMOVIMENTO", "Adodc", "MOVIMENTO", "ID_MOV", kListas[2].semeia},
    {"Venda", "mnvenda", "frmvenda", "Adodc", "VENDA", "ID_VENDA",
     "INSERT INTO VENDA (VENDA, DATA, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, QTDE_ENTREGUE, PRECO, VALOR, "
     "STATUS, NOTA) SELECT 1000 + i, '2026-03-02', 'CLI', 'A', 'Produto A', 'UN', 1, 0, 10, 10, "
     "CASE WHEN i % 7 = 0 THEN 'ENTREGUE' ELSE 'PENDENTE' END, 0 FROM n"},
    {"Compostos", "mnlista", "Frmcomposto", "Adodc1", "PRODUTOS", "COD_PROD",
     "INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, composto) SELECT printf('M%04d', i), "
     "printf('Conjunto %04d', i), 'UN', 10, -1 FROM n"},
    {"Contatos", "m_contatos", "Frm_Contatos", "Adodc", "CONTATO", "ID_CONTATO",
     "INSERT INTO CONTATO (NOMECONTATO, GRUPOCONTATO) SELECT printf('Contato %04d', i), 'Grupo' FROM n"},
    // The simple registers, listed in their key's order (families: by name).
    {"Servicos", "mnserviço", "Frm_Cad_servicos", "Adodc", "SERVICOS", "id_SERVICO",
     "INSERT INTO SERVICOS (CD_SERVICO, DESCRICAO) SELECT printf('S%04d', i), printf('Serviço %04d', i) FROM n"},
    {"Vendedores", "mnvendedor", "Frm_Cad_Vendedor", "Adodc", "vendedor", "IDVENDEDOR",
     "INSERT INTO vendedor (VENDEDOR, nome) SELECT printf('V%04d', i), printf('Vendedor %04d', i) FROM n"},
    {"Transportadoras", "mntransp", "Frm_Cad_transp", "Adodc", "transp", "IDTRANSPORTADORA",
     "INSERT INTO transp (CODIGOTRANSPORTADORS) SELECT printf('Transportadora %04d', i) FROM n"},
    {"Naturezas", "mnnatureza", "Frm_Cad_natureza", "Adodc", "NATUREZA", "ID_natureza",
     "INSERT INTO NATUREZA (NATUREZA, cfop) SELECT printf('Natureza %04d', i), printf('5%03d', i) FROM n"},
    {"Familias", "mnfamilias", "Frm_Cad_familia", "Adodc", "familias", "COD_FAMILIA",
     "INSERT INTO familias (familia, subfamilia) SELECT printf('Família %02d', i % 40), 'Sub' FROM n"},
};

class ListaMudadaEntrePaginas : public JanelaDeLista, public ::testing::WithParamInterface<ListaMudada> {};

// The key of every row `m` holds, in its order.
QList<qint64> chaves(db::RecordsetModel& m, const QString& chave) {
    QList<qint64> r;
    db::Recordset& rs = m.recordset();
    for (int i = 1; i <= rs.RecordCount(); ++i) {
        rs.setAbsolutePosition(i);
        r << rs.integer(chave);
    }
    return r;
}

TEST_P(ListaMudadaEntrePaginas, CadaLinhaUmaVez) {
    const ListaMudada& l = GetParam();
    semeia(QString::fromUtf8(l.semeia), 350);
    Abertura a;
    ASSERT_NO_FATAL_FAILURE(abre_uma_pagina(l.item, l.janela, l.dados, a));
    db::RecordsetModel* lista = a.lista;
    const QString chave = QString::fromUtf8(l.chave);
    const int pagina = lista->pageSize();
    const QList<qint64> primeira = chaves(*lista, chave);
    ASSERT_EQ(primeira.size(), pagina);
    // The whole list as it stands, read at once in the same order.
    const auto toda = [&] {
        db::RecordsetModel m;
        m.setConnection(g().conexao);
        m.setPageSize(100000);
        m.setRecordSource(lista->recordSource(), lista->params());
        return chaves(m, chave);
    };
    const QList<qint64> antes = toda();
    ASSERT_GT(antes.size(), 2 * pagina);
    {
        db::Connection outra = db::Connection::openFile(g().caminho_banco);
        const db::EscopoDeTeste escopo("another workstation removes and adds rows between two pages");
        const QString tabela = QString::fromUtf8(l.tabela);
        for (qint64 k : {antes[3], antes[5], antes[pagina + 10]})
            outra.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela, chave), {k});
        semeia(QString::fromUtf8(l.semeia).replace(QStringLiteral("'Q%04d'"), QStringLiteral("'Q%04dX'"))
                   .replace(QStringLiteral("'K%04d'"), QStringLiteral("'K%04dX'"))
                   .replace(QStringLiteral("'M%04d'"), QStringLiteral("'M%04dX'")), 1);
    }
    EXPECT_FALSE(lista->fetchTo(1000000));
    const QList<qint64> lidas = chaves(*lista, chave);
    const QList<qint64> agora = toda();
    EXPECT_EQ(lidas.mid(0, pagina), primeira);
    EXPECT_EQ(std::set<qint64>(lidas.begin(), lidas.end()).size(), size_t(lidas.size())) << "a row shown twice";
    const qsizetype ultima = agora.indexOf(primeira.back());
    ASSERT_GE(ultima, 0);
    EXPECT_EQ(lidas.mid(pagina), agora.mid(ultima + 1)) << "the rows after the last one held, each once";
    EXPECT_FALSE(lidas.contains(antes[pagina + 10]));
    a.janela->Unload();
    test::assenta();
}

INSTANTIATE_TEST_SUITE_P(Listas, ListaMudadaEntrePaginas, ::testing::ValuesIn(kListasMudadas),
                         [](const ::testing::TestParamInfo<ListaMudada>& i) { return std::string(i.param.nome); });

} // namespace
