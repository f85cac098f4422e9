/*
 * Saves the short company form through the full company record. The typed fields are laid over a
 * base record, empty for a new company and the one read before for a change, so that fields the
 * short form does not handle keep their values.
 */
#include "registers/regras/cadastro_rapido_companhia.h"
#include "platform/db/escrita.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

namespace cadastro_rapido_detalhe {

// The whole block is copied, then `numero` and `skype` are put back from the destination.
void copia_bloco(EnderecoCompanhia& para, const EnderecoCompanhia& de) {
    const QString numero = para.numero, skype = para.skype;
    para = de;
    para.numero = numero;
    para.skype = skype;
}

} // namespace cadastro_rapido_detalhe

Companhia com_campos_rapidos(Companhia n, const CompanhiaRapida& d) {
    using namespace cadastro_rapido_detalhe;
    n.codigo = d.codigo;
    n.razao = d.razao;
    // Anything other than "1" counts as "2". Only the documents of that kind are overwritten;
    // those of the other kind stay as in the base record.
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
    return n;
}

GravacaoCompanhia grava_companhia_rapida(db::Connection& c, const CompanhiaRapida& d, bool alteracao,
                                         const CarimboCompanhia& carimbo, CompanhiaLida* lida) {
    db::Transaction t(c, registers::chave_companhias);
    // The lookup runs inside the transaction, together with the write that depends on it.
    const std::optional<qint64> existente = companhia_com_codigo(c, d.codigo);
    GravacaoCompanhia r;
    if (!alteracao && existente) {
        r.situacao = SituacaoGravacao::CodigoDuplicado;
        return r;
    }
    if (!alteracao) {
        r = grava_companhia(c, std::nullopt, com_campos_rapidos(Companhia{}, d), carimbo);
        if (r.situacao == SituacaoGravacao::Gravada) t.commit();
        return r;
    }
    // The picker's read counts only for the company it showed.
    std::optional<CompanhiaLida> agora;
    // A read of another company, or none, is replaced by a fresh one. `agora` is declared outside
    // this block because `lida` points into it until the save below.
    if (existente && (!lida || lida->linha.id.toLongLong() != *existente)) {
        agora = le_companhia_para_alterar(c, *existente);
        lida = agora ? &*agora : nullptr;
    }
    if (!existente || !lida) {
        r.situacao = SituacaoGravacao::NaoEncontrada;
        return r;
    }
    r = grava_companhia(c, existente, com_campos_rapidos(lida->mostrada, d), carimbo, lida);
    if (r.situacao == SituacaoGravacao::Gravada) t.commit();
    return r;
}

} // namespace orv::registers
