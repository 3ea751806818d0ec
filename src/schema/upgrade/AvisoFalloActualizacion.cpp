/*
 * Tells the user that an upgrade step failed and ends the program, and decides whether an error
 * comes from a database recorded as damaged.
 */
#include "schema/upgrade/AvisoFalloActualizacion.h"

#include "platform/db/DamagedDatabases.h"
#include "platform/db/DbErrors.h"
#include "platform/ui/Ui.h"
#include "platform/vb/VbError.h"
#include "platform/db/Connection.h"
#include "schema/upgrade/CopiaSeguridadBD.h"

#include <cstdlib>

QString TextoFalloActualizacion(const QString& version)
{
    return QStringLiteral("¡Se ha producido un error mientras se actualizaba a la versión ") + version
           + QStringLiteral("!");
}

void AvisarFalloActualizacion(const QString& version, const std::function<void()>& terminarPrograma)
{
    ui::Beep();
    ui::MsgBox(TextoFalloActualizacion(version), ui::vbExclamation + ui::vbOKOnly, ui::AppTitle());
    // A caller that passes terminarPrograma ends the program its own way; the process exit is
    // reached only without one.
    if (terminarPrograma) {
        terminarPrograma();
        return;
    }
    // Ends without unwinding: no window's unload handler may run, and the
    // databases are consistent (the step was rolled back).
    std::exit(EXIT_FAILURE);
}

bool EsDanoEncontrado(const vb::VbError& error, std::initializer_list<const db::Connection*> conexiones)
{
    // True only for the not-recognized-format error, when some database is recorded as damaged and
    // one of the open, non-null connections is on such a file.
    if (error.number() != db::err::NotRecognizedFormat || !db::DamagedDatabases::Any())
        return false;
    for (const db::Connection* con : conexiones)
        if (con && con->isOpen() && db::DamagedDatabases::Contains(db::DamagedDatabases::Key(FicheroDeConexion(*con))))
            return true;
    return false;
}
