/*
 * Reads Microsoft Access (Jet) files through libmdb and hands their contents on as table names, as
 * rows of text, or as a new SQLite file. Each public function opens the file as an Arquivo. The
 * two that read rows then build a Tabela on it, whose buffers mdb_fetch_row refills row by row. A
 * Tabela borrows the Arquivo's handle, so it is declared after it and destroyed first. When the
 * libmdb header is absent at compile time, the public functions only throw std::runtime_error.
 */
#include "platform/db/jet.h"
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#if __has_include(<mdbtools.h>)
#include <mdbtools.h>
#define ORV_JET_COM_MDBTOOLS 1
#endif

namespace orv::db {

#ifdef ORV_JET_COM_MDBTOOLS
namespace jet_detalhe {

// An open Jet file with its catalog read; closes what it opened.
struct Arquivo {
    MdbHandle* mdb = nullptr;
    explicit Arquivo(const QString& arquivo) {
        const QByteArray caminho = QFile::encodeName(arquivo);
        if (!QFileInfo(arquivo).isFile()) throw std::runtime_error("não foi possível abrir " + caminho.toStdString());
        mdb = mdb_open(caminho.constData(), MDB_NOFLAGS);
        if (!mdb) throw std::runtime_error("não foi possível abrir " + caminho.toStdString());
        // A constructor that throws never reaches its destructor, so the handle has to be closed
        // by hand on this path.
        if (!mdb_read_catalog(mdb, MDB_TABLE)) {
            mdb_close(mdb);
            throw std::runtime_error("catálogo ilegível em " + caminho.toStdString());
        }
        // Set before a row is fetched, because dates reach the buffers already formatted: 9 March
        // 2024 at 14:05 arrives as "2024-03-09 14:05:00", which sorts by date as plain text.
        mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    }
    ~Arquivo() { mdb_close(mdb); }
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;
};

// One table opened with every column bound to a text buffer.
struct Tabela {
    MdbTableDef* t = nullptr;
    std::vector<char*> buffers;
    std::vector<int> tamanho;
    Tabela(Arquivo& a, const QString& nome) {
        const QByteArray n = nome.toUtf8();
        t = mdb_read_table_by_name(a.mdb, const_cast<char*>(n.constData()), MDB_TABLE);
        if (!t) throw std::runtime_error("tabela " + n.toStdString() + " ausente no arquivo Jet");
        mdb_read_columns(t);
        mdb_rewind_table(t);
        // Sized in full before the loop: the binding keeps the address of each element, and a
        // vector that grew later would move them. `buffers` may grow, since libmdb is given the
        // heap blocks and not the vector's elements.
        tamanho.assign(t->num_cols, 0);
        for (unsigned i = 0; i < t->num_cols; ++i) {
            char* b = static_cast<char*>(g_malloc0(MDB_BIND_SIZE));
            buffers.push_back(b);
            // libmdb counts bound columns from 1, while `buffers`, `tamanho` and the column array
            // count from 0.
            mdb_bind_column(t, static_cast<int>(i) + 1, b, &tamanho[i]);
        }
    }
    ~Tabela() {
        for (char* b : buffers) g_free(b);
        if (t) mdb_free_tabledef(t);
    }
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;
    MdbColumn* coluna(unsigned i) const { return static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i)); }
    QString nome_coluna(unsigned i) const { return QString::fromUtf8(coluna(i)->name); }
    // Copies the cell of the row fetched last; the next mdb_fetch_row overwrites the buffer. The
    // length comes from the binding, not from a search for a terminator.
    QString texto(unsigned i) const { return QString::fromUtf8(buffers[i], tamanho[i]); }
};

QStringList nomes_tabelas(Arquivo& a) {
    QStringList nomes;
    for (unsigned i = 0; i < a.mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(a.mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e)) nomes << QString::fromUtf8(e->object_name);
    }
    return nomes;
}

// Answers the name as the file spells it, ignoring case in the search. Only user tables are
// searched, so a system table counts as absent and throws.
QString nome_encontrado(Arquivo& a, const QString& tabela) {
    for (const QString& n : nomes_tabelas(a))
        if (n.compare(tabela, Qt::CaseInsensitive) == 0) return n;
    throw std::runtime_error("tabela " + tabela.toStdString() + " ausente no arquivo Jet");
}

// Declares the column that valor_sqlite fills, so the two switches must group the types alike.
// Dates, memos and types not listed become TEXT.
QString tipo_sqlite(int tipo) {
    switch (tipo) {
    case MDB_BOOL: case MDB_BYTE: case MDB_INT: case MDB_LONGINT: return QStringLiteral("INTEGER");
    case MDB_MONEY: case MDB_FLOAT: case MDB_DOUBLE: case MDB_NUMERIC: return QStringLiteral("REAL");
    default: return QStringLiteral("TEXT");
    }
}

