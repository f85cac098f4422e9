#pragma once
// What the receivables and payables windows share: reading and writing the
// data frame's dates and amounts, the amount in words, the combos' lists,
// the designed grid columns, the toolbars by button index and the field
// behaviour (focus colours, Enter moves on, the date check on leaving).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAction;
class QBoxLayout;
class QToolBar;
class QWidget;

namespace orv::ui {
class FlatCombo;
class Form;
class MaskEdBox;
}
namespace orv::core {
struct ColunaGrade;
}

namespace orv::finance::contas_janela {

// A stored date as the data frame shows it ("dd/mm/yyyy"), empty for null.
QString texto_data(const QVariant& v);
// The date of a date box, invalid when the box holds none.
QDate data_da_caixa(const ui::MaskEdBox* m);
// A typed amount (Brazilian format), 0 when it is no number.
double numero(const QString& t);
// An amount rounded to the cent.
double centavos(double v);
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
// Button `indice` (from 1) of a toolbar, nullptr when there is none.
QAction* botao(QToolBar* barra, int indice);

// Focus colours on entering, normal colours (and the number check when
// `numerico`) on leaving; Enter moves on when `enter_avanca`.
void comportamento(ui::Form* janela, QWidget* campo, bool numerico, bool enter_avanca);
// A date box: as above, then on leaving six turns of the event loop and the
// date check.
void comportamento_data(ui::Form* janela, ui::MaskEdBox* campo);

} // namespace orv::finance::contas_janela
