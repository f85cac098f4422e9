#include "purchases/regras/nfe_compra.h"
#include "purchases/regras/nota_compra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "notas/regras/nfe_campos.h"
#include "notas/regras/nfe_verificacao.h"

namespace orv::purchases {

namespace nfecompra {

// A column of a row; a column the table lacks stops the file.
const QVariant& coluna(const LinhaNfeCompra& l, const char* nome) {
    const auto it = l.constFind(QString::fromLatin1(nome));
    if (it == l.constEnd())
        throw std::runtime_error(std::string("coluna ausente da tabela da nota: ") + nome);
    return *it;
}

using notas::nfe::branco;
using notas::nfe::limpa_campo;
using notas::nfe::ultimos;

// The column as text (a null as `nulo`), without "|", CR and LF.
QString texto(const LinhaNfeCompra& l, const char* nome, const QString& nulo = {}) {
    const QVariant& v = coluna(l, nome);
    return v.isNull() ? nulo : limpa_campo(v.toString());
}

double numero(const QVariant& v) {
    if (v.isNull()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok) return d;
    return ui::parseNumeroBr(v.toString());
}

double numero(const LinhaNfeCompra& l, const char* nome) { return numero(coluna(l, nome)); }

// Every listed character removed.
QString sem(const QString& s, const char* caracteres) { return notas::nfe::apaga(s, QString::fromLatin1(caracteres)); }

// Amounts ("###########0.00", 15 characters), quantities and unit values
// ("###########0.0000") and rates (two decimals, never cut: 100 is 100.00).
QString valor(double v) { return notas::nfe::numero(v, 2).left(15); }
QString quantidade(double v) { return notas::nfe::numero(v, 4); }
QString taxa(double v) { return notas::nfe::taxa(v); }
// The amount to two decimals as the file writes it (what the totals add).
double centavos(double v) { return notas::nfe::valor_escrito(notas::nfe::numero(v, 2)); }

QDate data(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return ui::le_data(v.toString());
}

// A date typed in a masked box: only a complete date counts.
QDate data_caixa(const QString& s) {
    if (s.contains(QLatin1Char('_'))) return {};
    return ui::le_data(s.trimmed());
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

bool servico(const LinhaNfeCompra& l) { return texto(l, "TIPO_PROD").trimmed().toUpper() == QStringLiteral("S"); }

bool preenchida(const LinhaNfeCompra& l, const char* nome) {
    const QVariant& v = coluna(l, nome);
    return !v.isNull() && !v.toString().isEmpty();
}

// A row the file writes: one with a product description, a service
// description, a code or the line's product (an item left without
// description or code is an item still, which the data check refuses).
bool linha_de_item(const LinhaNfeCompra& l) {
    return preenchida(l, "DESCRICAO") || preenchida(l, "DESCRICAO_SERV") || preenchida(l, "CODIGO") ||
           !l.value(QStringLiteral("PRODUTO")).toString().isEmpty();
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
    const QString forma = texto(l, "FORMA_EMISSAO");
    const QString ambiente = texto(l, "AMBIENTE");
    const QString finalidade = texto(l, "FINALIDADE");
    a.registro("B", {texto(l, "CODIGO_UF", um_branco).left(2), um_branco, texto(l, "NATUREZA", um_branco).left(60), ind_pag,
                     QStringLiteral("55"), QStringLiteral("1"), e.nota_numero.trimmed().left(9),
                     data_nfe(data(coluna(l, "DATAEMISSAO"))), saida.isValid() ? data_nfe(saida) : um_branco,
                     QStringLiteral("0"), ultimos(sem(texto(l, "MINICIPO_GERADOR_IBGE", um_branco), ". ,_-"), 7),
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
QString aparado(const LinhaNfeCompra& l, const char* col, int n) { return branco(texto(l, col).trimmed().left(n)); }

// The company as the C records write it (the document uncut, the
// municipality code and the state as typed).
notas::nfe::ParteNfe emitente(const LinhaNfeCompra& l) {
    notas::nfe::ParteNfe p;
    p.nome = aparado(l, "RAZAO_EMITENTE", 60);
    p.ie = branco(notas::nfe::inscricao_estadual(texto(l, "IE_EMITENTE")).left(14));
    p.tipo_documento = notas::nfe::DocumentoNfe::Cnpj;
    p.documento = sem(texto(l, "CNPJ_EMITENTE").trimmed(), ".,/\\- ");
    p.logradouro = aparado(l, "LOGRADOURO_EMITENTE", 60);
    p.numero = aparado(l, "NUMERO_EMITENTE", 60);
    p.bairro = aparado(l, "BAIRRO_EMITENTE", 60);
    p.codigo_municipio = texto(l, "MINICIPO_GERADOR_IBGE");
    p.municipio = aparado(l, "MUNICIPIO_EMITENTE", 60);
    p.uf = texto(l, "UF_EMITENTE");
    p.cep = branco(notas::nfe::cep(texto(l, "CEP_EMITENTE")));
    return p;
}

// The supplier as the E records write it: its name, street and number (the
// rest of its address and its document are the file's fixed values).
notas::nfe::ParteNfe destinatario(const LinhaNfeCompra& l) {
    notas::nfe::ParteNfe p;
    p.codigo = limpa_campo(l.value(QStringLiteral("CIA")).toString()).trimmed();
    p.nome = aparado(l, "RAZAO", 60);
    p.nome_cadastro = texto(l, "RAZAO");
    p.logradouro = aparado(l, "ENDERECO", 60);
    p.numero = aparado(l, "NUMERO_ENDERECO", 60);
    return p;
}

void partes(Arquivo& a, const LinhaNfeCompra& l, const EntradaNfeCompra& e) {
    const QString um_branco = QStringLiteral(" ");
    // Codes as their digits (a state registration may read ISENTO),
    // telephones and postal codes too: the layout takes nothing else there.
    const auto digitos = [&](const char* col, int n) { return branco(notas::nfe::digitos(texto(l, col)).left(n)); };
    const notas::nfe::ParteNfe em = emitente(l), de = destinatario(l);
    a.registro("C", {em.nome, aparado(l, "FANTASIA_EMITENTE", 60), em.ie, um_branco, digitos("INSCRICAO_MUNICIPAL", 15),
                     digitos("CNAE", 7)});
    a.registro("C02", {branco(em.documento.left(14))});
    a.registro("C05", {em.logradouro, em.numero, aparado(l, "COMPLEMENTO_EMITENTE", 60), em.bairro,
                       digitos("MINICIPO_GERADOR_IBGE", 7), em.municipio, branco(em.uf.trimmed().toUpper().left(2)),
                       em.cep, um_branco, um_branco, branco(notas::nfe::telefone(limpa_campo(e.fone_emitente), 10))});
    a.registro("E", {de.nome, um_branco, um_branco});
    a.registro(texto(l, "TIPO_PESSOA").trimmed().toUpper() == QStringLiteral("F") ? "E03" : "E02", {um_branco});
    a.registro("E05", {de.logradouro, de.numero, um_branco, um_branco, QStringLiteral("9999999"),
                       QStringLiteral("EXTERIOR"), QStringLiteral("EX"), um_branco, QStringLiteral("2496"),
                       QStringLiteral("ESTADOS UNIDOS"), branco(notas::nfe::telefone(texto(l, "TELEFONE1"), 10))});
}

// Origin of the goods: the first character, "0" when there is none.
QString origem(const LinhaNfeCompra& l) {
    const QString o = texto(l, "ORIGEMMERCADORIA").trimmed().left(1);
    return o.isEmpty() ? QStringLiteral("0") : o;
}

void icms(Arquivo& a, const LinhaNfeCompra& l, Totais& t) {
    a.registro("N");
    if (servico(l)) {
        a.registro("N06", {QStringLiteral("0"), QStringLiteral("40")});
        return;
    }
    const QString tag = texto(l, "TIPOTRINUTACAO").toUpper();
    const auto base = [&] { return numero(l, "BASECALCULO_ITEM"); };
    const auto icms_valor = [&] { return numero(l, "ICMS_VALOR"); };
    const auto base_st = [&] { return numero(l, "BASE_SUBSTITUICAP_ITEM"); };
    const auto icms_st = [&] { return numero(l, "VALOR_ICMS_SUBSTITUICAO_ITEM"); };
    if (tag == QStringLiteral("N06")) {
        const QString cst = texto(l, "TIPOISENCAOICMS");
        // The exempt and untaxed situations the group takes; another code reads 41.
        const bool aceito = cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50");
        a.registro("N06", {origem(l), aceito ? cst : QStringLiteral("41")});
    } else if (tag == QStringLiteral("N05")) {
        // No margin: the field stays empty (the layout takes no 0.00 there).
        a.registro("N05", {origem(l), QStringLiteral("30"), QStringLiteral("4"),
                           notas::nfe::taxa_opcional(numero(l, "ALIQUOTA_SUBSTITUICAO_ITEM")), QString(), valor(base_st()),
                           taxa(numero(l, "ALIQUOTA_ICMS_SUBSTITUICAO_ITEM")), valor(icms_st())});
        t.base_st += centavos(base_st());
        t.icms_st += centavos(icms_st());
    } else if (tag == QStringLiteral("N03")) {
        a.registro("N03", {origem(l), QStringLiteral("10"), QStringLiteral("0"), valor(base()),
                           taxa(numero(l, "ALIQUOTA_ICMS")), valor(icms_valor()), QStringLiteral("4"),
                           notas::nfe::taxa_opcional(numero(l, "ALIQUOTA_SUBSTITUICAO_ITEM")), QString(), valor(base_st()),
                           taxa(numero(l, "ALIQUOTA_ICMS_SUBSTITUICAO_ITEM")), valor(icms_st())});
        t.base += centavos(base());
        t.icms += centavos(icms_valor());
        t.base_st += centavos(base_st());
        t.icms_st += centavos(icms_st());
    } else {
        a.registro("N02", {origem(l), QStringLiteral("00"), QStringLiteral("0"), valor(base()),
                           taxa(numero(l, "ALIQUOTA_ICMS")), valor(icms_valor())});
        t.base += centavos(base());
        t.icms += centavos(icms_valor());
    }
}

// The PIS (Q) or COFINS (S) group of a line of base `base`.
void contribuicao(Arquivo& a, const LinhaNfeCompra& l, double base, bool pis, double& total) {
    const QVariant& suframa = coluna(l, "INSCRICAO_SUFRAMA");
    a.registro(pis ? "Q" : "S");
    if (!suframa.isNull() && !suframa.toString().isEmpty()) {
        a.registro(pis ? "Q04" : "S04", {QStringLiteral("08")});
        return;
    }
    const double aliquota = numero(l, pis ? "PIS" : "COFINS");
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
    i.servico = servico(l);
    i.codigo = limpa_campo(l.value(QStringLiteral("PRODUTO")).toString()).trimmed();
    QString cprod = texto(l, "CODIGO").trimmed();
    if (cprod.isEmpty()) cprod = (QStringLiteral("CFOP") + ultimos(sem(texto(l, "CFOP").trimmed(), " .,/\\:-"), 4)).trimmed();
    p.cprod = branco(cprod.left(60));
    QString xprod = texto(l, "DESCRICAO").trimmed();
    if (xprod.isEmpty()) xprod = texto(l, "DESCRICAO_SERV").trimmed();
    i.descricao = branco(xprod.left(120));
    p.ncm = sem(texto(l, "CLASS_TRIBUTARIA").trimmed(), " .,/\\:_-").trimmed().left(8);
    if (p.ncm.size() < 8) p.ncm = QStringLiteral(" ");
    const QString cfop = sem(texto(l, "CFOP").trimmed(), " .,/\\:_-").trimmed();
    i.cfop = i.servico ? ultimos(cfop, 4) : cfop.left(4);
    if (i.servico) i.lista_servico = notas::nfe::lista_servico(texto(l, "LCSERVICO"));
    p.unidade = texto(l, "UNIDADE").trimmed().left(6);
    if (p.unidade.isEmpty()) p.unidade = QStringLiteral("Serv");
    // A service row counts its own value, as a product row does.
    const double v = numero(l, "VALOR");
    i.quantidade = i.servico ? QStringLiteral("1.0000") : quantidade(numero(l, "QTDE")).left(12);
    i.unitario = (i.servico ? quantidade(v) : quantidade(numero(l, "PRECO"))).left(16);
    i.valor = valor(v);
    return p;
}

void itens(Arquivo& a, const QList<LinhaNfeCompra>& linhas, Totais& t) {
    // The freight and the insurance written on the items too, each item's
    // share by its value, adding up to the totals record.
    QList<double> pesos;
    for (const LinhaNfeCompra& l : linhas) pesos << centavos(numero(l, "VALOR"));
    const QList<double> fretes = notas::nfe::rateio(centavos(numero(linhas.first(), "FRETE")), pesos);
    const QList<double> seguros = notas::nfe::rateio(centavos(numero(linhas.first(), "SEGURO")), pesos);
    const auto parte = [](double v) { return v != 0 ? valor(v) : QStringLiteral(" "); };
    int n = 0;
    for (const LinhaNfeCompra& l : linhas) {
        const QString frete_item = parte(fretes[n]), seguro_item = parte(seguros[n]);
        ++n;
        const bool serv = servico(l);
        a.registro("H", {QString::number(n), QStringLiteral(" ")});
        const ProdutoNfeCompra p = produto(l);
        const double v = numero(l, "VALOR");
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
            const double iss = centavos(v) * centavos(numero(l, "ALIQUOTA_ISS")) / 100;
            a.registro("U", {valor(v), taxa(numero(l, "ALIQUOTA_ISS")), valor(iss),
                             ultimos(notas::nfe::digitos(texto(l, "MINICIPO_GERADOR_IBGE")), 7),
                             notas::nfe::lista_servico(texto(l, "LCSERVICO"))});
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
    a.registro("X", {texto(l, "TIPOFRETE") == QStringLiteral("2") ? QStringLiteral("1") : QStringLiteral("0")});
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
    const double frete = numero(l, "FRETE");
    a.registro("X11", {valor(frete), valor(frete), taxa(numero(l, "FRETE_ALIQUOTA")), valor(numero(l, "FRETE_VALORICMS")),
                       branco(sem(texto(l, "CFOP"), ". ,/\\:").left(4)),
                       branco(notas::nfe::digitos(texto(l, "MINICIPO_GERADOR_IBGE")).left(7))});
    // The vehicle, when its plate and state fit the layout: up to 8 letters
    // and digits (a Mercosul plate too); one of the states.
    const QString placa = notas::nfe::letras_digitos(texto(l, "PLACA"));
    const QString uf = sem(texto(l, "UFPLACA").toUpper(), ",. /");
    if (!placa.isEmpty() && placa.size() <= 8 && notas::nfe::uf_valida(uf)) a.registro("X18", {placa, uf, um_branco});
    const double volumes = numero(l, "QUANTIDADE");
    const auto peso = [&](const char* col) {
        const double v = numero(l, col);
        return v > 0 ? notas::nfe::numero(v, 3).left(15) : um_branco;
    };
    if (volumes > 0)
        a.registro("X26", {notas::nfe::inteiro(volumes).left(15), branco(texto(l, "ESPECIE").trimmed().toUpper().left(55)),
                           branco(texto(l, "MARCA").trimmed().toUpper().left(60)), um_branco, peso("PESO_LIQUIDO"),
                           peso("PESO_BRUTO")});
}

void informacoes(Arquivo& a, const LinhaNfeCompra& l) {
    static const char* const kDatas[6] = {"DATAA", "DATAB", "DATAC", "DATAD", "DATAE", "DATAF"};
    static const char* const kValores[6] = {"VALORA", "VALORB", "VALORC", "VALORD", "VALORE", "VALORF"};
    QString parcelas;
    for (int i = 0; i < 6; ++i) {
        const QDate d = data(coluna(l, kDatas[i]));
        if (!d.isValid()) continue;
        parcelas += i == 0 ? QStringLiteral(" [DUPLICATA(S) A = ")
                           : QStringLiteral(" [%1 = ").arg(QLatin1Char(char('A' + i)));
        parcelas += ui::formata_data(d) + QStringLiteral("  ") +
                    notas::nfe::numero(numero(l, kValores[i]), 2) + QStringLiteral(" ]");
    }
    const QString fisco = texto(l, "ADICIONAIS_FISCO").replace(QLatin1Char(','), QLatin1Char('.')).left(250);
    const QString contribuinte =
        QString(parcelas + texto(l, "ADICIONAIS_CONTIBUINTE")).replace(QLatin1Char(','), QLatin1Char('.')).left(3500);
    a.registro("Z", {branco(fisco), branco(contribuinte)});
}

} // namespace nfecompra

namespace nc = nfecompra;

QList<LinhaNfeCompra> le_linhas_nfe_compra(const db::Connection& c, const QString& usuario) {
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM ") + tabela_nota_compra(usuario) +
                              QStringLiteral(" ORDER BY rowid"));
    QList<LinhaNfeCompra> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaNfeCompra l;
        for (int i = 0; i < rs.fieldCount(); ++i) l.insert(rs.fieldInfo(i).name.toUpper(), rs.value(i));
        r << l;
    }
    return r;
}

std::optional<QString> verificar_consistencia(const QList<LinhaNfeCompra>& linhas) {
    const LinhaNfeCompra* primeira = nullptr;
    for (const LinhaNfeCompra& l : linhas) {
        if (nc::preenchida(l, "DESCRICAO_SERV") || nc::preenchida(l, "CODIGO")) {
            primeira = &l;
            break;
        }
    }
    if (!primeira) return std::nullopt;
    const LinhaNfeCompra& l = *primeira;
    const auto vazia = [&](const char* col) { return nc::texto(l, col).isEmpty(); };
    const auto vazia_aparada = [&](const char* col) { return nc::texto(l, col).trimmed().isEmpty(); };
    if (vazia("CODIGO_UF")) return QStringLiteral("O código UF deve ser informado.");
    if (vazia("NATUREZA")) return QStringLiteral("A Natureza deve ser informada.");
    if (!nc::data(nc::coluna(l, "DATAEMISSAO")).isValid()) return QStringLiteral("A data da emissão deve ser informada.");
    for (const char* col : {"CNPJ_EMITENTE", "LOGRADOURO_EMITENTE", "NUMERO_EMITENTE", "BAIRRO_EMITENTE",
                            "MINICIPO_GERADOR_IBGE", "UF_EMITENTE", "RAZAO_EMITENTE", "IE_EMITENTE"})
        if (vazia_aparada(col)) return QStringLiteral("Os dados do emitente deve ser informado em preferências.");
    if (vazia("ENDERECO")) return QStringLiteral("O endereço deve ser informado.");
    if (vazia("NUMERO_ENDERECO")) return QStringLiteral("O número deve ser informado.");
    if (vazia("CODIGO_MUNICIPIO_DESTINATARIO")) return QStringLiteral("O código do município deve ser informado.");
    if (vazia("ESTADO")) return QStringLiteral("O estado deve ser informado.");
    return std::nullopt;
}

std::optional<QString> verifica_layout_nfe_compra(const QList<LinhaNfeCompra>& todas,
                                                  const std::optional<registers::Transportadora>& t) {
    const QList<LinhaNfeCompra> linhas = nc::linhas_de_item(todas);
    if (linhas.isEmpty()) return std::nullopt;
    notas::nfe::DadosNfe d;
    d.emitente = nc::emitente(linhas.first());
    d.destinatario = nc::destinatario(linhas.first());
    if (t) d.transportadora = nc::transportadora(*t);
    d.itens.reserve(linhas.size());
    for (const LinhaNfeCompra& l : linhas) d.itens << nc::produto(l).item;
    notas::nfe::LeiauteNfe leiaute;
    leiaute.endereco_destinatario = false;
    leiaute.destinatario = QStringLiteral("fornecedor");
    return notas::nfe::verifica_dados_nfe(d, leiaute);
}

QString notanumero_c(const QString& ntxtnota) { return notas::nfe::limpa_numero_nota(ntxtnota).trimmed(); }

bool nota_numero_valido(const QString& ntxtnota) { return notas::nfe::numero_nota_valido(notanumero_c(ntxtnota)); }

QString nome_arquivo_nfe_compra(const QString& nota_numero) { return notas::nfe::nome_arquivo(nota_numero); }

std::optional<QByteArray> gera_nfe_compra(const QList<LinhaNfeCompra>& todas, const EntradaNfeCompra& e) {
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
    const double frete = nc::centavos(nc::numero(primeira, "FRETE")), seguro = nc::centavos(nc::numero(primeira, "SEGURO"));
    const double outras = nc::centavos(nc::numero(primeira, "OUTRAS_DESPESAS"));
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
    for (const QString& linha : a.linhas) bytes += ui::paraWindows1252(linha) + QByteArrayLiteral("\r\n");
    return bytes;
}

QString mensagem_erro_nfe_compra() {
    return QStringLiteral("Erro. Nota Fiscal não foi gerada, verifique os dados cadastrais e a unidade [W].");
}

ResultadoNfeCompra gera_arquivo_nfe_compra(db::Connection& c, const QString& usuario,
                                           const std::function<ResultadoNotaCompra(db::Connection&)>& constroi,
                                           EntradaNfeCompra e, const QString& transportadora, const QString& pasta) {
    ResultadoNfeCompra r;
    db::Transaction t(c);
    const ResultadoNotaCompra nota = constroi(c);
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
        if (const std::optional<QString> recusa = verifica_layout_nfe_compra(linhas, e.transportadora)) {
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
    // An older file of the number, put back should the commit fail.
    std::optional<QByteArray> anterior;
    if (QFile f(r.arquivo); QFileInfo(pasta).isDir() && f.open(QIODevice::ReadOnly)) anterior = f.readAll();
    if (!QFileInfo(pasta).isDir() || !ui::grava_arquivo(r.arquivo, *bytes))
        throw ErroArquivoNfeCompra("o arquivo da nota não pôde ser gravado: " + r.arquivo.toStdString());
    try {
        t.commit();
    } catch (...) {
        // No file for data that was not kept.
        if (anterior) ui::grava_arquivo(r.arquivo, *anterior);
        else QFile::remove(r.arquivo);
        throw;
    }
    return r;
}

} // namespace orv::purchases
