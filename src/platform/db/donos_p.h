#pragma once
// Inside the data layer: the owners' check the connection runs (donos.h).
#include <QString>
#include <QtGlobal>
#include <vector>

namespace orv::db {

struct ConnectionImpl;

// The index of a protected table in the table of owners, or -1.
int indice_tabela_protegida(const char* nome);
// Throws Error (SQLITE_AUTH) naming the first of `escritas` (indices of
// protected tables a statement writes) that the connection's current call
// is not allowed to write.
void confere_escritas(ConnectionImpl* c, const std::vector<int>& escritas, const QString& sql);
// The authorizer installed on the main data file's connection.
int autorizador_donos(void* impl, int acao, const char* a1, const char* a2, const char* banco, const char* gatilho);
// The owners (bits) whose tables the source file `nome` writes.
quint64 donos_do_arquivo(const char* nome);

} // namespace orv::db
