/*
 * Runs the generic reads and writes of a register table, building SQL from the caller's table and
 * column names and binding the values. Adding looks for a repeated key and inserts inside one
 * transaction, and deleting goes by the counter key. Altering pairs the shown and new values with
 * their columns and passes them to db::grava_ou_recusa, together with the LinhaLida the form read
 * earlier.
 */
#include "registers/regras/cadastro_tabela_grava.h"
#include "platform/db/donos.h"
#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"

namespace orv::registers {

namespace {

// Quotes each name and joins the tests with AND, so two columns give two placeholders, bound in
// list order. An empty list gives empty text, which cannot follow WHERE: callers need at least one
// column.
QString cadastro_condicao(const QStringList& colunas) {
    QStringList r;
    for (const QString& c : colunas) r << db::quoteIdentifier(c) + QStringLiteral(" = ?");
    return r.join(QStringLiteral(" AND "));
}

} // namespace

bool existe_linha(const db::Connection& c, const TabelaCadastro& t, const QStringList& colunas,
                  const db::Params& valores) {
    const QVariant v = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                    .arg(db::quoteIdentifier(t.tabela), cadastro_condicao(colunas)),
                                valores);
    return v.toLongLong() > 0;
}

std::optional<qint64> inclui_linha(const db::Chave& chave, db::Connection& c, const TabelaCadastro& t, const QStringList& colunas,
                                   const db::Params& valores, const QStringList& colunas_unicas,
                                   const db::Params& valores_unicos, std::source_location onde) {
    db::Transaction tr(c, chave, onde);
    // A repeated key leaves here before the insert and the commit. An empty colunas_unicas must
    // skip the test, as existe_linha cannot build its condition without columns.
    if (!colunas_unicas.isEmpty() && existe_linha(c, t, colunas_unicas, valores_unicos)) return std::nullopt;
    const qint64 id = db::insere_linha(chave, c, t.tabela, colunas, valores, onde);
    tr.commit();
    return id;
}

void altera_linha(const db::Chave& chave, db::Connection& c, db::LinhaLida& lida, const QStringList& colunas, const db::Params& mostrados,
                  const db::Params& novos, const QStringList& colunas_carimbo, const db::Params& carimbo,
                  std::source_location onde) {
    db::ValoresColunas antes, depois, sempre;
    // Names and values pair by position, so the three lists must keep one order.
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        antes.emplace_back(colunas[i], mostrados.value(i));
        depois.emplace_back(colunas[i], novos.value(i));
    }
    for (qsizetype i = 0; i < colunas_carimbo.size(); ++i) sempre.emplace_back(colunas_carimbo[i], carimbo.value(i));
    db::grava_ou_recusa(chave, c, lida, antes, depois, sempre, {}, onde);
}

void exclui_linha(const db::Chave& chave, db::Connection& c, const TabelaCadastro& t, qint64 id, std::source_location onde) {
    db::Transaction tr(c, chave, onde);
    c.execute(chave,
              QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::quoteIdentifier(t.tabela), db::quoteIdentifier(t.chave)),
              {id}, onde);
    tr.commit();
}

QStringList valores_distintos(const db::Connection& c, const QString& tabela, const QString& coluna) {
    const QString col = db::quoteIdentifier(coluna);
    db::Recordset rs = c.open(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' ORDER BY %1")
                                  .arg(col, db::quoteIdentifier(tabela)));
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString();
    return r;
}

} // namespace orv::registers
