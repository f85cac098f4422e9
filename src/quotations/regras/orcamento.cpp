/*
 * Builds the queries that list, search and print quotation lines, and makes the state changes on
 * them. A builder only returns SQL text with its parameters in placeholder order; the caller runs
 * it. The list and the report are linked by clausula_ordem, which cuts the ordering out of the
 * list's query for consulta_impressao to append. The state changes put their conditions in the
 * WHERE or re-read the line inside the transaction, so they act on what is stored at that moment
 * and not on what a window still shows.
 */
#include "quotations/regras/orcamento.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QRegularExpression>
#include "core/regras/documentos.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/db/contagem_mantida.h"
#include "platform/texto/formato.h"
#include "quotations/regras/chaves.h"

namespace orv::quotations {

namespace orcamento_detalhe {

// The state words are UTF-8 literals; read as Latin-1, the "Ã" of "NÃO APROVADO" would turn into
// two characters.
QString estado(const char* s) { return QString::fromUtf8(s); }

// A masked date box that holds no digit ("__/__/____") counts as empty.
bool data_preenchida(const QString& t) {
    // One digit is enough to count as filled, so a half-typed date goes on to data_do_filtro,
    // which refuses what it cannot read, and is not silently ignored.
    for (QChar ch : t)
        if (ch.isDigit()) return true;
    return false;
}

QDate data_do_filtro(const QString& t) {
    const QDate d = orv::texto::le_data(t.trimmed());
    if (!d.isValid()) throw FiltroInvalido("data inválida: " + t.toStdString());
    return d;
}

double numero_do_filtro(const QString& t) {
    bool ok = false;
    const double v = orv::texto::parseNumeroBr(t.trimmed(), &ok);
    if (!ok) throw FiltroInvalido("número inválido: " + t.toStdString());
    return v;
}

// The spellings a typed state finds: as typed, without accents, and the
// state word it names when accents are ignored (each once).
QStringList grafias_estado(const QString& digitado) {
    QStringList r{digitado, core::remove_acentos(digitado)};
    for (const char* e : {kPendente, kConfirmado, kNaoAprovado, kCancelado}) {
        const QString estado = QString::fromUtf8(e);
        if (mesmo_estado(digitado, estado)) r << estado;
    }
    r.removeDuplicates();
    return r;
}

} // namespace orcamento_detalhe

namespace od = orcamento_detalhe;

// Accents are stripped from both sides, so either one may be the accented spelling.
bool mesmo_estado(const QString& texto, const QString& estado) {
    return core::remove_acentos(texto).compare(core::remove_acentos(estado), Qt::CaseInsensitive) == 0;
}

ConsultaOrcamentos consulta_pendentes() {
    return {QStringLiteral("select ORCAMENTO.* from ORCAMENTO where STATUS = ? order by ORCAMENTO, produto"),
            {od::estado(kPendente)}};
}

std::optional<int> linhas_pendentes(const db::Connection& c) {
    return db::linhas_mantidas(c, QStringLiteral("orcamento_pendentes"));
}

ConsultaOrcamentos consulta_numero(const QString& numero) {
    return {QStringLiteral("select ORCAMENTO.* from ORCAMENTO where ORCAMENTO = ? order by PRODUTO"), {numero}};
}

ConsultaOrcamentos consulta_pendentes_numero(const QString& numero) {
    return {QStringLiteral("select ORCAMENTO.* from ORCAMENTO where ORCAMENTO = ? and STATUS = ? "
                           "order by ID_ORCAMENTO, PRODUTO"),
            {numero, od::estado(kPendente)}};
}

ConsultaOrcamentos consulta_pendentes_com_cliente(const QString& numero) {
    return {QStringLiteral("select ORCAMENTO.*, companhia.* from ORCAMENTO inner join companhia "
                           "on companhia.CODIGO = ORCAMENTO.COMPANHIA "
                           "where ORCAMENTO.ORCAMENTO = ? and ORCAMENTO.STATUS = ? "
                           "order by ORCAMENTO.ID_ORCAMENTO, ORCAMENTO.PRODUTO"),
            {numero, od::estado(kPendente)}};
}

ConsultaOrcamentos filtra_orcamentos(const FiltroOrcamentos& f) {
    ConsultaOrcamentos q;
    QStringList conds;
    // Placeholders are positional: each condition must append its parameters in the same step and
    // order as its text.
    if (od::data_preenchida(f.data_de) && od::data_preenchida(f.data_ate)) {
        conds << QStringLiteral("data between ? and ?");
        q.params << od::data_do_filtro(f.data_de) << od::data_do_filtro(f.data_ate);
    }
    // With "10" and an empty second box this gives "nf = ?"; with "10" and "20" it gives "nf
    // between ? and ?". When the first box is empty the second is not even parsed, so a wrong text
    // there raises nothing.
    const auto faixa = [&](const char* coluna, const QString& de, const QString& ate) {
        if (de.trimmed().isEmpty()) return;
        if (ate.trimmed().isEmpty()) {
            conds << QStringLiteral("%1 = ?").arg(QLatin1String(coluna));
            q.params << od::numero_do_filtro(de);
        } else {
            conds << QStringLiteral("%1 between ? and ?").arg(QLatin1String(coluna));
            q.params << od::numero_do_filtro(de) << od::numero_do_filtro(ate);
        }
    };
    faixa("nf", f.nf_de, f.nf_ate);
    faixa("ID_ORCAMENTO", f.id_de, f.id_ate);
    // Pointers to the filter's own fields, so that the loop can tell the state box by its address,
    // whatever its text. Only the column names listed here enter the SQL; the typed values travel
    // as parameters.
    const std::pair<const char*, const QString*> combos[] = {
        {"ORCAMENTO", &f.orcamento}, {"COMPANHIA", &f.companhia}, {"origem_orcamento", &f.origem},
        {"PRODUTO", &f.produto},     {"DESCRICAO", &f.descricao}, {"STATUS", &f.status},
    };
    for (const auto& [coluna, valor] : combos) {
        if (valor->isEmpty()) continue;
        if (valor == &f.status) {
            // The column ignores case only: every spelling the state may be
            // stored in.
            const QStringList grafias = od::grafias_estado(f.status);
            // One placeholder per spelling: "nao aprovado" yields itself and "NÃO APROVADO", hence
            // "STATUS in (?, ?)".
            QStringList marcas;
            for (const QString& g : grafias) {
                marcas << QStringLiteral("?");
                q.params << g;
            }
            conds << QStringLiteral("STATUS in (%1)").arg(marcas.join(QStringLiteral(", ")));
            continue;
        }
        conds << QStringLiteral("%1 = ?").arg(QLatin1String(coluna));
        q.params << *valor;
    }
    q.sql = QStringLiteral("select ORCAMENTO.* from ORCAMENTO ");
    if (!conds.isEmpty()) q.sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" AND "));
    q.sql += QStringLiteral(" order by orcamento, produto ");
    // Taken from the conditions really built: a lone second box or a single date leaves it false.
    q.filtro_ativo = !conds.isEmpty();
    return q;
}

