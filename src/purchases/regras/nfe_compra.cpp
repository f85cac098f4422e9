#include "purchases/regras/nfe_compra.h"
#include "purchases/regras/nota_compra.h"

#include <QDir>
#include <QStringList>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/donos.h"
#include "platform/db/escrita.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "notas/regras/nfe_arquivo.h"
#include "notas/regras/nfe_campos.h"
#include "notas/regras/nfe_emitente.h"
#include "notas/regras/nfe_verificacao.h"
#include "purchases/regras/chaves.h"

namespace orv::purchases {

namespace nfecompra {

using C = notas::nfe::ColunaNfe;
using notas::nfe::branco;
using notas::nfe::limpa_campo;
using notas::nfe::ultimos;

// Every listed character removed.
QString sem(const QString& s, const char* caracteres) { return notas::nfe::apaga(s, QString::fromLatin1(caracteres)); }

// Amounts ("###########0.00", 15 characters), quantities and unit values
// ("###########0.0000") and rates (two decimals, never cut: 100 is 100.00).
QString valor(double v) { return notas::nfe::numero(v, 2).left(15); }
QString quantidade(double v) { return notas::nfe::numero(v, 4); }
QString taxa(double v) { return notas::nfe::taxa(v); }
// The amount to the cent as the file writes it (what the totals add): the
// program's one rounding of money.
using texto::centavos;

// A date typed in a masked box: only a complete date counts.
QDate data_caixa(const QString& s) {
    if (s.contains(QLatin1Char('_'))) return {};
    return texto::le_data(s.trimmed());
}

QString data_nfe(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

// The lines of the file, each a record: tag, "|" and each field, final "|".
struct Arquivo {
    QStringList linhas;
    void registro(const char* tag, const QStringList& campos = {}) {
        linhas << notas::nfe::linha(QString::fromLatin1(tag), campos);
    }
};

struct Totais {
    double base = 0, icms = 0, base_st = 0, icms_st = 0, pis = 0, cofins = 0, produtos = 0;
    // The services' totals (the ISSQN totals record): their value, base,
    // ISS, PIS and COFINS.
    double servicos = 0, base_iss = 0, iss = 0, pis_servicos = 0, cofins_servicos = 0;
};

// The columns the file reads: a table without one of them stops the file
// (the supplier's code and the line's product read as empty).
void exige_colunas(const QList<LinhaNfeCompra>& linhas) {
    static const C lidas[] = {
        C::CODIGO_UF, C::NATUREZA, C::DATAEMISSAO, C::MINICIPO_GERADOR_IBGE, C::FORMA_EMISSAO, C::AMBIENTE,
        C::FINALIDADE, C::RAZAO_EMITENTE, C::FANTASIA_EMITENTE, C::IE_EMITENTE, C::INSCRICAO_MUNICIPAL, C::CNAE,
        C::CNPJ_EMITENTE, C::LOGRADOURO_EMITENTE, C::NUMERO_EMITENTE, C::COMPLEMENTO_EMITENTE, C::BAIRRO_EMITENTE,
        C::MUNICIPIO_EMITENTE, C::UF_EMITENTE, C::CEP_EMITENTE, C::RAZAO, C::TIPO_PESSOA, C::ENDERECO,
        C::NUMERO_ENDERECO, C::CODIGO_MUNICIPIO_DESTINATARIO, C::ESTADO, C::TELEFONE1, C::INSCRICAO_SUFRAMA,
        C::TIPO_PROD, C::CODIGO, C::DESCRICAO, C::DESCRICAO_SERV, C::CLASS_TRIBUTARIA, C::CFOP, C::UNIDADE, C::QTDE,
        C::PRECO, C::VALOR, C::TIPOTRINUTACAO, C::TIPOISENCAOICMS, C::ORIGEMMERCADORIA, C::BASECALCULO_ITEM,
        C::ALIQUOTA_ICMS, C::ICMS_VALOR, C::ALIQUOTA_SUBSTITUICAO_ITEM, C::BASE_SUBSTITUICAP_ITEM,
        C::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM, C::VALOR_ICMS_SUBSTITUICAO_ITEM, C::PIS, C::COFINS, C::ALIQUOTA_ISS,
        C::LCSERVICO, C::FRETE, C::SEGURO, C::OUTRAS_DESPESAS, C::TIPOFRETE, C::FRETE_ALIQUOTA, C::FRETE_VALORICMS,
        C::PLACA, C::UFPLACA, C::QUANTIDADE, C::ESPECIE, C::MARCA, C::PESO_LIQUIDO, C::PESO_BRUTO,
        C::ADICIONAIS_FISCO, C::ADICIONAIS_CONTIBUINTE, C::DATAA, C::DATAB, C::DATAC, C::DATAD, C::DATAE, C::DATAF,
        C::VALORA, C::VALORB, C::VALORC, C::VALORD, C::VALORE, C::VALORF};
    for (const LinhaNfeCompra& l : linhas)
        for (const C c : lidas)
            if (!l.tem(c))
                throw std::runtime_error(std::string("coluna ausente da tabela da nota: ") +
                                         notas::nfe::nome_coluna(c));
}

bool preenchida(const LinhaNfeCompra& l, C coluna) {
    const QVariant& v = l[coluna];
    return !v.isNull() && !v.toString().isEmpty();
}

// A row the file writes: one with a product description, a service
// description, a code or the line's product (an item left without
// description or code is an item still, which the data check refuses).
bool linha_de_item(const LinhaNfeCompra& l) {
    return preenchida(l, C::DESCRICAO) || preenchida(l, C::DESCRICAO_SERV) || preenchida(l, C::CODIGO) ||
           !l[C::PRODUTO].toString().isEmpty();
}

QList<LinhaNfeCompra> linhas_de_item(const QList<LinhaNfeCompra>& todas) {
    QList<LinhaNfeCompra> r;
    for (const LinhaNfeCompra& l : todas)
        if (linha_de_item(l)) r << l;
    return r;
}

void identificacao(Arquivo& a, const LinhaNfeCompra& l, const EntradaNfeCompra& e) {
    const QString um_branco = QStringLiteral(" ");
    QString ind_pag;
    const QDate da = data_caixa(e.data_a);
    if (!da.isValid()) ind_pag = QStringLiteral("2");
    else if (data_caixa(e.data_b).isValid() || da > e.hoje) ind_pag = QStringLiteral("1");
    else ind_pag = QStringLiteral("0");
    const QDate saida = data_caixa(e.saida);
    const QString forma = l.texto(C::FORMA_EMISSAO);
    const QString ambiente = l.texto(C::AMBIENTE);
    const QString finalidade = l.texto(C::FINALIDADE);
    a.registro("B", {l.texto(C::CODIGO_UF, um_branco).left(2), um_branco, l.texto(C::NATUREZA, um_branco).left(60),
                     ind_pag, QStringLiteral("55"), QStringLiteral("1"), e.nota_numero.trimmed().left(9),
                     data_nfe(l.data(C::DATAEMISSAO)), saida.isValid() ? data_nfe(saida) : um_branco,
                     QStringLiteral("0"), ultimos(sem(l.texto(C::MINICIPO_GERADOR_IBGE, um_branco), ". ,_-"), 7),
                     QStringLiteral("2"),
                     (forma == QStringLiteral("1") || forma == QStringLiteral("2")) ? forma : QStringLiteral("1"),
                     um_branco,
                     (ambiente == QStringLiteral("1") || ambiente == QStringLiteral("2")) ? ambiente
                                                                                           : QStringLiteral("2"),
                     (finalidade == QStringLiteral("1") || finalidade == QStringLiteral("2") ||
                      finalidade == QStringLiteral("3"))
                         ? finalidade
                         : QStringLiteral("1"),
                     QStringLiteral("0"), QStringLiteral("1.0.0")});
}

// A text column trimmed, cut to `n`, a blank when empty.
QString aparado(const LinhaNfeCompra& l, C coluna, int n) { return branco(l.texto(coluna).trimmed().left(n)); }

// The supplier as the E records write it: its name, street and number (the
// rest of its address and its document are the file's fixed values).
notas::nfe::ParteNfe destinatario(const LinhaNfeCompra& l) {
    notas::nfe::ParteNfe p;
    p.codigo = limpa_campo(l[C::CIA].toString()).trimmed();
    p.nome = aparado(l, C::RAZAO, 60);
    p.nome_cadastro = l.texto(C::RAZAO);
    p.logradouro = aparado(l, C::ENDERECO, 60);
    p.numero = aparado(l, C::NUMERO_ENDERECO, 60);
    return p;
}

void partes(Arquivo& a, const LinhaNfeCompra& l, const EntradaNfeCompra& e) {
    const QString um_branco = QStringLiteral(" ");
    a.linhas << notas::nfe::registros_emitente(l, notas::nfe::VersaoNfe::V104, e.fone_emitente);
    const notas::nfe::ParteNfe de = destinatario(l);
    a.registro("E", {de.nome, um_branco, um_branco});
    a.registro(l.texto(C::TIPO_PESSOA).trimmed().toUpper() == QStringLiteral("F") ? "E03" : "E02", {um_branco});
    a.registro("E05", {de.logradouro, de.numero, um_branco, um_branco, QStringLiteral("9999999"),
                       QStringLiteral("EXTERIOR"), QStringLiteral("EX"), um_branco, QStringLiteral("2496"),
                       QStringLiteral("ESTADOS UNIDOS"), branco(notas::nfe::telefone(l.texto(C::TELEFONE1), 10))});
}

// The ICMS records a product row may ask for, each with the codes it carries.
const QList<notas::nfe::RegistroIcmsNfe>& registros_icms() {
    static const QList<notas::nfe::RegistroIcmsNfe> r{{QStringLiteral("N02"), QStringLiteral("CST 00")},
                                                      {QStringLiteral("N03"), QStringLiteral("CST 10")},
                                                      {QStringLiteral("N05"), QStringLiteral("CST 30")},
                                                      {QStringLiteral("N06"), QStringLiteral("CST 40, 41 ou 50")}};
    return r;
}

// The ICMS record of a product row: the tag the invoice builder stored, in
// capitals ("N02", "N03", "N05", "N06"), N02 when it is empty; nullopt for
// another (one with blanks around it included), which the data check
// refuses rather than writing it as a taxed N02.
std::optional<QString> tag_icms(const LinhaNfeCompra& l) {
    const QString tag = l.texto(C::TIPOTRINUTACAO).toUpper();
    if (tag.isEmpty()) return QStringLiteral("N02");
    for (const notas::nfe::RegistroIcmsNfe& r : registros_icms())
        if (tag == r.tag) return tag;
    return std::nullopt;
}

// The exempt and untaxed situations (CST) record N06 takes.
const QStringList& csts_n06() {
    static const QStringList csts{QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50")};
    return csts;
}

// The situation an N06 row writes: the stored code without blanks around
// it, "41" when there is none (the data check refuses one N06 cannot take).
QString cst_n06(const LinhaNfeCompra& l) {
    const QString cst = l.texto(C::TIPOISENCAOICMS).trimmed();
    return cst.isEmpty() ? QStringLiteral("41") : cst;
}

// Origin of the goods: the first character, "0" when there is none.
QString origem(const LinhaNfeCompra& l) {
    const QString o = l.texto(C::ORIGEMMERCADORIA).trimmed().left(1);
    return o.isEmpty() ? QStringLiteral("0") : o;
}

void icms(Arquivo& a, const LinhaNfeCompra& l, Totais& t) {
    a.registro("N");
    if (l.servico()) {
        a.registro("N06", {QStringLiteral("0"), QStringLiteral("40")});
        return;
    }
    const std::optional<QString> registro = tag_icms(l);
    if (!registro)
        throw std::invalid_argument("registro do ICMS que a nota não gera: " + l.texto(C::TIPOTRINUTACAO).toStdString());
    const QString tag = *registro;
    const auto base = [&] { return l.numero(C::BASECALCULO_ITEM); };
    const auto icms_valor = [&] { return l.numero(C::ICMS_VALOR); };
    const auto base_st = [&] { return l.numero(C::BASE_SUBSTITUICAP_ITEM); };
    const auto icms_st = [&] { return l.numero(C::VALOR_ICMS_SUBSTITUICAO_ITEM); };
    if (tag == QStringLiteral("N06")) {
        a.registro("N06", {origem(l), cst_n06(l)});
    } else if (tag == QStringLiteral("N05")) {
        // No margin: the field stays empty (the layout takes no 0.00 there).
        // No reduction of the substitution base either: the work table
        // carries none, and the optional field is left empty.
        a.registro("N05", {origem(l), QStringLiteral("30"), QStringLiteral("4"),
                           notas::nfe::taxa_opcional(l.numero(C::ALIQUOTA_SUBSTITUICAO_ITEM)), QString(), valor(base_st()),
                           taxa(l.numero(C::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM)), valor(icms_st())});
        t.base_st += centavos(base_st());
        t.icms_st += centavos(icms_st());
    } else if (tag == QStringLiteral("N03")) {
        a.registro("N03", {origem(l), QStringLiteral("10"), QStringLiteral("0"), valor(base()),
                           taxa(l.numero(C::ALIQUOTA_ICMS)), valor(icms_valor()), QStringLiteral("4"),
                           notas::nfe::taxa_opcional(l.numero(C::ALIQUOTA_SUBSTITUICAO_ITEM)), QString(), valor(base_st()),
                           taxa(l.numero(C::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM)), valor(icms_st())});
        t.base += centavos(base());
        t.icms += centavos(icms_valor());
        t.base_st += centavos(base_st());
        t.icms_st += centavos(icms_st());
    } else {
        a.registro("N02", {origem(l), QStringLiteral("00"), QStringLiteral("0"), valor(base()),
                           taxa(l.numero(C::ALIQUOTA_ICMS)), valor(icms_valor())});
        t.base += centavos(base());
        t.icms += centavos(icms_valor());
    }
}

// The PIS (Q) or COFINS (S) group of a line of base `base`.
void contribuicao(Arquivo& a, const LinhaNfeCompra& l, double base, bool pis, double& total) {
    const QVariant& suframa = l[C::INSCRICAO_SUFRAMA];
    a.registro(pis ? "Q" : "S");
    if (!suframa.isNull() && !suframa.toString().isEmpty()) {
        a.registro(pis ? "Q04" : "S04", {QStringLiteral("08")});
        return;
    }
    const double aliquota = l.numero(pis ? C::PIS : C::COFINS);
    const double montante = base * aliquota / 100;
    a.registro(pis ? "Q05" : "S05", {QStringLiteral("99"), valor(montante)});
    a.registro(pis ? "Q07" : "S07", {valor(base), taxa(aliquota)});
    total += centavos(montante);
}

// An item's I fields: the checked ones (notas::nfe::ItemNfe) and those the
// check leaves alone.
struct ProdutoNfeCompra {
    notas::nfe::ItemNfe item;
    QString cprod;     // the code, or "CFOP" and the CFOP for a line without one
    QString ncm;       // eight characters or a blank
    QString unidade;   // "Serv" when there is none
};

ProdutoNfeCompra produto(const LinhaNfeCompra& l) {
    ProdutoNfeCompra p;
    notas::nfe::ItemNfe& i = p.item;
    i.servico = l.servico();
    i.codigo = limpa_campo(l[C::PRODUTO].toString()).trimmed();
    QString cprod = l.texto(C::CODIGO).trimmed();
    if (cprod.isEmpty()) cprod = (QStringLiteral("CFOP") + ultimos(sem(l.texto(C::CFOP).trimmed(), " .,/\\:-"), 4)).trimmed();
    p.cprod = branco(cprod.left(60));
    QString xprod = l.texto(C::DESCRICAO).trimmed();
    if (xprod.isEmpty()) xprod = l.texto(C::DESCRICAO_SERV).trimmed();
    i.descricao = branco(xprod.left(120));
    // The first eight characters; the data check refuses a longer code.
    i.ncm_cadastro = l.texto(C::CLASS_TRIBUTARIA);
    p.ncm = notas::nfe::limpa_ncm(i.ncm_cadastro).left(8);
    if (p.ncm.size() < 8) p.ncm = QStringLiteral(" ");
    const QString cfop = sem(l.texto(C::CFOP).trimmed(), " .,/\\:_-").trimmed();
    i.cfop = i.servico ? ultimos(cfop, 4) : cfop.left(4);
    if (i.servico) i.lista_servico = notas::nfe::lista_servico(l.texto(C::LCSERVICO));
    if (!i.servico) {
        i.registro_icms = tag_icms(l).value_or(l.texto(C::TIPOTRINUTACAO));
        i.registros_icms = registros_icms();
    }
    if (!i.servico && tag_icms(l) == QStringLiteral("N06")) {
        i.cst_icms = cst_n06(l);
        i.csts_aceitos = csts_n06();
    }
    p.unidade = l.texto(C::UNIDADE).trimmed().left(6);
    if (p.unidade.isEmpty()) p.unidade = QStringLiteral("Serv");
    // A service row counts its own value, as a product row does.
    const double v = l.numero(C::VALOR);
    i.quantidade = i.servico ? QStringLiteral("1.0000") : quantidade(l.numero(C::QTDE)).left(12);
    i.unitario = (i.servico ? quantidade(v) : quantidade(l.numero(C::PRECO))).left(16);
    i.valor = valor(v);
    return p;
}

void itens(Arquivo& a, const QList<LinhaNfeCompra>& linhas, Totais& t) {
    // The freight and the insurance written on the items too, each item's
    // share by its value, adding up to the totals record.
    QList<double> pesos;
    for (const LinhaNfeCompra& l : linhas) pesos << centavos(l.numero(C::VALOR));
    const QList<double> fretes = notas::nfe::rateio(centavos(linhas.first().numero(C::FRETE)), pesos);
    const QList<double> seguros = notas::nfe::rateio(centavos(linhas.first().numero(C::SEGURO)), pesos);
    const auto parte = [](double v) { return v != 0 ? valor(v) : QStringLiteral(" "); };
    int n = 0;
    for (const LinhaNfeCompra& l : linhas) {
        const QString frete_item = parte(fretes[n]), seguro_item = parte(seguros[n]);
        ++n;
        const bool serv = l.servico();
        a.registro("H", {QString::number(n), QStringLiteral(" ")});
        const ProdutoNfeCompra p = produto(l);
        const double v = l.numero(C::VALOR);
        const QString um_branco = QStringLiteral(" ");
        a.registro("I", {p.cprod, um_branco, p.item.descricao, p.ncm, um_branco, um_branco, branco(p.item.cfop),
                         p.unidade, p.item.quantidade, p.item.unitario, p.item.valor, um_branco, p.unidade,
                         p.item.quantidade, p.item.unitario, frete_item, seguro_item, um_branco});
        a.registro("M");
        icms(a, l, t);
        // A service's PIS and COFINS go to the services' totals.
        contribuicao(a, l, v, true, serv ? t.pis_servicos : t.pis);
        contribuicao(a, l, v, false, serv ? t.cofins_servicos : t.cofins);
        if (serv) {
            const double iss = centavos(v) * texto::arredonda_casas(l.numero(C::ALIQUOTA_ISS), 2) / 100;
            a.registro("U", {valor(v), taxa(l.numero(C::ALIQUOTA_ISS)), valor(iss),
                             ultimos(notas::nfe::digitos(l.texto(C::MINICIPO_GERADOR_IBGE)), 7),
                             notas::nfe::lista_servico(l.texto(C::LCSERVICO))});
            t.servicos += centavos(v);
            t.base_iss += centavos(v);
            t.iss += centavos(iss);
        }
        t.produtos += centavos(v);
    }
}

// The carrier as X04/X05 write it: its CPF when it has one, else its CNPJ.
notas::nfe::ParteNfe transportadora(const registers::Transportadora& t) {
    notas::nfe::ParteNfe p;
    p.codigo = t.nome.trimmed();
    const bool cpf = !t.cpf.trimmed().isEmpty();
    p.tipo_documento = cpf ? notas::nfe::DocumentoNfe::Cpf : notas::nfe::DocumentoNfe::Cnpj;
    p.documento = sem(limpa_campo(cpf ? t.cpf : t.cnpj).trimmed(), ",.- /\\");
    return p;
}

void transporte(Arquivo& a, const LinhaNfeCompra& l, const EntradaNfeCompra& e) {
    const QString um_branco = QStringLiteral(" ");
    a.registro("X", {l.texto(C::TIPOFRETE) == QStringLiteral("2") ? QStringLiteral("1") : QStringLiteral("0")});
    if (e.transportadora) {
        const registers::Transportadora& tr = *e.transportadora;
        a.registro("X03", {branco(limpa_campo(tr.nome).trimmed().left(60)),
                           branco(notas::nfe::inscricao_estadual(limpa_campo(tr.ie)).left(14)),
                           branco(limpa_campo(tr.endereco).trimmed().left(60)),
                           branco(notas::nfe::uf_valida(tr.estado.trimmed().toUpper()) ? tr.estado.trimmed().toUpper()
                                                                                       : QString()),
                           branco(limpa_campo(tr.cidade).trimmed().left(60))});
        const notas::nfe::ParteNfe p = transportadora(tr);
        if (p.tipo_documento == notas::nfe::DocumentoNfe::Cpf)
            a.registro("X05", {branco(p.documento.left(11))});
        else
            a.registro("X04", {branco(p.documento.left(14))});
    }
    const double frete = l.numero(C::FRETE);
    a.registro("X11", {valor(frete), valor(frete), taxa(l.numero(C::FRETE_ALIQUOTA)), valor(l.numero(C::FRETE_VALORICMS)),
                       branco(sem(l.texto(C::CFOP), ". ,/\\:").left(4)),
                       branco(notas::nfe::digitos(l.texto(C::MINICIPO_GERADOR_IBGE)).left(7))});
    // The vehicle, when its plate and state fit the layout: up to 8 letters
    // and digits (a Mercosul plate too); one of the states.
    const QString placa = notas::nfe::letras_digitos(l.texto(C::PLACA));
    const QString uf = sem(l.texto(C::UFPLACA).toUpper(), ",. /");
    if (!placa.isEmpty() && placa.size() <= 8 && notas::nfe::uf_valida(uf)) a.registro("X18", {placa, uf, um_branco});
    const double volumes = l.numero(C::QUANTIDADE);
    const auto peso = [&](C coluna) {
        const double v = l.numero(coluna);
        return v > 0 ? notas::nfe::numero(v, 3).left(15) : um_branco;
    };
    if (volumes > 0)
        a.registro("X26", {notas::nfe::inteiro(volumes).left(15), branco(l.texto(C::ESPECIE).trimmed().toUpper().left(55)),
                           branco(l.texto(C::MARCA).trimmed().toUpper().left(60)), um_branco, peso(C::PESO_LIQUIDO),
                           peso(C::PESO_BRUTO)});
}

void informacoes(Arquivo& a, const LinhaNfeCompra& l) {
    static const C kDatas[6] = {C::DATAA, C::DATAB, C::DATAC, C::DATAD, C::DATAE, C::DATAF};
    static const C kValores[6] = {C::VALORA, C::VALORB, C::VALORC, C::VALORD, C::VALORE, C::VALORF};
    QString parcelas;
    for (int i = 0; i < 6; ++i) {
        const QDate d = l.data(kDatas[i]);
        if (!d.isValid()) continue;
        parcelas += i == 0 ? QStringLiteral(" [DUPLICATA(S) A = ")
                           : QStringLiteral(" [%1 = ").arg(QLatin1Char(char('A' + i)));
        parcelas += texto::formata_data(d) + QStringLiteral("  ") +
                    notas::nfe::numero(l.numero(kValores[i]), 2) + QStringLiteral(" ]");
    }
    const QString fisco = l.texto(C::ADICIONAIS_FISCO).replace(QLatin1Char(','), QLatin1Char('.')).left(250);
    const QString contribuinte =
        QString(parcelas + l.texto(C::ADICIONAIS_CONTIBUINTE)).replace(QLatin1Char(','), QLatin1Char('.')).left(3500);
    a.registro("Z", {branco(fisco), branco(contribuinte)});
}

} // namespace nfecompra

namespace nc = nfecompra;

QList<LinhaNfeCompra> le_linhas_nfe_compra(const db::Connection& c, const QString& usuario) {
    return notas::nfe::le_linhas_nfe(c, QStringLiteral("SELECT * FROM ") + tabela_nota_compra(usuario) +
                                            QStringLiteral(" ORDER BY rowid"));
}

std::optional<QString> verificar_consistencia(const QList<LinhaNfeCompra>& linhas) {
    nc::exige_colunas(linhas);
    // The first row with a service description or a code.
    for (const LinhaNfeCompra& l : linhas)
        if (nc::preenchida(l, nc::C::DESCRICAO_SERV) || nc::preenchida(l, nc::C::CODIGO))
            return notas::nfe::verificar_consistencia(l);
    return std::nullopt;
}

std::optional<QString> verifica_dados_nfe_compra(const QList<LinhaNfeCompra>& todas,
                                                 const std::optional<registers::Transportadora>& t) {
    nc::exige_colunas(todas);
    const QList<LinhaNfeCompra> linhas = nc::linhas_de_item(todas);
    if (linhas.isEmpty()) return std::nullopt;
    notas::nfe::DadosNfe d;
    d.emitente = notas::nfe::emitente_nfe(linhas.first(), notas::nfe::VersaoNfe::V104);
    d.destinatario = nc::destinatario(linhas.first());
    if (t) d.transportadora = nc::transportadora(*t);
    d.itens.reserve(linhas.size());
    for (const LinhaNfeCompra& l : linhas) d.itens << nc::produto(l).item;
    notas::nfe::LeiauteNfe leiaute;
    leiaute.versao = notas::nfe::VersaoNfe::V104;
    leiaute.endereco_destinatario = false;
    leiaute.destinatario = QStringLiteral("fornecedor");
    return notas::nfe::verifica_dados_nfe(d, leiaute);
}

QString notanumero_c(const QString& ntxtnota) { return notas::nfe::limpa_numero_nota(ntxtnota).trimmed(); }

bool nota_numero_valido(const QString& ntxtnota) { return notas::nfe::numero_nota_valido(notanumero_c(ntxtnota)); }

QString nome_arquivo_nfe_compra(const QString& nota_numero) { return notas::nfe::nome_arquivo(nota_numero); }

std::optional<QByteArray> gera_nfe_compra(const QList<LinhaNfeCompra>& todas, const EntradaNfeCompra& e) {
    nc::exige_colunas(todas);
    const QList<LinhaNfeCompra> linhas = nc::linhas_de_item(todas);
    if (linhas.isEmpty()) return std::nullopt;
    nc::Arquivo a;
    a.linhas << QStringLiteral("A|1.04|NFe|");
    const LinhaNfeCompra& primeira = linhas.first();
    nc::identificacao(a, primeira, e);
    nc::partes(a, primeira, e);
    nc::Totais t;
    nc::itens(a, linhas, t);
    a.registro("W");
    // The invoice total as the layout adds it up from the other fields.
    const double frete = nc::centavos(primeira.numero(nc::C::FRETE)), seguro = nc::centavos(primeira.numero(nc::C::SEGURO));
    const double outras = nc::centavos(primeira.numero(nc::C::OUTRAS_DESPESAS));
    const double total = nc::centavos(t.produtos) + nc::centavos(t.icms_st) + frete + seguro + outras;
    a.registro("W02", {nc::valor(t.base), nc::valor(t.icms), nc::valor(t.base_st), nc::valor(t.icms_st),
                       nc::valor(t.produtos), nc::valor(frete), nc::valor(seguro), QStringLiteral("0.00"),
                       QStringLiteral("0.00"), nc::valor(0), nc::valor(t.pis), nc::valor(t.cofins), nc::valor(outras),
                       nc::valor(total)});
    // The services' totals: every field optional, none written as zero.
    const auto opcional = [](double v) { return nc::centavos(v) != 0 ? nc::valor(v) : QString(); };
    if (t.servicos != 0)
        a.registro("W17", {opcional(t.servicos), opcional(t.base_iss), opcional(t.iss), opcional(t.pis_servicos),
                           opcional(t.cofins_servicos)});
    nc::transporte(a, primeira, e);
    nc::informacoes(a, primeira);
    QByteArray bytes;
    for (const QString& linha : a.linhas) bytes += texto::paraWindows1252(linha) + QByteArrayLiteral("\r\n");
    return bytes;
}

QString mensagem_erro_nfe_compra() {
    return QStringLiteral("Erro. Nota Fiscal não foi gerada, verifique os dados cadastrais e a unidade [W].");
}

ResultadoNfeCompra gera_arquivo_nfe_compra(db::Connection& c, const QString& usuario,
                                           const std::function<ResultadoNotaCompra(db::Connection&)>& constroi,
                                           EntradaNfeCompra e, const QString& transportadora, const QString& pasta) {
    ResultadoNfeCompra r;
    db::Transaction t(c, purchases::chave_compras);
    // The builder is the caller's function: it runs inside the transaction
    // without its grant, writing only what its own code owns.
    const ResultadoNotaCompra nota = [&] {
        const db::SuspendeConcessoes alheio(c);
        return constroi(c);
    }();
    if (nota.parada != notas::ParadaDadosNota::Nenhuma) {
        r.situacao = SituacaoNfeCompra::Parada;
        r.parada = nota.parada;
        r.nota_livre = nota.nota_livre;
        return r;
    }
    r.fone_emitente = nota.fone_emitente;
    e.fone_emitente = nota.fone_emitente;
    QList<LinhaNfeCompra> linhas;
    std::optional<QByteArray> bytes;
    try {
        linhas = le_linhas_nfe_compra(c, usuario);
        if (const std::optional<QString> recusa = verificar_consistencia(linhas)) {
            r.situacao = SituacaoNfeCompra::Recusada;
            r.mensagem = *recusa;
            return r;
        }
        if (!transportadora.isEmpty()) e.transportadora = registers::transportadora_por_nome(c, transportadora);
        if (const std::optional<QString> recusa = verifica_dados_nfe_compra(linhas, e.transportadora)) {
            r.situacao = SituacaoNfeCompra::Recusada;
            r.mensagem = *recusa;
            return r;
        }
        bytes = gera_nfe_compra(linhas, e);
    } catch (const std::exception& ex) {
        throw ErroArquivoNfeCompra(ex.what());
    }
    if (!bytes) {
        r.situacao = SituacaoNfeCompra::SemLinhas;
        return r;
    }
    r.arquivo = QDir(pasta).filePath(nome_arquivo_nfe_compra(e.nota_numero));
    if (!notas::nfe::grava_e_confirma(r.arquivo, *bytes, t))
        throw ErroArquivoNfeCompra("o arquivo da nota não pôde ser gravado: " + r.arquivo.toStdString());
    return r;
}

} // namespace orv::purchases
