#pragma once
// The installment dialog's work on the database: the user's installment
// work table (<login>_CONTAS), the posting of its rows as receivables
// (`receber`) or payables (`pagar`) with their card discounts, commissions
// and the cash-register totals of a counter sale, the posting of one single
// account, and the lookups the dialog needs.
//
// Every function takes the connection first, shows nothing and throws
// db::Error on a database failure. The postings run in one transaction of
// their own (a savepoint inside the caller's): every account row and every
// total, or nothing. Typed values reach SQL only as bound parameters; the
// work table's name is the login name checked as an identifier and quoted.
//
// Owners: the lookups on `caixa`, `categoria` and `documento` (cash) and
// the insert into `receber` and `pagar` live here until those owners have
// their modules; the cards are read through cartoes.h.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include "finance/regras/parcelas.h"
#include "platform/db/connection.h"
#include "platform/db/donos.h"

namespace orv::finance {

// ------------------------------------------------------------ work table

// The quoted name of the user's work table ("<login>_CONTAS"). Throws
// db::Error when the login name is not a safe identifier.
QString tabela_contas(const QString& usuario);

// The grid's query over the work table, in installment order (ID_CONTA),
// columns in the grid's order: ID_CONTA, VENCIMENTO, COMPS, VALOR,
// DOCUMENTO, CARTAO, NDOC, PEDIDO, CATEGORIA, SUBCATEGORIA, OBS.
QString consulta_parcelas(const QString& usuario);

// Empties the user's work table in one transaction.
void esvazia_parcelas(db::Connection& c, const QString& usuario);

// The texts copied into every row of a split, trimmed by the caller.
struct DadosParcelas {
    QString companhia;      // COMPS
    QString documento;      // DOCUMENTO (the payment kind)
    QString ndoc, pedido, categoria, subcategoria, obs;
    QString cartao;         // CARTAO: the counter sale's card, or empty
};

// Replaces the rows of the work table with one row per installment, in
// installment order, in one transaction. NUM_CHEQUE and VALOR_ORIGINAL stay
// empty. Answers the number of rows written.
int grava_parcelas(db::Connection& c, const QString& usuario, const DadosParcelas& d,
                   const QList<Parcela>& parcelas);

// ---------------------------------------------------------------- posting

// The seller's commission of a receivable: the rate and the base in percent
// of the amount; the commission of an amount v is base / 100 x v x taxa / 100.
struct Comissao {
    QString vendedor;       // VENDEDOR_VENDA
    double taxa = 0;        // COMISSAO
    double base = 0;        // base_comissao
};

// What the dialog gives a posting besides the work table's rows.
struct Lancamento {
    bool pagar = false;                 // payables (`pagar`), else receivables
    qint64 cod_comp = 0;                // Cod_Comp of the company
    qint64 cod_origem = 0;              // Cod_Origem; 0 leaves it empty
    qint64 cod_caixa = 0;               // Cod_Caixa; 0 leaves it empty
    QDate emissao;
    std::optional<QDate> recebimento;   // Recebimento or pagamento, when given
    QString num_cheque;
    std::optional<Comissao> comissao;   // written for receivables only
    bool balcao = false;                // a counter sale's posting
    QString usuario;                    // the audit user (and the work table's owner when
                                        // dono_tabela is empty)
    QString dono_tabela;                // the name the work table is named after (stored user name)
    QDate data_hoje;
    QTime hora;
    // The amount in words (core::texto_extenso with "real" and "reais") of
    // the amount text formatted "#,###.00"; cut to 149 characters here.
    std::function<QString(const QString&)> extenso;
};

enum class SituacaoLancamento {
    Lancado,
    SemParcelas,
    CategoriaNaoCadastrada,
    DocumentoNaoCadastrado,
    CaixaFechado,   // a counter sale's posting with the user's cash register not open
};

struct ResultadoLancamento {
    SituacaoLancamento situacao = SituacaoLancamento::Lancado;
    int contas = 0;          // accounts written
    int linha = 0;           // the row (1 = first) that stopped the posting
    QString nome;            // the category ("X / Y") or document not found
};

// Posts every row of the user's work table, in ID_CONTA order, as one
// account, in one transaction:
//  - category (CATEGORIA with SUBCATEGORIA) and document (DOCUMENTO) are
//    resolved per row; a name not registered stops the posting, rolls it
//    back whole and is answered with its row;
//  - a receivable whose CARTAO is a card of `cartoes` is posted at
//    VALOR x (1 - DESCONTO / 100) (Currency precision, four decimals) with
//    VALOR_ORIGINAL the row's VALOR and, when the card's cash account is
//    registered, that cash account for this row only;
//  - the commission is worked out on the row's VALOR before the discount;
//  - in a counter sale every row adds its amount to the user's open
//    cash-register row under the kind its document names (fechamentos.h,
//    forma_caixa_do_documento, soma_venda_caixa; a card document paid with
//    a credit card of `cartoes` under the credit card), and a receivable whose
//    document is "DINHEIRO" is posted received (state 3) on data_hoje; with
//    no open cash-register row (closed meanwhile, on another workstation
//    too) nothing is posted: CaixaFechado, rolled back whole.
// An empty work table answers SemParcelas and writes nothing.
ResultadoLancamento lanca_parcelas(db::Connection& c, const Lancamento& l);

// One single account: its keys resolved by the caller.
struct ContaAvulsa {
    QDate vencimento;
    double valor = 0;
    qint64 cod_categ = 0;
    qint64 cod_documento = 0;
    QString ndoc, pedido, obs;
};

// Posts one account (state 1 or 2, also with a date received or paid) in
// one transaction and answers its key.
qint64 lanca_conta(db::Connection& c, const Lancamento& l, const ContaAvulsa& conta);

// What a grid over the installments of a split of `usuario` (its
// <login>_CONTAS) may write as the user types in its cells: that table,
// granted by its owner.
db::ConcessaoDono edicao_parcelas_em_grade(const QString& usuario);

} // namespace orv::finance
