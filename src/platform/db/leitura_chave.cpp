/*
 * Turns a query with an ORDER BY into statements that read it one page at a time by comparing with
 * a row already held. A small scanner finds the words at the outer level of the SQL, and
 * LeituraPorChave::de uses it to cut off the ORDER BY, tie its terms to result columns and append
 * the missing key columns; anything it cannot tie down makes it answer nullopt. The object then
 * keeps the bare query and at least one term, so the other methods take the first term untested.
 * depois, nulos_depois and desde build conditions, and pagina joins them into the final text, with
 * parameters in the order of their question marks.
 */
#include "platform/db/leitura_chave.h"

#include <sqlite3.h>
#include "platform/db/connection_p.h"
#include "platform/db/recordset_p.h"
#include "platform/db/textcompare.h"

namespace orv::db {

namespace {

// Digits and the underscore count as part of a name, so ORDER is not found inside ORDER_ID or
// ORDER2.
bool letra(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Whether the word `w` stands at `i` of `s` (not inside a longer name).
bool palavra_em(const QString& s, qsizetype i, QLatin1StringView w) {
    const qsizetype n = s.size();
    if (i + w.size() > n || QStringView(s).mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
    return (i == 0 || !letra(s.at(i - 1))) && (i + w.size() == n || !letra(s.at(i + w.size())));
}

// Calls `cada(i)` for each character of `s` at the outer level, outside
// quotes, brackets and comments; `cada` answers false to stop.
template <class F>
void percorre_fora(const QString& s, F cada) {
    int nivel = 0;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar fim = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            // A doubled quote needs no case of its own: in 'it''s' the first string ends at the
            // second quote and the next quote opens another at once, so nothing between them
            // reaches `cada`. An unclosed quote ends the walk.
            i = s.indexOf(fim, i + 1);
            if (i < 0) return;
        } else if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            i = s.indexOf(QLatin1Char('\n'), i);
            if (i < 0) return;
        } else if (c == QLatin1Char('(')) {
            // Neither the parentheses nor what they hold reach `cada`, so "f(a,b), c" has one
            // outer comma and a subquery's WHERE or ORDER BY stays unseen.
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        } else if (nivel == 0 && !cada(i)) {
            return;
        }
    }
}

// The pieces of `lista` between its outer commas, trimmed.
QStringList partes_fora(const QString& lista) {
    QStringList r;
    qsizetype de = 0;
    percorre_fora(lista, [&](qsizetype i) {
        if (lista.at(i) == QLatin1Char(',')) {
            r << lista.mid(de, i - de).trimmed();
            de = i + 1;
        }
        return true;
    });
    // The last piece has no comma after it. An empty list gives one empty piece, which names no
    // column and so makes `de` answer nullopt.
    r << lista.mid(de).trimmed();
    return r;
}

// The names of a column reference ("T1.Vencimento", "\"CODIGO\"", "[x]"),
// each unquoted; empty when `e` is anything else.
QStringList nomes(const QString& e) {
    QStringList r;
    qsizetype i = 0;
    const qsizetype n = e.size();
    while (i < n) {
        const QChar c = e.at(i);
        QString nome;
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar fim = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype j = e.indexOf(fim, i + 1);
            if (j < 0) return {};
            nome = e.mid(i + 1, j - i - 1);
            i = j + 1;
        } else if (letra(c)) {
            const qsizetype j0 = i;
            while (i < n && letra(e.at(i))) ++i;
            nome = e.mid(j0, i - j0);
        } else {
            return {};
        }
        r << nome;
        if (i == n) break;
        // After a name only a dot may follow, so "a + b" and "lower(a)" give an empty list and are
        // not taken for columns.
        if (e.at(i) != QLatin1Char('.')) return {};
        ++i;
    }
    // Three names, as in "main.T1.x", are refused: the caller matches at most a table and a
    // column.
    return r.size() <= 2 ? r : QStringList{};
}

// Once a query gives a table an alias, SQL knows it by that alias alone, so the table's own name
// serves only when there is none.
QString qualificador(const FieldInfo& f) { return quoteIdentifier(f.tableAlias.isEmpty() ? f.table : f.tableAlias); }

