/*
 * Runs the delivery and cancellation panels of the sales-order list. The handlers take the list's
 * current line through the links in l_, ask their questions, pass keys, date and stamp to the
 * delivery rules and then reload the list. A delivery starts at the choice panel and goes on
 * either to the whole-order panel or, through prepara_item, to the entry frame opened for one
 * item. Both paths disable the list and the work area, so each way out has to enable them again.
 * monta_entrega_item has to run before an item delivery, because it creates asFlatCommand8 and
 * connects the buttons.
 */
#include "sales/venda_entrega_painel.h"
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>
#include <initializer_list>
#include "core/cores_tela.h"
#include "core/erros.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "core/medidas_tela.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/form.h"
#include "platform/ui/dialogs.h"
#include "sales/frmvenda_comum.h"
#include "sales/regras/entrega.h"
#include "sales/venda_linha_painel.h"

namespace orv::sales {

namespace venda_entrega_detalhe {

using namespace frmvenda_detalhe;

const QString kJanelaEntrega = QStringLiteral("frmvenda");
// The clock is read at each call, so each operation gets its own time, while the day is the
// session's data_hoje.
CarimboPedido carimbo_entrega() { return {g().usuario_atual, g().data_hoje, QTime::currentTime()}; }

// The invoice question; true to go on.
bool continua_sem_nota() {
    return ui::MsgBox(QStringLiteral("Não foi emitido a NF para esse pedido.\nDeseja continuar?"),
                      ui::vbYesNo | ui::vbInformation, g().titulo_sistema) == ui::vbYes;
}

void erro_entrega(const std::exception& e) {
    // The deliveries set the busy cursor before they write, and their catch blocks return early,
    // so it is released here before the message appears.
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
    // Only buttons enabled at this moment are taken, and only those are enabled again, so one that
    // was already off stays off. isEnabled is also false for a button inside a disabled parent.
    explicit BotoesOcupados(std::initializer_list<QWidget*> botoes) {
        for (QWidget* b : botoes)
            if (b && b->isEnabled()) {
                b->setEnabled(false);
                m_botoes << b;
            }
    }
    // Runs on every way out of a handler, early returns included, so no exit has to enable the
    // buttons itself.
    ~BotoesOcupados() {
        for (QWidget* b : m_botoes) b->setEnabled(true);
    }
    // False when not one button could be taken. The handlers read that as another operation still
    // running, for instance one waiting in a message box, and give up.
    bool livre() const { return !m_botoes.isEmpty(); }

private:
    QList<QWidget*> m_botoes;
};

} // namespace venda_entrega_detalhe

using namespace venda_entrega_detalhe;

// ---------------------------------------------------------------- building

PainelEntregaVenda::PainelEntregaVenda(LigacaoEntrega l) : l_(std::move(l)) {
    // The layout made here is the one that later steps reach through f->layout(), so a panel must
    // come from this lambda before anything is added to it. Its local l hides the constructor's
    // parameter, which has already been moved from; the links are in l_.
    auto painel = [this](const char* nome, const QString& titulo) {
        auto* f = ui::cria<ui::FlatFrame>(l_.janela, nome);
        auto* l = new QVBoxLayout(f);
        l->addWidget(new QLabel(titulo, f));
        f->hide();
        return f;
    };
    // The delivery and the cancel questions: "Item" or "Lote", then
    // "Confirmar" or "Voltar".
    auto pergunta = [](ui::FlatFrame* f, const char* item, const char* lote, const char* confirma,
                       const char* volta, QRadioButton** o_item, QRadioButton** o_lote, ui::FlatButton** b_confirma,
                       ui::FlatButton** b_volta) {
        *o_item = ui::cria<QRadioButton>(f, item, QStringLiteral("Item"));
        *o_lote = ui::cria<QRadioButton>(f, lote, QStringLiteral("Lote"));
        *b_confirma = ui::cria_botao(f, confirma, QStringLiteral("Confirmar"));
        *b_volta = ui::cria_botao(f, volta, QStringLiteral("Voltar"));
        // The order of this list is the order from top to bottom in the panel.
        for (QWidget* w : std::initializer_list<QWidget*>{*o_item, *o_lote, *b_confirma, *b_volta})
            f->layout()->addWidget(w);
    };
    asFlatFrame3 = painel("asFlatFrame3", QStringLiteral(" Entregar"));
    pergunta(asFlatFrame3, "Option1", "Option2", "asFlatCommand1", "asFlatCommand2", &Option1, &Option2,
             &asFlatCommand1, &asFlatCommand2);

    asFlatFrame2 = painel("asFlatFrame2", QStringLiteral("Entregar Lote"));
    Label29 = ui::cria_rotulo(asFlatFrame2, "Label29", QStringLiteral("Data Entrega"));
    MaskEdBox1 = ui::cria<ui::MaskEdBox>(asFlatFrame2, "MaskEdBox1", QStringLiteral("##/##/####"));
    core::largura_para(MaskEdBox1, core::Campo::Data);
    asFlatCommand6 = ui::cria_botao(asFlatFrame2, "asFlatCommand6", QStringLiteral("Confirmar"));
    asFlatCommand7 = ui::cria_botao(asFlatFrame2, "asFlatCommand7", QStringLiteral("Voltar"));
    for (QWidget* w : std::initializer_list<QWidget*>{Label29, MaskEdBox1, asFlatCommand6, asFlatCommand7})
        asFlatFrame2->layout()->addWidget(w);

    asFlatFrame8 = painel("asFlatFrame8", QStringLiteral("Cancelar"));
    // Here the higher number is the item: Option8 is "Item" and Option7 is "Lote", while in the
    // delivery panel Option1 is the item and Option2 the lot.
    pergunta(asFlatFrame8, "Option8", "Option7", "asImageCommand4", "asImageCommand5", &Option8, &Option7,
             &asImageCommand4, &asImageCommand5);

    // The clickable date caption fills its box (not while it is disabled).
    Label29->setCursor(Qt::PointingHandCursor);
    core::liga_legenda_data(Label29, MaskEdBox1, false);
    // Escape on a panel goes back as its "Voltar" does.
    if (auto* janela = qobject_cast<ui::Form*>(l_.janela)) {
        janela->volta_com_escape(asFlatFrame3, asFlatCommand2);
        janela->volta_com_escape(asFlatFrame2, asFlatCommand7);
        janela->volta_com_escape(asFlatFrame8, asImageCommand5);
    }
}

PainelEntregaVenda::~PainelEntregaVenda() = default;

void PainelEntregaVenda::monta_entrega_item() {
    // The lambda drops the checked flag that clicked sends, so methods without parameters can be
    // connected. With this as context, the connection ends together with the object. Calling
    // monta_entrega_item twice would connect each handler twice.
    auto clique = [this](QPushButton* b, void (PainelEntregaVenda::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { (this->*f)(); });
    };
    auto dica = [this](QWidget* b, const QString& texto) {
        connect(ui::Eventos::de(b), &ui::Eventos::MouseMove, this, [texto] { core::mostra_painel_status(texto); });
    };
    // The entry frame's "Confirmar" of an item delivery, after the entry
    // line's buttons.
    asFlatCommand8 = ui::cria_botao(l_.inclusao, "asFlatCommand8", QStringLiteral("Confirmar"));
    frmvenda_detalhe::poe_na_celula(qobject_cast<QGridLayout*>(l_.inclusao->layout()),
                                    frmvenda_detalhe::kLinhaGradeBotoes, frmvenda_detalhe::kColunaGradeBotoes,
                                    asFlatCommand8);
    // Stays hidden until prepara_item shows it; volta_navegacao and fecha_item hide it again.
    asFlatCommand8->hide();
    clique(asFlatCommand1, &PainelEntregaVenda::asFlatCommand1_Click);
    clique(asFlatCommand2, &PainelEntregaVenda::asFlatCommand2_Click);
    clique(asFlatCommand6, &PainelEntregaVenda::asFlatCommand6_Click);
    clique(asFlatCommand7, &PainelEntregaVenda::asFlatCommand7_Click);
    clique(asFlatCommand8, &PainelEntregaVenda::asFlatCommand8_Click);
    clique(asImageCommand4, &PainelEntregaVenda::asImageCommand4_Click);
    // "Voltar" of the cancel panel: the list is usable again; the entry frame
    // is enabled only while an order is being entered, so that in list mode
    // it keeps following the list's current line.
    connect(asImageCommand5, &QPushButton::clicked, this, [this] {
        fecha_cancelamento();
        l_.inclusao->setEnabled(l_.em_entrada());
    });
    dica(asFlatCommand1, QStringLiteral("Confirmar Entrega."));
    dica(asFlatCommand2, QStringLiteral("Voltar."));
    dica(asFlatCommand6, QStringLiteral("Confirmar Entrega."));
    dica(asFlatCommand7, QStringLiteral("Voltar."));
    dica(asFlatCommand8, QStringLiteral("Entregar Item do Pedido."));
    // Both questions start on "Item", the narrower choice. The methods that open the panels do not
    // set it again, so a later opening shows the last choice made.
    Option1->setChecked(true);
    Option8->setChecked(true);
    for (QRadioButton* o : {Option1, Option2})
        connect(ui::Eventos::de(o), &ui::Eventos::KeyPress, this, [this](int& k) {
            // 13 is Enter, which confirms as the button does. k is a reference, so the zero goes
            // back to the sender of the event.
            if (k != 13) return;
            k = 0;
            asFlatCommand1_Click();
        });
    ui::Eventos* ev = ui::Eventos::de(MaskEdBox1);
    connect(ev, &ui::Eventos::GotFocus, this, [this] { core::campotext(MaskEdBox1, QStringLiteral("Sim"), {}); });
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        // In the date box Enter only moves on to the next field; it does not confirm the delivery.
        if (k != 13) return;
        k = 0;
        ui::envia_tab(l_.janela);
    });
    connect(ev, &ui::Eventos::LostFocus, this, [this] { core::campotext(MaskEdBox1, {}, {}); });
}

