#include "purchases/regras/nota_compra.h"

#include <stdexcept>

namespace orv::purchases {

namespace {
[[noreturn]] void notacompra_pendente() { throw std::logic_error("nota de compra: ainda não disponível"); }
} // namespace

InicioNotaCompra inicio_nota_compra(const db::Connection&, const QString&) { notacompra_pendente(); }
QString peso_nota_compra(const QString&) { notacompra_pendente(); }
QString tabela_nota_compra(const QString& usuario) { return db::quoteIdentifier(usuario + QStringLiteral("_NOTA")); }
ResultadoNotaCompra carregarnf(db::Connection&, const EntradaNotaCompra&) { notacompra_pendente(); }
ResultadoNotaCompra imprime_nota_compra(db::Connection&, const EntradaNotaCompra&) { notacompra_pendente(); }
QString sql_impressao_nota_compra(const QString&) { notacompra_pendente(); }
void avanca_numero_nota(db::Connection&, const QString&) { notacompra_pendente(); }
int grava_nota_compra(db::Connection&, const EntradaNotaCompra&) { notacompra_pendente(); }
sales::RegistroNota registra_nota(db::Connection&, const EntradaNotaCompra&) { notacompra_pendente(); }

} // namespace orv::purchases
