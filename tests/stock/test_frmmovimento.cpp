// The stock-movement window: load and menus by toolbar, a movement typed
// and confirmed, alteration, cancellation, the filter and the margin panel
// with its data files, through the scripted dialogs.
#include <gtest/gtest.h>
#include <functional>
#include <string_view>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QTest>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/report/datafiles.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/tema.h"
#include "core/impressao.h"
#include "stock/frmmovimento.h"
#include "stock/regras/lancamento_movimento.h"
#include "platform/db/connection.h"
#include "stock/margem_relatorio.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"
#include "support/pessoa.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::stock;
using F = orv::stock::FRMMOVIMENTO;

namespace {

// Drives the stock-movement window against a small database with two companies and two products. A
// movement typed here goes line by line into the user's work table, shown through Adodc1;
// confirming it writes the lines to MOVIMENTO, shown through Adodc, and moves the balances in
// PRODUTOS. Questions are answered by the scripted dialogs, so an answer has to be queued before
// the action that asks, and the messages cleared before an action whose message is checked. Some
// tests call the window's handlers directly; others send real clicks and keys, which need the
// window active.
class FrmMovimentoTest : public test::DataFolderTest {
protected:
    void SetUp() override {
        // The tests' own SQL writes run inside such a scope, which lasts until the end of its
        // block and carries a label saying who writes.
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::DataFolderTest::SetUp();
        // CIA is stored with Origem 0 and LOJA with -1, so the company list has two entries and
        // the origin list one.
        c().execute(QStringLiteral("INSERT INTO companhia (Codigo, Razao, Origem) VALUES ('CIA', 'Cia Ltda', 0), "
                                   "('LOJA', 'Loja', -1)"));
        // The balances checked later start from these figures: 10 of P1 and 5 of P2, with first
        // prices 3 and 1.5.
        c().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, DISPONIVEL, CUSTO, PRECO1, "
                                   "UNIDADE, PESO_L) VALUES ('P1', 'Parafuso', 10, 10, 2, 3, 'UN', 0.5), "
                                   "('P2', 'Porca', 5, 5, 1, 1.5, 'UN', 0)"));
    }
    db::Connection& c() { return g().conexao; }
    F* abre() { return ui::Forms::get<F>(QStringLiteral("FRMMOVIMENTO")); }
    double saldo(const char* codigo) {
        return c().scalar(QStringLiteral("SELECT SALDO FROM PRODUTOS WHERE CODIGO = ?"), {QString::fromLatin1(codigo)})
            .toDouble();
    }
    // Raises the lost-focus event by hand, so the window's leave handler runs without the box ever
    // having held the focus.
    static void sai(QWidget* campo) { emit ui::Eventos::de(campo)->LostFocus(); }
    // Types one line into the entry fields.
    static void digita(F* w, const char* produto, const char* qtde) {
        w->icmbcompanhias->setText(QStringLiteral("CIA"));
        w->icmbproduto->setText(QString::fromLatin1(produto));
        // Leaving the product looks it up, and leaving the quantity comes after it, as when a user
        // types. With P1 and 2 the price box then shows 3,00 and the value box 6,00.
        sai(w->icmbproduto);
        w->itxtqtde->setText(QString::fromLatin1(qtde));
        sai(w->itxtqtde);
    }
    // Starts a new movement of the kind chosen.
    static void inicia(F* w, bool inclusao) {
        // The kind is chosen between the two clicks because the second one starts the movement
        // with whatever option is set: Option1 an entry, Option2 a withdrawal.
        w->tlb_ButtonClick(F::BtIncluir);
        (inclusao ? w->Option1 : w->Option2)->setChecked(true);
        w->asFlatCommand1_Click();
    }
    // Writes a line straight into MOVIMENTO, past the window and its rules, so the product's
    // balance does not move: after a stored entry of 4, P1 still stands at 10. The number returned
    // is the line's ID_MOV.
    qint64 linha_gravada(const char* status, const char* produto, double qtde) {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: linha_gravada");
        c().execute(QStringLiteral("INSERT INTO MOVIMENTO (status, PRODUTO, QTDE, movimento, COMPANHIA, data, valor, "
                                   "custo_total, icms, ipi) VALUES (?, ?, ?, '9', 'CIA', '2026-01-02', 0, 0, 0, 0)"),
                    {QString::fromUtf8(status), QString::fromLatin1(produto), qtde});
        return c().lastInsertId();
    }
};

// Follows the window from list to filter to entry and back, checking after each step which toolbar
// is in view through the menu items it leaves visible.
TEST_F(FrmMovimentoTest, CargaListasEMenuPorBarra) {
    linha_gravada("RETIRADA PEDIDO", "P1", 1);
    F* w = abre();
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) Selecionado(s)"));
    EXPECT_EQ(w->iCmbOrigem->count(), 1) << "only companies marked as origins";
    EXPECT_EQ(w->icmbcompanhias->count(), 2);
    EXPECT_EQ(w->fcmbstatus->count(), 5);
    // The caption already describes the current row on loading, though the entry side stays
    // disabled until a line is altered or a movement started.
    EXPECT_EQ(w->lmovimento->text(), QStringLiteral("Retirada Pedido"));
    EXPECT_FALSE(w->FrameInclusao->isEnabled());

    // Which menu items each toolbar shows: Novo, Confirmar, Alterar, Excluir,
    // Filtrar, Imprimir, Nota, Gerar Contas, Voltar.
    const auto itens = [w] {
        // Writes one digit per item in the order listed above, 1 for visible. In the list
        // "101111111" has its only 0 in second place: there is nothing to confirm there.
        QString s;
        for (QAction* a : {w->mnnovo, w->mnconfirmar, w->mnalterar, w->mnexcluir, w->mnfiltar, w->mnimprimir,
                           w->mnnota, w->mngerarcontas, w->mnvoltar})
            s += a->isVisible() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    EXPECT_EQ(itens(), QStringLiteral("101111111"));
    w->tlb_ButtonClick(F::BtFiltro);   // filter
    // Only the fifth and ninth items are left: Filtrar, which applies the filter, and Voltar.
    EXPECT_EQ(itens(), QStringLiteral("000010001"));
    w->mnvoltar->trigger();  // closes the filter
    // isHidden tells whether the toolbar itself was hidden, so the check does not depend on the
    // window being on screen.
    EXPECT_FALSE(w->tlb->isHidden());
    inicia(w, true);
    // While a movement is typed the items left are Novo, Confirmar, Excluir and Voltar.
    EXPECT_EQ(itens(), QStringLiteral("110100001"));
    // The stored line carries movement 9, yet the new one is numbered 2, so the number is not the
    // highest movement plus one.
    EXPECT_EQ(w->itxtmovimento->text(), QStringLiteral("2"));
    w->mnvoltar->trigger();  // empty work table: back without a question
    EXPECT_TRUE(test::dialogs().messages.empty());
    EXPECT_FALSE(w->tlb->isHidden());
}

