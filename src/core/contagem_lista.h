#pragma once
// The count caption every list window shows ("N  Registro(s)"). The document
// list windows' panels, toolbars and layout buttons live in their base
// core::JanelaDocumentos (core/janela_documentos.h).
#include <functional>

class QLabel;
class QObject;
class QString;

namespace orv::db {
class Recordset;
class RecordsetModel;
}

namespace orv::core {

// A list window's count caption: "N  Registro(s)" (0 for a closed list),
// with " - Filtro Ativo" when a filter narrows the list.
QString texto_registros(const db::Recordset& lista, bool filtro_ativo);
// The same for a grid's list: every row of its query, those of a list read a
// page at a time included (db::RecordsetModel::totalRows).
QString texto_registros(const db::RecordsetModel& lista, bool filtro_ativo);

// The number the caption begins with becomes the list's row count (every
// row of its query); the
// words after it ("  Registro(s) Selecionado(s)", " - Filtro Ativo") stay as
// the window last wrote them. A caption that begins with no number, and a
// missing caption, are left alone.
void renumera_contagem(QLabel* contagem, const db::RecordsetModel* lista);
// The count caption follows its list: renumera_contagem whenever the list
// is read again or gains or loses rows. `contagem` answers the caption at
// that moment, so that a window may make its caption after its list; the
// connection lives as long as `contexto`.
void acompanha_contagem(db::RecordsetModel* lista, QObject* contexto, std::function<QLabel*()> contagem);
// The same for a caption that exists already and lives with it.
void acompanha_contagem(db::RecordsetModel* lista, QLabel* contagem);

} // namespace orv::core
