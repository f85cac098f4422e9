// The list side of the sales-order window: the list and its detail, the
// menus and toolbars, the search, the filter and browsing from order to order.
#include "sales/frmvenda.h"
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>
#include "core/banco.h"
#include "core/clstdbgrid.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/permissao.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "finance/frm_consultareceita.h"
#include "finance/regras/filtro_contas.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "registers/regras/companhias.h"
#include "core/impressao.h"
#include "sales/regras/faturamento.h"
#include "sales/regras/entrega.h"
#include "sales/regras/pedido_itens.h"
#include "finance/abre_prestacao.h"
#include "sales/frmvenda_comum.h"
#include "sales/f_nota.h"
#include "sales/venda_entrega_painel.h"
#include "sales/venda_linha_painel.h"

namespace orv::sales {

using namespace frmvenda_detalhe;

// ====================================================================== list

void frmvenda::define_lista(const ConsultaVenda& q) {
    // Runs the query and makes its first row current; an empty result leaves the grid without a
    // new current row. Errors pass to the caller, so each call sits in a try block that decides
    // how to report them.
    Adodc->setRecordSource(q.sql, q.params);
    const db::Recordset& rs = Adodc->recordset();
    if (rs.isOpen() && rs.RecordCount() > 0) TDBGrid1->setCurrentIndex(TDBGrid1->model()->index(0, 0));
}

// Returns the present SQL and parameters as a new object. Passing it back to define_lista is how
// this window refreshes its list, which also moves the current row to the first one.
ConsultaVenda frmvenda::consulta_lista() const { return {Adodc->recordSource(), Adodc->params()}; }

int frmvenda::linhas_lista() const { return Adodc->totalRows(); }

// The suffix brings its own spacing: 12 rows with "  Registro(s) " read "12  Registro(s) ".
void frmvenda::conta(const QString& sufixo) { Lfiltro->setText(QString::number(linhas_lista()) + sufixo); }

// The state caption by the current line's STATUS; another state leaves it
// as it is.
void frmvenda::mostra_estado(bool) {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
    mostra_situacao(lmovimento, rs.text(QStringLiteral("STATUS")), QStringLiteral("Entregue"));
}

// Copies the current row into the entry fields. While FrameInclusao is enabled the user is typing
// an order or a delivery there, so the method leaves at once and the input is not overwritten. For
// the same reason a caller that wants the fields refreshed has to disable the frame first.
void frmvenda::TDBGrid1_RowColChange() {
    if (FrameInclusao->isEnabled()) return;
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) return;
    try {
        // Short readers bound to this row for the raw value, text, number and formatted amount of
        // a column. They hold rs by reference and must not be kept beyond this call.
        auto v = [&rs](const char* c) { return coluna_valor(rs, c); };
        auto t = [&rs](const char* c) { return coluna_texto(rs, c); };
        auto n = [&rs](const char* c) { return coluna_numero(rs, c); };
        auto f = [&n](const char* c) { return texto::formata(n(c), kFormatoValorVenda); };
        Mskdata->setText(venda_texto_data(v("DATA")));
        TXTVENDEDOR->setText(t("VENDEDOR_VENDA"));
        itxttotalmovimento->setText(f("TOTALNOTA"));
        txt_pedido_cliente->setText(t("PEDIDO_CLIENTE"));
        itxtpedido->setText(t("VENDA"));
        icmbcompanhias->setText(t("COMPANHIA"));
        // Looks up the document by the company name just written to the box, so the line above has
        // to come first. This is a database query on every row change; a company without a result
        // leaves the box empty.
        const std::optional<QString> doc = registers::documento_da_companhia(g().conexao, icmbcompanhias->text());
        cmb_cnpj_venda->setText(doc.value_or(QString()));
        itxtobservacao->setText(t("OBSERVACAO"));
        entrada_->mostra_linha(rs);   // with the unit and the unit weight
        TXTCOMISSAO->setText(f("COMISSAO"));
        txt_desconto->setText(f("DESCONTO"));
        txt_valor_comissao->setText(f("VALOR_TOT_COMISSAO"));
        // A line without an invoice shows "0", so a null NOTA does not appear as an empty box.
        itxtnota->setText(v("NOTA").isNull() ? QStringLiteral("0") : t("NOTA"));
        txtentrega->setText(venda_texto_data(v("DATA_ENTREGA")));
        mostra_estado(true);
        entrada_->mostra_entregue(n("QTDE_ENTREGUE"));
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeVenda);
    }
}