// A menu item runs the action of the toolbar in view.
TEST_F(FrmMovimentoTest, ItemDoMenuPorBarraVisivel) {
    enum Estado { Lista, Entrada, Filtro };
    struct Caso { Estado estado; const char* item; const char* mensagem; };
    // The same item appears under two states with different messages: "mnexcluir" asks for a
    // selected record in the list but asks to delete the item during entry. That difference shows
    // the menu following the toolbar.
    const Caso casos[] = {
        {Lista, "mnexcluir", "Deve existir pelo menos um registro selecionado!"},   // Cancelar
        {Lista, "mnalterar", "Deve existir pelo menos um registro selecionado!"},
        {Entrada, "mnexcluir", "Tem certeza que deseja excluir este registro?"},   // Excluir Item
        {Entrada, "mnconfirmar", "Não há movimento(s) à serem confirmados."},
        {Entrada, "mnnovo", "A companhia deve ser informada!"},                    // Adicionar
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.item);
        F* w = abre();
        if (k.estado == Entrada) inicia(w, true);
        // Cleared after the movement is started, so that the message checked below can only come
        // from the menu item.
        test::dialogs().clear();
        // The answer serves the case that asks whether to delete; No leaves the record alone. The
        // other messages need no decision.
        test::dialogs().answers.push_back(ui::vbNo);
        w->findChild<QAction*>(QString::fromLatin1(k.item))->trigger();
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(k.mensagem));
        // Each case needs a window standing in its list, so the one left in entry state is
        // unloaded first.
        w->Unload();
    }
    F* w = abre();
    // The first trigger runs from the list and opens the filter panel; the second runs from the
    // filter's own toolbar and applies it.
    w->mnfiltar->trigger();
    EXPECT_FALSE(w->FrmFiltro->isHidden());
    w->mnfiltar->trigger();   // applies the filter
    EXPECT_TRUE(w->FrmFiltro->isHidden());
    // No field was filled in, so the count appears without the "Filtro Ativo" ending.
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("0  Registro(s)"));
    w->mnconfirmar->trigger();   // hidden in the list: does nothing
    EXPECT_TRUE(w->Tlb2->isHidden());
}

// Takes a withdrawal of two lines from refused input to stored movement, then checks the balances
// and the stored columns.
TEST_F(FrmMovimentoTest, MovimentoDigitadoEConfirmado) {
    F* w = abre();
    inicia(w, false);
    EXPECT_EQ(w->lmovimento->text(), QStringLiteral("Movimento de Retirada - VENDA"));

    // Checks in order, each with its message; nothing is written.
    struct Caso { const char* produto; const char* qtde; const char* mensagem; };
    // The cases follow the order of the checks: a missing product is reported first, then a zero
    // quantity, and the product is searched for once both are filled in.
    const Caso recusas[] = {
        {"", "1", "O produto deve ser informado!"},
        {"P1", "0", "A quantidade deve ser informada!"},
        {"NAOHA", "1", "Poduto não cadastrado!"},
    };
    for (const Caso& k : recusas) {
        SCOPED_TRACE(k.mensagem);
        test::dialogs().clear();
        digita(w, k.produto, k.qtde);
        // A price is typed in each case so that the question about a missing price cannot come up
        // in place of the refusal expected.
        w->itxtpreco->setText(QStringLiteral("1,00"));
        w->Tlb2_ButtonClick(F::Bt2Adicionar);
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(k.mensagem));
        EXPECT_EQ(w->Adodc1->recordset().RecordCount(), 0);
    }

    test::dialogs().clear();
    digita(w, "P1", "2");
    EXPECT_EQ(w->itxtpreco->text(), QStringLiteral("3,00")) << "a withdrawal is priced at the first price";
    EXPECT_EQ(w->itxtvalor->text(), QStringLiteral("6,00"));
    w->Tlb2_ButtonClick(F::Bt2Adicionar);
    digita(w, "P2", "1");
    // Overwrites the price that the lookup brought. Leaving the box then works the value out again
    // as 0, which is why the movement's total stays at 6,00 with two lines.
    w->itxtpreco->setText(QStringLiteral("0,00"));
    sai(w->itxtpreco);
    test::dialogs().answers.push_back(ui::vbYes);   // no price: go on
    w->Tlb2_ButtonClick(F::Bt2Adicionar);
    EXPECT_EQ(w->Adodc1->recordset().RecordCount(), 2);
    EXPECT_EQ(w->lfiltro2->text(), QStringLiteral("2  Registro(s) "));
    EXPECT_EQ(w->itxttotalmovimento->text(), QStringLiteral("6,00"));
    // With lines in the work table the movement's number can no longer be edited.
    EXPECT_FALSE(w->itxtmovimento->isEnabled());

    // The invoice panel's texts, kept while it is hidden, go into every line.
    w->ncmbnatureza->setText(QStringLiteral("VENDA "));
    w->ncmbcfop->setText(QStringLiteral("5102"));
    // Typed with a decimal comma and stored as the number 12.5; the query below compares it as a
    // number.
    w->ntxtfrete->setText(QStringLiteral("12,50"));
    w->ntxtqtde->setText(QStringLiteral("3,000"));
    // The blank before ACME, like the one after VENDA above, is there to be trimmed: the query
    // below looks for both texts without it.
    w->ntxtmarca->setText(QStringLiteral(" ACME"));
    test::dialogs().answers.push_back(ui::vbYes);
    w->Tlb2_ButtonClick(F::Bt2Confirmar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Confirmar esse Movimento ?"));
    // A withdrawal lowers the balance: 10 - 2 leaves 8 of P1 and 5 - 1 leaves 4 of P2. The line
    // without a price moves stock like the other.
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
    EXPECT_DOUBLE_EQ(saldo("P2"), 4);
    EXPECT_FALSE(w->tlb->isHidden());
    EXPECT_TRUE(w->Tlb2->isHidden());
    EXPECT_EQ(w->Adodc->recordset().RecordCount(), 2) << "the list shows the new movement";
    // The count must be 2 because the invoice data belongs to the whole movement and is repeated
    // in both of its lines.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM MOVIMENTO WHERE movimento = '1' AND "
                                        "status = 'RETIRADA' AND COMPANHIA = 'CIA' AND NATUREZA = 'VENDA' AND "
                                        "CFOP = '5102' AND FRETE = 12.5 AND QUANTIDADE = 3 AND MARCA = 'ACME'"))
                  .toInt(),
              2);
    // Confirming must leave no transaction open on any connection, or later writes would be caught
    // up in it.
    EXPECT_FALSE(db::Connection::anyInTransaction());
}

