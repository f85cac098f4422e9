#pragma once
// The contact book's table CONTATO of contas.db: one row per contact, every
// column text (Null read as empty), nothing required or unique; the hidden
// key ID_CONTATO tells the rows apart. No other subsystem reads or writes it.
//
// Qt Core only; nothing here shows a message: errors (db::Error) go to the
// caller.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::office {

struct Contato {
    QString nome;        // NOMECONTATO
    QString fantasia;    // FANSTASIACONTATO
    QString grupo;       // GRUPOCONTATO
    QString tel1, tel2, tel3, cel;
    QString skype;       // SKYPECONTATO
    QString msn;         // MSNCONTATO
    QString email;       // EMAILCONTATO
    QString obs;         // OBSCONTATO
};

// The list query of the window as it opens: every contact by name.
QString consulta_contatos_todos();

// The six filter boxes; an empty text adds no condition.
struct FiltroContatos {
    QString nome, fantasia, grupo, msn, skype, email;
};

struct ConsultaContatos {
    QString sql;
    db::Params parametros;
    bool filtro_ativo = false;   // at least one condition
};

// The filter query: every column of CONTATO, one condition `column = ?` per
// filled box (the text as typed, bound), in the order name, trade name,
// group, MSN, Skype, e-mail, joined by AND; ordered by NOMECONTATO.
ConsultaContatos consulta_contatos(const FiltroContatos& f);

// Appends a contact, the texts as given (nothing trimmed), in one
// transaction; answers its key.
qint64 insere_contato(db::Connection& c, const Contato& k);
// Each column of CONTATO with the field of Contato it holds, in the
// table's order.
struct ColunaContato {
    const char* coluna;
    QString Contato::*campo;
};
const std::vector<ColunaContato>& colunas_contato();
// The contact in the current row of `rs` (a list of CONTATO.*).
Contato contato_do_registro(const db::Recordset& rs);

// Writes into the contact `lida` (the list's row the form showed when
// "Alterar" began) the fields of `k` that differ from `mostrado` (the form
// as shown then), through the read-row save, in one transaction: a field
// another workstation changed meanwhile and the form left keeps the stored
// value. Throws db::CamposAlterados when another workstation changed, since
// the read, a field the form changed too (nothing written; the form is
// then taken to show the stored value, so the same save again writes what
// it holds), and db::Error when no such row exists any more.
void altera_contato(db::Connection& c, db::LinhaLida& lida, const Contato& mostrado, const Contato& k);
// Deletes the contact `id` (nothing when it is gone), in one transaction.
void exclui_contato(db::Connection& c, qint64 id);

// The distinct non-empty values of one column, ordered. `coluna` must be one
// of the table's text columns (std::invalid_argument otherwise).
QStringList valores_contato(const db::Connection& c, const QString& coluna);

// The incremental search over the list's names in list order: from row
// `inicio` (included) forward, the first name that begins with `texto`
// (a literal prefix, case ignored); failing that, the first from `inicio`
// that begins with the text's first character; failing that row 0 when
// the list has rows. nullopt when `texto` is blank (nothing moves) or the
// list is empty.
std::optional<int> procura_contato(const QStringList& nomes, int inicio, const QString& texto);
// Whether `nome` begins with `texto` as the search takes it (a literal
// prefix, case ignored): the search's first choice.
bool nome_comeca_com(const QString& nome, const QString& texto);

} // namespace orv::office
