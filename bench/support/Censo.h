/*
 * Fills a parish database with a synthetic census in one transaction: 200 institutions, then
 * `personas` persons, each also given a Padron_TipoPersona row of type 2 under code `i`. Each
 * statement is prepared once and reset after every row.
 */
#pragma once

#include "support/SqliteCrudo.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A parish-sized census written straight into a parish database, for the
// benches that need one (the record list, the start-up).
namespace bench {

// Persons spread over 200 institutions, with 1000 surnames ("S0000" ..
// "S0999"), all of them in the census.
inline void LlenarPadron(sqlite3* h, int personas)
{
    static const char* nombres[] = {"José", "María", "Ángel", "Nuria", "Íñigo", "Lucía", "Óscar", "Begoña", "Raúl", "Sofía"};
    static const char* segundos[] = {"García", "Núñez", "Álvarez", "Muñoz", "López", "Martín", "Sánchez", "Pérez"};
    // A single transaction around all inserts avoids a commit per row.
    Ejecutar(h, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Institucion (Nombre) VALUES (?)", -1, &st, nullptr);
    for (int i = 0; i < 200; ++i) {
        const std::string nombre = "Parroquia " + std::to_string(1000 + i);
        // SQLITE_TRANSIENT because `nombre` dies at the end of each iteration.
        sqlite3_bind_text(st, 1, nombre.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h,
                       "INSERT INTO Padron (Nombre, PrimerApellido, SegundoApellido, DNI, Telefono, "
                       "CodInstitucionEmpadronado) VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    sqlite3_stmt* tipo = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Padron_TipoPersona (CodPadron, CodTipoPersona) VALUES (?, 2)", -1, &tipo, nullptr);
    char apellido[8];
    for (int i = 1; i <= personas; ++i) {
        // For example, i=1 gives 7919 % 1000 = 919, "S0919"; i=2 gives "S0838". Since 7919 shares
        // no factor with 1000, any 1000 consecutive persons use all 1000 surnames.
        std::snprintf(apellido, sizeof apellido, "S%04d", (i * 7919) % 1000);
        // For example, i=1 gives "10000001Z".
        const std::string dni = std::to_string(10000000 + i) + "Z";
        sqlite3_bind_text(st, 1, nombres[i % 10], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, apellido, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, segundos[(i / 10) % 8], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, dni.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, "948000000", -1, SQLITE_STATIC);
        // Cycles through 1..200; i=1 gives 2 and i=200 gives 1.
        sqlite3_bind_int(st, 6, (i % 200) + 1);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_bind_int(tipo, 1, i);
        sqlite3_step(tipo);
        sqlite3_reset(tipo);
    }
    sqlite3_finalize(st);
    sqlite3_finalize(tipo);
    Ejecutar(h, "COMMIT");
}

} // namespace bench
