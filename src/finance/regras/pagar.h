#pragma once
// Owner of the payables `pagar`: entering, altering, paying (singly, with
// the open payable for the unpaid part, or by batch), cancelling, the
// installment series of one bill, the batch flag `lote` and the row marks
// `Selecionado`. Paying and cancelling move the cash account's balance
// through the cash accounts' owner (caixas.h) in the same transaction as the
// rows, and only when a row's state really changed, so two workstations
// never pay one payable twice.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include "finance/regras/contas.h"
#include "platform/db/linha_lida.h"

namespace orv::db {
class Connection;
}

namespace orv::finance {

// The columns a save of the payables window writes, names already resolved
// to their keys. A series keeps its note `obs_conta` in OBS instead.
struct DadosPagar : DadosConta {
    QDate pagamento;            // invalid: the stored payment date is kept
    QString cartao;
};

using ResultadoPagar = ResultadoConta;

// The first money column (amount "Valor", cash account "Cod_Caixa",
// payment date "pagamento" when `d` gives one) in which the form's values
// `d` differ from `mostrado`; empty when none does. A realised payable
// keeps these (altera_pagar).
QString dinheiro_alterado(const DadosPagar& mostrado, const DadosPagar& d);

// The stored state of payable `id`, nullopt when there is none.
// Throws db::Error.
std::optional<int> status_pagar(const db::Connection& c, qint64 id);

// Appends `d` as a new open payable (state 2 "A PAGAR"; `pagamento` only
// when valid) and answers its `id_pagar`; no balance moves. One
// transaction. Throws db::Error.
qint64 inclui_pagar(db::Connection& c, const DadosPagar& d, const CarimboConta& carimbo);

// The import's append: `d` as a new payable, as the older database held it
// (empty values written as Null; `quitacao` the payment date); no balance
// moves. One transaction (a savepoint inside the caller's). Throws
// db::Error.
qint64 importa_pagar(db::Connection& c, const ContaAntiga& d, const CarimboConta& carimbo);

// The alteration of payable that the payables window took up as `lida`
// (the row as its list read it) and showed as `mostrado` (the form's values
// as they would be saved right after it was filled): writes only the
// columns of `d` that differ from `mostrado`, with the audit stamp (also
// when none differs), keeping the payable's state. An open payable takes any column; a realised one
// (paid, transfer, adjustment) keeps its amount, words, cash account and
// payment date, so that the balance it moved stays right: a form that
// changed one of them on a payable realised on another workstation since
// answers NaoPendente (nothing written). A column that another workstation
// changed since the read and that the form changed too is not replaced:
// db::CamposAlterados is thrown (nothing written; `lida` takes the stored
// values, so that a second save writes what the form holds). One
// transaction, the state read in it: a payable cancelled meanwhile answers
// Cancelada, a gone one NaoEncontrada. Throws db::Error (nothing written).
ResultadoPagar altera_pagar(db::Connection& c, db::LinhaLida& lida, const DadosPagar& mostrado, const DadosPagar& d,
                            const CarimboConta& carimbo);

// What a single payment wrote.
struct Pagamento {
    ResultadoPagar resultado = ResultadoPagar::Feito;
    qint64 id_resto = 0;        // the open payable of the unpaid part, 0 when none
};

// Pays the payable that the payables window took up as `lida` and showed
// as `mostrado` (as altera_pagar has them), while it is "A PAGAR": state 4
// "PAGO" (`d.valor` is the amount paid, `d.pagamento` the payment date) and
// `d.valor` taken off the `saldo` of the cash account `d.cod_caixa`. The
// payment date, cash account and amount (with its words) are always
// written; the other columns only where `d` differs from `mostrado`. A
// column written that another workstation changed since the read (the
// payment's own ones included) is not replaced: db::CamposAlterados is
// thrown as by altera_pagar, nothing written, no balance moved. When
// `resto` is above 0, the unpaid part is appended as a new open payable
// (inclui_resto_conta: the data of the row paid as stored, no payment date,
// `resto` as amount and `extenso_resto` as its words). All in one transaction; the
// state is changed by an update conditional on state 2, so a payable paid
// or cancelled on another workstation after the list was read answers
// NaoPendente (or Cancelada, NaoEncontrada) and writes nothing. A cash
// account that does not exist throws std::invalid_argument; db::Error
// otherwise; nothing is written on a throw.
Pagamento paga_pagar(db::Connection& c, db::LinhaLida& lida, const DadosPagar& mostrado, const DadosPagar& d,
                     const CarimboConta& carimbo, double resto = 0, const QString& extenso_resto = {});
// The same payment of payable `id` as stored now, not taken up by a form:
// every column of `d` written.
Pagamento paga_pagar(db::Connection& c, qint64 id, const DadosPagar& d, const CarimboConta& carimbo,
                     double resto = 0, const QString& extenso_resto = {});

// Pays by batch the payables `ids` (the rows of the current list) that are
// still "A PAGAR" and in the batch (`lote` "SIM" after trimming, in any
// letter case): each gets `pagamento` and state 4, and its `Valor` (a null
// one as 0) comes off its own cash account. Amount, words and audit stamp
// stay. Rows in another state or out of the batch are passed over. One
// transaction for all of them; answers how many were paid. A paid row whose
// cash account does not exist throws std::invalid_argument; db::Error
// otherwise; nothing is written on a throw.
int paga_lote_pagar(db::Connection& c, const QList<qint64>& ids, const QDate& pagamento);

// The due dates of an installment series of `n` installments from the first
// due date `primeiro`: the first falls on `primeiro` itself, the next ones
// one month apart on its day (`dia_fixo`: 28 in February, 30 in the
// 30-day months when the day is above) or every `periodo` days. No date for
// n < 1 or an invalid first date.
QList<QDate> vencimentos_lote_pagar(const QDate& primeiro, int n, int periodo, bool dia_fixo);

// Appends one open payable per due date of `vencimentos`, each with the
// whole amount `d.valor` (a series of equal bills), its note `d.obs_conta`
// in OBS, and no card, payment date, words or `obs_conta`. One transaction:
// all installments or none. Answers their ids. Throws db::Error.
QList<qint64> inclui_lote_pagar(db::Connection& c, const DadosPagar& d, const QList<QDate>& vencimentos,
                                const CarimboConta& carimbo);

// A payable generated by an invoice's installment (state 2 "A PAGAR", in the
// batch, `lote` "Sim"): keys already resolved, the invoice number and total
// when given. Appended inside the caller's transaction; answers its id.
// Throws db::Error.
struct PagarGerado {
    QDate vencimento, emissao;
    qint64 cod_comp = 0, cod_caixa = 0, documento = 0, cod_origem = 0, cod_categ = 0;
    double valor = 0;
    QString ndoc, pedido, extenso;   // extenso cut to 149 characters
    std::optional<QString> nota_fiscal;
    double total_nota = 0;
    CarimboConta carimbo;
};
qint64 inclui_pagar_gerado(db::Connection& c, const PagarGerado& r);

// Switches the batch flag of payable `id`: exactly "Sim" becomes "Não",
// anything else (null, empty, "sim", "Não") becomes "Sim". Answers the new
// flag, nullopt when the row is gone. Throws db::Error.
std::optional<QString> alterna_lote_pagar(db::Connection& c, qint64 id);

// Marks (or unmarks) every payable of the table. One transaction.
// Throws db::Error.
void marca_todos_pagar(db::Connection& c, bool marcado = true);

} // namespace orv::finance
