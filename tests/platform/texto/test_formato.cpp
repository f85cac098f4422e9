#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QVariant>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/texto/formato.h"

using namespace orv::texto;

namespace {

struct CasoFormato {
    QVariant valor;
    const char* formato;
    const char* esperado;
};

void PrintTo(const CasoFormato& c, std::ostream* os) {
    *os << c.valor.toString().toStdString() << " with \"" << c.formato << "\"";
}

class FormataNumero : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormataNumero, AsTheBrazilianFormatShowsIt) {
    const CasoFormato& c = GetParam();
    EXPECT_EQ(formata(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Tabela, FormataNumero, ::testing::Values(
    // plain decimals, no grouping
    CasoFormato{12, "#####0.00", "12,00"},
    CasoFormato{1234.5, "#####0.00", "1234,50"},
    CasoFormato{0, "#####0.00", "0,00"},
    CasoFormato{0.5, "#####0.00", "0,50"},
    CasoFormato{-3.456, "#####0.00", "-3,46"},
    CasoFormato{12345678.9, "#####0.00", "12345678,90"},      // more digits than places
    CasoFormato{1.005, "0.00", "1,01"},                       // half away from zero, as written
    CasoFormato{2.675, "0.00", "2,68"},
    CasoFormato{-2.675, "0.00", "-2,68"},
    CasoFormato{-0.004, "0.00", "0,00"},                      // no "-0,00"
    CasoFormato{0.125, "######0.000", "0,125"},
    // 15 significant digits first: an exact half at the 16th rounds up (with
    // a carry through all of them), a value stored just below a half does not
    CasoFormato{535168353941424.5, "0", "535168353941425"},
    CasoFormato{75768004191473.25, "0.00", "75768004191473,30"},
    CasoFormato{999999999999999.5, "0", "1000000000000000"},
    CasoFormato{99999999999999.95, "#,##0.0", "100.000.000.000.000,0"},
    CasoFormato{-78409317927.62085, "Percent", "-7840931792762,08%"},
    // grouping
    CasoFormato{1234.5, "#,##0.00", "1.234,50"},
    CasoFormato{1234567.891, "#,##0.00", "1.234.567,89"},
    CasoFormato{999.995, "#,##0.00", "1.000,00"},
    CasoFormato{-1234.5, "#,##0.00", "-1.234,50"},
    CasoFormato{0, "#,##0.00", "0,00"},
    CasoFormato{1234567.5, "####,###,##0.00", "1.234.567,50"},
    CasoFormato{1234.5, "#,##0", "1.235"},
    CasoFormato{1234.5, "#,###.00", "1.234,50"},
    CasoFormato{0.5, "#,###.00", ",50"},
    // sections: positive;negative;zero;null
    CasoFormato{1234.5, "#,##0.00;(#,##0.00);0.00;0.00", "1.234,50"},
    CasoFormato{-1234.5, "#,##0.00;(#,##0.00);0.00;0.00", "(1.234,50)"},
    CasoFormato{0, "#,##0.00;(#,##0.00);0.00;0.00", "0,00"},
    CasoFormato{QVariant(), "#,##0.00;(#,##0.00);0.00;0.00", "0,00"},
    CasoFormato{QVariant(), "#,##0.00", ""},
    CasoFormato{0, "0.00;(0.00);\"zero\"", "zero"},
    CasoFormato{-5, "0.00;;\"zero\"", "-5,00"},
    // integers and padding
    CasoFormato{2.5, "0", "3"},
    CasoFormato{-2.5, "0", "-3"},
    CasoFormato{42, "000000", "000042"},
    CasoFormato{1234567, "000000", "1234567"},
    CasoFormato{7, "00", "07"},
    // digits laid into a pattern from the right
    CasoFormato{7032011, "##/##/####", "7/03/2011"},
    CasoFormato{17032011, "##/##/####", "17/03/2011"},
    CasoFormato{70311, "##/##/##", "7/03/11"},
    CasoFormato{QStringLiteral("07/03/2011"), "##/##/####", "07/03/2011"},   // not a number: as it is
    // named formats
    CasoFormato{1234.56, "Currency", "R$ 1.234,56"},
    CasoFormato{-1234.56, "Currency", "-R$ 1.234,56"},
    CasoFormato{0.125, "Percent", "12,50%"},
    CasoFormato{1234.5, "Fixed", "1234,50"},
    CasoFormato{1234.5, "Standard", "1.234,50"},
    CasoFormato{1234.5, "", "1234,5"},
    CasoFormato{1234.5, "General Number", "1234,5"},
    // text values are read as Brazilian numbers
    CasoFormato{QStringLiteral("1.234,5"), "#####0.00", "1234,50"},
    CasoFormato{QStringLiteral("abc"), "#####0.00", "abc"},
    CasoFormato{QStringLiteral(""), "#####0.00", ""}
));

INSTANTIATE_TEST_SUITE_P(Datas, FormataNumero, ::testing::Values(
    CasoFormato{QDate(2011, 3, 7), "dd/mm/yyyy", "07/03/2011"},
    CasoFormato{QDate(2011, 3, 7), "DD/MM/YYYY", "07/03/2011"},
    CasoFormato{QDate(2011, 3, 7), "dd/mm/YYYY", "07/03/2011"},
    CasoFormato{QDate(2011, 3, 7), "dd/mm/yy", "07/03/11"},
    CasoFormato{QDate(2011, 3, 7), "DD_MM_YYYY", "07_03_2011"},
    CasoFormato{QDate(2011, 3, 7), "YYMMDD", "110307"},
    CasoFormato{QDate(2011, 3, 7), "yyyy-mm-dd", "2011-03-07"},
    CasoFormato{QDate(2011, 3, 7), "YYYY-mm-dd", "2011-03-07"},
    CasoFormato{QDate(2011, 3, 7), "dd mmm yyyy", "07 mar 2011"},
    CasoFormato{QDate(2011, 3, 7), "Short Date", "07/03/2011"},
    CasoFormato{QDate(2011, 3, 7), "Long Date", "segunda-feira, 7 de março de 2011"},
    CasoFormato{QDateTime(QDate(2011, 3, 7), QTime(9, 5, 3)), "hh:mm", "09:05"},
    CasoFormato{QDateTime(QDate(2011, 3, 7), QTime(9, 5, 3)), "hh:mm:ss", "09:05:03"},
    CasoFormato{QDateTime(QDate(2011, 3, 7), QTime(9, 5, 3)), "dd/mm/yyyy hh:mm", "07/03/2011 09:05"},
    CasoFormato{QTime(14, 30), "hh:mm", "14:30"},
    CasoFormato{QStringLiteral("2011-03-07"), "dd/mm/yyyy", "07/03/2011"},       // the stored form
    CasoFormato{QStringLiteral("2011-03-07 10:20:30"), "hh:mm:ss", "10:20:30"},
    CasoFormato{QStringLiteral("7/3/2011"), "dd/mm/yyyy", "07/03/2011"},
    CasoFormato{QStringLiteral("não é data"), "dd/mm/yyyy", "não é data"},
    CasoFormato{QVariant(), "dd/mm/yyyy", ""},
    CasoFormato{QDate(2011, 3, 7), "", "07/03/2011"},
    CasoFormato{QDateTime(QDate(2011, 3, 7), QTime(10, 0)), "", "07/03/2011 10:00:00"},
    CasoFormato{1e15, "ddd dddd mmm mmmm", "#NÚM!"},   // a serial past any date is too large for it
    CasoFormato{-1e300, "dd/mm/yyyy", "#NÚM!"},
    CasoFormato{QStringLiteral("1000000000000000"), "dd/mm/yyyy", "#NÚM!"},
    CasoFormato{1e15, "General Date", "#NÚM!"}
));

// Infinities and NaN are no amount: every kind of format shows the error
// text instead of a zero or an empty cell.
TEST(Formata, NonFiniteNumbersShowTheErrorText) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const QVariant& v : {QVariant(inf), QVariant(-inf), QVariant(nan), QVariant(float(inf))}) {
        for (const char* f : {"", "#,##0.00", "0.00;(0.00);\"zero\"", "Currency", "Standard", "Percent",
                              "General Number", "dd/mm/yyyy", "General Date"}) {
            EXPECT_EQ(formata(v, QString::fromUtf8(f)), QStringLiteral("#NÚM!")) << v.toDouble() << " " << f;
        }
    }
    EXPECT_EQ(formata(1e300, QStringLiteral("0.00")).size(), 304);   // large but finite: digits
}

