// The product picker: each caller's origin receives the chosen code (or
// nothing), the search by prefix in four orders, the filter frame and its
// count caption, and the print request of the list as it stands.
#include <gtest/gtest.h>
#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "registers/p_produtos.h"
#include "registers/escolha_produto.h"
#include "registers/produtos_fixture.h"
#include "core/impressao.h"
#include "support/pessoa.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::registers;

namespace {

const QString kPicker = QStringLiteral("P_Produtos");

class PProdutosTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        test::DataFolderTest::SetUp();
        db::Connection& c = g().conexao;
        test::produtos_seletor_exemplo(c);
    }

    // What a document window does: names itself, shows the picker modally
    // (`acao` plays the user) and reads what came back.
    std::optional<QString> escolhe(const QString& origem, const std::function<void(P_Produtos*)>& acao) {
        dlg().onModal[kPicker] = [&acao](QWidget* w) {
            acao(qobject_cast<P_Produtos*>(w));
            return 0;
        };
        return P_Produtos::escolhe(origem);
    }
    P_Produtos* abre() { return ui::Forms::get<P_Produtos>(kPicker); }
    QString atual(P_Produtos* w) {
        const db::Recordset& rs = w->AdoDc->recordset();
        return rs.Eof() || rs.Bof() ? QStringLiteral("<nenhum>") : rs.text(QStringLiteral("CODIGO"));
    }
    // The grid's row as the user sees it.
    void linha(P_Produtos* w, int i) { w->TDBGrid1->setCurrentIndex(w->TDBGrid1->model()->index(i, 0)); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
};

TEST_F(PProdutosTest, CadaOrigemRecebeOCodigo) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CadaOrigemRecebeOCodigo");
    struct Caso {
        const char* origem;
        bool recebe;
    };
    const Caso casos[] = {{"VENDAS", true}, {"COMPRAS", true},   {"BALCAO", true}, {"ORCAMENTO", true},
                          {"vendas", false}, {"BALCAOEXPR", false}, {"", false}};
    for (const Caso& k : casos) {
        const auto r = escolhe(QString::fromLatin1(k.origem), [this](P_Produtos* w) {
            EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("3  Registro(s)"));
            linha(w, 1);                               // by code: P1, P2, P3
            w->tlb_ButtonClick(P_Produtos::BtConfirmar);
        });
        EXPECT_EQ(r, k.recebe ? std::optional<QString>(QStringLiteral("P2")) : std::nullopt) << k.origem;
        EXPECT_FALSE(ui::Forms::isOpen(kPicker)) << k.origem;
    }
    // Leaving otherwise gives nothing; a product without code gives an empty text.
    EXPECT_EQ(escolhe(QStringLiteral("VENDAS"), [](P_Produtos* w) { w->nvoltar->trigger(); }), std::nullopt);
    EXPECT_EQ(escolhe(QStringLiteral("VENDAS"), [](P_Produtos* w) { w->close(); }), std::nullopt);
    g().conexao.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO) VALUES (NULL, 'Sem código')"));
    EXPECT_EQ(escolhe(QStringLiteral("BALCAO"), [this](P_Produtos* w) {
                  linha(w, 0);                         // a Null code sorts first
                  w->mnconfirmar->trigger();
              }),
              QString());
}

// A double click on a product of the list, or Enter on it, chooses it as
// "Confirmar" does.
TEST_F(PProdutosTest, DuploCliqueOuEnterNaListaEscolhe) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: DuploCliqueOuEnterNaListaEscolhe");
    const auto r1 = escolhe(QStringLiteral("VENDAS"), [](P_Produtos* w) {
        test::clica_duas_vezes_linha(w->TDBGrid1, w->TDBGrid1->model()->index(1, 0));
    });
    EXPECT_EQ(r1, std::optional<QString>(QStringLiteral("P2")));
    EXPECT_FALSE(ui::Forms::isOpen(kPicker));

    const auto r2 = escolhe(QStringLiteral("BALCAO"), [](P_Produtos* w) {
        test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(2, 0));
        test::tecla(w, Qt::Key_Return);
    });
    EXPECT_EQ(r2, std::optional<QString>(QStringLiteral("P3")));
    EXPECT_FALSE(ui::Forms::isOpen(kPicker));
}

