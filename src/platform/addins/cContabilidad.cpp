/*
 * Defines the defaulted destructors of the accounting add-in and its six capability interfaces out
 * of line, so each class's virtual table has one home here.
 */
#include "platform/addins/cContabilidad.h"

namespace addins {

cContabilidad::~cContabilidad() = default;
IClaveContabilidad::~IClaveContabilidad() = default;
IEmpresasContabilidad::~IEmpresasContabilidad() = default;
IRegistrosContabilidad::~IRegistrosContabilidad() = default;
ICuentasContabilidad::~ICuentasContabilidad() = default;
IEstructuraContable::~IEstructuraContable() = default;
IHerramientasContabilidad::~IHerramientasContabilidad() = default;

} // namespace addins
