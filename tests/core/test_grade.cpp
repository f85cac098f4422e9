// The grid class: the ORDER BY rewrite, heading-click sorting on a real
// query, the column menu and the layout files.
#include <gtest/gtest.h>
#include "support/impressao_qt.h"
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include "core/clstdbgrid.h"
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "support/escrita_de_teste.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"

using namespace orv;
using namespace orv::core;

namespace {

// ------------------------------------------------------------ the rewrite

TEST(OrdemGrade, ReescreveOrderBy) {
    // Each row gives a query, the clicked field, the direction and the query expected back. A
    // field is normally quoted as it stands, but some names are special: "Codigo" is qualified
    // with the query's table, "Cliente" becomes "Clientes"."nome" while lower-case "cliente" does
    // not, and "Produto" becomes PRODUTOS.DESCRICAO. A computed alias is replaced by its
    // expression, so "Total" sorts by (v.QTDE * v.PRECO). An ORDER BY the query already ends with
    // is replaced, whatever its letter case or inner blanks.
    struct {
        const char* fonte;
        const char* campo;
        const char* direcao;
        const char* resultado;   // nullptr: no change
    } casos[] = {
        {"Select caixa.* from caixa", "Caixa", "ASC", "Select caixa.* from caixa ORDER BY \"Caixa\" ASC"},
        {"Select caixa.* from caixa", "Codigo", "ASC", "Select caixa.* from caixa ORDER BY \"caixa\".\"Codigo\" ASC"},
        {"Select caixa.* from caixa order by Caixa DESC", "saldo", "DESC",
         "Select caixa.* from caixa ORDER BY \"saldo\" DESC"},
        {"Select caixa.* from caixa ORDER   BY \"Caixa\" ASC", "Caixa", "DESC",
         "Select caixa.* from caixa ORDER BY \"Caixa\" DESC"},
        {"Select T.* from receber T", "Cliente", "ASC", "Select T.* from receber T ORDER BY \"Clientes\".\"nome\" ASC"},
        {"Select T.* from receber T", "cliente", "ASC", "Select T.* from receber T ORDER BY \"cliente\" ASC"},
        {"Select V.* from VENDA V", "Produto", "ASC", "Select V.* from VENDA V ORDER BY PRODUTOS.DESCRICAO ASC"},
        {"Select v.VENDA, (v.QTDE * v.PRECO) as Total from VENDA v", "Total", "DESC",
         "Select v.VENDA, (v.QTDE * v.PRECO) as Total from VENDA v ORDER BY (v.QTDE * v.PRECO) DESC"},
        {"Select v.QTDE as Total from VENDA v", "Total", "ASC", nullptr},   // an alias without its expression
        {"Select * from caixa", "Caixa", "ASC", nullptr},                   // no "."
        {"Select caixa.* from caixa", "Valor Total", "ASC", nullptr},       // no identifier
        {"Select caixa.* from caixa", "x\"; DROP TABLE caixa; --", "ASC", nullptr},
        // Literals, parameters and letter case stay; an ORDER BY in a literal
        // or a sub-query is not the query's own.
        {"Select c.* from companhia c where c.Razao like 'ação%' and c.cidade = ? and c.obs <> 'order by x' "
         "and c.Cod_Comp in (select Cod_Comp from receber order by Vencimento) order by c.Razao",
         "Fantasia", "ASC",
         "Select c.* from companhia c where c.Razao like 'ação%' and c.cidade = ? and c.obs <> 'order by x' "
         "and c.Cod_Comp in (select Cod_Comp from receber order by Vencimento) ORDER BY \"Fantasia\" ASC"},
        {"caixa.* from caixa", "Caixa", "ASC", "SELECT * FROM caixa.* from caixa ORDER BY \"Caixa\" ASC"},
    };
    for (const auto& c : casos) {
        // The query and field are read as UTF-8 because one row has 'ação%' in a literal; read as
        // Latin-1 it would no longer match its expected text.
        const auto r = clsTDBGrid::monta_ordem(QString::fromUtf8(c.fonte), QString::fromUtf8(c.campo),
                                               QString::fromLatin1(c.direcao));
        if (c.resultado) {
            // An ASSERT rather than an EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(r.has_value()) << c.fonte;
            EXPECT_EQ(*r, QString::fromUtf8(c.resultado)) << c.fonte;
        } else {
            EXPECT_FALSE(r.has_value()) << c.fonte;
        }
    }
}

TEST(OrdemGrade, OrdenarVariasVezesDeixaUmSoOrderBy) {
    // Each pass sorts the result of the one before, so every ORDER BY written by monta_ordem must
    // be recognised and replaced by the next call. The result is dereferenced unchecked, so the
    // list may hold only names that monta_ordem accepts.
    QString fonte = QStringLiteral("Select caixa.* from caixa where caixa.Caixa <> 'X' order by caixa.Caixa");
    for (const char* campo : {"Caixa", "Codigo", "saldo", "Caixa"})
        fonte = *clsTDBGrid::monta_ordem(fonte, QString::fromLatin1(campo), QStringLiteral("DESC"));
    EXPECT_EQ(fonte, QStringLiteral("Select caixa.* from caixa where caixa.Caixa <> 'X' ORDER BY \"Caixa\" DESC"));
    // Counting without regard to case also catches the lower-case "order by" of the starting text,
    // should it survive.
    EXPECT_EQ(fonte.count(QStringLiteral("ORDER BY"), Qt::CaseInsensitive), 1);
}

// ------------------------------------------------------- a grid with data

class GradeTest : public test::DataFolderTest {
protected:
    // Builds a window with a bound grid over four rows. The base SetUp goes first, before
    // g().conexao is used.
    void SetUp() override {
        test::DataFolderTest::SetUp();
        {
            // Lives only to the end of the inner block, so it covers the script that creates and
            // fills the table and nothing after it.
            const orv::db::EscopoDeTeste fixture("fixture: uma tabela só do teste");
            g().conexao.executeScript(QStringLiteral(
                "CREATE TABLE gcaixa (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Caixa TEXT COLLATE ORV_NOCASE, saldo REAL);"
                "INSERT INTO gcaixa (Caixa, saldo) VALUES ('Bradesco', 10.5), ('Azul', 3), ('Caixa Geral', 7),"
                " ('brasil', 1);"));
        }
        janela = new QWidget;
        // The window's and the grid's object names together make the layout name,
        // "FrmcompostoTDBGrid2", which a test below expects.
        janela->setObjectName(QStringLiteral("Frmcomposto"));
        grade = new TDBGrid(janela);
        grade->setObjectName(QStringLiteral("TDBGrid2"));
        modelo = new db::RecordsetModel(g().conexao, QStringLiteral("Select gcaixa.* from gcaixa"), {}, janela);
        grade->setDataSource(modelo);
        classe = new clsTDBGrid(janela);
        classe->SetGridName(grade);
        // Loads the layout named after window and grid, so the grid has to be set before it.
        classe->setFormName(janela);
        classe->setDataControl(modelo);
        janela->resize(600, 300);
        janela->show();
        escolhas.clear();
        menus.clear();
        // Stands in for the user at the menu: it notes the entries as one text, with "-" for a
        // separator, and answers with the next queued id. An empty queue answers 0, which counts
        // as dismissing the menu, so a test that queues nothing does not hang.
        clsTDBGrid::define_escolha_menu([this](QMenu& menu, const QPoint&) {
            QStringList itens;
            for (QAction* a : menu.actions()) itens << (a->isSeparator() ? QStringLiteral("-") : a->text());
            menus << itens.join(QLatin1Char('|'));
            if (escolhas.isEmpty()) return 0;
            return escolhas.takeFirst();
        });
    }
    void TearDown() override {
        // The hook is static and captures this fixture, so it is removed before the fixture goes
        // away; left in place, a later menu would call into a destroyed object.
        clsTDBGrid::define_escolha_menu({});
        // The grid, the model and the helper were all created with the window as parent, so only
        // the window is deleted here.
        delete janela;
        test::DataFolderTest::TearDown();
    }
    // Answers the displayed texts of one field from the first row to the last, which lets a test
    // compare the sort order as a list.
    QStringList coluna(const QString& campo) const {
        QStringList r;
        const int c = modelo->recordset().fieldIndex(campo);
        for (int i = 0; i < modelo->rowCount(); ++i) r << modelo->index(i, c).data().toString();
        return r;
    }
    int col(const QString& campo) const { return modelo->recordset().fieldIndex(campo); }

