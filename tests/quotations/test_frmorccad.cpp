// The quotation editor wired through the scripted dialogs: opening from the
// list per mode with the number reserved and given back, a change that
// keeps a cancelled line, the item checks, lookups, discount, margin and
// typed total, the customer by name and code with the 15-day warning and
// the picker, and a failed confirmation that keeps the editor open.
#include <gtest/gtest.h>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QRadioButton>
#include "core/estado.h"
#include "core/tdbgrid.h"
#include "notas/regras/calculo_nota.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/ui/tema.h"
#include "quotations/frmorcam.h"
#include "quotations/frmorccad.h"
#include "quotations/regras/orcamento_fixture.h"
#include "quotations/regras/trabalho_orcamento.h"
#include "registers/frmorc2.h"
#include "settings/regras/preferencias.h"
#include "support/sqlite3_padrao.h"
#include "support/testsupport.h"
#include "support/pessoa.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using L = orv::quotations::frmORCAM;
using E = orv::quotations::frmorccad;

namespace {

class FrmOrccadTest : public test::OrcamentoTest {
protected:
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        test::OrcamentoTest::SetUp();
        db::Connection& c = g().conexao;
        c.execute(QStringLiteral("UPDATE PRODUTOS SET PRECO1 = 10, ALIQUOTAIPI = 5, UNIDADE = 'PC' WHERE CODIGO = 'P1'"));
        c.execute(QStringLiteral("UPDATE companhia SET Origem = -1 WHERE Codigo = 'ORI'"));
        settings::reserva_numero(c, settings::Contador::Orcamento);
        c.execute(QStringLiteral("UPDATE preferencia SET ORCAMENTO = 41"));
        g().data_hoje = QDate(2026, 3, 20);
    }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    L* lista() { return ui::Forms::get<L>(QStringLiteral("frmORCAM")); }
    E* editor() { return qobject_cast<E*>(ui::Forms::find(QStringLiteral("frmorccad"))); }
    qint64 contador() { return settings::le_contador(g().conexao, settings::Contador::Orcamento); }
    int trabalho() {
        return g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM SUPERVISOR_ORCAMENTO")).toInt();
    }
    void sai(QWidget* w) { emit ui::Eventos::de(w)->LostFocus(); }
    // A new quotation with customer and origin typed.
    E* novo() {
        L* l = lista();
        l->tlb_ButtonClick(L::BtIncluir);
        E* e = editor();
        EXPECT_NE(e, nullptr);
        e->icmbcompanhias->setText(QStringLiteral("CLI"));
        e->iCmbOrigem->setText(QStringLiteral("ORI"));
        return e;
    }
    void item_p1(E* e, const QString& qtde) {
        e->icmbproduto->setText(QStringLiteral("P1"));
        sai(e->icmbproduto);
        e->itxtqtde->setText(qtde);
        e->Tlb2_ButtonClick(E::BtProximo);
    }
};

TEST_F(FrmOrccadTest, NovoReservaNumeroEDevolveAoSairSemConfirmar) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: NovoReservaNumeroEDevolveAoSairSemConfirmar");
    g().conexao.execute(QStringLiteral("INSERT INTO SUPERVISOR_ORCAMENTO (PRODUTO) VALUES ('sobra')"));
    E* e = novo();
    EXPECT_EQ(e->itxtpedido->text(), QStringLiteral("42"));
    EXPECT_EQ(contador(), 42);
    EXPECT_EQ(trabalho(), 0);
    EXPECT_EQ(e->lfiltro2->text(), QStringLiteral("0  Registro(s) Selecionado(s)"));
    EXPECT_EQ(e->modo(), QStringLiteral("Nao"));
    e->Tlb2_ButtonClick(E::BtVoltar);   // no lines: no question
    EXPECT_TRUE(dlg().messages.empty());
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(contador(), 41);

    // Another workstation reserves meanwhile: the number is not given back.
    e = novo();
    db::Connection outra = db::Connection::openFile(g().conexao.path());
    EXPECT_EQ(settings::reserva_numero(outra, settings::Contador::Orcamento), 43);
    item_p1(e, QStringLiteral("1"));
    dlg().answers = {ui::vbNo};
    e->Tlb2_ButtonClick(E::BtVoltar);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Orçamento não concluido.\nDeseja cancelar esse orçamento?"));
    ASSERT_NE(editor(), nullptr);
    dlg().answers = {ui::vbYes};
    e->Tlb2_ButtonClick(E::BtVoltar);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(contador(), 43);
}

