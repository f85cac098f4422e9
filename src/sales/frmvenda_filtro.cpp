// The sales-order window's filter panel: its period, invoice and choice
// boxes, the order options, the clickable date captions and the boxes'
// focus behaviour. What the filter does lives with the list.
#include "sales/frmvenda.h"
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>
#include "core/cores_tela.h"
#include "core/estado.h"
#include "core/frmcalenderdata.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "sales/frmvenda_comum.h"

namespace orv::sales {

// Builds the panel once, on a grid of eight columns plus a ninth for the order options, and leaves
// it hidden. The entry fields Mskdata and txtentrega and their captions must exist before this
// runs, because the caption wiring at the end uses them.
void frmvenda::monta_filtro() {
    FrmFiltro = ui::cria<ui::FlatFrame>(this, "FrmFiltro");
    // Inside this method the name g is the layout and hides the global state function g(), which
    // therefore cannot be called here by its short name.
    auto* g = new QGridLayout(FrmFiltro);
    // The mask keeps its separators in an empty box, so confirma_filtro tests ClipText() and not
    // Text() to see whether a date was typed.
    auto data = [this](const char* nome) {
        return ui::cria<ui::MaskEdBox>(FrmFiltro, nome, QStringLiteral("##/##/####"));
    };
    auto rotulo = [this](const char* nome, const QString& texto) { return ui::cria_rotulo(FrmFiltro, nome, texto); };
    auto lista = [this](const char* nome) { return ui::cria<ui::FlatCombo>(FrmFiltro, nome); };
    MskVenci1 = data("MskVenci1");
    MskVenci2 = data("MskVenci2");
    maskentrega1 = data("maskentrega1");
    maskentrega2 = data("maskentrega2");
    Label25 = rotulo("Label25", QStringLiteral("Data"));
    Label24 = rotulo("Label24", QStringLiteral("Até"));
    Label19 = rotulo("Label19", QStringLiteral("Entrega"));
    Label33 = rotulo("Label33", QStringLiteral("Até"));
    g->addWidget(Label25, 0, 0);
    g->addWidget(MskVenci1, 0, 1);
    g->addWidget(Label24, 0, 2);
    g->addWidget(MskVenci2, 0, 3);
    g->addWidget(Label19, 0, 4);
    g->addWidget(maskentrega1, 0, 5);
    g->addWidget(Label33, 0, 6);
    g->addWidget(maskentrega2, 0, 7);
    txtnota1 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtnota1");
    txtnota2 = ui::cria<ui::FlatTextBox>(FrmFiltro, "txtnota2");
    g->addWidget(new QLabel(QStringLiteral("NF"), FrmFiltro), 1, 0);
    g->addWidget(txtnota1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Até"), FrmFiltro), 1, 2);
    g->addWidget(txtnota2, 1, 3);
    cmbvenda = lista("cmbvenda");
    FCmbOrigem = lista("FCmbOrigem");
    cmb_filtra_pedido_cliente = lista("cmb_filtra_pedido_cliente");
    ivendedor = lista("ivendedor");
    fcmbcompanhias = lista("fcmbcompanhias");
    fcmbproduto = lista("fcmbproduto");
    fcmbstatus = lista("fcmbstatus");
    Label10 = rotulo("Label10", QStringLiteral("Pedido Cliente"));
    // Captions without a member of their own are created in place and belong to FrmFiltro, which
    // deletes them with the panel.
    const std::pair<QWidget*, QWidget*> esquerda[] = {
        {new QLabel(QStringLiteral("Pedido"), FrmFiltro), cmbvenda},
        {new QLabel(QStringLiteral("Origem"), FrmFiltro), FCmbOrigem},
        {Label10, cmb_filtra_pedido_cliente},
        {new QLabel(QStringLiteral("Vendedor"), FrmFiltro), ivendedor}};
    const std::pair<QWidget*, QWidget*> direita[] = {
        {new QLabel(QStringLiteral("Companhia"), FrmFiltro), fcmbcompanhias},
        {new QLabel(QStringLiteral("Produto"), FrmFiltro), fcmbproduto},
        {new QLabel(QStringLiteral("Status"), FrmFiltro), fcmbstatus}};
    // The rows start at 2, below the dates and invoice numbers, and a box spans three columns. The
    // last one on the left, ivendedor with i = 3, lands in row 5 over columns 1 to 3; the right
    // side fills rows 2 to 4 over columns 5 to 7.
    for (int i = 0; i < 4; ++i) {
        g->addWidget(esquerda[i].first, 2 + i, 0);
        g->addWidget(esquerda[i].second, 2 + i, 1, 1, 3);
    }
    for (int i = 0; i < 3; ++i) {
        g->addWidget(direita[i].first, 2 + i, 4);
        g->addWidget(direita[i].second, 2 + i, 5, 1, 3);
    }
    // Radio buttons with the same parent exclude one another, so this separate frame keeps the
    // order options independent of radio buttons placed elsewhere. confirma_filtro turns the
    // checked one into an OrdemVenda; a new option has to be added there as well.
    auto* ordem = ui::cria<ui::FlatFrame>(FrmFiltro, "FrameOrdem");
    auto* lo = new QVBoxLayout(ordem);
    lo->addWidget(new QLabel(QStringLiteral("Ordernação"), ordem));
    Option3 = ui::cria<QRadioButton>(ordem, "Option3", QStringLiteral("Venda"));
    Option4 = ui::cria<QRadioButton>(ordem, "Option4", QStringLiteral("Cliente"));
    Option10 = ui::cria<QRadioButton>(ordem, "Option10", QStringLiteral("Cliente - Data"));
    Option5 = ui::cria<QRadioButton>(ordem, "Option5", QStringLiteral("Produto"));
    Option6 = ui::cria<QRadioButton>(ordem, "Option6", QStringLiteral("Família"));
    Option9 = ui::cria<QRadioButton>(ordem, "Option9", QStringLiteral("Vendedor"));
    Option11 = ui::cria<QRadioButton>(ordem, "Option11", QStringLiteral("Valor"));
    for (QRadioButton* o : {Option3, Option4, Option10, Option5, Option6, Option9, Option11}) lo->addWidget(o);
    // With one button checked from the start, and exclusive buttons that a click cannot uncheck,
    // the filter has an order from the first use.
    Option3->setChecked(true);
    // Spans rows 0 to 5, the two rows of ranges plus the four rows of choices; an extra row on the
    // left side needs a larger span.
    g->addWidget(ordem, 0, 8, 6, 1);
    FrmFiltro->hide();

    // Focus behaviour: 0 date box, 1 invoice number, 2 choice list.
    for (QWidget* w : {static_cast<QWidget*>(MskVenci1), static_cast<QWidget*>(MskVenci2),
                       static_cast<QWidget*>(maskentrega1), static_cast<QWidget*>(maskentrega2)})
        liga_campo_filtro(w, 0);
    liga_campo_filtro(txtnota1, 1);
    liga_campo_filtro(txtnota2, 1);
    for (QWidget* w : {cmbvenda, FCmbOrigem, cmb_filtra_pedido_cliente, ivendedor, fcmbcompanhias, fcmbproduto,
                       fcmbstatus})
        liga_campo_filtro(w, 2);

    // The clickable date captions (the filter's fill their boxes even when
    // disabled); Label10 has no action.
    const std::tuple<QLabel*, ui::MaskEdBox*, bool> legendas[] = {
        {Label25, MskVenci1, true}, {Label24, MskVenci2, true}, {Label19, maskentrega1, true},
        {Label33, maskentrega2, true}, {Label26, Mskdata, false}, {Label27, txtentrega, false}};
    for (const auto& [legenda, caixa, do_filtro] : legendas) {
        legenda->setCursor(Qt::PointingHandCursor);
        core::liga_legenda_data(legenda, caixa, do_filtro);
    }
}

// Gives a box the common focus behaviour and, for tipo 1, a number check on leaving. The
// connections have the window as context and capture the box by pointer, so the box must live as
// long as its events.
void frmvenda::liga_campo_filtro(QWidget* campo, int tipo) {
    ui::Eventos* ev = ui::Eventos::de(campo);
    connect(ev, &ui::Eventos::GotFocus, this, [campo] { core::campotext(campo, QStringLiteral("Sim"), {}); });
    connect(ev, &ui::Eventos::LostFocus, this, [this, campo, tipo] {
        core::campotext(campo, {}, {});
        // A date box (tipo 0) checks its date itself.
        if (tipo == 1) {
            const QString t = ui::textoDe(campo).trimmed();
            bool ok = false;
            // Just the success flag matters here. An empty text also fails to convert, so
            // emptiness is tested separately: "" is accepted, "0123" is accepted, and "12a" brings
            // the message and is cleared. confirma_filtro repeats the check, because a toolbar
            // click need not take the focus out of the box first.
            t.toLongLong(&ok);
            if (!t.isEmpty() && !ok) {
                ui::MsgBox(QStringLiteral("O campo deve ser Númerico."), ui::vbExclamation, g().titulo_sistema);
                ui::defineTexto(campo, QString());
            }
        }
    });
    // Enter moves on to the next field like Tab; the key is set to 0 so that it is not processed
    // further.
    connect(ev, &ui::Eventos::KeyPress, this, [this](int& k) {
        if (k != 13) return;
        k = 0;
        ui::envia_tab(this);
    });
}

} // namespace orv::sales