    QWidget* janela = nullptr;
    TDBGrid* grade = nullptr;
    db::RecordsetModel* modelo = nullptr;
    clsTDBGrid* classe = nullptr;
    // Ids the menu hook will answer, first in, first out; queue them before the call that opens
    // the menu.
    QList<int> escolhas;
    // One entry for each menu opened, so its size also tells how many times that happened.
    QStringList menus;
};

TEST_F(GradeTest, CliqueNoCabecalhoOrdenaPelaColuna) {
    // The signal is emitted directly, so no click position has to be worked out.
    emit grade->HeadClick(col(QStringLiteral("Caixa")));
    EXPECT_EQ(modelo->recordSource(), QStringLiteral("Select gcaixa.* from gcaixa ORDER BY \"Caixa\" ASC"));
    // The column's ORV_NOCASE collation puts "brasil" right after "Bradesco"; a binary comparison
    // would put it last, after "Caixa Geral".
    EXPECT_EQ(coluna(QStringLiteral("Caixa")),
              (QStringList{QStringLiteral("Azul"), QStringLiteral("Bradesco"), QStringLiteral("brasil"),
                           QStringLiteral("Caixa Geral")}));

    // The same sort through the menu, which acts on the current column, hence setCol first. The
    // new ORDER BY replaces the one on "Caixa", and the highest saldo, 10.5, brings Bradesco to
    // the top.
    escolhas << MenuDescendente;
    grade->setCol(col(QStringLiteral("saldo")));
    classe->botao_direito(0, QPoint(5, 5));
    EXPECT_EQ(modelo->recordSource(), QStringLiteral("Select gcaixa.* from gcaixa ORDER BY \"saldo\" DESC"));
    EXPECT_EQ(coluna(QStringLiteral("Caixa")).first(), QStringLiteral("Bradesco"));
}

TEST_F(GradeTest, OrdenacaoMantemParametros) {
    // The value 2 is kept apart from the SQL text, so the sorted query still has its "?" and needs
    // the same list again. The filter drops "brasil" with 1 and leaves 3, 7 and 10.5 in that
    // order.
    modelo->setRecordSource(QStringLiteral("Select gcaixa.* from gcaixa where gcaixa.saldo > ?"), {2});
    emit grade->HeadClick(col(QStringLiteral("saldo")));
    EXPECT_EQ(modelo->params(), db::Params{2});
    EXPECT_EQ(coluna(QStringLiteral("Caixa")),
              (QStringList{QStringLiteral("Azul"), QStringLiteral("Caixa Geral"), QStringLiteral("Bradesco")}));
}

TEST_F(GradeTest, NomeDesconhecidoDeixaAGradeComoEstava) {
    struct {
        const char* fonte;
        const char* campo;
    } casos[] = {
        // "Cliente" sorts by Clientes.nome, a table this query does not have.
        {"Select gcaixa.Caixa Cliente, gcaixa.Codigo from gcaixa order by gcaixa.saldo", "Cliente"},
        // "Codigo" is qualified by the first table named, which lacks it.
        {"Select v.Caixa, c.Codigo from (select Caixa from gcaixa) v, gcaixa c order by c.saldo", "Codigo"},
    };
    for (const auto& c : casos) {
        modelo->setRecordSource(QString::fromLatin1(c.fonte));
        const QStringList linhas = coluna(QString::fromLatin1(c.campo));
        // monta_ordem does not know which tables exist: "Cliente" gives an ORDER BY on
        // "Clientes"."nome", and only running the query shows that it fails. The grid must then be
        // back at its old text and rows, with no message box.
        emit grade->HeadClick(col(QString::fromLatin1(c.campo)));
        EXPECT_EQ(modelo->recordSource(), QString::fromLatin1(c.fonte));
        EXPECT_EQ(coluna(QString::fromLatin1(c.campo)), linhas);
        EXPECT_TRUE(test::dialogs().messages.empty());
    }
}

TEST_F(GradeTest, SemControleDeDadosNaoOrdenaNemProcura) {
    classe->SetGridName(nullptr);   // the fixture's object lets go of the grid
    // A local object, so it is gone before TearDown deletes the window and the grid it points to.
    clsTDBGrid outra;
    outra.SetGridName(grade);   // no data control
    outra.setFormName(janela);
    const QString fonte = modelo->recordSource();
    emit grade->HeadClick(col(QStringLiteral("Caixa")));
    EXPECT_EQ(modelo->recordSource(), fonte);
    outra.botao_direito(0, QPoint(5, 5));
    ASSERT_EQ(menus.size(), 1);
    EXPECT_FALSE(menus[0].contains(QStringLiteral("Procurar")));
    EXPECT_FALSE(menus[0].contains(QStringLiteral("Ordem Ascendente")));
    // Without a data control the searching and sorting entries go together with their separators,
    // so the menu opens with "Alinhamento".
    EXPECT_TRUE(menus[0].startsWith(QStringLiteral("Alinhamento|Formato Data|Formato String|Formato Número|-|Mudar")));
}

TEST_F(GradeTest, MenuCompletoProcuraEMudaTitulo) {
    // Rows stand in insertion order, so "bra" matches Bradesco in row 0 and "brasil" in row 3.
    // Starting on row 3 tells a search from the top, which ends on row 0, from one that begins at
    // the current row.
    grade->setRow(3);
    grade->setCol(col(QStringLiteral("Caixa")));
    // The input box takes its answer from this queue while botao_direito runs, so the answer has
    // to be there beforehand.
    test::dialogs().inputs.push_back(QStringLiteral("bra"));
    escolhas << MenuProcurar;
    classe->botao_direito(0, QPoint(5, 5));
    EXPECT_EQ(menus[0], QStringLiteral("Procurar|-|Ordem Ascendente|Ordem Descendente|-|Alinhamento|Formato Data|"
                                       "Formato String|Formato Número|-|Mudar Título"));
    // From the first row on, whatever row was current.
    EXPECT_EQ(grade->Row(), 0);
    EXPECT_EQ(modelo->recordset().text(QStringLiteral("Caixa")), QStringLiteral("Bradesco"));
    ASSERT_FALSE(test::dialogs().calls.empty());
    EXPECT_EQ(test::dialogs().calls.back().kind, QStringLiteral("inputBox"));

    test::dialogs().inputs.push_back(QStringLiteral("Nome do caixa"));
    escolhas << MenuMudarTitulo;
    classe->botao_direito(0, QPoint(5, 5));
    EXPECT_EQ(grade->Caption(col(QStringLiteral("Caixa"))), QStringLiteral("Nome do caixa"));
    EXPECT_EQ(grade->model()->headerData(col(QStringLiteral("Caixa")), Qt::Horizontal).toString(),
              QStringLiteral("Nome do caixa"));
    // An empty answer keeps the caption.
    test::dialogs().inputs.push_back(QString());
    escolhas << MenuMudarTitulo;
    classe->botao_direito(0, QPoint(5, 5));
    EXPECT_EQ(grade->Caption(col(QStringLiteral("Caixa"))), QStringLiteral("Nome do caixa"));
}

TEST_F(GradeTest, FormatosEAlinhamento) {
    grade->setRow(0);
    const int s = col(QStringLiteral("saldo"));
    grade->setCol(s);
    // The number formats have four sections separated by semicolons. MenuSinalMenos puts the minus
    // sign after the number and a blank in the other sections, so the digits stay aligned. The
    // empty format comes last and clears whatever the rows before it set.
    struct {
        int id;
        const char* formato;
    } casos[] = {
        {MenuParentesis, "#,##0.00;(#,##0.00);0.00;0.00"},
        {MenuSinalMenos, "#,##0.00 ;#,##0.00-;0.00 ;0.00 "},
        {MenuPleno, "#,##0.00;#,##0.00;0.00;0.00"},
        {MenuSemDecimal, "#,##0;-#,##0;0;0"},
        {MenuFormatoData, "dd mmm yyyy"},
        {MenuFormatoString, ""},
    };
    for (const auto& c : casos) {
        // Runs the entry directly on the current column, without opening a menu.
        classe->executa_menu(c.id);
        EXPECT_EQ(grade->NumberFormat(s), QString::fromLatin1(c.formato));
        // The grid and the model each answer for the format, and the two must agree.
        EXPECT_EQ(modelo->columnFormat(s), QString::fromLatin1(c.formato));
    }
    // Set again because the loop ended with an empty format. The 10.5 of row 0 then shows two
    // decimals and a decimal comma.
    classe->executa_menu(MenuPleno);
    EXPECT_EQ(grade->CellText(s), QStringLiteral("10,50"));
    classe->executa_menu(MenuCentrado);
    EXPECT_EQ(grade->Alignment(s), AlinhaCentro);
    EXPECT_EQ(grade->model()->index(0, s).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignHCenter | Qt::AlignVCenter));
    // The settings outlive a re-run of the query.
    modelo->Refresh();
    // Column settings must not be lost when the model fetches its rows again.
    EXPECT_EQ(grade->NumberFormat(s), QStringLiteral("#,##0.00;#,##0.00;0.00;0.00"));
    EXPECT_EQ(grade->Alignment(s), AlinhaCentro);
}

