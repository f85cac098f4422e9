#pragma once
// A benchmark run as a check of the build: `ctest` runs every benchmark once
// at its smallest size with ORVALTA_BENCH_ENSAIO set, so that a benchmark
// that stops (a fixture the owners' guard refuses, a window that throws)
// fails the build instead of being found when somebody measures.
#include <QtGlobal>

namespace orv::bench {

inline bool em_ensaio() {
    static const bool ensaio = qEnvironmentVariableIsSet("ORVALTA_BENCH_ENSAIO");
    return ensaio;
}

// The minimum time of a benchmark: `segundos` when measuring, one iteration
// (the shortest time the library accepts) when checking.
inline double tempo_minimo(double segundos) { return em_ensaio() ? 1e-9 : segundos; }

} // namespace orv::bench
