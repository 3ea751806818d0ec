#pragma once

#include "stores/EliminacionInstitucion.h"

class ProgresoEliminacion;

// The removal of an institution as the user lives it: the hourglass while
// it works, the company of the accounting module linked to it named before
// anything is locked (information only), and why the removal could not run
// when it could not. Errors are thrown, for the caller to report.
EliminacionInstitucion::Resultado EjecutarEliminacion(EliminacionInstitucion& eliminacion,
                                                      EliminacionInstitucion::Alcance alcance,
                                                      const EliminacionInstitucion::Opciones& opciones,
                                                      ProgresoEliminacion& progreso);
