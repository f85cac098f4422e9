#include "sales/regras/nota_balcao.h"

#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "sales/regras/balcao.h"

namespace orv::sales {

namespace {

// One line of the coupon as the invoice takes it (Null numbers 0).
struct LinhaNotaBalcao {
    QString cupom, companhia, produto, descricao, unidade, estado;
    double qtde = 0, preco = 0, valor = 0, ipi = 0, icms = 0, ipi_valor = 0, icms_valor = 0, pesol = 0, pesob = 0;
};

// The sale's lines of the coupon and customer, newest first, with the state
// of their customer's first register row; `registrado` keeps only the lines
// whose customer is registered (the panel's load and totals). A sale charged
// less than its lines at the list price (its discount) gives each line its
// share of the charged total `k.total` in cents (partes_total_balcao, the
// rule the closing posts the lines by): price, value, IPI and ICMS amounts
// in that proportion, value and IPI adding up to the share.
QList<LinhaNotaBalcao> notabalcao_linhas(const db::Connection& c, const ChaveNotaBalcao& k, bool registrado) {
    const QString sql =
        QStringLiteral("SELECT b.*, (SELECT ESTADO FROM companhia WHERE Codigo = b.COMPANHIA ORDER BY rowid LIMIT 1) "
                       "AS notabalcao_estado FROM %1 b WHERE b.CUPOM = ? AND b.COMPANHIA = ? %2"
                       "ORDER BY b.ID_BALCAO DESC, b.PRODUTO")
            .arg(tabela_balcao(k.usuario, k.caixa),
                 registrado ? QStringLiteral("AND EXISTS (SELECT 1 FROM companhia WHERE Codigo = b.COMPANHIA) ")
                            : QString());
    QList<LinhaNotaBalcao> r;
    for (db::Recordset rs = c.open(sql, {k.cupom, k.companhia}); !rs.Eof(); rs.MoveNext()) {
        auto txt = [&](const char* col) { return rs.text(QString::fromLatin1(col)); };
        auto num = [&](const char* col) { return rs.number(QString::fromLatin1(col)); };
        r << LinhaNotaBalcao{txt("CUPOM"),      txt("COMPANHIA"), txt("PRODUTO"),   txt("DESCRICAO"), txt("UNIDADE"),
                             txt("notabalcao_estado"), num("QTDE"), num("PRECO"), num("VALOR"), num("IPI"),
                             num("ICMS"),       num("IPI_VALOR"), num("ICMS_VALOR"), num("PESOL"),  num("PESOB")};
    }
    if (!k.total || r.isEmpty()) return r;
    QList<double> cheios;
    for (const LinhaNotaBalcao& l : r) cheios << l.valor + l.ipi_valor;
    const std::optional<QList<double>> partes = partes_total_balcao(cheios, *k.total);
    if (!partes) return r;
    for (qsizetype i = 0; i < r.size(); ++i) {
        LinhaNotaBalcao& l = r[i];
        if (cheios[i] <= 0) continue;
        const double fator = (*partes)[i] / cheios[i];
        const double valor = texto::centavos(l.valor * fator);
        l.preco = l.qtde != 0 ? valor / l.qtde : l.preco * fator;
        l.ipi_valor = texto::centavos((*partes)[i] - valor);
        l.icms_valor = texto::centavos(l.icms_valor * fator);
        l.valor = valor;
    }
    return r;
}

} // namespace

QList<notas::LinhaPainelNota> linhas_painel_balcao(const db::Connection& c, const ChaveNotaBalcao& k) {
    QList<notas::LinhaPainelNota> r;
    for (const LinhaNotaBalcao& l : notabalcao_linhas(c, k, true))
        r << notas::LinhaPainelNota{l.valor, l.icms, l.ipi_valor, l.pesol, l.pesob,
                                    notas::reducao_base_nota(c, l.estado, l.produto)};
    return r;
}

notas::CargaPainelNota carrega_nota_balcao(const db::Connection& c, const ChaveNotaBalcao& k) {
    notas::CargaPainelNota r;
    r.linhas = linhas_painel_balcao(c, k);
    notas::le_numeracao_painel_nota(c, r, {notas::DocumentoNota::Balcao, k.cupom, {}, {}, k.usuario});
    return r;
}

notas::ResultadoEmissaoPainel emite_nota_balcao(db::Connection& c, const EmissaoNotaBalcao& e) {
    const qint64 nota = notas::numero_emissao_painel_nota(e.cabecalho);
    db::Transaction t(c);
    QList<notas::ItemLinhasNota> itens;
    QString cliente;
    for (const LinhaNotaBalcao& l : notabalcao_linhas(c, e.chave, false)) {
        if (itens.isEmpty()) cliente = l.companhia;
        itens << notas::ItemLinhasNota{l.cupom, l.produto, l.descricao, l.unidade, l.qtde, l.preco, l.valor,
                                       l.ipi, l.icms, l.ipi_valor, l.icms_valor};
    }
    const notas::ResultadoEmissaoPainel r =
        notas::grava_emissao_painel_nota(c, e.chave.usuario, cliente, e.cabecalho, itens, e.n_produtos,
                                         {nota, {notas::DocumentoNota::Balcao, e.chave.cupom, {}, {}, e.chave.usuario},
                                          e.pasta_relatorio});
    if (r.parada == notas::ParadaDadosNota::Nenhuma) t.commit();
    return r;
}

} // namespace orv::sales
