/*
 * Hands out sequence numbers by inserting the highest counter value plus one into the counter
 * table and letting the table's unique key settle collisions between workstations. Each pass
 * reads, claims and checks one number; a refused claim, or a number the data already holds, leads
 * to another pass. No transaction is begun here, so the claim stands or falls with the caller's
 * own.
 */
#include "labels/regras/etiquetas_sequencia.h"

#include "platform/db/connection.h"

#include <QThread>

namespace orv::labels {

bool erroChaveDuplicada(const rotulix::Erro& e) {
    return e.chaveDuplicada() || e.descricao().toUpper().contains(QLatin1String("DUPLICATE"));
}

qint32 GetNextSeqNo(rotulix::Conexao& DBConnection, const QString& tabelaContador,
                    const QString& tabelaDados, const QString& colunaChave, int esperaMs, int tentativas) {
    // Table and column names are the library's constants; refuse anything else.
    const bool comDados = !tabelaDados.trimmed().isEmpty();
    if (!db::isSafeIdentifier(tabelaContador) || (comDados && (!db::isSafeIdentifier(tabelaDados)
                                                               || !db::isSafeIdentifier(colunaChave))))
        throw rotulix::Erro::padrao(rotulix::ErroArgumento);

    // Carries the last candidate from pass to pass, so that an unreadable maximum still moves on
    // to the next number.
    qint64 anterior = 0;
    int recusas = 0;
    for (;;) {
        qint64 maior = anterior;
        try {
            auto rs = DBConnection.Open(QStringLiteral(" Select MAX(LastTransSeqNo) AS MaxNum From ") + tabelaContador);
            if (!rs->Eof()) {
                const QVariant v = rs->Value(QStringLiteral("MaxNum"));
                bool ok = false;
                // MAX over an empty table gives Null, which leaves ok false: the first number is
                // then 0 + 1 = 1.
                const qint64 n = v.isNull() ? 0 : v.toLongLong(&ok);
                if (ok) maior = n;
            }
        } catch (const rotulix::Erro&) {
            // An unreadable maximum: the number of the previous pass stands in.
        }
        const qint64 candidato = maior + 1;
        if (candidato > 2147483647LL) throw rotulix::Erro::padrao(rotulix::ErroEstouro);
        anterior = candidato;
        try {
            DBConnection.Execute(QStringLiteral(" Insert Into ") + tabelaContador + QStringLiteral(" Values (?)"),
                                 {candidato});
        } catch (const rotulix::Erro& e) {
            // Refusals add up over the whole call, not per number: with 30 attempts the 31st
            // refusal is rethrown unchanged.
            if (!erroChaveDuplicada(e) || ++recusas > tentativas) throw;
            // Another workstation claimed it first: wait and read again.
            if (esperaMs > 0) QThread::msleep(ulong(esperaMs));
            // Steps back, so the refused number is tried again if the next maximum cannot be read.
            anterior = maior;
            continue;
        }
        if (comDados) {
            auto rs = DBConnection.Open(QStringLiteral(" SELECT ") + colunaChave + QStringLiteral(" FROM ")
                                            + tabelaDados + QStringLiteral(" WHERE  ") + colunaChave
                                            + QStringLiteral(" = ?"),
                                        {candidato});
            if (!rs->Eof()) continue;   // the data already holds it: the counter row stays
        }
        // Handing out 250 removes the rows below 150. The new row stays, since the next call's MAX
        // builds on it.
        DBConnection.Execute(QStringLiteral(" Delete From ") + tabelaContador
                                 + QStringLiteral(" Where LastTransSeqNo < ?"),
                             {candidato - 100});
        return qint32(candidato);
    }
}

} // namespace orv::labels
