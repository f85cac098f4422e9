// Receiving and cancelling on the purchase-order window: the chooser
// "Item"/"Lote", item mode with the proposed quantity and date, the batch
// panel, the cancel panel and the receiving buttons' hints. The rows are
// written by purchases/regras/recebimento.h.
#include <QFrame>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <stdexcept>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/procedimentos.h"
#include "core/tdbgrid.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/tema.h"
#include "purchases/frmcompra.h"
#include "purchases/regras/recebimento.h"
#include "core/erros.h"

namespace orv::purchases {

namespace recebimento_janela {

constexpr int kRecAzul = 0x800000;   // &H800000

// Besides display, this fills itxtqtde, which asFlatCommand8_Click() reads back with
// parseNumeroBr(); a new pattern must remain readable by that function.
QString rec_dois_decimais(double v) { return texto::formata(v, QStringLiteral("######0.00")); }

// The date a row's column holds, or an invalid date.
QDate rec_data_coluna(const QVariant& v) {
    // Accepts a column delivered either as a real date or as text. Null gives an invalid date, so
    // callers need a single isValid() test for missing and unreadable values.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return texto::le_data(v.toString());
}

// An untouched mask and a wrong date both come back invalid, which lets the receiving buttons
// refuse them with the same message.
QDate rec_data_caixa(const ui::MaskEdBox* m) { return m->vazio() ? QDate() : texto::le_data(m->text()); }

void rec_erro(const std::exception& e) {
    // Wraps the message between "Erro " and a full stop and uses the information icon, unlike the
    // list side, which reports under the window's name.
    core::FormaErro f;
    f.antes = QStringLiteral("Erro ");
    f.depois = QStringLiteral(".");
    f.estilo = ui::vbOKOnly | ui::vbInformation;
    core::reporta_erro(e, f);
}

void rec_aviso(const QString& texto, int icone) { ui::MsgBox(texto, ui::vbOKOnly | icone, g().titulo_sistema); }

} // namespace recebimento_janela

using namespace recebimento_janela;

void frmcompra::monta_recebimento() {
    // Builds the batch panel and wires the receiving and cancelling buttons. FrameInclusao, the
    // chooser with its options and the buttons connected below must have been created before this
    // is called. The new widgets are owned by their Qt parents.
    asFlatFrame2 = ui::cria<ui::FlatFrame>(this, "asFlatFrame2", QStringLiteral("Receber Lote"));
    auto* l2 = new QVBoxLayout(asFlatFrame2);
    asFlatFrame18 = ui::cria<ui::FlatFrame>(asFlatFrame2, "asFlatFrame18");
    auto* l18 = new QHBoxLayout(asFlatFrame18);
    Label34 = ui::cria_rotulo(asFlatFrame18, "Label34", QStringLiteral("Data Entrega"));
    MaskEdBox1 = ui::cria<ui::MaskEdBox>(asFlatFrame18, "MaskEdBox1", QStringLiteral("##/##/####"));
    l18->addWidget(Label34);
    l18->addWidget(MaskEdBox1);
    l2->addWidget(asFlatFrame18);
    auto* nota = new QHBoxLayout;
    nota->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), asFlatFrame2));
    Text1 = ui::cria<ui::FlatTextBox>(asFlatFrame2, "Text1");
    nota->addWidget(Text1);
    l2->addLayout(nota);
    asFlatCommand6 = ui::cria_botao(asFlatFrame2, "asFlatCommand6", QStringLiteral("Receber"));
    asFlatCommand7 = ui::cria_botao(asFlatFrame2, "asFlatCommand7", QStringLiteral("Voltar"));
    l2->addWidget(asFlatCommand6);
    l2->addWidget(asFlatCommand7);
    comportamento_data(MaskEdBox1);
    comportamento(Text1, true);
    core::liga_legenda_data(Label34, MaskEdBox1);

    // This button belongs to item mode, so it sits on the detail frame and not on the batch panel.
    // rowCount() is the first row after those in use, so it lands below the existing fields
    // without covering any.
    asFlatCommand8 = ui::cria_botao(FrameInclusao, "asFlatCommand8", QStringLiteral("Receber"));
    if (auto* grade = qobject_cast<QGridLayout*>(FrameInclusao->layout()))
        grade->addWidget(asFlatCommand8, grade->rowCount(), 0);

    connect(asFlatCommand1, &QPushButton::clicked, this, [this] { asFlatCommand1_Click(); });
    connect(asFlatCommand6, &QPushButton::clicked, this, [this] { asFlatCommand6_Click(); });
    connect(asFlatCommand7, &QPushButton::clicked, this, [this] { asFlatCommand7_Click(); });
    connect(asFlatCommand8, &QPushButton::clicked, this, [this] { asFlatCommand8_Click(); });
    connect(asImageCommand4, &QPushButton::clicked, this, [this] { asImageCommand4_Click(); });
    for (QRadioButton* o : {Option1, Option2})
        connect(ui::Eventos::de(o), &ui::Eventos::KeyPress, this, [this](int& k) {
            // Enter on either option acts like the confirm button. Setting the key to 0 marks it
            // as used, so it is not handled a second time.
            if (k != 13) return;
            k = 0;
            asFlatCommand1_Click();
        });

    const QString confirmar = QStringLiteral("Confirmar  Recebimento do(s) pedido(s).");
    const std::pair<QWidget*, QString> dicas[] = {{asFlatCommand1, confirmar},
                                                  {asFlatCommand2, QStringLiteral("Voltar.")},
                                                  {asFlatCommand6, confirmar},
                                                  {asFlatCommand7, QStringLiteral("Voltar.")},
                                                  {asFlatCommand8, QStringLiteral("Receber Item do Pedido.")}};
    for (const auto& [b, dica] : dicas) poe_dica(b, dica);
}

