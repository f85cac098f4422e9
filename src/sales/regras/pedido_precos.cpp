/*
 * Turns a product row and a customer code into the texts and rates that an order line shows. The
 * lookups by code and by description both end in pedido_precos_linha, which picks the tier's price
 * and adds the customer's ICMS rate, while troca_nivel reads the product the same way for the
 * following tier. Nothing is kept between calls: the caller holds the tier caption and passes it
 * in.
 */
#include "sales/regras/pedido_precos.h"

#include "platform/texto/formato.h"
#include "registers/regras/aliquota_icms.h"
#include "registers/regras/companhias.h"
#include "registers/regras/produtos.h"

namespace orv::sales {

namespace {

QString pedido_precos_campo(double v) {
    return texto::formata(v, QStringLiteral("#####0.00"));
}

// The text is first resolved to a stored code and the product is read by that code. An empty text
// stops before any query.
std::optional<registers::Produto> pedido_precos_produto(const db::Connection& c, const QString& codigo) {
    if (codigo.isEmpty()) return std::nullopt;
    const auto cod = registers::produto_com_codigo(c, codigo);
    if (!cod) return std::nullopt;
    return registers::le_produto(c, *cod);
}

ConsultaLinha pedido_precos_linha(const db::Connection& c, const std::optional<registers::Produto>& p,
                                  const QString& nivel, const QString& companhia) {
    ConsultaLinha r;
    if (p) {
        ProdutoLinha l;
        l.codigo = p->codigo;
        l.descricao = p->descricao;
        l.unidade = p->unidade;
        l.familia = p->familia;
        l.subfamilia = p->subfamilia;
        l.saldo = pedido_precos_campo(p->saldo);
        l.preco = pedido_precos_campo(preco_do_nivel(*p, nivel));
        l.ipi = pedido_precos_campo(p->aliquotaipi);
        // The weight stays an unrounded number, while its neighbours become two-decimal text.
        l.peso_unitario = p->peso_l;
        r.produto = l;
    }
    r.icms = icms_do_cliente(c, companhia);
    return r;
}

} // namespace

QString proximo_nivel(const QString& nivel) {
    if (nivel == QLatin1String("P1")) return QStringLiteral("P2");
    if (nivel == QLatin1String("P2")) return QStringLiteral("P3");
    return QStringLiteral("P1");
}

double preco_do_nivel(const registers::Produto& p, const QString& nivel) {
    if (nivel == QLatin1String("P2")) return p.preco2;
    if (nivel == QLatin1String("P3")) return p.preco3;
    return p.preco1;
}

double comissao_do_nivel(const registers::Produto& p, const QString& nivel) {
    if (nivel == QLatin1String("P2")) return p.comissao2;
    if (nivel == QLatin1String("P3")) return p.comissao3;
    return p.comissao1;
}

QString calc_v(double preco, double qtde) {
    return texto::formata(preco * qtde, QStringLiteral("######0.00"));
}

// Quantity "3" and price "12,50" give "37,50". A text that does not parse is not taken as zero,
// which would overwrite the value.
std::optional<QString> valor_da_linha(const QString& qtde, const QString& preco) {
    bool ok_q = false, ok_p = false;
    const double q = texto::parseNumeroBr(qtde, &ok_q);
    const double p = texto::parseNumeroBr(preco, &ok_p);
    if (!ok_q || !ok_p) return std::nullopt;
    return calc_v(p, q);
}

std::optional<double> icms_do_cliente(const db::Connection& c, const QString& companhia) {
    // The rate is set in two layers, and their order makes the state win: with a company rate of
    // 18 and a registered state rate of 12, the answer is 12.
    std::optional<double> taxa;
    QString estado;
    if (const auto cod = registers::companhia_com_codigo(c, companhia)) {
        if (const auto cia = registers::le_companhia(c, *cod)) {
            taxa = cia->icmsst;
            estado = cia->principal.estado.trimmed();
            if (estado.isEmpty()) estado = QStringLiteral("SP");
        }
    }
    if (const auto a = registers::aliquota_do_estado(c, estado)) taxa = a->icms;
    return taxa;
}

ConsultaLinha produto_por_codigo(const db::Connection& c, const QString& codigo, const QString& nivel,
                                 const QString& companhia) {
    if (codigo.isEmpty()) return {};
    return pedido_precos_linha(c, pedido_precos_produto(c, codigo), nivel, companhia);
}

ConsultaLinha produto_por_descricao(const db::Connection& c, const QString& descricao, const QString& nivel,
                                    const QString& companhia) {
    if (descricao.isEmpty()) return {};
    std::optional<registers::Produto> p;
    // Existence is tested first, so codigo_do_produto is asked only about a description some
    // product holds.
    if (c.scalar(QStringLiteral("SELECT 1 FROM PRODUTOS WHERE DESCRICAO = ? LIMIT 1"), {descricao}).isValid())
        p = pedido_precos_produto(c, registers::codigo_do_produto(c, descricao));
    return pedido_precos_linha(c, p, nivel, companhia);
}

NivelPreco troca_nivel(const db::Connection& c, const QString& nivel, const QString& codigo) {
    NivelPreco r;
    // The tier moves before the product is read, so from "P1" the answer is "P2" with preco2 and
    // comissao2. Without a product the caption still moves.
    r.nivel = proximo_nivel(nivel);
    if (const auto p = pedido_precos_produto(c, codigo)) {
        r.preco = pedido_precos_campo(preco_do_nivel(*p, r.nivel));
        r.comissao = pedido_precos_campo(comissao_do_nivel(*p, r.nivel));
    }
    return r;
}

} // namespace orv::sales
