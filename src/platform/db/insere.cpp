#include "platform/db/insere.h"
#include "platform/db/escrita.h"
#include <sqlite3.h>
#include <QByteArray>
#include <QDate>
#include <QTime>
#include <stdexcept>
#include <utility>
#include "platform/db/connection.h"
#include "platform/db/connection_p.h"
#include "platform/db/donos.h"

namespace orv::db {

namespace {

[[noreturn]] void insere_recusa(const QString& texto) { throw std::invalid_argument(texto.toStdString()); }

// The texts of one row in UTF-8, side by side in one buffer that outlives
// the statement's run: the engine reads them where they are instead of
// copying each into memory of its own.
class TextosDaLinha {
public:
    explicit TextosDaLinha(const QVariantList& valores) {
        qsizetype n = 0;
        for (const QVariant& v : valores) {
            switch (v.typeId()) {
            case QMetaType::QString: n += static_cast<const QString*>(v.constData())->size() * 3; break;
            case QMetaType::QDate: n += 10; break;
            case QMetaType::QTime: n += 8; break;
            default: break;
            }
        }
        m_bytes.reserve(n);   // never grows while the texts are bound: each stays where it was put
    }
    // Appends the stored form of a date of the years 1 to 9999
    // ("yyyy-MM-dd") or of a time of day ("HH:mm:ss"), as every statement
    // stores them.
    std::pair<const char*, int> poe_data(QDate d) {
        int ano = 0, mes = 0, dia = 0;
        d.getDate(&ano, &mes, &dia);
        return poe_digitos({ano, 4, '-', mes, 2, '-', dia, 2});
    }
    std::pair<const char*, int> poe_hora(QTime t) {
        return poe_digitos({t.hour(), 2, ':', t.minute(), 2, ':', t.second(), 2});
    }
    // Appends `s`; answers where its bytes begin and their count.
    std::pair<const char*, int> poe(const QString& s) {
        const qsizetype inicio = m_bytes.size();
        const QChar* u = s.constData();
        const qsizetype n = s.size();
        qsizetype k = 0;
        while (k < n && u[k].unicode() < 0x80) ++k;
        if (k == n) {
            m_bytes.resize(inicio + n);
            char* p = m_bytes.data() + inicio;
            for (qsizetype i = 0; i < n; ++i) p[i] = char(u[i].unicode());
        } else {
            m_bytes.append(s.toUtf8());
        }
        return {m_bytes.constData() + inicio, int(m_bytes.size() - inicio)};
    }

private:
    // Three numbers, each in its count of digits, with the separators.
    struct Partes {
        int a, na;
        char s1;
        int b, nb;
        char s2;
        int c, nc;
    };
    std::pair<const char*, int> poe_digitos(const Partes& p) {
        const qsizetype inicio = m_bytes.size();
        const int n = p.na + p.nb + p.nc + 2;
        m_bytes.resize(inicio + n);
        char* q = m_bytes.data() + inicio;
        const auto digitos = [&q](int v, int k) {
            for (int i = k - 1; i >= 0; --i, v /= 10) q[i] = char('0' + v % 10);
            q += k;
        };
        digitos(p.a, p.na);
        *q++ = p.s1;
        digitos(p.b, p.nb);
        *q++ = p.s2;
        digitos(p.c, p.nc);
        return {m_bytes.constData() + inicio, n};
    }

    QByteArray m_bytes;
};

void insere_falha(sqlite3_stmt* stmt, int rc) {
    if (rc != SQLITE_OK)
        throw Error(rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))), QString::fromUtf8(sqlite3_sql(stmt)),
                    true);
}

// Binds one value of the row, as every statement binds it: a text, a date
// or a time of day in its stored form from `textos`, a number straight, Null left as the statement has it (a
// statement from the cache comes back with every value cleared to Null),
// anything else by the shared binding.
void insere_liga(sqlite3_stmt* stmt, int i, const QVariant& v, TextosDaLinha& textos) {
    if (!v.isValid() || v.isNull()) return;
    switch (v.typeId()) {
    case QMetaType::QString: {
        const auto [p, n] = textos.poe(*static_cast<const QString*>(v.constData()));
        insere_falha(stmt, sqlite3_bind_text(stmt, i, p, n, SQLITE_STATIC));
        return;
    }
    case QMetaType::Double:
        insere_falha(stmt, sqlite3_bind_double(stmt, i, *static_cast<const double*>(v.constData())));
        return;
    case QMetaType::QDate: {
        const QDate d = *static_cast<const QDate*>(v.constData());
        if (!d.isValid()) return;   // Null
        if (d.year() < 1 || d.year() > 9999) break;
        const auto [p, n] = textos.poe_data(d);
        insere_falha(stmt, sqlite3_bind_text(stmt, i, p, n, SQLITE_STATIC));
        return;
    }
    case QMetaType::QTime: {
        const QTime t = *static_cast<const QTime*>(v.constData());
        if (!t.isValid()) return;   // Null
        const auto [p, n] = textos.poe_hora(t);
        insere_falha(stmt, sqlite3_bind_text(stmt, i, p, n, SQLITE_STATIC));
        return;
    }
    default: break;
    }
    bindValue(stmt, i, v);
}