void frmcompra::asFlatCommand1_Click() {
    Sessao& s = g();
    // Both ways of receiving work from the current line, so the check comes before the choice
    // between them.
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) {
        rec_aviso(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation);
        return;
    }
    const QDate data = rec_data_coluna(campo_atual(QStringLiteral("DATA")));
    // Option2 chooses the batch. This branch just opens the panel with today's session date and
    // the purchase's invoice number proposed; the rows are written by asFlatCommand6_Click() after
    // a confirmation.
    if (Option2->isChecked()) {
        MaskEdBox1->setText(texto::formata_data(s.data_hoje));
        asFlatFrame2->show();
        asFlatFrame3->hide();
        asFlatFrame2->setFocus();
        if (data.isValid()) {
            Mskdata->setText(texto::formata_data(data));
            const QVariant nota = campo_atual(QStringLiteral("NOTA"));
            Text1->setText(nota.isNull() ? QStringLiteral("0") : nota.toString());
        } else {
            Mskdata->setText(QString());
        }
        // The grid is locked so the current line cannot change under the panel:
        // asFlatCommand6_Click() reads the purchase from it again. asFlatCommand7_Click() unlocks
        // both frames.
        FrameGrid->setEnabled(false);
        Frame4->setEnabled(false);
        return;
    }
    Frame4->setEnabled(false);
    FrameGrid->setEnabled(false);
    // Enabling the frame starts item mode. From here TDBGrid1_RowColChange() returns early, which
    // protects the quantities and the date proposed below.
    FrameInclusao->setEnabled(true);
    asFlatCommand8->show();
    cmdretornar->show();
    Mskdata->setText(data.isValid() ? texto::formata_data(data) : QString());
    // The purchase's own data is locked. The quantity and the delivery date are not in this list,
    // and they are the two boxes asFlatCommand8_Click() reads.
    for (QWidget* w : std::initializer_list<QWidget*>{itxtpedido, icmbcompanhias, icmbproduto, icmbdescricao,
                                                      itxtobservacao, itxtpreco, itxtvalor, itxtipi, itxticms})
        w->setEnabled(false);
    lmovimento->setText(QStringLiteral("Entregar Item"));
    ui::defineCorTexto(lmovimento, ui::corVb(kRecAzul));
    // In item mode the boxes change meaning: itxttotalmovimento shows the ordered quantity instead
    // of the purchase total, and itxtsaldo the quantity delivered so far. The next refresh of the
    // detail panel puts the total back.
    LSALDO->setText(QStringLiteral("Qtde Entr."));
    for (QWidget* w : std::initializer_list<QWidget*>{LSALDO, LTOT, itxttotalmovimento, asFlatFrame13}) w->show();
    asFlatFrame3->hide();
    const double qtde = campo_atual(QStringLiteral("QTDE")).toDouble();
    const double entregue = campo_atual(QStringLiteral("QTDE_ENTREGUE")).toDouble();
    itxttotalmovimento->setText(rec_dois_decimais(qtde));
    itxtsaldo->setText(rec_dois_decimais(entregue));
    // Proposes what is still to come: with 10 ordered and 4 delivered the box offers 6. The user
    // may type another quantity for a partial delivery.
    itxtqtde->setText(rec_dois_decimais(qtde - entregue));
    const QDate entrega = rec_data_coluna(campo_atual(QStringLiteral("DATA_ENTREGA")));
    // A delivery date already on the line is proposed first; the session's date serves when there
    // is none.
    txtentrega->setText(texto::formata_data(entrega.isValid() ? entrega : s.data_hoje));
}

