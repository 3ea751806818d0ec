/*
 * Reads the trimmed version text of the Informacion table, from an open connection or from a
 * database file opened for the purpose with the live connection's password.
 */
#include "maintenance/FicherosBD.h"

#include "maintenance/MantenimientoComun.h"

#include "platform/db/Connection.h"
#include "platform/vb/VbError.h"
#include "stores/InformacionStore.h"


QString VersionDeConexion(db::Connection& con)
{
    try {
        // A missing value also gives "" through value_or.
        return InformacionStore(con).Version().value_or(QString()).trimmed();
    } catch (const vb::VbError&) {
        // A database without the table keeps no version.
        return {};
    }
}

QString VersionAlmacenada(const QString& ruta, const db::Connection& viva)
{
    db::Connection copia = mantenimiento::AbrirCopia(ruta, viva);
    return VersionDeConexion(copia);
}
