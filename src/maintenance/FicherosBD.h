#pragma once

#include <QString>

namespace db {
class Connection;
}

// File-level work on the databases for backup, restore and repair, through
// SQLite itself (the password is the database layer's access check and is
// not needed to read pages).

// A consistent copy of the database file `origen` into `destino` (which must
// not exist), taken while other connections keep it open: SQLite's online
// backup in one read transaction, then, when `comprobar`, PRAGMA quick_check
// on the copy. Throws vb::VbError (db numbers: 3026 full disk, 3045 busy,
// 3343 damaged).
void InstantaneaBD(const QString& origen, const QString& destino, bool comprobar = true);

// PRAGMA integrity_check of a closed file, opened read-only: "" when sound,
// else SQLite's first complaint. A file that is no database is not sound.
QString ProblemaIntegridad(const QString& ruta);
// The same on an open connection.
QString ProblemaIntegridad(db::Connection& con);
// PRAGMA quick_check of a closed file: the structure of every page, without
// comparing the indexes with their tables. For files whose bytes a CRC has
// already proven.
QString ProblemaRapido(const QString& ruta);

// `Informacion.Version` of a database file, trimmed; "" when it keeps none.
QString VersionAlmacenada(const QString& ruta);

// Compares dotted versions number by number ("2.10.0" > "2.9.1"); <0, 0, >0.
int CompararVersiones(const QString& a, const QString& b);
