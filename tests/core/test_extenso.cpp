// The amount in words: every documented amount and every scale, one blank
// between words, with the words for 17, one million and one billion and the
// cents ending in 1 written correctly.
#include <gtest/gtest.h>
#include "support/impressao_qt.h"
#include <stdexcept>
#include "core/extenso.h"

using orv::core::texto_extenso;

namespace {

// Gives amounts as Brazilian-formatted text to texto_extenso, with the currency's singular and
// plural names, and compares the whole sentence it returns. One table holds the accepted amounts
// and the words for each; a second test lists texts that must throw std::invalid_argument and ends
// with the largest amount still accepted. The tests share no state, so a new amount needs only a
// new row.
struct Caso {
    const char* valor;
    const char* texto;
};

// Comparison is exact, down to the blank that ends "Hum real ". "Hum" opens a sentence and "um" is
// used further on, as in "Hum milhão e um mil reais". "de" comes before the currency only when
// nothing follows the millions or billions: 2.000.000,00 gives "Dois milhões de reais", but
// 2.000.100,00 gives "Dois milhões e cem reais". A zero amount gives an empty text. "1,234.56"
// shows that the two separators may also be swapped.
const Caso kCasos[] = {
    {",00", ""},
    {"0,00", ""},
    {",01", "Hum centavo"},
    {",05", "Cinco centavos"},
    {",10", "Dez centavos"},
    {",21", "Vinte e um centavos"},
    {",50", "Cinquenta centavos"},
    {"0,50", "Cinquenta centavos"},
    {"1,00", "Hum real "},
    {"1,01", "Hum real e um centavo"},
    {"1,11", "Hum real e onze centavos"},
    {"2,00", "Dois reais"},
    {"5,05", "Cinco reais e cinco centavos"},
    {"15,50", "Quinze reais e cinquenta centavos"},
    {"21,00", "Vinte e um reais"},
    {"100,00", "Cem reais"},
    {"110,00", "Cento e dez reais"},
    {"123,45", "Cento e vinte e três reais e quarenta e cinco centavos"},
    {"1.000,00", "Hum mil reais"},
    {"1.050,00", "Hum mil e cinquenta reais"},
    {"1.100,00", "Hum mil e cem reais"},
    {"12.345,67", "Doze mil e trezentos e quarenta e cinco reais e sessenta e sete centavos"},
    {"1.000.000,00", "Hum milhão de reais"},
    {"2.000.000,00", "Dois milhões de reais"},
    {"2.000.100,00", "Dois milhões e cem reais"},
    {"2.003.005,00", "Dois milhões e três mil e cinco reais"},
    {"1.234.567,89",
     "Hum milhão e duzentos e trinta e quatro mil e quinhentos e sessenta e sete reais e oitenta e nove centavos"},
    {"1.000.000.000,00", "Hum bilhão de reais"},
    {"2.500.000.000,00", "Dois bilhões e quinhentos milhões de reais"},
    {"1,234.56", "Hum mil e duzentos e trinta e quatro reais e cinquenta e seis centavos"},
    // Seventeen everywhere it can stand, and the other cents ending in 1.
    {"17,00", "Dezessete reais"},
    {"117,00", "Cento e dezessete reais"},
    {"2,17", "Dois reais e dezessete centavos"},
    {",17", "Dezessete centavos"},
    {"3,91", "Três reais e noventa e um centavos"},
    {",31", "Trinta e um centavos"},
    // Each scale with a group of one, of zeros and of hundreds after it.
    {"1.001,00", "Hum mil e um reais"},
    {"1.001.000,00", "Hum milhão e um mil reais"},
    {"1.000.001,01", "Hum milhão e um reais e um centavo"},
    {"1.001.000.000,00", "Hum bilhão e um milhão de reais"},
    {"2.001.000.000,00", "Dois bilhões e um milhão de reais"},
    {"1.002.000.000,00", "Hum bilhão e dois milhões de reais"},
    {"1.000.000.001,00", "Hum bilhão e um reais"},
    {"1.001.001.001,00", "Hum bilhão e um milhão e um mil e um reais"},
    {"1.000.001.000,00", "Hum bilhão e um mil reais"},
    {"10.001.000.000,00", "Dez bilhões e um milhão de reais"},
    {"100.100.100.100,00", "Cem bilhões e cem milhões e cem mil e cem reais"},
    {"21.021.021.021,21", "Vinte e um bilhões e vinte e um milhões e vinte e um mil e vinte e um reais e vinte e um centavos"},
};

TEST(ValorExtenso, TabelaDeValores) {
    for (const Caso& c : kCasos) {
        EXPECT_EQ(texto_extenso(QString::fromUtf8(c.valor), QStringLiteral("real"), QStringLiteral("reais")),
                  QString::fromUtf8(c.texto))
            << c.valor;
        // Only two blanks in a row fail here; the single one at the end of "Hum real " passes.
        EXPECT_FALSE(texto_extenso(QString::fromUtf8(c.valor), QStringLiteral("real"), QStringLiteral("reais"))
                         .contains(QStringLiteral("  ")))
            << c.valor;
    }
}

// Amounts outside 0 to 999.999.999.999,99, and texts that are no amount in
// the documented form, are refused instead of giving wrong words.
TEST(ValorExtenso, ForaDoIntervaloOuDaFormaERecusado) {
    // Besides amounts too large or negative, the list has a number without cents, groups of two,
    // four or no digits, thousands without their point, and letters among the digits.
    for (const char* v : {"5", "1.000.000.000.000,00", "999.999.999.999.999,99", "-1,00", "-,50", "-0,01",
                          "1234,00", "1.23,00", "12.3456,00", "1.000,0a", "a,00", "1..000,00", ".000,00"}) {
        EXPECT_THROW(texto_extenso(QString::fromUtf8(v), QStringLiteral("real"), QStringLiteral("reais")),
                     std::invalid_argument)
            << v;
    }
    // One cent more would be 1.000.000.000.000,00, which the loop above expects to be refused.
    EXPECT_EQ(texto_extenso(QStringLiteral("999.999.999.999,99"), QStringLiteral("real"), QStringLiteral("reais")),
              QStringLiteral("Novecentos e noventa e nove bilhões e novecentos e noventa e nove milhões "
                             "e novecentos e noventa e nove mil e novecentos e noventa e nove reais "
                             "e noventa e nove centavos"));
}

} // namespace
