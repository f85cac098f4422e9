#include "platform/db/connection.h"
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include "platform/db/connection_p.h"
#include "platform/db/donos.h"
#include "platform/db/donos_p.h"
#include "platform/db/escrita.h"
#include "platform/db/recordset.h"
#include "platform/db/recordset_p.h"
#include "platform/db/textcompare.h"

namespace orv::db {

// ---------------------------------------------------------------- Error

static std::string errorWhat(int code, const QString& message, const QString& sql) {
    QString w = message;
    if (code) w += QStringLiteral(" (%1)").arg(code);
    if (!sql.isEmpty()) w += QStringLiteral(" [%1]").arg(sql.simplified().left(500));
    return w.toStdString();
}

Error::Error(int code, const QString& message, const QString& sql, bool fromEngine)
    : std::runtime_error(errorWhat(code, message, sql)), m_code(code), m_message(message), m_sql(sql),
      m_fromEngine(fromEngine) {}

QString userMessageForCode(int code) {
    switch (code & 0xFF) {
    case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_PROTOCOL:
        return QStringLiteral("O banco de dados está ocupado por outra estação de trabalho e nada foi gravado. "
                              "Aguarde alguns instantes e tente de novo.");
    case SQLITE_READONLY:
        return QStringLiteral("O banco de dados só pode ser lido: nada foi gravado. Verifique se a pasta de dados "
                              "e seus arquivos não estão protegidos contra gravação e se você tem permissão para "
                              "gravar nela.");
    case SQLITE_FULL:
        return QStringLiteral("Não há espaço livre no disco da pasta de dados e nada foi gravado. "
                              "Libere espaço no disco e tente de novo.");
    case SQLITE_CORRUPT: case SQLITE_NOTADB:
        return QStringLiteral("O arquivo do banco de dados está danificado. Feche o programa em todas as estações "
                              "e restaure a última cópia de segurança.");
    case SQLITE_IOERR:
        return QStringLiteral("Não foi possível ler ou gravar o arquivo do banco de dados. Verifique o disco ou a "
                              "conexão de rede com a pasta de dados e tente de novo.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Não foi possível abrir o arquivo do banco de dados. Verifique se a pasta de dados "
                              "existe e está acessível.");
    case SQLITE_PERM: case SQLITE_AUTH:
        return QStringLiteral("Sem permissão para usar o banco de dados. Verifique as permissões da pasta de dados.");
    case SQLITE_NOMEM:
        return QStringLiteral("Memória insuficiente. Feche outras janelas ou programas e tente de novo.");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("O registro não foi gravado: ele repete um valor que não pode se repetir, deixa em "
                              "branco um campo obrigatório ou está ligado a outro registro. Confira os dados e "
                              "tente de novo.");
    case SQLITE_TOOBIG:
        return QStringLiteral("O dado é grande demais para ser gravado no banco de dados.");
    case SQLITE_ABORT: case SQLITE_INTERRUPT:
        return QStringLiteral("A operação foi interrompida e nada foi gravado. Tente de novo.");
    case SQLITE_SCHEMA:
        return QStringLiteral("A estrutura do banco de dados mudou durante a operação. Tente de novo.");
    default:
        return QStringLiteral("Ocorreu um erro no banco de dados (código %1). Tente de novo; se o erro continuar, "
                              "informe o suporte técnico.").arg(code & 0xFF);
    }
}

// The engine's commonest SQL errors, said in Portuguese (support needs the
// name of what is missing); empty for any other text.
static QString sqlErrorDetail(const QString& engineText) {
    static const struct { const char* pattern; const char* text; } known[] = {
        {"no such table: (\\S+)", "a tabela %1 não existe"},
        {"no such column: (\\S+)", "a coluna %1 não existe"},
        {"table (\\S+) already exists", "a tabela %1 já existe"},
        {"near \"([^\"]*)\": syntax error", "erro de sintaxe perto de \"%1\""},
    };
    for (const auto& k : known) {
        const QRegularExpression re(QString::fromLatin1(k.pattern));
        if (auto m = re.match(engineText); m.hasMatch()) return QString::fromUtf8(k.text).arg(m.captured(1));
    }
    return {};
}

QString userMessage(const Error& e) {
    if (!e.fromEngine()) return e.message();
    qWarning().noquote() << QStringLiteral("Erro do banco de dados %1: %2").arg(e.code()).arg(e.message())
                         << (e.sql().isEmpty() ? QString() : QStringLiteral("[%1]").arg(e.sql().simplified().left(500)));
    if ((e.code() & 0xFF) == SQLITE_ERROR) {
        const QString detalhe = sqlErrorDetail(e.message());
        if (!detalhe.isEmpty())
            return QStringLiteral("Ocorreu um erro no banco de dados: %1. Se o erro continuar, informe o suporte "
                                  "técnico.").arg(detalhe);
    }
    return userMessageForCode(e.code());
}

QString userMessage(const std::exception& e) {
    if (auto* d = dynamic_cast<const Error*>(&e)) return userMessage(*d);
    return QString::fromUtf8(e.what());
}

// ---------------------------------------------------------------- values

namespace {
qlonglong numero_sim_nao(const QVariant& v, bool* ok) {
    *ok = false;
    if (!v.isValid() || v.isNull()) return 0;
    if (v.typeId() == QMetaType::Bool) {
        *ok = true;
        return v.toBool() ? -1 : 0;
    }
    return v.toLongLong(ok);
}
} // namespace

bool sim(const QVariant& v) {
    bool ok = false;
    return numero_sim_nao(v, &ok) == -1 && ok;
}

bool sim_ou_um(const QVariant& v) {
    bool ok = false;
    const qlonglong n = numero_sim_nao(v, &ok);
    return ok && (n == -1 || n == 1);
}

// Binds a value as toStorage gave it; answers SQLite's result.
static int bindStored(sqlite3_stmt* stmt, int index, const QVariant& v) {
    if (!v.isValid()) return sqlite3_bind_null(stmt, index);
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(stmt, index, qint64(v.toULongLong()));
    case QMetaType::Double: case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        return sqlite3_bind_blob64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        QByteArray u = v.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

namespace {

// The stored texts of a date ("yyyy-MM-dd") and of a time ("HH:mm:ss"),
// written digit by digit. A date outside the years 1 to 9999 is left to
// QDate::toString (false).
void armazena_digitos(char* p, int v, int n) {
    for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = char('0' + v % 10);
}

bool armazena_data(QDate d, char (&p)[10]) {
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999) return false;
    armazena_digitos(p, ano, 4);
    p[4] = '-';
    armazena_digitos(p + 5, mes, 2);
    p[7] = '-';
    armazena_digitos(p + 8, dia, 2);
    return true;
}

void armazena_hora(QTime t, char (&p)[8]) {
    armazena_digitos(p, t.hour(), 2);
    p[2] = ':';
    armazena_digitos(p + 3, t.minute(), 2);
    p[5] = ':';
    armazena_digitos(p + 6, t.second(), 2);
}

// Binds a text. One of ASCII letters only is written into memory that the
// engine takes over (sqlite3_free gives it back), so that it keeps the text
// without a copy of its own; any other goes as UTF-8 for the engine to copy.
int bindTexto(sqlite3_stmt* stmt, int index, const QString& s) {
    const qsizetype n = s.size();
    const QChar* u = s.constData();
    qsizetype ascii = 0;
    while (ascii < n && u[ascii].unicode() < 0x80) ++ascii;
    if (ascii < n) {
        const QByteArray b = s.toUtf8();
        return sqlite3_bind_text64(stmt, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    char* p = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(n) + 1));
    if (!p) return SQLITE_NOMEM;
    for (qsizetype i = 0; i < n; ++i) p[i] = char(u[i].unicode());
    p[n] = '\0';
    // The engine frees `p` itself, even when the binding fails.
    return sqlite3_bind_text64(stmt, index, p, sqlite3_uint64(n), sqlite3_free, SQLITE_UTF8);
}

QString texto_data(QDate d) {
    char p[10];
    if (armazena_data(d, p)) return QString::fromLatin1(p, 10);
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QVariant toStorage(const QVariant& v) {
    // A variant without a value (or Qt's typed null) is Null; an empty
    // QString is an empty text.
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::Bool: return qlonglong(v.toBool() ? -1 : 0);
    case QMetaType::QDate: {
        QDate d = v.toDate();
        return d.isValid() ? QVariant(texto_data(d)) : QVariant();
    }
    case QMetaType::QDateTime: {
        QDateTime dt = v.toDateTime();
        return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
    }
    case QMetaType::QTime: {
        QTime t = v.toTime();
        if (!t.isValid()) return QVariant();
        char p[8];
        armazena_hora(t, p);
        return QVariant(QString::fromLatin1(p, 8));
    }
    default: return v;
    }
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    int rc = SQLITE_OK;
    // The commonest kinds are bound straight from the value, without the
    // stored copy of toStorage (which gives the same).
    const int tipo = value.isValid() && !value.isNull() ? value.typeId() : int(QMetaType::UnknownType);
    char p[10];
    switch (tipo) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::QString:
        rc = bindTexto(stmt, index, *static_cast<const QString*>(value.constData()));
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(stmt, index, *static_cast<const double*>(value.constData()));
        break;
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(value.constData()));
        break;
    case QMetaType::Int:
        rc = sqlite3_bind_int64(stmt, index, *static_cast<const int*>(value.constData()));
        break;
    case QMetaType::QDate: {
        const QDate d = *static_cast<const QDate*>(value.constData());
        if (!d.isValid()) rc = sqlite3_bind_null(stmt, index);
        else if (armazena_data(d, p)) rc = sqlite3_bind_text64(stmt, index, p, 10, SQLITE_TRANSIENT, SQLITE_UTF8);
        else rc = bindStored(stmt, index, toStorage(value));
        break;
    }
    case QMetaType::QTime: {
        const QTime t = *static_cast<const QTime*>(value.constData());
        if (!t.isValid()) {
            rc = sqlite3_bind_null(stmt, index);
        } else {
            char h[8];
            armazena_hora(t, h);
            rc = sqlite3_bind_text64(stmt, index, h, 8, SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        break;
    }
    default:
        rc = bindStored(stmt, index, toStorage(value));
    }
    if (rc != SQLITE_OK) {
        sqlite3* db = sqlite3_db_handle(stmt);
        throw Error(rc, QString::fromUtf8(sqlite3_errmsg(db)), QString::fromUtf8(sqlite3_sql(stmt)), true);
    }
}

void bindParams(sqlite3_stmt* stmt, const Params& params, const QString& sql) {
    int n = sqlite3_bind_parameter_count(stmt);
    if (n != params.size())
        throw Error(SQLITE_RANGE, QStringLiteral("A instrução espera %1 parâmetro(s) e recebeu %2").arg(n).arg(params.size()), sql);
    for (int i = 0; i < n; ++i) bindValue(stmt, i + 1, params.at(i));
}

QVariant columnValue(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, col);
    case SQLITE_TEXT: {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
        return QString::fromUtf8(t, sqlite3_column_bytes(stmt, col));
    }
    case SQLITE_BLOB: {
        auto* b = static_cast<const char*>(sqlite3_column_blob(stmt, col));
        return QByteArray(b, sqlite3_column_bytes(stmt, col));
    }
    default: return {};
    }
}