// ====================================================================== menus

frmvenda::Modo frmvenda::modo() const {
    // The visible toolbar is the mode; no separate variable is kept. isHidden() reads the
    // toolbar's own flag, so the answer is right even before the window is shown. If more than one
    // is visible, the list wins over the entry and the entry over the filter.
    if (!tlb->isHidden()) return Modo::Lista;
    if (!Tlb2->isHidden()) return Modo::Entrada;
    if (!Tlb3->isHidden()) return Modo::Filtro;
    return Modo::Nenhum;
}

// Arranges the panels, then sets the visibility of the menu items by the current mode. To be
// called after toolbars have been switched; with no toolbar showing, the menu keeps its last
// state.
void frmvenda::carregarmenu() {
    arruma_paineis();
    const Modo m = modo();
    if (m == Modo::Nenhum) return;
    for (const VisibilidadeMenu& v : kMenuPorModo)
        (this->*v.item)->setVisible(m == Modo::Lista ? v.lista : m == Modo::Entrada ? v.entrada : v.filtro);
}

// Translates a menu item's object name into a toolbar and a button position. An item may have
// several rows in the table, one per mode, so a row for another mode does not end the search. A
// row with Modo::Nenhum fits whatever the mode, and the first fitting row wins, so its place in
// the table matters.
std::optional<frmvenda::Comando> frmvenda::comando_do_menu(const QString& item, Modo m) {
    for (const ComandoItem& c : kComandosMenu) {
        if (item != QLatin1String(c.item)) continue;
        if (c.modo == Modo::Nenhum || c.modo == m) return Comando{c.barra, c.posicao};
    }
    return std::nullopt;
}

// Menu items have no logic of their own: they press the matching toolbar button, so both ways run
// the same code. The item is recognised by its object name, and renaming an action breaks its
// entry in kComandosMenu.
void frmvenda::menu_Click(QAction* item) {
    const std::optional<Comando> c = comando_do_menu(item->objectName(), modo());
    if (!c) return;
    switch (c->barra) {
    case 0: {
        // "Gerar Contas": the "Contas" drop-down, as if its arrow was opened.
        tlb_ButtonDropDown(BtContas);
        // The button may have no widget, and then the menu opens at the mouse pointer. Otherwise
        // it opens at the button's lower left corner, at x 0 and y equal to its height.
        QWidget* b = tlb->widgetForAction(botao(BtContas));
        menu_contas->popup(b ? b->mapToGlobal(QPoint(0, b->height())) : QCursor::pos());
        break;
    }
    case 1: tlb_ButtonClick(c->posicao); break;
    case 2: Tlb2_ButtonClick(c->posicao); break;
    case 3: Tlb3_ButtonClick(c->posicao); break;
    default: break;
    }
}

// Remembers which drop-down was opened last, "2" for change and "12" for accounts.
// tlb_ButtonMenuClick receives just an item number, which both menus use, so this must run before
// an item is chosen.
void frmvenda::tlb_ButtonDropDown(int posicao) {
    if (posicao == BtAlterar) botao_menu = QStringLiteral("2");
    else if (posicao == BtContas) botao_menu = QStringLiteral("12");
}

void frmvenda::tlb_ButtonMenuClick(int item) {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof()) {
        ui::cursor_livre();
        return;
    }
    if (botao_menu == QLatin1String("12")) contas_pedido(item);
    else if (botao_menu == QLatin1String("2")) menu_alterar_Click(item);
}

// ====================================================================== toolbars

