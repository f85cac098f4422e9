#include "sales/regras/nfe_venda.h"

#include <QDir>
#include <QStringList>
#include <stdexcept>
#include "core/regras/documentos.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "sales/regras/impressao_nota.h"
#include "notas/regras/nfe_arquivo.h"
#include "notas/regras/nfe_campos.h"
#include "notas/regras/nfe_emitente.h"
#include "notas/regras/nfe_verificacao.h"
#include "notas/regras/numero_nota.h"
#include "settings/regras/preferencias.h"
#include "sales/regras/chaves.h"

namespace orv::sales {

namespace nfe = notas::nfe;

namespace {

using CNfe = ColunaNfe;

// ------------------------------------------------------------- field pipeline

enum class AcentosNfe { Mantidos, RemoveCorta, CortaRemove };

// Trim, delete the listed characters, accents as asked, cut, blank rule.
QString nfev_campo(const QString& bruto, QStringView apagar, AcentosNfe a, qsizetype n) {
    QString s = bruto.trimmed();
    if (!apagar.isEmpty()) s = nfe::apaga(s, apagar);
    if (a == AcentosNfe::RemoveCorta) s = nfe::sem_acentos(s);
    s = nfe::corta(s, n);
    if (a == AcentosNfe::CortaRemove) s = nfe::sem_acentos(s);
    return nfe::branco(s);
}

QString nfev_col(const LinhaNfe& l, CNfe c, QStringView apagar, AcentosNfe a, qsizetype n) {
    return nfev_campo(l.texto(c), apagar, a, n);
}

constexpr QStringView kNfeApagaDoc = u" .,/\\-";
constexpr QStringView kNfeApagaCfop = u" .,/\\:_-";
constexpr QStringView kNfeApagaTransp = u",.- /\\";

// The one code of a field kept only when it is one of `aceitos`.
QString nfev_codigo(const LinhaNfe& l, CNfe c, std::initializer_list<const char*> aceitos, const char* padrao) {
    const QString v = l.texto(c);
    for (const char* a : aceitos)
        if (v == QLatin1String(a)) return v;
    return QString::fromLatin1(padrao);
}

// ------------------------------------------------------------------- writer

struct EscritaNfe {
    QStringList linhas;
    double total_base_icms = 0, total_icms = 0, total_base_st = 0, total_icms_st = 0;
    double total_produtos = 0, total_ipi = 0, total_pis = 0, total_cofins = 0;
    // The services' totals (the ISSQN totals record).
    double total_servicos = 0, total_base_iss = 0, total_iss = 0, total_pis_servicos = 0, total_cofins_servicos = 0;

    void poe(QStringView tag, std::initializer_list<QString> campos) { linhas << nfe::linha(tag, campos); }

