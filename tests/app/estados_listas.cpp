// Working states of the document lists (sales order, purchase order, stock
// movement, quotations and the quotation editor) and of the data-exchange
// windows, each reached from the window as opened through its own toolbar
// buttons and panel buttons.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include "dataexchange/frmcarregaarquiv.h"
#include "dataexchange/frmimportar.h"
#include "estados_janelas.h"
#include "platform/ui/basico.h"
#include "platform/ui/controles.h"
#include "purchases/frmcompra.h"
#include "quotations/frmorcam.h"
#include "quotations/frmorccad.h"
#include "sales/frmvenda.h"
#include "stock/frmmovimento.h"

using namespace orv;

namespace {

// Presses the button at `posicao` of a document list's toolbar; its action
// runs once the click is over, before the next step.
void aperta_lista(core::JanelaDocumentos* j, QToolBar* barra, int posicao) {
    // A position without a button gives null and the press is skipped, while the events are
    // processed all the same; the state then goes on from the window as it stands.
    if (QAction* a = j->botao(barra, posicao)) a->trigger();
    ui::processa_eventos();
}

// Presses the button at `posicao` of the sales order's toolbar (its drop-down
// buttons count as positions there), as aperta_lista.
void aperta_venda(sales::frmvenda* v, int posicao) {
    // The sales order finds the button itself, so no toolbar is passed. Positions come from its
    // own constants, such as BtEntregar.
    if (QAction* a = v->botao(posicao)) a->trigger();
    ui::processa_eventos();
}

// Opens the drop-down `menu` of a toolbar button and chooses its entry `i`.
void escolhe_no_menu(QMenu* menu, int i) {
    // The signal is emitted by hand because the menu is never shown on the screen. Whatever the
    // window connected to it runs first, so the entries are counted and chosen only after that.
    Q_EMIT menu->aboutToShow();
    // An index past the end, or an empty menu, chooses nothing. Only the upper bound is tested, so
    // i must not be negative.
    if (i < menu->actions().size()) menu->actions().at(i)->trigger();
}

// Turns a step written for window class J into the form EstadoJanela stores. J is named at each
// call because it cannot be deduced from a lambda. The step is captured by value, since the
// returned function outlives this call, and qobject_cast gives null for a window of another class,
// in which case the step does not run.
template <class J>
std::function<void(ui::Form*)> na(std::function<void(J*)> passo) {
    return [passo](ui::Form* f) {
        if (auto* j = qobject_cast<J*>(f)) passo(j);
    };
}

using sales::frmvenda;
// States run independently from a fresh window, so those that need the delivery panel open it
// again for themselves.
const bool kEstadosVenda = test::registra_estados(
    "frmvenda",
    {
        {QStringLiteral("detalhe"), na<frmvenda>([](frmvenda* v) { v->asFlatCommand14->click(); })},
        {QStringLiteral("lista ampliada"), na<frmvenda>([](frmvenda* v) { v->asFlatCommand15->click(); })},
        {QStringLiteral("entrega"),
         na<frmvenda>([](frmvenda* v) { aperta_venda(v, frmvenda::BtEntregar); })},
        {QStringLiteral("entrega item"), na<frmvenda>([](frmvenda* v) {
             // The order matters: the toolbar button opens the delivery panel, the option picks
             // the kind of delivery, and the panel's button acts on the option chosen by then.
             aperta_venda(v, frmvenda::BtEntregar);
             // The widgets are looked up by object name at run time, so renaming one in the window
             // is not caught by the compiler and must be followed here.
             v->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
             v->findChild<QPushButton*>(QStringLiteral("asFlatCommand1"))->click();
         })},
        {QStringLiteral("entrega lote"), na<frmvenda>([](frmvenda* v) {
             aperta_venda(v, frmvenda::BtEntregar);
             // Option2 in place of Option1 is the only difference from the item delivery above.
             v->findChild<QRadioButton*>(QStringLiteral("Option2"))->click();
             v->findChild<QPushButton*>(QStringLiteral("asFlatCommand1"))->click();
         })},
        {QStringLiteral("cancelamento"),
         na<frmvenda>([](frmvenda* v) { aperta_venda(v, frmvenda::BtCancelar); })},
        {QStringLiteral("filtro"), na<frmvenda>([](frmvenda* v) { aperta_venda(v, frmvenda::BtFiltro); })},
        {QStringLiteral("inclusão"), na<frmvenda>([](frmvenda* v) { aperta_venda(v, frmvenda::BtIncluir); })},
        {QStringLiteral("alteração"), na<frmvenda>([](frmvenda* v) { escolhe_no_menu(v->menu_alterar, 0); })},
    });

using purchases::frmcompra;
// Receiving mirrors the sales order's delivery, but the panel's controls are reached as members of
// the window, so a renamed one stops the build.
const bool kEstadosCompra = test::registra_estados(
    "frmcompra",
    {
        {QStringLiteral("lista ampliada"), na<frmcompra>([](frmcompra* c) { c->asFlatCommand15->click(); })},
        {QStringLiteral("inclusão"),
         na<frmcompra>([](frmcompra* c) { aperta_lista(c, c->tlb, frmcompra::BtIncluir); })},
        {QStringLiteral("filtro"), na<frmcompra>([](frmcompra* c) { aperta_lista(c, c->tlb, frmcompra::BtFiltro); })},
        {QStringLiteral("alteração"), na<frmcompra>([](frmcompra* c) { escolhe_no_menu(c->menu_alterar_item, 0); })},
        {QStringLiteral("recebimento"),
         na<frmcompra>([](frmcompra* c) { aperta_lista(c, c->tlb, frmcompra::BtReceber); })},
        {QStringLiteral("recebimento item"), na<frmcompra>([](frmcompra* c) {
             // aperta_lista processes events before it returns, so the receiving panel's action
             // has run by the time the option is clicked.
             aperta_lista(c, c->tlb, frmcompra::BtReceber);
             c->Option1->click();
             c->asFlatCommand1->click();
         })},
        {QStringLiteral("recebimento lote"), na<frmcompra>([](frmcompra* c) {
             aperta_lista(c, c->tlb, frmcompra::BtReceber);
             c->Option2->click();
             c->asFlatCommand1->click();
         })},
        {QStringLiteral("cancelamento"),
         na<frmcompra>([](frmcompra* c) { aperta_lista(c, c->tlb, frmcompra::BtCancelar); })},
    });

using stock::FRMMOVIMENTO;
// Another file registers a state for this window too. registra_estados appends to the same entry,
// so both sets are kept, and which comes first depends on the order in which the files' static
// initialisers run. The toolbar positions are plain numbers here and must be kept in step with the
// window's toolbar.
const bool kEstadosMovimento = test::registra_estados(
    "FRMMOVIMENTO",
    {
        {QStringLiteral("tipo"), na<FRMMOVIMENTO>([](FRMMOVIMENTO* m) { aperta_lista(m, m->tlb, 1); })},
        {QStringLiteral("inclusão"), na<FRMMOVIMENTO>([](FRMMOVIMENTO* m) {
             // The "tipo" state stops at the panel this button opens; this one goes on through it
             // with Option1, and the withdrawal below does so with Option2.
             aperta_lista(m, m->tlb, 1);
             m->Option1->click();
             m->asFlatCommand1->click();
         })},
        {QStringLiteral("retirada"), na<FRMMOVIMENTO>([](FRMMOVIMENTO* m) {
             aperta_lista(m, m->tlb, 1);
             m->Option2->click();
             m->asFlatCommand1->click();
         })},
        {QStringLiteral("filtro"), na<FRMMOVIMENTO>([](FRMMOVIMENTO* m) { aperta_lista(m, m->tlb, 4); })},
        {QStringLiteral("alteração"), na<FRMMOVIMENTO>([](FRMMOVIMENTO* m) { aperta_lista(m, m->tlb, 2); })},
        {QStringLiteral("nota"), na<FRMMOVIMENTO>([](FRMMOVIMENTO* m) { aperta_lista(m, m->tlb, 8); })},
        {QStringLiteral("margem"), na<FRMMOVIMENTO>([](FRMMOVIMENTO* m) { aperta_lista(m, m->tlb, 12); })},
    });

using quotations::frmORCAM;
// All four states are a single toolbar press, so what is measured is whatever that button opens on
// the list as it stands at opening.
const bool kEstadosOrcamento = test::registra_estados(
    "frmORCAM",
    {
        {QStringLiteral("filtro"), na<frmORCAM>([](frmORCAM* o) { aperta_lista(o, o->tlb, frmORCAM::BtFiltro); })},
        {QStringLiteral("cancelamento"),
         na<frmORCAM>([](frmORCAM* o) { aperta_lista(o, o->tlb, frmORCAM::BtCancelar); })},
        {QStringLiteral("não aprovar"),
         na<frmORCAM>([](frmORCAM* o) { aperta_lista(o, o->tlb, frmORCAM::BtNaoAprovar); })},
        {QStringLiteral("confirmação"),
         na<frmORCAM>([](frmORCAM* o) { aperta_lista(o, o->tlb, frmORCAM::BtConfirmar); })},
    });

using quotations::frmorccad;
const bool kEstadosEditorOrcamento = test::registra_estados(
    "frmorccad",
    {
        {QStringLiteral("mais"), na<frmorccad>([](frmorccad* o) {
             // The action is triggered without processing events afterwards; this is the state's
             // last step, and the probe lets events settle before it measures.
             if (QAction* a = o->botao(frmorccad::BtMais)) a->trigger();
         })},
        {QStringLiteral("serviço"), na<frmorccad>([](frmorccad* o) { o->Option5->click(); })},
    });

using dataexchange::frmcarregaarquiv;
// The loading state is whatever one click leaves behind, with no file or option chosen beforehand.
const bool kEstadosCarregaArquivo = test::registra_estados(
    "frmcarregaarquiv",
    {
        {QStringLiteral("carga"), na<frmcarregaarquiv>([](frmcarregaarquiv* c) { c->asImageCommand1->click(); })},
    });

using dataexchange::frmimportar;
const bool kEstadosImportar = test::registra_estados(
    "frmimportar", {
                       {QStringLiteral("confirmação"), na<frmimportar>([](frmimportar* i) {
                            // The path is typed before the button is clicked, so the click finds
                            // it in the field. The state only writes the text and creates no file
                            // there.
                            i->Text1->setText(QStringLiteral("/srv/orvalta/importacao/BRASTELO.MDB"));
                            i->asFlatCommand2->click();
                        })},
                   });

} // namespace
