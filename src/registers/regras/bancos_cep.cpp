#include "registers/regras/bancos_cep.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include "platform/db/connection.h"
#if __has_include(<mdbtools.h>)
#include <mdbtools.h>
#define ORV_COM_MDBTOOLS 1
#endif

namespace orv::registers {

namespace bancos_cep_detalhe {

struct Tabela {
    const char* nome;
    const char* colunas;  // separated by ", "
    const char* indice;   // columns of the search
};

const Tabela kEndereco = {"endERECO", "CEP, ENDERECO, BAIRRO, CIDADE, ESTADO", "CEP"};
const Tabela kCompleto = {"COMPLETO", "MINICIPIO, UF, CODIGO_UF, CODIGO_MUNICIPIO", "MINICIPIO, UF"};

QStringList colunas_de(const Tabela& t) {
    return QString::fromLatin1(t.colunas).split(QStringLiteral(", "));
}

const Tabela& tabela_do_arquivo(const QString& arquivo) {
    return arquivo.startsWith(QLatin1String("CODIGOMUNICIPIO")) ? kCompleto : kEndereco;
}

} // namespace bancos_cep_detalhe

using namespace bancos_cep_detalhe;

QStringList arquivos_bancos_cep() {
    return {QStringLiteral("b000009.db"), QStringLiteral("b009019.db"), QStringLiteral("b019034.db"),
            QStringLiteral("b034055.db"), QStringLiteral("b055074.db"), QStringLiteral("b074140.db"),
            QStringLiteral("CODIGOMUNICIPIO.db")};
}

void cria_bancos_cep(const QString& pasta) {
    for (const QString& arquivo : arquivos_bancos_cep()) {
        const QString caminho = QDir(pasta).filePath(arquivo);
        if (QFileInfo::exists(caminho)) continue;
        const Tabela& t = tabela_do_arquivo(arquivo);
        QStringList defs;
        for (const QString& c : colunas_de(t)) defs << c + QStringLiteral(" TEXT COLLATE NOCASE");
        const QString nome = QString::fromLatin1(t.nome);
        db::Connection c = db::Connection::open(caminho, true);
        c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2);\n"
                                       "CREATE INDEX IF NOT EXISTS %1_busca ON %1 (%3);")
                            .arg(nome, defs.join(QStringLiteral(", ")), QString::fromLatin1(t.indice)));
        c.close();
    }
}

std::vector<QStringList> le_tabela_mdb(const QString& arquivo, const QString& tabela, const QStringList& colunas) {
#ifdef ORV_COM_MDBTOOLS
    const QByteArray caminho = QFile::encodeName(arquivo);
    MdbHandle* mdb = mdb_open(caminho.constData(), MDB_NOFLAGS);
    if (!mdb) throw std::runtime_error("não foi possível abrir " + caminho.toStdString());
    struct Fecha {
        MdbHandle* m;
        MdbTableDef* t = nullptr;
        std::vector<char*> buffers;
        ~Fecha() {
            for (char* b : buffers) g_free(b);
            if (t) mdb_free_tabledef(t);
            mdb_close(m);
        }
    } fecha{mdb};
    if (!mdb_read_catalog(mdb, MDB_TABLE)) throw std::runtime_error("catálogo ilegível em " + caminho.toStdString());
    const QByteArray nome = tabela.toUtf8();
    MdbTableDef* t = mdb_read_table_by_name(mdb, const_cast<char*>(nome.constData()), MDB_TABLE);
    if (!t) throw std::runtime_error("tabela " + nome.toStdString() + " ausente em " + caminho.toStdString());
    fecha.t = t;
    mdb_read_columns(t);
    mdb_rewind_table(t);
    // The place of each wanted column in the table (-1: missing).
    std::vector<int> lugar(static_cast<size_t>(colunas.size()), -1);
    std::vector<int> tamanho(t->num_cols, 0);
    for (unsigned i = 0; i < t->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
        const QString nome_coluna = QString::fromUtf8(col->name);
        for (qsizetype k = 0; k < colunas.size(); ++k) {
            if (lugar[k] < 0 && colunas[k].compare(nome_coluna, Qt::CaseInsensitive) == 0) {
                lugar[k] = static_cast<int>(i);
                char* b = static_cast<char*>(g_malloc0(MDB_BIND_SIZE));
                fecha.buffers.push_back(b);
                mdb_bind_column(t, static_cast<int>(i) + 1, b, &tamanho[i]);
            }
        }
    }
    std::vector<QStringList> linhas;
    while (mdb_fetch_row(t)) {
        QStringList l;
        for (qsizetype k = 0; k < colunas.size(); ++k) {
            if (lugar[k] < 0) {
                l << QString();
                continue;
            }
            auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, lugar[k]));
            l << QString::fromUtf8(static_cast<const char*>(col->bind_ptr), tamanho[lugar[k]]);
        }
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

QStringList importa_bancos_cep_mdb(const QString& pasta, const QString& pasta_mdb) {
    cria_bancos_cep(pasta);
    QStringList feitos;
    const QDir origem(pasta_mdb);
    for (const QString& arquivo : arquivos_bancos_cep()) {
        const QString jet = QFileInfo(arquivo).completeBaseName() + QStringLiteral(".mdb");
        const QStringList achados = origem.entryList({jet}, QDir::Files);   // name filters ignore case
        if (achados.isEmpty()) continue;
        const Tabela& t = tabela_do_arquivo(arquivo);
        const QStringList colunas = colunas_de(t);
        const std::vector<QStringList> linhas =
            le_tabela_mdb(origem.filePath(achados.first()), QString::fromLatin1(t.nome), colunas);
        db::Connection c = db::Connection::open(QDir(pasta).filePath(arquivo), false);
        {
            db::Transaction tr(c);
            const QString nome = QString::fromLatin1(t.nome);
            c.execute(QStringLiteral("DELETE FROM %1").arg(nome));
            QStringList marcas;
            for (qsizetype i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
            const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(nome, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
            for (const QStringList& l : linhas) {
                db::Params p;
                for (const QString& v : l) p << v;
                c.execute(insere, p);
            }
            tr.commit();
        }
        c.close();
        feitos << arquivo;
    }
    return feitos;
}

} // namespace orv::registers