// A user whose stored name has accented capitals ("JOÃO"), logged in as
// "joão", types a quotation in his own work table and confirms it.
TEST_F(FrmOrccadTest, UsuarioComAcentoDigitaNaSuaTabela) {
    test::entra_como_joao();
    E* e = novo();
    EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
    item_p1(e, QStringLiteral("2"));
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM \"JOÃO_ORCAMENTO\"")).toInt(), 1);
    EXPECT_EQ(e->Adodc1->recordset().RecordCount(), 1);
    dlg().answers = {ui::vbYes};
    e->Tlb2_ButtonClick(E::BtConfirmar);
    EXPECT_EQ(editor(), nullptr) << dlg().lastMessage().toStdString();
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO WHERE ORCAMENTO = '42'")).toInt(), 1);
}

TEST_F(FrmOrccadTest, AlterarMantemLinhaCanceladaENaoMexeNoContador) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: AlterarMantemLinhaCanceladaENaoMexeNoContador");
    const qint64 a = linha(QStringLiteral("7"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 2);
    linha(QStringLiteral("7"), QStringLiteral("PENDENTE"), QStringLiteral("P2"), 3);
    const qint64 x = linha(QStringLiteral("7"), QStringLiteral("CANCELADO"), QStringLiteral("P2"), 9);
    g().conexao.execute(QStringLiteral("UPDATE ORCAMENTO SET preco = 10, DESCONTO_TOTAL = 10, origem_orcamento = 'ORI' "
                                       "WHERE ORCAMENTO = 7"));
    L* l = lista();
    l->TDBGrid1->setCurrentIndex(l->TDBGrid1->model()->index(0, 0));
    l->tlb_ButtonClick(L::BtAlterar);
    E* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->itxtpedido->text(), QStringLiteral("7"));
    EXPECT_EQ(e->TXTNOME->text(), QStringLiteral("Cliente"));
    EXPECT_EQ(trabalho(), 2);
    EXPECT_EQ(contador(), 41);
    EXPECT_EQ(e->Text4->text(), QStringLiteral("50,00"));
    EXPECT_EQ(e->itxttotalmovimento->text(), QStringLiteral("55,00"));

    // While the editor is open the list's buttons change nothing.
    l->tlb_ButtonClick(L::BtIncluir);
    EXPECT_EQ(trabalho(), 2);
    EXPECT_EQ(e->itxtpedido->text(), QStringLiteral("7"));

    // Remove the first line, confirm: the cancelled line stays as it was.
    e->TDBGrid2->setCurrentIndex(e->TDBGrid2->model()->index(0, 0));
    dlg().answers = {ui::vbYes};
    e->Tlb2_ButtonClick(E::BtExcluirItem);
    EXPECT_EQ(trabalho(), 1);
    EXPECT_EQ(e->itxttotalmovimento->text(), QStringLiteral("33,00"));
    dlg().answers = {ui::vbYes};
    e->Tlb2_ButtonClick(E::BtConfirmar);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(contador(), 41);
    db::Recordset rs = g().conexao.open(QStringLiteral("SELECT ID_ORCAMENTO, STATUS, PRODUTO FROM ORCAMENTO "
                                                       "WHERE ORCAMENTO = 7 ORDER BY ID_ORCAMENTO"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.integer(QStringLiteral("ID_ORCAMENTO")), x);
    rs.MoveNext();
    EXPECT_NE(rs.integer(QStringLiteral("ID_ORCAMENTO")), a);
    EXPECT_EQ(rs.text(QStringLiteral("PRODUTO")), QStringLiteral("P2"));
    EXPECT_EQ(rs.text(QStringLiteral("STATUS")), QStringLiteral("PENDENTE"));
    EXPECT_EQ(l->Lfiltro->text(), QStringLiteral("1  Registro(s) "));

    // A cancelled row selected: refused, the work table untouched.
    l->tlb_ButtonClick(L::BtFiltro);
    l->fcmbstatus->setText(QStringLiteral("CANCELADO"));
    l->Tlb3_ButtonClick(1);
    l->tlb_ButtonClick(L::BtCopia);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O pedido já foi entregue não pode ser alterado."));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(trabalho(), 1);
}

