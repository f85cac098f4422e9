/*
 * Lays down, opens and fills the postal-code and municipality SQLite files. Two constant table
 * descriptions drive both the creation of a file and its refill from a Jet file, so the two paths
 * share one column order. The adding and importing functions first run cria_bancos_cep, which
 * guarantees that files and tables exist before a row is written. Each file then gets its own
 * connection and transaction, so a failure in a later file leaves the earlier ones committed.
 */
#include "reference/regras/bancos_cep.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/insere.h"
#include "platform/db/jet.h"
#include "platform/db/schema.h"
#include "platform/db/escrita.h"
#include "reference/regras/cep.h"

namespace orv::reference {

namespace bancos_cep_detalhe {

struct Tabela {
    const char* nome;
    // The separator must be exactly a comma and one space, because colunas_de splits on that pair;
    // without the space two columns would merge into one name.
    const char* colunas;  // separated by ", "
    const char* indice;   // columns of the search
};

const Tabela kEndereco = {"endERECO", "CEP, ENDERECO, BAIRRO, CIDADE, ESTADO", "CEP"};
const Tabela kCompleto = {"COMPLETO", "MINICIPIO, UF, CODIGO_UF, CODIGO_MUNICIPIO", "MINICIPIO, UF"};

QStringList colunas_de(const Tabela& t) {
    return QString::fromLatin1(t.colunas).split(QStringLiteral(", "));
}

// Every name without the CODIGOMUNICIPIO prefix falls to the address table, and the prefix test is
// case-sensitive.
const Tabela& tabela_do_arquivo(const QString& arquivo) {
    return arquivo.startsWith(QLatin1String("CODIGOMUNICIPIO")) ? kCompleto : kEndereco;
}

// Fills an empty COMPLETO from the delivered list.
void preenche_municipios(const QString& caminho) {
    db::Connection c = db::Connection::open(caminho, false);
    // One row is enough to count as filled: a list edited or imported earlier is never topped up
    // or overwritten.
    if (c.scalar(QStringLiteral("SELECT 1 FROM COMPLETO LIMIT 1")).isValid()) {
        c.close();
        return;
    }
    QFile f(arquivo_municipios());
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("não foi possível ler a lista de municípios %1: %2")
                                     .arg(f.fileName(), f.errorString())
                                     .toStdString());
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    {
        // All lines go in together. A bad line halfway must not leave a partial table, which the
        // test above would take for a filled one on the next run.
        db::Transaction tr(c, db::Chave::nenhuma());
        for (const QString& linha : linhas) {
            // Trimming removes the carriage return of a Windows line ending, but also a trailing
            // tab, so a line with an empty name yields three fields and is refused below.
            const QStringList p = linha.trimmed().split(QLatin1Char('\t'));
            if (p.size() != 4)
                throw std::runtime_error(QStringLiteral("lista de municípios com linha inválida: %1").arg(linha).toStdString());
            // The file's order differs from the table's: "SP, 35, 50308, São Paulo" is stored as
            // name p[3], then p[0], p[1], p[2].
            c.execute(db::Chave::nenhuma(),
                QStringLiteral("INSERT INTO COMPLETO (MINICIPIO, UF, CODIGO_UF, CODIGO_MUNICIPIO) VALUES (?, ?, ?, ?)"),
                      {p[3], p[0], p[1], p[2]});
        }
        tr.commit();
    }
    c.close();
}

} // namespace bancos_cep_detalhe

using namespace bancos_cep_detalhe;

QStringList arquivos_bancos_cep() {
    return {QStringLiteral("b000009.db"), QStringLiteral("b009019.db"), QStringLiteral("b019034.db"),
            QStringLiteral("b034055.db"), QStringLiteral("b055074.db"), QStringLiteral("b074140.db"),
            QStringLiteral("CODIGOMUNICIPIO.db")};
}

QString arquivo_municipios() {
    return db::schema::defaultDir() + QStringLiteral("/CODIGOMUNICIPIO.tsv");
}

