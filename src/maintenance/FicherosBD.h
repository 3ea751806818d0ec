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
