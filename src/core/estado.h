#pragma once
// The session: one instance for the whole run, set at login and read by the
// windows (rules take what they need as parameters). Work that one window
// hands to another is an argument of the receiving window's opening, never
// here. The
// colour theme is the window layer's (ui::tema(), platform/ui/tema.h).
#include <QDate>
#include <QString>

#include "platform/db/connection.h"

namespace orv {

struct Sessao {
    // Connections to contas.db (one physical connection behind both).
    db::Connection conexao;
    db::Connection conexao_aux;
    QString caminho_banco;      // <working folder>/contas.db
    QString string_conexao;     // the connection text of bound data controls
    QString caminho_app;        // the program's folder (writable; see docs)
    QString caminho_dados;      // the working folder, where the databases lie
    QString titulo_sistema = QStringLiteral("Orvaltado");
    QDate data_hoje;
    QString usuario_atual;

    // What the main window reads at start from the program's folder.
    QString imagem_telas;       // background picture of child windows (cmdpap.vlx)
    QString alerta_mensagens = QStringLiteral("Sim");
    QString agenda_inicio;      // "Sim" while the agenda opens itself at start
};

// The one instance.
Sessao& sessao();
// The name the logged-in user's work tables are named after (the name as
// stored, core::dono_tabelas_trabalho): windows hand it to the rules that
// build a work-table name, never usuario_atual as typed. Throws db::Error.
QString usuario_tabelas();
// Shorthand used by the windows: orv::g().usuario_atual
inline Sessao& g() { return sessao(); }
// Tests start from a clean session (and the default colour theme).
void resetEstado();

} // namespace orv
