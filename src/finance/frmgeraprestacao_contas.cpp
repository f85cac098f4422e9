// "Gerar Contas": the commission, the generated installments and the
// confirming of the bill or of its installments. The window and its
// other handlers are in frmgeraprestacao.cpp.
#include "finance/frmgeraprestacao.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/extenso.h"
#include "core/frmcalenderdata.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/abre_prestacao.h"
#include "finance/regras/contas.h"
#include "finance/regras/cartoes.h"
#include "finance/regras/lancamento_parcelas.h"
#include "finance/regras/parcelas.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/regras/companhias.h"
#include "registers/regras/vendedor.h"
#include "settings/regras/preferencias.h"

using namespace orv;

namespace orv::finance::geraprestacao {

// A whole number of the count and interval boxes (16-bit), or nullopt.
std::optional<int> inteiro16(const QString& texto) {
    bool ok = false;
    const double v = texto::parseNumeroBr(texto, &ok);
    // A fraction is lost in the trip through qint64 and is refused: 2.5 comes back as 2. A whole
    // number outside -32768 to 32767, such as 40000, is refused too. A negative one such as -3
    // passes, so the sign is for the caller to check.
    if (!ok || v != double(qint64(v)) || v < std::numeric_limits<qint16>::min() ||
        v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(v);
}

// The words of an amount text; empty for an amount the words cannot say
// (a negative one).
QString extenso(const QString& valor) {
    // Only invalid_argument becomes an empty text; another exception goes on to the caller. Both
    // posting handlers hand this function over in Lancamento::extenso.
    try {
        return core::texto_extenso(valor, QStringLiteral("real"), QStringLiteral("reais"));
    } catch (const std::invalid_argument&) {
        return {};
    }
}

} // namespace orv::finance::geraprestacao

namespace gp = orv::finance::geraprestacao;

namespace orv::finance {


bool FrmGeraprestacao::le_comissao(double base_sem_taxa, std::optional<finance::Comissao>& comissao) {
    // Emptied first, so that an answer of true with no value means "no commission": an account to
    // pay, the seller panel hidden or no seller chosen. isHidden() asks for the frame's own flag;
    // isVisible() would also turn false when a parent panel is put away.
    comissao.reset();
    if (pagar() || asFlatFrame3->isHidden() || cmbvendedor->text().isEmpty()) return true;
    // Starts as rate 0 on base_sem_taxa, and stays so when the rate is not a number: "abc" gives
    // rate 0 and base 100 from asFlatCommand7_Click, base 0 from asFlatCommand9_Click. A rate of 5
    // with a base of 80 replaces both.
    finance::Comissao k{cmbvendedor->text(), 0, base_sem_taxa};
    bool ok = false;
    const double taxa = texto::parseNumeroBr(TXTCOMISSAO->text(), &ok);
    if (ok) {
        k.taxa = taxa;
        k.base = texto::parseNumeroBr(Bcomissao->text(), &ok);
        if (!ok) {
            aviso(QStringLiteral("O campo deve ser numérico"), Bcomissao);
            return false;
        }
    }
    comissao = k;
    return true;
}

// Fields and keys are settled before the work table is emptied, so a refusal leaves its rows
// alone. The keys kept in the codigo_ members here are the ones asFlatCommand9_Click posts with
// later.
void FrmGeraprestacao::asFlatCommand8_Click() {
    if (!confere_campos()) return;
    try {
        lista_cartoes = QStringList{QString()} + finance::nomes_cartoes(g().conexao);
        if (!resolve_chaves()) return;
        ui::aguarda(2);
        // Rows left from an earlier split would otherwise be shown, and posted, with the new ones.
        finance::esvazia_parcelas(g().conexao_aux, usuario_tabelas());
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("asFlatCommand8_Click"));
        return;
    }
    ui::aguarda(2);
    atualiza_grade();
    // The bill's due date is only a starting value for the first installment: asFlatCommand5_Click
    // reads ndatavencimento, not MskVencimento.
    ndatavencimento->setText(MskVencimento->Text());
    asFlatFrame4->hide();
    asFlatFrame2->show();
    // The panel takes the keyboard in its first field, the count of
    // installments, as a frame hands its focus on: the frame itself would
    // swallow what is typed.
    if (txtprestacao->isVisible() && txtprestacao->isEnabled()) txtprestacao->setFocus();
    else asFlatFrame2->setFocus();
}

// Checks count, interval, amount and first due date in that order and stops at the first bad one,
// before anything is written. Each refusal frees the busy cursor before its message, as it would
// otherwise stay busy behind it.
void FrmGeraprestacao::asFlatCommand5_Click() {
    ui::cursor_ocupado();
    ui::aguarda(2);
    const auto n = gp::inteiro16(txtprestacao->text());
    if (!n) {
        ui::cursor_livre();
        aviso(QStringLiteral("O campo deve ser numérico"), txtprestacao);
        return;
    }
    // Only a negative count is refused; 0 goes on, and the box is set to 1 once the other fields
    // have passed.
    if (*n < 0) {
        ui::cursor_livre();
        aviso(QStringLiteral("O número de prestação não pode ser inferior a 1"), txtprestacao);
        return;
    }
    const auto periodo = gp::inteiro16(txtnperiodo->text());
    if (!periodo) {
        ui::cursor_livre();
        aviso(QStringLiteral("O campo deve ser numérico"), txtnperiodo);
        return;
    }
    bool ok = false;
    const double valor = texto::parseNumeroBr(txtValor->text(), &ok);
    if (!ok) {
        ui::cursor_livre();
        aviso(QStringLiteral("O campo deve ser numérico"), txtValor);
        return;
    }
    const QDate primeiro = texto::le_data(ndatavencimento->Text());
    if (!primeiro.isValid()) {
        ui::cursor_livre();
        aviso(QStringLiteral("Data inválida!"), ndatavencimento);
        return;
    }
    if (*n == 0) txtprestacao->setText(QStringLiteral("1"));

    // One set of texts goes with the whole split. Company, document and category travel as typed
    // codes here, not as the resolved keys that asFlatCommand7_Click uses.
    finance::DadosParcelas d;
    d.companhia = cmbcompanhia->text().trimmed();
    d.documento = CmbDocumento->text().trimmed();
    d.ndoc = txtNDoc->text().trimmed();
    d.pedido = TxtPedido->text().trimmed();
    d.categoria = CmbCategoria->text().trimmed();
    d.subcategoria = CmbSubCategoria->text().trimmed();
    d.obs = TxtObs->text().trimmed();
    d.cartao = m_abertura.cartao_balcao.trimmed();
    try {
        finance::grava_parcelas(g().conexao_aux, usuario_tabelas(), d,
                                finance::divide_parcelas(valor, *n, primeiro, *periodo, chqfixo->isChecked()));
    } catch (const std::exception& e) {
        erro(e, QStringLiteral("asFlatCommand5_Click"));
        return;
    }
    atualiza_grade();
    ui::cursor_livre();
}

// Posts from the work table of dono_tabela, the one asFlatCommand5_Click filled. The request
// carries no amount, due date or category, so a change to those fields after the split has no part
// in it until the split is run again.
void FrmGeraprestacao::asFlatCommand9_Click() {
    if (m_lancando) return;
    m_lancando = true;
    // Clears the flag on every way out, the early returns and exceptions included. It holds a
    // reference to the member, so the dialog must still exist when this function ends, also after
    // Unload().
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_lancando};
    Sessao& e = g();
    ui::cursor_ocupado();
    atualiza_grade();