// A finite value whose shown form passes the largest double (a percentage
// multiplies by 100) is too large for its format: the error text, as an
// infinity, never a zero.
TEST(Formata, ValuesTooLargeForTheirFormatShowTheErrorText) {
    struct Caso { double v; const char* f; };
    for (const Caso& c : {Caso{1e307, "0.00%"}, Caso{-1e307, "0.00%"}, Caso{1.7e308, "Percent"},
                          Caso{-1e307, "0.00;(0.00%)"}, Caso{1e307, "#,##0%;(0%);\"zero\""}}) {
        EXPECT_EQ(formata(c.v, QString::fromUtf8(c.f)), QStringLiteral("#NÚM!")) << c.v << " " << c.f;
    }
    EXPECT_EQ(formata(1e300, QStringLiteral("0%")).size(), 304);   // still within range: digits
}

// The machine's locale never changes the result.
TEST(Formata, IgnoresTheMachineLocale) {
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(formata(1234.5, QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
    EXPECT_EQ(parseNumeroBr(QStringLiteral("1.234,5")), 1234.5);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formata(0.5, QStringLiteral("0.00")), QStringLiteral("0,50"));
    EXPECT_EQ(parseNumeroBr(QStringLiteral("1234.5")), 1234.5);
    QLocale::setDefault(antes);
}

struct CasoNumero {
    const char* texto;
    bool valido;
    double valor;
};

class LeNumero : public ::testing::TestWithParam<CasoNumero> {};

TEST_P(LeNumero, ReadsTheBrazilianForm) {
    const CasoNumero& c = GetParam();
    bool ok = !c.valido;
    const double v = parseNumeroBr(QString::fromUtf8(c.texto), &ok);
    EXPECT_EQ(ok, c.valido);
    EXPECT_EQ(numeroValido(QString::fromUtf8(c.texto)), c.valido);
    if (c.valido) EXPECT_DOUBLE_EQ(v, c.valor);
    else EXPECT_EQ(v, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Tabela, LeNumero, ::testing::Values(
    CasoNumero{"1.234,5", true, 1234.5},
    CasoNumero{"1.234.567,89", true, 1234567.89},
    CasoNumero{"1234,5", true, 1234.5},
    CasoNumero{"12", true, 12},
    CasoNumero{"  12,00  ", true, 12},
    CasoNumero{",5", true, 0.5},
    CasoNumero{"5,", true, 5},
    CasoNumero{"-3,25", true, -3.25},
    CasoNumero{"+3", true, 3},
    CasoNumero{"(1.234,50)", true, -1234.5},
    CasoNumero{"R$ 1.234,56", true, 1234.56},
    CasoNumero{"-R$ 10,00", true, -10},
    CasoNumero{"1.234", true, 1234},            // points group thousands
    CasoNumero{"1.234.567", true, 1234567},
    CasoNumero{"1234.5", true, 1234.5},         // one point that groups nothing: decimal point
    CasoNumero{"0.125", true, 0.125},
    CasoNumero{"", false, 0},
    CasoNumero{"   ", false, 0},
    CasoNumero{",", false, 0},
    CasoNumero{"-", false, 0},
    CasoNumero{"abc", false, 0},
    CasoNumero{"12a", false, 0},
    CasoNumero{"1,2,3", false, 0},
    CasoNumero{"12.34,5", false, 0},            // misplaced thousands point
    CasoNumero{"1.2.3", false, 0},
    CasoNumero{"__/__/____", false, 0}
));

// Money to the cent: half away from zero on the amount as it is written,
// whatever double holds it, and always the number the "0.00" format shows.
TEST(Centavos, HalfAwayFromZeroOnTheAmountAsWritten) {
    struct Caso {
        double valor, centavos;
        qint64 inteiros;
    };
    const Caso casos[] = {
        {1.005, 1.01, 101},            // stored as 1,00499999999999989...
        {0.285, 0.29, 29},             // stored as 0,28499999999999998...
        {2.675, 2.68, 268},
        {1.015, 1.02, 102},
        {0.125, 0.13, 13},             // an exact half
        {0.1 + 0.185, 0.29, 29},       // a sum a hair above the half
        {1.0049, 1.00, 100},
        {0.004999, 0, 0},
        {0.005, 0.01, 1},
        {-1.005, -1.01, -101},
        {-0.285, -0.29, -29},
        {-2.675, -2.68, -268},
        {-0.004, 0, 0},                // no minus zero
        {1234567890.125, 1234567890.13, 123456789013},
        {123456789012.345, 123456789012.35, 12345678901235},
        {-98765432109.875, -98765432109.88, -9876543210988},
        {9999999999999.99, 9999999999999.99, 999999999999999},
        {0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(centavos(c.valor), c.centavos);
        if (c.centavos == 0) { EXPECT_FALSE(std::signbit(centavos(c.valor))); }
        EXPECT_EQ(em_centavos(c.valor), c.inteiros);
        EXPECT_EQ(formata(c.valor, QStringLiteral("0.00")), formata(c.centavos, QStringLiteral("0.00")));
    }
    // The rule of the formats, on every amount of a sweep.
    for (int k = -20000; k <= 20000; ++k) {
        for (const double v : {k / 1000.0, k * 0.001, k * 0.0005 + 0.0025}) {
            ASSERT_EQ(centavos(v), parseNumeroBr(formata(v, QStringLiteral("0.00")))) << v;
            ASSERT_EQ(double(em_centavos(v)) / 100, centavos(v)) << v;
        }
    }
}

// The rounding is done in whole numbers for the magnitudes of money and by
// the digits outside them: at every count of decimals and magnitude, at the
// halves and a hair beside them, it is the number the format of as many
// decimals shows, and em_centavos the cents that format writes.
TEST(Centavos, EveryMagnitudeAsTheFormatShowsIt) {
    std::vector<double> valores = {
        0.0049999, 0.00499999999999999, 0.004999999999999999, 0.0050000000000001, 1e-8, 1.5e-8, 9.99999999999999e-9,
        4.9999999999999996e-7, 0.9999999999999999, 9.999999999999998, 99999999999999.98, 999999999999999.9,
        9007199254740.993, 90071992547409.93, 1e15, 1.0000000000000002e15, 5e-324, 2.2250738585072014e-308, 1e17,
        123456789012345.67, 0.30000000000000004, 1.0049999999999999, 1.0050000000000001, 2.6749999999999998,
    };
    // x,xx5 and its neighbours at every magnitude, and an exact half of each
    // decimal place.
    for (double escala = 1e-9; escala < 1e16; escala *= 10) {
        for (const double base : {1.005, 0.285, 2.675, 1.015, 8.345, 4.445, 0.125, 7.5, 9.995}) {
            const double v = base * escala;
            valores.insert(valores.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)});
        }
    }
    quint64 semente = 88172645463325252ull;
    for (int i = 0; i < 3000; ++i) {
        semente ^= semente << 13;
        semente ^= semente >> 7;
        semente ^= semente << 17;
        const int expoente = int(semente % 26) - 10;
        valores.push_back(double(semente >> 11) / double(1ull << 53) * std::pow(10.0, expoente));
    }
    for (double v : std::vector<double>(valores)) valores.push_back(-v);
    for (int casas = 0; casas <= 15; ++casas) {
        const QString formato = casas ? QStringLiteral("0.") + QString(casas, QLatin1Char('0')) : QStringLiteral("0");
        for (const double v : valores) {
            const QString mostrado = formata(v, formato);
            ASSERT_EQ(arredonda_casas(v, casas), parseNumeroBr(mostrado)) << v << " " << casas;
            if (casas == 2 && std::fabs(v) < 1e15) {
                QString digitos = mostrado;
                digitos.remove(QLatin1Char(','));
                ASSERT_EQ(em_centavos(v), digitos.toLongLong()) << v;
            }
        }
    }
}

TEST(Centavos, OtherDecimalsAndLimits) {
    EXPECT_EQ(arredonda_casas(2.6745, 3), 2.675);
    EXPECT_EQ(arredonda_casas(1.00005, 4), 1.0001);
    EXPECT_EQ(arredonda_casas(2.5, 0), 3);
    EXPECT_EQ(arredonda_casas(-2.5, 0), -3);
    EXPECT_EQ(arredonda_casas(9.09090909, 5), 9.09091);
    EXPECT_THROW(arredonda_casas(1, -1), std::invalid_argument);
    EXPECT_THROW(arredonda_casas(1, 16), std::invalid_argument);
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(centavos(inf), inf);
    EXPECT_TRUE(std::isnan(centavos(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(centavos(1e300), 1e300);
    EXPECT_EQ(em_centavos(9e15), 900000000000000000);
    EXPECT_THROW(em_centavos(1e17), std::overflow_error);
    EXPECT_THROW(em_centavos(inf), std::overflow_error);
    EXPECT_THROW(em_centavos(std::numeric_limits<double>::quiet_NaN()), std::overflow_error);
}

TEST(Datas, ReadAndWriteDayFirst) {
    EXPECT_EQ(formata_data(QDate(2011, 3, 7)), QStringLiteral("07/03/2011"));
    EXPECT_EQ(formata_data(QDate()), QString());
    EXPECT_EQ(le_data(QStringLiteral("07/03/2011")), QDate(2011, 3, 7));
    EXPECT_EQ(le_data(QStringLiteral("7/3/2011")), QDate(2011, 3, 7));
    EXPECT_EQ(le_data(QStringLiteral("07-03-2011")), QDate(2011, 3, 7));
    EXPECT_EQ(le_data(QStringLiteral("2011-03-07")), QDate(2011, 3, 7));
    EXPECT_EQ(le_data(QStringLiteral("07/03/29")), QDate(2029, 3, 7));
    EXPECT_EQ(le_data(QStringLiteral("07/03/30")), QDate(1930, 3, 7));
    EXPECT_EQ(le_data(QStringLiteral("07/03/0011")), QDate(11, 3, 7));   // four digits kept as typed
    EXPECT_EQ(le_data_hora(QStringLiteral("07/03/2011 10:20")), QDateTime(QDate(2011, 3, 7), QTime(10, 20)));
    EXPECT_EQ(le_data_hora(QStringLiteral("2011-03-07 10:20:30")), QDateTime(QDate(2011, 3, 7), QTime(10, 20, 30)));
    for (const char* invalida : {"31/02/2024", "07/13/2011", "__/__/____", "", "abc", "07/03", "07/03/2011 25:00"})
        EXPECT_FALSE(le_data(QString::fromLatin1(invalida)).isValid()) << invalida;
}

} // namespace
