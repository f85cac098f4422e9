/*
 * Drives the entry side of the sales-order window: a new order typed line by line, and a stored
 * order's line changed or added through the same panel. A new order takes a reserved number,
 * gathers its items as work rows chosen by `usuario_tabelas()`, and becomes a stored order in
 * `confirma_pedido_digitado`. A stored order's line goes through `prepara_painel`, which also
 * keeps the header as it was read, and then through `asFlatCommand9_Click`, which hands that
 * header to the save along with what the boxes hold now. Database work runs inside `protegido`, so
 * code after it goes on even when the work failed and has to look at a flag or an empty optional.
 */
#include "sales/frmvenda.h"
#include <QGridLayout>
#include <QLabel>
#include <QTime>
#include <QToolBar>
#include <functional>
#include <stdexcept>
#include "core/campos_alterados.h"
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "registers/frmorc2.h"
#include "registers/escolha_produto.h"
#include "registers/regras/companhias.h"
#include "sales/frmvenda_comum.h"
#include "sales/regras/pedido_cabecalho.h"
#include "sales/regras/pedido_confirmacao.h"
#include "sales/regras/pedido_itens.h"
#include "sales/regras/pedido_linha.h"
#include "sales/regras/pedido_precos.h"
#include "sales/venda_entrega_painel.h"
#include "sales/venda_linha_painel.h"
#include "settings/regras/preferencias.h"