namespace {

// ---------------------------------------------------------------- registry

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::map<QString, std::weak_ptr<ConnectionImpl>>& registry() {
    static std::map<QString, std::weak_ptr<ConnectionImpl>> r;
    return r;
}

// The same file always gives the same key, however it is named.
QString canonicalPath(const QString& path) {
    QFileInfo fi(path);
    QString canon = fi.canonicalFilePath();
    if (!canon.isEmpty()) return canon;
    QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (dir.isEmpty()) dir = QDir::cleanPath(fi.absolutePath());
    return dir + QLatin1Char('/') + fi.fileName();
}

} // namespace

// ---------------------------------------------------------------- ConnectionImpl

ConnectionImpl::~ConnectionImpl() { closeDb(); }

void ConnectionImpl::closeDb() {
    std::lock_guard lock(mutex);
    for (auto& c : cache) sqlite3_finalize(c.stmt);
    cache.clear();
    keyInfo.clear();
    insercoesConferidas.clear();
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    depth = 0;
    concessoes.clear();
}

void ConnectionImpl::check() const {
    if (!db) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados está fechada"));
}

void ConnectionImpl::fail(const QString& sql) const { fail(sqlite3_errcode(db), sql); }

void ConnectionImpl::fail(int rc, const QString& sql) const {
    // What the owners refused while the engine prepared the statement again.
    confere_recusa_no_passo(const_cast<ConnectionImpl*>(this), sql);
    QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw Error(rc & 0xFF, msg, sql, true);
}

