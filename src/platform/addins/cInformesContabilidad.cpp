/*
 * Defines the defaulted destructors of the accounting-reports add-in and its capability interface.
 */
#include "platform/addins/cInformesContabilidad.h"

namespace addins {

cInformesContabilidad::~cInformesContabilidad() = default;
IInformesContabilidad::~IInformesContabilidad() = default;

} // namespace addins
