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
// What a call may write is decided by the key it carries: a value only an
// owner's own code can make. Every write of the data layer takes one
// (db::Chave, first of its arguments); an owner's rules make theirs through
// their module's own header (<grupo>/regras/chaves.h), which compiles only
// inside that rules library (ORVALTA_DONO_<target>, set by the build for
// the library's own sources), and pass it on each call. A key carries the
// owners it names and nothing else; where a source file lies, what it is
// called and how it was built say nothing. The data layer's row helpers and
// the simple registers' shared row writes take their caller's key and pass
// it on.
//
// An owner's transaction (db::Transaction, Connection::begin) or scope
// (EscopoDono), opened with its key, lends its tables to the calls made on
// the connection while it is open and not suspended (SuspendeConcessoes):
// an owner's action may write its tables through a helper of another module
// inside its transaction, but a caller's function it runs inside gets
// nothing of it.
//
// A few bulk writers (the schema runner, the installer, the demo company,
// the data import, the store transfer) are named beside the owner of each
// table they fill, with the reason. The schema changes only through the
// schema runner running the program's own scripts (a user's work tables
// also through their maker, core::tabelas_usuario).
//
// Tests that lay a fixture or play another workstation through the
// program's own connection say so by a named scope (EscopoDeTeste, in
// tests/support/escrita_de_teste.h: neither the program nor a library of
// it compiles that header); the writes the tests make without a key carry
// every owner's key while such a scope is open, and none otherwise.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <source_location>
#include <vector>

namespace orv::db {

class Connection;
struct ConnectionImpl;

// The owners and bulk writers of the main data file's tables, in the order
// of the table of owners (donos.cpp).
namespace dono {
enum Escritor : int {
    eUsuarios,
    ePreferencias,
    eCompanhias,
    eProdutos,
    eLista,
    eServicos,
    eCadastrosSimples,
    eCaixas,
    eCartoes,
    eCategorias,
    eDocumentos,
    eReceber,
    ePagar,
    eFechamentos,
    eContatos,
    eVendas,
    eCompras,
    eOrcamentos,
    eMovimentos,
    eNotas,
    eRelatorios,
    // The owners of a user's work tables, where a document is typed.
    eTrabalhoBalcao,
    eTrabalhoPedido,
    eTrabalhoOrcamento,
    eTrabalhoMovimento,
    eTrabalhoNota,
    eTrabalhoContas,
    // Bulk writers.
    eEsquema,
    eTabelasUsuario,
    eInstalacao,
    eDemo,
    eImportacao,
    eTransferencia,
    kEscritores
};
} // namespace dono

template <dono::Escritor E>
struct ChaveDoDono;
struct EscritaDeTeste;
struct AcessoAChave;

// The right to write an owner's tables, carried by each write call. Only
// the owner's own key maker (a ChaveDoDono, given in the owner's module
// header, <grupo>/regras/chaves.h) and the tests' writes make one that
// names an owner; Chave::nenhuma() names none (it writes what nobody owns:
// another file's tables, temporary ones).
class Chave {
public:
    constexpr Chave(const Chave&) = default;
    constexpr Chave& operator=(const Chave&) = default;
    static constexpr Chave nenhuma() { return Chave(0); }
    // The owners of both.
    friend constexpr Chave operator|(Chave a, Chave b) { return Chave(a.m_donos | b.m_donos); }

private:
    explicit constexpr Chave(std::uint64_t donos) : m_donos(donos) {}
    std::uint64_t m_donos;
    template <dono::Escritor E>
    friend struct ChaveDoDono;
    friend struct EscritaDeTeste;
    friend struct AcessoAChave;
};

// An owner's key maker: each module's header of keys gives the one of its
// owners, and nothing else may (the scan of the sources checks it).
#define ORVALTA_CHAVE_DO_DONO(E)                                                                    \
    template <>                                                                                     \
    struct ChaveDoDono<dono::E> {                                                                   \
        static constexpr Chave chave() { return Chave(std::uint64_t(1) << dono::E); }              \
    }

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
// The files (under src/; a name ending in '/' is a folder) whose calls
// carry the key of the owner or bulk writer `e`.
QStringList arquivos_do_escritor(dono::Escritor e);
// The owner of `tabela` (any case); nullopt-like empty `dono` when the
// table has no owner.
DonoDeTabela dono_da_tabela(const QString& tabela);

// What an owner lets a shared editor (a grid's record set model) write on
// its behalf: one table of its own (a user's work table: any login's table
// of that kind). Made with the table owner's key it carries that table;
// made with another key, or for a table of another owner, it carries
// nothing.
class ConcessaoDono {
public:
    ConcessaoDono(const QString& tabela, const Chave& chave);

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

// Opens, for its life, the tables of the owners `chave` names (an owner's
// action that writes through code of another module outside a transaction
// of its own), or those an owner's concession carries.
class EscopoDono {
public:
    EscopoDono(Connection& c, const Chave& chave);
    EscopoDono(Connection& c, const ConcessaoDono& concessao);
    ~EscopoDono();
    EscopoDono(const EscopoDono&) = delete;
    EscopoDono& operator=(const EscopoDono&) = delete;

private:
    std::shared_ptr<ConnectionImpl> m_c;
};

// Marks, for the length of a call, the key it carries and the place it came
// from (the place only names it in a refusal): the data layer's entry
// points take the place as a defaulted std::source_location and open one of
// these; a shared helper that writes for its caller passes the caller's
// place on with its key. A read passes no key: it writes nothing.
class OrigemDaChamada {
public:
    OrigemDaChamada(const Connection& c, const std::source_location& onde, const Chave* chave = nullptr);
    ~OrigemDaChamada();
    OrigemDaChamada(const OrigemDaChamada&) = delete;
    OrigemDaChamada& operator=(const OrigemDaChamada&) = delete;

private:
    ConnectionImpl* m_c;
    const char* m_antes;
    unsigned m_linhaAntes = 0;
    std::uint64_t m_chaveAntes = 0;
    bool m_trocouChave = false;
};

} // namespace orv::db
