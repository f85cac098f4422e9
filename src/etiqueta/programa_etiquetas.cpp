#include "etiqueta/programa_etiquetas.h"

#include "etiqueta/regras/tabelas_etiquetas.h"
#include "labels/regras/rotulix.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

// The compiled-in scripts of a static library are registered by name.
static void orv_recursos_etiqueta() { Q_INIT_RESOURCE(tabelas_etiquetas); }

namespace orv::etiqueta {

namespace {

const QString kTitulo = QStringLiteral("Etiquetas");
const QString kConexao = QStringLiteral("ETIQUETA_ORVALTA");
// The exported columns, in the order the register writes them, and in the
// order of the export (the list's order).
const QString kConsultaProdutos =
    QStringLiteral("SELECT CODIGO, descricao, preco1, unidade, NIVEL, FAMILIA, SUBFAM FROM produto ORDER BY rowid");
const QString kComoExportar = QStringLiteral(
    "No Orvalta, abra Cadastro › Produtos, deixe na lista os produtos desejados e clique em \"Imprimir Etiquetas\": "
    "a lista é exportada para esse arquivo e este programa é aberto.");

class Falha : public std::runtime_error {
public:
    explicit Falha(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

void avisa(const QString& texto, int icone = ui::vbExclamation) { ui::MsgBox(texto, ui::vbOKOnly | icone, kTitulo); }

// The label library's tables (Labels, LastLabelID, LabelTemplates), created
// when missing: the library reads and writes them and never creates them.
// The delivered scripts run through the platform's script runner on a
// connection of their own, in one transaction: all the tables or none.
void preparaTabelas(const QString& arquivo) {
    orv_recursos_etiqueta();
    QStringList scripts;
    for (const char* nome : {":/etiqueta/etiquetas.sql", ":/etiqueta/modelos.sql"}) {
        QFile f(QString::fromLatin1(nome));
        if (!f.open(QIODevice::ReadOnly)) throw Falha(QStringLiteral("falta o script %1").arg(f.fileName()));
        scripts << QString::fromUtf8(f.readAll());
    }
    try {
        etiqueta::cria_tabelas_etiquetas(arquivo, scripts);
    } catch (const db::Error& e) {
        throw Falha(db::userMessage(e));
    }
}

// How many products were exported; a file without the table fails.
qint64 contaProdutos(QSqlDatabase& db) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM produto")) || !q.next()) throw Falha(q.lastError().text());
    return q.value(0).toLongLong();
}

// The PDF's time stamp, to tell whether a print wrote it.
QDateTime marcaPdf(const QString& caminho) {
    const QFileInfo f(caminho);
    return f.exists() ? f.lastModified() : QDateTime();
}

int comBanco(const QString& arquivo, const QString& pdf) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConexao);
    db.setDatabaseName(arquivo);
    // Several workstations share the data folder: wait for a peer's write.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        avisa(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                  .arg(QDir::toNativeSeparators(arquivo), db.lastError().text()));
        return 1;
    }
    qint64 produtos = 0;
    try {
        produtos = contaProdutos(db);
    } catch (const Falha& f) {
        avisa(QStringLiteral("O arquivo %1 não tem a lista de produtos das etiquetas (tabela produto): %2\n\n")
                      .arg(QDir::toNativeSeparators(arquivo), f.texto()) +
              kComoExportar);
        return 1;
    }
    if (produtos == 0) {
        avisa(QStringLiteral("Nenhum produto foi exportado para as etiquetas em %1.\n\n").arg(QDir::toNativeSeparators(arquivo)) +
              kComoExportar);
        return 1;
    }
    try {
        preparaTabelas(arquivo);
    } catch (const Falha& f) {
        avisa(QStringLiteral("Não foi possível preparar as tabelas das etiquetas em %1: %2")
                  .arg(QDir::toNativeSeparators(arquivo), f.texto()));
        return 1;
    }

    const QDateTime antes = marcaPdf(pdf);
    try {
        rotulix::setArquivoPdf(pdf);
        const rotulix::RegistrosPtr registros = rotulix::registrosQt(kConexao, kConsultaProdutos);
        const rotulix::ConexaoPtr conexao = rotulix::conexaoQt(kConexao);
        const auto mgr = rotulix::criar<rotulix::_cMgr>(rotulix::ClasseMgr);
        if (!mgr) throw rotulix::Erro(rotulix::ErroObjeto, QStringLiteral("a biblioteca não criou a lista de etiquetas"));
        mgr->ShowLabelList(conexao, nullptr, registros);
    } catch (const rotulix::Erro& e) {
        avisa(QStringLiteral("Não foi possível abrir a lista de etiquetas: %1").arg(e.descricao()), ui::vbCritical);
        return 1;
    } catch (const std::exception& e) {
        avisa(QStringLiteral("Não foi possível abrir a lista de etiquetas: %1").arg(QString::fromUtf8(e.what())),
              ui::vbCritical);
        return 1;
    }
    const QDateTime depois = marcaPdf(pdf);
    if (depois.isValid() && depois != antes)
        avisa(QStringLiteral("As etiquetas foram gravadas no arquivo PDF:\n%1").arg(QDir::toNativeSeparators(pdf)),
              ui::vbInformation);
    return 0;
}

} // namespace

int executa(const QString& pasta) {
    const QDir dir(pasta);
    const QString arquivo = dir.absoluteFilePath(QString::fromLatin1(kArquivoProdutos));
    if (!QFileInfo(arquivo).isFile()) {
        avisa(QStringLiteral("O arquivo de produtos das etiquetas não foi encontrado:\n%1\n\n")
                  .arg(QDir::toNativeSeparators(arquivo)) +
              kComoExportar);
        return 1;
    }
    const int saida = comBanco(arquivo, dir.absoluteFilePath(QString::fromLatin1(kArquivoPdf)));
    QSqlDatabase::removeDatabase(kConexao);
    return saida;
}

} // namespace orv::etiqueta
