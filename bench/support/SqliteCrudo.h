#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The raw side of the benches: the SQLite C API, a failure ending the run
// with SQLite's message; and the fingerprint both sides' results are
// compared by, value by value.
namespace bench {

inline void Ejecutar(sqlite3* h, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error);
        std::exit(1);
    }
}

inline void Ejecutar(sqlite3* h, const std::string& sql) { Ejecutar(h, sql.c_str()); }

inline sqlite3_stmt* Preparar(sqlite3* h, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(h));
        std::exit(1);
    }
    return st;
}

// One step of a statement that writes, then its reset.
inline void Paso(sqlite3* h, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "%s: %s\n", sqlite3_sql(st), sqlite3_errmsg(h));
        std::exit(1);
    }
    sqlite3_reset(st);
}

// Every value of the rows given to it, in their order, as one number
// (FNV-1a over each value's type and bytes): two results with the same
// number hold the same values. With `numerosPorValor`, an integer and a
// real of the same value count as one (1000 and 1000.0 are one amount).
class Huella {
public:
    // With `cifras`, reals are mixed as their text to that many significant
    // digits (a replay of statements whose bound reals were written out as
    // text keeps 15).
    explicit Huella(bool numerosPorValor = false, int cifras = 0) : m_numerosPorValor(numerosPorValor), m_cifras(cifras) {}

    void Mezclar(const void* datos, int bytes)
    {
        const auto* p = static_cast<const unsigned char*>(datos);
        for (int i = 0; i < bytes; ++i)
            m_valor = (m_valor ^ p[i]) * 1099511628211ULL;
    }

    // Steps `st` to its end, mixing in each row.
    void Filas(sqlite3_stmt* st)
    {
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++m_filas;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                int tipo = sqlite3_column_type(st, c);
                if (m_cifras > 0 && (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)) {
                    tipo = SQLITE_FLOAT;
                    char texto[40];
                    const int n = std::snprintf(texto, sizeof texto, "%.*g", m_cifras, sqlite3_column_double(st, c));
                    Mezclar(texto, n);
                } else if (m_numerosPorValor && (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT)) {
                    tipo = SQLITE_FLOAT;
                    const double n = sqlite3_column_double(st, c);
                    Mezclar(&n, sizeof n);
                } else if (tipo != SQLITE_NULL) {
                    Mezclar(sqlite3_column_blob(st, c), sqlite3_column_bytes(st, c));
                }
                Mezclar(&tipo, sizeof tipo);
            }
        }
    }

    std::uint64_t Valor() const { return m_valor; }
    long long Contadas() const { return m_filas; }

private:
    bool m_numerosPorValor;
    int m_cifras;
    std::uint64_t m_valor = 1469598103934665603ULL;
    long long m_filas = 0;
};

// Every table of the database but SQLite's own (and `salvo`), one line
// each: its name, its row count and the fingerprint of every value of every
// column in rowid order (numbers by value; to `cifras` significant digits
// when given).
inline std::string TodasLasTablas(sqlite3* h, const char* salvo = "", int cifras = 0)
{
    std::string texto;
    sqlite3_stmt* tablas = Preparar(h, std::string("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                                   "LIKE 'sqlite%' AND name <> '") + salvo + "' ORDER BY name");
    while (sqlite3_step(tablas) == SQLITE_ROW) {
        const std::string tabla = reinterpret_cast<const char*>(sqlite3_column_text(tablas, 0));
        sqlite3_stmt* st = Preparar(h, "SELECT * FROM \"" + tabla + "\" ORDER BY rowid");
        Huella huella(true, cifras);
        huella.Filas(st);
        sqlite3_finalize(st);
        texto += tabla + "=" + std::to_string(huella.Contadas()) + ":" + std::to_string(huella.Valor()) + "\n";
    }
    sqlite3_finalize(tablas);
    return texto;
}

} // namespace bench