    // An amount field (cut to 15) whose value as written goes into `total`.
    QString valor(double v, double* total = nullptr, qsizetype n = 15) {
        const QString s = nfe::numero(v, 2);
        if (total) *total += texto::centavos(v);
        return nfe::branco(nfe::corta(s, n));
    }
    // A rate field: two decimals, never cut (100 is written 100.00).
    QString aliquota(double v) { return nfe::taxa(v); }
};

// The ICMS record tag a product line asks for (upper-cased, not trimmed).
QString nfev_tag_icms(const LinhaNfe& l) { return l.texto(CNfe::TIPOTRINUTACAO).toUpper(); }

// Whether a product line's ICMS group is one of the Simples Nacional ones.
bool nfev_simples(const LinhaNfe& l) {
    const QString t = nfev_tag_icms(l);
    return t == QLatin1String("N10C") || t == QLatin1String("N10D") || t == QLatin1String("N10G");
}

// The tax regime of the issuer as the ICMS groups of the file show it: "3"
// (normal regime) when a product line carries a CST group, "1" (Simples
// Nacional) otherwise.
QString nfev_regime(const QList<LinhaNfe>& linhas) {
    for (const LinhaNfe& l : linhas)
        if (!l.servico() && !nfev_simples(l)) return QStringLiteral("3");
    return QStringLiteral("1");
}

// A customer abroad (state "EX") without a CNPJ or CPF: the one recipient
// the layout takes without a document.
bool nfev_exterior_sem_documento(const LinhaNfe& l) {
    return l.texto(CNfe::ESTADO).trimmed().toUpper() == QLatin1String("EX") &&
           nfe::apaga(l.texto(CNfe::CNPJ).trimmed(), u" .,/\\:_-").isEmpty();
}

// The line's amount: its own value, a service's included.
double nfev_valor_linha(const LinhaNfe& l) { return l.numero(CNfe::VALOR); }

bool nfev_pessoa_fisica(const LinhaNfe& l) {
    return l.texto(CNfe::TIPO_PESSOA).trimmed().toUpper() == QLatin1String("F");
}

// The customer as the E records write it: the CNPJ of a company, the CPF
// of a person, none for one abroad without either.
notas::nfe::ParteNfe nfev_destinatario(const LinhaNfe& l) {
    using notas::nfe::DocumentoNfe;
    const AcentosNfe R = AcentosNfe::RemoveCorta;
    notas::nfe::ParteNfe p;
    p.codigo = l.texto(CNfe::CIA).trimmed();
    p.nome = nfev_col(l, CNfe::RAZAO, {}, R, 60);
    p.nome_cadastro = l.texto(CNfe::RAZAO);
    if (nfev_exterior_sem_documento(l)) {
        p.tipo_documento = DocumentoNfe::Nenhum;
    } else if (nfev_pessoa_fisica(l)) {
        p.tipo_documento = DocumentoNfe::Cpf;
        p.documento = nfe::apaga(l.texto(CNfe::CNPJ).trimmed(), u" .,/\\:_-");
    } else {
        p.tipo_documento = DocumentoNfe::Cnpj;
        p.documento = nfe::apaga(l.texto(CNfe::CNPJ).trimmed(), kNfeApagaDoc);
    }
    p.logradouro = nfev_col(l, CNfe::ENDERECO, {}, R, 60);
    p.numero = nfev_col(l, CNfe::NUMERO_ENDERECO, {}, R, 60);
    p.bairro = nfev_col(l, CNfe::BAIRRO, {}, R, 60);
    p.codigo_municipio = l.texto(CNfe::CODIGO_MUNICIPIO_DESTINATARIO);
    p.municipio = nfev_col(l, CNfe::CIDADE, {}, R, 60);
    p.uf = l.texto(CNfe::ESTADO);
    p.cep = nfe::branco(nfe::cep(l.texto(CNfe::CEP)));
    return p;
}

void nfev_cabecalho(EscritaNfe& w, const LinhaNfe& l, const JanelaNfe& j, const QString& regime) {
    w.linhas << QStringLiteral("NOTAFISCAL|1|") << QStringLiteral("A|2.00|NFe|");

    // B: identification.
    const QDate a = texto::le_data(j.data_a), b = texto::le_data(j.data_b), saida = texto::le_data(j.data_saida);
    QString ind_pag = QStringLiteral("2");
    if (a.isValid()) ind_pag = b.isValid() || a > j.data_hoje ? QStringLiteral("1") : QStringLiteral("0");
    const QDate emissao = l.data(CNfe::DATAEMISSAO);
    const QString fmt_data = QStringLiteral("yyyy-MM-dd");
    w.poe(u"B", {nfe::corta(l.texto(CNfe::CODIGO_UF, QStringLiteral(" ")), 2),
                 QStringLiteral(" "),
                 nfe::corta(nfe::sem_acentos(l.texto(CNfe::NATUREZA, QStringLiteral(" "))), 60),
                 ind_pag,
                 QStringLiteral("55"),
                 QStringLiteral("1"),
                 nfe::corta(nfe::limpa_campo(j.numero_nota), 9),
                 emissao.isValid() ? emissao.toString(fmt_data) : QString(),
                 saida.isValid() ? saida.toString(fmt_data) : QStringLiteral(" "),
                 QString(),
                 QStringLiteral("1"),
                 nfe::ultimos(nfe::digitos(l.texto(CNfe::MINICIPO_GERADOR_IBGE)), 7),
                 QStringLiteral("1"),
                 nfev_codigo(l, CNfe::FORMA_EMISSAO, {"1", "2"}, "1"),
                 QStringLiteral(" "),
                 nfev_codigo(l, CNfe::AMBIENTE, {"1", "2"}, "2"),
                 nfev_codigo(l, CNfe::FINALIDADE, {"1", "2", "3"}, "1"),
                 QStringLiteral("0"),
                 QStringLiteral("2.0.7"),
                 QString(),
                 QString()});

    // C, C02, C05: the issuing company.
    w.linhas << nfe::registros_emitente(l, nfe::VersaoNfe::V200, j.fone_emitente, regime);

    // E, E02/E03, E05: the customer. An e-mail address longer than the
    // field is left out: a cut one would be another address.
    const notas::nfe::ParteNfe de = nfev_destinatario(l);
    QString email = nfe::limpa_campo(j.email_destinatario).trimmed();
    if (email.size() > 60) email.clear();
    w.poe(u"E", {de.nome,
                 nfev_pessoa_fisica(l) ? QString() : nfe::branco(nfe::corta(nfe::inscricao_estadual(l.texto(CNfe::IE)), 14)),
                 nfe::branco(nfe::corta(nfe::digitos(l.texto(CNfe::INSCRICAO_SUFRAMA)), 9)), email});
    switch (de.tipo_documento) {
    case notas::nfe::DocumentoNfe::Nenhum: w.poe(u"E02", {QString()}); break;   // abroad: the CNPJ empty
    case notas::nfe::DocumentoNfe::Cpf: w.poe(u"E03", {nfe::branco(nfe::corta(de.documento, 11))}); break;
    case notas::nfe::DocumentoNfe::Cnpj: w.poe(u"E02", {nfe::branco(nfe::corta(de.documento, 14))}); break;
    }
    w.poe(u"E05", {de.logradouro, de.numero, nfev_col(l, CNfe::COMPLEMENTO_DETINATARIO, {}, AcentosNfe::RemoveCorta, 60),
                   de.bairro, nfe::branco(nfe::corta(nfe::digitos(de.codigo_municipio), 7)), de.municipio,
                   nfe::branco(nfe::corta(nfe::sem_acentos(de.uf.trimmed().toUpper()), 2)), de.cep,
                   QStringLiteral("1058"), QStringLiteral("BRASIL"),
                   nfe::branco(nfe::telefone(l.texto(CNfe::TELEFONE1), 14))});
}

// The item's share of the invoice's freight, insurance, discount and other
// costs (each written on the item, summing to the totals record).
struct RateioItemNfe {
    double frete = 0, seguro = 0, desconto = 0, outras = 0;
};

// The NCM of a product line as the layout takes it: eight digits, or empty.
QString nfev_ncm(const LinhaNfe& l) {
    const QString ncm = nfe::corta(nfe::limpa_ncm(l.texto(CNfe::CLASS_FISCAL)), 8);
    return ncm.size() == 8 && core::so_digitos(ncm) ? ncm : QString();
}

// The CFOP of a line, cleaned; a longer text keeps its first four (a
// service line its last four).
QString nfev_cfop(const LinhaNfe& l, bool servico) {
    QString cfop = nfe::apaga(l.texto(CNfe::CFOP).trimmed(), kNfeApagaCfop).trimmed();
    if (cfop.size() > 4) cfop = servico ? cfop.right(4) : cfop.left(4);
    return cfop;
}

// The ICMS records a product line may ask for, each with the codes it
// carries; an empty tag is written as N02. Another tag (N05, N07, N09,
// N10e, N10f, N10h, or one with blanks around it) is refused by the data
// check and by the writer, never written as a taxed N02.
const QList<notas::nfe::RegistroIcmsNfe>& nfev_registros_icms() {
    static const QList<notas::nfe::RegistroIcmsNfe> r{
        {QStringLiteral("N02"), QStringLiteral("CST 00")},
        {QStringLiteral("N03"), QStringLiteral("CST 10")},
        {QStringLiteral("N04"), QStringLiteral("CST 20")},
        {QStringLiteral("N06"), QStringLiteral("CST 40, 41 ou 50")},
        {QStringLiteral("N08"), QStringLiteral("CST 60")},
        {QStringLiteral("N10"), QStringLiteral("CST 90")},
        {QStringLiteral("N10c"), QStringLiteral("CSOSN 101")},
        {QStringLiteral("N10d"), QStringLiteral("CSOSN 102, 103, 300 ou 400")},
        {QStringLiteral("N10g"), QStringLiteral("CSOSN 500")}};
    return r;
}

// The record a product line asks for: its tag, N02 when it is empty;
// nullopt when the file writes no such record.
std::optional<QString> nfev_registro_icms(const LinhaNfe& l) {
    const QString tag = nfev_tag_icms(l);
    if (tag.isEmpty()) return QStringLiteral("N02");
    for (const notas::nfe::RegistroIcmsNfe& r : nfev_registros_icms())
        if (r.tag.toUpper() == tag) return tag;
    return std::nullopt;
}

// The situation codes a product line's ICMS record takes from
// TIPOISENCAOICMS: N06 a CST, N10d a Simples Nacional CSOSN; the other
// records write their own.
struct SituacaoIcmsNfe {
    QStringList aceitas;
    const char* padrao = nullptr;   // written when the column is empty
    bool csosn = false;
};
std::optional<SituacaoIcmsNfe> nfev_situacao_icms(const LinhaNfe& l) {
    const QString tag = nfev_tag_icms(l);
    if (tag == QLatin1String("N06"))
        return SituacaoIcmsNfe{{QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("50")}, "41", false};
    if (tag == QLatin1String("N10D"))
        return SituacaoIcmsNfe{
            {QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("300"), QStringLiteral("400")}, "102", true};
    return std::nullopt;
}
// The code the record writes: the stored one without blanks around it, the
// record's default when there is none. One the record does not take is
// refused by the data check (verifica_dados_nfe_venda), never replaced.
QString nfev_codigo_situacao(const LinhaNfe& l, const SituacaoIcmsNfe& s) {
    const QString v = l.texto(CNfe::TIPOISENCAOICMS).trimmed();
    return v.isEmpty() ? QString::fromLatin1(s.padrao) : v;
}

// An item's I fields: the checked ones (notas::nfe::ItemNfe) and those the
// check leaves alone.
struct ProdutoNfe {
    notas::nfe::ItemNfe item;
    QString cprod;            // the code, or "CFOP" and the CFOP for a line without one
    QString unidade;          // "Serv" when there is none
    QString unidade_trib;
    QString unitario_trib;
};

ProdutoNfe nfev_item(const LinhaNfe& l, bool servico) {
    ProdutoNfe p;
    notas::nfe::ItemNfe& i = p.item;
    i.codigo = l.texto(CNfe::PRODUTO).trimmed();
    i.servico = servico;
    QString codigo = l.texto(CNfe::CODIGO).trimmed();
    if (codigo.isEmpty())
        codigo = QStringLiteral("CFOP") +
                 nfe::ultimos(nfe::apaga(l.texto(CNfe::CFOP).trimmed(), u" .,/\\:-"), 4).trimmed();
    p.cprod = nfe::branco(nfe::corta(nfe::sem_acentos(codigo).trimmed(), 60));
    QString descricao = l.texto(CNfe::DESCRICAO).trimmed();
    if (descricao.isEmpty()) descricao = l.texto(CNfe::DESCRICAO_SERV).trimmed();
    i.descricao = nfe::branco(nfe::corta(nfe::sem_acentos(descricao), 120));
    // A service has no goods classification: the layout's "00".
    i.ncm = servico ? QStringLiteral("00") : nfev_ncm(l);
    if (!servico) i.ncm_cadastro = l.texto(CNfe::CLASS_FISCAL);
    i.cfop = nfev_cfop(l, servico);
    if (servico) i.lista_servico = nfe::lista_servico(l.texto(CNfe::LCSERVICO));
    if (!servico) {
        i.registro_icms = nfev_registro_icms(l).value_or(l.texto(CNfe::TIPOTRINUTACAO));
        i.registros_icms = nfev_registros_icms();
    }
    if (!servico)
        if (const auto situacao = nfev_situacao_icms(l)) {
            i.cst_icms = nfev_codigo_situacao(l, *situacao);
            i.csts_aceitos = situacao->aceitas;
            i.csosn = situacao->csosn;
        }
    const QString unidade = l.texto(CNfe::UNIDADE).trimmed();
    const auto unid = [](const QString& u) { return u.isEmpty() ? QStringLiteral("Serv") : nfe::corta(u, 6); };
    p.unidade = unid(nfe::sem_acentos(unidade));
    p.unidade_trib = unid(unidade);

    const double valor = nfev_valor_linha(l);
    QString qtde, unitario;
    if (servico) {
        qtde = QStringLiteral("1.0000");
        unitario = nfe::numero(valor, 4);
        p.unitario_trib = nfe::numero(valor, 10);
    } else {
        const double q = l.numero(CNfe::QTDE);
        qtde = nfe::numero(q, 4);
        unitario = p.unitario_trib = nfe::numero(q > 0 ? valor / q : l.numero(CNfe::PRECO), 10);
    }
    i.quantidade = nfe::branco(nfe::corta(qtde, 12));
    i.unitario = nfe::branco(nfe::corta(unitario, 16));
    p.unitario_trib = nfe::branco(nfe::corta(p.unitario_trib, 16));
    i.valor = nfe::branco(nfe::corta(nfe::numero(valor, 2), 15));
    return p;
}

// H and I of one item; adds the item's amount to the products total.
void nfev_produto(EscritaNfe& w, const LinhaNfe& l, int item, bool servico, const RateioItemNfe& r) {
    // The layout takes no negative discount (verifica_dados_nfe_venda names the item).
    if (r.desconto < 0) throw std::invalid_argument("O desconto de um item da nota é negativo.");
    w.poe(u"H", {QString::number(item), QStringLiteral(" ")});
    const ProdutoNfe p = nfev_item(l, servico);
    w.total_produtos += texto::centavos(nfev_valor_linha(l));
    const auto parte = [](double v, const QString& vazio) { return v != 0 ? nfe::numero(v, 2) : vazio; };
    const QString b = QStringLiteral(" ");
    w.poe(u"I", {p.cprod,
                 b,
                 p.item.descricao,
                 nfe::branco(p.item.ncm),
                 b,
                 nfe::branco(p.item.cfop),
                 p.unidade,
                 p.item.quantidade,
                 p.item.unitario,
                 p.item.valor,
                 b,
                 p.unidade_trib,
                 p.item.quantidade,
                 p.unitario_trib,
                 parte(r.frete, b),
                 parte(r.seguro, b),
                 parte(r.desconto, b),
                 parte(r.outras, QString()),
                 QStringLiteral("1"),
                 QString(),
                 QString()});
}

// The ICMS situation record of a product line. Every record carries all the
// fields of its group; optional rates (margins, reductions) are empty when
// there is none.
void nfev_icms(EscritaNfe& w, const LinhaNfe& l, double credito) {
    QString origem = nfe::corta(l.texto(CNfe::ORIGEMMERCADORIA).trimmed(), 1);
    if (origem.isEmpty()) origem = QStringLiteral("0");
    // A record the file does not write was refused by the data check.
    const std::optional<QString> registro = nfev_registro_icms(l);
    if (!registro)
        throw std::invalid_argument("registro do ICMS que a nota não gera: " +
                                    l.texto(CNfe::TIPOTRINUTACAO).toStdString());
    const QString tag = *registro;
    // The situation code of TIPOISENCAOICMS (N06, N10d), checked before.
    const auto codigo = [&] {
        const SituacaoIcmsNfe situacao = *nfev_situacao_icms(l);
        const QString v = nfev_codigo_situacao(l, situacao);
        if (!situacao.aceitas.contains(v))
            throw std::invalid_argument("situação tributária do ICMS que o registro não aceita: " + v.toStdString());
        return v;
    };
    const auto n = [&](CNfe c) { return l.numero(c); };
    const QString modbc = QStringLiteral("0"), modbcst = QStringLiteral("4");
    if (tag == QLatin1String("N03")) {
        w.poe(u"N03", {origem, QStringLiteral("10"), modbc, w.valor(n(CNfe::BASECALCULO_ITEM), &w.total_base_icms),
                       w.aliquota(n(CNfe::ALIQUOTA_ICMS)), w.valor(n(CNfe::ICMS_VALOR), &w.total_icms), modbcst,
                       nfe::taxa_opcional(n(CNfe::ALIQUOTA_SUBSTITUICAO_ITEM)), QString(),
                       w.valor(n(CNfe::BASE_SUBSTITUICAP_ITEM), &w.total_base_st),
                       w.aliquota(n(CNfe::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM)),
                       w.valor(n(CNfe::VALOR_ICMS_SUBSTITUICAO_ITEM), &w.total_icms_st)});
    } else if (tag == QLatin1String("N04")) {
        w.poe(u"N04", {origem, QStringLiteral("20"), modbc, w.aliquota(n(CNfe::ALIQUOTAREDUCAO_BC)),
                       w.valor(n(CNfe::BASECALCULO_ITEM), &w.total_base_icms), w.aliquota(n(CNfe::ALIQUOTA_ICMS)),
                       w.valor(n(CNfe::ICMS_VALOR), &w.total_icms)});
    } else if (tag == QLatin1String("N06")) {
        w.poe(u"N06", {origem, codigo(), QString(), QString()});
    } else if (tag == QLatin1String("N10C")) {
        w.poe(u"N10c", {origem, QStringLiteral("101"), w.aliquota(credito), w.valor(credito * n(CNfe::VALOR) / 100)});
    } else if (tag == QLatin1String("N10D")) {
        w.poe(u"N10d", {origem, codigo()});
    } else if (tag == QLatin1String("N10G")) {
        // ST charged before: informative, no part of the invoice's ST totals.
        w.poe(u"N10g", {origem, QStringLiteral("500"), w.valor(n(CNfe::BASE_SUBSTITUICAP_ITEM)),
                        w.valor(n(CNfe::VALOR_ICMS_SUBSTITUICAO_ITEM))});
    } else if (tag == QLatin1String("N08")) {
        // ST charged before (retained): informative, not added to the totals.
        w.poe(u"N08", {origem, QStringLiteral("60"), w.valor(n(CNfe::BASE_SUBSTITUICAP_ITEM)),
                       w.valor(n(CNfe::VALOR_ICMS_SUBSTITUICAO_ITEM))});
    } else if (tag == QLatin1String("N10")) {
        w.poe(u"N10", {origem, QStringLiteral("90"), modbc, nfe::taxa_opcional(n(CNfe::ALIQUOTAREDUCAO_BC)),
                       w.valor(n(CNfe::BASECALCULO_ITEM), &w.total_base_icms), w.aliquota(n(CNfe::ALIQUOTA_ICMS)),
                       w.valor(n(CNfe::ICMS_VALOR), &w.total_icms), modbcst,
                       nfe::taxa_opcional(n(CNfe::ALIQUOTA_SUBSTITUICAO_ITEM)), QString(),
                       w.valor(n(CNfe::BASE_SUBSTITUICAP_ITEM), &w.total_base_st),
                       w.aliquota(n(CNfe::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM)),
                       w.valor(n(CNfe::VALOR_ICMS_SUBSTITUICAO_ITEM), &w.total_icms_st)});
    } else {   // N02
        w.poe(u"N02", {origem, QStringLiteral("00"), modbc, w.valor(n(CNfe::BASECALCULO_ITEM), &w.total_base_icms),
                       w.aliquota(n(CNfe::ALIQUOTA_ICMS)), w.valor(n(CNfe::ICMS_VALOR), &w.total_icms)});
    }
}

// The IPI group of a product line with an IPI amount.
void nfev_ipi(EscritaNfe& w, const LinhaNfe& l) {
    const double ipi = l.numero(CNfe::ITEM_IPI);
    if (ipi == 0) return;
    const QString b = QStringLiteral(" ");
    w.poe(u"O", {b, b, b, b, QStringLiteral("999")});
    if (l.texto(CNfe::TIPOIPI).trimmed() == QLatin1String("7")) {
        w.poe(u"O07", {QStringLiteral("50"), w.valor(ipi, &w.total_ipi)});
        w.poe(u"O10", {w.valor(l.numero(CNfe::VALOR)), w.aliquota(l.numero(CNfe::ALIQUOTA_IPI))});
    } else {
        // The untaxed IPI situations the group takes; another code reads 51.
        QString cst = nfe::corta(l.texto(CNfe::TIPO_SITUACAO_IPI).trimmed(), 2);
        static const QStringList isentos = QStringLiteral("01 02 03 04 05 51 52 53 54 55").split(QLatin1Char(' '));
        if (!isentos.contains(cst)) cst = QStringLiteral("51");
        w.poe(u"O08", {cst});
    }
}

// The PIS or COFINS group: taxed without a SUFRAMA registration. A
// service's amounts go to the services' totals.
void nfev_contribuicao(EscritaNfe& w, const LinhaNfe& l, double base, bool pis, bool servico) {
    const double taxa = l.numero(pis ? CNfe::PIS : CNfe::COFINS);
    w.poe(pis ? u"Q" : u"S", {});
    if (l.texto(CNfe::INSCRICAO_SUFRAMA).isEmpty()) {
        double* total = servico ? (pis ? &w.total_pis_servicos : &w.total_cofins_servicos)
                                : (pis ? &w.total_pis : &w.total_cofins);
        w.poe(pis ? u"Q05" : u"S05", {QStringLiteral("99"), w.valor(base * taxa / 100, total)});
        w.poe(pis ? u"Q07" : u"S07", {w.valor(base), w.aliquota(taxa)});
    } else {
        w.poe(pis ? u"Q04" : u"S04", {QStringLiteral("08")});
    }
}

// The ISSQN record of a service line, in the place of its ICMS group.
void nfev_issqn(EscritaNfe& w, const LinhaNfe& l) {
    const double servico = nfev_valor_linha(l), taxa = l.numero(CNfe::ALIQUOTA_ISS);
    const double iss = texto::arredonda_casas(taxa, 2) * texto::centavos(servico) / 100;
    w.total_servicos += texto::centavos(servico);
    w.poe(u"U", {w.valor(servico, &w.total_base_iss), w.aliquota(taxa), w.valor(iss, &w.total_iss),
                 nfe::ultimos(nfe::digitos(l.texto(CNfe::MINICIPO_GERADOR_IBGE)), 7),
                 nfe::lista_servico(l.texto(CNfe::LCSERVICO)), QStringLiteral("N")});
}

// The invoice's charges shared out among the items by their amounts.
QList<RateioItemNfe> nfev_rateio(const QList<LinhaNfe>& linhas, const JanelaNfe& j) {
    QList<double> pesos;
    pesos.reserve(linhas.size());
    for (const LinhaNfe& l : linhas) pesos << texto::centavos(nfev_valor_linha(l));
    const LinhaNfe& p = linhas.front();
    using texto::centavos;
    const QList<double> frete = nfe::rateio(centavos(p.numero(CNfe::FRETE)), pesos);
    const QList<double> seguro = nfe::rateio(centavos(p.numero(CNfe::SEGURO)), pesos);
    const QList<double> desconto = nfe::rateio(centavos(j.descontos), pesos);
    const QList<double> outras = nfe::rateio(centavos(p.numero(CNfe::OUTRAS_DESPESAS)), pesos);
    QList<RateioItemNfe> r;
    r.reserve(linhas.size());
    for (qsizetype i = 0; i < linhas.size(); ++i) r << RateioItemNfe{frete[i], seguro[i], desconto[i], outras[i]};
    return r;
}

void nfev_itens(EscritaNfe& w, const QList<LinhaNfe>& linhas, const JanelaNfe& j) {
    bool ok = false;
    const double lida = texto::parseNumeroBr(j.aliquota_credito, &ok);
    const double credito = ok ? lida : 0;
    const QList<RateioItemNfe> rateio = nfev_rateio(linhas, j);
    int item = 0;
    for (const LinhaNfe& l : linhas) {
        const bool servico = l.servico();
        const RateioItemNfe& parte = rateio[item];
        nfev_produto(w, l, ++item, servico, parte);
        w.poe(u"M", {});
        if (!servico) {
            w.poe(u"N", {});
            nfev_icms(w, l, credito);
            nfev_ipi(w, l);
        } else {
            nfev_issqn(w, l);
        }
        const double base = nfev_valor_linha(l);
        nfev_contribuicao(w, l, base, true, servico);
        nfev_contribuicao(w, l, base, false, servico);
    }
}

QString nfev_transp(const QVariant& v) { return v.isNull() ? QString() : nfe::limpa_campo(v.toString()).trimmed(); }

// The carrier as X04/X05 write it: its CPF when it has one, else its CNPJ.
notas::nfe::ParteNfe nfev_transportadora(const TransportadoraNfe& t) {
    notas::nfe::ParteNfe p;
    p.codigo = nfev_transp(t.codigo);
    const QString cpf = nfev_transp(t.cpf);
    p.tipo_documento = cpf.isEmpty() ? notas::nfe::DocumentoNfe::Cnpj : notas::nfe::DocumentoNfe::Cpf;
    p.documento = nfe::apaga(cpf.isEmpty() ? nfev_transp(t.cnpj) : cpf, kNfeApagaTransp);
    return p;
}

void nfev_fim(EscritaNfe& w, const LinhaNfe& l, const std::optional<TransportadoraNfe>& t, const JanelaNfe& j) {
    const auto n = [&](CNfe c) { return l.numero(c); };
    using texto::centavos;
    w.poe(u"W", {});
    // The invoice total as the layout adds it up from the other fields.
    const double frete = centavos(n(CNfe::FRETE)), seguro = centavos(n(CNfe::SEGURO));
    const double outras = centavos(n(CNfe::OUTRAS_DESPESAS)), desconto = centavos(j.descontos);
    const double total = centavos(w.total_produtos) - desconto + centavos(w.total_icms_st) + frete + seguro + outras +
                         centavos(w.total_ipi);
    w.poe(u"W02",
          {w.valor(w.total_base_icms), w.valor(w.total_icms), w.valor(w.total_base_st), w.valor(w.total_icms_st),
           w.valor(w.total_produtos), w.valor(frete), w.valor(seguro), nfe::numero(desconto, 2),
           QStringLiteral("0.00"), w.valor(w.total_ipi), w.valor(w.total_pis), w.valor(w.total_cofins),
           w.valor(outras), w.valor(total)});
    // The services' totals: every field optional, none written as zero.
    const auto opcional = [&](double v) { return centavos(v) != 0 ? w.valor(v) : QString(); };
    if (w.total_servicos != 0)
        w.poe(u"W17", {opcional(w.total_servicos), opcional(w.total_base_iss), opcional(w.total_iss),
                       opcional(w.total_pis_servicos), opcional(w.total_cofins_servicos)});

    w.poe(u"X", {l.texto(CNfe::TIPOFRETE) == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("0")});
    if (t) {
        const AcentosNfe K = AcentosNfe::Mantidos;
        const QString uf = nfe::corta(nfev_transp(t->estado).toUpper(), 2);
        w.poe(u"X03", {nfev_campo(nfev_transp(t->codigo), {}, K, 60),
                       nfe::branco(nfe::corta(nfe::inscricao_estadual(nfev_transp(t->ie)), 14)),
                       nfev_campo(nfev_transp(t->endereco), {}, K, 60), nfe::branco(nfe::uf_valida(uf) ? uf : QString()),
                       nfev_campo(nfev_transp(t->cidade), {}, K, 60)});
        const notas::nfe::ParteNfe p = nfev_transportadora(*t);
        if (p.tipo_documento == notas::nfe::DocumentoNfe::Cpf)
            w.poe(u"X05", {nfe::branco(nfe::corta(p.documento, 11))});
        else
            w.poe(u"X04", {nfe::branco(nfe::corta(p.documento, 14))});
    }
    w.poe(u"X11", {w.valor(frete), w.valor(frete), w.aliquota(n(CNfe::FRETE_ALIQUOTA)),
                   w.valor(n(CNfe::FRETE_VALORICMS)), QStringLiteral("5351"),
                   nfe::branco(nfe::corta(nfe::digitos(l.texto(CNfe::MINICIPO_GERADOR_IBGE)), 7))});

    // The vehicle, when its plate and state fit the layout (letters and
    // digits; one of the states).
    const QString placa = nfe::letras_digitos(l.texto(CNfe::PLACA));
    const QString uf_placa = nfe::apaga(l.texto(CNfe::UFPLACA).toUpper(), u",. /");
    if (nfe::placa_valida(placa) && nfe::uf_valida(uf_placa))
        w.poe(u"X18", {placa, uf_placa, QStringLiteral(" ")});

    // The volumes: species, brand, weights.
    const double volumes = n(CNfe::QUANTIDADE);
    const auto peso = [](const QString& texto) {
        bool ok = false;
        const double v = texto::parseNumeroBr(nfe::limpa_campo(texto), &ok);
        return ok && v > 0 ? nfe::corta(nfe::numero(v, 3), 15) : QStringLiteral(" ");
    };
    if (volumes > 0)
        w.poe(u"X26", {nfe::branco(nfe::corta(nfe::inteiro(volumes), 15)),
                       nfe::branco(nfe::corta(nfe::limpa_campo(j.especie).trimmed().toUpper(), 55)),
                       nfe::branco(nfe::corta(nfe::limpa_campo(j.marca).trimmed(), 60)), QStringLiteral(" "),
                       peso(j.peso_liquido), peso(j.peso_bruto)});

    // Z: the installments (those with a date, each under its own letter)
    // before the taxpayer's text.
    QString parcelas;
    static const CNfe datas[6] = {CNfe::DATAA, CNfe::DATAB, CNfe::DATAC, CNfe::DATAD, CNfe::DATAE, CNfe::DATAF};
    static const CNfe valores[6] = {CNfe::VALORA, CNfe::VALORB, CNfe::VALORC, CNfe::VALORD, CNfe::VALORE, CNfe::VALORF};
    for (int i = 0; i < 6; ++i) {
        const QDate d = l.data(datas[i]);
        if (!d.isValid()) continue;
        parcelas += i == 0 ? QStringLiteral(" [DUPLICATA(S) A = ") : QStringLiteral(" [%1 = ").arg(QChar(u'A' + i));
        parcelas += texto::formata_data(d) + QStringLiteral("  ") +
                    texto::formata(n(valores[i]), QStringLiteral("####0.00")) + QStringLiteral(" ]");
    }
    const auto z = [](QString s, qsizetype max) {
        return nfe::branco(nfe::corta(nfe::sem_acentos(s).replace(QLatin1Char(','), QLatin1Char('.')), max));
    };
    w.poe(u"Z", {z(l.texto(CNfe::ADICIONAIS_FISCO), 250),
                 z(parcelas + l.texto(CNfe::ADICIONAIS_CONTIBUINTE), 3500)});

    const QString email = nfe::limpa_campo(j.email_destinatario);
    if (!email.trimmed().isEmpty()) {
        const QString copia = nfe::limpa_campo(j.email_copia).trimmed();
        const QString e = copia.isEmpty() ? email : email + QLatin1Char(';') + copia;
        w.linhas << QStringLiteral("@|") + e + QLatin1Char('|') + e + QStringLiteral("|||");
    }
}

}  // namespace

// --------------------------------------------------------------- reading

QList<LinhaNfe> le_linhas_nfe(const db::Connection& c) {
    return nfe::le_linhas_nfe(
        c, QStringLiteral("SELECT * FROM %1 WHERE DESCRICAO_SERV <> '' OR CODIGO <> '' ORDER BY ID_NOTA")
               .arg(db::quoteIdentifier(QString::fromLatin1(notas::kTabelaNotaNfe))));
}

std::optional<TransportadoraNfe> le_transportadora_nfe(const db::Connection& c, const QString& codigo) {
    if (codigo.isEmpty()) return std::nullopt;
    db::Recordset t =
        c.open(QStringLiteral("SELECT CODIGOTRANSPORTADORS, IE, END_TRANSP, ESTADO_TRANSP, CIDADE_TRANSP, "
                              "CPF, CNPJ FROM transp WHERE CODIGOTRANSPORTADORS = ? ORDER BY rowid LIMIT 1"),
               {codigo});
    if (t.Eof()) return std::nullopt;
    return TransportadoraNfe{t.value(0), t.value(1), t.value(2), t.value(3), t.value(4), t.value(5), t.value(6)};
}

// -------------------------------------------------------------- the check

std::optional<QString> verifica_dados_nfe_venda(const QList<LinhaNfe>& linhas,
                                                const std::optional<TransportadoraNfe>& t, const JanelaNfe& janela) {
    if (linhas.isEmpty()) return std::nullopt;
    notas::nfe::DadosNfe d;
    d.emitente = nfe::emitente_nfe(linhas.front(), nfe::VersaoNfe::V200);
    d.destinatario = nfev_destinatario(linhas.front());
    if (t) d.transportadora = nfev_transportadora(*t);
    d.itens.reserve(linhas.size());
    const QList<RateioItemNfe> rateio = nfev_rateio(linhas, janela);
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        notas::nfe::ItemNfe i = nfev_item(linhas[n], linhas[n].servico()).item;
        if (rateio[n].desconto != 0) i.desconto = nfe::numero(rateio[n].desconto, 2);
        d.itens << i;
    }
    return nfe::verifica_dados_nfe(d, nfe::LeiauteNfe{});
}

