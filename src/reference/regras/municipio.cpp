/*
 * Finds a city's IBGE codes with one query that ignores case and accents, then chooses among the
 * returned rows by the name as typed. Accents are folded on both sides, in the parameter here and
 * in the column by sem_acento.
 */
#include "reference/regras/municipio.h"
#include <QDir>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/textcompare.h"
#include "reference/regras/bancos_cep.h"

namespace orv::reference {

std::optional<CodigosIbge> busca_codigos_ibge(const QString& pasta_dados, const QString& cidade, const QString& estado) {
    const QString nome = cidade.trimmed(), uf = estado.trimmed();
    if (nome.isEmpty() || uf.isEmpty()) return std::nullopt;
    db::Connection banco = abre_banco_cep(QDir(pasta_dados).filePath(QStringLiteral("CODIGOMUNICIPIO.db")));
    std::optional<CodigosIbge> r;
    {
        // A state holds at most 853 municipalities: the state's rows are
        // compared by name without an index.
        db::Recordset rs = banco.open(QStringLiteral("SELECT MINICIPIO, CODIGO_UF, CODIGO_MUNICIPIO FROM COMPLETO "
                                                     "WHERE upper(UF) = ? AND sem_acento(MINICIPIO) = ?"),
                                      {uf.toUpper(), db::text::foldAccents(nome)});
        // The first row is kept as a fallback, and a later one replaces it only when exact. For
        // "são joão", a row "SAO JOAO" fills r first and a following "São João" takes its place
        // and ends the loop.
        for (; !rs.Eof(); rs.MoveNext()) {
            const bool exato = db::text::equals(rs.text(QStringLiteral("MINICIPIO")), nome);
            if (r && !exato) continue;
            CodigosIbge cod;
            cod.codigo_uf = rs.text(QStringLiteral("CODIGO_UF"));
            cod.numero_municipio = cod.codigo_uf + rs.text(QStringLiteral("CODIGO_MUNICIPIO"));
            r = cod;
            if (exato) break;
        }
        rs.Close();
    }
    banco.close();
    return r;
}

} // namespace orv::reference
