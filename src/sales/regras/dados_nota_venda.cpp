/*
 * Turns a sales order and the invoice window's values into stored invoice data: work-table rows
 * for the NF-e, invoice columns on the order's lines, and a register entry. carrega_dados_nota
 * leads: it checks the order, its customer and the invoice number, and only then runs the three
 * writes in one transaction, so they stand or fall together. The helpers above it gather one set
 * of invoice-wide columns and one set per order line, and hand both to the shared notas code,
 * which does the writing. Amount boxes are converted while columns are gathered, so a bad one
 * throws before the work table is touched.
 */
#include "sales/regras/dados_nota_venda.h"
#include "notas/regras/linhas_nota.h"
#include "notas/regras/numero_nota.h"

#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "settings/regras/preferencias.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace {

// A Null or absent value becomes an empty text, so the column is written as "" rather than NULL.
QVariant dadosnota_texto(const QVariant& v) { return v.isNull() ? QVariant(QString()) : QVariant(v.toString()); }

double dadosnota_valor(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A number box the window keeps numeric: empty as 0, a non-number refused.
double dadosnota_caixa(const QString& texto, const char* campo) {
    return texto::numero_campo(texto, campo).toDouble();
}

// The sale's adapter to the invoice-data builder: the NF-e rows of an
// order, one per line that is not cancelled.

// The invoice-wide columns: the window's values, the customer, the carrier,
// the installments and the issuer.
notas::ColunasNota dadosnota_cabecalho(const db::Connection& c, const EntradaDadosNota& e, const db::Recordset& cli,
                                       const settings::Preferencias& pref, qint64 nota) {
    const DadosNotaVenda& d = e.venda;
    notas::ColunasNota r;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    auto txt = [&](const char* col) { return dadosnota_texto(cli.value(QString::fromLatin1(col))); };
    // Only "1" means a natural person; any other value, Null included, is treated as a company.
    // The flag picks both the document number (cpf or CNPJ) and TIPO_PESSOA, which must agree.
    const bool pessoa_fisica = cli.value(QStringLiteral("pessoa")).toString().trimmed() == QLatin1String("1");
    const QDate emissao = texto::le_data(e.data_emissao);
    const settings::DadosEmpresa& emp = pref.empresa;
    // These come first because they convert the amount boxes: a box that is not a number throws
    // here, naming its field.
    r << colunas_nota_venda(c, e, nota);
    for (const char* col : {"razao", "ENDERECO", "CIDADE", "BAIRRO", "DDD"}) put(col, txt(col));
    put("TELEFONE1", txt("Fone1"));
    put("TELEFONE2", txt("Fone2"));
    for (const char* col : {"cep", "estado", "CONTATOcobranca", "cepcobranca", "estadocobranca", "ENDERECOcobranca",
                            "CIDADEcobranca", "BAIRROcobranca", "CONTATOentrega", "cepentrega", "estadoentrega",
                            "ENDERECOentrega", "CIDADEentrega", "BAIRROentrega"})
        put(col, txt(col));
    // A natural person's cpf travels in the same CNPJ column; TIPO_PESSOA tells the two apart.
    put("CNPJ", pessoa_fisica ? txt("cpf") : txt("CNPJ"));
    put("IE", txt("ie"));
    // Cut to 20 characters here, whatever the width of the column.
    put("CONTATO", txt("Contato").toString().left(20));
    put("CNAE", QString());
    put("INSCRICAO_MUNICIPAL", QString());
    // A date box that does not hold a valid date gives a Null, not an error.
    put("DATAEMISSAO", emissao.isValid() ? QVariant(emissao) : QVariant());
    put("MINICIPO_GERADOR_IBGE", emp.numero_municipio);
    put("CODIGO_UF", emp.codigo_uf);
    put("AMBIENTE", emp.ambiente.isEmpty() ? QStringLiteral("1") : emp.ambiente);
    put("ITEM_IPI", 0);
    r << notas::colunas_emitente_nota(emp);
    put("PLACA", d.placa);
    put("UFPLACA", d.uf);
    put("TIPO_PESSOA", pessoa_fisica ? QStringLiteral("F") : QStringLiteral("J"));
    put("CODIGO_MUNICIPIO_DESTINATARIO", txt("IBGE"));
    put("INSCRICAO_SUFRAMA", QString());
    put("NUMERO_ENDERECO", txt("NUMERO_PRINCIPAL").toString().trimmed());
    put("ADICIONAIS_FISCO", e.adicionais_fisco.trimmed());
    put("REDUCAO_BASE", 0);
    put("ALIQUOTAREDUCAO", 0);
    put("ORIGEMMERCADORIA", e.origem_mercadoria);
    put("FRETE_VALORICMS", e.valor_icms_frete);
    put("FRETE_ALIQUOTA", e.aliquota_icms_frete);
    put("FINALIDADE", e.finalidade);
    put("FORMA_EMISSAO", e.forma_emissao);
    return r;
}

// The columns of one order line: the item, its product's codes, its ICMS
// and the service's ISS data.
notas::ItemNota dadosnota_item(const db::Connection& c, const EntradaDadosNota& e, const db::Recordset& linhas,
                               const QString& cfop_limpo, bool cliente_st) {
    notas::ItemNota item;
    notas::ColunasNota& r = item.colunas;
    auto lin = [&](const char* col) { return linhas.value(QString::fromLatin1(col)); };
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    // The names cross between the two tables: ICMS here takes the amount stored on the order line,
    // while the line's own ICMS column is the rate and goes to ALIQUOTA_ICMS. The ICMS_VALOR
    // written further down is worked out anew from that rate.
    put("ICMS", dadosnota_valor(lin("ICMS_VALOR")));
    const QString descricao = lin("DESCRICAO").toString();
    const QString tipo = lin("TIPO_PRO").toString();
    const bool servico = tipo.toUpper() == QLatin1String("S");
    // A service leaves DESCRICAO empty and puts its whole text in DESCRICAO_serv; a product's text
    // is cut to 50 characters.
    put("DESCRICAO", servico ? QString() : descricao.left(50));
    put("TIPO_prod", tipo);
    put("venda", lin("VENDA").toString().trimmed());
    // A service row carries its own value too: each item of the NF-e
    // stands for its own amount, not for the services' total.
    put("valor", dadosnota_valor(lin("VALOR")));
    if (!servico) {
        put("QTDE", dadosnota_valor(lin("QTDE")));
        put("PRECO", dadosnota_valor(lin("PRECO")));
        put("unidade", lin("UNIDADE").toString());
    } else {
        put("DESCRICAO_serv", descricao);
    }
    const QString produto = lin("PRODUTO").toString();
    put("PRODUTO", produto);
    // The fallback code, for instance "CFOP5102" for CFOP 5.102. When the product has a
    // manufacturer's code, a second "codigo" is appended below, which counts on the later write of
    // a column winning.
    put("codigo", QStringLiteral("CFOP") + cfop_limpo);
    double st_produto = 0;
    {
        db::Recordset pr = c.open(QStringLiteral("SELECT CODIGOFABRICANTE, CLASSFISCAL, CLASSTRIBUTARIA, "
                                                 "SUBSTITUICAO_TRIBUTARIA_COMPRA FROM PRODUTOS WHERE Codigo = ? "
                                                 "ORDER BY rowid LIMIT 1"),
                                  {produto});
        if (!pr.Eof()) {
            // Stays 0 when the code is not in PRODUTOS, as for a service; the line then gets no
            // fiscal classes and is never marked for tax substitution below.
            st_produto = dadosnota_valor(pr.value(3));
            if (!pr.value(0).toString().isEmpty()) put("codigo", pr.value(0).toString());
            put("CLASS_FISCAL", pr.value(1).toString());
            put("CLASS_TRIBUTARIA", pr.value(2).toString());
        }
    }
    const double aliquota = dadosnota_valor(lin("ICMS")), valor_linha = dadosnota_valor(lin("VALOR"));
    put("ALIQUOTA_ICMS", aliquota);
    put("ADICIONAIS_CONTIBUINTE", e.adicionais_contribuinte.trimmed() + QLatin1Char(' ') + lin("OBSERVACAO").toString());
    // The line's own ICMS plus the freight's share, which is added after centavos has been applied
    // to the first part. A line of 150.00 at 18% gives 27.00; with a freight share of 1.80 the
    // column holds 28.80.
    put("ICMS_VALOR", texto::centavos(aliquota * valor_linha / 100) +
                          e.icms_frete_por_item);
    // The base takes in the freight share as the ICMS above does: 150.00 with a share of 10.00
    // gives 160.00.
    put("BASECALCULO_ITEM", valor_linha + e.frete_por_item);
    // Wider than `servico`: every type other than "P", an empty one included, is looked up among
    // the services. Without a match the two ISS columns are simply not put.
    if (tipo.trimmed().toUpper() != QLatin1String("P")) {
        db::Recordset sv = c.open(QStringLiteral("SELECT LCSERVICO, ISS FROM SERVICOS WHERE CD_SERVICO = ? "
                                                 "ORDER BY rowid LIMIT 1"),
                                  {produto});
        if (!sv.Eof()) {
            put("LCSERVICO", sv.value(0).toString());
            put("ALIQUOTA_ISS", dadosnota_valor(sv.value(1)));
        }
    }
    // Both sides are needed: the customer marked "SIM" and a product with a substitution value
    // above 0. Either one missing gives N10d with 102.
    const bool st = cliente_st && st_produto > 0;
    put("TIPOTRINUTACAO", st ? QStringLiteral("N10g") : QStringLiteral("N10d"));
    put("TIPOISENCAOICMS", st ? QStringLiteral("500") : QStringLiteral("102"));
    return item;
}

// Replaces the rows of the work table with one row per order line that is
// not cancelled. Answers the rows written.
int dadosnota_tabela(db::Connection& c, const EntradaDadosNota& e, const db::Recordset& cli,
                     const settings::Preferencias& pref, qint64 nota) {
    const DadosNotaVenda& d = e.venda;
    // Stripped only for the item codes ("5.102" becomes "5102"); the CFOP column keeps the text as
    // the window shows it.
    QString cfop_limpo = d.cfop;
    for (const QChar ch : {QLatin1Char('.'), QLatin1Char(','), QLatin1Char('-'), QLatin1Char('/'), QLatin1Char('\\')})
        cfop_limpo.remove(ch);
    const bool cliente_st = cli.value(QStringLiteral("substituicao")).toString().trimmed().toUpper() == QLatin1String("SIM");
    // The COALESCE keeps lines whose STATUS is Null: comparing a Null with <> yields Null, and the
    // WHERE would drop them.
    db::Recordset linhas = c.open(QStringLiteral("SELECT * FROM VENDA WHERE VENDA = ? AND "
                                                 "UPPER(COALESCE(STATUS, '')) <> 'CANCELADO' ORDER BY ID_VENDA"),
                                  {d.pedido.trimmed()});
    notas::ConteudoNota doc;
    // Built once and shared by all the items, before anything is written.
    doc.cabecalho = dadosnota_cabecalho(c, e, cli, pref, nota);
    for (; !linhas.Eof(); linhas.MoveNext()) doc.itens << dadosnota_item(c, e, linhas, cfop_limpo, cliente_st);
    return notas::grava_tabela_nota(c, QString::fromLatin1(notas::kTabelaNotaNfe), doc).itens;
}

} // namespace

