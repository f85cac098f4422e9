#pragma once
// The demo company laid into a new data folder for the benchmarks that open
// the program's windows: the delivered databases, the session's folders and
// connections, SUPERVISOR logged in with his work tables and the cash
// register open for the day.
#include <QDate>
#include <QDir>
#include <QString>
#include <QTime>
#include "core/estado.h"
#include "core/regras/instalacao.h"
#include "core/regras/tabelas_usuario.h"
#include "demo/regras/empresa_demo.h"
#include "finance/regras/fechamentos.h"
#include "platform/db/connection.h"
#include "settings/regras/preferencias.h"

namespace orv::bench {

inline db::Connection& abre_loja_demo(const QString& pasta) {
    QDir(pasta).mkpath(QStringLiteral("app"));
    core::instala_dados(pasta, QStringLiteral("senha-de-medida"));
    QDir::setCurrent(pasta);
    auto& s = orv::sessao();
    s.caminho_dados = pasta;
    s.caminho_app = pasta + QStringLiteral("/app");
    s.caminho_banco = pasta + QStringLiteral("/contas.db");
    s.conexao_aux = db::Connection::open(s.caminho_banco, false);
    s.conexao = db::Connection::open(s.caminho_banco, false);
    s.data_hoje = QDate::currentDate();
    s.usuario_atual = QStringLiteral("SUPERVISOR");
    db::Connection& c = s.conexao;
    demo::instala_demo(c, pasta, s.data_hoje, QTime(9, 0));
    core::completa_tabelas_usuario(c, s.usuario_atual);
    finance::abre_caixa(c, finance::NovaAbertura{settings::reserva_numero(c, settings::Contador::Abertura), s.data_hoje,
                                                 QStringLiteral("09:00:00"), s.usuario_atual, 100});
    return c;
}

} // namespace orv::bench