void frmcompra::asFlatCommand8_Click() {
    Sessao& s = g();
    // Without the delivery date box on show there is no date to receive with, so the click is
    // ignored.
    if (txtentrega->isHidden()) return;
    const QDate data = rec_data_caixa(txtentrega);
    if (!data.isValid()) {
        rec_aviso(QStringLiteral("A data de Entrega do Pedido deve ser informada!"), ui::vbExclamation);
        txtentrega->setFocus();
        return;
    }
    // The id comes from the list's current line, which the locked grid has kept the same since
    // item mode began.
    const QVariant id = campo_atual(QStringLiteral("ID_COMPRA"));
    if (id.isNull()) {
        rec_aviso(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation);
        return;
    }
    // A quantity that cannot be read is sent as 0, and recebe_item() decides what to do with it;
    // this window makes no check of its own on the amount.
    bool ok = false;
    const double qtde = texto::parseNumeroBr(itxtqtde->text(), &ok);
    ui::cursor_ocupado();
    Recebimento r;
    try {
        r = recebe_item(s.conexao, id.toLongLong(), ok ? qtde : 0, data,
                        {s.usuario_atual, s.data_hoje, QTime::currentTime()});
    } catch (const std::invalid_argument& e) {
        // This handler must stand before the general one, since invalid_argument is itself a
        // std::exception. Its text goes to the user as it is, and item mode stays open with the
        // cursor on the quantity so it can be corrected.
        ui::cursor_livre();
        rec_aviso(QString::fromUtf8(e.what()), ui::vbExclamation);
        itxtqtde->setFocus();
        return;
    } catch (const std::exception& e) {
        ui::cursor_livre();
        rec_erro(e);
        return;
    }
    cmdretornar_Click();   // leaves item mode
    // Any result other than Recebido is shown as a purchase that is not pending. The list is
    // reloaded in both cases, so the user sees the stored status.
    if (r.situacao == SituacaoRecebimento::Recebido) rec_aviso(QStringLiteral("Item Recebido."), ui::vbInformation);
    else rec_aviso(QStringLiteral("O pedido deve estar Pendente!"), ui::vbExclamation);
    try {
        recarrega_lista();
        // Called directly because the reload may leave the same row current, in which case no row
        // change would refresh the panel. It takes effect because item mode has already ended.
        TDBGrid1_RowColChange();
    } catch (const std::exception& e) {
        rec_erro(e);
    }
    ui::cursor_livre();
}

