/*
 * Keeps one process-wide output function behind a mutex; setSaidaDoTrabalho installs it and Show
 * passes the job to a copy of it.
 */
#include "labels/regras/etiquetas_trabalho.h"

#include <QMutex>

namespace orv::labels {
namespace {
struct TrbModulo {
    QMutex mutex;
    SaidaDoTrabalho saida;
};
TrbModulo& trbModulo() {
    static TrbModulo m;
    return m;
}
} // namespace

void setSaidaDoTrabalho(SaidaDoTrabalho saida) {
    QMutexLocker lock(&trbModulo().mutex);
    trbModulo().saida = std::move(saida);
}

void Trabalho::Show(QWidget*& OwnerHwnd, bool bPreview) {
    // Calling a copy after the lock is released lets a long preview run without blocking an
    // installation.
    SaidaDoTrabalho saida;
    {
        QMutexLocker lock(&trbModulo().mutex);
        saida = trbModulo().saida;
    }
    if (!saida) throw rotulix::Erro::recusa(QStringLiteral("O módulo de impressão de etiquetas não está disponível."));
    QWidget* dono = OwnerHwnd;   // read, never changed
    saida(*this, dono, bPreview);
}

} // namespace orv::labels