// Runs the row's INSERT as Connection::execute runs a statement (the same
// statement cache, the same owners' check before it runs), its values
// bound by insere_liga.
void insere_executa(const Chave& chave, Connection& c, const QString& sql, const QVariantList& valores) {
    ConnectionImpl* d = c.impl();
    if (!d) {
        c.execute(chave, sql, valores);   // refuses a closed connection
        return;
    }
    TextosDaLinha textos(valores);   // outlives the statement, which lets go of the texts when it is put back
    Statement st(d, sql);
    sqlite3_stmt* stmt = st.get();
    if (sqlite3_bind_parameter_count(stmt) != valores.size()) {
        st.bind(valores);   // refuses the count
        return;
    }
    for (int i = 0; i < valores.size(); ++i) insere_liga(stmt, i + 1, valores.at(i), textos);
    while (st.step() == SQLITE_ROW) {}
}

QStringList insere_nomes(const Colunas& colunas) {
    QStringList r;
    r.reserve(colunas.size());
    for (const auto& par : colunas) r << par.first;
    return r;
}

} // namespace

Insercao::Insercao(QString tabela, QStringList colunas) : m_tabela(std::move(tabela)), m_colunas(std::move(colunas)) {
    if (m_colunas.isEmpty()) insere_recusa(m_tabela + QStringLiteral(": linha sem colunas"));
    if (!isSafeIdentifier(m_tabela)) insere_recusa(QStringLiteral("nome de tabela inválido: ") + m_tabela);
    QStringList nomes;
    nomes.reserve(m_colunas.size());
    for (const QString& nome : m_colunas) {
        if (!isSafeIdentifier(nome)) insere_recusa(m_tabela + QStringLiteral(": nome de coluna inválido: ") + nome);
        nomes << quoteIdentifier(nome);
    }
    m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(quoteIdentifier(m_tabela), nomes.join(QStringLiteral(", ")),
                     QStringList(m_colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

Insercao::Insercao(QString tabela, const Colunas& colunas) : Insercao(std::move(tabela), insere_nomes(colunas)) {}

void Insercao::confere(Connection& c) const {
    ConnectionImpl* d = c.impl();
    if (!d) return;   // execute() refuses a closed connection
    // The texts already checked are kept by the connection for its schema
    // version; a text new to it has its names looked up in the engine's own
    // catalogue (no statement runs for it).
    // Inside a transaction (begun IMMEDIATE: the file's write lock held) no
    // other workstation changes the schema: it is read once per transaction.
    if (d->depth == 0 || d->esquemaLidoNaTransacao != d->transacoes) {
        d->followSchema();
        d->esquemaLidoNaTransacao = d->depth > 0 ? d->transacoes : 0;
    }
    if (d->insercoesConferidas.contains(m_sql)) return;
    const QByteArray tabela = m_tabela.toUtf8();
    if (sqlite3_table_column_metadata(d->db, nullptr, tabela.constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr) != SQLITE_OK)
        insere_recusa(QStringLiteral("a tabela %1 não existe").arg(m_tabela));
    for (const QString& nome : m_colunas) {
        if (sqlite3_table_column_metadata(d->db, nullptr, tabela.constData(), nome.toUtf8().constData(), nullptr,
                                          nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
            insere_recusa(m_tabela + QStringLiteral(" não tem a coluna ") + nome);
    }
    d->insercoesConferidas.insert(m_sql);
}

qint64 Escrita::insere(const Insercao& i, const Chave& chave, Connection& c, const QVariantList& valores,
                       std::source_location onde) {
    const OrigemDaChamada origem(c, onde, &chave);
    if (valores.size() != i.m_colunas.size())
        insere_recusa(QStringLiteral("%1: %2 colunas e %3 valores").arg(i.m_tabela).arg(i.m_colunas.size()).arg(valores.size()));
    i.confere(c);
    // One statement writes all of its row or nothing (the engine undoes a
    // statement that fails and leaves the caller's transaction open): inside
    // the caller's transaction it needs no savepoint; alone it runs in a
    // transaction of its own, which waits for other workstations as every
    // save does.
    if (c.inTransaction()) {
        insere_executa(chave, c, i.m_sql, valores);
        return c.lastInsertId();
    }
    Transaction t(c, chave);
    insere_executa(chave, c, i.m_sql, valores);
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

qint64 Escrita::insere_colunas(const Insercao& i, const Chave& chave, Connection& c, const Colunas& linha,
                               std::source_location onde) {
    QVariantList valores;
    valores.reserve(linha.size());
    for (qsizetype k = 0; k < linha.size(); ++k) {
        if (k < i.m_colunas.size() && linha[k].first != i.m_colunas[k])
            insere_recusa(QStringLiteral("%1: a coluna %2 no lugar de %3").arg(i.m_tabela, linha[k].first, i.m_colunas[k]));
        valores << linha[k].second;
    }
    return insere(i, chave, c, valores, onde);
}

} // namespace orv::db
