/*
 * Lets the rules work on a named Qt SQL connection through the library's connection and record-set
 * interfaces. Statements go through qtExecutar, and qtLer copies the whole result into a
 * RegistrosMemoria, so a record set no longer depends on the query or the connection once it is
 * returned. Qt failures are thrown as rotulix::Erro by way of qtErro. The connection must already
 * be open; nothing here opens it.
 */
#include "labels/regras/etiquetas_conexaoqt.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orv::labels {

RegistrosMemoria::RegistrosMemoria(QStringList campos, std::vector<QVariantList> linhas)
    : m_campos(std::move(campos)), m_linhas(std::move(linhas)) {}

QVariant RegistrosMemoria::Value(int i) const {
    // The position is tested before the index, so an empty set raises 3021 whatever field is asked
    // for.
    if (Eof() || Bof())
        throw rotulix::Erro(3021, QStringLiteral("O registro atual não existe: o início ou o fim do conjunto foi atingido."));
    if (i < 0 || i >= m_campos.size()) throw rotulix::Erro::padrao(rotulix::ErroIndice);
    // A row shorter than the field list gives an invalid QVariant for the missing columns, not an
    // error.
    return m_linhas[size_t(m_pos)].value(i);
}

void RegistrosMemoria::MoveNext() {
    // Stepping off the last row is allowed and leads to Eof; a further step throws. On an empty
    // set the first call throws.
    if (Eof()) throw rotulix::Erro(3021, QStringLiteral("O registro atual não existe: o início ou o fim do conjunto foi atingido."));
    ++m_pos;
}

namespace {

rotulix::Erro qtErro(const QSqlError& e) {
    const QString texto = e.text();
    const QString nativo = e.nativeErrorCode();
    const QString maiusculo = texto.toUpper();
    // A duplicate key is told by native code or by wording, compared in upper case because the
    // text differs between drivers.
    const bool duplicada = nativo == QLatin1String("2067") || nativo == QLatin1String("1555")
                           || maiusculo.contains(QLatin1String("UNIQUE CONSTRAINT"))
                           || maiusculo.contains(QLatin1String("IS NOT UNIQUE"))
                           || maiusculo.contains(QLatin1String("PRIMARY KEY MUST BE UNIQUE"))
                           || maiusculo.contains(QLatin1String("DUPLICATE"));
    bool ok = false;
    const int numero = nativo.toInt(&ok);
    // A native code that is empty or not a number becomes -1, and the driver's text still reaches
    // the caller.
    return rotulix::Erro(ok ? numero : -1, texto, QStringLiteral("Qt SQL"), duplicada);
}

QSqlQuery qtExecutar(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    QSqlQuery q(db);
    // Must come before prepare to take effect. Rows are read once from first to last, so Qt need
    // not cache them.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw qtErro(q.lastError());
    // Values bind by position, so `params` must follow the order of the placeholders in the
    // statement.
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) throw qtErro(q.lastError());
    return q;
}

rotulix::RegistrosPtr qtLer(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    QSqlQuery q = qtExecutar(db, sql, params);
    QStringList campos;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) campos << rec.fieldName(i);
    std::vector<QVariantList> linhas;
    while (q.next()) {
        QVariantList linha;
        for (int i = 0; i < rec.count(); ++i) linha << q.value(i);
        linhas.push_back(std::move(linha));
    }
    // next() returns false both at the end and on a failure; without this test a broken read would
    // pass for a shorter result.
    if (q.lastError().isValid()) throw qtErro(q.lastError());
    q.finish();
    return std::make_shared<RegistrosMemoria>(std::move(campos), std::move(linhas));
}

class ConexaoQt : public rotulix::Conexao {
public:
    explicit ConexaoQt(QString nome) : m_nome(std::move(nome)) {}
    // The handle is kept in a local so that lastError() is asked of the same connection that
    // failed.
    void BeginTrans() override { auto d = db(); if (!d.transaction()) throw qtErro(d.lastError()); }
    void CommitTrans() override { auto d = db(); if (!d.commit()) throw qtErro(d.lastError()); }
    void RollbackTrans() override { auto d = db(); if (!d.rollback()) throw qtErro(d.lastError()); }
    void Execute(const QString& sql, const QVariantList& params) override {
        QSqlQuery q = qtExecutar(db(), sql, params);
        q.finish();
    }
    rotulix::RegistrosPtr Open(const QString& sql, const QVariantList& params) override {
        return qtLer(db(), sql, params);
    }

private:
    QSqlDatabase db() const {
        // Looked up by name on every call, so the adapter holds no handle that would get in the
        // way of the caller removing the connection. The false keeps Qt from opening a closed one.
        QSqlDatabase d = QSqlDatabase::database(m_nome, false);
        if (!d.isValid() || !d.isOpen())
            throw rotulix::Erro(3704, QStringLiteral("A conexão \"%1\" não está aberta.").arg(m_nome));
        return d;
    }
    QString m_nome;
};

} // namespace

rotulix::ConexaoPtr novaConexaoQt(const QString& connectionName) {
    // The name is not checked here; an unknown or closed connection shows up at the first call.
    return std::make_shared<ConexaoQt>(connectionName);
}

rotulix::RegistrosPtr novosRegistrosQt(const QString& connectionName, const QString& sql,
                                       const QVariantList& params) {
    QSqlDatabase d = QSqlDatabase::database(connectionName, false);
    if (!d.isValid() || !d.isOpen())
        throw rotulix::Erro(3704, QStringLiteral("A conexão \"%1\" não está aberta.").arg(connectionName));
    return qtLer(d, sql, params);
}

} // namespace orv::labels