QString titulo_consistencia_nfe() { return QStringLiteral("Programa"); }

QString mensagem_falha_nfe() {
    return QStringLiteral("Erro. Nota Fiscal não foi gerada, verifique os dados cadastrais e a unidade [W].");
}

QString nome_arquivo_nfe(const QString& numero_limpo) { return nfe::nome_arquivo(numero_limpo); }

// ------------------------------------------------------------- the writer

QByteArray gerar_arquivo(const QList<LinhaNfe>& linhas, const std::optional<TransportadoraNfe>& transportadora,
                         const JanelaNfe& janela) {
    if (linhas.isEmpty()) throw std::invalid_argument("A nota não tem itens.");
    EscritaNfe w;
    w.linhas.reserve(12 + 12 * linhas.size());
    nfev_cabecalho(w, linhas.front(), janela, nfev_regime(linhas));
    nfev_itens(w, linhas, janela);
    nfev_fim(w, linhas.front(), transportadora, janela);
    QString texto;
    qsizetype n = 0;
    for (const QString& s : w.linhas) n += s.size() + 2;
    texto.reserve(n);
    for (const QString& s : w.linhas) {
        texto += s;
        texto += QLatin1String("\r\n");
    }
    return texto::paraWindows1252(texto);
}

// ------------------------------------------------------------ the command