sqlite3_stmt* ConnectionImpl::prepare(const QString& sql, Cached& entry) {
    check();
    std::lock_guard lock(mutex);
    auto take = [&](std::list<Cached>::iterator it) {
        entry = std::move(*it);
        cache.erase(it);
        return entry.stmt;   // taken out while in use; release() puts it back
    };
    // A constant's text is the same object every time: found by its address
    // without converting it (the cache holds the text, so its characters
    // cannot change while it is there).
    // A statement taken from the cache is checked against its owners as a
    // new one is: the call running it now decides, not the one that
    // prepared it.
    auto checked = [&](sqlite3_stmt* s) {
        if (!entry.escreve.empty()) {
            try {
                confere_escritas(this, entry.escreve, sql);
            } catch (...) {
                release(std::move(entry));
                throw;
            }
        }
        return s;
    };
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->text.constData() == sql.constData() && it->text.size() == sql.size() && !sql.isEmpty())
            return checked(take(it));
    QByteArray u = sql.toUtf8();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->sql == u) {
            it->text = sql;
            return checked(take(it));
        }
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    std::vector<int> escritas;
    coleta = &escritas;
    int rc = sqlite3_prepare_v3(db, u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    coleta = nullptr;
    endWaiting();   // reading the schema may have waited
    if (rc != SQLITE_OK) fail(rc, sql);
    if (!stmt) throw Error(SQLITE_MISUSE, QStringLiteral("Instrução SQL vazia"), sql);
    if (tail && *tail) {
        // Only blanks and comments may follow the one statement.
        QString rest = QString::fromUtf8(tail).trimmed();
        static const QRegularExpression onlyComments(QStringLiteral(R"(^(;|\s|--[^\n]*(\n|$)|/\*.*?\*/)*$)"),
                                                     QRegularExpression::DotMatchesEverythingOption);
        if (!onlyComments.match(rest).hasMatch()) {
            sqlite3_finalize(stmt);
            throw Error(SQLITE_MISUSE, QStringLiteral("Mais de uma instrução SQL num único comando"), sql);
        }
    }
    entry.text = sql;
    entry.sql = std::move(u);
    entry.stmt = stmt;
    entry.shape.reset();
    // An EXPLAIN only lists what its statement would do: it writes nothing.
    if (sqlite3_stmt_isexplain(stmt)) escritas.clear();
    entry.escreve = std::move(escritas);
    return checked(stmt);
}

