#include "purchases/regras/nota_compra.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/donos.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "reports/regras/arquivos_relatorio.h"
#include "notas/regras/dados_nota.h"
#include "notas/regras/contas_nota.h"
#include "notas/regras/numero_nota.h"
#include "settings/regras/preferencias.h"
#include "purchases/regras/chaves.h"

namespace orv::purchases {

namespace {

using notas::ColunasNota;

enum class CursoNotaCompra { Nfe, Impressao };

// The purchase's lines that are not cancelled, in key order.
const char* const kSqlLinhasNotaCompra =
    "SELECT * FROM COMPRA WHERE COMPRA = ? AND UPPER(COALESCE(STATUS, '')) <> 'CANCELADO' ORDER BY ID_COMPRA";

QVariant notacompra_texto(const QVariant& v) { return v.isNull() ? QVariant(QString()) : QVariant(v.toString()); }
double notacompra_valor(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// An amount field of the window: a number in the user's format; any other
// text, the empty one included, is refused naming the field.
double notacompra_numero(const QString& texto, const char* campo) {
    if (texto.trimmed().isEmpty())
        throw std::invalid_argument(
            QStringLiteral("O campo %1 deve ser numérico.").arg(QString::fromUtf8(campo)).toStdString());
    return texto::numero_campo(texto, campo).toDouble();
}

// The invoice number: a positive whole number.
qint64 notacompra_nota(const QString& texto) {
    const std::optional<qint64> n = notas::numero_nota_impressao(texto);
    if (!n) throw std::invalid_argument(notas::mensagem_numero_nota().toStdString());
    return *n;
}

double notacompra_peso(const QString& texto) { return texto::parseNumeroBr(peso_nota_compra(texto)); }

// The window's amount fields the rows, the write-back and the register
// share, read once.
struct NumerosNotaCompra {
    double ipi, icms, base_calculo, produtos, total, frete, seguro, outras, quantidade, peso_liquido, peso_bruto;
};
NumerosNotaCompra notacompra_numeros(const CamposNotaCompra& f) {
    return {notacompra_numero(f.ipi, "IPI"),         notacompra_numero(f.icms, "Icms"),
            notacompra_numero(f.base_calculo, "Base Calc."), notacompra_numero(f.produtos, "Produtos"),
            notacompra_numero(f.total, "Total Nota"), notacompra_numero(f.frete, "Frete"),
            notacompra_numero(f.seguro, "Seguro"),   notacompra_numero(f.outras, "Outras Desp."),
            notacompra_numero(f.quantidade, "Qtde."), notacompra_peso(f.peso_liquido),
            notacompra_peso(f.peso_bruto)};
}

// The invoice-wide columns every row of one course carries: the header, the
// supplier's blocks, the transport and installments and the totals. The
// window's fields do not change while a course runs, so they are read once.
ColunasNota notacompra_cabecalho(const db::Connection& c, const EntradaNotaCompra& e, const db::Recordset& forn,
                                 qint64 nota) {
    const CamposNotaCompra& f = e.campos;
    const NumerosNotaCompra n = notacompra_numeros(f);
    ColunasNota r;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    auto forn_txt = [&](const char* col) { return notacompra_texto(forn.value(QString::fromLatin1(col))); };
    put("NATUREZA", f.natureza);
    put("TOTAL_IPI", n.ipi);
    put("TOTAL_ICMS", n.icms);
    put("BASESUBSTITUICAO", e.estado.base_substituicao);
    put("ICMSSUBSTITUICAO", e.estado.icms_substituicao);
    put("NOTA", nota);
    put("CFOP", f.cfop);
    put("CIA", f.companhia);
    // The supplier, block by block, as registered (no block filled from another).
    put("RAZAO", forn_txt("Razao"));
    for (const char* col : {"ENDERECO", "CIDADE", "BAIRRO", "DDD"}) put(col, forn_txt(col));
    put("TELEFONE1", forn_txt("Fone1"));
    put("TELEFONE2", forn_txt("Fone2"));
    for (const char* col : {"CEP", "ESTADO", "CONTATOcobranca", "cepcobranca", "estadocobranca", "ENDERECOcobranca",
                            "CIDADEcobranca", "BAIRROcobranca", "CONTATOENTREGA", "CEPENTREGA", "estadoentrega",
                            "ENDERECOENTREGA", "CIDADEentrega", "BAIRROentrega", "CNPJ", "IE", "CONTATO"})
        put(col, forn_txt(col));
    // Transport and installments.
    put("TRANSPORTADORA", f.transportadora);
    put("PLACA_VEICULO", f.placa.trimmed());
    put("UF_VEICULO", f.uf_placa.trimmed());
    r << notas::colunas_transportadora_nota(c, f.transportadora);
    r << notas::colunas_parcelas_nota(f.datas, f.valores);
    // Totals, volumes and weights.
    put("TOTALSERVICO", notacompra_numero(f.servicos, "Serviços"));
    put("OUTRAS_DESPESAS", n.outras);
    put("FRETE", n.frete);
    put("SEGURO", n.seguro);
    put("TIPOFRETE", f.tipofrete);
    put("TOTALNOTA", n.total);
    put("TOTALPRODUTO", n.produtos);
    put("QUANTIDADE", n.quantidade);
    put("MARCA", f.marca);
    put("ESPECIE", f.especie);
    put("PESO_LIQUIDO", n.peso_liquido);
    put("PESO_BRUTO", n.peso_bruto);
    put("BASE_CALCULO", n.base_calculo);
    return r;
}

// The item columns of one purchase line. The NF-e course takes a kind "s"
// as a service and keeps the stored kind; the print course takes only "S"
// as a service and prints every other line as "P", so that it sorts among
// the product rows of the printed invoice. Answers whether the line counts
// as a product row.
bool notacompra_item(const db::Connection& c, CursoNotaCompra curso, const db::Recordset& lin, ColunasNota& r) {
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    auto val = [&](const char* col) { return lin.value(QString::fromLatin1(col)); };
    const QString tipo = val("tipo_Pro").toString();
    const bool servico = curso == CursoNotaCompra::Nfe ? tipo.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0
                                                       : tipo == QLatin1String("S");
    const QString descricao = val("DESCRICAO").toString();
    put("ICMS", notacompra_valor(val("ICMS_VALOR")));
    put("CODIGO", QString());
    put("PRODUTO", val("PRODUTO").toString());
    put("TIPO_PROD", curso == CursoNotaCompra::Impressao && !servico ? QStringLiteral("P") : tipo);
    put("VENDA", val("VENDA").toString().trimmed());
    // A service row carries its own value too, so that the NF-e's service
    // records and the printed services have their amount.
    put("VALOR", notacompra_valor(val("VALOR")));
    if (servico) {
        put("DESCRICAO", QString());
        put("DESCRICAO_SERV", descricao);
    } else {
        put("DESCRICAO", descricao.left(50));
        put("QTDE", notacompra_valor(val("QTDE")));
        put("PRECO", notacompra_valor(val("PRECO")));
        put("UNIDADE", val("UNIDADE").toString());
    }
    db::Recordset pr = c.open(QStringLiteral("SELECT CODIGOFABRICANTE, CLASSFISCAL, CLASSTRIBUTARIA FROM PRODUTOS "
                                             "WHERE Codigo = ? ORDER BY rowid LIMIT 1"),
                              {val("PRODUTO").toString()});
    if (!pr.Eof()) {
        put("CODIGO", pr.value(0).toString());
        put("CLASS_FISCAL", pr.value(1).toString());
        put("CLASS_TRIBUTARIA", pr.value(2).toString());
    }
    put("ALIQUOTA_ICMS", notacompra_valor(val("ICMS")));
    return !servico;
}

// The NF-e columns of one purchase line: the issuer, the recipient's
// codes, the item's ICMS situation and amounts, the service's ISS data, the
// freight's ICMS and the window's options.
void notacompra_nfe(const db::Connection& c, const EntradaNotaCompra& e, const settings::Preferencias& pref,
                    const db::Recordset& forn, const db::Recordset& lin, ColunasNota& r) {
    const CamposNotaCompra& f = e.campos;
    const EstadoNotaCompra& s = e.estado;
    const settings::DadosEmpresa& emp = pref.empresa;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    auto val = [&](const char* col) { return lin.value(QString::fromLatin1(col)); };
    const double aliquota = notacompra_valor(val("ICMS")), valor = notacompra_valor(val("VALOR"));
    const QDate emissao = texto::le_data(f.data_emissao);
    bool pessoa_ok = false;
    const double pessoa = forn.value(QStringLiteral("PESSOA")).toString().toDouble(&pessoa_ok);

    put("CNAE", QString());
    put("INSCRICAO_MUNICIPAL", QString());
    put("DATAEMISSAO", emissao.isValid() ? QVariant(emissao) : QVariant());
    put("MINICIPO_GERADOR_IBGE", emp.numero_municipio);
    put("CODIGO_UF", emp.codigo_uf);
    // "1" when the row holds no environment; no row at all: empty.
    put("AMBIENTE", pref.id && emp.ambiente.isEmpty() ? QStringLiteral("1") : emp.ambiente);
    r << notas::colunas_emitente_nota(emp);
    put("PLACA", f.placa);
    put("UFPLACA", f.uf_placa);
    put("TIPO_PESSOA", pessoa_ok && pessoa == 1 ? QStringLiteral("F") : QStringLiteral("J"));
    put("CODIGO_MUNICIPIO_DESTINATARIO", notacompra_texto(forn.value(QStringLiteral("IBGE"))));
    put("INSCRICAO_SUFRAMA", QString());
    put("NUMERO_ENDERECO", forn.value(QStringLiteral("NUMERO_PRINCIPAL")).toString().trimmed());
    put("ADICIONAIS_FISCO", f.adicionais_fisco.trimmed());
    put("ADICIONAIS_CONTIBUINTE",
        f.adicionais_contribuinte.trimmed() + QLatin1Char(' ') + val("OBSERVACAO").toString());
    // The line's base raised by the base percentage, unrounded, and its
    // ICMS at the line's own rate on that base, to the cent.
    const double base = valor * (1 + s.acrescimo_base / 100);
    put("ICMS_VALOR", texto::centavos(aliquota * base / 100));
    put("BASECALCULO_ITEM", base);
    put("REDUCAO_BASE", 0);
    put("ALIQUOTAREDUCAO", 0);
    if (val("tipo_Pro").toString().trimmed().toUpper() != QLatin1String("P")) {
        db::Recordset sv = c.open(QStringLiteral("SELECT LCSERVICO, ISS FROM SERVICOS WHERE CD_SERVICO = ? "
                                                 "ORDER BY rowid LIMIT 1"),
                                  {val("PRODUTO").toString()});
        if (!sv.Eof()) {
            put("LCSERVICO", sv.value(0).toString());
            put("ALIQUOTA_ISS", notacompra_valor(sv.value(1)));
        }
    }
    if (aliquota == 0) put("TIPOISENCAOICMS", QStringLiteral("41"));
    put("TIPOTRINUTACAO", aliquota == 0 ? QStringLiteral("N06") : QStringLiteral("N02"));
    put("ITEM_IPI", 0);
    put("ORIGEMMERCADORIA", f.origem_mercadoria);
    put("FRETE_VALORICMS", s.icms_frete);
    put("FRETE_ALIQUOTA", s.aliquota_frete);
    put("FRETE", s.valor_frete);
    put("FINALIDADE", f.finalidade);
    put("FORMA_EMISSAO", f.forma_emissao);
}

// One course: the checks, the payables, the rows, the counter, the
// write-back and the register, in one transaction.
ResultadoNotaCompra notacompra_curso(db::Connection& c, const EntradaNotaCompra& e, CursoNotaCompra curso) {
    const QString pedido = e.campos.pedido.trimmed();
    tabela_nota_compra(e.usuario);   // refuses a name that cannot name a table
    const QString tabela = e.usuario + QStringLiteral("_NOTA");

    ResultadoNotaCompra r;
    db::Transaction t(c, purchases::chave_compras);
    db::Recordset linhas = c.open(QString::fromLatin1(kSqlLinhasNotaCompra), {pedido});
    if (linhas.Eof()) {
        r.parada = notas::ParadaDadosNota::SemRegistros;
        return r;
    }
    const QString fornecedor = linhas.text(QStringLiteral("COMPANHIA"));
    db::Recordset forn =
        c.open(QStringLiteral("SELECT * FROM companhia WHERE Codigo = ? ORDER BY rowid LIMIT 1"), {fornecedor});
    if (forn.Eof()) {
        r.parada = notas::ParadaDadosNota::SemCliente;
        return r;
    }
    const qint64 nota = notacompra_nota(e.campos.nota);
    // The settings as they stood before this course (the reservation below
    // may add the settings row).
    const settings::Preferencias pref = settings::le_preferencias(c);
    if (const std::optional<qint64> livre = notas::reserva_numero_nota(
            c, nota, {notas::DocumentoNota::Compra, pedido, fornecedor, {}, {}})) {
        r.parada = notas::ParadaDadosNota::NumeroUsado;
        r.nota_livre = *livre;
        return r;
    }
    if (curso == CursoNotaCompra::Nfe) r.fone_emitente = pref.empresa.fone;

    // The window's step runs inside the course's transaction without its
    // grant: it writes only through the owners it calls.
    if (e.gerarcontas_v) {
        const db::SuspendeConcessoes alheio(c);
        e.gerarcontas_v(c, fornecedor, linhas.text(QStringLiteral("ORIGEM_compra")), QString(), 0.0);
    }

    notas::ConteudoNota doc;
    doc.cabecalho = notacompra_cabecalho(c, e, forn, nota);
    QString venda;
    for (; !linhas.Eof(); linhas.MoveNext()) {
        notas::ItemNota item;
        item.produto = notacompra_item(c, curso, linhas, item.colunas);
        venda = linhas.text(QStringLiteral("VENDA")).trimmed();
        if (curso == CursoNotaCompra::Nfe) notacompra_nfe(c, e, pref, forn, linhas, item.colunas);
        doc.itens << item;
    }
    if (curso == CursoNotaCompra::Impressao) {
        // The services' ISS: an empty box (a window without one) counts as 0.
        const double iss = e.campos.iss.trimmed().isEmpty() ? 0.0 : notacompra_numero(e.campos.iss, "ISS");
        doc.filler = ColunasNota{qMakePair(QStringLiteral("VENDA"), QVariant(venda))} +
                     notas::colunas_filler_nota(QStringLiteral("P6"), iss);
        doc.linhas_pagina = e.estado.n_produtos_nota;
    }
    const notas::TabelaNotaGravada gravada = notas::grava_tabela_nota(c, tabela, doc);
    r.itens = gravada.itens;
    r.fillers = gravada.fillers;

    r.linhas_compra = grava_nota_compra(c, e);
    const notas::RegistroNota reg = registra_nota(c, e);
    r.idnota = reg.idnota;
    r.linhas_registro = reg.linhas;
    // The printed data: this course's rows, read inside the transaction.
    if (curso == CursoNotaCompra::Impressao && !e.pasta_relatorio.isEmpty())
        reports::grava_arquivos_relatorio(c, sql_impressao_nota_compra(e.usuario), {}, e.pasta_relatorio);
    t.commit();
    return r;
}

} // namespace

InicioNotaCompra inicio_nota_compra(const db::Connection& c, const QString& pedido) {
    InicioNotaCompra r;
    db::Recordset linhas = c.open(QString::fromLatin1(kSqlLinhasNotaCompra), {pedido.trimmed()});
    if (linhas.Eof()) {
        r.parada = notas::ParadaDadosNota::SemRegistros;
        return r;
    }
    r.companhia = linhas.text(QStringLiteral("COMPANHIA"));
    r.origem = linhas.text(QStringLiteral("ORIGEM_compra"));
    if (!notas::cliente_nota_existe(c, r.companhia)) r.parada = notas::ParadaDadosNota::SemCliente;
    return r;
}

QString peso_nota_compra(const QString& texto) {
    return texto::numeroValido(texto) ? texto : QStringLiteral("0,000");
}

QString tabela_nota_compra(const QString& usuario) { return db::quoteIdentifier(usuario + QStringLiteral("_NOTA")); }

ResultadoNotaCompra carregarnf(db::Connection& c, const EntradaNotaCompra& e) {
    return notacompra_curso(c, e, CursoNotaCompra::Nfe);
}

ResultadoNotaCompra imprime_nota_compra(db::Connection& c, const EntradaNotaCompra& e) {
    return notacompra_curso(c, e, CursoNotaCompra::Impressao);
}

QString sql_impressao_nota_compra(const QString& usuario) {
    const QString tabela = tabela_nota_compra(usuario);
    return QStringLiteral("SELECT %1.* FROM %1 ORDER BY TIPO_prod, codigo DESC").arg(tabela);
}

int grava_nota_compra(db::Connection& c, const EntradaNotaCompra& e) {
    const CamposNotaCompra& f = e.campos;
    const qint64 nota = notacompra_nota(f.nota);
    const NumerosNotaCompra n = notacompra_numeros(f);
    db::Params p{f.placa.trimmed(), e.data_hoje.isValid() ? QVariant(e.data_hoje) : QVariant(),
                 f.natureza,        nota,
                 e.estado.base_comissao_nota, f.cfop,
                 f.transportadora,  n.base_calculo,
                 n.outras,          n.frete,
                 n.seguro,          f.tipofrete,
                 n.total,           n.produtos,
                 n.quantidade,      n.ipi,
                 n.icms,            f.marca,
                 f.especie,         f.uf_placa.trimmed()};
    // Every installment column cleared, then set where the window shows a
    // valid date or a number.
    QHash<QString, QVariant> parcelas;
    for (const auto& [coluna, valor] : notas::colunas_parcelas_nota(f.datas, f.valores))
        parcelas.insert(coluna.toUpper(), valor);
    QStringList sets;
    for (const char* prefixo : {"DATA", "VALOR"})
        for (char letra = 'A'; letra <= 'F'; ++letra) {
            const QString coluna = QString::fromLatin1(prefixo) + QLatin1Char(letra);
            sets << coluna + QStringLiteral(" = ?");
            p << parcelas.value(coluna);
        }
    p << f.pedido.trimmed();
    db::Transaction t(c, purchases::chave_compras);
    const int linhas = c.execute(purchases::chave_compras, 
        QStringLiteral("UPDATE COMPRA SET PLACA_VEICULO = ?, datanota = ?, NATUREZA = ?, NOTA = ?, base_comissao = ?, "
                       "CFOP = ?, TRANSPORTADORA = ?, BASE_CALCULO = ?, OUTRAS_DESPESAS = ?, FRETE = ?, SEGURO = ?, "
                       "TIPOFRETE = ?, TOTALNOTA = ?, TOTALPRODUTO = ?, QUANTIDADE = ?, TOTAL_IPI = ?, "
                       "TOTAL_ICMS = ?, MARCA = ?, ESPECIE = ?, UF_VEICULO = ?, %1 "
                       "WHERE COMPRA = ? AND UPPER(COALESCE(STATUS, '')) <> 'CANCELADO'")
            .arg(sets.join(QStringLiteral(", "))),
        p);
    t.commit();
    return linhas;
}

notas::RegistroNota registra_nota(db::Connection& c, const EntradaNotaCompra& e) {
    const CamposNotaCompra& f = e.campos;
    const QString pedido = f.pedido.trimmed();
    notas::CabecalhoRegistroNota h;
    const NumerosNotaCompra n = notacompra_numeros(f);
    h.nota = notacompra_nota(f.nota);
    h.placa = f.placa.trimmed();
    h.natureza = f.natureza;
    h.cfop = f.cfop;
    h.tipofrete = f.tipofrete;
    h.transportadora = f.transportadora;
    h.marca = f.marca;
    h.especie = f.especie;
    h.totalproduto = n.produtos;
    h.totalnota = n.total;
    h.frete = n.frete;
    h.seguro = n.seguro;
    h.outras = n.outras;
    h.basecalc = n.base_calculo;
    h.valoripi = n.ipi;
    h.valoricms = n.icms;
    h.qtde = n.quantidade;
    h.pesol = n.peso_liquido;
    h.pesob = n.peso_bruto;
    h.desconto_cofins = e.estado.desconto_cofins_nota;
    h.desconto_pis = e.estado.desconto_pis_nota;
    h.suframa = e.estado.desconto_suframa_nota;

    db::Transaction t(c, purchases::chave_compras);
    // The purchase's first line that is not cancelled, with its supplier:
    // the company, the linked sales order and the purchase's date.
    db::Recordset lin = c.open(QStringLiteral("SELECT l.COMPANHIA, f.Razao, l.VENDA, l.DATA FROM COMPRA l "
                                              "JOIN companhia f ON f.Codigo = l.COMPANHIA "
                                              "WHERE l.COMPRA = ? AND UPPER(COALESCE(l.STATUS, '')) <> 'CANCELADO' "
                                              "ORDER BY l.ID_COMPRA LIMIT 1"),
                               {pedido});
    if (!lin.Eof()) {
        h.cliente = lin.value(0).toString();
        h.razao = notacompra_texto(lin.value(1));
        h.pedido = notacompra_texto(lin.value(2));
        const QDate data = lin.value(3).isNull() ? QDate() : texto::le_data(lin.value(3).toString());
        h.data = data.isValid() ? QVariant(data) : QVariant();
    } else {
        h.razao = h.pedido = QString();
    }
    const notas::RegistroNota reg = notas::grava_registro(c, notas::TipoNota::Compra, h, pedido);
    t.commit();
    return reg;
}

} // namespace orv::purchases
