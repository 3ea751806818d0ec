#pragma once

#include "maintenance/IServicioMantenimiento.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class IServicioMantenimiento;
class RegistroComandos;
struct denDuzediv;
namespace db {
class Connection;
}
namespace compression {
class ZlibTool;
}
namespace PVAPI {
struct cInfoConfiguracion;
}

// What the Tools menu's maintenance commands need of the main window.
class IVentanaMantenimiento {
public:
    virtual ~IVentanaMantenimiento() = default;

    // The data environment: conLocal, conInformes, conContabilidad.
    virtual denDuzediv& Datos() = 0;
    // The program folder (App.Path), without a separator at the end.
    virtual QString CarpetaPrograma() const = 0;
    // `gobjInfoConfig`; its ContabilidadDLL says whether the accounting
    // add-in is present.
    virtual PVAPI::cInfoConfiguracion& InfoConfig() = 0;
    // The window's `zltCompresor`: empty until the first backup or restore,
    // then kept for the whole run (or replaced by what the service hands
    // back).
    virtual std::shared_ptr<compression::ZlibTool>& zltCompresor() = 0;
    // The maintenance services of the shared service object.
    virtual IServicioMantenimiento& ServicioMantenimiento() = 0;
    // After a restore replaced the databases (their connections already open
    // again on the restored files): everything read from them is read again,
    // the node model and the tree, the selected company (cleared when the
    // restored data lacks it) and its lock; whatever keeps statements on the
    // connections builds them anew.
    virtual void RecargarTrasRestaurar() = 0;
};

// Adds to `colConexiones` one descriptor per set flag: 1 "Datos de DUZEDIV"
// (conLocal), 2 "Datos de INFORMES Y LISTADOS" (conInformes), 3 "Datos de
// CONTABILIDAD" (conContabilidad, only with the accounting add-in), keyed by
// the id as text.
void ObtenerConexionesDatos(IVentanaMantenimiento& ventana, ColeccionConexiones& colConexiones, bool blnLocal,
                            bool blnInformes, bool blnContabilidad);

// The parish, accounting, report and picture database paths. A data source
// that is just the file's usual name (in any letter case) is in the program
// folder; any other is taken as it is.
FicherosDatos ObtenerFicherosDatos(IVentanaMantenimiento& ventana);

// The restore of mnuHerramientasSeguridadRecuperar: true when the parish
// and accounting databases now hold other data. `recargar`, when given,
// reads the data again before the success is told (the menu's reload).
// Also what a start runs when the user chose to restore a backup in place
// of an unusable database (RecuperacionAlIniciar), with nothing to reload.
// `danadas`: the databases (of Datos()) the restore is made for, because they
// are damaged or cannot be used: it brings back those only (cConexion::Danada).
bool RestaurarCopiaDeSeguridad(IVentanaMantenimiento& ventana, const std::function<void()>& recargar = {},
                               const std::vector<const db::Connection*>& danadas = {});

// The Tools menu's restore, the window's data read again once restored;
// true when the databases now hold a backup's data.
bool RestaurarYRecargar(IVentanaMantenimiento& ventana, const std::vector<const db::Connection*>& danadas = {});

// Registers mnuHerramientasSeguridadCopia, mnuHerramientasSeguridadRecuperar,
// mnuHerramientasCompactar and mnuHerramientasCambiarMunicipios.
void RegistrarComandosMantenimiento(RegistroComandos& comandos, IVentanaMantenimiento& ventana);
