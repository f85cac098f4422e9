/*
 * Keeps the lines a user is typing in that user's own work table, from which linhas_trabalho reads
 * them back as LinhaMovimento values. The table name is derived from the login on each call, so
 * the functions share no state beyond the database. Adding a line copies the header and audit
 * stamp onto it; deleting one hands back its amount so the caller can lower a running total. The
 * explicit deletes run in transactions that commit only after the statement has succeeded.
 */
#include "stock/regras/trabalho_movimento.h"

#include "platform/db/insere.h"
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "stock/regras/chaves.h"

namespace orv::stock {

namespace {

// The user's work table of movement lines (unquoted).
QString nome_trabalho_movimento(const QString& usuario) { return usuario.trimmed() + QStringLiteral("_MOV"); }

} // namespace

// Quoting comes after the suffix is added, so login and suffix form one identifier: " ana " gives
// the quoted form of ana_MOV.
QString tabela_movimento_usuario(const QString& usuario) {
    return db::quoteIdentifier(nome_trabalho_movimento(usuario));
}

// linhas_trabalho opens this same query, which keeps the order of the lines read equal to that of
// the grid.
QString consulta_trabalho_movimento(const QString& usuario) {
    return QStringLiteral("SELECT * FROM %1 ORDER BY ID_MOVS, PRODUTO").arg(tabela_movimento_usuario(usuario));
}

void esvazia_trabalho_movimento(db::Connection& c, const QString& usuario) {
    db::Transaction t(c, stock::chave_trabalho_movimento);
    c.execute(stock::chave_trabalho_movimento, QStringLiteral("DELETE FROM %1").arg(tabela_movimento_usuario(usuario)));
    t.commit();
}

// The line's own date wins and the header's fills in when it has none. The other header values are
// repeated on every line, so later changes to the header do not reach lines already added.
qint64 inclui_linha_trabalho(db::Connection& c, const QString& usuario, const CabecalhoMovimento& cab,
                             const LinhaMovimento& l, const CarimboMovimento& carimbo) {
    // The header's fields ride on each line.
    const db::Colunas colunas{{QStringLiteral("DATA"), l.data ? *l.data : cab.data},
                              {QStringLiteral("STATUS"), cab.tipo},
                              {QStringLiteral("MOVIMENTO"), cab.numero.trimmed()},
                              {QStringLiteral("COMPANHIA"), cab.companhia},
                              {QStringLiteral("familia"), l.familia},
                              {QStringLiteral("subfamilia"), l.subfamilia},
                              {QStringLiteral("ORIGEM"), cab.origem},
                              {QStringLiteral("PRODUTO"), l.produto},
                              {QStringLiteral("DESCRICAO"), l.descricao},
                              {QStringLiteral("OBSERVACAO"), cab.observacao},
                              {QStringLiteral("QTDE"), l.qtde},
                              {QStringLiteral("PRECO"), l.preco},
                              {QStringLiteral("VALOR"), l.valor},
                              {QStringLiteral("PESOL"), l.pesol},
                              {QStringLiteral("UNIDADE"), l.unidade},
                              {QStringLiteral("VALOR_C_IPI"), l.valor_c_ipi},
                              {QStringLiteral("IPI"), l.ipi},
                              {QStringLiteral("IPI_VALOR"), l.ipi_valor},
                              {QStringLiteral("ICMS"), l.icms},
                              {QStringLiteral("icms_valor"), l.icms_valor},
                              {QStringLiteral("USUARIO"), carimbo.usuario},
                              {QStringLiteral("DATA_USU"), carimbo.data},
                              {QStringLiteral("HORA_USU"), carimbo.hora.toString(QStringLiteral("HH:mm:ss"))}};
    // The insert helper is given the unquoted name, unlike the statements in this file, which
    // embed the quoted one.
    return db::insere_linha(stock::chave_trabalho_movimento, c, nome_trabalho_movimento(usuario), colunas);
}

// The amount is read before the delete and inside the same transaction, so the answer belongs to
// the row removed. An id that is not there gives 0, and the delete then touches nothing.
double exclui_linha_trabalho(db::Connection& c, const QString& usuario, qint64 id) {
    const QString tabela = tabela_movimento_usuario(usuario);
    db::Transaction t(c, stock::chave_trabalho_movimento);
    double valor = 0;
    db::Recordset rs = c.open(QStringLiteral("SELECT VALOR, IPI_VALOR FROM %1 WHERE ID_MOVS = ?").arg(tabela), {id});
    if (!rs.Eof()) {
        // Only the two selected columns are filled in; the other fields keep their defaults when
        // the line goes to valor_linha_nota.
        LinhaMovimento l;
        l.valor = rs.number(QStringLiteral("VALOR"));
        l.ipi_valor = rs.number(QStringLiteral("IPI_VALOR"));
        valor = valor_linha_nota(l);
    }
    // The reader is closed before the delete works on the same table.
    rs.Close();
    c.execute(stock::chave_trabalho_movimento, QStringLiteral("DELETE FROM %1 WHERE ID_MOVS = ?").arg(tabela), {id});
    t.commit();
    return valor;
}

// The key ID_MOVS orders the lines but is not copied into the result, so a line from this list
// cannot be passed back to exclui_linha_trabalho.
QList<LinhaMovimento> linhas_trabalho(const db::Connection& c, const QString& usuario) {
    db::Recordset rs = c.open(consulta_trabalho_movimento(usuario));
    QList<LinhaMovimento> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        LinhaMovimento l;
        // A Null date leaves l.data unset instead of holding an invalid date, which keeps "no date
        // of its own" apart from a real one.
        if (!rs.isNull(QStringLiteral("DATA"))) l.data = rs.value(QStringLiteral("DATA")).toDate();
        l.produto = rs.text(QStringLiteral("PRODUTO"));
        l.descricao = rs.text(QStringLiteral("DESCRICAO"));
        l.unidade = rs.text(QStringLiteral("UNIDADE"));
        l.familia = rs.text(QStringLiteral("familia"));
        l.subfamilia = rs.text(QStringLiteral("subfamilia"));
        l.qtde = rs.number(QStringLiteral("QTDE"));
        l.preco = rs.number(QStringLiteral("PRECO"));
        l.valor = rs.number(QStringLiteral("VALOR"));
        l.pesol = rs.number(QStringLiteral("PESOL"));
        l.ipi = rs.number(QStringLiteral("IPI"));
        l.ipi_valor = rs.number(QStringLiteral("IPI_VALOR"));
        l.valor_c_ipi = rs.number(QStringLiteral("VALOR_C_IPI"));
        l.icms = rs.number(QStringLiteral("ICMS"));
        l.icms_valor = rs.number(QStringLiteral("icms_valor"));
        r << l;
    }
    return r;
}

} // namespace orv::stock
