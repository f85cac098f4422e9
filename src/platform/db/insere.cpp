#include "platform/db/insere.h"
#include <sqlite3.h>
#include <QByteArray>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/connection_p.h"
#include "platform/db/donos.h"

namespace orv::db {

namespace {

[[noreturn]] void insere_recusa(const QString& texto) { throw std::invalid_argument(texto.toStdString()); }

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

qint64 Insercao::insere(Connection& c, const QVariantList& valores, std::source_location onde) const {
    const OrigemDaChamada origem(c, onde);
    if (valores.size() != m_colunas.size())
        insere_recusa(QStringLiteral("%1: %2 colunas e %3 valores").arg(m_tabela).arg(m_colunas.size()).arg(valores.size()));
    confere(c);
    // One statement writes all of its row or nothing (the engine undoes a
    // statement that fails and leaves the caller's transaction open): inside
    // the caller's transaction it needs no savepoint; alone it runs in a
    // transaction of its own, which waits for other workstations as every
    // save does.
    if (c.inTransaction()) {
        c.execute(m_sql, valores);
        return c.lastInsertId();
    }
    Transaction t(c);
    c.execute(m_sql, valores);
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

qint64 Insercao::insere(Connection& c, const Colunas& linha, std::source_location onde) const {
    QVariantList valores;
    valores.reserve(linha.size());
    for (qsizetype i = 0; i < linha.size(); ++i) {
        if (i < m_colunas.size() && linha[i].first != m_colunas[i])
            insere_recusa(QStringLiteral("%1: a coluna %2 no lugar de %3").arg(m_tabela, linha[i].first, m_colunas[i]));
        valores << linha[i].second;
    }
    return insere(c, valores, onde);
}

qint64 insere_linha(Connection& c, const QString& tabela, const Colunas& colunas, std::source_location onde) {
    QVariantList valores;
    valores.reserve(colunas.size());
    for (const auto& par : colunas) valores << par.second;
    return Insercao(tabela, colunas).insere(c, valores, onde);
}

qint64 insere_linha(Connection& c, const QString& tabela, const QStringList& colunas, const QVariantList& valores,
                    std::source_location onde) {
    return Insercao(tabela, colunas).insere(c, valores, onde);
}

} // namespace orv::db