void PainelEntregaVenda::dispoe(QBoxLayout* fila) {
    // The panels share one row, and Qt gives no space to a hidden widget, so only an open panel
    // shows up in it.
    for (QWidget* p : {asFlatFrame3, asFlatFrame2, asFlatFrame8}) fila->addWidget(p);
}

void PainelEntregaVenda::fecha_item() { asFlatCommand8->hide(); }

void PainelEntregaVenda::libera_lista() {
    // Gives the whole window back after the whole-order panel. The toolbar is included although
    // this class does not disable it.
    l_.barra->setEnabled(true);
    l_.lista->setEnabled(true);
    l_.trabalho->setEnabled(true);
}

void PainelEntregaVenda::abre_escolha() {
    asFlatFrame3->show();
    asFlatFrame3->raise();
    // With the focus on Option1, Enter confirms the item delivery at once through the key handler.
    if (!Option1->isHidden() && Option1->isEnabled()) Option1->setFocus();
}

void PainelEntregaVenda::abre_cancelamento() {
    asFlatFrame8->show();
    asFlatFrame8->raise();
}

// ---------------------------------------------------------------- choice panel

void PainelEntregaVenda::asFlatCommand2_Click() {
    // Only the list is released, because the work area is disabled later, once a choice has been
    // confirmed.
    l_.lista->setEnabled(true);
    asFlatFrame3->hide();
}

