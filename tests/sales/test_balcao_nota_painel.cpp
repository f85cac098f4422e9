// The invoice panel of the two counter-sale windows: opening over the sale of
// the grid's current line, the lists and lookups, the recomputation and the
// split by window, the emission with its report hand-over and the delivered
// layouts.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include "core/estado.h"
#include "core/regras/tabelas_usuario.h"
#include "platform/report/datafiles.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "reports/imprimir.h"
#include "core/impressao.h"
#include "sales/balcao_nota_painel.h"
#include "sales/frmbalcao.h"
#include "sales/frmbalcaoexpr.h"
#include "sales/regras/balcao.h"
#include "notas/regras/linhas_nota.h"
#include "notas/regras/numero_nota.h"
#include "support/testsupport.h"
#include "balcao_fixture.h"
#include "painel_balcao_teste.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::sales;
using namespace orv::notas;

namespace {

// Drives the invoice panel without a person: a test seeds a sale, opens the panel with
// asImageCommand3_Click, fills its boxes, splits the total with asImageCommand4_Click and emits
// with asImageCommand5_Click. Results are read from the widgets, from the recorded dialogs and
// from the user's invoice table. The database, the dialog record and the NOTA counter are shared
// by the passes of a loop over the two windows, so a pass starts by clearing or working around
// what the one before left.
const char* const kJanelasNota[] = {"frmbalcao", "frmbalcaoexpr"};

// Seeds one small set of figures that the checks can be worked out from by hand, and gives the
// tests helpers to reach the same panel in either window by the window's name.
class BalcaoNota : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        // The working date is fixed because due dates are counted from it: with a period of 30
        // days the third instalment falls 90 days after 10/03/2025, on 08/06/2025.
        g().data_hoje = QDate(2025, 3, 10);
        if (!c().tableExists(g().usuario_atual + QStringLiteral("_balcao1")))
            core::completa_tabelas_usuario(c(), g().usuario_atual);
        // The next statement is an UPDATE without WHERE, which would silently change nothing if
        // the table had no row, so one is put in first.
        if (c().scalar(QStringLiteral("SELECT count(*) FROM preferencia")).toInt() == 0)
            c().execute(QStringLiteral("INSERT INTO preferencia (balcao) VALUES (0)"));
        // NOTA is the next invoice number to be issued and moves on by one at each emission.
        // N_PRODUTOS is the number of rows an invoice is filled up to: with 4, a sale of one line
        // gets three fillers.
        exec("UPDATE preferencia SET balcao = 41, CAIXAR = 'CX', CATEGORIAR = 'CAT', SUBCATEGORIAR = 'SUB', "
             "DOCUMENTOR = 'DOC', ORIGEMR = 'ORIG', NOTA = 125, N_PRODUTOS = 4");
        exec("INSERT INTO companhia (Codigo, Razao, Cliente, Estado) VALUES ('ACME', 'Acme Ltda', -1, 'SP'), "
             "('JOAO', 'João', -1, 'RJ')");
        // Only SP has a rate. A line of 1000 for ACME gives a base of 1000 less 20%, 800, and ICMS
        // of 18% of that, 144.
        exec("INSERT INTO ALIQUOTAICMS (SIGLAESTADO, ICMS, reducao) VALUES ('SP', 18, 20)");
        exec("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, UNIDADE, PRECO1, REDUCAOBASECALC) VALUES "
             "('P1', 'Parafuso', 'UN', 10, -1)");
        // A repeated code and a blank one, out of order: the carrier list must come out as ABC,
        // TR1, sorted, without the blank and with TR1 once.
        exec("INSERT INTO transp (CODIGOTRANSPORTADORS) VALUES ('TR1'), ('TR1'), (''), ('ABC')");
        // Rows for the edges of the lists and lookups: a missing or empty cfop keeps SEM CFOP and
        // VAZIO out of both lists, a null name shows as an empty entry beside its 5949, and the
        // apostrophe in D'AGUA would break a lookup that pasted the name into its SQL.
        exec("INSERT INTO NATUREZA (NATUREZA, cfop) VALUES ('VENDA', '5102'), ('DEVOLUCAO', '1202'), "
             "('SEM CFOP', NULL), ('VAZIO', ''), (NULL, '5949'), ('D''AGUA', '5910')");
    }
    static db::Connection& c() { return g().conexao; }
    // Takes UTF-8 text, so callers that build the statement as a QString pass toUtf8(); that
    // temporary lives until the call returns.
    static void exec(const char* sql) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: exec");
         c().execute(QString::fromUtf8(sql)); }
    // A line of the first parallel sale; the newest line is the grid's current one.
    static void linha(const char* cupom, const char* cia, double valor, double pesob = 3) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha");
        // The quantity is 1, so valor serves as both price and value. IPI_VALOR is 50 whatever the
        // value, and ICMS_VALOR is stored as 0, so the 144,00 expected later can only come from
        // the panel's own calculation.
        c().execute(QStringLiteral("INSERT INTO %1 (CUPOM, COMPANHIA, PRODUTO, DESCRICAO, UNIDADE, QTDE, PRECO, "
                                   "VALOR, IPI, IPI_VALOR, ICMS, ICMS_VALOR, PESOL, PESOB) "
                                   "VALUES (?, ?, 'P1', 'Parafuso', 'UN', 1, ?, ?, 5, 50, 18, 0, 2.5, ?)")
                        .arg(tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1"))),
                    {QString::fromLatin1(cupom), QString::fromLatin1(cia), valor, valor, pesob});
    }
    // The class given to get must match the form's name, hence the branch. A name other than
    // "frmbalcao" is taken as the express window.
    static BalcaoNotaPainel* painel(const QString& janela) {
        if (janela == QLatin1String("frmbalcao")) return ui::Forms::get<frmbalcao>(janela)->painel_nota;
        return ui::Forms::get<frmbalcaoexpr>(janela)->painel_nota;
    }
    static QString numero_da_janela(const QString& janela) {
        if (janela == QLatin1String("frmbalcao")) return ui::Forms::get<frmbalcao>(janela)->itxtpedido->text();
        return ui::Forms::get<frmbalcaoexpr>(janela)->itxtpedido->text();
    }
    // The frame around the panel is what opens and closes, so visibility is checked on it. The
    // cast gives null if the parent is of another type.
    static ui::FlatFrame* frame8(BalcaoNotaPainel* p) { return qobject_cast<ui::FlatFrame*>(p->parentWidget()); }
    static QStringList itens(const ui::FlatCombo* cb) {
        QStringList r;
        for (int i = 0; i < cb->count(); ++i) r << cb->itemText(i);
        return r;
    }
    // Emits the signal that leaving a box would raise, without moving the real focus, so the
    // handlers run even when no window is active.
    static void sai(QWidget* w) { emit ui::Eventos::de(w)->LostFocus(); }
    // Counts fillers as well as sold lines, so an emission of one line counts as 4 here.
    static int linhas_nota() {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela_nota_usuario(g().usuario_atual))).toInt();
    }
};

