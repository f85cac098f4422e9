#pragma once
// The internal message store: the table MSNINT of MSNBD.db in the working
// folder, one row per message and recipient (`de`, `para`, `assunto`,
// `data`, `texto`, `lido` "Não"/"Sim", `prioridade`; `HORA` is never
// written). The messenger window is its only writer; the core's unread check
// reads it.
//
// `data` holds the moment of sending as ISO text "yyyy-MM-dd hh:mm:00", so
// the folders sort by time; it is shown "dd/mm/yyyy hh:mm".
//
// Qt Core only; nothing here shows a message: errors (db::Error) go to the
// caller.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include "platform/db/connection.h"

namespace orv::office {

// MSNBD.db of `pasta_dados`, opened (never created: the installer lays it
// down). Throws db::Error when it is missing or no database.
db::Connection abre_banco_mensagens(const QString& pasta_dados);

// One folder of the messenger: its query ("SELECT MSNINT.* ...", the form the
// grid's column sort rewrites; the user bound as a parameter), the caption of the list and the tree text.
struct PastaMensagens {
    QString chave;        // "" for the opening list
    QString texto_arvore; // "" for the opening list
    QString legenda;
    QString sql;
    db::Params parametros;
};

// The six folder keys in tree order: "Recebidasnaolidas", "Recebidaslidas",
// "Recebidastodas", "Enviadasnaolidas", "Enviadaslidas", "Enviadastodas".
QStringList chaves_pastas();

// The folder `chave` (compared after trimming, ignoring case; "" is the
// opening list: unread received messages, newest number first) for the user
// `usuario` (trimmed). `tabela` names the table in the query ("MSNINT", or
// "MSNBD.MSNINT" on a connection that attached MSNBD.db). Throws
// std::invalid_argument for an unknown key.
PastaMensagens pasta_mensagens(const QString& chave, const QString& usuario,
                               const QString& tabela = QStringLiteral("MSNINT"));

// The login names of every user of contas.db (USUARIO not empty), ascending,
// trimmed: the expansion of "TODOS".
QStringList todos_usuarios(const db::Connection& contas);

// Whether a recipient text means every user ("TODOS", any case, blanks
// around it ignored).
bool eh_todos(const QString& destino);

// The recipients a send goes to: the names of `lista` when it holds any
// (the typed `caixa` is then not used); otherwise every user when `caixa` is
// "TODOS", else `caixa` trimmed when not empty. Empty answer: nobody.
QStringList destinatarios_envio(const db::Connection& contas, const QStringList& lista, const QString& caixa);

struct NovaMensagem {
    QString de;
    QString assunto;
    QString texto;        // as typed, not trimmed
    QString prioridade;   // "Baixa", "Normal" or "Alta"
};

// Writes one row per recipient, in order, in one transaction on `msn`:
// `para` the recipient trimmed, `de`, `assunto` and `prioridade` trimmed,
// `texto` as given, `lido` "Não", `data` = `momento` to the minute (the
// same for every row). Throws std::invalid_argument when `para` is empty
// (nothing is written) and db::Error on a database failure (nothing is
// written).
void envia_mensagem(db::Connection& msn, const NovaMensagem& m, const QStringList& para,
                    const QDateTime& momento = QDateTime::currentDateTime());

// Marks the row `idmsn` read ("Sim"). A row gone meanwhile changes nothing.
void marca_lida(db::Connection& msn, qint64 idmsn);

// Deletes the row `idmsn`. A row gone meanwhile changes nothing.
void exclui_mensagem(db::Connection& msn, qint64 idmsn);

// A stored `data` shown "dd/mm/yyyy hh:mm"; the older text form
// "dd/mm/yyyy hh:mm" is shown as it is; a text that is no date gives " ".
QString mostra_data_mensagem(const QString& data);

// Attaches MSNBD.db of `pasta_dados` to `contas` under the name "MSNBD"
// (once; a second call does nothing), so that the report connection reads
// MSNBD.MSNINT. Throws db::Error when the file is missing. Must not run
// inside a transaction.
void anexa_banco_mensagens(db::Connection& contas, const QString& pasta_dados);

} // namespace orv::office
