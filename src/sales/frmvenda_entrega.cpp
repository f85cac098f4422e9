/*
 * Delivers or cancels one order line or a whole order from the sales-order window, and hands the
 * receivable and the seller's commission to the installment dialog. monta_entrega ties the free
 * handler functions to the window's buttons, so the panels it wires must already exist. The choice
 * panel leads either to the whole-order panel or to the entry frame turned into a delivery form.
 * Handlers take the current line from the list's recordset, ask their questions, call the database
 * routines and then query the list again. BotoesOcupados stops a second run from starting while a
 * question or a delivery is still open.
 */
#include "sales/frmvenda.h"
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <initializer_list>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/procedimentos.h"
#include "finance/pedido_prestacao.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "registers/regras/companhias.h"
#include "sales/frmvenda_comum.h"
#include "sales/regras/entrega.h"

namespace orv::sales {

namespace frmvenda_entrega_detalhe {

const QString kJanelaEntrega = QStringLiteral("frmvenda");
const QString kFormatoQtdeEntrega = QStringLiteral("######0.00");
// Held in Visual Basic's colour order, with blue in the high byte, so it goes through ui::corVb;
// read as plain RGB it would be a dark red.
constexpr int kAzulEntrega = 0x800000;

// Gives a borrowed pointer to the list's own recordset, or null when it is closed, empty or off
// its rows. Callers test for null and copy the values they need before a reload, because the
// pointer follows the recordset and not a fixed row.
const db::Recordset* linha_atual(frmvenda& w) {
    const db::Recordset& rs = w.Adodc->recordset();
    if (!rs.isOpen() || rs.RecordCount() == 0 || rs.Eof() || rs.Bof()) return nullptr;
    return &rs;
}

// A column absent from the query yields an invalid QVariant, which reads as null and converts to 0
// or an empty text, so the delivery form still opens on a list without that column.
QVariant campo_entrega(const db::Recordset& rs, const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    return rs.hasField(c) ? rs.value(c) : QVariant();
}

// Accepts a real date or a text. A text is cut to its first ten characters, so "05/03/2024
// 10:30:00" is read as "05/03/2024". Null and unreadable values both give an empty string, which
// prepara_entrega_item takes as "no date yet".
QString texto_data_entrega(const QVariant& v) {
    if (v.isNull()) return {};
    const QDate d = v.metaType().id() == QMetaType::QDate ? v.toDate() : ui::le_data(v.toString().left(10));
    return d.isValid() ? ui::formata_data(d) : QString();
}

// The day comes from the program's global state and the time from the machine's clock, so the two
// can belong to different days when data_hoje is not the machine's date. Built at the moment of
// the call, after the questions have been answered.
CarimboPedido carimbo_entrega() { return {g().usuario_atual, g().data_hoje, QTime::currentTime()}; }

// The invoice question; true to go on.
bool continua_sem_nota() {
    return ui::MsgBox(QStringLiteral("Não foi emitido a NF para esse pedido.\nDeseja continuar?"),
                      ui::vbYesNo | ui::vbInformation, g().titulo_sistema) == ui::vbYes;
}

// Frees the cursor before reporting, since both callers have set it busy by the time the delivery
// throws and return straight after this.
void erro_entrega(const std::exception& e) {
    ui::cursor_livre();
    core::FormaErro f;
    f.antes = QStringLiteral("Erro ");
    f.depois = QStringLiteral(".");
    f.estilo = ui::vbInformation;
    core::reporta_erro(e, f);
}

// Disables the panels' buttons while a delivery or cancellation runs, so a
// second click cannot start another.
class BotoesOcupados {
public:
    // Records just the buttons it disables itself. isEnabled() also takes the parents into
    // account, so a button inside a disabled frame is passed over and keeps its own flag. The null
    // test allows for a button that has not been created.
    explicit BotoesOcupados(frmvenda& w) {
        for (QWidget* b : {static_cast<QWidget*>(w.asFlatCommand6), static_cast<QWidget*>(w.asFlatCommand7),
                           static_cast<QWidget*>(w.asImageCommand4), static_cast<QWidget*>(w.asImageCommand5),
                           static_cast<QWidget*>(w.asFlatCommand8)})
            if (b && b->isEnabled()) {
                b->setEnabled(false);
                m_botoes << b;
            }
    }
    // Gives back the recorded buttons on every way out of a handler, early returns and exceptions
    // included. A button whose frame was disabled in the meantime, as volta_navegacao does with
    // FrameInclusao, stays unusable until the frame is enabled again.
    ~BotoesOcupados() {
        for (QWidget* b : m_botoes) b->setEnabled(true);
    }
    // False when the constructor found nothing to disable. If a handler is entered while another
    // is waiting on a message box, the five buttons are already off, the list is empty and the
    // second call returns without re-enabling what the first one holds.
    bool livre() const { return !m_botoes.isEmpty(); }

private:
    QList<QWidget*> m_botoes;
};

// Runs the list's present query again with the same parameters. Errors are reported here and not
// passed on, because the delivery or cancellation has already been done and must not look as if it
// had failed.
void recarrega_lista_entrega(frmvenda& w) {
    try {
        w.define_lista(w.consulta_lista());
    } catch (const std::exception& e) {
        core::reporta_erro(e, kJanelaEntrega);
    }
}

// ---------------------------------------------------------------- choice panel

void asFlatCommand2_Click(frmvenda& w) {
    w.FrameGrid->setEnabled(true);
    w.asFlatFrame3->hide();
}

// Turns the entry frame into a delivery form for the given line. Enabling FrameInclusao also makes
// TDBGrid1_RowColChange return early, so a row change cannot overwrite these fields. The fields
// that do not belong to a delivery are locked, and volta_navegacao unlocks the same ten.
void prepara_entrega_item(frmvenda& w, const db::Recordset& rs) {
    w.Frame4->setEnabled(false);
    w.FrameGrid->setEnabled(false);
    w.FrameInclusao->setEnabled(true);
    // The entry side's "Voltar" of the frame gives the list back.
    w.asFlatCommand8->show();
    w.cmdretornar->show();
    w.Mskdata->setText(texto_data_entrega(campo_entrega(rs, "DATA")));
    for (QWidget* c : std::initializer_list<QWidget*>{w.itxtpedido, w.icmbcompanhias, w.icmbproduto, w.icmbdescricao,
                                                      w.itxtobservacao, w.itxtpreco, w.itxtvalor, w.itxtipi,
                                                      w.itxticms, w.itxtnota})
        c->setEnabled(false);
    w.lmovimento->setText(QStringLiteral("Entregar Item"));
    ui::defineCorTexto(w.lmovimento, ui::corVb(kAzulEntrega));
    w.LSALDO->setText(QStringLiteral("Qtde Entr."));
    w.LSALDO->show();
    w.itxtsaldo->show();
    w.asFlatFrame3->hide();
    // Three boxes change meaning here: the total shows the ordered quantity, the balance shows
    // what was already delivered, and the quantity box proposes the rest. With QTDE 10 and
    // QTDE_ENTREGUE 4 they show 10, 4 and 6.
    const double qtde = campo_entrega(rs, "QTDE").toDouble();
    const double entregue = campo_entrega(rs, "QTDE_ENTREGUE").toDouble();
    w.itxttotalmovimento->setText(ui::formata(qtde, kFormatoQtdeEntrega));
    w.itxtsaldo->setText(ui::formata(entregue, kFormatoQtdeEntrega));
    w.itxtqtde->setText(ui::formata(qtde - entregue, kFormatoQtdeEntrega));
    const QString entrega = texto_data_entrega(campo_entrega(rs, "DATA_ENTREGA"));
    // A delivery date already stored on the line is kept as the proposal; otherwise the program's
    // current date is offered.
    w.txtentrega->setText(entrega.isEmpty() ? ui::formata_data(g().data_hoje) : entrega);
    // Comes last because a widget takes the focus only while it and its parents are enabled, and
    // the frame was enabled above.
    w.itxtqtde->setFocus();
}

void asFlatCommand1_Click(frmvenda& w) {
    // Option2 is the whole order: its panel opens with today's date and nothing is checked yet,
    // since asFlatCommand6_Click makes the checks on confirmation. Otherwise the current line
    // alone is prepared for delivery.
    if (w.Option2->isChecked()) {
        w.MaskEdBox1->setText(ui::formata_data(g().data_hoje));
        w.asFlatFrame2->show();
        w.asFlatFrame2->raise();
        w.asFlatFrame3->hide();
        w.FrameGrid->setEnabled(false);
        w.Frame4->setEnabled(false);
        w.asFlatFrame2->setFocus();
        return;
    }
    const db::Recordset* rs = linha_atual(w);
    if (!rs) {
        ui::cursor_livre();
        return;
    }
    if (sem_nota(campo_entrega(*rs, "NOTA")) && !continua_sem_nota()) {
        ui::cursor_livre();
        return;
    }
    // The message box ran an event loop, so the list may have changed meanwhile; the line is
    // fetched and tested again before its status is read.
    rs = linha_atual(w);
    if (!rs) return;
    // This test uses the status as the list last loaded it. The line may change state before the
    // user confirms, which is why asFlatCommand8_Click also handles a NaoPendente answer from
    // entrega_item.
    if (rs->text(QStringLiteral("STATUS")).toUpper() != QLatin1String(kVendaPendente)) {
        ui::MsgBox(QStringLiteral("O Item deve está pendente para ser entregue."), ui::vbInformation,
                   g().titulo_sistema);
        ui::cursor_livre();
        asFlatCommand2_Click(w);
        return;
    }
    prepara_entrega_item(w, *rs);
}

// ---------------------------------------------------------------- whole order

void asFlatCommand7_Click(frmvenda& w) {
    w.asFlatFrame2->hide();
    w.tlb->setEnabled(true);
    w.FrameGrid->setEnabled(true);
    w.Frame4->setEnabled(true);
}

// Delivers the pending lines of the whole order in one call. Order and company are copied out of
// the row first, so the questions that follow cannot switch the delivery to another order. Leaving
// early, by a refusal, a bad date or an error, keeps the panel open for another try.
void asFlatCommand6_Click(frmvenda& w) {
    BotoesOcupados ocupados(w);
    if (!ocupados.livre()) return;
    const db::Recordset* rs = linha_atual(w);
    if (!rs) return;
    const QString venda = rs->text(QStringLiteral("VENDA"));
    const QString companhia = rs->text(QStringLiteral("COMPANHIA"));
    if (sem_nota(campo_entrega(*rs, "NOTA")) && !continua_sem_nota()) {
        ui::cursor_livre();
        return;
    }
    const QDate data = ui::le_data(w.MaskEdBox1->Text().trimmed());
    if (!data.isValid()) {
        ui::MsgBox(QStringLiteral("A data da entrega deve ser informada."), ui::vbInformation, g().titulo_sistema);
        ui::cursor_livre();
        ui::selecionaTudo(w.MaskEdBox1);
        w.MaskEdBox1->setFocus();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirmar a Entrega por lote do pedido: ") + venda + QStringLiteral(" ?"),
                   ui::vbYesNo | ui::vbQuestion, g().titulo_sistema) != ui::vbYes)
        return;
    // The second invoice question, on the first pending line as stored now,
    // comes before the delivery's transaction.
    try {
        if (pendente_sem_nota(g().conexao, venda, companhia) && !continua_sem_nota()) {
            ui::cursor_livre();
            return;
        }
        ui::cursor_ocupado();
        entrega_pedido(g().conexao, venda, companhia, data, carimbo_entrega());
    } catch (const std::exception& e) {
        erro_entrega(e);
        return;
    }
    // Reloaded while the panel still covers the list and the toolbar, grid and Frame4 are given
    // back afterwards, so the user returns to the new statuses.
    recarrega_lista_entrega(w);
    ui::cursor_livre();
    w.tlb->setEnabled(true);
    w.FrameGrid->setEnabled(true);
    w.Frame4->setEnabled(true);
    w.asFlatFrame2->hide();
}

// ---------------------------------------------------------------- one item

void volta_navegacao(frmvenda& w) {
    w.LSALDO->setText(QStringLiteral("Saldo"));
    w.LSALDO->hide();
    w.itxtsaldo->hide();
    w.Frame4->setEnabled(true);
    w.FrameGrid->setEnabled(true);
    w.FrameInclusao->setEnabled(false);
    for (QWidget* b : {w.cmdalterar, w.cmdretornar, w.asFlatCommand8, w.asFlatCommand9}) b->hide();
    for (QWidget* c : std::initializer_list<QWidget*>{w.icmbcompanhias, w.icmbproduto, w.icmbdescricao,
                                                      w.itxtobservacao, w.itxtpedido, w.itxtpreco, w.itxtvalor,
                                                      w.itxtipi, w.itxticms, w.itxtnota})
        c->setEnabled(true);
}

void asFlatCommand8_Click(frmvenda& w) {
    // isHidden() looks at the box's own hide flag and not at whether its parents are on screen, so
    // this stops the delivery just when the date box itself was hidden.
    if (w.txtentrega->isHidden()) return;
    BotoesOcupados ocupados(w);
    if (!ocupados.livre()) return;
    const QDate data = ui::le_data(w.txtentrega->Text().trimmed());
    if (!data.isValid()) {
        ui::MsgBox(QStringLiteral("A data de Entrega do Pedido deve ser informada!"), ui::vbExclamation,
                   g().titulo_sistema);
        w.txtentrega->setFocus();
        return;
    }
    double qtde = 0;
    try {
        // A quantity that cannot be accepted arrives as std::invalid_argument, whose UTF-8 text is
        // shown to the user as it stands; the focus then returns to the box.
        qtde = quantidade_entrega(w.itxtqtde->text());
    } catch (const std::invalid_argument& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbExclamation, g().titulo_sistema);
        w.itxtqtde->setFocus();
        return;
    }
    const db::Recordset* rs = linha_atual(w);
    if (!rs) return;
    // Id and company are taken before the question, so the delivery stays on the line the user saw
    // when asked.
    const qint64 id = rs->integer(QStringLiteral("ID_VENDA"));
    const QString companhia = rs->text(QStringLiteral("COMPANHIA"));
    if (ui::MsgBox(QStringLiteral("Deseja Entregar esse item do pedido?"), ui::vbYesNo | ui::vbInformation,
                   g().titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    SituacaoEntrega s = SituacaoEntrega::NaoPendente;
    try {
        s = entrega_item(g().conexao, id, companhia, qtde, data, carimbo_entrega());
    } catch (const std::exception& e) {
        erro_entrega(e);
        return;
    }
    // Done for both outcomes: a line that turned out not to be pending also closes the delivery
    // form, and the message below tells the two cases apart. An exception returns earlier and
    // leaves the form filled in.
    volta_navegacao(w);
    ui::cursor_livre();
    ui::MsgBox(s == SituacaoEntrega::NaoPendente ? QStringLiteral("O Item deve está pendente para ser entregue.")
                                                 : QStringLiteral("Item Entregue."),
               ui::vbInformation, g().titulo_sistema);
    recarrega_lista_entrega(w);
    // Called by hand after the reload so that the fields, which still hold delivery quantities,
    // show the order's values again. It works because volta_navegacao has already disabled the
    // entry frame.
    w.TDBGrid1_RowColChange();
    ui::cursor_livre();
}

// ---------------------------------------------------------------- cancel panel

void asImageCommand5_Click(frmvenda& w) {
    w.asFlatFrame8->hide();
    w.FrameGrid->setEnabled(true);
}

// Cancels the current line when Option8 is checked, otherwise the whole order. The status is
// tested beforehand for a single line; a whole order goes to cancela_pedido without that test.
// Answering No closes the panel, while a refusal by status or an error leaves it open.
void asImageCommand4_Click(frmvenda& w) {
    BotoesOcupados ocupados(w);
    if (!ocupados.livre()) return;
    const QString titulo = g().titulo_sistema;
    const db::Recordset* rs = linha_atual(w);
    if (!rs) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation, titulo);
        return;
    }
    const QString nao_pendente = QStringLiteral("Para cancelar o item deve está PENDENTE!");
    const bool item = w.Option8->isChecked();
    if (item && rs->text(QStringLiteral("STATUS")).toUpper() != QLatin1String(kVendaPendente)) {
        ui::MsgBox(nao_pendente, ui::vbExclamation, titulo);
        return;
    }
    const qint64 id = rs->integer(QStringLiteral("ID_VENDA"));
    const QString venda = rs->text(QStringLiteral("VENDA"));
    const QString pergunta = item ? QStringLiteral("Tem certeza que deseja cancelar este Item?")
                                  : QStringLiteral("Tem certeza que deseja cancelar este Pedido?");
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, titulo) == ui::vbYes) {
        bool recusado = false;
        try {
            // cancela_item returns false when it declines the line, which gets the same message as
            // the earlier status test; failures of the database come as exceptions instead.
            if (item) recusado = !cancela_item(g().conexao, id);
            else cancela_pedido(g().conexao, venda);
        } catch (const std::exception& e) {
            ui::cursor_livre();
            core::reporta_erro(e, kJanelaEntrega);
            return;
        }
        if (recusado) ui::MsgBox(nao_pendente, ui::vbExclamation, titulo);
        recarrega_lista_entrega(w);
    }
    asImageCommand5_Click(w);
}

} // namespace frmvenda_entrega_detalhe