// In a new movement, Enter in the payment condition, the invoice number and
// the product moves on to the next field, and the boxes take the focus
// colours while they hold the focus; the invoice number left with a text
// that is not a number becomes 0 with its message, its colours back.
TEST_F(FrmMovimentoTest, EnterAndaECoresNaEntrada) {
    F* w = abre();
    inicia(w, true);
    // Keyboard focus needs an active window, and Qt hands it over through events, so the window is
    // shown, activated and the events run before any box is asked to take the focus.
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    // A box may pass the focus to an inner widget, such as a combo's text field, so a focused
    // descendant counts as the box itself.
    const auto em = [](QWidget* alvo) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == alvo || alvo->isAncestorOf(f));
    };
    const auto fundo = [](QWidget* c) { return c->palette().color(QPalette::Base); };
    const QColor foco = ui::corVb(ui::tema().cor_fundo_foco);
    const QColor normal = ui::corVb(ui::tema().cor_fundo_texto);
    // Both boxes get valid contents first, since the walk leaves each of them and a bad number or
    // an unknown product would bring up a message.
    w->itxtnota->setText(QStringLiteral("12"));
    w->icmbproduto->setText(QStringLiteral("P1"));
    const struct {
        QWidget *de, *para;
    } casos[] = {
        {w->txtcondicao, w->itxtnota},
        {w->itxtnota, w->icmbproduto},
        {w->icmbproduto, w->itxtqtde},   // description and unit are not typed
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.de->objectName().toStdString());
        k.de->setFocus();
        QApplication::processEvents();
        // An assertion that stops the test, because Enter sent while another box has the focus
        // would check the wrong step.
        ASSERT_TRUE(em(k.de));
        EXPECT_EQ(fundo(k.de), foco);
        test::tecla(w, Qt::Key_Return);
        EXPECT_TRUE(em(k.para)) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                : std::string("none"));
        // The colours have to come back on leaving, otherwise two boxes would look focused at
        // once.
        EXPECT_EQ(fundo(k.de), normal);
    }
    EXPECT_EQ(w->itxtnota->text(), QStringLiteral("12"));
    EXPECT_EQ(w->icmbdescricao->text(), QStringLiteral("Parafuso")) << "the product was looked up on leaving";
    EXPECT_TRUE(test::dialogs().messages.empty());

    w->itxtnota->setFocus();
    QApplication::processEvents();
    // The text is changed after the focus has arrived, so it is the leave caused by Enter that
    // finds "12a" and puts 0 in its place.
    w->itxtnota->setText(QStringLiteral("12a"));
    test::tecla(w, Qt::Key_Return);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O campo deve ser Númerico."));
    EXPECT_EQ(w->itxtnota->text(), QStringLiteral("0"));
    EXPECT_EQ(fundo(w->itxtnota), normal);
}

