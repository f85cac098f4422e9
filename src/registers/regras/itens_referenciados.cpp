/*
 * Finds whether an item code is still used, by probing a fixed list of table columns in turn and
 * stopping at the first that holds it. The answer names that column as "table.column", or is empty
 * when none does.
 */
#include "registers/regras/itens_referenciados.h"
#include <vector>

namespace orv::registers {

namespace itens_referenciados_detalhe {

struct ColunaItem {
    const char* tabela;
    const char* coluna;
    bool composto;   // the composite column of the bills of materials
};

// The order decides which reference is reported: a code present in both VENDA and COMPRA is
// answered as "VENDA.PRODUTO".
const std::vector<ColunaItem>& colunas_item() {
    static const std::vector<ColunaItem> r = {
        {"LISTA", "SIMPLES", false},    {"LISTA", "COMPOSTO", true},   {"MOVIMENTO", "PRODUTO", false},
        {"VENDA", "PRODUTO", false},    {"COMPRA", "PRODUTO", false},  {"ORCAMENTO", "PRODUTO", false},
        {"DET_NOTA", "PRODUTO", false},
    };
    return r;
}

} // namespace itens_referenciados_detalhe

QString referencia_item(const db::Connection& c, const QString& codigo, bool com_composto) {
    using namespace itens_referenciados_detalhe;
    // Trimming serves only this blank test; the queries below compare the code as passed, outer
    // spaces included.
    if (codigo.trimmed().isEmpty()) return {};
    for (const ColunaItem& r : colunas_item()) {
        if (r.composto && !com_composto) continue;
        const QString tabela = QString::fromLatin1(r.tabela), coluna = QString::fromLatin1(r.coluna);
        // A table or column absent from this database counts as holding no reference, where
        // querying it would fail.
        if (!c.tableExists(tabela) || !c.columnExists(tabela, coluna)) continue;
        const QVariant achou = c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                            .arg(db::quoteIdentifier(tabela), db::quoteIdentifier(coluna)),
                                        {codigo});
        if (achou.isValid() && !achou.isNull()) return tabela + QLatin1Char('.') + coluna;
    }
    return {};
}

} // namespace orv::registers