// ---------------------------------------------------------------- wiring

void frmvenda::monta_entrega() {
    using namespace frmvenda_entrega_detalhe;
    frmvenda& w = *this;
    // The window is the context object of the connections, so they end with it and the captured
    // reference cannot outlive it.
    auto clique = [&w](QPushButton* b, void (*f)(frmvenda&)) {
        QObject::connect(b, &QPushButton::clicked, &w, [&w, f] { f(w); });
    };
    auto dica = [&w](QWidget* b, const QString& texto) {
        QObject::connect(ui::Eventos::de(b), &ui::Eventos::MouseMove, &w,
                         [texto] { core::mostra_painel_status(texto); });
    };
    // The entry frame's "Confirmar" of an item delivery, after the entry
    // side's line buttons.
    asFlatCommand8 = ui::cria_botao(FrameInclusao, "asFlatCommand8", QStringLiteral("Confirmar"));
    poe_na_celula(frmvenda_detalhe::kLinhaGradeBotoes, frmvenda_detalhe::kColunaGradeBotoes, asFlatCommand8);
    asFlatCommand8->hide();
    clique(w.asFlatCommand1, asFlatCommand1_Click);
    clique(w.asFlatCommand2, asFlatCommand2_Click);
    clique(w.asFlatCommand6, asFlatCommand6_Click);
    clique(w.asFlatCommand7, asFlatCommand7_Click);
    clique(asFlatCommand8, asFlatCommand8_Click);
    clique(w.asImageCommand4, asImageCommand4_Click);
    clique(w.asImageCommand5, asImageCommand5_Click);
    dica(w.asFlatCommand1, QStringLiteral("Confirmar Entrega."));
    dica(w.asFlatCommand2, QStringLiteral("Voltar."));
    dica(w.asFlatCommand6, QStringLiteral("Confirmar Entrega."));
    dica(w.asFlatCommand7, QStringLiteral("Voltar."));
    dica(asFlatCommand8, QStringLiteral("Entregar Item do Pedido."));
    // Both panels start on the single line, the narrower choice, so confirming without choosing
    // does not touch the whole order.
    w.Option1->setChecked(true);
    w.Option8->setChecked(true);
    // Enter on a choice acts like the confirm button. Setting the key to 0 consumes it, so it is
    // not handled a second time.
    for (QRadioButton* o : {w.Option1, w.Option2})
        QObject::connect(ui::Eventos::de(o), &ui::Eventos::KeyPress, &w, [&w](int& k) {
            if (k != 13) return;
            k = 0;
            asFlatCommand1_Click(w);
        });
    ui::Eventos* ev = ui::Eventos::de(w.MaskEdBox1);
    QObject::connect(ev, &ui::Eventos::GotFocus, &w,
                     [&w] { core::campotext(w.MaskEdBox1, QStringLiteral("Sim"), {}); });
    QObject::connect(ev, &ui::Eventos::KeyPress, &w, [&w](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(&w);
    });
    QObject::connect(ev, &ui::Eventos::LostFocus, &w, [&w] {
        core::campotext(w.MaskEdBox1, {}, {});
        // Pending events are worked off before the date is checked, so the check, which may
        // interrupt the user, comes after the focus change has been dealt with.
        for (int i = 0; i < 6; ++i) ui::processa_eventos();
        core::valida_data(w.MaskEdBox1);
    });
}

