#pragma once
// Owner of `PRODUTOS`: the product register with its stock counters, costs
// and price tiers. A product save is one transaction: the row, the stock
// adjustment movement ("ACERTO" in `MOVIMENTO`) and the roll-up of a cost or
// first-price change into the composites whose bills of materials
// (`LISTA`) use the product.
//
// Every function takes the connection first, throws db::Error on a database
// failure and shows nothing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <variant>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::registers {

// The register's columns of a product, as the data panel shows and saves
// them (produtos.cpp lists each column with its member once, for reading and
// writing). The picker's own columns (DETALHAR, MATERIAL, ...) are not here
// and keep what the row holds.
struct Produto {
    QString codigo;   // stored trimmed; never empty
    QString descricao, codigofabricante, marca, localizacao, familia, subfamilia, fornecedor;   // as typed
    double preco1 = 0, preco2 = 0, preco3 = 0;
    double comissao1 = 0, comissao2 = 0, comissao3 = 0;
    double fator1 = 0, fator2 = 0, fator3 = 0;
    double customedio = 0, custo = 0;
    QString classfiscal, classtributaria;
    double aliquotaicms = 0, aliquotaipi = 0;
    QString unidade;
    double valorultimacompra = 0, valorultimavenda = 0;
    // The counts of orders: unset when the row holds none (Null), written as 0.
    std::optional<qint64> numpedvenda, numpedcompra;
    double qtdpedvenda = 0, qtdpedcompra = 0;
    double substituicao_tributaria_compra = 0;
    // Stock counters: a new product stores them as given; an altered one
    // moves each by what changed against ContadoresCarregados.
    double saldo = 0, disponivel = 0, pendente_venda = 0, pendente_compra = 0;
    double peso_l = 0, peso_b = 0, qtdeminima = 0, qtdeseguranca = 0;
    QString caminhoimagem;
    bool reducaobasecalc = false;
    bool composto = false;
    // Written only when set: an unset date keeps the stored one.
    std::optional<QDate> dataultimavenda, dataultimacompra;
};

// Where Produto holds a column, by the kind of value.
using MembroProduto = std::variant<QString Produto::*, double Produto::*, bool Produto::*,
                                   std::optional<qint64> Produto::*, std::optional<QDate> Produto::*>;
// The member holding the column `coluna` of PRODUTOS (compared without
// regard to case); nullopt for a column the register does not keep.
std::optional<MembroProduto> membro_da_coluna_produto(const QString& coluna);

// What the data panel showed when altering began: the four stock counters,
// the cost and the first price.
struct ContadoresCarregados {
    double saldo = 0, disponivel = 0, pendente_venda = 0, pendente_compra = 0;
    double custo = 0, preco1 = 0;
};

// The audit stamp of a save: the logged-in user, the login date and the
// time of day; the adjustment movement carries the same.
struct CarimboProduto {
    QString usuario;
    QDate data;
    QTime hora;
};

// Reads the row of `cod_prod`; nullopt when there is none. Null texts read
// as empty, Null numbers as 0 (the order counts as unset), Null yes/no as
// false, Null dates as unset.
std::optional<Produto> le_produto(const db::Connection& c, qint64 cod_prod);
// The same read of the first product (by key) whose CODIGO is `codigo`
// (compared without regard to case; blanks count): every by-code look-up
// of the documents and windows (a movement's line, a posting, a quotation's
// item). nullopt when there is none.
std::optional<Produto> le_produto_por_codigo(const db::Connection& c, const QString& codigo);
// The same read of the first product (by key) whose CODIGO or
// CODIGOFABRICANTE is `codigo` (a counter sale's code box), and of the
// first whose DESCRICAO is `descricao`; nullopt when there is none.
std::optional<Produto> le_produto_por_codigo_ou_fabricante(const db::Connection& c, const QString& codigo);
std::optional<Produto> le_produto_por_descricao(const db::Connection& c, const QString& descricao);
// The counters, cost and first price of the row as stored now (Null as 0).
std::optional<ContadoresCarregados> contadores_produto(const db::Connection& c, qint64 cod_prod);

