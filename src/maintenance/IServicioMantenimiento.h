#pragma once

#include "maintenance/cConexion.h"

#include <QString>
#include <functional>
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
    // returns. `recargar` reads them again there and then: the service runs
    // it once the data changed and the connections are open, before it tells
    // the user, so that the success is told over the restored data; when it
    // has not run it (databases that did not open again, an interrupted
    // restore settled first), the caller reloads after the call.
    virtual bool RestaurarCopiaSeg(ColeccionConexiones& colConexiones,
                                   std::shared_ptr<compression::ZlibTool>& zltCompresor,
                                   PVAPI::cInfoConfiguracion& objInfoConfig,
                                   const std::function<void()>& recargar) = 0;
    virtual void CompactarRepararBD(ColeccionConexiones& colConexiones, PVAPI::cInfoConfiguracion& objInfoConfig) = 0;
    virtual void CambiarMunicipios(db::Connection& conLocal) = 0;
};
