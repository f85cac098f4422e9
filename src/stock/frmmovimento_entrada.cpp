// The list toolbar and the entry side of the stock-movement window: a new
// movement typed line by line into the work table, and the alteration and
// cancellation of a recorded line.
#include "stock/frmmovimento.h"
#include "finance/abre_prestacao.h"
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/banco.h"
#include "core/campos_alterados.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/janela_principal.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/campos_janela.h"
#include "registers/regras/companhias.h"
#include "registers/regras/natureza.h"
#include "registers/regras/produtos.h"
#include "registers/regras/transp.h"
#include "core/impressao.h"
#include "stock/margem_relatorio.h"
#include "stock/regras/lancamento_movimento.h"
#include "stock/regras/movimento.h"
#include "stock/regras/trabalho_movimento.h"
#include "stock/frmmovimento_comum.h"

namespace orv::stock {

using namespace movimento_janela;

namespace {
// The products' codes beginning with what is typed, a page at a time (read
// again from the first page each time): the register is never read whole.
void lista_de_codigos(ui::FlatCombo* cb) {
    core::lista_por_prefixo(cb, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QString(), false);
}
} // namespace

// ------------------------------------------------------------ list toolbar

void FRMMOVIMENTO::tlb_ButtonClick(int indice) {
    // The layout buttons (save, load, default) are offered to botao_de_layout first. A true result
    // means the click was used up there, which is why the switch below has no cases for them.
    if (botao_de_layout(tlb, indice, false)) {
        carregarmenu();
        return;
    }
    switch (indice) {
    case BtIncluir:
        // These two buttons belong to the alteration of a recorded line, so they must be gone
        // before a new movement starts.
        cmdretornar->hide();
        cmdalterar->hide();
        if (!core::tem_permissao(QStringLiteral("INCLUIRMOVIMENTO"))) return;
        try {
            lista_de_codigos(icmbproduto);
        } catch (const std::exception& e) {
            erro(e);
            return;
        }
        Frame5->show();
        Option1->setFocus();
        TXTVENDEDOR->setText({});
        txtcondicao->setText({});
        break;
    case BtAlterar:
        if (!inicia_alteracao()) return;
        break;
    case BtCancelar:
        // cancela_linha rebuilds the menu itself once its question has been put, so this case
        // returns instead of falling to the carregarmenu at the end.
        cancela_linha();
        return;
    case BtFiltro:
        abre_filtro();
        break;
    case BtImprimir:
        imprime();
        break;
    case BtNotaFiscal:
        if (!nota_fiscal()) return;
        break;
    case BtContas:
        contas();
        break;
    case BtMargemLucro:
        margemlucro();
        break;
    case BtSair:
        // An enabled FrameInclusao means an entry or alteration is open. Only when it is disabled
        // does this button close the window; otherwise it leads back to the list through sair().
        // The return keeps carregarmenu from running after Unload.
        if (!FrameInclusao->isEnabled()) {
            Unload();
            return;
        }
        sair();
        break;
    default:
        break;
    }
    carregarmenu();
}

// Opens the list's current row for alteration using the entry fields, which must already show that
// row. It stores a snapshot of the row and fields in m_lido, then swaps which frames are enabled.
// False means refused or failed, and tlb_ButtonClick then stops without rebuilding the menu.
bool FRMMOVIMENTO::inicia_alteracao() {
    cmdretornar->show();
    cmdalterar->show();
    if (!lista_tem_linha()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation,
                   g().titulo_sistema);
        return false;
    }
    const db::Recordset& rs = Adodc->recordset();
    if (mesmo_tipo(rs.text(QStringLiteral("status")), stock_ledger::kMovimentoCancelado)) {
        ui::MsgBox(QStringLiteral("O pedido está cancelado."), ui::vbExclamation, g().titulo_sistema);
        return false;
    }
    ui::cursor_ocupado();
    try {
        // The row the fields were filled from, and the fields as shown.
        m_lido = MovimentoLido{db::linha_lida(rs, QStringLiteral("MOVIMENTO"), QStringLiteral("ID_MOV")), le_alteracao()};
        lista_de_codigos(icmbproduto);
        // With the list frames disabled, the user cannot move to another row while the fields are
        // being edited, so the row and m_lido go on describing the same line.
        Frame4->setEnabled(false);
        FrameGrid->setEnabled(false);
        FrameInclusao->setEnabled(true);
        produto_anterior = rs.text(QStringLiteral("PRODUTO"));
        qtde_anterior = rs.number(QStringLiteral("QTDE"));
        // icmbproduto_LostFocus chooses between cost and selling price by this value, so it has to
        // hold the kind of the line being altered, not that of the last movement typed.
        tipo_movimento = rs.text(QStringLiteral("status"));
        const std::optional<registers::Produto> p = registers::le_produto_por_codigo(g().conexao, icmbproduto->text());
        // A code no longer in the register counts as weight 0. Otherwise the weight is rounded to
        // two places, as icmbproduto_LostFocus does: 1.256 becomes 1.26.
        peso_item = texto::arredonda_casas(p ? p->peso_l : 0, 2);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return false;
    }
    ui::cursor_livre();
    return true;
}

