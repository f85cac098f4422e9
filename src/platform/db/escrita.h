#pragma once
// The write face of the data layer: statements that change rows, scripts,
// transactions, a record set's editing, the row helpers and the engine's
// own handle. The rules libraries (src/<group>/regras/, Qt Core only), the
// data layer and the tests include it; a window, or any other source of a
// target of windows, cannot: it holds the read face only (reads and record
// sets for showing) and writes through its owners' rules. The members of
// connection.h, recordset.h, insere.h, linha.h and linha_lida.h that write
// are templates over this type, which is complete only here. Each takes the
// caller's key (db::Chave, donos.h) first.
//
// Include it in a source file (.cpp) only: a rules header that includes it
// would stop the compile of every window that includes that header.
#if defined(ORVALTA_JANELAS)
#error "Uma janela não grava: platform/db/escrita.h só entra nas regras (src/<grupo>/regras/), na camada de dados e nos testes."
#endif
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <source_location>
#include "platform/db/connection.h"
#include "platform/db/donos.h"
#include "platform/db/insere.h"
#include "platform/db/linha.h"
#include "platform/db/linha_lida.h"
#include "platform/db/recordset.h"

namespace orv::db {

struct Escrita {
    // Connection (connection.h).
    static void begin(Connection& c, const Chave& chave, std::source_location onde);
    static void commit(Connection& c);
    static void rollback(Connection& c);
    static int execute(Connection& c, const Chave& chave, const QString& sql, const Params& params,
                       std::source_location onde);
    static void executeScript(Connection& c, const Chave& chave, const QString& sql, std::source_location onde);
    static sqlite3* handle(const Connection& c);
    // Recordset editing (recordset.h).
    static void addNew(Recordset& rs);
    static void update(Recordset& rs, const Chave& chave, std::source_location onde);
    static void remove(Recordset& rs, const Chave& chave, std::source_location onde);
    // The row helpers (insere.h, linha.h, linha_lida.h).
    static qint64 insere(const Insercao& i, const Chave& chave, Connection& c, const QVariantList& valores,
                         std::source_location onde);
    static qint64 insere_colunas(const Insercao& i, const Chave& chave, Connection& c, const Colunas& linha,
                                 std::source_location onde);
    static int atualizaLinha(const Chave& k, Connection& c, const QString& tabela, const QStringList& colunas,
                             const QVariantList& valores, const QString& chave, const QVariant& valorChave,
                             std::source_location onde);
    static GravacaoLinha grava_linha_lida(const Chave& chave, Connection& c, LinhaLida& lida,
                                          const ValoresColunas& mostrados, const ValoresColunas& novos,
                                          const ValoresColunas& sempre, bool carimba, std::source_location onde);
    static GravacaoLinha grava_e_conclui(const Chave& chave, Connection& c, Transaction& t, LinhaLida& lida,
                                         const ValoresColunas& mostrados, const ValoresColunas& novos,
                                         const ValoresColunas& sempre, bool carimba, std::source_location onde);
    static void grava_ou_recusa(const Chave& chave, Connection& c, LinhaLida& lida, const ValoresColunas& mostrados,
                                const ValoresColunas& novos, const ValoresColunas& sempre, const QString& excluida,
                                std::source_location onde);
};

} // namespace orv::db