// Only reads: the carrier is looked up, the rest comes from the window. Empty amount boxes become
// 0 here.
notas::ColunasNota colunas_nota_venda(const db::Connection& c, const EntradaDadosNota& e, qint64 nota) {
    const DadosNotaVenda& d = e.venda;
    notas::ColunasNota r;
    auto put = [&](const char* col, const QVariant& v) { r << qMakePair(QString::fromLatin1(col), v); };
    put("NATUREZA", d.natureza);
    put("TOTAL_IPI", dadosnota_caixa(d.ipi, "IPI"));
    put("TOTAL_ICMS", dadosnota_caixa(d.icms, "Icms"));
    put("BASE_CALCULO", dadosnota_caixa(d.base_calculo, "Base Calc."));
    put("BASESUBSTITUICAO", e.base_substituicao);
    put("ICMSSUBSTITUICAO", e.icms_substituicao);
    put("NOTA", nota);
    put("CFOP", d.cfop);
    put("CIA", e.companhia);
    put("TRANSPORTADORA", d.transportadora);
    put("PLACA_VEICULO", d.placa.trimmed());
    put("UF_VEICULO", d.uf.trimmed());
    r << notas::colunas_transportadora_nota(c, d.transportadora);
    r << notas::colunas_parcelas_nota(d.datas, d.valores);
    put("TOTALSERVICO", dadosnota_caixa(e.servicos, "Serviços"));
    put("OUTRAS_DESPESAS", dadosnota_caixa(d.outras, "Outras Desp."));
    // The invoice's freight as the window shows it: the freight subject to
    // ICMS (FRETE_ALIQUOTA, FRETE_VALORICMS of the NF-e) is 0 when its rate
    // is, while the invoice total counts the freight all the same.
    put("FRETE", dadosnota_caixa(d.frete, "Frete"));
    put("SEGURO", dadosnota_caixa(d.seguro, "Seguro"));
    put("TIPOFRETE", d.tipofrete);
    put("TOTALNOTA", dadosnota_caixa(d.total, "Total Nota"));
    put("TOTALPRODUTO", dadosnota_caixa(d.produtos, "Produtos"));
    put("QUANTIDADE", dadosnota_caixa(d.quantidade, "Qtde."));
    put("MARCA", d.marca);
    put("ESPECIE", d.especie);
    // Weights are lenient, unlike the amounts: a text that is not a number counts as 0 instead of
    // throwing.
    put("PESO_LIQUIDO", texto::parseNumeroBr(e.peso_liquido));
    put("PESO_bruto", texto::parseNumeroBr(e.peso_bruto));
    return r;
}