namespace orv::sales {

namespace frmvenda_entrada_detalhe {

const QString kOrigemErro = QStringLiteral("frmvenda");
// Appended directly to a row count, hence the leading blanks: 3 rows read "3  Registro(s) ".
const QString kRegistrosEntrada = QStringLiteral("  Registro(s) ");

const QString& titulo() { return g().titulo_sistema; }

void aviso(const QString& texto) { ui::MsgBox(texto, ui::vbOKOnly | ui::vbExclamation, titulo()); }

// Yes is the one answer that counts as consent. `icone` is or-ed into the button flags, so it must
// be an icon constant and not another set of buttons.
bool pergunta(const QString& texto, int icone) {
    return ui::MsgBox(texto, ui::vbYesNo | icone, titulo()) == ui::vbYes;
}

void foco(frmvenda& f, const QString& campo) { f.foca_campo(campo); }

// The message comes before the focus: once the box is closed, the cursor lands on the field the
// rule named in `campo`.
void falha(frmvenda& f, const FalhaPedido& x) {
    aviso(x.mensagem);
    foco(f, x.campo);
}

// Gathers the header boxes as raw text, with just the order number trimmed; parsing and checking
// are left to the rules that receive it. The total is whatever the total box shows at that moment,
// so steps that correct a box must run before this call.
CabecalhoPedido cabecalho(const frmvenda& f) {
    CabecalhoPedido c;
    c.venda = f.itxtpedido->text().trimmed();
    c.data = f.Mskdata->Text();
    c.companhia = f.icmbcompanhias->text();
    c.pedido_cliente = f.txt_pedido_cliente->text();
    c.desconto = f.txt_desconto->text();
    c.entrega = f.txtentrega->Text();
    c.observacao = f.itxtobservacao->text();
    c.vendedor = f.TXTVENDEDOR->text();
    c.comissao = f.TXTCOMISSAO->text();
    c.valor_comissao = f.txt_valor_comissao->text();
    c.nota = f.itxtnota->text();
    c.total = f.itxttotalmovimento->text();
    return c;
}


// Built anew for each save, so the time is that of the save itself. The date comes from the shared
// `data_hoje`, not from the clock read here.
CarimboPedido carimbo() { return CarimboPedido{g().usuario_atual, g().data_hoje, QTime::currentTime()}; }

// The record source is set first because the count shown beside the grid is taken from the rows it
// loads. Called after work rows are emptied, added or removed.
void conta_trabalho(frmvenda& f) {
    f.Adodc1->setRecordSource(consulta_trabalho_venda(usuario_tabelas()));
    f.lfiltro2->setText(QString::number(f.Adodc1->rowCount()) + kRegistrosEntrada);
}

using frmvenda_detalhe::protegido;

// ------------------------------------------------------------ new order

void incluir(frmvenda& f, PainelLinhaVenda& l) {
    // Clears the boxes, empties the work rows, swaps the list for the entry frame and reserves the
    // order number last. Until the reservation succeeds the number box holds "0", and it keeps
    // that value if the reservation fails.
    l.mostra_saldo();
    f.Mskdata->setText(QString());
    f.icmbcompanhias->setText(QString());
    f.itxtobservacao->setText(QString());
    l.limpa();
    f.itxtpedido->setText(QStringLiteral("0"));
    ui::processa_eventos();
    // Has to come before `conta_trabalho`: rows still there from an order given up earlier would
    // otherwise be counted and listed as items of the new one.
    protegido([&] { esvazia_trabalho(g().conexao_aux, usuario_tabelas()); });
    ui::processa_eventos();
    protegido([&] { conta_trabalho(f); });
    f.itxttotalmovimento->setText(QStringLiteral("0,00"));
    f.tlb->hide();
    f.Tlb2->show();
    f.FrameInclusao->setEnabled(true);
    f.Frame4->show();
    f.FrameGrid->hide();
    l.limpa();
    if (QAction* a = f.botao_entrada(frmvenda::Bt2Proximo)) a->setVisible(true);
    foco(f, QStringLiteral("Mskdata"));
    f.Mskdata->setText(g().data_hoje.toString(QStringLiteral("dd/MM/yyyy")));
    protegido([&] {
        const qint64 n = settings::reserva_numero(g().conexao, settings::Contador::Venda);
        f.itxtpedido->setText(QString::number(n));
    });
    f.carregarmenu();
}

// ------------------------------------------------------------ entry toolbar

void voltar(frmvenda& f, PainelLinhaVenda& l) {
    // An entry with no items is left without a question. With items, anything but Yes keeps the
    // entry open and the number reserved.
    if (f.Adodc1->rowCount() != 0 &&
        !pergunta(QStringLiteral("Pedido não concluido.\nDeseja cancelar esse Pedido?"), ui::vbInformation))
        return;
    bool ok = false;
    // The number reserved by `incluir` is given back when the order is given up. Text that is not
    // a whole number gives nothing back, and the way back to the list goes on regardless.
    const qint64 n = f.itxtpedido->text().trimmed().toLongLong(&ok);
    if (ok) protegido([&] { settings::devolve_numero(g().conexao, settings::Contador::Venda, n); });
    f.carregarmenu();
    f.lmovimento->setText(QStringLiteral("Pedido de Venda"));
    f.mostra_lista();
    protegido([&] {
        f.Adodc->Refresh();
        f.Lfiltro->setText(QString::number(f.linhas_lista()) + kRegistrosEntrada);
    });
    l.esconde_saldo();
    l.mostra_botoes_entrada(false);
    f.asFlatCommand14->hide();
    f.asFlatCommand15->show();
    ui::cursor_livre();
    f.asFlatFrame5->show();
    f.carregarmenu();
}

// Adds the typed item to the work rows. The checks run from cheap to costly: required fields, then
// a missing price (which the user may accept), then the insert with its own refusals. Until the
// insert succeeds the typed item is not cleared, so the user can correct it and try again.
void proximo(frmvenda& f, PainelLinhaVenda& e) {
    if (const std::optional<FalhaPedido> x = confere_campos_item(cabecalho(f), e.digitada())) return falha(f, *x);
    if (!preco_informado(e.digitada()) &&
        !pergunta(QStringLiteral("O preço não foi informado. Deseja continuar?"), ui::vbInformation)) {
        foco(f, QStringLiteral("itxtpreco"));
        return;
    }
    // The row takes a commission rate and an invoice number that are numbers.
    if (!numero_campo(f.TXTCOMISSAO->text())) f.TXTCOMISSAO->setText(QStringLiteral("0,00"));
    if (!numero_campo(f.itxtnota->text())) f.itxtnota->setText(QStringLiteral("0"));
    // Stays false both when the insert throws and when it answers with a failure, since the
    // `return` inside the lambda leaves just the lambda. Either way the user has already been
    // told, and the panel must not be cleared.
    bool gravado = false;
    protegido([&] {
        const InclusaoItem r =
            inclui_item(g().conexao, usuario_tabelas(), cabecalho(f), e.digitada(), e.peso_unitario(), carimbo());
        if (r.falha) return falha(f, *r.falha);
        gravado = true;
    });
    if (!gravado) return;
    e.linha_gravada();
    e.limpa();
    foco(f, QStringLiteral("Mskdata"));
    protegido([&] { conta_trabalho(f); });
    // Runs after the insert, because the total and the commission amount are worked out again from
    // the stored work rows and not added up on screen.
    f.carrgar_total_aux();
    foco(f, QStringLiteral("icmbproduto"));
    f.carregarmenu();
}

// Removes the work row the grid stands on. The count alone is not enough as a test: the recordset
// may be closed or stand past either end, where there is no current row to read an id from.
void excluir_item(frmvenda& f) {
    db::Recordset& rs = f.Adodc1->recordset();
    if (f.Adodc1->rowCount() == 0 || !rs.isOpen() || rs.Eof() || rs.Bof()) {
        ui::cursor_livre();
        return;
    }
    if (!pergunta(QStringLiteral("Tem certeza que deseja excluir este registro?"), ui::vbQuestion)) {
        f.carregarmenu();
        return;
    }
    // Read before the delete, since `conta_trabalho` loads the rows again and the current row is
    // then a different one.
    const qint64 id = rs.text(QStringLiteral("ID_VENDA")).toLongLong();
    protegido([&] {
        exclui_item(g().conexao, usuario_tabelas(), id);
        conta_trabalho(f);
    });
    f.carrgar_total_aux();
    f.carregarmenu();
}


// ------------------------------------------------------------ pending order's lines

// The list's fixed reduced layout.
void layout_reduzido(frmvenda& f) {
    f.FrameGrid->setFocus();
    f.asFlatCommand14->hide();
    f.asFlatCommand15->show();
    f.arruma_paineis();
    ui::cursor_livre();
    f.asFlatFrame5->show();
    f.asFlatFrame5->setFocus();
}

db::Recordset* linha_atual(frmvenda& f) { return frmvenda_detalhe::linha_da_lista(f); }

// The state checks of a line opened for change; false after the message.
bool linha_alteravel(frmvenda& f) {
    // Without a current line the answer is false and no message is shown. The status is compared
    // trimmed and in capitals, so " entregue " is refused as delivered, while an empty or unknown
    // status counts as `Gravada` and may be changed.
    db::Recordset* rs = linha_atual(f);
    if (!rs) return false;
    const QString st = rs->text(QStringLiteral("STATUS")).trimmed().toUpper();
    const SituacaoLinha s = st == QLatin1String("ENTREGUE")    ? SituacaoLinha::Entregue
                            : st == QLatin1String("CANCELADO") ? SituacaoLinha::Cancelada
                                                               : SituacaoLinha::Gravada;
    if (s == SituacaoLinha::Gravada) return true;
    aviso(mensagem_linha(s));
    return false;
}

// Opens the line panel over the list's current line. Toolbar, list and `Frame4` are disabled so
// that the current line cannot be switched from them while the panel works on it; the toolbar
// comes back at the end, the other two when the panel is closed or its line saved.
void prepara_painel(frmvenda& f, PainelLinhaVenda& e, PainelLinhaVenda::Painel modo) {
    ui::defineCorTexto(f.lmovimento, ui::corVb(0x800000));   // navy, &H00BBGGRR
    f.tlb->setEnabled(false);
    ui::cursor_ocupado();
    protegido([&] { e.carrega_produtos(); });
    f.Frame4->setEnabled(false);
    f.FrameGrid->setEnabled(false);
    f.FrameInclusao->setEnabled(true);
    e.abre_painel(modo);
    // The earlier header is dropped before the new one is read. If there is no line or the read
    // fails, `cabecalho_lido()` stays null and the save refuses, instead of checking this order
    // against the header of the previous one.
    f.esquece_cabecalho();
    if (db::Recordset* rs = linha_atual(f)) {
        e.marca_pedido(rs->text(QStringLiteral("VENDA")), rs->text(QStringLiteral("COMPANHIA")));
        protegido([&] { f.toma_cabecalho(*rs); });
    }
    protegido([&] { e.le_produto(); });
    f.tlb->setEnabled(true);
    ui::cursor_livre();
}

// Marks the panel with the line's id, or 0 when there is no current line. Both commands call it
// before their checks, so the mark changes even when the command is then refused.
void id_da_linha(frmvenda& f, PainelLinhaVenda& e) {
    db::Recordset* rs = linha_atual(f);
    e.marca_linha(rs ? rs->text(QStringLiteral("ID_VENDA")).toLongLong() : 0);
}

// "Alterar Item"; false when refused.
bool alterar_item(frmvenda& f, PainelLinhaVenda& e) {
    // The line is checked before the panel opens, so a delivered or cancelled line leaves the list
    // enabled and the panel closed.
    id_da_linha(f, e);
    if (!linha_alteravel(f)) return false;
    prepara_painel(f, e, PainelLinhaVenda::Painel::Alteracao);
    return true;
}

// "Incluir Item"; false when refused.
bool incluir_item(frmvenda& f, PainelLinhaVenda& e) {
    // The new line is added to the order of the current list line, which is why one must exist and
    // must itself be neither delivered nor cancelled. The layout is rearranged before these
    // checks, so it changes on a refusal too.
    id_da_linha(f, e);
    layout_reduzido(f);
    f.asFlatCommand14_Click();
    if (f.linhas_lista() == 0) {
        aviso(QStringLiteral("Deve existir pelo menos um registro selecionado!"));
        return false;
    }
    if (!linha_alteravel(f)) return false;
    prepara_painel(f, e, PainelLinhaVenda::Painel::Inclusao);
    return true;
}

// `item` is the drop-down's entry: 1 changes the current line, 2 adds one to its order; other
// values do nothing. The reduced layout is applied after the panel was really opened.
void menu_alterar(frmvenda& f, PainelLinhaVenda& e, int item) {
    if (!linha_atual(f)) {
        ui::cursor_livre();
        return;
    }
    if (item == 1 && alterar_item(f, e)) layout_reduzido(f);
    else if (item == 2 && incluir_item(f, e)) layout_reduzido(f);
}

// Closes the line panel without calling a save and gives the list back. `volta_ao_pedido` closes
// through here as well, so a step added for the button also runs after a refused save.
void cmdretornar_Click(frmvenda& f, PainelLinhaVenda& e, PainelEntregaVenda& entrega) {
    f.libera_paineis();
    e.mostra_botoes_linha(false);
    entrega.fecha_item();
    e.esconde_saldo(true);
    f.habilita_campos_entrega(true);
    layout_reduzido(f);
}

// After a line save refused because the line changed elsewhere: the panel
// closed as "Voltar" does, the list read again and put on a line of the
// panel's order when it still lists one, that line copied into the panel.
// The toolbar, the list and the panel then show one stored line, so that
// the next "Alterar Item" takes that one up, never another order's line.
void volta_ao_pedido(frmvenda& f, PainelLinhaVenda& e, PainelEntregaVenda& entrega) {
    cmdretornar_Click(f, e, entrega);
    protegido([&] {
        f.Adodc->Refresh();
        if (!e.venda_tomada().isEmpty()) f.TDBGrid1->vaiPara(QStringLiteral("VENDA"), e.venda_tomada());
    });
    f.TDBGrid1_RowColChange();
    f.carregarmenu();
}

// The line save of the panel ("Incluir", and "Alterar" through it,
// `alterando`).
void asFlatCommand9_Click(frmvenda& f, PainelLinhaVenda& e, PainelEntregaVenda& entrega, bool alterando = false) {
    // Drops a second click that arrives during a save. The state is bracketed by `inicia_gravacao`
    // and `termina_gravacao`, so both must stay around the database call.
    if (e.salvando()) return;
    CabecalhoLido* tomado = f.cabecalho_lido();
    if (!tomado) {
        // The order's line the panel was opened on could not be read: there
        // is no header to check the save against.
        aviso(QStringLiteral("Deve existir pelo menos um registro selecionado!"));
        return;
    }
    if (const auto x = confere_desconto(f.txt_desconto->text())) {
        falha(f, *x);
        return;
    }
    if (!pergunta(alterando ? QStringLiteral("Confirmar a alteração do item?")
                            : QStringLiteral("Confirmar inclusão do item?"),
                  ui::vbInformation)) {
        ui::cursor_livre();
        return;
    }
    LinhaPendente p = e.pendente(alterando ? ModoLinha::Alteracao : ModoLinha::Inclusao);
    // Must precede the `cabecalho(f)` call in the save, which reads this box: an invoice text that
    // is not a number is sent as "0".
    if (!numero_campo(f.itxtnota->text())) f.itxtnota->setText(QStringLiteral("0"));
    e.inicia_gravacao();
    ui::cursor_ocupado();
    std::optional<GravacaoLinha> r;
    // The save gets the header twice: `*tomado` as read when the panel opened and `cabecalho(f)`
    // as the boxes stand now. The first is what lets it report header columns changed elsewhere in
    // the meantime.
    protegido([&] { r = salva_linha_pendente(g().conexao, p, *tomado, cabecalho(f), e.digitada(), carimbo()); });
    e.termina_gravacao();
    ui::cursor_livre();
    // An empty result means the save threw and the error was already reported. The panel stays
    // open with what was typed.
    if (!r) return;
    if (r->situacao == SituacaoLinha::CabecalhoAlterado) {
        // What was typed stays in the panel; the next "Alterar" writes it.
        core::avisa_campos_alterados(
            r->conflitos, core::CampoColuna([&f](const QString& coluna) { return f.campo_do_cabecalho(coluna); }),
            QStringLiteral("este pedido"));
        return;
    }
    if (r->situacao != SituacaoLinha::Gravada) {
        aviso(mensagem_linha(r->situacao));
        // The line is no longer the one the panel was opened on (replaced,
        // removed, delivered or cancelled elsewhere): the panel closes and
        // the list shows the order as stored now, for the next command.
        volta_ao_pedido(f, e, entrega);
        return;
    }
    e.linha_gravada();
    f.itxttotalmovimento->setText(calc_v(r->totalnota, 1.0));
    // Undoes the enabling and disabling done by `prepara_painel`. Reached on success alone; the
    // other outcomes have returned above.
    f.Frame4->setEnabled(true);
    f.FrameGrid->setEnabled(true);
    f.FrameInclusao->setEnabled(false);
    e.mostra_botoes_linha(false);
    protegido([&] { f.Adodc->Refresh(); });
    layout_reduzido(f);
    ui::MsgBox(alterando ? QStringLiteral("Registro Alterado.") : QStringLiteral("Registro Incluido."),
               ui::vbOKOnly | ui::vbInformation, titulo());
    // The message waits for the user, so this second read picks up what was stored while it stood
    // open.
    protegido([&] { f.Adodc->Refresh(); });
    f.carregarmenu();
}

// Shares the whole save path with "Incluir"; `alterando` changes the question asked, the mode of
// the pending line and the closing message.
void cmdalterar_Click(frmvenda& f, PainelLinhaVenda& e, PainelEntregaVenda& entrega) {
    asFlatCommand9_Click(f, e, entrega, true);
}

// Switches the price tier in the panel. A commission rate is answered just when the switch brings
// one; otherwise the rate already in the box stays.
void btnpreco_Click(frmvenda& f, PainelLinhaVenda& e) {
    ui::cursor_ocupado();
    protegido([&] {
        if (const std::optional<QString> comissao = e.troca_nivel()) f.TXTCOMISSAO->setText(*comissao);
    });
    ui::cursor_livre();
}

// ------------------------------------------------------------ header fields

void TXTVENDEDOR_LostFocus(frmvenda& f) {
    // The rate now in the box goes into the lookup together with the seller, and it is replaced
    // only if the lookup answers one. An empty answer leaves a typed rate alone.
    core::campotext(f.TXTVENDEDOR, {}, {});
    protegido([&] {
        if (const std::optional<QString> t = comissao_do_pedido(g().conexao, f.TXTVENDEDOR->text(), f.TXTCOMISSAO->text()))
            f.TXTCOMISSAO->setText(*t);
    });
}

void cmb_cnpj_venda_LostFocus(frmvenda& f) {
    core::campotext(f.cmb_cnpj_venda, {}, {});
    protegido([&] {
        // A customer found by document puts its code in the company box; with none found, the
        // company already there is kept.
        if (const std::optional<QString> cod = cliente_por_cnpj(g().conexao_aux, f.cmb_cnpj_venda->text()))
            f.icmbcompanhias->setText(*cod);
    });
    ui::processa_eventos();
}

// A refused discount sends the cursor back to the field and leaves the total as it was. An
// accepted one has the total worked out again from the work rows, and an empty answer also keeps
// the shown total.
void txt_desconto_LostFocus(frmvenda& f) {
    core::campotext(f.txt_desconto, {}, QStringLiteral("Sim"));
    if (const auto x = confere_desconto(f.txt_desconto->text())) {
        falha(f, *x);
        return;
    }
    ui::cursor_ocupado();
    protegido([&] {
        if (const std::optional<double> t = total_com_desconto(g().conexao, usuario_tabelas(), f.txt_desconto->text()))
            f.itxttotalmovimento->setText(calc_v(*t, 1.0));
    });
    ui::cursor_livre();
}

// Opens the company picker, on the typed company if there is one. A code that is not found, or
// whose lookup fails, ends here without opening it; an empty box opens the picker with no company
// chosen.
void Command2_Click(frmvenda& f) {
    QString entrada;
    if (!f.icmbcompanhias->text().trimmed().isEmpty()) {
        std::optional<qint64> id;
        bool ok = false;
        protegido([&] {
            id = registers::companhia_com_codigo(g().conexao, f.icmbcompanhias->text());
            ok = true;
        });
        if (!ok || !id) {
            ui::cursor_livre();
            return;
        }
        // The picker opens on this company and shows its data itself.
        entrada = f.icmbcompanhias->text();
    }
    const QString escolhida = registers::frmorc2::escolhe(entrada);
    ui::cursor_livre();
    if (escolhida.isEmpty()) return;
    f.icmbcompanhias->setText(escolhida);
    // Called directly because setting the text does not make the field lose focus, and this step
    // fills the seller, tax rate, document and commission of the chosen company.
    f.icmbcompanhias_LostFocus();
}

void itxtpedido_LostFocus(frmvenda& f) {
    core::campotext(f.itxtpedido, {}, {});
    // A hidden or disabled box is not being edited, and moving the focus back to it would be
    // pointless, so the number is checked only when the user can correct it.
    if (!f.itxtpedido->isVisible() || !f.itxtpedido->isEnabled()) return;
    bool ok = false;
    f.itxtpedido->text().trimmed().toLongLong(&ok);
    if (ok) return;
    aviso(QStringLiteral("O pedido deve ser numérico."));
    f.itxtpedido->setFocus();
}

// Unlike the order number, a bad invoice number is replaced rather than sent back for correction:
// "12a", "12.5" and an empty box all give the message and become "0".
void itxtnota_LostFocus(frmvenda& f) {
    core::campotext(f.itxtnota, {}, {});
    bool ok = false;
    f.itxtnota->text().trimmed().toLongLong(&ok);
    if (ok) return;
    aviso(QStringLiteral("O campo deve ser Númerico."));
    f.itxtnota->setText(QStringLiteral("0"));
}

// Focus colours, the leave step and Enter as Tab for one header field.
void liga(frmvenda& f, QWidget* campo, std::function<void()> ao_sair) {
    // The window is passed twice: once as owner of the connections, once as the window through
    // which Enter moves on.
    frmvenda_detalhe::liga_campo(&f, &f, campo, std::move(ao_sair));
}

} // namespace frmvenda_entrada_detalhe

// The members use the names of frmvenda_entrada_detalhe inside their bodies
// only, so that no other file of a unity batch sees them.

void frmvenda::incluir_pedido() { frmvenda_entrada_detalhe::incluir(*this, *entrada_); }

// Runs the command at `posicao` of the entry toolbar. The menu is rebuilt afterwards even when the
// command was refused or the position is unknown.
void frmvenda::Tlb2_ButtonClick(int posicao) {
    using namespace frmvenda_entrada_detalhe;
    // The field being edited runs its leave step before the button acts.
    if (itxtpedido->isVisible() && itxtpedido->isEnabled()) itxtpedido->setFocus();
    switch (posicao) {
    case Bt2Proximo: proximo(*this, *entrada_); break;
    case Bt2Confirmar: confirma_pedido_digitado(); break;
    case Bt2ExcluirItem: excluir_item(*this); break;
    case Bt2Voltar: voltar(*this, *entrada_); break;
    default: break;
    }
    carregarmenu();
}

// Turns the work rows into a stored order and shows it in the list. The number is remembered in
// `ultimo_confirmado_` on success alone, so a refused order can be corrected and confirmed again,
// while a second confirmation of order 1520 returns without a word.
void frmvenda::confirma_pedido_digitado() {
    using namespace frmvenda_entrada_detalhe;
    frmvenda& f = *this;
    // One confirmation at a time, and an order once.
    if (confirmando_ || (!ultimo_confirmado_.isEmpty() && ultimo_confirmado_ == f.itxtpedido->text().trimmed()))
        return;
    // Starts true so that a failed read of the work rows ends here, as an order without items,
    // instead of going on to the confirmation.
    bool vazio = true;
    protegido([&] { vazio = itens_trabalho(g().conexao, usuario_tabelas()).isEmpty(); });
    if (vazio) {
        ui::MsgBox(mensagem_sem_itens(), ui::vbOKOnly | ui::vbInformation, titulo());
        return;
    }
    if (!pergunta(QStringLiteral("Confirmar esse Pedido ?"), ui::vbInformation)) return;
    confirmando_ = true;
    ui::cursor_ocupado();
    std::optional<ConfirmacaoPedido> r;
    protegido([&] { r = confirma_pedido(g().conexao, usuario_tabelas(), cabecalho(f), carimbo()); });
    // Reached after a failed confirmation too, because `protegido` reports the error rather than
    // letting it out. If it were skipped, the window would refuse further confirmations.
    confirmando_ = false;
    ui::cursor_livre();
    if (!r) {
        f.carregarmenu();
        return;
    }
    // Tested again although the rows were counted before the question: they may have gone while it
    // was waiting for an answer.
    if (r->situacao == SituacaoConfirmacao::SemItens) {
        ui::MsgBox(mensagem_sem_itens(), ui::vbOKOnly | ui::vbInformation, titulo());
        return;
    }
    if (r->situacao == SituacaoConfirmacao::FalhaCliente || r->situacao == SituacaoConfirmacao::FalhaDesconto) {
        if (r->falha) falha(f, *r->falha);
        return;
    }
    // Copied before the window goes back to the list, so the query below does not depend on what
    // the number box holds by then.
    const QString venda = f.itxtpedido->text().trimmed();
    ultimo_confirmado_ = venda;
    f.mostra_lista();
    // The list is narrowed to the order just confirmed, and the count set below is taken from this
    // new content.
    protegido([&] { f.define_lista(consulta_pedido(venda)); });
    f.lmovimento->setText(QStringLiteral("Pedido de Venda"));
    f.Lfiltro->setText(QString::number(f.linhas_lista()) + kRegistrosEntrada);
    entrada_->esconde_saldo();
    f.itxtpedido->setEnabled(true);
    f.txtentrega->setText(QString());
    f.carregarmenu();
    f.asFlatFrame5->show();
    f.asFlatCommand14_Click();
    f.cmb_cnpj_venda->setText(QString());
    entrada_->mostra_botoes_entrada(false);
}


void frmvenda::menu_alterar_Click(int item) { frmvenda_entrada_detalhe::menu_alterar(*this, *entrada_, item); }

// The line panel is asked first, then the three header boxes listed here by object name. A name
// not found, or a box that is hidden or disabled, leaves the focus where it is without a message.
void frmvenda::foca_campo(const QString& nome) {
    if (entrada_->foca(nome)) return;
    for (QWidget* w : std::initializer_list<QWidget*>{Mskdata, icmbcompanhias, txt_desconto})
        if (w->objectName() == nome && w->isVisible() && w->isEnabled()) w->setFocus();
}

void frmvenda::esquece_cabecalho() { cabecalho_lido_.reset(); }

// Keeps what the save later compares against, so it must run when the panel opens and not at save
// time. The current texts of the boxes go into the reading along with the stored line.
void frmvenda::toma_cabecalho(const db::Recordset& linha) {
    cabecalho_lido_ = std::make_unique<CabecalhoLido>(le_cabecalho(linha, frmvenda_entrada_detalhe::cabecalho(*this)));
}

// Finds the box for a header column that a save reported as changed elsewhere, ignoring case:
// "observacao" gives `itxtobservacao`. Columns outside this table give null, so a header column
// added to the comparison needs its row here.
QWidget* frmvenda::campo_do_cabecalho(const QString& coluna) const {
    const std::pair<const char*, QWidget*> campos[] = {
        {"COMPANHIA", icmbcompanhias}, {"OBSERVACAO", itxtobservacao}, {"VENDEDOR_VENDA", TXTVENDEDOR},
        {"COMISSAO", TXTCOMISSAO},     {"DATA_ENTREGA", txtentrega},
    };
    for (const auto& [nome, campo] : campos)
        if (coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return campo;
    return nullptr;
}

void frmvenda::habilita_campos_entrega(bool habilitados) {
    for (QWidget* c : std::initializer_list<QWidget*>{itxtpedido, icmbcompanhias, itxtobservacao, itxtnota})
        c->setEnabled(habilitados);
    entrada_->habilita_campos(habilitados);
}

// Works out total and commission amount from the work rows with the rate now in `TXTCOMISSAO`. If
// the query fails, both boxes keep their previous amounts, since they are set after it in the same
// guarded step.
void frmvenda::carrgar_total_aux() {
    using namespace frmvenda_entrada_detalhe;
    protegido([&] {
        const TotaisPedido t = totais_trabalho(g().conexao, usuario_tabelas(), TXTCOMISSAO->text());
        Adodc1->Refresh();
        itxttotalmovimento->setText(formata_total(t.total));
        txt_valor_comissao->setText(formata_total(t.comissao));
    });
}

void frmvenda::icmbproduto_LostFocus() { entrada_->busca_produto(true); }

void frmvenda::icmbcompanhias_LostFocus() {
    using namespace frmvenda_entrada_detalhe;
    core::campotext(icmbcompanhias, {}, {});
    // An emptied company box leaves the seller, document and commission of the previous company in
    // place.
    if (icmbcompanhias->text().isEmpty()) return;
    ui::cursor_ocupado();
    protegido([&] {
        if (const std::optional<ClientePedido> c = cliente_do_pedido(g().conexao, icmbcompanhias->text())) {
            // Set before the commission lookup below, which reads the seller from this box; the
            // other way round it would look up the previous seller's rate.
            TXTVENDEDOR->setText(c->vendedor);
            entrada_->define_icms(c->icms);
            cmb_cnpj_venda->setText(c->documento);
            if (const std::optional<QString> t =
                    comissao_do_pedido(g().conexao, TXTVENDEDOR->text(), TXTCOMISSAO->text()))
                TXTCOMISSAO->setText(*t);
        }
    });
    ui::cursor_livre();
}

// Builds the entry side's buttons and connects their handlers; a second call would connect them
// twice. Both panels must exist beforehand, and since the handlers hold references to them, they
// must live as long as the buttons. `FrameInclusao` must already have its grid layout, because the
// cast gives null otherwise.
void frmvenda::monta_entrada() {
    using namespace frmvenda_entrada_detalhe;
    frmvenda& f = *this;
    PainelLinhaVenda& l = *entrada_;
    PainelEntregaVenda& entrega = *entrega_;
    auto* grade = qobject_cast<QGridLayout*>(FrameInclusao->layout());
    // The price tier and the product picker, the company picker beside the
    // customer, then the line panel's buttons.
    l.monta_seletores();
    Command2 = ui::cria_botao(FrameInclusao, "Command2", QStringLiteral("+"));
    frmvenda_detalhe::largura_de_seletor(Command2);
    frmvenda_detalhe::poe_na_celula(grade, frmvenda_detalhe::kLinhaGradeCliente, frmvenda_detalhe::kColunaGradeCliente,
                                    Command2);
    l.monta_botoes_linha();
    using B = PainelLinhaVenda::Botao;
    l.ao_clicar(B::Alterar, [&f, &l, &entrega] { cmdalterar_Click(f, l, entrega); });
    l.ao_clicar(B::Incluir, [&f, &l, &entrega] { asFlatCommand9_Click(f, l, entrega); });
    l.ao_clicar(B::Retornar, [&f, &l, &entrega] { cmdretornar_Click(f, l, entrega); });
    l.ao_clicar(B::Preco, [&f, &l] { btnpreco_Click(f, l); });
    connect(Command2, &QPushButton::clicked, this, [&f] { Command2_Click(f); });

    // Each field's leave step is tied here, once its widget exists. The company's step goes
    // through the member, which the picker also calls, so typing a code and picking one have the
    // same effect.
    liga(f, icmbcompanhias, [this] { icmbcompanhias_LostFocus(); });
    liga(f, cmb_cnpj_venda, [&f] { cmb_cnpj_venda_LostFocus(f); });
    liga(f, TXTVENDEDOR, [&f] { TXTVENDEDOR_LostFocus(f); });
    liga(f, txt_desconto, [&f] { txt_desconto_LostFocus(f); });
    liga(f, itxtpedido, [&f] { itxtpedido_LostFocus(f); });
    liga(f, itxtnota, [&f] { itxtnota_LostFocus(f); });
    // The pointer is captured by value: the loop variable is gone by the time a field loses focus.
    for (ui::FlatTextBox* t : {TXTCOMISSAO, txt_valor_comissao})
        liga(f, t, [t] { core::campotext(t, {}, QStringLiteral("Sim")); });
    for (QWidget* w : std::initializer_list<QWidget*>{txt_pedido_cliente, itxtobservacao})
        liga(f, w, [w] { core::campotext(w, {}, {}); });
}

} // namespace orv::sales
