// Check digits of CNPJ and CPF, and the removal of accents.
#include <gtest/gtest.h>
#include "support/impressao_qt.h"
#include "core/regras/documentos.h"

using namespace orv::core;

namespace {

TEST(Documentos, DigitoMod11) {
    EXPECT_EQ(digito_mod11(QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(digito_mod11(QStringLiteral("")), QString());
    EXPECT_EQ(digito_mod11(QStringLiteral("12a")), QString());
    // 11.222.333/0001-81: the two digits of a known CNPJ.
    EXPECT_EQ(digito_mod11(QStringLiteral("112223330001")), QStringLiteral("8"));
    EXPECT_EQ(digito_mod11(QStringLiteral("1122233300018")), QStringLiteral("1"));
}

TEST(Documentos, ValidaCnpj) {
    struct {
        const char* cnpj;
        bool valido;
    } casos[] = {
        {"11222333000181", true},
        {"11444777000161", true},
        {"11222333000182", false},   // second digit wrong
        {"11222333000191", false},   // first digit wrong
        {"1122233300018_", false},   // a partly filled mask
        {"11.222.333/0001-81", false},
        {"", false},
        {"00000000000000", true},    // one repeated digit passes like any other
        {"11222333000181xyz", true}, // characters after the fourteenth play no part
        // CNPJs with letters in the first twelve places (issued since July 2026).
        {"12ABC34501DE35", true},
        {"12abc34501de35", true},    // taken in upper case
        {"12ABC34501DE36", false},
        {"12ABC34501DE45", false},
        {"12ABC34501D#35", false},   // neither digit nor letter
        {"12ABC34501DEA5", false},   // check digits are digits
        {"12ÁBC34501DE35", false},
    };
    for (const auto& c : casos) EXPECT_EQ(valida_cnpj(QString::fromLatin1(c.cnpj)), c.valido) << c.cnpj;
}

TEST(Documentos, ValidaCpf) {
    struct {
        const char* cpf;
        bool valido;
    } casos[] = {
        {"52998224725", true},
        {"11144477735", true},
        {"52998224724", false},
        {"52998224735", false},
        {"11111111111", true},        // one repeated digit passes like any other
        {"529982247xx25", true},      // only the first nine and the last two count
        {"5299822_725", false},       // a non-digit among the first nine
        {"5299", false},
    };
    for (const auto& c : casos) EXPECT_EQ(valida_cpf(QString::fromLatin1(c.cpf)), c.valido) << c.cpf;
}

TEST(Documentos, RemoveAcentos) {
    struct {
        const char* de;
        const char* para;
    } casos[] = {
        {"Ação Índio à vista", "Acao Indio a vista"},
        {"d'água", "dagua"},
        {"ÃÁÂãáàâÉÈÊéèêÍÎÌíìîÕÔÓÒóòôõÚÙÛúùûÇç", "AAAaaaaEEEeeeIIIiiiOOOOooooUUUuuuCc"},
        {"´`'^@~", ""},
        {"À Ü ü ñ", "À Ü ü ñ"},   // outside the table: unchanged
        {"Rua São João, 10", "Rua Sao Joao, 10"},
        // Combining accents: the composed letter, a mark on nothing dropped.
        {"Cafe\u0301 Sa\u0303o q\u0301", "Cafe Sao q"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(remove_acentos(QString::fromUtf8(c.de)), QString::fromUtf8(c.para)) << c.de;
}

} // namespace