notas::RegistroNota grava_registro_nota(db::Connection& c, const EntradaDadosNota& e, const QString& cliente) {
    const DadosNotaVenda& d = e.venda;
    const QString pedido = d.pedido.trimmed();
    bool ok = false;
    // Plain digits only: "1234" passes, while an empty text, "1.234" or a number too large for 64
    // bits is refused.
    const qint64 nota = d.nota.trimmed().toLongLong(&ok);
    if (!ok) throw std::invalid_argument("O número da nota deve ser numérico.");
    // Called from carrega_dados_nota this is a savepoint, so the commit below leaves the final
    // word to the outer transaction.
    db::Transaction t(c, sales::chave_vendas);
    // Only the first line in key order is used, cancelled or not. An order without lines is no
    // error here: the header gets an empty order number and a Null date.
    db::Recordset ped = c.open(QStringLiteral("SELECT VENDA, DATA FROM VENDA WHERE VENDA = ? ORDER BY ID_VENDA"), {pedido});
    const QDate data_pedido = ped.Eof() || ped.value(1).isNull() ? QDate() : texto::le_data(ped.value(1).toString());
    notas::CabecalhoRegistroNota h;
    h.cliente = cliente;
    // An unregistered customer gives an empty name; stopping for that case is left to
    // carrega_dados_nota.
    h.razao = dadosnota_texto(
        c.scalar(QStringLiteral("SELECT Razao FROM companhia WHERE Codigo = ? ORDER BY rowid LIMIT 1"), {cliente}));
    h.placa = d.placa.trimmed();
    h.pedido = ped.Eof() ? QVariant(QString()) : dadosnota_texto(ped.value(0));
    h.natureza = d.natureza;
    h.cfop = d.cfop;
    h.nota = nota;
    // Kept as numero_campo answers it, so an empty box stays Null in the register.
    h.totalproduto = texto::numero_campo(d.produtos, "Produtos");
    h.totalnota = texto::numero_campo(d.total, "Total Nota");
    h.frete = texto::numero_campo(d.frete, "Frete");
    h.seguro = texto::numero_campo(d.seguro, "Seguro");
    h.outras = texto::numero_campo(d.outras, "Outras Desp.");
    h.tipofrete = d.tipofrete;
    h.transportadora = d.transportadora;
    h.basecalc = texto::numero_campo(d.base_calculo, "Base Calc.");
    h.valoripi = texto::numero_campo(d.ipi, "IPI");
    h.valoricms = texto::numero_campo(d.icms, "Icms");
    h.marca = d.marca;
    h.especie = d.especie;
    h.pesol = texto::parseNumeroBr(e.peso_liquido);
    h.pesob = texto::parseNumeroBr(e.peso_bruto);
    h.desconto_cofins = e.desconto_cofins;
    h.desconto_pis = e.desconto_pis;
    h.suframa = e.desconto_suframa;
    // The register's date is the order's, not the invoice date box that feeds DATAEMISSAO.
    h.data = data_pedido.isValid() ? QVariant(data_pedido) : QVariant();
    const notas::RegistroNota reg = notas::grava_registro(c, notas::TipoNota::Venda, h, pedido);
    t.commit();
    return reg;
}

