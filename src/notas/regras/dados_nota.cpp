/*
 * Stores an invoice in two places: a work table that is emptied and refilled, and the register
 * made of notas and DET_NOTA. For the work table, the colunas_ functions only build lists of
 * column and value; grava_tabela_nota joins header and item lists and inserts them row by row, cut
 * to the column widths. For the register, registro_cabecalho finds or creates the header and the
 * two grava_registro functions then copy the document's lines by INSERT from SELECT. The register
 * functions open their own transaction, while grava_tabela_nota opens none and relies on its
 * caller for all or nothing.
 */
#include "notas/regras/dados_nota.h"

#include <stdexcept>
#include "platform/db/insere.h"
#include "platform/db/linha.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "settings/regras/preferencias.h"
#include "stock_ledger/regras/colunas_nota_movimento.h"
#include "notas/regras/chaves.h"

namespace orv::notas {

// The widths of the text columns of a table ("TEXT(n)"), by upper-cased name.
QHash<QString, int> larguras_tabela_nota(const db::Connection& c, const QString& tabela) {
    // Keys are upper-cased, so look-ups must upper-case the name too. A column of any other type
    // is absent from the result, which insere_linha_nota takes as "do not cut"; an unknown table
    // gives no rows and so an empty result.
    QHash<QString, int> r;
    db::Recordset rs = c.open(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabela});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tipo = rs.value(1).toString().trimmed().toUpper();
        if (!tipo.startsWith(QLatin1String("TEXT(")) || !tipo.endsWith(QLatin1Char(')'))) continue;
        bool ok = false;
        // Takes what stands between the brackets: "TEXT(60)" has 8 characters, so mid(5, 2) gives
        // "60". "TEXT()" leaves an empty text, fails the conversion and is skipped.
        const int n = tipo.mid(5, tipo.size() - 6).toInt(&ok);
        if (ok) r.insert(rs.value(0).toString().toUpper(), n);
    }
    return r;
}

// Appends one row: the columns in order (later writes win), texts cut to
// their column's width.
void insere_linha_nota(db::Connection& c, const QString& tabela, const QList<QPair<QString, QVariant>>& colunas,
                      const QHash<QString, int>& larguras) {
    QStringList nomes;
    // Maps the upper-cased name to its index in both nomes and p, which must stay the same length
    // and order.
    QHash<QString, int> posicao;
    db::Params p;
    for (const auto& [nome, valor] : colunas) {
        QVariant v = valor;
        const auto w = larguras.constFind(nome.toUpper());
        // Only values held as QString are cut; numbers and dates pass unchanged.
        if (w != larguras.constEnd() && v.typeId() == QMetaType::QString) v = v.toString().left(*w);
        const auto i = posicao.constFind(nome.toUpper());
        if (i != posicao.constEnd()) {
            // A repeated column replaces the value but keeps its first place and spelling: "PIS"
            // with 1 followed by "pis" with 2 is inserted once, as PIS with 2. This is what lets
            // an item override the header.
            p[*i] = v;
            continue;
        }
        posicao.insert(nome.toUpper(), int(p.size()));
        nomes << nome;
        p << v;
    }
    db::insere_linha(notas::chave_notas, c, tabela, nomes, p);
}

// Builds a blank product line: empty texts and zero amounts under the given product type. Without
// an iss value the column stays out of the list instead of being set to 0.
ColunasNota colunas_filler_nota(const QString& tipo_prod, const std::optional<double>& iss) {
    ColunasNota r;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    for (const char* col : {"CODIGO", "DESCRICAO", "UNIDADE", "CLASS_FISCAL", "CLASS_TRIBUTARIA"}) put(col, QString());
    for (const char* col : {"QTDE", "PRECO", "VALOR", "ALIQUOTA_IPI", "ALIQUOTA_ICMS", "ICMS", "IPI"}) put(col, 0.0);
    put("TIPO_PROD", tipo_prod);
    if (iss) put("ISS", *iss);
    return r;
}