// Item 1 is the receivable and item 2 the commission, which needs a seller in TXTVENDEDOR; other
// numbers do nothing.
void frmvenda::contas_pedido(int item) {
    if (item == 1) gerar_recebimento();
    else if (item == 2 && !TXTVENDEDOR->text().trimmed().isEmpty()) gerar_pagamento();
}

// Fills the dialog from the current line, with the invoice total as the value and today as both
// issue and due date. The commission rate is applied to a base of 100 percent.
void frmvenda::gerar_recebimento() {
    using namespace frmvenda_entrega_detalhe;
    const db::Recordset* rs = linha_atual(*this);
    if (!rs) {
        ui::cursor_livre();
        return;
    }
    const QString formato = QStringLiteral("#####0.00");
    const QString hoje = ui::formata_data(g().data_hoje);
    finance::CamposPrestacao c;
    c.pedido = rs->text(QStringLiteral("VENDA"));
    c.companhia = rs->text(QStringLiteral("COMPANHIA"));
    c.documento_da_companhia = true;
    c.origem = rs->text(QStringLiteral("ORIGEM_VENDA"));
    c.valor = ui::formata(rs->number(QStringLiteral("TOTALNOTA")), formato);
    c.numero_documento = rs->text(QStringLiteral("NOTA"));
    c.vendedor = rs->text(QStringLiteral("VENDEDOR_VENDA"));
    c.comissao = ui::formata(rs->number(QStringLiteral("COMISSAO")), formato);
    c.base_comissao = QStringLiteral("100");
    c.emissao = hoje;
    c.vencimento = hoje;
    finance::mostra_prestacao(QStringLiteral("RECEBER"), c, true);
}