TEST_F(BalcaoNota, AberturaSoComLinhasListasECargaPorJanela) {
    for (const char* nome : kJanelasNota) {
        SCOPED_TRACE(nome);
        // The pass of the first window leaves coupons 41 and 42 behind; the second needs an empty
        // sale again for its first check.
        exec(QStringLiteral("DELETE FROM %1").arg(tabela_balcao(g().usuario_atual, "CAIXA1")).toUtf8());
        BalcaoNotaPainel* p = painel(QString::fromLatin1(nome));
        // An empty sale: nothing opens, nothing is said, the button works again.
        p->asImageCommand3_Click();
        // isVisibleTo asks whether the frame would show if the window did, so the answer holds
        // even for a window that was never shown.
        EXPECT_FALSE(frame8(p)->isVisibleTo(p->window()));
        EXPECT_TRUE(test::dialogs().messages.empty());

        linha("41", "JOAO", 999);   // an earlier coupon left in the table
        linha("42", "ACME", 1000);
        // Both boxes are filled before opening to tell what opening resets: the freight goes back
        // to 0,00 while the plate stays.
        p->txtplacaveiculo->setText("ABC1234");
        p->ntxtfrete->setText("9,99");
        for (int vez = 0; vez < 2; ++vez) p->asImageCommand3_Click();   // twice: no repeated entries
        EXPECT_TRUE(frame8(p)->isVisibleTo(p->window()));
        EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
        EXPECT_EQ(itens(p->ncmbtransportadora), QStringList({"ABC", "TR1"}));
        EXPECT_EQ(itens(p->ncmbnatureza), QStringList({"", "D'AGUA", "DEVOLUCAO", "VENDA"}));
        // The express window lists the codes in the order of the names beside them, so the empty
        // name's 5949 comes first and VENDA's 5102 last. The detailed window sorts the codes by
        // themselves.
        if (p->variante.listas_pareadas)
            EXPECT_EQ(itens(p->ncmbcfop), QStringList({"5949", "5910", "1202", "5102"}));
        else
            EXPECT_EQ(itens(p->ncmbcfop), QStringList({"1202", "5102", "5910", "5949"}));

        // The current coupon's line only, the base reduced by SP's 20%.
        EXPECT_EQ(p->ntxtpedido->text(), "42");
        EXPECT_EQ(p->ntxtcompanhia->text(), "ACME");
        EXPECT_EQ(p->ntxtproduto->text(), "1000,00");
        EXPECT_EQ(p->ntxtbasecalculo->text(), "800,00");
        EXPECT_EQ(p->ntxticms->text(), "144,00");
        EXPECT_EQ(p->ntxtipi->text(), "50,00");
        // The goods plus IPI, 1000 + 50. The ICMS of 144 is shown but not added.
        EXPECT_EQ(p->ntxttotalnota->text(), "1050,00");
        EXPECT_EQ(p->ntxtpesoliquido->text(), "2,500");
        EXPECT_EQ(p->ntxtpesobruto->text(), "3,000");
        EXPECT_EQ(p->ntxtfrete->text(), "0,00");
        EXPECT_EQ(p->txtservico->text(), "0,00");
        EXPECT_EQ(p->ntxtnota->text(), "125");
        EXPECT_EQ(p->txtprestacao->text(), "0");
        EXPECT_EQ(p->ndatavencimento->Text(), "10/03/2025");
        EXPECT_EQ(p->TXTDATA[0]->objectName(), "TXTDATA1");
        EXPECT_EQ(p->TXTDATA[0]->Text(), "__/__/____");
        EXPECT_EQ(p->txtplacaveiculo->text(), "ABC1234");   // not cleared
        EXPECT_DOUBLE_EQ(p->n_produtos_nota, 4);
        EXPECT_FALSE(p->chqfixo->isChecked());
    }
}

