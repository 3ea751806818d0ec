#pragma once

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace bench {

// Initialises Google Benchmark with the sides of every bench taking turns
// at random, unless the command line says otherwise: a change of the
// machine's load then touches ours and the baseline alike, without anybody
// having to remember the flag.
inline void InicializarIntercalado(int& argc, char** argv)
{
    static char intercalar[] = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> argumentos;
    argumentos.assign(argv, argv + argc);
    bool dicho = false;
    for (int i = 1; i < argc; ++i)
        dicho = dicho || std::strncmp(argv[i], "--benchmark_enable_random_interleaving", 38) == 0;
    if (!dicho)
        argumentos.insert(argumentos.begin() + 1, intercalar);
    argumentos.push_back(nullptr);
    argc = int(argumentos.size()) - 1;
    benchmark::Initialize(&argc, argumentos.data());
}

} // namespace bench