void frmvenda::tlb_ButtonClick(int posicao) {
    // Layout buttons are tried first and never reach the switch below.
    if (botao_de_layout(tlb, posicao)) {
        carregarmenu();
        return;
    }
    switch (posicao) {
    // The cases return because their methods refresh the menu themselves where they change the
    // mode or the panels; positions without a case reach the refresh at the end.
    case BtIncluir: novo_pedido(); return;
    case BtCancelar: abre_cancelamento(); return;
    case BtFiltro: abre_filtro(); return;
    case BtImprimir: imprime_lista(); return;
    case BtEntregar: abre_entrega(); return;
    case BtFaturar: fatura(); return;
    case BtSelecionarPedido: seleciona_pedido(); return;
    case BtSair: sair(); return;
    default: break;
    }
    carregarmenu();
}

// Starts a new order. The order of steps matters: asFlatCommand14_Click reloads the current order
// and can fill the fields from it, so the header is cleared after that, and cleared again after
// incluir_pedido. Clearing just once at the top would leave the previous order's seller, company
// or totals in the new one.
void frmvenda::novo_pedido() {
    cmb_cnpj_venda->setText(QString());
    entrada_->mostra_botoes_entrada(true);
    asFlatCommand14_Click();
    // Set after asFlatCommand14_Click, which ends by freeing the cursor. The toolbar is disabled
    // as well, so a second click cannot start another order during the load.
    ui::cursor_ocupado();
    tlb->setEnabled(false);
    try {
        entrada_->carrega_produtos();
    } catch (const std::exception& e) {
        // A failure to load the products is reported, and the new order is opened all the same.
        core::reporta_erro(e, kNomeVenda);
    }
    TXTVENDEDOR->setText(QString());
    TXTCOMISSAO->setText(QStringLiteral("0,00"));
    txt_valor_comissao->setText(QStringLiteral("0,00"));
    txtentrega->setText(QString());
    incluir_pedido();
    cmb_cnpj_venda->setText(QString());
    lmovimento->setText(QStringLiteral("Pedido de Venda"));
    ui::defineCorTexto(lmovimento, ui::corVb(kAzulEscuro));
    tlb->setEnabled(true);
    // The header fields not covered by the first clearing, with "0,00" where an amount is
    // expected.
    txt_desconto->setText(QStringLiteral("0,00"));
    for (ui::FlatTextBox* t : {txt_pedido_cliente, itxtnota, itxtobservacao}) t->setText(QString());
    icmbcompanhias->setText(QString());
    itxttotalmovimento->setText(QStringLiteral("0,00"));
    TXTVENDEDOR->setText(QString());
    TXTCOMISSAO->setText(QStringLiteral("0,00"));
    txt_valor_comissao->setText(QStringLiteral("0,00"));
    FrameGrid->raise();
    // Button 14 hidden and 15 shown is the state that goes with an open asFlatFrame5; the two are
    // switched together here, in asFlatCommand14_Click and in asFlatCommand15_Click.
    asFlatCommand14->hide();
    asFlatCommand15->show();
    ui::cursor_livre();
    asFlatFrame5->show();
    asFlatCommand15->show();
    carregarmenu();
}

void frmvenda::abre_cancelamento() {
    // Without the permission the method ends before a panel is opened or a frame disabled, so the
    // window stays as it was.
    if (!core::tem_permissao(QStringLiteral("EXCLUIRVENDA"))) return;
    entrega_->abre_cancelamento();
    FrameGrid->setEnabled(false);
    FrameInclusao->setEnabled(false);
    carregarmenu();
}

void frmvenda::abre_entrega() {
    entrega_->abre_escolha();
    // The grid is locked while the choice is open, so the line to be delivered cannot be changed
    // by a click. The next call narrows the list to the current order and makes its first row
    // current.
    FrameGrid->setEnabled(false);
    asFlatCommand14_Click();
    carregarmenu();
}

