// The field rules shared by the NF-e text files.
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include "notas/regras/nfe_campos.h"

using namespace orv::notas;

TEST(NfeCampos, NumbersRoundHalvesAwayFromZeroWithADecimalPoint) {
    struct Caso {
        double valor;
        int decimais;
        const char* esperado;
    };
    // Values such as 2.675 are stored slightly below the half, and plain formatting would give
    // 2.67; numero must give 2.68. A result that rounds to zero loses its sign, so -0.004 is
    // written 0.00, and large values get neither grouping nor an exponent.
    const Caso casos[] = {
        {2.675, 2, "2.68"},          {1.005, 2, "1.01"},        {-3.456, 2, "-3.46"},
        {-2.675, 2, "-2.68"},        {-0.004, 2, "0.00"},       {0, 2, "0.00"},
        {1234567.5, 2, "1234567.50"}, {12345678901234.0, 2, "12345678901234.00"},
        {2, 4, "2.0000"},            {5, 10, "5.0000000000"},   {0.5, 0, "1"},
        {2.5, 0, "3"},               {1.0 / 3, 4, "0.3333"},    {10.006, 2, "10.01"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(nfe::numero(c.valor, c.decimais), QString::fromLatin1(c.esperado)) << c.valor << " " << c.decimais;
    // Reading the written text back gives the amount the file really holds, 10.01, and not the
    // 10.006 that went in.
    EXPECT_DOUBLE_EQ(nfe::valor_escrito(nfe::numero(10.006, 2)), 10.01);
    // Infinity and NaN have no decimal form, so they throw instead of reaching a file as text.
    EXPECT_THROW(nfe::numero(std::numeric_limits<double>::infinity(), 2), std::overflow_error);
    EXPECT_THROW(nfe::numero(std::numeric_limits<double>::quiet_NaN(), 2), std::overflow_error);
}

// Typed texts use the dot for thousands and the comma for decimals: 1.234,5 becomes 1234.500. Text
// that is not a number, or is empty, passes through unchanged.
TEST(NfeCampos, TypedNumberTextsAndWholeNumbers) {
    EXPECT_EQ(nfe::numero_texto(QStringLiteral("1.234,5"), 3), QStringLiteral("1234.500"));
    EXPECT_EQ(nfe::numero_texto(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    EXPECT_EQ(nfe::numero_texto(QString(), 3), QString());
    EXPECT_EQ(nfe::inteiro(2), QStringLiteral("2"));
}

// Each field is closed by a bar, the last one too, so two empty fields at the end still show as
// two extra bars. A bar inside a text would split its field, so limpa_campo drops it, and a CR LF
// pair becomes a single space.
TEST(NfeCampos, LinesCleaningAndCuts) {
    EXPECT_EQ(nfe::linha(u"W", {}), QStringLiteral("W|"));
    EXPECT_EQ(nfe::linha(u"H", {QStringLiteral("1"), QStringLiteral(" ")}), QStringLiteral("H|1| |"));
    EXPECT_EQ(nfe::linha(u"N06", QStringList{QStringLiteral("0"), QStringLiteral("41"), {}, {}}),
              QStringLiteral("N06|0|41|||"));
    EXPECT_EQ(nfe::limpa_campo(QStringLiteral("a|b\r\nc")), QStringLiteral("ab c"));
    EXPECT_EQ(nfe::apaga(QStringLiteral("12.345.678/0001-90"), u" .,/\\-"), QStringLiteral("12345678000190"));
    EXPECT_EQ(nfe::ultimos(QStringLiteral("123456789"), 7), QStringLiteral("3456789"));
    EXPECT_EQ(nfe::ultimos(QStringLiteral("12"), 7), QStringLiteral("12"));
    EXPECT_EQ(nfe::branco(QString()), QStringLiteral(" "));
    EXPECT_EQ(nfe::sem_acentos(QStringLiteral("Ação São João")), QStringLiteral("Acao Sao Joao"));
}

// Cleaning removes spaces, dots, hyphens, underscores, colons and semicolons only. Letters and the
// slash stay, so that the validity check can refuse them. Digits alone are not enough either: the
// 20-digit number is refused.
TEST(NfeCampos, InvoiceNumberCleaning) {
    struct Caso {
        const char* digitado;
        const char* limpo;
        bool valido;
    };
    const Caso casos[] = {
        {" 12.345-6 ", "123456", true}, {"A-1", "A1", false}, {"12/3", "12/3", false},
        {" .-_;:", "", false},          {"1500", "1500", true}, {"99999999999999999999", "99999999999999999999", false},
    };
    for (const Caso& c : casos) {
        const QString limpo = nfe::limpa_numero_nota(QString::fromLatin1(c.digitado));
        EXPECT_EQ(limpo, QString::fromLatin1(c.limpo)) << c.digitado;
        EXPECT_EQ(nfe::numero_nota_valido(limpo), c.valido) << c.digitado;
        // Only a valid number names a file; anything else could name another path.
        if (c.valido) EXPECT_EQ(nfe::nome_arquivo(limpo), QStringLiteral("NFE") + limpo + QStringLiteral(".TXT"));
        else EXPECT_THROW(nfe::nome_arquivo(limpo), std::invalid_argument) << c.digitado;
    }
}

// The forms the layout takes for codes typed freely: telephones with their
// digits only (cut after cleaning), plates of letters and digits, service
// list items without leading zeros, and shares that add up.
TEST(NfeCampos, CodigosNaFormaDoLeiaute) {
    EXPECT_EQ(nfe::telefone(QStringLiteral("(11) 5555-1234"), 14), QStringLiteral("1155551234"));
    // The limit of 10 applies to the digits. Cutting the typed text first would keep "(21) 2222-"
    // and lose the last four digits.
    EXPECT_EQ(nfe::telefone(QStringLiteral("(21) 2222-3333"), 10), QStringLiteral("2122223333"));
    EXPECT_EQ(nfe::telefone(QStringLiteral("+55 (011) 95555-1234"), 14), QStringLiteral("55011955551234"));
    // Too few digits for a telephone give an empty text, as do the seven digits of the postal code
    // below, which is not padded to eight.
    EXPECT_EQ(nfe::telefone(QStringLiteral("ramal 12"), 14), QString());
    EXPECT_EQ(nfe::cep(QStringLiteral("01.234-567")), QStringLiteral("01234567"));
    EXPECT_EQ(nfe::cep(QStringLiteral("1234-567")), QString());
    EXPECT_EQ(nfe::inscricao_estadual(QStringLiteral(" isento ")), QStringLiteral("ISENTO"));
    EXPECT_EQ(nfe::inscricao_estadual(QStringLiteral("110.042.490-114")), QStringLiteral("110042490114"));
    EXPECT_EQ(nfe::letras_digitos(QStringLiteral("abc-1234")), QStringLiteral("ABC1234"));
    EXPECT_TRUE(nfe::placa_valida(QStringLiteral("ABC1234")));
    EXPECT_FALSE(nfe::placa_valida(QStringLiteral("ABC1D23")));
    EXPECT_TRUE(nfe::uf_valida(QStringLiteral("SP")));
    EXPECT_FALSE(nfe::uf_valida(QStringLiteral("XX")));
    EXPECT_EQ(nfe::lista_servico(QStringLiteral("14.01")), QStringLiteral("1401"));
    EXPECT_EQ(nfe::lista_servico(QStringLiteral("01.07")), QStringLiteral("107"));
    EXPECT_TRUE(nfe::cfop_valido(QStringLiteral("5102")));
    EXPECT_FALSE(nfe::cfop_valido(QStringLiteral("4102")));
    EXPECT_EQ(nfe::taxa(100), QStringLiteral("100.00"));
    // An optional rate of 0 leaves its field empty, whereas taxa writes the number.
    EXPECT_EQ(nfe::taxa_opcional(0), QString());
    // 25 x 100 / 145.5 is 17.182 and the rest 7.818. Cut to cents they make 24.99, and the missing
    // cent goes to the second share, which lost more. On a tie the later item gets it, and weights
    // that are all 0 share equally.
    EXPECT_EQ(nfe::rateio(25, {100, 45.5}), (QList<double>{17.18, 7.82}));
    EXPECT_EQ(nfe::rateio(0.01, {1, 1, 1}), (QList<double>{0, 0, 0.01}));
    EXPECT_EQ(nfe::rateio(10, {0, 0}), (QList<double>{5, 5}));
}

// Uneven cents: every share at least 0 (or at most 0 for a negative total),
// the shares adding up to the total to the cent, the cents left going to the
// items whose proportion lost most.
TEST(NfeCampos, SharesAreNeverNegativeAndAddUpExactly) {
    struct Caso {
        double total;
        QList<double> pesos, esperado;
    };
    // The parentheses matter: braces would build a list of the two values 7 and 10, not seven
    // weights of 10.
    const QList<double> sete(7, 10.0);
    // In the first case each share is 0.71 of a cent, cut to 0; the five cents left go to the last
    // five items, as all lost the same. For 0.07 over 2 and 1, the shares 4.67 and 2.33 cents are
    // cut to 4 and 2, and the first item takes the cent left.
    const Caso casos[] = {
        {0.05, sete, {0, 0, 0.01, 0.01, 0.01, 0.01, 0.01}},
        {0.02, {100, 100, 100, 0.01}, {0, 0.01, 0.01, 0}},
        {0.03, {0.01, 0.01, 1000}, {0, 0, 0.03}},
        {1, {1, 1, 1}, {0.33, 0.33, 0.34}},
        {100, {33.33, 33.33, 33.34}, {33.33, 33.33, 33.34}},
        {0.07, {2, 1}, {0.05, 0.02}},
        {-0.05, {1, 1}, {-0.02, -0.03}},
        {0, {5, 7}, {0, 0}},
        {12345678.91, {0.01, 99999999.99}, {0, 12345678.91}},
    };
    for (const Caso& c : casos) {
        const QList<double> r = nfe::rateio(c.total, c.pesos);
        // This stops the test on a wrong size, because the loop below indexes the expected list by
        // the result's positions.
        ASSERT_EQ(r.size(), c.pesos.size());
        qint64 soma = 0;
        for (qsizetype i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i], c.esperado[i], 1e-9) << c.total << " item " << i;
            EXPECT_GE(r[i] * (c.total < 0 ? -1 : 1), 0) << c.total << " item " << i;
            // The sum is kept in whole cents, so the comparison with the total is exact and free
            // of binary rounding.
            soma += qRound64(r[i] * 100);
        }
        EXPECT_EQ(soma, qRound64(c.total * 100)) << c.total;
    }
    // With no items there is nobody to take the total, and the result is an empty list rather than
    // an error.
    EXPECT_TRUE(nfe::rateio(1, {}).isEmpty());
}

// Text pasted from office programs: the Windows code page's 0x80-0x9F and
// characters beyond Latin-1 in their nearest plain form; Latin-1 letters
// stay as they are.
TEST(NfeCampos, TextInTheCharactersTheLayoutTakes) {
    // One character may become several, as the euro sign becomes EUR. The control character U+0096
    // is read as the dash that byte means in the Windows code page. Characters with no plain form
    // give one question mark each, even the emoji, which takes two UTF-16 units.
    const struct {
        const char16_t* texto;
        const char* esperado;
    } casos[] = {
        {u"Caf\u00e9 \u2014 a\u00e7\u00e3o \u2013 j\u00e1", "Caf\u00e9 - a\u00e7\u00e3o - j\u00e1"},
        {u"\u201cAspas\u201d e \u2018simples\u2019 \u201e\u201a", "\"Aspas\" e 'simples' \"'"},
        {u"\u20ac 10 \u2026 \u0152uvre \u0153 \u2122 \u0160\u017d\u0178", "EUR 10 ... OEuvre oe TM SZY"},
        {u"Dvo\u0159\u00e1k \u0141\u00f3d\u017a \ufb01m", "Dvor\u00e1k L\u00f3dz fim"},
        {u"tab\there\u00a0nbsp \u0096 c1", "tab here nbsp - c1"},
        {u"\u4e2d\u6587 \U0001F600", "?? ?"},
        {u"linha\r\nquebrada|x", "linha quebradax"},
    };
    for (const auto& c : casos) {
        const QString r = nfe::limpa_campo(QString::fromUtf16(c.texto));
        EXPECT_EQ(r, QString::fromUtf8(c.esperado)) << QString::fromUtf16(c.texto).toStdString();
        // Whatever the input, only 0x20 to 0x7E and 0xA1 to 0xFF may remain; the no-break space,
        // 0xA0, is outside and must have become a plain space.
        for (const QChar ch : r)
            EXPECT_TRUE(ch.unicode() >= 0x20 && ch.unicode() <= 0xFF && !(ch.unicode() >= 0x7F && ch.unicode() <= 0xA0));
    }
}
