#pragma once
// Where the NF-e text files go: the folder that the outside NF-e program
// watches. Both invoice files (sale and purchase) are written there. Pure:
// it looks at the file system, creates nothing.
#include <QString>

namespace orv::settings {

// The folder's name in the data folder when the installation names none.
inline constexpr const char* kPastaNfePadrao = "NFe_gerada";

// The NF-e folder: `configurada` (blanks around it dropped) when it is set,
// a relative path taken from the data folder `pasta_dados`; otherwise the
// sub-folder "NFe_gerada" of the data folder, found without regard to the
// case of its name ("nfe_gerada" serves). When there is no such folder the
// path it would have is answered; the folder is never created, so writing
// into a missing one fails.
QString resolve_pasta_nfe(const QString& pasta_dados, const QString& configurada = {});

} // namespace orv::settings
