#pragma once

#include "support/Mediana.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Rounds of two sides, ours and the raw one, taking turns at going first.
// Each round times a batch of runs of each side, then takes what each side
// left (its values, one line a row) and compares them: a round where they
// differ, or where either side left nothing, fails the run. The medians of
// the rounds are printed with their fastest and slowest round and the
// ratio of each round, both sides having run under the same load.
namespace bench {

// What every bench reads from its command line: `--rondas N` and
// `--alterar` (ours is made wrong, and the run must fail); the rest is left
// to the bench, in order.
struct Opciones {
    int rondas = 0;
    bool alterar = false;
    std::vector<std::string> resto;
};

inline Opciones LeerOpciones(int argc, char** argv, int rondas)
{
    Opciones o;
    o.rondas = rondas;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--alterar") == 0)
            o.alterar = true;
        else if (std::strcmp(argv[i], "--rondas") == 0 && i + 1 < argc)
            o.rondas = std::max(1, std::atoi(argv[++i]));
        else
            o.resto.emplace_back(argv[i]);
    }
    return o;
}

// Takes `opcion` out of the command line (for a bench whose other arguments
// go to Qt or Google Benchmark): whether it was there.
inline bool QuitarOpcion(int& argc, char** argv, const char* opcion)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], opcion) == 0) {
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            return true;
        }
    return false;
}

inline double Milisegundos()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU time of the whole process (every thread), ms: under load it moves
// less than the wall time, which waits for the cores others hold.
inline double MilisegundosCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Keeps the compiler from dropping a value nobody uses, as a read that
// is timed must happen.
template <typename T>
inline void NoQuitar(const T& valor)
{
    asm volatile("" : : "r,m"(valor) : "memory");
}

// The failures of the run: main's exit status.
inline int& Fallos()
{
    static int fallos = 0;
    return fallos;
}

// One side: `preparar` (untimed) before each batch, `correr` timed `lote`
// times in a row (told which run is the batch's last, which keeps what it
// read), `resultado` (untimed) what the batch left.
struct Lado {
    std::function<void()> preparar;
    std::function<void(bool ultima)> correr;
    std::function<std::string()> resultado;
};

struct Medidas {
    std::vector<double> nuestra;
    std::vector<double> cruda;
    std::vector<double> cpuNuestra;
    std::vector<double> cpuCruda;
    bool bien = true;
};

namespace detalle {

// The line where two results part, with its number.
inline std::string PrimeraDiferencia(const std::string& a, const std::string& b)
{
    std::size_t inicio = 0;
    int linea = 1;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()) && a[i] == b[i]; ++i)
        if (a[i] == '\n') {
            inicio = i + 1;
            ++linea;
        }
    const auto hasta = [inicio](const std::string& s) {
        const std::size_t fin = s.find('\n', inicio);
        return inicio >= s.size() ? std::string("(nada)") : s.substr(inicio, fin == std::string::npos ? fin : fin - inicio);
    };
    return "línea " + std::to_string(linea) + ": nuestro '" + hasta(a) + "', crudo '" + hasta(b) + "'";
}

inline void Rango(const std::vector<double>& v, double& menor, double& mayor)
{
    menor = *std::min_element(v.begin(), v.end());
    mayor = *std::max_element(v.begin(), v.end());
}

} // namespace detalle

// Runs `rondas` rounds of both sides (a batch of `lote` runs each), checks
// them every round and prints one line: the medians per run in ms, with
// their fastest and slowest round, the ratio of the medians and the range
// of the rounds' own ratios.
inline Medidas Comparar(const std::string& nombre, int rondas, int lote, const Lado& nuestra, const Lado& cruda)
{
    Medidas m;
    const auto lado = [lote](const Lado& l, std::vector<double>& tiempos, std::vector<double>& cpu) {
        if (l.preparar)
            l.preparar();
        const double antesCpu = MilisegundosCpu();
        const double antes = Milisegundos();
        for (int i = 1; i <= lote; ++i)
            l.correr(i == lote);
        tiempos.push_back((Milisegundos() - antes) / lote);
        cpu.push_back((MilisegundosCpu() - antesCpu) / lote);
        return l.resultado();
    };
    for (int ronda = 0; ronda < rondas && m.bien; ++ronda) {
        std::string nuestro;
        std::string crudo;
        if (ronda % 2 == 0) {
            nuestro = lado(nuestra, m.nuestra, m.cpuNuestra);
            crudo = lado(cruda, m.cruda, m.cpuCruda);
        } else {
            crudo = lado(cruda, m.cruda, m.cpuCruda);
            nuestro = lado(nuestra, m.nuestra, m.cpuNuestra);
        }
        if (crudo.empty() || nuestro != crudo) {
            m.bien = false;
            ++Fallos();
            std::fprintf(stderr, "%s: ¡los dos lados no dan lo mismo en la ronda %d! %s\n", nombre.c_str(), ronda + 1,
                         crudo.empty() ? "el crudo no dejó nada" : detalle::PrimeraDiferencia(nuestro, crudo).c_str());
        }
    }
    if (!m.bien)
        return m;
    // One line for the wall time, one for the CPU time.
    const auto linea = [&](const char* que, const std::vector<double>& a, const std::vector<double>& b) {
        std::vector<double> razones;
        for (std::size_t i = 0; i < a.size(); ++i)
            razones.push_back(a[i] / b[i]);
        double n0, n1, c0, c1, r0, r1;
        detalle::Rango(a, n0, n1);
        detalle::Rango(b, c0, c1);
        detalle::Rango(razones, r0, r1);
        const double n = Mediana(a);
        const double c = Mediana(b);
        const int d = c < 1 ? 4 : c < 100 ? 2 : 1;
        std::printf("%-50s %.*f (%.*f-%.*f) / %.*f (%.*f-%.*f) ms, %.2fx (rondas %.2f-%.2fx, mediana %.2fx)\n", que, d, n,
                    d, n0, d, n1, d, c, d, c0, d, c1, n / c, r0, r1, Mediana(razones));
    };
    linea((nombre + " (" + std::to_string(rondas) + " rondas de " + std::to_string(lote) + ")").c_str(), m.nuestra,
          m.cruda);
    linea("  CPU", m.cpuNuestra, m.cpuCruda);
    std::fflush(stdout);
    return m;
}

} // namespace bench
