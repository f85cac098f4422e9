#pragma once
// Owner of `relatorios`, the report catalogue: one row per layout, tied to
// the screen key (`tela`) of the window that prints with it. A layout's name
// is unique among all screens without regard to case and is the base name of
// its layout file.
#include <QString>
#include <optional>

namespace orv::db {
class Connection;
}

namespace orv::reports {

struct Relatorio {
    QString nome;
    QString descricao;
    QString tela;
};

// The report manager's list: every column of the layouts of one screen (the
// screen key its one parameter), in name order.
QString consulta_relatorios_da_tela();

// The first layout of one screen in name order (the layout a window prints
// with when it offers no choice); nullopt when the screen has none. Throws
// db::Error.
std::optional<QString> primeiro_relatorio_da_tela(const db::Connection& c, const QString& tela);

// Whether a layout of that name exists (any screen, any case). Throws
// db::Error.
bool relatorio_existe(const db::Connection& c, const QString& nome);

// Adds the layout in one transaction; answers false (and adds nothing) when
// the name is taken, checked inside it. Throws db::Error.
bool inclui_relatorio(db::Connection& c, const Relatorio& r);

// Removes the layout `id` (id_relatorio); answers false when it was gone.
// Throws db::Error.
bool exclui_relatorio(db::Connection& c, qint64 id);

} // namespace orv::reports