// Cancels the list's current line after checking, in this order, the permission, that a row exists
// and that the row is not already cancelled. Only then is the user asked, and nothing is written
// before a "Yes".
void FRMMOVIMENTO::cancela_linha() {
    if (!core::tem_permissao(QStringLiteral("EXCLUIRMOVIMENTO"))) return;
    if (!lista_tem_linha()) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation,
                   g().titulo_sistema);
        return;
    }
    const db::Recordset& rs = Adodc->recordset();
    if (mesmo_tipo(rs.text(QStringLiteral("status")), stock_ledger::kMovimentoCancelado)) {
        ui::MsgBox(QStringLiteral("Este movimento já está cancelada!"), ui::vbExclamation, g().titulo_sistema);
        return;
    }
    // The id is taken before the question, so the answer applies to the line the user was asked
    // about.
    const qint64 id = rs.integer(QStringLiteral("ID_MOV"));
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja cancelar este movimenrto?"), ui::vbQuestion | ui::vbYesNo,
                   g().titulo_sistema) != ui::vbYes) {
        carregarmenu();
        return;
    }
    try {
        // The status tested above comes from the list as last read. Another workstation may have
        // cancelled the line since, which this result reports. The list is read again in both
        // cases, so it shows the recorded status.
        if (cancela_movimento(g().conexao, id) == SituacaoCancelamento::JaCancelado)
            ui::MsgBox(QStringLiteral("Este movimento já está cancelada!"), ui::vbExclamation, g().titulo_sistema);
        Adodc->Refresh();
    } catch (const std::exception& e) {
        erro(e);
    }
    carregarmenu();
}

// Prepares the filter's lists and opens its panel. Movement numbers are read on every opening,
// since new ones appear all the time, while the two product lists are set up once per window. Any
// failure leaves the panel closed.
void FRMMOVIMENTO::abre_filtro() {
    try {
        // The text is kept aside while the items are replaced and put back afterwards, so a number
        // already in the filter survives a reopening.
        const QString texto = cmbmovimento->text();
        registers::poe_itens(cmbmovimento, numeros_movimento(g().conexao));
        cmbmovimento->setText(texto);
        if (filtro_carregado != QLatin1String("Sim")) {
            // The descriptions and codes beginning with what is typed.
            core::lista_por_prefixo(fcmbdescricao, QStringLiteral("PRODUTOS"), QStringLiteral("DESCRICAO"), QString(),
                                    false);
            lista_de_codigos(fcmbproduto);
            // Set only after both lists were set up without an exception, so a failed attempt is
            // repeated the next time the filter opens.
            filtro_carregado = QStringLiteral("Sim");
        }
    } catch (const std::exception& e) {
        erro(e);
        return;
    }
    abre_painel_filtro(MskVenci1, false);
}

// Prints what the list is showing: the report receives the list's own SQL and parameters, so a
// filter in force applies to the paper too. Without a current row the request merely goes out with
// no company in cliente_email.
void FRMMOVIMENTO::imprime() {
    core::PedidoRelatorio p;
    if (lista_tem_linha()) p.cliente_email = Adodc->recordset().text(QStringLiteral("COMPANHIA"));
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = QStringLiteral("FRMMOVIMENTO");
    p.sql = Adodc->recordSource();
    p.parametros = Adodc->params();
    core::imprime(p);
}