// Here the party to be paid is the seller, so the name goes into companhia while vendedor stays
// empty and the commission is zero; otherwise the payable would itself carry a commission. The
// name is read from the window's box, the amounts from the row.
void frmvenda::gerar_pagamento() {
    using namespace frmvenda_entrega_detalhe;
    const db::Recordset* rs = linha_atual(*this);
    if (!rs) {
        ui::cursor_livre();
        return;
    }
    const QString vendedor = TXTVENDEDOR->text().trimmed();
    const QString hoje = ui::formata_data(g().data_hoje);
    finance::CamposPrestacao c;
    c.pedido = rs->text(QStringLiteral("VENDA")).trimmed();
    c.companhia = vendedor;
    c.documento_da_companhia = true;
    c.origem = rs->text(QStringLiteral("ORIGEM_VENDA")).trimmed();
    c.valor = ui::formata(rs->number(QStringLiteral("VALOR_TOT_COMISSAO")), QStringLiteral("#####0.00"));
    // The document number stays empty when the line has no invoice.
    if (!sem_nota(rs->value(QStringLiteral("NOTA")))) c.numero_documento = rs->text(QStringLiteral("NOTA")).trimmed();
    c.emissao = hoje;
    c.vendedor = QString();
    c.comissao = QStringLiteral("0,00");
    c.vencimento = hoje;
    finance::mostra_prestacao(QStringLiteral("PAGAR"), c, true);
}

} // namespace orv::sales