TEST_F(BalcaoNota, NaturezaECfopSeAcompanham) {
    linha("42", "ACME", 10);
    BalcaoNotaPainel* p = painel("frmbalcao");
    p->asImageCommand3_Click();
    // Both boxes are set, one is left and the other is read. A match fills the other box, as
    // DEVOLUCAO brings 1202; a value with no match leaves it alone, so NAO EXISTE keeps the 1202
    // already there and 9999 keeps VENDA. 5949 has no name and gives an empty box.
    const struct {
        const char *natureza, *cfop;   // typed in one box, then the other's text after leaving
        bool da_natureza;
        const char* esperado;
    } casos[] = {
        {"DEVOLUCAO", "", true, "1202"},   {"D'AGUA", "", true, "5910"}, {"NAO EXISTE", "1202", true, "1202"},
        {"", "5102", false, "VENDA"},      {"", "5949", false, ""},      {"VENDA", "9999", false, "VENDA"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.natureza) + "/" + k.cfop);
        p->ncmbnatureza->setText(QString::fromLatin1(k.natureza));
        p->ncmbcfop->setText(QString::fromLatin1(k.cfop));
        sai(k.da_natureza ? static_cast<QWidget*>(p->ncmbnatureza) : p->ncmbcfop);
        EXPECT_EQ((k.da_natureza ? p->ncmbcfop : p->ncmbnatureza)->text(), QString::fromLatin1(k.esperado));
    }
    EXPECT_TRUE(test::dialogs().messages.empty());
}

