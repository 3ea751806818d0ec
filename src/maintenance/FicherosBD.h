#pragma once

#include <QString>

namespace db {
class Connection;
}

// `Informacion.Version` of an open database, trimmed; "" when it keeps none.
QString VersionDeConexion(db::Connection& con);

// `Informacion.Version` of a closed copy of a database (a snapshot, an
// extracted file), opened with the password of its live connection `viva`,
// trimmed; "" when it keeps none.
QString VersionAlmacenada(const QString& ruta, const db::Connection& viva);

// Compares dotted versions number by number ("2.10.0" > "2.9.1"); <0, 0, >0.
int CompararVersiones(const QString& a, const QString& b);
