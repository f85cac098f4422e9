#pragma once
// The one way a window reports an exception it caught: the error is written
// to the log (with the SQL text of a database error) and its description is
// shown through the Dialogs service.
#include <QString>
#include <exception>

namespace orv::core {

// The text shown for `e`: for a database error the Portuguese text of what
// happened and what to do (db::userMessage; the engine's own text goes to the
// log), otherwise what() read as UTF-8.
QString descricao_erro(const std::exception& e);

// Without `origem`: the description in a critical box titled with the
// application's title. With `origem` (the window or routine that failed):
// the numbered text of texto_erro (procedimentos.h), the number being the
// database error's code (0 for other errors), at step `linha`.
void reporta_erro(const std::exception& e, const QString& origem = {}, int linha = 0);

} // namespace orv::core