TEST_F(PProdutosTest, ListaVaziaNaoFecha) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ListaVaziaNaoFecha");
    g().conexao.execute(QStringLiteral("DELETE FROM PRODUTOS"));
    std::optional<QString> escolhido;
    P_Produtos* w = ui::Forms::load(new P_Produtos(QStringLiteral("VENDAS")));
    ASSERT_NE(w, nullptr);
    QObject::connect(w, &P_Produtos::escolheu, w, [&escolhido](const QString& c) { escolhido = c; });
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("0  Registro(s)"));
    w->Text1->setText(QStringLiteral("x"));
    w->asFlatCommand1_Click();
    w->confirmar();
    EXPECT_TRUE(ui::Forms::isOpen(kPicker));
    EXPECT_FALSE(escolhido);
}

TEST_F(PProdutosTest, BuscaFiltroERelatorio) {
    P_Produtos* w = abre();
    struct Passo {
        QRadioButton* opcao;
        const char* texto;
        const char* linha;
    };
    const Passo passos[] = {
        {w->Option1, "par", "P3"},       // by description, case ignored
        {w->Option1, "Bx", "P2"},        // nothing: the first row (" Broca" sorts first)
        {w->Option2, "p3", "P3"},
        {w->Option1, " Br", "P2"},       // searched with its leading blank
        {w->Option3, "F-1", "P1"},
        {w->Option4, "Me", "P2"},
    };
    for (const Passo& p : passos) {
        p.opcao->setChecked(true);
        w->Text1->setText(QString::fromLatin1(p.texto));
        w->asFlatCommand1_Click();
        EXPECT_EQ(atual(w), QString::fromLatin1(p.linha)) << p.texto;
    }
    // Blanks only change nothing, not even the order.
    const QString antes = w->consulta_lista().sql;
    w->Text1->setText(QStringLiteral("   "));
    w->asFlatCommand1_Click();
    EXPECT_EQ(w->consulta_lista().sql, antes);

    // The filter frame: opened twice, each stock value once; F6 opens it.
    w->mnfiltrar->trigger();
    w->tlb_ButtonClick(P_Produtos::BtFiltrar);
    EXPECT_TRUE(w->FrameFiltro->isVisibleTo(w));
    EXPECT_EQ(w->fcmbsaldo->count(), 4);
    EXPECT_EQ(w->fcmbfornecedor->count(), 2);
    w->fcmbfornecedor->setText(QStringLiteral("ACME"));
    w->fcmbsaldo->setText(QStringLiteral("Negativo/Zero"));
    w->Toolbar1_ButtonClick(1);
    EXPECT_FALSE(w->FrameFiltro->isVisibleTo(w));
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) - Filtro Ativo"));
    EXPECT_EQ(atual(w), QStringLiteral("P2"));

    // F5 prints the list as it stands, its values bound.
    dlg().onModal[QStringLiteral("Imprimir")] = [](QWidget*) { return 0; };
    w->mnImprimir->trigger();
    const core::PedidoRelatorio& r = test::dialogs().impressao;
    EXPECT_EQ(r.tela, kPicker);
    EXPECT_EQ(r.flag_impressao, QStringLiteral("Sim"));
    EXPECT_EQ(r.sql, w->consulta_lista().sql);
    EXPECT_EQ(r.parametros, (db::Params{QStringLiteral("ACME")}));
    ASSERT_FALSE(dlg().modalShown.empty());
    EXPECT_EQ(dlg().modalShown.back(), QStringLiteral("Imprimir"));

    // A search after a filter lists the whole table; the caption's words stay,
    // its count follows the list.
    w->Option2->setChecked(true);
    w->Text1->setText(QStringLiteral("P1"));
    w->asFlatCommand1_Click();
    EXPECT_EQ(w->AdoDc->recordset().RecordCount(), 3);
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("3  Registro(s) - Filtro Ativo"));

    // Every box empty: the whole table, plain caption; "Voltar" keeps the list.
    w->abre_filtro();
    w->Toolbar1_ButtonClick(1);
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("3  Registro(s)"));
    w->abre_filtro();
    w->fcmbcodigo->setText(QStringLiteral("P3"));
    w->Toolbar1_ButtonClick(2);
    EXPECT_EQ(w->AdoDc->recordset().RecordCount(), 3);
}

} // namespace