// Two workstations change quotation 7. This editor takes it up; the other
// workstation then saves another remark ("urgente"). Here a remark is typed
// and "Confirmar" clicked: refused, naming the field, its stored value and
// who saved it, nothing replaced, the editor open with what was typed; a
// second "Confirmar" replaces the quotation with what the editor shows.
TEST_F(FrmOrccadTest, DuasEstacoesAlterandoOMesmoOrcamento) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: DuasEstacoesAlterandoOMesmoOrcamento");
    const qint64 a = linha(QStringLiteral("7"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 2);
    const qint64 b = linha(QStringLiteral("7"), QStringLiteral("PENDENTE"), QStringLiteral("P2"), 3);
    g().conexao.execute(QStringLiteral("UPDATE ORCAMENTO SET preco = 10, origem_orcamento = 'ORI', "
                                       "observacao = 'inicial' WHERE ORCAMENTO = 7"));
    const auto linhas = [] {
        QList<qint64> ids;
        QStringList observacoes;
        for (db::Recordset rs = g().conexao.open(QStringLiteral("SELECT ID_ORCAMENTO, observacao FROM ORCAMENTO "
                                                                "WHERE ORCAMENTO = 7 ORDER BY ID_ORCAMENTO"));
             !rs.Eof(); rs.MoveNext()) {
            ids << rs.integer(QStringLiteral("ID_ORCAMENTO"));
            observacoes << rs.text(QStringLiteral("observacao"));
        }
        return std::pair{ids, observacoes};
    };
    L* l = lista();
    l->TDBGrid1->setCurrentIndex(l->TDBGrid1->model()->index(0, 0));
    l->tlb_ButtonClick(L::BtAlterar);
    E* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->itxtobservacao->text(), QStringLiteral("inicial"));
    {
        test::ConexaoCrua outra(g().caminho_banco);
        outra.executa(QStringLiteral("UPDATE ORCAMENTO SET observacao = 'urgente', Usuario = 'BIA', "
                                     "Data_Usu = '2026-03-02', Hora_Usu = '09:00:00' WHERE ORCAMENTO = '7'"));
    }
    test::digita(e->itxtobservacao, QStringLiteral("entregar cedo"));
    auto* confirmar = qobject_cast<QAbstractButton*>(e->Tlb2->widgetForAction(e->botao(E::BtConfirmar)));
    ASSERT_TRUE(confirmar);
    dlg().answers = {ui::vbYes};
    test::clica(confirmar);
    EXPECT_EQ(dlg().lastMessage(),
              QStringLiteral("O orçamento 7 foi alterado em outra estação desde que foi aberto para alteração (última "
                             "gravação por BIA em 02/03/2026 09:00:00): o campo \"Observação\" (agora está gravado: "
                             "urgente). Nada foi gravado e o que foi digitado continua na tela: confira e confirme de "
                             "novo para gravar o orçamento como está na tela."));
    EXPECT_EQ(linhas(), std::pair(QList<qint64>{a, b}, QStringList{QStringLiteral("urgente"), QStringLiteral("urgente")}));
    ASSERT_EQ(editor(), e) << "the editor stays open";
    EXPECT_EQ(e->itxtobservacao->text(), QStringLiteral("entregar cedo"));
    EXPECT_EQ(trabalho(), 2);

    dlg().answers = {ui::vbYes};
    test::clica(confirmar);
    EXPECT_EQ(editor(), nullptr);
    const auto [ids, observacoes] = linhas();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_FALSE(ids.contains(a) || ids.contains(b)) << "replaced whole";
    EXPECT_EQ(observacoes, (QStringList{QStringLiteral("entregar cedo"), QStringLiteral("entregar cedo")}));
}

