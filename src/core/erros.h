#pragma once
// The one way a window reports an exception it caught: the error is written
// to the log (with the SQL text of a database error) and its description
// (db::userMessage: Portuguese words for an engine error) is shown through
// the Dialogs service.
#include <QString>
#include <exception>

namespace orv::core {

// How a window frames the description of the error it reports.
struct FormaErro {
    // With an origin (the window or routine that failed): the numbered text
    // "Erro número #N na Linha L - <descrição> - gerado por ORIGEM" in a plain
    // box, N being the database error's code or `numero_outros` for other
    // errors. `numeros_vb` writes N and L as VB's Str() does (a blank before a
    // number that is not negative), as the registers show them.
    QString origem;
    int linha = 0;
    int numero_outros = 0;
    bool numeros_vb = false;
    // The database's own text of an engine error (a constraint's or a
    // trigger's words) instead of its Portuguese wording.
    bool texto_do_banco = false;
    // Without an origin: `antes` + description + `depois` in a box of `estilo`
    // (Dialogs buttons and icon; 16 is OK with the critical icon) titled
    // `titulo` (empty: the application's title).
    QString antes;
    QString depois;
    int estilo = 16;
    QString titulo;
    // When set, shown in place of the description (which still goes to the
    // log): for windows whose users get one fixed sentence for any failure.
    QString texto_fixo;

    // The description after `antes`, with the exclamation icon: how lists and
    // look-ups that could not be read tell it.
    static FormaErro exclamacao(const QString& antes = {}) {
        FormaErro f;
        f.antes = antes;
        f.estilo = 48;   // OK with the exclamation icon
        return f;
    }
    // The numbered text of the window or routine `origem` at step `linha`.
    static FormaErro numerada(const QString& origem, int linha = 0, int numero_outros = 0, bool numeros_vb = false) {
        FormaErro f;
        f.origem = origem;
        f.linha = linha;
        f.numero_outros = numero_outros;
        f.numeros_vb = numeros_vb;
        return f;
    }
};

// The numbered text: "Erro número #N na Linha L - <descrição> - gerado por
// ORIGEM", N and L written as VB's Str() does when `numeros_vb`.
QString texto_erro_numerado(int numero, int linha, const QString& descricao, const QString& origem, bool numeros_vb);

// Without `origem`: the description in a critical box titled with the
// application's title. With `origem`: the numbered text (procedimentos.h
// texto_erro), the number being the database error's code (0 for other
// errors), at step `linha`.
void reporta_erro(const std::exception& e, const QString& origem = {}, int linha = 0);

// The same path, framed as `forma` says.
void reporta_erro(const std::exception& e, const FormaErro& forma);

// A failure that is no exception (a device's return code, a program that
// would not start): `descricao` logged and shown as `forma` says.
void reporta_erro(const QString& descricao, const FormaErro& forma);

} // namespace orv::core
