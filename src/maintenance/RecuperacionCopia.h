#pragma once

#include "maintenance/MantenimientoComun.h"
#include "maintenance/cMantenimientoBD.h"
#include "platform/pvapi/RecuperacionConjunta.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The restore of a backup archive, in its steps. Private to the module.
namespace mantenimiento {

// One database of the list that the archive holds, on its way back.
struct Recuperacion {
    Base base;
    FicheroCopia fichero;
    QString extraida; // its image in the restore's working folder
    QString version;
    QString cadena; // the connection's string, to open it again
    // A sound file the restore replaces when it is made because another is
    // damaged: its data is first kept aside under this name.
    QString apartada;
    // A damaged file the restore replaces is kept aside unchanged under this
    // name: copied, or, when SQLite cannot read it at all, set aside by a
    // rename with an empty database put in its place for the backup.
    QString apartadaDanada;
    // The file a start set aside before this restore (an empty database
    // now under its name), as the closing message names it.
    QString yaApartada;
    enum class Estado { Intacta, Sustituida, Devuelta, SinDevolver } estado = Estado::Intacta;
};

// The restore the user asked for: the archive, open, the databases of the
// list that it holds, and the unit that brings them back together.
struct PlanRecuperacion {
    QString archivo;
    std::unique_ptr<LectorArchivoCopia> lector;
    const compression::ZlibTool* compresor = nullptr;
    std::vector<Recuperacion> recuperaciones;
    QStringList descripciones;
    // Made because a database is damaged or cannot be used: those (by path).
    QStringList danadas;
    // Its databases must go back together (an older archive, which the
    // upgrade brings to this version as a whole).
    bool juntas = false;
    // The sound databases of the list that the restore leaves as they are.
    QStringList conservadas;
    // Every database of the list, those the restore leaves as they are too.
    QList<Base> bases;
    std::unique_ptr<PVAPI::RecuperacionConjunta> unidad;
};

// How a restore ended: refused (nothing changed unless it says so), or
// done with the files that did not open again; `sustituidas` when the
// databases of the list hold other data than before.
struct SalidaRecuperacion {
    std::optional<Aviso> aviso;
    QStringList sinAbrir;
    bool sustituidas = false;
    // The user chose not to go on once told what the restored data lacks;
    // nothing changed.
    bool cancelada = false;
    // What the user is told of the sound files kept aside before they were
    // replaced; "" when none was.
    QString apartadas;
};

// Opens the archive and pairs its files with the databases of the list;
// nothing once the user has been told why it cannot be restored.
std::optional<PlanRecuperacion> PlanificarRecuperacion(const QList<Base>& bases, const QString& archivo,
                                                       const compression::ZlibTool& compresor);

// The parish database of the plan, beside which the restore works.
QString RutaParroquia(const PlanRecuperacion& plan);

// The user's confirmation (default No).
bool ConfirmarRecuperacion(const PlanRecuperacion& plan);

// Extraction, checks and upgrade on copies beside the live files, then the
// replacement of the live data; the progress bar follows the bytes of both.
SalidaRecuperacion Recuperar(PlanRecuperacion& plan, const QString& paso, PVAPI::cDuzediv& servicio,
                             const OpcionesMantenimiento& opciones);

} // namespace mantenimiento
