#pragma once

#include <cstdio>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define DUZ_BENCH_CALLGRIND 1
#endif

namespace bench {

// Runs `trabajo` with callgrind counting it alone: run the bench under
// `valgrind --tool=callgrind --instr-atstart=no`, and each call leaves a
// dump of its own named `nombre` (the set-up before it is not counted, and
// runs several times faster uncounted). Outside callgrind it only runs.
template <typename Trabajo>
void ContarInstrucciones(const char* nombre, Trabajo&& trabajo)
{
#ifdef DUZ_BENCH_CALLGRIND
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    trabajo();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(nombre);
#else
    trabajo();
#endif
    std::printf("%s: hecho\n", nombre);
    std::fflush(stdout);
}

} // namespace bench