    finance::Lancamento l;
    l.pagar = pagar();
    l.cod_comp = codigo_companhia;
    l.cod_origem = codigo_origem;
    l.cod_caixa = codigo_caixa;
    l.emissao = texto::le_data(MskEmissao->Text());
    // An empty receipt date is allowed and leaves the field unset; a filled one must be a real
    // date.
    if (!MskRecebimento->vazio()) {
        const QDate d = texto::le_data(MskRecebimento->Text());
        if (!d.isValid()) {
            ui::cursor_livre();
            aviso(QStringLiteral("Data inválida!"), nullptr);
            return;
        }
        l.recebimento = d;
    }
    l.num_cheque = TxtNumCheque->text();
    if (!le_comissao(0, l.comissao)) {
        ui::cursor_livre();
        return;
    }
    l.balcao = modo_balcao();
    l.usuario = e.usuario_atual;
    l.dono_tabela = usuario_tabelas();
    l.data_hoje = e.data_hoje;
    l.hora = QTime::currentTime();
    l.extenso = gp::extenso;

    finance::ResultadoLancamento r;
    try {
        r = finance::lanca_parcelas(e.conexao, l);
    } catch (const std::exception& err) {
        erro(err, QStringLiteral("asFlatCommand9_Click"));
        return;
    }
    ui::cursor_livre();
    // Every outcome but Lancado returns before limpar(), so the fields and the panel stay as they
    // are for another try.
    switch (r.situacao) {
    case finance::SituacaoLancamento::SemParcelas: return;
    case finance::SituacaoLancamento::CategoriaNaoCadastrada:
        aviso(QStringLiteral("Categoria não cadastrada!"), CmbCategoria);
        return;
    case finance::SituacaoLancamento::DocumentoNaoCadastrado:
        aviso(QStringLiteral("Documento não cadastrado!"), CmbDocumento);
        return;
    case finance::SituacaoLancamento::CaixaFechado:
        // Closed meanwhile (its closing, another workstation): nothing posted.
        ui::MsgBox(QStringLiteral("O Caixa não está aberto."), ui::vbOKOnly | ui::vbInformation, e.titulo_sistema);
        return;
    case finance::SituacaoLancamento::Lancado: break;
    }
    // The listener gets the signal before the message and before the dialog closes, and only when
    // at least one account was written.
    if (l.balcao) {
        if (r.contas > 0) emit contas_geradas(true);
        ui::MsgBox(QStringLiteral("Contas geradas com sucesso."), ui::vbInformation, e.titulo_sistema);
        m_abertura.balcao = false;
        Unload();
        return;
    }
    // Dropped before asFlatCommand4_Click, which closes the dialog in counter-sale mode instead of
    // going back to the data panel.
    m_abertura.balcao = false;
    ui::MsgBox(QStringLiteral("Contas geradas com sucesso."), ui::vbInformation, e.titulo_sistema);
    limpar();
    if (m_abertura.pedido) Unload();
    else asFlatCommand4_Click();
}