// Whether a base column can hold no null, and whether it compares by the
// system's text comparison (accents and case folded).
struct Declarada {
    bool nao_nulo = false;
    bool sem_caixa = false;
};

// When SQLite has no such column to describe, the answer stays at "may hold null, compares
// otherwise", which costs a longer condition but loses no rows. A rowid key is marked before that
// call, because it holds no null even when its declaration does not say NOT NULL.
Declarada declarada(const Connection& c, const QString& tabela, const QString& coluna) {
    Declarada r;
    if (tabela.isEmpty()) return r;
    const TableKeyInfo& k = c.impl()->tableKeyInfo(tabela);
    if (k.rowidKey && text::equals(k.keyColumns.value(0), coluna)) r.nao_nulo = true;
    int nao_nulo = 0;
    const char* colacao = nullptr;
    const QByteArray t = tabela.toUtf8(), col = coluna.toUtf8();
    if (sqlite3_table_column_metadata(c.handle(), nullptr, t.constData(), col.constData(), nullptr, &colacao,
                                      &nao_nulo, nullptr, nullptr) != SQLITE_OK)
        return r;
    r.nao_nulo = r.nao_nulo || nao_nulo != 0;
    r.sem_caixa = colacao && QLatin1StringView(colacao).compare(QLatin1StringView("ORV_NOCASE"), Qt::CaseInsensitive) == 0;
    return r;
}

// The result column an ORDER BY term names, and how a condition writes it:
// a result's alias first (as the order reads it), then a base column.
int campo_do_termo(const RecordsetData& d, const QString& expressao, QString& escrita) {
    bool numero = false;
    const int n = expressao.toInt(&numero);
    const QStringList partes = numero ? QStringList{} : nomes(expressao);
    const auto& campos = d.fields;
    if (numero) {
        if (n < 1 || n > int(campos.size()) || campos[size_t(n - 1)].table.isEmpty()) return -1;
        // ORDER BY 2 means the second result, field 1 here, but in a WHERE the 2 would be a plain
        // number; the condition therefore gets the qualified column instead.
        escrita = qualificador(campos[size_t(n - 1)]) + QLatin1Char('.') + quoteIdentifier(campos[size_t(n - 1)].column);
        return n - 1;
    }
    if (partes.size() == 1) {
        for (size_t i = 0; i < campos.size(); ++i)
            if (text::equals(campos[i].name, partes[0])) {
                // An alias that names a computed result ends the search: going on to a base column
                // of the same name would compare by another value than the order sorts by.
                if (campos[i].table.isEmpty()) return -1;
                escrita = qualificador(campos[i]) + QLatin1Char('.') + quoteIdentifier(campos[i].column);
                return int(i);
            }
    }
    for (size_t i = 0; i < campos.size() && !partes.isEmpty(); ++i) {
        const FieldInfo& f = campos[i];
        if (!text::equals(f.column, partes.back())) continue;
        if (partes.size() == 2 && !text::equals(f.tableAlias.isEmpty() ? f.table : f.tableAlias, partes[0])) continue;
        escrita = expressao;
        return int(i);
    }
    return -1;
}

} // namespace