// A heading wider than its column widens it to the heading and its
// padding; one that fits leaves the column as it was, whatever its letters.
TEST_F(GradeTest, TituloMaisLargoQueAColunaAlarga) {
    QHeaderView* h = grade->horizontalHeader();
    // Rebuilds the heading's font from the grid's look, since bold type or another family changes
    // the width that the expectations below are computed from.
    QFont f = grade->font();
    f.setBold(grade->visual().cabecalhoNegrito);
    if (!grade->visual().fonte.isEmpty()) f.setFamily(grade->visual().fonte);
    const QFontMetrics fc(f);
    const int c = col(QStringLiteral("saldo"));
    // As narrow as its values allow: only the heading may widen it now.
    h->resizeSection(c, 1);
    grade->setCaption(c, QStringLiteral("S"));
    // Measured after the shrinking and the one-letter caption, so it is the width that the column
    // falls back to.
    const int antes = h->sectionSize(c);
    const struct {
        const char* titulo;
        bool alarga;
    } casos[] = {
        {"S", false},
        {"iiiiii", false},
        {"Saldo disponível em todas as contas da empresa", true},
        {"Ωμέγα Ωμέγα Ωμέγα Ωμέγα Ωμέγα Ωμέγα Ωμέγα Ωμέγα", true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.titulo);
        const QString titulo = QString::fromUtf8(k.titulo);
        // Puts the starting width back, or the column widened by one long title would hide the
        // result of the next.
        h->resizeSection(c, antes);
        grade->setCaption(c, titulo);
        // The text's width plus 12 pixels of padding. If antes were 60, a title 200 wide would
        // need 212 and widen the column to 212, while one 8 wide would need 20 and leave it at 60.
        const int precisa = fc.horizontalAdvance(titulo) + 12;
        // Checks the row itself: with the fonts of the machine running the test, the title must
        // really be wider, or not, as the table says.
        EXPECT_EQ(precisa > antes, k.alarga);
        EXPECT_EQ(h->sectionSize(c), std::max(antes, precisa));
    }
}

