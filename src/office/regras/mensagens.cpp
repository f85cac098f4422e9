/*
 * Builds the messenger's folder queries and writes, marks and deletes its messages.
 * pasta_mensagens turns a row of kPastas into SQL and bound parameters for the caller to run,
 * while destinatarios_envio settles the names for which envia_mensagem writes one row each. A row
 * starts with lido "Não" and marca_lida sets it to "Sim", the two values the folders filter on.
 * User names come from the contas connection; messages live in MSNBD.db, which is opened by itself
 * or attached to contas.
 */
#include "office/regras/mensagens.h"
#include <QDir>
#include <QFileInfo>
#include <stdexcept>
#include "core/regras/usuarios.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/db/insere.h"

namespace orv::office {

namespace {

// `chave` and `coluna` are read as Latin-1 and must stay ASCII; the other texts are read as UTF-8
// and may hold accents.
struct DefinicaoPasta {
    const char* chave;
    const char* texto;
    const char* legenda;
    const char* coluna;   // "para" received, "de" sent
    const char* lido;     // nullptr: every row
};

// Tree texts and captions exactly as shown (trailing blanks included).
const DefinicaoPasta kPastas[] = {
    {"Recebidasnaolidas", "Recebidas Não Lidas", "Mensagens Recebidas não Lidas.", "para", "Não"},
    {"Recebidaslidas", "Recebidas Lidas ", "Mensagens Recebidas Lidas.", "para", "Sim"},
    {"Recebidastodas", "Recebidas Todas ", "Mensagens Recebidas.", "para", nullptr},
    {"Enviadasnaolidas", "Enviadas Não Lidas ", "Mensagens Enviadas não Lidas.", "de", "Não"},
    {"Enviadaslidas", "Enviadas Lidas ", "Mensagens Enviadas Lidas.", "de", "Sim"},
    {"Enviadastodas", "Enviadas Todas ", "Mensagens Enviadas.", "de", nullptr},
};

// Must stay equal to the "Não" in kPastas, or new messages would be missing from the unread
// folders.
const QString kNaoLido = QStringLiteral("Não");

} // namespace

db::Connection abre_banco_mensagens(const QString& pasta_dados) {
    return db::Connection::open(QDir(pasta_dados).filePath(QStringLiteral("MSNBD.db")), false);
}

QStringList chaves_pastas() {
    QStringList r;
    for (const auto& p : kPastas) r << QString::fromLatin1(p.chave);
    return r;
}

PastaMensagens pasta_mensagens(const QString& chave, const QString& usuario, const QString& tabela) {
    // A name with one dot is quoted in two parts, because "MSNBD.MSNINT" quoted whole would mean a
    // single table with a dot in its name. The queries select MSNINT.*, so the table part must be
    // MSNINT.
    const QString tab = tabela.split(QLatin1Char('.')).size() == 2
                            ? db::quoteIdentifier(tabela.section(QLatin1Char('.'), 0, 0)) + QLatin1Char('.') +
                                  db::quoteIdentifier(tabela.section(QLatin1Char('.'), 1, 1))
                            : db::quoteIdentifier(tabela);
    const QString quem = usuario.trimmed();
    PastaMensagens p;
    const QString k = chave.trimmed();
    // The opening list leaves `chave` and `texto_arvore` empty and sorts by number alone, unlike
    // the unread folder, which sorts by date first.
    if (k.isEmpty()) {
        p.legenda = QString::fromUtf8(kPastas[0].legenda);
        p.sql = QStringLiteral("SELECT MSNINT.* FROM ") + tab + QStringLiteral(" WHERE para = ? AND lido = ? ORDER BY IDMSN DESC");
        p.parametros = {quem, kNaoLido};
        return p;
    }
    for (const auto& d : kPastas) {
        if (k.compare(QLatin1String(d.chave), Qt::CaseInsensitive) != 0) continue;
        p.chave = QString::fromLatin1(d.chave);
        p.texto_arvore = QString::fromUtf8(d.texto);
        p.legenda = QString::fromUtf8(d.legenda);
        p.sql = QStringLiteral("SELECT MSNINT.* FROM ") + tab + QStringLiteral(" WHERE ") + QLatin1String(d.coluna) +
                QStringLiteral(" = ?");
        p.parametros = {quem};
        if (d.lido) {
            p.sql += QStringLiteral(" AND lido = ?");
            p.parametros << QString::fromUtf8(d.lido);
        }
        // Sending drops the seconds, so messages of the same minute tie on `data`; IDMSN then puts
        // the higher number first.
        p.sql += QStringLiteral(" ORDER BY data DESC, IDMSN DESC");
        return p;
    }
    throw std::invalid_argument("pasta de mensagens desconhecida");
}

QStringList todos_usuarios(const db::Connection& contas) { return core::nomes_usuarios(contas); }

bool eh_todos(const QString& destino) {
    return destino.trimmed().toUpper() == QLatin1String("TODOS");
}

QStringList destinatarios_envio(const db::Connection& contas, const QStringList& lista, const QString& caixa) {
    if (!lista.isEmpty()) return lista;
    if (eh_todos(caixa)) return todos_usuarios(contas);
    if (!caixa.trimmed().isEmpty()) return {caixa.trimmed()};
    return {};
}

void envia_mensagem(db::Connection& msn, const NovaMensagem& m, const QStringList& para, const QDateTime& momento) {
    if (para.isEmpty()) throw std::invalid_argument("Deve ser informado o destino");
    // Cuts the seconds: 14:35:48 is stored as 14:35:00. Done once before the loop, so all the rows
    // share the value.
    const QDateTime t(momento.date(), QTime(momento.time().hour(), momento.time().minute()));
    db::Transaction tr(msn, db::Chave::nenhuma());
    for (const QString& destino : para) {
        db::insere_linha(db::Chave::nenhuma(), msn, QStringLiteral("MSNINT"),
                         {{QStringLiteral("de"), m.de.trimmed()},
                          {QStringLiteral("para"), destino.trimmed()},
                          {QStringLiteral("assunto"), m.assunto.trimmed()},
                          {QStringLiteral("data"), t},
                          {QStringLiteral("texto"), m.texto},
                          {QStringLiteral("lido"), kNaoLido},
                          {QStringLiteral("prioridade"), m.prioridade.trimmed()}});
    }
    tr.commit();
}

void marca_lida(db::Connection& msn, qint64 idmsn) {
    msn.execute(db::Chave::nenhuma(),
                QStringLiteral("UPDATE MSNINT SET lido = ? WHERE IDMSN = ?"), {QStringLiteral("Sim"), idmsn});
}

void exclui_mensagem(db::Connection& msn, qint64 idmsn) {
    msn.execute(db::Chave::nenhuma(), QStringLiteral("DELETE FROM MSNINT WHERE IDMSN = ?"), {idmsn});
}

QString mostra_data_mensagem(const QString& data) {
    const QString d = data.trimmed();
    // Each pattern must match the whole text, hence separate ones with and without seconds. A date
    // alone, 05/03/2024, matches the last pattern below and is shown as 05/03/2024 00:00.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(d, QLatin1String(f));
        if (t.isValid()) return t.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    for (const char* f : {"dd/MM/yyyy HH:mm", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime t = QDateTime::fromString(d, QLatin1String(f));
        if (t.isValid()) return t.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    }
    return QStringLiteral(" ");
}

void anexa_banco_mensagens(db::Connection& contas, const QString& pasta_dados) {
    {
        db::Recordset rs = contas.open(QStringLiteral("PRAGMA database_list"));
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.text(QStringLiteral("name")).compare(QLatin1String("MSNBD"), Qt::CaseInsensitive) == 0) return;
    }
    const QString arquivo = QDir(pasta_dados).filePath(QStringLiteral("MSNBD.db"));
    // SQLite's ATTACH can create a missing file, which would leave an empty database without
    // MSNINT; hence the test first.
    if (!QFileInfo::exists(arquivo))
        throw db::Error(1, QStringLiteral("Banco de mensagens não encontrado: ") + arquivo, QString());
    contas.execute(db::Chave::nenhuma(), QStringLiteral("ATTACH DATABASE ? AS MSNBD"), {arquivo});
}

} // namespace orv::office