// Fills the fields for delivering one line. The total box shows the line's quantity here, not an
// amount, and a line without DATA_ENTREGA is offered the program's current date.
void frmvenda::abre_entrega_item(const db::Recordset& rs) {
    Mskdata->setText(venda_texto_data(coluna_valor(rs, "DATA")));
    lmovimento->setText(QStringLiteral("Entregar Item"));
    ui::defineCorTexto(lmovimento, ui::corVb(kAzulEscuro));
    itxttotalmovimento->setText(texto::formata(coluna_valor(rs, "QTDE").toDouble(), QStringLiteral("######0.00")));
    const QString entrega = venda_texto_data(coluna_valor(rs, "DATA_ENTREGA"));
    txtentrega->setText(entrega.isEmpty() ? texto::formata_data(g().data_hoje) : entrega);
}

void frmvenda::abre_filtro() {
    const db::Connection& c = g().conexao;
    try {
        // These lists are loaded on the first opening and kept afterwards. The flag is set after
        // the last load, so if one of them throws, the next opening tries again; the boxes are
        // cleared before filling, so a repeat adds no duplicates.
        if (listas_filtro_carregadas != QLatin1String("Sim")) {
            // The codes beginning with what is typed, a page at a time.
            core::lista_por_prefixo(fcmbproduto, QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO"), QString(), false);
            ivendedor->clear();
            ivendedor->addItems(registers::vendedores(c));
            cmb_filtra_pedido_cliente->clear();
            cmb_filtra_pedido_cliente->addItems(pedidos_cliente(c));
            listas_filtro_carregadas = QStringLiteral("Sim");
        }
        ui::cursor_livre();
        // The panel is shown before the order numbers are read, so it appears at once and the
        // longer wait falls under the busy cursor.
        abre_painel_filtro(MskVenci1, true);
        ui::cursor_ocupado();
        // The order numbers are read again at each opening, so orders added since then are
        // included. Clearing the box would lose what the user had typed or chosen, so the text is
        // saved and put back.
        const QString atual = cmbvenda->text();
        cmbvenda->clear();
        cmbvenda->addItems(numeros_pedidos(c));
        cmbvenda->setText(atual);
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeVenda);
    }
    ui::cursor_livre();
    carregarmenu();
}

void frmvenda::imprime_lista() {
    core::PedidoRelatorio p;
    p.flag_impressao = QStringLiteral("Sim");
    db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || linhas_lista() == 0) return;
    // Taken from the row the user is on, before the reload below moves to the first row.
    p.cliente_email = rs.text(QStringLiteral("COMPANHIA"));
    try {
        // Refreshes the list before printing, so screen and report start from the same data. If
        // this fails nothing is printed.
        define_lista(consulta_lista());
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeVenda);
        return;
    }
    // The report gets a query derived from the list's own, with the same filter, and not the rows
    // on screen.
    const ConsultaVenda q = consulta_impressao(consulta_lista());
    ui::processa_eventos();
    p.flag_impressao = QStringLiteral("Sim");
    p.tela = kNomeVenda;
    p.sql = q.sql;
    p.parametros = q.params;
    core::imprime(p);
    ui::cursor_ocupado();
    try {
        define_lista(consulta_lista());
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeVenda);
    }
    ui::cursor_livre();
    FrmFiltro->hide();
    carregarmenu();
}