// A quotation taken up for change and cancelled on another workstation:
// "Confirmar" is refused, nothing written, what was typed kept; a second
// "Confirmar" refuses again (it never writes another quotation); "Voltar"
// gives the list back read again, the cancelled quotation no longer among
// the pending ones.
TEST_F(FrmOrccadTest, OrcamentoCanceladoNoutraEstacaoNaoGravaEAListaMostraOGravado) {
    const orv::db::EscopoDeTeste escopo_de_teste("outra estação: OrcamentoCanceladoNoutraEstacao");
    linha(QStringLiteral("7"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 2);
    linha(QStringLiteral("8"), QStringLiteral("PENDENTE"), QStringLiteral("P2"), 3);
    g().conexao.execute(QStringLiteral("UPDATE ORCAMENTO SET preco = 10, origem_orcamento = 'ORI'"));
    const auto gravados = [] {
        return g().conexao
            .scalar(QStringLiteral("SELECT group_concat(ORCAMENTO || ':' || STATUS || ':' || PRODUTO || ':' || QTDE || ':' "
                                   "|| COALESCE(observacao, ''), ' ') FROM (SELECT * FROM ORCAMENTO ORDER BY ORCAMENTO)"))
            .toString();
    };
    L* l = lista();
    db::Recordset& rs = l->Adodc->recordset();
    ASSERT_TRUE(l->Adodc->findFromStart(QStringLiteral("ORCAMENTO"), 7, db::Recordset::Equal));
    l->TDBGrid1->setCurrentIndex(l->TDBGrid1->model()->index(rs.AbsolutePosition() - 1, 0));
    l->tlb_ButtonClick(L::BtAlterar);
    E* e = editor();
    ASSERT_NE(e, nullptr);
    test::ConexaoCrua(g().caminho_banco).executa(QStringLiteral("UPDATE ORCAMENTO SET STATUS = 'CANCELADO' WHERE ORCAMENTO = '7'"));
    test::digita(e->itxtobservacao, QStringLiteral("entregar cedo"));
    auto* confirmar = qobject_cast<QAbstractButton*>(e->Tlb2->widgetForAction(e->botao(E::BtConfirmar)));
    ASSERT_TRUE(confirmar);
    for (int vez = 0; vez < 2; ++vez) {
        dlg().answers = {ui::vbYes};
        test::clica(confirmar);
        EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O pedido já foi entregue/cancelado não pode ser alterado."));
        ASSERT_EQ(editor(), e) << "the editor stays open";
        EXPECT_EQ(e->itxtobservacao->text(), QStringLiteral("entregar cedo"));
        EXPECT_EQ(gravados(), QStringLiteral("7:CANCELADO:P1:2.0: 8:PENDENTE:P2:3.0:"));
    }
    e->Tlb2_ButtonClick(E::BtVoltar);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(l->Adodc->totalRows(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("ORCAMENTO")), QStringLiteral("8"));
    EXPECT_EQ(gravados(), QStringLiteral("7:CANCELADO:P1:2.0: 8:PENDENTE:P2:3.0:"));
}

TEST_F(FrmOrccadTest, ChecagensDoItemELinhaComMargemETotalDigitado) {
    E* e = novo();
    struct {
        void (*prepara)(E*);
        const char* mensagem;
    } casos[] = {
        {[](E* w) { w->Mskdata->setText(QString()); }, "A data do Pedido  deve ser informada!"},
        {[](E* w) { w->Mskdata->setText(QStringLiteral("31/02/2024")); }, "A data do Pedido deve ser informada!"},
        {[](E* w) { w->icmbcompanhias->setText(QString()); }, "A companhia deve ser informada!"},
        {[](E* w) { w->iCmbOrigem->setText(QString()); }, "A origem deve ser informada!"},
        {[](E* w) { w->icmbproduto->setText(QString()); }, "O produto deve ser informado!"},
        {[](E* w) { w->Option5->setChecked(true); }, "O Serviço deve ser informado!"},
        {[](E* w) { w->itxtqtde->setText(QStringLiteral("0,00")); }, "A quantidade deve ser informada!"},
        {[](E* w) { w->icmbcompanhias->setText(QStringLiteral("XX")); }, "Companhia não cadastrada!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        e->Option1->setChecked(true);
        e->Mskdata->setText(QStringLiteral("05/03/2026"));
        e->icmbcompanhias->setText(QStringLiteral("CLI"));
        e->iCmbOrigem->setText(QStringLiteral("ORI"));
        e->icmbproduto->setText(QStringLiteral("P1"));
        e->itxtqtde->setText(QStringLiteral("2,00"));
        e->itxtpreco->setText(QStringLiteral("10,00"));
        c.prepara(e);
        e->Tlb2_ButtonClick(E::BtProximo);
        EXPECT_EQ(dlg().lastMessage(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(trabalho(), 0);
    }
    e->Option1->setChecked(true);
    e->icmbcompanhias->setText(QStringLiteral("CLI"));
    e->itxtpreco->setText(QStringLiteral("0,00"));
    dlg().answers = {ui::vbNo};
    e->Tlb2_ButtonClick(E::BtProximo);
    EXPECT_EQ(dlg().lastMessage(), QStringLiteral("O preço não foi informado. Deseja continuar?"));
    EXPECT_EQ(trabalho(), 0);

    // The lookup fills the price; the item discount applies to the list price.
    e->icmbproduto->setText(QStringLiteral("P1"));
    sai(e->icmbproduto);
    EXPECT_EQ(e->itxtpreco->text(), QStringLiteral("10,00"));
    EXPECT_EQ(e->itxtunidade->text(), QStringLiteral("PC"));
    e->itxtqtde->setText(QStringLiteral("2"));
    for (auto [desconto, preco] : {std::pair{"10", "9,00"}, std::pair{"20", "8,00"}, std::pair{"0", "8,00"}}) {
        e->itxtdescontoitem->setText(QString::fromLatin1(desconto));
        sai(e->itxtdescontoitem);
        EXPECT_EQ(e->itxtpreco->text(), QString::fromLatin1(preco));
    }
    EXPECT_EQ(e->itxtvalor->text(), QStringLiteral("16,00"));
    e->itxtpreco->setText(QStringLiteral("10,00"));
    e->itxtdesconto->setText(QStringLiteral("10"));
    e->Tlb2_ButtonClick(E::BtProximo);
    EXPECT_EQ(trabalho(), 1);
    EXPECT_EQ(e->Text4->text(), QStringLiteral("21,00"));
    EXPECT_EQ(e->itxttotalmovimento->text(), QStringLiteral("23,10"));
    EXPECT_EQ(e->txttotalprodutos->text(), QStringLiteral("21,00"));
    EXPECT_EQ(e->txtmargem->text(), QStringLiteral("9,09091"));
    EXPECT_EQ(e->lfiltro2->text(), QStringLiteral("1  Registro(s) "));
    // limpa_item: the item fields reset, unit and header kept.
    EXPECT_EQ(e->icmbproduto->text(), QString());
    EXPECT_EQ(e->itxtqtde->text(), QStringLiteral("0,00"));
    EXPECT_EQ(e->itxtvalor->text(), QStringLiteral("0,00"));
    EXPECT_EQ(e->itxtunidade->text(), QStringLiteral("PC"));
    EXPECT_EQ(e->icmbcompanhias->text(), QStringLiteral("CLI"));

    // Typing a total sets the margin that gives it.
    e->itxttotalmovimento->setText(QStringLiteral("18,90"));
    sai(e->itxttotalmovimento);
    EXPECT_EQ(e->itxtdesconto->text(), QStringLiteral("-10,00000"));
    EXPECT_EQ(e->itxttotalmovimento->text(), QStringLiteral("18,90"));
    // Letters in the margin count as 0.
    e->itxtdesconto->setText(QStringLiteral("abc"));
    sai(e->itxtdesconto);
    EXPECT_EQ(e->itxtdesconto->text(), QStringLiteral("0,00000"));
    EXPECT_EQ(e->itxttotalmovimento->text(), QStringLiteral("21,00"));

    // Confirmed: the counter keeps the number.
    dlg().answers = {ui::vbYes};
    e->Tlb2_ButtonClick(E::BtConfirmar);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(contador(), 42);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO WHERE ORCAMENTO = 42 AND "
                                                "STATUS = 'PENDENTE' AND COMPANHIA = 'CLI'")).toInt(), 1);
}

TEST_F(FrmOrccadTest, ClientePorNomeECodigoComAvisoDe15Dias) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: ClientePorNomeECodigoComAvisoDe15Dias");
    const QString aviso = QStringLiteral("O Cliente tem contas atrasadas há mais de 15 dias.");
    g().conexao.execute(QStringLiteral("UPDATE companhia SET VENDEDOR_comp = 'ANA' WHERE Codigo = 'CLI'"));
    E* e = novo();
    e->icmbcompanhias->setText(QString());
    for (auto [dias, avisa] : {std::pair{15, true}, std::pair{14, false}}) {
        SCOPED_TRACE(dias);
        g().conexao.execute(QStringLiteral("DELETE FROM receber"));
        g().conexao.execute(QStringLiteral("INSERT INTO receber (Cod_Comp, Cod_Status, Vencimento, Valor) "
                                           "VALUES (1, 1, ?, 10)"),
                            {g().data_hoje.addDays(-dias)});
        dlg().clear();
        e->TXTNOME->setText(QStringLiteral("Cliente"));
        e->cmbvendedor->setText(QStringLiteral("ZE"));
        sai(e->TXTNOME);
        EXPECT_EQ(e->icmbcompanhias->text(), QStringLiteral("CLI"));
        EXPECT_EQ(e->cmbvendedor->text(), QStringLiteral("ANA"));
        EXPECT_EQ(dlg().saw(aviso), avisa);
        dlg().clear();
        sai(e->icmbcompanhias);
        EXPECT_EQ(dlg().saw(aviso), avisa);
    }
    // An unknown name changes nothing.
    e->TXTNOME->setText(QStringLiteral("Ninguém"));
    sai(e->TXTNOME);
    EXPECT_EQ(e->icmbcompanhias->text(), QStringLiteral("CLI"));

    // The "+" picker: the chosen company fills code, name and seller.
    e->icmbcompanhias->setText(QString());
    e->TXTNOME->setText(QString());
    dlg().onModal[QStringLiteral("frmorc2")] = [](QWidget* janela) {
        qobject_cast<registers::frmorc2*>(janela)->entrega(QStringLiteral("ORI"));
        return 1;
    };
    e->Command1_Click();
    EXPECT_EQ(e->icmbcompanhias->text(), QStringLiteral("ORI"));
    EXPECT_EQ(e->TXTNOME->text(), QStringLiteral("Origem"));
    EXPECT_EQ(e->cmbvendedor->text(), QString());
}