TEST_F(BalcaoNota, EncargosRecalculamEDividemPorJanela) {
    linha("42", "ACME", 1000);
    for (const char* nome : kJanelasNota) {
        SCOPED_TRACE(nome);
        // Messages of the first window must not pass for those of the second, since the checks
        // below look at the last one said.
        test::dialogs().clear();
        BalcaoNotaPainel* p = painel(QString::fromLatin1(nome));
        // The paired lists are a trait of the express window alone, so the flag also tells which
        // window's figures to expect.
        const bool expressa = p->variante.listas_pareadas;
        p->asImageCommand3_Click();
        p->ndatavencimento->setText("01/01/2030");   // typed, then put back to the working date
        p->ntxtfrete->setText("30");
        sai(p->ntxtfrete);
        // Text that is no number is refused and the box goes to 0,00, but the freight accepted
        // just before has to survive. The total is then 1000 + 50 + 30 + 0 = 1080.
        p->ntxtoutradespesa->setText("cinco");
        sai(p->ntxtoutradespesa);
        EXPECT_EQ(test::dialogs().lastMessage(), "O campo deve ser numérico");
        EXPECT_EQ(p->ntxtfrete->text(), "30,00");
        EXPECT_EQ(p->ntxtoutradespesa->text(), "0,00");
        EXPECT_EQ(p->ntxttotalnota->text(), "1080,00");
        // The gross weight: the lines' on the express window, the net sum on the detailed one.
        EXPECT_EQ(p->ntxtpesobruto->text(), expressa ? "3,000" : "2,500");
        // The count 0 was taken as 1 by the split that ends the recomputation.
        EXPECT_EQ(p->txtprestacao->text(), "1");
        EXPECT_EQ(p->TXTDATA[0]->Text(), "10/03/2025");
        // A single instalment carries the whole total, and with no period typed it falls on the
        // working date, not on the 2030 date typed above.
        EXPECT_EQ(p->TXTVALOR[0]->text(), "1080,00");

        // 1080 in three parts is 360 each. The row arrays count from 0, so index 2 is the third
        // instalment, three periods of 30 days on.
        p->txtprestacao->setText("3");
        p->txtnperiodo->setText("30");
        p->asImageCommand4_Click();
        EXPECT_EQ(p->TXTVALOR[0]->text(), "360,00");
        EXPECT_EQ(p->TXTDATA[2]->Text(), "08/06/2025");
        // Seven is refused on both windows with the rows kept; a negative
        // count clears them silently on the detailed window only.
        test::dialogs().clear();
        p->txtprestacao->setText("7");
        p->asImageCommand4_Click();
        EXPECT_EQ(test::dialogs().lastMessage(), "Não pode haver mais de 6 prestações para a emissão da Nota Fiscal");
        p->txtprestacao->setText("-2");
        test::dialogs().clear();
        p->asImageCommand4_Click();
        EXPECT_EQ(test::dialogs().lastMessage(),
                  expressa ? QStringLiteral("O número de prestação não pode ser inferior a 1") : QString());
        // The refusal on the express window leaves the earlier split in place, dates and values
        // alike; the detailed window returns the rows to an empty date mask and 0,00.
        EXPECT_EQ(p->TXTDATA[2]->Text(), expressa ? "08/06/2025" : "__/__/____");
        EXPECT_EQ(p->TXTVALOR[0]->text(), expressa ? "360,00" : "0,00");
        // A count that is no number changes no row.
        p->txtprestacao->setText("dois");
        test::dialogs().clear();
        p->asImageCommand4_Click();
        EXPECT_EQ(test::dialogs().lastMessage(), "O campo deve ser numérico");
    }
}

