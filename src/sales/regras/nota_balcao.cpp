#include "sales/regras/nota_balcao.h"

#include "platform/db/recordset.h"
#include "sales/regras/balcao.h"

namespace orv::sales {

namespace {

// The sale's lines of the coupon and customer, newest first, with the state
// of their customer's first register row; `registrado` keeps only the lines
// whose customer is registered (the panel's load and totals).
db::Recordset notabalcao_linhas(const db::Connection& c, const ChaveNotaBalcao& k, bool registrado) {
    const QString sql =
        QStringLiteral("SELECT b.*, (SELECT ESTADO FROM companhia WHERE Codigo = b.COMPANHIA ORDER BY rowid LIMIT 1) "
                       "AS notabalcao_estado FROM %1 b WHERE b.CUPOM = ? AND b.COMPANHIA = ? %2"
                       "ORDER BY b.ID_BALCAO DESC, b.PRODUTO")
            .arg(tabela_balcao(k.usuario, k.caixa),
                 registrado ? QStringLiteral("AND EXISTS (SELECT 1 FROM companhia WHERE Codigo = b.COMPANHIA) ")
                            : QString());
    return c.open(sql, {k.cupom, k.companhia});
}

} // namespace

QList<notas::LinhaPainelNota> linhas_painel_balcao(const db::Connection& c, const ChaveNotaBalcao& k) {
    QList<notas::LinhaPainelNota> r;
    for (db::Recordset rs = notabalcao_linhas(c, k, true); !rs.Eof(); rs.MoveNext())
        r << notas::LinhaPainelNota{rs.number(QStringLiteral("VALOR")), rs.number(QStringLiteral("ICMS")),
                             rs.number(QStringLiteral("IPI_VALOR")), rs.number(QStringLiteral("PESOL")),
                             rs.number(QStringLiteral("PESOB")),
                             notas::reducao_base_nota(c, rs.text(QStringLiteral("notabalcao_estado")),
                                               rs.text(QStringLiteral("PRODUTO")))};
    return r;
}

notas::CargaPainelNota carrega_nota_balcao(const db::Connection& c, const ChaveNotaBalcao& k) {
    notas::CargaPainelNota r;
    r.linhas = linhas_painel_balcao(c, k);
    notas::le_numeracao_painel_nota(c, r);
    return r;
}

notas::ResultadoEmissaoPainel emite_nota_balcao(db::Connection& c, const EmissaoNotaBalcao& e) {
    const qint64 nota = notas::numero_emissao_painel_nota(e.cabecalho);
    db::Transaction t(c);
    QList<notas::ItemLinhasNota> itens;
    QString cliente;
    for (db::Recordset rs = notabalcao_linhas(c, e.chave, false); !rs.Eof(); rs.MoveNext()) {
        auto txt = [&](const char* col) { return rs.text(QString::fromLatin1(col)); };
        auto num = [&](const char* col) { return rs.number(QString::fromLatin1(col)); };
        if (itens.isEmpty()) cliente = txt("COMPANHIA");
        itens << notas::ItemLinhasNota{txt("CUPOM"), txt("PRODUTO"), txt("DESCRICAO"), txt("UNIDADE"),
                                num("QTDE"), num("PRECO"), num("VALOR"), num("IPI"), num("ICMS"),
                                num("IPI_VALOR"), num("ICMS_VALOR")};
    }
    const notas::ResultadoEmissaoPainel r =
        notas::grava_emissao_painel_nota(c, e.chave.usuario, cliente, e.cabecalho, itens, e.n_produtos,
                                         {nota, {notas::DocumentoNota::Balcao, e.chave.cupom, {}, {}, e.chave.usuario},
                                          e.pasta_relatorio});
    if (r.parada == notas::ParadaDadosNota::Nenhuma) t.commit();
    return r;
}

} // namespace orv::sales