void PainelEntregaVenda::asFlatCommand1_Click() {
    // The lot branch checks neither line nor invoice, because the date is still to be confirmed;
    // asFlatCommand6_Click makes those checks. The item branch needs a current line, an invoice or
    // the user's consent, and a pending state before the entry frame opens.
    if (Option2->isChecked()) {
        MaskEdBox1->setText(texto::formata_data(g().data_hoje));
        asFlatFrame2->show();
        asFlatFrame2->raise();
        asFlatFrame3->hide();
        l_.lista->setEnabled(false);
        l_.trabalho->setEnabled(false);
        asFlatFrame2->setFocus();
        return;
    }
    const db::Recordset* rs = l_.linha_atual();
    if (!rs) {
        ui::cursor_livre();
        return;
    }
    if (sem_nota(coluna_valor(*rs, "NOTA")) && !continua_sem_nota()) {
        ui::cursor_livre();
        return;
    }
    // The line is fetched again because the message box lets events run, and the list's current
    // line may have changed meanwhile.
    rs = l_.linha_atual();
    if (!rs) return;
    // The state is compared in upper case, so "Pendente" passes too. This tests the list's copy;
    // entrega_item can still answer NaoPendente later.
    if (rs->text(QStringLiteral("STATUS")).toUpper() != QLatin1String(kVendaPendente)) {
        ui::MsgBox(QStringLiteral("O Item deve está pendente para ser entregue."), ui::vbInformation,
                   g().titulo_sistema);
        ui::cursor_livre();
        asFlatCommand2_Click();
        return;
    }
    prepara_item(*rs);
}