PalavrasDeFora palavras_de_fora(const QString& sql) {
    PalavrasDeFora r;
    auto seguida_de = [&](qsizetype i, int tamanho, QLatin1StringView w) {
        qsizetype j = i + tamanho;
        while (j < sql.size() && sql.at(j).isSpace()) ++j;
        return palavra_em(sql, j, w);
    };
    percorre_fora(sql, [&](qsizetype i) {
        const QChar c = sql.at(i);
        // These are looked for before the test for letters because they start with a sign. They
        // rule the query out, since the pages append plain question marks whose positions must
        // follow the query's own.
        if ((c == QLatin1Char('?') && i + 1 < sql.size() && sql.at(i + 1).isDigit()) ||
            ((c == QLatin1Char(':') || c == QLatin1Char('@') || c == QLatin1Char('$')) && i + 1 < sql.size() &&
             letra(sql.at(i + 1))))
            r.numerados = true;
        // Words are tested only at their first letter. A later ORDER BY overwrites an earlier one,
        // so the last at the outer level counts.
        if (!c.isLetter() || (i > 0 && letra(sql.at(i - 1)))) return true;
        if (palavra_em(sql, i, QLatin1StringView("ORDER")) && seguida_de(i, 5, QLatin1StringView("BY"))) r.ordem = i;
        else if (palavra_em(sql, i, QLatin1StringView("LIMIT"))) r.limite = true;
        else if (palavra_em(sql, i, QLatin1StringView("WHERE"))) r.onde = i;
        else if ((palavra_em(sql, i, QLatin1StringView("GROUP")) && seguida_de(i, 5, QLatin1StringView("BY"))) ||
                 palavra_em(sql, i, QLatin1StringView("HAVING")) || palavra_em(sql, i, QLatin1StringView("WINDOW")) ||
                 palavra_em(sql, i, QLatin1StringView("UNION")) || palavra_em(sql, i, QLatin1StringView("INTERSECT")) ||
                 palavra_em(sql, i, QLatin1StringView("EXCEPT")))
            r.agrupa = true;
        return true;
    });
    return r;
}

QString sem_fecho(const QString& sql) {
    QString s = sql.trimmed();
    while (s.endsWith(QLatin1Char(';'))) s = s.chopped(1).trimmed();
    return s;
}

std::optional<LeituraPorChave> LeituraPorChave::de(const Connection& c, const QString& sql, RecordsetData& forma) {
    const QString s = sem_fecho(sql);
    const PalavrasDeFora p = palavras_de_fora(s);
    // The page adds its own condition, ORDER BY and LIMIT at the end of the text, which a LIMIT or
    // a grouping already there would not allow: the condition would land after the GROUP BY or
    // inside the last part of a UNION.
    if (p.ordem < 0 || p.limite || p.agrupa || p.numerados || p.onde > p.ordem) return std::nullopt;
    LeituraPorChave r;
    r.m_base = s.left(p.ordem).trimmed();
    r.m_onde = p.onde;
    const QString lista = s.mid(p.ordem + 5).trimmed().mid(2).trimmed();   // after "ORDER BY"
    // A parameter in the order would be bound after those of the conditions put before it, and
    // would be lost with the ORDER BY cut from m_base.
    if (lista.contains(QLatin1Char('?'))) return std::nullopt;
    for (QString termo : partes_fora(lista)) {
        Termo t;
        if (termo.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            t.desc = true;
            termo.chop(5);
        } else if (termo.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            termo.chop(4);
        }
        termo = termo.trimmed();
        // A comparison of its own goes with the column into the condition.
        QString colacao;
        percorre_fora(termo, [&](qsizetype i) {
            if (!palavra_em(termo, i, QLatin1StringView("COLLATE"))) return true;
            colacao = termo.mid(i);
            termo = termo.left(i).trimmed();
            // The walk must stop here, since the text it walks has just been cut. "Nome COLLATE X
            // DESC" has lost its DESC by now and leaves "Nome" as the term and "COLLATE X" as the
            // comparison.
            return false;
        });
        // The conditions count on SQLite's default place for nulls, before every value going up
        // and after them going down; NULLS FIRST or LAST would break that.
        if (termo.contains(QLatin1String("NULLS"), Qt::CaseInsensitive)) return std::nullopt;
        t.campo = campo_do_termo(forma, termo, t.expressao);
        if (t.campo < 0) return std::nullopt;
        const FieldInfo& f = forma.fields[size_t(t.campo)];
        const Declarada dc = declarada(c, f.table, f.column);
        t.nao_nulo = dc.nao_nulo;
        t.sem_caixa = colacao.isEmpty() ? dc.sem_caixa : colacao.contains(QLatin1String("ORV_NOCASE"), Qt::CaseInsensitive);
        if (!colacao.isEmpty()) t.expressao += QLatin1Char(' ') + colacao;
        r.m_termos.push_back(t);
    }
    // The order made total by the first table's key.
    forma.ensureGroups();
    const RecordsetData::Group* g = forma.primaryGroup();
    if (!g) return std::nullopt;
    // The added key columns take the direction of the last term, so an order that runs one way
    // still does: "Data DESC" with the key CODIGO becomes "Data DESC, CODIGO DESC", which `depois`
    // can compare as one row value.
    const bool desc = r.m_termos.back().desc;
    for (int campo : g->keyFields) {
        bool tem = false;
        for (const Termo& t : r.m_termos) tem = tem || t.campo == campo;
        if (tem) continue;
        const FieldInfo& f = forma.fields[size_t(campo)];
        // The text comparison mark may stay false here: only `desde` reads it, and only from the
        // first term, which is one of the query's own.
        Termo t{qualificador(f) + QLatin1Char('.') + quoteIdentifier(f.column), desc, campo,
                declarada(c, f.table, f.column).nao_nulo, false};
        r.m_termos.push_back(t);
    }
    return r;
}