// Invoice data typed in a listed withdrawal's invoice panel and left with
// "Voltar" stays out of the next movement typed: a movement carries invoice
// data only from its own panel.
TEST_F(FrmMovimentoTest, PainelDeNotaAbandonadoNaoPassaAoProximoMovimento) {
    // A withdrawal is stored because the invoice panel does not open for an entry such as
    // INCLUSÃO.
    linha_gravada("RETIRADA", "P1", 1);
    F* w = abre();
    w->tlb_ButtonClick(F::BtNotaFiscal);
    ASSERT_FALSE(w->Frame8->isHidden());
    w->ncmbnatureza->setText(QStringLiteral("VENDA"));
    w->ncmbcfop->setText(QStringLiteral("5102"));
    w->ncmbtransportadora->setText(QStringLiteral("Transp"));
    // Fills text and number boxes alike, as the two column loops at the end look for leftovers of
    // both sorts.
    w->ntxttipofrete->setText(QStringLiteral("2"));
    w->ntxtfrete->setText(QStringLiteral("12,50"));
    w->ntxtseguro->setText(QStringLiteral("3,00"));
    w->ntxtoutradespesa->setText(QStringLiteral("1,00"));
    w->ntxtqtde->setText(QStringLiteral("3,000"));
    w->ntxtmarca->setText(QStringLiteral("ACME"));
    w->ntxtespecie->setText(QStringLiteral("CAIXA"));
    w->asFlatCommand3_Click();   // Voltar
    EXPECT_TRUE(w->Frame8->isHidden());

    inicia(w, false);
    // Read before confirming, while the entry side still shows the new movement; the query below
    // uses it to tell the new line from the stored one.
    const QString numero = w->itxtmovimento->text().trimmed();
    digita(w, "P1", "2");
    w->Tlb2_ButtonClick(F::Bt2Adicionar);
    test::dialogs().answers.push_back(ui::vbYes);
    w->Tlb2_ButtonClick(F::Bt2Confirmar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Confirmar esse Movimento ?"));
    const db::Recordset rs = c().open(QStringLiteral("SELECT * FROM MOVIMENTO WHERE movimento = ?"), {numero});
    ASSERT_FALSE(rs.Eof());
    // Texts must come back empty and amounts as 0: a freight left over from the panel would show
    // here as 12.5.
    for (const char* coluna : {"NATUREZA", "CFOP", "TRANSPORTADORA", "TIPOFRETE", "MARCA", "ESPECIE"})
        EXPECT_EQ(rs.text(QString::fromLatin1(coluna)), QString()) << coluna;
    for (const char* coluna : {"FRETE", "SEGURO", "OUTRAS_DESPESAS", "QUANTIDADE"})
        EXPECT_EQ(rs.number(QString::fromLatin1(coluna)), 0) << coluna;
}

// A user whose stored name has accented capitals ("JOÃO"), logged in as
// "joão", types and confirms a movement in his own work table.
TEST_F(FrmMovimentoTest, UsuarioComAcentoDigitaNaSuaTabela) {
    // The login comes before the window is opened, because the window works on the table of the
    // user current at that moment.
    test::entra_como_joao();
    F* w = abre();
    EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
    inicia(w, false);
    digita(w, "P1", "2");
    w->Tlb2_ButtonClick(F::Bt2Adicionar);
    // The name is quoted and written with its accented capital. SQLite ignores case for ASCII
    // letters alone, so a table name built as "joão" would not match "JOÃO".
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT COUNT(*) FROM \"JOÃO_MOV\"")).toInt(), 1);
    EXPECT_EQ(w->Adodc1->recordset().RecordCount(), 1);
    test::dialogs().answers.push_back(ui::vbYes);
    w->Tlb2_ButtonClick(F::Bt2Confirmar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Confirmar esse Movimento ?"));
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
    // The work table takes its name from the capitals, but the movement is signed with the name as
    // it was typed at login.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT Usuario FROM MOVIMENTO WHERE movimento = '1'")).toString(),
              QStringLiteral("joão"));
}