// Posts one account straight from the fields, without rows in the work table. The commission is
// read before the question, the fields are checked and the keys resolved only after a yes, and
// nothing is written until all have passed.
void FrmGeraprestacao::asFlatCommand7_Click() {
    Sessao& e = g();
    // Read once, so that the question asked and the account posted are of the same kind even if
    // the option changes in between.
    const bool a_pagar = pagar();
    std::optional<finance::Comissao> comissao;
    if (!le_comissao(100, comissao)) return;
    const QString pergunta = a_pagar ? QStringLiteral("Confirma a inclusão dessa conta a pagar? ")
                                     : QStringLiteral("Confirma a inclusão dessa conta a receber? ");
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, e.titulo_sistema) != ui::vbYes) return;
    if (!confere_campos()) return;
    bool ok = false;
    const double valor = texto::parseNumeroBr(txtValor->text(), &ok);
    if (!ok) {
        aviso(QStringLiteral("O campo deve ser numérico"), txtValor);
        return;
    }
    try {
        if (!resolve_chaves()) return;
        ui::cursor_ocupado();
        finance::Lancamento l;
        l.pagar = a_pagar;
        l.cod_comp = codigo_companhia;
        l.cod_origem = codigo_origem;
        l.cod_caixa = codigo_caixa;
        l.emissao = texto::le_data(MskEmissao->Text());
        if (!MskRecebimento->vazio()) l.recebimento = texto::le_data(MskRecebimento->Text());
        l.num_cheque = TxtNumCheque->text();
        l.comissao = comissao;
        l.usuario = e.usuario_atual;
        l.dono_tabela = usuario_tabelas();
        l.data_hoje = e.data_hoje;
        l.hora = QTime::currentTime();
        l.extenso = gp::extenso;
        // What the installments take from their rows is given here directly, with category and
        // document as the keys resolve_chaves has just set.
        finance::ContaAvulsa a;
        a.vencimento = texto::le_data(MskVencimento->Text());
        a.valor = valor;
        a.cod_categ = codigo_categoria;
        a.cod_documento = codigo_documento;
        a.ndoc = txtNDoc->text();
        a.pedido = TxtPedido->text();
        a.obs = TxtObs->text();
        finance::lanca_conta(e.conexao, l, a);
    } catch (const std::exception& err) {
        erro(err, QStringLiteral("asFlatCommand7_Click"));
        return;
    }
    ui::cursor_livre();
    ui::MsgBox(QStringLiteral("Conta gerada com sucesso."), ui::vbInformation, e.titulo_sistema);
    limpar();
    // Opened for an order, the dialog has done its work and closes; otherwise it returns empty to
    // the data panel for the next account.
    if (m_abertura.pedido) Unload();
    else asFlatCommand4_Click();
}

} // namespace orv::finance