TEST_F(BalcaoNota, CamposETabulacaoPorJanela) {
    // The totals can be edited on the express window only. Several chains are given for one window
    // because each covers just a stretch of its Tab order, such as Valor A, C and E coming before
    // Valor B.
    const struct {
        const char* janela;
        bool totais_editaveis;
        std::vector<const char*> cadeia;   // consecutive Tab stops, by caption or [button]
    } casos[] = {
        {"frmbalcao", false, {"Nota", "CFOP", "Natureza", "Data", "Período de"}},
        {"frmbalcao", false, {"Valor A", "Valor C", "Valor E", "Valor B"}},
        {"frmbalcao", false, {"Data F", "[Emitir]", "[Fechar]"}},
        {"frmbalcaoexpr", true, {"Seguro", "Tipo Frete", "Transportadora", "Marca"}},
        {"frmbalcaoexpr", true, {"Total  Nota", "$ ISS", "$ Serviço", "Placa Veículo"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cadeia.front());
        BalcaoNotaPainel* p = painel(QString::fromLatin1(k.janela));
        EXPECT_EQ(p->ntxtproduto->isEnabled(), k.totais_editaveis);
        EXPECT_EQ(p->ntxttotalnota->isEnabled(), k.totais_editaveis);
        const test::QuadroBalcao nota = test::QuadroBalcao::nota(p->window());
        // Makes sure the frame found through the window is the one holding this panel; otherwise
        // the chain could be checked against another frame. A failure here ends the whole test,
        // not just this case.
        ASSERT_TRUE(nota.e_o_quadro(frame8(p)));
        nota.confere_cadeia_tab(k.cadeia, frame8(p));
    }
}

TEST_F(BalcaoNota, EmissaoGravaContaEEntregaAoGerenciador) {
    // An earlier coupon stays in the table during the emission. If its line were taken too, the
    // total would not be 1050 and there would be two fillers instead of three.
    linha("41", "JOAO", 999);
    linha("42", "ACME", 1000);
    for (const char* nome : kJanelasNota) {
        SCOPED_TRACE(nome);
        test::dialogs().clear();
        BalcaoNotaPainel* p = painel(QString::fromLatin1(nome));
        p->asImageCommand3_Click();
        // A number that is not whole is refused before anything is written.
        exec(QStringLiteral("DELETE FROM %1").arg(tabela_nota_usuario(g().usuario_atual)).toUtf8());
        test::dialogs().modalShown.clear();
        p->ntxtnota->setText("12a");
        p->asImageCommand5_Click();
        EXPECT_EQ(test::dialogs().lastMessage(), "O campo deve ser Númerico.");
        EXPECT_EQ(linhas_nota(), 0);
        EXPECT_TRUE(test::dialogs().modalShown.empty());

        // The next number of the series (each window issues its own).
        const int nota = std::max(125, c().scalar("SELECT NOTA FROM preferencia").toInt());
        p->ntxtnota->setText(QString::number(nota));
        p->asImageCommand5_Click();
        EXPECT_EQ(linhas_nota(), 4);   // the coupon's one line and three fillers
        // The lines carry the number the window sells them under (each
        // window reserves its own), not the one of the start that added them.
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM " + tabela_nota_usuario(g().usuario_atual) +
                             " WHERE VENDA = ? AND NOTA = ? AND TOTALNOTA = 1050",
                             {numero_da_janela(QString::fromLatin1(nome)), nota})
                      .toInt(),
                  4);
        EXPECT_EQ(c().scalar("SELECT NOTA FROM preferencia").toInt(), nota + 1);
        // Stops here when no dialog was opened, as the next line reads the first entry.
        ASSERT_EQ(test::dialogs().modalShown.size(), 1u);
        EXPECT_EQ(test::dialogs().modalShown[0], "Imprimir");
        // The key under which the report manager is opened, different for each window, so each can
        // have its own layout.
        EXPECT_EQ(test::dialogs().impressao.tela, QString::fromLatin1(nome) + "_nota");
        // The emission wrote the data files from its own rows; the manager keeps them.
        EXPECT_EQ(test::dialogs().impressao.flag_impressao, "Nao");
        EXPECT_EQ(report::readDataFile(QDir(g().caminho_app).filePath("Customer.db")).size(), 4);
        // A successful emission closes the panel and gives the button back, ready for another
        // opening.
        EXPECT_FALSE(frame8(p)->isVisibleTo(p->window()));
        EXPECT_TRUE(p->asImageCommand5->isEnabled());
    }
}

