#pragma once
// Owner of the receivables `receber`: altering, receiving and cancelling a
// receivable, the open receivable booked for the unpaid part of a receipt,
// and the row marks `Selecionado`. Receiving and cancelling move the cash
// account's balance through the cash accounts' owner (caixas.h) in the same
// transaction as the row, and only when the row's state really changed.
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include "finance/regras/contas.h"
#include "platform/db/linha_lida.h"

namespace orv::db {
class Connection;
}

namespace orv::finance {

// The columns a save of the receivables window writes, names already
// resolved to their keys.
struct DadosReceber : DadosConta {
    QDate recebimento;          // invalid: the stored receipt date is kept
    QString cartao_rec;
    QString vendedor_venda;
    double valor_original = 0;
    double comissao = 0;        // percent
    double valorcomissao = 0;
    double base_comissao = 100; // percent of the amount the commission is due on
};

using ResultadoReceber = ResultadoConta;

// The commission amount of a receivable: valor x base / 100 x comissao / 100,
// a base of 0 counting as 100 (the whole amount). Not rounded.
double valor_comissao(double valor, double comissao, double base);

// The alteration of an open receivable (state 1 or 2) that the
// receivables window took up as `lida` (the row as its list read it) and
// showed as `mostrado` (the form's values as they would be saved right
// after it was filled): writes only the columns of `d` that differ from
// `mostrado`, with the audit stamp (also when none differs), and the row
// becomes state 1
// "A RECEBER"; no balance moves. A column that another workstation
// changed since the read and that the form changed too is not replaced:
// db::CamposAlterados is thrown (nothing written, its stored value, as a
// name for the keys, in the conflict; `lida` takes the stored values, so
// that a second save writes what the form holds). The commission amount
// follows the amount, rate and base stored once any of them is written.
// The amount in words goes with the amount; an original amount of 0 or none
// becomes the amount stored. One transaction, the state read
// in it: a row cancelled or received on another workstation meanwhile is
// left alone: Cancelada, NaoPendente or NaoEncontrada. Throws db::Error
// (nothing written).
ResultadoReceber altera_receber(db::Connection& c, db::LinhaLida& lida, const DadosReceber& mostrado,
                                const DadosReceber& d, const CarimboConta& carimbo);

// Receives the open receivable (state 1 or 2) that the receivables window
// took up as `lida` and showed as `mostrado` (as altera_receber has them):
// state 3 "RECEBIDO", and `d.valor` (the amount received) added to the
// `saldo` of the cash account `d.cod_caixa`. The receipt date, cash account
// and amount (with its words) are always written; the other columns only
// where `d` differs from `mostrado`. A column written that another
// workstation changed since the read (the receipt's own ones included) is
// not replaced: db::CamposAlterados is thrown as by altera_receber, nothing
// written, no balance moved. The commission amount follows the amount
// stored, and a row without an original amount takes it. One transaction;
// the state is changed by a conditional update and the balance moves only
// when it changed the row, so a receivable received or cancelled on another
// workstation after the list was read answers NaoPendente (or Cancelada,
// NaoEncontrada) and moves nothing. A cash account that does not exist
// throws std::invalid_argument; db::Error otherwise; nothing is written on
// a throw.
ResultadoReceber recebe_receber(db::Connection& c, db::LinhaLida& lida, const DadosReceber& mostrado,
                                const DadosReceber& d, const CarimboConta& carimbo);
// The same receipt of receivable `id` as stored now, not taken up by a form:
// every column of `d` written.
ResultadoReceber recebe_receber(db::Connection& c, qint64 id, const DadosReceber& d, const CarimboConta& carimbo);

// Appends `d` as a new open receivable (state 1; `Recebimento` only when
// valid) and answers its `id_receber`; no balance moves. The entry of the
// unpaid part of a receipt. One transaction. Throws db::Error.
qint64 inclui_receber(db::Connection& c, const DadosReceber& d, const CarimboConta& carimbo);

// The open receivable for the part of the receipt of receivable `id` left
// unpaid (inclui_resto_conta: the data of the row received as stored now),
// its commission amount worked out on `resto` (valor_comissao over the rate
// and base it takes). Answers its `id_receber`, 0 when receivable `id` is
// gone. One transaction. Throws db::Error.
qint64 inclui_resto_receber(db::Connection& c, qint64 id, double resto, const QString& extenso,
                            const CarimboConta& carimbo);

// The import's append: `d` as a new receivable, as the older database held
// it (empty values written as Null; `quitacao` the receipt date), its
// original amount the amount; no balance moves. One transaction (a
// savepoint inside the caller's). Throws db::Error.
qint64 importa_receber(db::Connection& c, const ContaAntiga& d, const CarimboConta& carimbo);

// A receivable generated from an invoice installment: open (state 1),
// `lote` "Sim"; keys of 0 and an empty seller leave their columns unset
// (the seller's columns are COMISSAO, VALORCOMISSAO = valor x comissao / 100
// and base_comissao 100); `nota_fiscal` sets NOTAFISCAL and TOTALNOTA.
// Written as a plain insert, inside the caller's transaction when there is
// one; answers the new `id_receber`. Throws db::Error.
struct ReceberGerado {
    QDate vencimento, emissao;
    qint64 cod_comp = 0, cod_caixa = 0, documento = 0, cod_origem = 0, cod_categ = 0;
    double valor = 0;
    QString vendedor;
    double comissao = 0;
    QString ndoc, pedido, extenso;   // extenso cut to 149 characters
    std::optional<QString> nota_fiscal;
    double total_nota = 0;
    CarimboConta carimbo;
    // Written only when set (a counter sale's receivable): VALOR_ORIGINAL,
    // CARTAO_REC, Num_Cheque and OBS_CONTA.
    std::optional<double> valor_original;
    std::optional<QString> cartao_rec, num_cheque, obs_conta;
};
qint64 inclui_receber_gerado(db::Connection& c, const ReceberGerado& r);

// Sellers' commissions: overwrites the seller, the rate (per cent; may be
// null) and the commission (value x rate / 100) of every receivable of the
// customer, whatever its state.
void aplica_comissao_receber(db::Connection& c, const QVariant& codComp, const QVariant& vendedor, const QVariant& taxa);

} // namespace orv::finance
