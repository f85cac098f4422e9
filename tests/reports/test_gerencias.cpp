// The management sales reports: the lists, the query the filters build and
// the hand-over to the report manager.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "core/estado.h"
#include "platform/ui/form.h"
#include "reports/frm_relatorios_gerencias.h"
#include "reports/imprimir.h"
#include "core/impressao.h"
#include "support/testsupport.h"
#include "tabelas_teste.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::reports;

namespace {

// Drives the management sales window over four known sales and checks its lists, the rows its
// filters select and the request it passes on for printing. The fixture fills companies, products,
// sellers and sales before each test; a test then sets the window's controls, runs the query and
// compares the ID_VENDA values in order. Those ids follow from the order of the inserts in the
// set-up, so adding or moving a sale changes the expected lists. The print test replaces the modal
// report manager with a handler and looks at what was handed over.
class GerenciasTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        // The base set-up comes before the first use of the connection below.
        DataFolderTest::SetUp();
        auto& c = g().conexao;
        // Creates the table with its key alone if it is missing, then adds the columns it lacks,
        // so a table already made by the program's scripts keeps its own definition.
        test::garanteTabela(c, QStringLiteral("companhia"), QStringLiteral("Cod_Comp"),
                            {{QStringLiteral("Codigo"), QStringLiteral("TEXT(20)")}, {QStringLiteral("CNPJ"), QStringLiteral("TEXT(20)")},
                             {QStringLiteral("Cliente"), QStringLiteral("YESNO")}, {QStringLiteral("Fornecedor"), QStringLiteral("YESNO")},
                             {QStringLiteral("Origem"), QStringLiteral("YESNO")}});
        test::garanteTabela(c, QStringLiteral("PRODUTOS"), QStringLiteral("COD_PROD"), {{QStringLiteral("CODIGO"), QStringLiteral("TEXT(50)")}});
        test::garanteTabela(c, QStringLiteral("vendedor"), QStringLiteral("cod_vendedor"), {{QStringLiteral("VENDEDOR"), QStringLiteral("TEXT(50)")}});
        test::garanteTabela(c, QStringLiteral("VENDA"), QStringLiteral("ID_VENDA"),
                            {{QStringLiteral("VENDA"), QStringLiteral("TEXT(20)")}, {QStringLiteral("DATA"), QStringLiteral("DATE")},
                             {QStringLiteral("DATA_ENTREGA"), QStringLiteral("DATE")}, {QStringLiteral("COMPANHIA"), QStringLiteral("TEXT(100)")},
                             {QStringLiteral("ORIGEM_VENDA"), QStringLiteral("TEXT(100)")}, {QStringLiteral("PRODUTO"), QStringLiteral("TEXT(50)")},
                             {QStringLiteral("VENDEDOR_VENDA"), QStringLiteral("TEXT(50)")}, {QStringLiteral("VALOR"), QStringLiteral("CURRENCY")},
                             {QStringLiteral("STATUS"), QStringLiteral("TEXT(25)")}});
        // The flags use -1 for yes, the value the list conditions look for. One customer, one
        // origin and one supplier tell the lists apart, and the customer with an empty code must
        // appear in none of them.
        const auto cia = [&](const char* codigo, int cliente, int fornecedor, int origem) {
            c.execute(QStringLiteral("INSERT INTO companhia (Codigo, Cliente, Fornecedor, Origem) VALUES (?,?,?,?)"),
                      {QString::fromUtf8(codigo), cliente, fornecedor, origem});
        };
        cia("CLI1", -1, 0, 0);
        cia("ORIG", 0, 0, -1);
        cia("FORN", 0, -1, 0);
        cia("", -1, 0, 0);
        // P1 twice, out of order, and an empty code: the product list has to sort, drop the
        // duplicate and leave out the blank.
        for (const char* p : {"P2", "P1", "P1", ""})
            c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO) VALUES (?)"), {QString::fromUtf8(p)});
        for (const char* v : {"Zeca", "Ana"})
            c.execute(QStringLiteral("INSERT INTO vendedor (VENDEDOR) VALUES (?)"), {QString::fromUtf8(v)});
        // id: venda, data, entrega, companhia, origem, produto, vendedor, status
        const auto venda = [&](const char* num, const QVariant& data, const QVariant& entrega, const char* cia, const char* orig,
                               const char* prod, const char* vend, const char* status) {
            c.execute(QStringLiteral("INSERT INTO VENDA (VENDA, DATA, DATA_ENTREGA, COMPANHIA, ORIGEM_VENDA, PRODUTO, VENDEDOR_VENDA, VALOR, STATUS) "
                                     "VALUES (?,?,?,?,?,?,?,?,?)"),
                      {QString::fromUtf8(num), data, entrega, QString::fromUtf8(cia), QString::fromUtf8(orig), QString::fromUtf8(prod),
                       QString::fromUtf8(vend), 10.0, QString::fromUtf8(status)});
        };
        // The numbers at the end of these lines are the ID_VENDA values the tests compare, given
        // in insertion order.
        venda("2", QDate(2024, 3, 15), QDate(2024, 3, 20), "CLI1", "ORIG", "P2", "Zeca", "PENDENTE");          // 1
        // Stored as text with a time of day, so a period that ends on the 15th must reach past
        // midnight to include it. It has no delivery date.
        venda("1", QStringLiteral("2024-03-15 18:30:00"), QVariant(), "CLI1", "ORIG", "P1", "Ana", "CANCELADO"); // 2
        // Issued on the 16th but delivered on the 15th, so a filter on the wrong date column would
        // give a different result.
        venda("3", QDate(2024, 3, 16), QDate(2024, 3, 15), "ORIG", "ORIG", "P1", "Ana", "ENTREGUE");          // 3
        // Repeats sale number 1 and has an empty origin, for the orderings by number and by
        // origin.
        venda("1", QDate(2024, 3, 14), QVariant(), "CLI1", "", "P2", "Ana", "PENDENTE");                      // 4
    }
    frm_relatorios_gerencias* window() {
        auto* f = ui::Forms::get<frm_relatorios_gerencias>(QStringLiteral("frm_relatorios_gerencias"));
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Reads the window's own recordset from the first row to the end, which moves its cursor. The
    // order of the result is the order of the query, so comparing it checks the sorting as well as
    // the filter.
    static QList<int> ids(frm_relatorios_gerencias* f) {
        QList<int> out;
        db::Recordset& rs = f->Adodc1->recordset();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << int(rs.integer(QStringLiteral("ID_VENDA")));
        return out;
    }
    static QStringList items(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

TEST_F(GerenciasTest, OpensWithItsListsAndDefaults) {
    auto* f = window();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Relatórios Gerencias"));
    EXPECT_TRUE(f->Option2->isChecked()) << "Emissão";
    EXPECT_TRUE(f->Option1->isChecked()) << "Comissão";
    EXPECT_EQ(items(f->cmbcompanhia), QStringList({QStringLiteral("CLI1"), QStringLiteral("ORIG")})) << "customers with a code and origins";
    EXPECT_EQ(items(f->cmborigem), QStringList({QStringLiteral("ORIG")}));
    EXPECT_EQ(items(f->cmbproduto), QStringList({QStringLiteral("P1"), QStringLiteral("P2")}));
    // Unlike the other lists, the sellers begin with an empty entry.
    EXPECT_EQ(items(f->cmbvendedor), QStringList({QString(), QStringLiteral("Ana"), QStringLiteral("Zeca")}));
    // Filled lists must not preselect a value, or the first query would already be filtered.
    for (QComboBox* c : {f->cmbcompanhia, f->cmborigem, f->cmbproduto, f->cmbvendedor}) EXPECT_TRUE(c->currentText().isEmpty());
}

TEST_F(GerenciasTest, FiltersBuildTheQueryWithBoundValues) {
    // One filter setting: the text shown on failure, the changes to a newly opened window and the
    // ids expected, in order.
    struct Case {
        const char* nome;
        std::function<void(frm_relatorios_gerencias*)> set;
        QList<int> ids;
    };
    // Commission order goes by seller and then date: Ana's sales 4, 2 and 3 of the 14th, 15th and
    // 16th, then Zeca's sale 1. Issued invoices put sale 1 before sale 2 although P1 sorts before
    // P2, because both are of the 15th but sale 2 carries a time and so compares as later.
    const Case cases[] = {
        {"no filter: every status, in commission order", [](auto*) {}, {4, 2, 3, 1}},
        {"one date alone: no period", [](auto* f) { f->txtentrega->setText(QStringLiteral("15/03/2024")); }, {4, 2, 3, 1}},
        {"same day: inclusive, a time of day too", [](auto* f) {
             f->txtentrega->setText(QStringLiteral("15/03/2024"));
             f->txtentrega1->setText(QStringLiteral("15/03/2024"));
         }, {2, 1}},
        {"delivery period: lines without delivery never match", [](auto* f) {
             // Option7 moves the period to the delivery date. Sales 3 and 1, delivered on the 15th
             // and 20th, match; 2 and 4 have none and drop out.
             f->Option7->setChecked(true);
             f->txtentrega->setText(QStringLiteral("01/03/2024"));
             f->txtentrega1->setText(QStringLiteral("31/03/2024"));
         }, {3, 1}},
        {"general sales order", [](auto* f) { f->Option3->setChecked(true); }, {2, 4, 1, 3}},
        {"by product", [](auto* f) { f->Option4->setChecked(true); }, {2, 3, 4, 1}},
        {"by origin", [](auto* f) { f->Option5->setChecked(true); }, {4, 2, 3, 1}},
        {"issued invoices: date, company, product", [](auto* f) { f->Option6->setChecked(true); }, {4, 1, 2, 3}},
        {"company, origin, product, seller", [](auto* f) {
             // setEditText types into the box without choosing a list entry, as a user may do.
             f->cmbcompanhia->setEditText(QStringLiteral("CLI1"));
             f->cmborigem->setEditText(QStringLiteral("ORIG"));
             f->cmbproduto->setEditText(QStringLiteral("P1"));
             f->cmbvendedor->setEditText(QStringLiteral("Ana"));
         }, {2}},
        {"a typed code out of the list, quotes and all", [](auto* f) {
             // Bound as a value, the whole text is compared with the company code and matches no
             // row; pasted into the SQL it would select them all.
             f->cmbcompanhia->setEditText(QStringLiteral("x' OR '1'='1"));
         }, {}},
    };
    for (const Case& c : cases) {
        auto* f = window();
        c.set(f);
        f->filtrar_ver();
        EXPECT_EQ(ids(f), c.ids) << c.nome;
        // Checked after every case, so a filter that writes its value into the SQL text fails here
        // even if the rows are right.
        EXPECT_FALSE(f->Adodc1->recordSource().contains(QLatin1String("2024"))) << "dates are parameters";
        EXPECT_FALSE(f->Adodc1->recordSource().contains(QLatin1String("CLI1"))) << "texts are parameters";
        // The expected rows assume the default filters, so the window is unloaded and pending
        // events run before window() asks for the next one. Otherwise the dates of one case would
        // narrow the next.
        f->Unload();
        QCoreApplication::processEvents();
    }
}

TEST_F(GerenciasTest, PrintHandsTheQueryToTheReportManager) {
    auto* f = window();
    f->Option5->setChecked(true);
    f->txtentrega->setText(QStringLiteral("14/03/2024"));
    f->txtentrega1->setText(QStringLiteral("15/03/2024"));
    f->cmbvendedor->setEditText(QStringLiteral("Ana"));
    QStringList listed;
    // Set before the click, since the handler stands in for the modal window that opens during it.
    // It walks the report manager's rows and collects the layout names offered.
    test::dialogs().onModal[QStringLiteral("Imprimir")] = [&](QWidget* w) {
        auto* m = qobject_cast<Imprimir*>(w);
        for (int r = 0; r < m->Adodc1->rowCount(); ++r) {
            m->selecionaLinha(r);
            listed << m->nomeAtual();
        }
        return 0;
    };
    f->asFlatCommand8_Click();
    EXPECT_EQ(test::dialogs().modalShown, std::vector<QString>{QStringLiteral("Imprimir")});
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, QStringLiteral("Sim"));
    // The origin ordering chosen by Option5 decides this key, by which the manager picks its
    // layouts.
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("ME_ORIGEM"));
    EXPECT_EQ(test::dialogs().impressao.sql, f->Adodc1->recordSource());
    // The period's end, the 15th, is passed as the 16th, an exclusive limit that takes in the sale
    // of 18:30 on the 15th. The values follow the order of the placeholders in the query.
    EXPECT_EQ(test::dialogs().impressao.parametros,
              (db::Params{QDate(2024, 3, 14), QDate(2024, 3, 16), QStringLiteral("Ana")}));
    EXPECT_EQ(listed, QStringList({QStringLiteral("me_origem")})) << "the delivered layout of the key";
    EXPECT_TRUE(f->isLoaded()) << "the window stays open to print again";
    // Ana has sales 2, 3 and 4; sale 3 is of the 16th and falls outside. Sale 4 comes first
    // because its empty origin sorts before ORIG.
    EXPECT_EQ(ids(f), QList<int>({4, 2}));
}

} // namespace