// Opens the invoice panel for the movement of the current line. False tells tlb_ButtonClick to
// stop after a refusal or an error.
bool FRMMOVIMENTO::nota_fiscal() {
    // With no row there is no invoice to open, yet the result is true, so the caller still
    // rebuilds the menu.
    if (!lista_tem_linha()) return true;
    const db::Recordset& rs = Adodc->recordset();
    const QString tipo = rs.text(QStringLiteral("status"));
    // Entries and cancelled lines make no invoice.
    if (mesmo_tipo(tipo, stock_ledger::kMovimentoInclusao) || mesmo_tipo(tipo, "INCLUSÃO PEDIDO") ||
        mesmo_tipo(tipo, stock_ledger::kMovimentoCancelado)) {
        ui::MsgBox(QStringLiteral("Para a emissão da Nota Fiscal, o movimento deve ser de RETIRADA."),
                   ui::vbInformation, g().titulo_sistema);
        return false;
    }
    try {
        // The carriers are read before any panel is hidden or shown, so a failed read leaves the
        // screen as it was.
        registers::poe_itens(ncmbtransportadora, registers::nomes_transportadoras(g().conexao));
    } catch (const std::exception& e) {
        erro(e);
        return false;
    }
    // The invoice takes the place of the line's detail, so that both fit.
    FrameInclusao->hide();
    Frame8->show();
    Frame8->raise();
    Carrega_nota();
    return true;
}

// Opens the installments window filled in from the current line. The line's kind decides the side:
// an entry, including "INCLUSÃO PEDIDO", goes to PAGAR and any other status to RECEBER. Issue and
// due date both start as today's date.
void FRMMOVIMENTO::contas() {
    if (!lista_tem_linha()) return;
    const db::Recordset& rs = Adodc->recordset();
    const QString tipo = rs.text(QStringLiteral("status"));
    const bool pagar = mesmo_tipo(tipo, stock_ledger::kMovimentoInclusao) || mesmo_tipo(tipo, "INCLUSÃO PEDIDO");
    const QString companhia = rs.text(QStringLiteral("COMPANHIA"));
    const QString origem = rs.text(QStringLiteral("origem"));
    const QString valor = mov_formata(rs.number(QStringLiteral("totalnota")), "#####0.00");
    const QString pedido = rs.text(QStringLiteral("NOTA"));
    const QString hoje = texto::formata_data(g().data_hoje);
    finance::CamposPrestacao c;
    c.companhia = companhia;
    c.origem = origem;
    c.valor = valor;
    c.pedido = pedido;
    c.emissao = hoje;
    c.vencimento = hoje;
    finance::mostra_prestacao(pagar ? QStringLiteral("PAGAR") : QStringLiteral("RECEBER"), c);
}

void FRMMOVIMENTO::sair() {
    // Leaves an entry or alteration for the list; the list frames come back
    // enabled so that the window stays usable.
    mostra_lista();
    FrameGrid->setEnabled(true);
    Frame4->setEnabled(true);
    cmdalterar->hide();
    cmdretornar->hide();
}

// ------------------------------------------------------------ new movement