// Follows one stored entry through alteration, a refused invoice, an abandoned alteration and
// cancellation, with P1's balance as the measure: 10 at first, 12 after the alteration and 6 after
// the cancellation.
TEST_F(FrmMovimentoTest, AlteracaoECancelamentoPelaJanela) {
    const qint64 id = linha_gravada("INCLUSÃO", "P1", 4);
    F* w = abre();
    w->tlb_ButtonClick(F::BtAlterar);
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    // The list is locked during an alteration, so the current row cannot change under the fields
    // being edited.
    EXPECT_FALSE(w->FrameGrid->isEnabled());
    w->itxtqtde->setText(QStringLiteral("6,00"));
    w->itxtpreco->setText(QStringLiteral("1,00"));
    w->cmdalterar_Click();
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Registro Alterado."));
    // Only the difference moves stock: the entry goes from 4 to 6, so 2 are added to the 10.
    EXPECT_DOUBLE_EQ(saldo("P1"), 12);
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_FALSE(w->FrameInclusao->isEnabled());

    // The current line is an entry, so the invoice is refused and its panel stays closed.
    w->tlb_ButtonClick(F::BtNotaFiscal);
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("Para a emissão da Nota Fiscal, o movimento deve ser de RETIRADA."));
    EXPECT_TRUE(w->Frame8->isHidden());

    // "Sair" during an alteration returns to the list with its frames usable.
    w->tlb_ButtonClick(F::BtAlterar);
    w->tlb_ButtonClick(F::BtSair);
    EXPECT_TRUE(w->FrameGrid->isEnabled());
    EXPECT_TRUE(w->Frame4->isEnabled());
    EXPECT_FALSE(w->FrameInclusao->isEnabled());

    test::dialogs().answers.push_back(ui::vbNo);
    w->tlb_ButtonClick(F::BtCancelar);
    EXPECT_DOUBLE_EQ(saldo("P1"), 12) << "No changes nothing";
    test::dialogs().answers.push_back(ui::vbYes);
    w->tlb_ButtonClick(F::BtCancelar);
    // Cancelling an entry takes its altered quantity back out: 12 - 6 = 6.
    EXPECT_DOUBLE_EQ(saldo("P1"), 6);
    // The line is kept and marked as cancelled instead of being deleted, which lets the window
    // refuse a second cancellation and a later alteration.
    EXPECT_EQ(c().scalar(QStringLiteral("SELECT status FROM MOVIMENTO WHERE ID_MOV = ?"), {id}).toString(),
              QStringLiteral("CANCELADO"));
    test::dialogs().clear();
    w->tlb_ButtonClick(F::BtCancelar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Este movimento já está cancelada!"));
    w->tlb_ButtonClick(F::BtAlterar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O pedido está cancelado."));
}

// Two workstations alter the same movement line (an entry of 1 of P1, price
// 2). This window takes it up; the other workstation then alters its
// quantity to 5 (moving P1's balance by 4). Here only the remark is typed:
// the remark is written, the other's 5 stays and the balance does not move.
// Taken up again, the other workstation alters the quantity to 7 and here 3
// is typed: refused, naming the field and who saved it, 3 kept; "Confirmar"
// again writes 3 and the balance moves by 3 - 7.
TEST_F(FrmMovimentoTest, DuasEstacoesAlterandoAMesmaLinha) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DuasEstacoesAlterandoAMesmaLinha");
    // The value agrees with quantity and price, 1 x 2 = 2, so a later change of value can be
    // traced to what is typed. The balance stays at 10, as the insert goes past the stock rules.
    c().execute(QStringLiteral("INSERT INTO MOVIMENTO (status, PRODUTO, DESCRICAO, QTDE, preco, valor, movimento, "
                               "COMPANHIA, data, ipi, icms) VALUES ('INCLUSÃO', 'P1', 'Parafuso', 1, 2, 2, '9', 'CIA', "
                               "'2026-01-02', 0, 0)"));
    const qint64 id = c().lastInsertId();
    // The column name is put into the text because SQL cannot bind a name; the line's number is
    // bound as usual.
    const auto mov = [this, id](const char* coluna) {
        return c().scalar(QStringLiteral("SELECT %1 FROM MOVIMENTO WHERE ID_MOV = ?").arg(QString::fromLatin1(coluna)),
                          {id});
    };
    // Acts through its own connection to the same file, so the window learns of the change only by
    // reading the database. The UPDATE needs no WHERE, as the table holds a single line. From 1 to
    // 5 it adds 4 to both balance columns and signs the line as BIA.
    const auto outra_estacao_altera_qtde = [](double de, double para) {
        test::ConexaoCrua outra(g().caminho_banco);
        outra.executa(QStringLiteral("UPDATE MOVIMENTO SET QTDE = %1, Usuario = 'BIA', Data_Usu = '2026-03-02', "
                                     "Hora_Usu = '09:00:00'").arg(para));
        outra.executa(QStringLiteral("UPDATE PRODUTOS SET SALDO = SALDO + %1, DISPONIVEL = DISPONIVEL + %1 "
                                     "WHERE CODIGO = 'P1'").arg(para - de));
    };
    F* w = abre();
    test::janela_ativa(w);
    // The toolbar's button for the action is fetched so the test can click it with the mouse as a
    // user would.
    auto* alterar = qobject_cast<QAbstractButton*>(w->tlb->widgetForAction(w->botao(w->tlb, F::BtAlterar)));
    ASSERT_TRUE(alterar);

    test::clica(alterar);
    ASSERT_TRUE(w->FrameInclusao->isEnabled());
    outra_estacao_altera_qtde(1, 5);
    // The quantity box still shows the 1 read earlier. It was not edited, so confirming must not
    // write that 1 over the stored 5.
    test::digita(w->itxtobservacao, QStringLiteral("conferido"));
    test::clica(w->cmdalterar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Registro Alterado."));
    EXPECT_DOUBLE_EQ(mov("QTDE").toDouble(), 5) << "the other workstation's quantity stays";
    EXPECT_EQ(mov("observacao").toString(), QStringLiteral("conferido"));
    // The 14 is the starting 10 plus the other workstation's 4; writing the remark adds nothing.
    EXPECT_DOUBLE_EQ(saldo("P1"), 14);
    EXPECT_FALSE(w->FrameInclusao->isEnabled());

    test::clica(alterar);
    // Taking the line up again must read it afresh. The refusal below depends on three different
    // figures: 5 as read, 7 as stored and 3 as typed.
    ASSERT_EQ(w->itxtqtde->text(), QStringLiteral("5,00"));
    outra_estacao_altera_qtde(5, 7);
    test::digita(w->itxtqtde, QStringLiteral("3"));
    test::clica(w->cmdalterar);
    // The message quotes the quantity now stored and the stamp left by the other workstation, so
    // the user can decide before confirming again.
    EXPECT_EQ(test::dialogs().lastMessage(),
              QStringLiteral("O campo \"Qtde\" (agora está gravado: 7) foi alterado em outra estação desde que este "
                             "cadastro foi aberto (última gravação por BIA em 02/03/2026 09:00:00). O que foi digitado "
                             "continua na tela: confira e grave de novo."));
    EXPECT_DOUBLE_EQ(mov("QTDE").toDouble(), 7);
    // The other workstation's step from 5 to 7 raised the balance from 14 to 16; the refused
    // alteration must leave it there.
    EXPECT_DOUBLE_EQ(saldo("P1"), 16) << "nothing moved";
    EXPECT_EQ(w->itxtqtde->text(), QStringLiteral("3,00"));
    EXPECT_TRUE(w->FrameInclusao->isEnabled()) << "still altering";

    // Nothing is retyped. The user has now been told of the 7, so the same 3 is accepted on the
    // second click.
    test::clica(w->cmdalterar);
    EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Registro Alterado."));
    EXPECT_DOUBLE_EQ(mov("QTDE").toDouble(), 3);
    // The value is worked out again from what was typed, 3 x 2 = 6, and with a tax of 0 the value
    // with tax is the same.
    EXPECT_DOUBLE_EQ(mov("valor").toDouble(), 6);
    EXPECT_DOUBLE_EQ(mov("valor_c_ipi").toDouble(), 6);
    EXPECT_EQ(mov("observacao").toString(), QStringLiteral("conferido"));
    EXPECT_EQ(mov("Usuario").toString(), g().usuario_atual);
    // The difference is taken from the 7 now stored, not from the 5 first read: 16 + (3 - 7) = 12.
    // Using the 5 would give 14.
    EXPECT_DOUBLE_EQ(saldo("P1"), 12);
    EXPECT_DOUBLE_EQ(c().scalar(QStringLiteral("SELECT DISPONIVEL FROM PRODUTOS WHERE CODIGO = 'P1'")).toDouble(), 12);
}

// A line taken up with "Alterar" that another workstation then deletes or
// cancels: "Alterar" here is refused with its message; the panel closes,
// the list is read again and the fields show the line it stands on, so that
// the next "Alterar" acts on that line (writes it, or refuses a cancelled
// one) and the other line stays as stored.
TEST_F(FrmMovimentoTest, LinhaExcluidaOuCanceladaNoutraEstacaoAproximaAcaoNaLinhaMostrada) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: LinhaExcluidaOuCanceladaNoutraEstacao");
    struct Caso {
        std::function<void(qint64)> outra;   // the other workstation's act on the line taken up
        const char* recusa;
        bool listada;                        // the line is still listed afterwards
    };
    const Caso casos[] = {
        {[](qint64 id) {
             // Deletes the row with plain SQL on a separate connection, so the line is simply gone
             // when the window tries to write it.
             test::ConexaoCrua(g().caminho_banco).executa(QStringLiteral("DELETE FROM MOVIMENTO WHERE ID_MOV = %1").arg(id));
         },
         "Este movimento não existe mais: foi excluído em outra estação.", false},
        {[](qint64 id) {
             // Opens a second connection and cancels through the movement rules, so the line stays
             // in the table with its new status.
             db::Connection outra = db::Connection::openFile(g().caminho_banco);
             cancela_movimento(outra, id);
         },
         "O pedido está cancelado.", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.recusa);
        // The lines of the previous case are removed, so the two stored next are the only ones in
        // the list.
        c().execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        const qint64 a = linha_gravada("INCLUSÃO", "P1", 1);
        const qint64 b = linha_gravada("INCLUSÃO", "P2", 2);
        // Joins the fields into one text to compare at once. COALESCE is needed because in SQL a
        // NULL remark would turn the whole text into NULL; a deleted line gives an empty text.
        const auto mov = [this](qint64 id) {
            return c().scalar(QStringLiteral("SELECT status || ':' || PRODUTO || ':' || QTDE || ':' || "
                                             "COALESCE(observacao, '') FROM MOVIMENTO WHERE ID_MOV = ?"),
                              {id})
                .toString();
        };
        F* w = abre();
        test::janela_ativa(w);
        auto* alterar = qobject_cast<QAbstractButton*>(w->tlb->widgetForAction(w->botao(w->tlb, F::BtAlterar)));
        ASSERT_TRUE(alterar);
        db::Recordset& rs = w->Adodc->recordset();
        ASSERT_TRUE(w->Adodc->findFromStart(QStringLiteral("ID_MOV"), b, db::Recordset::Equal));
        // The recordset counts its positions from 1 and the grid's model from 0, hence the - 1.
        test::clica_linha(w->TDBGrid1, w->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
        test::clica(alterar);
        ASSERT_TRUE(w->FrameInclusao->isEnabled());
        // Done after "Alterar" was clicked, so the window is already holding a line that has just
        // changed beneath it.
        k.outra(b);
        test::digita(w->itxtobservacao, QStringLiteral("conferido"));
        test::dialogs().clear();
        test::clica(w->cmdalterar);
        EXPECT_EQ(test::dialogs().lastMessage(), QString::fromUtf8(k.recusa));
        EXPECT_FALSE(w->FrameInclusao->isEnabled());
        // A deleted line leaves just the other one to stand on; a cancelled line is still listed
        // and stays current.
        const qint64 mostrada = rs.integer(QStringLiteral("ID_MOV"));
        EXPECT_EQ(mostrada, k.listada ? b : a);
        EXPECT_EQ(w->icmbproduto->text(), QString::fromLatin1(k.listada ? "P2" : "P1")) << "the fields show it";

        test::dialogs().clear();
        // The second "Alterar" is the real point of the test: it must act on the line now shown
        // and not on the one taken up earlier.
        test::clica(alterar);
        if (k.listada) {
            EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("O pedido está cancelado."));
            EXPECT_FALSE(w->FrameInclusao->isEnabled());
        } else {
            ASSERT_TRUE(w->FrameInclusao->isEnabled());
            test::digita(w->itxtobservacao, QStringLiteral("visto"));
            test::clica(w->cmdalterar);
            EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Registro Alterado."));
        }
        // The remark "conferido" from the refused attempt must appear in neither line. After a
        // deletion line a holds "visto", typed in the second attempt; after a cancellation it is
        // as first stored.
        EXPECT_EQ(mov(a), QString::fromUtf8(k.listada ? "INCLUSÃO:P1:1.0:" : "INCLUSÃO:P1:1.0:visto"));
        EXPECT_EQ(mov(b), QString::fromUtf8(k.listada ? "CANCELADO:P2:2.0:" : ""));
        w->close();
    }
}

