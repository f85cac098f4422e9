/*
 * Turns what an invoice panel shows into the rows of the user's work table. grava_linhas_nota
 * checks the invoice number, finds the customer, builds one set of invoice-wide columns and one
 * set per line, and hands them with a filler row to grava_tabela_nota, which does the writing. The
 * column builders only read the database, so a refusal while they run leaves the old rows in
 * place. reducao_base_nota stands apart and serves the panels' totals.
 */
#include "notas/regras/linhas_nota.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "registers/regras/aliquota_icms.h"
#include "notas/regras/dados_nota.h"
#include "notas/regras/chaves.h"

namespace orv::notas {

namespace {

using ColunasLinhasNota = QList<QPair<QString, QVariant>>;

// The columns every row of one invoice carries.
ColunasLinhasNota linhasnota_cabecalho(const db::Connection& c, const CabecalhoLinhasNota& h, qint64 nota,
                                       const db::Recordset& cli) {
    ColunasLinhasNota r;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    auto caixa = [&](const char* col, const QString& texto, const char* campo) {
        put(col, texto::numero_campo(texto, campo));
    };
    put("NATUREZA", h.natureza);
    caixa("BASE_CALCULO", h.base_calculo, "Base Calc.");
    put("NOTA", nota);
    put("CFOP", h.cfop);
    put("CIA", h.companhia);
    r << colunas_cliente_nota(cli);
    put("TRANSPORTADORA", h.transportadora);
    put("PLACA_VEICULO", h.placa.trimmed());
    put("UF_VEICULO", h.uf.trimmed());
    r << colunas_transportadora_nota(c, h.transportadora);
    r << colunas_parcelas_nota(h.datas, h.valores);
    // Left out altogether when the panel has no services box, so the column stays Null instead of
    // 0.
    if (h.servicos) caixa("TOTALSERVICO", *h.servicos, "Serviço");
    caixa("OUTRAS_DESPESAS", h.outras, "Outras Desp.");
    caixa("FRETE", h.frete, "Frete");
    caixa("SEGURO", h.seguro, "Seguro");
    put("TIPOFRETE", h.tipofrete);
    caixa("TOTALNOTA", h.total, "Total  Nota");
    caixa("TOTALPRODUTO", h.produtos, "$ Produtos");
    caixa("TOTAL_IPI", h.ipi, "$ IPI");
    caixa("TOTAL_ICMS", h.icms, "$ Icms");
    caixa("QUANTIDADE", h.quantidade, "Quantidade");
    put("MARCA", h.marca);
    put("ESPECIE", h.especie);
    // Weights use the lenient parser: unreadable text becomes 0 here, where an amount box read by
    // `caixa` would throw and stop the invoice.
    put("PESO_LIQUIDO", texto::parseNumeroBr(h.peso_liquido));
    put("PESO_BRUTO", texto::parseNumeroBr(h.peso_bruto));
    return r;
}

// The columns of one line of a counter sale or a stock movement.
ColunasLinhasNota linhasnota_item(const db::Connection& c, const ItemLinhasNota& l, bool com_iss) {
    ColunasLinhasNota row;
    auto put = [&](const char* col, const QVariant& v) { row << qMakePair(QString::fromLatin1(col), v); };
    put("CODIGO", l.produto);
    put("DESCRICAO", l.descricao.left(50));
    put("TIPO_PROD", QStringLiteral("P"));
    put("VENDA", l.documento.trimmed());
    put("QTDE", l.qtde);
    put("PRECO", l.preco);
    put("VALOR", l.valor);
    put("UNIDADE", l.unidade);
    // Should a code repeat, the lowest rowid decides, so the same row answers each time. A line
    // whose product is not registered gets neither class column.
    db::Recordset pr = c.open(QStringLiteral("SELECT CLASSFISCAL, CLASSTRIBUTARIA FROM PRODUTOS WHERE Codigo = ? "
                                             "ORDER BY rowid LIMIT 1"),
                              {l.produto});
    if (!pr.Eof()) {
        put("CLASS_FISCAL", pr.text(QStringLiteral("CLASSFISCAL")));
        put("CLASS_TRIBUTARIA", pr.text(QStringLiteral("CLASSTRIBUTARIA")));
    }
    put("ALIQUOTA_IPI", l.aliquota_ipi);
    put("ALIQUOTA_ICMS", l.aliquota_icms);
    put("IPI", l.ipi);
    put("ICMS", l.icms);
    // Item rows carry zeros because the ISS amount typed in the panel goes to the filler rows
    // alone.
    if (com_iss) {
        put("ALIQUOTA_ISS", 0.0);
        put("ISS", 0.0);
    }
    return row;
}

} // namespace

QString tabela_nota_usuario(const QString& usuario) { return usuario.trimmed() + QStringLiteral("_NOTA"); }

double reducao_base_nota(const db::Connection& c, const QString& estado, const QString& produto) {
    // The state is looked up first; without its row the answer is 0 and the product is not read.
    const std::optional<registers::AliquotaIcms> a = registers::aliquota_do_estado(c, estado.trimmed());
    if (!a) return 0;
    db::Recordset p = c.open(QStringLiteral("SELECT REDUCAOBASECALC FROM PRODUTOS WHERE CODIGO = ? "
                                            "ORDER BY rowid LIMIT 1"),
                             {produto.trimmed()});
    // The product only switches the reduction on or off; the percentage is the state's. With a
    // `reducao` of 30, a flagged product gives 30 and an unflagged or unregistered one 0.
    return !p.Eof() && db::sim(p.value(0)) ? a->reducao : 0;
}

QList<QPair<QString, QVariant>> colunas_cliente_nota(const db::Recordset& cli) {
    ColunasLinhasNota r;
    auto put = [&](const char* col, const char* origem) {
        r << qMakePair(QString::fromLatin1(col), QVariant(cli.text(QString::fromLatin1(origem))));
    };
    put("RAZAO", "RAZAO");
    put("ENDERECO", "endereco");
    put("CIDADE", "cidade");
    put("BAIRRO", "bairro");
    put("DDD", "ddd");
    put("TELEFONE1", "Fone1");
    put("TELEFONE2", "Fone2");
    put("IE", "ie");
    put("CONTATO", "Contato");
    // These columns are named alike in the work table and in `companhia`, so one name serves as
    // both target and source.
    for (const char* col : {"CEP", "ESTADO", "CNPJ", "CONTATOcobranca", "cepcobranca", "estadocobranca",
                            "ENDERECOcobranca", "CIDADEcobranca", "BAIRROcobranca", "CONTATOENTREGA", "CEPENTREGA",
                            "estadoentrega", "ENDERECOENTREGA", "CIDADEentrega", "BAIRROentrega"})
        put(col, col);
    return r;
}

ResultadoLinhasNota grava_linhas_nota(db::Connection& c, const QString& usuario, const QString& cliente,
                                      const CabecalhoLinhasNota& cab, const QList<ItemLinhasNota>& itens,
                                      double linhas_form, const QString& origem) {
    // The number and the ISS box are checked before the transaction opens, so a refusal of either
    // has nothing to undo.
    const std::optional<qint64> nota = numero_nota_impressao(cab.nota);
    if (!nota) throw std::invalid_argument(mensagem_numero_nota().toStdString());
    std::optional<double> iss;
    if (cab.iss) iss = texto::numero_campo(*cab.iss, "$ ISS").toDouble();

    ResultadoLinhasNota r;
    db::Transaction t(c, notas::chave_linhas_nota);
    db::Recordset cli = c.open(QStringLiteral("SELECT * FROM companhia WHERE Codigo = ? ORDER BY rowid LIMIT 1"),
                               {cliente});
    if (cli.Eof()) {
        // `t` is left uncommitted, and nothing has been written by then.
        r.cliente = false;
        return r;
    }
    ConteudoNota doc;
    // The other amount boxes are parsed in this call, still ahead of grava_tabela_nota, so one
    // that throws leaves the previous invoice's rows intact.
    doc.cabecalho = linhasnota_cabecalho(c, cab, *nota, cli);
    if (!origem.isEmpty()) doc.cabecalho << qMakePair(QStringLiteral("ORIGEM_NOTA"), QVariant(origem));
    QString documento;
    for (const ItemLinhasNota& l : itens) {
        documento = l.documento.trimmed();
        doc.itens << ItemNota{linhasnota_item(c, l, iss.has_value()), true};
    }
    doc.filler = colunas_filler_nota(QStringLiteral("P"), iss);
    // A filler row has no line of its own, so it takes the number of the last line; the loop above
    // leaves that one in `documento`.
    doc.filler->append(qMakePair(QStringLiteral("VENDA"), QVariant(documento)));
    // With a form of 10 product lines and 3 items, 7 filler rows follow; with 12 items there are
    // none.
    doc.linhas_pagina = linhas_form;
    const TabelaNotaGravada gravada = grava_tabela_nota(c, tabela_nota_usuario(usuario), doc);
    r.itens = gravada.itens;
    r.fillers = gravada.fillers;
    t.commit();
    return r;
}

db::ConcessaoDono edicao_linhas_nota_em_grade(const QString& usuario) {
    return db::ConcessaoDono(usuario + QStringLiteral("_NOTA"), chave_linhas_nota);
}

} // namespace orv::notas
