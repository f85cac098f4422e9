#include "purchases/regras/contas_nota_compra.h"

#include "finance/regras/pagar.h"
#include "settings/regras/preferencias.h"

namespace orv::purchases {

double soma_pagar_pedido(const db::Connection& c, const QString& pedido) {
    return c.scalar(QStringLiteral("SELECT COALESCE(SUM(Valor), 0) FROM pagar WHERE Pedido = ?"), {pedido.trimmed()})
        .toDouble();
}

sales::PreparoContasNota prepara_contas_compra(const db::Connection& c, const QString& fornecedor,
                                               const QString& origem) {
    return sales::prepara_contas_padroes(c, settings::le_preferencias(c).pagar, fornecedor, origem);
}

int grava_contas_compra(db::Connection& c, const sales::ChavesContasNota& k, const sales::ContasNota& d) {
    db::Transaction t(c);
    const QList<sales::ParcelaContaNota> parcelas = sales::parcelas_contas_nota(d);
    for (const sales::ParcelaContaNota& p : parcelas) {
        finance::PagarGerado r;
        r.vencimento = p.vencimento;
        r.emissao = d.data_hoje;
        r.cod_comp = k.cod_comp;
        r.cod_origem = k.cod_origem;
        r.cod_caixa = k.cod_caixa;
        r.cod_categ = k.cod_categ;
        r.documento = k.cod_documento;
        r.valor = p.valor;
        r.extenso = p.extenso;
        r.ndoc = p.ndoc;
        r.pedido = d.pedido.trimmed();
        r.nota_fiscal = d.nota;
        r.total_nota = d.total_nota;
        r.carimbo = {d.usuario, d.data_hoje, d.hora};
        finance::inclui_pagar_gerado(c, r);
    }
    t.commit();
    return int(parcelas.size());
}

} // namespace orv::purchases
