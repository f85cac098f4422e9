#pragma once
// The owners of the tables, enforced by the connection.
//
// Every table of the main data file (`contas.db`) has one owner: the rules
// module whose source files alone may write it — the registers, the bills
// of materials, the documents, each user's work tables (<login>_VENDA, ...)
// and the report layouts; the tables only the schema delivers are owned by
// the schema runner. The same table is the map in docs/house-style.md.
//
// A window cannot write at all: the write face of the data layer
// (escrita.h) does not compile in a library of windows. Under that, the
// connection's authorizer sees, when a statement is prepared, every table
// it writes (INSERT, UPDATE, DELETE, REPLACE, whatever its spelling: a
// table given as an argument, a name built from parts, the record set's own
// editing) and every change of the schema it makes, and before the
// statement runs — freshly prepared or taken from the statement cache — the
// connection checks each against the call running it; a statement the
// engine prepares again inside a step (the schema changed since it was
// kept) is judged there again. A write from anywhere else fails at once
// with db::Error (SQLITE_AUTH) naming the table, its owner and where the
// write came from. The read face (scalar, row, a record set) writes
// nothing, wherever it is called from.
//
// "Inside its owner" is decided from the source file of the call, known by
// its place under the checkout's root only (whatever folders the checkout
// lies in):
//  - the file that ran the statement (Connection::execute, executeScript,
//    Recordset::Update/Delete); the data layer's row helpers and the simple
//    registers' shared row writes (registers::inclui_linha, altera_linha,
//    exclui_linha) pass their caller's place on, so the owner that called
//    them is the place of the write;
//  - or, for a file of the rules libraries or the data layer, the file that
//    opened a transaction (db::Transaction, Connection::begin) or an
//    owner's scope (EscopoDono) still open on the connection and not
//    suspended (SuspendeConcessoes): an owner's action may write its tables
//    through a helper of another module while its transaction is open, but
//    a caller's function it runs inside gets nothing of it.
// A few bulk writers (the schema runner, the installer, the demo company,
// the data import, the store transfer) are named beside the owner of each
// table they fill, with the reason. The schema changes only through the
// schema runner running the program's own scripts (a user's work tables
// also through their maker, core::tabelas_usuario).
//
// Tests that lay a fixture or play another workstation through the
// program's own connection say so by a named scope (EscopoDeTeste), which
// only a source file of the tests or benchmarks may open, and which lets
// only the writes made from those files through: a window's write run while
// a test's scope is open is refused as anywhere else.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <source_location>
#include <vector>

namespace orv::db {

class Connection;
struct ConnectionImpl;

// An owner or bulk writer: its name and the source files (under src/) it
// writes from.
struct EscritorTabelas {
    const char* nome;
    std::vector<const char*> arquivos;
};

// What the table of owners says of one table.
struct DonoDeTabela {
    QString tabela;
    QString dono;                  // the owner's name ("finance::receber")
    QStringList arquivosDono;      // the owner's files
    QStringList outrosEscritores;  // the bulk writers also allowed
};

// Every protected table with its owner, in the table's order.
std::vector<DonoDeTabela> donos_das_tabelas();
// The owner of `tabela` (any case); nullopt-like empty `dono` when the
// table has no owner.
DonoDeTabela dono_da_tabela(const QString& tabela);

// What an owner lets a shared editor (a grid's record set model) write on
// its behalf: one table of its own (a user's work table: any login's table
// of that kind). Made in the table owner's source file it carries that
// table; made anywhere else, or for a table of another owner, it carries
// nothing.
class ConcessaoDono {
public:
    explicit ConcessaoDono(const QString& tabela, std::source_location onde = std::source_location::current());

private:
    friend class EscopoDono;
    std::uint64_t m_donos = 0;
    int m_tabela = -1;
};

// For its life, the grants of the transactions and owner scopes open on the
// connection lend nothing: an owner running code that is not its own (a
// caller's function) inside its transaction opens one around it, so that
// the code writes only what its own files own.
class SuspendeConcessoes {
public:
    explicit SuspendeConcessoes(Connection& c);
    ~SuspendeConcessoes();
    SuspendeConcessoes(const SuspendeConcessoes&) = delete;
    SuspendeConcessoes& operator=(const SuspendeConcessoes&) = delete;

private:
    std::shared_ptr<ConnectionImpl> m_c;
    size_t m_nivel = 0;
    size_t m_escopo = 0;
};

// Opens, for its life, the tables owned by the source file that constructs
// it (an owner's action that writes through code of another module outside
// a transaction of its own), or those an owner's concession carries.
// Constructed anywhere else it grants nothing.
class EscopoDono {
public:
    explicit EscopoDono(Connection& c, std::source_location onde = std::source_location::current());
    EscopoDono(Connection& c, const ConcessaoDono& concessao);
    ~EscopoDono();
    EscopoDono(const EscopoDono&) = delete;
    EscopoDono& operator=(const EscopoDono&) = delete;

private:
    std::shared_ptr<ConnectionImpl> m_c;
};

// A test's fixture, or a test playing another workstation through the
// program's connections, named by `motivo` ("fixture: duas contas em
// aberto", "outra estação altera o valor"). Only a source file under
// tests/ or bench/ may open one (std::logic_error otherwise); while it is
// open, writes made from those files reach every table of every
// connection, and no other write does.
class EscopoDeTeste {
public:
    explicit EscopoDeTeste(const char* motivo, std::source_location onde = std::source_location::current());
    ~EscopoDeTeste();
    EscopoDeTeste(const EscopoDeTeste&) = delete;
    EscopoDeTeste& operator=(const EscopoDeTeste&) = delete;
};

// Marks where a call came from for the length of the call: the data layer's
// entry points and the shared helpers that write for their caller take the
// place as a defaulted std::source_location and open one of these; inside a
// call already marked, a shared helper's own place does not replace it.
class OrigemDaChamada {
public:
    OrigemDaChamada(const Connection& c, const std::source_location& onde);
    ~OrigemDaChamada();
    OrigemDaChamada(const OrigemDaChamada&) = delete;
    OrigemDaChamada& operator=(const OrigemDaChamada&) = delete;

private:
    ConnectionImpl* m_c;
    const char* m_antes;
    unsigned m_linhaAntes = 0;
    bool m_trocou = false;
};

} // namespace orv::db