TEST_F(GradeTest, MenuDispensadoGravaOLayoutDaJanelaEGrade) {
    const QString arquivo = clsTDBGrid::arquivo_layout_classe();
    EXPECT_EQ(classe->nome_layout(), QStringLiteral("FrmcompostoTDBGrid2"));
    // Starts without a file, so the list of layouts read below holds only what dismissing the menu
    // wrote.
    QFile::remove(arquivo);
    escolhas << 0;
    classe->botao_direito(0, QPoint(5, 5));
    EXPECT_EQ(grade->layouts(), QStringList{QStringLiteral("FrmcompostoTDBGrid2")});

    // The layout comes back with the window: setFormName loads it.
    grade->setCaption(col(QStringLiteral("Caixa")), QStringLiteral("Banco"));
    // Id 0, the dismissed menu, saves the layout with "Banco". The "Outro" set next is only in the
    // grid, so getting "Banco" back shows that it was read from the file.
    classe->executa_menu(0);
    grade->setCaption(col(QStringLiteral("Caixa")), QStringLiteral("Outro"));
    classe->setFormName(janela);
    EXPECT_EQ(grade->Caption(col(QStringLiteral("Caixa"))), QStringLiteral("Banco"));
    EXPECT_EQ(grade->visual().fonte, QStringLiteral("Verdana"));
}

