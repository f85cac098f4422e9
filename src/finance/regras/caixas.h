#pragma once
// Owner of the cash accounts `caixa`: the register's writes, the look-ups
// of an account by name, the chart data file `grafico.TXT`, and the running
// balance `saldo`: every action that books money into or out of a cash
// account moves the balance here, by a relative update inside the caller's
// transaction, so that bookings made at the same time on other
// workstations all count.
//
// An account's name is registered once (the database's text comparison)
// and never changes; an account that payables or receivables hold
// (`Cod_Caixa`) is not deleted.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace orv::db {
class Connection;
}

namespace orv::finance {

// Adds `delta` (negative to take money off) to the `saldo` of the cash
// account `cod_caixa`; a null balance counts as 0. Answers false when no
// such account exists (nothing changed). Runs on the caller's transaction
// when one is open (it opens none of its own: the balance moves together
// with the booking that causes it). Throws db::Error.
bool move_saldo(db::Connection& c, qint64 cod_caixa, double delta);

// The columns the register writes. `nome` is stored exactly as typed.
struct Caixa {
    QString nome;
    QString descricao;
    QString agencia;
    QString conta;
    double saldo = 0;
};

// Adds an account with its opening balance (no adjustment is posted) in one
// transaction; nullopt (nothing written) when the name is registered.
// Throws std::invalid_argument for an empty name, db::Error when the write
// is refused.
std::optional<qint64> inclui_caixa(db::Connection& c, const Caixa& d);

// A cash account of an older database, for the import: the account number
// and the balance nullopt when the older database left them empty.
struct CaixaAntiga {
    QString nome;
    QString descricao;
    QString agencia;
    std::optional<QString> conta;
    std::optional<double> saldo;
};

// Adds `d` as the register does (inclui_caixa), an empty account number or
// balance written as Null.
std::optional<qint64> importa_caixa(db::Connection& c, const CaixaAntiga& d);

enum class ResultadoExclusao { Excluido, NaoEncontrado, Referenciado };

// Deletes account `id` in one transaction unless a payable or receivable
// holds it (Referenciado, checked inside the transaction). Throws db::Error.
ResultadoExclusao exclui_caixa(db::Connection& c, qint64 id);

// The delete of the cash registers: the row of `tabela` whose key `chave`
// is `id`, in one transaction, unless a payable or receivable holds `id` in
// `coluna_conta` (checked inside it). Names are the caller's constants.
ResultadoExclusao exclui_se_livre(db::Connection& c, const QString& tabela, const QString& chave,
                                  const QString& coluna_conta, qint64 id);

// The key of the account named `nome`; nullopt when none (an empty name
// included).
std::optional<qint64> cod_caixa(const db::Connection& c, const QString& nome);

// The distinct non-empty account names, ascending.
QStringList nomes_caixas(const db::Connection& c);

// Whether a payable or receivable holds `id` in `coluna` (a constant of the
// caller: "Cod_Caixa", "Cod_Categ", "Documento").
bool conta_usa(const db::Connection& c, const QString& coluna, qint64 id);

// ------------------------------------------------------------ grafico.TXT

struct SaldoGrafico {
    QString caixa;
    double saldo = 0;
};

// The chart lines, one per account in the given order, 90 characters:
// the name (30, cut), the balance with two decimals and "." (20), then the
// running maximum and minimum of balance +/- 20 over the rows so far, both
// starting at 0, in their shortest decimal form (20 each).
QStringList linhas_grafico(const QList<SaldoGrafico>& saldos);

// Writes the lines into `caminho` (Windows code page, CR LF), replacing the
// file; an empty list writes nothing. Answers false when the file cannot be
// written.
bool grava_grafico(const QString& caminho, const QList<SaldoGrafico>& saldos);

} // namespace orv::finance