TEST_F(BalcaoNota, FalhaNaEmissaoDeixaANotaAnteriorEOPainelAberto) {
    linha("42", "ACME", 1000);
    BalcaoNotaPainel* p = painel("frmbalcaoexpr");
    p->asImageCommand3_Click();
    p->asImageCommand5_Click();
    ASSERT_EQ(linhas_nota(), 4);
    // Makes the step that advances the invoice counter fail. It is created only now because the
    // first emission has to succeed and leave the 125 rows to be preserved. RAISE(ABORT) undoes
    // just the failing statement and leaves the transaction open, so the emission itself must roll
    // back the rest.
    exec("CREATE TRIGGER falha BEFORE UPDATE OF NOTA ON preferencia BEGIN SELECT RAISE(ABORT, 'falha'); END");
    p->asImageCommand3_Click();
    // A number other than 125 lets the old rows be told from any the failed emission might have
    // left.
    p->ntxtnota->setText("126");
    p->ntxtqtde->setText("7,00");
    test::dialogs().clear();
    test::dialogs().modalShown.clear();
    p->asImageCommand5_Click();
    ASSERT_FALSE(test::dialogs().messages.empty());
    EXPECT_TRUE(test::dialogs().modalShown.empty());
    // The four rows of the first emission are back, so replacing them and advancing the counter
    // stand or fall together. The counter stays at the 126 that the first emission set.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM " + tabela_nota_usuario(g().usuario_atual) + " WHERE NOTA = 125").toInt(),
              4);
    EXPECT_EQ(c().scalar("SELECT NOTA FROM preferencia").toInt(), 126);
    EXPECT_TRUE(frame8(p)->isVisibleTo(p->window()));
    EXPECT_TRUE(p->asImageCommand5->isEnabled());
    // A transaction left open would keep the database locked for others and take later writes into
    // it.
    EXPECT_FALSE(c().inTransaction());
}

// The delivered layouts print the panel's rows under each window's key.
TEST_F(BalcaoNota, LayoutsEntreguesImprimemANota) {
    // The results of the copies are not looked at, so a layout that could not be copied shows up
    // only later, as a document without its page.
    for (const char* f : {"nota_balcao.fp", "nota_balcao_expressa.fp", "SALES.DF", "SALES.DB"})
        QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
    linha("42", "ACME", 1000);
    for (const char* nome : kJanelasNota) {
        SCOPED_TRACE(nome);
        BalcaoNotaPainel* p = painel(QString::fromLatin1(nome));
        p->asImageCommand3_Click();
        report::Document doc;
        auto& d = test::dialogs();
        // Stands in for the person at the report manager: picks the first layout and confirms,
        // which leads on to the preview handled below.
        d.onModal[QStringLiteral("Imprimir")] = [](QWidget* w) {
            auto* m = qobject_cast<reports::Imprimir*>(w);
            m->selecionaLinha(0);
            m->cmdConfirmar_Click();
            return 0;
        };
        // Copies the document out while the preview still exists. The handler refers to this
        // pass's doc, so it has to be set again in every pass before the emission is started.
        d.onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* w) {
            doc = qobject_cast<report::VisualizarRelatorio*>(w)->document();
            return 0;
        };
        p->asImageCommand5_Click();
        ASSERT_EQ(doc.pages.size(), 1) << d.lastMessage().toStdString();
        const QString dump = report::textDump(doc);
        // The printed total has a thousands separator, unlike the 1050,00 shown in the panel's
        // box.
        for (const char* texto : {"Acme Ltda", "Parafuso", "1.050,00"})
            EXPECT_TRUE(dump.contains(QString::fromUtf8(texto))) << texto << "\n" << dump.toStdString();
    }
}