// Replaces the whole content of the table, so it holds one invoice at a time. The DELETE and the
// inserts are separate statements: without a transaction around the call, a failure midway leaves
// the table partly filled.
TabelaNotaGravada grava_tabela_nota(db::Connection& c, const QString& tabela, const ConteudoNota& d) {
    const QHash<QString, int> larguras = larguras_tabela_nota(c, tabela);
    c.execute(notas::chave_notas, QStringLiteral("DELETE FROM %1").arg(db::quoteIdentifier(tabela)));
    TabelaNotaGravada r;
    int produtos = 0;
    for (const ItemNota& i : d.itens) {
        // The header comes first in the joined list, so an item column of the same name wins.
        insere_linha_nota(c, tabela, d.cabecalho + i.colunas, larguras);
        ++r.itens;
        if (i.produto) ++produtos;
    }
    if (d.filler) {
        const ColunasNota filler = d.cabecalho + *d.filler;
        // Fills the page up to linhas_pagina, counting only items marked as product: with 3
        // products and 10 lines, produtos runs from 3 to 9 and 7 fillers are added. Items of
        // another kind take no place in this count, and with 10 products or more none is added.
        for (; produtos < d.linhas_pagina; ++produtos, ++r.fillers) insere_linha_nota(c, tabela, filler, larguras);
    }
    return r;
}

// Only pairs the company data with column names; the texts are not trimmed here, and cutting them
// to width is left to insere_linha_nota.
ColunasNota colunas_emitente_nota(const settings::DadosEmpresa& emp) {
    ColunasNota r;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    put("RAZAO_EMITENTE", emp.razao);
    put("FANTASIA_EMITENTE", emp.fantasia);
    put("IE_EMITENTE", emp.inscricao_estadual);
    put("CNPJ_EMITENTE", emp.cnpj);
    put("LOGRADOURO_EMITENTE", emp.endereco);
    put("NUMERO_EMITENTE", emp.numero);
    put("COMPLEMENTO_EMITENTE", emp.complemento);
    put("BAIRRO_EMITENTE", emp.bairro);
    put("MUNICIPIO_EMITENTE", emp.cidade);
    put("UF_EMITENTE", emp.estado);
    put("CEP_EMITENTE", emp.cep);
    put("PIS", emp.pis);
    put("COFINS", emp.cofins);
    return r;
}

// The carrier's seven columns, by its code without blanks around (empty
// texts when no carrier has it).
QList<QPair<QString, QVariant>> colunas_transportadora_nota(const db::Connection& c, const QString& codigo) {
    QList<QPair<QString, QVariant>> r;
    // If several carriers share the code, the one with the lowest rowid is used.
    db::Recordset t = c.open(QStringLiteral("SELECT END_TRANSP, BAIRRO_TRANSP, ESTADO_TRANSP, CIDADE_TRANSP, CNPJ, "
                                            "CEP_TRANSP, IE FROM transp WHERE CODIGOTRANSPORTADORS = ? "
                                            "ORDER BY rowid LIMIT 1"),
                             {codigo.trimmed()});
    // Matched by position with the SELECT list above, so a change in one needs the same change in
    // the other. The names differ on purpose: CNPJ and IE of the carrier go to CNPJ_TRANSP and
    // IE_TRANSP.
    const char* const cols[7] = {"END_TRANSP", "BAIRRO_TRANSP", "ESTADO_TRANSP", "CIDADE_TRANSP",
                                 "CNPJ_TRANSP", "cep_TRANSP", "IE_TRANSP"};
    for (int i = 0; i < 7; ++i)
        r << qMakePair(QString::fromLatin1(cols[i]), QVariant(t.Eof() ? QString() : t.value(i).toString().trimmed()));
    return r;
}

// Date and amount of a slot are judged apart, and whichever cannot be read is left out without an
// error, unlike parcelas_contas_nota, which throws. Slot 1 with a valid date and the amount "abc"
// gives DATAB but no VALORB.
QList<QPair<QString, QVariant>> colunas_parcelas_nota(const std::array<QString, 6>& datas,
                                                      const std::array<QString, 6>& valores) {
    QList<QPair<QString, QVariant>> r;
    for (int i = 0; i < 6; ++i) {
        const QString letra = QString(QChar(u'A' + i));
        const QString& texto_data = datas[size_t(i)];
        const QDate data = texto_data.contains(QLatin1Char('_')) ? QDate() : texto::le_data(texto_data);
        if (data.isValid()) r << qMakePair(QStringLiteral("DATA") + letra, QVariant(data));
        bool ok = false;
        const double valor = texto::parseNumeroBr(valores[size_t(i)], &ok);
        if (ok) r << qMakePair(QStringLiteral("VALOR") + letra, QVariant(valor));
    }
    return r;
}
QString mensagem_dados_nota(ParadaDadosNota p) {
    switch (p) {
    case ParadaDadosNota::SemRegistros: return QStringLiteral("Não foi encontrado registros para emissão da NF.");
    case ParadaDadosNota::SemCliente: return QStringLiteral("Não foi encontrado o cliente para emissão da NF.");
    case ParadaDadosNota::NumeroUsado: return QStringLiteral("O número da nota já foi emitido para outro documento.");
    case ParadaDadosNota::Nenhuma: break;
    }
    return {};
}