void ConnectionImpl::release(Cached&& entry) {
    sqlite3_stmt* stmt = entry.stmt;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    std::lock_guard lock(mutex);
    if (!db || sqlite3_db_handle(stmt) != db) {
        sqlite3_finalize(stmt);
        return;
    }
    cache.push_front(std::move(entry));
    while (cache.size() > kCacheSize) {
        sqlite3_finalize(cache.back().stmt);
        cache.pop_back();
    }
}

void ConnectionImpl::followSchema() {
    check();
    // The schema version changes with every CREATE/ALTER/DROP.
    int version = 0;
    {
        Statement st(this, QStringLiteral("PRAGMA schema_version"));
        if (st.step() == SQLITE_ROW) version = sqlite3_column_int(st.get(), 0);
    }
    if (version != keyInfoSchemaVersion) {
        keyInfo.clear();
        insercoesConferidas.clear();
        keyInfoSchemaVersion = version;
    }
}

const TableKeyInfo& ConnectionImpl::tableKeyInfo(const QString& table) {
    followSchema();
    QString k = text::fold(table);
    auto it = keyInfo.find(k);
    if (it != keyInfo.end()) return *it;
    TableKeyInfo info;
    Statement st(this, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    st.bind({table});
    QList<QPair<int, QString>> pks;
    QString pkType;
    while (st.step() == SQLITE_ROW) {
        info.exists = true;
        QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        info.columns << name;
        int pk = sqlite3_column_int(st.get(), 2);
        if (pk > 0) {
            pks.append({pk, name});
            pkType = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
        }
    }
    std::sort(pks.begin(), pks.end());
    for (auto& p : pks) info.keyColumns << p.second;
    info.rowidKey = pks.size() == 1 && pkType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    return *keyInfo.insert(k, info);
}

static void run(ConnectionImpl* c, const QString& sql);

bool Statement::anexa() const {
    return std::find(m_entry.escreve.begin(), m_entry.escreve.end(), kAnexa) != m_entry.escreve.end();
}

namespace {

// Two names of one file (a link, another spelling).
bool mesmo_arquivo(const QString& a, const QString& b) {
    std::error_code erro;
    return std::filesystem::equivalent(std::filesystem::path(a.toStdString()), std::filesystem::path(b.toStdString()), erro);
}

} // namespace

// A file attached to the main data file must not be the data file itself:
// its tables would be written past their owners under another name.
void confere_anexos(ConnectionImpl* c) {
    if (!c->protegida) return;
    QStringList proprios;
    {
        Statement st(c, QStringLiteral("SELECT name, file FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"));
        while (st.step() == SQLITE_ROW) {
            const QString arquivo = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
            if (!arquivo.isEmpty() && mesmo_arquivo(arquivo, c->path))
                proprios << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
        }
    }
    if (proprios.isEmpty()) return;
    for (const QString& nome : proprios) run(c, QStringLiteral("DETACH DATABASE ") + quoteIdentifier(nome));
    throw Error(SQLITE_AUTH, QStringLiteral("O arquivo de dados principal não pode ser anexado a si mesmo: suas tabelas "
                                            "só são gravadas pelos seus donos."));
}

// ---------------------------------------------------------------- Connection

Connection::Connection() = default;
Connection::~Connection() = default;
Connection::Connection(const Connection&) = default;
Connection& Connection::operator=(const Connection&) = default;
Connection::Connection(std::shared_ptr<ConnectionImpl> impl) : d(std::move(impl)) {}

Connection Connection::openFile(const QString& path, bool create) {
    if (path.isEmpty()) throw Error(SQLITE_CANTOPEN, QStringLiteral("Nenhum arquivo de banco de dados foi indicado"));
    QString key = canonicalPath(path);
    std::lock_guard lock(registryMutex());
    auto& reg = registry();
    auto it = reg.find(key);
    if (it != reg.end()) {
        if (auto impl = it->second.lock(); impl && impl->db) return Connection(impl);
        reg.erase(it);
    }
    // Another name of the main data file (a link) is guarded as the file is.
    bool guardada = QFileInfo(key).fileName().compare(QLatin1String("contas.db"), Qt::CaseInsensitive) == 0;
    if (!guardada && QFileInfo(key).isFile()) {
        for (auto& [outro, w] : reg)
            if (auto aberta = w.lock(); aberta && aberta->db && aberta->protegida && mesmo_arquivo(key, outro))
                guardada = true;
    }
    if (!create && !QFileInfo(key).isFile())
        throw Error(SQLITE_CANTOPEN, QStringLiteral("O arquivo de banco de dados não existe: %1").arg(QDir::toNativeSeparators(path)));
    auto impl = std::make_shared<ConnectionImpl>();
    impl->path = key;
    // A connection belongs to the thread that opened it (every thread that
    // works on the data opens its own): the engine takes no mutex of its own
    // around each call.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(key.toUtf8().constData(), &impl->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = impl->db ? QString::fromUtf8(sqlite3_errmsg(impl->db)) : QString::fromUtf8(sqlite3_errstr(rc));
        if (impl->db) sqlite3_close_v2(impl->db);
        impl->db = nullptr;
        throw Error(rc & 0xFF, QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(QDir::toNativeSeparators(path), msg),
                    {}, true);
    }
    sqlite3_extended_result_codes(impl->db, 0);
    sqlite3_busy_handler(impl->db, &ConnectionImpl::waitForLock, impl.get());
    registerTextFunctions(impl->db);
    Connection c(impl);
    try {
        // The main data file's tables are written only from inside their
        // owners (donos.h): the file called contas.db, any other name of it,
        // and a file under another name that holds its tables (a copy).
        impl->protegida = guardada || c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                                              "AND name IN ('versao_esquema', 'receber', 'USUARIO')"))
                                              .toInt() == 3;
        if (impl->protegida) sqlite3_set_authorizer(impl->db, &autorizador_donos, impl.get());
        // The rollback journal: WAL needs shared memory, which a database
        // on a network share does not give.
        c.scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        c.execute(Chave::nenhuma(), QStringLiteral("PRAGMA foreign_keys=ON"));
        // A page cache of 32 MiB, where SQLite's own holds 2: the count of a
        // list walks an index of every row of its register (about 9 MB at a
        // million products), which in 2 MiB drove out the pages the window
        // reads next (a heading click, a search, the next page). The pages
        // are taken only as they are read.
        c.execute(Chave::nenhuma(), QStringLiteral("PRAGMA cache_size=-32768"));
        // Reading the schema now tells a damaged or foreign file at once.
        c.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const Error& e) {
        impl->closeDb();
        throw Error(e.code(), QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(QDir::toNativeSeparators(path), e.message()),
                    e.sql(), e.fromEngine());
    }
    reg[key] = impl;
    return c;
}