// Checks the customer before opening the invoice window. An unregistered company stops here.
// Overdue receivables stop a user without the RECEBER permission; a user who has it may look at
// the accounts, which ends the invoicing, or answer No and go on.
void frmvenda::fatura() {
    const db::Recordset& rs = Adodc->recordset();
    if (!rs.isOpen() || rs.Eof() || rs.Bof() || linhas_lista() == 0) {
        ui::cursor_livre();
        return;
    }
    const QString titulo = g().titulo_sistema;
    // Kept as a copy, since the message boxes below let events run and the invoice must be for the
    // order chosen at the start.
    const QString venda = rs.text(QStringLiteral("VENDA"));
    try {
        const std::optional<qint64> cod =
            registers::companhia_com_codigo(g().conexao, rs.text(QStringLiteral("COMPANHIA")));
        if (!cod) {
            ui::MsgBox(QStringLiteral("Cliente não cadastrado!"), ui::vbExclamation, titulo);
            return;
        }
        ui::cursor_ocupado();
        // A company registered with code 0 skips the check for overdue accounts and goes straight
        // on to the invoice.
        if (*cod != 0 && receber_vencidas(g().conexao, *cod, g().data_hoje) > 0) {
            if (!core::tem_permissao(QStringLiteral("RECEBER"))) {
                ui::MsgBox(QStringLiteral("O cliente tem contas em aberto."), ui::vbInformation, titulo);
                ui::cursor_livre();
                return;
            }
            const int resposta = ui::MsgBox(QStringLiteral("O cliente tem contas em aberto, deseja visualizar as contas?"),
                                            ui::vbYesNo | ui::vbQuestion, titulo);
            if (resposta == ui::vbYes) {
                finance::Frm_ConsultaReceita::abre(icmbcompanhias->text());
                ui::cursor_livre();
                return;
            }
        }
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeVenda);
        return;
    }
    ui::cursor_livre();
    f_nota::abre(venda);
    try {
        // The invoice window may have changed the order's lines, so the list is read again with
        // the same query.
        define_lista(consulta_lista());
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeVenda);
    }
    carregarmenu();
}

// Narrows the list to the order in the number box; recarrega_pedido reports its own errors, so the
// cursor is freed either way.
void frmvenda::seleciona_pedido() {
    ui::cursor_ocupado();
    recarrega_pedido(itxtpedido->text());
    ui::cursor_livre();
}

// Works in two steps: while the entry frame is active, the first click returns to the list, and
// the next one closes the window.
void frmvenda::sair() {
    if (FrameInclusao->isEnabled()) {
        ui::processa_eventos();
        mostra_lista();
        carregarmenu();
        return;
    }
    Unload();
}

// ====================================================================== search

void frmvenda::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii != 13) return;
    KeyAscii = 0;
    const QString texto = Text1->text().trimmed();
    Text1->setText(texto);
    // A text recognised as an order number goes straight to that order and skips the word search.
    // This comes before the test for an empty text, so pedido_da_busca must cope with an empty
    // string.
    if (const std::optional<QString> pedido = pedido_da_busca(texto)) {
        try {
            define_lista(consulta_pedido_descricao(*pedido));
        } catch (const std::exception& e) {
            core::reporta_erro(e, kNomeVenda);
        }
        Text1->setText(QString());
        return;
    }
    if (texto.isEmpty()) return;
    // The window takes no input while the terms are turned into a query. It is enabled again
    // before the query runs, so an error reported from define_lista does not meet a disabled
    // window.
    setEnabled(false);
    const ConsultaVenda q = busca_vendas(finance::termos_busca(texto));
    setEnabled(true);
    try {
        define_lista(q);
        conta_registros(false);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeVenda);
    }
    Text1->setText(QString());
}

// ====================================================================== filter

void frmvenda::Tlb3_ButtonClick(int posicao) {
    switch (posicao) {
    case Bt3Confirmar: confirma_filtro(); break;
    case Bt3LimparFiltro: limpar_vencimento(); break;
    case Bt3Cancelar: fecha_painel_filtro(); break;
    default: break;
    }
    carregarmenu();
}

// Clears the period alone. The delivery dates, invoice numbers, choices and order option keep
// their values.
void frmvenda::limpar_vencimento() {
    MskVenci1->setText(QString());
    MskVenci2->setText(QString());
}