QString mensagem_numero_nota() { return QStringLiteral("O campo deve ser Númerico."); }

// The whole text, blanks around it aside, must be a positive integer that fits 64 bits: " 0042 "
// gives 42, while "", "12a", "0" and "-5" give nullopt.
std::optional<qint64> numero_nota_impressao(const QString& texto) {
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (!ok || n <= 0) return std::nullopt;
    return n;
}
// These texts are stored in TIPO_NOTA and searched for by registro_cabecalho; with a changed text,
// headers already stored would no longer be found and a second one would be appended.
QString tipo_nota(TipoNota t) {
    switch (t) {
    case TipoNota::Venda: return QStringLiteral("VENDA");
    case TipoNota::Compra: return QStringLiteral("COMPRA");
    case TipoNota::Movimento: return QStringLiteral("MOVIMENTO");
    }
    return {};
}

namespace {

// The register header of (nota, cliente, kind): rewritten in place (its
// lines deleted) when it exists, appended otherwise. Answers its IDNOTA.
qint64 registro_cabecalho(db::Connection& c, TipoNota tipo, const CabecalhoRegistroNota& h) {
    const QString kind = tipo_nota(tipo);
    // The register header: one per invoice number, company and kind, its key kept.
    const db::Colunas cabecalho{{QStringLiteral("CLIENTE"), h.cliente},
                                {QStringLiteral("razao"), h.razao},
                                {QStringLiteral("PLACA"), h.placa},
                                {QStringLiteral("PEDIDO"), h.pedido},
                                {QStringLiteral("NATUREZA"), h.natureza},
                                {QStringLiteral("CFOP"), h.cfop},
                                {QStringLiteral("NOTA"), h.nota},
                                {QStringLiteral("TOTALPRODUTO"), h.totalproduto},
                                {QStringLiteral("TOTALNOTA"), h.totalnota},
                                {QStringLiteral("FRETE"), h.frete},
                                {QStringLiteral("SEGURO"), h.seguro},
                                {QStringLiteral("OUTRAS"), h.outras},
                                {QStringLiteral("TIPOFRETE"), h.tipofrete},
                                {QStringLiteral("TRANSPORTADORA"), h.transportadora},
                                {QStringLiteral("BASECALC"), h.basecalc},
                                {QStringLiteral("VALORIPI"), h.valoripi},
                                {QStringLiteral("VALORICMS"), h.valoricms},
                                {QStringLiteral("MARCA"), h.marca},
                                {QStringLiteral("ESPECIE"), h.especie},
                                {QStringLiteral("pesol"), h.pesol},
                                {QStringLiteral("pesob"), h.pesob},
                                {QStringLiteral("DESCONTOCOFINS"), h.desconto_cofins},
                                {QStringLiteral("DESCONTOPIS"), h.desconto_pis},
                                {QStringLiteral("SUFRAMA"), h.suframa},
                                {QStringLiteral("DATA"), h.data},
                                {QStringLiteral("QTDE"), h.qtde},
                                {QStringLiteral("TIPO_NOTA"), kind}};
    // Number, customer and kind together identify a header, so the same number for another
    // customer gets its own row. Should duplicates exist, the lowest IDNOTA is the one rewritten.
    const QVariant existente = c.scalar(QStringLiteral("SELECT IDNOTA FROM notas WHERE NOTA = ? AND CLIENTE = ? "
                                                       "AND TIPO_NOTA = ? ORDER BY IDNOTA LIMIT 1"),
                                        {h.nota, h.cliente, kind});
    // No match comes back as an invalid or Null value. The insert then answers the new row's key,
    // which the callers put in ID_NOTA of the lines.
    if (!existente.isValid() || existente.isNull()) return db::insere_linha(notas::chave_notas,
                                                                            c, QStringLiteral("notas"), cabecalho);
    const qint64 idnota = existente.toLongLong();
    QStringList nomes;
    db::Params valores;
    // The update wants names and values as two parallel lists, where the insert takes the pairs as
    // they are.
    for (const auto& [coluna, valor] : cabecalho) {
        nomes << coluna;
        valores << valor;
    }
    db::atualizaLinha(notas::chave_notas, c, QStringLiteral("notas"), nomes, valores, QStringLiteral("IDNOTA"), idnota);
    // The callers insert the full set of lines right after this, so keeping the old ones would
    // double them. Between the two steps the header has no lines, which is why both run in the
    // caller's transaction.
    c.execute(notas::chave_notas, QStringLiteral("DELETE FROM DET_NOTA WHERE ID_NOTA = ?"), {idnota});
    return idnota;
}

// The DET_NOTA columns and the SELECT list that fills them from a document's lines.
const char* const kRegistroLinhas =
    "INSERT INTO DET_NOTA (ID_NOTA, NOTA, PRODUTO, DESCRICAO, QUANTIDADE, PRECO, valor, UNIDADE, icms) "
    "SELECT ?, ?, COALESCE(PRODUTO, ''), COALESCE(DESCRICAO, ''), QTDE, COALESCE(PRECO, 0), "
    "COALESCE(VALOR, 0), COALESCE(UNIDADE, ''), ICMS ";

} // namespace

