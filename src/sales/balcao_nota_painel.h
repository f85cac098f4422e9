#pragma once
// The invoice panel `Frame8` of the two counter-sale windows (frmbalcao and
// frmbalcaoexpr): one panel built once per window with the window's variant
// flags. Its button `asImageCommand3` on the sale side opens it over the
// sale of the grid's current line: carrier, nature and CFOP lists, the
// sale's lines with their totals (the ICMS base less the customer state's
// reduction), the proposed invoice number; the split of the total into six
// installment rows; and the emission into the user's `_NOTA` table, printed
// by the report manager under the window's name followed by "_nota". The
// boxes' behaviour, the recomputation, the split and the emission's handling
// are the invoice panels' shared ones (notas/painel_nota_janela) with
// calculo_nota's counter-sale variants; the reads and the emission are
// sales/regras/nota_balcao.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include "sales/regras/nota_balcao.h"
#include "ui_balcao_nota_painel.h"
#include "core/janela_fwd.h"

class QBoxLayout;
class QCheckBox;
class QLabel;

namespace orv::notas {
struct CamposPainelNota;
}

namespace orv::sales {

// What differs between the two windows' panels.
struct VarianteBalcaoNota {
    // Totals (gross weight of the recomputation) and split (a count below 1).
    const notas::VariantePainelNota* calculo;
    // The nature and CFOP lists paired entry by entry as the register lists
    // them by nature (express); otherwise each list sorted by its own text,
    // kept in step by the two lookups only (detailed).
    bool listas_pareadas;
    // The totals boxes take typing and are read as numbers on leaving
    // (express); otherwise they only show what the panel computes.
    bool totais_editaveis;
    // The order Enter and Tab follow through the panel.
    enum class Ordem { Detalhada, Expressa } ordem;
};
inline constexpr VarianteBalcaoNota kBalcaoNotaDetalhada{&notas::kPainelNotaBalcao, false, false,
                                                         VarianteBalcaoNota::Ordem::Detalhada};
inline constexpr VarianteBalcaoNota kBalcaoNotaExpressa{&notas::kPainelNotaBalcaoExpresso, true, true,
                                                        VarianteBalcaoNota::Ordem::Expressa};

class BalcaoNotaPainel : public QWidget, public Ui::FormBalcaoNota {
    Q_OBJECT
public:
    // Lays the panel's controls into `frame` (the window's Frame8, above its
    // close button `fechar`, which stays the last stop of the tab order).
    // `adodc1` is the window's sale grid; `caixa_atual` answers the parallel
    // sale in use.
    BalcaoNotaPainel(QWidget* janela, ui::FlatFrame* frame, ui::FlatButton* fechar, const VarianteBalcaoNota& v,
                     db::RecordsetModel* adodc1, std::function<QString()> caixa_atual);

    // Wires the window's opening button (click and status-bar hint).
    void liga_abertura(ui::FlatButton* botao);

    // The window's part: creates `Frame8` (hidden) with its close button
    // `asFlatCommand3` ("Fechar"), lays it into `raiz`, builds the panel in
    // it and wires `abertura` (the window's asImageCommand3).
    struct NaJanela {
        ui::FlatFrame* Frame8;
        ui::FlatButton* asFlatCommand3;
        BalcaoNotaPainel* painel;
    };
    static NaJanela coloca(QWidget* janela, QBoxLayout* raiz, const VarianteBalcaoNota& v, db::RecordsetModel* adodc1,
                           std::function<QString()> caixa_atual, ui::FlatButton* abertura);

    const VarianteBalcaoNota& variante;

    std::array<ui::MaskEdBox*, 6> TXTDATA{};       // TXTDATAA (named TXTDATA1 in one variant) .. TXTDATAF
    std::array<ui::FlatTextBox*, 6> TXTVALOR{};    // TXTVALORA .. TXTVALORF

    // The number of product lines of the printed form (N_PRODUTOS at the load).
    double n_produtos_nota = 0;
    // The sale the panel was last loaded from: the emission invoices it.
    ChaveNotaBalcao carregada;
    // What the window's sale is charged (its total after the discount), read
    // at each load; unset or nullopt: the lines at the list price.
    std::function<std::optional<double>()> total_venda;

    void asImageCommand3_Click();   // opens the panel
    void LIMPAR_NOTA();
    void Carrega_nota();
    void calc_tot_nota();
    void asImageCommand4_Click();
    void asImageCommand5_Click();

private:
    QWidget* m_janela;
    ui::FlatFrame* m_frame;
    ui::FlatButton* m_fechar;
    ui::FlatButton* m_abertura = nullptr;
    db::RecordsetModel* m_adodc1;
    std::function<QString()> m_caixa;

    void monta();
    void liga_campos();
    void ordena_tab();
    notas::CamposPainelNota campos() const;
};

} // namespace orv::sales