void PainelEntregaVenda::prepara_item(const db::Recordset& rs) {
    // The list is disabled so that its current line stays put while the item is open:
    // asFlatCommand8_Click asks for the current line again and delivers that one. rs must stay
    // valid to the end of this method, where the quantities are read from it.
    l_.trabalho->setEnabled(false);
    l_.lista->setEnabled(false);
    l_.inclusao->setEnabled(true);
    // The line panel's "Voltar" gives the list back.
    asFlatCommand8->show();
    l_.linha->abre_painel(PainelLinhaVenda::Painel::Entrega);
    l_.habilita_campos(false);
    l_.abre_item(rs);
    asFlatFrame3->hide();
    l_.linha->mostra_entrega(coluna_valor(rs, "QTDE").toDouble(), coluna_valor(rs, "QTDE_ENTREGUE").toDouble());
}

// ---------------------------------------------------------------- whole order

void PainelEntregaVenda::asFlatCommand7_Click() {
    asFlatFrame2->hide();
    libera_lista();
}

void PainelEntregaVenda::asFlatCommand6_Click() {
    // The buttons stay off through all the questions below, so a cancellation cannot start in the
    // middle of a delivery.
    BotoesOcupados ocupados{asFlatCommand6, asFlatCommand7, asImageCommand4, asImageCommand5, asFlatCommand8};
    if (!ocupados.livre()) return;
    const db::Recordset* rs = l_.linha_atual();
    if (!rs) return;
    // Number and customer are copied before the first question; after it the handler uses only the
    // copies and no longer reads rs.
    const QString venda = rs->text(QStringLiteral("VENDA"));
    const QString companhia = rs->text(QStringLiteral("COMPANHIA"));
    if (sem_nota(coluna_valor(*rs, "NOTA")) && !continua_sem_nota()) {
        ui::cursor_livre();
        return;
    }
    // An invalid date ends the handler before anything is written. The panel stays open with the
    // text selected for retyping.
    const QDate data = texto::le_data(MaskEdBox1->Text().trimmed());
    if (!data.isValid()) {
        ui::MsgBox(QStringLiteral("A data da entrega deve ser informada."), ui::vbInformation, g().titulo_sistema);
        ui::cursor_livre();
        ui::selecionaTudo(MaskEdBox1);
        MaskEdBox1->setFocus();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Confirmar a Entrega por lote do pedido: ") + venda + QStringLiteral(" ?"),
                   ui::vbYesNo | ui::vbQuestion, g().titulo_sistema) != ui::vbYes)
        return;
    // The second invoice question, on the first pending line as stored now,
    // comes before the delivery's transaction.
    try {
        // Kept inside the try so that a failed read is reported like a failed delivery. The
        // question appears only when the stored line has no invoice, so a user may have to agree
        // twice.
        if (pendente_sem_nota(g().conexao, venda, companhia) && !continua_sem_nota()) {
            ui::cursor_livre();
            return;
        }
        // Set after the last question, so no question is asked under the busy cursor.
        ui::cursor_ocupado();
        entrega_pedido(g().conexao, venda, companhia, data, carimbo_entrega());
    } catch (const std::exception& e) {
        // The panel stays open with its date after a failure, so the user can confirm again or go
        // back.
        erro_entrega(e);
        return;
    }
    // The reload comes before the list is enabled, so the user gets it back with the stored
    // states.
    l_.recarrega();
    ui::cursor_livre();
    libera_lista();
    asFlatFrame2->hide();
}

// ---------------------------------------------------------------- one item

void PainelEntregaVenda::volta_navegacao() {
    // Takes back what prepara_item set up: list and work area on, entry frame and item button off,
    // and the fields enabled again for the next entry. It runs once entrega_item has answered;
    // after an exception the entry stays open.
    l_.linha->esconde_saldo(true);
    l_.trabalho->setEnabled(true);
    l_.lista->setEnabled(true);
    l_.inclusao->setEnabled(false);
    l_.linha->mostra_botoes_linha(false);
    asFlatCommand8->hide();
    l_.habilita_campos(true);
}

