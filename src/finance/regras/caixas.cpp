/*
 * Keeps the cash accounts of table `caixa`: adding, deleting, finding by name, moving the balance
 * and writing the chart file. The register's add and the import's add meet in one private append,
 * so both refuse an empty or already registered name in the same way. Deletion goes through a
 * general routine that takes its table and columns by name and asks conta_usa first. The balance
 * move opens no transaction, so the caller's booking and the balance stand or fall together.
 */
#include "finance/regras/caixas.h"
#include <QVariant>
#include <stdexcept>
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#include "platform/texto/arquivotexto.h"
#include "platform/texto/formato.h"
#include "registers/regras/cadastro_tabela_grava.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

bool move_saldo(db::Connection& c, qint64 cod_caixa, double delta) {
    // Without COALESCE a Null balance plus `delta` would stay Null, yet the row would still count
    // as updated and the answer would be true.
    return c.execute(finance::chave_caixas,
                     QStringLiteral("UPDATE caixa SET saldo = COALESCE(saldo, 0) + ? WHERE Cod_Caixa = ?"),
                     {delta, cod_caixa}) > 0;
}

namespace {

// The register's and the import's append: one row, unless the name is registered.
std::optional<qint64> caixa_inclui_linha(db::Connection& c, const QString& nome, const QString& descricao,
                                         const QString& agencia, const QVariant& conta, const QVariant& saldo) {
    // Refused before any database work, so both callers get the same exception.
    if (nome.isEmpty()) throw std::invalid_argument("O Caixa deve ser informado!");
    static const registers::TabelaCadastro t{QStringLiteral("caixa"), QStringLiteral("Cod_Caixa")};
    // The name is passed twice: once among the values to write and once as the value that must not
    // exist yet.
    return registers::inclui_linha(finance::chave_caixas, c, t,
                                   {QStringLiteral("Caixa"), QStringLiteral("descricao"), QStringLiteral("agencia"),
                                    QStringLiteral("conta"), QStringLiteral("saldo")},
                                   {nome, descricao, agencia, conta, saldo}, {QStringLiteral("Caixa")}, {nome});
}

} // namespace

std::optional<qint64> inclui_caixa(db::Connection& c, const Caixa& d) {
    return caixa_inclui_linha(c, d.nome, d.descricao, d.agencia, d.conta, d.saldo);
}

std::optional<qint64> importa_caixa(db::Connection& c, const CaixaAntiga& d) {
    // A missing value becomes an invalid QVariant, which is written as Null; a balance of 0 that
    // was really there stays 0.
    return caixa_inclui_linha(c, d.nome, d.descricao, d.agencia, d.conta ? QVariant(*d.conta) : QVariant(),
                              d.saldo ? QVariant(*d.saldo) : QVariant());
}

ResultadoExclusao exclui_se_livre(db::Connection& c, const QString& tabela, const QString& chave,
                                  const QString& coluna_conta, qint64 id) {
    // Identifiers cannot be bound as parameters, so they are quoted and put into the text, while
    // `id` is bound.
    const QString t_ = db::quoteIdentifier(tabela), k = db::quoteIdentifier(chave);
    // Opened before the checks so that they and the delete belong to one transaction; the early
    // returns leave it uncommitted with nothing written.
    db::Transaction t(c, finance::chave_caixas);
    if (!c.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(t_, k), {id}).isValid())
        return ResultadoExclusao::NaoEncontrado;
    if (conta_usa(c, coluna_conta, id)) return ResultadoExclusao::Referenciado;
    c.execute(finance::chave_caixas, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t_, k), {id});
    t.commit();
    return ResultadoExclusao::Excluido;
}

ResultadoExclusao exclui_caixa(db::Connection& c, qint64 id) {
    return exclui_se_livre(c, QStringLiteral("caixa"), QStringLiteral("Cod_Caixa"), QStringLiteral("Cod_Caixa"), id);
}

std::optional<qint64> cod_caixa(const db::Connection& c, const QString& nome) {
    if (nome.isEmpty()) return std::nullopt;
    // If several rows matched, the lowest key would be taken.
    const QVariant v =
        c.scalar(QStringLiteral("SELECT Cod_Caixa FROM caixa WHERE Caixa = ? ORDER BY Cod_Caixa"), {nome});
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

QStringList nomes_caixas(const db::Connection& c) {
    return registers::valores_distintos(c, QStringLiteral("caixa"), QStringLiteral("Caixa"));
}

bool conta_usa(const db::Connection& c, const QString& coluna, qint64 id) {
    const QString col = db::quoteIdentifier(coluna);
    // The outer SELECT gives a row only when one of the two tables holds the id, so the validity
    // of the result is the answer. One `arg` fills both %1, but the two placeholders need the id
    // twice.
    return c.scalar(QStringLiteral("SELECT 1 WHERE EXISTS (SELECT 1 FROM pagar WHERE %1 = ?) "
                                   "OR EXISTS (SELECT 1 FROM receber WHERE %1 = ?)")
                        .arg(col),
                    {id, id})
        .isValid();
}

QStringList linhas_grafico(const QList<SaldoGrafico>& saldos) {
    QStringList linhas;
    double maximo = 0, minimo = 0;
    // Up to 15 significant digits hide binary rounding tails; the test against 0 turns a negative
    // zero into a plain "0".
    auto curto = [](double v) { return QString::number(v == 0 ? 0.0 : v, 'g', 15); };
    for (const SaldoGrafico& s : saldos) {
        const double b = texto::centavos(s.saldo);
        // Balances 100 and -50 give a maximum of 120 and a minimum of 0 on the first row (80 is
        // not below 0), then 120 and -70 on the second.
        if (maximo < b + 20) maximo = b + 20;
        if (minimo > b - 20) minimo = b - 20;
        linhas << s.caixa.left(30).leftJustified(30) + QString::number(b, 'f', 2).leftJustified(20) +
                      curto(maximo).leftJustified(20) + curto(minimo).leftJustified(20);
    }
    return linhas;
}

bool grava_grafico(const QString& caminho, const QList<SaldoGrafico>& saldos) {
    // Success without touching the disk: a chart file from an earlier run stays as it was.
    if (saldos.isEmpty()) return true;
    return texto::grava_linhas(caminho, linhas_grafico(saldos));
}

} // namespace orv::finance
