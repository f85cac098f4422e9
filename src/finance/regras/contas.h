#pragma once
// Owner of the accounts `pagar` (payables) and `receber` (receivables): the
// shared queries.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/insere.h"
#include "platform/db/linha_lida.h"

namespace orv::finance {

// A query and its bound values (a grid's record source).
struct ConsultaContas {
    QString sql;
    db::Params params;
};

enum class TipoConta { Pagar, Receber };

// The joins of an account T1 to its cash account T2, state T3, category
// T4, company T5, document type T7 and origin company T6, shared by the
// account lists: inner joins leave out an account missing one of them; left
// joins list it with those cells empty, the accounts the outer loop of the
// plan (a list of every open account reads them by its state and due-date
// index).
enum class JuncoesContas { Internas, Esquerdas };
QString juncoes_contas(JuncoesContas tipo = JuncoesContas::Internas);

// The account states of `Status_Contas`.
enum StatusConta : int {
    StatusAReceber = 1,
    StatusAPagar = 2,
    StatusRecebido = 3,
    StatusPago = 4,
    StatusCancelado = 5,
    StatusTransferencia = 6,
    StatusAcerto = 7,
};

// The audit stamp of a save (`Usuario`, `Data_Usu`, `Hora_Usu`).
struct CarimboConta {
    QString usuario;
    QDate data;
    QTime hora;
};

// What an action on one account did.
enum class ResultadoConta {
    Feito,
    NaoEncontrada,   // no row with that id (deleted elsewhere)
    NaoPendente,     // the row is not open (received or paid elsewhere, a transfer...)
    Cancelada,       // the row is cancelled (state 5)
};

// The keys an account row stores of its company, origin company, cash
// account, category and document type.
struct CodigosConta {
    qint64 cod_comp = 0;
    qint64 cod_origem = 0;
    qint64 cod_caixa = 0;
    qint64 cod_categ = 0;
    qint64 documento = 0;       // a Cod_Documento of documento
};

// The columns a save of either account window writes, names already
// resolved to their keys; DadosPagar and DadosReceber add the settlement
// date, the card and their own columns.
struct DadosConta : CodigosConta {
    QDate vencimento;
    QDate emissao;
    QString ndoc;
    QString num_cheque;         // written empty when `cheque` is false
    QString pedido;
    QString obs_conta;
    QString extenso;            // the amount in words, at most 149 characters
    double valor = 0;
    bool cheque = false;
};

// A payable or receivable of an older database, for the import: names
// already resolved to their keys. A date, amount or document number the
// older database left empty stays empty: an invalid date and a nullopt are
// written as Null. The document number is the cheque number too.
struct ContaAntiga : CodigosConta {
    QDate vencimento;
    QDate emissao;
    QDate quitacao;                 // the payment or receipt date
    std::optional<double> valor;
    std::optional<QString> ndoc;
    QString obs_conta;
    std::optional<int> cod_status;  // Null when nullopt
};

// The columns the import writes into a payable or receivable `d`: dates,
// amount, document and cheque numbers, the keys, the state, the note and
// the audit stamp. Every other column keeps the table's default.
db::Colunas colunas_conta_importada(const ContaAntiga& d, const CarimboConta& k);

// The stored state of account `id`, nullopt when there is none.
// Throws db::Error.
std::optional<int> status_conta(const db::Connection& c, TipoConta tipo, qint64 id);

// Why an update of account `id` conditional on its state changed nothing:
// NaoEncontrada (gone), Cancelada or NaoPendente. Throws db::Error.
ResultadoConta motivo_conta(const db::Connection& c, TipoConta tipo, qint64 id);

// The conflicts of an alteration of an account refused because another
// workstation changed the same fields (db::grava_linha_lida), told as the
// form shows them: a company, origin, cash account, category or document
// type key as its name ("ALFA", "BANCO", "VENDAS / BALCAO"), the cheque
// flag as "Sim"/"Não". `lida` holds the values stored now (the refused
// save took them in). Throws db::Error.
void nomeia_conflitos_conta(const db::Connection& c, const db::LinhaLida& lida,
                            std::vector<db::CampoEmConflito>& conflitos);

// The row part of a receipt or payment of the account taken up as `lida`
// (db::grava_linha_lida, inside the caller's transaction): the columns of
// `novos` the form changed from `mostrados` are written, and the columns
// `da_baixa` (the settlement date, cash account and amount the balance moves
// by, with the amount in words) always are; each is refused when another
// workstation changed it since the read (nothing written; the amount in words
// apart, which goes with the amount). Answers the row as the form knows it
// once the caller commits. On a conflict `lida` takes the stored values and
// db::CamposAlterados is thrown, named as nomeia_conflitos_conta says; a row
// gone answers nullopt. Throws db::Error.
std::optional<db::LinhaLida> grava_baixa_conta(db::Connection& c, db::LinhaLida& lida,
                                               const db::ValoresColunas& mostrados, const db::ValoresColunas& novos,
                                               const QStringList& da_baixa, const db::ValoresColunas& carimbo);

// The open account for the part of a receipt or payment left unpaid: a new
// row of the kind `tipo` with the data of account `id` as stored now (so
// that what another workstation saved there meanwhile goes with it): due
// and issue dates, company, origin, cash account, category, document type,
// cheque and its number, document and order numbers and remark; a
// payable's card; a receivable's card, seller, commission rate and base and
// original amount. Its own are the amount `resto`, its words `extenso` (cut
// to 149 characters), the audit stamp `carimbo`, no settlement date and the
// open state (1 "A RECEBER", 2 "A PAGAR"). No balance moves. Inside the
// caller's transaction when there is one. Answers the new id, 0 when no
// account `id` exists (nothing written). Throws db::Error.
qint64 inclui_resto_conta(db::Connection& c, TipoConta tipo, qint64 id, double resto, const QString& extenso,
                          const CarimboConta& carimbo);

// Cancels account `id`: state 5 "CANCELADO". Money the account already
// moved goes back: a received (3) or transfer (6) receivable comes off its
// cash account's `saldo`, a paid (4) or transfer (6) payable goes back into
// it, in the same transaction; other states move no balance (nor does a
// cash account that no longer exists). State, amount and cash account are
// read inside the transaction and the update is conditional on the state
// read, so an account cancelled elsewhere meanwhile answers Cancelada and
// moves nothing twice. NaoEncontrada when the row is gone. Throws db::Error
// (nothing written).
ResultadoConta cancela_conta(db::Connection& c, TipoConta tipo, qint64 id);

// The open accounts of one kind (payables in state 2 "A PAGAR", receivables
// in state 1 "A RECEBER") due from `inicio` to `fim`, both days included
// whatever time of day a due date carries; joined to their cash account,
// state, category, company, origin company and document type (an account
// missing one of them is left out); by due date and then company code. The
// columns are named as the due-accounts follow-up's grids bind them.
ConsultaContas contas_a_vencer(TipoConta tipo, const QDate& inicio, const QDate& fim);

// The total of Valor (Null as 0) of every receivable, or payable, of order
// `pedido` (trimmed), whatever its state. Throws db::Error.
double total_contas_pedido(const db::Connection& c, TipoConta tipo, const QString& pedido);
// The same accounts one by one, in the order they were posted: due date
// (invalid when Null) and Valor (Null as 0).
struct ContaPedido {
    QDate vencimento;
    double valor = 0;
};
QList<ContaPedido> contas_pedido(const db::Connection& c, TipoConta tipo, const QString& pedido);

// The row marks `Selecionado` behind the account windows' totals.
// Marks (or unmarks) every account of the kind, whatever its state; one
// transaction. Throws db::Error.
void marca_todas_contas(db::Connection& c, TipoConta tipo, bool marcado);
// Turns the mark of account `id` over in one statement and answers the new
// mark (nullopt when the row is gone). Throws db::Error.
std::optional<bool> inverte_selecao_conta(db::Connection& c, TipoConta tipo, qint64 id);

// Deletes every cancelled (state 5) payable and receivable, in the caller's
// transaction. Answers the rows deleted. Throws db::Error.
int exclui_contas_canceladas(db::Connection& c);

} // namespace orv::finance
