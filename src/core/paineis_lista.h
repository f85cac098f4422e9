#pragma once
// The count caption every list window shows ("N  Registro(s)"). The document
// list windows' panels, toolbars and layout buttons live in their base
// core::JanelaDocumentos (core/janela_documentos.h).
class QString;

namespace orv::db {
class Recordset;
}

namespace orv::core {

// A list window's count caption: "N  Registro(s)" (0 for a closed list),
// with " - Filtro Ativo" when a filter narrows the list.
QString texto_registros(const db::Recordset& lista, bool filtro_ativo);

} // namespace orv::core