void FRMMOVIMENTO::asFlatCommand1_Click() {
    // The kind chosen here lasts for the whole movement: cabecalho() puts it in the header passed
    // with each line, and icmbproduto_LostFocus uses it to pick the price it suggests.
    const bool inclusao = Option1->isChecked();
    tipo_movimento = QString::fromUtf8(inclusao ? stock_ledger::kMovimentoInclusao : stock_ledger::kMovimentoRetirada);
    lmovimento->setText(inclusao ? QStringLiteral("Movimento de Inclusão - COMPRA")
                                 : QStringLiteral("Movimento de Retirada - VENDA"));
    modo_movimento = QStringLiteral("I");
    // The invoice texts a typed movement takes start empty, as when the
    // window opened: what was typed in another movement's invoice panel and
    // left with "Voltar" is not this movement's.
    for (QWidget* w : {static_cast<QWidget*>(ncmbnatureza), static_cast<QWidget*>(ncmbcfop),
                       static_cast<QWidget*>(ncmbtransportadora), static_cast<QWidget*>(ntxttipofrete),
                       static_cast<QWidget*>(ntxtmarca), static_cast<QWidget*>(ntxtespecie),
                       static_cast<QWidget*>(ntxtoutradespesa), static_cast<QWidget*>(ntxtfrete),
                       static_cast<QWidget*>(ntxtseguro), static_cast<QWidget*>(ntxtqtde)})
        ui::defineTexto(w, {});
    try {
        // Lines left in the user's work table by an entry that was abandoned would otherwise join
        // this movement. The emptying has to come before Adodc1 is refreshed below, or the grid
        // would still show them.
        esvazia_trabalho_movimento(g().conexao, usuario_tabelas());
        const QString numero = proximo_numero_movimento(g().conexao);
        itxtmovimento->setText(numero);
        // This trimmed copy of the proposed number is what adiciona_linha compares with the entry
        // box. If 1520 was proposed and the user types 1600, the two differ and the number counts
        // as the user's own.
        ntxtmovimento->setText(numero.trimmed());
        m_numero_digitado = false;
        Adodc1->Refresh();
    } catch (const std::exception& e) {
        erro(e);
        return;
    }
    // The total must start at zero because the box itself is the running total: grava_item adds to
    // the figure shown there and exclui_item subtracts from it.
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms, itxttotalmovimento})
        t->setText(QStringLiteral("0,00"));
    // The unit and the invoice number keep their text.
    for (QWidget* w : {static_cast<QWidget*>(icmbcompanhias), static_cast<QWidget*>(iCmbOrigem),
                       static_cast<QWidget*>(icmbproduto), static_cast<QWidget*>(icmbdescricao),
                       static_cast<QWidget*>(itxtobservacao), static_cast<QWidget*>(itxtsaldo)})
        ui::defineTexto(w, {});
    cmdretornar->hide();
    cmdalterar->hide();
    Tlb2->show();
    Frame4->show();
    // These controls serve only the typing of a new movement; volta_lista hides the same set
    // again.
    for (QWidget* w : {static_cast<QWidget*>(asImageCommand7), static_cast<QWidget*>(asImageCommand2),
                       static_cast<QWidget*>(asImageCommand3), static_cast<QWidget*>(itxtsaldo),
                       static_cast<QWidget*>(LSALDO), static_cast<QWidget*>(LTOT),
                       static_cast<QWidget*>(itxttotalmovimento)})
        w->show();
    FrameInclusao->setEnabled(true);
    // The number can be changed only until the first line is stored; adiciona_linha then disables
    // the box.
    itxtmovimento->setEnabled(true);
    Mskdata->setText(texto::formata_data(g().data_hoje));
    Mskdata->setFocus();
    // Hidden once the keyboard is in "Data": the kind panel hidden while its
    // "Avançar" held the keyboard would hand it to the window's frame first,
    // and "Data" would be taken for the control the frame gives it back to,
    // not one entered (its leaving then not judged).
    Frame5->hide();
    tlb->hide();
    FrameGrid->hide();
    conta_linhas_trabalho();
    carregarmenu();
}

// Gives up the kind chooser before anything was started: neither the work table nor the fields
// have been touched yet.
void FRMMOVIMENTO::asFlatCommand2_Click() {
    Frame5->hide();
    carregarmenu();
}

// ------------------------------------------------------------ line entry

// After the box's normal colours came back (its field behaviour).
void FRMMOVIMENTO::icmbproduto_LostFocus() {
    // Cleared first, so that an empty code, an unknown product or a failed read cannot leave the
    // previous product's weight for the next line.
    peso_item = 0;
    if (icmbproduto->text().isEmpty()) return;
    try {
        const std::optional<registers::Produto> p = registers::le_produto_por_codigo(g().conexao, icmbproduto->text());
        // An unknown code gets no message here and leaves the other fields alone; adiciona_linha
        // refuses it when the line is added.
        if (!p) return;
        icmbdescricao->setText(p->descricao);
        itxtsaldo->setText(mov_formata(p->saldo, "#####0.00"));
        itxtunidade->setText(p->unidade);
        // Exactly "INCLUSÃO", case and accent as written.
        const bool inclusao = tipo_movimento == QString::fromUtf8(stock_ledger::kMovimentoInclusao);
        // An entry suggests the product's cost and any other kind its preco1. With a cost of 10
        // and a preco1 of 15, a purchase shows 10 and a sale 15. The user can still overtype it.
        itxtpreco->setText(mov_formata(inclusao ? p->custo : p->preco1, "#####0.00"));
        itxticms->setText(mov_formata(p->aliquotaicms, "#####0.00"));
        itxtipi->setText(mov_formata(p->aliquotaipi, "#####0.00"));
        peso_item = texto::arredonda_casas(p->peso_l, 2);
    } catch (const std::exception& e) {
        erro(e);
    }
}

