#pragma once
// The roles a company holds in `companhia` (the columns Cliente, Fornecedor
// and Origem, -1 for a role held) as the conditions of the lists read by the
// beginning typed, a page at a time (core::lista_por_prefixo over
// `companhia`, column `Codigo`). The registers, the documents and the
// preferences' origin lists all use them.
#include <QString>

namespace orv::reference {

enum class PapelCompanhia { Cliente, Fornecedor, Origem };

// The companies in that role.
QString condicao_papel(PapelCompanhia papel);
// The origins (the sales lists and the preferences' origin boxes).
QString condicao_origens();

} // namespace orv::reference