void frmvenda::confirma_filtro() {
    const QString titulo = g().titulo_sistema;
    FiltroVenda f;
    // A range counts when both boxes hold something; then both must be dates.
    auto faixa = [](ui::MaskEdBox* de, ui::MaskEdBox* ate, QDate& d1, QDate& d2) {
        if (de->ClipText().trimmed().isEmpty() || ate->ClipText().trimmed().isEmpty()) return true;
        d1 = texto::le_data(de->Text());
        d2 = texto::le_data(ate->Text());
        return d1.isValid() && d2.isValid();
    };
    if (!faixa(MskVenci1, MskVenci2, f.data_de, f.data_ate) ||
        !faixa(maskentrega1, maskentrega2, f.entrega_de, f.entrega_ate)) {
        ui::MsgBox(QStringLiteral("Verifique se alguma data não é válida!"), ui::vbExclamation, titulo);
        return;
    }
    // The invoice numbers compare as numbers; a box that holds no number is
    // refused and emptied.
    for (ui::FlatTextBox* caixa : {txtnota1, txtnota2}) {
        const QString t = caixa->text().trimmed();
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (t.isEmpty()) continue;
        if (!ok) {
            ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, titulo);
            caixa->setText(QString());
            return;
        }
        (caixa == txtnota1 ? f.nota_de : f.nota_ate) = n;
    }
    // An end number without a start number is dropped: an empty start with 500 at the end does not
    // filter by invoice. A start number alone is kept and passed on.
    if (!f.nota_de) f.nota_ate.reset();
    f.venda = cmbvenda->text();
    f.companhia = fcmbcompanhias->text();
    f.origem = FCmbOrigem->text();
    f.produto = fcmbproduto->text();
    f.status = fcmbstatus->text();
    f.pedido_cliente = cmb_filtra_pedido_cliente->text();
    f.vendedor = ivendedor->text();
    // The options exclude one another, so the sequence of the tests has no effect; Nenhuma covers
    // the case of no option checked.
    f.ordem = Option3->isChecked()    ? OrdemVenda::Venda
              : Option4->isChecked()  ? OrdemVenda::Cliente
              : Option10->isChecked() ? OrdemVenda::ClienteData
              : Option5->isChecked()  ? OrdemVenda::Produto
              : Option6->isChecked()  ? OrdemVenda::Familia
              : Option9->isChecked()  ? OrdemVenda::Vendedor
              : Option11->isChecked() ? OrdemVenda::Valor
                                      : OrdemVenda::Nenhuma;
    const ConsultaVenda q = filtra_vendas(f);
    try {
        define_lista(q);
    } catch (const std::exception& e) {
        core::reporta_erro(e, kNomeVenda);
        // Leaves the panel open with its values after a failed query, so the user can correct the
        // filter and confirm again.
        return;
    }
    conta_registros(q.filtro_ativo);
    fecha_painel_filtro();
}

// ====================================================================== navigation

void frmvenda::recarrega_pedido(const QString& venda) {
    try {
        define_lista(consulta_pedido(venda));
    } catch (const std::exception& e) {
        ui::cursor_livre();
        core::reporta_erro(e, kNomeVenda);
        return;
    }
    // A neutral caption first, because mostra_estado at the end leaves it alone when the order has
    // no rows or an unknown status.
    lmovimento->setText(QStringLiteral("Pedido de Venda"));
    conta(QStringLiteral("  Registro(s) "));
    entrada_->esconde_saldo();
    mostra_estado(true);
}

// Moves from the current order to its neighbour, with 1 and -1 as the two directions. When
// pedido_vizinho finds none, the list stays where it is. The catch serves that lookup, since
// recarrega_pedido deals with its own errors.
void frmvenda::passo_pedido(int passo) {
    ui::cursor_ocupado();
    const db::Recordset& rs = Adodc->recordset();
    if (rs.isOpen() && linhas_lista() > 0 && !rs.Eof() && !rs.Bof()) {
        try {
            if (const std::optional<QString> n = pedido_vizinho(g().conexao, rs.text(QStringLiteral("VENDA")), passo))
                recarrega_pedido(*n);
        } catch (const std::exception& e) {
            ui::cursor_livre();
            core::reporta_erro(e, kNomeVenda);
        }
    }
    ui::cursor_livre();
}

void frmvenda::asFlatCommand10_Click() { passo_pedido(1); }
void frmvenda::asFlatCommand11_Click() { passo_pedido(-1); }

