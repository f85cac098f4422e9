#include "notas/regras/nfe_emitente.h"

#include "notas/regras/nfe_campos.h"
#include "notas/regras/nfe_linha.h"

namespace orv::notas::nfe {

namespace {

// Trimmed, cut to `n`, a blank when empty.
QString nfee_aparado(const QString& texto, qsizetype n) { return branco(corta(texto.trimmed(), n)); }

}  // namespace

ParteNfe emitente_nfe(const LinhaNfe& l, VersaoNfe versao) {
    using C = ColunaNfe;
    // 2.00 writes the district and the city without accents, once cut.
    const auto sem_acentos_200 = [&](C c) {
        QString s = corta(l.texto(c).trimmed(), 60);
        return branco(versao == VersaoNfe::V200 ? sem_acentos(s) : s);
    };
    ParteNfe p;
    p.nome = nfee_aparado(l.texto(C::RAZAO_EMITENTE), 60);
    p.ie = branco(corta(inscricao_estadual(l.texto(C::IE_EMITENTE)), 14));
    p.tipo_documento = DocumentoNfe::Cnpj;
    p.documento = apaga(l.texto(C::CNPJ_EMITENTE).trimmed(), u" .,/\\-");
    p.logradouro = nfee_aparado(l.texto(C::LOGRADOURO_EMITENTE), 60);
    p.numero = nfee_aparado(l.texto(C::NUMERO_EMITENTE), 60);
    p.bairro = sem_acentos_200(C::BAIRRO_EMITENTE);
    p.codigo_municipio = l.texto(C::MINICIPO_GERADOR_IBGE);
    p.municipio = sem_acentos_200(C::MUNICIPIO_EMITENTE);
    p.uf = l.texto(C::UF_EMITENTE);
    p.cep = branco(cep(l.texto(C::CEP_EMITENTE)));
    return p;
}

QStringList registros_emitente(const LinhaNfe& l, VersaoNfe versao, const QString& fone, const QString& regime) {
    using C = ColunaNfe;
    const bool v200 = versao == VersaoNfe::V200;
    const ParteNfe em = emitente_nfe(l, versao);
    // Codes as their digits (a state registration may read ISENTO),
    // telephones and postal codes too: the layout takes nothing else there.
    const auto so_digitos = [&](C c, qsizetype n) { return branco(corta(digitos(l.texto(c)), n)); };
    const QString b = QStringLiteral(" ");
    QStringList c{em.nome, nfee_aparado(l.texto(C::FANTASIA_EMITENTE), 60), em.ie, b,
                  so_digitos(C::INSCRICAO_MUNICIPAL, 15), so_digitos(C::CNAE, 7)};
    if (v200) c << regime;
    // 2.00 writes the complement without accents, removed before the cut.
    QString complemento = l.texto(C::COMPLEMENTO_EMITENTE).trimmed();
    if (v200) complemento = sem_acentos(complemento);
    // The municipality code: its seven digits (the data check refuses any other count).
    return {linha(u"C", c), linha(u"C02", {branco(corta(em.documento, 14))}),
            linha(u"C05", {em.logradouro, em.numero, branco(corta(complemento, 60)), em.bairro,
                           branco(ultimos(digitos(em.codigo_municipio), 7)), em.municipio,
                           branco(corta(em.uf.trimmed().toUpper(), 2)), em.cep,
                           v200 ? QStringLiteral("1058") : b, v200 ? QStringLiteral("BRASIL") : b,
                           branco(telefone(limpa_campo(fone), v200 ? 14 : 10))})};
}

}  // namespace orv::notas::nfe
