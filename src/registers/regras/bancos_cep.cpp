/*
 * Creates the postal-code and municipality databases and fills them from Jet files. Both jobs walk
 * the same list of file names and take the table layout from the name, so the tables created and
 * the columns imported always agree. The import creates missing files first, then handles each
 * file on its own.
 */
#include "registers/regras/bancos_cep.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/jet.h"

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

// Only a name beginning with CODIGOMUNICIPIO, in capitals, gets `COMPLETO`; any other name is
// taken for a postal-code file.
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
        // Text columns keep the leading zeros of codes. NOCASE makes comparisons, and the index
        // built on these columns, ignore case for the letters A to Z only.
        for (const QString& c : colunas_de(t)) defs << c + QStringLiteral(" TEXT COLLATE NOCASE");
        const QString nome = QString::fromLatin1(t.nome);
        db::Connection c = db::Connection::open(caminho, true);
        c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2);\n"
                                       "CREATE INDEX IF NOT EXISTS %1_busca ON %1 (%3);")
                            .arg(nome, defs.join(QStringLiteral(", ")), QString::fromLatin1(t.indice)));
        c.close();
    }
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
        // The Jet table is read whole before the target is opened, so an unreadable source fails
        // before the old rows are deleted.
        const std::vector<QStringList> linhas =
            db::le_tabela_jet(origem.filePath(achados.first()), QString::fromLatin1(t.nome), colunas);
        db::Connection c = db::Connection::open(QDir(pasta).filePath(arquivo), false);
        {
            // Emptying and refilling share one transaction, so the old rows are not lost to a
            // half-done import. The inner block ends the transaction's life before the connection
            // is closed.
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