TEST_F(GradeTest, ShiftComBotaoDireitoVoltaAoPadrao) {
    grade->setCaption(col(QStringLiteral("Caixa")), QStringLiteral("Banco"));
    grade->setNumberFormat(col(QStringLiteral("saldo")), QStringLiteral("#,##0"));
    escolhas << 0;
    // The first argument is the shift state: 1, Shift alone, restores the default look before the
    // menu opens, and 0 in the other tests does not.
    classe->botao_direito(1, QPoint(5, 5));
    EXPECT_EQ(grade->Caption(col(QStringLiteral("Caixa"))), QStringLiteral("Caixa"));
    EXPECT_TRUE(grade->NumberFormat(col(QStringLiteral("saldo"))).isEmpty());
    EXPECT_EQ(grade->visual().fonte, QStringLiteral("Arial"));
    EXPECT_TRUE(grade->visual().negrito);
    EXPECT_EQ(grade->visual().linhasCabecalho, 2);
    EXPECT_EQ(menus.size(), 1);   // the menu follows the reset

    // The reset look is what the dismissed menu saved.
    VisualGrade v = grade->visual();
    // Changes the look in memory only, so that the Arial found after LoadLayout can come from
    // nothing but the file.
    v.fonte = QStringLiteral("Verdana");
    grade->setVisual(v);
    grade->setLayoutName(classe->nome_layout());
    grade->LoadLayout();
    EXPECT_EQ(grade->visual().fonte, QStringLiteral("Arial"));
}