// Registers a sale or purchase. A movement is refused before anything is written, because its
// lines are not found by document number alone; grava_registro_movimento handles it.
RegistroNota grava_registro(db::Connection& c, TipoNota tipo, const CabecalhoRegistroNota& h, const QString& documento) {
    if (tipo == TipoNota::Movimento) throw std::invalid_argument("a movement's register entry names its kind");
    RegistroNota reg;
    db::Transaction t(c, notas::chave_notas);
    reg.idnota = registro_cabecalho(c, tipo, h);
    // Its lines: the document's lines, in key order (table and key names by kind).
    const bool compra = tipo == TipoNota::Compra;
    // The marker %1 serves as both table and column name: a purchase reads FROM COMPRA WHERE
    // COMPRA = ? and sorts by ID_COMPRA. COALESCE on STATUS matters, since comparing Null with
    // 'CANCELADO' yields Null and would drop lines without a status. In the copied lines a Null
    // price or value becomes 0, while a Null quantity or ICMS stays Null.
    reg.linhas = c.execute(notas::chave_notas, 
        QLatin1String(kRegistroLinhas) +
        QStringLiteral("FROM %1 WHERE %1 = ? AND UPPER(COALESCE(STATUS, '')) <> 'CANCELADO' ORDER BY %2")
            .arg(compra ? QStringLiteral("COMPRA") : QStringLiteral("VENDA"),
                 compra ? QStringLiteral("ID_COMPRA") : QStringLiteral("ID_VENDA")),
        {reg.idnota, h.nota, documento});
    t.commit();
    return reg;
}

// Follows the same steps as grava_registro, but picks the lines by movement, company and status
// together, through the stock ledger's own filter.
RegistroNota grava_registro_movimento(db::Connection& c, const CabecalhoRegistroNota& h, const QString& movimento,
                                      const QString& companhia, const QString& status) {
    RegistroNota reg;
    db::Transaction t(c, notas::chave_notas);
    reg.idnota = registro_cabecalho(c, TipoNota::Movimento, h);
    const stock_ledger::FiltroChaveMovimento f = stock_ledger::filtro_chave_movimento({movimento, companhia, status});
    // Parameters bind by position: the two markers in the SELECT list come before those of the
    // filter, so the key and the number must go in ahead of f.params.
    db::Params p{reg.idnota, h.nota};
    p << f.params;
    reg.linhas = c.execute(notas::chave_notas, QLatin1String(kRegistroLinhas) +
                               QStringLiteral("FROM MOVIMENTO m WHERE %1 AND UPPER(COALESCE(m.STATUS, '')) <> "
                                              "'CANCELADO' ORDER BY m.ID_MOV")
                                   .arg(f.onde),
                           p);
    // Header and lines become final together; an exception before this point skips the commit, so
    // a header is not left with its old lines deleted.
    t.commit();
    return reg;
}

} // namespace orv::notas
