#pragma once
// The postings of the stock-movement window over `MOVIMENTO`, `PRODUTOS`
// and `LISTA`: confirming a typed movement, altering a recorded line,
// cancelling a line. Each function is one db::Transaction on the connection
// given (a savepoint inside a caller's), re-reads the rows inside it and
// moves the product counters through their owner (registers/regras/produtos:
// the two rules of DISPONIVEL are written down there); a failure rolls back
// everything and throws db::Error. No message, no session state.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::stock {

// The audit stamp: the logged-in user, the login date and the time of day.
struct CarimboMovimento {
    QString usuario;
    QDate data;
    QTime hora;
};

// The header of a typed movement, shared by all its lines.
struct CabecalhoMovimento {
    QString numero;                 // the number box
    bool numero_proposto = true;    // false when the user typed it
    QString tipo;                   // "INCLUSÃO" or "RETIRADA"
    QString companhia, origem, vendedor, condicao, observacao;
    QDate data;                     // for lines without a date of their own
    double nota = 0;                // the note-number box
    // The invoice data the window holds, copied into every line: nature,
    // CFOP and carrier (trimmed), freight kind (as typed), marks and kind of
    // the volumes (trimmed), other costs, freight, insurance and the number
    // of volumes.
    QString natureza, cfop, transportadora, tipofrete, marca, especie;
    double outras_despesas = 0, frete = 0, seguro = 0, quantidade = 0;
};

// One typed line (a row of the user's `_MOV` work table).
struct LinhaMovimento {
    std::optional<QDate> data;
    QString produto, descricao, unidade, familia, subfamilia;
    double qtde = 0, preco = 0, valor = 0;
    double pesol = 0;               // the unit net weight kept in the work table
    double ipi = 0, ipi_valor = 0, valor_c_ipi = 0, icms = 0, icms_valor = 0;
};

// The tax columns of a line from its value and rates: IPI value = value x
// rate / 100 (0 for a rate of 0), value with IPI, ICMS value likewise.
void calcula_impostos_linha(LinhaMovimento& l);

// What a line adds to the movement's total, as the movement's invoice
// counts it: its value and its IPI amount, each to the cent.
double valor_linha_nota(const LinhaMovimento& l);

struct ConfirmacaoMovimento {
    QString numero;                 // the number the lines carry
    QList<qint64> ids;              // the ID_MOV written, in line order
    bool numero_trocado = false;    // the proposed number was taken meanwhile
};

// Posts a typed movement in one transaction: for each line (in order) the
// product found by its code gets SALDO and DISPONIVEL moved by the quantity
// (in for "INCLUSÃO", out for "RETIRADA"), the entry or withdrawal
// statistics (NUMPEDcompra/QTDPEDcompra or NUMPEDvenda/QTDPEDvenda, Null as
// 0), for an entry with a price the average cost (custo_medio) from the
// balance read inside the transaction, and for an entry of a composite its
// product components consume QTDESIMPLES x quantity (DISPONIVEL recomputed
// from their counters); then a `MOVIMENTO` row is appended. A product not
// registered changes nothing and its row is still written (weights 0, no
// cost for a withdrawal). A proposed number that some line carries by then
// is replaced by the highest ID_MOV + 1 (the next free one). Every row
// carries the header's columns, its invoice data included; `totalnota` is
// the sum of the lines' valor_linha_nota. Throws std::invalid_argument for no
// line or an unknown kind.
ConfirmacaoMovimento confirma_movimento(db::Connection& c, const CabecalhoMovimento& cab,
                                        const QList<LinhaMovimento>& linhas, const CarimboMovimento& carimbo);

// A recorded line as the alteration rewrites it.
struct AlteracaoMovimento {
    qint64 id_mov = 0;
    QDate data;
    QString movimento, companhia, origem, produto, descricao, observacao, unidade;
    double qtde = 0, preco = 0, valor = 0, ipi = 0, icms = 0;
    QString vendedor, condicao;     // movement-wide
};

// A recorded line taken up for altering: the row as read (the list's row
// the window's fields were filled from) and the fields as shown.
struct MovimentoLido {
    db::LinhaLida linha;
    AlteracaoMovimento mostrada;
};

// The line `id_mov` as stored, as the window's fields show it (nullopt when
// there is none).
std::optional<MovimentoLido> le_movimento_para_alterar(const db::Connection& c, qint64 id_mov);

enum class SituacaoAlteracao { Alterado, NaoEncontrado, Cancelado, AlteradoEmOutraEstacao };

struct ResultadoAlteracao {
    SituacaoAlteracao situacao = SituacaoAlteracao::Alterado;
    // AlteradoEmOutraEstacao: the fields another workstation changed since
    // the read that the window changed too (nothing written; `lido` takes
    // their stored values, so a second "Confirmar" writes what is typed).
    std::vector<db::CampoEmConflito> conflitos;
};

// Alters the line `lido` took up in one transaction. Of the fields of `a`
// only those that differ from `lido.mostrada` are written
// (stock_ledger::altera_movimento_digitado: what another workstation stored
// in the others stays), with the audit stamp; then, from the line as stored
// before and after that write, the stock: the quantity the line held is
// given back to the product it named (SALDO and DISPONIVEL together; a
// withdrawal kind puts it back, any other kind takes it out) and the
// quantity it holds now is applied to the product it names now (SALDO, then
// DISPONIVEL = SALDO + PENDENTE_compra - PENDENTE_VENDA), so the counters
// move by the difference written. When a field was written, the columns
// that follow from the line are set from it as stored (family and weights
// from its product, tax values, RAZAO_MOV from its company when it has a
// name); then seller, payment terms and the total of the value with IPI go
// to every line of its number, company and kind. The kind stays. Refused
// (nothing written) when the line is gone or cancelled, or another
// workstation changed a field the window changed too.
ResultadoAlteracao altera_movimento(db::Connection& c, MovimentoLido& lido, const AlteracaoMovimento& a,
                                    const CarimboMovimento& carimbo);

enum class SituacaoCancelamento { Cancelado, JaCancelado, NaoEncontrado };

// Cancels a line in one transaction: marks it "CANCELADO" (a conditional
// update: a line cancelled by then is refused and nothing changes), takes
// its effect back from its product by kind group (grupo_cancelamento) and,
// for an "INCLUSÃO" of a composite, gives its product components back
// QTDESIMPLES x quantity (DISPONIVEL recomputed). PENDENTE_* and CUSTOMEDIO
// never change.
SituacaoCancelamento cancela_movimento(db::Connection& c, qint64 id_mov);

} // namespace orv::stock
