#pragma once

#include "maintenance/cConexion.h"

#include <QString>
#include <memory>

namespace compression {
class ZlibTool;
}
namespace PVAPI {
struct cInfoConfiguracion;
}

// The program's data files a backup holds, as their data links name them
// ("\" or "/", a bare name in the program folder; "" for none).
struct FicherosDatos {
    QString parroquia;
    QString contabilidad;
    QString informes;
    QString imagenes;
};

// The maintenance services of the component library, as the main window's
// Tools menu calls them. Each does all that the user sees (questions,
// progress, messages); the caller checks no result. cMantenimientoBD is the
// service; tests of the commands record the calls.
class IServicioMantenimiento {
public:
    virtual ~IServicioMantenimiento() = default;

    // The service may hand back another compressor in `zltCompresor`.
    virtual void RealizarCopiaSeg(ColeccionConexiones& colConexiones, const FicherosDatos& ficheros,
                                  std::shared_ptr<compression::ZlibTool>& zltCompresor,
                                  PVAPI::cInfoConfiguracion& objInfoConfig) = 0;
    // True when the databases of the list hold other data than before (the
    // restored data, or part of it when a failure could not be undone): the
    // caller reads them again. Their connections are open again when it
    // returns.
    virtual bool RestaurarCopiaSeg(ColeccionConexiones& colConexiones,
                                   std::shared_ptr<compression::ZlibTool>& zltCompresor,
                                   PVAPI::cInfoConfiguracion& objInfoConfig) = 0;
    virtual void CompactarRepararBD(ColeccionConexiones& colConexiones, PVAPI::cInfoConfiguracion& objInfoConfig) = 0;
    virtual void CambiarMunicipios(db::Connection& conLocal) = 0;
};
