/*
 * Defines defaulted out-of-line destructors for cInformes and the accounting-reports interface.
 */
#include "platform/addins/cInformes.h"

namespace addins {

cInformes::~cInformes() = default;
IInformesContabilidad::~IInformesContabilidad() = default;

} // namespace addins