TEST_F(FrmOrccadTest, ConfirmacaoQueFalhaDeixaOEditorAberto) {
    E* e = novo();
    item_p1(e, QStringLiteral("1"));
    {
        const orv::db::EscopoDeTeste fixture("fixture: o banco recusa a gravação");
        g().conexao.execute(QStringLiteral("CREATE TRIGGER falha_orc BEFORE INSERT ON ORCAMENTO "
                                           "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    }
    dlg().answers = {ui::vbYes};
    e->Tlb2_ButtonClick(E::BtConfirmar);
    ASSERT_EQ(editor(), e);
    EXPECT_EQ(e->itxtpedido->text(), QStringLiteral("42"));
    EXPECT_EQ(trabalho(), 1);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO")).toInt(), 0);
    EXPECT_FALSE(g().conexao.inTransaction());
}

TEST_F(FrmOrccadTest, CopiaTomaNovoNumeroEVoltarDeAlteracaoNaoPergunta) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: CopiaTomaNovoNumeroEVoltarDeAlteracaoNaoPergunta");
    linha(QStringLiteral("7"), QStringLiteral("PENDENTE"), QStringLiteral("P1"), 2);
    g().conexao.execute(QStringLiteral("UPDATE companhia SET VENDEDOR_comp = 'ANA' WHERE Codigo = 'CLI'"));
    g().conexao.execute(QStringLiteral("UPDATE ORCAMENTO SET VENDEDOR = 'ZE', origem_orcamento = 'ORI', prazo = NULL"));
    L* l = lista();
    l->TDBGrid1->setCurrentIndex(l->TDBGrid1->model()->index(0, 0));
    l->tlb_ButtonClick(L::BtCopia);
    E* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->itxtpedido->text(), QStringLiteral("42"));
    EXPECT_EQ(e->Mskdata->text(), QStringLiteral("20/03/2026"));
    EXPECT_EQ(e->cmbvendedor->text(), QStringLiteral("ANA"));   // the customer's seller, not the line's
    EXPECT_EQ(e->txtprazo->text(), QStringLiteral("0"));
    dlg().answers = {ui::vbYes};
    e->Tlb2_ButtonClick(E::BtConfirmar);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO WHERE ORCAMENTO = 7")).toInt(), 1);
    EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT VENDEDOR FROM ORCAMENTO WHERE ORCAMENTO = 42")).toString(),
              QStringLiteral("ANA"));
    EXPECT_EQ(contador(), 42);

    // A change left with "Voltar": no question, nothing written, no number back.
    l->TDBGrid1->setCurrentIndex(l->TDBGrid1->model()->index(0, 0));
    l->tlb_ButtonClick(L::BtAlterar);
    e = editor();
    ASSERT_NE(e, nullptr);
    dlg().clear();
    QPointer<E> saindo(e);   // unloaded, deleted later
    e->Tlb2_ButtonClick(E::BtVoltar);
    EXPECT_TRUE(dlg().messages.empty());
    EXPECT_EQ(editor(), nullptr);
    ASSERT_TRUE(saindo);
    EXPECT_EQ(saindo->modo(), QStringLiteral("Sim_fecha"));
    EXPECT_EQ(contador(), 42);
}

