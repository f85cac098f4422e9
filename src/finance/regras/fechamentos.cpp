/*
 * Carries a cash register from opening to closing in one row of `fechamentos`. abre_caixa inserts
 * the row, soma_venda_caixa and movimenta_caixa add amounts to it, and fecha_caixa clears ABERTO.
 * The updates find their row by user and ABERTO = -1, so after closing they match nothing and
 * report that through the row count. The columns of each payment kind come from fatos_forma.
 */
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include <stdexcept>
#include "platform/db/insere.h"
#include "finance/regras/chaves.h"

namespace orv::finance {

bool caixa_aberto(const db::Connection& c, const QString& usuario) {
    return c.scalar(QStringLiteral("SELECT count(*) FROM fechamentos WHERE USUARIO = ? AND ABERTO = -1"), {usuario})
               .toLongLong() > 0;
}

namespace {

// The facts of a kind handed in; a value that is no kind is refused.
FatosForma fatos_da_forma(FormaCaixa forma) {
    const FatosForma k = fatos_forma(forma);
    // fatos_forma answers a null column for a number cast to no kind; stopping here keeps that
    // null out of the texts and SQL built from it.
    if (!k.coluna) throw std::invalid_argument("forma de pagamento desconhecida");
    return k;
}

} // namespace

QString texto_forma(FormaCaixa forma) { return QString::fromUtf8(fatos_da_forma(forma).texto); }

FormaCaixa forma_caixa_do_documento(const QString& documento) {
    const QString d = documento.trimmed().toUpper();
    for (FormaCaixa f : kFormasCaixa)
        for (const char* nome : fatos_forma(f).documentos)
            if (nome && d == QString::fromUtf8(nome)) return f;
    return FormaCaixa::Outros;
}

QStringList colunas_venda(FormaCaixa forma) {
    const FatosForma k = fatos_da_forma(forma);
    QStringList r{QStringLiteral("TOTAL_VENDA"), QStringLiteral("SALDO_CAIXA"), QString::fromLatin1(k.coluna)};
    if (k.saldo_dinheiro) r << QStringLiteral("SALDO_DINHEIRO");
    return r;
}

int soma_venda_caixa(db::Connection& c, const QString& usuario, FormaCaixa forma, double valor) {
    QStringList sets;
    db::Params params;
    for (const QString& col : colunas_venda(forma)) {
        // Both %1 marks take the same column name, which comes from the fixed table of kinds.
        // COALESCE is needed because NULL plus a number stays NULL in SQL, and the amount would be
        // lost.
        sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(col);
        params << valor;
    }
    // The user goes last, after one amount per column. A cash sale of 25.00 binds 25.00 four times
    // and then the user.
    params << usuario;
    return c.execute(finance::chave_fechamentos,
                     QStringLiteral("UPDATE fechamentos SET ") + sets.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE USUARIO = ? AND ABERTO = -1"),
                     params);
}

namespace {

// Starts with a space because it is appended directly to a statement. It holds one mark, so the
// user is bound after the values of any SET part and before those of conditions added behind it.
const QString& fechamento_aberto_onde() {
    static const QString w = QStringLiteral(" WHERE USUARIO = ? AND ABERTO = -1");
    return w;
}

} // namespace

std::optional<Abertura> le_caixa_aberto(const db::Connection& c, const QString& usuario) {
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM fechamentos") + fechamento_aberto_onde() +
                                  QStringLiteral(" ORDER BY id_fechamento"),
                              {usuario});
    if (rs.Eof()) return std::nullopt;
    auto n = [&rs](const char* col) { return rs.number(QString::fromLatin1(col)); };
    Abertura a;
    a.abertura = rs.integer(QStringLiteral("ABERTURA"));
    a.data_abertura = rs.value(QStringLiteral("DATA_ABERTURA")).toDate();
    a.hora_abertura = rs.text(QStringLiteral("hora_ABERTURA"));
    a.usuario = rs.text(QStringLiteral("USUARIO"));
    a.valor_abertura = n("VALOR_ABERTURA");
    a.saldo_dinheiro = n("SALDO_DINHEIRO");
    a.saldo_caixa = n("SALDO_CAIXA");
    // Goes through the list of kinds, so a new kind's column is read without a change here.
    for (FormaCaixa f : kFormasCaixa) a.vendas[lugar_forma(f)] = n(fatos_forma(f).coluna);
    a.duplicata = n("duplicata");
    a.total_venda = n("TOTAL_VENDA");
    a.inclusao = n("inclusao");
    a.retirada = n("retirada");
    return a;
}

