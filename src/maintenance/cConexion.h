#pragma once

#include "core/Coleccion.h"

#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// One database handed to the maintenance services: which one (1 parish,
// 2 reports, 3 accounting), the window's open connection to it (not owned)
// and its caption; for a restore, whether it is the reason for it.
struct cConexion {
    qint16 IDConexion = 0;
    db::Connection* ConexionBD = nullptr;
    QString Descripcion;
    // The restore is made because this database is damaged or cannot be
    // used: it brings back only the databases so marked (and another only
    // when it must go back with them, kept aside first).
    bool Danada = false;
};

// The connection list, keyed by IDConexion as text.
using ColeccionConexiones = Coleccion<cConexion>;

namespace conexion {
inline constexpr qint16 Parroquia = 1;
inline constexpr qint16 Informes = 2;
inline constexpr qint16 Contabilidad = 3;
} // namespace conexion
