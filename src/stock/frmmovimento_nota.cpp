// The invoice panel `Frame8` of FRMMOVIMENTO: the invoice of the movement
// of the list's current line (its number, company and kind), its fields,
// totals, installment split and emission. The boxes' behaviour, the
// recomputation, the split and the emission's handling are the invoice
// panels' shared ones (notas/painel_nota_janela, movement variant of
// notas/regras/calculo_nota); the reads and the emission are
// notas/regras/nota_movimento.
#include "stock/frmmovimento.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/erros.h"
#include "core/estado.h"
#include "platform/db/recordset.h"
#include "platform/db/recordsetmodel.h"
#include "platform/texto/formato.h"
#include "platform/ui/basico.h"
#include "platform/ui/construcao.h"
#include "platform/ui/controles.h"
#include "platform/ui/dialogs.h"
#include "notas/painel_nota_janela.h"
#include "notas/regras/calculo_nota.h"
#include "notas/regras/nota_movimento.h"

namespace orv::stock {

namespace movimento_nota_detalhe {

const QString kNotaZero = QStringLiteral("0,00");
// The panel's initial state, totals, recomputation and split take their rules through this one
// reference, so they cannot drift apart.
const notas::VariantePainelNota& kNotaVariante = notas::kPainelNotaMovimento;

// The pattern is decoded as Latin-1, which is enough for the ASCII patterns used below: two
// decimals for amounts, three for the quantity.
QString movnota_fmt(double v, const char* formato) { return texto::formata(v, QString::fromLatin1(formato)); }

} // namespace movimento_nota_detalhe

using namespace movimento_nota_detalhe;

// Builds the panel in an order where each step needs the one before: setupUi creates the boxes,
// the two arrays collect the installment boxes, and the masks, focus wiring, lookups and Enter
// order then work on both. A step moved above the one that fills its pointers would work on unset
// widgets.
void FRMMOVIMENTO::monta_nota() {
    // The panel's layout is the form frmmovimento_nota.ui.
    auto* painel = new QFrame(this);
    setupUi(painel);
    Frame8 = painel;
    ntxtmovimento->hide();   // under the date: a box the user does not see
    chqfixo->setChecked(kNotaVariante.dia_fixo_inicial);
    // Index 0 to 5 stands for installment A to F, in the dates here and in the amounts below; the
    // Enter order relies on these positions.
    TXTDATA = {TXTDATAA, TXTDATAB, TXTDATAC, TXTDATAD, TXTDATAE, TXTDATAF};
    // Set after setupUi, which names the widgets from the form and would overwrite a name given
    // earlier.
    TXTDATA[0]->setObjectName(QString::fromLatin1(kNotaVariante.data_linha_a));
    TXTVALOR = {TXTVALORA, TXTVALORB, TXTVALORC, TXTVALORD, TXTVALORE, TXTVALORF};
    for (ui::MaskEdBox* d : {ntxtdada, ndatavencimento}) d->setMask(QStringLiteral("##/##/####"));
    for (ui::MaskEdBox* d : TXTDATA) d->setMask(QStringLiteral("##/##/####"));
    // A QLabel has no clicked signal, so the window watches these labels through its own
    // eventFilter.
    for (QLabel* l : {Label35, Label33, Label26, Label39, Label28, Label27, Label44, Label56}) l->installEventFilter(this);

    // Focus colours, the numeric check of the amount boxes and Enter as Tab.
    auto liga = [this](QWidget* campo, bool numerico) { notas::liga_campo_painel_nota(this, this, campo, numerico); };
    // The casts give the braced list the single element type the loop needs, since these boxes are
    // of different classes.
    for (QWidget* w : {static_cast<QWidget*>(ntxtmovimento), static_cast<QWidget*>(ntxtnota),
                       static_cast<QWidget*>(ncmbnatureza), static_cast<QWidget*>(ncmbcfop),
                       static_cast<QWidget*>(ntxtcompanhia), static_cast<QWidget*>(ncmbtransportadora),
                       static_cast<QWidget*>(txtplacaveiculo), static_cast<QWidget*>(txtufveiculo),
                       static_cast<QWidget*>(ntxtpesoliquido), static_cast<QWidget*>(ntxtpesobruto),
                       static_cast<QWidget*>(ntxttipofrete), static_cast<QWidget*>(ntxtmarca),
                       static_cast<QWidget*>(ntxtespecie), static_cast<QWidget*>(txtprestacao),
                       static_cast<QWidget*>(txtnperiodo)})
        liga(w, false);
    for (QWidget* w : {ntxtfrete, ntxtseguro, ntxtoutradespesa, ntxtproduto, ntxticms, ntxtipi, ntxtbasecalculo,
                       ntxtqtde})
        liga(w, true);
    for (ui::FlatTextBox* t : TXTVALOR) liga(t, true);
    for (ui::MaskEdBox* d : {ntxtdada, ndatavencimento}) liga(d, false);
    for (ui::MaskEdBox* d : TXTDATA) liga(d, false);

    // Normalises the state when the box loses focus, so " sp " becomes "SP" before anything else
    // reads it.
    connect(ui::Eventos::de(txtufveiculo), &ui::Eventos::LostFocus, this,
            [this] { txtufveiculo->setText(txtufveiculo->text().trimmed().toUpper()); });
    // campos_nota() hands over the pointers as they stand at this call, so the arrays have to be
    // filled by now. The last callback leads back to calc_tot_nota, the one before it shows a
    // failure in this window.
    notas::liga_consultas_painel_nota(
        this, campos_nota(), [this](const std::exception& e) { erro(e); }, [this] { calc_tot_nota(); });

    // The order Enter walks: the header, transport and amounts, the
    // installment settings, the buttons, the date, then the installment
    // amounts and dates down the columns (A, D, B, E, C, F).
    QList<QWidget*> ordem{ntxtmovimento, ntxtnota, ncmbnatureza, ncmbcfop, ntxtcompanhia, ncmbtransportadora,
                          txtplacaveiculo, txtufveiculo, ntxtpesoliquido, ntxtpesobruto, ntxttipofrete, ntxtfrete,
                          ntxtseguro, ntxtoutradespesa, ntxtproduto, ntxticms, ntxtipi, ntxtbasecalculo, ntxtqtde,
                          ntxtmarca, ntxtespecie, ndatavencimento, txtprestacao, txtnperiodo, asFlatCommand4,
                          asFlatCommand3, ntxtdada};
    for (size_t i : {0, 3, 1, 4, 2, 5}) ordem << TXTVALOR[i];
    for (size_t i : {0, 3, 1, 4, 2, 5}) ordem << TXTDATA[i];
    QWidget::setTabOrder(chqfixo, asFlatCommand5);
    QWidget::setTabOrder(asFlatCommand5, ordem.first());
    // setTabOrder puts its second widget directly after its first, so the pairs run in sequence,
    // (0, 1), (1, 2) and so on; in another order a later call could undo an earlier link.
    for (qsizetype i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    connect(asFlatCommand3, &QAbstractButton::clicked, this, [this] { asFlatCommand3_Click(); });
    connect(asFlatCommand4, &QAbstractButton::clicked, this, [this] { asFlatCommand4_Click(); });
    connect(asFlatCommand5, &QAbstractButton::clicked, this, [this] { asFlatCommand5_Click(); });
}

notas::CamposPainelNota FRMMOVIMENTO::campos_nota() const {
    // The values go in by position and must follow the member order of CamposPainelNota. Many
    // neighbours are boxes of the same class, so swapping freight and insurance, for example,
    // would still compile and mix up the two amounts. The two nullptr entries are places for which
    // this panel has no box.
    return {ntxtnota,        ntxtcompanhia,   txtplacaveiculo,  txtufveiculo,       ntxttipofrete,   ntxtmarca,
            ntxtespecie,     ntxtbasecalculo, ntxticms,         ntxtipi,            ntxtproduto,     ntxttotalnota,
            ntxtfrete,       ntxtseguro,      ntxtoutradespesa, ntxtqtde,           ntxtpesoliquido, ntxtpesobruto,
            nullptr,         nullptr,         ncmbnatureza,     ncmbcfop,           ncmbtransportadora, ntxtdada,
            ndatavencimento, chqfixo,         txtprestacao,     txtnperiodo,        TXTDATA,         TXTVALOR};
}

void FRMMOVIMENTO::LIMPAR_NOTA() { notas::limpa_painel_nota(campos_nota()); }

// Clears the panel before the first possible return, so that no current line, a failed read or an
// empty result leaves blank boxes and not the values of the movement shown before.
void FRMMOVIMENTO::Carrega_nota() {
    LIMPAR_NOTA();
    if (!lista_tem_linha()) return;
    const db::Recordset& rs = Adodc->recordset();
    // Keeps the movement's key apart from the list: recomputation and emission use this copy, so
    // they stay on the invoice loaded here even if the list's current line changes.
    movimento_nota = {rs.text(QStringLiteral("movimento")), rs.text(QStringLiteral("COMPANHIA")),
                      rs.text(QStringLiteral("status"))};
    ui::cursor_ocupado();
    notas::CargaNotaMovimento carga;
    try {
        carga = notas::carrega_nota_movimento(g().conexao, movimento_nota);
        lista_linhas_nota();
    } catch (const std::exception& e) {
        // Each way out after cursor_ocupado frees the cursor first, so a message does not appear
        // under a busy cursor.
        ui::cursor_livre();
        erro(e);
        return;
    }
    if (!carga.encontrado) {
        ui::cursor_livre();
        ui::MsgBox(QStringLiteral("Não foi encontrado registros para emissão de NF."), ui::vbExclamation,
                   g().titulo_sistema);
        return;
    }
    const stock_ledger::LinhaMovimentoNota& h = carga.cabecalho;
    txtplacaveiculo->setText(h.placa);
    txtufveiculo->setText(h.uf);
    ncmbnatureza->setText(h.natureza);
    ncmbcfop->setText(h.cfop);
    ntxtcompanhia->setText(h.companhia);
    ncmbtransportadora->setText(h.transportadora);
    ntxttipofrete->setText(h.tipofrete);
    ntxtfrete->setText(movnota_fmt(h.frete, "#######0.00"));
    ntxtseguro->setText(movnota_fmt(h.seguro, "#######0.00"));
    ntxtoutradespesa->setText(movnota_fmt(h.outras, "#######0.00"));
    ntxtqtde->setText(movnota_fmt(h.quantidade, "#######0.000"));
    ntxtmarca->setText(h.marca);
    ntxtespecie->setText(h.especie);
    // The totals come from the lines just read and the header's own freight, insurance and other
    // costs, not from the text of the boxes filled above.
    notas::mostra_carga_painel_nota(campos_nota(), carga,
                                    notas::totais_painel_nota(carga.linhas, {h.frete, h.seguro, h.outras}, kNotaVariante),
                                    n_produtos);
    ui::cursor_livre();
}

void FRMMOVIMENTO::calc_tot_nota() {
    // The lines are read through a callback with the key kept by Carrega_nota, so the
    // recomputation works on what the database holds when it asks for them.
    notas::recalcula_painel_nota(
        campos_nota(), kNotaVariante, [this] { return notas::linhas_painel_movimento(g().conexao, movimento_nota); },
        [this](const std::exception& e) { erro(e); });
}

void FRMMOVIMENTO::asFlatCommand5_Click() { notas::divide_painel_nota_campos(campos_nota(), kNotaVariante); }

void FRMMOVIMENTO::asFlatCommand4_Click() {
    // The shared handling calls back with the header and the folder; the callback adds what the
    // window knows: connection, the user's tables, the movement's key and n_produtos.
    const bool impressa = notas::emite_painel_nota(
        this, asFlatCommand4, campos_nota(),
        [this](const notas::CabecalhoLinhasNota& h, const QString& pasta) -> notas::ResultadoEmissaoPainel {
            return notas::emite_nota_movimento(g().conexao, {usuario_tabelas(), movimento_nota, h, n_produtos, pasta});
        },
        [this](const std::exception& e) { erro(e); });
    // Without a printed invoice the list is not read again.
    if (!impressa) return;

    ui::cursor_ocupado();
    try {
        // A failure here concerns the list alone: the emission has already ended and is not
        // undone.
        Adodc->Refresh();
    } catch (const std::exception& err) {
        ui::cursor_livre();
        erro(err);
        return;
    }
    ui::cursor_livre();
}

} // namespace orv::stock
