#pragma once
// The small field rules of the NF-e text files (sale invoice and purchase
// invoice alike): a record line is its tag, then "|" and each field's text,
// then a closing "|"; fields are cleaned, cut and given a blank when empty;
// numbers carry a decimal point. Pure functions, Qt Core only.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>

namespace orv::notas::nfe {

// The text of a field as it may go into the file: "|", CR and LF removed
// (a separator inside a value would split the record).
QString limpa_campo(const QString& texto);

// `texto` with every character of `caracteres` deleted (exact matching).
QString apaga(const QString& texto, QStringView caracteres);

// The first `n` characters (the whole text when shorter).
inline QString corta(const QString& texto, qsizetype n) { return texto.left(n); }
// The last `n` characters (the whole text when shorter).
inline QString ultimos(const QString& texto, qsizetype n) { return texto.size() > n ? texto.right(n) : texto; }
// The blank rule: a field that ends up empty is written as one blank.
inline QString branco(const QString& texto) { return texto.isEmpty() ? QStringLiteral(" ") : texto; }

// Accent removal of the NF-e fields (core::remove_acentos).
QString sem_acentos(const QString& texto);

// A number with `decimais` decimals, the pattern "###########0.00" and its
// kin: no thousands separator, at least one integer digit, a leading "-"
// for a negative value that does not round to zero, a decimal point.
// Rounds half away from zero on the decimal value (2.675 gives 2.68).
// Throws std::overflow_error for an infinity or NaN.
QString numero(double valor, int decimais);
// The number a field formatted by `numero` holds (what the running totals add).
double valor_escrito(const QString& campo);

// A whole number without sign, zeros in front or decimals ("###########0").
QString inteiro(double valor);

// A number text typed in the window's form (decimal comma): read with
// `decimais` decimals when it is a number; an empty text gives the empty
// text and any other text is answered unchanged.
QString numero_texto(const QString& texto, int decimais);

// One record line without its line end: "TAG|f1|f2|...|". A tag alone gives
// "TAG|".
QString linha(QStringView tag, std::initializer_list<QString> campos);
QString linha(QStringView tag, const QStringList& campos);

// The invoice number as it names the file: every blank, ".", "-", "_", ";"
// and ":" deleted.
QString limpa_numero_nota(const QString& texto);
// Whether the cleaned number is a whole number that names a file: digits
// only, at least one, and small enough to count with.
bool numero_nota_valido(const QString& limpo);
// "NFE" + number + ".TXT", the file name of an invoice's NF-e text file. A
// number that is not valid (numero_nota_valido) would name another path:
// std::invalid_argument.
QString nome_arquivo(const QString& numero_limpo);

} // namespace orv::notas::nfe
