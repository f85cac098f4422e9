#include "core/aplicacao.h"

#include <QScopeGuard>
#include <QThread>
#include <stdexcept>
#include "core/banco.h"
#include "core/erros.h"

namespace orv::core {

namespace {

// How deep the program is in event deliveries of the program's thread: 1
// for an event the event loop delivers, more for one sent from a handler or
// delivered by a loop a handler runs.
int g_profundidade = 0;

} // namespace

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receptor, QEvent* evento) {
    if (QThread::currentThread() != thread()) return QApplication::notify(receptor, evento);
    ++g_profundidade;
    const auto volta = qScopeGuard([] { --g_profundidade; });
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        // A handler further out may still catch it.
        if (g_profundidade > 1) throw;
        atende_excecao_sem_dono(std::current_exception());
        return true;
    }
}

void atende_excecao_sem_dono(std::exception_ptr erro) {
    static bool atendendo = false;
    if (!atendendo) {
        atendendo = true;
        const auto fim = qScopeGuard([] { atendendo = false; });
        FormaErro f;
        f.antes = QString::fromUtf8(kAntesExcecaoSemDono);
        f.depois = QString::fromUtf8(kDepoisExcecaoSemDono);
        try {
            try {
                std::rethrow_exception(erro);
            } catch (const std::exception& e) {
                reporta_erro(e, f);
            } catch (...) {
                reporta_erro(QStringLiteral("erro desconhecido"), f);
            }
        } catch (...) {
            // The message could not be shown: the end goes on all the same.
        }
    }
    encerra_programa(1);
}

} // namespace orv::core
