#include "sales/regras/nfe_venda.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "sales/regras/impressao_nota.h"
#include "notas/regras/nfe_campos.h"
#include "settings/regras/preferencias.h"

namespace orv::sales {

namespace nfe = notas::nfe;

namespace {

using CNfe = ColunaNfe;

const char* const kNomesColunasNfe[] = {
#define ORV_NFE_NOME(n) #n,
    ORV_COLUNAS_NFE_VENDA(ORV_NFE_NOME)
#undef ORV_NFE_NOME
};

// ------------------------------------------------------------ reading values

// A text column: Null as the empty text (or `nulo`), "|", CR and LF removed.
QString nfev_texto(const LinhaNfe& l, CNfe c, const QString& nulo = {}) {
    const QVariant& v = l[c];
    return v.isNull() ? nulo : nfe::limpa_campo(v.toString());
}

// A number column: Null (and a text that is no number) as 0.
double nfev_numero(const LinhaNfe& l, CNfe c) {
    const QVariant& v = l[c];
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return ui::parseNumeroBr(v.toString());
    return v.toDouble();
}

// A date column or box: a date value, or a text that reads as a date.
QDate nfev_data(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return ui::le_data(v.toString());
}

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
    return nfev_campo(nfev_texto(l, c), apagar, a, n);
}

constexpr QStringView kNfeApagaIe = u" .,/\\_-";
constexpr QStringView kNfeApagaDoc = u" .,/\\-";
constexpr QStringView kNfeApagaCep = u" .,/_-";
constexpr QStringView kNfeApagaDest = u" .,/\\:_-=";
constexpr QStringView kNfeApagaCfop = u" .,/\\:_-";
constexpr QStringView kNfeApagaTransp = u",.- /\\";

// The one code of a field kept only when it is one of `aceitos`.
QString nfev_codigo(const LinhaNfe& l, CNfe c, std::initializer_list<const char*> aceitos, const char* padrao) {
    const QString v = nfev_texto(l, c);
    for (const char* a : aceitos)
        if (v == QLatin1String(a)) return v;
    return QString::fromLatin1(padrao);
}

// ------------------------------------------------------------------- writer

struct EscritaNfe {
    QStringList linhas;
    double total_base_icms = 0, total_icms = 0, total_base_st = 0, total_icms_st = 0;
    double total_produtos = 0, total_ipi = 0, total_pis = 0, total_cofins = 0;

    void poe(QStringView tag, std::initializer_list<QString> campos) { linhas << nfe::linha(tag, campos); }

