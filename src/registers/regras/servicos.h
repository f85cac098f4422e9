#pragma once
// Owner of `SERVICOS`: the services that are sold or enter a bill of
// materials. The code `CD_SERVICO` is unique (compared without regard to
// case), on adding and on altering alike.
//
// Every function takes the connection first, throws db::Error on a database
// failure and shows nothing.
#include <QString>
#include <QStringList>
#include <optional>
#include "platform/db/connection.h"
#include "platform/db/linha_lida.h"

namespace orv::registers {

struct Servico {
    QString cd_servico;   // as typed (blanks kept); never empty
    QString descricao, lcservico;
    double iss = 0, valor = 0, custo = 0;
};

// Reads the row of `id`; nullopt when there is none (Null as empty or 0).
std::optional<Servico> le_servico(const db::Connection& c, qint64 id);

enum class SituacaoServico { Gravado, CodigoDuplicado, NaoEncontrado };
struct GravacaoServico {
    SituacaoServico situacao = SituacaoServico::Gravado;
    qint64 id = 0;
};
// Saves a service in one transaction: a new row when `id` is nullopt, else
// that row, which the register's form read as `lida` and showed as
// `mostrado`: only the columns it changed are written (db::grava_linha_lida).
// Refuses a code another service holds (CodigoDuplicado) and an altered row
// that is gone (NaoEncontrado). Throws std::invalid_argument for an empty
// code and for an altered row without `lida`, db::CamposAlterados when
// another workstation changed, since the read, a column the form changed too
// (nothing written; `lida` takes their stored values, so the same save again
// writes them).
GravacaoServico grava_servico(db::Connection& c, std::optional<qint64> id, const Servico& s,
                              db::LinhaLida* lida = nullptr, const Servico& mostrado = {});

enum class SituacaoExclusaoServico { Excluido, Referenciado, NaoEncontrado };
struct ExclusaoServico {
    SituacaoExclusaoServico situacao = SituacaoExclusaoServico::Excluido;
    QString referencia;   // the naming table.column when Referenciado
};
// Deletes the service in one transaction unless a bill of materials,
// order, quotation or invoice names its code.
ExclusaoServico exclui_servico(db::Connection& c, qint64 id);

// The description of the first service whose code is `codigo`, and the code
// of the first whose description is `descricao`; empty when none.
QString descricao_do_servico(const db::Connection& c, const QString& codigo);
QString codigo_do_servico(const db::Connection& c, const QString& descricao);

} // namespace orv::registers
