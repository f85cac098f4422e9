#pragma once
// The line save of a confirmed, pending order ("Incluir" and "Alterar" of
// the line panel), made directly in `VENDA` in one transaction: the new
// line, in alteration the deletion of the line it replaces, the products'
// pending counters, and the order's totals and header values on every line.
#include <QString>
#include <optional>
#include <vector>
#include "platform/db/linha_lida.h"
#include "sales/regras/pedido_itens.h"

namespace orv::sales {

// The values of a new or altered line worked out from the typed fields and
// the order discount d (percent). Without a discount: PRECO and VALOR as
// typed, IPI_VALOR = IPI / 100 x VALOR (0 for a rate of 0), VALOR_C_IPI =
// VALOR + IPI_VALOR, ICMS_VALOR = ICMS / 100 x VALOR, no full amounts. With
// one: PRECO = price x (1 - d / 100) and VALOR = QTDE x PRECO, each to two
// decimals, IPI_VALOR = IPI / 100 x VALOR, VALOR_C_IPI = (IPI / 100 + 1) x
// VALOR, ICMS_VALOR = price x QTDE x ICMS / 100, PRECO_CHEIO and VALOR_CHEIO
// the typed price and value. VALORCOMISSAO = QTDE x price x (1 - d / 100) x
// rate / 100 to two decimals in both cases. Throws std::invalid_argument
// when the quantity, price, value, IPI or ICMS field holds no number, and
// for a negative discount (confere_desconto's message).
struct ValoresLinhaPendente {
    double qtde = 0, preco = 0, valor = 0, ipi = 0, ipi_valor = 0, valor_c_ipi = 0, icms = 0, icms_valor = 0;
    double comissao = 0, valorcomissao = 0, desconto = 0;
    std::optional<double> preco_cheio, valor_cheio;
};
ValoresLinhaPendente valores_linha_pendente(const CabecalhoPedido& cab, const LinhaDigitada& l);

enum class ModoLinha { Inclusao, Alteracao };

// The order's header as the panel took it up: the list's line it was filled
// from (key VENDA, the order number) and the header fields as shown right
// after. The header rides on every line of the order.
struct CabecalhoLido {
    db::LinhaLida linha;
    CabecalhoPedido mostrado;
};
// The take-up of the list's current line `lista` (a VENDA row) with the
// header fields the panel shows. Throws db::Error when the row has no
// VENDA.
CabecalhoLido le_cabecalho(const db::Recordset& lista, const CabecalhoPedido& mostrado);

// What the save is given besides the fields.
struct LinhaPendente {
    ModoLinha modo = ModoLinha::Inclusao;
    // Alteration: the line opened for change (`id_venda_item`).
    qint64 id_venda_item = 0;
    // Inclusion: the order number and customer of the line the panel was
    // opened on, whose lines make the totals. Alteration reads them from
    // the old row.
    QString venda_lista, companhia_lista;
    QString familia, subfamilia;   // familia_produto, subfamilia_produto
};

enum class SituacaoLinha {
    Gravada,
    Entregue,        // "O pedido já foi entregue não pode ser alterado."
    Cancelada,       // "O pedido está cancelado."
    NaoEncontrada,   // the line opened for change is gone (altered or deleted elsewhere)
    CabecalhoAlterado,   // a header field changed here was changed elsewhere too: `conflitos`
};

struct GravacaoLinha {
    SituacaoLinha situacao = SituacaoLinha::Gravada;
    qint64 id = 0;               // the new line's ID_VENDA
    bool totais = false;         // lines of the order were found for the totals
    double totalnota = 0;        // shown in itxttotalmovimento ("#####0.00"); 0 when none
    double valor_tot_comissao = 0;
    std::vector<db::CampoEmConflito> conflitos;   // CabecalhoAlterado: the fields, as stored now
};

// The message of a refused alteration; empty for Gravada and for
// CabecalhoAlterado (the window names the fields by their captions).
QString mensagem_linha(SituacaoLinha s);

// Saves the line in one transaction on `c`:
//  - the header (customer, observation, seller, commission rate, delivery
//    date) against its take-up `tomado`, kept by the window from "Alterar
//    Item" or "Incluir Item" to the save (which takes a conflict's stored
//    values into it): the fields the form changed are written on
//    every line of the order, the others keep what the lines hold (an
//    altered line its own, an added one the order's newest line's); a
//    delivery date that is not a
//    date counting as not changed; a field changed here whose lines hold
//    neither the value read nor the typed one (another workstation changed
//    it, or the lines differ) refuses the save: CabecalhoAlterado with the
//    fields, nothing written (db::confere_cabecalho, one read of the
//    order's lines, before any write);
//  - alteration: the old row is re-read; a row gone, "ENTREGUE" or
//    "CANCELADO" (case ignored) refuses the save and writes nothing (any
//    other state, empty included, goes on). The new row carries the old
//    one's TIPO_PRO, ORCAMENTO, CONDICAOENTREGA, ORIGEM_VENDA,
//    TRANSPORTADORA, QTDE_ENTREGUE and invoice columns; the old row is
//    deleted; its pending quantity (QTDE - QTDE_ENTREGUE) goes back to its
//    product and the new row's pending quantity is taken from the new
//    product.
//  - inclusion: TIPO_PRO "P"; the quantity is taken from the product.
// The new row is "PENDENTE", REDUCAO_PED No, with the values of
// valores_linha_pendente, PESOL/PESOB = QTDE x the product's weights (code
// compared untrimmed) and the stamp; counters move on the product of the
// trimmed code (none when no product holds it). Then over the lines of the
// order number and customer that are not "CANCELADO": when there are any,
// every line of the number gets VALOR_TOT_COMISSAO = the sum of
// VALORCOMISSAO, TOTALNOTA = the sum of VALOR_C_IPI (each line to the cent)
// and the header fields the form changed. Any failure rolls everything
// back. Throws db::Error, std::invalid_argument (as
// valores_linha_pendente).
GravacaoLinha salva_linha_pendente(db::Connection& c, const LinhaPendente& p, CabecalhoLido& tomado,
                                   const CabecalhoPedido& cab, const LinhaDigitada& l, const CarimboPedido& carimbo);

} // namespace orv::sales
