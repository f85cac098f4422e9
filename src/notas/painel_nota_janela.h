#pragma once
// The window side the invoice panels of the counter-sale windows and of the
// stock-movement window share: their boxes' focus and Enter behaviour, the
// nature/CFOP lookups, the clearing, the totals shown, the recomputation,
// the installment split, the reading of the boxes into the invoice header
// and the emission handed to the report manager. Each window keeps its own
// layout, tab order and what follows the emission; the computations differ
// by the window's VariantePainelNota.
#include <QList>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include "notas/regras/calculo_nota.h"
#include "notas/regras/dados_nota.h"
#include "notas/regras/linhas_nota.h"
#include "core/janela_fwd.h"

class QCheckBox;
class QObject;
class QWidget;

namespace orv::notas {

struct CargaPainelNota;
struct ResultadoEmissaoPainel;

// The boxes every invoice panel has, by their control names.
struct CamposPainelNota {
    ui::FlatTextBox *ntxtnota, *ntxtcompanhia, *txtplacaveiculo, *txtufveiculo, *ntxttipofrete, *ntxtmarca,
        *ntxtespecie;
    ui::FlatTextBox *ntxtbasecalculo, *ntxticms, *ntxtipi, *ntxtproduto, *ntxttotalnota, *ntxtfrete, *ntxtseguro,
        *ntxtoutradespesa, *ntxtqtde, *ntxtpesoliquido, *ntxtpesobruto;
    // The services and ISS boxes of the counter-sale panels; null where the
    // panel has none (their header values then stay unset).
    ui::FlatTextBox *txtservico, *txtiss;
    ui::FlatCombo *ncmbnatureza, *ncmbcfop, *ncmbtransportadora;
    ui::MaskEdBox *ntxtdada, *ndatavencimento;
    QCheckBox* chqfixo;
    ui::FlatTextBox *txtprestacao, *txtnperiodo;
    std::array<ui::MaskEdBox*, 6> TXTDATA;
    std::array<ui::FlatTextBox*, 6> TXTVALOR;
};

using ErroPainelNota = std::function<void(const std::exception&)>;

// A box's focus colours (`numerico`: with the numeric check of the fields),
// a date box selecting its whole text on entry, and Enter as Tab through
// `janela` unless `enter` is false. The connections belong to `dono`.
void liga_campo_painel_nota(QObject* dono, QWidget* janela, QWidget* campo, bool numerico, bool enter = true);

// Leaving the nature puts its CFOP into the CFOP box, leaving the CFOP its
// nature into the nature box (unknown ones change nothing); leaving the
// freight, insurance or other costs runs `recalcula`. A database failure
// goes to `erro`.
void liga_consultas_painel_nota(QObject* dono, const CamposPainelNota& c, ErroPainelNota erro,
                                std::function<void()> recalcula);

// The six installment rows emptied ("__/__/____", "0,00").
void limpa_parcelas_painel_nota(const CamposPainelNota& c);
// Every box back to the cleared panel: texts empty, freight type "1", amounts
// "0,00", weights "0,000", today's date in the two date boxes. The services
// and ISS boxes are left as they are.
void limpa_painel_nota(const CamposPainelNota& c);

// The totals into their boxes: amounts with two decimals, weights with three.
void mostra_totais_painel_nota(const CamposPainelNota& c, const TotaisPainelNota& t);

// What the load shows after the header: the totals, "0" as the invoice
// number and installment count, then the settings' number and form lines
// (into `n_produtos`) when the settings row exists; the rows emptied.
void mostra_carga_painel_nota(const CamposPainelNota& c, const CargaPainelNota& carga, const TotaisPainelNota& t,
                              double& n_produtos);

// The recomputation: the total box emptied, the totals of `linhas()` with
// the three charges typed (a box that is no number stops with the fields'
// message through `erro`), today's date back in the two date boxes, then the
// split.
void recalcula_painel_nota(const CamposPainelNota& c, const VariantePainelNota& v,
                           const std::function<QList<LinhaPainelNota>()>& linhas, const ErroPainelNota& erro);

// The split of the invoice total into the rows: the count and the period as
// 16-bit whole numbers (a fraction to the nearest, halves to the even
// neighbour), a count of 0 taken as 1 and shown; the split's refusals and
// a box that is no number shown as messages, the rows then kept.
void divide_painel_nota_campos(const CamposPainelNota& c, const VariantePainelNota& v);

// The boxes as the emission reads them.
CabecalhoLinhasNota cabecalho_painel_nota(const CamposPainelNota& c);

// The emission: an invoice number that is not a positive whole number shows
// its message and puts the focus on `ntxtnota`; otherwise `emite` runs with
// `botao` off (its refusals shown, a failure through `erro`) and the
// program's folder for the report data files, a stop shows its message (a
// number another document took: the next free one goes into `ntxtnota`),
// and the data files the emission wrote go to the report manager under the
// window's name followed by "_nota" (flag "Nao": they are kept). True when
// handed to the report manager.
bool emite_painel_nota(QWidget* janela, ui::FlatButton* botao, const CamposPainelNota& c,
                       const std::function<ResultadoEmissaoPainel(const CabecalhoLinhasNota&, const QString&)>& emite,
                       const ErroPainelNota& erro);

} // namespace orv::notas
