#include "sales/regras/impressao_nota.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/texto/formato.h"
#include "reports/regras/arquivos_relatorio.h"
#include "notas/regras/linhas_nota.h"
#include "notas/regras/numero_nota.h"

namespace orv::sales {

namespace {

using ColunasImpressao = QList<QPair<QString, QVariant>>;

double impressao_valor(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// An amount box the window keeps numeric: empty as 0, a non-number refused.
double impressao_caixa(const QString& texto, const char* campo) { return ui::numero_campo(texto, campo).toDouble(); }
// The invoice-wide columns every row of one print carries (the customer's,
// the carrier's, the installments and the totals).
ColunasImpressao impressao_cabecalho(const db::Connection& c, const EntradaImpressaoNota& e, const db::Recordset& cli) {
    const EntradaDadosNota& ed = e.dados;
    const DadosNotaVenda& d = ed.venda;
    ColunasImpressao r;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    put("NATUREZA", d.natureza);
    put("NOTA", d.nota.trimmed().toLongLong());
    put("CFOP", d.cfop);
    put("CIA", ed.companhia);
    r << notas::colunas_cliente_nota(cli);   // CNPJ as registered
    put("TRANSPORTADORA", d.transportadora);
    put("PLACA_VEICULO", d.placa.trimmed());
    put("UF_VEICULO", d.uf.trimmed());
    r << notas::colunas_transportadora_nota(c, d.transportadora);
    put("venda", d.pedido.trimmed());
    r << notas::colunas_parcelas_nota(d.datas, d.valores);
    put("TOTAL_IPI", impressao_caixa(d.ipi, "IPI"));
    put("TOTAL_ICMS", impressao_caixa(d.icms, "Icms"));
    put("BASESUBSTITUICAO", ed.base_substituicao);
    put("ICMSSUBSTITUICAO", ed.icms_substituicao);
    put("BASE_CALCULO", impressao_caixa(d.base_calculo, "Base Calc."));
    put("OUTRAS_DESPESAS", impressao_caixa(d.outras, "Outras Desp."));
    put("FRETE", impressao_caixa(d.frete, "Frete"));
    put("SEGURO", impressao_caixa(d.seguro, "Seguro"));
    put("TIPOFRETE", d.tipofrete);
    put("TOTALNOTA", impressao_caixa(d.total, "Total Nota"));
    put("TOTALPRODUTO", impressao_caixa(d.produtos, "Produtos"));
    put("TOTALSERVICO", impressao_caixa(ed.servicos, "Serviços"));
    put("ISS", impressao_caixa(e.iss, "ISS"));
    put("QUANTIDADE", impressao_caixa(d.quantidade, "Qtde."));
    put("MARCA", d.marca);
    put("ESPECIE", d.especie);
    put("PESO_LIQUIDO", ui::parseNumeroBr(ed.peso_liquido));
    put("PESO_bruto", ui::parseNumeroBr(ed.peso_bruto));
    return r;
}

} // namespace


ResultadoImpressaoNota imprime_nota(db::Connection& c, const EntradaImpressaoNota& e) {
    const DadosNotaVenda& d = e.dados.venda;
    const std::optional<qint64> nota = notas::numero_nota_impressao(d.nota);
    if (!nota) throw std::invalid_argument(notas::mensagem_numero_nota().toStdString());
    const QString pedido = d.pedido.trimmed();

    ResultadoImpressaoNota r;
    db::Transaction t(c);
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

    const QString tabela = QString::fromLatin1(notas::kTabelaNotaNfe);
    const QHash<QString, int> larguras = notas::larguras_tabela_nota(c, tabela);
    c.execute(QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(tabela)));
    const ColunasImpressao cabecalho = impressao_cabecalho(c, e, cli);

    double produtos = 0;
    for (; !linhas.Eof(); linhas.MoveNext(), ++r.itens) {
        auto lin = [&](const char* col) { return linhas.value(QString::fromLatin1(col)); };
        ColunasImpressao row = cabecalho;
        auto put = [&](const char* col, const QVariant& v) { row << qMakePair(QString::fromLatin1(col), v); };
        const QString tipo = lin("TIPO_PRO").toString();
        const bool servico = tipo == QLatin1String("S");   // exactly "S"; "s" is a product line
        if (!servico) ++produtos;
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
        notas::insere_linha_nota(c, tabela, row, larguras);
    }

    // Blank product lines up to the invoice's number of product lines.
    r.fillers = notas::insere_fillers_nota(c, tabela, cabecalho, impressao_caixa(e.iss, "ISS"), produtos, e.linhas_nota,
                                    larguras);

    confirma_nota(c, d, std::nullopt);
    r.idnota = grava_registro_nota(c, e.dados, cliente).idnota;
    // The printed data: this build's rows, read inside the transaction.
    if (!e.pasta_relatorio.isEmpty())
        reports::grava_arquivos_relatorio(c, QString::fromLatin1(kSqlImpressaoNota), {}, e.pasta_relatorio);
    t.commit();
    return r;
}

} // namespace orv::sales
