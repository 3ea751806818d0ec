#pragma once

#include "maintenance/ArchivoCopia.h"
#include "maintenance/IServicioMantenimiento.h"
#include "platform/pvapi/cCAplicacion.h"

#include <functional>
#include <memory>

class IAccesoExclusivo;
class IDialogosMantenimiento;
namespace PVAPI {
class cDuzediv;
}

// Writes the database image `imagen` into the live database `viva`, telling
// the share done; db::ReplaceDatabaseContents unless a test gives another.
using FuncionSustitucion =
    std::function<void(const QString& imagen, const QString& viva, const std::function<void(double hecho)>& progreso)>;

// What the maintenance services take from their surroundings. The program
// passes none of it; tests answer the dialogs, say who else is connected and
// fill the disk.
struct OpcionesMantenimiento {
    // Edition whose upgrade path an older restored database follows.
    long edicion = PVAPI::cCAplicacion::EdicionDeLaCompilacion;
    // File and town choices; DialogosMantenimiento when empty.
    std::shared_ptr<IDialogosMantenimiento> dialogos;
    // A fresh entry lock and exclusive-access test per command;
    // AccesoExclusivoBloqueos when empty.
    std::function<std::unique_ptr<IAccesoExclusivo>()> accesoExclusivo;
    // write(2) of the archive writer.
    FuncionEscritura escribirArchivo;
    // How a restore writes each database into its live file.
    FuncionSustitucion sustituirBase;
    // Called at the named points of a restore's replacement: "apartar" and
    // "apartada" (before and after each sound file's data is kept aside),
    // "enlazada" and "renombrada" (a file SQLite cannot read set aside by a
    // rename: its kept name linked, the empty database in its place),
    // "registro"
    // (its record written, not yet named), "base1", "base2"... (that many
    // databases written), "devueltas" (after a failure, the databases
    // written before it have their data back), then in the clean-up of its
    // unit "marcada" (renamed as finished) and "vaciada" (emptied but for
    // its record and lock); a test stops the program there.
    std::function<void(const QString& punto)> puntoRecuperacion;
};

// The database maintenance of the component library: backup archives,
// their restore, repair and compaction, and the merge of two towns. Every
// member does all that the user sees and reports success or the precise
// failure in Spanish; a refused or failed command leaves the data as it was.
// Errors that are not about the data (a failing dialog) reach the caller.
class cMantenimientoBD : public IServicioMantenimiento {
public:
    explicit cMantenimientoBD(PVAPI::cDuzediv& servicio, OpcionesMantenimiento opciones = {});
    ~cMantenimientoBD() override;

    void RealizarCopiaSeg(ColeccionConexiones& colConexiones, const FicherosDatos& ficheros,
                          std::shared_ptr<compression::ZlibTool>& zltCompresor,
                          PVAPI::cInfoConfiguracion& objInfoConfig) override;
    bool RestaurarCopiaSeg(ColeccionConexiones& colConexiones, std::shared_ptr<compression::ZlibTool>& zltCompresor,
                           PVAPI::cInfoConfiguracion& objInfoConfig, const std::function<void()>& recargar) override;
    void CompactarRepararBD(ColeccionConexiones& colConexiones, PVAPI::cInfoConfiguracion& objInfoConfig) override;
    void CambiarMunicipios(db::Connection& conLocal) override;

    // The extension of backup archives, with its dot.
    static QString ExtensionCopia();

private:
    IDialogosMantenimiento& Dialogos();
    std::unique_ptr<IAccesoExclusivo> NuevoAcceso();

    PVAPI::cDuzediv& m_servicio;
    OpcionesMantenimiento m_opciones;
};