bool abre_caixa(db::Connection& c, const NovaAbertura& a) {
    // Trimmed once, so that the check for an open row and the stored name use the same text.
    const QString usuario = a.usuario.trimmed();
    db::Transaction t(c, finance::chave_fechamentos);
    // The check runs inside the transaction that also inserts. Leaving here skips the commit, with
    // nothing written yet.
    if (caixa_aberto(c, usuario)) return false;
    // The opening amount is the cash in hand and the register's balance.
    db::insere_linha(finance::chave_fechamentos, c, QStringLiteral("fechamentos"),
                     {{QStringLiteral("ABERTURA"), a.numero},
                      {QStringLiteral("DATA_ABERTURA"), a.data.isValid() ? QVariant(a.data) : QVariant()},
                      {QStringLiteral("hora_ABERTURA"), a.hora},
                      {QStringLiteral("USUARIO"), usuario},
                      {QStringLiteral("VALOR_ABERTURA"), a.valor},
                      {QStringLiteral("SALDO_DINHEIRO"), a.valor},
                      {QStringLiteral("SALDO_CAIXA"), a.valor},
                      {QStringLiteral("CARTAOCREDITO"), 0},
                      {QStringLiteral("ABERTO"), -1}});
    t.commit();
    return true;
}

bool movimenta_caixa(db::Connection& c, const QString& usuario, MovimentoCaixa m, double valor) {
    // The sign applies to the two balances only, while the movement's own total always adds
    // `valor` as given. A cash-out of 50.00 lowers both balances by 50.00 and raises `retirada` by
    // 50.00.
    const double sinal = m == MovimentoCaixa::Inclusao ? 1 : -1;
    const QString total = m == MovimentoCaixa::Inclusao ? QStringLiteral("inclusao") : QStringLiteral("retirada");
    db::Transaction t(c, finance::chave_fechamentos);
    const int n = c.execute(finance::chave_fechamentos,
                            QStringLiteral("UPDATE fechamentos SET SALDO_CAIXA = COALESCE(SALDO_CAIXA, 0) + ?, "
                                           "%1 = COALESCE(%1, 0) + ?, "
                                           "SALDO_DINHEIRO = COALESCE(SALDO_DINHEIRO, 0) + ?")
                                .arg(total) +
                                fechamento_aberto_onde(),
                            {sinal * valor, valor, sinal * valor, usuario});
    if (n == 0) return false;
    t.commit();
    return true;
}

bool fecha_caixa(db::Connection& c, const QString& usuario, qint64 abertura, const QDate& data, const QString& hora) {
    db::Transaction t(c, finance::chave_fechamentos);
    // Asking for ABERTURA as well as the open state keeps a window still showing an earlier
    // opening from closing a newer one of the same user.
    const int n = c.execute(finance::chave_fechamentos,
        QStringLiteral("UPDATE fechamentos SET ABERTO = 0, DATA_FECHAMENTO = ?, HORA_FECHAMENTO = ?") +
                                fechamento_aberto_onde() + QStringLiteral(" AND ABERTURA = ?"),
                            {data.isValid() ? QVariant(data) : QVariant(), hora, usuario, abertura});
    if (n == 0) return false;
    t.commit();
    return true;
}

ConsultaFechamento consulta_abertura(const QString& usuario, qint64 abertura) {
    return {QStringLiteral("SELECT * FROM fechamentos WHERE USUARIO = ? AND ABERTURA = ?"), {usuario, abertura}};
}

ConsultaFechamento consulta_movimentos_abertura(qint64 abertura) {
    // The number is bound as text, the way FECHAMENTO holds it.
    return {QStringLiteral("SELECT * FROM MOVIMENTO WHERE FECHAMENTO = ? ORDER BY PRODUTO"),
            {QString::number(abertura)}};
}

} // namespace orv::finance