TEST_F(FrmMovimentoTest, ImprimirEContasRecebemALinhaAtual) {
    linha_gravada("INCLUSÃO PEDIDO", "P1", 1);
    F* w = abre();
    // The print dialog's script is set before the click, because the dialog opens and closes
    // within the handler. What the window asked for is then read from the recorded request.
    test::dialogs().onModal[QStringLiteral("Imprimir")] = [](QWidget*) { return 0; };
    w->tlb_ButtonClick(F::BtImprimir);
    const core::PedidoRelatorio& p = test::dialogs().impressao;
    EXPECT_EQ(p.tela, QStringLiteral("FRMMOVIMENTO"));
    EXPECT_EQ(p.cliente_email, QStringLiteral("CIA"));
    // The report receives the very query behind the list, so what is printed matches what is
    // listed.
    EXPECT_EQ(p.sql, w->Adodc->recordSource());

    QString valor, pagar;
    // Runs while the accounts window is open and copies its fields out, since they are read only
    // after that window has returned.
    test::dialogs().onModal[QStringLiteral("FrmGeraprestacao")] = [&](QWidget* f) {
        valor = ui::textoDe(f->findChild<QWidget*>(QStringLiteral("txtValor")));
        pagar = f->findChild<QRadioButton*>(QStringLiteral("Option2"))->isChecked() ? QStringLiteral("pagar") : QString();
        return 0;
    };
    w->tlb_ButtonClick(F::BtContas);
    EXPECT_EQ(valor, QStringLiteral("0,00")) << "an empty total goes as 0,00";
    EXPECT_EQ(pagar, QStringLiteral("pagar")) << "an entry kind pays";
}