// "Mais" shows the totals and the supply conditions in their two boxes;
// its own "Voltar" hides them again.
TEST_F(FrmOrccadTest, PainelMaisComTotaisEFornecimento) {
    E* e = novo();
    ASSERT_TRUE(e->asFlatFrame3->isHidden());
    e->Tlb2_ButtonClick(E::BtMais);
    EXPECT_FALSE(e->asFlatFrame3->isHidden());
    const struct {
        ui::FlatFrame* caixa;
        const char* titulo;
        std::vector<QWidget*> campos;
    } caixas[] = {
        {e->ftotais, "Totais", {e->txttotalprodutos, e->txttotalservicos}},
        {e->ffornecimento, "Fornecimento", {e->txtprazo, e->txtutilizacao, e->txttranspotadora, e->txtentrega}},
    };
    for (const auto& k : caixas) {
        EXPECT_EQ(k.caixa->title(), QString::fromUtf8(k.titulo));
        EXPECT_TRUE(e->asFlatFrame3->isAncestorOf(k.caixa));
        for (QWidget* c : k.campos) EXPECT_TRUE(k.caixa->isAncestorOf(c)) << k.titulo << " " << c->objectName().toStdString();
    }
    e->Command7->click();
    EXPECT_TRUE(e->asFlatFrame3->isHidden());
}

// The totals of the "Mais" panel take the focus colours and Enter moves on
// from them; Enter in the stock on hand leaves the focus where it is.
TEST_F(FrmOrccadTest, EnterECoresDosTotaisEDoSaldo) {
    E* e = novo();
    e->Tlb2_ButtonClick(E::BtMais);
    e->show();
    e->activateWindow();
    QApplication::setActiveWindow(e);
    QApplication::processEvents();
    const auto em = [](QWidget* alvo) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == alvo || alvo->isAncestorOf(f));
    };
    const auto fundo = [](QWidget* c) { return c->palette().color(QPalette::Base); };
    const struct {
        QWidget* campo;
        bool anda;
    } casos[] = {{e->txttotalprodutos, true}, {e->txttotalservicos, true}, {e->itxtsaldo, false}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.campo->objectName().toStdString());
        e->txtentrega->setFocus();   // coming from another field
        QApplication::processEvents();
        k.campo->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(em(k.campo));
        EXPECT_EQ(fundo(k.campo), ui::corVb(ui::tema().cor_fundo_foco));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(em(k.campo), !k.anda);
        if (k.anda) { EXPECT_EQ(fundo(k.campo), ui::corVb(ui::tema().cor_fundo_texto)); }
    }
}