    // An amount field (cut to 15) whose value as written goes into `total`.
    QString valor(double v, double* total = nullptr, qsizetype n = 15) {
        const QString s = nfe::numero(v, 2);
        if (total) *total += nfe::valor_escrito(s);
        return nfe::branco(nfe::corta(s, n));
    }
    QString aliquota(double v) { return valor(v, nullptr, 5); }
};

bool nfev_servico(const LinhaNfe& l) {
    return nfev_texto(l, CNfe::TIPO_PROD).trimmed().toUpper() == QLatin1String("S");
}

void nfev_cabecalho(EscritaNfe& w, const LinhaNfe& l, const JanelaNfe& j) {
    w.linhas << QStringLiteral("NOTAFISCAL|1|") << QStringLiteral("A|2.00|NFe|");

    // B: identification.
    const QDate a = ui::le_data(j.data_a), b = ui::le_data(j.data_b), saida = ui::le_data(j.data_saida);
    QString ind_pag = QStringLiteral("2");
    if (a.isValid()) ind_pag = b.isValid() || a > j.data_hoje ? QStringLiteral("1") : QStringLiteral("0");
    const QDate emissao = nfev_data(l[CNfe::DATAEMISSAO]);
    const QString fmt_data = QStringLiteral("yyyy-MM-dd");
    w.poe(u"B", {nfe::corta(nfev_texto(l, CNfe::CODIGO_UF, QStringLiteral(" ")), 2),
                 QStringLiteral(" "),
                 nfe::corta(nfe::sem_acentos(nfev_texto(l, CNfe::NATUREZA, QStringLiteral(" "))), 60),
                 ind_pag,
                 QStringLiteral("55"),
                 QStringLiteral("1"),
                 nfe::corta(nfe::limpa_campo(j.numero_nota), 9),
                 emissao.isValid() ? emissao.toString(fmt_data) : QString(),
                 saida.isValid() ? saida.toString(fmt_data) : QStringLiteral(" "),
                 QString(),
                 QStringLiteral("1"),
                 nfe::ultimos(nfe::apaga(nfev_texto(l, CNfe::MINICIPO_GERADOR_IBGE, QStringLiteral(" ")), u" .,_-"), 7),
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
    const AcentosNfe K = AcentosNfe::Mantidos;
    w.poe(u"C", {nfev_col(l, CNfe::RAZAO_EMITENTE, {}, K, 60), nfev_col(l, CNfe::FANTASIA_EMITENTE, {}, K, 60),
                 nfev_col(l, CNfe::IE_EMITENTE, kNfeApagaIe, K, 14), QStringLiteral(" "),
                 nfev_col(l, CNfe::INSCRICAO_MUNICIPAL, kNfeApagaDoc, K, 15),
                 nfev_col(l, CNfe::CNAE, kNfeApagaDoc, K, 15), QStringLiteral("1")});
    w.poe(u"C02", {nfev_col(l, CNfe::CNPJ_EMITENTE, kNfeApagaDoc, K, 14)});
    w.poe(u"C05", {nfev_col(l, CNfe::LOGRADOURO_EMITENTE, {}, K, 60), nfev_col(l, CNfe::NUMERO_EMITENTE, {}, K, 60),
                   nfev_col(l, CNfe::COMPLEMENTO_EMITENTE, {}, AcentosNfe::RemoveCorta, 60),
                   nfev_col(l, CNfe::BAIRRO_EMITENTE, {}, AcentosNfe::CortaRemove, 60),
                   nfev_col(l, CNfe::MINICIPO_GERADOR_IBGE, {}, K, 7),
                   nfev_col(l, CNfe::MUNICIPIO_EMITENTE, {}, AcentosNfe::CortaRemove, 60),
                   nfev_col(l, CNfe::UF_EMITENTE, {}, K, 2), nfev_col(l, CNfe::CEP_EMITENTE, kNfeApagaCep, K, 8),
                   QStringLiteral("1058"), QStringLiteral("BRASIL"),
                   nfev_campo(nfe::limpa_campo(j.fone_emitente), kNfeApagaCep, K, 14)});

    // E, E02/E03, E05: the customer.
    const bool pessoa = nfev_texto(l, CNfe::TIPO_PESSOA).trimmed().toUpper() == QLatin1String("F");
    const AcentosNfe R = AcentosNfe::RemoveCorta;
    const QString email = nfe::corta(nfe::limpa_campo(j.email_destinatario).trimmed(), 60);
    w.poe(u"E", {nfev_col(l, CNfe::RAZAO, {}, R, 60), pessoa ? QString() : nfev_col(l, CNfe::IE, kNfeApagaIe, K, 14),
                 nfev_col(l, CNfe::INSCRICAO_SUFRAMA, kNfeApagaIe, K, 9), email});
    if (pessoa)
        w.poe(u"E03", {nfev_col(l, CNfe::CNPJ, u" .,/\\:_-", K, 11)});
    else
        w.poe(u"E02", {nfev_col(l, CNfe::CNPJ, kNfeApagaDoc, K, 14)});
    w.poe(u"E05",
          {nfev_col(l, CNfe::ENDERECO, {}, R, 60), nfev_col(l, CNfe::NUMERO_ENDERECO, {}, R, 60),
           nfev_col(l, CNfe::COMPLEMENTO_DETINATARIO, {}, R, 60), nfev_col(l, CNfe::BAIRRO, {}, R, 60),
           nfev_col(l, CNfe::CODIGO_MUNICIPIO_DESTINATARIO, kNfeApagaDest, R, 7), nfev_col(l, CNfe::CIDADE, {}, R, 60),
           nfev_col(l, CNfe::ESTADO, {}, R, 2), nfev_col(l, CNfe::CEP, kNfeApagaDest, K, 8), QStringLiteral("1058"),
           QStringLiteral("BRASIL"), nfev_col(l, CNfe::TELEFONE1, kNfeApagaDest, K, 10)});
}

// H and I of one item; answers nothing, adds the product amount.
void nfev_produto(EscritaNfe& w, const LinhaNfe& l, int item, bool servico) {
    w.poe(u"H", {QString::number(item), QStringLiteral(" ")});

    const QString cfop = nfe::apaga(nfev_texto(l, CNfe::CFOP).trimmed(), kNfeApagaCfop).trimmed();
    QString codigo = nfev_texto(l, CNfe::CODIGO).trimmed();
    if (codigo.isEmpty())
        codigo = QStringLiteral("CFOP") +
                 nfe::ultimos(nfe::apaga(nfev_texto(l, CNfe::CFOP).trimmed(), u" .,/\\:-"), 4).trimmed();
    codigo = nfe::sem_acentos(codigo).trimmed();
    QString descricao = nfev_texto(l, CNfe::DESCRICAO).trimmed();
    if (descricao.isEmpty()) descricao = nfev_texto(l, CNfe::DESCRICAO_SERV).trimmed();
    QString ncm = nfe::corta(nfe::apaga(nfev_texto(l, CNfe::CLASS_FISCAL).trimmed(), kNfeApagaCfop).trimmed(), 8);
    if (ncm.size() < 8) ncm.clear();
    QString cfop_item = cfop;
    if (cfop_item.size() > 4) cfop_item = servico ? cfop_item.right(4) : cfop_item.left(4);
    const QString unidade = nfev_texto(l, CNfe::UNIDADE).trimmed();
    const auto unid = [](const QString& u) { return u.isEmpty() ? QStringLiteral("Serv") : nfe::corta(u, 6); };

    const double valor = servico ? nfev_numero(l, CNfe::TOTALSERVICO) : nfev_numero(l, CNfe::VALOR);
    QString qtde, unitario, unitario_trib;
    if (servico) {
        qtde = QStringLiteral("1.0000");
        unitario = nfe::numero(valor, 4);
        unitario_trib = nfe::numero(valor, 10);
    } else {
        const double q = nfev_numero(l, CNfe::QTDE);
        qtde = nfe::numero(q, 4);
        unitario = unitario_trib = nfe::numero(q > 0 ? valor / q : nfev_numero(l, CNfe::PRECO), 10);
    }
    const QString total = nfe::numero(valor, 2);
    w.total_produtos += nfe::valor_escrito(total);
    const QString qcom = nfe::branco(nfe::corta(qtde, 12));
    w.poe(u"I", {nfe::branco(nfe::corta(codigo, 60)),
                 QStringLiteral(" "),
                 nfe::branco(nfe::corta(nfe::sem_acentos(descricao), 120)),
                 nfe::branco(ncm),
                 QStringLiteral(" "),
                 nfe::branco(cfop_item),
                 unid(nfe::sem_acentos(unidade)),
                 qcom,
                 nfe::branco(nfe::corta(unitario, 16)),
                 nfe::branco(nfe::corta(total, 15)),
                 QStringLiteral(" "),
                 unid(unidade),
                 qcom,
                 nfe::branco(nfe::corta(unitario_trib, 16)),
                 QStringLiteral(" "),
                 QStringLiteral(" "),
                 QStringLiteral(" "),
                 QString(),
                 QStringLiteral("1"),
                 QString(),
                 QString()});
}

// The ICMS situation record of a product line.
void nfev_icms(EscritaNfe& w, const LinhaNfe& l, double credito) {
    QString origem = nfe::corta(nfev_texto(l, CNfe::ORIGEMMERCADORIA).trimmed(), 1);
    if (origem.isEmpty()) origem = QStringLiteral("0");
    const QString tag = nfev_texto(l, CNfe::TIPOTRINUTACAO).toUpper();
    const auto isencao = [&](const char* padrao) {
        const QString v = nfev_texto(l, CNfe::TIPOISENCAOICMS);
        return v.isEmpty() ? QString::fromLatin1(padrao) : v;
    };
    const auto n = [&](CNfe c) { return nfev_numero(l, c); };
    if (tag == QLatin1String("N03")) {
        w.poe(u"N03", {origem, QStringLiteral("10"), QStringLiteral("0"),
                       w.valor(n(CNfe::BASECALCULO_ITEM), &w.total_base_icms), w.aliquota(n(CNfe::ALIQUOTA_ICMS)),
                       w.valor(n(CNfe::ICMS_VALOR), &w.total_icms), QStringLiteral("4"),
                       w.aliquota(n(CNfe::ALIQUOTA_SUBSTITUICAO_ITEM)), QStringLiteral(" "),
                       w.valor(n(CNfe::BASE_SUBSTITUICAP_ITEM), &w.total_base_st),
                       w.aliquota(n(CNfe::ALIQUOTA_ICMS_SUBSTITUICAO_ITEM)),
                       w.valor(n(CNfe::VALOR_ICMS_SUBSTITUICAO_ITEM), &w.total_icms_st)});
    } else if (tag == QLatin1String("N04")) {
        w.poe(u"N04", {origem, QStringLiteral("20"), QStringLiteral("0"), w.aliquota(n(CNfe::ALIQUOTAREDUCAO_BC)),
                       w.valor(n(CNfe::BASECALCULO_ITEM), &w.total_base_icms), w.aliquota(n(CNfe::ALIQUOTA_ICMS)),
                       w.valor(n(CNfe::ICMS_VALOR), &w.total_icms)});
    } else if (tag == QLatin1String("N06")) {
        w.poe(u"N06", {origem, isencao("41"), QString(), QString()});
    } else if (tag == QLatin1String("N10C")) {
        w.poe(u"N10c", {origem, QStringLiteral("101"), w.valor(credito), w.valor(credito * n(CNfe::VALOR) / 100)});
    } else if (tag == QLatin1String("N10D")) {
        w.poe(u"N10d", {origem, isencao("102")});
    } else if (tag == QLatin1String("N10G")) {
        w.poe(u"N10g", {origem, QStringLiteral("500"), QString(), w.valor(n(CNfe::BASE_SUBSTITUICAP_ITEM)),
                        w.valor(n(CNfe::VALOR_ICMS_SUBSTITUICAO_ITEM))});
    } else if (tag == QLatin1String("N08")) {
        w.poe(u"N08", {origem, QStringLiteral("60"), w.valor(n(CNfe::BASE_SUBSTITUICAP_ITEM), &w.total_base_st),
                       w.valor(n(CNfe::VALOR_ICMS_SUBSTITUICAO_ITEM), &w.total_icms_st)});
    } else if (tag == QLatin1String("N10")) {
        w.poe(u"N10", {});
    } else {
        w.poe(u"N02", {origem, QStringLiteral("00"), QStringLiteral("0"),
                       w.valor(n(CNfe::BASECALCULO_ITEM), &w.total_base_icms), w.aliquota(n(CNfe::ALIQUOTA_ICMS)),
                       w.valor(n(CNfe::ICMS_VALOR), &w.total_icms)});
    }
}

// The IPI group of a product line with an IPI amount.
void nfev_ipi(EscritaNfe& w, const LinhaNfe& l) {
    const double ipi = nfev_numero(l, CNfe::ITEM_IPI);
    if (ipi == 0) return;
    const QString b = QStringLiteral(" ");
    w.poe(u"O", {b, b, b, b, QStringLiteral("999")});
    if (nfev_texto(l, CNfe::TIPOIPI).trimmed() == QLatin1String("7")) {
        w.poe(u"O07", {QStringLiteral("50"), w.valor(ipi, &w.total_ipi)});
        w.poe(u"O10", {w.valor(nfev_numero(l, CNfe::VALOR)), w.aliquota(nfev_numero(l, CNfe::ALIQUOTA_IPI))});
    } else {
        const QString cst = nfe::corta(nfev_texto(l, CNfe::TIPO_SITUACAO_IPI).trimmed(), 2);
        w.poe(u"O08", {cst.isEmpty() ? QStringLiteral("51") : cst});
    }
}

// The PIS or COFINS group: taxed without a SUFRAMA registration.
void nfev_contribuicao(EscritaNfe& w, const LinhaNfe& l, double base, bool pis) {
    const double taxa = nfev_numero(l, pis ? CNfe::PIS : CNfe::COFINS);
    w.poe(pis ? u"Q" : u"S", {});
    if (nfev_texto(l, CNfe::INSCRICAO_SUFRAMA).isEmpty()) {
        w.poe(pis ? u"Q05" : u"S05",
              {QStringLiteral("99"), w.valor(base * taxa / 100, pis ? &w.total_pis : &w.total_cofins)});
        w.poe(pis ? u"Q07" : u"S07", {w.valor(base), w.aliquota(taxa)});
    } else {
        w.poe(pis ? u"Q04" : u"S04", {QStringLiteral("08")});
    }
}

// The ISSQN record of a service line.
void nfev_issqn(EscritaNfe& w, const LinhaNfe& l) {
    const double servico = nfev_numero(l, CNfe::TOTALSERVICO), taxa = nfev_numero(l, CNfe::ALIQUOTA_ISS);
    const double iss = nfe::valor_escrito(nfe::numero(taxa, 2)) * nfe::valor_escrito(nfe::numero(servico, 2)) / 100;
    w.poe(u"U",
          {w.valor(servico), w.aliquota(taxa), nfe::corta(nfe::numero(iss, 2), 15),
           nfe::ultimos(nfe::apaga(nfev_texto(l, CNfe::MINICIPO_GERADOR_IBGE, QStringLiteral(" ")), kNfeApagaDest), 7),
           nfe::ultimos(nfe::apaga(nfev_texto(l, CNfe::LCSERVICO, QStringLiteral("   ")), kNfeApagaDest), 4)});
}

void nfev_itens(EscritaNfe& w, const QList<LinhaNfe>& linhas, const JanelaNfe& j) {
    bool ok = false;
    const double lida = ui::parseNumeroBr(j.aliquota_credito, &ok);
    const double credito = ok ? lida : 0;
    int item = 0;
    for (const LinhaNfe& l : linhas) {
        const bool servico = nfev_servico(l);
        nfev_produto(w, l, ++item, servico);
        w.poe(u"M", {});
        if (!servico) {
            w.poe(u"N", {});
            nfev_icms(w, l, credito);
            nfev_ipi(w, l);
        } else {
            w.poe(u"N", {});
            w.poe(u"N06", {QStringLiteral("0"), QStringLiteral("40")});
        }
        const double base = servico ? nfev_numero(l, CNfe::TOTALSERVICO) : nfev_numero(l, CNfe::VALOR);
        nfev_contribuicao(w, l, base, true);
        nfev_contribuicao(w, l, base, false);
        if (servico) nfev_issqn(w, l);
    }
}

QString nfev_transp(const QVariant& v) { return v.isNull() ? QString() : nfe::limpa_campo(v.toString()).trimmed(); }

void nfev_fim(EscritaNfe& w, const LinhaNfe& l, const std::optional<TransportadoraNfe>& t, const JanelaNfe& j) {
    const auto n = [&](CNfe c) { return nfev_numero(l, c); };
    w.poe(u"W", {});
    w.poe(u"W02",
          {w.valor(w.total_base_icms), w.valor(w.total_icms), w.valor(w.total_base_st), w.valor(w.total_icms_st),
           w.valor(w.total_produtos), w.valor(n(CNfe::FRETE)), w.valor(n(CNfe::SEGURO)), nfe::numero(j.descontos, 2),
           QStringLiteral("0.00"), w.valor(w.total_ipi), w.valor(w.total_pis), w.valor(w.total_cofins),
           w.valor(n(CNfe::OUTRAS_DESPESAS)), w.valor(n(CNfe::TOTALNOTA))});

    w.poe(u"X", {nfev_texto(l, CNfe::TIPOFRETE) == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("0")});
    if (t) {
        const AcentosNfe K = AcentosNfe::Mantidos;
        w.poe(u"X03", {nfev_campo(nfev_transp(t->codigo), {}, K, 60), nfev_campo(nfev_transp(t->ie), u",.- ", K, 14),
                       nfev_campo(nfev_transp(t->endereco), {}, K, 60), nfev_campo(nfev_transp(t->estado), {}, K, 2),
                       nfev_campo(nfev_transp(t->cidade), {}, K, 60)});
        const QString cpf = nfev_transp(t->cpf);
        if (!cpf.isEmpty())
            w.poe(u"X05", {nfev_campo(cpf, kNfeApagaTransp, K, 11)});
        else
            w.poe(u"X04", {nfev_campo(nfev_transp(t->cnpj), kNfeApagaTransp, K, 14)});
    }
    w.poe(u"X11", {w.valor(n(CNfe::FRETE)), w.valor(n(CNfe::FRETE)), w.aliquota(n(CNfe::FRETE_ALIQUOTA)),
                   w.valor(n(CNfe::FRETE_VALORICMS)), QStringLiteral("5351"),
                   nfe::branco(nfe::corta(
                       nfev_texto(l, CNfe::MINICIPO_GERADOR_IBGE).replace(QLatin1Char(','), QLatin1Char('.')), 7))});

    const QString placa = nfev_texto(l, CNfe::PLACA).toUpper(), uf_placa = nfev_texto(l, CNfe::UFPLACA).toUpper();
    if (!placa.trimmed().isEmpty() && !uf_placa.trimmed().isEmpty())
        w.poe(u"X18", {nfe::branco(nfe::corta(nfe::apaga(placa, u". ,/\\:"), 8)),
                       nfe::branco(nfe::corta(nfe::apaga(uf_placa, u",. /"), 2)), QStringLiteral(" ")});

    const double volumes = n(CNfe::QUANTIDADE);
    if (volumes != 0)
        w.poe(u"X26", {nfe::branco(nfe::corta(nfe::inteiro(volumes), 15)),
                       nfe::branco(nfe::corta(nfe::limpa_campo(j.especie).trimmed().toUpper(), 55)),
                       QStringLiteral(" "), nfe::limpa_campo(j.marca).trimmed(),
                       nfe::branco(nfe::corta(nfe::numero_texto(nfe::limpa_campo(j.peso_liquido), 3), 15)),
                       nfe::branco(nfe::corta(nfe::numero_texto(nfe::limpa_campo(j.peso_bruto), 3), 15))});

    // Z: the installments (those with a date, each under its own letter)
    // before the taxpayer's text.
    QString parcelas;
    static const CNfe datas[6] = {CNfe::DATAA, CNfe::DATAB, CNfe::DATAC, CNfe::DATAD, CNfe::DATAE, CNfe::DATAF};
    static const CNfe valores[6] = {CNfe::VALORA, CNfe::VALORB, CNfe::VALORC, CNfe::VALORD, CNfe::VALORE, CNfe::VALORF};
    for (int i = 0; i < 6; ++i) {
        const QDate d = nfev_data(l[datas[i]]);
        if (!d.isValid()) continue;
        parcelas += i == 0 ? QStringLiteral(" [DUPLICATA(S) A = ") : QStringLiteral(" [%1 = ").arg(QChar(u'A' + i));
        parcelas += ui::formata_data(d) + QStringLiteral("  ") +
                    ui::formata(n(valores[i]), QStringLiteral("####0.00")) + QStringLiteral(" ]");
    }
    const auto z = [](QString s, qsizetype max) {
        return nfe::branco(nfe::corta(nfe::sem_acentos(s).replace(QLatin1Char(','), QLatin1Char('.')), max));
    };
    w.poe(u"Z", {z(nfev_texto(l, CNfe::ADICIONAIS_FISCO), 250),
                 z(parcelas + nfev_texto(l, CNfe::ADICIONAIS_CONTIBUINTE), 3500)});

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
    db::Recordset rs =
        c.open(QStringLiteral("SELECT * FROM %1 WHERE DESCRICAO_SERV <> '' OR CODIGO <> '' ORDER BY ID_NOTA")
                   .arg(db::quoteIdentifier(QString::fromLatin1(notas::kTabelaNotaNfe))));
    // Where each column lies in the row (-1: the table lacks it).
    std::array<int, size_t(ColunaNfe::Quantas)> indice{};
    QHash<QString, int> por_nome;
    for (int i = 0; i < rs.fieldCount(); ++i) por_nome.insert(rs.fieldInfo(i).name.toUpper(), i);
    for (size_t k = 0; k < indice.size(); ++k) indice[k] = por_nome.value(QString::fromLatin1(kNomesColunasNfe[k]), -1);
    QList<LinhaNfe> r;
    r.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaNfe l;
        for (size_t k = 0; k < indice.size(); ++k)
            if (indice[k] >= 0) l.v[k] = rs.value(indice[k]);
        r << l;
    }
    return r;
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

std::optional<QString> verificar_consistencia(const LinhaNfe& l) {
    const QString emitente = QStringLiteral("Os dados do emitente deve ser informado em preferências.");
    struct Item {
        CNfe coluna;
        bool aparado;
        QString mensagem;
    };
    const Item itens[] = {
        {CNfe::CODIGO_UF, false, QStringLiteral("O código UF deve ser informado.")},
        {CNfe::NATUREZA, false, QStringLiteral("A Natureza deve ser informada.")},
        {CNfe::DATAEMISSAO, false, QStringLiteral("A data da emissão deve ser informada.")},
        {CNfe::CNPJ_EMITENTE, true, emitente},
        {CNfe::LOGRADOURO_EMITENTE, true, emitente},
        {CNfe::NUMERO_EMITENTE, true, emitente},
        {CNfe::BAIRRO_EMITENTE, true, emitente},
        {CNfe::MINICIPO_GERADOR_IBGE, true, emitente},
        {CNfe::UF_EMITENTE, true, emitente},
        {CNfe::RAZAO_EMITENTE, true, emitente},
        {CNfe::IE_EMITENTE, true, emitente},
        {CNfe::ENDERECO, false, QStringLiteral("O endereço deve ser informado.")},
        {CNfe::NUMERO_ENDERECO, false, QStringLiteral("O número deve ser informado.")},
        {CNfe::CODIGO_MUNICIPIO_DESTINATARIO, false, QStringLiteral("O código do município deve ser informado.")},
        {CNfe::ESTADO, false, QStringLiteral("O estado deve ser informado.")},
    };
    for (const Item& i : itens) {
        if (i.coluna == CNfe::DATAEMISSAO) {
            if (!nfev_data(l[i.coluna]).isValid()) return i.mensagem;
            continue;
        }
        const QString v = l[i.coluna].isNull() ? QString() : l[i.coluna].toString();
        if ((i.aparado ? v.trimmed() : v).isEmpty()) return i.mensagem;
    }
    return std::nullopt;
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
    nfev_cabecalho(w, linhas.front(), janela);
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
    return ui::paraWindows1252(texto);
}

// ------------------------------------------------------------ the command

ResultadoNfe emite_nfe(db::Connection& c, const EntradaNfe& e) {
    const QString numero = nfe::limpa_numero_nota(e.dados.venda.nota);
    if (!nfe::numero_nota_valido(numero)) throw std::invalid_argument(notas::mensagem_numero_nota().toStdString());
    ResultadoNfe r;
    r.numero = numero.toLongLong();
    EntradaDadosNota dados = e.dados;
    dados.venda.nota = numero;

    db::Transaction t(c);
    const ResultadoDadosNota d = carrega_dados_nota(c, dados);
    if (d.parada != notas::ParadaDadosNota::Nenhuma) {
        r.situacao = SituacaoNfe::ParadaDados;
        r.parada = d.parada;
        r.mensagem = notas::mensagem_dados_nota(d.parada);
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
        const QByteArray arquivo = gerar_arquivo(linhas, le_transportadora_nfe(c, j.transportadora), j);
        settings::avanca_nota(c, r.numero);
        r.arquivo = QDir(e.pasta).filePath(nome_arquivo_nfe(numero));
        if (!QDir(e.pasta).exists()) return r;
        // An older file of the number, put back should the commit fail.
        std::optional<QByteArray> anterior;
        if (QFile f(r.arquivo); f.open(QIODevice::ReadOnly)) anterior = f.readAll();
        // Written beside its place under a temporary name and renamed over
        // it when complete: the NF-e program never sees half a file.
        if (!ui::grava_arquivo(r.arquivo, arquivo)) return r;
        try {
            t.commit();
        } catch (const std::exception&) {
            // No file for data that was not kept.
            if (anterior) ui::grava_arquivo(r.arquivo, *anterior);
            else QFile::remove(r.arquivo);
            return r;
        }
    } catch (const std::exception&) {
        return r;
    }
    r.situacao = SituacaoNfe::Gerada;
    r.mensagem.clear();
    return r;
}

}  // namespace orv::sales