// The product goes into the box with two decimals, and grava_item and le_alteracao later read it
// back from there, so the box's figure is the one recorded. A price of 12.5 and a quantity of 3
// give 37.50.
void FRMMOVIMENTO::calc_v(double preco, double qtde) {
    itxtvalor->setText(mov_formata(preco * qtde));
}

// Clears just what belongs to one product. Date, company, origin, seller, condition and note stay,
// so the next line of the same movement needs only its product, quantity and price. The unit stays
// until the next known product replaces it.
void FRMMOVIMENTO::limpar_item() {
    icmbproduto->setText({});
    icmbdescricao->setText({});
    for (ui::FlatTextBox* t : {itxtqtde, itxtpreco, itxtvalor, itxtipi, itxticms})
        t->setText(QStringLiteral("0,00"));
    itxtsaldo->setText({});
}

// Judges the fields before a line is added or altered. The first failing check shows its message,
// puts the keyboard in the field concerned and returns false, so the user corrects one thing at a
// time.
bool FRMMOVIMENTO::confere_linha() {
    const QString& titulo = g().titulo_sistema;
    const auto recusa = [&](const char* texto, QWidget* campo) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbExclamation, titulo);
        campo->setFocus();
        return false;
    };
    // Two separate tests: this one catches the untouched mask "__/__/____", the next a date that
    // is filled in but does not exist, such as 31/02.
    if (mov_data_vazia(Mskdata->Text())) return recusa("A data do movimento  deve ser informada!", Mskdata);
    if (!texto::le_data(Mskdata->Text()).isValid()) return recusa("A data do movimento deve ser informada!", Mskdata);
    if (icmbcompanhias->text().isEmpty()) return recusa("A companhia deve ser informada!", icmbcompanhias);
    if (icmbproduto->text().isEmpty()) return recusa("O produto deve ser informado!", icmbproduto);
    if (numero(itxtqtde) == 0) return recusa("A quantidade deve ser informada!", itxtqtde);
    // A zero price is allowed, but only after the user agrees. The question is not asked when a
    // price is present.
    if (numero(itxtpreco) == 0 &&
        ui::MsgBox(QStringLiteral("O preço não foi informado. Deseja continuar?"), ui::vbYesNo | ui::vbInformation,
                   titulo) != ui::vbYes) {
        itxtpreco->setFocus();
        return false;
    }
    return true;
}

