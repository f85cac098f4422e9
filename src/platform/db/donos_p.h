#pragma once
// Inside the data layer: the owners' check the connection runs (donos.h).
#include <QString>
#include <QtGlobal>
#include <vector>
#include "platform/db/donos.h"

namespace orv::db {

struct ConnectionImpl;

// What a statement asks of the owners, as the authorizer notes it while the
// statement is prepared: the index of a protected table it writes (0 up),
// or one of these.
constexpr int kNenhuma = -1;                    // nothing the owners decide
constexpr int kAnexa = -2;                      // ATTACH: the file attached is checked once it ran
constexpr int kPrimeiroDeEsquema = 1 << 16;
constexpr int kSoOEsquema = kPrimeiroDeEsquema;         // triggers, views, renames: the schema runner only
constexpr int kTabelaNova = kPrimeiroDeEsquema + 1;     // a table or index nobody owns yet
constexpr int kEsquemaDaTabela = kPrimeiroDeEsquema + 2;   // + index: the schema of a protected table

// The index of a protected table in the table of owners, or -1.
int indice_tabela_protegida(const char* nome);
// The part of a source file's name after the checkout's root ("src/...",
// "tests/...", "bench/..."), whatever folders the checkout lies in: `raiz`
// is the root as an absolute path, `raizRelativa` as seen from the build
// folder (the compiler cache names sources so); nullptr for a file outside
// the checkout. The one-argument form uses this build's root.
const char* lugar_na_raiz(const char* arquivo, const char* raiz, const char* raizRelativa);
const char* lugar_na_raiz(const char* arquivo);
// Throws the refusal the authorizer noted while the engine prepared a
// statement again inside a step; nothing when none was noted.
void confere_recusa_no_passo(ConnectionImpl* c, const QString& sql);

// For its life the calls on `c` are nobody's: a script of a folder that is
// not the program's own runs with no owner's rights.
class SemDono {
public:
    explicit SemDono(ConnectionImpl* c);
    ~SemDono();
    SemDono(const SemDono&) = delete;
    SemDono& operator=(const SemDono&) = delete;

private:
    ConnectionImpl* m_c;
};

// For its life the call on `c` is a read (scalar, row, a record set): it
// writes no protected table and changes no schema, wherever it comes from.
class FaceDeLeitura {
public:
    explicit FaceDeLeitura(ConnectionImpl* c);
    ~FaceDeLeitura();
    FaceDeLeitura(const FaceDeLeitura&) = delete;
    FaceDeLeitura& operator=(const FaceDeLeitura&) = delete;

private:
    ConnectionImpl* m_c;
};
// Throws Error (SQLITE_AUTH) naming the first of `escritas` (indices of
// protected tables a statement writes) that the connection's current call
// is not allowed to write.
void confere_escritas(ConnectionImpl* c, const std::vector<int>& escritas, const QString& sql);
// The authorizer installed on the main data file's connection.
int autorizador_donos(void* impl, int acao, const char* a1, const char* a2, const char* banco, const char* gatilho);
// The owners a key names, for the data layer's own use.
struct AcessoAChave {
    static constexpr quint64 donos(const Chave& k) { return k.m_donos; }
};

} // namespace orv::db
