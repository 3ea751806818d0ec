#include "schema/upgrade/CompactacionEnSitio.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/vb/VbError.h"

#include <QtDebug>

bool CompactarEnSitio(db::Connection& con)
{
    try {
        db::CompactInPlace(con);
    } catch (const vb::VbError& error) {
        qWarning().noquote() << "No se ha podido compactar la base de datos:" << error.description();
        return false;
    }
    return true;
}