// Runs the entry commands under a single catch, so they can let database errors pass through. The
// cursor is freed here because confirma may throw while it is still set to busy; volta_lista is
// then not reached and the entry stays open.
void FRMMOVIMENTO::Tlb2_ButtonClick(int indice) {
    try {
        switch (indice) {
        case Bt2Adicionar: adiciona_linha(); return;
        case Bt2Confirmar: confirma(); return;
        case Bt2ExcluirItem: exclui_item(); return;
        case Bt2Voltar: voltar_entrada(); return;
        default: return;
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        carregarmenu();
    }
}

// Stores the typed line in the work table, not yet as a recorded movement. The fields are checked
// first, then product and company are looked up in their registers, so a refusal at any point
// leaves the table unchanged and the typed text in place.
void FRMMOVIMENTO::adiciona_linha() {
    if (!confere_linha()) return;
    db::Connection& c = g().conexao;
    // Family and subfamily have no entry field. They are taken from the product's register here
    // and handed to grava_item through these two members, so they must be renewed for each line.
    familia_item.clear();
    subfamilia_item.clear();
    const std::optional<registers::Produto> p = registers::le_produto_por_codigo(c, icmbproduto->text());
    if (!p) {
        ui::MsgBox(QStringLiteral("Poduto não cadastrado!"), ui::vbExclamation, g().titulo_sistema);
        icmbproduto->setFocus();
        return;
    }
    familia_item = p->familia;
    subfamilia_item = p->subfamilia;
    if (!registers::companhia_com_codigo(c, icmbcompanhias->text())) {
        ui::MsgBox(QStringLiteral("Companhia não cadastrada!"), ui::vbExclamation, g().titulo_sistema);
        icmbcompanhias->setFocus();
        return;
    }
    // A box left blank gets a fresh proposed number, and m_numero_digitado stays false, since the
    // number is not one the user chose.
    if (itxtmovimento->text().trimmed().isEmpty()) {
        itxtmovimento->setText(proximo_numero_movimento(c));
    } else if (itxtmovimento->isEnabled() && itxtmovimento->text().trimmed() != ntxtmovimento->text().trimmed()) {
        m_numero_digitado = true;   // the user typed a number of their own
    }
    grava_item();
    // Once a line is stored under this number, it may no longer change. The disabled box also
    // makes the comparison above be skipped for later lines, so the decision made on the first
    // line holds.
    itxtmovimento->setEnabled(false);
    // Must follow grava_item, which reads these same fields.
    limpar_item();
    Adodc1->Refresh();
    conta_linhas_trabalho();
    if (icmbproduto->isEnabled()) icmbproduto->setFocus();
    carregarmenu();
}

// Builds one line from the fields and from the family and weight members, inserts it in the work
// table and adds it to the total. Its caller must already have checked the fields and set the
// movement number.
void FRMMOVIMENTO::grava_item() {
    // A note that is not a number becomes 0 before cabecalho() reads the box as a number.
    if (!texto::numeroValido(itxtnota->text())) itxtnota->setText(QStringLiteral("0"));
    CabecalhoMovimento cab = cabecalho();
    LinhaMovimento l;
    l.data = texto::le_data(Mskdata->Text());
    l.produto = icmbproduto->text();
    l.descricao = icmbdescricao->text();
    l.unidade = itxtunidade->text();
    l.familia = familia_item;
    l.subfamilia = subfamilia_item;
    l.qtde = numero(itxtqtde);
    l.preco = numero(itxtpreco);
    l.valor = numero(itxtvalor);
    l.pesol = peso_item;
    l.ipi = numero(itxtipi);
    l.icms = numero(itxticms);
    // Needs the amounts and rates set above, and has to run before the line is stored and its
    // value added to the total.
    calcula_impostos_linha(l);
    inclui_linha_trabalho(g().conexao, usuario_tabelas(), cab, l, mov_carimbo());
    // Adds the line's invoice value to the figure displayed: with 100.00 in the box and a line
    // worth 37.50, it becomes 137.50.
    itxttotalmovimento->setText(mov_formata(numero(itxttotalmovimento) + valor_linha_nota(l)));
    peso_item = 0;
}

// Reads the header from the screen at each call. grava_item uses it for every line and confirma
// once more at the end, so the confirmation receives the header as it stands then, including
// changes made after the first line.
CabecalhoMovimento FRMMOVIMENTO::cabecalho() const {
    CabecalhoMovimento cab;
    cab.numero = itxtmovimento->text();
    // True while the number is the one the program proposed, false once the user typed another.
    cab.numero_proposto = !m_numero_digitado;
    cab.tipo = tipo_movimento;
    cab.companhia = icmbcompanhias->text();
    cab.origem = iCmbOrigem->text();
    cab.vendedor = TXTVENDEDOR->text();
    cab.condicao = txtcondicao->text();
    cab.observacao = itxtobservacao->text();
    cab.data = texto::le_data(Mskdata->Text());
    cab.nota = numero(itxtnota);
    // The invoice panel keeps its texts while hidden; a typed movement
    // takes them into every line.
    cab.natureza = ncmbnatureza->text();
    cab.cfop = ncmbcfop->text();
    cab.transportadora = ncmbtransportadora->text();
    cab.tipofrete = ntxttipofrete->text();
    cab.marca = ntxtmarca->text();
    cab.especie = ntxtespecie->text();
    cab.outras_despesas = numero(ntxtoutradespesa);
    cab.frete = numero(ntxtfrete);
    cab.seguro = numero(ntxtseguro);
    cab.quantidade = numero(ntxtqtde);
    return cab;
}

// Counts the rows Adodc1 holds, so it is called after that grid was refreshed.
void FRMMOVIMENTO::conta_linhas_trabalho() {
    lfiltro2->setText(QString::number(Adodc1->recordset().RecordCount()) + QStringLiteral("  Registro(s) "));
}

// Records the movement from the lines read back from the work table, not from the entry fields: a
// product typed but never added is not part of it. An empty table or a "No" leaves the entry open.
void FRMMOVIMENTO::confirma() {
    const QList<LinhaMovimento> linhas = linhas_trabalho(g().conexao, usuario_tabelas());
    if (linhas.isEmpty()) {
        ui::MsgBox(QStringLiteral("Não há movimento(s) à serem confirmados."), ui::vbInformation, g().titulo_sistema);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirmar esse Movimento ?"), ui::vbYesNo | ui::vbInformation,
                   g().titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    // The number under which the movement was recorded comes back in the result. From here on it
    // is used in place of the one in the box, both on screen and to find the movement in the list.
    const ConfirmacaoMovimento r = confirma_movimento(g().conexao, cabecalho(), linhas, mov_carimbo());
    ui::cursor_livre();
    itxtmovimento->setText(r.numero);
    volta_lista(true, r.numero);
}

// Ends the entry and brings the list back. After a confirmation the list is narrowed to the
// movement just recorded; otherwise it repeats the query it already had.
void FRMMOVIMENTO::volta_lista(bool confirmado, const QString& numero) {
    lmovimento->setText(QStringLiteral("Movimento"));
    for (QWidget* w : {static_cast<QWidget*>(asImageCommand7), static_cast<QWidget*>(asImageCommand2),
                       static_cast<QWidget*>(asImageCommand3), static_cast<QWidget*>(itxtsaldo),
                       static_cast<QWidget*>(LSALDO), static_cast<QWidget*>(LTOT),
                       static_cast<QWidget*>(itxttotalmovimento)})
        w->hide();
    mostra_lista();
    // adiciona_linha disabled the box at the first line; an alteration or the next movement needs
    // it open again.
    itxtmovimento->setEnabled(true);
    modo_movimento.clear();
    if (confirmado) {
        const ConsultaMovimentos q = consulta_movimento(numero);
        Adodc->setRecordSource(q.sql, q.params);
    } else {
        Adodc->Refresh();
    }
    Lfiltro->setText(QString::number(Adodc->totalRows()) + QStringLiteral("  Registro(s) "));
    carregarmenu();
}

void FRMMOVIMENTO::exclui_item() {
    if (ui::MsgBox(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   g().titulo_sistema) != ui::vbYes)
        return;
    const db::Recordset& rs = Adodc1->recordset();
    if (rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return;
    // The deletion returns the value to take off the total, so the displayed sum follows the lines
    // left in the work table.
    const double valor = exclui_linha_trabalho(g().conexao, usuario_tabelas(), rs.integer(QStringLiteral("ID_MOVS")));
    itxttotalmovimento->setText(mov_formata(numero(itxttotalmovimento) - valor));
    Adodc1->Refresh();
    conta_linhas_trabalho();
    carregarmenu();
}

// Leaves the entry without recording it, asking first only if lines were already added. Those
// lines are not deleted here: the work table is emptied when the next movement starts.
void FRMMOVIMENTO::voltar_entrada() {
    if (Adodc1->recordset().RecordCount() > 0 &&
        ui::MsgBox(QStringLiteral("Movimento não concluido.\nDeseja cancelar esse movimento?"),
                   ui::vbYesNo | ui::vbInformation, g().titulo_sistema) != ui::vbYes)
        return;
    volta_lista(false);
}

// ------------------------------------------------------------ alteration

AlteracaoMovimento FRMMOVIMENTO::le_alteracao() const {
    // Called twice in an alteration: at its start for the snapshot in m_lido, and on confirming
    // for the values to write. Both readings must cover the same fields in the same way, or a
    // field nobody touched would look changed.
    AlteracaoMovimento a;
    a.data = texto::le_data(Mskdata->Text());
    a.movimento = itxtmovimento->text();
    a.companhia = icmbcompanhias->text();
    a.origem = iCmbOrigem->text();
    a.produto = icmbproduto->text();
    a.descricao = icmbdescricao->text();
    a.observacao = itxtobservacao->text();
    a.unidade = itxtunidade->text();
    a.qtde = numero(itxtqtde);
    a.preco = numero(itxtpreco);
    a.valor = numero(itxtvalor);
    a.ipi = numero(itxtipi);
    a.icms = numero(itxticms);
    a.vendedor = TXTVENDEDOR->text();
    a.condicao = txtcondicao->text();
    return a;
}

QWidget* FRMMOVIMENTO::campo_da_coluna(const QString& coluna) const {
    const std::pair<const char*, QWidget*> campos[] = {
        {"data", Mskdata},           {"movimento", itxtmovimento}, {"COMPANHIA", icmbcompanhias},
        {"origem", iCmbOrigem},      {"PRODUTO", icmbproduto},     {"DESCRICAO", icmbdescricao},
        {"observacao", itxtobservacao}, {"UNIDADE", itxtunidade},  {"QTDE", itxtqtde},
        {"preco", itxtpreco},        {"valor", itxtvalor},         {"ipi", itxtipi},
        {"icms", itxticms},          {"VENDEDOR_VENDA", TXTVENDEDOR}, {"CONDICAO_PAGTO", txtcondicao},
    };
    // Column names are compared without regard to case, because the table above mixes both styles.
    // A column with no entry field gives a null pointer.
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1StringView(nome), Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

// Writes the altered fields over the recorded line. altera_movimento receives both the snapshot
// taken at the start and the values now on screen, and its result decides whether the panel
// closes, returns to the recorded line or stays open.
void FRMMOVIMENTO::cmdalterar_Click() {
    if (!confere_linha()) return;
    // Without a current row or a snapshot there is no line to compare with or write to, so the
    // click does nothing.
    if (!lista_tem_linha() || !m_lido) return;
    const AlteracaoMovimento a = le_alteracao();
    if (!texto::numeroValido(itxtnota->text())) itxtnota->setText(QStringLiteral("0"));
    ui::cursor_ocupado();
    ResultadoAlteracao r;
    try {
        r = altera_movimento(g().conexao, *m_lido, a, mov_carimbo());
        if (r.situacao == SituacaoAlteracao::Alterado) Adodc->Refresh();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        erro(e);
        return;
    }
    ui::cursor_livre();
    switch (r.situacao) {
    case SituacaoAlteracao::Alterado: break;
    case SituacaoAlteracao::Cancelado:
        ui::MsgBox(QStringLiteral("O pedido está cancelado."), ui::vbExclamation, g().titulo_sistema);
        volta_a_linha_gravada();
        return;
    case SituacaoAlteracao::NaoEncontrado:
        ui::MsgBox(QStringLiteral("Este movimento não existe mais: foi excluído em outra estação."), ui::vbExclamation,
                   g().titulo_sistema);
        volta_a_linha_gravada();
        return;
    // The one refusal that keeps the panel open: m_lido is not reset, and each conflicting column
    // is traced to its entry field through campo_da_coluna for the warning.
    case SituacaoAlteracao::AlteradoEmOutraEstacao:
        // What was typed stays; a second "Confirmar" writes it.
        core::avisa_campos_alterados(r.conflitos, core::CampoColuna([this](const QString& coluna) {
                                         return campo_da_coluna(coluna);
                                     }));
        return;
    }
    m_lido.reset();
    cmdretornar_Click();
    ui::MsgBox(QStringLiteral("Registro Alterado."), ui::vbInformation, g().titulo_sistema);
    Adodc->Refresh();
    // Fills the fields from the row the list stands on after being read again, so that they do not
    // keep showing what was typed.
    TDBGrid1_RowColChange();
}

// After an alteration refused because the line was cancelled or deleted on
// another workstation: the panel closed as "Voltar" does, the list read
// again and standing on that line when it still lists it (else where the
// reading left it), the line it stands on shown in the fields, so that the
// next command acts on the line the screen shows.
void FRMMOVIMENTO::volta_a_linha_gravada() {
    // The id is copied first because cmdretornar_Click resets m_lido.
    const QVariant id = m_lido ? m_lido->linha.id : QVariant();
    cmdretornar_Click();
    try {
        Adodc->Refresh();
        if (id.isValid() && lista_tem_linha()) TDBGrid1->vaiPara(QStringLiteral("ID_MOV"), id);
    } catch (const std::exception& e) {
        erro(e);
    }
    // Runs even when the reading failed, so the fields are brought into line with the list in
    // either case.
    TDBGrid1_RowColChange();
}

// Closes an alteration without writing. Dropping the snapshot also makes cmdalterar_Click do
// nothing until inicia_alteracao has taken up a line again.
void FRMMOVIMENTO::cmdretornar_Click() {
    m_lido.reset();
    libera_paineis();
    cmdalterar->hide();
    cmdretornar->hide();
}

} // namespace orv::stock
