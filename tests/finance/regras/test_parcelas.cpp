// The split of an amount into installments: amounts that add up to the
// amount to the cent, and due dates every so many days or on a fixed day.
#include <gtest/gtest.h>
#include <cmath>
#include "finance/regras/parcelas.h"

using namespace orv::finance;

namespace {

QList<QDate> datas(std::initializer_list<const char*> textos) {
    QList<QDate> r;
    for (const char* t : textos) r << QDate::fromString(QString::fromLatin1(t), QStringLiteral("dd/MM/yyyy"));
    return r;
}

TEST(Parcelas, ValoresArredondadosComADiferencaNaPrimeira) {
    struct Caso {
        double total;
        int n;
        QList<double> esperado;
    };
    const Caso casos[] = {
        {100.00, 3, {33.34, 33.33, 33.33}},
        {200.00, 3, {66.66, 66.67, 66.67}},   // each rounds up; the first gives the cent back
        {0.01, 2, {0.00, 0.01}},              // half a cent rounds away from zero
        {10.00, 4, {2.50, 2.50, 2.50, 2.50}},
        {-100.00, 3, {-33.34, -33.33, -33.33}},
        {50.00, 0, {50.00}},                  // a count of 0 is one installment
        {50.00, -2, {}},                      // a negative count gives none
        {0.00, 2, {0.00, 0.00}},
        {2.675, 1, {2.68}},                   // the amount to the cent as it is shown: 2,675 is 2,68
        {1.005, 2, {0.50, 0.51}},             // 1,01, although the double lies below 1,005
    };
    for (const Caso& c : casos) {
        const QList<double> v = valores_parcelas(c.total, c.n);
        ASSERT_EQ(v.size(), c.esperado.size()) << c.total << " em " << c.n;
        for (int i = 0; i < v.size(); ++i) EXPECT_DOUBLE_EQ(v[i], c.esperado[i]) << c.total << " em " << c.n << " #" << i;
    }
}

TEST(Parcelas, SomaSempreOTotalExato) {
    for (const double total : {0.07, 1.00, 99.99, 100.00, 1234.56, 98765.43})
        for (int n = 1; n <= 13; ++n) {
            qint64 centavos = 0;
            for (double v : valores_parcelas(total, n)) centavos += std::llround(v * 100);
            EXPECT_EQ(centavos, std::llround(total * 100)) << total << " em " << n;
        }
}

TEST(Parcelas, Vencimentos) {
    struct Caso {
        const char* primeiro;
        int n;
        int periodo;
        bool dia_fixo;
        QList<QDate> esperado;
    };
    const Caso casos[] = {
        {"10/01/2024", 3, 30, false, datas({"10/01/2024", "09/02/2024", "10/03/2024"})},
        {"10/01/2024", 1, 30, false, datas({"09/02/2024"})},   // a single one falls a period later
        {"10/01/2024", 3, 0, false, datas({"10/01/2024", "10/01/2024", "10/01/2024"})},
        {"10/01/2024", 1, 0, false, datas({"10/01/2024"})},
        {"10/01/2024", 0, 30, false, datas({"09/02/2024"})},   // a count of 0 is one
        {"31/01/2023", 4, 0, true, datas({"31/01/2023", "28/02/2023", "31/03/2023", "30/04/2023"})},
        {"29/02/2024", 3, 0, true, datas({"28/02/2024", "29/03/2024", "29/04/2024"})},   // February is always cut to 28
        {"10/11/2023", 3, 0, true, datas({"10/11/2023", "10/12/2023", "10/01/2024"})},   // year change
        {"15/12/2023", 1, 0, true, datas({"15/01/2024"})},     // a single one falls a month later
        {"31/05/2023", 3, 99, true, datas({"31/05/2023", "30/06/2023", "31/07/2023"})},   // the period is not used
        {"10/01/2024", -1, 30, false, {}},
    };
    for (const Caso& c : casos) {
        const QDate primeiro = QDate::fromString(QString::fromLatin1(c.primeiro), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(vencimentos_parcelas(primeiro, c.n, c.periodo, c.dia_fixo), c.esperado)
            << c.primeiro << " n=" << c.n << " p=" << c.periodo << " fixo=" << c.dia_fixo;
    }
    EXPECT_TRUE(vencimentos_parcelas(QDate(), 3, 30, false).isEmpty());
}

TEST(Parcelas, DivideJuntaValoresEDatas) {
    const QList<Parcela> p = divide_parcelas(100.00, 3, QDate(2024, 1, 10), 30, false);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].vencimento, QDate(2024, 1, 10));
    EXPECT_DOUBLE_EQ(p[0].valor, 33.34);
    EXPECT_EQ(p[2].vencimento, QDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(p[2].valor, 33.33);
}

} // namespace
