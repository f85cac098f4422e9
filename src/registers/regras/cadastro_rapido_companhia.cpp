#include "registers/regras/cadastro_rapido_companhia.h"

namespace orv::registers {

namespace cadastro_rapido_detalhe {

void copia_bloco(EnderecoCompanhia& para, const EnderecoCompanhia& de) {
    const QString numero = para.numero, skype = para.skype;
    para = de;
    para.numero = numero;
    para.skype = skype;
}

} // namespace cadastro_rapido_detalhe

GravacaoCompanhia grava_companhia_rapida(db::Connection& c, const CompanhiaRapida& d, bool alteracao,
                                         const CarimboCompanhia& carimbo) {
    using namespace cadastro_rapido_detalhe;
    db::Transaction t(c);
    const std::optional<qint64> existente = companhia_com_codigo(c, d.codigo);
    GravacaoCompanhia r;
    if (!alteracao && existente) {
        r.situacao = SituacaoGravacao::CodigoDuplicado;
        return r;
    }
    std::optional<Companhia> base;
    if (alteracao) {
        if (existente) base = le_companhia(c, *existente);
        if (!base) {
            r.situacao = SituacaoGravacao::NaoEncontrada;
            return r;
        }
    } else {
        base.emplace();
    }
    Companhia& n = *base;
    n.codigo = d.codigo;
    n.razao = d.razao;
    n.pessoa = d.pessoa == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
    if (n.pessoa == QLatin1String("1")) {
        n.cpf = d.cpf;
        n.rg = d.rg;
    } else {
        n.cnpj = d.cnpj;
        n.ie = d.ie;
        n.im = d.im;
    }
    n.regiao = d.regiao;
    n.segmento = d.segmento;
    n.cliente = d.cliente;
    n.fornecedor = d.fornecedor;
    n.origem = d.origem;
    copia_bloco(n.principal, d.principal);
    copia_bloco(n.entrega, d.entrega);
    copia_bloco(n.cobranca, d.cobranca);
    if (d.data_compra) n.data_compra = d.data_compra;
    if (d.data_cadastro) n.data_cadastro = d.data_cadastro;
    r = grava_companhia(c, existente, n, carimbo);
    if (r.situacao == SituacaoGravacao::Gravada) t.commit();
    return r;
}

} // namespace orv::registers
