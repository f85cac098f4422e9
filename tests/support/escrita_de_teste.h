#pragma once
// The tests' writes. A test lays its fixture, or plays another workstation,
// through the program's own connection with the data layer's writes called
// without a key (c.execute(sql), db::Transaction t(c), rs.Update(), ...):
// they are templates over EscritaDeTeste, which only this header completes,
// and they carry every owner's key while a test's named scope
// (EscopoDeTeste) is open, and none otherwise. Only the tests and the
// benchmarks compile this header (ORVALTA_TESTES, set by their build); the
// program has neither the scope nor these writes.
#if !defined(ORVALTA_TESTES)
#error "support/escrita_de_teste.h só entra nos testes e nas medições."
#endif
#include <atomic>
#include <source_location>
#include <stdexcept>
#include "platform/db/escrita.h"

namespace orv::db {

// A test's fixture, or a test playing another workstation through the
// program's connections, named by `motivo` ("fixture: duas contas em
// aberto", "outra estação altera o valor"). While one is open, the writes
// the tests make without a key reach every table of every connection;
// without one they reach none.
class EscopoDeTeste {
public:
    explicit EscopoDeTeste(const char* motivo) {
        if (!motivo || !*motivo) throw std::logic_error("Um escopo de teste diz o que o teste grava");
        ++abertos();
    }
    ~EscopoDeTeste() { --abertos(); }
    EscopoDeTeste(const EscopoDeTeste&) = delete;
    EscopoDeTeste& operator=(const EscopoDeTeste&) = delete;

    static std::atomic<int>& abertos() {
        static std::atomic<int> n{0};
        return n;
    }
};

struct EscritaDeTeste {
    static Chave chave() { return EscopoDeTeste::abertos() > 0 ? Chave(~std::uint64_t(0)) : Chave(0); }

    static void begin(Connection& c, std::source_location onde) { Escrita::begin(c, chave(), onde); }
    static int execute(Connection& c, const QString& sql, const Params& params, std::source_location onde) {
        return Escrita::execute(c, chave(), sql, params, onde);
    }
    static void executeScript(Connection& c, const QString& sql, std::source_location onde) {
        Escrita::executeScript(c, chave(), sql, onde);
    }
    static void update(Recordset& rs, std::source_location onde) { Escrita::update(rs, chave(), onde); }
    static void remove(Recordset& rs, std::source_location onde) { Escrita::remove(rs, chave(), onde); }
    static qint64 insere(const Insercao& i, Connection& c, const QVariantList& valores, std::source_location onde) {
        return Escrita::insere(i, chave(), c, valores, onde);
    }
    static qint64 insere_colunas(const Insercao& i, Connection& c, const Colunas& linha, std::source_location onde) {
        return Escrita::insere_colunas(i, chave(), c, linha, onde);
    }
    static qint64 insere_linha(Connection& c, const QString& tabela, const Colunas& colunas,
                               std::source_location onde) {
        return db::insere_linha(chave(), c, tabela, colunas, onde);
    }
    static qint64 insere_linha(Connection& c, const QString& tabela, const QStringList& colunas,
                               const QVariantList& valores, std::source_location onde) {
        return db::insere_linha(chave(), c, tabela, colunas, valores, onde);
    }
    static int atualizaLinha(Connection& c, const QString& tabela, const QStringList& colunas,
                             const QVariantList& valores, const QString& chaveDaLinha, const QVariant& valorChave,
                             std::source_location onde) {
        return Escrita::atualizaLinha(chave(), c, tabela, colunas, valores, chaveDaLinha, valorChave, onde);
    }
    static GravacaoLinha grava_linha_lida(Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                                          const ValoresColunas& novos, const ValoresColunas& sempre, bool carimba,
                                          std::source_location onde) {
        return Escrita::grava_linha_lida(chave(), c, lida, mostrados, novos, sempre, carimba, onde);
    }
    static void grava_ou_recusa(Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                                const ValoresColunas& novos, const ValoresColunas& sempre, const QString& excluida,
                                std::source_location onde) {
        Escrita::grava_ou_recusa(chave(), c, lida, mostrados, novos, sempre, excluida, onde);
    }
};

} // namespace orv::db