// ---------------------------------------------------------- stock counters
//
// The one writer of a product's stock counters: SALDO (on hand),
// PENDENTE_VENDA (in pending sales-order lines), PENDENTE_compra (in pending
// purchase lines) and DISPONIVEL. Every posting of every group moves them
// through the functions below, inside the caller's transaction, a Null
// counting as 0 (the register's own save, grava_produto, and the
// store-to-store transfer's row copy, grava_produto_recebido, write them as
// columns of the row).
//
// DISPONIVEL should hold SALDO + PENDENTE_compra - PENDENTE_VENDA. A row may
// disagree (an older database, a typed value in the register), and two rules
// move it:
//  - relative: DISPONIVEL moves by what the posting adds to or takes from
//    the other counters, so a row that disagreed keeps its difference. Used
//    by the postings that move a counter by a known quantity: a sales-order
//    line booked, given back or cancelled (move_pendente_venda), a purchase
//    line booked or cancelled (move_pendente_compra), a purchase receipt
//    (move_entrada_compra), a counter sale, a movement confirmed or
//    cancelled and the give-back of an altered movement line (move_saldo).
//  - recomputed: DISPONIVEL = SALDO + PENDENTE_compra - PENDENTE_VENDA from
//    the new values, so a row that disagreed comes back into agreement. Used
//    by a sales-order delivery (entrega_venda), the new quantity of an
//    altered movement line (move_saldo_recalcula) and the components a
//    composite's entry consumes or its cancellation gives back
//    (move_componentes).
// Both give the same result on a row that agrees. The availability
// recalculation rebuilds the three dependent counters of every product from
// the pending lines (zera_pendentes_produtos, grava_pendentes_produto).

// A movement of stock on hand: SALDO and DISPONIVEL of the products whose
// CODIGO is `codigo` both moved by `delta` (negative: taken out) with one
// relative update; nothing is checked, so stock may become negative. A
// counter sale, a movement's confirmation and cancellation, an altered
// movement line's give-back. Answers whether a product was changed. Throws
// db::Error.
bool move_saldo(db::Connection& c, const QString& codigo, double delta);
// SALDO of `codigo` moved by `delta`, then DISPONIVEL recomputed from the new
// SALDO and the pending counters (the new quantity of an altered movement
// line).
void move_saldo_recalcula(db::Connection& c, const QString& codigo, double delta);
// Each product component (`LISTA` rows of kind "PRODUTO") of the composite
// `codigo` moves by QTDESIMPLES x `qtde` (negative: consumed), DISPONIVEL
// recomputed; service components hold no stock and components not
// registered match no row.
void move_componentes(db::Connection& c, const QString& codigo, double qtde);
// A confirmed stock movement's counters of the product `codigo`: an entry
// counts one more purchase of `qtde` (NUMPEDCOMPRA, QTDPEDCOMPRA), an exit
// one more sale (NUMPEDVENDA, QTDPEDVENDA); relative updates.
void conta_movimento(db::Connection& c, const QString& codigo, bool entrada, double qtde);
// The product's average cost as an entry priced it.
void grava_custo_medio(db::Connection& c, const QString& codigo, double custo);

// Books a sales-order quantity on the product whose code is `codigo`
// (compared without regard to case), by relative updates in the caller's
// transaction: DISPONIVEL - qtde, PENDENTE_VENDA + qtde (Null counts as 0).
// Answers whether a product row was moved.
bool move_pendente_venda(db::Connection& c, const QString& codigo, double qtde);

// A purchase line's pending quantity on the product whose code is `codigo`:
// PENDENTE_compra and DISPONIVEL move by `qtde` (a negative `qtde` gives it
// back), Null counting as 0, by one relative update in the caller's
// transaction. Answers whether a product row was moved.
bool move_pendente_compra(db::Connection& c, const QString& codigo, double qtde);

// A purchase receipt on the product whose code is `codigo`, in the caller's
// transaction: with SALDO and CUSTOMEDIO read there, CUSTOMEDIO becomes
// stock_ledger::custo_medio(SALDO, CUSTOMEDIO, qtde, preco); by relative updates
// SALDO + qtde, PENDENTE_compra - baixa and DISPONIVEL + (qtde - baixa);
// DATAULTIMACOMPRA and VALORULTIMACOMPRA take `data` and `valor`; when
// `completa`, NUMPEDCOMPRA + 1 and QTDPEDCOMPRA + qtde_pedida (Null as 0).
// Answers false, moving nothing, when no product has the code.
struct EntradaCompra {
    double qtde = 0, baixa = 0, preco = 0, valor = 0, qtde_pedida = 0;
    QDate data;
    bool completa = false;
};
bool move_entrada_compra(db::Connection& c, const QString& codigo, const EntradaCompra& e);

