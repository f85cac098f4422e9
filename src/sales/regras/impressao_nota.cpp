#include "sales/regras/impressao_nota.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "reports/regras/arquivos_relatorio.h"
#include "notas/regras/linhas_nota.h"
#include "notas/regras/numero_nota.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace {

using ColunasImpressao = notas::ColunasNota;

double impressao_valor(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// An amount box the window keeps numeric: empty as 0, a non-number refused.
double impressao_caixa(const QString& texto, const char* campo) { return texto::numero_campo(texto, campo).toDouble(); }
// The invoice-wide columns every row of one print carries (the customer's,
// the carrier's, the installments and the totals).
ColunasImpressao impressao_cabecalho(const db::Connection& c, const EntradaImpressaoNota& e, const db::Recordset& cli) {
    const EntradaDadosNota& ed = e.dados;
    const DadosNotaVenda& d = ed.venda;
    ColunasImpressao r;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    r << colunas_nota_venda(c, ed, d.nota.trimmed().toLongLong());
    r << notas::colunas_cliente_nota(cli);   // CNPJ as registered
    put("venda", d.pedido.trimmed());
    put("ISS", impressao_caixa(e.iss, "ISS"));
    return r;
}

// The columns of one order line as the printed invoice shows it.
notas::ItemNota impressao_item(const db::Connection& c, const db::Recordset& linhas) {
    notas::ItemNota item;
    auto lin = [&](const char* col) { return linhas.value(QString::fromLatin1(col)); };
    auto put = [&](const char* col, const QVariant& v) { item.colunas << qMakePair(QString::fromLatin1(col), v); };
    const QString tipo = lin("TIPO_PRO").toString();
    const bool servico = tipo == QLatin1String("S");   // exactly "S"; "s" is a product line
    item.produto = !servico;
    const QString descricao = lin("DESCRICAO").toString();
    const QString produto = lin("PRODUTO").toString();
    put("venda", lin("VENDA").toString().trimmed());
    put("ICMS", impressao_valor(lin("ICMS_VALOR")));
    put("ALIQUOTA_ICMS", impressao_valor(lin("ICMS")));
    if (servico) {
        put("TIPO_prod", QStringLiteral("S"));
        put("codigo", QString());
        put("DESCRICAO", QString());
        put("DESCRICAO_serv", descricao);
    } else {
        // "P" for every product line: a stored "s" or empty type would
        // sort outside the product rows of the printed order.
        put("TIPO_prod", QStringLiteral("P"));
        put("DESCRICAO", descricao);
        put("QTDE", impressao_valor(lin("QTDE")));
        put("PRECO", impressao_valor(lin("PRECO")));
        put("valor", impressao_valor(lin("VALOR")));
        put("unidade", lin("UNIDADE").toString());
        // The manufacturer's code, or empty.
        db::Recordset pr = c.open(QStringLiteral("SELECT CODIGOFABRICANTE, CLASSFISCAL, CLASSTRIBUTARIA FROM PRODUTOS "
                                                 "WHERE Codigo = ? ORDER BY rowid LIMIT 1"),
                                  {produto});
        put("codigo", pr.Eof() ? QString() : pr.value(0).toString());
        put("CLASS_FISCAL", pr.Eof() ? QString() : pr.value(1).toString());
        put("CLASS_TRIBUTARIA", pr.Eof() ? QString() : pr.value(2).toString());
    }
    return item;
}

} // namespace

ResultadoImpressaoNota imprime_nota(db::Connection& c, const EntradaImpressaoNota& e) {
    const DadosNotaVenda& d = e.dados.venda;
    const std::optional<qint64> nota = notas::numero_nota_impressao(d.nota);
    if (!nota) throw std::invalid_argument(notas::mensagem_numero_nota().toStdString());
    const QString pedido = d.pedido.trimmed();

    ResultadoImpressaoNota r;
    db::Transaction t(c, sales::chave_vendas);
    db::Recordset linhas = c.open(QStringLiteral("SELECT * FROM VENDA WHERE VENDA = ? AND "
                                                 "UPPER(COALESCE(STATUS, '')) <> 'CANCELADO' ORDER BY ID_VENDA"),
                                  {pedido});
    if (linhas.Eof()) {
        r.parada = notas::ParadaDadosNota::SemRegistros;
        return r;
    }
    const QString cliente = linhas.value(QStringLiteral("COMPANHIA")).toString();
    db::Recordset cli = c.open(QStringLiteral("SELECT * FROM companhia WHERE Codigo = ? ORDER BY rowid LIMIT 1"), {cliente});
    if (cli.Eof()) {
        r.parada = notas::ParadaDadosNota::SemCliente;
        return r;
    }

    if (const std::optional<qint64> livre =
            notas::reserva_numero_nota(c, *nota, {notas::DocumentoNota::Venda, pedido, {}, {}, {}})) {
        r.parada = notas::ParadaDadosNota::NumeroUsado;
        r.nota_livre = *livre;
        return r;
    }
    if (e.contas) r.contas = notas::grava_contas_nota(c, e.contas->first, e.contas->second);

    notas::ConteudoNota doc;
    doc.cabecalho = impressao_cabecalho(c, e, cli);
    for (; !linhas.Eof(); linhas.MoveNext()) doc.itens << impressao_item(c, linhas);
    // Blank product lines up to the invoice's number of product lines.
    doc.filler = notas::colunas_filler_nota(QStringLiteral("P6"), impressao_caixa(e.iss, "ISS"));
    doc.linhas_pagina = e.linhas_nota;
    const notas::TabelaNotaGravada gravada =
        notas::grava_tabela_nota(c, QString::fromLatin1(notas::kTabelaNotaNfe), doc);
    r.itens = gravada.itens;
    r.fillers = gravada.fillers;

    grava_colunas_nota(c, d, *nota);
    r.idnota = grava_registro_nota(c, e.dados, cliente).idnota;
    // The printed data: this build's rows, read inside the transaction.
    if (!e.pasta_relatorio.isEmpty())
        reports::grava_arquivos_relatorio(c, QString::fromLatin1(kSqlImpressaoNota), {}, e.pasta_relatorio);
    t.commit();
    return r;
}

} // namespace orv::sales
