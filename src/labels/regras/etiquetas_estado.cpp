/*
 * Keeps the mode and unit separately for each thread, and the override setting and message hook
 * once for the process behind a mutex.
 */
#include "labels/regras/etiquetas_estado.h"

#include <QMutex>

namespace orv::labels {
namespace {
// Built on first use: other files' initialisers install the hook.
struct EtqModulo {
    QMutex mutex;
    QString senha;
    AvisoEtiquetas aviso;
};
EtqModulo& etqModulo() {
    static EtqModulo m;
    return m;
}
} // namespace

EstadoEtiquetas& estadoEtiquetas() {
    thread_local EstadoEtiquetas estado;
    return estado;
}

// Never returns 0, so callers can divide by it.
double fatorUnidade() {
    const double f = estadoEtiquetas().unitFactor;
    return f == 0 ? 1.0 : f;
}

QString senhaSistema() {
    QMutexLocker lock(&etqModulo().mutex);
    return etqModulo().senha;
}

void setSenhaSistema(const QString& senha) {
    QMutexLocker lock(&etqModulo().mutex);
    etqModulo().senha = senha;
}

void setAvisoEtiquetas(AvisoEtiquetas aviso) {
    QMutexLocker lock(&etqModulo().mutex);
    etqModulo().aviso = std::move(aviso);
}

void avisoEtiquetas(const QString& texto, const QString& titulo) {
    AvisoEtiquetas aviso;
    {
        QMutexLocker lock(&etqModulo().mutex);
        aviso = etqModulo().aviso;
    }
    // Called after the lock is released: the mutex is not recursive, so a hook that used
    // senhaSistema() would otherwise block itself.
    if (aviso) aviso(texto, titulo);
}

} // namespace orv::labels
