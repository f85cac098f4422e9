#pragma once
// Owner of USUARIO: the users, their passwords, the administrator flag and
// the forty right columns. Every reader and writer of the table goes through
// here: the user register, the login, the own password change, the
// installer, the main menu, the rights check and the follow-up.
//
// Names are looked up as the database compares text: without regard to
// letter case for every letter (accented ones too: "joão" finds "JOÃO"),
// accents kept; a name's blanks around it are ignored. The reserved name SUPERVISOR (any case) holds every right
// without its row being read.
#include <QList>
#include <QStringList>
#include <optional>
#include "platform/db/linha_lida.h"

namespace orv::db {
class Connection;
}

namespace orv::core {

// One right: the check box of the user register that edits it, its column
// of USUARIO and the box's caption.
struct DireitoUsuario {
    const char* controle;
    const char* coluna;
    const char* legenda;   // UTF-8
};

// The forty rights, in the order the register shows and saves them.
const QList<DireitoUsuario>& direitos_usuario();

// Their column names, in the same order.
const QStringList& colunas_direitos();

// The reserved user.
inline constexpr const char* kSupervisor = "SUPERVISOR";
// True when `nome` (blanks around it ignored) is SUPERVISOR in any case.
bool eh_supervisor(const QString& nome);

// A user's row as the register writes it.
struct DadosUsuario {
    QString nome;               // the login name (nome_usuario_valido)
    QString senha;              // as typed; on alteration an empty one keeps the stored password
    bool administrador = false;
    QList<bool> direitos;       // in the order of direitos_usuario(); missing ones are false
};

// A user found by name.
struct UsuarioEncontrado {
    qint64 codigo = 0;          // cod_usuario
    QString nome;               // as stored
};

// The row of `nome`, or nothing. Throws db::Error.
std::optional<UsuarioEncontrado> procura_usuario(db::Connection& c, const QString& nome);

// Creates the row and the user's nine work tables in one transaction: all or
// nothing. SUPERVISOR gets the administrator flag and every right whatever
// `d` says. Answers the new cod_usuario, or nothing when a user of that name
// (in any case) exists already (checked inside the transaction). Throws
// std::invalid_argument for an invalid name and db::Error on a database
// failure.
//
// `etapa`, when given, follows the step reached, for the register's error
// report: 4 the transaction, 5 the row, 6 the work tables, 7 the commit.
std::optional<qint64> cria_usuario(db::Connection& c, const DadosUsuario& d, int* etapa = nullptr);

// Writes into the row the register read as `lida` what changed against
// `mostrado` (what the form showed then) of the administrator flag and the
// rights, and the password when `d.senha` is not empty, in one transaction
// (db::grava_linha_lida). `d.nome` is not written; it only decides the
// SUPERVISOR rule. Answers false when the row is gone. Throws
// db::CamposAlterados when another workstation changed, since the read, a
// column the form changed too (nothing written; the stored password is
// never shown), db::Error.
// `etapa` as for cria_usuario: 4, 5 the row, 7 the commit.
bool altera_usuario(db::Connection& c, db::LinhaLida& lida, const DadosUsuario& mostrado, const DadosUsuario& d,
                    int* etapa = nullptr);

// Takes the stored password of the row `lida` (its stored form: it is never
// shown) into what was read, so that a password typed over one that another
// workstation stored since is refused (altera_usuario, altera_senha). The
// user register's list leaves the password out: the register calls this
// when it takes a row up. Nothing is taken when the row is gone. Throws
// db::Error.
void le_senha_da_linha(const db::Connection& c, db::LinhaLida& lida);

// Deletes row `codigo` and drops the work tables of the name it stores, in
// one transaction. Answers false when the row is gone. Throws
// std::invalid_argument for SUPERVISOR (its tables serve every user's
// invoices) and db::Error on a database failure (a work table missing).
// `etapa`: 1 the transaction, 2 the work tables, 3 the row, 4 the commit.
bool exclui_usuario(db::Connection& c, qint64 codigo, int* etapa = nullptr);

// The login check: the stored name of the user `nome` when `digitada` is
// their password, typed as it is or with its blanks around it removed (the
// password window stores passwords trimmed); nothing otherwise. A plain
// password of an older database is replaced by its hash on the way (when
// that fails the plain value stays for the next login). Only a valid login
// name can match. Throws db::Error.
std::optional<QString> confere_login(db::Connection& c, const QString& nome, const QString& digitada);

// The own password change. The row of `usuario` as the dialog takes it up
// (the key and the stored password), nothing when there is none. Throws
// db::Error.
std::optional<db::LinhaLida> le_senha_usuario(db::Connection& c, const QString& usuario);
// Stores the hash of `nova` with its blanks around it removed in the row
// `lida`, in one transaction. Answers false (and changes nothing) when the
// row is gone. Throws db::CamposAlterados when another workstation stored
// another password since the read (nothing written; a second call writes
// it), db::Error.
bool altera_senha(db::Connection& c, db::LinhaLida& lida, const QString& nova);

// Whether `usuario` may open the user register: true for SUPERVISOR without
// a query; otherwise ADMINISTRADOR of the row, taken as set when it holds -1
// or 1 (the main menu's rule); nothing when the user has no row. Throws
// db::Error.
std::optional<bool> usuario_administrador(db::Connection& c, const QString& usuario);

// Whether `usuario` holds the right named `coluna` (a right column or
// ADMINISTRADOR, in any case; the name never reaches the SQL text): true for
// SUPERVISOR without a query; otherwise the column holds -1. An unknown
// column or a missing row answer false. Throws db::Error.
bool tem_direito(db::Connection& c, const QString& usuario, const QString& coluna);

// The name the work tables of `usuario` are named after: the user's name as
// stored, trimmed (SQLite matches identifiers without regard to case for
// ASCII letters only, so "joão" must reach "JOÃO_MOV"); the name as given,
// trimmed, when no user has it. Every work-table name is built from it.
// Throws db::Error.
QString dono_tabelas_trabalho(db::Connection& c, const QString& usuario);

// The names of the work tables of `usuario`, derived from the name as stored
// (SQLite matches identifiers without regard to case for ASCII letters
// only, so "joão" must reach "JOÃO_VENDA"). Throws db::Error when there is
// no such user or the name is not valid.
QStringList tabelas_trabalho(db::Connection& c, const QString& usuario);

// Makes sure SUPERVISOR exists with the administrator flag and every right
// set (one transaction): a new row gets the hash of `senha`, an existing one
// keeps its password. Throws std::invalid_argument when the row must be
// created and `senha` is empty.
void garante_supervisor(db::Connection& c, const QString& senha);

// Every user's login name, trimmed, without empty ones, in name order.
// Throws db::Error.
QStringList nomes_usuarios(const db::Connection& c);

// The user register's list (every column but SENHA, in name order) and its
// report (key, name, administrator flag and rights).
QString consulta_lista_usuarios();
QString consulta_relatorio_usuarios();

} // namespace orv::core
