/*
 * Gives the banks add-in class and its records interface their destructors.
 */
#include "platform/addins/cBancos.h"

namespace addins {

cBancos::~cBancos() = default;
IRegistrosBancos::~IRegistrosBancos() = default;

} // namespace addins