QString clausula_ordem(const QString& sql) {
    // Takes the first match, so a query handed in here must not have an ORDER BY in a subquery
    // ahead of its own.
    static const QRegularExpression re(QStringLiteral("order\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? sql.mid(m.capturedStart()) : QString();
}

ConsultaOrcamentos consulta_impressao(const QList<qint64>& ids, const QString& ordem) {
    ConsultaOrcamentos q;
    QStringList marcas;
    marcas.reserve(ids.size());
    for (qint64 id : ids) {
        marcas << QStringLiteral("?");
        q.params << id;
    }
    // An empty list becomes "in (NULL)", which is valid SQL and matches no row, whereas "in ()" is
    // not standard SQL.
    q.sql = QStringLiteral("select ORCAMENTO.*, companhia.* from ORCAMENTO inner join companhia "
                           "on companhia.CODIGO = ORCAMENTO.COMPANHIA where ORCAMENTO.ID_ORCAMENTO in (%1) ")
                .arg(marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QStringLiteral(", ")));
    // The list's clause names the columns unqualified; in the join they are
    // ORCAMENTO's (companhia has no column of those names).
    q.sql += ordem;
    return q;
}

QStringList motivos_rejeicao(const db::Connection& c) {
    QStringList r;
    // The comparison with '' also drops Null reasons, since Null <> '' is not true in SQL.
    db::Recordset rs = c.open(QStringLiteral("select distinct MOTIVO from ORCAMENTO where MOTIVO <> '' order by MOTIVO"));
    for (; !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString().trimmed();
    return r;
}

QStringList numeros_pendentes(const db::Connection& c) {
    QStringList r;
    db::Recordset rs = c.open(QStringLiteral("select distinct ORCAMENTO from ORCAMENTO where ORCAMENTO <> '' "
                                             "and STATUS = ? order by ORCAMENTO desc"),
                              {od::estado(kPendente)});
    for (; !rs.Eof(); rs.MoveNext()) r << rs.value(0).toString().trimmed();
    return r;
}

int rejeita_orcamento(db::Connection& c, const QString& numero, const QString& motivo) {
    db::Transaction t(c, quotations::chave_orcamentos);
    // Test and write are one statement: with nothing pending it answers 0 and no MOTIVO is
    // overwritten.
    const int n = c.execute(quotations::chave_orcamentos,
        QStringLiteral("UPDATE ORCAMENTO SET STATUS = ?, MOTIVO = ? WHERE ORCAMENTO = ? AND STATUS = ?"),
                            {od::estado(kNaoAprovado), motivo, numero, od::estado(kPendente)});
    t.commit();
    return n;
}

CancelamentoItem cancela_item(db::Connection& c, qint64 id_orcamento) {
    db::Transaction t(c, quotations::chave_orcamentos);
    // COALESCE makes a Null state an empty text, so an invalid answer means that the line does not
    // exist.
    const QVariant st = c.scalar(QStringLiteral("SELECT COALESCE(STATUS, '') FROM ORCAMENTO WHERE ID_ORCAMENTO = ?"),
                                 {id_orcamento});
    if (!st.isValid()) return CancelamentoItem::NaoEncontrado;
    // The comparison is left to the database so that the column's own collation decides what
    // equals "CANCELADO".
    const int ja = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ORCAMENTO WHERE ID_ORCAMENTO = ? AND STATUS = ?"),
                            {id_orcamento, od::estado(kCancelado)})
                       .toInt();
    if (ja > 0) return CancelamentoItem::JaCancelado;
    c.execute(quotations::chave_orcamentos, QStringLiteral("UPDATE ORCAMENTO SET STATUS = ? WHERE ID_ORCAMENTO = ?"),
              {od::estado(kCancelado), id_orcamento});
    t.commit();
    return CancelamentoItem::Cancelado;
}

int cancela_orcamento(db::Connection& c, const QString& numero) {
    db::Transaction t(c, quotations::chave_orcamentos);
    // There is no state condition, so "CONFIRMADO" lines are cancelled too; no sales table is
    // written here.
    const int n = c.execute(quotations::chave_orcamentos,
                            QStringLiteral("UPDATE ORCAMENTO SET STATUS = ? WHERE ORCAMENTO = ?"),
                            {od::estado(kCancelado), numero});
    t.commit();
    return n;
}

int exclui_orcamentos_cancelados(db::Connection& c) {
    // The state is spelled out in the SQL and not taken from kCancelado; a change to that constant
    // has to be made here as well.
    return c.execute(quotations::chave_orcamentos, QStringLiteral("DELETE FROM ORCAMENTO WHERE STATUS = 'CANCELADO'"));
}

qint64 importa_linha_orcamento(db::Connection& c, const db::Colunas& colunas) {
    // Adds no STATUS of its own: the state comes from the columns the caller passes.
    return db::insere_linha(quotations::chave_orcamentos, c, QStringLiteral("ORCAMENTO"), colunas);
}

} // namespace orv::quotations