// A bound value as the SQLite copy stores it.
QVariant valor_sqlite(int tipo, const QString& texto) {
    // Handled before the empty check, so a boolean is never Null: "0", "" and " False " give 0,
    // anything else gives -1, the value Access itself uses for true.
    if (tipo == MDB_BOOL) {
        const QString t = texto.trimmed();
        return (t == QLatin1String("0") || t.isEmpty() || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) ? 0 : -1;
    }
    // An empty text and a missing value look the same here, and both are stored as Null.
    if (texto.isEmpty()) return QVariant();
    bool ok = false;
    switch (tipo) {
    case MDB_BYTE: case MDB_INT: case MDB_LONGINT: {
        const qlonglong v = texto.toLongLong(&ok);
        // A text that doesn't parse is kept as text; SQLite accepts it even in an INTEGER column.
        return ok ? QVariant(v) : QVariant(texto);
    }
    case MDB_MONEY: case MDB_FLOAT: case MDB_DOUBLE: case MDB_NUMERIC: {
        // "12,50" becomes 12.5. "1.234,50" turns into "1.234.50", which doesn't parse, so the
        // original text is stored.
        const double v = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? QVariant(v) : QVariant(texto);
    }
    default: return texto;
    }
}

QString aspas(const QString& nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }

} // namespace jet_detalhe
#endif

QStringList tabelas_jet(const QString& arquivo) {
#ifdef ORV_JET_COM_MDBTOOLS
    jet_detalhe::Arquivo a(arquivo);
    return jet_detalhe::nomes_tabelas(a);
#else
    Q_UNUSED(arquivo);
    throw std::runtime_error("mdbtools (libmdb) não está disponível nesta instalação");
#endif
}

std::vector<QStringList> le_tabela_jet(const QString& arquivo, const QString& tabela, const QStringList& colunas) {
#ifdef ORV_JET_COM_MDBTOOLS
    jet_detalhe::Arquivo a(arquivo);
    jet_detalhe::Tabela t(a, jet_detalhe::nome_encontrado(a, tabela));
    // For each requested column, its position in the table, or -1 when the table lacks it; such a
    // column yields an empty string in every row instead of an error.
    std::vector<int> lugar(static_cast<size_t>(colunas.size()), -1);
    for (qsizetype k = 0; k < colunas.size(); ++k)
        for (unsigned i = 0; i < t.t->num_cols && lugar[k] < 0; ++i)
            if (colunas[k].compare(t.nome_coluna(i), Qt::CaseInsensitive) == 0) lugar[k] = static_cast<int>(i);
    std::vector<QStringList> linhas;
    while (mdb_fetch_row(t.t)) {
        QStringList l;
        for (qsizetype k = 0; k < colunas.size(); ++k) l << (lugar[k] < 0 ? QString() : t.texto(static_cast<unsigned>(lugar[k])));
        linhas.push_back(l);
    }
    return linhas;
#else
    Q_UNUSED(arquivo);
    Q_UNUSED(tabela);
    Q_UNUSED(colunas);
    throw std::runtime_error("mdbtools (libmdb) não está disponível nesta instalação");
#endif
}

void copia_jet_para_sqlite(const QString& arquivo, const QString& destino) {
#ifdef ORV_JET_COM_MDBTOOLS
    using namespace jet_detalhe;
    Arquivo a(arquivo);
    const QStringList tabelas = nomes_tabelas(a);
    // Checked after the source has been opened and listed, so an unreadable source fails before
    // the destination is created.
    if (QFileInfo::exists(destino)) throw std::runtime_error("o destino " + destino.toStdString() + " já existe");
    Connection c = Connection::open(destino, true);
    {
        // One transaction spans all tables, and the commit comes after the last row of the last
        // one. The block ends `tr` before the connection is closed.
        Transaction tr(c, Chave::nenhuma());
        for (const QString& nome : tabelas) {
            Tabela t(a, nome);
            QStringList defs, cols, marcas;
            std::vector<int> tipos;
            for (unsigned i = 0; i < t.t->num_cols; ++i) {
                const int tipo = t.coluna(i)->col_type;
                tipos.push_back(tipo);
                cols << aspas(t.nome_coluna(i));
                // Only name and type are carried over, as in "Preco" REAL; keys, indexes and
                // defaults are not.
                defs << cols.last() + QLatin1Char(' ') + tipo_sqlite(tipo);
                marcas << QStringLiteral("?");
            }
            // Table and column names come from the file's own catalog and
            // are quoted as identifiers; every value is bound.
            c.execute(Chave::nenhuma(), QStringLiteral("CREATE TABLE %1 (%2)").arg(aspas(nome), defs.join(QStringLiteral(", "))));
            if (cols.isEmpty()) continue;
            const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(aspas(nome), cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
            while (mdb_fetch_row(t.t)) {
                Params p;
                // Values go in the order of `cols` and `marcas`, all built from the same index, so
                // each placeholder meets its column.
                for (unsigned i = 0; i < t.t->num_cols; ++i) p << valor_sqlite(tipos[i], t.texto(i));
                c.execute(Chave::nenhuma(), insere, p);
            }
        }
        tr.commit();
    }
    c.close();
#else
    Q_UNUSED(arquivo);
    Q_UNUSED(destino);
    throw std::runtime_error("mdbtools (libmdb) não está disponível nesta instalação");
#endif
}

} // namespace orv::db