void PainelEntregaVenda::asFlatCommand8_Click() {
    // Without the date box on screen there is no delivery date to read, so the click ends before
    // any button is taken.
    if (l_.data_item->isHidden()) return;
    BotoesOcupados ocupados{asFlatCommand6, asFlatCommand7, asImageCommand4, asImageCommand5, asFlatCommand8};
    if (!ocupados.livre()) return;
    const QDate data = texto::le_data(l_.data_item->Text().trimmed());
    if (!data.isValid()) {
        ui::MsgBox(QStringLiteral("A data de Entrega do Pedido deve ser informada!"), ui::vbExclamation,
                   g().titulo_sistema);
        l_.data_item->setFocus();
        return;
    }
    double qtde = 0;
    try {
        // A refused quantity arrives as std::invalid_argument. Its own text is shown and the focus
        // goes to the quantity box, apart from the delivery errors handled further down.
        qtde = quantidade_entrega(l_.linha->digitada().qtde);
    } catch (const std::invalid_argument& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), ui::vbExclamation, g().titulo_sistema);
        l_.linha->foca(QStringLiteral("itxtqtde"));
        return;
    }
    const db::Recordset* rs = l_.linha_atual();
    if (!rs) return;
    // Key and customer are copied before the question, so the delivery concerns the line that was
    // current when it was asked.
    const qint64 id = rs->integer(QStringLiteral("ID_VENDA"));
    const QString companhia = rs->text(QStringLiteral("COMPANHIA"));
    if (ui::MsgBox(QStringLiteral("Deseja Entregar esse item do pedido?"), ui::vbYesNo | ui::vbInformation,
                   g().titulo_sistema) != ui::vbYes)
        return;
    ui::cursor_ocupado();
    // This starting value is not shown by itself: either entrega_item replaces it or the catch
    // block returns.
    SituacaoEntrega s = SituacaoEntrega::NaoPendente;
    try {
        s = entrega_item(g().conexao, id, companhia, qtde, data, carimbo_entrega());
    } catch (const std::exception& e) {
        erro_entrega(e);
        return;
    }
    // Both answers close the entry. A line that is no longer pending is not treated as an error;
    // it gets another message and the same reload.
    volta_navegacao();
    ui::cursor_livre();
    ui::MsgBox(s == SituacaoEntrega::NaoPendente ? QStringLiteral("O Item deve está pendente para ser entregue.")
                                                 : QStringLiteral("Item Entregue."),
               ui::vbInformation, g().titulo_sistema);
    // The reload comes first, so that mostra_atual works on the reloaded line and not on the one
    // from before the delivery.
    l_.recarrega();
    l_.mostra_atual();
    ui::cursor_livre();
}

// ---------------------------------------------------------------- cancel panel

void PainelEntregaVenda::fecha_cancelamento() {
    // Shared by "Voltar" and by the end of the cancellation. It releases only the list; the entry
    // frame is set by the "Voltar" connection itself.
    asFlatFrame8->hide();
    l_.lista->setEnabled(true);
}

void PainelEntregaVenda::asImageCommand4_Click() {
    BotoesOcupados ocupados{asFlatCommand6, asFlatCommand7, asImageCommand4, asImageCommand5, asFlatCommand8};
    if (!ocupados.livre()) return;
    const QString titulo = g().titulo_sistema;
    const db::Recordset* rs = l_.linha_atual();
    if (!rs) {
        ui::MsgBox(QStringLiteral("Deve existir pelo menos um registro selecionado!"), ui::vbExclamation, titulo);
        return;
    }
    const QString nao_pendente = QStringLiteral("Para cancelar o item deve está PENDENTE!");
    // Read once, so the state check, the question and the write all follow the same choice.
    const bool item = Option8->isChecked();
    // Only an item has to be pending in the list. For a whole order the current line merely
    // supplies the number, and its state is not checked here.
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
            // cancela_item answers false when it refuses, which covers a line whose state changed
            // after the list was read. The user then sees the same message as for the check above.
            if (item) recusado = !cancela_item(g().conexao, id);
            else cancela_pedido(g().conexao, venda);
        } catch (const std::exception& e) {
            // After a failure the handler returns with the panel still open and the list not
            // reloaded.
            ui::cursor_livre();
            core::reporta_erro(e, kJanelaEntrega);
            return;
        }
        if (recusado) ui::MsgBox(nao_pendente, ui::vbExclamation, titulo);
        // Runs after a refusal too, since the list then shows an outdated state.
        l_.recarrega();
    }
    // Also reached when the user answers no, so declining closes the panel; only the early returns
    // keep it open.
    fecha_cancelamento();
}

} // namespace orv::sales