void Connection::closeFile(const QString& path) {
    QString key = canonicalPath(path);
    std::shared_ptr<ConnectionImpl> impl;
    {
        std::lock_guard lock(registryMutex());
        auto& reg = registry();
        auto it = reg.find(key);
        if (it == reg.end()) return;
        impl = it->second.lock();
        reg.erase(it);
    }
    if (impl) impl->closeDb();
}

void Connection::closeAll() {
    std::vector<std::shared_ptr<ConnectionImpl>> all;
    {
        std::lock_guard lock(registryMutex());
        for (auto& [k, w] : registry())
            if (auto p = w.lock()) all.push_back(p);
        registry().clear();
    }
    for (auto& p : all) p->closeDb();
}

bool Connection::isOpen() const { return d && d->db; }
void Connection::close() { d.reset(); }
QString Connection::path() const { return d ? d->path : QString(); }
sqlite3* Escrita::handle(const Connection& c) { return c.d ? c.d->db : nullptr; }

static ConnectionImpl* need(const std::shared_ptr<ConnectionImpl>& d) {
    if (!d) throw Error(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta"));
    d->check();
    return d.get();
}

// Runs a statement that takes no parameters and gives no rows.
static void run(ConnectionImpl* c, const QString& sql) {
    Statement st(c, sql);
    st.step();
}

// ---------------------------------------------------------------- waiting for other workstations

static std::atomic<int> s_writeWaitLimitMs{30000};
static std::atomic<void (*)(bool)> s_busyIndicator{nullptr};

void Connection::setWriteWaitLimit(int ms) { s_writeWaitLimitMs = std::max(0, ms); }
void Connection::setBusyIndicator(void (*indicator)(bool waiting)) { s_busyIndicator = indicator; }

// A wait shorter than this passes without the busy indicator.
static constexpr qint64 kShowWaitAfterMs = 200;

void ConnectionImpl::showWaiting() {
    if (waitShown) return;
    if (auto f = s_busyIndicator.load()) {
        waitShown = true;
        f(true);
    }
}

void ConnectionImpl::endWaiting() {
    if (!waitShown) return;
    waitShown = false;
    if (auto f = s_busyIndicator.load()) f(false);
}

// A statement's wait ends when its preparation or step returns.
int ConnectionImpl::step(sqlite3_stmt* stmt) {
    recusaNoPasso = kNenhuma;
    const bool explicava = explicando;
    explicando = sqlite3_stmt_isexplain(stmt) != 0;
    ++passos;
    const int rc = sqlite3_step(stmt);
    --passos;
    explicando = explicava;
    endWaiting();
    return rc;
}

// The busy handler of every connection: any statement (a read, the opening,
// a write) that finds the file locked by another workstation waits for it,
// with short pauses growing to a tenth of a second, until the write wait limit
// (or the limit of the current try of runWaitingForLock) has passed; then
// the statement fails with SQLITE_BUSY.
int ConnectionImpl::waitForLock(void* arg, int count) {
    auto* c = static_cast<ConnectionImpl*>(arg);
    if (count == 0) c->waitClock.start();
    const qint64 limit = c->waitLimitMs >= 0 ? c->waitLimitMs : qint64(s_writeWaitLimitMs);
    const qint64 waited = c->waitClock.elapsed();
    if (waited >= limit) return 0;
    if (waited >= kShowWaitAfterMs) c->showWaiting();
    static constexpr int kPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const qint64 pause = count < int(std::size(kPauses)) ? kPauses[count] : 100;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(pause, limit - waited)));
    return 1;
}

