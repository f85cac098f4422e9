#pragma once
// Field and form procedures shared by every window: combo filling from a
// record set, code lookup by name, the register toolbar by mode, text
// selection, the decimal-field key filter, amounts by number of decimals,
// dates for SQL and the checking of typed dates.
//
// Numbers and dates take the Brazilian forms whatever the machine's locale:
// decimal comma, point between thousands, dates "dd/mm/yyyy".
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

class QComboBox;
class QToolBar;
class QWidget;

namespace orv::db {
class Connection;
class Recordset;
}

namespace orv::core {

// ------------------------------------------------------------------ combos

// Empties the combo's list and adds the text of the first column of every
// row from the record set's current row to its end (the set is left at its
// end). No empty entry is added and none is selected. A null in the first
// column throws std::invalid_argument.
void preenche_combo_rs(db::Recordset& rs, QComboBox* combo);

// The code (column `coluna_codigo`) of the row of `tabela` whose column
// `coluna_busca` equals `valor` (the database's text comparison), on
// connection `c`; 0 when there is no such row or the code is null. The three
// names are the caller's constants (trimmed, checked as identifiers); the
// value is bound. Database errors are thrown to the caller.
qint32 busca_codigo(db::Connection& c, const QString& valor, const QString& tabela, const QString& coluna_codigo,
                    const QString& coluna_busca);

// ----------------------------------------------------------------- toolbar

// Buttons 1 to 5 of a register toolbar (new, edit, save, delete, cancel; the
// positions count the toolbar's separators) by mode:
// "I" (exactly; browse) shows 1, shows 2 and 4 unless the record set is
// before its first row (always so when it is empty) and hides 3 and 5; any
// other mode (editing) shows only 3 and 5.
void estado_botoes(const db::Recordset& rs, const QString& modo, QToolBar* tlb);
void estado_botoes(bool antes_do_inicio, const QString& modo, QToolBar* tlb);

// ------------------------------------------------------------------ fields

// Selects the whole text of an enabled control; a disabled one is left alone.
void seleciona_texto(QWidget* controle);

// Key filter of decimal fields, given the typed character code: Backspace
// and Enter pass; digits pass; one comma passes while the text holds none;
// the minus sign passes while the field is empty or holds zero; anything
// else (the point among them) is refused. A refused key is replaced by 0 in
// `tecla`; the answer is the code kept.
int filtra_tecla_decimal(QWidget* controle, int& tecla);

// The number in `numero` (read as texto::parseNumeroBr reads it) formatted with
// `decimais` decimals (0 to 9) and the point between thousands ("1234,5" with 2 gives "1.234,50"); any other
// count of decimals formats "###0" (no decimals, no grouping). An empty text
// or a lone comma is first set to "0" in the caller's variable. A text that
// is no number throws std::invalid_argument.
QString formata_decimais(QString& numero, int decimais);

// ------------------------------------------------------------------- dates

// A date for a query, given a QDate, a QDateTime or a text read as a date
// (day first, as texto::le_data reads it). The data layer takes dates as bound QDate parameters
// (stored as ISO text), never as literals in the SQL text, so data_sql
// answers the QDate to bind:
//     conexao.open("... WHERE Vencimento >= ?", {data_sql(txtinicio->text())})
// When the value cannot be read as a date, "Erro No. 13" is shown
// (exclamation, titled titulo_sistema) and the answer is a null QVariant,
// which matches no row.
QVariant data_sql(const QVariant& data);

// The pure part of valida_data: the typed text as "dd/mm/yyyy", or nullopt
// when it is no date. Four characters (day and month) take `ano_atual`; a
// text of digits fills "##/##/##" (six digits) or "##/##/####" from the
// right; a two-digit year takes the century pivot (51 to 99 are 19xx, 00 to
// 50 are 20xx) and a four-digit year is kept as typed.
std::optional<QString> normaliza_data(const QString& texto, int ano_atual);

// Checks a date field, as a rule when it is left: empty text answers nullopt
// and changes nothing; a date rewrites the field as "dd/mm/yyyy" and answers
// true; anything else shows "Data inválida!" (exclamation, titled
// titulo_sistema), empties the field, gives it the focus and answers false.
std::optional<bool> valida_data(QWidget* campo);

// ------------------------------------------------------------------ errors

// The error text of a failed save or delete: "Erro número #" + numero +
// " na Linha " + linha + " - " + descricao + " - gerado por " + origem,
// shown in a box without icon and with the application's title.
QString texto_erro(int numero, int linha, const QString& descricao, const QString& origem);
void mostra_erro(int numero, int linha, const QString& descricao, const QString& origem);

} // namespace orv::core
