#pragma once
// Opening contas.db, the database password file nconf.vlz, the connection
// text of data controls, and the filling of combo lists from a column.
//
// The database password: nconf.vlz (in the working folder) is read as a
// sequence of values separated by commas or line ends; the last value without
// its first 8 characters is the password (empty when that value has 8
// characters or fewer, or the file is missing). SQLite databases carry no
// password, so the program does not use it to open contas.db; it only appears
// in string_conexao, the connection text kept for the data controls, and is
// never stored, written or logged anywhere else.
#include <QString>
#include <QStringList>
#include <functional>
#include "platform/ui/busca_prefixo.h"
#include "core/janela_fwd.h"

class QComboBox;
class QLineEdit;

namespace orv::core {

// The database password of nconf.vlz in `pasta`, by the rule above.
QString senha_banco(const QString& pasta);

// The connection text of the data controls for the data folder `pasta`:
// "Provider = SQLite;Data Source = <pasta>/contas.db; ;Password=<senha>;".
QString monta_string_conexao(const QString& pasta, const QString& senha);

// The full name of contas.db in the current folder (the working folder).
QString monta_caminho_banco();

// Opens g().conexao_aux and then g().conexao on contas.db of the current
// folder and sets g().caminho_banco. On failure shows "Não foi possível abrir
// o banco de dados. ..." (title "Banco de Dados") and ends the program
// through encerra_programa; answers false only when the end was intercepted
// (tests).
bool abre_banco();

// Fills `combo` with one empty entry followed by the distinct non-empty
// values of `coluna` of `tabela` in order, on g().conexao_aux; the empty
// entry is selected when there are values, none otherwise; the combo's text
// is emptied. `tabela` and `coluna` are the caller's constants (checked as
// identifiers). On any error shows the error text (critical icon, the
// application's title) and ends the program through encerra_programa;
// answers false only when the end was intercepted.
bool preenche_combo(QComboBox* combo, const QString& tabela, const QString& coluna);

// The list of a register that grows, never read whole: the distinct
// non-empty values of `coluna` of `tabela` (and of the rows meeting
// `condicao`, the caller's constant SQL, when given) that begin with what is
// typed, in order, a page at a time from the column's index, on
// g().conexao_aux. A failing read shows the error (the application's title)
// and answers no values.
ui::BuscaPorPrefixo busca_por_prefixo(const QString& tabela, const QString& coluna, const QString& condicao = {});
// Gives `combo` that list (ui::FlatCombo::defineBusca): one empty entry
// (unless `linha_vazia` is false), then the values; the combo's text stays.
// Given again, the list is read again from its first page.
void lista_por_prefixo(ui::FlatCombo* combo, const QString& tabela, const QString& coluna,
                       const QString& condicao = {}, bool linha_vazia = true);
// Gives the text box `caixa` that list as its completion.
void completa_por_prefixo(QLineEdit* caixa, const QString& tabela, const QString& coluna,
                          const QString& condicao = {});

// Ends the program: the one shut-down every end goes through (the main
// window's close box, the login's "Sair", the agenda's quit, the end after a
// backup, a restore or a wallpaper change, a signal, the desktop's log-out,
// the event loop's return, an exception nobody caught, a message that left
// the program without its database). First the closing steps the shell
// installed run (each open window closed as closing it does, then the
// shared connections), unless an end is already running them; then the
// process ends with `codigo`. Nothing else in the program ends the process
// or its event loop. Tests install a hook that records the call instead of
// ending the process (and the caller then returns).
void encerra_programa(int codigo = 1);
using GanchoEncerramento = std::function<void(int codigo)>;
// Installs the hook; an empty function restores the default.
void define_encerramento(GanchoEncerramento gancho);
// What ends the process when no hook is installed: std::exit by default.
// The test executables install one that fails the running test, so that an
// end a test did not ask for neither passes unseen nor ends the executable.
void define_fim_do_processo(GanchoEncerramento fim);
// Installs the closing steps encerra_programa runs first (the shell's, at
// the program's start); an empty function removes them.
using PassosEncerramento = std::function<void()>;
void define_passos_encerramento(PassosEncerramento passos);

// The program's folder (caminho_app): set by the program's start (the
// executable's folder when writable, else a per-user folder); defaults to the
// executable's folder.
QString pasta_programa();
void define_pasta_programa(const QString& pasta);

} // namespace orv::core
