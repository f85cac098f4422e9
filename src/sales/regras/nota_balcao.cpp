#include "sales/regras/nota_balcao.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "sales/regras/balcao.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace {

// One line of the coupon as the invoice takes it (Null numbers 0).
struct LinhaNotaBalcao {
    QString cupom, companhia, produto, descricao, unidade, estado;
    double qtde = 0, preco = 0, valor = 0, ipi = 0, icms = 0, ipi_valor = 0, icms_valor = 0, pesol = 0, pesob = 0;
    double reducao = 0;   // the base reduction of the customer's state for the product
    notas::LinhaPainelNota painel() const { return {valor, icms, ipi_valor, pesol, pesob, reducao}; }
};

// A line at its share `parte` of the charged total (with IPI): value and IPI
// amount in the proportion of its list values, to the cent, the value one
// cent at least, the IPI the rest of the share; price from the value.
void notabalcao_parte(LinhaNotaBalcao& l, double cheio, double parte) {
    const double fator = parte / cheio;
    double valor = texto::centavos(l.valor * fator);
    if (parte > 0 && valor < 0.01) valor = 0.01;
    if (valor > parte) valor = parte;
    l.preco = l.qtde != 0 ? valor / l.qtde : l.preco * fator;
    l.ipi_valor = texto::centavos(parte - valor);
    l.valor = valor;
}

// The sale's lines of the coupon and customer, newest first, with the state
// of their customer's first register row and the base reduction;
// `registrado` keeps only the lines whose customer is registered (the
// panel's load and totals). A sale charged less than its lines at the list
// price (its discount) gives each line its share of the charged total
// `k.total` in cents (partes_total_balcao, the rule the closing posts the
// lines by); a discount that cannot be spread so throws
// std::invalid_argument with its message.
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
        r.back().reducao = notas::reducao_base_nota(c, r.back().estado, r.back().produto);
    }
    if (!k.total || r.isEmpty()) return r;
    QList<double> cheios;
    for (const LinhaNotaBalcao& l : r) cheios << l.valor + l.ipi_valor;
    const RateioBalcao rateio = partes_total_balcao(cheios, *k.total);
    if (rateio.recusa) throw std::invalid_argument(rateio.recusa->toStdString());
    if (!rateio.partes) return r;
    for (qsizetype i = 0; i < r.size(); ++i)
        if (cheios[i] > 0) notabalcao_parte(r[i], cheios[i], (*rateio.partes)[i]);
    return r;
}

// The coupon as the invoice-number rule knows it: its number, customer and
// lines' table.
notas::DonoNota dono_nota_balcao(const ChaveNotaBalcao& k) {
    return {notas::DocumentoNota::Balcao, k.cupom, k.companhia, {}, k.usuario, tabela_balcao(k.usuario, k.caixa)};
}

} // namespace

QString mensagem_nota_sem_valor_balcao() {
    return QStringLiteral("Esta venda foi cobrada 0,00: não há valor para emitir nota fiscal.");
}

QList<notas::LinhaPainelNota> linhas_painel_balcao(const db::Connection& c, const ChaveNotaBalcao& k) {
    QList<notas::LinhaPainelNota> r;
    for (const LinhaNotaBalcao& l : notabalcao_linhas(c, k, true)) r << l.painel();
    return r;
}

notas::CargaPainelNota carrega_nota_balcao(const db::Connection& c, const ChaveNotaBalcao& k) {
    notas::CargaPainelNota r;
    r.linhas = linhas_painel_balcao(c, k);
    notas::le_numeracao_painel_nota(c, r, dono_nota_balcao(k));
    return r;
}

notas::ResultadoEmissaoPainel emite_nota_balcao(db::Connection& c, const EmissaoNotaBalcao& e) {
    const qint64 nota = notas::numero_emissao_painel_nota(e.cabecalho);
    db::Transaction t(c, sales::chave_vendas);
    QList<notas::ItemLinhasNota> itens;
    QString cliente;
    qint64 cobrado = 0;
    for (const LinhaNotaBalcao& l : notabalcao_linhas(c, e.chave, false)) {
        if (itens.isEmpty()) cliente = l.companhia;
        itens << notas::ItemLinhasNota{l.cupom, l.produto, l.descricao, l.unidade, l.qtde, l.preco, l.valor,
                                       l.ipi, l.icms, l.ipi_valor, notas::icms_linha_painel_nota(l.painel())};
        cobrado += texto::em_centavos(l.valor) + texto::em_centavos(l.ipi_valor);
    }
    if (!itens.isEmpty() && cobrado <= 0) throw std::invalid_argument(mensagem_nota_sem_valor_balcao().toStdString());
    const notas::ResultadoEmissaoPainel r =
        notas::grava_emissao_painel_nota(c, e.chave.usuario, cliente, e.cabecalho, itens, e.n_produtos,
                                         {nota, dono_nota_balcao(e.chave), e.pasta_relatorio});
    if (r.parada != notas::ParadaDadosNota::Nenhuma) return r;
    // The coupon's lines keep the number issued them, whatever the user's
    // panels issue afterwards.
    c.execute(sales::chave_vendas, QStringLiteral("UPDATE %1 SET NOTA = ? WHERE CUPOM = ? AND COMPANHIA = ?")
                  .arg(tabela_balcao(e.chave.usuario, e.chave.caixa)),
              {nota, e.chave.cupom, e.chave.companhia});
    t.commit();
    return r;
}

} // namespace orv::sales