TEST_F(GradeTest, BotaoDireitoNaGradeAbreOMenuSemMudarACelula) {
    grade->setRow(2);
    grade->setCol(1);
    escolhas << 0 << 0 << 0;
    // The click falls near the top left corner while row 2 is current, so a right click that moved
    // the selection would change Row().
    test::clica(grade->viewport(), Qt::RightButton, QPoint(5, 5), Qt::ControlModifier);
    EXPECT_EQ(menus.size(), 1);
    EXPECT_EQ(grade->visual().fonte, QStringLiteral("Verdana"));   // no reset without Shift alone
    EXPECT_EQ(grade->Row(), 2);
    test::clica(grade->viewport(), Qt::RightButton, QPoint(5, 5), Qt::ShiftModifier);
    EXPECT_EQ(menus.size(), 2);
    EXPECT_EQ(grade->visual().fonte, QStringLiteral("Arial"));
    // A left click opens no menu, so the count stays at 2 and the third queued answer is left
    // over.
    test::clica(grade->viewport(), Qt::LeftButton, QPoint(5, 5), Qt::NoModifier);
    EXPECT_EQ(menus.size(), 2);
}

TEST_F(GradeTest, LayoutsDaJanelaDeLista) {
    const QString arquivo = appPath(QStringLiteral("lista.grx"));
    // First load: no "lconF" yet; it is made from the designed layout.
    grade->setCaption(col(QStringLiteral("Caixa")), QStringLiteral("Projetado"));
    // Saves the current look as "lconP", the designed layout, and copies it to "lconF", the
    // user's, because that one does not exist yet.
    classe->prepara_layouts_lista(QStringLiteral("lista.grx"));
    ASSERT_TRUE(QFile::exists(arquivo));
    QStringList nomes = grade->layouts();
    // Sorted so that the order in which the file lists its layouts does not matter.
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("lconF"), QStringLiteral("lconP")}));

    // The user's layout is saved and reloaded; the default button loads the
    // designed one.
    grade->setCaption(col(QStringLiteral("Caixa")), QStringLiteral("Meu"));
    // Shows that the width is saved along with the caption.
    grade->horizontalHeader()->resizeSection(col(QStringLiteral("Caixa")), 211);
    classe->salva_layout_lista();
    // Loads "lconP" into the grid but must leave the saved "lconF" alone, or carrega_layout_lista
    // could not bring "Meu" back.
    classe->layout_padrao_lista();
    EXPECT_EQ(grade->Caption(col(QStringLiteral("Caixa"))), QStringLiteral("Projetado"));
    classe->carrega_layout_lista();
    EXPECT_EQ(grade->Caption(col(QStringLiteral("Caixa"))), QStringLiteral("Meu"));
    EXPECT_EQ(grade->horizontalHeader()->sectionSize(col(QStringLiteral("Caixa"))), 211);

    // A later load saves "lconP" again and loads "lconF".
    grade->setCaption(col(QStringLiteral("Caixa")), QStringLiteral("Projetado"));
    classe->prepara_layouts_lista(QStringLiteral("lista.grx"));
    // "Projetado" went to "lconP" only; had the call also rewritten the existing "lconF", the
    // user's "Meu" would be lost.
    EXPECT_EQ(grade->Caption(col(QStringLiteral("Caixa"))), QStringLiteral("Meu"));

    // Loading fails for a missing layout or file.
    grade->setLayoutName(QStringLiteral("nao_existe"));
    EXPECT_THROW(grade->LoadLayout(), std::runtime_error);
    grade->setLayoutFileName(QStringLiteral("nao_existe.grx"));
    // Goes back to a name that exists in the other file, so this time only the missing file can
    // make the load fail.
    grade->setLayoutName(QStringLiteral("lconF"));
    EXPECT_THROW(grade->LoadLayout(), std::runtime_error);
}