// Runs BEGIN IMMEDIATE or COMMIT. The busy handler waits within what is left
// of the write wait limit; SQLite does not call it where waiting could deadlock,
// so a try that still finds the file busy is repeated after a pause that
// doubles up to one second, with a random part so that workstations waiting
// together do not retry in step, until the limit has passed.
static void runWaitingForLock(ConnectionImpl* c, const QString& sql) {
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = s_writeWaitLimitMs;
    struct EndTry {
        ConnectionImpl* c;
        ~EndTry() { c->waitLimitMs = -1; c->endWaiting(); }
    } endTry{c};
    qint64 pause = 20;
    for (;;) {
        c->waitLimitMs = std::max<qint64>(0, limit - clock.elapsed());
        try {
            run(c, sql);
            return;
        } catch (const Error& e) {
            if (e.code() != SQLITE_BUSY && e.code() != SQLITE_LOCKED) throw;
            const qint64 remaining = limit - clock.elapsed();
            if (remaining <= 0) throw;
            if (clock.elapsed() >= kShowWaitAfterMs) c->showWaiting();
            const qint64 wait = std::min<qint64>(remaining, pause / 2 + QRandomGenerator::global()->bounded(pause / 2 + 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            pause = std::min<qint64>(pause * 2, 1000);
        }
    }
}

// The place of the call names nothing here: a level is judged by its key.
void Escrita::begin(Connection& conn, const Chave& chave, std::source_location) {
    ConnectionImpl* c = need(conn.d);
    if (c->depth > 0 && sqlite3_get_autocommit(c->db)) c->depth = 0;   // rolled back by the engine
    if (c->depth == 0) {
        runWaitingForLock(c, QStringLiteral("BEGIN IMMEDIATE"));
        ++c->transacoes;
    } else {
        run(c, QStringLiteral("SAVEPOINT orv_sp%1").arg(c->depth));
    }
    ++c->depth;
    // The level grants, while it is open, the tables of the owner that opened it.
    c->concessoes.resize(size_t(c->depth - 1));
    c->concessoes.push_back(c->protegida ? AcessoAChave::donos(chave) : 0);
}

void Escrita::commit(Connection& conn) {
    ConnectionImpl* c = need(conn.d);
    if (c->depth == 0) throw Error(SQLITE_MISUSE, QStringLiteral("Não há transação aberta para confirmar"));
    if (sqlite3_get_autocommit(c->db)) {
        c->depth = 0;
        throw Error(SQLITE_ABORT, QStringLiteral("A transação foi desfeita pelo banco de dados e não pode ser confirmada"));
    }
    if (c->depth == 1) runWaitingForLock(c, QStringLiteral("COMMIT"));
    else run(c, QStringLiteral("RELEASE orv_sp%1").arg(c->depth - 1));
    --c->depth;
    c->concessoes.resize(size_t(c->depth));
}

void Connection::rollbackLevel() {
    ConnectionImpl* c = need(d);
    if (c->depth == 0) throw Error(SQLITE_MISUSE, QStringLiteral("Não há transação aberta para desfazer"));
    if (sqlite3_get_autocommit(c->db)) { c->depth = 0; return; }
    if (c->depth == 1) {
        run(c, QStringLiteral("ROLLBACK"));
    } else {
        QString sp = QStringLiteral("orv_sp%1").arg(c->depth - 1);
        run(c, QStringLiteral("ROLLBACK TO ") + sp);
        run(c, QStringLiteral("RELEASE ") + sp);
    }
    --c->depth;
    c->concessoes.resize(size_t(c->depth));
}

void Escrita::rollback(Connection& conn) { conn.rollbackLevel(); }

bool Connection::anyInTransaction() {
    std::lock_guard lock(registryMutex());
    for (const auto& [k, w] : registry()) {
        auto c = w.lock();
        if (c && c->db && c->depth > 0 && !sqlite3_get_autocommit(c->db)) return true;
    }
    return false;
}

int Connection::transactionDepth() const {
    if (!d || !d->db) return 0;
    if (d->depth > 0 && sqlite3_get_autocommit(d->db)) return 0;
    return d->depth;
}

int Escrita::execute(Connection& conn, const Chave& chave, const QString& sql, const Params& params,
                     std::source_location onde) {
    ConnectionImpl* c = need(conn.d);
    OrigemDaChamada origem(conn, onde, &chave);
    Statement st(c, sql);
    st.bind(params);
    while (st.step() == SQLITE_ROW) {}
    const int n = sqlite3_changes(c->db);
    if (st.anexa()) confere_anexos(c);
    return n;
}

void Escrita::executeScript(Connection& conn, const Chave& chave, const QString& sql, std::source_location onde) {
    ConnectionImpl* c = need(conn.d);
    OrigemDaChamada origem(conn, onde, &chave);
    QByteArray u = sql.toUtf8();
    const char* p = u.constData();
    const char* end = p + u.size();
    while (p < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        std::vector<int> escritas;
        c->coleta = &escritas;
        int rc = sqlite3_prepare_v2(c->db, p, int(end - p), &stmt, &tail);
        c->coleta = nullptr;
        c->endWaiting();
        QString one = QString::fromUtf8(p, int((tail ? tail : end) - p)).trimmed();
        if (rc != SQLITE_OK) c->fail(rc, one);
        if (!stmt) break;   // only blanks or comments left
        try {
            confere_escritas(c, escritas, one);
        } catch (...) {
            sqlite3_finalize(stmt);
            throw;
        }
        for (;;) {
            rc = c->step(stmt);
            if (rc == SQLITE_ROW) continue;
            break;
        }
        if (rc != SQLITE_DONE) {
            QString msg = QString::fromUtf8(sqlite3_errmsg(c->db));
            sqlite3_finalize(stmt);
            confere_recusa_no_passo(c, one);
            throw Error(rc & 0xFF, msg, one, true);
        }
        sqlite3_finalize(stmt);
        if (std::find(escritas.begin(), escritas.end(), kAnexa) != escritas.end()) confere_anexos(c);
        p = tail;
    }
}

QVariant Connection::scalar(const QString& sql, const Params& params, std::source_location onde) const {
    ConnectionImpl* c = need(d);
    OrigemDaChamada origem(*this, onde);
    const FaceDeLeitura leitura(c);
    Statement st(c, sql);
    st.bind(params);
    if (st.step() != SQLITE_ROW || sqlite3_column_count(st.get()) == 0) return {};
    return columnValue(st.get(), 0);
}

void Connection::prepare(const QString& sql) const {
    ConnectionImpl* c = need(d);
    Statement st(c, sql);
}

QVariantList Connection::row(const QString& sql, const Params& params, std::source_location onde) const {
    ConnectionImpl* c = need(d);
    OrigemDaChamada origem(*this, onde);
    const FaceDeLeitura leitura(c);
    Statement st(c, sql);
    st.bind(params);
    QVariantList r;
    if (st.step() != SQLITE_ROW) return r;
    const int n = sqlite3_column_count(st.get());
    r.reserve(n);
    for (int i = 0; i < n; ++i) r << columnValue(st.get(), i);
    return r;
}

qint64 Connection::lastInsertId() const { return sqlite3_last_insert_rowid(need(d)->db); }

bool Connection::tableExists(const QString& table) const {
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE ORV_NOCASE"),
                  {table}).isValid();
}

bool Connection::columnExists(const QString& table, const QString& column) const {
    return scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE ORV_NOCASE"),
                  {table, column}).isValid();
}

Recordset Connection::open(const QString& sql, const Params& params) const {
    const FaceDeLeitura leitura(need(d));
    Recordset rs;
    rs.d = RecordsetData::load(*this, sql, params);
    return rs;
}

// ---------------------------------------------------------------- identifiers

bool isSafeIdentifier(const QString& name) {
    if (name.isEmpty() || name.size() > 128) return false;
    for (QChar ch : name) {
        if (!(ch.isLetterOrNumber() || ch == QLatin1Char('_'))) return false;
    }
    return true;
}

QString quoteIdentifier(const QString& name) {
    if (!isSafeIdentifier(name))
        throw Error(SQLITE_MISUSE, QStringLiteral("Nome de tabela ou coluna inválido: %1").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace orv::db