QString LeituraPorChave::ordem(bool invertida) const {
    QStringList r;
    // Unequal flags mean down: a DESC term read from the end goes up, and an ascending one goes
    // down.
    for (const Termo& t : m_termos) r << t.expressao + (t.desc != invertida ? QStringLiteral(" DESC") : QString());
    return r.join(QStringLiteral(", "));
}

std::optional<LeituraPorChave::Condicao> LeituraPorChave::nulos_depois(const RecordsetData& d, int linha,
                                                                       bool antes) const {
    const Termo& t = m_termos.front();
    // `desc` equal to `antes` means the reading goes up, where nulls come first and none can
    // follow a value. A row already at null needs no second range either, because `depois` covers
    // the remaining nulls itself.
    if (t.desc == antes || t.nao_nulo || !d.stored(linha, t.campo).isValid()) return std::nullopt;
    return Condicao{t.expressao + QStringLiteral(" IS NULL"), {}};
}

std::optional<LeituraPorChave::Condicao> LeituraPorChave::desde(const QVariant& valor) const {
    const Termo& t = m_termos.front();
    // Going down, the rows from `valor` onward would be the smaller ones, so this comparison
    // serves only an ascending column.
    if (t.desc || !t.sem_caixa) return std::nullopt;
    return Condicao{t.expressao + QStringLiteral(" >= ?"), {valor}};
}

std::pair<QString, Params> LeituraPorChave::pagina(const QList<Condicao>& condicoes, bool invertida) const {
    QStringList cs;
    Params ps;
    for (const Condicao& c : condicoes) {
        cs << c.texto;
        ps << c.params;
    }
    const QString cond = cs.join(QStringLiteral(" AND "));
    // The query's own WHERE goes into parentheses so that an OR in it cannot escape the added
    // condition: "a = 1 OR b = 2" becomes "(a = 1 OR b = 2) AND ...". The 5 skips the word WHERE.
    // m_onde still fits m_base because the leading spaces were gone before it was measured.
    const QString filtrada = cond.isEmpty() ? m_base
                             : m_onde >= 0  ? m_base.left(m_onde) + QStringLiteral("WHERE (") + m_base.mid(m_onde + 5) +
                                                 QStringLiteral(") AND ") + cond
                                            : m_base + QStringLiteral(" WHERE ") + cond;
    return {filtrada + QStringLiteral(" ORDER BY ") + ordem(invertida) + QStringLiteral(" LIMIT ?"), ps};
}

