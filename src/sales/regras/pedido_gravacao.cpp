/*
 * Appends lines to VENDA through the shared insert helpers, under the sales write key.
 * InsercaoVenda fixes the column names once for a run of equal lines, while insere_linha_venda
 * takes names and values anew for a single line.
 */
#include "sales/regras/pedido_gravacao.h"
#include "platform/db/escrita.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

InsercaoVenda::InsercaoVenda(const ColunasVenda& colunas) : m_insercao(QStringLiteral("VENDA"), colunas) {}

InsercaoVenda::InsercaoVenda(const QStringList& nomes) : m_insercao(QStringLiteral("VENDA"), nomes) {}

qint64 InsercaoVenda::insere(db::Connection& c, const ColunasVenda& colunas) const {
    db::Params valores;
    valores.reserve(colunas.size());
    // Just the values are passed on; the names given here are not compared with those of the
    // constructor, so the caller must keep the same order.
    for (const auto& coluna : colunas) valores << coluna.second;
    return m_insercao.insere(sales::chave_vendas, c, valores);
}

qint64 InsercaoVenda::insere(db::Connection& c, const db::Params& valores) const {
    return m_insercao.insere(sales::chave_vendas, c, valores);
}

qint64 insere_linha_venda(db::Connection& c, const ColunasVenda& colunas) {
    return db::insere_linha(sales::chave_vendas, c, QStringLiteral("VENDA"), colunas);
}

} // namespace orv::sales
