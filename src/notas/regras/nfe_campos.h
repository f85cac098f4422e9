#pragma once
// The small field rules of the NF-e text files (sale invoice and purchase
// invoice alike): a record line is its tag, then "|" and each field's text,
// then a closing "|"; fields are cleaned, cut and given a blank when empty;
// numbers carry a decimal point. Pure functions, Qt Core only.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QList>
#include <initializer_list>

namespace orv::notas::nfe {

// The text of a field as it may go into the file: every character made one
// the layout's text type takes (texto_layout), "|" removed and a line break
// made a blank (a separator inside a value would split the record).
QString limpa_campo(const QString& texto);

// `texto` in the characters the layout's text type takes, U+0020 to U+00FF
// without the Windows code page's 0x80-0x9F: each other character in its
// nearest plain form (dashes "-", typographic quotes '"' and "'", "EUR",
// "...", "OE", a letter without its accent), a control character as a
// blank (CR and LF are left to limpa_campo), "?" only where nothing is near.
// The text is composed first (Unicode NFC): a letter written as base +
// combining accent is its accented letter; a combining mark left over is
// dropped.
QString texto_layout(const QString& texto);

// `texto` with every character of `caracteres` deleted (exact matching).
QString apaga(const QString& texto, QStringView caracteres);

// The first `n` characters (the whole text when shorter).
inline QString corta(const QString& texto, qsizetype n) { return texto.left(n); }
// The last `n` characters (the whole text when shorter).
inline QString ultimos(const QString& texto, qsizetype n) { return texto.size() > n ? texto.right(n) : texto; }
// The blank rule: a field that ends up empty is written as one blank.
inline QString branco(const QString& texto) { return texto.isEmpty() ? QStringLiteral(" ") : texto; }

// The digits of `texto`, every other character dropped ("(11) 5555-1234"
// gives "1155551234").
QString digitos(const QString& texto);
// The letters A-Z and digits of `texto` in capitals, every other character
// dropped (a vehicle plate: "abc-1234" gives "ABC1234").
QString letras_digitos(const QString& texto);
// Whether `uf` is one of the 27 state codes ("SP", "RJ", ...).
bool uf_valida(const QString& uf);
// Whether a cleaned vehicle plate fits the layout: two or three letters and
// four digits, or three or four letters and three digits.
bool placa_valida(const QString& placa);
// A telephone field: its digits, cut to `n`; empty when fewer than six
// digits remain (the layout takes 6 to 14 digits).
QString telefone(const QString& texto, qsizetype n);
// A postal code field: its eight digits, empty unless exactly eight.
QString cep(const QString& texto);
// A state registration: "ISENTO" as typed in any case, else its digits.
QString inscricao_estadual(const QString& texto);
// An item of the services list as the layout codes it: the digits, the last
// four kept, without leading zeros ("14.01" gives "1401", "01.07" "107").
QString lista_servico(const QString& texto);
// Whether a cleaned CFOP is a CFOP: four digits, the first 1-3 or 5-7.
bool cfop_valido(const QString& cfop);
// A fiscal classification (NCM) as typed, trimmed and without blanks and
// the separators . , / \ : _ - ("8471.30.12" gives "84713012"), not cut:
// the files write its first eight characters and refuse a longer one.
QString limpa_ncm(const QString& texto);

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

// A rate field: the number with two decimals and no cut (100 gives
// "100.00").
inline QString taxa(double valor) { return numero(valor, 2); }
// An optional rate field: empty for 0.
QString taxa_opcional(double valor);

// The shares of `total` (already to the cent) among items of amounts
// `pesos` (none negative), each to the cent, proportional to the amounts
// (equal shares when they sum to 0): every share is first its proportion
// rounded down to the cent, then the cents left go one at a time to the
// shares whose proportion lost most (the later item first on a tie). The
// shares add up to `total` exactly and none has the other sign.
QList<double> rateio(double total, const QList<double>& pesos);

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