TEST_F(GradeTest, ColunaHojeOcultaEOrdemDasColunasNoLayout) {
    QHeaderView* h = grade->horizontalHeader();
    // moveSection takes visual positions and col() gives a logical index, hence the conversion.
    // Codigo, Caixa, saldo becomes saldo, Codigo, Caixa. setSectionHidden below takes the logical
    // index as it is.
    h->moveSection(h->visualIndex(col(QStringLiteral("saldo"))), 0);
    h->setSectionHidden(col(QStringLiteral("Codigo")), true);
    grade->setLayoutFileName(QStringLiteral("ordem.grx"));
    grade->addLayout(QStringLiteral("x"));
    // Puts the columns back in field order and shows them all, so the order and the hidden column
    // found at the end can only come from the loaded layout.
    grade->ClearFields();
    EXPECT_EQ(h->visualIndex(col(QStringLiteral("saldo"))), col(QStringLiteral("saldo")));
    EXPECT_FALSE(h->isSectionHidden(col(QStringLiteral("Codigo"))));
    grade->setLayoutName(QStringLiteral("x"));
    grade->LoadLayout();
    EXPECT_EQ(h->visualIndex(col(QStringLiteral("saldo"))), 0);
    EXPECT_TRUE(h->isSectionHidden(col(QStringLiteral("Codigo"))));
}

} // namespace