// Lines worth fractions of a cent, typed as a person types them (product,
// quantity, item discount of 10 %, margin): the total box, the stored
// quotation, the conversion panel and the order it becomes all carry each
// line at its value to the cent, the total the order's invoice charges.
TEST_F(FrmOrccadTest, TotalDasLinhasAoCentavoAteOPedidoEANota) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: TotalDasLinhasAoCentavoAteOPedidoEANota");
    db::Connection& c = g().conexao;
    c.execute(QStringLiteral("UPDATE PRODUTOS SET PRECO1 = 0.74, ALIQUOTAIPI = 0 WHERE CODIGO = 'P1'"));
    c.execute(QStringLiteral("UPDATE PRODUTOS SET PRECO1 = 0.63, ALIQUOTAIPI = 0 WHERE CODIGO = 'P2'"));
    c.execute(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO1, ALIQUOTAIPI) VALUES "
                             "('P3', 'Bucha', 1.19, 0), ('P4', 'Arruela', 2.23, 0)"));
    // 0,67 x 1,5 = 1,005; 0,57 x 0,5 = 0,285; 1,07 x 2,5 = 2,675; 2,01 x 0,5 = 1,005.
    const std::pair<const char*, const char*> linhas[] = {{"P1", "1,5"}, {"P2", "0,5"}, {"P3", "2,5"}, {"P4", "0,5"}};
    const struct {
        const char* margem;
        const char* total;   // the unrounded lines added 4,97 and 5,48
        double valor;
    } casos[] = {{"0", "4,99", 4.99}, {"10", "5,49", 5.49}};

    for (const auto& k : casos) {
        SCOPED_TRACE(k.margem);
        dlg().clear();
        E* e = novo();
        ASSERT_NE(e, nullptr);
        e->show();
        e->activateWindow();
        QApplication::setActiveWindow(e);
        QApplication::processEvents();
        const QString numero = e->itxtpedido->text();
        for (const auto& [produto, qtde] : linhas) {
            test::digita(e->icmbproduto, QString::fromLatin1(produto), test::Depois::Fica);
            test::digita(e->itxtqtde, QString::fromLatin1(qtde), test::Depois::Fica);   // leaving the product looks its price up
            test::digita(e->itxtdescontoitem, QStringLiteral("10"), test::Depois::Fica);
            test::digita(e->itxtqtde, QString::fromLatin1(qtde), test::Depois::Fica);   // leaving the discount applies it
            if (HasFatalFailure()) return;
            e->Tlb2_ButtonClick(E::BtProximo);
            EXPECT_TRUE(dlg().messages.empty()) << dlg().lastMessage().toStdString();
        }
        ASSERT_EQ(trabalho(), 4);
        test::digita(e->itxtdesconto, QString::fromLatin1(k.margem), test::Depois::Fica);
        test::digita(e->itxtqtde, QStringLiteral("0"), test::Depois::Fica);   // leaving the margin recomputes
        EXPECT_EQ(e->itxttotalmovimento->text(), QString::fromLatin1(k.total));
        dlg().answers = {ui::vbYes};
        e->Tlb2_ButtonClick(E::BtConfirmar);
        ASSERT_EQ(editor(), nullptr) << dlg().lastMessage().toStdString();
        EXPECT_NEAR(c.scalar(QStringLiteral("SELECT MIN(totalnota) + MAX(totalnota) FROM ORCAMENTO WHERE ORCAMENTO = ?"),
                             {numero}).toDouble(), 2 * k.valor, 1e-9);

        // The list's conversion panel, then the order and its invoice.
        L* l = lista();
        l->txtpesquisa->setText(numero);
        l->asFlatCommand13_Click();
        l->TDBGrid1->setCurrentIndex(l->TDBGrid1->model()->index(0, 0));
        l->tlb_ButtonClick(L::BtConfirmar);
        EXPECT_EQ(l->Text4->text(), QString::fromLatin1(k.total));
        const QString venda = l->Text7->text();
        dlg().answers = {ui::vbYes};
        l->asFlatCommand3_Click();
        ASSERT_EQ(dlg().lastMessage(), QStringLiteral("Orçamento transformado em pedido."));
        QList<notas::LinhaNota> nota;
        db::Recordset rs = c.open(QStringLiteral("SELECT valor, icms, totalnota FROM VENDA WHERE VENDA = ?"), {venda});
        for (; !rs.Eof(); rs.MoveNext()) {
            EXPECT_NEAR(rs.number(QStringLiteral("totalnota")), k.valor, 1e-9);
            nota << notas::LinhaNota{rs.number(QStringLiteral("icms")), rs.number(QStringLiteral("valor")), 0, 0, false};
        }
        ASSERT_EQ(nota.size(), 4);
        EXPECT_NEAR(notas::calc_tot_nota(nota, {}).total, k.valor, 1e-9);
    }
}

