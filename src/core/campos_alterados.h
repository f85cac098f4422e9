#pragma once
// The message of a save refused because another workstation changed, since
// the form read the row, a field that the form changed too (db::LinhaLida).
// What was typed stays on the form; a second "Gravar" after looking writes
// it.
#include <QString>
#include <functional>
#include <vector>

class QWidget;
namespace orv::db { struct CampoEmConflito; }

namespace orv::core {

// The caption a window shows for a column ("Preço1" for PRECO1); empty when
// it has none (the column's name is shown then).
using RotuloColuna = std::function<QString(const QString& coluna)>;

// "O campo "Preço1" (agora está gravado: 31,5) foi alterado em outra estação
// desde que este cadastro foi aberto (última gravação por MARIA em
// 18/12/2026 14:03:05). O que foi digitado continua na tela: confira e grave
// de novo." (several fields: "Os campos ... foram alterados"); the part in
// brackets is the row's audit stamp, left out when the row carries none.
// `aberto` names what the form opened ("este cadastro", "este pedido").
QString texto_campos_alterados(const std::vector<db::CampoEmConflito>& conflitos, const RotuloColuna& rotulo,
                               const QString& aberto = QStringLiteral("este cadastro"));

// The caption of a form's field: the text of the label whose buddy it is
// (without the "&" of its shortcut), or a check box's or option's own text;
// empty when it has none.
QString rotulo_do_campo(const QWidget* campo);

// Shows that text (OK, exclamation, the program's title).
void avisa_campos_alterados(const std::vector<db::CampoEmConflito>& conflitos, const RotuloColuna& rotulo,
                            const QString& aberto = QStringLiteral("este cadastro"));

// The same for a form whose fields `campo` finds by column: the captions are
// the fields' (rotulo_do_campo), and the first field named gets the focus
// after the message, so that the user looks at it.
using CampoColuna = std::function<QWidget*(const QString& coluna)>;
void avisa_campos_alterados(const std::vector<db::CampoEmConflito>& conflitos, const CampoColuna& campo,
                            const QString& aberto = QStringLiteral("este cadastro"));

} // namespace orv::core
