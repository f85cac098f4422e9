#include "core/aplicacao.h"

#include <QScopeGuard>
#include <QThread>
#include "core/banco.h"
#include "core/erros.h"

namespace orv::core {

Aplicacao::Aplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject* receptor, QEvent* evento) {
    if (QThread::currentThread() != thread()) return QApplication::notify(receptor, evento);
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        // Answered here, inside whatever loop delivered the event: the end
        // does not come back.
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