// Enter moves on from field to field: Enter twice after the customer's name
// reaches the product's code (past the item kind), after the product's code
// the quantity; never the picker beside the box, which the next Enter
// would open.
TEST_F(FrmOrccadTest, EnterNaoAbreOSeletorAoLadoDoCampo) {
    E* e = novo();
    ASSERT_NE(e, nullptr);
    struct Caso { const char* nome; QWidget* campo; const char* texto; QWidget* depois; };
    const Caso casos[] = {{"razão", e->TXTNOME, "", e->icmbproduto},
                          {"produto", e->icmbproduto, "P1", e->itxtqtde}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        dlg().clear();
        test::foco_na_janela(e, k.campo);
        test::teclas(QString::fromUtf8(k.texto), Qt::Key_Return);
        test::tecla(e, Qt::Key_Return);
        EXPECT_TRUE(dlg().modalShown.empty()) << dlg().modalShown.front().toStdString();
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_EQ(foco, k.depois) << foco->objectName().toStdString();
    }
}

// What is typed in the quotation's product box is what the line stores: a
// beginning is kept as typed (the quotation takes a code not registered),
// never completed into the code it begins; the code offered goes in only
// when taken (End). Real keys, the work table's line checked.
TEST_F(FrmOrccadTest, CodigoDigitadoEOQueOOrcamentoGuarda) {
    const struct {
        const char* nome;
        bool toma;              // End pressed: the offer taken
        const char* guardado;   // the line's PRODUTO
    } casos[] = {{"comeco guardado como digitado", false, "P"}, {"oferta tomada pelo End", true, "P1"}};
    E* e = novo();
    ASSERT_NE(e, nullptr);
    test::janela_ativa(e->icmbproduto);
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        dlg().clear();
        dlg().answers = {ui::vbYes};   // a code not registered has no price: go on
        const int antes = trabalho();
        test::digita(e->icmbproduto, QStringLiteral("P"), test::Depois::Fica);
        if (k.toma) test::tecla(e, Qt::Key_End);
        test::tecla(e, Qt::Key_Tab);
        test::digita(e->itxtqtde, QStringLiteral("1"), test::Depois::Fica);
        e->Tlb2_ButtonClick(E::BtProximo);
        ASSERT_EQ(trabalho(), antes + 1) << dlg().lastMessage().toStdString();
        EXPECT_EQ(g().conexao.scalar(QStringLiteral("SELECT PRODUTO FROM SUPERVISOR_ORCAMENTO ORDER BY rowid DESC LIMIT 1"))
                      .toString(),
                  QString::fromUtf8(k.guardado));
    }
}

// A new quotation with a line, left by Escape, the close box or Alt+F4:
// "Orçamento não concluido." is asked; "Não" keeps the editor and its line;
// "Sim" closes it and gives the number back.
TEST_F(FrmOrccadTest, SairComLinhaPerguntaENaoGuardaALinha) {
    const orv::db::EscopoDeTeste escopo_de_teste("fixture: SairComLinhaPerguntaENaoGuardaALinha");
    for (const test::Saida s : test::kSaidas) {
        SCOPED_TRACE(test::nome_da_saida(s));
        E* e = novo();
        ASSERT_NE(e, nullptr);
        QPointer<E> guarda(e);
        item_p1(e, QStringLiteral("1"));
        ASSERT_EQ(trabalho(), 1) << dlg().lastMessage().toStdString();

        dlg().clear();
        dlg().answers = {ui::vbNo};
        test::sai(e, s);
        EXPECT_EQ(dlg().lastMessage(), QStringLiteral("Orçamento não concluido.\nDeseja cancelar esse orçamento?"));
        ASSERT_TRUE(guarda && guarda->isVisible()) << "the editor closed on \"Não\"";
        EXPECT_EQ(trabalho(), 1);

        dlg().answers = {ui::vbYes};
        test::sai(e, s);
        EXPECT_TRUE(!guarda || !guarda->isVisible()) << "the editor stayed";
        EXPECT_EQ(contador(), 41);
        if (guarda) guarda->Unload();
        QApplication::processEvents();
    }
}

} // namespace