// Closes the detail frame and swaps the two buttons; the list keeps the order it was narrowed to.
void frmvenda::asFlatCommand15_Click() {
    asFlatCommand14->show();
    asFlatCommand15->hide();
    asFlatFrame5->hide();
    arruma_paineis();
}

// Opens the detail frame and narrows the list to the current order. With an empty list just the
// panels change. The cursor is free on return, so a caller that wants it busy has to set it
// afterwards.
void frmvenda::asFlatCommand14_Click() {
    asFlatCommand14->hide();
    asFlatCommand15->show();
    arruma_paineis();
    ui::cursor_livre();
    asFlatFrame5->show();
    const db::Recordset& rs = Adodc->recordset();
    if (rs.isOpen() && linhas_lista() > 0 && !rs.Eof() && !rs.Bof()) {
        ui::cursor_ocupado();
        recarrega_pedido(rs.text(QStringLiteral("VENDA")));
        ui::cursor_livre();
    }
}

// ====================================================================== accounts

void frmvenda::contas_pedido(int item) {
    // The item number comes from the accounts drop-down through tlb_ButtonMenuClick, which has
    // already made sure that there is a current row. A commission needs a seller's name to be paid
    // to, so spaces alone count as none.
    if (item == 1) gerar_recebimento();
    else if (item == 2 && !TXTVENDEDOR->text().trimmed().isEmpty()) gerar_pagamento();
}

// Tests for the current line again, so it can also be called from outside the menu. The values are
// copied into the form before the dialog opens, so it does not depend on the list staying on this
// row.
void frmvenda::gerar_recebimento() {
    const db::Recordset* rs = linha_da_lista(*this);
    if (!rs) {
        ui::cursor_livre();
        return;
    }
    const QString formato = QStringLiteral("#####0.00");
    const QString hoje = texto::formata_data(g().data_hoje);
    finance::CamposPrestacao c;
    c.pedido = rs->text(QStringLiteral("VENDA"));
    c.companhia = rs->text(QStringLiteral("COMPANHIA"));
    c.documento_da_companhia = true;
    c.origem = rs->text(QStringLiteral("ORIGEM_VENDA"));
    c.valor = texto::formata(rs->number(QStringLiteral("TOTALNOTA")), formato);
    c.numero_documento = rs->text(QStringLiteral("NOTA"));
    c.vendedor = rs->text(QStringLiteral("VENDEDOR_VENDA"));
    c.comissao = texto::formata(rs->number(QStringLiteral("COMISSAO")), formato);
    c.base_comissao = QStringLiteral("100");
    c.emissao = hoje;
    c.vencimento = hoje;
    finance::mostra_prestacao(QStringLiteral("RECEBER"), c, true);
}

void frmvenda::gerar_pagamento() {
    const db::Recordset* rs = linha_da_lista(*this);
    if (!rs) {
        ui::cursor_livre();
        return;
    }
    // The seller comes from the window's box and becomes the party of the payable, whereas order,
    // origin and commission amount come from the current row.
    const QString vendedor = TXTVENDEDOR->text().trimmed();
    const QString hoje = texto::formata_data(g().data_hoje);
    finance::CamposPrestacao c;
    c.pedido = rs->text(QStringLiteral("VENDA")).trimmed();
    c.companhia = vendedor;
    c.documento_da_companhia = true;
    c.origem = rs->text(QStringLiteral("ORIGEM_VENDA")).trimmed();
    c.valor = texto::formata(rs->number(QStringLiteral("VALOR_TOT_COMISSAO")), QStringLiteral("#####0.00"));
    // Text values are trimmed for the dialog, and the document number is filled in just when the
    // line carries an invoice.
    if (!sem_nota(rs->value(QStringLiteral("NOTA")))) c.numero_documento = rs->text(QStringLiteral("NOTA")).trimmed();
    c.emissao = hoje;
    c.vendedor = QString();
    c.comissao = QStringLiteral("0,00");
    c.vencimento = hoje;
    finance::mostra_prestacao(QStringLiteral("PAGAR"), c, true);
}


} // namespace orv::sales
