/*
 * Turns the text typed in the event windows into checked values and finally into an AgendaEvent.
 * The numeric checks go through numero_campo, so decimal commas and surrounding blanks are treated
 * alike. They only answer yes or no; evento_dos_campos does not call them and limits the numbers
 * by itself.
 */
#include "office/regras/agenda_campos.h"
#include <QDate>
#include <cmath>

namespace orv::office {

std::optional<long long> numero_campo(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // The 1e15 bound keeps the cast below within long long, and whole numbers up to it are exact
    // in a double.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e15) return std::nullopt;
    // Rounds down, not toward zero: "2,9" gives 2 and "-0,5" gives -1.
    return static_cast<long long>(std::floor(v));
}

bool dia_rejeitado(const QString& dia, bool mes_habilitado, int mes, bool ano_habilitado, const QString& ano) {
    if (dia.isEmpty() || dia == QStringLiteral("0")) return false;
    int limite = 28;
    if (mes_habilitado) {
        if (mes < 1 || mes > 12) return false;
        if (mes == 2) {
            limite = 28;
            if (ano_habilitado) {
                // With the year field enabled, a year that is blank or not a number rejects the
                // day. "29" passes in February with "2024" (limit 29) and fails with "2023" (limit
                // 28).
                const auto a = numero_campo(ano);
                if (!a) return true;
                if (*a > 0 && *a < 10000 && QDate::isLeapYear(int(*a))) limite = 29;
            }
        } else if (mes == 4 || mes == 6 || mes == 9 || mes == 11) {
            limite = 30;
        } else {
            limite = 31;
        }
    }
    const auto n = numero_campo(dia);
    return !n || *n < 1 || *n > limite;
}

QString dia_ao_sair(const QString& dia) {
    const QString t = dia.trimmed();
    const auto n = numero_campo(t);
    if (!n || t.isEmpty() || t == QStringLiteral("0")) return QStringLiteral("01");
    return QStringLiteral("%1").arg(*n, 2, 10, QLatin1Char('0'));
}

bool semana_rejeitada(const QString& semana) {
    if (semana.isEmpty()) return false;
    const auto n = numero_campo(semana);
    return !n || *n <= 0 || *n >= 6;
}

QString sufixo_ordinal(const QString& semana) {
    const QChar c = semana.isEmpty() ? QChar() : semana.back();
    if (c == QLatin1Char('1')) return QStringLiteral("st");
    if (c == QLatin1Char('2')) return QStringLiteral("nd");
    if (c == QLatin1Char('3')) return QStringLiteral("rd");
    return QStringLiteral("th");
}

bool ano_rejeitado(const QString& ano) {
    if (ano.isEmpty()) return false;
    const auto n = numero_campo(ano);
    return !n || *n <= 0 || *n >= 10000;
}

bool aviso_rejeitado(const QString& dias) {
    if (dias.isEmpty()) return false;
    const auto n = numero_campo(dias);
    return !n || *n < 0 || *n > 100;
}

AgendaEvent evento_dos_campos(const CamposEvento& c, bool edicao) {
    // Clamping comes before the narrowing casts, which would otherwise wrap: "40000" in a 16-bit
    // field is stored as 32767.
    auto inteiro = [](const QString& t, long long minimo, long long maximo) {
        const auto n = numero_campo(t);
        return n ? std::clamp(*n, minimo, maximo) : 0LL;
    };
    AgendaEvent e;
    e.ByDOW = c.porDiaSemana;
    e.DOW = int16_t(std::clamp(c.diaSemana, 0, 7));
    e.Week = int16_t(inteiro(c.semana, -32768, 32767));
    e.Month = int16_t(std::clamp(c.mes, 0, 12));
    e.Day = int16_t(inteiro(c.dia, -32768, 32767));
    e.Year = int32_t(inteiro(c.ano, INT32_MIN, INT32_MAX));
    e.Annually = c.anual;
    e.Weekly = c.semanal;
    e.Monthly = c.mensal;
    e.Once = c.umaVez;
    // A new event with hora "08:30" and titulo "Dentista" is stored as "08:30  Dentista"; an
    // edited title goes back without a prefix being added again.
    e.Title = edicao ? c.titulo : c.hora + QStringLiteral("  ") + c.titulo;
    e.Description = c.descricao;
    e.Alert = c.avisar;
    e.AlertDays = int16_t(inteiro(c.diasAviso, -32768, 32767));
    return e;
}

} // namespace orv::office
