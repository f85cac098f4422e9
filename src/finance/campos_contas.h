#pragma once
// The fields of the receivables and payables windows, beside their base
// class finance::JanelaContas (janela_contas.h): reading and writing the
// data frame's dates and amounts, the amount in words, the combos' lists,
// the designed grid columns, the toolbars by button index and the field
// behaviour (focus colours, Enter moves on, the date check on leaving).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include "finance/regras/filtro_contas.h"
#include "core/janela_fwd.h"

class QAction;
class QBoxLayout;
class QFrame;
class QLabel;
class QRadioButton;
class QToolBar;
class QWidget;

namespace orv::ui {
class Form;
}
namespace orv::core {
struct ColunaGrade;
}

namespace orv::finance::campos_contas {

// A stored date as the data frame shows it ("dd/mm/yyyy"), empty for null.
QString texto_data(const QVariant& v);
// The date of a date box, invalid when the box holds none.
QDate data_da_caixa(const ui::MaskEdBox* m);
// A typed amount (Brazilian format), 0 when it is no number.
double numero(const QString& t);
// "#####0.00".
QString dois_decimais(double v);
// A stored amount as the data frame shows it (thousands grouped, two
// decimals), "0,00" for null.
QString com_milhar(const QVariant& v);
// The amount in words stored with an account, at most 149 characters.
QString por_extenso(double valor);
// The list total under the grid: "R$ " and "####,###,##0.00".
QString texto_total(double total);
// Replaces a combo's list, keeping its text.
void lista_combo(ui::FlatCombo* c, const QStringList& itens);

// A designed column of an account list: field, caption, number format.
struct ColunaLista {
    const char* campo;
    const char* titulo;
    const char* formato;
};
// The designed columns, then the hidden ones (keys).
QList<core::ColunaGrade> colunas_lista(const QList<ColunaLista>& colunas, const QList<const char*>& ocultas);

// A toolbar named `nome` of text buttons (an empty caption is a separator),
// whose clicks call `clique` with the button's index from 1 (separators
// count); added to `raiz`. Moving the mouse over it is reported to the
// window's event filter.
QToolBar* cria_barra(ui::Form* janela, QBoxLayout* raiz, const char* nome, const QStringList& legendas,
                     std::function<void(int)> clique);

// Focus colours on entering, normal colours (and the number check when
// `numerico`) on leaving; Enter moves on when `enter_avanca`.
void comportamento(ui::Form* janela, QWidget* campo, bool numerico, bool enter_avanca);
// A date box: as above, then on leaving six turns of the event loop and the
// date check.
void comportamento_data(ui::Form* janela, ui::MaskEdBox* campo);

// ------------------------------------------------ the filter frame

// The boxes of an account window's filter frame (`vendedor` only in the
// receivables window) and its sort options.
struct CamposFiltro {
    ui::FlatCombo *companhia, *caixa, *origem, *documento, *categoria, *subcategoria, *cartao, *status, *cheque;
    ui::FlatCombo* vendedor = nullptr;
    ui::FlatTextBox *ndoc, *pedido, *num_cheque;
    ui::MaskEdBox *vencimento_de, *vencimento_ate, *emissao_de, *emissao_ate, *baixa_de, *baixa_ate;
    QList<std::pair<QRadioButton*, OrdemContas>> ordens;
};
// The names and captions by which the two windows' filter frames differ.
struct NomesFiltro {
    const char* rotulos[6];   // labels of: due from, to, issue from, to, receipt/payment from, to
    const char* baixa;        // caption of the receipt/payment date and sort order
    const char* opcoes[3];    // sort options "Origem", "Categoria", "SubCategoria"
    bool vendedor = false;    // the seller box (receivables)
};
// The filter frame as built: its boxes, the company name box, the date
// labels and the sort options (in the order of OrdemContas).
struct FrameFiltro {
    CamposFiltro campos;
    ui::FlatCombo* razao = nullptr;
    QLabel* rotulos[6] = {};
    QRadioButton* opcoes[8] = {};
};
// Builds the filter frame's boxes in `frame` with their field behaviour
// (the company name box gets the focus colours and Enter; its leaving is the
// window's), sort order "Vencimento" chosen.
FrameFiltro monta_filtro(ui::Form* janela, QFrame* frame, const NomesFiltro& n);

// The filter the frame holds, after the date check of each date box (a box
// holding no date is reported, emptied and adds no range).
FiltroContas le_filtro(const CamposFiltro& f);
// Empties the filter frame's boxes (the company name box and the sort
// choice are not among them); status and cheque have no item chosen.
void limpa_filtro(const CamposFiltro& f);

// ------------------------------------------------ the field lists and lookups

// The combos the window fills when it opens, in the data frame and in the
// filter frame.
struct CamposListas {
    ui::FlatCombo *companhia, *f_companhia, *razao, *cnpj, *origem, *f_origem, *caixa, *f_caixa, *cartao, *f_cartao,
        *categoria, *f_categoria, *f_subcategoria, *documento, *f_documento;
};
// Fills them from the accounts' lists of kind `tipo` (g().conexao).
// Throws db::Error.
void preenche_listas(TipoConta tipo, const CamposListas& c);

// The leave-field lookups of the data and filter frames; a failing query is
// reported in the name of window `origem`.
// A CNPJ typed or chosen: the first company with it puts its code in `companhia`.
void companhia_por_cnpj(ui::FlatCombo* cnpj, ui::FlatCombo* companhia, const QString& origem);
// A company name: the first company with it puts its code in `companhia`.
void companhia_por_razao(ui::FlatCombo* razao, ui::FlatCombo* companhia, const QString& origem);
// A category: its subcategories become the subcategory list (text kept).
void subcategorias(ui::FlatCombo* categoria, ui::FlatCombo* subcategoria, const QString& origem);
// A document type: the card box and its label show only for a card
// document; otherwise the card box is emptied.
void mostra_cartao(ui::FlatCombo* documento, ui::FlatCombo* cartao, QLabel* rotulo, const QString& origem);
// A click on a date label: the calendar's date into its box; the data
// frame's boxes act only while they and their frame are enabled.
void data_do_calendario(ui::MaskEdBox* campo, const QWidget* frame_dados);

} // namespace orv::finance::campos_contas