TEST_F(FrmMovimentoTest, FiltroELimpeza) {
    linha_gravada("INCLUSÃO", "P1", 1);
    linha_gravada("RETIRADA", "P2", 1);
    F* w = abre();
    w->tlb_ButtonClick(F::BtFiltro);
    EXPECT_EQ(w->fcmbproduto->count(), 2);
    w->fcmbstatus->setText(QStringLiteral("RETIRADA"));
    // On the filter's toolbar 1 applies the fields and 2 clears them.
    w->Tlb3_ButtonClick(1);
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("1  Registro(s) - Filtro Ativo"));
    EXPECT_TRUE(w->FrmFiltro->isHidden());
    w->tlb_ButtonClick(F::BtFiltro);
    w->FCONDICAO->setText(QStringLiteral("A Vista"));
    w->Tlb3_ButtonClick(2);
    EXPECT_EQ(w->fcmbstatus->currentIndex(), -1);
    EXPECT_EQ(w->FCONDICAO->text(), QStringLiteral("A Vista")) << "the payment condition is kept";
    // Clearing has kept the payment condition, so it is emptied by hand; the stored lines have
    // none and would otherwise drop out of the next count.
    w->FCONDICAO->setText({});
    w->Tlb3_ButtonClick(1);
    EXPECT_EQ(w->Lfiltro->text(), QStringLiteral("2  Registro(s)"));
    w->tlb_ButtonClick(F::BtFiltro);
    // Text where a number belongs makes the filter fail, and the user sees the error with the
    // panel still open to correct it.
    w->txtmovimento1->setText(QStringLiteral("abc"));
    w->Tlb3_ButtonClick(1);
    EXPECT_FALSE(w->FrmFiltro->isHidden()) << "a failure keeps the panel open";
    EXPECT_TRUE(test::dialogs().lastMessage().startsWith(QStringLiteral("Erro número #")));
}

// A list read again stands on its first row, and the entry side shows it.
TEST_F(FrmMovimentoTest, ListaLidaDeNovoMostraAPrimeiraLinha) {
    linha_gravada("INCLUSÃO", "P1", 1);
    linha_gravada("RETIRADA", "P2", 1);
    F* w = abre();
    // The two kinds are listed in turn, each with a single line, so the product shown has to
    // change with each reading; fields left from the earlier list would show the wrong code.
    for (const char* status : {"RETIRADA", "INCLUSÃO"}) {
        SCOPED_TRACE(status);
        w->tlb_ButtonClick(4);
        w->fcmbstatus->setText(QString::fromUtf8(status));
        w->Tlb3_ButtonClick(1);
        ASSERT_EQ(w->Adodc->rowCount(), 1);
        // Wrapped in a string_view so that the text is compared; == between two plain C strings
        // would compare their addresses.
        EXPECT_EQ(w->icmbproduto->text(), QString::fromLatin1(std::string_view(status) == "RETIRADA" ? "P2" : "P1"));
    }
}

TEST_F(FrmMovimentoTest, MargemFigurasCoresEArquivos) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: MargemFigurasCoresEArquivos");
    struct Caso { double valor, custo; const char* resultado; const char* margem; qint64 cor_r, cor_m; };
    // The result is value minus cost and the margin is that result over the cost: 1500 - 1000 =
    // 500, which is 50% of 1000. A loss gives negative figures, and the last two columns are the
    // colours expected for each label.
    const Caso casos[] = {
        {1500, 1000, "500,00", "50,00", 0x80000001LL, 0x80000001LL},
        {900, 1000, "-100,00", "-10,00", 0xFF, 0xFF},
        {1010, 1000, "10,00", "1,00", 0x4000, 0x4000},
    };
    F* w = abre();
    for (const Caso& k : casos) {
        c().execute(QStringLiteral("DELETE FROM MOVIMENTO"));
        // Each case leaves one line in the table, so the totals are that line's own figures. The
        // NULL tax checks that a missing value counts as 0 in the sums.
        c().execute(QStringLiteral("INSERT INTO MOVIMENTO (status, valor, custo_total, icms, ipi) "
                                   "VALUES ('RETIRADA', ?, ?, 18, NULL)"),
                    {k.valor, k.custo});
        w->margemlucro();
        EXPECT_EQ(w->lblresultado->text(), QString::fromLatin1(k.resultado));
        EXPECT_EQ(w->lblmargem->text(), QString::fromLatin1(k.margem));
        EXPECT_EQ(w->lblresultado->palette().color(QPalette::WindowText), ui::corVb(k.cor_r));
        EXPECT_EQ(w->lblmargem->palette().color(QPalette::WindowText), ui::corVb(k.cor_m));
    }
    // The labels still show the last case: 18% of 1010 is 181,80, so the column holds a percentage
    // and the label an amount.
    EXPECT_EQ(w->lblicms->text(), QStringLiteral("181,80"));
    EXPECT_FALSE(w->asFlatFrame2->isHidden());

    // Typed as day, month and year, the dates go into the data file as 240301 and 240331, year
    // first.
    w->MskVenci1->setText(QStringLiteral("01/03/2024"));
    w->MskVenci2->setText(QStringLiteral("31/03/2024"));
    w->fcmbcompanhias->setText(QStringLiteral("A \"B\""));
    w->asFlatCommand8->click();
    const QStringList db = report::readLines(appPath(QStringLiteral("Customer.db")));
    ASSERT_EQ(db.size(), 1);
    // The file uses a decimal point where the screen uses a comma, and puts a backslash before
    // each quote inside a text. That is why the company A "B" was chosen.
    EXPECT_EQ(db[0], QStringLiteral("181.8,0,0,1010,1000,10,240301,240331,\"\",\"\",\"\",\"\",\"\",\"A \\\"B\\\"\","
                                    "\"\",\"\",\"\",\"\",\"\",1"));
    EXPECT_EQ(report::readLines(appPath(QStringLiteral("Customer.df"))), linhas_definicao_margem());
    EXPECT_EQ(test::dialogs().impressao.flag_impressao, QStringLiteral("Nao"));
    EXPECT_EQ(test::dialogs().impressao.tela, QStringLiteral("FRMMOVIMENTORL"));

    // With empty figures and just the first date set, the six amounts and both dates come out as
    // 0: a period needs its two ends.
    FiltroMargem f;
    f.data1 = QStringLiteral("01/03/2024");
    EXPECT_TRUE(linha_dados_margem({}, f).startsWith(QStringLiteral("0,0,0,0,0,0,0,0,")))
        << "one date alone writes 0 and 0";
}

