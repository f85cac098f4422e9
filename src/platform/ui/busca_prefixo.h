#pragma once
// How a list of a register's values asks for a page of them (lista_prefixo.h).
#include <QString>
#include <QStringList>
#include <functional>

namespace orv::ui {

// Answers at most `limite` values beginning with `prefixo` (case ignored),
// in the list's order, those after `depois` (from the first when empty).
using BuscaPorPrefixo = std::function<QStringList(const QString& prefixo, const QString& depois, int limite)>;

class ModeloPorPrefixo;

} // namespace orv::ui
