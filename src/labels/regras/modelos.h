#pragma once
// Owner of the table LabelTemplates of the caller's database: label text
// templates kept under a name (compared trimmed and ignoring case), each
// with the one font of its text.
#include "labels/regras/rotulix.h"

#include <optional>

namespace orv::labels {

struct ModeloEtiqueta {
    QString descricao;
    QString texto;
    rotulix::FontePtr fonte;   // a new font object
};

// The names (trimmed), in the order of the name.
QStringList listarModelos(rotulix::Conexao& DBConnection);

// Stores a template in one transaction: refuses a blank name ("Um nome não
// foi dado.Impossível salvar.") and a name already stored ("um modelo de
// etiqueta com este nome já existes. Impossível salvar."); the name is
// stored trimmed, letters as typed.  Rolled back on any failure.
void salvarModelo(rotulix::Conexao& DBConnection, const QString& nome, const QString& texto,
                  const rotulix::Fonte& fonte);

// The first template of that name; nullopt when none.  A row whose FontSize
// holds no number fails (error 13).
std::optional<ModeloEtiqueta> abrirModelo(rotulix::Conexao& DBConnection, const QString& nome);

// Deletes every template of that name in one transaction; answers how many.
int apagarModelo(rotulix::Conexao& DBConnection, const QString& nome);

// The text with every single quote written twice.
QString FixApostrophes(const QString& texto);

} // namespace orv::labels