// What is typed in the movement's product box is what the line stores: a
// beginning that is no code is refused even when codes begin with it, an
// exact code wins over the longer one, and the code offered goes in only
// when taken (End). Real keys, the movement's work lines checked.
TEST_F(FrmMovimentoTest, CodigoDigitadoEOQueOMovimentoGuarda) {
    {
        // The scope sits in a block of its own, so it ends before the window starts writing.
        const orv::db::EscopoDeTeste escopo("fixture: a code that begins another");
        // P10 begins with P1, and each of the three codes begins with P, so a short text has
        // several codes it could be completed to.
        c().execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, SALDO, DISPONIVEL, CUSTO, PRECO1, UNIDADE) "
                                   "VALUES ('P10', 'Prego', 10, 10, 1, 1, 'UN')"));
    }
    // The typed "p" appears twice and differs only in the End key: without it the beginning is
    // refused, with it the line stores P1.
    const struct {
        const char* nome;
        const char* digitado;
        bool toma;              // End pressed: the offer taken
        const char* guardado;   // the line's PRODUTO; empty: refused
    } casos[] = {
        {"comeco recusado", "p", false, ""},
        {"exato ao lado do mais longo", "P1", false, "P1"},
        {"oferta tomada pelo End", "p", true, "P1"},
    };
    F* w = abre();
    inicia(w, false);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        test::dialogs().clear();
        // The window stays open across the cases and accepted lines pile up in the work table, so
        // the count is compared with the one before.
        const int antes = w->Adodc1->recordset().RecordCount();
        test::digita(w->icmbcompanhias, QStringLiteral("CIA"));
        // Unlike the other boxes, this one keeps the focus after typing, so that End can reach the
        // offered code before Tab leaves.
        test::digita(w->icmbproduto, QString::fromUtf8(k.digitado), test::Depois::Fica);
        if (k.toma) test::tecla(w, Qt::Key_End);
        test::tecla(w, Qt::Key_Tab);
        test::digita(w->itxtqtde, QStringLiteral("1"));
        // A price is given so that the question about a missing price does not interrupt the
        // adding of the line.
        test::digita(w->itxtpreco, QStringLiteral("1,00"));
        test::clica(w->asImageCommand7);
        const QString guardado = QString::fromUtf8(k.guardado);
        if (guardado.isEmpty()) {
            EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Poduto não cadastrado!"));
            EXPECT_EQ(w->Adodc1->recordset().RecordCount(), antes);
            EXPECT_EQ(test::le(w->icmbproduto), QString::fromUtf8(k.digitado)) << "what was typed stays";
        } else {
            EXPECT_TRUE(test::dialogs().messages.empty()) << test::dialogs().lastMessage().toStdString();
            ASSERT_EQ(w->Adodc1->recordset().RecordCount(), antes + 1);
            // Reads the newest row of the user's own work table, checking what was stored and not
            // merely what the box shows.
            EXPECT_EQ(c().scalar(QStringLiteral("SELECT PRODUTO FROM %1_MOV ORDER BY rowid DESC LIMIT 1")
                                     .arg(g().usuario_atual))
                          .toString(),
                      guardado);
        }
    }
}

// A movement with a line added, left by Escape, the close box or Alt+F4:
// "Movimento não concluido." is asked; "Não" keeps the entry and its line;
// "Sim" abandons it: Escape goes back to the list (a second Escape closes
// the window), the close box and Alt+F4 close it.
TEST_F(FrmMovimentoTest, SairComLinhaPerguntaENaoGuardaALinha) {
    for (const test::Saida s : test::kSaidas) {
        SCOPED_TRACE(test::nome_da_saida(s));
        F* w = abre();
        // The pointer turns null by itself if the window is destroyed, so the checks after leaving
        // do not touch a window that is gone.
        QPointer<F> guarda(w);
        test::janela_ativa(w);
        inicia(w, false);
        digita(w, "P1", "2");
        w->Tlb2_ButtonClick(F::Bt2Adicionar);
        ASSERT_EQ(w->Adodc1->recordset().RecordCount(), 1) << test::dialogs().lastMessage().toStdString();

        test::dialogs().clear();
        test::dialogs().answers = {ui::vbNo};
        test::sai(w, s);
        EXPECT_EQ(test::dialogs().lastMessage(), QStringLiteral("Movimento não concluido.\nDeseja cancelar esse movimento?"));
        // Stops the test if the window has closed, as the next lines use it directly.
        ASSERT_TRUE(guarda && guarda->isVisible()) << "the window closed on \"Não\"";
        EXPECT_TRUE(w->tlb->isHidden());   // still typing
        EXPECT_EQ(w->Adodc1->recordset().RecordCount(), 1);

        // One Yes is queued for the question about the unfinished movement.
        test::dialogs().answers = {ui::vbYes};
        test::sai(w, s);
        // Escape leaves one level at a time: the first abandons the entry and brings the list
        // back, and the second closes the window.
        if (s == test::Saida::Escape) {
            ASSERT_TRUE(guarda && guarda->isVisible());
            EXPECT_FALSE(w->tlb->isHidden());
            test::sai(w, s);
        }
        EXPECT_TRUE(!guarda || !guarda->isVisible()) << "the window stayed";
        // A window that was closed but still exists is unloaded, and pending events are run,
        // before the next way of leaving opens its own.
        if (guarda) guarda->Unload();
        QApplication::processEvents();
    }
}

} // namespace
