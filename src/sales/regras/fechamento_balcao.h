#pragma once
// The closing of a counter sale, shared by the detailed and the express
// counter-sale windows: the checks made before the fiscal coupon, and the
// posting itself in one transaction (the stock movements "RETIRADA BALCÃO"
// with their stock counters, the emptied work table, the cash-register
// totals, the receivable of a sale not paid in cash, the next sale number).
//
// Every function takes the connection first, shows nothing and throws
// db::Error on a database failure (nothing written then). The work table's
// name is the login name checked as an identifier and quoted; typed values
// reach SQL only as bound parameters.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include "finance/regras/fechamentos.h"
#include "sales/regras/balcao.h"
#include "platform/db/connection.h"

namespace orv::sales {

// The six payment kinds of the payment panel: the kinds the cash register
// totals apart, handed to it as they are.
using FormaBalcao = finance::FormaCaixa;

// The payment panel's texts of a kind (finance::texto_forma): the coupon's
// payment form ("Dinheiro", "Cheque", "Boleto", "Cartão", "Outros") and,
// in capitals, the document handed to the installment dialog.
QString forma_cupom_balcao(FormaBalcao f);
QString documento_prestacao_balcao(FormaBalcao f);
// Whether the kind counts as a card sale (its receivable takes the card).
bool cartao_balcao(FormaBalcao f);

// The sale being closed, as the payment panel and the window hold it.
struct VendaBalcao {
    QString usuario;         // the login name: cash register, audit stamp (and work table
                             // when dono_tabela is empty)
    QString dono_tabela;     // the name the work table is named after (the stored user name)
    QString caixa_atual;     // "CAIXA1", "CAIXA2", "CAIXA3": which parallel sale
    QString pedido;          // the sale's number (itxtpedido)
    QString companhia;       // the customer's code (icmbcompanhias)
    QString razao;           // the customer's name (icmbrazao)
    QString observacao;      // the sale's note
    QString vendedor;        // the seller's code
    FormaBalcao forma = FormaBalcao::Dinheiro;
    QString cartao;          // the card box of the chosen card kind; empty: none chosen
    QString num_cheque;      // the cheque number (cheque sales)
    QString vencimento;      // the due date as typed (TXTDATAA); no valid date: data_hoje
    double total = 0;        // the sale total after the discount (txttotal)
    bool cupom_aberto = false;    // a fiscal coupon was opened for this sale
    bool contas_geradas = false;  // the installment dialog already posted this sale
    // The lines the window showed when it last added them up
    // (calc_total_balcao: each line's key, product, quantity, price and IPI).
    // Two workstations logged in under one name would share the work table
    // (the login refuses a user already working elsewhere; this is the
    // second guard): the closing refuses when the table no longer holds
    // those very lines. nullopt: not compared.
    std::optional<std::vector<LinhaVistaBalcao>> linhas_vistas;
    // The receivable defaults of the preferences (CAIXAR, ORIGEMR,
    // CATEGORIAR, SUBCATEGORIAR).
    QString caixa_padrao, origem_padrao, categoria_padrao, subcategoria_padrao;
    QDate data_hoje;
    QTime hora;
};

// Whether the sale leaves a receivable: any kind but cash, unless the
// installment dialog already posted it.
bool gera_receber_balcao(const VendaBalcao& v);

// Why a closing is refused before anything is done: the user's cash
// register is not open ("O Caixa não está aberto."), or a name the
// receivable needs is not registered (cash account, customer, origin,
// category with subcategory, document, checked in that order, the first
// missing one named: "Caixa X não cadastrado, não foi possível gerar
// conta.", ...), after the total is checked against the lines: a discount
// that would leave a line at 0,00 or below is refused with
// mensagem_total_balcao. nullopt: the sale can be closed.
std::optional<QString> confere_fechamento_balcao(const db::Connection& c, const VendaBalcao& v);

struct ResultadoFechamento {
    std::optional<QString> recusa;        // as confere_fechamento_balcao; nothing written
    bool linhas_mudaram = false;          // refused: the lines are not those the window showed
    qint64 abertura = 0;                  // the cash-register opening the sale went to
    int movimentos = 0;                   // movement rows written
    std::optional<qint64> id_receber;     // the receivable posted, if any
    qint64 proximo_numero = 0;            // the next sale number, reserved
};

// Closes the sale in one transaction (a savepoint inside the caller's):
// the checks above are made again inside it, and the lines are compared
// with those the window showed (linhas_vistas; refused with
// kLinhasMudaramBalcao, linhas_mudaram); then, for every line of the
// sale's work table (newest first), one MOVIMENTO row "RETIRADA BALCÃO"
// (number = the sale's number, FECHAMENTO = the open opening's number,
// DOCUMENTO by kind, flag = cupom_aberto, cost and commission when the
// product and the seller are registered; the lines' discounted values first
// brought into step with the total, reparte_total_balcao) with SALDO and DISPONIVEL of the
// product lowered by the line's quantity; the work table emptied; unless
// contas_geradas, the total added to the opening's columns of the kind and,
// for a kind other than cash, one open receivable (a card sale with a
// registered card at the card's net value, into the card's cash account
// when that is registered; the next sale keeps the default account); the
// counter-sale number reserved. A refusal or a throw leaves nothing written.
ResultadoFechamento fecha_venda_balcao(db::Connection& c, const VendaBalcao& v);
inline constexpr const char* kLinhasMudaramBalcao =
    "Os itens desta venda foram alterados em outra estação com o mesmo usuário desde que foram mostrados. "
    "Confira os itens e o total e confirme de novo.";

// The receipt's payment columns: DESCONTOVALOR (the amount due), DESCONTO
// (the discount amount), PAGO and TROCO written on every line of the sale's
// work table, the lines' discounted values brought into step with the
// amount due (reparte_total_balcao), one transaction. Answers the lines
// written; an amount due that cannot be spread so throws
// std::invalid_argument with its message (nothing written).
struct PagamentoRecibo {
    double total = 0, desconto = 0, pago = 0, troco = 0;
};
int grava_pagamento_recibo(db::Connection& c, const QString& usuario, const QString& caixa_atual,
                           const PagamentoRecibo& p);
// The sale's lines waiting in the slot's work table carry `numero`, the
// number the sale is sold under: lines kept from an earlier start (a crash,
// a power cut mid-sale) carry the number of that start. Answers the lines
// renumbered (none for an empty number).
int numera_linhas_balcao(db::Connection& c, const QString& usuario, const QString& caixa_atual, const QString& numero);
// The receipt's data query: every column of the sale's lines, then every
// column of their customer's `companhia` row (CODIGO = COMPANHIA; empty
// for a customer not registered), one row per line.
QString consulta_recibo_balcao(const QString& usuario, const QString& caixa_atual);

// ------------------------------------------------------ payment panel figures

// The discount amount typed: percent = amount x 100 / subtotal (a subtotal
// of 0 divides as 1), total = subtotal - amount as shown (in cents). Texts
// that are no number count as 0.
struct DescontoBalcao {
    QString percentual;   // "######0.0000"
    QString valor;        // "######0.00"
    QString total;        // "######0.00"
};
DescontoBalcao desconto_por_valor_balcao(const QString& subtotal, const QString& valor);
// The discount percentage typed: amount = percent / 100 x subtotal, shown
// rounded to three decimals and then to two; total = subtotal - amount as
// shown, so that subtotal, discount and total always agree to the cent.
DescontoBalcao desconto_por_percentual_balcao(const QString& subtotal, const QString& percentual);
// The change: paid - total, "######0.00" (negative when short).
QString troco_balcao(const QString& pago, const QString& total);

} // namespace orv::sales