// A sales-order line's pending quantity: PENDENTE_VENDA grows and DISPONIVEL
// shrinks by `qtde` (a negative `qtde` gives it back), Null counting as 0,
// by one relative update of the row `cod_prod`, inside the caller's
// transaction when there is one. Throws db::Error.
void move_pendente_venda(db::Connection& c, qint64 cod_prod, double qtde);

// A sales-order delivery on the product whose code is `codigo` (compared
// without regard to case), by one relative update in the caller's
// transaction, Null counting as 0: SALDO - qtde, PENDENTE_VENDA - pendente,
// DISPONIVEL = SALDO + PENDENTE_compra - PENDENTE_VENDA from the new values,
// DATAULTIMAvenda = data, VALORULTIMAvenda = valor_linha and, when the line
// is now delivered in full, NUMPEDvenda + 1 and QTDPEDvenda + qtde_linha.
// Answers whether a product row was moved. Throws db::Error.
bool entrega_venda(db::Connection& c, const QString& codigo, double qtde, double pendente, bool completa,
                   double qtde_linha, double valor_linha, const QDate& data);

// The recalculation of available stock: zeroes the three counters of every
// product, then stores the recomputed ones of the product `codProd`.
void zera_pendentes_produtos(db::Connection& c);
void grava_pendentes_produto(db::Connection& c, qint64 codProd, double pendenteVenda, double pendenteCompra,
                             double disponivel);

// ------------------------------------------------------------ the register

// The key of the product whose code is `codigo` (compared without regard to
// case), other than `exceto` when given; nullopt when there is none.
std::optional<qint64> produto_com_codigo(const db::Connection& c, const QString& codigo,
                                         std::optional<qint64> exceto = std::nullopt);

enum class SituacaoProduto { Gravado, CodigoDuplicado, CodigoReferenciado, NaoEncontrado, AlteradoEmOutraEstacao };
struct GravacaoProduto {
    SituacaoProduto situacao = SituacaoProduto::Gravado;
    qint64 cod_prod = 0;            // the row written
    QString referencia;             // CodigoReferenciado: the table.column naming the old code
    std::optional<qint64> movimento;   // the ID_MOV of the adjustment written
    int compostos = 0;              // composites whose cost and first price moved
    bool familia_incluida = false;  // the family pair was appended to `familias`
    // AlteradoEmOutraEstacao: the columns the panel changed that another
    // workstation changed too since the read (db::grava_linha_lida).
    std::vector<db::CampoEmConflito> conflitos;
};

// What the register's panel read when altering began: the row as stored
// (the snapshot a save compares with) and the product as the panel showed it
// (the caller replaces `mostrado` with the panel's values read back, so that
// a value the panel rounds counts as unchanged).
struct ProdutoLido {
    db::LinhaLida linha;
    Produto mostrado;
};
// Reads the product `cod_prod` for altering; nullopt when there is none.
// The snapshot is read first, so a change made between the two reads shows
// as a change of another workstation.
std::optional<ProdutoLido> le_produto_para_alterar(const db::Connection& c, qint64 cod_prod);

// Saves a product in one transaction:
//  - a new product (`cod_prod` nullopt, `lido` null) is refused when its
//    code exists (CodigoDuplicado); when `inclui_familia` the family pair is
//    appended to `familias` if missing (an empty family appends nothing);
//    the row is written with the counters as given; no movement, no roll-up.
//  - an altered product (`lido` as le_produto_para_alterar read it) is
//    refused when the row is gone (NaoEncontrado), when its code, changed
//    on the panel, is another product's (CodigoDuplicado; a change of letter
//    case of its own code passes) or is named by a bill of materials,
//    movement, order, quotation or invoice (CodigoReferenciado). Only the
//    columns the panel changed (against lido->mostrado) are written; a
//    changed column that another workstation changed too since the read
//    refuses the whole save (AlteradoEmOutraEstacao, the columns in
//    `conflitos`, nothing written; `lido` takes their stored values, which
//    the panel is taken to show from then on, so the same save again writes
//    what it holds). Each stock counter moves by (given −
//    shown): SALDO = SALDO + (saldo − mostrado.saldo) and so on, so a posting
//    of another workstation since the load is kept and an unchanged counter
//    stays as stored. A changed SALDO appends an "ACERTO" movement with QTDE
//    the change and QTDE_ACERTO the quantity on hand after it. A changed
//    cost or first price moves CUSTO and PRECO1 of every composite whose
//    `LISTA` rows of kind "PRODUTO" name the product's code, by the change
//    (from the value shown, or stored and shown by a conflict's message)
//    times the quantity used (a Null column stays Null; one level only).
//    The audit stamp is written when anything changed. After a save `lido`
//    holds what it wrote and `p` as shown.
// Throws std::invalid_argument for an empty code or description (texts of
// blanks count as typed, except the code, which is trimmed) and for an
// altered product without `lido`.
GravacaoProduto grava_produto(db::Connection& c, std::optional<qint64> cod_prod, const Produto& p, ProdutoLido* lido,
                              const CarimboProduto& carimbo, bool inclui_familia = false);

