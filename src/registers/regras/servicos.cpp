/*
 * Reads, saves and deletes rows of SERVICOS and translates between a service's code and its
 * description. A save or a deletion opens a transaction on the services' key, makes its lookups
 * inside it and commits only after the write; a refusal returns earlier with its reason in the
 * result's situacao, without a commit. The two lookups by text run a single query and need no
 * transaction.
 */
#include "registers/regras/servicos.h"
#include <stdexcept>
#include "platform/db/recordset.h"
#include "platform/db/escrita.h"
#include "registers/regras/itens_referenciados.h"
#include "registers/regras/chaves.h"

namespace orv::registers {

std::optional<Servico> le_servico(const db::Connection& c, qint64 id) {
    db::Recordset rs = c.open(QStringLiteral("SELECT * FROM SERVICOS WHERE id_SERVICO = ?"), {id});
    if (rs.Eof()) return std::nullopt;
    Servico s;
    s.cd_servico = rs.text(QStringLiteral("CD_SERVICO"));
    s.descricao = rs.text(QStringLiteral("DESCRICAO"));
    s.lcservico = rs.text(QStringLiteral("LCSERVICO"));
    s.iss = rs.number(QStringLiteral("ISS"));
    s.valor = rs.number(QStringLiteral("VALOR"));
    s.custo = rs.number(QStringLiteral("custo"));
    return s;
}

namespace {

// One column list serves both the values shown and the values to save, so grava_ou_recusa compares
// like with like. The INSERT in grava_servico names the same six columns itself, so a new column
// has to go into both, and into le_servico.
db::ValoresColunas servicos_colunas(const Servico& s) {
    return {{QStringLiteral("CD_SERVICO"), s.cd_servico}, {QStringLiteral("DESCRICAO"), s.descricao},
            {QStringLiteral("LCSERVICO"), s.lcservico},   {QStringLiteral("ISS"), s.iss},
            {QStringLiteral("VALOR"), s.valor},           {QStringLiteral("custo"), s.custo}};
}

} // namespace

GravacaoServico grava_servico(db::Connection& c, std::optional<qint64> id, const Servico& s, db::LinhaLida* lida,
                              const Servico& mostrado) {
    if (s.cd_servico.isEmpty()) throw std::invalid_argument("O serviço deve ser informado!");
    if (id && !lida) throw std::invalid_argument("Um serviço alterado precisa do que foi lido.");
    GravacaoServico r;
    db::Transaction t(c, registers::chave_servicos);
    if (id && !c.scalar(QStringLiteral("SELECT id_SERVICO FROM SERVICOS WHERE id_SERVICO = ?"), {*id}).isValid()) {
        r.situacao = SituacaoServico::NaoEncontrado;
        return r;
    }
    // An altered service must not collide with itself: saving service 7 with its code unchanged
    // searches for ids other than 7 and so passes over its own row. For a new service the excluded
    // id is 0, so every row counts, provided that no service has the id 0.
    const QVariant outro =
        c.scalar(QStringLiteral("SELECT id_SERVICO FROM SERVICOS WHERE CD_SERVICO = ? AND id_SERVICO <> ? LIMIT 1"),
                 {s.cd_servico, id.value_or(0)});
    if (outro.isValid()) {
        r.situacao = SituacaoServico::CodigoDuplicado;
        return r;
    }
    if (id) {
        db::grava_ou_recusa(registers::chave_servicos, c, *lida, servicos_colunas(mostrado), servicos_colunas(s));
        r.id = *id;
    } else {
        c.execute(registers::chave_servicos,
                  QStringLiteral("INSERT INTO SERVICOS (CD_SERVICO, DESCRICAO, LCSERVICO, ISS, VALOR, custo) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {s.cd_servico, s.descricao, s.lcservico, s.iss, s.valor, s.custo});
        // Read right after the INSERT, before another insert on this connection can replace the
        // value.
        r.id = c.lastInsertId();
    }
    t.commit();
    return r;
}

ExclusaoServico exclui_servico(db::Connection& c, qint64 id) {
    ExclusaoServico r;
    db::Transaction t(c, registers::chave_servicos);
    // The code is fetched first because the reference check works by code, while the row is found
    // by id.
    const QVariant codigo = c.scalar(QStringLiteral("SELECT CD_SERVICO FROM SERVICOS WHERE id_SERVICO = ?"), {id});
    if (!codigo.isValid()) {
        r.situacao = SituacaoExclusaoServico::NaoEncontrado;
        return r;
    }
    r.referencia = referencia_item(c, codigo.toString(), false);
    if (!r.referencia.isEmpty()) {
        r.situacao = SituacaoExclusaoServico::Referenciado;
        return r;
    }
    c.execute(registers::chave_servicos, QStringLiteral("DELETE FROM SERVICOS WHERE id_SERVICO = ?"), {id});
    t.commit();
    return r;
}

QString descricao_do_servico(const db::Connection& c, const QString& codigo) {
    return c.scalar(QStringLiteral("SELECT DESCRICAO FROM SERVICOS WHERE CD_SERVICO = ? ORDER BY id_SERVICO LIMIT 1"),
                    {codigo})
        .toString();
}

QString codigo_do_servico(const db::Connection& c, const QString& descricao) {
    return c.scalar(QStringLiteral("SELECT CD_SERVICO FROM SERVICOS WHERE DESCRICAO = ? ORDER BY id_SERVICO LIMIT 1"),
                    {descricao})
        .toString();
}

} // namespace orv::registers