LeituraPorChave::Condicao LeituraPorChave::depois(const RecordsetData& d, int linha, bool antes) const {
    if (antes) {
        // Before a row is after it in the opposite order.
        LeituraPorChave oposta = *this;
        for (Termo& t : oposta.m_termos) t.desc = !t.desc;
        return oposta.depois(d, linha);
    }
    if (m_termos.front().desc && !m_termos.front().nao_nulo && d.stored(linha, m_termos.front().campo).isValid()) {
        // Going down, the nulls of the first column come after every value:
        // this page is the values' range alone (searched on the index), the
        // nulls read after it (nulos_depois).
        LeituraPorChave sem_nulos = *this;
        // Taking the column as free of nulls allows the "<= ?" range and drops the "IS NULL"
        // branch. It also ends the recursion, as the copy no longer meets the test above.
        sem_nulos.m_termos.front().nao_nulo = true;
        return sem_nulos.depois(d, linha);
    }
    Params ps;
    std::vector<QVariant> v;
    bool sem_nulos = true, um_sentido = true;
    for (const Termo& t : m_termos) {
        v.push_back(d.stored(linha, t.campo));
        sem_nulos = sem_nulos && v.back().isValid();
        // A row value comparison with a null in it is not true, so such rows drop out. That is
        // right going up, where nulls come before the value, but going down it would lose rows
        // that still have to follow.
        um_sentido = um_sentido && t.desc == m_termos.front().desc && (!t.desc || t.nao_nulo);
    }
    const Termo& primeiro = m_termos.front();
    QString cond;
    // The first column's range, which the index of the order searches.
    if (v.front().isValid() && (!primeiro.desc || primeiro.nao_nulo)) {
        // This range follows from the rest of the condition and changes no result. Its value is
        // bound first because its question mark stands first.
        cond = primeiro.expressao + (primeiro.desc ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?")) +
               QStringLiteral(" AND ");
        ps << v.front();
    }
    if (sem_nulos && um_sentido) {
        // Every column one way and no null: the row value after the last.
        QStringList es, qs;
        for (size_t i = 0; i < m_termos.size(); ++i) {
            es << m_termos[i].expressao;
            qs << QStringLiteral("?");
            ps << v[i];
        }
        // After the row (10, 7) of "Data, CODIGO" the condition is (Data >= ? AND (Data, CODIGO) >
        // (?, ?)) with 10, 10, 7.
        const QString op = primeiro.desc ? QStringLiteral(" < ") : QStringLiteral(" > ");
        cond += m_termos.size() == 1 ? es[0] + op + qs[0]
                                     : QLatin1Char('(') + es.join(QStringLiteral(", ")) + QLatin1Char(')') + op +
                                           QLatin1Char('(') + qs.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        // Column by column, nulls where the order puts them (first going up,
        // last going down).
        QString resto;
        Params ps_resto;
        // Built from the last column to the first, each pass wrapping the one before as "equal
        // here, and the rest after". For "A DESC, B" with A never null and the row (5, 3), B gives
        // "B > ?" and A then gives "A < ? OR (A = ? AND (B > ?))" with 5, 5, 3.
        for (size_t k = m_termos.size(); k-- > 0;) {
            const Termo& t = m_termos[k];
            const QString& e = t.expressao;
            const bool ultimo = k + 1 == m_termos.size();
            const QString depois_dele = ultimo ? QString() : QStringLiteral(" AND (") + resto + QLatin1Char(')');
            QString aqui;
            Params ps_aqui;
            if (!v[k].isValid()) {
                // An equals sign never matches null, so IS NULL stands for equality and takes no
                // parameter. Going down, only other nulls can follow; going up, every value does
                // as well. In the last column no null comes after another, hence the constant 0.
                aqui = t.desc ? (ultimo ? QStringLiteral("0") : e + QStringLiteral(" IS NULL") + depois_dele)
                              : QStringLiteral("(") + (ultimo ? QStringLiteral("0") : e + QStringLiteral(" IS NULL") + depois_dele) +
                                    QStringLiteral(") OR ") + e + QStringLiteral(" IS NOT NULL");
                if (!ultimo) ps_aqui << ps_resto;
            } else {
                aqui = e + (t.desc ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
                ps_aqui << v[k];
                if (t.desc && !t.nao_nulo) aqui += QStringLiteral(" OR ") + e + QStringLiteral(" IS NULL");
                if (!ultimo) {
                    aqui += QStringLiteral(" OR (") + e + QStringLiteral(" = ?") + depois_dele + QLatin1Char(')');
                    ps_aqui << v[k];
                    // The inner parameters go after this column's own, as their question marks do
                    // in the text.
                    ps_aqui << ps_resto;
                }
            }
            resto = aqui;
            ps_resto = ps_aqui;
        }
        cond += QLatin1Char('(') + resto + QLatin1Char(')');
        ps << ps_resto;
    }
    // The outer parentheses keep the ORs inside when `pagina` joins this to other conditions with
    // AND.
    return {QLatin1Char('(') + cond + QLatin1Char(')'), ps};
}

} // namespace orv::db
