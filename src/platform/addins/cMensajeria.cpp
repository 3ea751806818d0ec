/*
 * Defines the defaulted destructors of the messaging add-in and its two capability interfaces.
 */
#include "platform/addins/cMensajeria.h"

namespace addins {

cMensajeria::~cMensajeria() = default;
IRegistrosMensajes::~IRegistrosMensajes() = default;
IIntercambioMensajes::~IIntercambioMensajes() = default;

} // namespace addins
