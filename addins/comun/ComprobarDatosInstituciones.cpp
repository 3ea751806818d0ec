/*
 * Reads the institution count only to reach that table, then returns true.
 */
#include "comun/ComprobarDatosInstituciones.h"

#include "stores/InstitucionStore.h"

namespace addins {

bool ComprobarDatosInstituciones(db::Connection& conLocal)
{
    InstitucionStore(conLocal).Cuantas();
    return true;
}

} // namespace addins
