#pragma once
// Sizes that let a person read what a window shows: boxes wide enough for
// the whole of a realistic value, grids tall enough for a few rows.
#include <QString>

class QTableView;
class QWidget;

namespace orv::core {

// Realistic values the boxes of the document windows must show whole.
inline constexpr const char* kAmostraPreco = "12.345,678";
inline constexpr const char* kAmostraQtde = "1.000,000";
inline constexpr const char* kAmostraValor = "1.234.567,89";
inline constexpr const char* kAmostraCnpj = "00.000.000/0000-00";
inline constexpr const char* kAmostraPercentual = "100,00";
inline constexpr const char* kAmostraCodigo = "PRODUTO001";
inline constexpr const char* kAmostraDescricao = "Cadeira de escritório giratória";

// Gives a text box or combo (editable or not) at least the width that shows
// `amostra` whole in its font; other widgets are left as they are.
void largura_para(QWidget* campo, const QString& amostra);
inline void largura_para(QWidget* campo, const char* amostra) { largura_para(campo, QString::fromUtf8(amostra)); }

// Gives a grid at least the height that shows its header, `linhas` rows and
// its horizontal scroll bar.
void altura_para_linhas(QTableView* grade, int linhas = 3);

} // namespace orv::core