ResultadoNfe emite_nfe(db::Connection& c, const EntradaNfe& e) {
    const QString numero = nfe::limpa_numero_nota(e.dados.venda.nota);
    if (!nfe::numero_nota_valido(numero)) throw std::invalid_argument(notas::mensagem_numero_nota().toStdString());
    ResultadoNfe r;
    r.numero = numero.toLongLong();
    EntradaDadosNota dados = e.dados;
    dados.venda.nota = numero;

    db::Transaction t(c, sales::chave_vendas);
    // Issued again to the order the register gives it to: no new number, the
    // counter stays (read before the build registers it).
    const bool reemissao = notas::numero_nota_registrado(
        c, r.numero, {notas::DocumentoNota::Venda, dados.venda.pedido.trimmed(), {}, {}, {}});
    const ResultadoDadosNota d = carrega_dados_nota(c, dados);
    if (d.parada != notas::ParadaDadosNota::Nenhuma) {
        r.situacao = SituacaoNfe::ParadaDados;
        r.parada = d.parada;
        r.nota_livre = d.nota_livre;
        r.mensagem = d.parada == notas::ParadaDadosNota::NumeroUsado
                         ? notas::mensagem_numero_nota_usado(r.numero, d.nota_livre)
                         : notas::mensagem_dados_nota(d.parada);
        return r;
    }
    r.situacao = SituacaoNfe::Falha;
    r.mensagem = mensagem_falha_nfe();
    try {
        const QList<LinhaNfe> linhas = le_linhas_nfe(c);
        if (linhas.isEmpty()) return r;
        if (const auto falta = verificar_consistencia(linhas.front())) {
            r.situacao = SituacaoNfe::Inconsistente;
            r.mensagem = *falta;
            return r;
        }
        JanelaNfe j = e.janela;
        j.numero_nota = numero;
        j.fone_emitente = d.fone_emitente;
        j.email_destinatario = d.email_destinatario;
        const std::optional<TransportadoraNfe> transportadora = le_transportadora_nfe(c, j.transportadora);
        if (const auto recusa = verifica_dados_nfe_venda(linhas, transportadora, j)) {
            r.situacao = SituacaoNfe::Inconsistente;
            r.mensagem = *recusa;
            return r;
        }
        const QByteArray arquivo = gerar_arquivo(linhas, transportadora, j);
        if (!reemissao) settings::avanca_nota(c, r.numero);
        r.arquivo = QDir(e.pasta).filePath(nome_arquivo_nfe(numero));
        if (!nfe::grava_e_confirma(r.arquivo, arquivo, t)) return r;
    } catch (const std::exception&) {
        return r;
    }
    r.situacao = SituacaoNfe::Gerada;
    r.mensagem.clear();
    return r;
}

}  // namespace orv::sales
