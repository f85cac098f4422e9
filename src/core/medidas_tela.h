#pragma once
// Sizes that let a person read what a window shows: boxes wide enough for
// the whole of the longest realistic value of their field, grid columns as
// wide as their heading and their values, grids tall enough for a few rows.
// The one table of field widths lives here; every window reads it (the
// windows layer runs `prepara_janela` on each window before it first shows,
// once the program's start-up has handed it over, and windows name a field
// whose control name does not tell it).
#include <QString>

class QColor;
class QTableView;
class QWidget;

namespace orv::core {

// The kinds of field a box, combo or grid column shows.
enum class Campo {
    Nenhum,          // not known: left as it is
    Cnpj,            // "00.000.000/0000-00"
    Cpf,             // "000.000.000-00"
    Rg,
    Inscricao,       // state or city registration, up to 15 characters
    Fone,            // "(00) 00000-0000"
    Ddd,
    Cep,             // "00000-000"
    Uf,
    Email,           // 40 characters shown, the rest scrolls
    Site,            // 40 characters shown, the rest scrolls
    Nome,            // names of companies, people, carriers: 40
    Companhia,       // a customer's or supplier's code: the schema's 20
    Endereco,        // street and number: 40
    Bairro,          // district and city: the schema's 30
    Descricao,       // product and service descriptions: 40
    Caminho,         // a folder or file path: 40 shown, the rest scrolls
    Valor,           // money "9.999.999,99"
    Preco,           // a unit price "12.345,678"
    Quantidade,      // "99.999,999"
    Percentual,      // "100,00"
    PercentualFino,  // a rate kept to four places "100,0000"
    Unidade,         // a unit of measure "CAIXA"
    Municipio,       // the IBGE municipality code "0000000"
    Usuario,         // a user's name: twenty characters
    Data,            // "00/00/0000"
    Hora,            // "00:00:00"
    Codigo,          // product and register codes (a 13-digit bar code)
    Numero,          // document and address numbers
};

// The longest realistic value of a field of kind `c` (empty for Nenhum).
QString amostra_de(Campo c);

// Whether a field of kind `c` is long (names, addresses, e-mails, paths):
// where its row cannot give it its whole width on a small screen it takes
// the row's free width instead.
bool campo_longo(Campo c);

// The kind of field a control or grid column named `nome` shows ("txtcnpj",
// "TxtFone2", "cmbfornecedor", "Vencimento"...): the name's prefix (txt,
// cmb, msk, lbl...) and index are dropped and the rest read.
Campo campo_por_nome(const QString& nome);

// The kind of field `w` shows: the one a window named for it (`define_campo`),
// else the one its name tells.
Campo campo_de(const QWidget* w);
// Names the kind of field `w` shows, for a control whose name does not tell.
void define_campo(QWidget* w, Campo c);

// The width a text box, combo (editable or not) or label needs to show
// `texto` whole in its font: the text, the frame, the margins and, for a
// combo, the arrow. 0 for other widgets.
int largura_texto(const QWidget* campo, const QString& texto);

// Gives a text box, combo or label at least the width that shows `amostra`
// whole; other widgets are left as they are.
void largura_para(QWidget* campo, const QString& amostra);
inline void largura_para(QWidget* campo, const char* amostra) { largura_para(campo, QString::fromUtf8(amostra)); }
// Names the kind of field `campo` shows and gives it the width of that kind.
void largura_para(QWidget* campo, Campo c);

// Gives each text box and combo of `janela` whose kind of field is known the
// width of that kind's longest value; long fields also grow with their row.
// When the window then needs more than `largura_maxima` pixels, long fields
// give back width (down to what they had, never below what the control asks
// for itself: a list keeps its longest item) until it fits: they take the
// row's free width instead. A width set here never lowers the control's own
// minimum. Runs again without harm.
void larguras_da_janela(QWidget* janela, int largura_maxima);

// What each window gets before it first shows: `larguras_da_janela`, and
// its lists other than the data grids a disabled text colour that reads.
// The program's start-up hands it to the windows layer
// (`ui::define_preparo_janela`), and so do the tests' and benchmarks' mains.
void prepara_janela(QWidget* janela, int largura_maxima);

// Whether windows get the width pass (their fields' widths before they first
// show, their grids' columns as wide as heading and values): on in the
// program; the window benchmark leaves it out for its floor.
void liga_larguras(bool ligado);
bool larguras_ligadas();

// Gives a grid at least the height that shows its header, `linhas` rows and
// its horizontal scroll bar.
void altura_para_linhas(QTableView* grade, int linhas = 3);

// Contrast ratio between two colours (1 to 21), by their relative luminance.
double contraste(const QColor& a, const QColor& b);
// The text colour of a disabled grid row on `fundo`: grey enough to show the
// grid is disabled, never below a contrast of 4.5 : 1.
QColor cor_texto_desabilitado(const QColor& fundo);

} // namespace orv::core