db::Connection abre_banco_cep(const QString& caminho) {
    db::Connection c = db::Connection::open(caminho, false);
    // Only the conversion is guarded; an error from opening the file still reaches the caller.
    try {
        db::schema::convertNoCase(c, QStringLiteral("BINARY"));
    } catch (const db::Error& e) {
        qWarning().noquote() << QStringLiteral("%1 fica como está: %2").arg(QDir::toNativeSeparators(caminho), e.message());
    }
    return c;
}

void cria_bancos_cep(const QString& pasta) {
    for (const QString& arquivo : arquivos_bancos_cep()) {
        const QString caminho = QDir(pasta).filePath(arquivo);
        if (QFileInfo::exists(caminho)) {
            // Opening is done just for the conversion it may trigger; the rows are left alone.
            abre_banco_cep(caminho).close();
            continue;
        }
        const Tabela& t = tabela_do_arquivo(arquivo);
        QStringList defs;
        for (const QString& c : colunas_de(t)) defs << c + QStringLiteral(" TEXT");
        const QString nome = QString::fromLatin1(t.nome);
        db::Connection c = db::Connection::open(caminho, true);
        // The index takes its name from the table, for example endERECO_busca on endERECO (CEP).
        c.executeScript(db::Chave::nenhuma(), QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2);\n"
                                       "CREATE INDEX IF NOT EXISTS %1_busca ON %1 (%3);")
                            .arg(nome, defs.join(QStringLiteral(", ")), QString::fromLatin1(t.indice)));
        c.close();
    }
    // Runs even when the file already existed, so an empty table from an earlier run is filled
    // too.
    preenche_municipios(QDir(pasta).filePath(QStringLiteral("CODIGOMUNICIPIO.db")));
}

int acrescenta_enderecos_cep(const QString& pasta, const std::vector<EnderecoCep>& enderecos) {
    cria_bancos_cep(pasta);
    int n = 0;
    for (const QString& arquivo : arquivos_bancos_cep()) {
        // Holds pointers into `enderecos`, which stays unchanged during the call. An address whose
        // code maps to none of the files is dropped silently.
        std::vector<const EnderecoCep*> deste;
        for (const EnderecoCep& e : enderecos)
            if (arquivo_cep(limpa_cep(e.cep)) == arquivo) deste.push_back(&e);
        if (deste.empty()) continue;
        db::Connection c = db::Connection::open(QDir(pasta).filePath(arquivo), false);
        {
            db::Transaction tr(c, db::Chave::nenhuma());
            for (const EnderecoCep* e : deste) {
                const QString cep = limpa_cep(e->cep);
                // The existence test and the insert are one statement, which adds 1 or 0 to the
                // count. It also sees rows inserted earlier in this transaction, so of two
                // addresses with the same code only the first is stored.
                n += c.execute(db::Chave::nenhuma(),
                               QStringLiteral("INSERT INTO endERECO (CEP, ENDERECO, BAIRRO, CIDADE, ESTADO) "
                                              "SELECT ?, ?, ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM endERECO WHERE CEP = ?)"),
                               {cep, e->endereco, e->bairro, e->cidade, e->estado, cep});
            }
            tr.commit();
        }
        c.close();
    }
    return n;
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
        // The Jet file is read whole before the target is touched, so an unreadable source leaves
        // the existing rows in place.
        const std::vector<QStringList> linhas =
            db::le_tabela_jet(origem.filePath(achados.first()), QString::fromLatin1(t.nome), colunas);
        db::Connection c = db::Connection::open(QDir(pasta).filePath(arquivo), false);
        {
            db::Transaction tr(c, db::Chave::nenhuma());
            const QString nome = QString::fromLatin1(t.nome);
            // Shares the transaction with the inserts, so the old rows come back if one of them
            // fails. A Jet table without rows leaves this table empty, and the file still counts
            // as filled.
            c.execute(db::Chave::nenhuma(), QStringLiteral("DELETE FROM %1").arg(nome));
            const db::Insercao insere(nome, colunas);
            for (const QStringList& l : linhas) {
                db::Params p;
                for (const QString& v : l) p << v;
                insere.insere(db::Chave::nenhuma(), c, p);
            }
            tr.commit();
        }
        c.close();
        feitos << arquivo;
    }
    return feitos;
}

} // namespace orv::reference
