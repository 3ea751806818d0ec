#pragma once

#include <QString>

struct sqlite3;

// The upgrade of a Valdena parish database from 2.0.0 to 2.2.0 written by
// hand on the SQLite C API, for the bench to time ours against: the same
// four steps, each after its backup copy (sqlite3_backup into
// "CopiasBD/<tag>/Duzediv.mdb" of `carpeta`) and in a transaction of its
// own; each table whose columns change rebuilt once with all its changes
// (a new table, one INSERT ... SELECT, its indexes and triggers made
// again), new columns added in place with their defaults, amounts
// converted and persons classified by one UPDATE per table, seed rows by
// statements prepared once; then the missing indexes, the census count, the
// columns added since, the counters and one VACUUM.
//
// The rules are the program's, taken as functions: a peseta amount in euros
// (cCurrency), whether a document is a C.I.F., and an institution's name
// in its two parts; registered on the handle as SQL functions where a
// statement needs them.
void ActualizarCrudo(sqlite3* h, const QString& carpeta);