ResultadoDadosNota carrega_dados_nota(db::Connection& c, const EntradaDadosNota& e) {
    const DadosNotaVenda& d = e.venda;
    const QString pedido = d.pedido.trimmed();
    bool ok = false;
    const qint64 nota = d.nota.trimmed().toLongLong(&ok);
    if (!ok) throw std::invalid_argument("O número da nota deve ser numérico.");

    ResultadoDadosNota r;
    // Opened before the checks, so that what they read and what is written afterwards belong to
    // the same transaction. Returning or throwing without the commit leaves nothing written.
    db::Transaction t(c, sales::chave_vendas);
    // The order's first line (in key order) with its customer.
    db::Recordset ped = c.open(QStringLiteral("SELECT COMPANHIA, VENDA, DATA FROM VENDA WHERE VENDA = ? ORDER BY ID_VENDA"),
                               {pedido});
    if (ped.Eof()) {
        r.parada = notas::ParadaDadosNota::SemRegistros;
        return r;
    }
    // The customer comes from the order's first line; the window's code box (e.companhia) only
    // fills the CIA column.
    const QString cliente = ped.value(0).toString();
    db::Recordset comp = c.open(QStringLiteral("SELECT * FROM companhia WHERE Codigo = ? ORDER BY rowid LIMIT 1"), {cliente});
    if (comp.Eof()) {
        r.parada = notas::ParadaDadosNota::SemCliente;
        return r;
    }
    // Must run before the writes below, which put this number on the order's lines and in the
    // register. The order number goes along to identify the document asking for it.
    if (const std::optional<qint64> livre =
            notas::numero_nota_ocupado(c, nota, {notas::DocumentoNota::Venda, pedido, {}, {}, {}})) {
        r.parada = notas::ParadaDadosNota::NumeroUsado;
        r.nota_livre = *livre;
        return r;
    }
    r.email_destinatario = comp.value(QStringLiteral("email")).toString();
    // Read once, for both the phone answered and the issuer's columns of the work table.
    const settings::Preferencias pref = settings::le_preferencias(c);
    r.fone_emitente = pref.empresa.fone;

    r.linhas_nota = dadosnota_tabela(c, e, comp, pref, nota);

    // The invoice columns of every order line, cancelled ones included.
    r.linhas_venda = grava_colunas_nota(c, d, nota);

    // Uses the order's customer, the same one checked above, since number and customer together
    // pick the header to rewrite.
    const notas::RegistroNota reg = grava_registro_nota(c, e, cliente);
    r.idnota = reg.idnota;
    r.linhas_registro = reg.linhas;
    t.commit();
    return r;
}

} // namespace orv::sales