// Another workstation of the same user: while the report manager is open it
// rewrites the user's invoice rows, and what prints is still this emission;
// a number it took meanwhile is refused, the next free one proposed.
TEST_F(BalcaoNota, OutraEstacaoNaoMudaOImpressoENemTomaONumero) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: OutraEstacaoNaoMudaOImpressoENemTomaONumero");
    QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/nota_balcao.fp"), appPath("nota_balcao.fp"));
    for (const char* f : {"SALES.DF", "SALES.DB"})
        QFile::copy(test::sourceDir() + QStringLiteral("/data/layouts/") + QLatin1String(f), appPath(QLatin1String(f)));
    linha("42", "ACME", 1000);
    BalcaoNotaPainel* p = painel("frmbalcao");
    p->asImageCommand3_Click();
    // A second connection to the same database file plays the other workstation: its writes reach
    // the tables but not the panel already loaded.
    db::Connection outra = db::Connection::open(g().caminho_banco, false);
    report::Document doc;
    auto& d = test::dialogs();
    d.onModal[QStringLiteral("Imprimir")] = [&](QWidget* w) {
        // Runs after the emission wrote its rows and before anything prints. It needs the
        // emission's transaction to be over, since SQLite lets only one connection write at a
        // time.
        outra.execute(QStringLiteral("UPDATE %1 SET RAZAO = 'Trocada'").arg(tabela_nota_usuario(g().usuario_atual)));
        auto* m = qobject_cast<reports::Imprimir*>(w);
        m->selecionaLinha(0);
        m->cmdConfirmar_Click();
        return 0;
    };
    d.onModal[QStringLiteral("VisualizarRelatorio")] = [&](QWidget* w) {
        doc = qobject_cast<report::VisualizarRelatorio*>(w)->document();
        return 0;
    };
    p->asImageCommand5_Click();
    ASSERT_EQ(doc.pages.size(), 1) << d.lastMessage().toStdString();
    const QString dump = report::textDump(doc);
    EXPECT_TRUE(dump.contains(QStringLiteral("Acme Ltda"))) << dump.toStdString();
    // Had the report been read from the table at printing time, the changed name would appear
    // here.
    EXPECT_FALSE(dump.contains(QStringLiteral("Trocada"))) << dump.toStdString();

    // Reopened, the coupon's panel proposes its own 125. The sale closed
    // (its lines gone), the next coupon is loaded with 126; the other
    // workstation issues 126 meanwhile.
    p->asImageCommand3_Click();
    EXPECT_EQ(p->ntxtnota->text(), "125");
    // With coupon 42 gone, the line of 43 is the current one and the panel has to take a fresh
    // number instead of the 125 tied to the old coupon.
    c().execute("DELETE FROM " + tabela_balcao(g().usuario_atual, QStringLiteral("CAIXA1")));
    linha("43", "ACME", 1000);
    p->asImageCommand3_Click();
    // The conflict depends on the panel holding 126 before the other station moves the counter, so
    // the test stops if it does not.
    ASSERT_EQ(p->ntxtnota->text(), "126");
    // A counter at 127 means that 126 has been issued, while the panel still shows 126.
    outra.execute("UPDATE preferencia SET NOTA = 127");
    d.clear();
    d.modalShown.clear();
    p->asImageCommand5_Click();
    EXPECT_EQ(d.lastMessage(), notas::mensagem_numero_nota_usado(126, 127));
    EXPECT_TRUE(d.modalShown.empty());
    // The free number is already in the box, so the person can simply emit again. The 125 rows are
    // untouched because the refusal comes without replacing them.
    EXPECT_EQ(p->ntxtnota->text(), "127");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM " + tabela_nota_usuario(g().usuario_atual) + " WHERE NOTA = 125").toInt(),
              4);
    EXPECT_TRUE(p->asImageCommand5->isEnabled());
    EXPECT_FALSE(c().inTransaction());
}

} // namespace
