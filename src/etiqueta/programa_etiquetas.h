#pragma once
// The label program ETIQUETA: started by the product register's "Imprimir
// Etiquetas" in the data folder, with no arguments, after that register has
// refilled the table `produto` of ORVALTA.db there.  It opens that file,
// creates the label library's tables in it when they are missing, and shows
// the library's label list over the exported products, from which the user
// designs, previews and prints the labels.
#include <QString>

namespace orv::etiqueta {

// The file the program reads, in the folder it works on.
inline constexpr const char* kArquivoProdutos = "ORVALTA.db";
// The file the print engine's PDF printer writes, in the same folder.
inline constexpr const char* kArquivoPdf = "etiquetas.pdf";

// Runs the program on `pasta` (the working folder): answers 0 when the label
// list was shown and closed, 1 when it could not be shown (a missing or
// unreadable ORVALTA.db, no products exported, a failure of the library);
// each failure is told to the user in a message box first.
int executa(const QString& pasta);

} // namespace orv::etiqueta
