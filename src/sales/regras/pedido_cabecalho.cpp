/*
 * Answers the lookups behind the order header's boxes by asking the company and seller registers
 * and turning the result into field texts. The functions are independent of each other, hold no
 * state and answer nullopt when there is nothing to fill.
 */
#include "sales/regras/pedido_cabecalho.h"

#include "platform/texto/formato.h"
#include "registers/regras/companhias.h"
#include "registers/regras/vendedor.h"

namespace orv::sales {

std::optional<ClientePedido> cliente_do_pedido(const db::Connection& c, const QString& codigo) {
    if (codigo.isEmpty()) return std::nullopt;
    const auto cod = registers::companhia_com_codigo(c, codigo);
    if (!cod) return std::nullopt;
    const auto cia = registers::le_companhia(c, *cod);
    if (!cia) return std::nullopt;
    ClientePedido r;
    r.vendedor = cia->vendedor;
    r.icms = texto::formata(cia->icmsst, QStringLiteral("#####0.00"));
    // Any `pessoa` other than "1", an empty one included, takes the CNPJ.
    r.documento = cia->pessoa == QLatin1String("1") ? cia->cpf : cia->cnpj;
    return r;
}

std::optional<QString> cliente_por_cnpj(const db::Connection& c, const QString& cnpj) {
    if (cnpj.isEmpty()) return std::nullopt;
    return registers::codigo_por_cnpj(c, cnpj);
}

std::optional<QString> comissao_do_pedido(const db::Connection& c, const QString& vendedor, const QString& taxa_atual) {
    if (vendedor.isEmpty()) return std::nullopt;
    bool ok = false;
    double taxa = texto::parseNumeroBr(taxa_atual, &ok);
    // The registered rate wins over the field's text. For an unknown seller, "2,5" in the field
    // comes back as "2,50", and a text that is no number as "0,00".
    if (const auto registrada = registers::comissao_registrada(c, vendedor)) {
        taxa = *registrada;
        ok = true;
    }
    return ok ? texto::formata(taxa, QStringLiteral("####0.00")) : QStringLiteral("0,00");
}

} // namespace orv::sales