enum class SituacaoExclusaoProduto { Excluido, Referenciado, NaoEncontrado };
struct ExclusaoProduto {
    SituacaoExclusaoProduto situacao = SituacaoExclusaoProduto::Excluido;
    QString referencia;   // the naming table.column when Referenciado
};
// Deletes the product in one transaction unless a bill of materials (as
// component or composite), movement, order, quotation or invoice names its
// code (re-checked inside the transaction).
ExclusaoProduto exclui_produto(db::Connection& c, qint64 cod_prod);

// The key and unit weights of the product whose code is `codigo` (compared
// without regard to case; Null weights as 0), for the order lines; nullopt
// when there is none. Throws db::Error.
struct PesosProduto {
    qint64 cod_prod = 0;
    double peso_l = 0, peso_b = 0;
};
std::optional<PesosProduto> pesos_produto(const db::Connection& c, const QString& codigo);
// The join that gives a read of many lines that same product (its COD_PROD,
// PESO_L and PESO_B under `alias`, all Null when there is none) of each
// line's code `codigo` (a column of the caller's query).
QString juncao_pesos_produto(const QString& alias, const QString& codigo);

// ------------------------------------------------------- field arithmetic

// A price tier from the cost and its markup: cost x (1 + factor / 100)
// rounded to two decimals (half away from zero), when both are above 0;
// nullopt otherwise (the tier keeps its price).
std::optional<double> preco_por_fator(double custo, double fator);
// The available quantity of the stock invariant.
double disponivel_de(double saldo, double pendente_compra, double pendente_venda);

// ------------------------------------------------------------ list queries

struct ConsultaProdutos {
    QString sql;
    db::Params params;
    bool filtro_ativo = false;
};

// The whole list, by code or by description.
ConsultaProdutos consulta_produtos(bool por_descricao = false);

// The filter panel's lists. A text takes part when it is not empty and is
// compared for equality; `saldo` takes part as "Positivo" (> 0), "Negativo"
// (< 0), "Negativo/Zero" (<= 0), "Abaixo do Minimo" (below QTDEMINIMA) or
// any other non-empty text as zero (= 0). Ordered by code.
struct FiltroProdutos {
    QString codigo, descricao, familia, subfamilia, fornecedor, saldo, fabricante, marca;
};
ConsultaProdutos consulta_filtro_produtos(const FiltroProdutos& f);

// The words of the balance filter, in the order they are added.
const QStringList& opcoes_saldo();


// The description of the first product whose code is `codigo`, and the code
// of the first product whose description is `descricao`; empty when none.
QString descricao_do_produto(const db::Connection& c, const QString& codigo);
QString codigo_do_produto(const db::Connection& c, const QString& descricao);


// Store-to-store transfer. Every produto, with the named columns (the
// caller's constants), in key order.
db::Recordset produtos_para_transferencia(const db::Connection& c, const QStringList& colunas);
// The audit date `Data_Usu` of the produto with code `codigo` (a null QVariant
// when the column is empty); nullopt when there is no such produto.
std::optional<QVariant> data_auditoria_produto(const db::Connection& c, const QString& codigo);
// Appends a received produto (novo) or overwrites the named columns of the one
// whose `CODIGO` is `codigo`.
void grava_produto_recebido(db::Connection& c, bool novo, const QString& codigo, const QStringList& colunas,
                         const QVariantList& valores);

// The columns of PRODUTOS the register reads and writes into Produto, in its
// order.
const QStringList& colunas_produto();

} // namespace orv::registers