void frmcompra::asFlatCommand6_Click() {
    Sessao& s = g();
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) return;
    const QDate data = rec_data_caixa(MaskEdBox1);
    if (!data.isValid()) {
        rec_aviso(QStringLiteral("A data da entrega deve ser informada."), ui::vbInformation);
        ui::cursor_livre();
        MaskEdBox1->selectAll();
        MaskEdBox1->setFocus();
        return;
    }
    // Both values are copied before the question and the reload, so the receipt uses the purchase
    // named in the message.
    const QString compra = campo_atual(QStringLiteral("COMPRA")).toString();
    const QString companhia = campo_atual(QStringLiteral("COMPANHIA")).toString();
    bool ok = false;
    texto::parseNumeroBr(Text1->text(), &ok);
    // Just a text that reads as a number is checked here. Anything else, such as an empty box,
    // passes and is replaced by "0" further down.
    if (ok && !nota_recebimento_valida(Text1->text())) {
        rec_aviso(mensagem_nota_recebimento(), ui::vbExclamation);
        Text1->selectAll();
        Text1->setFocus();
        return;
    }
    // Any answer but yes returns with the panel open and the typed values untouched, which is why
    // the replacement by "0" waits until after the question.
    if (ui::MsgBox(QStringLiteral("Confirmar o recebimento por lote do pedido: ") + compra + QStringLiteral(" ?"),
                   ui::vbYesNo | ui::vbQuestion, s.titulo_sistema) != ui::vbYes)
        return;
    if (!ok) Text1->setText(QStringLiteral("0"));
    ui::cursor_ocupado();
    try {
        // The batch is identified by purchase code and company, not by ID_COMPRA, so it is not
        // tied to the current line alone.
        recebe_lote(s.conexao, compra, companhia, data, Text1->text(),
                    {s.usuario_atual, s.data_hoje, QTime::currentTime()});
        recarrega_lista();
    } catch (const std::exception& e) {
        ui::cursor_livre();
        rec_erro(e);
        return;
    }
    ui::cursor_livre();
    // Reached after success only; on an error the panel stays open with its values.
    asFlatCommand7_Click();
}

void frmcompra::asFlatCommand7_Click() {
    // Undoes the locking done when the batch panel opened. It serves both the back button and the
    // end of a successful receipt.
    asFlatFrame2->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{tlb, FrameGrid, Frame4}) w->setEnabled(true);
}

void frmcompra::asImageCommand4_Click() {
    Sessao& s = g();
    if (lista_vazia() || campo_atual(QStringLiteral("ID_COMPRA")).isNull()) {
        rec_aviso(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation);
        return;
    }
    // Trimmed and compared in capitals, so "pendente " also counts as pending. The current line's
    // status decides for both choices, the item and the whole purchase.
    if (campo_atual(QStringLiteral("STATUS")).toString().trimmed().toUpper() != QLatin1String(kPendente)) {
        rec_aviso(QStringLiteral("O pedido deve estar Pendente!"), ui::vbExclamation);
        return;
    }
    // Option3 means the current line alone; otherwise the whole purchase is cancelled. The
    // question is worded to match.
    const bool item = Option3->isChecked();
    const QString pergunta = item ? QStringLiteral("Tem certeza que deseja cancelar este Item?")
                                  : QStringLiteral("Tem certeza que deseja cancelar este Pedido?");
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, s.titulo_sistema) == ui::vbYes) {
        ui::cursor_ocupado();
        try {
            if (item) {
                // The result is tested although the status was checked above, because that status
                // came from the loaded list and the stored row may have changed since.
                if (cancela_item(s.conexao, campo_atual(QStringLiteral("ID_COMPRA")).toLongLong()) !=
                    SituacaoCancelamentoCompra::Cancelado)
                    rec_aviso(QStringLiteral("O pedido deve estar Pendente!"), ui::vbExclamation);
            } else {
                // Takes the purchase code instead of the line's id, as it cancels by purchase.
                cancela_lote(s.conexao, campo_atual(QStringLiteral("COMPRA")).toString());
            }
        } catch (const std::exception& e) {
            // The busy cursor is released before the message appears, so the user does not face a
            // dialog with a waiting cursor.
            ui::cursor_livre();
            rec_erro(e);
        }
    }
    // Runs after a yes, a no or a failure, so the list shows what is stored in each case.
    try {
        recarrega_lista();
    } catch (const std::exception& e) {
        rec_erro(e);
    }
    // Closes the cancel panel, unlocks the grid and leaves the detail frame read-only, whatever
    // the answer was.
    asImageCommand5_Click();
    ui::cursor_livre();
}

} // namespace orv::purchases
