#pragma once
// Check digits of the Brazilian company number (CNPJ, 14 digits) and personal
// tax number (CPF, 11 digits), and the removal of Portuguese accents for the
// NF-e text files. Pure functions: no database, no window, no message.
#include <QString>

namespace orv::core {

// True when `s` is not empty and holds nothing but the digits 0 to 9.
bool so_digitos(const QString& s);

// The modulus-11 check digit of a text of digits, weights 2 to 9 from the
// right and back to 2 after 9; "0" when the remainder is 0 or 1. Answers the
// empty text when `digitos` is empty or holds anything but digits.
QString digito_mod11(const QString& digitos);

// True when both check digits of the CNPJ (14 characters, punctuation
// already removed) are right. The first twelve places hold digits or, in the
// CNPJs issued since July 2026, capital letters (lower case is taken as
// upper case), each worth its character code minus 48; the two check digits
// are digits. Anything else in the places that take part (a partly filled
// mask) is not valid; characters after the fourteenth play no part.
bool valida_cnpj(const QString& cnpj);

// True when both check digits of the CPF are right: the first nine characters
// give the two digits, which must equal the last two characters (the length
// of the text plays no part). A non-digit among the first nine characters
// makes it not valid. Numbers of one repeated digit pass like any other.
bool valida_cpf(const QString& cpf);

// Replaces the accented Portuguese letters by plain ones and deletes the
// marks "´", "`", "'", "^", "@" and "~" ("Ação Índio à vista" gives
// "Acao Indio a vista", "d'água" gives "dagua"). The text is composed
// first (Unicode NFC), so that a letter written as base + combining accent
// ("e" + U+0301) counts as its accented letter; a combining mark that
// composes with nothing is deleted. Every other character, "À" and the
// letters with diaeresis among them, passes unchanged.
QString remove_acentos(const QString& texto);

} // namespace orv::core
